/*
 * Registers two subcommands. frase formats a message from a language code, an id and arguments
 * parsed from the command line; idioma prints the supported language code for a tag.
 */
#include <charconv>
#include <iostream>

#include "motor.hpp"
#include "saude/frases.hpp"

namespace {

// "name=text" gives a text argument, "name#=number" a number one.
bool ler_argumento(const std::string& a, saude::ArgumentosDaFrase& saida) {
  // Examples: "qtd=1.234" gives the text "1.234", and "n#=1234" gives the number 1234 named "n".
  // "=x", "#=5" (empty name) and "n#=12a" (trailing text) are all refused.
  auto igual = a.find('=');
  if (igual == std::string::npos || igual == 0) return false;
  if (a[igual - 1] != '#') {
    saida.emplace_back(a.substr(0, igual), a.substr(igual + 1));
    return true;
  }
  double n = 0;
  const char* fim = a.data() + a.size();
  // from_chars does not depend on the locale, so "1.5" parses the same way everywhere.
  auto r = std::from_chars(a.data() + igual + 1, fim, n);
  if (r.ec != std::errc() || r.ptr != fim || igual == 1) return false;
  saida.emplace_back(a.substr(0, igual - 1), n);
  return true;
}

int frase(motor::Args& args) {
  if (args.size() < 2) return motor::erro_de_uso("frase needs a language code and a message id");
  saude::ArgumentosDaFrase argumentos;
  // Arguments start after the code and the id; the first bad one ends the command with exit code
  // 2.
  for (size_t i = 2; i < args.size(); ++i) {
    if (!ler_argumento(args[i], argumentos))
      return motor::erro_de_uso("bad argument '" + args[i] + "' (name=text or name#=number)");
  }
  std::cout << saude::frase_do_motor(args[0], args[1], argumentos) << '\n';
  return 0;
}

int idioma(motor::Args& args) {
  if (auto e = motor::recusar_sobras(args, 1)) return *e;
  if (args.empty()) return motor::erro_de_uso("idioma needs one language tag");
  std::cout << saude::idioma_suportado(args[0]) << '\n';
  return 0;
}

motor::Registro registro_frase{{"frase", "<code> <id> [name=text | name#=number ...]",
                                "prints the message, formatted", frase}};
motor::Registro registro_idioma{
    {"idioma", "<tag>", "prints the supported language code for a tag", idioma}};

}  // namespace
