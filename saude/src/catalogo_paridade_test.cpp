// The nine built-in catalogue texts must say the same things in the same shape:
// a message missing, misnamed, holding other arguments or the wrong plural keys
// in one language would show a raw id or a "{$x}" gap to that language's users.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogo_embutido.hpp"
#include "fluent.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using fluent::Elemento;
using fluent::Padrao;

// One parsed catalogue: its language code, the raw text for format checks, and its messages in
// text order.
struct Catalogo {
  std::string codigo;
  std::string_view texto;
  std::vector<fluent::Mensagem> mensagens;
};

// Parsed once per test process and shared by every test. A text that fails to parse is reported
// and kept with no messages, so later tests fail on counts rather than read garbage.
const std::vector<Catalogo>& catalogos() {
  static const auto todos = [] {
    std::vector<Catalogo> v;
    for (const auto& t : catalogos_embutidos()) {
      auto r = fluent::analisar(t.texto);
      EXPECT_TRUE(r.ok()) << t.codigo << ": " << (r.ok() ? "" : fluent::descrever(r.erro()));
      v.push_back({std::string(t.codigo), t.texto,
                   r.ok() ? r.valor().mensagens : std::vector<fluent::Mensagem>{}});
    }
    return v;
  }();
  return todos;
}

// The first built-in text is the reference that every other language is compared with.
const Catalogo& pt_br() {
  return catalogos().front();
}

