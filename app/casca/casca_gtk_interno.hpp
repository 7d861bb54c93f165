#pragma once
// Pieces of the GTK shell shared by its files.
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "casca/ponte.hpp"

namespace casca {

// The reply to one script message from `visao`, made while the message's
// signal runs and destroyed when it returns. Its responder answers at once or
// later, keeping the reply referenced until then.
class RespostaDaMensagem {
 public:
  RespostaDaMensagem(WebKitWebView* visao, JSCValue* mensagem, WebKitScriptMessageReply* resposta);
  ~RespostaDaMensagem();
  RespostaDaMensagem(const RespostaDaMensagem&) = delete;
  RespostaDaMensagem& operator=(const RespostaDaMensagem&) = delete;

  Responder responder() const;

 private:
  struct Pendente;
  std::shared_ptr<Pendente> pendente_;
};

// Cut, copy, paste and the other items that edit text.
bool acao_de_edicao(WebKitContextMenuAction acao);

// One request of the test hook: {op: comandos | foto | relatar | sair, ...}.
void atender_gancho(WebKitWebView* visao, std::string_view mensagem,
                    const std::vector<std::string>& recebidos, Responder responder);

[[noreturn]] void encerrar(int codigo);

}  // namespace casca
