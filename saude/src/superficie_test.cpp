/*
 * Runs teste_de_superficie against MaquinaFalsa, an in-memory Plataforma with one disk that
 * answers the length query and reads. Its monotonic clock moves only by the cost charged to each
 * read, so every duration is exact. The machine records each read's offset, requested size and
 * buffer alignment, each open call, and how many devices are still open, and the tests inspect
 * these after a run. Faixa ranges attach failures and slowness to byte spans. testar runs a test
 * on disk 0 and collects the result together with every progress report.
 */
#include "saude/superficie.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using ::testing::Each;
using ::testing::ElementsAre;

// Offsets written as multiples of MiB are therefore block numbers times the block size.
constexpr uint64_t MiB = kTamanhoDoBloco;

// A byte range [inicio, fim) of the fake disk.
struct Faixa {
  uint64_t inicio;
  uint64_t fim;
  // Half-open overlap: the read [pos, pos+n) touches the range when each starts before the other
  // ends. With inicio = MiB and fim = 2 MiB, a read of MiB bytes at 0 does not touch the range;
  // one of MiB+1 bytes does.
  bool toca(uint64_t pos, uint64_t n) const { return pos < fim && inicio < pos + n; }
};

struct LeituraFeita {
  uint64_t posicao;
  size_t tamanho;
  // Records whether the destination buffer starts on a 4096-byte boundary.
  bool alinhada;
};

// A one-disk machine whose reads advance a simulated clock: every read costs
// `custo_por_leitura`, plus the cost of any slow range it touches. Reads touching
// a failing range fail, the first `vezes` times (forever when not set).
class MaquinaFalsa : public Plataforma, public Dispositivos, public Sistema {
 public:
  struct FaixaQueFalha {
    Faixa faixa;
    // Failures left for this range; nullopt makes every read that touches it fail.
    std::optional<int> vezes;
  };
  struct Lentidao {
    Faixa faixa;
    milliseconds custo;
  };

  int64_t tamanho = 0;
  std::optional<uint32_t> erro_ao_abrir;
  std::optional<uint32_t> erro_do_comprimento;
  std::vector<FaixaQueFalha> falhas;
  std::vector<Lentidao> lentidoes;
  milliseconds custo_por_leitura = 1ms;
  size_t maximo_por_leitura = SIZE_MAX;      // larger reads come back short
  std::optional<uint64_t> fim_das_leituras;  // reads from here on bring 0 bytes
  // Called after each read with the number of reads so far, before that read's result is returned;
  // tests use it to raise the cancel flag at a chosen point.
  std::function<void(size_t leituras)> depois_de_ler;

  // What happened.
  std::vector<LeituraFeita> leituras;
  std::vector<std::string> aberturas;
  // Raised by each Disco's constructor and lowered by its destructor, so 0 after a run means every
  // opened device was released.
  int abertos = 0;
  nanoseconds relogio{1'000'000'000'000};  // an arbitrary origin

