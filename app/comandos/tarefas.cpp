#include "comandos/tarefas.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "saude/encontrado.hpp"

namespace app {

// Shared with every pool thread, so that a thread finishing after the pool object
// is gone still finds it.
struct Tarefas::Estado {
  std::mutex mutex;
  std::condition_variable ha_trabalho;
  std::condition_variable thread_saiu;
  std::deque<std::pair<uint64_t, Trabalho>> fila;
  size_t ociosas = 0;
  size_t vivas = 0;
  uint64_t proximo_numero = 1;
  bool parar = false;
  std::chrono::milliseconds ociosidade;
};

namespace {

void servir(const std::shared_ptr<Tarefas::Estado>& e) {
  std::unique_lock trava(e->mutex);
  for (;;) {
    ++e->ociosas;
    bool acordou =
        e->ha_trabalho.wait_for(trava, e->ociosidade, [&] { return !e->fila.empty() || e->parar; });
    --e->ociosas;
    if (!acordou || e->fila.empty()) break;
    auto [numero, trabalho] = std::move(e->fila.front());
    e->fila.pop_front();
    trava.unlock();
    trabalho.executar(numero);
    trava.lock();
  }
  --e->vivas;
  e->thread_saiu.notify_all();
}

// Called with the lock held. False when no thread could be started.
bool iniciar_thread(const std::shared_ptr<Tarefas::Estado>& e) {
  try {
    std::thread([e] { servir(e); }).detach();
    ++e->vivas;
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

Tarefas::Tarefas(std::chrono::milliseconds ociosidade) : estado_(std::make_shared<Estado>()) {
  estado_->ociosidade = ociosidade;
}

Tarefas::~Tarefas() {
  std::deque<std::pair<uint64_t, Trabalho>> descartados;
  {
    std::unique_lock trava(estado_->mutex);
    estado_->parar = true;
    descartados.swap(estado_->fila);
    estado_->ha_trabalho.notify_all();
  }
  for (auto& [numero, trabalho] : descartados) trabalho.descartar(numero);
  std::unique_lock trava(estado_->mutex);
  estado_->thread_saiu.wait(trava, [&] { return estado_->vivas == 0; });
}

void Tarefas::enviar(Trabalho trabalho) {
  std::unique_lock trava(estado_->mutex);
  uint64_t numero = estado_->proximo_numero++;
  estado_->fila.emplace_back(numero, std::move(trabalho));
  if (estado_->fila.size() <= estado_->ociosas) {
    estado_->ha_trabalho.notify_one();
    return;
  }
  // Without a thread of its own the job waits for a busy one; with no thread at
  // all it would wait for ever, so it is dropped.
  if (iniciar_thread(estado_) || estado_->vivas > 0) return;
  Trabalho sem_thread = std::move(estado_->fila.back().second);
  estado_->fila.pop_back();
  trava.unlock();
  sem_thread.descartar(numero);
}

std::string texto_de_tarefa_cancelada(uint64_t numero) {
  return "task " + std::to_string(numero) + " was cancelled";
}

std::string texto_de_tarefa_em_panico(uint64_t numero, std::exception_ptr excecao) {
  std::string inicio = "task " + std::to_string(numero) + " panicked";
  try {
    std::rethrow_exception(std::move(excecao));
  } catch (const std::exception& e) {
    return inicio + " with message " + saude::texto_citado(e.what());
  } catch (const std::string& s) {
    return inicio + " with message " + saude::texto_citado(s);
  } catch (const char* s) {
    return inicio + " with message " + saude::texto_citado(s);
  } catch (...) {
    return inicio;
  }
}

}  // namespace app
