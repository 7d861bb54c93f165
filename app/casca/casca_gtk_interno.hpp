#pragma once
// Pieces of the GTK shell shared by its files.
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <vector>

#include "casca/ponte.hpp"

namespace casca {

// Cut, copy, paste and the other items that edit text.
bool acao_de_edicao(WebKitContextMenuAction acao);

// One request of the test hook: {op: comandos | foto | relatar | sair, ...}.
void atender_gancho(WebKitWebView* visao, std::string_view mensagem,
                    const std::vector<std::string>& recebidos, Responder responder);

[[noreturn]] void encerrar(int codigo);

}  // namespace casca
