/*
 * Tests `diagnosticar`, which turns a disk kind, a reading, and an optional previous record into a
 * state, an ordered list of findings, a headline, a copy-now flag and a summary of counters. Small
 * builders make ATA attribute lists, NVMe health blocks and previous records, so each case changes
 * only the value under test. The table-driven test walks each rule across its boundary and checks
 * findings as a "codigo:nivel" string. Other tests check summary counters, texts with their
 * arguments, the no-data path and the stable ordering from `ordenar_achados`.
 */
#include "saude/diagnostico.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "saude/formatacao.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

// The value the summary saturates to when an NVMe counter wider than 64 bits overflows.
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// Normalized values are both 100 and the threshold is 0, which the rules treat as no threshold, so
// only the raw counter can produce a finding.
Atributo contador(uint8_t id, uint64_t bruto) {
  return {id, "A" + std::to_string(id), 100, 100, 0, bruto, false, ""};
}

// Raw value 0, so only the comparison of the current value against the threshold and the
// pre-failure flag decide the outcome. The name is the one the headline quotes.
Atributo com_limite(uint8_t id, uint8_t atual, uint8_t limite, bool pre_falha) {
  return {id, "Setores realocados", atual, atual, limite, 0, pre_falha, ""};
}

// Only the normalized value is set, as the life-percentage attributes (169, 231, 233) are read
// from it.
Atributo normalizado(uint8_t id, uint8_t atual) {
  return {id, "Vida", atual, atual, 0, 0, false, ""};
}

// A reading with attributes and no NVMe block, so the ATA rules apply.
Leitura ata(std::vector<Atributo> atributos) {
  Leitura l;
  l.atributos = std::move(atributos);
  return l;
}

// A reading that carries only the NVMe block, with no ATA attributes.
Leitura nvme(SaudeNvme n) {
  Leitura l;
  l.nvme = n;
  return l;
}

// Spare 100 sits above its minimum of 10 and 35 degrees is under every limit. With the defaults
// the block is healthy, so only `usado`, the warning bits and the temperature drive findings.
SaudeNvme bloco(uint8_t usado = 0, uint8_t aviso = 0, std::optional<int32_t> graus = 35) {
  SaudeNvme n;
  n.aviso_critico = aviso;
  n.temperatura = graus;
  n.reserva = 100;
  n.reserva_minima = 10;
  n.usado = usado;
  return n;
}

using Contadores = std::initializer_list<std::pair<std::optional<uint64_t> Resumo::*, uint64_t>>;

// Each listed member is assigned through its pointer-to-member. Members not listed stay empty
// optionals, which the rules read as absent from the record.
Resumo resumo_com(Contadores contadores) {
  Resumo r;
  for (auto [campo, valor] : contadores) r.*campo = valor;
  return r;
}

// The previous record, with these counters present.
std::optional<Registro> antes(Contadores contadores) {
  // Only the summary matters to the rules. `antes({})` gives a record with no counters, which the
  // cable case uses.
  return Registro{1700000000, Estado::bom, resumo_com(contadores)};
}

// "codigo:nivel" of each finding, in list order.
std::string achados_de(const Diagnostico& d) {
  // Codes joined by single spaces, so the list compares as one string with the expected text.
  std::string s;
  for (const Achado& a : d.achados) {
    if (!s.empty()) s += ' ';
    s += a.codigo + ":" + std::string(nome_de(a.nivel));
  }
  return s;
}

class Diagnosticar : public ::testing::Test {
 protected:
  // The expected literals are Portuguese, so the language must be set before each test builds its
  // texts.
  void SetUp() override { definir_idioma_atual("pt-BR"); }
};

// One row of the boundary table: a label for the trace, the inputs to `diagnosticar`, and the
// state and findings string expected back.
struct Caso {
  const char* nome;
  TipoDisco tipo;
  Leitura leitura;
  std::optional<Registro> anterior;
  Estado estado;
  const char* achados;
};

