/*
 * Drives disco_linux devices over a simulated SAT unit (UnidadeSat) that keeps the command blocks
 * and NVMe log requests it receives, so each test can check both the reply the engine sees and
 * what reached the unit. Helpers build raw requests with literal offsets and push them through the
 * same controlar entry the engine uses. The cases cover the ATA and NVMe health paths, the refusal
 * of everything but the four read commands, the access check that comes before the form check,
 * errno translation, and reading ATA registers out of both sense formats.
 */
#include "linux_dispositivo.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "ata.hpp"
#include "maquina.hpp"
#include "nvme.hpp"
#include "predicao.hpp"
#include "unidade_sat_test.hpp"

namespace saude::linux_ {
namespace {

// Handles opened with both bits can reach the unit; the access-0 tests open with none.
constexpr uint32_t kLeituraEscrita = kAcessoLeitura | kAcessoEscrita;

// Only the bus number varies between tests; AcessoZeroSoRespondeAIdentidade reads 11 back from the
// identity reply.
DescricaoDoDisco descricao(uint32_t barramento) {
  DescricaoDoDisco d;
  d.nome = "sda";
  d.produto = "Disco";
  d.serie = "S1";
  d.barramento = barramento;
  d.rotacional = true;
  d.bytes = 1ull << 30;
  d.aceita_comandos = true;
  return d;
}

// Returns the device with a raw pointer to its unit, taken before ownership moves into
// disco_linux, so a test can inspect the recorded blocks afterwards. The pointer is valid only
// while the device lives. preparar adjusts the unit before it is handed over.
std::pair<std::unique_ptr<Dispositivo>, UnidadeSat*> abrir_sata(
    std::function<void(UnidadeSat&)> preparar = {}) {
  auto unidade = std::make_unique<UnidadeSat>();
  // Attribute 5 has raw value 7 and a threshold of 10 from the limits page, which the first test
  // reads back. Attribute 194 has no threshold entry.
  unidade->dados = simulada::pagina_de_atributos({{5, 0x33, 100, 100, 7}, {194, 0x22, 64, 50, 36}});
  unidade->limites = simulada::pagina_de_limites({{5, 10}});
  unidade->identify = simulada::pagina_de_identify({"Disco Rapido 2TB", "WD-1", "01.01A01", 7200});
  if (preparar) preparar(*unidade);
  auto* p = unidade.get();
  return {disco_linux(descricao(11), kLeituraEscrita, std::move(unidade)), p};
}

TEST(DispositivoLinux, MotorLeUmDiscoSataPelaTraducaoSat) {
  // There are four runs, one for each sense format with and without a failing drive, because the
  // verdict must come through the registers in either format.
  for (bool sense_descritor : {true, false}) {
    for (bool falhando : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "descritor=" << sense_descritor << " falhando=" << falhando);
      auto [dispositivo, unidade] = abrir_sata([&](UnidadeSat& u) {
        u.sense_descritor = sense_descritor;
        u.falhando = falhando;
      });
      Disco disco;
      disco.barramento = Barramento::sata;
      const Leitura leitura = ler_saude_ata(*dispositivo, disco);
      ASSERT_EQ(leitura.atributos.size(), 2u);
      EXPECT_EQ(leitura.atributos[0].bruto, 7u);
      EXPECT_EQ(leitura.atributos[0].limite, 10);
      EXPECT_EQ(leitura.atributos[1].id, 194);
      EXPECT_EQ(disco.rpm, 7200);
      // The verdict comes from RETURN STATUS, sent as a non-data command with CK_COND.
      EXPECT_EQ(leitura.alerta_do_disco, falhando);
      // There are four blocks for the four commands. The first and fourth are checked byte for
      // byte, and the fourth is the same block
      // RetornoDeStatusPelaPassagemScsiDevolveOSenseDoDispositivo sends by hand.
      ASSERT_EQ(unidade->cdbs.size(), 4u);
      EXPECT_EQ(unidade->cdbs[0], (std::vector<uint8_t>{0x85, 0x08, 0x0E, 0, 0xD0, 0, 1, 0, 1, 0,
                                                        0x4F, 0, 0xC2, 0xA0, 0xB0, 0}));
      EXPECT_EQ(unidade->cdbs[3], (std::vector<uint8_t>{0x85, 0x06, 0x20, 0, 0xDA, 0, 1, 0, 1, 0,
                                                        0x4F, 0, 0xC2, 0xA0, 0xB0, 0}));
    }
  }
}

TEST(DispositivoLinux, DriveQueAbortaNaoEntregaBlocoEmNenhumTransporte) {
  // With its data page removed, the unit cannot answer kLerDadosSmart, so every transport must
  // report failure rather than hand back a block.
  auto [dispositivo, unidade] = abrir_sata([](UnidadeSat& u) { u.dados.reset(); });
  for (auto transporte : kTransportes) EXPECT_FALSE(transporte(*dispositivo, kLerDadosSmart));
  // The SCSI transport tries the 16-byte block, then the 12-byte one.
  ASSERT_EQ(unidade->cdbs.size(), 4u);
  EXPECT_EQ(unidade->cdbs[3].size(), 12u);
  EXPECT_EQ(unidade->cdbs[3][0], 0xA1);
}

// Raw requests laid out with literal offsets: the engine never sends these.
std::vector<uint8_t> scsi_com_cdb(std::vector<uint8_t> cdb) {
  // The buffer is a 56-byte header, 4 bytes, 32 of sense and 512 of data. b[32] = 60 and b[24] =
  // 92 match that layout: sense starts at 60 and data at 60 + 32 = 92.
  std::vector<uint8_t> b(56 + 4 + 32 + 512, 0);
  b[0] = 56, b[6] = static_cast<uint8_t>(cdb.size()), b[7] = 32, b[8] = 1;
  b[13] = 2;   // 512 bytes
  b[16] = 10;  // seconds
  b[24] = 92, b[32] = 60;
  std::copy(cdb.begin(), cdb.end(), b.begin() + 36);
  return b;
}

// This is a 32-byte request with the data length little-endian in its first two bytes, then seven
// register bytes from offset 4, features first and command last.
std::vector<uint8_t> smart_com(uint8_t recursos, uint8_t comando, uint32_t tamanho) {
  std::vector<uint8_t> b(32, 0);
  b[0] = static_cast<uint8_t>(tamanho), b[1] = static_cast<uint8_t>(tamanho >> 8);
  const uint8_t regs[] = {recursos, 1, 1, 0x4F, 0xC2, 0xA0, comando};
  std::copy(std::begin(regs), std::end(regs), b.begin() + 4);
  return b;
}

// The same seven register bytes go at offset 40 of a 568-byte request.
std::vector<uint8_t> ata_com(uint8_t recursos, uint8_t comando) {
  std::vector<uint8_t> b(568, 0);
  b[0] = 48, b[2] = 3, b[9] = 2, b[12] = 10, b[24] = 52;
  const uint8_t regs[] = {recursos, 1, 1, 0x4F, 0xC2, 0xA0, comando};
  std::copy(std::begin(regs), std::end(regs), b.begin() + 40);
  return b;
}

TEST(DispositivoLinux, SoOsQuatroComandosDeLeituraChegamAoDispositivo) {
  struct Caso {
    const char* nome;
    uint32_t codigo;
    std::vector<uint8_t> entrada;
  };
  // Each case is something other than the four permitted reads, and each must be refused with 87
  // before any block reaches the unit.
  const Caso recusados[] = {
      {"READ(10)", 0x4D004, scsi_com_cdb({0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0})},
      {"WRITE(10)", 0x4D004, scsi_com_cdb({0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0})},
      {"SMART WRITE LOG (16)", 0x4D004,
       scsi_com_cdb({0x85, 0x0A, 0x06, 0, 0xD6, 0, 1, 0, 1, 0, 0x4F, 0, 0xC2, 0xA0, 0xB0, 0})},
      {"WRITE DMA (12)", 0x4D004,
       scsi_com_cdb({0xA1, 0x0C, 0x06, 0, 1, 0, 0, 0, 0xA0, 0xCA, 0, 0})},
      {"SMART EXECUTE OFF-LINE", 0x7C088, smart_com(0xD4, 0xB0, 512)},
      {"SMART ENABLE OPERATIONS", 0x7C084, smart_com(0xD8, 0xB0, 0)},
      {"SECURITY ERASE UNIT", 0x4D02C, ata_com(0, 0xF4)},
      {"DOWNLOAD MICROCODE", 0x4D02C, ata_com(3, 0x92)},
  };
  for (const auto& c : recusados) {
    // Each case gets a fresh device, so an empty cdbs proves that this request sent nothing.
    auto [dispositivo, unidade] = abrir_sata();
    std::vector<uint8_t> saida(1024, 0);
    auto r = dispositivo->controlar(c.codigo, c.entrada, saida);
    ASSERT_FALSE(r) << c.nome;
    EXPECT_EQ(r.erro().codigo, kErroParametro) << c.nome;
    EXPECT_TRUE(unidade->cdbs.empty()) << c.nome;
  }
}

TEST(DispositivoLinux, RetornoDeStatusPelaPassagemScsiDevolveOSenseDoDispositivo) {
  // With falhando set, the unit answers with CHECK CONDITION. The raw pass-through returns that
  // status and the sense in the caller's buffer instead of failing the call.
  auto [dispositivo, unidade] = abrir_sata([](UnidadeSat& u) { u.falhando = true; });
  std::vector<uint8_t> saida(56 + 4 + 32 + 512, 0);
  auto entrada =
      scsi_com_cdb({0x85, 0x06, 0x20, 0, 0xDA, 0, 1, 0, 1, 0, 0x4F, 0, 0xC2, 0xA0, 0xB0, 0});
  ASSERT_TRUE(dispositivo->controlar(0x4D004, entrada, saida));
  EXPECT_EQ(saida[2], 0x02);  // CHECK CONDITION
  const auto regs = registros_do_sense(std::span(saida).subspan(60, 32));
  ASSERT_TRUE(regs);
  // With falhando set, the two LBA bytes come back as F4h and 2Ch rather than the 4Fh and C2h
  // placed in the block; the fixed-format case below uses the same values.
  EXPECT_EQ(regs->lba_medio, 0xF4);
  EXPECT_EQ(regs->lba_alto, 0x2C);
}

TEST(DispositivoLinux, ErrosDoSgioViramCodigosDoWindows) {
  // An SG_IO failure goes through the table in linux_erros.cpp. ENOTTY maps to 1, EPERM to 5 and
  // EINVAL to 87, and EIO falls to the default, 1117.
  const std::pair<int, uint32_t> casos[] = {{ENOTTY, 1}, {EPERM, 5}, {EIO, 1117}, {EINVAL, 87}};
  for (auto [numero, codigo] : casos) {
    auto [dispositivo, unidade] = abrir_sata([n = numero](UnidadeSat& u) { u.erro_do_sgio = n; });
    std::vector<uint8_t> saida(528, 0);
    auto r = dispositivo->controlar(0x7C088, smart_com(0xD0, 0xB0, 512), saida);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erro().codigo, codigo) << numero;
  }
}

