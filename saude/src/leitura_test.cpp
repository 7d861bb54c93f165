/*
 * Tests ler_disco in two settings. One uses fake devices whose shared diary records opens,
 * requests and closes. The other uses a simulated machine loaded from fixture files, wrapped in a
 * trace that is parsed into short steps. The fake answers NVMe and ATA requests differently, so
 * the tests can tell which reading path was taken and in what order the transports were tried.
 */
#include "leitura.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dispositivo_falso_test.hpp"
#include "enumeracao.hpp"
#include "plataforma/rastro.hpp"
#include "plataforma/simulada.hpp"
#include "saude/atributos.hpp"
#include "saude/json.hpp"

namespace saude {
namespace {

using teste::DiscoAtaFalso;
using teste::DispositivosFalsos;
using teste::Pedido;

// Answers the NVMe query with a complete page of 40 °C and every ATA request
// as an ATA disk would, so the tests see which path was taken.
teste::Roteiro ata_e_nvme() {
  // Any request not named "nvme" goes to the scripted ATA disk.
  return [ata = teste::roteiro_ata(DiscoAtaFalso{})](const Pedido& p) -> teste::Resposta {
    if (p.nome != "nvme") return ata(p);
    teste::Bytes r(560, 0);
    bytes::por_u16(r, 48 + 1, 313);
    bytes::por_u32(r, 24, 40);
    bytes::por_u32(r, 28, 512);
    return {.escritas = {{0, r}}};
  };
}

// The open is recorded as the device path followed by the combined read-and-write access value,
// and the handle is closed exactly once.
TEST(LerDisco, OpensTheDiskForReadingAndWriting) {
  DispositivosFalsos dispositivos(ata_e_nvme());
  Disco d = teste::disco_de(Barramento::sata);
  d.numero = 17;
  ler_disco(dispositivos, d);
  EXPECT_EQ(dispositivos.diario->aberturas,
            std::vector<std::string>{"\\\\.\\PhysicalDrive17 3221225472"});
  EXPECT_EQ(dispositivos.diario->fechados, 1);
}

// Code 5 gives the administrator reason without a number. Every other code, up to the largest
// uint32_t, is kept as decimal text.
TEST(LerDisco, AFailedOpenGivesTheReasonAndItsSentence) {
  struct Caso {
    uint32_t erro;
    Motivo motivo;
  } casos[] = {
      {5, {"motivo-admin", std::nullopt}},
      {2, {"motivo-abrir", "2"}},
      {1117, {"motivo-abrir", "1117"}},
      {4294967295u, {"motivo-abrir", "4294967295"}},
  };
  for (const auto& c : casos) {
    DispositivosFalsos dispositivos(ata_e_nvme(), c.erro);
    Disco d = teste::disco_de(Barramento::nvme, TipoDisco::nvme);
    Leitura l = ler_disco(dispositivos, d);
    ASSERT_TRUE(l.motivo);
    EXPECT_EQ(l.motivo->chave, c.motivo.chave);
    EXPECT_EQ(l.motivo->erro, c.motivo.erro);
    EXPECT_EQ(l.sem_dados, texto_do_motivo(c.motivo));
    EXPECT_FALSE(l.alerta_do_disco);
    EXPECT_FALSE(l.nvme);
    EXPECT_TRUE(l.atributos.empty());
    // A failed open sends no request to the device.
    EXPECT_TRUE(dispositivos.diario->pedidos.empty());
  }
}

// NVMe is chosen when either the bus or the kind says so. Only the ATA path produces attributes.
TEST(LerDisco, NvmeByBusOrKindElseAta) {
  struct Caso {
    Barramento barramento;
    TipoDisco tipo;
    bool nvme;
  } casos[] = {
      {Barramento::nvme, TipoDisco::ssd, true},
      {Barramento::raid, TipoDisco::nvme, true},
      {Barramento::sata, TipoDisco::ssd, false},
      {Barramento::usb, TipoDisco::desconhecido, false},
  };
  for (const auto& c : casos) {
    DispositivosFalsos dispositivos(ata_e_nvme());
    Disco d = teste::disco_de(c.barramento, c.tipo);
    Leitura l = ler_disco(dispositivos, d);
    EXPECT_EQ(l.nvme.has_value(), c.nvme);
    EXPECT_EQ(l.atributos.empty(), c.nvme);
    EXPECT_FALSE(l.sem_dados);
    // A request named "nvme" appears on the NVMe path and on no other.
    for (const auto& p : dispositivos.diario->pedidos) {
      EXPECT_EQ(p.nome == "nvme", c.nvme) << p.resumo();
    }
    EXPECT_EQ(dispositivos.diario->fechados, 1);
  }
}

TEST(LerDisco, AtaReadingCompletesTheDisk) {
  DispositivosFalsos dispositivos(ata_e_nvme());
  // The model "BRIDGE" is replaced by the identity of the ATA drive behind it.
  Disco d = teste::disco_de(Barramento::usb, TipoDisco::desconhecido, "BRIDGE");
  ler_disco(dispositivos, d);
  EXPECT_EQ(d.modelo, "MODELO ATA");
  EXPECT_EQ(d.rpm, 7200);
}

TEST(LerDisco, AReadingWithoutDataCarriesItsSentence) {
  // Every request fails with code 1. Both disks share one diary, so the close count goes from 1 to
  // 2.
  DispositivosFalsos dispositivos([](const Pedido&) { return teste::falhou(1); });
  Disco usb = teste::disco_de(Barramento::usb);
  Leitura l = ler_disco(dispositivos, usb);
  ASSERT_TRUE(l.motivo);
  EXPECT_EQ(l.motivo->chave, "motivo-usb");
  EXPECT_EQ(l.sem_dados, texto_do_motivo(*l.motivo));
  EXPECT_EQ(dispositivos.diario->fechados, 1);

  Disco nvme = teste::disco_de(Barramento::nvme);
  l = ler_disco(dispositivos, nvme);
  // An NVMe disk whose query fails gets the driver reason rather than the USB one.
  EXPECT_EQ(l.sem_dados, texto_do_motivo({"motivo-nvme-driver", std::nullopt}));
  EXPECT_EQ(dispositivos.diario->fechados, 2);
}

// --- on the simulated machine, with its trace ---

class LerDiscoSimulado : public ::testing::Test {
 protected:
  void carregar(const std::string& maquina) {
    // The fixture path is built from the compile-time fixtures directory and the machine's file
    // name.
    auto p = simulada::plataforma_simulada(std::string(KESTRUNE_FIXTURES) + "/maquinas/" + maquina);
    // A fatal assertion in a void helper returns only from carregar, so a test that calls it goes
    // on without a platform.
    ASSERT_TRUE(p) << p.erro();
    // Each trace line is parsed as JSON as it arrives and kept in order.
    plataforma_ = com_rastro(std::move(p).valor(), [this](std::string_view linha) {
      rastro_.push_back(nlohmann::json::parse(linha));
    });
  }

