/*
 * Checks the builder's defaults, and that states registered on it end up in the application it
 * creates.
 */
#include "casca.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

class Construtores : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = saude::plataforma_do_ambiente();
    ASSERT_TRUE(p);
    plataforma_ = std::move(p).valor();
    lancador_ = std::make_unique<LancadorDoSistema>(plataforma_->sistema());
  }
  Nucleo nucleo() { return {*plataforma_, *lancador_}; }

  std::unique_ptr<saude::Plataforma> plataforma_;
  std::unique_ptr<LancadorDoSistema> lancador_;
};

TEST_F(Construtores, PadroesDaCasca) {
  Construtor a, b;
  // Each builder draws its own 20-character key.
  EXPECT_EQ(a.chave().size(), 20u);
  EXPECT_NE(a.chave(), b.chave());
  EXPECT_TRUE(a.estados().empty());
  auto app = criar_aplicacao(a, nucleo(), {});
  EXPECT_FALSE(app->abertura.pelo_aviso);
  bool respondido = false;
  Pedido pedido{"sobre", nlohmann::json::object(), [&](Resposta) { respondido = true; }};
  // The default handlers claim no request and never call its responder.
  EXPECT_FALSE(a.manipulador().por_referencia(*app, pedido));
  EXPECT_FALSE(a.manipulador().uma_vez(*app, pedido));
  EXPECT_FALSE(respondido);
}

TEST_F(Construtores, AplicacaoComOsEstadosRegistrados) {
  Construtor c;
  Cancelar cancelar;
  c.registrar_estado(cancelar);
  c.registrar_estado(Abertura{true});
  c.registrar_estado(UltimosVazio{});
  auto app = criar_aplicacao(c, nucleo(), {});
  // The application's cancel flag compares equal to the flag of the registered state.
  EXPECT_EQ(app->cancelar.flag, cancelar.flag);
  EXPECT_TRUE(app->abertura.pelo_aviso);
  EXPECT_TRUE(app->ultimos.travar().exames().empty());
}

}  // namespace
}  // namespace app
