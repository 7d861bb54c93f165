/*
 * Maps an attribute id byte to its row in a fixed 49-row table, which says how the raw value is
 * shown and, for counts, which unit message to use. It then turns an id and its values into
 * localized name and value text. Lookup goes through a 256-entry index built at compile time.
 * Names come from "attr-<id>" messages, and ids outside the table get a generic maker's-attribute
 * name. A reason key with an optional error code is rendered the same way.
 */
#include "saude/atributos.hpp"

#include <array>

#include "saude/formatacao.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using F = FormaDoValor;

// Each contagem row carries a non-empty unit that names an "un-" message, and every other row
// carries "". Ids must be unique: a repeated id would overwrite the earlier row's index entry.
constexpr AtributoConhecido kAtributos[] = {
    {1, F::sem_texto, ""},         {2, F::sem_texto, ""},
    {3, F::sem_texto, ""},         {4, F::contagem, "vezes"},
    {5, F::contagem, "setores"},   {7, F::sem_texto, ""},
    {8, F::sem_texto, ""},         {9, F::horas, ""},
    {10, F::contagem, "vezes"},    {11, F::contagem, "vezes"},
    {12, F::contagem, "vezes"},    {13, F::sem_texto, ""},
    {170, F::sem_texto, ""},       {171, F::contagem, "falhas"},
    {172, F::contagem, "falhas"},  {173, F::sem_texto, ""},
    {174, F::contagem, "vezes"},   {175, F::sem_texto, ""},
    {177, F::sem_texto, ""},       {179, F::contagem, "blocos"},
    {180, F::sem_texto, ""},       {181, F::contagem, "falhas"},
    {182, F::contagem, "falhas"},  {183, F::contagem, "blocos"},
    {184, F::contagem, "erros"},   {187, F::contagem, "erros"},
    {188, F::sem_texto, ""},       {189, F::contagem, "vezes"},
    {190, F::temperatura, ""},     {191, F::contagem, "vezes"},
    {192, F::contagem, "vezes"},   {193, F::contagem, "vezes"},
    {194, F::temperatura, ""},     {195, F::sem_texto, ""},
    {196, F::contagem, "eventos"}, {197, F::contagem, "setores"},
    {198, F::contagem, "setores"}, {199, F::contagem, "erros"},
    {200, F::sem_texto, ""},       {202, F::sem_texto, ""},
    {220, F::sem_texto, ""},       {225, F::sem_texto, ""},
    {230, F::sem_texto, ""},       {231, F::porcentagem, ""},
    {232, F::sem_texto, ""},       {233, F::sem_texto, ""},
    {240, F::sem_texto, ""},       {241, F::sem_texto, ""},
    {242, F::sem_texto, ""},
};
// Keeps the uint8_t index valid: with 49 rows, the stored i + 1 is at most 49 and never wraps.
static_assert(std::size(kAtributos) == 49);

// Row index + 1 for every id, 0 for unknown ids: a lookup is one array read.
constexpr auto kIndice = [] {
  // Zero-initialised, so every id that no row claims reads 0.
  std::array<uint8_t, 256> indice{};
  for (size_t i = 0; i < std::size(kAtributos); ++i)
    indice[kAtributos[i].id] = static_cast<uint8_t>(i + 1);
  return indice;
}();

// Counts and hours show only the low 32 bits, so (1 << 32) + 5 shows as 5.
uint32_t baixos_32_bits(uint64_t bruto) {
  return static_cast<uint32_t>(bruto);
}

std::string temperatura(uint64_t bruto) {
  // Only the low raw byte is read; 0 or anything above 100 gives empty text instead of an
  // implausible reading.
  auto graus = static_cast<uint8_t>(bruto);
  if (graus < 1 || graus > 100) return "";
  return std::to_string(graus) + " \u00B0C";
}

}  // namespace

std::optional<AtributoConhecido> atributo_conhecido(uint8_t id) {
  // The index stores row + 1, so 0 means unknown and the row is the entry minus 1.
  if (kIndice[id] == 0) return std::nullopt;
  return kAtributos[kIndice[id] - 1];
}

std::string nome_do_atributo(uint8_t id) {
  // An id outside the table gets the generic name, with the id passed as a numeric argument.
  if (!atributo_conhecido(id))
    return frase_no_idioma_atual("attr-fabricante", {{"id", static_cast<double>(id)}});
  return frase_no_idioma_atual("attr-" + std::to_string(id));
}

std::string valor_do_atributo(uint8_t id, uint8_t atual, uint64_t bruto) {
  auto a = atributo_conhecido(id);
  if (!a) return "";
  switch (a->forma) {
    case F::contagem:
      // The plural form of the unit message follows the count, e.g. "un-setores" with 5 gives "5
      // setores".
      return frase_com_contagem("un-" + std::string(a->unidade), baixos_32_bits(bruto));
    case F::horas:
      return agrupar_milhares(idioma_atual(), baixos_32_bits(bruto)) + " h";
    case F::temperatura:
      return temperatura(bruto);
    case F::porcentagem:
      // Percentages show the normalized current value, not the raw one, e.g. atual 87 with raw 999
      // gives "87%".
      return std::to_string(atual) + "%";
    case F::sem_texto:
      break;
  }
  // sem_texto rows end here with empty text, as do forms that no case handles.
  return "";
}

std::string texto_do_motivo(const Motivo& motivo) {
  // The error code goes in as text: it is a code to quote, not a quantity to group.
  if (!motivo.erro) return frase_no_idioma_atual(motivo.chave);
  return frase_no_idioma_atual(motivo.chave, {{"erro", *motivo.erro}});
}

}  // namespace saude
