/*
 * Turns the text of a simulated-machine file into a `Maquina`, refusing anything it does not
 * expect. `maquina_de_json` parses the text with nlohmann::json and hands the tree to
 * `ler_maquina`. That reader descends through readers for volumes, disks, ATA pages, NVMe pages
 * and surfaces. Each reader wraps its object in `Objeto` to reject unknown keys and uses typed
 * checkers for every value. The first failed check throws `Recusa` carrying a dotted path such as
 * `discos[0].ata.status`. `maquina_de_json` turns that, and the parser's own errors, into a failed
 * `Retorno`. A number beyond a double is located by re-parsing with a SAX handler that tracks the
 * path. `carregar_maquina` reads the file and prefixes its name to any error.
 */
#include "maquina.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

#include "abi_windows.hpp"

namespace saude::simulada {

namespace {

using json = nlohmann::json;

// A refusal travels up through the recursive readers to maquina_de_json, the
// only place that catches it.
struct Recusa {
  // The whole message, already prefixed with the path when there is one.
  std::string texto;
};

[[noreturn]] void recusar(const std::string& caminho, const std::string& porque) {
  // At the root the path is empty and the message stands alone. Elsewhere it reads like
  // "discos[0]: missing key \"numero\"".
  throw Recusa{caminho.empty() ? porque : caminho + ": " + porque};
}

std::string filho(const std::string& caminho, std::string_view chave) {
  // A top-level key gets no leading dot: filho("", "discos") is "discos", and filho("discos[0]",
  // "ata") is "discos[0].ata".
  return caminho.empty() ? std::string(chave) : caminho + "." + std::string(chave);
}

// For example, item("volumes", 2) is "volumes[2]".
std::string item(const std::string& caminho, size_t i) {
  return caminho + "[" + std::to_string(i) + "]";
}

std::string juntar(std::initializer_list<std::string_view> nomes) {
  std::string s;
  // Builds the comma-separated list of known keys shown in the unknown-key message.
  for (auto n : nomes) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

// An object whose every key must be one of `conhecidas`.
class Objeto {
 public:
  // All checking happens here, so any `Objeto` that exists holds only known keys. The first
  // unknown key in iteration order is the one reported.
  Objeto(const json& v, std::string caminho, std::initializer_list<std::string_view> conhecidas)
      : v_(v), caminho_(std::move(caminho)) {
    if (!v.is_object()) recusar(caminho_, std::string("expected an object, got ") + v.type_name());
    for (const auto& [k, _] : v.items()) {
      if (std::find(conhecidas.begin(), conhecidas.end(), k) == conhecidas.end()) {
        recusar(caminho_, "unknown key \"" + k + "\" (known: " + juntar(conhecidas) + ")");
      }
    }
  }

  // Returns a pointer into the wrapped JSON, or nullptr when the key is absent.
  const json* achar(std::string_view chave) const {
    auto it = v_.find(chave);
    return it == v_.end() ? nullptr : &*it;
  }
  // No return follows the refusal because `recusar` never returns.
  const json& exigir(std::string_view chave) const {
    if (auto* v = achar(chave)) return *v;
    recusar(caminho_, "missing key \"" + std::string(chave) + "\"");
  }
  std::string caminho(std::string_view chave) const { return filho(caminho_, chave); }
  const std::string& caminho() const { return caminho_; }

  // The two keys name one thing in two forms; at most one may be given.
  void exclusivas(std::string_view a, std::string_view b) const {
    if (achar(a) && achar(b)) {
      recusar(caminho_, "\"" + std::string(a) + "\" and \"" + std::string(b) + "\" are exclusive");
    }
  }

 private:
  // A reference, not a copy: an `Objeto` must not outlive the JSON value it was built from.
  const json& v_;
  std::string caminho_;
};

// By default the whole 64-bit range is accepted; narrower fields pass their own maximum, through
// `sem_sinal_de` or directly.
uint64_t sem_sinal(const json& v, const std::string& caminho,
                   uint64_t maximo = std::numeric_limits<uint64_t>::max()) {
  // The parser gives every non-negative integer that fits in 64 bits this type.
  if (!v.is_number_unsigned()) {
    recusar(caminho,
            std::string("expected an unsigned integer, got ") +
                (v.is_number() ? "a negative, fractional or too large number" : v.type_name()));
  }
  const auto n = v.get<uint64_t>();
  if (n > maximo) recusar(caminho, "must be at most " + std::to_string(maximo));
  return n;
}

template <typename T>
T sem_sinal_de(const json& v, const std::string& caminho) {
  // Checking against T's maximum first means the cast never truncates. For example, 256 is refused
  // for a uint8_t field.
  return static_cast<T>(sem_sinal(v, caminho, std::numeric_limits<T>::max()));
}

int64_t com_sinal(const json& v, const std::string& caminho) {
  // Floats are refused even when they hold whole values, such as 5.0.
  if (!v.is_number_integer())
    recusar(caminho, std::string("expected an integer, got ") + v.type_name());
  // Unsigned values above 2^63 − 1 are refused here, before `get<int64_t>` could reinterpret them.
  if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()}) {
    recusar(caminho, "out of the signed 64-bit range");
  }
  return v.get<int64_t>();
}

// A number from 0 to `maximo`, fractions allowed.
double de_zero_a(double maximo, const json& v, const std::string& caminho) {
  if (!v.is_number()) recusar(caminho, std::string("expected a number, got ") + v.type_name());
  // JSON integers are accepted too, because `is_number` covers them.
  const auto x = v.get<double>();
  if (x < 0 || x > maximo) recusar(caminho, "must be from 0 to " + json(maximo).dump());
  return x;
}

bool booleano(const json& v, const std::string& caminho) {
  if (!v.is_boolean())
    recusar(caminho, std::string("expected true or false, got ") + v.type_name());
  return v.get<bool>();
}

std::string texto(const json& v, const std::string& caminho) {
  if (!v.is_string()) recusar(caminho, std::string("expected a string, got ") + v.type_name());
  return v.get<std::string>();
}

std::optional<bool> booleano_ou_nulo(const json& v, const std::string& caminho) {
  // A null gives nullopt. Callers handle an absent key separately, leaving the field untouched.
  if (v.is_null()) return std::nullopt;
  return booleano(v, caminho);
}

std::optional<std::string> texto_ou_nulo(const json& v, const std::string& caminho) {
  if (v.is_null()) return std::nullopt;
  return texto(v, caminho);
}

// A 128-bit counter: a JSON integer, or a string of decimal digits for values
// above 64 bits (JSON readers lose them as numbers).
u128 contador(const json& v, const std::string& caminho) {
  // A JSON number takes the plain 64-bit path; only strings can carry the larger values.
  if (!v.is_string()) return sem_sinal(v, caminho);
  const auto s = v.get<std::string>();
  // 39 digits is as many as 2^128 − 1 has, so a longer string is refused without reading it. An
  // empty string is refused as well.
  if (s.empty() || s.size() > 39 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    recusar(caminho, "expected a decimal string of up to 39 digits");
  }
  u128 n = 0;
  for (char c : s) {
    const u128 antes = n;
    // If n * 10 + digit wrapped modulo 2^128, dividing it by 10 no longer gives the value before
    // the step. That is how overflow is caught digit by digit.
    n = n * 10 + static_cast<unsigned>(c - '0');
    if (n / 10 != antes) recusar(caminho, "does not fit in 128 bits");
  }
  return n;
}

const json& lista(const json& v, const std::string& caminho) {
  if (!v.is_array()) recusar(caminho, std::string("expected an array, got ") + v.type_name());
  return v;
}

// Spaces and newlines are skipped, so a page can be written across lines. Any other non-hex
// character is refused.
Pagina pagina_hex(const json& v, const std::string& caminho) {
  std::string digitos;
  for (char c : texto(v, caminho)) {
    if (c == ' ' || c == '\n') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      recusar(caminho, std::string("not a hex digit: '") + c + "'");
    }
    digitos += c;
  }
  Pagina p{};
  // A `Pagina` holds 512 bytes, so exactly 1024 digits must remain after skipping whitespace.
  if (digitos.size() != 2 * p.size()) {
    recusar(caminho, "expected 1024 hex digits (512 bytes), got " + std::to_string(digitos.size()));
  }
  for (size_t i = 0; i < p.size(); ++i) {
    // Each pair becomes one byte, first digit high, so "1f" gives 0x1f. The pair is already known
    // to be hex, so `stoul` does not throw here.
    p[i] = static_cast<uint8_t>(std::stoul(digitos.substr(2 * i, 2), nullptr, 16));
  }
  return p;
}

