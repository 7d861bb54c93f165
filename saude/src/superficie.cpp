/*
 * Runs a read-only surface test on a disk: it opens the device, asks its length through an IOCTL,
 * and walks block offsets. A full test reads every block in order; a quick test reads blocks
 * spread evenly from first to last, or only offset 0 when the disk has fewer than two blocks.
 * Execucao reads each block into an aligned buffer, retrying a failed read once, and sorts it by
 * read time into ok, slow, very slow or error. Each block is folded into a fixed-size map, and
 * progress goes out at most every 500 ms and once at the end. The cancel flag is checked before
 * each block, and rodar returns the accumulated Resultado.
 */
#include "saude/superficie.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <variant>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "enumeracao.hpp"
#include "saude/formatacao.hpp"

namespace saude {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

std::string_view nome_de(ModoTeste m) {
  return m == ModoTeste::rapido ? "rapido" : "completo";
}

std::string_view nome_de(EstadoBloco e) {
  switch (e) {
    case EstadoBloco::nao_lida:
      return "nao_lida";
    case EstadoBloco::ok:
      return "ok";
    case EstadoBloco::lenta:
      return "lenta";
    case EstadoBloco::muito_lenta:
      return "muito_lenta";
    case EstadoBloco::erro:
      // The error case falls through to the shared return below, so any value outside the named
      // cases also gives "erro".
      break;
  }
  return "erro";
}

namespace {

// Unbuffered reads need an aligned destination: the buffer has room for a
// block-sized window starting at its first aligned address.
constexpr size_t kAlinhamento = 4096;
// A spare 4096 bytes guarantee that a full block still fits after skipping up to 4095 bytes to
// reach an aligned address.
constexpr size_t kTamanhoDoBuffer = kTamanhoDoBloco + kAlinhamento;
constexpr nanoseconds kIntervaloDosRelatorios = 500ms;
// A read taking 150 ms or more is slow, and one taking 500 ms or more is very slow.
constexpr nanoseconds kLenta = 150ms;
constexpr nanoseconds kMuitoLenta = 500ms;

// Three ways to walk the disk, each giving byte offsets in increasing order.
struct PosicoesSeguidas {
  uint64_t blocos;
  uint64_t i = 0;
  std::optional<uint64_t> proxima() {
    if (i == blocos) return std::nullopt;
    return i++ * kTamanhoDoBloco;
  }
};

// n blocks spread from the first block to the last (n >= 2). The product stays
// far below 64 bits: i < 1000 and a 64-bit disk has fewer than 2^44 blocks.
struct PosicoesEspalhadas {
  uint64_t blocos;
  uint64_t n;
  uint64_t i = 0;
  std::optional<uint64_t> proxima() {
    if (i == n) return std::nullopt;
    // Example: with 10 blocks and n = 4, the blocks are 0, 3, 6 and 9, so the first and last are
    // always included.
    uint64_t bloco = i++ * (blocos - 1) / (n - 1);
    return bloco * kTamanhoDoBloco;
  }
};

// Used for a disk of zero or one block; offset 0 is given exactly once.
struct PosicaoUnica {
  bool dada = false;
  std::optional<uint64_t> proxima() {
    if (dada) return std::nullopt;
    dada = true;
    return 0;
  }
};

using FonteDePosicoes = std::variant<PosicoesSeguidas, PosicoesEspalhadas, PosicaoUnica>;

uint64_t blocos_do_disco(uint64_t tamanho) {
  // Rounds up, so a short last block counts: 2.5 blocks' worth of bytes gives 3.
  return tamanho / kTamanhoDoBloco + (tamanho % kTamanhoDoBloco != 0 ? 1 : 0);
}

uint64_t blocos_do_teste_rapido(uint64_t tamanho) {
  return std::min(blocos_do_disco(tamanho), kBlocosDoTesteRapido);
}

FonteDePosicoes fonte_de_posicoes(ModoTeste modo, uint64_t tamanho) {
  uint64_t d = blocos_do_disco(tamanho);
  if (modo == ModoTeste::completo) return PosicoesSeguidas{d};
  // With fewer than two blocks, the spread formula would divide by n − 1 = 0.
  if (d < 2) return PosicaoUnica{};
  return PosicoesEspalhadas{d, blocos_do_teste_rapido(tamanho)};
}

// The bytes the whole test will read, a short last block counted in full in the
// quick mode.
uint64_t total_do_teste(ModoTeste modo, uint64_t tamanho) {
  if (modo == ModoTeste::completo) return tamanho;
  return blocos_do_teste_rapido(tamanho) * kTamanhoDoBloco;
}

// A clock that reads earlier than before measures nothing rather than a negative time.
nanoseconds duracao(nanoseconds de, nanoseconds ate) {
  return ate > de ? ate - de : 0ns;
}

double em_segundos(nanoseconds d) {
  // Splitting whole seconds from the remainder keeps the fraction exact in the double:
  // 1,500,000,000 ns gives 1 + 0.5.
  auto segundos = d.count() / 1'000'000'000;
  auto resto = d.count() % 1'000'000'000;
  return static_cast<double>(segundos) + static_cast<double>(resto) / 1e9;
}

double megabytes_por_segundo(uint64_t bytes, double segundos) {
  // No elapsed time gives 0 MB/s instead of a division by zero.
  return segundos > 0 ? static_cast<double>(bytes) / 1e6 / segundos : 0;
}

size_t celula_do_mapa(uint64_t posicao, uint64_t tamanho) {
  if (tamanho == 0) return 0;
  // The 128-bit product cannot overflow. The result is clamped, so an offset at or past `tamanho`
  // still lands in the last cell, and an offset at half the size lands in cell kCelulasDoMapa / 2.
  u128 celula = static_cast<u128>(posicao) * kCelulasDoMapa / tamanho;
  return static_cast<size_t>(std::min<u128>(celula, kCelulasDoMapa - 1));
}

EstadoBloco classe_do_bloco(bool lido, nanoseconds tempo) {
  if (!lido) return EstadoBloco::erro;
  if (tempo >= kMuitoLenta) return EstadoBloco::muito_lenta;
  if (tempo >= kLenta) return EstadoBloco::lenta;
  return EstadoBloco::ok;
}

Retorno<uint64_t, ErroSo> comprimento_do_disco(Dispositivo& disco) {
  uint8_t saida[abi::comprimento::kTamanhoSaida] = {};
  auto r = disco.controlar(abi::IOCTL_DISK_GET_LENGTH_INFO, {}, saida);
  if (!r) return falha(r.erro());
  // The output starts with a signed 64-bit length at offset 0; a negative value becomes 0.
  return static_cast<uint64_t>(std::max<int64_t>(bytes::i64(saida, 0), 0));
}

// One test in progress: the device, the buffer, the counters and the map.
class Execucao {
 public:
  Execucao(Dispositivo& disco, const Sistema& sistema, ModoTeste modo, uint64_t tamanho,
           const AoProgredir& progresso)
      : disco_(disco),
        sistema_(sistema),
        progresso_(progresso),
        total_(total_do_teste(modo, tamanho)),
        buffer_(std::make_unique<uint8_t[]>(kTamanhoDoBuffer)),
        janela_(janela_alinhada(buffer_.get())) {
    r_.modo = modo;
    r_.tamanho = tamanho;
    // Cells start unread, and contar can only raise them.
    r_.mapa.assign(kCelulasDoMapa, EstadoBloco::nao_lida);
  }

