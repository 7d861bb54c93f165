#pragma once
// Numbers, sizes, dates and states as text for the current language.
#include <cstdint>
#include <string>
#include <string_view>

#include "saude/registros.hpp"

namespace saude {

// "1,5 GB", "250 GB", "0,5 KB": unit by powers of 1000, one decimal at most.
std::string tamanho_legivel(uint64_t bytes);
// Decimal with the thousands separator of the language `codigo`.
std::string agrupar_milhares(std::string_view codigo, uint64_t n);
// A counted message: `$n` chooses the plural form, `$qtd` is shown grouped.
std::string frase_com_contagem(std::string_view id, uint64_t n);
// The surface test's conclusion: failures first, then slow blocks, then the stop.
std::string frase_de_conclusao(uint64_t falhas, uint64_t lentos, bool cancelado);
std::string nome_do_estado(Estado e);
// The UTC calendar date of a Unix time in the current language's layout.
std::string data_no_idioma(uint64_t segundos);

}  // namespace saude
