// The helper's protocol end to end through a socketpair: the engine's device
// layer on one side, the helper's loop on the other, a scripted drive behind it.
#include "servidor.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <thread>

#include "ata.hpp"
#include "caminho_test.hpp"
#include "leitor_protocolo.hpp"
#include "leitor_soquete.hpp"
#include "linux_dispositivo.hpp"
#include "linux_erros.hpp"
#include "linux_leitor.hpp"
#include "maquina.hpp"
#include "nvme.hpp"
#include "predicao.hpp"
#include "unidade_sat_test.hpp"

namespace leitor {
namespace {

using namespace saude;
using linux_::Descritor;
using linux_::UnidadeSat;
namespace p = saude::leitor;

// The access both the direct disk and the disk through the helper are built with, so they differ
// only in the path their commands take.
constexpr uint32_t kLeituraEscrita = kAcessoLeitura | kAcessoEscrita;
constexpr uint8_t kPadrao = 0x5A;

// Every drive in these tests starts from this script, so a drive behind the helper and a local one
// answer alike; a case's `ajuste` is applied afterwards to both.
void preparar(UnidadeSat& u) {
  u.dados = simulada::pagina_de_atributos({{5, 0x33, 100, 100, 7}, {194, 0x22, 64, 50, 36}});
  u.limites = simulada::pagina_de_limites({{5, 10}});
  u.identify = simulada::pagina_de_identify({"Disco Rapido 2TB", "WD-1", "01.01A01", 7200});
  u.log_nvme_pagina = simulada::pagina_nvme({.aviso_critico = 0x04, .temperatura_k = 300});
}

// A file whose bytes stand for the disk's contents.
Descritor conteudo_do_disco() {
  // An anonymous file of 4096 bytes, all kPadrao, that stands in for the disk's contents.
  Descritor fd(::memfd_create("disco", MFD_CLOEXEC));
  const std::vector<uint8_t> bytes(4096, kPadrao);
  EXPECT_EQ(::write(fd.get(), bytes.data(), bytes.size()), ssize_t(bytes.size()));
  return fd;
}

// One disk, number 0: the scripted drive, with a file for its contents.
class DiscosRoteiro : public Discos {
 public:
  std::function<void(UnidadeSat&)> ajustar;
  std::vector<UnidadeSat*> unidades;

  // Each open builds a fresh drive. Its pointer is kept so a test can check the commands it saw,
  // and its contents file stays open in `conteudos_`, which owns the descriptor handed out.
  Retorno<DiscoAberto, int> abrir_disco(uint32_t numero, bool) override {
    if (numero != 0) return falha(EINVAL);
    auto unidade = std::make_unique<UnidadeSat>();
    preparar(*unidade);
    if (ajustar) ajustar(*unidade);
    unidades.push_back(unidade.get());
    conteudos_.push_back(conteudo_do_disco());
    return DiscoAberto{std::move(unidade), conteudos_.back().get()};
  }
  Retorno<DiscoAberto, int> abrir_caminho(const std::string&, bool) override {
    return falha(EINVAL);
  }

 private:
  std::vector<Descritor> conteudos_;
};

// The helper's loop on one end of a socketpair, run on a thread of its own.
class Servido {
 public:
  // The loop runs with `capacidades` true. When servir returns, the thread closes its end, as the
  // helper's process would; the peer then sees the socket closed.
  explicit Servido(Discos& discos) {
    int par[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
    nosso_ = Descritor(par[0]);
    dele_ = Descritor(par[1]);
    // Like the helper's process, the loop's end closes the socket.
    fio_ = std::thread([this, &discos] {
      servir(dele_.get(), discos, true);
      dele_ = Descritor();
    });
  }
  ~Servido() {
    ::shutdown(nosso_.get(), SHUT_RDWR);
    fio_.join();
  }
  // The engine's side, over the socket.
  std::shared_ptr<linux_::Leitor> leitor() {
    // The engine's side gets a duplicate, so `nosso_` stays ours to shut down.
    return linux_::Leitor::ligado(Descritor(::dup(nosso_.get())));
  }
  int soquete() const { return nosso_.get(); }

 private:
  Descritor nosso_, dele_;
  std::thread fio_;
};

// Only the bus varies between cases; the engine is told the disk accepts commands.
linux_::DescricaoDoDisco descricao(uint32_t barramento) {
  linux_::DescricaoDoDisco d;
  d.nome = "sda";
  d.produto = "Disco";
  d.barramento = barramento;
  d.bytes = 1ull << 30;
  d.aceita_comandos = true;
  return d;
}

// Every device control the engine sends while reading a disk, kept to be sent again.
class Gravador : public Dispositivo {
 public:
  struct Pedido {
    uint32_t codigo;
    std::vector<uint8_t> entrada;
    size_t saida;
  };
  explicit Gravador(Dispositivo& real) : real_(real) {}
  Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                      std::span<uint8_t> saida) override {
    // The input bytes are copied and only the output size is kept, so each request can be sent
    // again with fresh output buffers.
    pedidos.push_back({codigo, {entrada.begin(), entrada.end()}, saida.size()});
    return real_.controlar(codigo, entrada, saida);
  }
  Retorno<size_t, ErroSo> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    return real_.ler(posicao, destino);
  }
  std::vector<Pedido> pedidos;

