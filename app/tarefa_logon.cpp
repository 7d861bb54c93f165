#include "tarefa_logon.hpp"

#include <algorithm>

#include "pasta_dados.hpp"
#include "saude/arquivos.hpp"
#include "saude/frases.hpp"
#include "saude/utf8.hpp"

namespace app {

using saude::falha;

namespace {

// Whether `s` is valid UTF-8 free of control characters (C0, DEL and C1).
bool texto_seguro(std::string_view s) {
  auto codigos = saude::utf8::codigos(s);
  return codigos && std::ranges::none_of(
                        *codigos, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}

// The Exec value of a path free of '%': quoted as the command line's rules ask
// (the quote, backquote, dollar and backslash escaped inside the quotes), then
// escaped as a string value (every backslash doubled).
std::string argumento_de_exec(std::string_view caminho) {
  std::string citado = "\"";
  for (char c : caminho) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') citado.push_back('\\');
    citado.push_back(c);
  }
  citado.push_back('"');
  std::string valor;
  for (char c : citado) {
    if (c == '\\')
      valor += "\\\\";
    else
      valor.push_back(c);
  }
  return valor;
}

std::string mensagem_com_erro(std::string_view id, const std::string& erro) {
  return saude::frase_no_idioma_atual(id, {{"erro", erro}});
}

// The message `id` with the system's text for `erro`.
std::string mensagem_com_erro_so(const saude::Sistema& sistema, std::string_view id,
                                 saude::ErroSo erro) {
  return mensagem_com_erro(id, saude::texto_do_erro_so(sistema, erro));
}

constexpr std::string_view kEntrada = "kestrune.desktop";

// The autostart folder is shared with other programs: made as any folder and
// reached as the data folder is, the person's own links followed, nobody
// else's, so that a root run acting for the person never writes or removes
// an entry anywhere they could not.
std::optional<saude::arquivos::PastaPropria> pasta_de_inicio(const saude::Sistema& sistema) {
  auto pasta = pasta_de_configuracao(sistema);
  if (!pasta) return std::nullopt;
  return saude::arquivos::PastaPropria{*pasta, "autostart", false};
}

saude::Retorno<bool, std::string> criar(const saude::Sistema& sistema, Lancador& lancador) {
  auto programa = lancador.programa_da_verificacao();
  if (!programa) return falha(programa.erro());
  auto entrada = entrada_de_inicio(programa.valor());
  if (!entrada) return falha(mensagem_com_erro("erro-criar-tarefa", entrada.erro()));
  auto lugar = pasta_de_inicio(sistema);
  if (!lugar) {
    return falha(mensagem_com_erro("erro-criar-tarefa", "there is no configuration folder"));
  }
  auto pasta = saude::arquivos::criar_pasta(*lugar, saude::segundos_unix(sistema));
  if (!pasta) return falha(mensagem_com_erro_so(sistema, "erro-criar-tarefa", pasta.erro()));
  // Replaced whole, so that a session starting meanwhile never reads half an entry.
  auto escrito = saude::arquivos::substituir(pasta.valor(), kEntrada, entrada.valor());
  if (!escrito) return falha(mensagem_com_erro_so(sistema, "erro-criar-tarefa", escrito.erro()));
  return tarefa_agendada_existe(sistema);
}

saude::Retorno<bool, std::string> apagar(const saude::Sistema& sistema) {
  // The folder is found once: the environment could change between two readings.
  const auto lugar = pasta_de_inicio(sistema);
  if (!lugar) return false;
  auto pasta = saude::arquivos::abrir_pasta(*lugar);
  if (!pasta) {
    if (saude::arquivos::nao_existe(pasta.erro())) return false;
    return falha(mensagem_com_erro_so(sistema, "erro-apagar-tarefa", pasta.erro()));
  }
  auto removido = saude::arquivos::remover(pasta.valor(), kEntrada);
  if (!removido) return falha(mensagem_com_erro_so(sistema, "erro-apagar-tarefa", removido.erro()));
  return saude::arquivos::existe(pasta.valor(), kEntrada);
}

}  // namespace

std::optional<std::filesystem::path> arquivo_de_inicio(const saude::Sistema& sistema) {
  auto lugar = pasta_de_inicio(sistema);
  if (!lugar) return std::nullopt;
  return lugar->caminho() / kEntrada;
}

saude::Retorno<std::string, std::string> entrada_de_inicio(const std::filesystem::path& programa) {
  const std::string& caminho = programa.native();
  if (!texto_seguro(caminho)) {
    return falha(std::string("the program's path holds a control character or is not UTF-8"));
  }
  // Written as %%, a '%' is right by the entry's rules, but GLib (and so
  // GNOME's session) looks for the program under the path with %% still in
  // it, finds nothing and never starts the check.
  if (caminho.find('%') != std::string::npos) {
    return falha(
        std::string("the program's path holds a '%': the desktop session could not start it"));
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Kestrune\n"
         "Exec=" +
         argumento_de_exec(caminho) +
         " --verificar\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-Delay=120\n";
}

bool tarefa_agendada_existe(const saude::Sistema& sistema) {
  auto lugar = pasta_de_inicio(sistema);
  if (!lugar) return false;
  auto pasta = saude::arquivos::abrir_pasta(*lugar);
  return pasta && saude::arquivos::existe(pasta.valor(), kEntrada);
}

saude::Retorno<bool, std::string> aviso_ao_ligar(const saude::Sistema& sistema, Lancador& lancador,
                                                 bool ligar) {
  return ligar ? criar(sistema, lancador) : apagar(sistema);
}

}  // namespace app
