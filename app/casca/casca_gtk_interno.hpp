#pragma once
// Pieces of the GTK shell shared by its files.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "casca/ponte.hpp"

namespace casca {

// The script context WebKit handed out last, with a message or a script's
// result, and when.
class ContextoDoWebKit {
 public:
  ContextoDoWebKit() = default;
  ~ContextoDoWebKit();
  ContextoDoWebKit(const ContextoDoWebKit&) = delete;
  ContextoDoWebKit& operator=(const ContextoDoWebKit&) = delete;

  void visto(JSCValue* valor);
  // The context while it surely still is WebKit's; nothing after that.
  JSCContext* recente() const;

 private:
  JSCContext* contexto_ = nullptr;
  int64_t quando_us_ = 0;
};

// Answers the page through `resposta`, kept referenced until then, with a
// value made in WebKit's context (see casca_gtk.cpp); `visao` is the page's
// view, `webkit` lives as long as the view.
Responder responder_com(ContextoDoWebKit& webkit, WebKitWebView* visao,
                        WebKitScriptMessageReply* resposta);

// Cut, copy, paste and the other items that edit text.
bool acao_de_edicao(WebKitContextMenuAction acao);

// One request of the test hook: {op: comandos | foto | relatar | sair, ...}.
void atender_gancho(WebKitWebView* visao, std::string_view mensagem,
                    const std::vector<std::string>& recebidos, Responder responder);

[[noreturn]] void encerrar(int codigo);

}  // namespace casca