TEST(DispositivoLinux, NvmeLeOLogDeSaudeEPreveFalhaPeloAvisoCritico) {
  auto unidade = std::make_unique<UnidadeSat>();
  // 300 K reads back as 27 degrees (300 − 273), and one data unit reads back as 512000, that is
  // 1000 units of 512 bytes.
  unidade->log_nvme_pagina = simulada::pagina_nvme(
      {.aviso_critico = 0x04, .temperatura_k = 300, .reserva = 100, .unidades_lidas = 1});
  auto* u = unidade.get();
  auto dispositivo = disco_linux(descricao(17), kLeituraEscrita, std::move(unidade));
  const Leitura leitura = ler_saude_nvme(*dispositivo);
  ASSERT_TRUE(leitura.nvme);
  EXPECT_EQ(leitura.nvme->aviso_critico, 0x04);
  EXPECT_EQ(leitura.nvme->temperatura, 27);
  EXPECT_EQ(leitura.nvme->lidos, 512000u);
  EXPECT_EQ(predicao_de_falha(*dispositivo), true);
  // Log page 2 is fetched twice, 512 bytes each time: once for the reading and once for the
  // prediction. No SG_IO block is sent, because NVMe goes through log_nvme.
  EXPECT_EQ(u->logs, (std::vector<std::pair<uint8_t, size_t>>{{2, 512}, {2, 512}}));
  EXPECT_TRUE(u->cdbs.empty());
}

