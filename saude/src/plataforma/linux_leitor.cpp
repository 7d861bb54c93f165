/*
 * Runs device commands through a separate helper process reached over a Unix socket pair. A Leitor
 * starts the helper on first use, or adopts an already connected socket, and greets it once. After
 * that, each request is framed, sent and answered under one mutex, and an answer may carry a
 * descriptor. Opening a disk yields a CanalDoLeitor, which forwards ATA, NVMe log and size
 * requests to the helper but reads through the descriptor the helper passed over. A garbled or
 * missing answer drops the socket for good, and every later request then fails with EACCES.
 * Destruction closes the socket and reaps the process.
 */
#include "linux_leitor.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "leitor_soquete.hpp"

namespace saude::linux_ {

namespace {

using namespace std::chrono_literals;

// The helper takes its socket on this descriptor.
constexpr int kSoqueteDoLeitor = 3;
// If the greeting gets no answer within this time, the helper is dropped.
constexpr auto kEsperaPeloOla = 10s;
// A sick disk may keep the kernel's error handling busy well past one
// command's own timeout; after this the helper counts as hung.
constexpr auto kEsperaPorResposta = 120s;
// This is the grace period recolher gives the helper to exit on its own before it is killed.
constexpr auto kEsperaPeloFim = 2s;

// The answer `T`; an error the helper reported as such; EIO for anything else.
template <class T>
Retorno<T, int> resposta_como(Retorno<Leitor::Troca, int> troca) {
  // A transport failure keeps its errno, and a Falhou answer carries the helper's own errno. Any
  // answer type other than T is treated as EIO.
  if (!troca) return falha(troca.erro());
  if (auto* f = std::get_if<leitor::Falhou>(&troca.valor().resposta)) return falha(int{f->erro});
  if (auto* t = std::get_if<T>(&troca.valor().resposta)) return std::move(*t);
  return falha(EIO);
}

// An open disk on the helper's side: its commands travel to the helper, reads
// go straight to the descriptor it handed over.
class CanalDoLeitor : public Canal {
 public:
  CanalDoLeitor(std::shared_ptr<Leitor> leitor, uint32_t disco, Descritor descritor)
      : leitor_(std::move(leitor)), disco_(disco), local_(canal_do_descritor(descritor.soltar())) {}
  // Tells the helper to release its disk number without waiting for an answer. If the socket is
  // already gone, avisar sends nothing.
  ~CanalDoLeitor() override { leitor_->avisar(leitor::Fechar{disco_}); }

  Retorno<RespostaSgio, int> ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                 uint8_t tamanho_do_cdb, std::span<uint8_t> dados,
                                 std::span<uint8_t> sense) override {
    // Only sizes travel, with the data length narrowed to 16 bits and the sense length to 8; the
    // helper sends back buffers of those sizes.
    const leitor::Ata pedido{
        disco_,         static_cast<uint8_t>(comando),       tarefa,
        tamanho_do_cdb, static_cast<uint16_t>(dados.size()), static_cast<uint8_t>(sense.size())};
    auto r = resposta_como<leitor::AtaFeita>(leitor_->trocar(pedido));
    if (!r) return falha(r.erro());
    const auto& feita = r.valor();
    // A reply of any other size is refused as EIO, so the copies below never write past the
    // caller's spans.
    if (feita.dados.size() != dados.size() || feita.sense.size() != sense.size()) {
      return falha(EIO);
    }
    std::copy(feita.dados.begin(), feita.dados.end(), dados.begin());
    std::copy(feita.sense.begin(), feita.sense.end(), sense.begin());
    return RespostaSgio{feita.status_scsi, feita.bytes_de_sense, feita.entregue};
  }

  Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> dados) override {
    const leitor::LogNvme pedido{disco_, pagina, static_cast<uint16_t>(dados.size())};
    auto r = resposta_como<leitor::LogFeito>(leitor_->trocar(pedido));
    if (!r) return falha(r.erro());
    if (r.valor().dados.size() != dados.size()) return falha(EIO);
    std::copy(r.valor().dados.begin(), r.valor().dados.end(), dados.begin());
    return Vazio{};
  }

