/*
 * Starts the program in a fixed order: hand the run to the person it is for, build the platform,
 * set the language, optionally run the unattended disk check, register the shell's states and
 * handler, build the context on an 8 MiB thread, then build and run the window. Each failure
 * before the window prints one line on stderr and returns 101. Once the window's loop returns, the
 * process ends with _exit(0).
 */
#include "principal.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

#include "idioma_inicial.hpp"
#include "pasta_dados.hpp"
#include "saude/exame.hpp"
#include "saude/frases.hpp"
#include "saude/processos.hpp"

namespace app {

namespace {

// Exit code for every start-up failure; the quiet end of --verificar returns 0 instead.
constexpr int kSaidaFalha = 101;

int falhar(const std::string& linha) {
  std::cerr << linha << "\n";
  return kSaidaFalha;
}

bool pede_verificacao(int argc, char** argv) {
  // Exact matches only: "--Verificar", "-verificar" and "--verificar=1" do not count, a repeat
  // does, and argv[0] is scanned too.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verificar") == 0) return true;
  }
  return false;
}

// The check runs unattended: a reading it could not record (a data folder
// that is not the person's, say) is told on standard error, once per disk.
void contar_o_que_nao_foi_gravado(const std::vector<saude::Exame>& exames) {
  for (const saude::Exame& e : exames) {
    if (!e.erro_ao_gravar) continue;
    std::cerr << saude::frase_no_idioma_atual(
                     "erro-gravar-historico",
                     {{"disco", e.disco.modelo}, {"erro", *e.erro_ao_gravar}})
              << "\n";
  }
}

bool merece_aviso(const std::vector<saude::Exame>& exames) {
  for (const saude::Exame& e : exames) {
    // Only a critical disk or one marked piorou opens the window; the tests show a first reading
    // of atencao alone returns 0.
    if (e.diagnostico.estado == saude::Estado::critico || e.piorou) return true;
  }
  return false;
}

// The context thread's result slot.
struct Geracao {
  // Points into Inicio, which outlives the thread because the thread is joined before the caller
  // returns.
  const std::function<contexto::ContextoAplicacao()>* gerar;
  // Stays empty on failure, so the joining side reads an empty slot as a failed context.
  std::optional<contexto::ContextoAplicacao> contexto;
};

void* criar_contexto_em_thread(void* dados) {
  auto* g = static_cast<Geracao*>(dados);
  try {
    g->contexto = (*g->gerar)();
  } catch (...) {
    g->contexto.reset();
  }
  return nullptr;
}

// pthread_create returns its error. Both "no resources" answers mean memory
// here: a stack of 8 MiB is what could not be had.
saude::ErroSo erro_da_thread(int codigo) {
  // Both shortage codes map to one fixed error, so either gives the same line; any other code goes
  // through erro_do_sistema.
  if (codigo == EAGAIN || codigo == ENOMEM) return {8};
  return saude::erro_do_sistema(codigo);
}

// Runs the context function on a thread with an 8 MiB stack and waits for it.
// The error is the line for stderr.
saude::Retorno<contexto::ContextoAplicacao, std::string> gerar_contexto_em_thread(
    const Inicio& inicio, const saude::Sistema& sistema) {
  Geracao geracao{&inicio.gerar_contexto, std::nullopt};
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_attr_setstacksize(&atributos, kPilhaDoContexto);
  pthread_t thread;
  // criar_thread can be swapped out, so a test returning EAGAIN gets "unable to create thread with
  // 8MiB stack: … (os error 8)".
  const int criada = inicio.criar_thread(&thread, &atributos, criar_contexto_em_thread, &geracao);
  pthread_attr_destroy(&atributos);
  if (criada != 0) {
    return saude::falha("unable to create thread with 8MiB stack: " +
                        saude::texto_do_erro_so(sistema, erro_da_thread(criada)));
  }
  // Joined before reading geracao, which lives on this stack.
  pthread_join(thread, nullptr);
  if (!geracao.contexto) {
    return saude::falha(std::string("the application context failed while being created"));
  }
  return std::move(*geracao.contexto);
}

}  // namespace

bool despachar_comando_uma_vez(Aplicacao& app, Pedido pedido) {
  return despachar_comando(app, pedido);
}

int principal(int argc, char** argv, const Inicio& inicio) {
  if (argc > 0) saude::processos::tomar_o_nome(argv[0]);
  {
    const auto sistema = saude::sistema_do_processo();
    std::vector<char*> argumentos(argv, argv + argc);
    // The trailing null ends the list the restarted program is given.
    argumentos.push_back(nullptr);
    auto pessoa = assumir_a_pessoa(*sistema, inicio.programa, argumentos.data());
    if (!pessoa) return falhar("erro ao iniciar o Kestrune: " + pessoa.erro());
  }
  auto plataforma = saude::plataforma_do_ambiente();
  if (!plataforma) return falhar("erro ao iniciar o Kestrune: " + plataforma.erro());
  saude::Plataforma& maquina = *plataforma.valor();
  const saude::Sistema& sistema = maquina.sistema();
  // Set before the check, so its stderr lines use the chosen language.
  aplicar_idioma_inicial(sistema);

  Abertura abertura{false};
  if (pede_verificacao(argc, argv)) {
    const auto exames =
        saude::examinar_discos(maquina, subpasta_de_dados(sistema, "historico"), true);
    contar_o_que_nao_foi_gravado(exames);
    // With nothing worth showing the run ends here, before any shell object exists.
    if (!merece_aviso(exames)) return 0;
    abertura.pelo_aviso = true;
  }

  std::unique_ptr<Construtor> construtor = inicio.casca.criar_construtor();
  // Registered in this order; tests read the three states back by position.
  construtor->registrar_estado(Cancelar{});
  construtor->registrar_estado(abertura);
  construtor->registrar_estado(UltimosVazio{});
  construtor->instalar_manipulador({despachar_comando_uma_vez, despachar_comando});

  // Built only after registration, and its failure line goes out without the start-up prefix.
  auto contexto = gerar_contexto_em_thread(inicio, sistema);
  if (!contexto) return falhar(contexto.erro());

  LancadorDoSistema lancador(sistema);
  auto aplicacao = inicio.casca.construir(std::move(construtor), std::move(contexto).valor(),
                                          Nucleo{maquina, lancador});
  if (!aplicacao) return falhar("erro ao iniciar o Kestrune: " + aplicacao.erro());
  aplicacao.valor()->executar();
  // _exit skips stdio's flush at exit, so buffered output is written here first.
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace app
