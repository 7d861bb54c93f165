#include "contexto/icone.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace app::contexto {

namespace {

struct LiberarObjeto {
  void operator()(void* objeto) const { g_object_unref(objeto); }
};
template <typename T>
using Ref = std::unique_ptr<T, LiberarObjeto>;

// Whether the image runs to its end chunk. The loader takes a cut-off PNG for
// a whole one and hands back its decoded top rows.
bool termina_em_iend(std::span<const uint8_t> png) {
  static constexpr uint8_t kIend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  return png.size() >= sizeof kIend &&
         std::equal(std::begin(kIend), std::end(kIend), png.end() - sizeof kIend);
}

// The loader's image with an alpha channel added when it has none.
Ref<GdkPixbuf> imagem_rgba(std::span<const uint8_t> png) {
  if (!termina_em_iend(png)) return nullptr;
  Ref<GdkPixbufLoader> carregador(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!carregador) return nullptr;
  const bool escrito = gdk_pixbuf_loader_write(carregador.get(), png.data(), png.size(), nullptr);
  // Closed on every path: a loader dropped unclosed complains on stderr.
  const bool fechado = gdk_pixbuf_loader_close(carregador.get(), nullptr);
  GdkPixbuf* imagem = escrito && fechado ? gdk_pixbuf_loader_get_pixbuf(carregador.get()) : nullptr;
  if (!imagem || gdk_pixbuf_get_bits_per_sample(imagem) != 8 ||
      gdk_pixbuf_get_colorspace(imagem) != GDK_COLORSPACE_RGB) {
    return nullptr;
  }
  return Ref<GdkPixbuf>(gdk_pixbuf_add_alpha(imagem, false, 0, 0, 0));
}

}  // namespace

std::optional<Icone> decodificar_png(std::span<const uint8_t> png) {
  Ref<GdkPixbuf> imagem = imagem_rgba(png);
  if (!imagem || gdk_pixbuf_get_n_channels(imagem.get()) != 4) return std::nullopt;
  Icone icone;
  icone.largura = static_cast<uint32_t>(gdk_pixbuf_get_width(imagem.get()));
  icone.altura = static_cast<uint32_t>(gdk_pixbuf_get_height(imagem.get()));
  const size_t linha = size_t{icone.largura} * 4;
  const size_t passo = static_cast<size_t>(gdk_pixbuf_get_rowstride(imagem.get()));
  const uint8_t* pixels = gdk_pixbuf_read_pixels(imagem.get());
  icone.rgba.resize(linha * icone.altura);
  for (uint32_t y = 0; y < icone.altura; ++y) {
    std::memcpy(icone.rgba.data() + y * linha, pixels + y * passo, linha);
  }
  return icone;
}

std::vector<Icone> icones_da_janela(std::span<const std::span<const uint8_t>> pngs) {
  std::vector<Icone> icones;
  for (auto png : pngs) {
    auto icone = decodificar_png(png);
    if (!icone) return {};
    icones.push_back(std::move(*icone));
  }
  return icones;
}

}  // namespace app::contexto
