#pragma once
// The engine's nine phrase bundles. frases.cpp builds one of these once per
// process; tests and the benchmark build their own from any texts.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogo_embutido.hpp"
#include "fluent.hpp"
#include "saude/frases.hpp"
#include "saude/retorno.hpp"

namespace saude {

class CatalogoDeFrases {
 public:
  // Parses every text into the bundle of its language. Fails with the text of
  // the first broken row: "código de idioma válido", "erro em locales/<code>:
  // <errors>" or "frases repetidas no .ftl".
  static Retorno<CatalogoDeFrases, std::string> montar(std::span<const TextoEmbutido> textos);

  // The message in `codigo`, else in pt-BR, else the id itself.
  std::string frase(std::string_view codigo, std::string_view id,
                    const ArgumentosDaFrase& argumentos) const;

 private:
  const fluent::Pacote* pacote(std::string_view codigo) const;

  // Nine entries: a linear scan beats hashing the code.
  std::vector<std::pair<std::string, fluent::Pacote>> pacotes_;
};

}  // namespace saude
