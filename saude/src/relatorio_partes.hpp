#pragma once
// The pieces the report page is built from, apart so that each can be tested on
// its own.
#include <string>
#include <string_view>

namespace saude {

// The page's one style sheet (1,764 bytes).
extern const std::string_view kFolhaDeEstilo;

// In Arabic, the text between LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE,
// so that numbers with their units read left to right; elsewhere unchanged.
std::string isolar_ltr(std::string texto);

// Appends <tr><th>label</th><td>value</td></tr>, both escaped; nothing when the
// value is only white space.
void linha_da_tabela(std::string& pagina, std::string_view id, std::string valor);

std::string celula_de_titulo(std::string_view id);

// "45 s", "12 min", "1 h 02 min" (the hours isolated) for a test's duration.
std::string texto_da_duracao(double segundos);

}  // namespace saude
