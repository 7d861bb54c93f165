#include "simulada.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "caminhos.hpp"
#include "linux.hpp"
#include "pedidos.hpp"
#include "respostas_ata.hpp"
#include "respostas_windows.hpp"

namespace saude::simulada {

namespace {

using respostas::Devolvido;
using respostas::kFuncaoIncorreta;
using respostas::Pedido;
using std::chrono::nanoseconds;
using std::chrono::steady_clock;

constexpr uint32_t kAcessosValidos = kAcessoLeitura | kAcessoEscrita;
constexpr uint64_t kSetor = 512;
constexpr uint64_t kMiB = 1 << 20;

// Reads run ahead of their pace by less than a wait's least step, and a read
// that finds itself further behind than the tolerance starts the pace afresh:
// after an idle spell or a busy computer, reads do not rush to catch up.
constexpr nanoseconds kEsperaMinima = std::chrono::milliseconds(1);
constexpr nanoseconds kAtrasoTolerado = std::chrono::milliseconds(1);

nanoseconds vezes(nanoseconds d, double fator) {
  return nanoseconds(std::llround(static_cast<double>(d.count()) * fator));
}

// Shared by the platform and every device it opened: the machine and its
// clock. At the time scale 0 the clock is the sum of what the reads cost and
// reads take no real time. Above 0 the clock is the wall clock since the start
// divided by the scale, and every read waits its cost times the scale: what the
// engine measures, block times, speeds and durations, is then what a person
// watching sees, scaled.
struct Estado {
  explicit Estado(Maquina m) : maquina(std::move(m)), inicio(steady_clock::now()) {}
  const Maquina maquina;
  const steady_clock::time_point inicio;
  std::atomic<int64_t> relogio_ns{0};

  nanoseconds agora() const {
    if (maquina.escala_de_tempo == 0)
      return nanoseconds(relogio_ns.load(std::memory_order_relaxed));
    return vezes(steady_clock::now() - inicio, 1 / maquina.escala_de_tempo);
  }

  // Spends a read's cost. A handle's reads each end `custo` after the last one's
  // end (`prazo`), so that a run of short reads keeps the pace and waits only now
  // and then.
  void gastar(nanoseconds custo, steady_clock::time_point& prazo) {
    if (maquina.escala_de_tempo == 0) {
      relogio_ns.fetch_add(custo.count(), std::memory_order_relaxed);
      return;
    }
    const auto agora = steady_clock::now();
    if (prazo < agora - kAtrasoTolerado) prazo = agora;
    prazo += vezes(custo, maquina.escala_de_tempo);
    if (prazo - agora >= kEsperaMinima) std::this_thread::sleep_until(prazo);
  }
};

bool toca(const Faixa& f, uint64_t pos, uint64_t n) {
  return pos < f.fim && f.inicio < pos + n;
}

// What one read costs on the machine's clock.
nanoseconds custo_da_leitura(const Superficie& s, uint64_t pos, uint64_t n, bool busca) {
  std::optional<uint32_t> lenta;
  for (const auto& f : s.lentos) {
    if (toca(f, pos, n)) lenta = std::max(lenta.value_or(0), f.ms);
  }
  double ms = lenta ? *lenta : static_cast<double>(n) * s.ms_por_mib / kMiB;
  if (busca) ms += s.busca_ms;
  return nanoseconds(std::llround(ms * 1e6));
}

// The request answered as `forcadas` forces it, or by `responder` as the
// machine describes.
template <typename Responder>
Devolvido com_resposta_forcada(const Respostas& forcadas, std::string_view nome, const Pedido& p,
                               Responder responder) {
  auto forcada = forcadas.find(nome);
  if (forcada != forcadas.end() && forcada->second.erro != 0) {
    return falha(ErroSo{forcada->second.erro});
  }
  auto r = responder();
  if (r && forcada != forcadas.end() && forcada->second.bytes) {
    return std::min<uint32_t>(*forcada->second.bytes, static_cast<uint32_t>(p.saida.size()));
  }
  return r;
}

class DiscoAberto : public Dispositivo {
 public:
  DiscoAberto(std::shared_ptr<Estado> estado, const Disco& disco, uint32_t acesso, bool sem_buffer)
      : estado_(std::move(estado)), disco_(disco), acesso_(acesso), sem_buffer_(sem_buffer) {}

  Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                      std::span<uint8_t> saida) override {
    const auto nome = pedidos::nome(codigo, entrada);
    const Pedido p{entrada, saida};
    if (const auto* t = respostas::tratador_de_dados(nome)) return atender(*t, nome, p);
    if (const auto* t = tratador_ata(nome)) return atender(*t, nome, p);
    return falha(respostas::erro_sem_tratador(nome));
  }