 private:
  Dispositivo& real_;
};

// Runs the engine's whole health read against a local drive, only to learn which device controls
// it sends. An NVMe read is done on the NVMe bus; otherwise the ATA read runs, then every
// transport with each of the three tasks. The failure prediction runs on both buses.
std::vector<Gravador::Pedido> pedidos_da_leitura(uint32_t barramento,
                                                 const std::function<void(UnidadeSat&)>& ajuste) {
  auto unidade = std::make_unique<UnidadeSat>();
  preparar(*unidade);
  if (ajuste) ajuste(*unidade);
  auto direto = linux_::disco_linux(descricao(barramento), kLeituraEscrita, std::move(unidade));
  Gravador g(*direto);
  if (barramento == saude::abi::barramento::kNvme) {
    ler_saude_nvme(g);
  } else {
    Disco disco;
    ler_saude_ata(g, disco);
    for (auto transporte : kTransportes) {
      for (const auto& tarefa : {kLerDadosSmart, kLerLimitesSmart, kIdentificar}) {
        transporte(g, tarefa);
      }
    }
  }
  predicao_de_falha(g);
  return g.pedidos;
}

// Each recorded request is sent both to a disk that talks to its drive directly and to one behind
// the helper. Success, the returned value or error, and every output byte must match; afterwards
// the two drives must have seen the same command blocks and logs.
TEST(Leitor, ComandosPeloLeitorRespondemByteAByteComoODiretoFaz) {
  struct Caso {
    const char* nome;
    uint32_t barramento;
    std::function<void(UnidadeSat&)> ajuste;
  };
  const Caso casos[] = {
      {"SATA, descriptor sense", saude::abi::barramento::kSata, {}},
      {"SATA, fixed sense, failing", saude::abi::barramento::kSata,
       [](UnidadeSat& u) { u.sense_descritor = false, u.falhando = true; }},
      {"SATA, SMART aborted", saude::abi::barramento::kSata,
       [](UnidadeSat& u) { u.dados.reset(); }},
      {"SATA, SG_IO fails", saude::abi::barramento::kSata,
       [](UnidadeSat& u) { u.erro_do_sgio = EIO; }},
      {"NVMe", saude::abi::barramento::kNvme, {}},
      {"NVMe without the log", saude::abi::barramento::kNvme,
       [](UnidadeSat& u) { u.log_nvme_pagina.reset(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiscosRoteiro discos;
    discos.ajustar = c.ajuste;
    Servido servido(discos);
    auto leitor = servido.leitor();
    // True because Servido serves with `capacidades` set.
    ASSERT_TRUE(leitor->tem_direitos());
    auto canal = leitor->abrir_disco(0, false);
    ASSERT_TRUE(canal);
    auto remoto =
        linux_::disco_linux(descricao(c.barramento), kLeituraEscrita, std::move(canal).valor());
    auto unidade = std::make_unique<UnidadeSat>();
    preparar(*unidade);
    if (c.ajuste) c.ajuste(*unidade);
    auto* local = unidade.get();
    auto direto = linux_::disco_linux(descricao(c.barramento), kLeituraEscrita, std::move(unidade));

    const auto pedidos = pedidos_da_leitura(c.barramento, c.ajuste);
    // At least two requests are needed for the replay to prove anything.
    ASSERT_GE(pedidos.size(), 2u);
    for (const auto& pedido : pedidos) {
      std::vector<uint8_t> a(pedido.saida, 0), b(pedido.saida, 0);
      auto ra = direto->controlar(pedido.codigo, pedido.entrada, a);
      auto rb = remoto->controlar(pedido.codigo, pedido.entrada, b);
      ASSERT_EQ(ra.ok(), rb.ok()) << std::hex << pedido.codigo;
      if (ra) {
        EXPECT_EQ(ra.valor(), rb.valor());
      } else {
        EXPECT_EQ(ra.erro(), rb.erro());
      }
      EXPECT_EQ(a, b) << std::hex << pedido.codigo;
    }
    // Only one open went through the helper, so unidades[0] is the drive behind it.
    ASSERT_EQ(discos.unidades.size(), 1u);
    EXPECT_EQ(discos.unidades[0]->cdbs, local->cdbs);
    EXPECT_EQ(discos.unidades[0]->logs, local->logs);

    // Reads use the descriptor the helper handed over.
    std::vector<uint8_t> bloco(512, 0);
    // The bytes come from the memfd the helper passed over, whose 4096 bytes are all kPadrao, so
    // the block at offset 512 is all kPadrao.
    ASSERT_TRUE(remoto->ler(512, bloco));
    EXPECT_EQ(bloco, std::vector<uint8_t>(512, kPadrao));
  }
}

// A client that writes frames by hand, as a hostile caller could.
class Cliente {
 public:
  explicit Cliente(int soquete) : soquete_(soquete) {}
  // Waits up to 10 seconds for an answer. On a failed receive or unreadable answer it returns
  // Falhou{-1}, an error no case expects, so the test goes on and the failure is recorded.
  p::Resposta trocar(const std::vector<uint8_t>& quadro) {
    EXPECT_TRUE(p::enviar(soquete_, quadro));
    auto r = p::receber(soquete_, std::chrono::seconds(10));
    EXPECT_TRUE(r);
    if (!r) return p::Falhou{-1};
    auto resposta = p::ler_resposta(r.valor().corpo);
    EXPECT_TRUE(resposta);
    return resposta ? *resposta : p::Falhou{-1};
  }
  p::Resposta trocar(const p::Pedido& pedido) { return trocar(p::quadro(pedido)); }

 private:
  int soquete_;
};

// A frame with the given type byte and body, whatever they mean.
std::vector<uint8_t> quadro_cru(uint8_t tipo, std::vector<uint8_t> corpo) {
  // Four bytes of length, counting the type byte but not themselves, then the type byte and the
  // body. Only the first length byte is set, so the body must stay under 255 bytes.
  std::vector<uint8_t> q(5 + corpo.size(), 0);
  q[0] = static_cast<uint8_t>(corpo.size() + 1), q[4] = tipo;
  std::copy(corpo.begin(), corpo.end(), q.begin() + 5);
  return q;
}

// 0 for any answer that is not a failure.
int erro_de(const p::Resposta& r) {
  const auto* f = std::get_if<p::Falhou>(&r);
  return f ? f->erro : 0;
}

// Registers the helper accepts with ComandoAta::dados, as the checks after the refusals show.
constexpr pedidos::Tarefa kDadosSmart{0xD0, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0};

// Every case must answer EINVAL without reaching the drive: its command and log records stay
// empty, and the helper keeps serving afterwards.
TEST(Leitor, PedidosForaDaListaSaoRecusadosCom87SemTocarODispositivo) {
  DiscosRoteiro discos;
  Servido servido(discos);
  Cliente cliente(servido.soquete());
  ASSERT_TRUE(std::holds_alternative<p::OlaDeVolta>(cliente.trocar(p::Ola{})));
  const auto aberto = cliente.trocar(p::AbrirDisco{0, false});
  ASSERT_TRUE(std::holds_alternative<p::Aberto>(aberto));
  const uint32_t d = std::get<p::Aberto>(aberto).disco;
  const uint8_t dados = static_cast<uint8_t>(pedidos::ComandoAta::dados);

  // By default a 16-byte command block, one 512-byte block of data and 32 bytes of sense: a form
  // the helper accepts, so each case changes only one thing.
  auto ata = [&](pedidos::Tarefa t, uint8_t comando, uint8_t cdb = 16, uint16_t n = 512) {
    return p::quadro(p::Ata{d, comando, t, cdb, n, 32});
  };
  auto com_cdb = ata(kDadosSmart, dados);
  const std::vector<uint8_t> cdb_de_escrita = {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  com_cdb.insert(com_cdb.end(), cdb_de_escrita.begin(), cdb_de_escrita.end());
  // The length byte is set again to cover the appended bytes: the total minus the four length
  // bytes.
  com_cdb[0] = static_cast<uint8_t>(com_cdb.size() - 4);
  const struct {
    const char* nome;
    std::vector<uint8_t> quadro;
  } casos[] = {
      {"a command block after the registers", com_cdb},
      {"SECURITY ERASE UNIT", ata({0, 1, 0, 0, 0, 0xA0, 0xF4}, dados)},
      {"SMART WRITE LOG", ata({0xD6, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0}, dados)},
      {"registers of another command", ata(kDadosSmart, static_cast<uint8_t>(3))},
      {"a 10-byte command block", ata(kDadosSmart, dados, 10)},
      {"room for more than one block", ata(kDadosSmart, dados, 16, 4096)},
      {"a disk not opened", p::quadro(p::Ata{d + 7, dados, kDadosSmart, 16, 512, 32})},
      {"another NVMe log page", p::quadro(p::LogNvme{d, 0x01, 512})},
      {"a longer NVMe log", p::quadro(p::LogNvme{d, 0x02, 4096})},
      {"a disk number out of range", p::quadro(p::AbrirDisco{9, false})},
      {"a path where the disk number goes",
       quadro_cru(2, {'/', 'd', 'e', 'v', '/', 's', 'd', 'a'})},
      {"an unknown request", quadro_cru(0x7F, {1, 2, 3, 4})},
      {"a second greeting", p::quadro(p::Ola{})},
  };
  for (const auto& c : casos) {
    const int erro = erro_de(cliente.trocar(c.quadro));
    EXPECT_EQ(erro, EINVAL) << c.nome;
  }
  EXPECT_EQ(linux_::erro_do_errno(EINVAL).codigo, kErroParametro);
  // The refused open of disk 9 built no drive, so only the first open's drive exists.
  ASSERT_EQ(discos.unidades.size(), 1u);
  EXPECT_TRUE(discos.unidades[0]->cdbs.empty());
  EXPECT_TRUE(discos.unidades[0]->logs.empty());

  // Still serving: the same disk answers a listed command, and not once closed.
  EXPECT_TRUE(std::holds_alternative<p::AtaFeita>(cliente.trocar(ata(kDadosSmart, dados))));
  // Sent without waiting, since Fechar gets no answer; trocar would wait out its 10 seconds.
  EXPECT_TRUE(p::enviar(servido.soquete(), p::quadro(p::Fechar{d})));
  EXPECT_EQ(erro_de(cliente.trocar(ata(kDadosSmart, dados))), EINVAL);
}

// The machine's own disks: nothing but a whole-disk block device is opened.
TEST(Leitor, DiscosDoSistemaSoAbremDiscosInteiros) {
  OPENAT2_OU_PULAR();
  // The caller is this process's own user and group, so the outcome turns only on what the path
  // names.
  auto discos = discos_do_sistema(Chamador{::geteuid(), ::getegid(), {}});
  const struct {
    const char* caminho;
    int erro;
  } casos[] = {
      {"/etc/hostname", EINVAL},  // a file
      {"/dev/null", EINVAL},      // a character device: never opened for real
      {"/dev/pts", EINVAL},       // a folder
      {"/dev/nao-existe", ENOENT},
  };
  for (const auto& c : casos) {
    auto r = discos->abrir_caminho(c.caminho, false);
    ASSERT_FALSE(r) << c.caminho;
    EXPECT_EQ(r.erro(), c.erro) << c.caminho;
  }
  // Far past any enumeration, so EINVAL.
  auto alem = discos->abrir_disco(1'000'000, false);
  ASSERT_FALSE(alem);
  EXPECT_EQ(alem.erro(), EINVAL);
}

TEST(Leitor, OutraVersaoSoRecebeOCumprimento) {
  DiscosRoteiro discos;
  Servido servido(discos);
  Cliente cliente(servido.soquete());
  // A newer version still gets the greeting, carrying the helper's own version.
  const auto ola = cliente.trocar(p::Ola{p::kVersao + 1});
  ASSERT_TRUE(std::holds_alternative<p::OlaDeVolta>(ola));
  EXPECT_EQ(std::get<p::OlaDeVolta>(ola).versao, p::kVersao);
  // The helper has stopped and closed its end.
  auto r = p::receber(servido.soquete(), std::chrono::seconds(10));
  // The helper has closed its end, so the receive fails with EPIPE.
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), EPIPE);
  // No disk was opened.
  EXPECT_TRUE(discos.unidades.empty());
}

}  // namespace
}  // namespace leitor
