/*
 * Provides the program's translated phrases. A catalogue of Fluent bundles is built once from the
 * embedded texts, and phrases are looked up by language code, falling back to `kIdiomas[0]`
 * (pt-BR) per message. Any language tag is reduced to one of the `kIdiomas` constants. The current
 * language is a process-wide view of one of those constants, guarded by a shared_mutex, and
 * `frase_no_idioma_atual` reads it anew on every call.
 */
#include "saude/frases.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <shared_mutex>

#include "catalogo_de_frases.hpp"
#include "saude/utf8.hpp"

namespace saude {
namespace {

// The first table entry is the fallback, for both unknown tags and messages a language lacks.
constexpr std::string_view kFallback = kIdiomas[0];

const CatalogoDeFrases& catalogo() {
  // Built by the first caller; concurrent first callers wait for that one build.
  // Broken built-in data is a programming error that no caller could handle.
  static const CatalogoDeFrases c = [] {
    auto r = CatalogoDeFrases::montar(catalogos_embutidos());
    if (!r) {
      std::fprintf(stderr, "%s\n", r.erro().c_str());
      std::abort();
    }
    // The result was checked above, so its value can be moved out and kept for the life of the
    // process.
    return std::move(r).valor();
  }();
  return c;
}

// Trims surrounding spaces, including non-ASCII ones such as U+00A0 and U+3000, turns '_' into '-'
// and lowercases ASCII only. For example, "PT_pt" becomes "pt-pt". Non-ASCII letters are left as
// they are, so "Én" never matches "en".
std::string normalizar_etiqueta(std::string_view tag) {
  std::string t(utf8::aparar(tag));
  for (char& c : t) {
    if (c == '_')
      c = '-';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return t;
}

// The regions whose Portuguese is written the European way.
bool regiao_do_pt_pt(std::optional<std::string_view> regiao) {
  // Regions are lowercase because the tag has already been normalised.
  constexpr std::string_view kRegioes[] = {"pt", "ao", "mz", "cv", "gw", "st", "tl"};
  return regiao &&
         std::find(std::begin(kRegioes), std::end(kRegioes), *regiao) != std::end(kRegioes);
}

// Readers copy the code out and release the lock before formatting. The lock is
// only ever held through RAII guards, so a holder that throws still releases it
// and the value stays usable.
struct IdiomaAtual {
  std::shared_mutex trava;
  // The view always points at a `kIdiomas` constant, because `definir_idioma_atual` stores only
  // those. This keeps it valid after readers release the lock.
  std::string_view codigo = kFallback;
};

IdiomaAtual& idioma_global() {
  static IdiomaAtual i;
  return i;
}

}  // namespace

// Builds one bundle per embedded text, in order, and stops at the first invalid code, parse error
// or duplicate message id. `adicionar` returns a non-empty result when ids repeat.
Retorno<CatalogoDeFrases, std::string> CatalogoDeFrases::montar(
    std::span<const TextoEmbutido> textos) {
  CatalogoDeFrases c;
  c.pacotes_.reserve(textos.size());
  for (const auto& [codigo, texto] : textos) {
    auto pacote = fluent::Pacote::criar(codigo);
    if (!pacote) return falha("código de idioma válido");
    auto recurso = fluent::analisar(texto);
    if (!recurso)
      return falha("erro em locales/" + std::string(codigo) + ": " +
                   fluent::descrever(recurso.erro()));
    if (!pacote.valor().adicionar(std::move(recurso).valor()).empty())
      return falha("frases repetidas no .ftl");
    c.pacotes_.emplace_back(std::string(codigo), std::move(pacote).valor());
  }
  return c;
}

// A linear, case-sensitive exact match: "pt-br" finds nothing and falls back. The pointer refers
// into `pacotes_` and lives as long as the catalogue.
const fluent::Pacote* CatalogoDeFrases::pacote(std::string_view codigo) const {
  for (const auto& [c, p] : pacotes_)
    if (c == codigo) return &p;
  return nullptr;
}

std::string CatalogoDeFrases::frase(std::string_view codigo, std::string_view id,
                                    const ArgumentosDaFrase& argumentos) const {
  // Tries the requested language, then the fallback. A message found in a bundle is formatted
  // there even if arguments are missing.
  for (const fluent::Pacote* p : {pacote(codigo), pacote(kFallback)}) {
    if (!p) continue;
    if (const auto* m = p->mensagem(id)) return p->formatar(*m, argumentos);
  }
  // When neither bundle has the id, the id itself comes back unchanged.
  return std::string(id);
}

std::string frase_do_motor(std::string_view codigo, std::string_view id,
                           const ArgumentosDaFrase& argumentos) {
  return catalogo().frase(codigo, id, argumentos);
}

std::string frase_no_idioma_atual(std::string_view id, const ArgumentosDaFrase& argumentos) {
  return frase_do_motor(idioma_atual(), id, argumentos);
}

// Only the first subtag picks the language, except for pt, where the second subtag picks the
// region. Supported codes other than pt map to themselves. An empty first subtag, as in "-en",
// gives pt-BR. Anything else gives `kIdiomas[2]` (en).
std::string_view idioma_suportado(std::string_view tag) {
  auto t = normalizar_etiqueta(tag);
  std::string_view v = t;
  auto traco = v.find('-');
  auto primeiro = v.substr(0, traco);
  std::optional<std::string_view> segundo;
  if (traco != std::string_view::npos)
    segundo = v.substr(traco + 1, v.find('-', traco + 1) - traco - 1);

  if (primeiro == "pt") return regiao_do_pt_pt(segundo) ? kIdiomas[1] : kIdiomas[0];
  // Skips the two pt entries, which the branch above already handles.
  for (auto codigo : std::span(kIdiomas).subspan(2))
    if (primeiro == codigo) return codigo;
  return primeiro.empty() ? kFallback : kIdiomas[2];
}

std::string_view idioma_atual() {
  auto& i = idioma_global();
  std::shared_lock trava(i.trava);
  return i.codigo;
}

// An exact program code is stored as it is; anything else is normalised. The code is resolved
// before the lock is taken, so the writer holds it only for the assignment.
void definir_idioma_atual(std::string_view codigo) {
  auto proprio = std::find(std::begin(kIdiomas), std::end(kIdiomas), codigo);
  auto guardado = proprio != std::end(kIdiomas) ? *proprio : idioma_suportado(codigo);
  auto& i = idioma_global();
  std::unique_lock trava(i.trava);
  i.codigo = guardado;
}

}  // namespace saude
