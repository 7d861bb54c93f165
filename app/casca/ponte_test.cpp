/*
 * Tests the bridge between page and shell. A fixture wires a Ponte to the real command layer, a
 * main queue and a listener table, then feeds it raw messages with their page address. It drains
 * the queue and reads the envelopes and event scripts the page would receive. Cases cover the
 * invoke key, the permission check, window commands, listen and unlisten, and how progress events
 * are ordered against a reply sent from a worker thread. Two standalone tests check app-host path
 * parsing and the main queue's order and wake-ups.
 */
#include "casca/ponte.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "casca/fila_principal.hpp"
#include "casca/ouvintes.hpp"
#include "comandos/apoio_test.hpp"
#include "comandos/comandos.hpp"

namespace casca {
namespace {

using nlohmann::json;

// Twenty characters, the length of a real key; the cases below vary it by the case of one letter
// and by one extra character.
constexpr const char* kChave = "0123456789abcdefghij";
// Requests from this address pass the permission check, while the other addresses in the cases
// below are refused.
constexpr const char* kPagina = "kestrune://app/index.html";

// The permission outcome the shell relies on, over a few keys.
Acesso verificar(std::string_view comando, std::string_view janela, bool local) {
  // Only these plugin commands are granted. plugin:window|maximize is absent and gets the ACL
  // error, while title and emit pass here and are then answered as not implemented.
  static const std::set<std::string_view> kConcedidos = {"plugin:event|listen",
                                                         "plugin:event|unlisten",
                                                         "plugin:event|emit",
                                                         "plugin:window|minimize",
                                                         "plugin:window|toggle_maximize",
                                                         "plugin:window|close",
                                                         "plugin:window|title",
                                                         "plugin:window|start_dragging",
                                                         "plugin:window|internal_toggle_maximize"};
  // A request from a page that is not local is refused before any other check, even for commands
  // that would go to the dispatcher.
  if (!local) return Acesso::recusado;
  // Commands without the plugin: prefix are not granted here; they are left to the command
  // dispatcher.
  if (!comando.starts_with("plugin:")) return Acesso::despachante;
  return janela == "main" && kConcedidos.contains(comando) ? Acesso::permitido : Acesso::recusado;
}

// Records each window action by name, so tests can check which calls reached the window and in
// what order.
class JanelaFalsa : public Janela {
 public:
  std::vector<std::string> feito;
  void minimizar() override { feito.push_back("minimizar"); }
  void alternar_maximizar() override { feito.push_back("alternar_maximizar"); }
  void fechar() override { feito.push_back("fechar"); }
  void iniciar_arraste() override { feito.push_back("arrastar"); }
};

// Plays the page and the interface thread: every reply and every event script
// lands in `pagina`, in the order the page would see them.
class Bancada : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the queue, listeners, window, platform and launcher
  // exist before app_ and ponte_ take references to them. The lambdas touch pagina only when
  // called, which is after construction.
  Bancada()
      : fila_([] {}),
        app_(plataforma_, lancador_,
             app::Interface{[this](std::function<void()> t) { fila_.postar(std::move(t)); },
                            [this](std::string_view nome, const std::string& json) {
                              // Each emitted event becomes one call script per matching listener,
                              // appended to pagina.
                              for (auto& js : ouvintes_.chamadas(nome, json)) pagina.push_back(js);
                            }},
             app::Abertura{false}),
        ponte_(Ponte::Ligacoes{kChave, verificar, [this](app::Pedido& p) { return despachar(p); },
                               [this](std::function<void()> t) { fila_.postar(std::move(t)); },
                               &janela_, &ouvintes_}) {}

  // The command layer, plus `lento`: a job on its own thread that sends three
  // progress records and then answers from that thread; and `mudo`, which
  // drops its request unanswered on another thread.
  bool despachar(app::Pedido& p) {
    // The worker posts its three progress emits to the interface queue before it replies, and join
    // makes all of that finish before despachar returns. The page sees the events first only if
    // the reply is queued behind them.
    if (p.comando == "lento") {
      std::thread([this, r = std::move(p.responder)] {
        for (int i = 1; i <= 3; i++) {
          app_.interface.postar([this, i] {
            app_.interface.emitir("progresso", "{\"lidos\":" + std::to_string(i) + "}");
          });
        }
        r(app::comandos::sucesso("\"fim\""));
      }).join();
      return true;
    }
    if (p.comando == "mudo") {
      // The lambda owns the responder and is destroyed without calling it. The case list still
      // expects the page to get the kSemResposta error envelope.
      std::thread([r = std::move(p.responder)] {}).join();
      return true;
    }
    // Every other command goes to the real command layer with the fixture's app.
    return app::despachar_comando(app_, p);
  }

