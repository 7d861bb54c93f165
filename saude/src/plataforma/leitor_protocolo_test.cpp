/*
 * Checks that each request and answer survives a trip through quadro and back, that the prefix
 * counts the body exactly, and that truncated, padded or malformed bodies are refused by both
 * readers.
 */
#include "leitor_protocolo.hpp"

#include <gtest/gtest.h>

namespace saude::leitor {
namespace {

std::span<const uint8_t> corpo(const std::vector<uint8_t>& q) {
  return std::span(q).subspan(kTamanhoDoPrefixo);
}

// One message for each alternative, in variant order, some using the full width of a field, such
// as the 0xFFFFFFFF disk number.
const std::vector<Pedido> kPedidos = {
    Ola{},
    AbrirDisco{3, true},
    AbrirCaminho{"/dev/loop7", false},
    Ata{9, 2, {0, 1, 0, 0, 0, 0xA0, 0xEC}, 12, 512, 32},
    LogNvme{9, 2, 512},
    Tamanho{0xFFFFFFFF},
    Fechar{9},
};

const std::vector<Resposta> kRespostas = {
    OlaDeVolta{kVersao, true},
    Aberto{4},
    AtaFeita{2, 22, true, std::vector<uint8_t>(32, 0x72), std::vector<uint8_t>(512, 0xA5)},
    LogFeito{std::vector<uint8_t>(512, 1)},
    TamanhoFeito{uint64_t{1} << 40},
    Falhou{-22},
};

// Compared through their frames, which carry every field in order.
bool iguais(const Pedido& a, const Pedido& b) {
  return quadro(a) == quadro(b);
}
bool iguais(const Resposta& a, const Resposta& b) {
  return quadro(a) == quadro(b);
}

// Every message comes back as it went, and a body cut anywhere short, or with
// a byte too many, is no message at all.
template <class M, class Ler>
void ida_e_volta(const std::vector<M>& mensagens, Ler ler) {
  for (const auto& m : mensagens) {
    const auto q = quadro(m);
    SCOPED_TRACE(testing::Message() << "type " << int(q[kTamanhoDoPrefixo]));
    ASSERT_EQ(tamanho_do_corpo(std::span(q).template first<kTamanhoDoPrefixo>()),
              q.size() - kTamanhoDoPrefixo);
    const auto lida = ler(corpo(q));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->index(), m.index());
    EXPECT_TRUE(iguais(*lida, m));
    // Every proper prefix of the body, from empty up to one byte short, must fail.
    for (size_t n = 0; n < corpo(q).size(); ++n) {
      EXPECT_FALSE(ler(corpo(q).first(n))) << "cut at " << n;
    }
    auto longo = std::vector<uint8_t>(corpo(q).begin(), corpo(q).end());
    longo.push_back(0);
    EXPECT_FALSE(ler(longo));
  }
}

TEST(ProtocoloDoLeitor, MensagensVoltamComoForamEQuadrosIncompletosNao) {
  ida_e_volta(kPedidos, ler_pedido);
  ida_e_volta(kRespostas, ler_resposta);
}

TEST(ProtocoloDoLeitor, CorposMalFormadosNaoSaoMensagens) {
  const struct {
    const char* nome;
    std::vector<uint8_t> corpo;
  } casos[] = {
      {"empty", {}},
      {"unknown type", {0x7F}},
      {"type zero", {0, 1, 0, 0, 0}},
      {"a flag that is neither 0 nor 1", {2, 3, 0, 0, 0, 2}},
      {"a path longer than the body", {3, 0x10, 0, '/', 'd', 'e', 'v', 0}},
  };
  for (const auto& c : casos) {
    EXPECT_FALSE(ler_pedido(c.corpo)) << c.nome;
    EXPECT_FALSE(ler_resposta(c.corpo)) << c.nome;
  }
}

}  // namespace
}  // namespace saude::leitor
