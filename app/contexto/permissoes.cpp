/*
 * Builds the grant table from the configured command lists and checks every call from a page
 * against it. A call to the program's own commands from a local page goes straight to the
 * dispatcher unless comandos_proprios_com_acesso is set. Any other call is refused when a denial
 * entry matches its origin, and passes only when an allowed entry admits it.
 */
#include "contexto/permissoes.hpp"

#include <algorithm>

#include "aplicacao.hpp"

namespace app::contexto {

namespace {

constexpr std::string_view kPrefixoPlugin = "plugin:";

bool contem(const std::vector<std::string>& rotulos, std::string_view rotulo) {
  return std::find(rotulos.begin(), rotulos.end(), rotulo) != rotulos.end();
}

// A local entry is for the application's own pages only.
bool mesma_origem(const EntradaDeAcesso& e, const ChamadaDaPagina& c) {
  // Both sides must be local, so an entry whose local flag is false admits nothing.
  return e.local && c.pagina_local;
}

bool admite(const EntradaDeAcesso& e, const ChamadaDaPagina& c) {
  // Either label is enough: a matching web-view label or a matching window label.
  return mesma_origem(e, c) && (contem(e.webviews, c.webview) || contem(e.janelas, c.janela));
}

template <typename Regra>
bool alguma(const TabelaDeAcesso& tabela, const ChamadaDaPagina& c, Regra regra) {
  // The lookup is on the exact key, so a command that is one byte off finds nothing and the call
  // is refused.
  auto it = tabela.find(c.comando);
  if (it == tabela.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const EntradaDeAcesso& e) { return regra(e, c); });
}

}  // namespace

Permissoes permissoes_da_janela() {
  // One entry shared by every key: the window label kRotuloJanela, no web-view labels, local pages
  // only.
  const EntradaDeAcesso entrada{{std::string(configuracao::kRotuloJanela)}, {}, true};
  Permissoes p;
  for (const auto& [plugin, comandos] : configuracao::kComandosPermitidos) {
    std::string_view resto = comandos;
    // Splits the space-separated list; for plugin "window", "close minimize" gives the keys
    // "plugin:window|close" and "plugin:window|minimize".
    while (!resto.empty()) {
      const size_t espaco = std::min(resto.find(' '), resto.size());
      std::string chave = std::string(kPrefixoPlugin) + std::string(plugin) + "|";
      chave += resto.substr(0, espaco);
      p.comandos[std::move(chave)] = {entrada};
      // Drops the command and the space after it; on the last word `espaco` equals the size, min
      // clamps the cut, and the loop ends.
      resto.remove_prefix(std::min(espaco + 1, resto.size()));
    }
  }
  return p;
}

saude::Retorno<Passagem, std::string> verificar_acesso(const Permissoes& permissoes,
                                                       const ChamadaDaPagina& chamada) {
  const bool plugin = chamada.comando.starts_with(kPrefixoPlugin);
  if (!plugin && chamada.pagina_local && !permissoes.comandos_proprios_com_acesso) {
    return Passagem::despachante;
  }
  // A denial holds for its origin whatever the window.
  if (!alguma(permissoes.negados, chamada, mesma_origem) &&
      alguma(permissoes.comandos, chamada, admite)) {
    // A command without the plugin prefix gets here only when comandos_proprios_com_acesso is set,
    // because the allowed entries admit local pages only.
    return plugin ? Passagem::permitido : Passagem::despachante;
  }
  return saude::falha("Command " + std::string(chamada.comando) + " not allowed by ACL");
}

}  // namespace app::contexto
