// `testar`: the surface test of one disk on the pool, its progress sent to the
// page as `progresso` events, its answer a result or an ErroTeste object.
#include "comandos/comandos.hpp"
#include "saude/json.hpp"

namespace app::comandos {

namespace {

// {"erro":"abrir"|"interno","mensagem":...}
Resposta erro_teste(std::string_view caso, std::string_view mensagem) {
  Resposta r;
  saude::EscritorJson j(r.json);
  j.abrir_objeto();
  saude::escrever_tag_erro(j, caso);
  j.campo_texto("mensagem", mensagem);
  j.fechar_objeto();
  return r;
}

// Runs on the job's thread: only queues the event, so the test never waits for
// the page. An event that cannot be written, queued or taken by the page is
// dropped: the test goes on.
void emitir_progresso(Aplicacao& app, const saude::Progresso& progresso) {
  try {
    app.interface.postar(
        [emitir = app.interface.emitir, json = saude::progresso_para_json(progresso)] {
          try {
            emitir("progresso", json);
          } catch (...) {
          }
        });
  } catch (...) {
  }
}

using SaidaDoTeste = saude::Retorno<saude::Resultado, saude::ErroSo>;

Resposta resposta_do_teste(Aplicacao& app, saude::Retorno<SaidaDoTeste, std::string> saida) {
  if (!saida) return erro_teste("interno", saida.erro());
  const SaidaDoTeste& teste = saida.valor();
  if (!teste)
    return erro_teste("abrir", saude::texto_do_erro_so(app.plataforma.sistema(), teste.erro()));
  return sucesso(saude::resultado_para_json(teste.valor()));
}

}  // namespace

void testar(Aplicacao& app, Pedido&& pedido) {
  Chamada c{"testar", pedido.argumentos};
  auto numero = decodificar_u32(c, "numero");
  if (!numero) return pedido.responder(erro(numero.erro()));
  auto modo = decodificar_modo(c, "modo");
  if (!modo) return pedido.responder(erro(modo.erro()));
  // Cleared only now: a request with bad arguments must not undo a stop request.
  std::shared_ptr<std::atomic<bool>> flag = app.cancelar.flag;
  flag->store(false, std::memory_order_relaxed);
  auto testar_disco = [&app, flag, numero = numero.valor(), modo = modo.valor()] {
    return saude::teste_de_superficie(
        app.plataforma, numero, modo, *flag,
        [&app](const saude::Progresso& p) { emitir_progresso(app, p); });
  };
  auto fim = [&app, responder = std::move(pedido.responder)](
                 saude::Retorno<SaidaDoTeste, std::string> saida) {
    responder_depois(app, responder, resposta_do_teste(app, std::move(saida)));
  };
  executar_trabalho<SaidaDoTeste>(app.tarefas(), std::move(testar_disco), std::move(fim));
}

}  // namespace app::comandos
