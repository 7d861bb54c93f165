/*
 * receber checks the message's key, classifies the command through the supplied access check, and
 * either answers from the shell itself (event listeners, window operations) or hands a Pedido to
 * the command layer. Each Responder is wrapped in a shared Unica, so however many copies of the
 * reply function exist, the page gets one envelope; if every copy dies unused, Unica's destructor
 * answers kSemResposta. Replies given off the interface thread recorded at construction are posted
 * back to it through Ligacoes::postar.
 */
#include "casca/ponte.hpp"

#include <glib.h>
#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include "comandos/comandos.hpp"

namespace casca {

using app::Resposta;
using app::comandos::erro;
using app::comandos::sucesso;
using nlohmann::json;

const char* const kSemResposta = "The command ended without an answer";

namespace {

constexpr std::string_view kChaveInvalida = "Invalid invoke key";

// A missing key or one that is not a string is a mismatch.
bool chave_certa(const json& mensagem, std::string_view chave) {
  auto it = mensagem.find("key");
  if (it == mensagem.end() || !it->is_string()) return false;
  const auto& dada = it->get_ref<const std::string&>();
  // The length is no secret (every key has the same); the bytes are compared in constant time.
  return dada.size() == chave.size() && CRYPTO_memcmp(dada.data(), chave.data(), chave.size()) == 0;
}

app::Argumentos argumentos_de(json& mensagem) {
  if (auto b = mensagem.find("bytes"); b != mensagem.end() && b->is_string()) {
    gsize n = 0;
    // The decoded bytes are copied into the vector and the GLib buffer is freed, so the payload
    // owns its data.
    guchar* bytes = g_base64_decode(b->get_ref<const std::string&>().c_str(), &n);
    std::vector<uint8_t> payload(bytes, bytes + n);
    g_free(bytes);
    return payload;
  }
  // bytes wins over args; args is moved out of the message, and with neither field the command
  // gets an empty object.
  if (auto a = mensagem.find("args"); a != mensagem.end()) return std::move(*a);
  return json::object();
}

// The window the page names must be ours.
bool da_janela_principal(const app::Argumentos& args) {
  // Only JSON arguments carrying label "main" pass; a byte payload never does.
  const json* j = std::get_if<json>(&args);
  if (!j || !j->is_object()) return false;
  auto it = j->find("label");
  return it != j->end() && it->is_string() && *it == kRotuloJanela;
}

// Null when the arguments are bytes, are not an object, or lack the field.
const json* campo(const app::Argumentos& args, const char* nome) {
  const json* j = std::get_if<json>(&args);
  if (!j || !j->is_object()) return nullptr;
  auto it = j->find(nome);
  return it == j->end() ? nullptr : &*it;
}

// One reply per request: the first answer wins, later ones are dropped, and a
// responder destroyed unanswered answers kSemResposta. Answers given away from
// the interface thread are posted to it.
class Unica {
 public:
  Unica(Responder r, std::thread::id interface, std::function<void(std::function<void()>)> postar)
      : responder_(std::move(r)), interface_(interface), postar_(std::move(postar)) {}
  ~Unica() {
    // A request whose reply functions were all dropped unanswered still gets an error.
    if (responder_) entregar(envelope_erro(app::comandos::texto_json(kSemResposta)));
  }
  void entregar(std::string envelope) {
    if (!responder_) return;
    // The responder is moved out and explicitly cleared before it is called, so a second entregar,
    // even one made from inside r, finds it empty.
    Responder r = std::move(responder_);
    responder_ = nullptr;
    if (std::this_thread::get_id() == interface_) {
      r(std::move(envelope));
    } else {
      // Off the interface thread the reply is queued through postar, so it reaches the page after
      // work posted before it.
      postar_([r = std::move(r), e = std::move(envelope)]() mutable { r(std::move(e)); });
    }
  }

