/*
 * Serves one socket for the helper: Servidor reads a greeting, then answers requests one at a time
 * until a receive or send fails. Opens go through a Discos (DiscosDoSistema for the real machine),
 * and each opened disk's channel is kept in a map under a fresh id that later requests name. ATA
 * and NVMe requests are checked field by field against the few accepted forms before any channel
 * is reached. A successful open also passes the disk's descriptor along with the answer.
 */
#include "servidor.hpp"

#include <algorithm>
#include <cerrno>
#include <map>

#include "abi_windows.hpp"
#include "leitor_protocolo.hpp"
#include "leitor_soquete.hpp"

namespace leitor {

namespace {

namespace p = saude::leitor;
namespace l = saude::linux_;
using saude::pedidos::ComandoAta;

// Cap on disks held at once; abrir answers EMFILE once the map holds this many.
constexpr size_t kMaisDiscosAbertos = 64;
// Largest sense buffer a request may ask for; tratar(Ata) refuses more.
constexpr uint8_t kMaiorSense = 64;
// The only NVMe log page and length accepted; any other pair answers EINVAL.
constexpr uint8_t kLogDeSaudeNvme = 0x02;
constexpr uint16_t kTamanhoDoLogNvme = 512;

class DiscosDoSistema : public Discos {
 public:
  explicit DiscosDoSistema(std::optional<Chamador> chamador) : chamador_(std::move(chamador)) {}

  // The list is read again on each call, so `numero` indexes the enumeration as it is now: with
  // two disks, numero 2 fails with EINVAL.
  saude::Retorno<DiscoAberto, int> abrir_disco(uint32_t numero, bool sem_buffer) override {
    const auto nomes = l::nomes_dos_discos(fontes_);
    if (numero >= nomes.size()) return saude::falha(EINVAL);
    return aberto(l::abrir_bloco(fontes_, "/dev/" + nomes[numero], sem_buffer, nomes[numero]));
  }
  saude::Retorno<DiscoAberto, int> abrir_caminho(const std::string& caminho,
                                                 bool sem_buffer) override {
    return aberto(abrir_por_caminho(fontes_, caminho, sem_buffer, chamador_));
  }

 private:
  // The same descriptor goes into the channel and into `descritor`, so the engine reads the very
  // node the commands go to.
  static saude::Retorno<DiscoAberto, int> aberto(saude::Retorno<int, int> fd) {
    if (!fd) return saude::falha(fd.erro());
    return DiscoAberto{l::canal_do_descritor(fd.valor()), fd.valor()};
  }

  const l::Fontes fontes_;
  const std::optional<Chamador> chamador_;
};

// An answer, and the descriptor to pass with it.
struct Saida {
  // -1 means the answer carries no descriptor.
  p::Resposta resposta;
  int descritor = -1;
};

class Servidor {
 public:
  Servidor(int soquete, Discos& discos) : soquete_(soquete), discos_(discos) {}

  // The greeting answer is sent even when the first frame is unreadable or of another version;
  // only the return value says whether serving goes on.
  bool cumprimentar(bool capacidades) {
    auto recebido = p::receber(soquete_, std::nullopt);
    if (!recebido) return false;
    const auto pedido = p::ler_pedido(recebido.valor().corpo);
    const auto* ola = pedido ? std::get_if<p::Ola>(&*pedido) : nullptr;
    if (!responder({p::OlaDeVolta{p::kVersao, capacidades}})) return false;
    return ola && ola->versao == p::kVersao;
  }

  void atender() {
    for (;;) {
      auto recebido = p::receber(soquete_, std::nullopt);
      if (!recebido) return;
      const auto pedido = p::ler_pedido(recebido.valor().corpo);
      // Fechar gets no answer; closing an unknown id erases nothing.
      if (pedido && std::holds_alternative<p::Fechar>(*pedido)) {
        abertos_.erase(std::get<p::Fechar>(*pedido).disco);
        continue;
      }
      // Every readable request reaches one of the tratar overloads; an unreadable one answers
      // EINVAL and the loop keeps serving.
      const Saida saida =
          pedido ? std::visit([&](const auto& m) { return tratar(m); }, *pedido) : recusar();
      if (!responder(saida)) return;
    }
  }

 private:
  bool responder(const Saida& saida) {
    return static_cast<bool>(p::enviar(soquete_, p::quadro(saida.resposta), saida.descritor));
  }

  static Saida recusar(int erro = EINVAL) { return {p::Falhou{erro}}; }

