// The simulated devices byte by byte. Requests are laid out here with literal
// offsets, as Windows documents them, not with the engine's constants, so that
// a wrong constant shows up as a failing test.
#include "simulada.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>
#include <thread>

#include "bytes.hpp"

namespace saude::simulada {
namespace {

using Bytes = std::vector<uint8_t>;
// Both access bits together; the health requests are refused on a handle that lacks either of
// them.
constexpr uint32_t kRW = kAcessoLeitura | kAcessoEscrita;

// The machine shared by the fixture tests. Disk 0 has a bad range from 2 to 3 MiB and a 700 ms
// slow range from 4 to 5 MiB in its 10 MiB. Disk 1 is NVMe with size -1, with geometry forced to
// fail with 31 and its descriptor reported as 20 bytes. Disk 2 has ATA with no attributes and a
// null status. Disk 3 lists only the smart transport. Disk 4 has opening forced to fail with 32.
// Volume D spans nine extents.
constexpr std::string_view kMaquina = R"({
  "agora": 1700000000,
  "volumes": [{"letra": "C", "discos": [0]}, {"letra": "D", "discos": [0, 1, 0, 1, 0, 1, 0, 1, 0]}],
  "discos": [
    {"numero": 0,
     "descritor": {"fornecedor": "ACME", "produto": "Disco Um", "revisao": "1.0", "serie": "S1",
                   "removivel": true, "barramento": 11},
     "penalidade_de_busca": true, "tamanho": 10485760, "predicao": false,
     "ata": {"atributos": [{"id": 5, "flags": 51, "atual": 100, "pior": 99, "bruto": 1}],
             "identify": {"modelo": "Disco Um", "serie": "S1", "firmware": "FW1", "rotacao": 7200},
             "status": "falhando", "transportes": ["smart", "ata", "scsi12"], "sense": "descritor"},
     "superficie": {"erros": [[2097152, 3145728]], "lentos": [[4194304, 5242880, 700]]}},
    {"numero": 1, "descritor": {"barramento": 17}, "tamanho": -1,
     "nvme": {"temperatura_k": 310, "unidades_gravadas": "340282366920938463463374607431768211455"},
     "respostas": {"geometria": {"erro": 31}, "descritor": {"bytes": 20}}},
    {"numero": 2, "descritor": {"barramento": 11}, "ata": {"atributos": [], "status": null}},
    {"numero": 3, "descritor": {"barramento": 11}, "ata": {"transportes": ["smart"]}},
    {"numero": 4, "descritor": {"barramento": 11}, "respostas": {"abrir": {"erro": 32}}}
  ]
})";

// A machine that fails to parse records a test failure and falls back to an empty Maquina, so the
// remaining expectations still run and report.
std::unique_ptr<Plataforma> maquina(std::string_view json = kMaquina) {
  auto m = maquina_de_json(json);
  if (!m) ADD_FAILURE() << m.erro();
  return plataforma_de_maquina(m ? std::move(m).valor() : Maquina{});
}

struct Resposta {
  Retorno<uint32_t, ErroSo> r;
  Bytes saida;
  // Zero on success, otherwise the error's code, so cases can compare against plain numbers.
  uint32_t erro() const { return r ? 0 : r.erro().codigo; }
};

class Simulada : public ::testing::Test {
 protected:
  // Records a failure and returns nullptr when the open is refused.
  std::unique_ptr<Dispositivo> abrir(std::string_view caminho, uint32_t acesso = kRW,
                                     bool sem_buffer = false) {
    auto d = p_->dispositivos().abrir(caminho, acesso, sem_buffer);
    if (!d) {
      ADD_FAILURE() << caminho << " did not open: " << d.erro().codigo;
      return nullptr;
    }
    return std::move(d).valor();
  }
  // Each request opens its own handle with the given access. The output buffer starts zeroed, so
  // bytes the simulation leaves untouched read as 0.
  Resposta pedir(std::string_view caminho, uint32_t codigo, const Bytes& entrada, size_t saida,
                 uint32_t acesso = kRW) {
    auto d = abrir(caminho, acesso);
    Bytes s(saida);
    auto r = d->controlar(codigo, entrada, s);
    return {r, s};
  }
  Resposta pedir_disco(uint32_t n, uint32_t codigo, const Bytes& entrada, size_t saida,
                       uint32_t acesso = kRW) {
    // Builds the path form `\\.\PhysicalDriveN`, where N is the disk number.
    return pedir("\\\\.\\PhysicalDrive" + std::to_string(n), codigo, entrada, saida, acesso);
  }

