/*
 * Formats an error as its generic-category message followed by " (os error N)".
 */
#include "erro_so.hpp"

namespace app {

std::string texto_do_erro(int codigo) {
  return texto_do_erro(std::error_code(codigo, std::generic_category()));
}

std::string texto_do_erro(const std::error_code& erro) {
  return erro.message() + " (os error " + std::to_string(erro.value()) + ")";
}

}  // namespace app
