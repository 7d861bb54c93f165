/*
 * Registers the discos subcommand, which takes no arguments and prints all of the machine's disks
 * as one indented JSON list, with each entry written by escrever_disco.
 */
#include <iostream>

#include "enumeracao.hpp"
#include "motor.hpp"
#include "saude/json.hpp"

namespace {

int listar(motor::Args& args) {
  if (auto e = motor::recusar_sobras(args, 0)) return *e;
  std::string s;
  saude::EscritorJson j(s, 2);
  j.abrir_lista();
  for (const auto& d : saude::listar_discos(motor::plataforma())) saude::escrever_disco(j, d);
  j.fechar_lista();
  std::cout << s << '\n';
  return 0;
}

motor::Registro registro{{"discos", "", "prints the machine's disks (system disk first)", listar}};

}  // namespace