  Dispositivos& dispositivos() override { return *this; }
  Sistema& sistema() override { return *this; }

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool sem_buffer) override {
    aberturas.push_back(std::string(caminho) + " " + std::to_string(acesso) +
                        (sem_buffer ? " sem_buffer" : ""));
    // The attempt is recorded before failing, so aberturas also lists opens that failed.
    if (erro_ao_abrir) return falha(ErroSo{*erro_ao_abrir});
    return std::unique_ptr<Dispositivo>(new Disco(*this));
  }

  std::optional<std::string> variavel(std::string_view) const override { return std::nullopt; }
  bool administrador() const override { return true; }
  uint64_t agora_filetime() const override { return 0; }
  nanoseconds monotonico() const override { return relogio; }
  std::string mensagem_do_erro(uint32_t) const override { return "?"; }
  std::vector<std::string> idiomas_preferidos() const override { return {}; }
  std::optional<std::string> pasta_do_usuario() const override { return std::nullopt; }

 private:
  class Disco : public Dispositivo {
   public:
    explicit Disco(MaquinaFalsa& m) : m_(m) { ++m_.abertos; }
    ~Disco() override { --m_.abertos; }
    Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t>,
                                        std::span<uint8_t> saida) override {
      // Only the length query with an 8-byte output buffer is answered; any other request fails
      // with code 87.
      if (codigo != abi::IOCTL_DISK_GET_LENGTH_INFO || saida.size() != 8) return falha(ErroSo{87});
      if (m_.erro_do_comprimento) return falha(ErroSo{*m_.erro_do_comprimento});
      // A negative tamanho keeps its bit pattern through the cast, which is how
      // ANegativeLengthCountsAsAnEmptyDisk delivers a negative length.
      bytes::por_u64(saida, 0, static_cast<uint64_t>(m_.tamanho));
      return 8u;
    }
    Retorno<size_t, ErroSo> ler(uint64_t pos, std::span<uint8_t> destino) override {
      return m_.ler(pos, destino);
    }

   private:
    MaquinaFalsa& m_;
  };

  // The order matters. The read is logged, then its cost and the cost of each slow range it
  // touches are charged, then failure counts are spent, the callback runs, and only then is the
  // result returned. A failing read therefore still advances the clock, so a retried block is
  // timed over both attempts.
  Retorno<size_t, ErroSo> ler(uint64_t pos, std::span<uint8_t> destino) {
    // The cap applies before range checks, so slowness and failures are judged on the bytes
    // actually returned.
    size_t n = std::min(destino.size(), maximo_por_leitura);
    leituras.push_back(
        {pos, destino.size(), reinterpret_cast<uintptr_t>(destino.data()) % 4096 == 0});
    relogio += custo_por_leitura;
    for (const auto& l : lentidoes) {
      if (l.faixa.toca(pos, n)) relogio += l.custo;
    }
    bool falhou = false;
    for (auto& f : falhas) {
      // value_or(1) makes an unlimited range fail every time; a limited one fails until its count
      // reaches zero.
      if (f.faixa.toca(pos, n) && f.vezes.value_or(1) > 0) {
        falhou = true;
        if (f.vezes) --*f.vezes;
      }
    }
    if (depois_de_ler) depois_de_ler(leituras.size());
    if (falhou) return falha(ErroSo{kErroDispositivoIo});
    // fim_das_leituras, when set, overrides the disk length. A read at or past the end brings 0
    // bytes rather than failing.
    uint64_t fim = fim_das_leituras.value_or(static_cast<uint64_t>(tamanho));
    uint64_t resta = fim > pos ? fim - pos : 0;
    return static_cast<size_t>(std::min<uint64_t>(n, resta));
  }
};

struct Execucao {
  Resultado r;
  std::vector<Progresso> relatorios;
};

// Always tests disk 0, and the cancel flag defaults to never set.
Execucao testar(MaquinaFalsa& m, ModoTeste modo, const std::atomic<bool>& cancelar = false) {
  Execucao e;
  auto r = teste_de_superficie(m, 0, modo, cancelar,
                               [&](const Progresso& p) { e.relatorios.push_back(p); });
  EXPECT_TRUE(r.ok());
  if (r) e.r = r.valor();
  return e;
}

std::vector<uint64_t> posicoes_lidas(const MaquinaFalsa& m) {
  std::vector<uint64_t> p;
  for (const auto& l : m.leituras) p.push_back(l.posicao);
  return p;
}

class Superficie : public ::testing::Test {
 protected:
  void SetUp() override { definir_idioma_atual("pt-BR"); }
};

// ---- where the test reads ----

struct CasoDePosicoes {
  const char* nome;
  ModoTeste modo;
  uint64_t tamanho;
  std::vector<uint64_t> primeiras;  // the first offsets read
  uint64_t ultima;
  uint64_t leituras;
  uint64_t total;
  uint64_t lidos;
};

