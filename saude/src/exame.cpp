#include "saude/exame.hpp"

#include "enumeracao.hpp"
#include "leitura.hpp"
#include "saude/diagnostico.hpp"
#include "saude/historico.hpp"

namespace saude {
namespace {

// The history as loaded, before this reading changes it.
void relacionar_com_historico(Exame& exame, const Historico& historico) {
  const auto& registros = historico.registros;
  if (!registros.empty()) {
    exame.anterior = registros.back();
    exame.primeira = registros.front();
  }
  exame.leituras = registros.size();
}

bool piorou(const Exame& exame) {
  Estado novo = exame.diagnostico.estado;
  return exame.anterior && novo > exame.anterior->estado &&
         (novo == Estado::atencao || novo == Estado::critico);
}

Exame examinar_disco(Plataforma& plataforma, Disco disco, const arquivos::PastaPropria& pasta,
                     bool gravar) {
  Exame exame;
  exame.leitura = ler_disco(plataforma.dispositivos(), disco);
  exame.disco = std::move(disco);
  const Disco& d = exame.disco;
  auto julgar = [&](const Historico& historico) {
    relacionar_com_historico(exame, historico);
    exame.diagnostico = diagnosticar(d.tipo, exame.leitura, exame.anterior);
    exame.piorou = piorou(exame);
  };
  // A reading without data is judged sem_dados and never recorded.
  if (!gravar || !tem_dados(exame.leitura)) {
    julgar(carregar_historico(pasta, d.id));
    return exame;
  }
  // Load, judge, record and save under the file's lock, so that two scans of
  // one disk, in this process or another, never lose each other's reading.
  HistoricoAberto aberto = abrir_historico(pasta, d.id, segundos_unix(plataforma.sistema()));
  julgar(aberto.historico());
  const Diagnostico& diag = exame.diagnostico;
  auto gravado = aberto.gravar_leitura(d, diag.estado, diag.resumo);
  // A reading that was not saved is said, and not counted: the count is what
  // the file holds, the loaded one.
  if (gravado) {
    exame.leituras = aberto.historico().registros.size();
  } else {
    exame.erro_ao_gravar = texto_do_erro_so(plataforma.sistema(), gravado.erro());
  }
  return exame;
}

}  // namespace

std::vector<Exame> examinar_discos(Plataforma& plataforma,
                                   const arquivos::PastaPropria& pasta_historico, bool gravar) {
  std::vector<Disco> discos = listar_discos(plataforma);
  std::vector<Exame> exames;
  exames.reserve(discos.size());
  for (Disco& disco : discos) {
    exames.push_back(examinar_disco(plataforma, std::move(disco), pasta_historico, gravar));
  }
  return exames;
}

}  // namespace saude
