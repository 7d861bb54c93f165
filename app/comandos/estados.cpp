/*
 * Counts uncaught exceptions at lock and at unlock; a rise marks the records poisoned.
 */
#include "comandos/estados.hpp"

#include <exception>

namespace app {

Ultimos::Acesso::Acesso(Ultimos& u)
    : u_(u), trava_(u.mutex_), excecoes_na_entrada_(std::uncaught_exceptions()) {}

Ultimos::Acesso::~Acesso() {
  if (std::uncaught_exceptions() > excecoes_na_entrada_) u_.envenenado_ = true;
}

}  // namespace app