TEST_F(Superficie, ReadsTheBlocksEachModeAndDiskSizeCallFor) {
  // Fields in order: name, mode, disk size, first offsets read, last offset, read count, progress
  // total, bytes read. In quick mode the total counts whole blocks (MiB + 512 reports 2 MiB, 512
  // bytes reports MiB) while lidos counts real bytes. The 2000 MiB quick case reads 1000 spread
  // blocks starting 0, 2, 4 MiB and ending at 1999 MiB.
  const CasoDePosicoes casos[] = {
      {"rapido, 3 MiB: every block",
       ModoTeste::rapido,
       3 * MiB,
       {0, MiB, 2 * MiB},
       2 * MiB,
       3,
       3 * MiB,
       3 * MiB},
      {"rapido, 2000 MiB: 1000 spread blocks",
       ModoTeste::rapido,
       2000 * MiB,
       {0, 2 * MiB, 4 * MiB},
       1999 * MiB,
       1000,
       1000 * MiB,
       1000 * MiB},
      {"rapido, 1 MiB + 512: a short last block",
       ModoTeste::rapido,
       MiB + 512,
       {0, MiB},
       MiB,
       2,
       2 * MiB,
       MiB + 512},
      {"rapido, shorter than a block", ModoTeste::rapido, 512, {0}, 0, 1, MiB, 512},
      {"completo, shorter than a block", ModoTeste::completo, 512, {0}, 0, 1, 512, 512},
      {"completo, 5 MiB + 100: a partial last block",
       ModoTeste::completo,
       5 * MiB + 100,
       {0, MiB, 2 * MiB},
       5 * MiB,
       6,
       5 * MiB + 100,
       5 * MiB + 100},
      {"completo, 1001 MiB: every block",
       ModoTeste::completo,
       1001 * MiB,
       {0, MiB},
       1000 * MiB,
       1001,
       1001 * MiB,
       1001 * MiB},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    MaquinaFalsa m;
    m.tamanho = static_cast<int64_t>(c.tamanho);
    auto e = testar(m, c.modo);
    auto lidas = posicoes_lidas(m);
    ASSERT_EQ(lidas.size(), c.leituras);
    EXPECT_TRUE(std::equal(c.primeiras.begin(), c.primeiras.end(), lidas.begin()));
    EXPECT_EQ(lidas.back(), c.ultima);
    EXPECT_TRUE(std::is_sorted(lidas.begin(), lidas.end()));
    EXPECT_EQ(std::adjacent_find(lidas.begin(), lidas.end()), lidas.end()) << "a block read twice";
    // The last read asks for the remainder when less than a block is left: for 5 MiB + 100 it is
    // 100 bytes at 5 MiB.
    EXPECT_EQ(m.leituras.back().tamanho, c.tamanho - c.ultima < MiB ? c.tamanho - c.ultima : MiB);
    EXPECT_EQ(e.r.blocos, c.leituras);
    EXPECT_EQ(e.r.lidos, c.lidos);
    EXPECT_EQ(e.r.tamanho, c.tamanho);
    EXPECT_EQ(e.relatorios.back().total, c.total);
  }
}

TEST_F(Superficie, AnEmptyDiskIsOneUnreadBlockInTheQuickModeAndNothingInTheCompleteOne) {
  MaquinaFalsa m;
  // The same machine is reused for both modes; a zero-length disk leaves nothing to read in
  // either.
  auto rapido = testar(m, ModoTeste::rapido);
  EXPECT_TRUE(m.leituras.empty());
  EXPECT_EQ(rapido.r.blocos, 1u);
  EXPECT_EQ(rapido.r.lidos, 0u);
  EXPECT_EQ(rapido.r.mapa[0], EstadoBloco::ok);
  EXPECT_EQ(rapido.relatorios.back().total, 0u);

  auto completo = testar(m, ModoTeste::completo);
  EXPECT_EQ(completo.r.blocos, 0u);
  EXPECT_THAT(completo.r.mapa, Each(EstadoBloco::nao_lida));
  EXPECT_EQ(completo.r.conclusao, "Nenhum problema de leitura");
  EXPECT_EQ(completo.relatorios.size(), 1u);
}

TEST_F(Superficie, TheQuickModeSpreadsItsBlocksOverAHugeDiskWithoutOverflow) {
  MaquinaFalsa m;
  m.tamanho = int64_t{1} << 62;  // p × 400 no longer fits in 64 bits
  auto e = testar(m, ModoTeste::rapido);
  ASSERT_EQ(m.leituras.size(), 1000u);
  // The last quick-mode block is the disk's final MiB, so the spread reaches the end exactly.
  EXPECT_EQ(m.leituras.back().posicao, (uint64_t{1} << 62) - MiB);
  // About two and a half blocks fall into each cell, so every cell is reached;
  // a product that wrapped around would scatter them and leave cells unread.
  EXPECT_THAT(e.r.mapa, Each(EstadoBloco::ok));
}

// ---- how the test reads ----

