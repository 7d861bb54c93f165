// The short commands: each runs to its end on the interface thread.
#include "saude/arquivos.hpp"
#include "saude/atributos.hpp"
#include "saude/diagnostico.hpp"
#include "saude/enderecos.hpp"
#include "saude/frases.hpp"
#include "saude/historico.hpp"
#include "saude/json.hpp"
#include "saude/versao.hpp"

#include "comandos/comandos.hpp"
#include "pasta_dados.hpp"
#include "tarefa_logon.hpp"

namespace app::comandos {

namespace {

// New names, value texts, reason sentence and diagnosis in the current language;
// the disk's data and counters stay as they are.
void traduzir(saude::Exame& exame) {
  for (saude::Atributo& a : exame.leitura.atributos) {
    a.nome = saude::nome_do_atributo(a.id);
    a.valor = saude::valor_do_atributo(a.id, a.atual, a.bruto);
  }
  if (exame.leitura.motivo) exame.leitura.sem_dados = saude::texto_do_motivo(*exame.leitura.motivo);
  exame.diagnostico = saude::diagnosticar(exame.disco.tipo, exame.leitura, exame.anterior);
}

}  // namespace

// Builds the reply as one compact JSON object, field by field. Nothing here touches the disk for
// `relatorios`: it only reports the path, so the folder need not exist yet.
Resposta sobre(Aplicacao& app, const Chamada&) {
  const saude::Sistema& sistema = app.plataforma.sistema();
  std::string s;
  saude::EscritorJson j(s);
  j.abrir_objeto();
  // The first entry of the allowed list is reported as the program's address. abrir_link accepts
  // that entry and every other one in the same list.
  j.campo_texto("url", saude::kEnderecosPermitidos[0]);
  j.campo_texto("versao", saude::kVersao);
  j.campo_booleano("admin", sistema.administrador());
  // The log-on check works here as on Windows, so the page keeps its switch.
  j.campo_booleano("windows", true);
  // Looks up the scheduled log-on task on every call, so the field reflects any change made by
  // aviso_ao_ligar since the last `sobre`.
  j.campo_booleano("aviso_ao_ligar", tarefa_agendada_existe(sistema));
  j.campo_booleano("aberto_pelo_aviso", app.abertura.pelo_aviso);
  j.campo_texto("relatorios", (pasta_dados(sistema) / "relatorios").string());
  j.fechar_objeto();
  return sucesso(std::move(s));
}

Resposta cancelar(Aplicacao& app, const Chamada&) {
  // Only sets the shared flag and never clears it, so repeated calls each answer null. Relaxed
  // order is enough because the flag carries no other data with it.
  app.cancelar.flag->store(true, std::memory_order_relaxed);
  return sucesso("null");
}

Resposta historico(Aplicacao& app, const Chamada& c) {
  auto id = decodificar_texto(c, "id");
  if (!id) return erro(id.erro());
  auto pasta = subpasta_de_dados(app.plataforma.sistema(), "historico");
  // An id with no history file gets an empty history object, not an error, as the tests show.
  return sucesso(saude::historico_para_json(saude::carregar_historico(pasta, id.valor())));
}

Resposta exames_traduzidos(Aplicacao& app, const Chamada&) {
  std::vector<saude::Exame> copia;
  {
    // The lock is held only for translating and copying. JSON is written after the block ends,
    // from the private copy.
    auto ultimos = app.ultimos.travar();
    // A poisoned list may be half rewritten, so it answers an empty list instead. Before the first
    // scan the list is empty and also gives "[]".
    if (ultimos.envenenado()) return sucesso("[]");
    // Translates the shared records in place, so later readers also see the current language. If
    // this throws, the Acesso destructor marks the list poisoned.
    for (saude::Exame& exame : ultimos.exames()) traduzir(exame);
    copia = saude::clonar_exames(ultimos.exames());
  }
  return sucesso(saude::exames_para_json(std::move(copia)));
}

Resposta definir_idioma(Aplicacao&, const Chamada& c) {
  auto codigo = decodificar_texto(c, "codigo");
  if (!codigo) return erro(codigo.erro());
  // Maps the request to a supported code, for example "" to "pt-BR", "xx" to "en" and "fr-CA" to
  // "fr". The reply is that normalized code, not the one sent.
  std::string_view suportado = saude::idioma_suportado(codigo.valor());
  saude::definir_idioma_atual(suportado);
  return sucesso(texto_json(suportado));
}

// The URL must start with an allowed base, compared case-sensitively. The base must be followed by
// nothing, '/' or '#'. Example: base + "/ajuda?x=1" passes on its '/'. base + "?x", base + ":8080"
// and base + ".outro.example" fail on their next character.
bool endereco_permitido(std::string_view url) {
  for (std::string_view base : saude::kEnderecosPermitidos) {
    if (!url.starts_with(base)) continue;
    std::string_view resto = url.substr(base.size());
    if (resto.empty() || resto.front() == '/' || resto.front() == '#') return true;
  }
  return false;
}

Resposta abrir_link(Aplicacao& app, const Chamada& c) {
  auto url = decodificar_texto(c, "url");
  if (!url) return erro(url.erro());
  // The refusal sentence is looked up in the current language. The launcher is never called for a
  // refused address.
  if (!endereco_permitido(url.valor())) return erro(saude::frase_no_idioma_atual("erro-endereco"));
  auto aberto = app.lancador.abrir(url.valor());
  if (!aberto) return erro(aberto.erro());
  return sucesso("null");
}

Resposta abrir_relatorios(Aplicacao& app, const Chamada&) {
  const saude::Sistema& sistema = app.plataforma.sistema();
  auto pasta = subpasta_de_dados(sistema, "relatorios");
  // The folder is created before opening, so the launcher only gets a folder whose creation
  // succeeded. Failures from the OS are turned into text by texto_do_erro_so.
  auto criada = saude::arquivos::criar_pasta(pasta, saude::segundos_unix(sistema));
  if (!criada) return erro(saude::texto_do_erro_so(sistema, criada.erro()));
  auto alvo = alvo_de_caminho(pasta.caminho());
  if (!alvo) return erro(saude::texto_do_erro_so(sistema, alvo.erro()));
  auto aberto = app.lancador.abrir(alvo.valor());
  if (!aberto) return erro(aberto.erro());
  return sucesso("null");
}

Resposta aviso_ao_ligar(Aplicacao& app, const Chamada& c) {
  auto ligar = decodificar_booleano(c, "ligar");
  // A bad `ligar` fails here, before the scheduled task is changed.
  if (!ligar) return erro(ligar.erro());
  auto existe = app::aviso_ao_ligar(app.plataforma.sistema(), app.lancador, ligar.valor());
  if (!existe) return erro(existe.erro());
  // Answers whether the task exists after the change, as JSON true or false.
  return sucesso(existe.valor() ? "true" : "false");
}

}  // namespace app::comandos
