#pragma once
// The program's entry: language, the log-on check, then the shell.
#include <pthread.h>

#include <filesystem>
#include <functional>

#include "casca.hpp"
#include "contexto/contexto.hpp"

namespace app {

using CriarThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

inline constexpr size_t kPilhaDoContexto = 8 * 1024 * 1024;

struct Inicio {
  Casca& casca;
  // Builds the context; runs on a thread of its own. Any exception it throws
  // is a failed context.
  std::function<contexto::ContextoAplicacao()> gerar_contexto;
  // How that thread is made.
  CriarThread criar_thread = &pthread_create;
  // The program a run for someone else starts afresh as them, with the same
  // arguments: this one.
  std::filesystem::path programa = "/proc/self/exe";
};

// The by-value entry of the installed handler: despachar_comando's answer, unchanged.
bool despachar_comando_uma_vez(Aplicacao& app, Pedido pedido);

// Runs the program, named after argv[0]. Started with root's rights, it first
// checks that the folders it works in are the person's the run is for and,
// when that is someone else, the program starts afresh as that person in a
// child process, this one only relaying (assumir_a_pessoa). Returns the exit
// code when the run ends before the window (0: `--verificar` found nothing to
// report; 101: start-up failed, with one line on stderr); once the window runs
// it never returns, and when the window closes the process ends with
// _exit(0), so that nothing of ours runs at exit while jobs may still use it.
int principal(int argc, char** argv, const Inicio& inicio);

// The program's own context function: the embedded assets' table, which only
// a program that embeds a dist folder defines.
inline std::function<contexto::ContextoAplicacao()> gerador_do_programa() {
  return [gerador = contexto::GeradorDeContexto{&contexto::assets_embutidos()}] {
    return contexto::chamar_contexto_gerado(gerador);
  };
}

}  // namespace app
