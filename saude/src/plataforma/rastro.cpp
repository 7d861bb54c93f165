/*
 * Wraps a platform so that each device open, control request and close is reported as one JSON
 * line, while reads and the system object pass straight through. PlataformaRastreada hands out
 * DispositivosRastreados, whose abrir forwards to the real devices and writes an abrir line
 * whatever the outcome. On success it wraps the handle in a DispositivoRastreado, which writes a
 * controlar line after each request and a fechar line when destroyed. All of them share one writer
 * through a shared pointer, and com_rastro_em_arquivo points that writer at a file guarded by a
 * mutex.
 */
#include "rastro.hpp"

#include <cstdio>
#include <mutex>

#include "pedidos.hpp"
#include "saude/json.hpp"

namespace saude {

namespace {

std::string linha_de_abertura(std::string_view caminho, uint32_t acesso, uint32_t resultado) {
  std::string s;
  EscritorJson j(s);
  j.abrir_objeto();
  j.campo_texto("op", "abrir");
  j.campo_texto("caminho", caminho);
  j.campo_inteiro("acesso", acesso);
  j.campo_inteiro("resultado", resultado);
  j.fechar_objeto();
  return s;
}

std::string linha_de_controle(std::string_view caminho, uint32_t codigo,
                              std::span<const uint8_t> entrada,
                              const Retorno<uint32_t, ErroSo>& r) {
  std::string s;
  EscritorJson j(s);
  j.abrir_objeto();
  j.campo_texto("op", "controlar");
  j.campo_texto("caminho", caminho);
  j.campo_inteiro("codigo", codigo);
  j.campo_texto("nome", pedidos::nome(codigo, entrada));
  // comando appears only when the input decodes to an ATA task file; a task whose registers match
  // none of the known commands is named outro.
  if (auto t = pedidos::tarefa(codigo, entrada)) {
    auto c = pedidos::comando(*t);
    j.campo_texto("comando", c ? pedidos::nome_de(*c) : "outro");
  }
  // A failed request reports 0 bytes, a successful one the count it returned.
  j.campo_inteiro("resultado", r ? 0u : r.erro().codigo);
  j.campo_inteiro("bytes", r ? r.valor() : 0u);
  j.fechar_objeto();
  return s;
}

std::string linha_de_fechamento(std::string_view caminho) {
  std::string s;
  EscritorJson j(s);
  j.abrir_objeto();
  j.campo_texto("op", "fechar");
  j.campo_texto("caminho", caminho);
  j.fechar_objeto();
  return s;
}

class DispositivoRastreado : public Dispositivo {
 public:
  DispositivoRastreado(std::unique_ptr<Dispositivo> base, std::string caminho,
                       std::shared_ptr<const EscreverLinha> escrever)
      : base_(std::move(base)), caminho_(std::move(caminho)), escrever_(std::move(escrever)) {}
  ~DispositivoRastreado() override {
    // The real handle is released first, so the fechar line is written only after the device is
    // actually closed.
    base_.reset();
    (*escrever_)(linha_de_fechamento(caminho_));
  }

  Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                      std::span<uint8_t> saida) override {
    // The request runs first so its result can be logged; that result is returned unchanged.
    auto r = base_->controlar(codigo, entrada, saida);
    (*escrever_)(linha_de_controle(caminho_, codigo, entrada, r));
    return r;
  }
  Retorno<size_t, ErroSo> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    return base_->ler(posicao, destino);
  }

 private:
  std::unique_ptr<Dispositivo> base_;
  std::string caminho_;
  std::shared_ptr<const EscreverLinha> escrever_;  // a device may outlive its platform
};

class DispositivosRastreados : public Dispositivos {
 public:
  DispositivosRastreados(Dispositivos& base, std::shared_ptr<const EscreverLinha> escrever)
      : base_(base), escrever_(std::move(escrever)) {}

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool sem_buffer) override {
    auto r = base_.abrir(caminho, acesso, sem_buffer);
    (*escrever_)(linha_de_abertura(caminho, acesso, r ? 0 : r.erro().codigo));
    if (!r) return r;
    // The path is copied because the caller's string_view need not outlive the device.
    return std::unique_ptr<Dispositivo>(std::make_unique<DispositivoRastreado>(
        std::move(r).valor(), std::string(caminho), escrever_));
  }

 private:
  Dispositivos& base_;
  std::shared_ptr<const EscreverLinha> escrever_;
};

class PlataformaRastreada : public Plataforma {
 public:
  // base_ is declared before dispositivos_, so it is built first and base_->dispositivos() is
  // valid here; it is also destroyed after them, which keeps the reference in
  // DispositivosRastreados valid.
  PlataformaRastreada(std::unique_ptr<Plataforma> base, EscreverLinha escrever)
      : base_(std::move(base)),
        dispositivos_(base_->dispositivos(),
                      std::make_shared<const EscreverLinha>(std::move(escrever))) {}

  Dispositivos& dispositivos() override { return dispositivos_; }
  Sistema& sistema() override { return base_->sistema(); }

 private:
  std::unique_ptr<Plataforma> base_;
  DispositivosRastreados dispositivos_;
};

// Lines from several threads (two tests at once) must not interleave.
class ArquivoDeRastro {
 public:
  explicit ArquivoDeRastro(std::FILE* f) : f_(f) {}
  ~ArquivoDeRastro() { std::fclose(f_); }
  void escrever(std::string_view linha) {
    std::lock_guard trava(mutex_);
    std::fwrite(linha.data(), 1, linha.size(), f_);
    std::fputc('\n', f_);
    // Flushing each line while the lock is held means a reader of the file sees whole lines, even
    // while the process still runs.
    std::fflush(f_);
  }

 private:
  std::FILE* f_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Plataforma> com_rastro(std::unique_ptr<Plataforma> base, EscreverLinha escrever) {
  return std::make_unique<PlataformaRastreada>(std::move(base), std::move(escrever));
}

Retorno<std::unique_ptr<Plataforma>, std::string> com_rastro_em_arquivo(
    std::unique_ptr<Plataforma> base, const std::string& arquivo) {
  std::FILE* f = std::fopen(arquivo.c_str(), "w");
  if (!f) return falha(arquivo + ": cannot be written");
  // A shared pointer keeps the lambda copyable, as std::function requires, while the file lives
  // until the last holder of the writer is gone; the destructor then closes it.
  auto saida = std::make_shared<ArquivoDeRastro>(f);
  return com_rastro(std::move(base), [saida](std::string_view l) { saida->escrever(l); });
}

}  // namespace saude
