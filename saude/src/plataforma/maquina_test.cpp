/*
 * Tests for turning a JSON machine description into a simulated machine, and for the byte pages
 * built from its parts. The error cases feed JSON through maquina_de_json and check that each
 * message starts with the JSON path of the offending member, then the rule that was broken. The
 * default case checks what a minimal disk leaves unset. The page cases check the offsets, byte
 * order and checksum byte of the SMART, IDENTIFY and NVMe pages. The file cases check that
 * carregar_maquina puts the file name in front of its errors, and that every shipped fixture and
 * the demo load.
 */
#include "maquina.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace saude::simulada {
namespace {

// Returns "(loaded)" when the JSON loads. No expected message starts with that text, so a case
// that should have failed shows what happened instead.
std::string erro_de(std::string_view json) {
  auto m = maquina_de_json(json);
  return m ? "(loaded)" : m.erro();
}

// A machine of one valid disk 0 with the members `extra` added to it.
std::string com_disco(std::string_view extra) {
  // `extra` is spliced in after descritor's closing brace, so it must begin with a comma. For
  // example, com_disco(R"(,"ata":{})") gives
  // {"discos":[{"numero":0,"descritor":{"barramento":11},"ata":{}}]}.
  return R"({"discos":[{"numero":0,"descritor":{"barramento":11})" + std::string(extra) + "}]}";
}

// Messages are matched by prefix only. Some cases are built to pass one check and reach the next
// one: the identify_hex value is 1023 zeros and an 'x', the right length of 1024, so the hex-digit
// check is what fails. The bruto value 281474976710656 is 2^48, one past the largest that fits the
// six raw bytes of an attribute slot. The unidades_lidas text is 2^128.
TEST(Maquina, RecusaNomeandoOLugarNoArquivo) {
  const struct {
    std::string json;
    std::string erro;
  } casos[] = {
      {R"({"discos":[{"numero":0,"descritor":{"produtoo":"X","barramento":11}}]})",
       R"(discos[0].descritor: unknown key "produtoo" (known: fornecedor, produto, revisao, )"
       R"(serie, removivel, barramento))"},
      {R"({"admin":"sim"})", "admin: expected true or false, got string"},
      {R"({"discos":[{"numero":-1,"descritor":{"barramento":11}}]})",
       "discos[0].numero: expected an unsigned integer, got a negative, fractional or too large "
       "number"},
      {R"({"discos":[{"descritor":{"barramento":11}}]})", R"(discos[0]: missing key "numero")"},
      {com_disco(R"(,"ata":{"dados_hex":"00ff"})"),
       "discos[0].ata.dados_hex: expected 1024 hex digits (512 bytes), got 4"},
      {com_disco(R"(,"ata":{"identify_hex":")" + std::string(1023, '0') + "x\"}"),
       "discos[0].ata.identify_hex: not a hex digit: 'x'"},
      {com_disco(R"(,"ata":{"dados_hex":"","atributos":[]})"),
       R"(discos[0].ata: "dados_hex" and "atributos" are exclusive)"},
      {com_disco(R"(,"nvme_hex":"","nvme":{})"),
       R"(discos[0]: "nvme_hex" and "nvme" are exclusive)"},
      {com_disco(
           R"(,"ata":{"atributos":[{"id":5,"flags":0,"atual":1,"pior":1,"bruto":281474976710656}]})"),
       "discos[0].ata.atributos[0].bruto: must be at most 281474976710655"},
      {com_disco(R"(,"ata":{"atributos":[{"id":256,"flags":0,"atual":1,"pior":1,"bruto":0}]})"),
       "discos[0].ata.atributos[0].id: must be at most 255"},
      {com_disco(R"(,"ata":{"identify":{"serie":"123456789012345678901"}})"),
       "discos[0].ata.identify.serie: longer than 20 bytes"},
      {com_disco(R"(,"ata":{"transportes":["smart","sata"]})"),
       R"(discos[0].ata.transportes[1]: unknown transport "sata" (known: smart, ata, scsi16, scsi12))"},
      {com_disco(R"(,"ata":{"status":"bom"})"),
       R"(discos[0].ata.status: expected "ok", "falhando" or null)"},
      {com_disco(R"(,"nvme":{"unidades_lidas":"340282366920938463463374607431768211456"})"),
       "discos[0].nvme.unidades_lidas: does not fit in 128 bits"},
      {com_disco(R"(,"superficie":{"lentos":[[0,1048576]]})"),
       "discos[0].superficie.lentos[0]: expected [start, end, milliseconds]"},
      {com_disco(R"(,"superficie":{"erros":[[512,512]]})"),
       "discos[0].superficie.erros[0]: the start must be below the end"},
      {com_disco(R"(,"respostas":{"extents":{"erro":1}})"),
       R"(discos[0].respostas: unknown key "extents")"},
      {com_disco(R"(,"respostas":{"smart":{"erro":"31"}})"),
       "discos[0].respostas.smart.erro: expected an unsigned integer, got string"},
      {R"({"volumes":[{"letra":"c"}]})", "volumes[0].letra: expected one upper-case letter A to Z"},
      {R"({"volumes":[{"letra":"C"},{"letra":"C"}]})",
       "volumes[1].letra: repeats an earlier entry"},
      {R"({"discos":[{"numero":2,"descritor":{"barramento":1}},{"numero":2,"descritor":{"barramento":1}}]})",
       "discos[1].numero: repeats an earlier entry"},
      {R"({"discos":{}})", "discos: expected an array, got object"},
      {"{\"admin\":true,}", "not valid JSON"},
      {R"({"agora": 1e400})", "agora: a number beyond the range of a double: 1e400"},
      {R"({"escala_de_tempo": -0.5})", "escala_de_tempo: must be from 0 to 1000"},
      {R"({"escala_de_tempo": "1"})", "escala_de_tempo: expected a number, got string"},
      {com_disco(R"(,"superficie":{"ms_por_mib":1000.5})"),
       "discos[0].superficie.ms_por_mib: must be from 0 to 1000"},
      {com_disco(R"(,"superficie":{"busca_ms":null})"),
       "discos[0].superficie.busca_ms: expected a number, got null"},
      {com_disco(R"(,"ata":{"atributos":[{"id":5},{"id":9,"bruto":-1e999}]})"),
       "discos[0].ata.atributos[1].bruto: a number beyond the range of a double: -1e999"},
  };
  // erro_de is called a second time so that a failure shows the actual message next to the JSON
  // that caused it.
  for (const auto& c : casos) {
    EXPECT_TRUE(erro_de(c.json).starts_with(c.erro)) << c.json << "\n  gave: " << erro_de(c.json);
  }
}

