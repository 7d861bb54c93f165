// The JSON forms of the surface test's records. The reader's error texts say what
// was found and what was expected, so that a caller can pass them on as they are.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "saude/encontrado.hpp"
#include "saude/superficie.hpp"

namespace saude {

using nlohmann::json;

// Each map cell is written as its state's name, in map order.
void escrever_mapa(EscritorJson& j, const std::vector<EstadoBloco>& mapa) {
  j.chave("mapa");
  j.abrir_lista();
  for (EstadoBloco e : mapa) j.texto(nome_de(e));
  j.fechar_lista();
}

void escrever_posicoes_com_erro(EscritorJson& j, const std::vector<uint64_t>& posicoes) {
  j.chave("posicoes_com_erro");
  j.abrir_lista();
  for (uint64_t p : posicoes) j.inteiro(p);
  j.fechar_lista();
}

void escrever_tag_erro(EscritorJson& j, std::string_view caso) {
  j.campo_texto("erro", caso);
}

// Fields go out in the same order as kCampos, so the array form read by resultado_da_lista lines
// up with what is written here.
void escrever_resultado(EscritorJson& j, const Resultado& r) {
  j.abrir_objeto();
  j.campo_texto("modo", nome_de(r.modo));
  j.campo_inteiro("tamanho", r.tamanho);
  j.campo_inteiro("lidos", r.lidos);
  j.campo_inteiro("blocos", r.blocos);
  j.campo_inteiro("lentos", r.lentos);
  j.campo_inteiro("muito_lentos", r.muito_lentos);
  j.campo_inteiro("erros", r.erros);
  escrever_posicoes_com_erro(j, r.posicoes_com_erro);
  j.campo_booleano("cancelado", r.cancelado);
  j.chave("segundos");
  j.real(r.segundos);
  j.chave("velocidade_media");
  j.real(r.velocidade_media);
  escrever_mapa(j, r.mapa);
  j.campo_texto("conclusao", r.conclusao);
  j.fechar_objeto();
}

std::string resultado_para_json(const Resultado& r) {
  std::string s;
  EscritorJson j(s);
  escrever_resultado(j, r);
  return s;
}

// A progress record carries `total` and the current speed, but no mode, size, error offsets,
// cancel flag or conclusion.
void escrever_progresso(EscritorJson& j, const Progresso& p) {
  j.abrir_objeto();
  j.campo_inteiro("lidos", p.lidos);
  j.campo_inteiro("total", p.total);
  j.campo_inteiro("blocos", p.blocos);
  j.campo_inteiro("lentos", p.lentos);
  j.campo_inteiro("muito_lentos", p.muito_lentos);
  j.campo_inteiro("erros", p.erros);
  j.chave("segundos");
  j.real(p.segundos);
  j.chave("velocidade");
  j.real(p.velocidade);
  escrever_mapa(j, p.mapa);
  j.fechar_objeto();
}

std::string progresso_para_json(const Progresso& p) {
  std::string s;
  EscritorJson j(s);
  escrever_progresso(j, p);
  return s;
}

namespace {

template <typename T>
using Lido = Retorno<T, std::string>;

// Unsigned numbers pass as they are, a signed integer passes only when not negative, and -1 gives
// an "invalid value" error. Anything else, floats included, is a type error.
Lido<uint64_t> ler_u64(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer()) {
    if (v.get<int64_t>() >= 0) return static_cast<uint64_t>(v.get<int64_t>());
    return falha("invalid value: " + valor_encontrado(v) + ", expected u64");
  }
  return falha(tipo_invalido(v, "u64"));
}

Lido<double> ler_f64(const json& v) {
  // Any JSON number is accepted, integers included.
  if (v.is_number()) return v.get<double>();
  return falha(tipo_invalido(v, "f64"));
}

template <typename T, typename Leitor>
Lido<std::vector<T>> ler_lista(const json& v, Leitor ler_item) {
  if (!v.is_array()) return falha(tipo_invalido(v, "a sequence"));
  std::vector<T> itens;
  itens.reserve(v.size());
  for (const json& item : v) {
    auto lido = ler_item(item);
    if (!lido) return falha(lido.erro());
    itens.push_back(lido.valor());
  }
  return itens;
}

template <typename E, size_t N>
std::string variante_desconhecida(std::string_view nome, const std::array<E, N>& valores) {
  std::string s = "unknown variant `" + std::string(nome) + "`, expected ";
  // Two variants read "`a` or `b`"; more read "one of `a`, `b`, …", as for the five block states.
  if (N == 2)
    return s + "`" + std::string(nome_de(valores[0])) + "` or `" +
           std::string(nome_de(valores[1])) + "`";
  s += "one of ";
  for (size_t i = 0; i < N; ++i) s += (i ? ", `" : "`") + std::string(nome_de(valores[i])) + "`";
  return s;
}

template <typename E, size_t N>
Lido<E> variante_pelo_nome(const std::string& nome, const std::array<E, N>& valores) {
  for (E e : valores) {
    if (nome_de(e) == nome) return e;
  }
  return falha(variante_desconhecida(nome, valores));
}

// An enumeration value: "nome", or {"nome": null}.
template <typename E, size_t N>
Lido<E> ler_variante(const json& v, const std::array<E, N>& valores) {
  if (v.is_string()) return variante_pelo_nome(v.get<std::string>(), valores);
  if (!v.is_object()) return falha(tipo_invalido(v, "string or map"));
  // An empty object or one with several keys is rejected before any name is checked.
  if (v.size() != 1) return falha("invalid value: map, expected map with a single key");
  auto lido = variante_pelo_nome(v.begin().key(), valores);
  // An unknown name is reported before a non-null value; {"ok": 1} fails because the value must be
  // null.
  if (lido && !v.begin().value().is_null()) return falha(tipo_invalido(v.begin().value(), "unit"));
  return lido;
}

constexpr std::array kModos = {ModoTeste::rapido, ModoTeste::completo};
constexpr std::array kEstados = {EstadoBloco::nao_lida, EstadoBloco::ok, EstadoBloco::lenta,
                                 EstadoBloco::muito_lenta, EstadoBloco::erro};

// Stores a read value in its field; the error text when it did not read.
template <typename T>
std::optional<std::string> guardar(Lido<T> lido, T& campo) {
  // On failure the field is left as it was.
  if (!lido) return lido.erro();
  campo = std::move(lido).valor();
  return std::nullopt;
}

struct Campo {
  std::string_view nome;
  // A plain function pointer lets captureless lambdas fill a constexpr table.
  std::optional<std::string> (*ler)(const json&, Resultado&);
};

// In field order, which is also the order of the array form.
constexpr Campo kCampos[] = {
    {"modo", [](const json& v, Resultado& r) { return guardar(ler_modo_teste(v), r.modo); }},
    {"tamanho", [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.tamanho); }},
    {"lidos", [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.lidos); }},
    {"blocos", [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.blocos); }},
    {"lentos", [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.lentos); }},
    {"muito_lentos",
     [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.muito_lentos); }},
    {"erros", [](const json& v, Resultado& r) { return guardar(ler_u64(v), r.erros); }},
    {"posicoes_com_erro",
     [](const json& v, Resultado& r) {
       return guardar(ler_lista<uint64_t>(v, ler_u64), r.posicoes_com_erro);
     }},
    {"cancelado",
     [](const json& v, Resultado& r) { return guardar(ler_booleano(v), r.cancelado); }},
    {"segundos", [](const json& v, Resultado& r) { return guardar(ler_f64(v), r.segundos); }},
    {"velocidade_media",
     [](const json& v, Resultado& r) { return guardar(ler_f64(v), r.velocidade_media); }},
    {"mapa", [](const json& v, Resultado& r) { return guardar(mapa_de_json(v), r.mapa); }},
    {"conclusao", [](const json& v, Resultado& r) { return guardar(ler_texto(v), r.conclusao); }},
};
// 13 entries, the count written into the short-array error text.
constexpr size_t kQuantosCampos = std::size(kCampos);

