#pragma once
// What the program's entry needs of the web-view shell, and nothing more: five
// operations, in the order `principal` uses them.
//
//   1. Casca::criar_construtor       a builder with the shell's defaults (it makes the invoke key)
//   2. Construtor::registrar_estado  once per shared state
//   3. Construtor::instalar_manipulador
//   4. Casca::construir              the application, from the builder and the context; no window
//   yet
//   5. AplicacaoDaCasca::executar    the message loop; never returns
//
// A shell implements Casca and AplicacaoDaCasca and may use Construtor as it is.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "comandos/despachante.hpp"
#include "comandos/estados.hpp"
#include "contexto/contexto.hpp"
#include "saude/plataforma.hpp"
#include "saude/retorno.hpp"

namespace app {

// The list of the last scan's records, registered empty. Ultimos itself holds
// a lock and cannot travel; the command layer makes it.
struct UltimosVazio {};

// A shared state of the run, as registered with the builder.
using EstadoCompartilhado = std::variant<Cancelar, Abertura, UltimosVazio>;

// The command handler: stateless, so a pair of plain functions. Each answers
// true when the request named one of the program's commands; on false the
// shell answers the page with nao_encontrado. By value the request is gone
// either way; by reference it is left untouched when the answer is false.
struct ManipuladorDeComandos {
  bool (*uma_vez)(Aplicacao& app, Pedido pedido);
  bool (*por_referencia)(Aplicacao& app, Pedido& pedido);
};

// The shell's default handler: answers false to every request.
ManipuladorDeComandos manipulador_padrao();

// The shell's application builder: the per-run invoke key, the shared states
// and the command handler.
class Construtor {
 public:
  // The defaults: a new invoke key, no states, manipulador_padrao().
  Construtor();
  virtual ~Construtor() = default;
  Construtor(const Construtor&) = delete;
  Construtor& operator=(const Construtor&) = delete;

  virtual void registrar_estado(EstadoCompartilhado estado);
  // Replaces the handler.
  virtual void instalar_manipulador(ManipuladorDeComandos manipulador);

  // Memory only: never logged, written or shown to the page except through the
  // shell's start-up script.
  const std::string& chave() const { return chave_; }
  const std::vector<EstadoCompartilhado>& estados() const { return estados_; }
  const ManipuladorDeComandos& manipulador() const { return manipulador_; }

 private:
  std::string chave_;
  std::vector<EstadoCompartilhado> estados_;
  ManipuladorDeComandos manipulador_;
};

// The machine and the opener the commands use; they outlive the application.
struct Nucleo {
  saude::Plataforma& plataforma;
  Lancador& lancador;
};

// The command layer's shared parts with the builder's states (the registered
// stop flag, the log-on check's outcome, an empty list): what a shell's
// construir makes for its command handler.
std::unique_ptr<Aplicacao> criar_aplicacao(const Construtor& construtor, Nucleo nucleo,
                                           Interface interface);

// The built application.
class AplicacaoDaCasca {
 public:
  virtual ~AplicacaoDaCasca() = default;
  // Records the calling thread as the interface thread, opens the window `main`
  // from the context as the loop starts and runs the loop. Never returns: the
  // shell ends the process (0 when the window closes, 101 when the window or
  // its web view cannot be made).
  virtual void executar() = 0;
};

class Casca {
 public:
  virtual ~Casca() = default;
  virtual std::unique_ptr<Construtor> criar_construtor() = 0;
  // Creates the event loop and the application's shared parts (command layer,
  // states, handler) from the builder; takes over the context. Opens no window.
  // The error is a description for the user.
  virtual saude::Retorno<std::unique_ptr<AplicacaoDaCasca>, std::string> construir(
      std::unique_ptr<Construtor> construtor, contexto::ContextoAplicacao contexto,
      Nucleo nucleo) = 0;
};

}  // namespace app
