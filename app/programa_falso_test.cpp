// A stand-in for the program with the window, for the entry's tests: the
// entry with a shell that opens no window, which a run for someone else
// starts afresh as them. Where the window would run, it says what its process
// is (teste::relatar_a_janela).
#include "principal.hpp"
#include "principal_apoio_test.hpp"

int main(int argc, char** argv) {
  app::teste::Registro registro;
  app::teste::CascaFalsa casca(registro);
  try {
    return app::principal(argc, argv,
                          {casca, [] { return app::contexto::montar_contexto({}, {}); }});
  } catch (const app::teste::FimDoLaco&) {
    app::teste::relatar_a_janela();
    return 0;
  }
}
