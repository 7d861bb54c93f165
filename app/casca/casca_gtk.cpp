// The window shell on GTK 3 and WebKitGTK 4.1.
//
// Found on Debian 12 with WebKitGTK 2.50.6 under Xvfb as root: the web process
// needs no environment of its own (no XDG_RUNTIME_DIR, no sandbox switch); a
// custom scheme's page has the origin kestrune://app and keeps localStorage
// across runs with a persistent website-data manager; a policy sent as a
// response header is enforced; a document-start user script limited to
// kestrune://app/* runs before the page's scripts.
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "casca/fila_principal.hpp"
#include "casca/gtk.hpp"
#include "casca/ouvintes.hpp"
#include "casca/scripts.hpp"
#include "casca_gtk_interno.hpp"
#include "pasta_dados.hpp"

namespace casca {

namespace {

using app::contexto::ContextoAplicacao;

// The process start, for the test hook.
const int64_t kInicioMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();

// WebKit reads a reply value in its own shared script context, whatever
// context made it, and a string's text then enters that context's atom table.
// A string of another context is freed later by that context's collector,
// which clears it from its own table only: WebKit's keeps the freed text and
// the next equal reply frees it again (libpas panics). A context made per
// reply frees its strings at once, a long-lived one at its next collection.
// So replies are made in the context WebKit handed out last. WebKit replaces
// its context only once it has gone unused for a while (ten seconds in 2.50):
// one handed out under a second ago is still WebKit's; after that, the result
// of an empty script brings the current one.
constexpr int64_t kContextoRecenteUs = 1'000'000;

// The script context WebKit handed out last, with a message or a script's
// result, and when.
class ContextoDoWebKit {
 public:
  ContextoDoWebKit() = default;
  ~ContextoDoWebKit() {
    if (contexto_) g_object_unref(contexto_);
  }
  ContextoDoWebKit(const ContextoDoWebKit&) = delete;
  ContextoDoWebKit& operator=(const ContextoDoWebKit&) = delete;

  void visto(JSCValue* valor) {
    g_set_object(&contexto_, jsc_value_get_context(valor));
    quando_us_ = g_get_monotonic_time();
  }

  // The context while it surely still is WebKit's; nothing after that.
  JSCContext* recente() const {
    return g_get_monotonic_time() - quando_us_ < kContextoRecenteUs ? contexto_ : nullptr;
  }

 private:
  JSCContext* contexto_ = nullptr;
  int64_t quando_us_ = 0;
};

void devolver(WebKitScriptMessageReply* resposta, JSCContext* js, const std::string& envelope) {
  JSCValue* valor = jsc_value_new_string(js, envelope.c_str());
  webkit_script_message_reply_return_value(resposta, valor);
  g_object_unref(valor);
}

// Answers the page through `resposta`, kept referenced until then, with a
// value made in WebKit's context; `visao` is the page's view, `webkit` lives
// as long as the view.
Responder responder_com(ContextoDoWebKit& webkit, WebKitWebView* visao,
                        WebKitScriptMessageReply* resposta) {
  struct Pendente {
    ContextoDoWebKit& webkit;
    std::shared_ptr<WebKitScriptMessageReply> resposta;
    std::string envelope;
  };
  std::shared_ptr<WebKitScriptMessageReply> guardada(webkit_script_message_reply_ref(resposta),
                                                     webkit_script_message_reply_unref);
  return [&webkit, visao, guardada](std::string envelope) {
    if (JSCContext* js = webkit.recente()) return devolver(guardada.get(), js, envelope);
    webkit_web_view_evaluate_javascript(
        visao, "undefined", -1, nullptr, nullptr, nullptr,
        [](GObject* v, GAsyncResult* resultado, gpointer dados) {
          std::unique_ptr<Pendente> p(static_cast<Pendente*>(dados));
          // Without a page to run in, the reply is dropped: WebKit then answers
          // it itself, with undefined made in its own context.
          JSCValue* vazio =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(v), resultado, nullptr);
          if (!vazio) return;
          p->webkit.visto(vazio);
          devolver(p->resposta.get(), jsc_value_get_context(vazio), p->envelope);
          g_object_unref(vazio);
        },
        new Pendente{webkit, guardada, std::move(envelope)});
  };
}

class AplicacaoGtk final : public app::AplicacaoDaCasca, private Janela {
 public:
  AplicacaoGtk(std::unique_ptr<app::Construtor> construtor, ContextoAplicacao contexto,
               std::optional<std::filesystem::path> perfil, std::optional<std::string> gancho)
      : construtor_(std::move(construtor)),
        contexto_app_(std::move(contexto)),
        gancho_(std::move(gancho)),
        fila_([this] {
          g_idle_add_full(G_PRIORITY_DEFAULT, &AplicacaoGtk::drenar_fila, this, nullptr);
        }) {
    criar_contexto(perfil);
  }