template <typename F>
auto cada(const json& v, const std::string& caminho, F&& ler) {
  // The element type is whatever the reader returns. Each element is read with its indexed path,
  // such as "erros[3]", for error messages.
  std::vector<decltype(ler(v, caminho))> itens;
  const auto& l = lista(v, caminho);
  for (size_t i = 0; i < l.size(); ++i) itens.push_back(ler(l[i], item(caminho, i)));
  return itens;
}

// --- the parts of the file ---

Respostas ler_respostas(const json& v, const std::string& caminho,
                        std::initializer_list<std::string_view> nomes) {
  // Only the request names in `nomes` are accepted as keys. Each reply is an object with optional
  // `erro` and `bytes`. A missing `erro` stays 0, which leaves the request answered as usual.
  Objeto o(v, caminho, nomes);
  Respostas r;
  for (const auto& [nome, valor] : v.items()) {
    Objeto resposta(valor, o.caminho(nome), {"erro", "bytes"});
    Resposta x;
    if (auto* e = resposta.achar("erro"))
      x.erro = sem_sinal_de<uint32_t>(*e, resposta.caminho("erro"));
    if (auto* b = resposta.achar("bytes"))
      x.bytes = sem_sinal_de<uint32_t>(*b, resposta.caminho("bytes"));
    r.emplace(nome, x);
  }
  return r;
}