// A disk with only numero and descritor. It checks that admin defaults to true, time scaling to 0,
// every optional section to absent, tamanho to 0, and the surface to 5 ms per MiB with no seek
// time.
TEST(Maquina, ValoresPadraoDeUmDiscoMinimo) {
  auto m = maquina_de_json(R"({"discos":[{"numero":4,"descritor":{"barramento":7}}]})");
  ASSERT_TRUE(m) << m.erro();
  EXPECT_TRUE(m.valor().admin);
  EXPECT_FALSE(m.valor().agora);
  EXPECT_EQ(m.valor().escala_de_tempo, 0);
  const auto& d = m.valor().discos.at(0);
  EXPECT_FALSE(d.descritor.produto);
  EXPECT_FALSE(d.penalidade_de_busca);
  EXPECT_FALSE(d.predicao);
  EXPECT_FALSE(d.ata);
  EXPECT_FALSE(d.nvme);
  EXPECT_EQ(d.tamanho, 0);
  EXPECT_EQ(d.superficie.ms_por_mib, 5);
  EXPECT_EQ(d.superficie.busca_ms, 0);
}

// 2^64-1 is given as a JSON number and 2^128-1 as a decimal string. In the page, unidades_lidas
// fills bytes 32..47 little-endian: its low 8 bytes are 0xFF and its high 8 are zero. Reading the
// number through a double would round it to 2^64 and set byte 40 instead. unidades_gravadas fills
// all of 48..63.
TEST(Maquina, ContadoresDe128BitsPorTextoOuNumero) {
  auto m = maquina_de_json(com_disco(
      R"(,"nvme":{"unidades_lidas":18446744073709551615,"unidades_gravadas":"340282366920938463463374607431768211455"})"));
  ASSERT_TRUE(m) << m.erro();
  const auto& p = *m.valor().discos[0].nvme;
  EXPECT_TRUE(std::all_of(p.begin() + 32, p.begin() + 40, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(std::all_of(p.begin() + 40, p.begin() + 48, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(p.begin() + 48, p.begin() + 64, [](uint8_t b) { return b == 0xFF; }));
}

// Slots begin at byte 2 and are 12 bytes long, so slot 2 begins at 26. Flags 0x0033 are stored low
// byte first, and the raw value 0x0102030405 takes six bytes low-first, followed by a zero byte.
// The all-zero middle entry keeps its own slot, leaving byte 14 at 0.
TEST(Maquina, PaginaDeAtributosComoODriveAEnvia) {
  const auto p = pagina_de_atributos(
      {{5, 0x0033, 100, 99, 0x0102030405}, {0, 0, 0, 0, 0}, {194, 0x22, 64, 50, 36}});
  EXPECT_EQ(p[0], 0x10);  // revision
  const uint8_t slot0[] = {5, 0x33, 0x00, 100, 99, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0};
  EXPECT_TRUE(std::equal(std::begin(slot0), std::end(slot0), p.begin() + 2));
  EXPECT_EQ(p[14], 0);  // an empty slot stays where it was put
  EXPECT_EQ(p[26], 194);
  EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0u) % 256, 0u);  // checksum byte
}

// A threshold slot holds the id and then the limit. The second entry lands in slot 1 at byte 14,
// and the page sums to 0 mod 256 like the attribute page.
TEST(Maquina, PaginaDeLimites) {
  const auto p = pagina_de_limites({{5, 10}, {197, 0}});
  EXPECT_EQ(p[2], 5);
  EXPECT_EQ(p[3], 10);
  EXPECT_EQ(p[14], 197);
  EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0u) % 256, 0u);
}