 private:
  Responder responder_;
  std::thread::id interface_;
  std::function<void(std::function<void()>)> postar_;
};

}  // namespace

bool pagina_local(std::string_view endereco) {
  return endereco.starts_with(kEnderecoDoApp);
}

std::optional<std::string_view> caminho_do_app(std::string_view uri) {
  constexpr std::string_view kApp = "kestrune://app";
  if (!uri.starts_with(kApp)) return std::nullopt;
  std::string_view resto = uri.substr(kApp.size());
  if (!resto.empty() && resto[0] != '/' && resto[0] != '?' && resto[0] != '#') return std::nullopt;
  return resto;
}

// v is spliced in raw, so it must already be JSON text: envelope_ok("null") gives
// {"ok":true,"v":null}.
std::string envelope_ok(std::string_view v) {
  return "{\"ok\":true,\"v\":" + std::string(v) + "}";
}

std::string envelope_erro(std::string_view e) {
  return "{\"ok\":false,\"e\":" + std::string(e) + "}";
}

std::string recusado_pela_acl(std::string_view comando) {
  return "Command " + std::string(comando) + " not allowed by ACL";
}

std::string nao_implementado(std::string_view comando) {
  return "Command " + std::string(comando) + " not implemented";
}

Ponte::Ponte(Ligacoes ligacoes)
    : ligacoes_(std::move(ligacoes)), interface_(std::this_thread::get_id()) {}

std::function<void(Resposta)> Ponte::resposta_unica(Responder responder) {
  // Every copy of the returned function shares this Unica, which is destroyed, answering if still
  // unanswered, when the last copy goes.
  auto unica = std::make_shared<Unica>(std::move(responder), interface_, ligacoes_.postar);
  return
      [unica](Resposta r) { unica->entregar(r.ok ? envelope_ok(r.json) : envelope_erro(r.json)); };
}

void Ponte::receber(std::string_view texto, std::string_view endereco, Responder responder) {
  // Wrapped first, so even a rejected message gets its single reply.
  auto responder_uma_vez = resposta_unica(std::move(responder));
  json mensagem = json::parse(texto, nullptr, false);
  const bool tem_comando =
      mensagem.is_object() && mensagem.contains("cmd") && mensagem["cmd"].is_string();
  // Recorded before the key check, so the test hook also sees commands that were refused.
  if (tem_comando) recebidos_.push_back(mensagem["cmd"].get<std::string>());
  // A missing or non-string cmd gets the same invalid-key error as a wrong key.
  if (!tem_comando || !chave_certa(mensagem, ligacoes_.chave)) {
    responder_uma_vez(erro(kChaveInvalida));
    return;
  }
  encaminhar(mensagem["cmd"].get<std::string>(), argumentos_de(mensagem), pagina_local(endereco),
             responder_uma_vez);
}

void Ponte::encaminhar(std::string comando, app::Argumentos args, bool local,
                       const std::function<void(Resposta)>& responder) {
  // permitido is answered by the shell, despachante goes to the command layer, and recusado gets
  // the ACL error.
  switch (ligacoes_.verificar(comando, kRotuloJanela, local)) {
    case Acesso::recusado:
      responder(erro(recusado_pela_acl(comando)));
      return;
    case Acesso::permitido:
      responder(da_casca(comando, args));
      return;
    case Acesso::despachante:
      break;
  }
  app::Pedido pedido{comando, std::move(args), responder};
  // A command the layer does not know is answered through the same one-shot function with the
  // not-found error.
  if (!ligacoes_.despachar(pedido)) responder(erro(app::nao_encontrado(comando)));
}

Resposta Ponte::da_casca(std::string_view comando, const app::Argumentos& args) {
  // handler must be an unsigned JSON integer; the reply is the new listener's id as a JSON number.
  if (comando == "plugin:event|listen") {
    const json* evento = campo(args, "event");
    const json* funcao = campo(args, "handler");
    if (!evento || !evento->is_string() || !funcao || !funcao->is_number_unsigned()) {
      return erro("invalid args for command plugin:event|listen");
    }
    return sucesso(std::to_string(
        ligacoes_.ouvintes->ouvir(evento->get<std::string>(), funcao->get<uint64_t>())));
  }
  if (comando == "plugin:event|unlisten") {
    const json* evento = campo(args, "event");
    const json* id = campo(args, "eventId");
    if (!evento || !evento->is_string() || !id || !id->is_number_unsigned()) {
      return erro("invalid args for command plugin:event|unlisten");
    }
    ligacoes_.ouvintes->parar(evento->get_ref<const std::string&>(), id->get<uint64_t>());
    return sucesso("null");
  }
  using Operacao = void (Janela::*)();
  // Both maximize commands map to the same toggle.
  static const std::pair<std::string_view, Operacao> kJanela[] = {
      {"plugin:window|minimize", &Janela::minimizar},
      {"plugin:window|toggle_maximize", &Janela::alternar_maximizar},
      {"plugin:window|internal_toggle_maximize", &Janela::alternar_maximizar},
      {"plugin:window|close", &Janela::fechar},
      {"plugin:window|start_dragging", &Janela::iniciar_arraste},
  };
  for (const auto& [nome, operacao] : kJanela) {
    if (nome != comando) continue;
    // A window command whose label is not main is refused before the operation runs.
    if (!da_janela_principal(args)) return erro("window not found");
    (ligacoes_.janela->*operacao)();
    return sucesso("null");
  }
  // Any other command that the access check sent to the shell answers not implemented.
  return erro(nao_implementado(comando));
}

}  // namespace casca