Volume ler_volume(const json& v, const std::string& caminho) {
  Objeto o(v, caminho, {"letra", "discos", "respostas"});
  Volume vol;
  const auto letra = texto(o.exigir("letra"), o.caminho("letra"));
  // Exactly one character from A to Z; "c" and "CD" are both refused.
  if (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'Z') {
    recusar(o.caminho("letra"), "expected one upper-case letter A to Z");
  }
  vol.letra = letra[0];
  if (auto* d = o.achar("discos")) {
    // Disk numbers are range-checked here but are not matched against the machine's disks.
    vol.discos = cada(*d, o.caminho("discos"), [](const json& x, const std::string& c) {
      return sem_sinal_de<uint32_t>(x, c);
    });
  }
  if (auto* r = o.achar("respostas"))
    vol.respostas = ler_respostas(*r, o.caminho("respostas"), {"abrir", "extents"});
  return vol;
}

Descritor ler_descritor(const json& v, const std::string& caminho) {
  Objeto o(v, caminho, {"fornecedor", "produto", "revisao", "serie", "removivel", "barramento"});
  Descritor d;
  // An absent key and a null both leave the field empty.
  auto opcional = [&](std::string_view k) -> std::optional<std::string> {
    auto* x = o.achar(k);
    return x ? texto_ou_nulo(*x, o.caminho(k)) : std::nullopt;
  };
  d.fornecedor = opcional("fornecedor");
  d.produto = opcional("produto");
  d.revisao = opcional("revisao");
  d.serie = opcional("serie");
  if (auto* r = o.achar("removivel")) d.removivel = booleano(*r, o.caminho("removivel"));
  // `barramento` is the one required key of a descriptor.
  d.barramento = sem_sinal_de<uint32_t>(o.exigir("barramento"), o.caminho("barramento"));
  return d;
}

void no_maximo_30(const json& v, const std::string& caminho) {
  // `kSlots` is the 30-slot capacity named in the message. The length is checked before any
  // element is read.
  if (lista(v, caminho).size() > abi::pagina_smart::kSlots) {
    recusar(caminho, "a page holds at most 30 slots");
  }
}

