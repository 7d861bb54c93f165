// `relatorio`: the printable health report of one disk, made on the pool from
// a fresh scan, written into the reports folder and opened for the user.
#include <algorithm>

#include "saude/arquivos.hpp"
#include "saude/exame.hpp"
#include "saude/formatacao.hpp"
#include "saude/frases.hpp"
#include "saude/historico.hpp"
#include "saude/json.hpp"
#include "saude/relatorio.hpp"
#include "saude/versao.hpp"

#include "comandos/comandos.hpp"
#include "pasta_dados.hpp"

namespace app::comandos {

using saude::falha;

namespace {

bool letra_ou_digito_ascii(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One hyphen per character (not per byte): the continuation bytes of a UTF-8
// sequence add nothing.
std::string parte_do_modelo(std::string_view modelo) {
  std::string parte;
  for (char c : modelo) {
    auto byte = static_cast<unsigned char>(c);
    if (letra_ou_digito_ascii(byte))
      parte.push_back(c);
    else if ((byte & 0xC0) != 0x80)
      parte.push_back('-');
  }
  size_t inicio = parte.find_first_not_of('-');
  if (inicio == std::string::npos) return "";
  return parte.substr(inicio, parte.find_last_not_of('-') - inicio + 1);
}

struct RelatorioPedido {
  uint32_t numero;
  std::optional<saude::Resultado> teste;
  std::optional<std::string> feito_por;
  std::optional<std::string> cliente;
};

saude::Retorno<RelatorioPedido, std::string> decodificar(const Chamada& c) {
  auto numero = decodificar_u32(c, "numero");
  if (!numero) return falha(numero.erro());
  auto teste = decodificar_resultado(c, "teste");
  if (!teste) return falha(teste.erro());
  auto feito_por = decodificar_texto_opcional(c, "feitoPor");
  if (!feito_por) return falha(feito_por.erro());
  auto cliente = decodificar_texto_opcional(c, "cliente");
  if (!cliente) return falha(cliente.erro());
  return RelatorioPedido{numero.valor(), std::move(teste).valor(), std::move(feito_por).valor(),
                         std::move(cliente).valor()};
}

using RelatorioGerado = saude::Retorno<std::string, std::string>;
using SaidaDoRelatorio = saude::Retorno<RelatorioGerado, std::string>;

Resposta resposta_do_relatorio(const SaidaDoRelatorio& saida) {
  if (!saida) return erro(saida.erro());
  const RelatorioGerado& gerado = saida.valor();
  if (!gerado) return erro(gerado.erro());
  return sucesso(texto_json(gerado.valor()));
}

}  // namespace

std::string nome_do_relatorio(std::string_view modelo, uint64_t segundos) {
  return "saude-" + parte_do_modelo(modelo) + "-" + std::to_string(segundos) + ".html";
}

saude::Retorno<std::string, std::string> gerar_relatorio(
    Aplicacao& app, uint32_t numero, const std::optional<saude::Resultado>& teste,
    const std::optional<std::string>& feito_por, const std::optional<std::string>& cliente) {
  const saude::Sistema& sistema = app.plataforma.sistema();
  auto historicos = subpasta_de_dados(sistema, "historico");
  std::vector<saude::Exame> exames = saude::examinar_discos(app.plataforma, historicos, false);
  auto exame =
      std::ranges::find(exames, numero, [](const saude::Exame& e) { return e.disco.numero; });
  if (exame == exames.end())
    return falha(saude::frase_no_idioma_atual("erro-disco-nao-encontrado"));

  saude::Historico historico = saude::carregar_historico(historicos, exame->disco.id);
  // One reading of the clock for the page's date and the file's name.
  uint64_t agora = saude::segundos_unix(sistema);
  saude::InfoRelatorio info{saude::data_no_idioma(agora), saude::kVersao, feito_por, cliente};
  std::string pagina = saude::relatorio_html(exame->disco, exame->leitura, exame->diagnostico,
                                             teste, historico.registros, info);

  auto relatorios = subpasta_de_dados(sistema, "relatorios");
  std::string nome = nome_do_relatorio(exame->disco.modelo, agora);
  auto pasta = saude::arquivos::criar_pasta(relatorios, agora);
  if (!pasta) return falha(saude::texto_do_erro_so(sistema, pasta.erro()));
  // What a report job killed mid-write left; another job's writing goes on.
  saude::arquivos::remover_provisorios(pasta.valor(), ".html");
  // The name is taken when a report of the same model was made in the same
  // second, maybe for another customer: that one is kept, this one numbered.
  auto gravado = saude::arquivos::gravar_novo(pasta.valor(), nome, pagina);
  if (!gravado) return falha(saude::texto_do_erro_so(sistema, gravado.erro()));
  auto caminho = relatorios.caminho() / gravado.valor();
  // The file is there whether or not a browser opens it: a failure here is not reported.
  if (auto alvo = alvo_de_caminho(caminho)) app.lancador.abrir(alvo.valor());
  return caminho.string();
}

void relatorio(Aplicacao& app, Pedido&& pedido) {
  auto pedido_do_relatorio = decodificar(Chamada{"relatorio", pedido.argumentos});
  if (!pedido_do_relatorio) return pedido.responder(erro(pedido_do_relatorio.erro()));
  auto gerar = [&app, p = std::move(pedido_do_relatorio).valor()] {
    return gerar_relatorio(app, p.numero, p.teste, p.feito_por, p.cliente);
  };
  auto fim = [&app, responder = std::move(pedido.responder)](SaidaDoRelatorio saida) {
    responder_depois(app, responder, resposta_do_relatorio(saida));
  };
  executar_trabalho<RelatorioGerado>(app.tarefas(), std::move(gerar), std::move(fim));
}

}  // namespace app::comandos
