/*
 * Checks the generated context against the fixed settings: identity, policy, window size and
 * flags, and permission count. It also checks the seven icon sizes decoded from the embedded PNGs,
 * and that one damaged PNG leaves no icons while the rest of the context is still built. Last, it
 * checks that the generator call passes its table through by address.
 */
#include "contexto/contexto.hpp"

#include <gtest/gtest.h>

namespace app::contexto {
namespace {

TEST(Contexto, JanelaIdentidadeEPolitica) {
  const ContextoAplicacao c = contexto_gerado({});
  EXPECT_EQ(c.nome_do_produto, "Kestrune");
  EXPECT_EQ(c.versao, "0.1.1");
  EXPECT_EQ(c.pacote.versao, (VersaoSemantica{0, 1, 1, "", ""}));
  EXPECT_EQ(c.pacote.nome, "Kestrune");
  EXPECT_EQ(c.pacote.nome_do_pacote, "kestrune-app");
  EXPECT_EQ(c.pacote.descricao, "Kestrune: o app com telas");
  EXPECT_EQ(c.pacote.autores, "");
  EXPECT_EQ(c.identificador, "example.talvenor.kestrune");
  EXPECT_EQ(c.politica,
            "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:");
  // The policy's length is pinned in addition to its text.
  EXPECT_EQ(c.politica.size(), 97u);
  ASSERT_EQ(c.janelas.size(), 1u);
  const Janela& j = c.janelas[0];
  EXPECT_EQ(j.rotulo, "main");
  EXPECT_EQ(j.pagina, "index.html");
  EXPECT_EQ(j.titulo, "Kestrune");
  EXPECT_EQ(std::tie(j.largura, j.altura, j.largura_minima, j.altura_minima),
            std::make_tuple(1280u, 800u, 1024u, 560u));
  EXPECT_TRUE(j.centralizada && j.redimensionavel && j.sombra);
  EXPECT_FALSE(j.decoracoes || j.soltar_arquivos || j.teclas_de_zoom ||
               j.ferramentas_de_desenvolvedor);
  EXPECT_EQ(c.permissoes.comandos.size(), 96u);
}

TEST(Contexto, IconesDaMarcaNosSeteTamanhos) {
  const ContextoAplicacao c = contexto_gerado({});
  ASSERT_EQ(c.icones.size(), 7u);
  const uint32_t lados[] = {16, 24, 32, 48, 64, 128, 256};
  for (size_t i = 0; i < 7; ++i) {
    const Icone& icone = c.icones[i];
    EXPECT_EQ(icone.largura, lados[i]);
    EXPECT_EQ(icone.altura, lados[i]);
    // Each icon is square RGBA at 4 bytes per pixel, so index 3 is the alpha of the top-left
    // pixel.
    ASSERT_EQ(icone.rgba.size(), size_t{lados[i]} * lados[i] * 4);
    // Transparent corner, opaque mark in the brand's violet-to-magenta range.
    EXPECT_EQ(icone.rgba[3], 0);
    bool opaco = false;
    for (size_t p = 0; p < icone.rgba.size(); p += 4) {
      // Only fully opaque pixels are checked: red at least 100 and blue at least 150.
      if (icone.rgba[p + 3] != 255) continue;
      opaco = true;
      EXPECT_GE(icone.rgba[p], 100);
      EXPECT_GE(icone.rgba[p + 2], 150);
    }
    EXPECT_TRUE(opaco) << lados[i];
  }
}

TEST(Contexto, PngDanificadoDeixaSemIcone) {
  auto pngs = pngs_embutidos();
  // Three kinds of damage are tried, each replacing only the third image: cut at half its length,
  // one header byte flipped, and three bytes that are not a PNG.
  std::vector<uint8_t> cortado(pngs[2].begin(), pngs[2].begin() + pngs[2].size() / 2);
  std::vector<uint8_t> sujo(pngs[3].begin(), pngs[3].end());
  sujo[20] ^= 0xFF;  // the IHDR's height, under its checksum
  const std::vector<uint8_t> lixo = {'n', 'a', 'o'};
  for (const auto& ruim : {cortado, sujo, lixo}) {
    auto com_ruim = pngs;
    com_ruim[2] = ruim;
    const ContextoAplicacao c = montar_contexto({}, com_ruim);
    // Icons are all or nothing: one bad image drops all seven, and the failure message shows which
    // input it was.
    EXPECT_TRUE(c.icones.empty()) << ruim.size();
    EXPECT_EQ(c.janelas.size(), 1u);
    EXPECT_EQ(c.permissoes.comandos.size(), 96u);
  }
}

TEST(Contexto, ChamadaDoGeradorLevaATabela) {
  static const uint8_t kNada[] = {0};
  // The stream is never decoded here, so its content and length do not matter.
  static const Asset kAssets[] = {{"/index.html", kNada, kNada + 1, 0}};
  static const TabelaDeAssets kTabela(kAssets, {}, {});
  const ContextoAplicacao c = chamar_contexto_gerado({&kTabela});
  ASSERT_EQ(c.assets.assets().size(), 1u);
  // Equal data pointers show the context views the static array rather than a copy of it.
  EXPECT_EQ(c.assets.assets().data(), kAssets);
}

}  // namespace
}  // namespace app::contexto