std::vector<AtributoSimulado> ler_atributos(const json& v, const std::string& caminho) {
  no_maximo_30(v, caminho);
  return cada(v, caminho, [](const json& x, const std::string& c) {
    Objeto o(x, c, {"id", "flags", "atual", "pior", "bruto"});
    AtributoSimulado a;
    a.id = sem_sinal_de<uint8_t>(o.exigir("id"), o.caminho("id"));
    a.flags = sem_sinal_de<uint16_t>(o.exigir("flags"), o.caminho("flags"));
    a.atual = sem_sinal_de<uint8_t>(o.exigir("atual"), o.caminho("atual"));
    a.pior = sem_sinal_de<uint8_t>(o.exigir("pior"), o.caminho("pior"));
    // Capped at 2^48 − 1, the largest raw value the 48-bit field can hold.
    a.bruto = sem_sinal(o.exigir("bruto"), o.caminho("bruto"), (uint64_t{1} << 48) - 1);
    return a;
  });
}

std::vector<LimiteSimulado> ler_limites(const json& v, const std::string& caminho) {
  no_maximo_30(v, caminho);
  return cada(v, caminho, [](const json& x, const std::string& c) {
    Objeto o(x, c, {"id", "limite"});
    return LimiteSimulado{sem_sinal_de<uint8_t>(o.exigir("id"), o.caminho("id")),
                          sem_sinal_de<uint8_t>(o.exigir("limite"), o.caminho("limite"))};
  });
}

IdentifySimulado ler_identify(const json& v, const std::string& caminho) {
  Objeto o(v, caminho, {"modelo", "serie", "firmware", "rotacao"});
  // A missing string becomes empty. The limits count bytes (`size()`), not characters, so
  // multi-byte UTF-8 uses up more of them.
  auto campo = [&](std::string_view k, size_t maximo) {
    auto* x = o.achar(k);
    auto s = x ? texto(*x, o.caminho(k)) : std::string();
    if (s.size() > maximo)
      recusar(o.caminho(k), "longer than " + std::to_string(maximo) + " bytes");
    return s;
  };
  IdentifySimulado id;
  id.modelo = campo("modelo", 40);
  id.serie = campo("serie", 20);
  id.firmware = campo("firmware", 8);
  if (auto* r = o.achar("rotacao")) id.rotacao = sem_sinal_de<uint16_t>(*r, o.caminho("rotacao"));
  return id;
}

NvmeSimulado ler_nvme(const json& v, const std::string& caminho) {
  Objeto o(v, caminho,
           {"aviso_critico", "temperatura_k", "reserva", "reserva_minima", "usado",
            "unidades_lidas", "unidades_gravadas", "ciclos", "horas", "desligamentos_sem_aviso",
            "erros_de_midia", "registros_de_erro", "minutos_quente", "minutos_critico"});
  NvmeSimulado n;
  // A templated lambda picks the parser per field. u128 counters go through `contador`, which also
  // takes decimal strings. Other fields are bounded by their own type, so `temperatura_k` refuses
  // 65536. Absent keys keep the zero defaults.
  auto ler = [&]<typename T>(std::string_view k, T& campo) {
    auto* x = o.achar(k);
    if (!x) return;
    if constexpr (std::is_same_v<T, u128>) {
      campo = contador(*x, o.caminho(k));
    } else {
      campo = sem_sinal_de<T>(*x, o.caminho(k));
    }
  };
  ler("aviso_critico", n.aviso_critico);
  ler("temperatura_k", n.temperatura_k);
  ler("reserva", n.reserva);
  ler("reserva_minima", n.reserva_minima);
  ler("usado", n.usado);
  ler("unidades_lidas", n.unidades_lidas);
  ler("unidades_gravadas", n.unidades_gravadas);
  ler("ciclos", n.ciclos);
  ler("horas", n.horas);
  ler("desligamentos_sem_aviso", n.desligamentos_sem_aviso);
  ler("erros_de_midia", n.erros_de_midia);
  ler("registros_de_erro", n.registros_de_erro);
  ler("minutos_quente", n.minutos_quente);
  ler("minutos_critico", n.minutos_critico);
  return n;
}

