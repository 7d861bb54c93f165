// kestrune-embutir DIST FONTE.cpp: the build step that embeds an interface
// dist folder. Writes each file's Brotli stream beside FONTE (in FONTE's stem
// + ".br/") and FONTE itself, which defines assets_embutidos().
#include <iostream>

#include "contexto/embutidor.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kestrune-embutir <dist folder> <output.cpp>\n";
    return 2;
  }
  auto embutimento = app::contexto::embutir_pasta(argv[1]);
  if (!embutimento) {
    std::cerr << "kestrune-embutir: " << embutimento.erro() << "\n";
    return 1;
  }
  auto escrito = app::contexto::escrever_fonte(embutimento.valor(), argv[2]);
  if (!escrito) {
    std::cerr << "kestrune-embutir: " << escrito.erro() << "\n";
    return 1;
  }
  return 0;
}