// A virtio disk is never opened for health commands: its handle has no device.
TEST(DispositivoLinux, DiscoSemComandosDaOMotivoDoBarramento) {
  auto dispositivo = disco_linux(descricao(14), kLeituraEscrita, nullptr);
  Disco disco;
  disco.barramento = Barramento::virtual_;
  // The handle has no channel, so nothing can be sent. Even so, the alert stays false and the
  // reading carries a reason instead of an error.
  const Leitura leitura = ler_saude_ata(*dispositivo, disco);
  EXPECT_TRUE(leitura.atributos.empty());
  EXPECT_FALSE(leitura.alerta_do_disco);
  ASSERT_TRUE(leitura.motivo);
  EXPECT_EQ(leitura.motivo->chave, "motivo-virtual");
}

TEST(DispositivoLinux, AcessoZeroSoRespondeAIdentidade) {
  // Access 0 with no channel answers only the identity query, and BusType at byte 28 comes from
  // the description's bus. Health controls and raw reads get access denied.
  auto dispositivo = disco_linux(descricao(11), 0, nullptr);
  std::vector<uint8_t> consulta(12, 0), saida(1024, 0);
  auto r = dispositivo->controlar(0x2D1400, consulta, saida);
  ASSERT_TRUE(r);
  EXPECT_EQ(saida[28], 11);  // BusType
  std::vector<uint8_t> smart(528, 0);
  auto s = dispositivo->controlar(0x7C088, smart_com(0xD0, 0xB0, 512), smart);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.erro().codigo, kErroAcessoNegado);
  std::vector<uint8_t> bloco(512);
  EXPECT_EQ(dispositivo->ler(0, bloco).erro().codigo, kErroAcessoNegado);
}