// Splits on CRLF only, so a bare LF stays inside a line. The final CRLF adds no empty entry,
// because inicio then reaches the end, e.g. "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string_view> linhas(std::string_view texto) {
  std::vector<std::string_view> v;
  for (size_t inicio = 0; inicio < texto.size();) {
    auto fim = texto.find("\r\n", inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    v.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return v;
}

// Every variable a pattern uses, selectors included.
void variaveis(const Padrao& p, std::set<std::string>& saida) {
  for (const auto& e : p) {
    // Variable and select elements both keep the variable name in texto, so selectors are
    // collected too. The recursion then walks every variant.
    if (e.tipo != Elemento::Tipo::texto) saida.insert(e.texto);
    for (const auto& v : e.variantes) variaveis(v.padrao, saida);
  }
}

std::string nome_da_chave(const fluent::Chave& c) {
  // Numeric keys go through numero_em_texto, so a key of 1 prints as the same text in every
  // catalogue.
  if (auto* n = std::get_if<double>(&c)) return fluent::numero_em_texto(*n);
  return std::get<std::string>(c);
}

// "[1] *[other]": the keys of a select in text order, the default starred.
std::string chaves(const Elemento& selecao) {
  std::string s;
  for (size_t i = 0; i < selecao.variantes.size(); ++i) {
    if (!s.empty()) s += ' ';
    // padrao is the index of the default variant, which is the one starred.
    s += (i == selecao.padrao ? "*[" : "[") + nome_da_chave(selecao.variantes[i].chave) + "]";
  }
  return s;
}

// The value as one comparable text, select keys and placeables included.
std::string forma(const Padrao& p) {
  // Only text, variables as "{$x}" and selects as "{$n -> [k] ...}" contribute, so two messages
  // match only if their text and their structure both match.
  std::string s;
  for (const auto& e : p) {
    if (e.tipo == Elemento::Tipo::texto) s += e.texto;
    if (e.tipo == Elemento::Tipo::variavel) s += "{$" + e.texto + "}";
    if (e.tipo != Elemento::Tipo::selecao) continue;
    s += "{$" + e.texto + " ->";
    for (const auto& v : e.variantes) s += " [" + nome_da_chave(v.chave) + "] " + forma(v.padrao);
    s += "}";
  }
  return s;
}

TEST(CatalogoParidade, OsNoveTextosEmbutidosNaOrdemDosIdiomas) {
  // ASSERT stops the test before the loop could index past the parsed catalogues.
  ASSERT_EQ(catalogos().size(), std::size(kIdiomas));
  for (size_t i = 0; i < std::size(kIdiomas); ++i) {
    EXPECT_EQ(catalogos()[i].codigo, kIdiomas[i]);
    EXPECT_FALSE(catalogos()[i].texto.empty()) << kIdiomas[i];
  }
}

TEST(CatalogoParidade, CrlfCabecalhoDeTresLinhasEOitoGrupos) {
  for (const auto& c : catalogos()) {
    SCOPED_TRACE(c.codigo);
    auto t = c.texto;
    EXPECT_TRUE(t.ends_with("\r\n"));
    EXPECT_FALSE(t.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(t.find('\t'), std::string_view::npos);
    // A bare LF with no stray CR to balance it makes these counts differ.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), std::count(t.begin(), t.end(), '\r'));
    EXPECT_EQ(t.find("\r\r"), std::string_view::npos);
    auto ls = linhas(t);
    // More than four lines, so the header indexes 0 to 3 are valid and something follows them.
    ASSERT_GT(ls.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ls[i].starts_with("# ")) << ls[i];
    // Three "# " header lines, then a blank line, then exactly eight "## " group headings anywhere
    // below.
    EXPECT_TRUE(ls[3].empty()) << ls[3];
    auto grupos = std::count_if(ls.begin(), ls.end(), [](auto l) { return l.starts_with("## "); });
    EXPECT_EQ(grupos, 8);
  }
}

TEST(CatalogoParidade, MesmosIdsNaMesmaOrdem) {
  // The reference must hold 246 messages. ASSERT ends the test at the first id out of place, since
  // every later position would be off too.
  EXPECT_EQ(pt_br().mensagens.size(), 246u);
  for (const auto& c : catalogos()) {
    ASSERT_EQ(c.mensagens.size(), pt_br().mensagens.size()) << c.codigo;
    for (size_t i = 0; i < c.mensagens.size(); ++i)
      ASSERT_EQ(c.mensagens[i].id, pt_br().mensagens[i].id) << c.codigo << " message " << i + 1;
  }
}

TEST(CatalogoParidade, MesmosArgumentosEmCadaMensagem) {
  for (const auto& c : catalogos()) {
    // min keeps the index in range even when counts differ; the previous test reports that case.
    for (size_t i = 0; i < std::min(c.mensagens.size(), pt_br().mensagens.size()); ++i) {
      std::set<std::string> deste, do_pt;
      variaveis(c.mensagens[i].valor, deste);
      // Comparing sets ignores order and repetition, so a language may place or repeat the
      // arguments differently.
      variaveis(pt_br().mensagens[i].valor, do_pt);
      EXPECT_EQ(deste, do_pt) << c.codigo << ' ' << c.mensagens[i].id;
    }
  }
}

// A counted message is one select on $n whose variants show $qtd; $n itself
// is never shown. Its keys are those of the language's plural rules.
TEST(CatalogoParidade, ChavesDePluralDeCadaIdioma) {
  // The expected variant keys per language, in text order with the default starred, exactly as
  // chaves prints them.
  const std::map<std::string, std::string> kChaves = {
      {"pt-BR", "[1] *[other]"}, {"pt-PT", "[1] *[other]"}, {"fr", "[1] *[other]"},
      {"en", "[one] *[other]"},  {"es", "[one] *[other]"},  {"de", "[one] *[other]"},
      {"it", "[one] *[other]"},  {"ja", "*[other]"},        {"ar", "[one] [two] [few] *[other]"},
  };
  // Every language must have exactly these ids as its select messages. A select on any other id,
  // or a plain message here, fails the final comparison.
  const std::set<std::string> kContadas = {"diag-nvme-erros-mais-titulo",
                                           "diag-nvme-erros-titulo",
                                           "diag-realocados-titulo",
                                           "diag-pendentes-titulo",
                                           "diag-ilegiveis-titulo",
                                           "diag-nao-corrigidos-titulo",
                                           "diag-girar-titulo",
                                           "diag-cabo-parado-titulo",
                                           "un-vezes",
                                           "un-setores",
                                           "un-falhas",
                                           "un-blocos",
                                           "un-erros",
                                           "un-eventos",
                                           "sup-nao-leram",
                                           "sup-lentos"};
  for (const auto& c : catalogos()) {
    std::set<std::string> contadas;
    for (const auto& m : c.mensagens) {
      SCOPED_TRACE(c.codigo + " " + m.id);
      bool tem_selecao = std::any_of(m.valor.begin(), m.valor.end(), [](const Elemento& e) {
        return e.tipo == Elemento::Tipo::selecao;
      });
      // Any message holding a select is treated as counted, and must then be that one select on
      // $n.
      if (!tem_selecao) continue;
      contadas.insert(m.id);
      // No text may sit around the select; everything shown lives in its variants.
      ASSERT_EQ(m.valor.size(), 1u);
      const auto& s = m.valor[0];
      EXPECT_EQ(s.texto, "n");
      EXPECT_EQ(chaves(s), kChaves.at(c.codigo));
      // Arabic may spell out one and two ("once", "twice") without the number.
      for (size_t i = 0; i < s.variantes.size(); ++i) {
        std::set<std::string> mostradas;
        variaveis(s.variantes[i].padrao, mostradas);
        // The default variant, and every variant outside Arabic, must show $qtd and nothing else.
        if (i == s.padrao || c.codigo != "ar")
          EXPECT_EQ(mostradas, std::set<std::string>{"qtd"});
        else
          EXPECT_TRUE(mostradas.empty() || mostradas == std::set<std::string>{"qtd"});
      }
    }
    EXPECT_EQ(contadas, kContadas) << c.codigo;
  }
}

// The isolate marks, including the three the Arabic check names below; none may appear in any
// other language.
constexpr std::string_view kIsolamentos[] = {"\u2066", "\u2067", "\u2068", "\u2069"};

// Arabic: FSI before and PDI after every placeable, and an LRI...PDI around a
// number followed by a Latin unit; no other language carries any of them.
TEST(CatalogoParidade, MarcasDeIsolamentoSoNoArabe) {
  constexpr std::string_view kFsi = "\u2068", kPdi = "\u2069", kLri = "\u2066";
  for (const auto& c : catalogos()) {
    if (c.codigo != "ar") {
      for (auto marca : kIsolamentos)
        EXPECT_EQ(c.texto.find(marca), std::string_view::npos) << c.codigo;
      continue;
    }
    size_t com_unidade = 0;
    // The lambda takes itself as an argument so it can recurse into select variants.
    auto conferir = [&](const Padrao& p, const std::string& id, auto& recursivo) -> void {
      for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].tipo == Elemento::Tipo::selecao) {
          for (const auto& v : p[i].variantes) recursivo(v.padrao, id, recursivo);
          continue;
        }
        if (p[i].tipo != Elemento::Tipo::variavel) continue;
        SCOPED_TRACE(id + " $" + p[i].texto);
        // The neighbouring elements hold the text around the placeable; a missing neighbour reads
        // as empty and fails the checks below.
        std::string_view antes = i > 0 ? std::string_view(p[i - 1].texto) : "";
        std::string_view depois = i + 1 < p.size() ? std::string_view(p[i + 1].texto) : "";
        EXPECT_TRUE(antes.ends_with(kFsi));
        EXPECT_TRUE(depois.starts_with(kPdi));
        // The PDI that closes the placeable is dropped, so a unit directly after it can be
        // matched.
        depois.remove_prefix(std::min(depois.size(), kPdi.size()));
        for (std::string_view unidade : {" \u00B0C", " MB/s"}) {
          if (!depois.starts_with(unidade)) continue;
          ++com_unidade;
          // A number with a unit must read LRI FSI {$x} PDI " °C" PDI: the LRI opens before the
          // FSI and closes after the unit.
          EXPECT_TRUE(antes.ends_with(std::string(kLri) + std::string(kFsi)));
          EXPECT_TRUE(depois.substr(unidade.size()).starts_with(kPdi));
        }
      }
    };
    for (const auto& m : c.mensagens) conferir(m.valor, m.id, conferir);
    EXPECT_GT(com_unidade, 0u);
    // Counts every LRI in the raw text, comments included.
    size_t lri = 0;
    for (size_t p = c.texto.find(kLri); p != std::string_view::npos; p = c.texto.find(kLri, p + 1))
      ++lri;
    // Each LRI must be one of those matched around a number with a unit; an LRI anywhere else
    // raises this count.
    EXPECT_EQ(lri, com_unidade) << "an LRI that encloses no number with a unit";
  }
}