  std::unique_ptr<Plataforma> p_ = maquina();
};

// --- requests, with literal offsets ---

Bytes consulta(uint32_t propriedade, uint32_t tipo = 0) {
  // A 12-byte query: the property at offset 0, the query type at 4, and the rest zero.
  Bytes b(12);
  bytes::por_u32(b, 0, propriedade);
  bytes::por_u32(b, 4, tipo);
  return b;
}

using Registros = std::array<uint8_t, 7>;
constexpr Registros kDados{0xD0, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0};
constexpr Registros kLimites{0xD1, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0};
constexpr Registros kIdentify{0x00, 0x01, 0x00, 0x00, 0x00, 0xA0, 0xEC};
constexpr Registros kStatus{0xDA, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0};

// A 32-byte input with the buffer size at offset 0 and the seven register bytes copied from offset
// 4.
Bytes smart(const Registros& r, uint32_t tamanho = 512) {
  Bytes b(32);
  bytes::por_u32(b, 0, tamanho);
  std::copy(r.begin(), r.end(), b.begin() + 4);
  return b;
}

// A 568-byte request with header fields at fixed literal offsets and the seven registers at offset
// 40. The malformed cases change the fields at 2 and 24.
Bytes ata(const Registros& r) {
  Bytes b(568);
  bytes::por_u16(b, 0, 48);
  bytes::por_u16(b, 2, 3);
  bytes::por_u32(b, 8, 512);
  bytes::por_u32(b, 12, 10);
  bytes::por_u64(b, 24, 52);
  std::copy(r.begin(), r.end(), b.begin() + 40);
  return b;
}

// `tamanho` picks the 16-byte or the 12-byte command. Byte 6 carries that length, and the command
// starts at offset 36. The malformed cases break the length, a command byte and the field at 32.
Bytes scsi(const Registros& r, uint8_t tamanho) {
  const auto [f, c, s, cl, ch, dh, cmd] = r;
  const Bytes cdb = tamanho == 16
                        ? Bytes{0x85, 0x08, 0x0E, 0, f, 0, c, 0, s, 0, cl, 0, ch, dh, cmd, 0}
                        : Bytes{0xA1, 0x08, 0x0E, f, c, s, cl, ch, dh, cmd, 0, 0};
  Bytes b(604);
  bytes::por_u16(b, 0, 56);
  b[6] = tamanho;
  b[7] = 32;
  b[8] = 1;
  bytes::por_u32(b, 12, 512);
  bytes::por_u32(b, 16, 10);
  bytes::por_u64(b, 24, 92);
  bytes::por_u32(b, 32, 60);
  std::copy(cdb.begin(), cdb.end(), b.begin() + 36);
  return b;
}

// Twelve 32-bit fields written at 4-byte steps from offset 0. The malformed cases zero the field
// at 36 or change the one at 24.
Bytes nvme() {
  Bytes b(560);
  const uint32_t campos[] = {50, 0, 3, 2, 2, 0, 40, 512, 0, 0xFFFFFFFF, 0, 0};
  for (size_t i = 0; i < std::size(campos); ++i) bytes::por_u32(b, 4 * i, campos[i]);
  return b;
}

constexpr uint32_t kConsulta = 0x2D1400, kExtents = 0x560000, kGeometria = 0x700A0,
                   kComprimento = 0x7405C, kPredicao = 0x2D1100, kSmart = 0x7C088,
                   kStatusSmart = 0x7C084, kAta = 0x4D02C, kScsi = 0x4D004;

// Reads a NUL-terminated string starting at `pos`. It relies on the zeroed output buffer to end
// the last text.
std::string texto_em(const Bytes& b, size_t pos) {
  return reinterpret_cast<const char*>(&b[pos]);
}

