#pragma once
// The S.M.A.R.T. attributes the program knows: their names and how their raw
// values are shown, and the sentence of a reason why nothing was read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "saude/registros.hpp"

namespace saude {

enum class FormaDoValor { sem_texto, contagem, horas, temperatura, porcentagem };

struct AtributoConhecido {
  uint8_t id;
  FormaDoValor forma;
  std::string_view unidade;  // contagem only: vezes, setores, falhas, blocos, erros, eventos
};

std::optional<AtributoConhecido> atributo_conhecido(uint8_t id);
std::string nome_do_atributo(uint8_t id);
std::string valor_do_atributo(uint8_t id, uint8_t atual, uint64_t bruto);
std::string texto_do_motivo(const Motivo& motivo);

}  // namespace saude
