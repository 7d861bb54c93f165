#include "saude/historico.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <span>

#include "leitor_json.hpp"
#include "saude/arquivos.hpp"
#include "saude/json.hpp"
#include "saude/plataforma.hpp"

namespace saude {
namespace {

constexpr uint64_t kSegundosPorDia = 86400;

constexpr std::string_view kCamposDoHistorico[] = {"modelo", "serie", "registros"};
constexpr std::string_view kCamposDoRegistro[] = {"quando", "estado", "resumo"};
constexpr std::string_view kCamposDoResumo[] = {
    "realocados",     "pendentes",   "ilegiveis", "nao_corrigidos", "erros_de_cabo",
    "erros_de_midia", "temperatura", "horas",     "vida_restante",  "gravados"};
constexpr Estado kEstados[] = {Estado::sem_dados, Estado::bom, Estado::atencao, Estado::critico};

bool estado_de_nome(std::string_view nome, Estado& e) {
  auto it = std::ranges::find(kEstados, nome, [](Estado x) { return nome_de(x); });
  if (it == std::end(kEstados)) return false;
  e = *it;
  return true;
}

// The index of `chave` in `nomes`, or nomes.size(). Files we wrote have the
// keys in field order, so the search starts at the field after the last one.
size_t indice_do_campo(std::span<const std::string_view> nomes, std::string_view chave,
                       size_t esperado) {
  for (size_t k = 0; k < nomes.size(); ++k) {
    size_t i = (esperado + k) % nomes.size();
    if (nomes[i] == chave) return i;
  }
  return nomes.size();
}

// A record is either an object with its keys in any order (each at most once,
// keys it does not have skipped) or an array of exactly its field values in
// field order. `ler_campo(i)` reads the value of field i.
template <typename F>
bool ler_campos(LeitorJson& l, std::span<const std::string_view> nomes, bool todos_obrigatorios,
                F&& ler_campo) {
  if (l.proximo() == '[') {
    size_t i = 0;
    return l.lista([&] { return i < nomes.size() && ler_campo(i++); }) && i == nomes.size();
  }
  uint32_t vistos = 0;
  size_t esperado = 0;
  bool ok = l.objeto([&](std::string_view chave) {
    size_t i = indice_do_campo(nomes, chave, esperado);
    if (i == nomes.size()) return l.pular_valor();
    esperado = i + 1;
    if (vistos & (1u << i)) return false;
    vistos |= 1u << i;
    return ler_campo(i);
  });
  return ok && (!todos_obrigatorios || vistos == (1u << nomes.size()) - 1);
}

// A state is its name, or an object whose only member is the name with null.
bool ler_estado(LeitorJson& l, Estado& e) {
  std::string nome;
  if (l.proximo() != '{') return l.texto(nome) && estado_de_nome(nome, e);
  int membros = 0;
  bool ok = l.objeto([&](std::string_view chave) {
    nome = chave;
    return ++membros == 1 && l.nulo();
  });
  return ok && membros == 1 && estado_de_nome(nome, e);
}

template <typename T>
bool ler_contador(LeitorJson& l, std::optional<T>& v) {
  if (l.proximo() == 'n') {
    v.reset();
    return l.nulo();
  }
  return l.inteiro(v.emplace());
}

bool ler_resumo(LeitorJson& l, Resumo& r) {
  return ler_campos(l, kCamposDoResumo, false, [&](size_t i) {
    switch (i) {
      case 0:
        return ler_contador(l, r.realocados);
      case 1:
        return ler_contador(l, r.pendentes);
      case 2:
        return ler_contador(l, r.ilegiveis);
      case 3:
        return ler_contador(l, r.nao_corrigidos);
      case 4:
        return ler_contador(l, r.erros_de_cabo);
      case 5:
        return ler_contador(l, r.erros_de_midia);
      case 6:
        return ler_contador(l, r.temperatura);
      case 7:
        return ler_contador(l, r.horas);
      case 8:
        return ler_contador(l, r.vida_restante);
      default:
        return ler_contador(l, r.gravados);
    }
  });
}

bool ler_registro(LeitorJson& l, Registro& r) {
  return ler_campos(l, kCamposDoRegistro, true, [&](size_t i) {
    switch (i) {
      case 0:
        return l.inteiro(r.quando);
      case 1:
        return ler_estado(l, r.estado);
      default:
        return ler_resumo(l, r.resumo);
    }
  });
}

// A compact record we write takes about 260 bytes; reserving by the file's
// size spares the growth of the vector, and room for one more spares it again
// when registrar_leitura appends to a full history before dropping one.
constexpr size_t kBytesPorRegistro = 256;

bool ler_registros(LeitorJson& l, std::vector<Registro>& registros) {
  registros.reserve(std::min(l.restante() / kBytesPorRegistro, kMaximoDeRegistros) + 1);
  return l.lista([&] { return ler_registro(l, registros.emplace_back()); });
}

bool ler_historico(LeitorJson& l, Historico& h) {
  return ler_campos(l, kCamposDoHistorico, true, [&](size_t i) {
    switch (i) {
      case 0:
        return l.texto(h.modelo);
      case 1:
        return l.texto(h.serie);
      default:
        return ler_registros(l, h.registros);
    }
  });
}

using Carga = HistoricoAberto::Carga;

Carga carregar(const arquivos::Pasta& pasta, std::string_view nome) {
  Carga c;
  auto bytes = arquivos::ler_arquivo_comum(pasta, nome, kTamanhoMaximoDoHistorico);
  if (!bytes) {
    // A file the person may not read is kept aside by the next save, never replaced.
    if (bytes.erro().codigo == kErroAcessoNegado) {
      c.invalido = true;
    } else if (!arquivos::nao_existe(bytes.erro())) {
      c.erro_de_leitura = bytes.erro();
    }
    return c;
  }
  if (!bytes.valor()) {
    c.invalido = true;
    return c;
  }
  LeitorJson l(*bytes.valor());
  if (!ler_historico(l, c.historico) || !l.terminou()) {
    c.historico = {};
    c.invalido = true;
  }
  return c;
}

// A folder that is missing or cannot be reached holds no history.
Carga carregar(const arquivos::PastaPropria& lugar, std::string_view nome) {
  auto pasta = arquivos::abrir_pasta(lugar);
  if (!pasta) return {};
  return carregar(pasta.valor(), nome);
}

std::string historico_em_json(const Historico& h, int recuo) {
  std::string s;
  s.reserve(128 + h.registros.size() * (recuo > 0 ? 420 : 260));
  EscritorJson j(s, recuo);
  j.abrir_objeto();
  j.campo_texto("modelo", h.modelo);
  j.campo_texto("serie", h.serie);
  j.chave("registros");
  j.abrir_lista();
  for (const Registro& r : h.registros) escrever_registro(j, r);
  j.fechar_lista();
  j.fechar_objeto();
  return s;
}

// Temperature, power-on hours and bytes written change at every reading; only
// a change in the others is news worth a record of its own.
bool mesmos_contadores(const Resumo& a, const Resumo& b) {
  return a.realocados == b.realocados && a.pendentes == b.pendentes && a.ilegiveis == b.ilegiveis &&
         a.nao_corrigidos == b.nao_corrigidos && a.erros_de_cabo == b.erros_de_cabo &&
         a.erros_de_midia == b.erros_de_midia && a.vida_restante == b.vida_restante;
}

bool renova_o_ultimo(const Historico& h, Estado estado, const Resumo& resumo, uint64_t agora) {
  if (h.registros.size() < 2) return false;
  const Registro& ultimo = h.registros.back();
  return ultimo.estado == estado && mesmos_contadores(ultimo.resumo, resumo) &&
         ultimo.quando / kSegundosPorDia == agora / kSegundosPorDia;
}

// One lock per history file for the life of the process; the map only grows,
// by one entry per disk seen. Both are never destroyed: the process may end
// while a scan thread still holds one of the locks.
std::unique_lock<std::mutex> travar_no_processo(const std::filesystem::path& caminho) {
  static auto& guarda = *new std::mutex;
  static auto& travas = *new std::map<std::string, std::mutex>;
  std::mutex* trava;
  {
    std::lock_guard g(guarda);
    trava = &travas[caminho.lexically_normal().string()];
  }
  return std::unique_lock(*trava);
}

// Another process holds a history's lock only while it loads, judges and
// saves one disk; longer than this, the holder is stuck or planted.
constexpr std::chrono::seconds kEsperaPelaTrava{10};

std::string nome_do_historico(std::string_view id) {
  std::string nome = "disco-";
  for (char c : id) {
    bool ascii_alfanumerico =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (ascii_alfanumerico) nome.push_back(c);
  }
  nome += ".json";
  return nome;
}

}  // namespace

std::filesystem::path caminho_do_historico(const std::filesystem::path& pasta,
                                           std::string_view id) {
  return pasta / nome_do_historico(id);
}

Historico carregar_historico(const arquivos::PastaPropria& pasta, std::string_view id) {
  return carregar(pasta, nome_do_historico(id)).historico;
}

void registrar_leitura(Historico& h, const Disco& disco, Estado estado, const Resumo& resumo,
                       uint64_t agora) {
  h.modelo = disco.modelo;
  h.serie = disco.serie;
  if (renova_o_ultimo(h, estado, resumo, agora)) {
    h.registros.back().quando = agora;
    h.registros.back().resumo = resumo;
    return;
  }
  h.registros.push_back({agora, estado, resumo});
  if (h.registros.size() > kMaximoDeRegistros) h.registros.erase(h.registros.begin() + 1);
}

std::string historico_para_json(const Historico& historico) {
  return historico_em_json(historico, 0);
}

HistoricoAberto::HistoricoAberto(std::unique_lock<std::mutex> trava, Retorno<Acesso, ErroSo> acesso,
                                 std::string nome, uint64_t agora, Carga carga)
    : trava_(std::move(trava)),
      acesso_(std::move(acesso)),
      nome_(std::move(nome)),
      agora_(agora),
      carga_(std::move(carga)) {}

HistoricoAberto abrir_historico(const arquivos::PastaPropria& pasta, std::string_view id,
                                uint64_t agora) {
  std::string nome = nome_do_historico(id);
  auto trava = travar_no_processo(pasta.caminho() / nome);
  // A folder or lock that cannot be had is reported by the save, which then writes nothing.
  auto acesso = [&]() -> Retorno<HistoricoAberto::Acesso, ErroSo> {
    auto aberta = arquivos::criar_pasta(pasta, agora);
    if (!aberta) return falha(aberta.erro());
    auto travada = arquivos::travar(aberta.valor(), nome + ".lock", agora, kEsperaPelaTrava);
    if (!travada) return falha(travada.erro());
    return HistoricoAberto::Acesso{std::move(aberta).valor(), std::move(travada).valor()};
  }();
  Carga carga = acesso ? carregar(acesso.valor().pasta, nome) : carregar(pasta, nome);
  return HistoricoAberto(std::move(trava), std::move(acesso), std::move(nome), agora,
                         std::move(carga));
}

Retorno<Vazio, ErroSo> gravar_historico(const arquivos::PastaPropria& pasta, std::string_view id,
                                        const Historico& historico, uint64_t agora) {
  HistoricoAberto aberto = abrir_historico(pasta, id, agora);
  aberto.carga_.historico = historico;
  return aberto.salvar();
}

Retorno<Vazio, ErroSo> HistoricoAberto::gravar_leitura(const Disco& disco, Estado estado,
                                                       const Resumo& resumo) {
  registrar_leitura(carga_.historico, disco, estado, resumo, agora_);
  return salvar();
}

Retorno<Vazio, ErroSo> HistoricoAberto::salvar() {
  if (!acesso_) return falha(acesso_.erro());
  const arquivos::Pasta& pasta = acesso_.valor().pasta;
  // Temporary files of this history that no writer holds are ones whose
  // writer died before renaming them.
  arquivos::remover_provisorios(pasta, nome_);
  if (carga_.erro_de_leitura) return falha(*carga_.erro_de_leitura);
  if (carga_.invalido) {
    auto movido = arquivos::por_de_lado(pasta, nome_, agora_);
    if (!movido) return movido;
    carga_.invalido = false;
  }
  return arquivos::substituir(pasta, nome_, historico_em_json(carga_.historico, 2));
}

}  // namespace saude