TEST_F(Superficie, OpensTheDiskForReadingOnlyWithoutBufferingAndClosesIt) {
  MaquinaFalsa m;
  m.tamanho = 2 * MiB;
  std::atomic<bool> cancelar = false;
  // Disk 7 is requested so the opened path shows the number passing through.
  ASSERT_TRUE(teste_de_superficie(m, 7, ModoTeste::completo, cancelar, {}).ok());
  EXPECT_THAT(m.aberturas, ElementsAre("\\\\.\\PhysicalDrive7 2147483648 sem_buffer"));
  // The test must release the device once it returns.
  EXPECT_EQ(m.abertos, 0);
  EXPECT_TRUE(m.leituras[0].alinhada);
}

TEST_F(Superficie, FailsWithoutReadingOrReportingWhenTheDiskCannotBeOpenedOrMeasured) {
  MaquinaFalsa sem_disco;
  sem_disco.erro_ao_abrir = kErroNaoEncontrado;
  MaquinaFalsa sem_comprimento;
  sem_comprimento.tamanho = MiB;
  sem_comprimento.erro_do_comprimento = kErroAcessoNegado;
  // The second machine opens fine, then fails the length query, so its device must still be closed
  // afterwards.
  for (auto [m, erro] : {std::pair{&sem_disco, kErroNaoEncontrado},
                         std::pair{&sem_comprimento, kErroAcessoNegado}}) {
    int relatorios = 0;
    std::atomic<bool> cancelar = false;
    auto r = teste_de_superficie(*m, 0, ModoTeste::completo, cancelar,
                                 [&](const Progresso&) { ++relatorios; });
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), ErroSo{erro});
    EXPECT_EQ(relatorios, 0);
    EXPECT_TRUE(m->leituras.empty());
    EXPECT_EQ(m->abertos, 0);
  }
}

TEST_F(Superficie, ANegativeLengthCountsAsAnEmptyDisk) {
  MaquinaFalsa m;
  m.tamanho = -4096;
  auto e = testar(m, ModoTeste::completo);
  EXPECT_EQ(e.r.tamanho, 0u);
  EXPECT_EQ(e.r.blocos, 0u);
}

TEST_F(Superficie, ShortReadsAreContinuedUntilTheBlockIsComplete) {
  MaquinaFalsa m;
  m.tamanho = MiB + 512;
  // A 400 KiB cap makes block 0 take three reads at 0, 400 KiB and 800 KiB. Each asks for the rest
  // of the block, because the recorded size is the request, not the bytes returned.
  m.maximo_por_leitura = 400 * 1024;
  auto e = testar(m, ModoTeste::completo);
  std::vector<std::pair<uint64_t, size_t>> lidas;
  for (const auto& l : m.leituras) lidas.push_back({l.posicao, l.tamanho});
  EXPECT_THAT(lidas, ElementsAre(std::pair<uint64_t, size_t>{0, MiB},
                                 std::pair<uint64_t, size_t>{400 * 1024, MiB - 400 * 1024},
                                 std::pair<uint64_t, size_t>{800 * 1024, MiB - 800 * 1024},
                                 std::pair<uint64_t, size_t>{MiB, 512}));
  EXPECT_EQ(e.r.erros, 0u);
  EXPECT_EQ(e.r.lidos, MiB + 512);
}

TEST_F(Superficie, AReadThatBringsNothingBeforeTheBlockIsCompleteFailsIt) {
  // The disk claims 2 MiB but its reads stop at 1.5 MiB.
  MaquinaFalsa m;
  m.tamanho = 2 * MiB;
  m.fim_das_leituras = MiB + MiB / 2;
  m.maximo_por_leitura = MiB / 2;
  auto e = testar(m, ModoTeste::completo);
  // Trace: block 0 is read in halves at 0 and MiB/2. Block 1 gets half a MiB at MiB, then 0 bytes
  // at 1.5 MiB, which fails it. The retry starts again from the block's first byte, at MiB.
  EXPECT_THAT(posicoes_lidas(m), ElementsAre(0, MiB / 2, MiB, MiB + MiB / 2, MiB, MiB + MiB / 2));
  EXPECT_EQ(e.r.erros, 1u);
  EXPECT_THAT(e.r.posicoes_com_erro, ElementsAre(MiB));
  EXPECT_EQ(e.r.lidos, 2 * MiB) << "a failed block still counts its length";
}

