#pragma once
// The reader helper, kestrune-leitor, as the engine sees it. A process that is
// neither root nor holds the capabilities itself asks the helper, which alone
// may hold them, to open the disks and to send them the four ATA commands and
// the NVMe health-log read; surface reads use the descriptor the helper hands
// over. The helper is started once, at the first call that needs it, and ends
// when this side closes its socket. A helper that is missing, cannot run or
// dies leaves the process without rights: opens answer EACCES, and a request
// it dies in the middle of answers EIO.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "leitor_protocolo.hpp"
#include "linux_canal.hpp"

namespace saude::linux_ {

class Leitor : public std::enable_shared_from_this<Leitor> {
 public:
  // The helper program at `programa`.
  static std::shared_ptr<Leitor> no_programa(std::filesystem::path programa);
  // A helper already at the other end of `soquete` (tests).
  static std::shared_ptr<Leitor> ligado(Descritor soquete);
  ~Leitor();
  Leitor(const Leitor&) = delete;
  Leitor& operator=(const Leitor&) = delete;

  // Whether the helper answered its greeting with CAP_SYS_RAWIO and
  // CAP_SYS_ADMIN in effect, and is still there.
  bool tem_direitos();
  // Failures are errno values, those of the helper's own open included.
  Retorno<std::unique_ptr<Canal>, int> abrir_disco(uint32_t numero, bool sem_buffer);
  Retorno<std::unique_ptr<Canal>, int> abrir_caminho(const std::string& caminho, bool sem_buffer);

  // One answer and the descriptor that came with it.
  struct Troca {
    leitor::Resposta resposta;
    Descritor descritor;
  };
  // One request and its answer.
  Retorno<Troca, int> trocar(const leitor::Pedido& pedido);
  // A request that has no answer.
  void avisar(const leitor::Pedido& pedido);

 private:
  Leitor() = default;
  void iniciar();
  Retorno<Vazio, int> lancar();
  void cumprimentar();
  void perder();
  Retorno<std::unique_ptr<Canal>, int> abrir(const leitor::Pedido& pedido);

  std::mutex mutex_;
  std::filesystem::path programa_;
  bool iniciado_ = false;
  Descritor soquete_;
  pid_t processo_ = -1;
  bool direitos_ = false;
};

// kestrune-leitor in the folder of the running program (/proc/self/exe);
// never looked up through PATH or the environment.
std::filesystem::path leitor_ao_lado_do_programa();

}  // namespace saude::linux_