  app::Interface interface() {
    return {
        [this](std::function<void()> trabalho) { fila_.postar(std::move(trabalho)); },
        [this](std::string_view nome, const std::string& json) { emitir(nome, json); },
    };
  }

  const app::Construtor& construtor() const { return *construtor_; }
  void ligar(std::unique_ptr<app::Aplicacao> comandos) { comandos_ = std::move(comandos); }

  void executar() override {
    if (contexto_app_.janelas.empty() || !criar_janela(contexto_app_.janelas.front())) {
      std::cerr << "kestrune: the window or its web view could not be created\n";
      encerrar(101);
    }
    gtk_main();
    encerrar(0);
  }

 private:
  static gboolean drenar_fila(gpointer dados) {
    static_cast<AplicacaoGtk*>(dados)->fila_.drenar();
    return G_SOURCE_REMOVE;
  }

  static WebKitWebsiteDataManager* gerente_de_dados(
      const std::optional<std::filesystem::path>& perfil) {
    if (!perfil) return webkit_website_data_manager_new_ephemeral();
    std::string dados = (*perfil / "dados").string();
    std::string cache = (*perfil / "cache").string();
    return webkit_website_data_manager_new("base-data-directory", dados.c_str(),
                                           "base-cache-directory", cache.c_str(), nullptr);
  }

  void criar_contexto(const std::optional<std::filesystem::path>& perfil) {
    WebKitWebsiteDataManager* gerente = gerente_de_dados(perfil);
    contexto_ = webkit_web_context_new_with_website_data_manager(gerente);
    g_object_unref(gerente);
    webkit_web_context_set_cache_model(contexto_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(contexto_, "kestrune", &AplicacaoGtk::servir, this,
                                           nullptr);
    // Newer WebKitGTK releases skip a custom scheme's handler for top-level
    // loads unless it is secure, and the page must be a secure context.
    WebKitSecurityManager* seguranca = webkit_web_context_get_security_manager(contexto_);
    webkit_security_manager_register_uri_scheme_as_secure(seguranca, "kestrune");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguranca, "kestrune");
    g_signal_connect(contexto_, "download-started", G_CALLBACK(&AplicacaoGtk::recusar_download),
                     nullptr);
  }

