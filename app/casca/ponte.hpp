#pragma once
// The native end of the page bridge. The page posts one JSON text per request,
// {"cmd": name, "key": invoke key, "args": object} or with "bytes" (base64) in
// place of "args"; the bridge answers each with exactly one envelope,
// {"ok":true,"v":value} or {"ok":false,"e":error}. Nothing here knows WebKit:
// the window shell hands in the page's address and a one-shot reply function.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "casca/ouvintes.hpp"
#include "comandos/despachante.hpp"

namespace casca {

// Outcome of the permission check for one call.
enum class Acesso { permitido, despachante, recusado };
using VerificarAcesso =
    std::function<Acesso(std::string_view comando, std::string_view janela, bool pagina_local)>;

// The window operations the page may ask for.
class Janela {
 public:
  virtual ~Janela() = default;
  virtual void minimizar() = 0;
  virtual void alternar_maximizar() = 0;
  virtual void fechar() = 0;
  // Moves the window with the mouse, from the last primary press on the page.
  virtual void iniciar_arraste() = 0;
};

// Takes the reply envelope's text; called once, on the interface thread.
using Responder = std::function<void(std::string envelope)>;

// Only pages under this address talk to the core.
inline constexpr std::string_view kEnderecoDoApp = "kestrune://app/";
inline constexpr std::string_view kRotuloJanela = "main";

bool pagina_local(std::string_view endereco);
// What a kestrune URI asks of the app host (path, query and fragment), or
// nothing for any other host.
std::optional<std::string_view> caminho_do_app(std::string_view uri);
std::string envelope_ok(std::string_view json);
std::string envelope_erro(std::string_view json);
std::string recusado_pela_acl(std::string_view comando);
std::string nao_implementado(std::string_view comando);
// The error a request gets when its command ended without answering.
extern const char* const kSemResposta;

class Ponte {
 public:
  struct Ligacoes {
    std::string chave;
    VerificarAcesso verificar;
    // The command layer's entry: false when it does not know the command.
    std::function<bool(app::Pedido&)> despachar;
    // Runs work on the interface thread after everything posted before it; any thread.
    std::function<void(std::function<void()>)> postar;
    Janela* janela = nullptr;
    Ouvintes* ouvintes = nullptr;
  };

  // Made on the interface thread, which every reply is delivered on.
  explicit Ponte(Ligacoes ligacoes);

  // One message from the page at `endereco`, the view's current address.
  void receber(std::string_view mensagem, std::string_view endereco, Responder responder);

  // The names of every request received, in arrival order.
  const std::vector<std::string>& recebidos() const { return recebidos_; }

 private:
  void encaminhar(std::string comando, app::Argumentos args, bool local,
                  const std::function<void(app::Resposta)>& responder);
  app::Resposta da_casca(std::string_view comando, const app::Argumentos& args);
  std::function<void(app::Resposta)> resposta_unica(Responder responder);

  Ligacoes ligacoes_;
  std::thread::id interface_;
  std::vector<std::string> recebidos_;
};

}  // namespace casca