// One page given raw (`chave_hex`) or in its structured form (`chave`).
template <typename F>
std::optional<Pagina> ler_pagina(const Objeto& o, std::string_view chave_hex,
                                 std::string_view chave, F&& estruturada) {
  // Checked first, so giving both forms is an error rather than the hex form silently winning.
  o.exclusivas(chave_hex, chave);
  if (auto* h = o.achar(chave_hex)) return pagina_hex(*h, o.caminho(chave_hex));
  if (auto* s = o.achar(chave)) return estruturada(*s, o.caminho(chave));
  return std::nullopt;
}

StatusSmart ler_status(const json& v, const std::string& caminho) {
  // A null gives `nenhum`. An absent key never reaches here and keeps the default `ok`.
  if (v.is_null()) return StatusSmart::nenhum;
  const auto s = texto(v, caminho);
  if (s == "ok") return StatusSmart::ok;
  if (s == "falhando") return StatusSmart::falhando;
  recusar(caminho, "expected \"ok\", \"falhando\" or null");
}

std::array<bool, kTransportes> ler_transportes(const json& v, const std::string& caminho) {
  static constexpr std::string_view kNomes[kTransportes] = {"smart", "ata", "scsi16", "scsi12"};
  std::array<bool, kTransportes> t{};
  // Listed names become true and all others false, so an empty list disables every transport. A
  // missing key keeps all four enabled, and a repeated name does no harm.
  const auto& l = lista(v, caminho);
  for (size_t i = 0; i < l.size(); ++i) {
    const auto nome = texto(l[i], item(caminho, i));
    auto it = std::find(std::begin(kNomes), std::end(kNomes), nome);
    if (it == std::end(kNomes))
      recusar(item(caminho, i),
              "unknown transport \"" + nome + "\" (known: smart, ata, scsi16, scsi12)");
    // The index into `kNomes` is used as the position in `t`, so `kNomes` must list the names in
    // the order of `Transporte`.
    t[static_cast<size_t>(it - std::begin(kNomes))] = true;
  }
  return t;
}

FormatoSense ler_sense(const json& v, const std::string& caminho) {
  const auto s = texto(v, caminho);
  if (s == "fixo") return FormatoSense::fixo;
  if (s == "descritor") return FormatoSense::descritor;
  recusar(caminho, "expected \"fixo\" or \"descritor\"");
}

Ata ler_ata(const json& v, const std::string& caminho) {
  Objeto o(v, caminho,
           {"dados_hex", "atributos", "limites_hex", "limites", "identify_hex", "identify",
            "status", "transportes", "sense"});
  Ata a;
  a.dados = ler_pagina(o, "dados_hex", "atributos", [](const json& x, const std::string& c) {
    return pagina_de_atributos(ler_atributos(x, c));
  });
  a.limites = ler_pagina(o, "limites_hex", "limites", [](const json& x, const std::string& c) {
    return pagina_de_limites(ler_limites(x, c));
  });
  a.identify = ler_pagina(o, "identify_hex", "identify", [](const json& x, const std::string& c) {
    return pagina_de_identify(ler_identify(x, c));
  });
  if (auto* s = o.achar("status")) a.status = ler_status(*s, o.caminho("status"));
  if (auto* t = o.achar("transportes"))
    a.transportes = ler_transportes(*t, o.caminho("transportes"));
  if (auto* s = o.achar("sense")) a.sense = ler_sense(*s, o.caminho("sense"));
  return a;
}

Faixa ler_faixa(const json& v, const std::string& caminho, bool com_ms) {
  const size_t n = com_ms ? 3 : 2;
  // Error ranges are [start, end] and slow ranges [start, end, ms]; any other length or shape is
  // refused.
  if (!v.is_array() || v.size() != n) {
    recusar(caminho, com_ms ? "expected [start, end, milliseconds]" : "expected [start, end]");
  }
  Faixa f{sem_sinal(v[0], item(caminho, 0)), sem_sinal(v[1], item(caminho, 1)), 0};
  // An empty or reversed range is refused: [20, 20] fails, [10, 20] passes.
  if (f.inicio >= f.fim) recusar(caminho, "the start must be below the end");
  if (com_ms) f.ms = sem_sinal_de<uint32_t>(v[2], item(caminho, 2));
  return f;
}

