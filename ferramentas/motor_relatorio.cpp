/*
 * Registers the `relatorio` command, which writes one disk's HTML health report to standard
 * output. `relatorio` first takes its options out of the arguments and accepts only the disk
 * number as a leftover. It can load a saved surface-test result through `ler_teste`. It then
 * examines every disk, with histories kept under the `--dados` folder, and picks the exam whose
 * disk number matches. That disk's history is loaded by its id and passed to the report along with
 * the date, version and optional names.
 */
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "argumentos.hpp"
#include "idioma_inicial.hpp"
#include "motor.hpp"
#include "saude/exame.hpp"
#include "saude/formatacao.hpp"
#include "saude/historico.hpp"
#include "saude/relatorio.hpp"
#include "saude/versao.hpp"

namespace {

// A surface-test result saved from `superficie` (or from the interface).
saude::Retorno<saude::Resultado, std::string> ler_teste(const std::string& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) return saude::falha("cannot read " + arquivo);
  std::stringstream texto;
  texto << f.rdbuf();
  auto r = saude::resultado_de_texto(texto.str());
  // A parse failure names the file, so the caller's "--teste: " prefix yields a message such as
  // "--teste: x.json: <reason>".
  if (!r) return saude::falha(arquivo + ": " + r.erro());
  return r;
}

int relatorio(motor::Args& args) {
  const auto arquivo_do_teste = motor::tirar_opcao(args, "--teste");
  const auto feito_por = motor::tirar_opcao(args, "--feito-por");
  const auto cliente = motor::tirar_opcao(args, "--cliente");
  const auto dados = motor::tirar_opcao(args, "--dados");
  // Runs after every option is taken out, so only the disk number is left to count.
  if (auto e = motor::recusar_sobras(args, 1)) return *e;
  if (args.empty() || !dados)
    return motor::erro_de_uso("relatorio needs a disk number and --dados <folder>");
  const auto numero = motor::numero_do_disco(args[0]);
  if (!numero) return motor::erro_de_uso("bad disk number '" + args[0] + "'");
  std::optional<saude::Resultado> teste;
  if (arquivo_do_teste) {
    auto lido = ler_teste(*arquivo_do_teste);
    // A bad test file is a usage error and ends the command before any disk is examined.
    if (!lido) return motor::erro_de_uso("--teste: " + lido.erro());
    teste = std::move(lido).valor();
  }

  auto& plataforma = motor::plataforma();
  app::aplicar_idioma_inicial(plataforma.sistema());
  const saude::arquivos::PastaPropria historicos{*dados, "historico"};
  auto exames = saude::examinar_discos(plataforma, historicos, false);
  auto exame = std::find_if(exames.begin(), exames.end(),
                            [&](const saude::Exame& e) { return e.disco.numero == *numero; });
  // A number the examination did not list gets the tool's no-disk answer rather than an empty
  // report.
  if (exame == exames.end()) return motor::sem_disco(*numero);
  const auto historico = saude::carregar_historico(historicos, exame->disco.id);
  // The report's date comes from the platform's clock, shown in the current language.
  const saude::InfoRelatorio info{saude::data_no_idioma(saude::segundos_unix(plataforma.sistema())),
                                  saude::kVersao, feito_por, cliente};
  std::cout << saude::relatorio_html(exame->disco, exame->leitura, exame->diagnostico, teste,
                                     historico.registros, info);
  return 0;
}

motor::Registro registro{
    {"relatorio",
     "<numero> [--teste resultado.json] [--feito-por X] [--cliente Y] --dados <folder>",
     "writes the disk's HTML health report to standard output", relatorio}};

}  // namespace