TEST_F(Simulada, DescritorComOsTextosDentroDaResposta) {
  auto r = pedir_disco(0, kConsulta, consulta(0), 1024);
  ASSERT_TRUE(r.r);
  EXPECT_EQ(bytes::u32(r.saida, 0), 40u);  // Version
  EXPECT_EQ(bytes::u32(r.saida, 4), r.r.valor());
  EXPECT_EQ(r.saida[10], 1);  // RemovableMedia
  EXPECT_EQ(bytes::u32(r.saida, 28), 11u);
  EXPECT_EQ(texto_em(r.saida, bytes::u32(r.saida, 12)), "ACME");
  EXPECT_EQ(texto_em(r.saida, bytes::u32(r.saida, 16)), "Disco Um");
  EXPECT_EQ(texto_em(r.saida, bytes::u32(r.saida, 20)), "1.0");
  EXPECT_EQ(texto_em(r.saida, bytes::u32(r.saida, 24)), "S1");
  // The 40-byte header plus each text with its NUL: "ACME" 5, "Disco Um" 9, "1.0" 4, "S1" 3, which
  // makes 61.
  EXPECT_EQ(r.r.valor(), 40u + 5 + 9 + 4 + 3);

  // Disk 2 has no texts, so every text offset is 0.
  auto sem_textos = pedir_disco(2, kConsulta, consulta(0), 1024);
  for (size_t campo : {12, 16, 20, 24}) EXPECT_EQ(bytes::u32(sem_textos.saida, campo), 0u);

  auto curta = pedir_disco(0, kConsulta, consulta(0), 16);
  EXPECT_EQ(curta.r.valor(), 16u);  // the driver copies what fits
}

TEST_F(Simulada, PedidosMalFormadosDao87) {
  auto consulta_longa = consulta(0);
  consulta_longa.push_back(0);
  const struct {
    uint32_t disco, codigo;
    Bytes entrada;
    size_t saida;
    uint32_t erro;
  } casos[] = {
      {0, kConsulta, consulta(0, 1), 1024, 87},  // not a standard query
      {0, kConsulta, consulta_longa, 1024, 87},
      {0, kConsulta, consulta(9), 1024, 87},  // a property no disk has
      {0, kConsulta, consulta(7), 8, 87},     // seek penalty into 8 bytes
      {0, kGeometria, {1}, 256, 87},          // takes no input
      {0, kPredicao, {}, 512, 87},
      {0, kSmart, smart(kDados, 0), 528, 87},  // cBufferSize must be 512
      {0, kSmart, smart({0xD0, 0x01, 0x01, 0x4F, 0xC2, 0xB0, 0xB0}), 528, 87},  // drive/head
      {0, kSmart, smart({0xD5, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0}), 528, 87},  // unknown command
      {0, kSmart, smart(kStatus), 528, 87},        // RETURN STATUS is not a receive
      {0, kSmart, smart(kDados), 512, 87},         // no room for the reply
      {0, kStatusSmart, smart(kStatus), 528, 87},  // cBufferSize must be 0
      {1, kConsulta,
       [] {
         auto b = nvme();
         bytes::por_u32(b, 36, 0);
         return b;
       }(),
       560, 87},
      {1, kConsulta,
       [] {
         auto b = nvme();
         bytes::por_u32(b, 24, 48);
         return b;
       }(),
       560, 87},
      {0, kAta,
       [] {
         auto b = ata(kDados);
         bytes::por_u64(b, 24, 48);
         return b;
       }(),
       568, 87},
      {0, kAta,
       [] {
         auto b = ata(kDados);
         bytes::por_u16(b, 2, 2);
         return b;
       }(),
       568, 87},
      {0, kScsi,
       [] {
         auto b = scsi(kDados, 12);
         b[6] = 16;
         return b;
       }(),
       604, 87},
      {0, kScsi,
       [] {
         auto b = scsi(kDados, 12);
         b[36 + 2] = 0x0F;
         return b;
       }(),
       604, 87},
      {0, kScsi,
       [] {
         auto b = scsi(kDados, 12);
         bytes::por_u32(b, 32, 56);
         return b;
       }(),
       604, 87},
      {0, 0x2D0C14, {}, 8, 1},    // a control code disks do not take
      {0, kExtents, {}, 200, 1},  // a volume request sent to a disk
  };
  // The streamed hex code and input size name the failing case.
  for (const auto& c : casos) {
    auto r = pedir_disco(c.disco, c.codigo, c.entrada, c.saida);
    EXPECT_EQ(r.erro(), c.erro) << std::hex << c.codigo << " input of " << std::dec
                                << c.entrada.size();
  }
}