Superficie ler_superficie(const json& v, const std::string& caminho) {
  Objeto o(v, caminho, {"erros", "lentos", "ms_por_mib", "busca_ms"});
  Superficie s;
  // Both may be fractional: `ms_por_mib` from 0 to 1000 and `busca_ms` from 0 to 60000.
  if (auto* m = o.achar("ms_por_mib")) s.ms_por_mib = de_zero_a(1000, *m, o.caminho("ms_por_mib"));
  if (auto* b = o.achar("busca_ms")) s.busca_ms = de_zero_a(60000, *b, o.caminho("busca_ms"));
  if (auto* e = o.achar("erros")) {
    s.erros = cada(*e, o.caminho("erros"),
                   [](const json& x, const std::string& c) { return ler_faixa(x, c, false); });
  }
  if (auto* l = o.achar("lentos")) {
    s.lentos = cada(*l, o.caminho("lentos"),
                    [](const json& x, const std::string& c) { return ler_faixa(x, c, true); });
  }
  return s;
}

Disco ler_disco(const json& v, const std::string& caminho) {
  Objeto o(v, caminho,
           {"numero", "descritor", "penalidade_de_busca", "tamanho", "predicao", "ata", "nvme_hex",
            "nvme", "respostas", "superficie"});
  Disco d;
  // `numero` and `descritor` are required; every other key of a disk is optional.
  d.numero = sem_sinal_de<uint32_t>(o.exigir("numero"), o.caminho("numero"));
  d.descritor = ler_descritor(o.exigir("descritor"), o.caminho("descritor"));
  if (auto* p = o.achar("penalidade_de_busca")) {
    // A null is kept as an explicit empty value rather than refused.
    d.penalidade_de_busca = booleano_ou_nulo(*p, o.caminho("penalidade_de_busca"));
  }
  // Signed, so a negative size passes this reader.
  if (auto* t = o.achar("tamanho")) d.tamanho = com_sinal(*t, o.caminho("tamanho"));
  if (auto* p = o.achar("predicao")) d.predicao = booleano_ou_nulo(*p, o.caminho("predicao"));
  if (auto* a = o.achar("ata")) d.ata = ler_ata(*a, o.caminho("ata"));
  d.nvme = ler_pagina(o, "nvme_hex", "nvme", [](const json& x, const std::string& c) {
    return pagina_nvme(ler_nvme(x, c));
  });
  if (auto* r = o.achar("respostas")) {
    d.respostas =
        ler_respostas(*r, o.caminho("respostas"),
                      {"abrir", "descritor", "penalidade_de_busca", "geometria", "comprimento",
                       "predicao", "nvme", "smart", "status", "ata", "scsi16", "scsi12"});
  }
  if (auto* s = o.achar("superficie")) d.superficie = ler_superficie(*s, o.caminho("superficie"));
  return d;
}

template <typename T, typename Chave>
void sem_repeticao(const std::vector<T>& itens, const std::string& caminho, std::string_view campo,
                   Chave&& chave) {
  // `decltype` does not evaluate `itens[0]`, so an empty vector passes. The first repeat is
  // reported at its own index: letters C, D, C give "volumes[2].letra: repeats an earlier entry".
  std::set<decltype(chave(itens[0]))> vistas;
  for (size_t i = 0; i < itens.size(); ++i) {
    if (!vistas.insert(chave(itens[i])).second) {
      recusar(filho(item(caminho, i), campo), "repeats an earlier entry");
    }
  }
}

Maquina ler_maquina(const json& v) {
  // The root has an empty path, so top-level keys are passed to the checkers as bare names such as
  // "admin".
  Objeto o(v, "", {"admin", "agora", "escala_de_tempo", "volumes", "discos"});
  Maquina m;
  if (auto* a = o.achar("admin")) m.admin = booleano(*a, "admin");
  if (auto* a = o.achar("agora")) m.agora = sem_sinal(*a, "agora");
  if (auto* e = o.achar("escala_de_tempo")) {
    m.escala_de_tempo = de_zero_a(1000, *e, "escala_de_tempo");
  }
  if (auto* vs = o.achar("volumes")) m.volumes = cada(*vs, "volumes", ler_volume);
  if (auto* ds = o.achar("discos")) m.discos = cada(*ds, "discos", ler_disco);
  // Repeats are checked only after every volume and disk has parsed, so a type error anywhere is
  // reported first.
  sem_repeticao(m.volumes, "volumes", "letra", [](const Volume& x) { return x.letra; });
  sem_repeticao(m.discos, "discos", "numero", [](const Disco& x) { return x.numero; });
  return m;
}

