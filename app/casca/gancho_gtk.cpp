// The test hook's native side: window.__KESTRUNE_TESTE__ posts here.
#include <cairo.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "casca_gtk_interno.hpp"

namespace casca {

namespace {

using nlohmann::json;

// Snapshots the visible part of the view into a PNG at `caminho`. It answers null, or the error
// text as a JSON string, from the async callback rather than from this call.
void tirar_foto(WebKitWebView* visao, std::string caminho, Responder responder) {
  struct Foto {
    std::string caminho;
    Responder responder;
  };
  webkit_web_view_get_snapshot(
      visao, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* origem, GAsyncResult* resultado, gpointer dados) {
        // Takes ownership of the block made with `new Foto` below, so it is freed on every return
        // path of the callback.
        std::unique_ptr<Foto> foto(static_cast<Foto*>(dados));
        GError* erro = nullptr;
        cairo_surface_t* imagem =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(origem), resultado, &erro);
        if (!imagem) {
          // On failure the finish call sets `erro`, which is freed after its message is sent.
          foto->responder(envelope_erro(json(erro->message).dump()));
          g_error_free(erro);
          return;
        }
        // The surface is freed whether or not the write succeeded; a failed write answers with
        // cairo's status text as a JSON string.
        cairo_status_t s = cairo_surface_write_to_png(imagem, foto->caminho.c_str());
        cairo_surface_destroy(imagem);
        foto->responder(s == CAIRO_STATUS_SUCCESS
                            ? envelope_ok("null")
                            : envelope_erro(json(cairo_status_to_string(s)).dump()));
      },
      new Foto{std::move(caminho), std::move(responder)});
}

// The request's field `nome`: `padrao` when absent, nothing when its JSON
// type is not the one `do_tipo` accepts.
template <typename T>
std::optional<T> campo(const json& pedido, const char* nome, T padrao,
                       bool (json::*do_tipo)() const noexcept) {
  auto it = pedido.find(nome);
  if (it == pedido.end()) return padrao;
  // Example: {"ms":"5"} fails is_number_integer and yields nothing, which callers turn into an
  // invalid-field error; an absent field yields the default instead.
  if (!((*it).*do_tipo)()) return std::nullopt;
  return it->get<T>();
}

// Answers `texto` once `ms` milliseconds have gone by: a reply that comes long
// after its request, with the page silent meanwhile.
void adiar(guint ms, std::string texto, Responder responder) {
  struct Adiada {
    std::string envelope;
    Responder responder;
  };
  g_timeout_add(
      ms,
      [](gpointer dados) {
        // Takes back the block made with `new Adiada`; returning G_SOURCE_REMOVE makes the timer
        // fire once, so the block is freed once.
        std::unique_ptr<Adiada> a(static_cast<Adiada*>(dados));
        a->responder(std::move(a->envelope));
        return G_SOURCE_REMOVE;
      },
      new Adiada{envelope_ok(json(texto).dump()), std::move(responder)});
}

// The message is JSON-encoded here, so it can go straight into the error envelope.
std::string campo_invalido(std::string_view nome) {
  return envelope_erro(json("invalid field " + std::string(nome) + " in hook request").dump());
}

}  // namespace

void atender_gancho(WebKitWebView* visao, std::string_view mensagem,
                    const std::vector<std::string>& recebidos, Responder responder) {
  // Parses without exceptions: bad JSON, like any non-object, becomes an empty object, so a
  // missing op reads as "" and falls to the unknown-request branch.
  json m = json::parse(mensagem, nullptr, false);
  if (!m.is_object()) m = json::object();
  const auto op = campo<std::string>(m, "op", "", &json::is_string);
  if (!op) return responder(campo_invalido("op"));
  if (*op == "comandos") {
    // Answers, as a JSON array of strings, the command names the bridge has received so far.
    responder(envelope_ok(json(recebidos).dump()));
  } else if (*op == "foto") {
    auto caminho = campo<std::string>(m, "caminho", "janela.png", &json::is_string);
    if (!caminho) return responder(campo_invalido("caminho"));
    // The default path janela.png is relative, so the file lands in the process's working
    // directory.
    tirar_foto(visao, *caminho, std::move(responder));
  } else if (*op == "relatar") {
    auto texto = campo<std::string>(m, "texto", "", &json::is_string);
    if (!texto) return responder(campo_invalido("texto"));
    // endl flushes, so the line is out before the reply reaches the page.
    std::cout << *texto << std::endl;
    responder(envelope_ok("null"));
  } else if (*op == "adiar") {
    auto ms = campo<int64_t>(m, "ms", 0, &json::is_number_integer);
    // Delays outside 0 to 60000 ms are refused before the cast to guint.
    if (!ms || *ms < 0 || *ms > 60'000) return responder(campo_invalido("ms"));
    auto texto = campo<std::string>(m, "texto", "", &json::is_string);
    if (!texto) return responder(campo_invalido("texto"));
    adiar(static_cast<guint>(*ms), std::move(*texto), std::move(responder));
  } else if (*op == "sair") {
    // An exit status is one byte: a larger code would end with another.
    auto codigo = campo<int64_t>(m, "codigo", 0, &json::is_number_integer);
    if (!codigo || *codigo < 0 || *codigo > 255) return responder(campo_invalido("codigo"));
    // Ends the process here, so this request never gets a reply.
    encerrar(static_cast<int>(*codigo));
  } else {
    // The error is already a JSON string literal, so it is passed without encoding.
    responder(envelope_erro("\"unknown hook request\""));
  }
}

}  // namespace casca
