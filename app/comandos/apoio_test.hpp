#pragma once
// Test stand-ins for the command layer: a platform whose environment the test
// sets (over the simulated machine's disks and clocks, or over no disks at all),
// a launcher that only records, and a bench that plays the interface thread.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "abridor.hpp"
#include "comandos/despachante.hpp"
#include "comandos/fila.hpp"
#include "saude/frases.hpp"
#include "saude/plataforma.hpp"

namespace app::teste {

// Environment from the test only; clocks and error texts from the base system
// when there is one (the simulated machine's clock is what its reads advance).
class SistemaDeTeste : public saude::Sistema {
 public:
  explicit SistemaDeTeste(const saude::Sistema* base = nullptr) : base_(base) {}

  std::map<std::string, std::string> ambiente;
  bool admin = false;
  std::vector<std::string> idiomas;
  std::optional<std::string> casa;

  std::optional<std::string> variavel(std::string_view nome) const override {
    auto it = ambiente.find(std::string(nome));
    if (it == ambiente.end()) return std::nullopt;
    return it->second;
  }
  bool administrador() const override { return admin; }
  uint64_t agora_filetime() const override {
    return base_ ? base_->agora_filetime() : 133485408000000000ull;  // 2024-01-01
  }
  std::chrono::nanoseconds monotonico() const override {
    return base_ ? base_->monotonico() : std::chrono::nanoseconds(0);
  }
  std::string mensagem_do_erro(uint32_t codigo) const override {
    return base_ ? base_->mensagem_do_erro(codigo) : "error " + std::to_string(codigo);
  }
  std::vector<std::string> idiomas_preferidos() const override { return idiomas; }
  std::optional<std::string> pasta_do_usuario() const override { return casa; }

 private:
  const saude::Sistema* base_;
};

class SemDiscos : public saude::Dispositivos {
 public:
  saude::Retorno<std::unique_ptr<saude::Dispositivo>, saude::ErroSo> abrir(std::string_view,
                                                                           uint32_t,
                                                                           bool) override {
    return saude::falha(saude::ErroSo{saude::kErroNaoEncontrado});
  }
};

class PlataformaDeTeste : public saude::Plataforma {
 public:
  // No disks at all.
  PlataformaDeTeste() : sistema_(nullptr) {}
  // The disks and clocks of a simulated machine file.
  explicit PlataformaDeTeste(const std::filesystem::path& maquina)
      : base_(carregar(maquina)), sistema_(&base_->sistema()) {}

  saude::Dispositivos& dispositivos() override {
    if (dispositivos_) return *dispositivos_;
    return base_ ? base_->dispositivos() : sem_discos_;
  }
  SistemaDeTeste& sistema() override { return sistema_; }
  saude::Dispositivos& dispositivos_da_maquina() {
    return base_ ? base_->dispositivos() : sem_discos_;
  }
  // Puts a wrapper of the machine's devices in their place.
  void usar_dispositivos(saude::Dispositivos* d) { dispositivos_ = d; }

 private:
  static std::unique_ptr<saude::Plataforma> carregar(const std::filesystem::path& maquina) {
    ::setenv("KESTRUNE_MAQUINA", maquina.c_str(), 1);
    auto p = saude::plataforma_do_ambiente();
    ::unsetenv("KESTRUNE_MAQUINA");
    if (!p) ADD_FAILURE() << p.erro();
    return p ? std::move(p).valor() : nullptr;
  }

  std::unique_ptr<saude::Plataforma> base_;
  SemDiscos sem_discos_;
  saude::Dispositivos* dispositivos_ = nullptr;
  SistemaDeTeste sistema_;
};

class LancadorFalso : public Lancador {
 public:
  std::vector<std::string> abertos;
  std::optional<std::string> erro;
  std::filesystem::path caminho_do_programa = "/opt/kestrune/kestrune";

  saude::Retorno<saude::Vazio, std::string> abrir(const std::string& alvo) override {
    if (erro) return saude::falha(*erro);
    abertos.push_back(alvo);
    return saude::Vazio{};
  }
  saude::Retorno<std::filesystem::path, std::string> programa_da_verificacao() override {
    return caminho_do_programa;
  }
};

// The machine's devices, except that the first read of any disk waits until
// the test lets it go: a test can then act while a surface test is reading.
class DiscosQueEsperam : public saude::Dispositivos {
 public:
  explicit DiscosQueEsperam(saude::Dispositivos& base)
      : base_(base), solto_(soltar_.get_future()) {}

  // Returns once a read has started.
  void esperar_leitura() { comecou_.get_future().wait(); }
  void soltar() { soltar_.set_value(); }

  saude::Retorno<std::unique_ptr<saude::Dispositivo>, saude::ErroSo> abrir(
      std::string_view caminho, uint32_t acesso, bool sem_buffer) override {
    auto d = base_.abrir(caminho, acesso, sem_buffer);
    if (!d) return saude::falha(d.erro());
    return std::unique_ptr<saude::Dispositivo>(new Disco(*this, std::move(d).valor()));
  }