// Follows a parse to the value it stops at and names that place as the readers
// do ("discos[0].ata.atributos[1].bruto"): the parser's own error for a number
// beyond a double says what, not where.
class LugarDoErro : public nlohmann::json_sax<json> {
 public:
  bool null() override { return valor(); }
  bool boolean(bool) override { return valor(); }
  bool number_integer(number_integer_t) override { return valor(); }
  bool number_unsigned(number_unsigned_t) override { return valor(); }
  bool number_float(number_float_t, const string_t&) override { return valor(); }
  bool string(string_t&) override { return valor(); }
  bool binary(binary_t&) override { return valor(); }
  bool start_object(std::size_t) override { return entrar(-1); }
  bool key(string_t& chave) override {
    // Each new key replaces the previous one at the same level, so the path names the member being
    // read.
    niveis_.back().chave = chave;
    return true;
  }
  bool end_object() override { return sair(); }
  bool start_array(std::size_t) override { return entrar(0); }
  bool end_array() override { return sair(); }
  // Keeps the failing token for the message. Returning false ends the parse here.
  bool parse_error(std::size_t, const std::string& simbolo, const json::exception&) override {
    simbolo_ = simbolo;
    return false;
  }

  std::string caminho() const {
    std::string c;
    // Object levels append ".key" and array levels "[i]"; the first key gets no leading dot.
    for (const Nivel& n : niveis_) c = n.indice < 0 ? filho(c, n.chave) : item(c, n.indice);
    return c;
  }
  const std::string& simbolo() const { return simbolo_; }

 private:
  struct Nivel {
    std::string chave;
    // Counts finished elements, so for [1, 2, 1e999] the failure is reported at index 2.
    long indice;  // the element being read; -1 in an object
  };
  bool entrar(long indice) {
    niveis_.push_back({"", indice});
    return true;
  }
  bool sair() {
    niveis_.pop_back();
    // A finished object or array counts as one element of the array that holds it.
    return valor();
  }
  bool valor() {
    // Only arrays count elements; in an object the key names the place instead.
    if (!niveis_.empty() && niveis_.back().indice >= 0) ++niveis_.back().indice;
    return true;
  }

  std::vector<Nivel> niveis_;
  std::string simbolo_;
};

std::string numero_fora_do_alcance(std::string_view texto) {
  LugarDoErro lugar;
  // The result of the re-parse is ignored; only where it stopped matters.
  json::sax_parse(texto, &lugar);
  return lugar.caminho() + ": a number beyond the range of a double: " + lugar.simbolo();
}

}  // namespace

Retorno<Maquina, std::string> maquina_de_json(std::string_view texto) {
  try {
    // `ler_maquina` reads the parsed tree while this expression lasts, so the references inside
    // each `Objeto` stay valid.
    return ler_maquina(json::parse(texto));
  } catch (const json::parse_error& e) {
    return falha(std::string("not valid JSON: ") + e.what());
  } catch (const json::out_of_range&) {
    // The DOM parser's exception here does not say where the number is, so the text is parsed a
    // second time to find the place.
    return falha(numero_fora_do_alcance(texto));
  } catch (const Recusa& r) {
    return falha(r.texto);
  }
}

Retorno<Maquina, std::string> carregar_maquina(const std::string& arquivo) {
  // Binary mode hands the bytes to the parser unchanged.
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) return falha(arquivo + ": cannot be read");
  std::stringstream s;
  s << f.rdbuf();
  auto m = maquina_de_json(s.str());
  // The error gains the file's name in front of the place, as in "m.json: discos[0].numero:
  // missing key …".
  if (!m) return falha(arquivo + ": " + m.erro());
  return m;
}

}  // namespace saude::simulada
