#pragma once
// Opening things for the user: a folder in the file manager, a report in the
// browser, a web page. On Linux the desktop's `xdg-open` does it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saude/plataforma.hpp"
#include "saude/retorno.hpp"

namespace app {

// The command layer's own calls into the operating system, behind one interface
// so that tests can see what would have been started.
class Lancador {
 public:
  virtual ~Lancador() = default;
  // Hands `alvo`, an absolute path or a web address, to the desktop's opener and
  // does not wait for it. The errors are operating-system error texts.
  virtual saude::Retorno<saude::Vazio, std::string> abrir(const std::string& alvo) = 0;
  // The absolute path of the program that runs the log-on check: `kestrune`,
  // in the running program's folder (the tools sit beside it).
  virtual saude::Retorno<std::filesystem::path, std::string> programa_da_verificacao() = 0;
};

// Starts `xdg-open`, found by our own search of PATH, in a grandchild process
// that nobody needs to reap, with standard input and output on /dev/null and
// no other descriptor of ours, in a session of its own. Root running for
// someone else (saude::arquivos::outra_pessoa) starts it as that person.
class LancadorDoSistema : public Lancador {
 public:
  explicit LancadorDoSistema(const saude::Sistema& sistema) : sistema_(sistema) {}
  saude::Retorno<saude::Vazio, std::string> abrir(const std::string& alvo) override;
  saude::Retorno<std::filesystem::path, std::string> programa_da_verificacao() override;

 private:
  std::string texto_do_erro(saude::ErroSo erro) const;

  const saude::Sistema& sistema_;
};

// The first folder of `path` (folders separated by ':') holding an executable
// file `nome`. Empty and relative entries are skipped: the opener is never
// looked for in the current folder.
std::optional<std::filesystem::path> procurar_no_path(std::string_view path, std::string_view nome);

// `caminho` as the opener must get it: absolute, so that no path (one from the
// environment starting with '-', say) can pass for an option.
saude::Retorno<std::string, saude::ErroSo> alvo_de_caminho(const std::filesystem::path& caminho);

}  // namespace app
