/*
 * Tests the ATA health reading against a fake device that records every control it receives and
 * answers from a script. The first group pins the request buffers byte by byte for each control
 * code. The next group checks each transport's success rule: full reply size, status register,
 * sense format, and all-zero data. The last groups check transport order, the verdict fallback,
 * threshold lookup, IDENTIFY text decoding and how identity data updates a Disco.
 */
#include "ata.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dispositivo_falso_test.hpp"
#include "saude/atributos.hpp"

namespace saude {
namespace {

using teste::Bytes;
using teste::DiscoAtaFalso;
using teste::Pedido;
using teste::Resposta;
using ::testing::ElementsAre;

// A device that answers every request with `r` and keeps what it was sent.
struct Sonda {
  // Shared with the fake device so the test can read, after the call, every request it sent in
  // order.
  std::shared_ptr<teste::Diario> diario = std::make_shared<teste::Diario>();
  teste::DispositivoFalso dispositivo;
  explicit Sonda(teste::Roteiro roteiro) : dispositivo(std::move(roteiro), diario) {}
  // Wraps a fixed answer in a script that returns it for every request, whatever was asked.
  explicit Sonda(Resposta r) : Sonda([r](const Pedido&) { return r; }) {}
  const Pedido& pedido(size_t i = 0) const { return diario->pedidos.at(i); }
};

Bytes pagina_cheia(uint8_t byte) {
  return Bytes(512, byte);
}

// --- requests, byte by byte ---

TEST(AtaPedidos, SmartReceiveSendsTheTaskFileInASendCmdInParams) {
  // A returned count of 528 meets ata_por_smart's whole-reply rule, though only the request is
  // checked here.
  Sonda s(Resposta{.devolvidos = 528});
  ata_por_smart(s.dispositivo, kLerLimitesSmart);
  Bytes esperado(32, 0);
  // The little-endian buffer size of 512 in the first four bytes, followed by the eight register
  // bytes at offset 4 with device/head 0xA0.
  esperado[0] = 0x00, esperado[1] = 0x02;  // cBufferSize 512
  const Bytes registros = {0xD1, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0, 0x00};
  std::copy(registros.begin(), registros.end(), esperado.begin() + 4);
  // The control code of SMART_RCV_DRIVE_DATA, the one ata_por_smart sends.
  EXPECT_EQ(s.pedido().codigo, 0x7C088u);
  EXPECT_EQ(s.pedido().entrada, esperado);
}

TEST(AtaPedidos, ReturnStatusHasNoDataBuffer) {
  // The fake answers on the SMART control by default, so the winner is position 0 and the last
  // request is RETURN STATUS.
  DiscoAtaFalso disco;  // answers smart, so RETURN STATUS follows
  Sonda s(teste::roteiro_ata(disco));
  Disco d;
  ler_saude_ata(s.dispositivo, d);
  const Pedido& status = s.diario->pedidos.back();
  // The code of SMART_SEND_DRIVE_COMMAND, which status_smart uses.
  ASSERT_EQ(status.codigo, 0x7C084u);
  Bytes esperado(32, 0);
  const Bytes registros = {0xDA, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0, 0x00};
  std::copy(registros.begin(), registros.end(), esperado.begin() + 4);
  // The size field stays 0 here, unlike the reads, because entrada_smart is given 0 for RETURN
  // STATUS.
  EXPECT_EQ(status.entrada, esperado);
}

TEST(AtaPedidos, AtaPassThroughBuffer) {
  Sonda s(Resposta{});
  ata_por_passthrough(s.dispositivo, kIdentificar);
  const Bytes& e = s.pedido().entrada;
  // The code of IOCTL_ATA_PASS_THROUGH, and a 568-byte buffer whose data area starts at offset 52.
  ASSERT_EQ(s.pedido().codigo, 0x4D02Cu);
  ASSERT_EQ(e.size(), 568u);
  Bytes cabecalho(52, 0);
  cabecalho[0] = 48;                         // Length
  // The value 3 is the two flags kDrdyRequerido | kDadosEntrando combined.
  cabecalho[2] = 3;                          // DRDY required, data in
  cabecalho[8] = 0x00, cabecalho[9] = 0x02;  // DataTransferLength 512
  cabecalho[12] = 10;                        // TimeOutValue
  cabecalho[24] = 52;                        // DataBufferOffset (8 bytes)
  const Bytes tarefa = {0x00, 0x01, 0x00, 0x00, 0x00, 0xA0, 0xEC, 0x00};
  std::copy(tarefa.begin(), tarefa.end(), cabecalho.begin() + 40);
  EXPECT_EQ(Bytes(e.begin(), e.begin() + 52), cabecalho);
  // Everything after the header must be zero, since the data area is sent empty and only filled by
  // the reply.
  EXPECT_EQ(std::count(e.begin() + 52, e.end(), 0), 568 - 52);
}

Bytes cabecalho_scsi(uint8_t tamanho_do_cdb) {
  Bytes c(36, 0);
  // The layout is a 36-byte header, the CDB at 36, 32 sense bytes at 60 and the 512-byte data area
  // at 92, which gives the 604-byte total.
  c[0] = 56;  // Length: sizeof(SCSI_PASS_THROUGH) on 64-bit
  c[6] = tamanho_do_cdb;
  c[7] = 32;                   // SenseInfoLength
  c[8] = 1;                    // DataIn
  c[12] = 0x00, c[13] = 0x02;  // DataTransferLength 512
  c[16] = 10;                  // TimeOutValue
  c[24] = 92;                  // DataBufferOffset (8 bytes)
  c[32] = 60;                  // SenseInfoOffset
  return c;
}

TEST(AtaPedidos, ScsiTriesTheSixteenThenTheTwelveByteCommand) {
  // Every request fails, so both the 16-byte and 12-byte commands must appear in the log.
  Sonda s(teste::falhou(1));
  EXPECT_FALSE(ata_por_scsi(s.dispositivo, kLerDadosSmart));
  ASSERT_EQ(s.diario->pedidos.size(), 2u);
  const Bytes cdb16 = {0x85, 0x08, 0x0E, 0x00, 0xD0, 0x00, 0x01, 0x00,
                       0x01, 0x00, 0x4F, 0x00, 0xC2, 0xA0, 0xB0, 0x00};
  // The 12-byte command fills only the first twelve bytes of the CDB field, and the last four stay
  // zero.
  const Bytes cdb12 = {0xA1, 0x08, 0x0E, 0xD0, 0x01, 0x01, 0x4F, 0xC2,
                       0xA0, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  for (auto [i, tamanho, cdb] : {std::tuple{0, 16, cdb16}, std::tuple{1, 12, cdb12}}) {
    const Bytes& e = s.pedido(i).entrada;
    // The code of IOCTL_SCSI_PASS_THROUGH, used for both command sizes.
    ASSERT_EQ(s.pedido(i).codigo, 0x4D004u);
    ASSERT_EQ(e.size(), 604u);
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 36), cabecalho_scsi(tamanho));
    EXPECT_EQ(Bytes(e.begin() + 36, e.begin() + 52), cdb);
    EXPECT_EQ(std::count(e.begin() + 52, e.end(), 0), 604 - 52);
  }
}

// --- success rules of each transport ---

TEST(AtaTransportes, SmartNeedsTheWholeReply) {
  Bytes pagina = pagina_cheia(0x11);
  // 527 is one byte short of the 528-byte output, so the reply is rejected even though the page
  // was written.
  Sonda curta(Resposta{.escritas = {{16, pagina}}, .devolvidos = 527});
  EXPECT_FALSE(ata_por_smart(curta.dispositivo, kLerDadosSmart));

  // The 0x99 bytes at offsets 15 and 528 sit just outside the 16-527 data range, so the block must
  // still be all 0x11.
  Sonda inteira(
      Resposta{.escritas = {{15, {0x99}}, {16, pagina}, {528, {0x99}}}, .devolvidos = 528});
  auto bloco = ata_por_smart(inteira.dispositivo, kLerDadosSmart);
  ASSERT_TRUE(bloco);
  EXPECT_THAT(*bloco, ::testing::Each(0x11));

  Sonda erro(teste::falhou(50));
  EXPECT_FALSE(ata_por_smart(erro.dispositivo, kLerDadosSmart));
}

TEST(AtaTransportes, PassThroughJudgesByTheStatusRegisterNotTheByteCount) {
  Bytes pagina = pagina_cheia(0x22);
  // Offset 46 is the returned status register. 0x50 has bit 0 clear, so the page is accepted even
  // with 0 bytes returned.
  Sonda sem_bytes(Resposta{.escritas = {{46, {0x50}}, {52, pagina}}, .devolvidos = 0});
  auto bloco = ata_por_passthrough(sem_bytes.dispositivo, kLerDadosSmart);
  ASSERT_TRUE(bloco);
  EXPECT_THAT(*bloco, ::testing::Each(0x22));

  // 0x51 has the ERR bit set, so the page at 52 is discarded.
  Sonda com_erro(Resposta{.escritas = {{46, {0x51}}, {52, pagina}}});
  EXPECT_FALSE(ata_por_passthrough(com_erro.dispositivo, kLerDadosSmart));

  Sonda falha_da_chamada(teste::falhou(1));
  EXPECT_FALSE(ata_por_passthrough(falha_da_chamada.dispositivo, kLerDadosSmart));
}

struct CasoSense {
  Bytes sense;  // the first bytes of the sense area
  bool aceito;
};

TEST(AtaTransportes, SenseKeyIsReadByItsFormat) {
  const CasoSense casos[] = {
      {{}, true},                   // no sense data at all
      {{0x70, 0x00, 0x00}, true},   // fixed, NO SENSE
      {{0x70, 0x00, 0x01}, true},   // fixed, RECOVERED ERROR
      {{0x71, 0x00, 0x20}, true},   // fixed, ILI flag only
      {{0x70, 0x05, 0x00}, true},   // fixed: byte 1 is not the key
      {{0x70, 0x00, 0x02}, false},  // fixed, NOT READY
      {{0x71, 0x00, 0x05}, false},  // fixed (deferred), ILLEGAL REQUEST
      {{0xF0, 0x00, 0x03}, false},  // fixed with the VALID bit, MEDIUM ERROR
      {{0x72, 0x00, 0x05}, true},   // descriptor: byte 2 is not the key
      {{0x72, 0x01, 0x00}, true},   // descriptor, RECOVERED ERROR
      {{0x72, 0x04, 0x00}, false},  // descriptor, HARDWARE ERROR
      {{0x73, 0x0B, 0x00}, false},  // descriptor (deferred), ABORTED COMMAND
  };
  for (const auto& c : casos) {
    // Sense is written at 60 and a non-zero page at 92, so only the sense key decides the outcome.
    Sonda s(Resposta{.escritas = {{60, c.sense}, {92, pagina_cheia(0x33)}}});
    EXPECT_EQ(ata_por_scsi(s.dispositivo, kLerDadosSmart).has_value(), c.aceito)
        << ::testing::PrintToString(c.sense);
  }
}

TEST(AtaTransportes, ScsiDataOfZerosIsNoAnswer) {
  // The empty answer writes nothing, so both commands return an all-zero block and are rejected in
  // turn.
  Sonda s(Resposta{});
  EXPECT_FALSE(ata_por_scsi(s.dispositivo, kLerDadosSmart));
  EXPECT_EQ(s.diario->resumos(), (std::vector<std::string>{"scsi16:dados", "scsi12:dados"}));
}

TEST(AtaTransportes, ScsiStopsAtTheFirstCommandThatAnswers) {
  Sonda s([](const Pedido& p) {
    // The 12-byte command answers with byte 1 set to 7, which is enough to pass the all-zero
    // check.
    return p.nome == "scsi16" ? teste::falhou(1) : Resposta{.escritas = {{92, {0, 7}}}};
  });
  auto bloco = ata_por_scsi(s.dispositivo, kIdentificar);
  ASSERT_TRUE(bloco);
  EXPECT_EQ((*bloco)[1], 7);

  // A first byte of 1 makes the 16-byte reply non-zero, so the 12-byte command is never sent.
  Sonda primeira(Resposta{.escritas = {{92, {1}}}});
  EXPECT_TRUE(ata_por_scsi(primeira.dispositivo, kIdentificar));
  EXPECT_EQ(primeira.diario->pedidos.size(), 1u);
}

// --- the whole reading: which transport, which requests, in which order ---

struct CasoOrdem {
  const char* nome;
  std::set<std::string> transportes;
  std::vector<std::string> pedidos;
};

TEST(LerSaudeAta, TransportOrderAndTheRequestsOfTheWinner) {
  // Each case lists the transports the fake answers and the expected request log. The winner sends
  // thresholds and IDENTIFY, then RETURN STATUS if it is the SMART control, else the prediction.
  // For the SCSI transport, each request first tries the 16-byte command, so "scsi 12 only" shows
  // both sizes for every request.
  const CasoOrdem casos[] = {
      {"all answer",
       {"smart", "ata", "scsi16", "scsi12"},
       {"smart:dados", "smart:limites", "smart:identify", "status:status"}},
      {"pass-through",
       {"ata", "scsi16"},
       {"smart:dados", "ata:dados", "ata:limites", "ata:identify", "predicao"}},
      {"scsi 16",
       {"scsi16", "scsi12"},
       {"smart:dados", "ata:dados", "scsi16:dados", "scsi16:limites", "scsi16:identify",
        "predicao"}},
      {"scsi 12 only",
       {"scsi12"},
       {"smart:dados", "ata:dados", "scsi16:dados", "scsi12:dados", "scsi16:limites",
        "scsi12:limites", "scsi16:identify", "scsi12:identify", "predicao"}},
      {"none", {}, {"smart:dados", "ata:dados", "scsi16:dados", "scsi12:dados", "predicao"}},
  };
  for (const auto& c : casos) {
    DiscoAtaFalso disco;
    disco.transportes = c.transportes;
    Sonda s(teste::roteiro_ata(disco));
    Disco d;
    Leitura l = ler_saude_ata(s.dispositivo, d);
    EXPECT_EQ(s.diario->resumos(), c.pedidos) << c.nome;
    // Attributes exist and no reason is given exactly when some transport answered.
    EXPECT_EQ(l.atributos.empty(), c.transportes.empty()) << c.nome;
    EXPECT_EQ(l.motivo.has_value(), c.transportes.empty()) << c.nome;
    EXPECT_FALSE(l.nvme) << c.nome;
    EXPECT_FALSE(l.sem_dados) << c.nome;
  }
}

TEST(LerSaudeAta, APageWithEveryIdZeroIsRejectedLikeAFailure) {
  // smart answers with an empty table; the pass-through answers with the real one.
  DiscoAtaFalso disco;
  disco.transportes = {"ata"};
  // The SMART control answers READ DATA with a page whose thirty slots have values but id 0.
  // pagina_tem_atributos then rejects it, and the pass-through, answered by the fake's own
  // two-attribute page, wins.
  auto roteiro = [disco](const Pedido& p) {
    if (p.nome == "smart" && p.comando == "dados") {
      Bytes vazia(512, 0);
      for (size_t i = 0; i < 30; ++i) vazia[2 + 12 * i + 3] = 100;  // values, but no ids
      return Resposta{.escritas = {{16, vazia}}};
    }
    return teste::roteiro_ata(disco)(p);
  };
  Sonda s(roteiro);
  Disco d;
  Leitura l = ler_saude_ata(s.dispositivo, d);
  EXPECT_THAT(s.diario->resumos(),
              ElementsAre("smart:dados", "ata:dados", "ata:limites", "ata:identify", "predicao"));
  EXPECT_EQ(l.atributos.size(), 2u);
}

struct CasoVeredito {
  std::optional<std::pair<uint8_t, uint8_t>> status;
  std::optional<uint32_t> predicao;
  std::optional<bool> alerta;
  bool perguntou_a_predicao;
};

TEST(LerSaudeAta, VerdictFromReturnStatusElseFromThePrediction) {
  using P = std::pair<uint8_t, uint8_t>;
  // The good pair gives false and the failing pair gives true, neither asking the prediction. Any
  // other pair, or no status, falls back to the prediction, so 0x00/0x00 with prediction 1 gives
  // true. With neither source, the verdict is nullopt.
  const CasoVeredito casos[] = {
      {P{0x4F, 0xC2}, 1, false, false}, {P{0xF4, 0x2C}, 0, true, false},
      {P{0x00, 0x00}, 1, true, true},   {P{0x4F, 0x2C}, 0, false, true},
      {std::nullopt, 7, true, true},    {std::nullopt, std::nullopt, std::nullopt, true},
  };
  for (const auto& c : casos) {
    DiscoAtaFalso disco;
    disco.status = c.status;
    disco.predicao = c.predicao;
    Sonda s(teste::roteiro_ata(disco));
    Disco d;
    EXPECT_EQ(ler_saude_ata(s.dispositivo, d).alerta_do_disco, c.alerta);
    EXPECT_EQ(s.diario->pedidos.back().nome == "predicao", c.perguntou_a_predicao);
  }
}

TEST(LerSaudeAta, OnlyTheFirstTransportAsksReturnStatus) {
  DiscoAtaFalso disco;
  disco.transportes = {"ata"};
  // The pass-through wins at position 1, so this failing status is never sent. The verdict comes
  // from prediction 0 instead.
  disco.status = {{0xF4, 0x2C}};  // would say failing; must not be asked
  disco.predicao = 0;
  Sonda s(teste::roteiro_ata(disco));
  Disco d;
  EXPECT_EQ(ler_saude_ata(s.dispositivo, d).alerta_do_disco, false);
  for (const auto& p : s.diario->pedidos) EXPECT_NE(p.nome, "status");
}

TEST(LerSaudeAta, NoTransportGivesTheReasonOfTheBus) {
  const std::pair<Barramento, const char*> casos[] = {
      {Barramento::usb, "motivo-usb"},           {Barramento::sd, "motivo-cartao"},
      {Barramento::raid, "motivo-raid"},         {Barramento::virtual_, "motivo-virtual"},
      {Barramento::sata, "motivo-sem-resposta"}, {Barramento::outro, "motivo-sem-resposta"},
  };
  // With no transport answering, the reason follows the bus, the alert still comes from the
  // prediction, and the Disco is left as enumeration built it.
  for (auto [barramento, chave] : casos) {
    DiscoAtaFalso disco;
    disco.transportes = {};
    disco.predicao = 1;
    Sonda s(teste::roteiro_ata(disco));
    Disco d = teste::disco_de(barramento, TipoDisco::desconhecido, "M", "S");
    const Disco antes = d;
    Leitura l = ler_saude_ata(s.dispositivo, d);
    ASSERT_TRUE(l.motivo);
    EXPECT_EQ(l.motivo->chave, chave);
    EXPECT_FALSE(l.motivo->erro);
    EXPECT_EQ(l.alerta_do_disco, true);
    EXPECT_TRUE(l.atributos.empty());
    EXPECT_EQ(d.modelo, antes.modelo);
    EXPECT_EQ(d.tipo, antes.tipo);
  }
}

TEST(LerSaudeAta, ThresholdsAndIdentityComeThroughTheWinner) {
  DiscoAtaFalso disco;
  disco.transportes = {"scsi12"};
  // The thresholds page must come from the same winning transport: the first attribute gets 36
  // from it.
  disco.limites = teste::pagina_de_limites({{9, 0}, {5, 36}});
  disco.identify = teste::pagina_identify("WD BLUE", "WX1", "80.00A80", 5400);
  Sonda s(teste::roteiro_ata(disco));
  // On USB the bridge's model and serial are replaced by the drive's IDENTIFY text. The 5400
  // rotation makes it a hard disk with that rpm.
  Disco d = teste::disco_de(Barramento::usb, TipoDisco::desconhecido, "USB BRIDGE", "BR1");
  Leitura l = ler_saude_ata(s.dispositivo, d);
  ASSERT_EQ(l.atributos.size(), 2u);
  EXPECT_EQ(l.atributos[0].limite, 36);
  EXPECT_EQ(d.modelo, "WD BLUE");
  EXPECT_EQ(d.serie, "WX1");
  EXPECT_EQ(d.firmware, "80.00A80");
  EXPECT_EQ(d.tipo, TipoDisco::hd);
  EXPECT_EQ(d.rpm, 5400);
}

TEST(LerSaudeAta, FailedThresholdsAndIdentityDoNotFailTheReading) {
  DiscoAtaFalso disco;
  // Without thresholds every limit is 0. Without IDENTIFY completar_disco is never called, so tipo
  // stays ssd and firmware stays empty.
  disco.limites.reset();
  disco.identify.reset();
  Sonda s(teste::roteiro_ata(disco));
  Disco d = teste::disco_de(Barramento::sata, TipoDisco::ssd, "M");
  Leitura l = ler_saude_ata(s.dispositivo, d);
  ASSERT_EQ(l.atributos.size(), 2u);
  EXPECT_EQ(l.atributos[0].limite, 0);
  EXPECT_FALSE(l.motivo);
  EXPECT_EQ(d.tipo, TipoDisco::ssd);
  EXPECT_EQ(d.firmware, "");
}

// --- parsing the data and thresholds pages ---

TEST(AtributosDaPagina, ReadsEachSlotInOrder) {
  // Flags 0x0033 have bit 0 set in the low byte, so attribute 5 is pre-failure. 0x0100 sets only
  // the high flag byte, so the repeated id 5 is not.
  Bytes dados = teste::pagina_de_dados({
      {.id = 5, .flags = 0x0033, .atual = 100, .pior = 99, .bruto = 1},
      {.id = 0, .atual = 1},  // empty slot between used ones
      {.id = 194, .flags = 0x0022, .atual = 64, .pior = 40, .bruto = 0x0000'0100'0000'0000},
      {.id = 5, .flags = 0x0100, .atual = 1, .pior = 2, .bruto = 0xFFFF'FFFF'FFFF},
  });
  // Slot 29 starts at 2 + 12 * 29 = 350, the last slot that fits in the page.
  dados[2 + 12 * 29] = 12;  // the last slot counts too
  // Id 5 appears twice in the thresholds; limite_de takes the first, 36, over the later 99.
  Bytes limites = teste::pagina_de_limites({{194, 0}, {5, 36}, {5, 99}});
  auto atributos = atributos_da_pagina(dados, limites);
  ASSERT_EQ(atributos.size(), 4u);

  const Atributo& a = atributos[0];
  EXPECT_EQ(a.id, 5);
  EXPECT_TRUE(a.pre_falha);
  EXPECT_EQ(a.atual, 100);
  EXPECT_EQ(a.pior, 99);
  EXPECT_EQ(a.bruto, 1u);
  EXPECT_EQ(a.limite, 36);  // the first slot with the id wins
  EXPECT_EQ(a.nome, nome_do_atributo(5));
  EXPECT_EQ(a.valor, valor_do_atributo(5, 100, 1));

  EXPECT_EQ(atributos[1].id, 194);
  EXPECT_FALSE(atributos[1].pre_falha);
  EXPECT_EQ(atributos[1].bruto, uint64_t{1} << 40);
  EXPECT_EQ(atributos[2].id, 5);         // repeated ids stay
  EXPECT_FALSE(atributos[2].pre_falha);  // only bit 0 of the first flag byte
  EXPECT_EQ(atributos[2].bruto, 0xFFFF'FFFF'FFFFu);
  EXPECT_EQ(atributos[3].id, 12);
  EXPECT_EQ(atributos[3].limite, 0);  // not in the thresholds page
}

TEST(AtributosDaPagina, UnusableThresholdsGiveZero) {
  Bytes dados = teste::pagina_de_dados({{.id = 5}});
  Bytes limites = teste::pagina_de_limites({{5, 36}});
  EXPECT_EQ(atributos_da_pagina(dados, limites)[0].limite, 36);
  // 362 bytes is exactly 2 + 12 * 30, the minimum page, so it is kept; 361 falls short and every
  // threshold becomes 0.
  EXPECT_EQ(atributos_da_pagina(dados, Bytes(limites.begin(), limites.begin() + 362))[0].limite,
            36);
  EXPECT_EQ(atributos_da_pagina(dados, Bytes(limites.begin(), limites.begin() + 361))[0].limite, 0);
  EXPECT_EQ(atributos_da_pagina(dados, std::nullopt)[0].limite, 0);
}

TEST(AtributosDaPagina, EmptyPageGivesNoAttributes) {
  // No slot has a non-zero id, so nothing is returned.
  EXPECT_TRUE(atributos_da_pagina(Bytes(512, 0), std::nullopt).empty());
}

// --- IDENTIFY ---

// A field written in reading order, stored the ATA way (two characters per
// word, the first in the high byte).
Bytes bloco_com_texto(size_t palavra, std::string_view texto) {
  Bytes b(512, 0);
  teste::por_texto_ata(b, palavra, texto.size() / 2, texto);
  return b;
}

TEST(TextoDoIdentify, TheFirstCharacterIsTheHighByte) {
  Bytes b(512, 0);
  // Word 27 is bytes 54-55. It reads as 0x4142, and the high byte 0x41 comes first, giving "AB".
  b[54] = 0x42, b[55] = 0x41;  // word 27
  EXPECT_EQ(texto_do_identify(b, 27, 1), "AB");
}

TEST(TextoDoIdentify, DecodesAndTrimsBlanksThenNulsThenBlanks) {
  using namespace std::string_literals;
  // Blanks are trimmed first, then end NULs, then blanks again. For example, " \0A\0B\0 " becomes
  // "\0A\0B\0", then "A\0B", with the inner NUL kept. Invalid UTF-8 bytes become U+FFFD, encoded
  // as EF BF BD.
  const std::pair<std::string, std::string> casos[] = {
      {"AC  ", "AC"},
      {"\0\0\0\0"s, ""},
      {"\0 AB \0"s, "AB"},
      {" \0 A \0 "s, "A"},
      {" \0A\0B\0 "s, "A\0B"s},  // an inner NUL stays
      {"A  B", "A  B"},
      {"\n\t A\xC2 ", "A\xEF\xBF\xBD"},  // control white space; a lone lead byte
      {"\xC2\xA0"
       "AB",
       "AB"},  // U+00A0 is white space
      {"\xC3\xA9\xFF ", "\xC3\xA9\xEF\xBF\xBD"},
  };
  for (const auto& [ata, texto] : casos) {
    EXPECT_EQ(texto_do_identify(bloco_com_texto(27, ata), 27, ata.size() / 2), texto)
        << ::testing::PrintToString(ata);
  }
}

TEST(LerIdentify, FieldsAndRotation) {
  Bytes b = teste::pagina_identify("Samsung SSD 870", "S5Y1", "SVT02B6Q", 1);
  Identify id = ler_identify(b);
  EXPECT_EQ(id.modelo, "Samsung SSD 870");
  EXPECT_EQ(id.serie, "S5Y1");
  EXPECT_EQ(id.firmware, "SVT02B6Q");
  EXPECT_EQ(id.rotacao, 1);
  // Word 217 is bytes 434-435, and 0x1C20 = 7200.
  b[434] = 0x20, b[435] = 0x1C;
  EXPECT_EQ(ler_identify(b).rotacao, 7200);
}

TEST(CompletarDisco, RotationWord) {
  struct Caso {
    uint16_t rotacao;
    TipoDisco tipo;
    std::optional<uint16_t> rpm;
  } casos[] = {
      {0, TipoDisco::desconhecido, std::nullopt},
      {1, TipoDisco::ssd, std::nullopt},
      {2, TipoDisco::desconhecido, std::nullopt},
      {1024, TipoDisco::desconhecido, std::nullopt},
      {1025, TipoDisco::hd, 1025},
      {7200, TipoDisco::hd, 7200},
      {65534, TipoDisco::hd, 65534},
      {65535, TipoDisco::desconhecido, std::nullopt},
  };
  for (const auto& c : casos) {
    Disco d;
    completar_disco(d, {"", "", "", c.rotacao});
    EXPECT_EQ(d.tipo, c.tipo) << c.rotacao;
    EXPECT_EQ(d.rpm, c.rpm) << c.rotacao;
  }
  Disco ssd = teste::disco_de(Barramento::sata, TipoDisco::ssd);
  completar_disco(ssd, {"", "", "", 7200});
  // A rotation rate in IDENTIFY overrides the tipo from enumeration. A word of 0 changes nothing,
  // so the earlier hd stays.
  EXPECT_EQ(ssd.tipo, TipoDisco::hd);  // the identity data overrides the seek penalty
  Disco hd = teste::disco_de(Barramento::sata, TipoDisco::hd);
  completar_disco(hd, {"", "", "", 0});
  EXPECT_EQ(hd.tipo, TipoDisco::hd);
}

TEST(CompletarDisco, ModelAndSerialOnlyForUsbWithAModel) {
  struct Caso {
    Barramento barramento;
    std::string modelo, serie;
    std::string modelo_final, serie_final;
  } casos[] = {
      {Barramento::usb, "DRIVE", "SN9", "DRIVE", "SN9"},
      {Barramento::usb, "DRIVE", "", "DRIVE", "BRIDGE-SN"},
      {Barramento::usb, "", "SN9", "BRIDGE", "BRIDGE-SN"},
      {Barramento::sata, "DRIVE", "SN9", "BRIDGE", "BRIDGE-SN"},
  };
  for (const auto& c : casos) {
    Disco d = teste::disco_de(c.barramento, TipoDisco::desconhecido, "BRIDGE", "BRIDGE-SN");
    completar_disco(d, {c.modelo, c.serie, "", 0});
    EXPECT_EQ(d.modelo, c.modelo_final);
    EXPECT_EQ(d.serie, c.serie_final);
  }
}

TEST(CompletarDisco, FirmwareOnlyWhenEmpty) {
  Disco vazio = teste::disco_de(Barramento::sata);
  // Firmware from IDENTIFY fills an empty field but never overwrites one already set.
  completar_disco(vazio, {"", "", "FW2", 0});
  EXPECT_EQ(vazio.firmware, "FW2");
  Disco cheio = teste::disco_de(Barramento::sata);
  cheio.firmware = "FW1";
  completar_disco(cheio, {"", "", "FW2", 0});
  EXPECT_EQ(cheio.firmware, "FW1");
}

}  // namespace
}  // namespace saude
