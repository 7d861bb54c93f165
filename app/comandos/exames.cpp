// `exames`: every disk read and judged on the pool, each reading recorded in
// its history; the list kept in Ultimos for `exames_traduzidos`.
#include "saude/exame.hpp"
#include "saude/json.hpp"

#include "comandos/comandos.hpp"
#include "pasta_dados.hpp"

namespace app::comandos {

namespace {

using Lidos = saude::Retorno<std::vector<saude::Exame>, std::string>;

// A poisoned list is left as it is: the reply does not depend on it.
void guardar_ultimos(Ultimos& ultimos, const std::vector<saude::Exame>& exames) {
  auto acesso = ultimos.travar();
  if (!acesso.envenenado()) acesso.exames() = saude::clonar_exames(exames);
}

// A root run whose base is not the person's could record nothing: it is
// refused as a whole, as the report and the log-on check refuse it, rather
// than answered as a scan in which every reading failed to be saved.
Lidos examinar(Aplicacao& app) {
  const saude::Sistema& sistema = app.plataforma.sistema();
  auto pasta = subpasta_de_dados(sistema, "historico");
  auto base = saude::arquivos::conferir_base(pasta.base);
  if (!base) return saude::falha(saude::texto_do_erro_so(sistema, base.erro()));
  return saude::examinar_discos(app.plataforma, pasta, true);
}

Resposta resposta_dos_exames(Ultimos& ultimos, saude::Retorno<Lidos, std::string> saida) {
  if (!saida) return erro(saida.erro());
  Lidos& lidos = saida.valor();
  if (!lidos) return erro(lidos.erro());
  guardar_ultimos(ultimos, lidos.valor());
  return sucesso(saude::exames_para_json(std::move(lidos).valor()));
}

}  // namespace

void exames(Aplicacao& app, Pedido&& pedido) {
  auto fim = [&app,
              responder = std::move(pedido.responder)](saude::Retorno<Lidos, std::string> saida) {
    responder_depois(app, responder, resposta_dos_exames(app.ultimos, std::move(saida)));
  };
  executar_trabalho<Lidos>(
      app.tarefas(), [&app] { return examinar(app); }, std::move(fim));
}

}  // namespace app::comandos
