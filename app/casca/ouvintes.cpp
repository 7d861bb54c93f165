/*
 * Listeners are kept in subscription order, so chamadas emits one script per match in that order.
 * Ids count up from 1 and are never reused, even after parar or limpar.
 */
#include "casca/ouvintes.hpp"

#include <algorithm>

#include "saude/json.hpp"

namespace casca {

uint64_t Ouvintes::ouvir(std::string evento, uint64_t funcao) {
  lista_.push_back({std::move(evento), funcao, proximo_});
  return proximo_++;
}

void Ouvintes::parar(std::string_view evento, uint64_t id) {
  // Removes only when both the id and the event match; an unknown pair removes nothing.
  std::erase_if(lista_, [&](const Ouvinte& o) { return o.id == id && o.evento == evento; });
}

std::vector<std::string> Ouvintes::chamadas(std::string_view evento,
                                            std::string_view payload_json) const {
  std::vector<std::string> saida;
  for (const Ouvinte& o : lista_) {
    if (o.evento != evento) continue;
    std::string js = "window.__KESTRUNE__.chamar(" + std::to_string(o.funcao) + ",{\"event\":";
    saude::escrever_texto_json(js, o.evento);
    js += ",\"payload\":";
    js += payload_json;
    js += ",\"id\":" + std::to_string(o.id) + "})";
    saida.push_back(std::move(js));
  }
  return saida;
}

}  // namespace casca