TEST_F(Simulada, PenalidadeGeometriaComprimentoEPredicao) {
  // Property 7 into 12 bytes. Byte 8 is 1 because disk 0 sets `penalidade_de_busca`.
  auto pen = pedir_disco(0, kConsulta, consulta(7), 12);
  EXPECT_EQ(pen.r.valor(), 12u);
  EXPECT_EQ(pen.saida[8], 1);
  EXPECT_EQ(pedir_disco(1, kConsulta, consulta(7), 12).erro(), 1u);  // null: the request fails

  // Geometry is answered on a handle opened with access 0, so it needs no rights.
  auto geo = pedir_disco(0, kGeometria, {}, 256, 0);
  EXPECT_GE(geo.r.valor(), 32u);
  EXPECT_EQ(bytes::i64(geo.saida, 24), 10485760);
  EXPECT_EQ(bytes::u32(geo.saida, 20), 512u);
  EXPECT_EQ(pedir_disco(1, kGeometria, {}, 256).erro(), 31u);  // forced by `respostas`

  // Disk 1's size of -1 is returned as is. The same request with access 0 is refused with 5, so
  // the length needs read access.
  auto len = pedir_disco(1, kComprimento, {}, 8, kAcessoLeitura);
  EXPECT_EQ(bytes::i64(len.saida, 0), -1);
  EXPECT_EQ(pedir_disco(0, kComprimento, {}, 8, 0).erro(), 5u);

  // Disk 0's `predicao` is false, so the first word is 0. Disk 1 sets no prediction, and the
  // request fails with 1.
  auto pred = pedir_disco(0, kPredicao, {}, 516, 0);
  EXPECT_EQ(pred.r.valor(), 516u);
  EXPECT_EQ(bytes::u32(pred.saida, 0), 0u);
  EXPECT_EQ(pedir_disco(1, kPredicao, {}, 516).erro(), 1u);
}

TEST_F(Simulada, RespostasForcadasPorNome) {
  // The forced `bytes` only lowers the reported count, to min(20, 1024). The reply itself is still
  // written, as byte 28 shows.
  auto r = pedir_disco(1, kConsulta, consulta(0), 1024);
  EXPECT_EQ(r.r.valor(), 20u);  // answered, but reporting 20 bytes
  EXPECT_EQ(bytes::u32(r.saida, 28), 17u);
}

TEST_F(Simulada, ExtentsDosVolumes) {
  auto c = pedir("\\\\.\\C:", kExtents, {}, 200, 0);
  // One extent fills 32 bytes. The disk number at offset 8 is disk 0.
  EXPECT_EQ(c.r.valor(), 32u);
  EXPECT_EQ(bytes::u32(c.saida, 0), 1u);
  EXPECT_EQ(bytes::u32(c.saida, 8), 0u);

  // Nine extents do not fit in 200 bytes: the count is there, the call fails.
  auto d = pedir("\\\\.\\d:", kExtents, {}, 200, 0);
  EXPECT_EQ(d.erro(), 234u);
  EXPECT_EQ(bytes::u32(d.saida, 0), 9u);
  // Extents are 24 bytes apart, so the second one, at 8 + 24, names disk 1.
  EXPECT_EQ(bytes::u32(d.saida, 8 + 24), 1u);

  // A volume takes only the extents request; any other comes back as 1.
  EXPECT_EQ(pedir("\\\\.\\C:", kGeometria, {}, 256, 0).erro(), 1u);
}

TEST_F(Simulada, SmartDevolveAsPaginasDepoisDe16Bytes) {
  auto dados = pedir_disco(0, kSmart, smart(kDados), 528);
  // 16 bytes of header plus the 512-byte page make 528.
  EXPECT_EQ(dados.r.valor(), 528u);
  EXPECT_EQ(bytes::u32(dados.saida, 0), 512u);
  EXPECT_EQ(dados.saida[16], 0x10);     // page revision
  EXPECT_EQ(dados.saida[18], 5);        // slot 0: id
  EXPECT_EQ(dados.saida[18 + 3], 100);  // current
  EXPECT_EQ(dados.saida[18 + 5], 1);    // raw, least significant byte first

  auto identify = pedir_disco(0, kSmart, smart(kIdentify), 528);
  EXPECT_EQ(identify.saida[16 + 54], 'i');  // "Di" in word 27, high byte first
  EXPECT_EQ(identify.saida[16 + 55], 'D');
  EXPECT_EQ(bytes::u16(identify.saida, 16 + 434), 7200);

  // No thresholds page: the drive aborts; the call succeeds with a short reply.
  auto limites = pedir_disco(0, kSmart, smart(kLimites), 528);
  EXPECT_EQ(limites.r.valor(), 16u);
  EXPECT_EQ(limites.saida[4], 1);     // SMART_IDE_ERROR
  EXPECT_EQ(limites.saida[5], 0x04);  // ABRT
}

