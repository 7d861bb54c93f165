#pragma once
// The one entry of the command layer: a request from the page names a command
// and carries its arguments; the dispatcher decodes them, runs the command and
// answers the request exactly once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "abridor.hpp"
#include "comandos/decodificadores.hpp"
#include "comandos/estados.hpp"
#include "comandos/tarefas.hpp"
#include "saude/plataforma.hpp"

namespace app {

struct Resposta {
  bool ok = false;
  // Compact JSON: the result, or the error (a string; an object for `testar`'s job failures).
  std::string json;
  friend bool operator==(const Resposta&, const Resposta&) = default;
};

struct Pedido {
  std::string comando;
  Argumentos argumentos;
  // Called once for every request the dispatcher accepts: at once for the short
  // commands, from the interface thread's queue for the long ones.
  std::function<void(Resposta)> responder;
};

// How the command layer reaches the interface thread.
struct Interface {
  // Queues work to run on the interface thread, in the order queued. Replies of
  // the long commands and their events share this one queue, so a test's last
  // progress event always reaches the page before the test's reply.
  std::function<void(std::function<void()>)> postar;
  // Hands an event to the page; runs on the interface thread.
  std::function<void(std::string_view nome, const std::string& json)> emitir;
};

// Everything the commands share for the whole run.
class Aplicacao {
 public:
  Aplicacao(saude::Plataforma& plataforma, Lancador& lancador, Interface interface,
            Abertura abertura);
  // Waits for the running jobs.
  ~Aplicacao();

  saude::Plataforma& plataforma;
  Lancador& lancador;
  Interface interface;
  Cancelar cancelar;
  const Abertura abertura;
  Ultimos ultimos;

  // The pool of the long commands, made at the first one. Called on the
  // interface thread only.
  Tarefas& tarefas();

 private:
  std::unique_ptr<Tarefas> tarefas_;
};

// False, leaving `pedido` untouched, when it names none of the eleven commands
// (the shell then rejects it with nao_encontrado). Called on the interface thread.
bool despachar_comando(Aplicacao& app, Pedido& pedido);

// The shell's rejection of an unknown command: "Command NAME not found".
std::string nao_encontrado(std::string_view comando);

}  // namespace app