  Resultado rodar(const std::atomic<bool>& cancelar) {
    // Both clocks start together, so the first partial report measures from the start.
    inicio_ = ultimo_relatorio_ = sistema_.monotonico();
    auto fonte = fonte_de_posicoes(r_.modo, r_.tamanho);
    while (auto p = std::visit([](auto& f) { return f.proxima(); }, fonte)) {
      // The flag is only polled, so a relaxed load is enough; a block already being read finishes
      // first.
      if (cancelar.load(std::memory_order_relaxed)) {
        r_.cancelado = true;
        break;
      }
      processar_bloco(*p);
    }
    r_.segundos = em_segundos(duracao(inicio_, sistema_.monotonico()));
    // Slow and very slow blocks are counted together for the conclusion.
    r_.conclusao = frase_de_conclusao(r_.erros, r_.lentos + r_.muito_lentos, r_.cancelado);
    // The final report always goes out, with speed 0, even when no partial report did.
    relatar(r_.segundos, 0);
    r_.velocidade_media = megabytes_por_segundo(r_.lidos, r_.segundos);
    // r_ is moved out, so rodar is meant to run once per Execucao.
    return std::move(r_);
  }

 private:
  static std::span<uint8_t> janela_alinhada(uint8_t* buffer) {
    auto endereco = reinterpret_cast<uintptr_t>(buffer);
    // Example: an address 16 bytes past a 4096 boundary gives an offset of 4080; an aligned
    // address gives 0, thanks to the outer modulo.
    size_t desvio = (kAlinhamento - endereco % kAlinhamento) % kAlinhamento;
    return {buffer + desvio, kTamanhoDoBloco};
  }

