#pragma once
// The printable health report: one disk's exam, an optional surface test and the
// disk's history as one self-contained HTML page (inline style, no script, no
// link, nothing fetched) in the current language, right to left in Arabic.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/registros.hpp"
#include "saude/superficie.hpp"

namespace saude {

struct InfoRelatorio {
  std::string data;  // already formatted for the current language
  std::string versao;
  std::optional<std::string> feito_por;  // the shop or person making the report
  std::optional<std::string> cliente;
};

// The page as UTF-8. Never fails: a missing message shows as its id.
std::string relatorio_html(const Disco& disco, const Leitura& leitura,
                           const Diagnostico& diagnostico, const std::optional<Resultado>& teste,
                           const std::vector<Registro>& registros, const InfoRelatorio& info);

// & < > and the double quote as entities; the apostrophe stays.
std::string escapar_html(std::string_view texto);

}  // namespace saude