  // Reads disk `numero` as the scan would, tracing only the reading itself.
  std::pair<Disco, Leitura> ler(uint32_t numero) {
    // Enumeration also goes through the traced platform, which is why the trace is cleared just
    // before the read.
    for (auto& disco : listar_discos(*plataforma_)) {
      if (disco.numero != numero) continue;
      rastro_.clear();
      Leitura leitura = ler_disco(plataforma_->dispositivos(), disco);
      return {disco, leitura};
    }
    // A failure that does not stop the test; an empty pair is returned so the caller still gets a
    // value.
    ADD_FAILURE() << "no disk " << numero;
    return {};
  }

  // "abrir <access>", "<request>:<command>" or "<request>", and "fechar".
  std::vector<std::string> passos() const {
    std::vector<std::string> r;
    for (const auto& l : rastro_) {
      const std::string op = l["op"];
      if (op == "abrir") {
        r.push_back("abrir " + std::to_string(l["acesso"].get<uint32_t>()));
      } else if (op == "controlar") {
        r.push_back(l["nome"].get<std::string>() +
                    (l.contains("comando") ? ":" + l["comando"].get<std::string>() : ""));
      } else {
        r.push_back(op);
      }
    }
    return r;
  }

  std::unique_ptr<Plataforma> plataforma_;
  std::vector<nlohmann::json> rastro_;
};

TEST_F(LerDiscoSimulado, ADiskThatOnlyAnswersTheTwelveByteCommand) {
  carregar("leitura.json");
  auto [disco, leitura] = ler(0);
  // This trace records the fallback order of the transports and, for each command, the order
  // tried. The prediction query comes last, and the device is closed after it.
  EXPECT_EQ(passos(), (std::vector<std::string>{"abrir 3221225472", "smart:dados", "ata:dados",
                                                "scsi16:dados", "scsi12:dados", "scsi16:limites",
                                                "scsi12:limites", "scsi16:identify",
                                                "scsi12:identify", "predicao", "fechar"}));
  ASSERT_EQ(leitura.atributos.size(), 4u);
  EXPECT_EQ(leitura.atributos[0].id, 1);
  EXPECT_EQ(leitura.atributos[0].limite, 6);
  EXPECT_EQ(leitura.atributos[0].bruto, 151612320u);
  EXPECT_EQ(leitura.atributos[3].nome, nome_do_atributo(194));
  EXPECT_EQ(leitura.atributos[3].valor, valor_do_atributo(194, 36, 36));
  // The drive would say "failing" to RETURN STATUS, which only the first transport may ask.
  EXPECT_EQ(leitura.alerta_do_disco, false);
  EXPECT_FALSE(leitura.motivo);
  // A USB bridge: the drive's own identity replaces the bridge's.
  EXPECT_EQ(disco.modelo, "ST1000LM048-2E7172");
  EXPECT_EQ(disco.serie, "WKP3ABCD");
  EXPECT_EQ(disco.firmware, "0100");
  EXPECT_EQ(disco.tipo, TipoDisco::hd);
  EXPECT_EQ(disco.rpm, 5400);
  // The disk's id is still computed from the bridge's model and serial, even though modelo now
  // holds the drive's own.
  EXPECT_EQ(disco.id, id_do_disco("USB3.0 Bridge", "BRIDGE0001", 0));
}

TEST_F(LerDiscoSimulado, NvmeCountersKeepEveryDigit) {
  carregar("leitura.json");
  auto [disco, leitura] = ler(1);
  EXPECT_EQ(passos(), (std::vector<std::string>{"abrir 3221225472", "nvme", "fechar"}));
  ASSERT_TRUE(leitura.nvme);
  std::string s;
  EscritorJson j(s);
  escrever_leitura(j, leitura);
  const auto json = nlohmann::json::parse(s);
  const auto& nvme = json["nvme"];
  // The fixture's NVMe page holds no usable temperature, so the field is written as null.
  EXPECT_TRUE(nvme["temperatura"].is_null());
  EXPECT_EQ(nvme["lidos"].get<uint64_t>(), 512000u);
  // (2^128 - 1) units of 512,000 bytes, modulo 2^128, all 39 digits.
  EXPECT_NE(s.find("\"gravados\":340282366920938463463374607431767699456,"), std::string::npos);
  // 2^64, one more than any uint64_t, is matched in the raw text because it cannot be read back as
  // an integer.
  EXPECT_NE(s.find("\"horas\":18446744073709551616,"), std::string::npos);
  EXPECT_EQ(nvme["registros_de_erro"].get<int>(), 12);
}

TEST_F(LerDiscoSimulado, AUsbDiskThatAnswersNothing) {
  carregar("leitura.json");
  // The transports answer nothing, so the trace ends after the prediction query, without the limit
  // or identify commands.
  auto [disco, leitura] = ler(2);
  EXPECT_EQ(passos(),
            (std::vector<std::string>{"abrir 3221225472", "smart:dados", "ata:dados",
                                      "scsi16:dados", "scsi12:dados", "predicao", "fechar"}));
  ASSERT_TRUE(leitura.motivo);
  EXPECT_EQ(leitura.motivo->chave, "motivo-usb");
  EXPECT_EQ(leitura.sem_dados, texto_do_motivo({"motivo-usb", std::nullopt}));
  EXPECT_FALSE(leitura.alerta_do_disco);
  EXPECT_EQ(disco.modelo, "Generic External");
}

TEST_F(LerDiscoSimulado, WithoutAdministratorRights) {
  carregar("sem_admin.json");
  auto [disco, leitura] = ler(0);
  EXPECT_EQ(passos().size(), 1u);  // the failed open, nothing sent
  ASSERT_TRUE(leitura.motivo);
  EXPECT_EQ(leitura.motivo->chave, "motivo-admin");
  EXPECT_EQ(leitura.sem_dados, texto_do_motivo({"motivo-admin", std::nullopt}));
  // Without the rights to open the disk, there are neither attributes nor an NVMe page.
  EXPECT_TRUE(leitura.atributos.empty());
  EXPECT_FALSE(leitura.nvme);
  EXPECT_FALSE(leitura.alerta_do_disco);
}

}  // namespace
}  // namespace saude
