#pragma once
// The scripts the shell injects at document start into its own pages.
#include <cstdint>
#include <string>
#include <string_view>

namespace casca {

// Defines the frozen window.__KESTRUNE__ (invocar, registrar, esquecer, chamar,
// janela.rotulo) with the invoke key held in its closure only, then watches the
// title bar's drag regions.
std::string script_da_casca(std::string_view chave);

// window.__KESTRUNE_TESTE__ for the test hook, with the process start in ms
// since the epoch; the hook file itself runs after it.
std::string script_do_gancho(int64_t inicio_ms);

}  // namespace casca