// The low and high cylinder bytes expected at offsets 19 and 20 for each status.
TEST_F(Simulada, ReturnStatusNosRegistrosDoCilindro) {
  const struct {
    uint32_t disco;
    uint8_t baixo, alto;
  } casos[] = {{0, 0xF4, 0x2C}, {2, 0, 0}, {3, 0x4F, 0xC2}};  // falhando, null, ok
  for (const auto& c : casos) {
    // RETURN STATUS takes a buffer size of 0; with 512 it is malformed, as PedidosMalFormadosDao87
    // shows.
    auto r = pedir_disco(c.disco, kStatusSmart, smart(kStatus, 0), 528);
    ASSERT_TRUE(r.r) << c.disco;
    EXPECT_EQ(r.saida[19], c.baixo) << c.disco;
    EXPECT_EQ(r.saida[20], c.alto) << c.disco;
  }
}

TEST_F(Simulada, AtaPassThroughComOStatusDevolvido) {
  auto dados = pedir_disco(0, kAta, ata(kDados), 568);
  ASSERT_TRUE(dados.r);
  EXPECT_EQ(dados.saida[46], 0x50);  // status: ready, no ERR
  EXPECT_EQ(dados.saida[52], 0x10);
  EXPECT_EQ(dados.saida[54], 5);

  auto limites = pedir_disco(0, kAta, ata(kLimites), 568);
  ASSERT_TRUE(limites.r);
  EXPECT_EQ(limites.saida[46] & 1, 1);  // ERR
  EXPECT_EQ(limites.saida[40], 0x04);   // ABRT in the error register

  EXPECT_EQ(pedir_disco(3, kAta, ata(kDados), 568).erro(), 1u);  // transport not listed
}

TEST_F(Simulada, ScsiPassThroughNosDoisFormatosDeSense) {
  // Disk 0 answers the 12-byte command in descriptor format.
  auto d12 = pedir_disco(0, kScsi, scsi(kDados, 12), 604);
  ASSERT_TRUE(d12.r);
  EXPECT_EQ(d12.saida[2], 0);  // SCSI status good
  EXPECT_EQ(d12.saida[60], 0x72);
  EXPECT_EQ(d12.saida[61], 0x01);  // recovered error: information available
  EXPECT_EQ(d12.saida[92 + 2], 5);
  // Disk 0 lists only scsi12 among its transports, so the 16-byte command fails with 1.
  EXPECT_EQ(pedir_disco(0, kScsi, scsi(kDados, 16), 604).erro(), 1u);

  // Disk 2 answers both, in fixed format; its missing thresholds page aborts.
  auto d16 = pedir_disco(2, kScsi, scsi(kDados, 16), 604);
  EXPECT_EQ(d16.saida[60], 0x70);
  EXPECT_EQ(d16.saida[62], 0);
  auto abortado = pedir_disco(2, kScsi, scsi(kLimites, 16), 604);
  ASSERT_TRUE(abortado.r);
  EXPECT_EQ(abortado.saida[2], 2);      // CHECK CONDITION
  EXPECT_EQ(abortado.saida[62], 0x0B);  // ABORTED COMMAND
  // An aborted command writes no data: everything from offset 92 stays zero.
  EXPECT_TRUE(std::all_of(abortado.saida.begin() + 92, abortado.saida.end(),
                          [](uint8_t b) { return b == 0; }));
}

TEST_F(Simulada, ConsultaNvmeDevolveAPaginaNoDeslocamento40) {
  auto r = pedir_disco(1, kConsulta, nvme(), 560);
  ASSERT_TRUE(r.r);
  EXPECT_EQ(r.r.valor(), 560u);
  EXPECT_EQ(bytes::u32(r.saida, 8), 3u);
  EXPECT_EQ(bytes::u32(r.saida, 24), 40u);
  EXPECT_EQ(bytes::u32(r.saida, 28), 512u);
  EXPECT_EQ(bytes::u16(r.saida, 48 + 1), 310);
  // Disk 1's `unidades_gravadas` is the largest 128-bit value, read back as all ones.
  EXPECT_EQ(bytes::u128_(r.saida, 48 + 48), ~u128{0});
  // The NVMe query fails with 1 on disk 0, which has no `nvme` section.
  EXPECT_EQ(pedir_disco(0, kConsulta, nvme(), 560).erro(), 1u);  // not an NVMe disk
}

TEST_F(Simulada, PedidosDeSaudeExigemAcessoDeLeituraEEscrita) {
  const struct {
    uint32_t codigo;
    Bytes entrada;
    size_t saida;
  } casos[] = {{kSmart, smart(kDados), 528},
               {kStatusSmart, smart(kStatus, 0), 528},
               {kAta, ata(kDados), 568},
               {kScsi, scsi(kDados, 12), 604},
               {kConsulta, nvme(), 560}};
  for (const auto& c : casos) {
    // The NVMe query goes to disk 1, the only NVMe disk, and the rest go to disk 0.
    const uint32_t disco = c.codigo == kConsulta ? 1 : 0;
    EXPECT_EQ(pedir_disco(disco, c.codigo, c.entrada, c.saida, 0).erro(), 5u)
        << std::hex << c.codigo;
    // Read access alone is refused too: these requests need both bits.
    EXPECT_EQ(pedir_disco(disco, c.codigo, c.entrada, c.saida, kAcessoLeitura).erro(), 5u);
  }
}

