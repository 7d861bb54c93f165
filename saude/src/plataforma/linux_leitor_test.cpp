// The engine's side of the reader helper when the helper is missing, cannot
// run, or dies in the middle of a request: no rights, errors, never a hang.
#include "linux_leitor.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "leitor_soquete.hpp"
#include "linux_dispositivo.hpp"

namespace saude::linux_ {
namespace {

namespace p = saude::leitor;
namespace fs = std::filesystem;

// Each case hands no_programa a helper that cannot serve. The engine must then report no rights
// and refuse both kinds of open with EACCES, without hanging.
TEST(LeitorAusente, SemOLeitorNaoHaDireitosENenhumaAbertura) {
  // A folder named after this process's id, so runs in separate processes do not share it.
  const fs::path pasta =
      fs::temp_directory_path() / ("kestrune-leitor-" + std::to_string(getpid()));
  fs::create_directories(pasta);
  const fs::path sem_execucao = pasta / "kestrune-leitor";
  // The script exists but has only owner read and write, so starting it fails even though the path
  // is there.
  std::ofstream(sem_execucao) << "#!/bin/sh\n";
  fs::permissions(sem_execucao, fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    const char* nome;
    fs::path programa;
  } casos[] = {
      {"missing", pasta / "nao-existe"},
      {"not executable", sem_execucao},
      {"a program that answers nothing", "/bin/true"},
      {"no program at all", fs::path()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh Leitor for each case, so no helper state carries over from the case before.
    auto leitor = Leitor::no_programa(c.programa);
    EXPECT_FALSE(leitor->tem_direitos());
    auto disco = leitor->abrir_disco(0, false);
    ASSERT_FALSE(disco);
    EXPECT_EQ(disco.erro(), EACCES);
    auto caminho = leitor->abrir_caminho("/dev/loop0", true);
    ASSERT_FALSE(caminho);
    EXPECT_EQ(caminho.erro(), EACCES);
  }
  fs::remove_all(pasta);
}

// A helper that greets with its rights, opens disk 0, and then, at the request
// `fim`, closes its socket without answering.
class LeitorQueMorre {
 public:
  // The thread plays the helper on one end of a socket pair. It answers each of the first `fim`
  // requests: a greeting with rights, anything else with an Aberto holding a memfd as the disk.
  // The other end is kept for Leitor::ligado.
  explicit LeitorQueMorre(size_t fim) {
    int par[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
    nosso_ = Descritor(par[0]);
    fio_ = std::thread([fim, dele = Descritor(par[1])] {
      const Descritor conteudo(::memfd_create("disco", MFD_CLOEXEC));
      for (size_t i = 0; i < fim; ++i) {
        auto r = p::receber(dele.get(), std::nullopt);
        if (!r) return;
        const auto pedido = p::ler_pedido(r.valor().corpo);
        if (!pedido) return;
        if (std::holds_alternative<p::Ola>(*pedido)) {
          p::enviar(dele.get(), p::quadro(p::OlaDeVolta{p::kVersao, true}));
        } else {
          p::enviar(dele.get(), p::quadro(p::Aberto{1}), conteudo.get());
        }
      }
      // Waits for the next request, then returns. That destroys its socket end, so the request in
      // flight gets no answer.
      p::receber(dele.get(), std::nullopt);
    });
  }
  // Members are destroyed in reverse order, so a Leitor declared after this object closes its end
  // first, and a thread still waiting in receber returns before the join.
  ~LeitorQueMorre() { fio_.join(); }
  // Moves the end out, so it can be taken only once.
  Descritor soquete() { return std::move(nosso_); }

 private:
  Descritor nosso_;
  std::thread fio_;
};

TEST(LeitorQueMorre, PedidoEmCursoDaErroENaoTrava) {
  const uint32_t kLeituraEscrita = kAcessoLeitura | kAcessoEscrita;
  std::vector<uint8_t> smart(32, 0);
  smart[0] = 0, smart[1] = 2;  // 512 bytes
  const uint8_t regs[] = {0xD0, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0};
  std::copy(std::begin(regs), std::end(regs), smart.begin() + 4);
  DescricaoDoDisco descricao;
  // Bus 11 is what the sysfs tests give a SATA disk. aceita_comandos makes the disk take device
  // commands, so controlar reaches the helper.
  descricao.barramento = 11;
  descricao.aceita_comandos = true;

  {
    SCOPED_TRACE("dies while opening");
    // With fim 1 only the greeting is answered, and the helper dies on the open. That open gives
    // EIO, and every later call finds no rights.
    LeitorQueMorre morre(1);
    auto leitor = Leitor::ligado(morre.soquete());
    EXPECT_TRUE(leitor->tem_direitos());
    auto aberto = leitor->abrir_disco(0, false);
    ASSERT_FALSE(aberto);
    EXPECT_EQ(aberto.erro(), EIO);
    EXPECT_FALSE(leitor->tem_direitos());
    EXPECT_EQ(leitor->abrir_disco(0, false).erro(), EACCES);
  }
  const struct {
    const char* nome;
    uint32_t codigo;
    std::vector<uint8_t> entrada;
    size_t saida;
  } pedidos[] = {
      {"SMART READ DATA", 0x7C088, smart, 528},
      {"length", 0x7405C, {}, 8},
  };
  for (const auto& pedido : pedidos) {
    SCOPED_TRACE(pedido.nome);
    // With fim 2 the greeting and the open succeed, and the helper dies on the first controlar.
    LeitorQueMorre morre(2);
    auto leitor = Leitor::ligado(morre.soquete());
    auto canal = leitor->abrir_disco(0, false);
    ASSERT_TRUE(canal);
    auto disco = disco_linux(descricao, kLeituraEscrita, std::move(canal).valor());
    std::vector<uint8_t> saida(pedido.saida, 0);
    auto r = disco->controlar(pedido.codigo, pedido.entrada, saida);
    ASSERT_FALSE(r);
    // The request in flight maps to kErroDispositivoIo, as the open gave EIO; the next call maps
    // to kErroAcessoNegado, as opens gave EACCES.
    EXPECT_EQ(r.erro().codigo, kErroDispositivoIo);
    EXPECT_FALSE(leitor->tem_direitos());
    // What the open handle asks next finds no helper: no rights.
    r = disco->controlar(pedido.codigo, pedido.entrada, saida);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erro().codigo, kErroAcessoNegado);
  }
}

}  // namespace
}  // namespace saude::linux_