  Retorno<size_t, ErroSo> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    if ((acesso_ & kAcessoLeitura) == 0) return falha(ErroSo{kErroAcessoNegado});
    if (sem_buffer_ && !alinhada(posicao, destino)) return falha(ErroSo{kErroParametro});
    const auto tamanho = static_cast<uint64_t>(std::max<int64_t>(disco_.tamanho, 0));
    if (posicao >= tamanho || destino.empty()) return size_t{0};
    const uint64_t n = std::min<uint64_t>(destino.size(), tamanho - posicao);
    estado_->gastar(custo_da_leitura(disco_.superficie, posicao, n, posicao != fim_da_ultima_),
                    prazo_);
    fim_da_ultima_ = posicao + n;
    for (const auto& f : disco_.superficie.erros) {
      if (toca(f, posicao, n)) return falha(ErroSo{kErroDispositivoIo});
    }
    return static_cast<size_t>(n);
  }

 private:
  // Like Windows, the handle's access is checked before the request's form.
  template <typename D>
  Devolvido atender(const respostas::Tratador<D>& t, std::string_view nome, const Pedido& p) {
    if ((acesso_ & t.acesso) != t.acesso) return falha(ErroSo{kErroAcessoNegado});
    if (!t.bem_formado(p)) return falha(ErroSo{kErroParametro});
    return com_resposta_forcada(disco_.respostas, nome, p, [&] { return t.responder(disco_, p); });
  }

  // Unbuffered reads go by whole sectors into sector-aligned memory.
  static bool alinhada(uint64_t posicao, std::span<uint8_t> destino) {
    return posicao % kSetor == 0 && destino.size() % kSetor == 0 &&
           reinterpret_cast<uintptr_t>(destino.data()) % kSetor == 0;
  }

  std::shared_ptr<Estado> estado_;  // keeps `disco_` alive
  const Disco& disco_;
  uint32_t acesso_;
  bool sem_buffer_;
  uint64_t fim_da_ultima_ = 0;  // where the last read ended: a read elsewhere seeks
  steady_clock::time_point prazo_{};
};

class VolumeAberto : public Dispositivo {
 public:
  VolumeAberto(std::shared_ptr<Estado> estado, const Volume& volume)
      : estado_(std::move(estado)), volume_(volume) {}

  Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                      std::span<uint8_t> saida) override {
    const auto nome = pedidos::nome(codigo, entrada);
    if (nome != "extents") return falha(ErroSo{kFuncaoIncorreta});
    const Pedido p{entrada, saida};
    if (!respostas::extents_bem_formado(p)) return falha(ErroSo{kErroParametro});
    return com_resposta_forcada(volume_.respostas, nome, p,
                                [&] { return respostas::responder_extents(volume_.discos, p); });
  }

  Retorno<size_t, ErroSo> ler(uint64_t, std::span<uint8_t>) override {
    return falha(ErroSo{kFuncaoIncorreta});
  }

 private:
  std::shared_ptr<Estado> estado_;  // keeps `volume_` alive
  const Volume& volume_;
};

class DispositivosSimulados : public Dispositivos {
 public:
  explicit DispositivosSimulados(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool sem_buffer) override {
    if ((acesso & ~kAcessosValidos) != 0) return falha(ErroSo{kErroParametro});
    if (auto n = caminhos::numero_do_disco(caminho)) return abrir_disco(*n, acesso, sem_buffer);
    if (auto l = caminhos::letra_do_volume(caminho)) return abrir_volume(*l, acesso);
    return falha(ErroSo{kErroNaoEncontrado});
  }

