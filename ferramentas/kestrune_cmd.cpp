// kestrune-cmd: runs commands of the command layer in this process, without a
// window, as the interface would call them.
//
// Every event the commands send is printed as "evento <name> <json>" when it
// arrives. The language is chosen as at start-up (KESTRUNE_IDIOMA, then the
// user's preferred languages).
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "abridor.hpp"
#include "comandos/despachante.hpp"
#include "comandos/fila.hpp"
#include "idioma_inicial.hpp"
#include "saude/json.hpp"
#include "saude/utf8.hpp"

namespace {

// Printed to standard output with exit code 0 when help is asked for, and to standard error with
// exit code 2 when the argument count is wrong.
constexpr const char* kUso =
    "usage: kestrune-cmd <command> [json]  runs one command, prints \"ok|err <json>\"\n"
    "       kestrune-cmd -                 runs one \"<command> [json]\" per line of standard\n"
    "                                      input, each answered before the next starts\n"
    "       kestrune-cmd -h | --help       prints this help\n"
    "Events print as \"evento <name> <json>\". Environment: KESTRUNE_MAQUINA=<machine.json>\n"
    "uses a simulated machine; KESTRUNE_IDIOMA=<tag> chooses the language.\n";

// Replies and events both go through here, and each one is flushed, so a program reading the pipe
// sees them in the order they happened. fwrite writes the string's full length, embedded zero
// bytes included.
void imprimir_linha(const std::string& linha) {
  std::fwrite(linha.data(), 1, linha.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Runs one command and prints its reply; true when it succeeded.
bool executar(app::Aplicacao& aplicacao, app::FilaDaInterface& fila, const std::string& comando,
              nlohmann::json argumentos) {
  // Filled in by the reply callback. That callback may run right away or later, from work that was
  // posted to the queue.
  std::optional<app::Resposta> resposta;
  app::Pedido pedido{comando, std::move(argumentos),
                     [&](app::Resposta r) { resposta = std::move(r); }};
  // A false return means no command has this name, so the "not found" reply is built here as a
  // JSON string.
  if (!app::despachar_comando(aplicacao, pedido)) {
    // The name comes from the command line, which need not be UTF-8.
    std::string json;
    saude::escrever_texto_json(json, saude::utf8::decodificar(app::nao_encontrado(comando)));
    resposta = app::Resposta{false, std::move(json)};
  }
  while (!resposta) fila.executar_proximo();
  imprimir_linha((resposta->ok ? "ok " : "err ") + resposta->json);
  return resposta->ok;
}

// Text that is empty or only whitespace gives {}, so a command typed without arguments still gets
// an object. The parse does not throw: invalid text such as "[1" gives nothing.
std::optional<nlohmann::json> ler_argumentos(const std::string& texto) {
  if (texto.find_first_not_of(" \t\r") == std::string::npos) return nlohmann::json::object();
  auto v = nlohmann::json::parse(texto, nullptr, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

// The exit code is 2 if any line had arguments that were not JSON, otherwise 1 if any command
// failed, otherwise 0. A 2 is never lowered back to 1.
int executar_linhas(app::Aplicacao& aplicacao, app::FilaDaInterface& fila) {
  int saida = 0;
  std::string linha;
  // Blank lines are counted too, so the error message names the line as it appears in the input.
  for (size_t numero = 1; std::getline(std::cin, linha); ++numero) {
    size_t inicio = linha.find_first_not_of(" \t\r");
    if (inicio == std::string::npos) continue;
    // The command is the first word. When the line has no separator after it, fim is npos and
    // substr takes the rest of the line.
    size_t fim = linha.find_first_of(" \t\r", inicio);
    std::string comando = linha.substr(inicio, fim - inicio);
    auto argumentos = ler_argumentos(fim == std::string::npos ? "" : linha.substr(fim));
    if (!argumentos) {
      std::cerr << "kestrune-cmd: line " << numero << ": the arguments are not JSON\n";
      saida = 2;
      continue;
    }
    if (!executar(aplicacao, fila, comando, std::move(*argumentos)) && saida == 0) saida = 1;
  }
  return saida;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string comando = argc > 1 ? argv[1] : "";
  if (argc == 2 && (comando == "-h" || comando == "--help")) {
    std::cout << kUso;
    return 0;
  }
  // One or two arguments are accepted; "-" reads its commands from the input and so takes no JSON
  // argument.
  if (argc < 2 || argc > 3 || (comando == "-" && argc == 3)) {
    std::cerr << kUso;
    return 2;
  }
  auto plataforma = saude::plataforma_do_ambiente();
  if (!plataforma) {
    std::cerr << "kestrune-cmd: " << plataforma.erro() << "\n";
    return 2;
  }
  saude::Plataforma& maquina = *plataforma.valor();
  // The language is chosen before the application is built.
  app::aplicar_idioma_inicial(maquina.sistema());

  app::FilaDaInterface fila;
  app::LancadorDoSistema lancador(maquina.sistema());
  // The first function queues work on fila, which only executar's wait loop drains. The second
  // prints each event as one line.
  app::Interface interface {
    [&fila](std::function<void()> trabalho) { fila.postar(std::move(trabalho)); },
        [](std::string_view nome, const std::string& json) {
          imprimir_linha("evento " + std::string(nome) + " " + json);
        }
  };
  app::Aplicacao aplicacao(maquina, lancador, std::move(interface), app::Abertura{false});

  if (comando == "-") return executar_linhas(aplicacao, fila);
  auto argumentos = ler_argumentos(argc == 3 ? argv[2] : "");
  if (!argumentos) {
    std::cerr << "kestrune-cmd: the arguments are not JSON\n";
    return 2;
  }
  // Exit code 0 for an "ok" reply and 1 for an "err" reply.
  return executar(aplicacao, fila, comando, std::move(*argumentos)) ? 0 : 1;
}