  static void servir(WebKitURISchemeRequest* pedido, gpointer dados) {
    auto* casca = static_cast<AplicacaoGtk*>(dados);
    // Only the app host is served.
    std::optional<app::contexto::Servico> servico;
    if (auto caminho = caminho_do_app(webkit_uri_scheme_request_get_uri(pedido))) {
      servico = app::contexto::servir(casca->contexto_app_.assets, casca->contexto_app_.politica,
                                      *caminho);
    }
    if (!servico) {
      GError* erro = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not served");
      webkit_uri_scheme_request_finish_error(pedido, erro);
      g_error_free(erro);
      return;
    }
    auto* servido = new app::contexto::Servico(std::move(*servico));
    GBytes* bytes = g_bytes_new_with_free_func(
        servido->conteudo.data(), servido->conteudo.size(),
        [](gpointer s) { delete static_cast<app::contexto::Servico*>(s); }, servido);
    GInputStream* corrente = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* resposta =
        webkit_uri_scheme_response_new(corrente, static_cast<gint64>(servido->conteudo.size()));
    webkit_uri_scheme_response_set_content_type(resposta, servido->tipo.c_str());
    if (!servido->politica.empty()) {
      SoupMessageHeaders* cabecalhos = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
      soup_message_headers_append(cabecalhos, "Content-Security-Policy", servido->politica.c_str());
      webkit_uri_scheme_response_set_http_headers(resposta, cabecalhos);
    }
    webkit_uri_scheme_request_finish_with_response(pedido, resposta);
    g_object_unref(resposta);
    g_object_unref(corrente);
    g_bytes_unref(bytes);
  }

  bool criar_janela(const app::contexto::Janela& d) {
    janela_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!janela_) return false;
    GtkWindow* w = GTK_WINDOW(janela_);
    gtk_window_set_title(w, d.titulo.c_str());
    gtk_window_set_default_size(w, static_cast<int>(d.largura), static_cast<int>(d.altura));
    gtk_window_set_resizable(w, d.redimensionavel);
    if (d.centralizada) gtk_window_set_position(w, GTK_WIN_POS_CENTER);
    // Client-side decorations with an empty title bar: no native frame, but the
    // resize edges and the shadow stay (an undecorated window loses them on X11).
    gtk_window_set_titlebar(w, barra_vazia());
    definir_icones(w);
    g_signal_connect(janela_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { encerrar(0); }),
                     nullptr);