// As on the simulated machine, the access is checked first: a malformed health
// request on a handle opened with access 0 is refused for the access, and only a
// handle with the access gets to the request's form.
TEST(DispositivoLinux, AcessoEVerificadoAntesDaForma) {
  std::vector<uint8_t> consulta_nvme(12, 0);
  consulta_nvme[0] = 50;  // StorageDeviceProtocolSpecificProperty, without its protocol data
  const struct {
    const char* nome;
    uint32_t codigo;
    std::vector<uint8_t> entrada;
  } casos[] = {
      {"SMART EXECUTE OFF-LINE", 0x7C088, smart_com(0xD4, 0xB0, 512)},
      {"SMART too short", 0x7C088, std::vector<uint8_t>(8, 0)},
      {"NVMe health log", 0x2D1400, consulta_nvme},
      {"length with input", 0x7405C, {1}},
  };
  for (const auto& c : casos) {
    std::vector<uint8_t> saida(1024, 0);
    auto sem_acesso = disco_linux(descricao(11), 0, nullptr);
    auto r = sem_acesso->controlar(c.codigo, c.entrada, saida);
    ASSERT_FALSE(r) << c.nome;
    EXPECT_EQ(r.erro().codigo, kErroAcessoNegado) << c.nome;

    // With access, each case fails on its form with 87, and neither blocks nor log requests reach
    // the unit.
    auto [com_acesso, unidade] = abrir_sata();
    r = com_acesso->controlar(c.codigo, c.entrada, saida);
    ASSERT_FALSE(r) << c.nome;
    EXPECT_EQ(r.erro().codigo, kErroParametro) << c.nome;
    EXPECT_TRUE(unidade->cdbs.empty() && unidade->logs.empty()) << c.nome;
  }
}

TEST(DispositivoLinux, SenseComRegistrosAtaNosDoisFormatos) {
  std::vector<uint8_t> descritor(32, 0);
  // A first descriptor of another kind, then the ATA Status Return one.
  descritor[0] = 0x72, descritor[1] = 1, descritor[7] = 4 + 14;
  descritor[8] = 0x00, descritor[9] = 2;
  descritor[12] = 0x09, descritor[13] = 0x0C, descritor[15] = 0x04, descritor[17] = 1,
  descritor[19] = 2, descritor[21] = 0x4F, descritor[23] = 0xC2, descritor[24] = 0xA0,
  descritor[25] = 0x50;
  // The registers come from the odd bytes 15 to 23, then bytes 24 and 25: error 04h, count 1, LBA
  // 2/4Fh/C2h, device A0h, status 50h.
  EXPECT_EQ(registros_do_sense(descritor), (RegistrosAta{0x04, 1, 2, 0x4F, 0xC2, 0xA0, 0x50}));

  std::vector<uint8_t> fixo(18, 0);
  // This is fixed format (70h) with ASC/ASCQ 00h/1Dh at bytes 12 and 13. The registers are read
  // from byte 3 (error), 4 (status), 5 (device), 6 (count) and 9 to 11 (LBA low, mid and high).
  fixo[0] = 0x70, fixo[2] = 1, fixo[3] = 0, fixo[4] = 0x50, fixo[5] = 0xA0, fixo[6] = 1;
  fixo[9] = 1, fixo[10] = 0xF4, fixo[11] = 0x2C, fixo[12] = 0x00, fixo[13] = 0x1D;
  EXPECT_EQ(registros_do_sense(fixo), (RegistrosAta{0, 1, 1, 0xF4, 0x2C, 0xA0, 0x50}));

  // Fixed sense of another condition (invalid opcode) carries no registers.
  fixo[2] = 0x05, fixo[12] = 0x20, fixo[13] = 0x00;
  EXPECT_FALSE(registros_do_sense(fixo));
  // Empty sense data also yields no registers.
  EXPECT_FALSE(registros_do_sense({}));
}

}  // namespace
}  // namespace saude::linux_
