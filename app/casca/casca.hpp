#pragma once
// The GTK and WebKitGTK window shell: one window `main` whose web view shows
// the embedded interface from the kestrune scheme and talks to the command
// layer through the page bridge.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "casca/ponte.hpp"
#include "comandos/despachante.hpp"
#include "saude/retorno.hpp"

namespace casca {

struct DadosJanela {
  std::string titulo;
  int largura = 0;
  int altura = 0;
  int largura_minima = 0;
  int altura_minima = 0;
  bool centrada = false;
  bool redimensionavel = true;
};

// RGBA pixels, rows top-down.
struct Icone {
  std::vector<uint8_t> rgba;
  uint32_t largura = 0;
  uint32_t altura = 0;
};

struct Servido {
  std::vector<uint8_t> corpo;
  std::string tipo;
  // The Content-Security-Policy header; empty for everything but pages.
  std::string politica;
};
// Answers a path of kestrune://app (with its query and fragment, if any).
using Servir = std::function<Servido(std::string_view caminho)>;

struct Opcoes {
  std::string chave;
  DadosJanela janela;
  std::vector<Icone> icones;
  Servir servir;
  VerificarAcesso verificar;
  // The web view's persistent profile.
  std::filesystem::path perfil;
  // The test hook's script, run at document start after the shell's own.
  std::optional<std::string> gancho;
  int64_t inicio_ms = 0;
};

class Casca {
 public:
  virtual ~Casca() = default;
  // How the command layer reaches the interface thread and the page's listeners.
  virtual app::Interface interface() = 0;
  // Opens the window and serves it until it closes, then ends the process
  // with 0; a window that cannot be made ends it with 101.
  [[noreturn]] virtual void executar(std::function<bool(app::Pedido&)> despachar) = 0;
};

// Fails with a text when there is no display to open the window on.
saude::Retorno<std::unique_ptr<Casca>, std::string> construir_casca(Opcoes opcoes);

}  // namespace casca