// The access is checked first: a malformed health request on a handle opened
// with access 0 is refused for the access, not for its form.
TEST_F(Simulada, AcessoEVerificadoAntesDaForma) {
  EXPECT_EQ(pedir_disco(0, kSmart, smart(kDados, 0), 528, 0).erro(), 5u);
  EXPECT_EQ(pedir_disco(0, kSmart, smart(kDados, 0), 528).erro(), 87u);
  // A length request with a stray input byte on an access-0 handle still gets 5, not 87.
  EXPECT_EQ(pedir_disco(0, kComprimento, {1}, 8, 0).erro(), 5u);
}

TEST_F(Simulada, Abertura) {
  auto abrir = [&](std::string_view caminho, uint32_t acesso) {
    auto r = p_->dispositivos().abrir(caminho, acesso, false);
    return r ? 0u : r.erro().codigo;
  };
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive0", kRW), 0u);
  // Path matching ignores case. Disk 3 opens with access 0 even though its only transport is
  // smart.
  EXPECT_EQ(abrir("\\\\.\\physicaldrive3", 0), 0u);
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive9", 0), 2u);
  // A leading zero does not name disk 0.
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive00", 0), 2u);
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive", 0), 2u);
  EXPECT_EQ(abrir("\\\\.\\Z:", 0), 2u);
  EXPECT_EQ(abrir("C:", 0), 2u);
  // Access 1 has a bit outside read and write, so `abrir` refuses it with 87 before looking at the
  // path.
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive0", 1), 87u);
  // `abrir` forced to fail refuses only opens that ask for access.
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive4", 0), 0u);
  EXPECT_EQ(abrir("\\\\.\\PhysicalDrive4", kAcessoLeitura), 32u);

  // Without admin, every open that asks for access gets 5, disks and volumes alike, while access 0
  // still opens.
  auto sem_admin = maquina(R"({"admin": false, "volumes": [{"letra": "C"}],
                               "discos": [{"numero": 0, "descritor": {"barramento": 11}}]})");
  auto abrir_sem_admin = [&](std::string_view caminho, uint32_t acesso) {
    auto r = sem_admin->dispositivos().abrir(caminho, acesso, false);
    return r ? 0u : r.erro().codigo;
  };
  EXPECT_EQ(abrir_sem_admin("\\\\.\\PhysicalDrive0", 0), 0u);
  EXPECT_EQ(abrir_sem_admin("\\\\.\\PhysicalDrive0", kAcessoLeitura), 5u);
  EXPECT_EQ(abrir_sem_admin("\\\\.\\PhysicalDrive0", kRW), 5u);
  EXPECT_EQ(abrir_sem_admin("\\\\.\\C:", kAcessoLeitura), 5u);
  EXPECT_FALSE(sem_admin->sistema().administrador());
}

// An aligned buffer for unbuffered reads, as the surface test keeps one.
struct Janela {
  // Allocates 4096 extra bytes and starts at the next 4096 boundary. With p % 4096 == 100 the
  // start is 3996 bytes in; with p % 4096 == 0 the outer % keeps the offset at 0. Any 4096
  // boundary is also sector aligned.
  explicit Janela(size_t n) : memoria(n + 4096) {
    auto p = reinterpret_cast<uintptr_t>(memoria.data());
    inicio = memoria.data() + ((4096 - p % 4096) % 4096);
    tamanho = n;
  }
  std::span<uint8_t> span(size_t n) { return {inicio, n}; }
  Bytes memoria;
  uint8_t* inicio;
  size_t tamanho;
};

constexpr uint64_t kMiB = 1 << 20;