// Ids whose text may be the same in every language: names, numbers and
// abbreviations that the languages use as they are.
const std::set<std::string_view> kIguaisEmTodos = {"rel-a-id"};

// Pairs of languages that really write a message with the same words.
const std::set<std::tuple<std::string_view, std::string_view, std::string_view>> kIguaisNoPar = {
    {"un-vezes", "pt-BR", "pt-PT"},
    {"un-falhas", "pt-BR", "pt-PT"},
    {"un-blocos", "pt-BR", "pt-PT"},
    {"un-erros", "pt-BR", "pt-PT"},
};

// Compares each pair of languages once, message by message at the same position; a matching shape
// counts as a copied message.
TEST(CatalogoParidade, NenhumaMensagemCopiadaDeOutroIdioma) {
  for (size_t a = 0; a < catalogos().size(); ++a) {
    for (size_t b = a + 1; b < catalogos().size(); ++b) {
      const auto &ca = catalogos()[a], &cb = catalogos()[b];
      for (size_t i = 0; i < std::min(ca.mensagens.size(), cb.mensagens.size()); ++i) {
        const auto& id = ca.mensagens[i].id;
        // Skips positions whose ids differ, which MesmosIdsNaMesmaOrdem reports.
        if (id != cb.mensagens[i].id || kIguaisEmTodos.contains(id)) continue;
        // The tuple must name the pair in catalogue order, because a always comes before b; the
        // reversed order never matches.
        if (kIguaisNoPar.contains({id, ca.codigo, cb.codigo})) continue;
        EXPECT_NE(forma(ca.mensagens[i].valor), forma(cb.mensagens[i].valor))
            << id << " is the same in " << ca.codigo << " and " << cb.codigo;
      }
    }
  }
}

}  // namespace
}  // namespace saude
