// `exames`: every disk read and judged on the pool, each reading recorded in
// its history; the list kept in Ultimos for `exames_traduzidos`.
#include "saude/exame.hpp"
#include "saude/json.hpp"

#include "comandos/comandos.hpp"
#include "pasta_dados.hpp"

namespace app::comandos {

namespace {

// A poisoned list is left as it is: the reply does not depend on it.
void guardar_ultimos(Ultimos& ultimos, const std::vector<saude::Exame>& exames) {
  auto acesso = ultimos.travar();
  if (!acesso.envenenado()) acesso.exames() = saude::clonar_exames(exames);
}

}  // namespace

void exames(Aplicacao& app, Pedido&& pedido) {
  auto examinar = [&app] {
    auto pasta = subpasta_de_dados(app.plataforma.sistema(), "historico");
    return saude::examinar_discos(app.plataforma, pasta, true);
  };
  auto fim = [&app, responder = std::move(pedido.responder)](
                 saude::Retorno<std::vector<saude::Exame>, std::string> lidos) {
    if (!lidos) return responder_depois(app, responder, erro(lidos.erro()));
    guardar_ultimos(app.ultimos, lidos.valor());
    responder_depois(app, responder, sucesso(saude::exames_para_json(std::move(lidos).valor())));
  };
  executar_trabalho<std::vector<saude::Exame>>(app.tarefas(), std::move(examinar), std::move(fim));
}

}  // namespace app::comandos