TEST_F(Simulada, LeiturasSeguemASuperficieEORelogioSimulado) {
  auto d = abrir("\\\\.\\PhysicalDrive0", kAcessoLeitura, true);
  Janela j(kMiB);
  const auto& sistema = p_->sistema();
  // Returns the bytes read, or the error code negated, together with the machine-clock time the
  // read took, truncated to whole milliseconds.
  auto ler = [&](uint64_t pos, size_t n = kMiB) {
    const auto antes = sistema.monotonico();
    auto r = d->ler(pos, j.span(n));
    return std::pair{
        r ? static_cast<int64_t>(r.valor()) : -static_cast<int64_t>(r.erro().codigo),
        std::chrono::duration_cast<std::chrono::milliseconds>(sistema.monotonico() - antes)
            .count()};
  };
  EXPECT_EQ(sistema.monotonico().count(), 0);
  // The expected 5 ms for 1 MiB is disk 0's cost per MiB. The first read at 0 continues from the
  // handle's starting end of 0, so it does not seek.
  EXPECT_EQ(ler(0), (std::pair<int64_t, int64_t>{kMiB, 5}));
  // Half a MiB at 5 ms per MiB is 2.5 ms, truncated to 2.
  EXPECT_EQ(ler(0, 512 * 1024), (std::pair<int64_t, int64_t>{512 * 1024, 2}));  // 2.5 ms
  // A read in the bad range still spends its 5 ms before failing with 1117, because the cost is
  // spent before the error ranges are checked.
  EXPECT_EQ(ler(2 * kMiB), (std::pair<int64_t, int64_t>{-1117, 5}));
  // The range [3 MiB - 512, 3 MiB + 512) starts before the bad range's end at 3 MiB, so it touches
  // it.
  EXPECT_EQ(ler(3 * kMiB - 512, 1024).first, -1117);  // touches the bad range
  EXPECT_EQ(ler(3 * kMiB).first, static_cast<int64_t>(kMiB));
  // The slow range's 700 ms replaces the per-MiB cost.
  EXPECT_EQ(ler(4 * kMiB), (std::pair<int64_t, int64_t>{kMiB, 700}));
  // The disk is 10485760 bytes, so the 1 MiB request is cut to the last 512 bytes.
  EXPECT_EQ(ler(10 * kMiB - 512).first, 512);  // the end of the disk
  EXPECT_EQ(ler(10 * kMiB).first, 0);
  EXPECT_EQ(ler(100).first, -87);                                // unbuffered: whole sectors only
  // The position is whole sectors, but the memory is 8 bytes off a sector boundary.
  EXPECT_EQ(d->ler(0, {j.inicio + 8, 512}).erro().codigo, 87u);  // and aligned memory

  auto com_buffer = abrir("\\\\.\\PhysicalDrive0", kAcessoLeitura, false);
  // A buffered handle accepts any position, length and memory.
  EXPECT_EQ(com_buffer->ler(100, {j.inicio + 8, 100}).valor(), 100u);
  auto sem_leitura = abrir("\\\\.\\PhysicalDrive0", 0, false);
  // A handle opened with access 0 cannot read, and the read fails with 5.
  EXPECT_EQ(sem_leitura->ler(0, j.span(512)).erro().codigo, 5u);
}

// A disk of `superficie` at the time scale `escala`, its reads timed on the
// machine's clock and on the wall clock.
class Ritmo {
 public:
  // A 100 MiB disk with the given surface and time scale, opened for unbuffered reads. The
  // handle's seek and pace state carry over between calls to `ler`.
  Ritmo(std::string_view superficie, double escala = 0)
      : p_(maquina(R"({"escala_de_tempo":)" + std::to_string(escala) +
                   R"(,"discos":[{"numero":0,"descritor":{"barramento":11},"tamanho":104857600,)"
                   R"("superficie":)" +
                   std::string(superficie) + "}]}")),
        d_(std::move(p_->dispositivos().abrir("\\\\.\\PhysicalDrive0", kAcessoLeitura, true))
               .valor()),
        j_(kMiB) {}

  struct Tempos {
    std::chrono::nanoseconds maquina, parede;
  };
  // Reads `n` bytes at each MiB in `mibs`.
  Tempos ler(const std::vector<uint64_t>& mibs, size_t n = kMiB) {
    const auto antes = p_->sistema().monotonico();
    const auto parede = std::chrono::steady_clock::now();
    // Each read is expected to return the whole `n` bytes.
    for (uint64_t mib : mibs) EXPECT_EQ(d_->ler(mib * kMiB, j_.span(n)).valor(), n);
    return {p_->sistema().monotonico() - antes, std::chrono::steady_clock::now() - parede};
  }
  const Sistema& sistema() { return p_->sistema(); }

 private:
  std::unique_ptr<Plataforma> p_;
  std::unique_ptr<Dispositivo> d_;
  Janela j_;
};

using std::chrono::milliseconds;

