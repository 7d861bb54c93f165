// The program: the entry with the GTK window shell and the embedded interface.
#include "casca/gtk.hpp"
#include "principal.hpp"

int main(int argc, char** argv) {
  std::unique_ptr<app::Casca> casca = casca::casca_gtk();
  return app::principal(argc, argv, {*casca, app::gerador_do_programa()});
}
