#include <iostream>

#include "motor.hpp"
#include "pasta_dados.hpp"
#include "saude/exame.hpp"
#include "saude/historico.hpp"
#include "saude/json.hpp"

namespace {

// The history folder in --dados <folder>, or the one the program itself uses.
saude::arquivos::PastaPropria pasta_dos_historicos(motor::Args& args) {
  if (auto dados = motor::tirar_opcao(args, "--dados")) return {*dados, "historico"};
  return app::subpasta_de_dados(motor::plataforma().sistema(), "historico");
}

// Says on standard error each reading that was to be recorded and was not;
// whether there was any.
bool contar_o_que_nao_foi_gravado(const std::vector<saude::Exame>& exames) {
  bool algum = false;
  for (const saude::Exame& e : exames) {
    if (!e.erro_ao_gravar) continue;
    std::cerr << "kestrune-motor: the reading of disk " << e.disco.numero << " (" << e.disco.modelo
              << ") was not recorded: " << *e.erro_ao_gravar << '\n';
    algum = true;
  }
  return algum;
}

// Every record is printed, also when some reading was not recorded: the exit
// code tells a script that the histories miss a reading.
int examinar(motor::Args& args) {
  bool gravar = motor::tirar_bandeira(args, "--gravar");
  auto historicos = pasta_dos_historicos(args);
  if (auto e = motor::recusar_sobras(args, 0)) return *e;
  auto exames = saude::examinar_discos(motor::plataforma(), historicos, gravar);
  const bool falhou = contar_o_que_nao_foi_gravado(exames);
  std::cout << saude::exames_para_json(std::move(exames)) << '\n';
  return falhou ? 1 : 0;
}

int historico(motor::Args& args) {
  auto historicos = pasta_dos_historicos(args);
  if (auto e = motor::recusar_sobras(args, 1)) return *e;
  if (args.empty()) return motor::erro_de_uso("historico needs one disk id");
  std::cout << saude::historico_para_json(saude::carregar_historico(historicos, args[0])) << '\n';
  return 0;
}

motor::Registro examinar_registro{
    {"examinar", "[--gravar] [--dados <folder>]",
     "scans every disk and prints the exam list; with --gravar, exit code 1 when a reading "
     "could not be recorded",
     examinar}};
motor::Registro historico_registro{
    {"historico", "<id> [--dados <folder>]", "prints the history of one disk", historico}};

}  // namespace
