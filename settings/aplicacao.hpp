#pragma once
// Who the program is and how its one window opens: the fixed settings from
// which the application context is made at start-up. Nothing here is read at
// run time from a file.
#include <cstdint>
#include <string_view>

#include "saude/versao.hpp"

namespace configuracao {

inline constexpr std::string_view kNome = "Kestrune";
// The one version text of the program, also shown by `sobre` and the report.
inline constexpr std::string_view kVersao = saude::kVersao;
// The maker's domain (talvenor.example) reversed, then the product.
inline constexpr std::string_view kIdentificador = "example.talvenor.kestrune";
inline constexpr std::string_view kPacote = "kestrune-app";
inline constexpr std::string_view kDescricao = "Kestrune: o app com telas";
inline constexpr std::string_view kAutores = "";

// The window `main`.
inline constexpr std::string_view kRotuloJanela = "main";
inline constexpr std::string_view kPaginaJanela = "index.html";
inline constexpr uint32_t kLargura = 1280;
inline constexpr uint32_t kAltura = 800;
inline constexpr uint32_t kLarguraMinima = 1024;
inline constexpr uint32_t kAlturaMinima = 560;

// Sent with every HTML page, followed by the script sources of the page.
inline constexpr std::string_view kPoliticaBase =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:";

// The shell commands the window's own pages may call, by plugin: the default
// sets of the nine core plugins plus minimize, close, toggle_maximize and
// start_dragging of the window plugin.
struct ComandosDoPlugin {
  std::string_view plugin;
  std::string_view comandos;  // separated by spaces
};
inline constexpr ComandosDoPlugin kComandosPermitidos[] = {
    {"app",
     "bundle_type identifier name register_listener remove_listener supports_multiple_windows "
     "toolkit_version version"},
    {"event", "emit emit_to listen unlisten"},
    {"image", "from_bytes from_path new rgba size"},
    {"menu",
     "append create_default get insert is_checked is_enabled items new popup prepend remove "
     "remove_at set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
     "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
    {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
    {"resources", "close"},
    {"tray",
     "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template "
     "set_menu set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible"},
    {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    {"window",
     "activity_name available_monitors close current_monitor cursor_position get_all_windows "
     "inner_position inner_size internal_toggle_maximize is_always_on_top is_closable "
     "is_decorated is_enabled is_focused is_fullscreen is_maximizable is_maximized "
     "is_minimizable is_minimized is_resizable is_visible minimize monitor_from_point "
     "outer_position outer_size primary_monitor scale_factor scene_identifier start_dragging "
     "theme title toggle_maximize"},
};

}  // namespace configuracao