  Saida tratar(const p::AbrirDisco& m) {
    return abrir(discos_.abrir_disco(m.numero, m.sem_buffer));
  }
  Saida tratar(const p::AbrirCaminho& m) {
    return abrir(discos_.abrir_caminho(m.caminho, m.sem_buffer));
  }

  // The disk is already open when the cap is checked, so at the cap it is opened and then dropped
  // with `aberto`. The descriptor is read before the channel is moved into the map, which keeps it
  // open while the answer is sent.
  Saida abrir(saude::Retorno<DiscoAberto, int> aberto) {
    if (!aberto) return recusar(aberto.erro());
    if (abertos_.size() >= kMaisDiscosAbertos) return recusar(EMFILE);
    // Ids start at 1 and only grow, so a closed disk's id is not handed out again.
    const uint32_t disco = proximo_++;
    const int descritor = aberto.valor().descritor;
    abertos_.emplace(disco, std::move(aberto.valor().canal));
    return {p::Aberto{disco}, descritor};
  }

  // Only one of the four commands, its registers exactly those of the list,
  // with the data and sense room that command takes.
  Saida tratar(const p::Ata& m) {
    auto* canal = disco(m.disco);
    const auto comando = saude::pedidos::comando(m.tarefa);
    // A status command moves no data; the others move exactly one ATA block.
    const size_t dados =
        comando && *comando != ComandoAta::status ? saude::abi::kTamanhoDoBlocoAta : 0;
    // The command byte must match the one the registers imply: registers of one command with the
    // byte of another are refused. For example, a status command that asks for 512 data bytes
    // fails here.
    if (!canal || !comando || static_cast<uint8_t>(*comando) != m.comando ||
        (m.tamanho_do_cdb != 16 && m.tamanho_do_cdb != 12) || m.tamanho_dos_dados != dados ||
        m.tamanho_do_sense > kMaiorSense) {
      return recusar();
    }
    p::AtaFeita feita;
    // The buffers are sized here from the checked lengths, not from anything else in the frame.
    feita.dados.resize(dados);
    feita.sense.resize(m.tamanho_do_sense);
    auto r = canal->ata(*comando, m.tarefa, m.tamanho_do_cdb, feita.dados, feita.sense);
    if (!r) return recusar(r.erro());
    feita.status_scsi = r.valor().status_scsi;
    // Clamped so the answer never claims more sense bytes than the buffer holds.
    feita.bytes_de_sense =
        static_cast<uint8_t>(std::min<size_t>(r.valor().bytes_de_sense, feita.sense.size()));
    feita.entregue = r.valor().entregue;
    return {std::move(feita)};
  }

  Saida tratar(const p::LogNvme& m) {
    auto* canal = disco(m.disco);
    if (!canal || m.pagina != kLogDeSaudeNvme || m.tamanho != kTamanhoDoLogNvme) return recusar();
    p::LogFeito feito;
    feito.dados.resize(m.tamanho);
    auto r = canal->log_nvme(m.pagina, feito.dados);
    if (!r) return recusar(r.erro());
    return {std::move(feito)};
  }

  Saida tratar(const p::Tamanho& m) {
    auto* canal = disco(m.disco);
    if (!canal) return recusar();
    auto r = canal->tamanho();
    if (!r) return recusar(r.erro());
    return {p::TamanhoFeito{r.valor()}};
  }

  // The greeting comes once, and closing has no answer.
  Saida tratar(const p::Ola&) { return recusar(); }
  Saida tratar(const p::Fechar&) { return recusar(); }

  // Null for an id never opened or already closed; every handler then answers EINVAL.
  l::Canal* disco(uint32_t id) {
    const auto i = abertos_.find(id);
    return i == abertos_.end() ? nullptr : i->second.get();
  }

  int soquete_;
  Discos& discos_;
  std::map<uint32_t, std::unique_ptr<l::Canal>> abertos_;
  uint32_t proximo_ = 1;
};

}  // namespace

std::unique_ptr<Discos> discos_do_sistema(std::optional<Chamador> chamador) {
  return std::make_unique<DiscosDoSistema>(std::move(chamador));
}

bool tem_capacidades() {
  return l::processo_tem_direitos();
}

void servir(int soquete, Discos& discos, bool capacidades) {
  Servidor servidor(soquete, discos);
  // A failed or mismatched greeting ends serving before any request is read.
  if (servidor.cumprimentar(capacidades)) servidor.atender();
}

}  // namespace leitor