TEST_F(Superficie, AFailedReadIsRetriedOnceAndTheBlockTimedOverBothReads) {
  MaquinaFalsa m;
  m.tamanho = 3 * MiB;
  m.custo_por_leitura = 0ms;
  // Block 1 fails once and then reads; each attempt takes 100 ms: 200 ms in all.
  m.falhas.push_back({{MiB, 2 * MiB}, 1});
  m.lentidoes.push_back({{MiB, 2 * MiB}, 100ms});
  // Block 2 fails on both reads.
  m.falhas.push_back({{2 * MiB, 3 * MiB}, std::nullopt});
  auto e = testar(m, ModoTeste::completo);
  EXPECT_THAT(posicoes_lidas(m), ElementsAre(0, MiB, MiB, 2 * MiB, 2 * MiB));
  EXPECT_EQ(e.r.lentos, 1u);
  EXPECT_EQ(e.r.erros, 1u);
  EXPECT_THAT(e.r.posicoes_com_erro, ElementsAre(2 * MiB));
  EXPECT_EQ(e.r.blocos, 3u);
}

TEST_F(Superficie, ClassesEachBlockByItsReadTime) {
  // Lower bounds are inclusive: under 150 ms is ok, 150 to 499 ms is lenta, and 500 ms or more is
  // muito_lenta.
  const std::pair<milliseconds, EstadoBloco> casos[] = {
      {149ms, EstadoBloco::ok},           {150ms, EstadoBloco::lenta},
      {499ms, EstadoBloco::lenta},        {500ms, EstadoBloco::muito_lenta},
      {5000ms, EstadoBloco::muito_lenta},
  };
  for (auto [tempo, estado] : casos) {
    SCOPED_TRACE(tempo.count());
    MaquinaFalsa m;
    m.tamanho = MiB;
    m.custo_por_leitura = tempo;
    auto e = testar(m, ModoTeste::completo);
    EXPECT_EQ(e.r.mapa[0], estado);
    EXPECT_EQ(e.r.lentos, estado == EstadoBloco::lenta ? 1u : 0u);
    EXPECT_EQ(e.r.muito_lentos, estado == EstadoBloco::muito_lenta ? 1u : 0u);
  }
}

// ---- the map and the counters ----

TEST_F(Superficie, WithFewerBlocksThanCellsEachBlockMarksItsOwnCell) {
  MaquinaFalsa m;
  m.tamanho = 100 * MiB;
  auto e = testar(m, ModoTeste::completo);
  for (size_t c = 0; c < kCelulasDoMapa; ++c) {
    // With 100 blocks over the map, block b lands in cell b × 4; the three cells between stay
    // nao_lida.
    EXPECT_EQ(e.r.mapa[c], c % 4 == 0 ? EstadoBloco::ok : EstadoBloco::nao_lida) << "cell " << c;
  }
}

TEST_F(Superficie, ACellShowsTheWorstBlockItHolds) {
  MaquinaFalsa m;
  m.tamanho = 4000 * MiB;  // ten blocks per cell
  m.custo_por_leitura = 0ms;
  // Block 1234 falls in cell 1234 × 400 / 4000 = 123.
  m.falhas.push_back({{1234 * MiB, 1235 * MiB}, std::nullopt});  // cell 123
  m.lentidoes.push_back({{1230 * MiB, 1231 * MiB}, 200ms});      // cell 123 too
  m.lentidoes.push_back({{2000 * MiB, 2001 * MiB}, 200ms});      // cell 200: lenta...
  m.lentidoes.push_back({{2009 * MiB, 2010 * MiB}, 600ms});      // ...and muito_lenta
  m.lentidoes.push_back({{3999 * MiB, 4000 * MiB}, 200ms});      // the last block: cell 399
  auto e = testar(m, ModoTeste::completo);
  std::map<size_t, EstadoBloco> diferentes;
  for (size_t c = 0; c < kCelulasDoMapa; ++c) {
    if (e.r.mapa[c] != EstadoBloco::ok) diferentes[c] = e.r.mapa[c];
  }
  EXPECT_EQ(diferentes, (std::map<size_t, EstadoBloco>{{123, EstadoBloco::erro},
                                                       {200, EstadoBloco::muito_lenta},
                                                       {399, EstadoBloco::lenta}}));
  EXPECT_EQ(e.r.blocos, 4000u);
  EXPECT_EQ(e.r.erros, 1u);
  // The slow block 1230 shares cell 123 with the error, so the map shows erro there, but the block
  // still counts in lentos alongside blocks 2000 and 3999.
  EXPECT_EQ(e.r.lentos, 3u);
  EXPECT_EQ(e.r.muito_lentos, 1u);
}

