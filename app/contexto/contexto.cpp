/*
 * Builds the application context from the compile-time settings: identity, package data with the
 * parsed version, one main window, the base policy, icons decoded from the given PNGs, window
 * permissions and the asset table passed in. contexto_gerado supplies the program's own PNGs.
 * chamar_contexto_gerado dereferences the generator's table pointer, so that pointer must not be
 * null.
 */
#include "contexto/contexto.hpp"

#include <stdexcept>

#include "aplicacao.hpp"

namespace app::contexto {

namespace {

// Fields not set here keep their false defaults: no native frame, no file drop, no zoom keys, no
// developer tools.
Janela janela_principal() {
  Janela j;
  j.rotulo = configuracao::kRotuloJanela;
  j.pagina = configuracao::kPaginaJanela;
  j.titulo = configuracao::kNome;
  j.largura = configuracao::kLargura;
  j.altura = configuracao::kAltura;
  j.largura_minima = configuracao::kLarguraMinima;
  j.altura_minima = configuracao::kAlturaMinima;
  j.centralizada = true;
  j.redimensionavel = true;
  j.sombra = true;
  return j;
}

VersaoSemantica versao_do_programa() {
  auto v = ler_versao_semantica(configuracao::kVersao);
  // Throwing here is how a bad version text in the settings fails context building.
  if (!v) throw std::logic_error("the program's version is not a semantic version");
  return *v;
}

}  // namespace

ContextoAplicacao montar_contexto(TabelaDeAssets assets,
                                  std::span<const std::span<const uint8_t>> pngs) {
  ContextoAplicacao c;
  c.nome_do_produto = configuracao::kNome;
  c.versao = configuracao::kVersao;
  c.identificador = configuracao::kIdentificador;
  c.pacote = {std::string(configuracao::kNome), versao_do_programa(),
              std::string(configuracao::kAutores), std::string(configuracao::kDescricao),
              std::string(configuracao::kPacote)};
  c.janelas = {janela_principal()};
  c.politica = configuracao::kPoliticaBase;
  c.icones = icones_da_janela(pngs);
  c.permissoes = permissoes_da_janela();
  // The table is a view, so the context keeps pointing at the caller's data rather than copying
  // it.
  c.assets = assets;
  return c;
}

ContextoAplicacao contexto_gerado(TabelaDeAssets assets) {
  // The images are held in a local so that the span handed to montar_contexto stays valid for the
  // whole call.
  const auto pngs = pngs_embutidos();
  return montar_contexto(assets, pngs);
}

ContextoAplicacao chamar_contexto_gerado(const GeradorDeContexto& gerador) {
  return contexto_gerado(*gerador.assets);
}

}  // namespace app::contexto
