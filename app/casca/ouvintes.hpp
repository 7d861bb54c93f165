#pragma once
// The page's event listeners of one web view: each (event, handler) pair
// recorded by `plugin:event|listen`, under a fresh event id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace casca {

class Ouvintes {
 public:
  uint64_t ouvir(std::string evento, uint64_t funcao);
  void parar(std::string_view evento, uint64_t id);
  // A newly committed page starts with none.
  void limpar() { lista_.clear(); }

  // One script call per listener of `evento`, each handing the page
  // {event, payload, id} through __KESTRUNE__.chamar.
  std::vector<std::string> chamadas(std::string_view evento, std::string_view payload_json) const;

 private:
  struct Ouvinte {
    std::string evento;
    uint64_t funcao;
    uint64_t id;
  };
  std::vector<Ouvinte> lista_;
  uint64_t proximo_ = 1;
};

}  // namespace casca