  Retorno<uint64_t, int> tamanho() override {
    auto r = resposta_como<leitor::TamanhoFeito>(leitor_->trocar(leitor::Tamanho{disco_}));
    if (!r) return falha(r.erro());
    return r.valor().bytes;
  }

  // Reads skip the helper and go straight to the local descriptor.
  Retorno<size_t, int> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    return local_->ler(posicao, destino);
  }

 private:
  std::shared_ptr<Leitor> leitor_;
  uint32_t disco_;
  std::unique_ptr<Canal> local_;
};

// Waits a moment for the helper to end after its socket closed, then makes sure.
void recolher(pid_t processo) {
  // Polls every 10 ms for up to 2 s. An error other than EINTR, such as no child to wait for, ends
  // the wait without a kill.
  const auto prazo = std::chrono::steady_clock::now() + kEsperaPeloFim;
  while (std::chrono::steady_clock::now() < prazo) {
    const pid_t r = ::waitpid(processo, nullptr, WNOHANG);
    if (r == processo || (r < 0 && errno != EINTR)) return;
    std::this_thread::sleep_for(10ms);
  }
  ::kill(processo, SIGKILL);
  // After SIGKILL, a blocking wait reaps the child and is retried only when interrupted.
  while (::waitpid(processo, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::shared_ptr<Leitor> Leitor::no_programa(std::filesystem::path programa) {
  // The constructor is private, so the object always lives in a shared_ptr, which abrir needs for
  // shared_from_this. Nothing starts until the first request.
  auto leitor = std::shared_ptr<Leitor>(new Leitor());
  leitor->programa_ = std::move(programa);
  return leitor;
}

std::shared_ptr<Leitor> Leitor::ligado(Descritor soquete) {
  auto leitor = std::shared_ptr<Leitor>(new Leitor());
  // The socket is already connected, so iniciado_ keeps iniciar from ever spawning, and the
  // greeting happens at once.
  leitor->iniciado_ = true;
  leitor->soquete_ = std::move(soquete);
  leitor->cumprimentar();
  return leitor;
}

Leitor::~Leitor() {
  // Closing the socket first lets the helper end by itself before recolher waits. processo_ is
  // positive only after a successful spawn.
  perder();
  if (processo_ > 0) recolher(processo_);
}

bool Leitor::tem_direitos() {
  std::lock_guard trava(mutex_);
  // Asking starts the helper if needed. The result is true only if the greeting reported
  // capabilities and the socket is still open.
  iniciar();
  return direitos_ && soquete_.get() >= 0;
}

Retorno<std::unique_ptr<Canal>, int> Leitor::abrir_disco(uint32_t numero, bool sem_buffer) {
  return abrir(leitor::AbrirDisco{numero, sem_buffer});
}

Retorno<std::unique_ptr<Canal>, int> Leitor::abrir_caminho(const std::string& caminho,
                                                           bool sem_buffer) {
  return abrir(leitor::AbrirCaminho{caminho, sem_buffer});
}

Retorno<std::unique_ptr<Canal>, int> Leitor::abrir(const leitor::Pedido& pedido) {
  auto troca = trocar(pedido);
  if (!troca) return falha(troca.erro());
  // The descriptor is taken out before resposta_como consumes the exchange.
  Descritor descritor = std::move(troca.valor().descritor);
  auto aberto = resposta_como<leitor::Aberto>(std::move(troca));
  if (!aberto) return falha(aberto.erro());
  // If the helper opened the disk but passed no descriptor, its disk number is released so the
  // disk does not stay open on the helper's side.
  if (descritor.get() < 0) {
    avisar(leitor::Fechar{aberto.valor().disco});
    return falha(EIO);
  }
  return std::unique_ptr<Canal>(std::make_unique<CanalDoLeitor>(
      shared_from_this(), aberto.valor().disco, std::move(descritor)));
}

Retorno<Leitor::Troca, int> Leitor::trocar(const leitor::Pedido& pedido) {
  std::lock_guard trava(mutex_);
  iniciar();
  // This covers a helper that never started, failed its greeting or was lost earlier.
  if (soquete_.get() < 0) return falha(EACCES);
  auto recebido = leitor::enviar(soquete_.get(), leitor::quadro(pedido))
                      ? leitor::receber(soquete_.get(), kEsperaPorResposta)
                      : falha(EPIPE);
  std::optional<leitor::Resposta> resposta;
  if (recebido) resposta = leitor::ler_resposta(recebido.valor().corpo);
  // Any failure, whether a send error, the 120 s timeout or an unparseable answer, drops the
  // helper and returns EIO. Because iniciado_ stays set, the helper is never relaunched.
  if (!resposta) {
    perder();
    return falha(EIO);
  }
  return Troca{std::move(*resposta), std::move(recebido.valor().descritor)};
}

void Leitor::avisar(const leitor::Pedido& pedido) {
  std::lock_guard trava(mutex_);
  // This is fire-and-forget: it never starts the helper, and a failed send drops it.
  if (soquete_.get() >= 0 && !leitor::enviar(soquete_.get(), leitor::quadro(pedido))) perder();
}

// Called with the mutex held.
void Leitor::iniciar() {
  // There is only one attempt: a failed launch or greeting is not retried.
  if (iniciado_) return;
  iniciado_ = true;
  if (lancar()) cumprimentar();
}

// The helper with the socket as its only descriptor beyond the standard ones,
// no arguments and an empty environment.
Retorno<Vazio, int> Leitor::lancar() {
  int par[2];
  // Both ends close on exec; the dup2 in the spawn gives the child a descriptor 3 without that
  // flag.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return falha(errno);
  Descritor nosso(par[0]), dele(par[1]);
  // If the helper's end is already descriptor 3, it is first moved above 3, so the dup2 always
  // copies from a different descriptor.
  if (dele.get() == kSoqueteDoLeitor) {
    dele = Descritor(::fcntl(dele.get(), F_DUPFD_CLOEXEC, kSoqueteDoLeitor + 1));
    if (dele.get() < 0) return falha(errno);
  }
  posix_spawn_file_actions_t acoes;
  ::posix_spawn_file_actions_init(&acoes);
  ::posix_spawn_file_actions_adddup2(&acoes, dele.get(), kSoqueteDoLeitor);
  char nome[] = "kestrune-leitor";
  char* argumentos[] = {nome, nullptr};
  char* ambiente[] = {nullptr};
  // posix_spawn returns the error number itself rather than setting errno.
  const int r = ::posix_spawn(&processo_, programa_.c_str(), &acoes, nullptr, argumentos, ambiente);
  ::posix_spawn_file_actions_destroy(&acoes);
  if (r != 0) {
    processo_ = -1;
    return falha(r);
  }
  // Our end is kept only when the spawn succeeded.
  soquete_ = std::move(nosso);
  return Vazio{};
}

void Leitor::cumprimentar() {
  auto recebido = leitor::enviar(soquete_.get(), leitor::quadro(leitor::Ola{}))
                      ? leitor::receber(soquete_.get(), kEsperaPeloOla)
                      : falha(EPIPE);
  std::optional<leitor::Resposta> resposta;
  if (recebido) resposta = leitor::ler_resposta(recebido.valor().corpo);
  // Anything other than an OlaDeVolta with the same kVersao drops the helper through perder, and
  // direitos_ keeps its value of false.
  const auto* ola = resposta ? std::get_if<leitor::OlaDeVolta>(&*resposta) : nullptr;
  if (!ola || ola->versao != leitor::kVersao) return perder();
  direitos_ = ola->capacidades;
}

// The helper is gone or no longer trusted: closing the socket ends it.
void Leitor::perder() {
  soquete_ = Descritor();
  direitos_ = false;
}

std::filesystem::path leitor_ao_lado_do_programa() {
  std::error_code erro;
  // The helper is expected in the running executable's directory, and an unreadable /proc/self/exe
  // gives an empty path.
  const auto programa = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return {};
  return programa.parent_path() / "kestrune-leitor";
}

}  // namespace saude::linux_
