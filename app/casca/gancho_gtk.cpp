// The test hook's native side: window.__KESTRUNE_TESTE__ posts here.
#include <cairo.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "casca_gtk_interno.hpp"

namespace casca {

namespace {

using nlohmann::json;

void tirar_foto(WebKitWebView* visao, std::string caminho, Responder responder) {
  struct Foto {
    std::string caminho;
    Responder responder;
  };
  webkit_web_view_get_snapshot(
      visao, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* origem, GAsyncResult* resultado, gpointer dados) {
        std::unique_ptr<Foto> foto(static_cast<Foto*>(dados));
        GError* erro = nullptr;
        cairo_surface_t* imagem =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(origem), resultado, &erro);
        if (!imagem) {
          foto->responder(envelope_erro(json(erro->message).dump()));
          g_error_free(erro);
          return;
        }
        cairo_status_t s = cairo_surface_write_to_png(imagem, foto->caminho.c_str());
        cairo_surface_destroy(imagem);
        foto->responder(s == CAIRO_STATUS_SUCCESS
                            ? envelope_ok("null")
                            : envelope_erro(json(cairo_status_to_string(s)).dump()));
      },
      new Foto{std::move(caminho), std::move(responder)});
}

}  // namespace

void atender_gancho(WebKitWebView* visao, std::string_view mensagem,
                    const std::vector<std::string>& recebidos, Responder responder) {
  json m = json::parse(mensagem, nullptr, false);
  const std::string op = m.is_object() ? m.value("op", "") : "";
  if (op == "comandos") {
    responder(envelope_ok(json(recebidos).dump()));
  } else if (op == "foto") {
    tirar_foto(visao, m.value("caminho", "janela.png"), std::move(responder));
  } else if (op == "relatar") {
    std::cout << m.value("texto", "") << std::endl;
    responder(envelope_ok("null"));
  } else if (op == "sair") {
    encerrar(m.value("codigo", 0));
  } else {
    responder(envelope_erro("\"unknown hook request\""));
  }
}

}  // namespace casca
