/*
 * Turns sizes, counts, dates and status values into text for the current language, and fetches
 * translated phrases from the frases module. A fixed table of conventions per language code
 * supplies the decimal mark, thousands separator and date order; any unknown code uses the first
 * row, pt-BR. Every function reads idioma_atual() except agrupar_milhares, which takes the code
 * from its caller. frase_com_contagem passes both the raw number, used for plural selection, and a
 * grouped text of it, used for display.
 */
#include "saude/formatacao.hpp"

#include <charconv>
#include <cmath>

#include "saude/frases.hpp"

namespace saude {
namespace {

enum class OrdemDaData { dia_mes_ano, mes_dia_ano, ano_mes_dia };

// Our own table, not the platform's locale data, so every machine writes the
// same text for the same language.
struct Convencoes {
  std::string_view codigo;
  char decimal;
  // A string and not a char, because the French narrow no-break space takes more than one byte in
  // UTF-8.
  std::string_view milhares;
  OrdemDaData ordem;
  char separador_da_data;
};

constexpr Convencoes kConvencoes[] = {
    {"pt-BR", ',', ".", OrdemDaData::dia_mes_ano, '/'},
    {"pt-PT", ',', ".", OrdemDaData::dia_mes_ano, '/'},
    {"en", '.', ",", OrdemDaData::mes_dia_ano, '/'},
    {"es", ',', ".", OrdemDaData::dia_mes_ano, '/'},
    {"fr", ',', "\u202F", OrdemDaData::dia_mes_ano, '/'},
    {"de", ',', ".", OrdemDaData::dia_mes_ano, '.'},
    {"it", ',', ".", OrdemDaData::dia_mes_ano, '/'},
    {"ja", '.', ",", OrdemDaData::ano_mes_dia, '/'},
    {"ar", '.', ",", OrdemDaData::dia_mes_ano, '/'},
};

// Any other code is written like pt-BR.
const Convencoes& convencoes(std::string_view codigo) {
  for (const auto& c : kConvencoes)
    if (c.codigo == codigo) return c;
  return kConvencoes[0];
}

struct Data {
  uint64_t ano;
  unsigned mes;
  unsigned dia;
};

// Days since 1970-01-01 to the proleptic Gregorian date, counting in eras of
// 400 years that start on 1 March so that the leap day falls at the end.
Data data_civil(uint64_t dias) {
  // 719468 days move the origin from 1970-01-01 to 0000-03-01, and 146097 is the number of days in
  // 400 Gregorian years. For dias = 0: z = 719468 and era = 4, leaving dia_da_era = 135080,
  // ano_da_era = 369 and dia_do_ano = 306. The month index becomes 10 and the day 1. Month 10 maps
  // to January, so the year is 369 + 1600 + 1 = 1970.
  uint64_t z = dias + 719468;
  uint64_t era = z / 146097;
  auto dia_da_era = static_cast<unsigned>(z - era * 146097);
  unsigned ano_da_era =
      (dia_da_era - dia_da_era / 1460 + dia_da_era / 36524 - dia_da_era / 146096) / 365;
  unsigned dia_do_ano = dia_da_era - (365 * ano_da_era + ano_da_era / 4 - ano_da_era / 100);
  unsigned mes_de_marco = (5 * dia_do_ano + 2) / 153;
  unsigned dia = dia_do_ano - (153 * mes_de_marco + 2) / 5 + 1;
  unsigned mes = mes_de_marco < 10 ? mes_de_marco + 3 : mes_de_marco - 9;
  return {ano_da_era + era * 400 + (mes <= 2 ? 1 : 0), mes, dia};
}

// Valid only for n below 100, which holds for months and days.
std::string dois_digitos(unsigned n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

// Decimal units (1000-based). The first unit not larger than the size is used, and below 1000
// bytes KB still applies, so 500 bytes give "0,5 KB" in pt-BR. One decimal is shown unless the
// value is at least 100 or within 0.05 of a whole number. So 1536000 bytes give "1,5 MB", 1020000
// give "1 MB" and 250e9 give "250 GB".
std::string tamanho_legivel(uint64_t bytes) {
  struct Unidade {
    double divisor;
    std::string_view nome;
  };
  constexpr Unidade kUnidades[] = {{1e12, "TB"}, {1e9, "GB"}, {1e6, "MB"}, {1e3, "KB"}};
  const Unidade* u = &kUnidades[3];
  for (const auto& candidata : kUnidades) {
    if (static_cast<double>(bytes) >= candidata.divisor) {
      u = &candidata;
      break;
    }
  }
  double v = static_cast<double>(bytes) / u->divisor;
  int decimais = v >= 100 || std::abs(v - std::round(v)) < 0.05 ? 0 : 1;
  char buf[32];
  auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimais).ptr;
  std::string numero(buf, fim);
  char decimal = convencoes(idioma_atual()).decimal;
  for (char& c : numero)
    if (c == '.') c = decimal;
  return numero + " " + std::string(u->nome);
}

std::string agrupar_milhares(std::string_view codigo, uint64_t n) {
  auto digitos = std::to_string(n);
  auto separador = convencoes(codigo).milhares;
  std::string s;
  for (size_t i = 0; i < digitos.size(); ++i) {
    // A separator goes before each digit whose remaining count is a multiple of 3, so 1234567
    // becomes "1.234.567" in pt-BR and "1,234,567" in en.
    if (i > 0 && (digitos.size() - i) % 3 == 0) s += separador;
    s += digitos[i];
  }
  return s;
}

std::string frase_com_contagem(std::string_view id, uint64_t n) {
  // $n chooses the plural variant and $qtd is the grouped text to display.
  ArgumentosDaFrase argumentos{{"n", static_cast<double>(n)},
                               {"qtd", agrupar_milhares(idioma_atual(), n)}};
  return frase_no_idioma_atual(id, argumentos);
}

std::string frase_de_conclusao(uint64_t falhas, uint64_t lentos, bool cancelado) {
  // Failures take precedence over slow items, and either of them over the cancelled and
  // problem-free phrases.
  if (falhas > 0) return frase_com_contagem("sup-nao-leram", falhas);
  if (lentos > 0) return frase_com_contagem("sup-lentos", lentos);
  return frase_no_idioma_atual(cancelado ? "sup-interrompido-ok" : "sup-nenhum-problema");
}

std::string nome_do_estado(Estado e) {
  switch (e) {
    case Estado::bom:
      return frase_no_idioma_atual("estado-bom");
    case Estado::atencao:
      return frase_no_idioma_atual("estado-atencao");
    case Estado::critico:
      return frase_no_idioma_atual("estado-critico");
    case Estado::sem_dados:
      break;
  }
  return frase_no_idioma_atual("estado-sem-dados");
}

std::string data_no_idioma(uint64_t segundos) {
  // The seconds are cut down to whole days, then each part is placed in the language's order: "de"
  // gives dd.mm.yyyy and "ja" gives yyyy/mm/dd.
  auto d = data_civil(segundos / 86400);
  const auto& c = convencoes(idioma_atual());
  auto ano = std::to_string(d.ano);
  auto mes = dois_digitos(d.mes);
  auto dia = dois_digitos(d.dia);
  const char s = c.separador_da_data;
  switch (c.ordem) {
    case OrdemDaData::mes_dia_ano:
      return mes + s + dia + s + ano;
    case OrdemDaData::ano_mes_dia:
      return ano + s + mes + s + dia;
    case OrdemDaData::dia_mes_ano:
      break;
  }
  return dia + s + mes + s + ano;
}

}  // namespace saude