TEST_F(Superficie, KeepsTheFirst500FailedOffsetsAndCountsTheRest) {
  MaquinaFalsa m;
  m.tamanho = 700 * MiB;
  m.custo_por_leitura = 0ms;
  // Blocks 50 through 649 fail: 600 errors, of which only offsets 50 to 549 MiB are kept.
  m.falhas.push_back({{50 * MiB, 650 * MiB}, std::nullopt});
  auto e = testar(m, ModoTeste::completo);
  EXPECT_EQ(e.r.erros, 600u);
  ASSERT_EQ(e.r.posicoes_com_erro.size(), 500u);
  EXPECT_EQ(e.r.posicoes_com_erro.front(), 50 * MiB);
  EXPECT_EQ(e.r.posicoes_com_erro.back(), 549 * MiB);
  EXPECT_EQ(e.r.conclusao, "600 trechos não leram");
}

TEST_F(Superficie, MeasuresTheTestsTimeAndAverageSpeed) {
  MaquinaFalsa m;
  m.tamanho = 10 * MiB;
  m.custo_por_leitura = 25ms;
  auto e = testar(m, ModoTeste::completo);
  EXPECT_DOUBLE_EQ(e.r.segundos, 0.25);
  // Ten reads at 25 ms give 0.25 s. Speed is in millions of bytes per second: 10 × 1048576 / 1e6 /
  // 0.25 ≈ 41.9.
  EXPECT_DOUBLE_EQ(e.r.velocidade_media, 10.0 * MiB / 1e6 / 0.25);
}

// ---- progress ----

TEST_F(Superficie, ReportsProgressEvery500MsAndOnceAtTheEnd) {
  MaquinaFalsa m;
  m.tamanho = 12 * MiB;
  m.custo_por_leitura = 100ms;
  // Trace: blocks 0 to 4 end at 500 ms, giving the first report. Block 7 ends at 1200 ms, 700 ms
  // after that report, giving the second. Blocks 8 to 11 end by 1600 ms, only 400 ms later, so
  // only the final report follows.
  m.lentidoes.push_back({{7 * MiB, 8 * MiB}, 400ms});  // block 7 takes 500 ms
  auto e = testar(m, ModoTeste::completo);
  // Reports after block 5 (500 ms), block 8 (1200 ms: 700 ms since), then the end.
  ASSERT_EQ(e.relatorios.size(), 3u);
  const auto& primeiro = e.relatorios[0];
  EXPECT_EQ(primeiro.blocos, 5u);
  EXPECT_EQ(primeiro.lidos, 5 * MiB);
  EXPECT_EQ(primeiro.total, 12 * MiB);
  EXPECT_DOUBLE_EQ(primeiro.segundos, 0.5);
  EXPECT_DOUBLE_EQ(primeiro.velocidade, 5.0 * MiB / 1e6 / 0.5);
  EXPECT_EQ(primeiro.mapa.size(), kCelulasDoMapa);

  const auto& segundo = e.relatorios[1];
  EXPECT_EQ(segundo.blocos, 8u);
  EXPECT_EQ(segundo.muito_lentos, 1u);
  EXPECT_DOUBLE_EQ(segundo.segundos, 1.2);
  EXPECT_DOUBLE_EQ(segundo.velocidade, 3.0 * MiB / 1e6 / 0.7) << "measured since the last report";

  const auto& final = e.relatorios[2];
  EXPECT_EQ(final.blocos, 12u);
  EXPECT_DOUBLE_EQ(final.segundos, e.r.segundos);
  // The final report's speed is 0 rather than a rate since the previous report.
  EXPECT_EQ(final.velocidade, 0);
  EXPECT_EQ(final.mapa, e.r.mapa);
}

TEST_F(Superficie, ATestShorterThan500MsReportsOnlyAtTheEnd) {
  MaquinaFalsa m;
  m.tamanho = 4 * MiB;
  m.custo_por_leitura = 100ms;
  auto e = testar(m, ModoTeste::completo);
  ASSERT_EQ(e.relatorios.size(), 1u);
  EXPECT_EQ(e.relatorios[0].blocos, 4u);
}

// ---- cancellation and the conclusion ----