    visao_ = criar_visao();
    if (!visao_) return false;
    gtk_widget_set_size_request(visao_, static_cast<int>(d.largura_minima),
                                static_cast<int>(d.altura_minima));
    gtk_container_add(GTK_CONTAINER(janela_), visao_);
    gtk_widget_show_all(janela_);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(visao_),
                             (std::string(kEnderecoDoApp) + d.pagina).c_str());
    return true;
  }

  // The theme gives a title bar some height and a background; this one has neither.
  static GtkWidget* barra_vazia() {
    GtkWidget* barra = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    GtkCssProvider* estilo = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        estilo, "* { min-height: 0; padding: 0; margin: 0; border: none; box-shadow: none; }", -1,
        nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(barra), GTK_STYLE_PROVIDER(estilo),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(estilo);
    return barra;
  }

  void definir_icones(GtkWindow* w) {
    GList* lista = nullptr;
    for (const app::contexto::Icone& icone : contexto_app_.icones) {
      GBytes* pixels = g_bytes_new(icone.rgba.data(), icone.rgba.size());
      GdkPixbuf* p = gdk_pixbuf_new_from_bytes(
          pixels, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icone.largura),
          static_cast<int>(icone.altura), static_cast<int>(icone.largura * 4));
      g_bytes_unref(pixels);
      lista = g_list_append(lista, p);
    }
    if (lista) gtk_window_set_icon_list(w, lista);
    g_list_free_full(lista, g_object_unref);
  }

  WebKitUserContentManager* criar_conteudo() {
    WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
    const char* const so_o_app[] = {"kestrune://app/*", nullptr};
    adicionar_script(conteudo, script_da_casca(construtor_->chave()), so_o_app);
    g_signal_connect(conteudo, "script-message-with-reply-received::kestrune",
                     G_CALLBACK(&AplicacaoGtk::ao_receber), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(conteudo, "kestrune",
                                                                           nullptr);
    if (gancho_) {
      adicionar_script(conteudo, script_do_gancho(kInicioMs), so_o_app);
      adicionar_script(conteudo, *gancho_, so_o_app);
      g_signal_connect(conteudo, "script-message-with-reply-received::kestrune_teste",
                       G_CALLBACK(&AplicacaoGtk::ao_receber_do_gancho), this);
      webkit_user_content_manager_register_script_message_handler_with_reply(
          conteudo, "kestrune_teste", nullptr);
    }
    return conteudo;
  }

  static void adicionar_script(WebKitUserContentManager* conteudo, const std::string& fonte,
                               const char* const* permitidos) {
    WebKitUserScript* script =
        webkit_user_script_new(fonte.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, permitidos, nullptr);
    webkit_user_content_manager_add_script(conteudo, script);
    webkit_user_script_unref(script);
  }

  GtkWidget* criar_visao() {
    WebKitUserContentManager* conteudo = criar_conteudo();
    GtkWidget* v = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto_,
                                           "user-content-manager", conteudo, nullptr));
    g_object_unref(conteudo);
    if (!v) return nullptr;
    travar(WEBKIT_WEB_VIEW(v));
    ponte_.emplace(Ponte::Ligacoes{
        construtor_->chave(),
        [this](std::string_view comando, std::string_view janela, bool local) {
          return verificar(comando, janela, local);
        },
        [this](app::Pedido& p) { return construtor_->manipulador().por_referencia(*comandos_, p); },
        [this](std::function<void()> t) { fila_.postar(std::move(t)); }, this, &ouvintes_});
    g_signal_connect(v, "load-changed", G_CALLBACK(&AplicacaoGtk::ao_carregar), this);
    g_signal_connect(v, "button-press-event", G_CALLBACK(&AplicacaoGtk::ao_pressionar), this);
    return v;
  }

  // Pages, windows and tools the interface has no use for stay shut.
  void travar(WebKitWebView* v) {
    WebKitSettings* s = webkit_web_view_get_settings(v);
    g_object_set(s, "enable-developer-extras", FALSE, "enable-webgl", FALSE, "enable-webaudio",
                 FALSE, "enable-media", FALSE, "enable-media-stream", FALSE, "enable-mediasource",
                 FALSE, "enable-encrypted-media", FALSE,
                 "javascript-can-open-windows-automatically", FALSE,
                 "javascript-can-access-clipboard", FALSE, nullptr);
    webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Dropped files neither navigate nor load: the view is no drag destination.
    gtk_drag_dest_unset(GTK_WIDGET(v));
    g_signal_connect(v, "decide-policy", G_CALLBACK(&AplicacaoGtk::decidir), nullptr);
    g_signal_connect(v, "create",
                     G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*,
                                    gpointer) -> GtkWidget* { return nullptr; }),
                     nullptr);
    g_signal_connect(v, "permission-request",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* p, gpointer) {
                       webkit_permission_request_deny(p);
                       return TRUE;
                     }),
                     nullptr);
    g_signal_connect(v, "context-menu", G_CALLBACK(&AplicacaoGtk::menu_de_edicao), nullptr);
  }

  Acesso verificar(std::string_view comando, std::string_view janela, bool local) {
    auto passagem = app::contexto::verificar_acesso(contexto_app_.permissoes,
                                                    {comando, janela, kRotuloJanela, local});
    if (!passagem) return Acesso::recusado;
    return passagem.valor() == app::contexto::Passagem::permitido ? Acesso::permitido
                                                                  : Acesso::despachante;
  }

  static gboolean decidir(WebKitWebView*, WebKitPolicyDecision* decisao,
                          WebKitPolicyDecisionType tipo, gpointer) {
    bool aceitar = false;
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      WebKitNavigationAction* acao = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decisao));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(acao));
      aceitar = uri && pagina_local(uri);
    } else if (tipo == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      aceitar = webkit_response_policy_decision_is_mime_type_supported(
          WEBKIT_RESPONSE_POLICY_DECISION(decisao));
    }
    if (aceitar) {
      webkit_policy_decision_use(decisao);
    } else {
      webkit_policy_decision_ignore(decisao);
    }
    return TRUE;
  }

  static void recusar_download(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
  }

  static gboolean menu_de_edicao(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                 WebKitHitTestResult*, gpointer) {
    GList* itens = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* i = itens; i; i = i->next) {
      auto* item = static_cast<WebKitContextMenuItem*>(i->data);
      if (!acao_de_edicao(webkit_context_menu_item_get_stock_action(item))) {
        webkit_context_menu_remove(menu, item);
      }
    }
    g_list_free(itens);
    return webkit_context_menu_get_n_items(menu) == 0;
  }

  static void ao_carregar(WebKitWebView*, WebKitLoadEvent evento, gpointer dados) {
    if (evento == WEBKIT_LOAD_COMMITTED) static_cast<AplicacaoGtk*>(dados)->ouvintes_.limpar();
  }

  static gboolean ao_pressionar(GtkWidget*, GdkEventButton* e, gpointer dados) {
    if (e->type == GDK_BUTTON_PRESS && e->button == GDK_BUTTON_PRIMARY) {
      static_cast<AplicacaoGtk*>(dados)->pressao_ =
          Pressao{e->button, e->x_root, e->y_root, e->time};
    }
    return FALSE;
  }

  static gboolean ao_receber(WebKitUserContentManager*, JSCValue* valor,
                             WebKitScriptMessageReply* resposta, gpointer dados) {
    auto* casca = static_cast<AplicacaoGtk*>(dados);
    char* texto = jsc_value_to_string(valor);
    casca->webkit_.visto(valor);
    casca->ponte_->receber(texto, uri_atual(casca->visao_), casca->responder(resposta));
    g_free(texto);
    return TRUE;
  }

  static gboolean ao_receber_do_gancho(WebKitUserContentManager*, JSCValue* valor,
                                       WebKitScriptMessageReply* resposta, gpointer dados) {
    auto* casca = static_cast<AplicacaoGtk*>(dados);
    char* texto = jsc_value_to_string(valor);
    casca->webkit_.visto(valor);
    Responder r = casca->responder(resposta);
    if (pagina_local(uri_atual(casca->visao_))) {
      atender_gancho(WEBKIT_WEB_VIEW(casca->visao_), texto, casca->ponte_->recebidos(),
                     std::move(r));
    }
    g_free(texto);
    return TRUE;
  }

  Responder responder(WebKitScriptMessageReply* resposta) {
    return responder_com(webkit_, WEBKIT_WEB_VIEW(visao_), resposta);
  }

  static std::string uri_atual(GtkWidget* v) {
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(v));
    return uri ? uri : "";
  }

  void emitir(std::string_view nome, const std::string& json) {
    if (!visao_) return;
    for (const std::string& js : ouvintes_.chamadas(nome, json)) {
      webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(visao_), js.c_str(), -1, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
    }
  }

  // Janela
  void minimizar() override { gtk_window_iconify(GTK_WINDOW(janela_)); }
  void alternar_maximizar() override {
    if (gtk_window_is_maximized(GTK_WINDOW(janela_))) {
      gtk_window_unmaximize(GTK_WINDOW(janela_));
    } else {
      gtk_window_maximize(GTK_WINDOW(janela_));
    }
  }
  void fechar() override { gtk_window_close(GTK_WINDOW(janela_)); }
  void iniciar_arraste() override {
    if (!pressao_ || !botao_primario_pressionado()) return;
    gtk_window_begin_move_drag(GTK_WINDOW(janela_), static_cast<int>(pressao_->botao),
                               static_cast<int>(pressao_->x), static_cast<int>(pressao_->y),
                               pressao_->tempo);
  }

  // The request comes after the press, through the web process; a button
  // already released by then has nothing left to drag.
  bool botao_primario_pressionado() {
    GdkDevice* ponteiro =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(janela_)));
    GdkModifierType estado{};
    gdk_window_get_device_position(gtk_widget_get_window(janela_), ponteiro, nullptr, nullptr,
                                   &estado);
    return (estado & GDK_BUTTON1_MASK) != 0;
  }

  std::unique_ptr<app::Construtor> construtor_;
  ContextoAplicacao contexto_app_;
  std::optional<std::string> gancho_;
  std::unique_ptr<app::Aplicacao> comandos_;
  FilaPrincipal fila_;
  ContextoDoWebKit webkit_;
  Ouvintes ouvintes_;
  std::optional<Ponte> ponte_;
  WebKitWebContext* contexto_ = nullptr;
  GtkWidget* janela_ = nullptr;
  GtkWidget* visao_ = nullptr;
  struct Pressao {
    guint botao;
    double x, y;
    guint32 tempo;
  };
  std::optional<Pressao> pressao_;
};

}  // namespace