  void processar_bloco(uint64_t p) {
    // The last block of a disk whose size is not a multiple of the block size is read short: len =
    // tamanho − p.
    uint64_t len = std::min(r_.tamanho - p, kTamanhoDoBloco);
    nanoseconds t0 = sistema_.monotonico();
    // A failed read is tried once more at once; the block fails only if both do.
    bool lido = len == 0 || ler_bloco(p, len) || ler_bloco(p, len);
    nanoseconds t1 = sistema_.monotonico();
    contar(p, len, classe_do_bloco(lido, duracao(t0, t1)));
    if (duracao(ultimo_relatorio_, t1) >= kIntervaloDosRelatorios) relatar_parcial(t1);
  }

  // Reads the whole block, continuing after short reads; a read that brings
  // nothing is a failure like any error.
  bool ler_bloco(uint64_t p, uint64_t len) {
    for (uint64_t feito = 0; feito < len;) {
      // The next read continues at the disk offset and window position right after the bytes
      // already read.
      auto r = disco_.ler(p + feito, janela_.subspan(feito, len - feito));
      if (!r || r.valor() == 0) return false;
      feito += r.valor();
    }
    return true;
  }

  void contar(uint64_t p, uint64_t len, EstadoBloco estado) {
    switch (estado) {
      case EstadoBloco::erro:
        ++r_.erros;
        // Only the first kPosicoesDeErroGuardadas error offsets are kept, but every error is
        // counted.
        if (r_.posicoes_com_erro.size() < kPosicoesDeErroGuardadas)
          r_.posicoes_com_erro.push_back(p);
        break;
      case EstadoBloco::muito_lenta:
        ++r_.muito_lentos;
        break;
      case EstadoBloco::lenta:
        ++r_.lentos;
        break;
      case EstadoBloco::ok:
      case EstadoBloco::nao_lida:
        break;
    }
    auto& celula = r_.mapa[celula_do_mapa(p, r_.tamanho)];
    // A cell keeps the greatest state in the enumeration's order, so an erroring block in a cell
    // outweighs any number of good ones.
    celula = std::max(celula, estado);
    ++r_.blocos;
    r_.lidos += len;
  }

  void relatar_parcial(nanoseconds agora) {
    double intervalo = em_segundos(duracao(ultimo_relatorio_, agora));
    // The partial speed covers only the bytes and time since the previous report.
    double velocidade = megabytes_por_segundo(r_.lidos - lidos_no_ultimo_relatorio_, intervalo);
    ultimo_relatorio_ = agora;
    lidos_no_ultimo_relatorio_ = r_.lidos;
    relatar(em_segundos(duracao(inicio_, agora)), velocidade);
  }

  void relatar(double segundos, double velocidade) {
    // An empty callback turns all reporting off.
    if (!progresso_) return;
    progresso_(Progresso{r_.lidos, total_, r_.blocos, r_.lentos, r_.muito_lentos, r_.erros,
                         segundos, velocidade, r_.mapa});
  }

  Dispositivo& disco_;
  const Sistema& sistema_;
  // The callback is held by reference, so the caller's object must outlive the run;
  // teste_de_superficie keeps it alive for the whole call.
  const AoProgredir& progresso_;
  uint64_t total_;
  std::unique_ptr<uint8_t[]> buffer_;
  std::span<uint8_t> janela_;
  Resultado r_;
  nanoseconds inicio_{};
  nanoseconds ultimo_relatorio_{};
  uint64_t lidos_no_ultimo_relatorio_ = 0;
};

}  // namespace

Retorno<Resultado, ErroSo> teste_de_superficie(Plataforma& plataforma, uint32_t numero,
                                               ModoTeste modo, const std::atomic<bool>& cancelar,
                                               const AoProgredir& progresso) {
  // The disk number is turned into a device path, and the path overload does the rest.
  return teste_de_superficie(plataforma, caminho_do_disco(numero), modo, cancelar, progresso);
}

Retorno<Resultado, ErroSo> teste_de_superficie(Plataforma& plataforma, std::string_view caminho,
                                               ModoTeste modo, const std::atomic<bool>& cancelar,
                                               const AoProgredir& progresso) {
  auto aberto = plataforma.dispositivos().abrir(caminho, kAcessoLeitura, true);
  if (!aberto) return falha(aberto.erro());
  auto tamanho = comprimento_do_disco(*aberto.valor());
  // When the length query fails, the test is not run and the device error is returned.
  if (!tamanho) return falha(tamanho.erro());
  Execucao teste(*aberto.valor(), plataforma.sistema(), modo, tamanho.valor(), progresso);
  return teste.rodar(cancelar);
}

}  // namespace saude
