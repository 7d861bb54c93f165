/*
 * Registers ler, which takes one disk number, finds that disk among the listed disks, reads its
 * health and prints the disk and the reading as one indented JSON object. A number that matches no
 * disk exits with 1.
 */
#include <iostream>

#include "argumentos.hpp"
#include "enumeracao.hpp"
#include "leitura.hpp"
#include "motor.hpp"
#include "saude/json.hpp"

namespace {

int ler(motor::Args& args) {
  if (auto e = motor::recusar_sobras(args, 1)) return *e;
  if (args.empty()) return motor::erro_de_uso("ler needs one disk number");
  // Only plain decimal digits are accepted: "1x", "-1" and "+1" are all usage errors.
  const auto numero = motor::numero_do_disco(args[0]);
  if (!numero) return motor::erro_de_uso("bad disk number '" + args[0] + "'");
  auto& plataforma = motor::plataforma();
  for (auto& disco : saude::listar_discos(plataforma)) {
    if (disco.numero != *numero) continue;
    const saude::Leitura leitura = saude::ler_disco(plataforma.dispositivos(), disco);
    std::string s;
    saude::EscritorJson j(s, 2);
    j.abrir_objeto();
    j.chave("disco");
    saude::escrever_disco(j, disco);
    j.chave("leitura");
    saude::escrever_leitura(j, leitura);
    j.fechar_objeto();
    std::cout << s << '\n';
    return 0;
  }
  // Reached only when no listed disk has this number.
  return motor::sem_disco(*numero);
}

motor::Registro registro{
    {"ler", "<numero>", "reads one disk's health: {\"disco\":…,\"leitura\":…}", ler}};

}  // namespace