TEST(RitmoDaMaquina, UmaLeituraCustaOsMsPorMibMaisABuscaQuandoNaoContinuaAAnterior) {
  Ritmo r(R"({"ms_por_mib": 0.5, "busca_ms": 8, "lentos": [[20971520, 22020096, 300]]})");
  // Three following MiB at 0.5 ms each make 1.5 ms. The first read at 0 does not seek.
  EXPECT_EQ(r.ler({0, 1, 2}).maquina, std::chrono::microseconds(1500));
  // The previous call ended at 3 MiB, so the read at 0 seeks: 8 + 0.5 + 0.5 + 0.5 = 9.5 ms.
  EXPECT_EQ(r.ler({0, 1, 2}).maquina, std::chrono::microseconds(9500));  // 0 after 3 MiB seeks
  // The read continues at 3 MiB, and half a MiB costs 0.25 ms.
  EXPECT_EQ(r.ler({3}, kMiB / 2).maquina, std::chrono::microseconds(250));
  EXPECT_EQ(r.ler({50}).maquina, std::chrono::microseconds(8500));
  // The slow range's 300 ms plus the 8 ms seek, since the read does not start at 51 MiB.
  EXPECT_EQ(r.ler({20}).maquina, milliseconds(308));  // a slow range seeks too
  // 21 MiB is the slow range's exclusive end, so the range is not touched. The read also continues
  // at 21 MiB, so it costs only 0.5 ms.
  EXPECT_EQ(r.ler({21}).maquina, std::chrono::microseconds(500));
}

TEST(RitmoDaMaquina, NaEscalaZeroLerNaoLevaTempoReal) {
  Ritmo r(R"({"lentos": [[0, 1048576, 60000]]})");
  const auto t = r.ler({0});
  // Sixty seconds on the machine's clock, but at scale 0 no wall time is waited.
  EXPECT_EQ(t.maquina, milliseconds(60000));
  EXPECT_LT(t.parede, milliseconds(1000));
}

// Only lower bounds: a busy computer may make the reads take longer, never shorter.
TEST(RitmoDaMaquina, AcimaDeZeroCadaLeituraEsperaSeuCustoVezesAEscala) {
  Ritmo tempo_real(R"({"lentos": [[0, 1048576, 80]]})", 1);
  auto t = tempo_real.ler({0});
  EXPECT_GE(t.parede, milliseconds(79));
  EXPECT_GE(t.maquina, milliseconds(79));

  Ritmo metade(R"({"lentos": [[0, 1048576, 80]]})", 0.5);
  t = metade.ler({0});
  EXPECT_GE(t.parede, milliseconds(39));
  // The wall waits 80 × 0.5 = 40 ms, and the machine's clock, which is wall time divided by 0.5,
  // reaches at least 79 ms.
  EXPECT_GE(t.maquina, milliseconds(79));  // the clock runs twice as fast as the wall

  // Many short reads keep the pace without waiting for each.
  Ritmo rapido(R"({"ms_por_mib": 0.25})", 1);
  std::vector<uint64_t> seguidos(40);
  std::iota(seguidos.begin(), seguidos.end(), 0);
  t = rapido.ler(seguidos);
  // 40 reads at 0.25 ms each make 10 ms at scale 1. Each read waits only once it is a millisecond
  // or more ahead, so the run may end up to 1 ms early.
  EXPECT_GE(t.parede, milliseconds(9));  // 10 ms, less the millisecond reads may run ahead
}

TEST(RitmoDaMaquina, AcimaDeZeroORelogioAndaComOReal) {
  Ritmo r("{}", 0.5);
  const auto antes = r.sistema().monotonico();
  std::this_thread::sleep_for(milliseconds(30));
  // 30 ms of wall time divided by the scale 0.5 is 60 ms on the machine's clock.
  EXPECT_GE(r.sistema().monotonico() - antes, milliseconds(59));
}

TEST_F(Simulada, RelogioDeParedeFixoAndaComOSimulado) {
  auto& s = p_->sistema();
  // The clock starts at 0, so the wall time is exactly the machine's `agora`.
  EXPECT_EQ(segundos_unix(s), 1700000000u);
  auto d = abrir("\\\\.\\PhysicalDrive0", kAcessoLeitura, true);
  Janela j(1 << 20);
  // 200 reads at 5 ms each move the machine's clock by 1 s, and that second is added to the fixed
  // start.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(d->ler(0, j.span(1 << 20)));  // 200 × 5 ms
  EXPECT_EQ(segundos_unix(s), 1700000001u);
  // kMaquina does not set `admin`, and it is on.
  EXPECT_TRUE(s.administrador());
}

}  // namespace
}  // namespace saude::simulada
