// A stand-in for the program with the window, for the entry's tests: the
// entry with a shell that opens no window, which a run for someone else
// starts afresh as them. Where the window would run, it says what its process
// is (teste::relatar_a_janela).
#include "principal_apoio_test.hpp"

int main(int argc, char** argv) {
  return app::teste::principal_com_casca_falsa(argc, argv, "/proc/self/exe");
}
