/*
 * Maps command names to their functions and runs them. A short command returns a Resposta, which
 * is given to the request's callback at once. A long command takes over the whole request and must
 * answer it itself later. This file also builds Aplicacao, makes the job pool on first use, and
 * provides the helpers that form success and error replies and post a late reply to the interface
 * thread.
 */
#include "comandos/despachante.hpp"

#include <variant>

#include "comandos/comandos.hpp"
#include "saude/json.hpp"

namespace app {

namespace {

using Curto = Resposta (*)(Aplicacao&, const Chamada&);
using Longo = void (*)(Aplicacao&, Pedido&&);

struct Comando {
  std::string_view nome;
  std::variant<Curto, Longo> corpo;
};

// Searched in order with an exact, case-sensitive comparison; the search stops at the first match.
constexpr Comando kComandos[] = {
    {"sobre", comandos::sobre},
    {"exames", comandos::exames},
    {"exames_traduzidos", comandos::exames_traduzidos},
    {"historico", comandos::historico},
    {"testar", comandos::testar},
    {"cancelar", comandos::cancelar},
    {"relatorio", comandos::relatorio},
    {"abrir_relatorios", comandos::abrir_relatorios},
    {"abrir_link", comandos::abrir_link},
    {"aviso_ao_ligar", comandos::aviso_ao_ligar},
    {"definir_idioma", comandos::definir_idioma},
};

}  // namespace

Aplicacao::Aplicacao(saude::Plataforma& plataforma, Lancador& lancador, Interface interface,
                     Abertura abertura)
    : plataforma(plataforma),
      lancador(lancador),
      interface(std::move(interface)),
      abertura(abertura) {}

Aplicacao::~Aplicacao() {
  // Ends the pool first, while every other member is still alive, so work the pool still holds can
  // use them.
  tarefas_.reset();
}

Tarefas& Aplicacao::tarefas() {
  // Made on first use with no lock, which relies on calls coming only from the interface thread.
  if (!tarefas_) tarefas_ = std::make_unique<Tarefas>();
  return *tarefas_;
}

bool despachar_comando(Aplicacao& app, Pedido& pedido) {
  for (const Comando& comando : kComandos) {
    if (comando.nome != pedido.comando) continue;
    if (auto curto = std::get_if<Curto>(&comando.corpo)) {
      Resposta resposta = (*curto)(app, Chamada{comando.nome, pedido.argumentos});
      pedido.responder(std::move(resposta));
    } else {
      // After the move, the long command owns the request and its responder.
      std::get<Longo>(comando.corpo)(app, std::move(pedido));
    }
    return true;
  }
  return false;
}

std::string nao_encontrado(std::string_view comando) {
  return "Command " + std::string(comando) + " not found";
}

namespace comandos {

Resposta sucesso(std::string json) {
  // The text must already be JSON, for example "null" or an object.
  return {true, std::move(json)};
}

std::string texto_json(std::string_view texto) {
  std::string s;
  saude::escrever_texto_json(s, texto);
  return s;
}

// Escapes the text into a JSON string, so the reply carries a quoted message with ok set to false.
Resposta erro(std::string_view texto) {
  return {false, texto_json(texto)};
}

void responder_depois(Aplicacao& app, std::function<void(Resposta)> responder, Resposta resposta) {
  app.interface.postar(
      [responder = std::move(responder), resposta = std::move(resposta)]() mutable {
        responder(std::move(resposta));
      });
}

}  // namespace comandos

}  // namespace app
