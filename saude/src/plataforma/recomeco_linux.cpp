// A person's processes start as a log-in would start them: the Recomeco of
// saude/processos.hpp, and the name of a program started afresh.
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "dono_linux.hpp"
#include "saude/processos.hpp"

namespace saude::processos {
namespace {

// Root's variables the person's processes keep, by name.
constexpr std::array<std::string_view, 15> kMantidas = {
    // What shows the window on root's display and talks to its session.
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "XAUTHORITY",
    "DBUS_SESSION_BUS_ADDRESS",
    // The language and the time zone.
    "LANG",
    "LANGUAGE",
    "TZ",
    // Which desktop opens files, the screen's scale and the input method.
    "DESKTOP_SESSION",
    "GDK_BACKEND",
    "GDK_SCALE",
    "GDK_DPI_SCALE",
    "GTK_IM_MODULE",
    "XMODIFIERS",
    // The Windows folder and drive the program reads: the person's run works
    // in the very data folder root checked.
    "APPDATA",
    "SYSTEMDRIVE",
};
// And by the start of their name.
constexpr std::array<std::string_view, 3> kMantidasPeloComeco = {"LC_", "XDG_", "KESTRUNE_"};
// The program's own variables that name a file: root may have given them
// relative to a working folder the person's process does not start in.
constexpr std::array<std::string_view, 2> kArquivos = {"KESTRUNE_MAQUINA", "KESTRUNE_TESTE_JS"};

bool mantida(std::string_view nome) {
  auto comeca = [nome](std::string_view c) { return nome.starts_with(c); };
  return std::ranges::find(kMantidas, nome) != kMantidas.end() ||
         std::ranges::any_of(kMantidasPeloComeco, comeca);
}

// `valor` of `nome` as the person's process must read it.
std::string como_a_pessoa_le(std::string_view nome, std::string_view valor) {
  if (valor.empty() || valor.front() == '/' ||
      std::ranges::find(kArquivos, nome) == kArquivos.end()) {
    return std::string(valor);
  }
  // Resolved as root resolves it: a `..` out of a folder only root may enter
  // would stop the person.
  std::error_code erro;
  const auto absoluto = std::filesystem::weakly_canonical(valor, erro);
  return erro ? std::string(valor) : absoluto.string();
}

}  // namespace

Recomeco::Recomeco(std::shared_ptr<const arquivos::Dono> pessoa) : pessoa_(std::move(pessoa)) {
  const arquivos::Chegada& chegada = pessoa_->chegada;
  pasta_ = chegada.casa.empty() ? "/" : chegada.casa;
  for (char** v = environ; v && *v; ++v) {
    const std::string_view variavel(*v);
    const size_t igual = variavel.find('=');
    if (igual == std::string_view::npos) continue;
    const std::string_view nome = variavel.substr(0, igual);
    if (!mantida(nome)) continue;
    variaveis_.push_back(std::string(nome) + "=" +
                         como_a_pessoa_le(nome, variavel.substr(igual + 1)));
  }
  variaveis_.push_back("HOME=" + pasta_);
  variaveis_.push_back("PATH=" + std::string(kPathPadrao));
  if (!chegada.nome.empty()) {
    variaveis_.push_back("USER=" + chegada.nome);
    variaveis_.push_back("LOGNAME=" + chegada.nome);
    variaveis_.push_back("SHELL=" + (chegada.shell.empty() ? "/bin/sh" : chegada.shell));
  }
  for (std::string& v : variaveis_) ponteiros_.push_back(v.data());
  ponteiros_.push_back(nullptr);
}

std::unique_ptr<const Recomeco> recomeco_de_outra_pessoa() {
  auto pessoa = arquivos::outra_pessoa();
  if (!pessoa) return nullptr;
  return std::make_unique<const Recomeco>(std::move(pessoa));
}

void tomar_o_nome(const char* programa) {
  if (!programa) return;
  const char* barra = std::strrchr(programa, '/');
  const char* nome = barra ? barra + 1 : programa;
  // The kernel keeps the first 15 bytes, as it does for a program's file name.
  if (*nome != '\0') ::prctl(PR_SET_NAME, nome);
}

}  // namespace saude::processos
