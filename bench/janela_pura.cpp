// The reference for the window benchmark: a bare GTK 3 window with a WebKitGTK
// view showing a one-line page. Prints "pintado <ms>" (process start to the
// page's first painted frame), waits a second for the memory reading, then ends.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>

namespace {

const auto kInicio = std::chrono::steady_clock::now();

void pintado(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  kInicio);
  std::printf("pintado %lld\n", static_cast<long long>(ms.count()));
  std::fflush(stdout);
  g_timeout_add_seconds(1, [](gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 101;
  WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
  g_signal_connect(conteudo, "script-message-received::pintado", G_CALLBACK(pintado), nullptr);
  webkit_user_content_manager_register_script_message_handler(conteudo, "pintado");
  GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(janela), 1280, 800);
  GtkWidget* visao = webkit_web_view_new_with_user_content_manager(conteudo);
  gtk_container_add(GTK_CONTAINER(janela), visao);
  gtk_widget_show_all(janela);
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(visao),
      "<p>Kestrune</p><script>requestAnimationFrame(() => requestAnimationFrame(() =>"
      " webkit.messageHandlers.pintado.postMessage('')))</script>",
      nullptr);
  gtk_main();
  return 0;
}