  // Sends one message; returns the envelope once the queue has been run.
  json enviar(const std::string& mensagem, const std::string& endereco = kPagina) {
    // Replies may be queued rather than sent at once, so the queue is drained before the last
    // envelope is read.
    ponte_.receber(mensagem, endereco, [this](std::string e) { pagina.push_back(e); });
    fila_.drenar();
    EXPECT_FALSE(pagina.empty());
    // An empty pagina yields a null json, which fails any comparison with an expected envelope.
    return pagina.empty() ? json() : json::parse(pagina.back());
  }
  json invocar(const std::string& cmd, json args = json::object(),
               const std::string& endereco = kPagina) {
    return enviar(json{{"cmd", cmd}, {"key", kChave}, {"args", args}}.dump(), endereco);
  }

  FilaPrincipal fila_;
  Ouvintes ouvintes_;
  JanelaFalsa janela_;
  app::teste::PlataformaDeTeste plataforma_;
  app::teste::LancadorFalso lancador_;
  app::Aplicacao app_;
  Ponte ponte_;
  std::vector<std::string> pagina;
};

// Builds the error envelope the bridge sends: ok false, with the message under e.
json erro(const std::string& texto) {
  return json{{"ok", false}, {"e", texto}};
}

// Each case is one raw message and its page address. The key cases are a missing key, one letter
// in another case, one extra character, a number, and text that is not JSON, and all get the same
// invalid-key error.
TEST_F(Bancada, AnswersEachRequestWithItsEnvelope) {
  const std::string remota = "https://example.org/";
  struct Caso {
    std::string mensagem;
    std::string endereco;
    json esperado;
  } casos[] = {
      {json{{"cmd", "sobre"}, {"args", json::object()}}.dump(), kPagina,
       erro("Invalid invoke key")},
      {json{{"cmd", "sobre"}, {"key", "0123456789abcdefghiJ"}}.dump(), kPagina,
       erro("Invalid invoke key")},
      {json{{"cmd", "sobre"}, {"key", "0123456789abcdefghijk"}}.dump(), kPagina,
       erro("Invalid invoke key")},
      {json{{"cmd", "sobre"}, {"key", 7}}.dump(), kPagina, erro("Invalid invoke key")},
      {"not json", kPagina, erro("Invalid invoke key")},
      {json{{"cmd", "exames"}, {"key", kChave}}.dump(), remota,
       erro("Command exames not allowed by ACL")},
      {json{{"cmd", "exames"}, {"key", kChave}}.dump(), "kestrune://application/",
       erro("Command exames not allowed by ACL")},
      {json{{"cmd", "plugin:window|minimize"}, {"key", kChave}, {"args", {{"label", "main"}}}}
           .dump(),
       remota, erro("Command plugin:window|minimize not allowed by ACL")},
      {json{{"cmd", "plugin:window|maximize"}, {"key", kChave}}.dump(), kPagina,
       erro("Command plugin:window|maximize not allowed by ACL")},
      {json{{"cmd", "plugin:window|title"}, {"key", kChave}}.dump(), kPagina,
       erro("Command plugin:window|title not implemented")},
      {json{{"cmd", "plugin:event|emit"}, {"key", kChave}}.dump(), kPagina,
       erro("Command plugin:event|emit not implemented")},
      {json{{"cmd", "Sobre"}, {"key", kChave}}.dump(), kPagina, erro("Command Sobre not found")},
      {json{{"cmd", "historico"}, {"key", kChave}, {"bytes", "AQID"}}.dump(), kPagina,
       erro("invalid args `id` for command `historico`: command historico expected a value for "
            "key id but the IPC call used a bytes payload")},
      {json{{"cmd", "definir_idioma"}, {"key", kChave}, {"args", {{"codigo", "ja"}}}}.dump(),
       kPagina, json{{"ok", true}, {"v", "ja"}}},
      {json{{"cmd", "mudo"}, {"key", kChave}}.dump(), kPagina, erro(kSemResposta)},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(enviar(c.mensagem, c.endereco), c.esperado) << c.mensagem << " from " << c.endereco;
  }
  // The minimize request came from a remote page and was refused, so no case may have reached the
  // window.
  EXPECT_TRUE(janela_.feito.empty());
  // The first case had no key, yet its command is logged, so the log records commands whether or
  // not the key check passes.
  EXPECT_EQ(ponte_.recebidos().front(), "sobre");
  EXPECT_EQ(ponte_.recebidos().back(), "mudo");
}

TEST_F(Bancada, WindowCommandsReachTheWindowOfLabelMain) {
  const json nulo = json{{"ok", true}, {"v", nullptr}};
  EXPECT_EQ(invocar("plugin:window|minimize", {{"label", "main"}}), nulo);
  EXPECT_EQ(invocar("plugin:window|toggle_maximize", {{"label", "main"}}), nulo);
  EXPECT_EQ(invocar("plugin:window|internal_toggle_maximize", {{"label", "main"}}), nulo);
  EXPECT_EQ(invocar("plugin:window|start_dragging", {{"label", "main"}}), nulo);
  EXPECT_EQ(invocar("plugin:window|close", {{"label", "main"}}), nulo);
  // Labels compare exactly: Main and a missing label both get window not found and add nothing to
  // the window's log.
  EXPECT_EQ(invocar("plugin:window|close", {{"label", "Main"}}), erro("window not found"));
  EXPECT_EQ(invocar("plugin:window|close"), erro("window not found"));
  // Five entries: both toggle commands map to alternar_maximizar, and the two failed closes leave
  // no entry.
  EXPECT_EQ(janela_.feito, (std::vector<std::string>{"minimizar", "alternar_maximizar",
                                                     "alternar_maximizar", "arrastar", "fechar"}));
}

TEST_F(Bancada, ProgressReachesThePageBeforeTheReplyOnTheInterfaceThread) {
  // Handler 7 stands for a callback id the page registered; the reply's v is the listener id that
  // every call script carries back.
  json id = invocar("plugin:event|listen",
                    {{"event", "progresso"}, {"target", {{"kind", "Any"}}}, {"handler", 7}});
  ASSERT_EQ(id["ok"], true);
  // Only what arrives after this point is compared: the three event scripts, then the reply.
  pagina.clear();
  EXPECT_EQ(invocar("lento"), (json{{"ok", true}, {"v", "fim"}}));
  const std::string chamada = "window.__KESTRUNE__.chamar(7,{\"event\":\"progresso\",\"payload\":";
  const std::string fim = ",\"id\":" + id["v"].dump() + "})";
  // The events come first, with lidos 1, 2 and 3 in that order, and the reply envelope comes last,
  // as drained from the queue.
  EXPECT_EQ(pagina, (std::vector<std::string>{
                        chamada + "{\"lidos\":1}" + fim, chamada + "{\"lidos\":2}" + fim,
                        chamada + "{\"lidos\":3}" + fim, "{\"ok\":true,\"v\":\"fim\"}"}));
}

TEST_F(Bancada, UnlistenAndANewPageStopTheEvents) {
  // Two listeners for the same event get distinct ids, and a third listener on another event must
  // not be counted for progresso.
  json a = invocar("plugin:event|listen", {{"event", "progresso"}, {"handler", 1}});
  json b = invocar("plugin:event|listen", {{"event", "progresso"}, {"handler", 2}});
  invocar("plugin:event|listen", {{"event", "outro"}, {"handler", 3}});
  EXPECT_NE(a["v"], b["v"]);
  EXPECT_EQ(ouvintes_.chamadas("progresso", "0").size(), 2u);
  EXPECT_EQ(invocar("plugin:event|unlisten", {{"event", "progresso"}, {"eventId", a["v"]}}),
            (json{{"ok", true}, {"v", nullptr}}));
  // After a is removed, only the listener with handler 2 remains.
  ASSERT_EQ(ouvintes_.chamadas("progresso", "0").size(), 1u);
  EXPECT_TRUE(ouvintes_.chamadas("progresso", "0")[0].starts_with("window.__KESTRUNE__.chamar(2,"));
  // limpar drops every listener, as for a new page, so neither event yields a script.
  ouvintes_.limpar();
  EXPECT_TRUE(ouvintes_.chamadas("progresso", "0").empty());
  EXPECT_TRUE(ouvintes_.chamadas("outro", "0").empty());
  // A handler that is not a plain number never reaches a script.
  EXPECT_EQ(
      invocar("plugin:event|listen", {{"event", "progresso"}, {"handler", "1);alert(1"}})["ok"],
      false);
}

// Only the exact host app yields a path. The path keeps the query and fragment and is empty for
// the bare host; hosts that merely start with app are refused.
TEST(CaminhoDoApp, OnlyTheAppHostIsServed) {
  struct {
    const char* uri;
    std::optional<std::string_view> caminho;
  } casos[] = {
      {"kestrune://app/index.html", "/index.html"},
      {"kestrune://app/assets/x.js?v=1#f", "/assets/x.js?v=1#f"},
      {"kestrune://app", ""},
      {"kestrune://apple/index.html", std::nullopt},
      {"kestrune://app.example/index.html", std::nullopt},
      {"kestrune://outro/index.html", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(caminho_do_app(c.uri), c.caminho) << c.uri;
}

// Two posts before draining wake the queue once. The post made by the first task runs in the same
// drain, after 2, without waking it again. The next post after draining wakes it a second time,
// bringing the count to 2.
TEST(FilaPrincipal, RunsInPostedOrderAndWakesOncePerBatch) {
  int acordou = 0;
  FilaPrincipal fila([&] { acordou++; });
  std::vector<int> feito;
  fila.postar([&] {
    feito.push_back(1);
    fila.postar([&] { feito.push_back(3); });
  });
  fila.postar([&] { feito.push_back(2); });
  EXPECT_EQ(acordou, 1);
  fila.drenar();
  EXPECT_EQ(feito, (std::vector<int>{1, 2, 3}));
  fila.postar([] {});
  EXPECT_EQ(acordou, 2);
}

}  // namespace
}  // namespace casca