TEST_F(Superficie, StopsBeforeTheNextBlockWhenCancelledAndStillReportsAtTheEnd) {
  MaquinaFalsa m;
  m.tamanho = 10 * MiB;
  std::atomic<bool> cancelar = false;
  // The flag is true only right after the third read and false after any other, so a later check
  // sees it only if it comes before the fourth read.
  m.depois_de_ler = [&](size_t leituras) { cancelar = leituras == 3; };
  auto e = testar(m, ModoTeste::completo, cancelar);
  EXPECT_TRUE(e.r.cancelado);
  EXPECT_EQ(e.r.blocos, 3u);
  EXPECT_EQ(m.leituras.size(), 3u) << "the block being read is finished, no other is started";
  // Block 3's cell (3 × 400 / 10 = 120) was never reached, so it stays unread.
  EXPECT_EQ(e.r.mapa[3 * 400 / 10], EstadoBloco::nao_lida);
  ASSERT_EQ(e.relatorios.size(), 1u);
  EXPECT_EQ(e.relatorios[0].blocos, 3u);
  EXPECT_EQ(e.relatorios[0].velocidade, 0);
  EXPECT_EQ(e.r.conclusao, "Teste interrompido, nenhum problema até aqui");
}

TEST_F(Superficie, ACancelDuringTheLastBlockComesTooLateToStopTheTest) {
  MaquinaFalsa m;
  m.tamanho = 2 * MiB;
  std::atomic<bool> cancelar = false;
  // The flag rises only after the last block has been read; no block is left whose start would
  // check it, so the run is not marked cancelled.
  m.depois_de_ler = [&](size_t leituras) { cancelar = leituras == 2; };
  auto e = testar(m, ModoTeste::completo, cancelar);
  EXPECT_FALSE(e.r.cancelado);
  EXPECT_EQ(e.r.blocos, 2u);
}

TEST_F(Superficie, ATestCancelledBeforeItsFirstBlockReadsNothing) {
  MaquinaFalsa m;
  m.tamanho = 2 * MiB;
  // Raised before the start: no block is read, and the single report is the final one.
  std::atomic<bool> cancelar = true;
  auto e = testar(m, ModoTeste::rapido, cancelar);
  EXPECT_TRUE(m.leituras.empty());
  EXPECT_EQ(e.r.blocos, 0u);
  EXPECT_TRUE(e.r.cancelado);
  EXPECT_EQ(e.relatorios.size(), 1u);
  EXPECT_EQ(e.r.conclusao, "Teste interrompido, nenhum problema até aqui");
}

TEST_F(Superficie, TheConclusionNamesFailuresFirstThenSlowBlocksThenTheStop) {
  struct Caso {
    const char* nome;
    bool falha;
    bool lento;
    bool cancelar;
    const char* conclusao;
  };
  const Caso casos[] = {
      {"failed, slow and cancelled", true, true, true, "1 trecho não leu"},
      {"slow and cancelled", false, true, true, "1 trecho lento, nenhum erro"},
      {"cancelled", false, false, true, "Teste interrompido, nenhum problema até aqui"},
      {"nothing", false, false, false, "Nenhum problema de leitura"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    MaquinaFalsa m;
    m.tamanho = 4 * MiB;
    if (c.falha) m.falhas.push_back({{0, MiB}, std::nullopt});
    if (c.lento) m.lentidoes.push_back({{MiB, 2 * MiB}, 200ms});
    std::atomic<bool> cancelar = false;
    // Cancels right after the read at MiB, so block 0 (the failing one) and block 1 (the slow one)
    // are both read before the stop.
    m.depois_de_ler = [&](size_t) { cancelar = c.cancelar && m.leituras.back().posicao == MiB; };
    auto e = testar(m, ModoTeste::completo, cancelar);
    EXPECT_EQ(e.r.cancelado, c.cancelar);
    EXPECT_EQ(e.r.conclusao, c.conclusao);
  }
}

TEST_F(Superficie, TheConclusionIsInTheCurrentLanguage) {
  // The conclusion text for a clean run is taken from the engine phrase for the language set here,
  // overriding the pt-BR set in SetUp.
  definir_idioma_atual("en");
  MaquinaFalsa m;
  auto e = testar(m, ModoTeste::completo);
  EXPECT_EQ(e.r.conclusao, frase_do_motor("en", "sup-nenhum-problema"));
}

}  // namespace
}  // namespace saude