// Lets the duplicate check in resultado_de_texto ignore keys that are not fields.
bool eh_campo(std::string_view nome) {
  return std::any_of(std::begin(kCampos), std::end(kCampos),
                     [&](const Campo& c) { return c.nome == nome; });
}

// A wrong value is reported before a missing key, as a reader going through the
// object would find it first.
Lido<Resultado> resultado_do_objeto(const json& v) {
  Resultado r;
  std::optional<std::string_view> ausente;
  // Only listed names are looked up, so extra keys in the object are ignored.
  for (const Campo& campo : kCampos) {
    auto it = v.find(campo.nome);
    if (it == v.end()) {
      // Only the first missing field in table order is remembered; parsing goes on, so a later bad
      // value still takes precedence.
      if (!ausente) ausente = campo.nome;
    } else if (auto erro = campo.ler(*it, r)) {
      return falha(*erro);
    }
  }
  if (ausente) return falha("missing field `" + std::string(*ausente) + "`");
  return r;
}

Lido<Resultado> resultado_da_lista(const json& v) {
  // Too short and too long give different messages; each element is then read by position.
  if (v.size() < kQuantosCampos) {
    return falha("invalid length " + std::to_string(v.size()) +
                 ", expected struct Resultado with 13 elements");
  }
  if (v.size() > kQuantosCampos) {
    return falha("invalid length " + std::to_string(v.size()) +
                 ", expected fewer elements in array");
  }
  Resultado r;
  for (size_t i = 0; i < kQuantosCampos; ++i) {
    if (auto erro = kCampos[i].ler(v[i], r)) return falha(*erro);
  }
  return r;
}

}  // namespace

Lido<ModoTeste> ler_modo_teste(const json& v) {
  return ler_variante(v, kModos);
}

Lido<EstadoBloco> visitar_estado_bloco(const json& v) {
  return ler_variante(v, kEstados);
}

Lido<std::vector<EstadoBloco>> mapa_de_json(const json& v) {
  return ler_lista<EstadoBloco>(v, visitar_estado_bloco);
}

Lido<Resultado> resultado_de_json(const json& v) {
  if (v.is_object()) return resultado_do_objeto(v);
  if (v.is_array()) return resultado_da_lista(v);
  return falha(tipo_invalido(v, "struct Resultado"));
}

Lido<Resultado> resultado_de_texto(std::string_view texto) {
  // A parsed object keeps only the last of two equal keys, so repeated fields of
  // the top-level object are caught while parsing.
  std::set<std::string> vistos;
  std::optional<std::string> repetido;
  auto observar = [&](int profundidade, json::parse_event_t evento, json& valor) {
    // Depth 1 holds the keys of the top-level object, so keys in nested values are not checked,
    // and only the first repeat is kept.
    if (evento == json::parse_event_t::key && profundidade == 1 && !repetido) {
      const auto& chave = valor.get_ref<const std::string&>();
      // A second insert of the same name fails, which marks the repeat.
      if (eh_campo(chave) && !vistos.insert(chave).second) repetido = chave;
    }
    // Returning true keeps every parsed element in the result.
    return true;
  };
  json v;
  try {
    v = json::parse(texto, observar);
  } catch (const json::exception& e) {
    // A syntax error is returned with the library's own message.
    return falha(std::string(e.what()));
  }
  // A repeat is reported before any field is validated.
  if (repetido) return falha("duplicate field `" + *repetido + "`");
  return resultado_de_json(v);
}

}  // namespace saude
