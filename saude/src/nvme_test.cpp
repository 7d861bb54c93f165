/*
 * Checks that ler_saude_nvme builds the exact query and decodes every health field. The page must
 * lie whole in the reply, and a failed query falls back to the drive's failure prediction.
 * resposta_com places a synthetic page in a 560-byte reply at 8 + offset. The device fakes answer
 * each request by name ("nvme", "predicao") and log every request in a diario, so tests can assert
 * which queries were made.
 */
#include "nvme.hpp"

#include <gtest/gtest.h>

#include "dispositivo_falso_test.hpp"
#include "saude/json.hpp"

namespace saude {
namespace {

using teste::Bytes;
using teste::Pedido;
using teste::Resposta;

// All 128 bits set, to force the multiplication by 512000 to wrap.
constexpr u128 kMax128 = ~u128{0};

// A 560-byte reply holding `pagina` at 8 + deslocamento.
Bytes resposta_com(const Bytes& pagina, uint32_t deslocamento = 40, uint32_t comprimento = 512) {
  Bytes r(560, 0);
  // With offset 41, the page's last byte would land at 561 and is dropped, so the page no longer
  // fits.
  for (size_t i = 0; i < pagina.size() && 8 + deslocamento + i < r.size(); ++i) {
    r[8 + deslocamento + i] = pagina[i];
  }
  // Offset and length go where saude_nvme_da_pagina reads them back.
  bytes::por_u32(r, 24, deslocamento);
  bytes::por_u32(r, 28, comprimento);
  return r;
}

Bytes pagina_completa() {
  Bytes p(512, 0);
  p[0] = 0x04;
  // 318 K is expected back as 45 °C.
  bytes::por_u16(p, 1, 318);
  p[3] = 97, p[4] = 10, p[5] = 255;
  // One data unit is expected back as 512000 bytes.
  bytes::por_u128(p, 32, 1);
  bytes::por_u128(p, 48, kMax128);
  bytes::por_u128(p, 112, 1000);
  // 2^64 checks that the high half of the 128-bit counter is read.
  bytes::por_u128(p, 128, static_cast<u128>(1) << 64);
  bytes::por_u128(p, 144, 7);
  bytes::por_u128(p, 160, 8);
  bytes::por_u128(p, 176, 9);
  bytes::por_u32(p, 192, 0xFFFFFFFF);
  bytes::por_u32(p, 196, 12);
  p[200] = 0xAA;  // beyond the fields: ignored
  return p;
}

TEST(SaudeNvmeDaPagina, EveryField) {
  auto n = saude_nvme_da_pagina(resposta_com(pagina_completa()));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->aviso_critico, 4);
  EXPECT_EQ(n->temperatura, 45);
  EXPECT_EQ(n->reserva, 97);
  EXPECT_EQ(n->reserva_minima, 10);
  EXPECT_EQ(n->usado, 255);
  EXPECT_EQ(decimal(n->lidos), "512000");
  // (2^128 - 1) * 512000 wraps to 2^128 - 512000.
  EXPECT_EQ(decimal(n->gravados), "340282366920938463463374607431767699456");
  EXPECT_EQ(decimal(n->ciclos), "1000");
  EXPECT_EQ(decimal(n->horas), "18446744073709551616");
  EXPECT_EQ(decimal(n->desligamentos_sem_aviso), "7");
  EXPECT_EQ(decimal(n->erros_de_midia), "8");
  EXPECT_EQ(decimal(n->registros_de_erro), "9");
  EXPECT_EQ(n->minutos_quente, 0xFFFFFFFFu);
  EXPECT_EQ(n->minutos_critico, 12u);
}

TEST(SaudeNvmeDaPagina, DataUnitsBeyondSixtyFourBitsKeepTheirDigits) {
  Bytes p(512, 0);
  bytes::por_u128(p, 32, static_cast<u128>(1) << 64);
  auto n = saude_nvme_da_pagina(resposta_com(p));
  ASSERT_TRUE(n);
  EXPECT_EQ(decimal(n->lidos), "9444732965739290427392000");  // 2^64 * 512000
}

TEST(SaudeNvmeDaPagina, TemperatureInKelvinWithZeroAbsent) {
  const std::pair<uint16_t, std::optional<int32_t>> casos[] = {
      {0, std::nullopt}, {250, -23}, {273, 0}, {300, 27}, {65535, 65262}};
  for (auto [kelvin, celsius] : casos) {
    Bytes p(512, 0);
    bytes::por_u16(p, 1, kelvin);
    EXPECT_EQ(saude_nvme_da_pagina(resposta_com(p))->temperatura, celsius) << kelvin;
  }
}

TEST(SaudeNvmeDaPagina, ThePageMustLieWholeInTheReply) {
  Bytes p(512, 0);
  p[3] = 55;
  struct Caso {
    uint32_t deslocamento, comprimento;
    bool completa;
  } casos[] = {{40, 512, true},  {0, 512, true},   {40, 4096, true},
               {41, 512, false}, {40, 511, false}, {0xFFFFFFFF, 512, false}};
  for (const auto& c : casos) {
    auto n = saude_nvme_da_pagina(resposta_com(p, c.deslocamento, c.comprimento));
    EXPECT_EQ(n.has_value(), c.completa) << c.deslocamento << " " << c.comprimento;
    if (n) {
      EXPECT_EQ(n->reserva, 55);  // read from 8 + offset
    }
  }
}

TEST(LerSaudeNvme, SendsTheProtocolQueryForLogPage2) {
  auto diario = std::make_shared<teste::Diario>();
  // The query is made to fail so the test only inspects the request that was sent.
  teste::DispositivoFalso d([](const Pedido&) { return teste::falhou(1); }, diario);
  ler_saude_nvme(d);
  const Pedido& p = diario->pedidos.at(0);
  // The IOCTL_STORAGE_QUERY_PROPERTY control code.
  EXPECT_EQ(p.codigo, 0x2D1400u);
  Bytes esperado(560, 0);
  // Only non-zero fields are listed, because the expected buffer starts zeroed like the real
  // request.
  const std::pair<size_t, uint32_t> campos[] = {{0, 50},  {8, 3},    {12, 2},         {16, 2},
                                                {24, 40}, {28, 512}, {36, 0xFFFFFFFF}};
  for (auto [pos, v] : campos) bytes::por_u32(esperado, pos, v);
  EXPECT_EQ(p.entrada, esperado);
}

TEST(LerSaudeNvme, ThePageGivesTheBlockWithoutAskingThePrediction) {
  auto diario = std::make_shared<teste::Diario>();
  teste::DispositivoFalso d(
      [](const Pedido& p) {
        // Only the health query is answered, so any prediction request would fail and show up in
        // the log.
        if (p.nome != "nvme") return teste::falhou(1);
        return Resposta{.escritas = {{0, resposta_com(pagina_completa())}}, .devolvidos = 0};
      },
      diario);
  Leitura l = ler_saude_nvme(d);
  ASSERT_TRUE(l.nvme);
  EXPECT_EQ(l.nvme->reserva, 97);
  EXPECT_FALSE(l.motivo);
  EXPECT_FALSE(l.alerta_do_disco);
  EXPECT_TRUE(l.atributos.empty());
  // A single logged request proves the prediction was never asked for.
  EXPECT_EQ(diario->resumos(), std::vector<std::string>{"nvme"});
}

TEST(LerSaudeNvme, WithoutAPageThePredictionAndTheDriverReason) {
  // Offset 41 leaves the page one byte short.
  const Bytes incompleta = resposta_com(pagina_completa(), 41);
  struct Caso {
    std::optional<Bytes> resposta;  // nothing: the query fails
    std::optional<uint32_t> predicao;
    std::optional<bool> alerta;
  } casos[] = {
      {std::nullopt, 1, true},
      {incompleta, 0, false},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : casos) {
    auto diario = std::make_shared<teste::Diario>();
    teste::DispositivoFalso d(
        [&c](const Pedido& p) -> Resposta {
          if (p.nome == "nvme" && c.resposta) return {.escritas = {{0, *c.resposta}}};
          if (p.nome == "predicao" && c.predicao) {
            Bytes v(4);
            bytes::por_u32(v, 0, *c.predicao);
            return {.escritas = {{0, v}}};
          }
          return teste::falhou(50);
        },
        diario);
    Leitura l = ler_saude_nvme(d);
    EXPECT_FALSE(l.nvme);
    ASSERT_TRUE(l.motivo);
    EXPECT_EQ(l.motivo->chave, "motivo-nvme-driver");
    // The fallback reason carries no system error code.
    EXPECT_FALSE(l.motivo->erro);
    EXPECT_EQ(l.alerta_do_disco, c.alerta);
    // The prediction is always asked for after the health query when no page comes back.
    EXPECT_EQ(diario->resumos(), (std::vector<std::string>{"nvme", "predicao"}));
  }
}

}  // namespace
}  // namespace saude