// Each pair of neighbouring rows straddles one rule. For example, 20 + 20 + 9 = 49 bad sectors
// gives three attention findings, while 20 + 20 + 10 = 50 adds `muitos_setores` at critical. An HD
// warns at 55 °C and an SSD or unknown kind at 70 °C. NVMe life warns at 90% used and turns
// critical at 97%. At 100% it becomes the attention-level `nvme_passou_da_vida`.
TEST_F(Diagnosticar, RulesFireAtTheirBoundaries) {
  const Caso casos[] = {
      {"healthy hd",
       TipoDisco::hd,
       ata({contador(5, 0), contador(194, 35)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"49 sectors: one finding per counter",
       TipoDisco::hd,
       ata({contador(5, 20), contador(197, 20), contador(198, 9)}),
       {},
       Estado::atencao,
       "realocados:atencao pendentes:atencao ilegiveis:atencao"},
      {"50 sectors: many sectors too",
       TipoDisco::hd,
       ata({contador(5, 20), contador(197, 20), contador(198, 10)}),
       {},
       Estado::critico,
       "muitos_setores:critico realocados:atencao pendentes:atencao ilegiveis:atencao"},
      {"raw bits above 32 are not counted",
       TipoDisco::hd,
       ata({contador(5, 0xFFFF00000000ull), contador(197, 0x1234'0000'0000ull)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"atual equal to limite, pre-failure",
       TipoDisco::hd,
       ata({com_limite(5, 36, 36, true)}),
       {},
       Estado::critico,
       "limite_do_fabricante:critico"},
      {"atual equal to limite, wear",
       TipoDisco::hd,
       ata({com_limite(5, 36, 36, false)}),
       {},
       Estado::atencao,
       "limite_do_fabricante:atencao"},
      {"atual one above limite",
       TipoDisco::hd,
       ata({com_limite(5, 37, 36, true)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"limite 0, 254, 255 and atual 0 are no thresholds",
       TipoDisco::hd,
       ata({com_limite(1, 0, 0, true), com_limite(3, 100, 254, true), com_limite(4, 100, 255, true),
            com_limite(7, 0, 50, true)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"nvme usado 89", TipoDisco::nvme, nvme(bloco(89)), {}, Estado::bom, "saudavel:info"},
      {"nvme usado 90", TipoDisco::nvme, nvme(bloco(90)), {}, Estado::atencao, "vida_ssd:atencao"},
      {"nvme usado 97", TipoDisco::nvme, nvme(bloco(97)), {}, Estado::critico, "vida_ssd:critico"},
      {"nvme usado 100",
       TipoDisco::nvme,
       nvme(bloco(100)),
       {},
       Estado::atencao,
       "nvme_passou_da_vida:atencao"},
      {"hd at 54", TipoDisco::hd, ata({contador(194, 54)}), {}, Estado::bom, "saudavel:info"},
      {"hd at 55",
       TipoDisco::hd,
       ata({contador(194, 55)}),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"ssd at 69", TipoDisco::ssd, ata({contador(194, 69)}), {}, Estado::bom, "saudavel:info"},
      {"ssd at 70",
       TipoDisco::ssd,
       ata({contador(194, 70)}),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"unknown kind at 70",
       TipoDisco::desconhecido,
       ata({contador(194, 70)}),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"nvme at 70",
       TipoDisco::nvme,
       nvme(bloco(0, 0, 70)),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"nvme at 40 with the temperature warning",
       TipoDisco::nvme,
       nvme(bloco(0, 2, 40)),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"194 is read before 190",
       TipoDisco::hd,
       ata({contador(190, 60), contador(194, 40)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"190 stands in for a missing 194",
       TipoDisco::hd,
       ata({contador(190, 60)}),
       {},
       Estado::atencao,
       "temperatura:atencao"},
      {"an implausible 194 hides 190",
       TipoDisco::hd,
       ata({contador(194, 0), contador(190, 60)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"drive's own alert",
       TipoDisco::hd,
       [] {
         // An otherwise clean reading, so the drive's own alert alone makes the state critical.
         Leitura l = ata({contador(5, 0)});
         l.alerta_do_disco = true;
         return l;
       }(),
       {},
       Estado::critico,
       "alerta_do_disco:critico"},
      {"nvme warning bits",
       TipoDisco::nvme,
       nvme(bloco(0, 1 | 4 | 8 | 16)),
       {},
       Estado::critico,
       "nvme_so_leitura:critico nvme_confiabilidade:critico nvme_reserva:critico "
       "nvme_backup:atencao"},
      {"nvme spare below its minimum",
       TipoDisco::nvme,
       [] {
         // Spare 9 is one below the minimum of 10.
         SaudeNvme n = bloco();
         n.reserva = 9;
         return nvme(n);
       }(),
       {},
       Estado::critico,
       "nvme_reserva:critico"},
      {"nvme spare with no minimum",
       TipoDisco::nvme,
       [] {
         // A spare of 0 against a minimum of 0 produces no finding.
         SaudeNvme n = bloco();
         n.reserva = 0;
         n.reserva_minima = 0;
         return nvme(n);
       }(),
       {},
       Estado::bom,
       "saudavel:info"},
      {"nvme media errors, no previous reading",
       TipoDisco::nvme,
       [] {
         // With no previous record, media errors are only attention.
         SaudeNvme n = bloco();
         n.erros_de_midia = 4;
         return nvme(n);
       }(),
       {},
       Estado::atencao,
       "nvme_erros_de_midia:atencao"},
      {"nvme media errors grew", TipoDisco::nvme,
       [] {
         // Four errors against 1 in the previous record count as growth, which raises the same
         // finding to critical.
         SaudeNvme n = bloco();
         n.erros_de_midia = 4;
         return nvme(n);
       }(),
       antes({{&Resumo::erros_de_midia, 1}}), Estado::critico, "nvme_erros_de_midia:critico"},
      {"spin retries on an hd",
       TipoDisco::hd,
       ata({contador(10, 2)}),
       {},
       Estado::atencao,
       "girar:atencao"},
      {"spin retries on an ssd are not judged",
       TipoDisco::ssd,
       ata({contador(10, 2)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"uncorrected errors",
       TipoDisco::hd,
       ata({contador(187, 1)}),
       {},
       Estado::atencao,
       "nao_corrigidos:atencao"},
      {"stable cable errors are only info", TipoDisco::hd, ata({contador(199, 7)}),
       antes({{&Resumo::erros_de_cabo, 7}}), Estado::bom, "saudavel:info cabo:info"},
      {"rising cable errors", TipoDisco::hd, ata({contador(199, 9)}),
       antes({{&Resumo::erros_de_cabo, 7}}), Estado::atencao, "cabo:atencao"},
      {"cable errors against a record without them", TipoDisco::hd, ata({contador(199, 9)}),
       antes({}), Estado::bom, "saudavel:info cabo:info"},
      {"hd at 34999 hours",
       TipoDisco::hd,
       ata({contador(9, 34999)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"hd at 35000 hours",
       TipoDisco::hd,
       ata({contador(9, 35000)}),
       {},
       Estado::bom,
       "saudavel:info idade:info"},
      {"ssd at 35000 hours",
       TipoDisco::ssd,
       ata({contador(9, 35000)}),
       {},
       Estado::bom,
       "saudavel:info"},
      {"ssd life from 169 when no other id holds a percentage",
       TipoDisco::ssd,
       ata({normalizado(231, 200), normalizado(169, 5)}),
       {},
       Estado::atencao,
       "vida_ssd:atencao"},
      {"sectors rising beat many sectors", TipoDisco::hd, ata({contador(5, 40), contador(197, 20)}),
       antes({{&Resumo::realocados, 37}, {&Resumo::pendentes, 20}}), Estado::critico,
       "setores_aumentando:critico realocados:atencao pendentes:atencao"},
      {"sectors that fell are no growth", TipoDisco::hd, ata({contador(5, 2)}),
       antes({{&Resumo::realocados, 5}}), Estado::atencao, "realocados:atencao"},
  };
  // `SCOPED_TRACE` names the failing row. The copy-now flag is expected exactly when the state is
  // critical.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Diagnostico d = diagnosticar(c.tipo, c.leitura, c.anterior);
    EXPECT_EQ(d.estado, c.estado);
    EXPECT_EQ(achados_de(d), c.achados);
    EXPECT_EQ(d.copiar_agora, c.estado == Estado::critico);
  }
}

// Only the low 32 bits of a raw value count. For example, 0xABCD00000003 gives 3 reallocated,
// 0x100000010 gives 16 hours and 0x2D00000023 gives 35 °C. Attribute 231 at 200 is no percentage,
// so the SSD's remaining life comes from 233 at 80.
TEST_F(Diagnosticar, SummaryCountersOfAnAtaReading) {
  Leitura l = ata({contador(5, 0xABCD'0000'0003ull), contador(197, 1), contador(198, 0),
                   contador(187, 2), contador(199, 4), contador(9, 0x1'0000'0010ull),
                   contador(194, 0x2D'0000'0023ull), normalizado(231, 200), normalizado(233, 80)});
  Resumo r = diagnosticar(TipoDisco::ssd, l, {}).resumo;
  Resumo esperado = resumo_com({{&Resumo::realocados, 3},
                                {&Resumo::pendentes, 1},
                                {&Resumo::ilegiveis, 0},
                                {&Resumo::nao_corrigidos, 2},
                                {&Resumo::erros_de_cabo, 4},
                                {&Resumo::horas, 16}});
  esperado.temperatura = 35;
  esperado.vida_restante = 80;
  EXPECT_EQ(r, esperado);
  // The same attributes on an HD yield no remaining life at all.
  EXPECT_FALSE(diagnosticar(TipoDisco::hd, l, {}).resumo.vida_restante);
}

// 2^64 media errors and an all-ones written count both clamp to the 64-bit maximum. 255% used
// clamps remaining life to 0, and a missing temperature stays unset.
TEST_F(Diagnosticar, SummaryCountersOfAnNvmeBlockSaturate) {
  SaudeNvme n = bloco(255, 0, std::nullopt);
  n.erros_de_midia = static_cast<u128>(kU64Max) + 1;
  n.horas = 1234;
  n.gravados = ~static_cast<u128>(0);
  Diagnostico d = diagnosticar(TipoDisco::nvme, nvme(n), {});
  Resumo esperado = resumo_com(
      {{&Resumo::erros_de_midia, kU64Max}, {&Resumo::horas, 1234}, {&Resumo::gravados, kU64Max}});
  esperado.vida_restante = 0;
  EXPECT_EQ(d.resumo, esperado);
  // The title carries the clamped count, not the 128-bit value.
  EXPECT_EQ(d.achados[0].titulo, frase_com_contagem("diag-nvme-erros-titulo", kU64Max));
}

// A no-data reason overrides the drive's alert and the previous record. The result is a lone info
// finding, an empty summary and no copy-now flag.
TEST_F(Diagnosticar, NoDataIgnoresTheDrivesAlert) {
  Leitura l;
  l.alerta_do_disco = true;
  l.sem_dados = "O Windows não deixou abrir o disco.";
  Diagnostico d = diagnosticar(TipoDisco::hd, l, antes({{&Resumo::realocados, 3}}));
  EXPECT_EQ(d.estado, Estado::sem_dados);
  EXPECT_EQ(achados_de(d), "sem_dados:info");
  EXPECT_EQ(d.frase, "Não foi possível ler a saúde deste disco.");
  EXPECT_EQ(d.achados[0].explicacao,
            "O Windows não deixou abrir o disco. Sem esses dados, o Kestrune não consegue dizer se "
            "o disco está bem.");
  EXPECT_EQ(d.resumo, Resumo{});
  EXPECT_FALSE(d.copiar_agora);

  // Without a reason, the explanation falls back to the generic reason phrase.
  l.sem_dados.reset();
  EXPECT_EQ(diagnosticar(TipoDisco::hd, l, {}).achados[0].explicacao,
            frase_no_idioma_atual("diag-sem-dados-explicacao",
                                  {{"motivo", frase_no_idioma_atual("diag-sem-dados-motivo")}}));
}

// Growth is summed over the counters present in both: reallocated 0→3 and pending 1→2 give 4.
TEST_F(Diagnosticar, RisingSectorsAreCountedAgainstThePreviousRecord) {
  Leitura l = ata({contador(5, 3), contador(197, 2), contador(198, 1)});
  Diagnostico d =
      diagnosticar(TipoDisco::hd, l, antes({{&Resumo::realocados, 0}, {&Resumo::pendentes, 1}}));
  ASSERT_EQ(achados_de(d),
            "setores_aumentando:critico realocados:atencao pendentes:atencao ilegiveis:atencao");
  // 3 more reallocated and 1 more pending; ilegiveis was not in the old record.
  EXPECT_EQ(d.achados[0].titulo, "Os setores com defeito aumentaram em 4 desde a última leitura");
  // A critical growth finding advises copying the data, and the headline switches to the critical
  // sentence.
  EXPECT_EQ(d.achados[0].o_que_fazer, frase_no_idioma_atual("diag-copie"));
  EXPECT_EQ(d.frase, frase_no_idioma_atual("diag-frase-critico"));
  EXPECT_EQ(d.achados[1].titulo, frase_com_contagem("diag-realocados-titulo", 3));
  EXPECT_EQ(d.achados[1].explicacao, frase_no_idioma_atual("diag-realocados-explicacao"));
  EXPECT_EQ(d.achados[1].o_que_fazer, frase_no_idioma_atual("diag-setores-fazer"));
}

// At 60 °C the HD is over its 55 °C limit. Attribute 5 at 10 against a threshold of 20 is a wear
// case. Both are attention findings, the threshold rule comes first, and the headline is its
// title.
TEST_F(Diagnosticar, AttentionHeadlineIsTheFirstAttentionFindingInRuleOrder) {
  Leitura l = ata({contador(194, 60), com_limite(5, 10, 20, false)});
  Diagnostico d = diagnosticar(TipoDisco::hd, l, {});
  ASSERT_EQ(achados_de(d), "limite_do_fabricante:atencao temperatura:atencao");
  EXPECT_EQ(d.frase, "Setores realocados atingiu o limite do fabricante");
  EXPECT_EQ(d.achados[0].explicacao,
            argumentos_do_limite(l.atributos[1], "diag-limite-explicacao-desgaste"));
  EXPECT_EQ(d.achados[0].o_que_fazer, frase_no_idioma_atual("diag-limite-fazer-desgaste"));
  EXPECT_EQ(d.achados[1].titulo, "O disco está quente (60 °C)");
  EXPECT_EQ(d.achados[1].explicacao,
            frase_no_idioma_atual("diag-quente-explicacao-hd", {{"limite", 55.0}}));
}

// Warning bits 2|1 together with a spare of 7 under its minimum of 10 yield a single spare
// finding, while bit 2 still yields the SSD temperature text.
TEST_F(Diagnosticar, TextsCarryTheirArguments) {
  SaudeNvme n = bloco(0, 2 | 1, 40);
  n.reserva = 7;
  Diagnostico d = diagnosticar(TipoDisco::nvme, nvme(n), {});
  ASSERT_EQ(achados_de(d), "nvme_reserva:critico temperatura:atencao");
  EXPECT_EQ(d.achados[0].explicacao, frase_no_idioma_atual("diag-nvme-reserva-explicacao",
                                                           {{"reserva", 7.0}, {"minima", 10.0}}));
  EXPECT_EQ(d.achados[1].explicacao,
            "SSDs trabalham bem até cerca de 70 °C. Acima disso, eles reduzem a velocidade para se "
            "proteger e se desgastam mais rápido.");

  // 97% used reads as 3% remaining.
  Diagnostico vida = diagnosticar(TipoDisco::nvme, nvme(bloco(97)), {});
  EXPECT_EQ(vida.achados[0].titulo, "Resta 3% da vida do SSD");
  EXPECT_EQ(vida.achados[0].explicacao, frase_no_idioma_atual("diag-vida-critico-explicacao"));

  // Past 100%, the title shows the used percentage and remaining life clamps to 0.
  Diagnostico gasto = diagnosticar(TipoDisco::nvme, nvme(bloco(130)), {});
  EXPECT_EQ(gasto.achados[0].titulo, "O SSD já usou 130% da vida prevista");
  EXPECT_EQ(gasto.resumo.vida_restante, 0);

  // Age alone is info, so the headline stays healthy and the healthy finding comes before the age
  // one.
  Diagnostico velho = diagnosticar(TipoDisco::hd, ata({contador(9, 41000)}), {});
  EXPECT_EQ(velho.frase, frase_no_idioma_atual("diag-frase-bom"));
  EXPECT_EQ(velho.achados[0].titulo, frase_no_idioma_atual("diag-saudavel-titulo"));
  EXPECT_EQ(velho.achados[1].titulo, frase_com_contagem("diag-idade-titulo", 41000));
}

// The sort puts critical before attention before info, and findings of equal level keep their
// input order. The twenty extra attention findings must come out in the numeric order they went
// in.
TEST(OrdenarAchados, MostSevereFirstKeepingTheOrderOfEquals) {
  std::vector<Achado> achados;
  auto achar = [&](std::string codigo, Nivel nivel) {
    achados.push_back({std::move(codigo), nivel, "", "", ""});
  };
  achar("a", Nivel::info);
  achar("b", Nivel::atencao);
  achar("c", Nivel::critico);
  achar("d", Nivel::atencao);
  achar("e", Nivel::info);
  achar("f", Nivel::critico);
  std::string atencao;
  for (int i = 0; i < 20; ++i) {
    achar("g" + std::to_string(i), Nivel::atencao);
    atencao += "g" + std::to_string(i) + " ";
  }
  ordenar_achados(achados);
  std::string ordem;
  for (const Achado& a : achados) ordem += a.codigo + " ";
  EXPECT_EQ(ordem, "c f b d " + atencao + "a e ");
}

}  // namespace
}  // namespace saude
