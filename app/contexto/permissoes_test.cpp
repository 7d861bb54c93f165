/*
 * Pins the grant built from configuration: 96 keys across nine plugins, each holding the single
 * local entry for window `main`. verificar_acesso is then run over a table of calls: granted
 * commands, commands left out of the grant, keys and window labels one byte off, pages that are
 * not local, and the program's own commands. The last test adds entries by hand to show that a
 * denial refuses a call from any window.
 */
#include "contexto/permissoes.hpp"

#include <gtest/gtest.h>

#include <map>

namespace app::contexto {
namespace {

TEST(Permissoes, NoventaESeisChavesPorPlugin) {
  const Permissoes p = permissoes_da_janela();
  // 96 is the sum of the per-plugin counts below: 8 + 4 + 5 + 22 + 8 + 1 + 12 + 4 + 32.
  ASSERT_EQ(p.comandos.size(), 96u);
  std::map<std::string, int> por_plugin;
  for (const auto& [chave, entradas] : p.comandos) {
    ASSERT_TRUE(chave.starts_with("plugin:")) << chave;
    const size_t barra = chave.find('|');
    ASSERT_NE(barra, std::string::npos) << chave;
    // 7 is the length of "plugin:", so "plugin:tray|new" counts towards "tray".
    ++por_plugin[chave.substr(7, barra - 7)];
    // Every key holds the same single entry: window `main`, no web-view labels, local.
    EXPECT_EQ(entradas, (std::vector<EntradaDeAcesso>{{{"main"}, {}, true}})) << chave;
  }
  EXPECT_EQ(por_plugin, (std::map<std::string, int>{{"app", 8},
                                                    {"event", 4},
                                                    {"image", 5},
                                                    {"menu", 22},
                                                    {"path", 8},
                                                    {"resources", 1},
                                                    {"tray", 12},
                                                    {"webview", 4},
                                                    {"window", 32}}));
  // Only the allowed table is filled; denials and scopes stay empty.
  EXPECT_TRUE(p.negados.empty());
  EXPECT_TRUE(p.escopos_de_comando.empty());
  EXPECT_TRUE(p.escopos_globais.empty());
  EXPECT_FALSE(p.comandos_proprios_com_acesso);
}

TEST(Permissoes, VerificacaoDasChamadas) {
  const Permissoes p = permissoes_da_janela();
  // Both outcomes are written as text, so that a result and a refusal message compare as one
  // string.
  constexpr const char* kDespachante = "despachante";
  constexpr const char* kPermitido = "permitido";
  struct Caso {
    const char* comando;
    const char* janela;
    bool local;
    const char* esperado;  // despachante, permitido, or the refusal
  } casos[] = {
      {"plugin:window|toggle_maximize", "main", true, kPermitido},
      {"plugin:window|minimize", "main", true, kPermitido},
      {"plugin:window|close", "main", true, kPermitido},
      {"plugin:window|start_dragging", "main", true, kPermitido},
      {"plugin:window|internal_toggle_maximize", "main", true, kPermitido},
      {"plugin:event|listen", "main", true, kPermitido},
      {"plugin:event|unlisten", "main", true, kPermitido},
      {"plugin:menu|new", "main", true, kPermitido},
      {"plugin:tray|new", "main", true, kPermitido},
      {"plugin:window|maximize", "main", true, "Command plugin:window|maximize not allowed by ACL"},
      {"plugin:window|unmaximize", "main", true,
       "Command plugin:window|unmaximize not allowed by ACL"},
      {"plugin:window|set_title", "main", true,
       "Command plugin:window|set_title not allowed by ACL"},
      {"plugin:window|hide", "main", true, "Command plugin:window|hide not allowed by ACL"},
      {"plugin:window|start_resize_dragging", "main", true,
       "Command plugin:window|start_resize_dragging not allowed by ACL"},
      {"plugin:app|exit", "main", true, "Command plugin:app|exit not allowed by ACL"},
      {"plugin:app|app_hide", "main", true, "Command plugin:app|app_hide not allowed by ACL"},
      {"plugin:webview|create_webview", "main", true,
       "Command plugin:webview|create_webview not allowed by ACL"},
      {"plugin:webview|print", "main", true, "Command plugin:webview|print not allowed by ACL"},
      // One byte away from a table key.
      {"plugin:window|Minimize", "main", true, "Command plugin:window|Minimize not allowed by ACL"},
      {"plugin:window|minimize ", "main", true,
       "Command plugin:window|minimize  not allowed by ACL"},
      {"plugin:window|start-dragging", "main", true,
       "Command plugin:window|start-dragging not allowed by ACL"},
      {"plugin:Window|minimize", "main", true, "Command plugin:Window|minimize not allowed by ACL"},
      // Another window.
      {"plugin:window|close", "Main", true, "Command plugin:window|close not allowed by ACL"},
      {"plugin:window|close", "main ", true, "Command plugin:window|close not allowed by ACL"},
      {"plugin:window|close", "", true, "Command plugin:window|close not allowed by ACL"},
      // A page we do not serve.
      {"plugin:window|close", "main", false, "Command plugin:window|close not allowed by ACL"},
      {"exames", "main", false, "Command exames not allowed by ACL"},
      // The program's own commands, known or not, go to the dispatcher.
      {"exames", "main", true, kDespachante},
      {"definir_idioma", "outra", true, kDespachante},
      {"nada", "main", true, kDespachante},
  };
  for (const Caso& c : casos) {
    // The web-view label is always "main", but the entries list no web-view labels, so only the
    // window label can admit a call.
    auto r = verificar_acesso(p, {c.comando, c.janela, "main", c.local});
    // A refusal is compared by its message; a success by the name of its Passagem value.
    std::string obtido = !r                                   ? r.erro()
                         : r.valor() == Passagem::despachante ? kDespachante
                                                              : kPermitido;
    EXPECT_EQ(obtido, c.esperado) << c.comando << " / " << c.janela << " / " << c.local;
  }
}

TEST(Permissoes, TabelaDeNegadosRecusaQualquerJanela) {
  Permissoes p = permissoes_da_janela();
  // Allowed for `main` and `outra`, denied by an entry that names another window.
  p.comandos["plugin:window|close"].push_back({{"outra"}, {}, true});
  // The denial names a third window, yet it refuses both `main` and `outra`, because denials match
  // on origin only.
  p.negados["plugin:window|close"] = {{{"terceira"}, {}, true}};
  for (const char* janela : {"main", "outra"}) {
    auto r = verificar_acesso(p, {"plugin:window|close", janela, janela, true});
    ASSERT_FALSE(r) << janela;
    EXPECT_EQ(r.erro(), "Command plugin:window|close not allowed by ACL");
  }
  // A denial for local pages leaves the other keys alone.
  EXPECT_TRUE(verificar_acesso(p, {"plugin:window|minimize", "main", "main", true}));
}

}  // namespace
}  // namespace app::contexto
