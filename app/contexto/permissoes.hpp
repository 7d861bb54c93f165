#pragma once
// Which of the shell's own commands the pages may call, and the check the
// shell makes on every call from a page.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "saude/retorno.hpp"

namespace app::contexto {

// Who may call one command key.
struct EntradaDeAcesso {
  // Window labels the entry admits, compared byte for byte.
  std::vector<std::string> janelas;
  // Web-view labels the entry admits.
  std::vector<std::string> webviews;
  // Only pages the application serves itself; no entry admits other pages.
  bool local = true;
  friend bool operator==(const EntradaDeAcesso&, const EntradaDeAcesso&) = default;
};

struct ValoresDeEscopo {
  std::vector<nlohmann::json> permitidos;
  std::vector<nlohmann::json> negados;
};

// Keys are "plugin:<plugin>|<command>", ordered byte by byte.
using TabelaDeAcesso = std::map<std::string, std::vector<EntradaDeAcesso>, std::less<>>;

struct Permissoes {
  TabelaDeAcesso comandos;
  TabelaDeAcesso negados;
  std::map<uint64_t, ValoresDeEscopo> escopos_de_comando;
  std::map<std::string, ValoresDeEscopo> escopos_globais;
  // False: the program's own commands do not go through the tables.
  bool comandos_proprios_com_acesso = false;
};

// The resolved grant: every permitted key with one entry for the window
// `main`, its local pages only; the other tables empty.
Permissoes permissoes_da_janela();

// A call as the shell receives it from a page.
struct ChamadaDaPagina {
  std::string_view comando;
  std::string_view janela;
  std::string_view webview;
  bool pagina_local = false;  // a page of our own embedded assets
};

enum class Passagem {
  despachante,  // one of the program's own commands: hand it to despachar_comando
  permitido,    // a shell command the page may call
};

// The shell's decision, or the refusal text "Command <key> not allowed by ACL".
saude::Retorno<Passagem, std::string> verificar_acesso(const Permissoes& permissoes,
                                                       const ChamadaDaPagina& chamada);

}  // namespace app::contexto