// The arguments give "AB" to the model field at word 27, "SN1" to the serial at word 10 and "FW"
// to the firmware at word 23. Each word swaps its two characters: "SN1 " becomes N,S then blank,1.
// The rotation 7200 sits at word 217, low byte first, and 0xA5 is the signature byte at 510.
TEST(Maquina, IdentifyTrocaOsBytesDeCadaPalavra) {
  const auto p = pagina_de_identify({"AB", "SN1", "FW", 7200});
  // Word 27: high byte 'A', low byte 'B'; the rest of the field is blanks.
  EXPECT_EQ(p[54], 'B');
  EXPECT_EQ(p[55], 'A');
  EXPECT_EQ(p[56], ' ');
  EXPECT_EQ(p[20], 'N');  // serial, word 10
  EXPECT_EQ(p[21], 'S');
  EXPECT_EQ(p[22], ' ');
  EXPECT_EQ(p[23], '1');
  EXPECT_EQ(p[46], 'W');  // firmware, word 23
  EXPECT_EQ(p[47], 'F');
  EXPECT_EQ(p[434] | p[435] << 8, 7200);
  EXPECT_EQ(p[510], 0xA5);
  EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0u) % 256, 0u);
}

// A 16-bit temperature of 0x0136 is stored as 0x36 then 0x01. horas = 2^64 puts a 1 in byte 8 of
// its 16-byte counter at 128, that is byte 136.
TEST(Maquina, PaginaNvmeNosDeslocamentosDaNorma) {
  NvmeSimulado n;
  n.aviso_critico = 0x04;
  n.temperatura_k = 0x0136;
  n.reserva = 100;
  n.reserva_minima = 10;
  n.usado = 255;
  n.unidades_lidas = 1;
  n.horas = u128{1} << 64;
  n.minutos_critico = 7;
  const auto p = pagina_nvme(n);
  EXPECT_EQ(p[0], 0x04);
  EXPECT_EQ(p[1], 0x36);
  EXPECT_EQ(p[2], 0x01);
  EXPECT_EQ(p[3], 100);
  EXPECT_EQ(p[4], 10);
  EXPECT_EQ(p[5], 255);
  EXPECT_EQ(p[32], 1);
  EXPECT_EQ(p[128 + 8], 1);
  EXPECT_EQ(p[196], 7);
}

// The fixture's error must be the path, then ": ", then the same in-file message that
// maquina_de_json gives. A path that cannot be opened gives only "<path>: cannot be read".
TEST(Maquina, ErroDeArquivoComecaPeloNome) {
  const std::string f = KESTRUNE_FIXTURES "/maquinas/chave_errada.json";
  auto m = carregar_maquina(f);
  ASSERT_FALSE(m);
  EXPECT_EQ(m.erro(), f + R"(: discos[0].descritor: unknown key "produtoo" (known: fornecedor, )"
                          R"(produto, revisao, serie, removivel, barramento))");
  EXPECT_EQ(carregar_maquina("/nao/existe.json").erro(), "/nao/existe.json: cannot be read");
}

// A fixture or demo that no longer loads would make its tests test nothing.
TEST(Maquina, TodasAsMaquinasEntreguesCarregam) {
  // Every file in the fixtures folder is loaded, in any order, except the one kept on purpose to
  // fail, plus the demo machine.
  std::vector<std::filesystem::path> arquivos{KESTRUNE_RAIZ "/exemplos/maquina-demo.json"};
  for (const auto& e : std::filesystem::directory_iterator(KESTRUNE_FIXTURES "/maquinas")) {
    if (e.path().filename() != "chave_errada.json") arquivos.push_back(e.path());
  }
  for (const auto& a : arquivos) {
    auto m = carregar_maquina(a.string());
    EXPECT_TRUE(m) << m.erro();
  }
}

}  // namespace
}  // namespace saude::simulada