 private:
  // Opening with access 0 asks nothing of the medium: no rights needed, nothing refused.
  std::optional<ErroSo> recusa(const Respostas& respostas, uint32_t acesso) const {
    if (acesso == 0) return std::nullopt;
    if (!estado_->maquina.admin) return ErroSo{kErroAcessoNegado};
    auto r = respostas.find("abrir");
    if (r != respostas.end() && r->second.erro != 0) return ErroSo{r->second.erro};
    return std::nullopt;
  }

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_disco(uint32_t n, uint32_t acesso,
                                                            bool sem_buffer) {
    const auto& discos = estado_->maquina.discos;
    auto d = std::ranges::find(discos, n, &Disco::numero);
    if (d == discos.end()) return falha(ErroSo{kErroNaoEncontrado});
    if (auto e = recusa(d->respostas, acesso)) return falha(*e);
    return std::unique_ptr<Dispositivo>(
        std::make_unique<DiscoAberto>(estado_, *d, acesso, sem_buffer));
  }

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_volume(char letra, uint32_t acesso) {
    const auto& volumes = estado_->maquina.volumes;
    auto v = std::ranges::find(volumes, letra, &Volume::letra);
    if (v == volumes.end()) return falha(ErroSo{kErroNaoEncontrado});
    if (auto e = recusa(v->respostas, acesso)) return falha(*e);
    return std::unique_ptr<Dispositivo>(std::make_unique<VolumeAberto>(estado_, *v));
  }

  std::shared_ptr<Estado> estado_;
};

// The real environment, languages and error texts; the machine's rights and clocks.
class SistemaSimulado : public Sistema {
 public:
  explicit SistemaSimulado(std::shared_ptr<Estado> estado)
      : estado_(std::move(estado)), real_(sistema_linux()) {}

  std::optional<std::string> variavel(std::string_view nome) const override {
    return real_->variavel(nome);
  }
  bool administrador() const override { return estado_->maquina.admin; }
  // A fixed start moves on with the machine's clock, so that a surface test
  // still takes time on the wall clock too.
  uint64_t agora_filetime() const override {
    const auto& agora = estado_->maquina.agora;
    if (!agora) return real_->agora_filetime();
    return kFiletimeDe1970 + *agora * 10'000'000 +
           static_cast<uint64_t>(monotonico().count() / 100);
  }
  nanoseconds monotonico() const override { return estado_->agora(); }
  std::string mensagem_do_erro(uint32_t codigo) const override {
    return real_->mensagem_do_erro(codigo);
  }
  std::vector<std::string> idiomas_preferidos() const override {
    return real_->idiomas_preferidos();
  }
  std::optional<std::string> pasta_do_usuario() const override { return real_->pasta_do_usuario(); }

 private:
  std::shared_ptr<Estado> estado_;
  std::unique_ptr<Sistema> real_;
};

class PlataformaSimulada : public Plataforma {
 public:
  explicit PlataformaSimulada(Maquina m)
      : estado_(std::make_shared<Estado>(std::move(m))),
        dispositivos_(estado_),
        sistema_(estado_) {}

  Dispositivos& dispositivos() override { return dispositivos_; }
  Sistema& sistema() override { return sistema_; }

 private:
  std::shared_ptr<Estado> estado_;
  DispositivosSimulados dispositivos_;
  SistemaSimulado sistema_;
};

}  // namespace

std::unique_ptr<Plataforma> plataforma_de_maquina(Maquina maquina) {
  return std::make_unique<PlataformaSimulada>(std::move(maquina));
}

Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_simulada(const std::string& arquivo) {
  auto m = carregar_maquina(arquivo);
  if (!m) return falha(m.erro());
  return plataforma_de_maquina(std::move(m).valor());
}

}  // namespace saude::simulada