void encerrar(int codigo) {
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(codigo);
}

bool acao_de_edicao(WebKitContextMenuAction acao) {
  switch (acao) {
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
    case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR:
    case WEBKIT_CONTEXT_MENU_ACTION_FONT_MENU:
    case WEBKIT_CONTEXT_MENU_ACTION_BOLD:
    case WEBKIT_CONTEXT_MENU_ACTION_ITALIC:
    case WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE:
    case WEBKIT_CONTEXT_MENU_ACTION_OUTLINE:
      return true;
    default:
      return false;
  }
}

namespace {

// KESTRUNE_TESTE_JS names a script for the end-to-end tests, read once here;
// builds for packaging leave the hook out.
saude::Retorno<std::optional<std::string>, std::string> ler_gancho() {
#if KESTRUNE_GANCHO_TESTE
  const char* arquivo = std::getenv("KESTRUNE_TESTE_JS");
  if (!arquivo) return std::optional<std::string>();
  std::ifstream entrada(arquivo, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  if (!entrada) return saude::falha("cannot read the test hook " + std::string(arquivo));
  return std::optional<std::string>(texto.str());
#else
  return std::optional<std::string>();
#endif
}

// The web view's profile lives in the data folder. WebKit makes its folders by
// path, following links, so it is handed the path of the folder made for it,
// as the system names that folder, and nothing when none could be made: it
// then keeps nothing on disk. The window never runs as root for someone else
// (app::assumir_a_pessoa), so the folder is whoever runs it.
std::optional<std::filesystem::path> preparar_perfil(const saude::Sistema& sistema) {
  auto perfil = saude::arquivos::criar_pasta(app::subpasta_de_dados(sistema, "perfil-web"),
                                             saude::segundos_unix(sistema));
  if (!perfil) return std::nullopt;
  auto caminho = saude::arquivos::caminho_real(perfil.valor());
  if (!caminho) return std::nullopt;
  return caminho.valor();
}

class CascaGtk final : public app::Casca {
 public:
  std::unique_ptr<app::Construtor> criar_construtor() override {
    return std::make_unique<app::Construtor>();
  }

  saude::Retorno<std::unique_ptr<app::AplicacaoDaCasca>, std::string> construir(
      std::unique_ptr<app::Construtor> construtor, ContextoAplicacao contexto,
      app::Nucleo nucleo) override {
    if (!gtk_init_check(nullptr, nullptr)) {
      return saude::falha(std::string(
          "no display to open the window on (DISPLAY is not set or cannot be reached)"));
    }
    auto gancho = ler_gancho();
    if (!gancho) return saude::falha(gancho.erro());
    const auto perfil = preparar_perfil(nucleo.plataforma.sistema());
    auto aplicacao = std::make_unique<AplicacaoGtk>(std::move(construtor), std::move(contexto),
                                                    perfil, std::move(gancho).valor());
    aplicacao->ligar(app::criar_aplicacao(aplicacao->construtor(), nucleo, aplicacao->interface()));
    return std::unique_ptr<app::AplicacaoDaCasca>(std::move(aplicacao));
  }
};

}  // namespace

std::unique_ptr<app::Casca> casca_gtk() {
  return std::make_unique<CascaGtk>();
}

}  // namespace casca