 private:
  class Disco : public saude::Dispositivo {
   public:
    Disco(DiscosQueEsperam& dono, std::unique_ptr<saude::Dispositivo> base)
        : dono_(dono), base_(std::move(base)) {}
    saude::Retorno<uint32_t, saude::ErroSo> controlar(uint32_t codigo,
                                                      std::span<const uint8_t> entrada,
                                                      std::span<uint8_t> saida) override {
      return base_->controlar(codigo, entrada, saida);
    }
    saude::Retorno<size_t, saude::ErroSo> ler(uint64_t posicao,
                                              std::span<uint8_t> destino) override {
      if (!dono_.primeira_.exchange(true)) {
        dono_.comecou_.set_value();
        dono_.solto_.wait();
      }
      return base_->ler(posicao, destino);
    }

   private:
    DiscosQueEsperam& dono_;
    std::unique_ptr<saude::Dispositivo> base_;
  };

  saude::Dispositivos& base_;
  std::atomic<bool> primeira_ = false;
  std::promise<void> comecou_;
  std::promise<void> soltar_;
  std::shared_future<void> solto_;
};

// Devices whose driver fails in a way nobody planned for.
class DiscosQueLancam : public saude::Dispositivos {
 public:
  saude::Retorno<std::unique_ptr<saude::Dispositivo>, saude::ErroSo> abrir(std::string_view,
                                                                           uint32_t,
                                                                           bool) override {
    throw std::runtime_error("driver \"x\" quebrou");
  }
};

// A temporary folder, removed with everything in it.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "kestrune-XXXXXX").string();
    caminho_ = ::mkdtemp(modelo.data());
  }
  ~PastaTemporaria() {
    std::error_code e;
    std::filesystem::remove_all(caminho_, e);
  }
  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

// Plays the interface thread: dispatches a command, then runs the queued work
// until the reply has come, keeping every event in arrival order.
class Bancada {
 public:
  explicit Bancada(saude::Plataforma& plataforma)
      : app_(plataforma, lancador,
             Interface{[this](std::function<void()> f) { postar(std::move(f)); },
                       [this](std::string_view nome, const std::string& json) {
                         chegadas.push_back("evento " + std::string(nome) + " " + json);
                       }},
             Abertura{false}) {}
  ~Bancada() { saude::definir_idioma_atual("pt-BR"); }

  LancadorFalso lancador;
  // Events and replies of the long commands, as the interface thread saw them.
  std::vector<std::string> chegadas;
  // The next this many posts to the interface thread throw, as a shell whose
  // queue is shutting down might. Set it before the command starts.
  std::atomic<int> postagens_a_recusar = 0;

  Aplicacao& app() { return app_; }

  Resposta chamar(const std::string& comando, const std::string& argumentos = "{}") {
    return chamar_com(comando, nlohmann::json::parse(argumentos));
  }

  Resposta chamar_com(const std::string& comando, Argumentos argumentos) {
    std::optional<Resposta> resposta;
    Pedido pedido{comando, std::move(argumentos), [&](Resposta r) {
                    chegadas.push_back("resposta");
                    resposta = std::move(r);
                  }};
    if (!despachar_comando(app_, pedido)) return Resposta{false, "not found"};
    while (!resposta) executar_proximo();
    return *resposta;
  }

  // Starts a command and returns at once; `resposta` is filled when the queue is run.
  void iniciar(const std::string& comando, const std::string& argumentos,
               std::optional<Resposta>& resposta) {
    Pedido pedido{comando, nlohmann::json::parse(argumentos),
                  [&resposta](Resposta r) { resposta = std::move(r); }};
    ASSERT_TRUE(despachar_comando(app_, pedido));
  }

  void executar_ate(const std::optional<Resposta>& resposta) {
    while (!resposta) executar_proximo();
  }

 private:
  void postar(std::function<void()> f) {
    if (postagens_a_recusar.fetch_sub(1) > 0) {
      throw std::runtime_error("fila fechada");
    }
    fila_.postar(std::move(f));
  }
  void executar_proximo() { fila_.executar_proximo(); }

  FilaDaInterface fila_;
  Aplicacao app_;
};

inline Resposta ok(std::string json) {
  return {true, std::move(json)};
}
inline Resposta err(std::string json) {
  return {false, std::move(json)};
}
// An error reply carrying `texto` as a JSON string.
inline Resposta err_texto(const std::string& texto) {
  return {false, nlohmann::json(texto).dump()};
}

inline std::filesystem::path fixture(const std::string& nome) {
  return std::filesystem::path(KESTRUNE_FIXTURES) / nome;
}

}  // namespace app::teste

namespace app {
inline void PrintTo(const Resposta& r, std::ostream* os) {
  *os << (r.ok ? "ok " : "err ") << r.json;
}
}  // namespace app
