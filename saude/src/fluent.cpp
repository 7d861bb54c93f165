/*
 * Parses a small subset of Fluent text into a Recurso, then formats its messages with arguments.
 * Analisador walks the text with one byte position, a line counter and the byte offset where the
 * current line starts. Each parse step either advances or records one ErroDeSintaxe in erro_ and
 * returns false, and tudo gathers those errors. A Pacote keeps the parsed patterns by id together
 * with a RegrasDePlural, which wraps an ICU plural-rules handle. formatar hands a pattern to
 * escrever, which appends text, substitutes variables and recurses into the variant that escolher
 * picks for each selection.
 */
#include "fluent.hpp"

#include <unicode/uloc.h>
#include <unicode/upluralrules.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace saude::fluent {
namespace {

// Identifiers start with an ASCII letter only, so a line starting with a digit such as "1a = x" is
// refused by entrada, and '-' is kept free for terms.
bool inicia_id(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool continua_id(char c) {
  return inicia_id(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool digito(char c) {
  return c >= '0' && c <= '9';
}

Elemento elemento(Elemento::Tipo tipo, std::string texto) {
  Elemento e;
  e.tipo = tipo;
  e.texto = std::move(texto);
  return e;
}

// Recursive descent over the whole text. Each parse step returns false after
// recording its error; the entry loop then skips to the next entry, as Fluent
// tools do, so that one run reports every broken entry.
class Analisador {
 public:
  // Only a view is kept, so the text must stay alive until tudo returns.
  explicit Analisador(std::string_view texto) : t_(texto) {}

  // A blank line is skipped and anything else is parsed as one entry. A failed entry moves erro_
  // into the list and resumes at the next line that can start an entry. The Recurso is returned
  // only when no entry failed, so a text with one bad message yields no messages at all.
  Retorno<Recurso, std::vector<ErroDeSintaxe>> tudo() {
    Recurso recurso;
    std::vector<ErroDeSintaxe> erros;
    while (!fim()) {
      if (linha_em_branco()) {
        pular_linha();
      } else if (!entrada(recurso)) {
        // Every false return from entrada comes through falhar, so erro_ always holds this entry's
        // error here.
        erros.push_back(std::move(erro_));
        pular_ate_a_proxima_entrada();
      }
    }
    if (!erros.empty()) return falha(std::move(erros));
    return recurso;
  }

 private:
  bool fim() const { return pos_ >= t_.size(); }
  char atual() const { return fim() ? '\0' : t_[pos_]; }
  // substr clamps at the end of the text, so a match attempted near the end is simply false and
  // never reads out of range.
  bool em(std::string_view s) const { return t_.substr(pos_, s.size()) == s; }
  // A lone '\r' is not a line end; padrao reports it as an error instead.
  bool no_fim_da_linha() const { return fim() || atual() == '\n' || em("\r\n"); }
  void pular_espacos() {
    while (atual() == ' ') ++pos_;
  }

  // Records the error at the current position; columns count code points.
  bool falhar(std::string descricao) {
    // Columns count every byte that is not a UTF-8 continuation byte (10xxxxxx) before pos_. For
    // "a = ação }" the '}' is at byte 11, but 'ç' and 'ã' take two bytes each, so nine code points
    // come before it and the column is 10.
    auto linha = t_.substr(inicio_da_linha_, pos_ - inicio_da_linha_);
    auto pontos = std::count_if(linha.begin(), linha.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    erro_ = {linha_, static_cast<uint32_t>(pontos) + 1, std::move(descricao)};
    return false;
  }

  // The one place that crosses a line end, so the line count stays right.
  bool terminar_linha() {
    // Text without a final line end is accepted: at the end of the text there is nothing to cross.
    if (fim()) return true;
    if (!no_fim_da_linha()) return falhar("esperado o fim da linha");
    // CRLF is two bytes and LF one. Callers reach this point only at a line end, so '\r' here is
    // always followed by '\n'.
    pos_ += atual() == '\r' ? 2 : 1;
    ++linha_;
    inicio_da_linha_ = pos_;
    return true;
  }
  // Whatever is left on the line is ignored, so terminar_linha cannot fail from here.
  void pular_linha() {
    while (!no_fim_da_linha()) ++pos_;
    terminar_linha();
  }
  bool linha_em_branco() const {
    // Only spaces count as blanks. A line holding a tab is not blank and fails as an entry.
    auto p = t_.find_first_not_of(' ', pos_);
    return p == std::string_view::npos || t_[p] == '\n' || t_.substr(p, 2) == "\r\n";
  }
  // Skips at least the failing line, then every line that starts with a space, '}', another
  // character that cannot open an entry, or a line end. Indented variants and closing braces of a
  // broken message are therefore swallowed instead of each being reported.
  void pular_ate_a_proxima_entrada() {
    do {
      pular_linha();
    } while (!fim() && !inicia_id(atual()) && atual() != '#' && atual() != '-');
  }

  bool entrada(Recurso& recurso) {
    char c = atual();
    if (c == '#') return comentario();
    if (inicia_id(c)) return mensagem(recurso);
    // Terms start with '-'; refusing them here keeps the accepted subset free of them.
    if (c == '-') return falhar("termos não são aceitos");
    if (c == ' ') return linha_recuada();
    return falhar("esperado um id de mensagem ou um comentário");
  }

  // An indented line where an entry should start is either an attribute or a continuation of a
  // value; both are refused at their first non-blank column.
  bool linha_recuada() {
    pular_espacos();
    if (atual() == '.') return falhar("atributos de mensagem não são aceitos");
    return falhar("o valor de uma mensagem ocupa uma linha só");
  }

  bool comentario() {
    // At most three '#' are consumed, so "####" finds a fourth '#' where a space is required and
    // fails at column 4.
    for (int nivel = 0; nivel < 3 && atual() == '#'; ++nivel) ++pos_;
    if (!no_fim_da_linha() && atual() != ' ') return falhar("depois de \"#\" vem um espaço");
    pular_linha();
    return true;
  }

  // The message is added only after its whole value and line end parsed, so a broken entry leaves
  // nothing behind in the Recurso.
  bool mensagem(Recurso& recurso) {
    Mensagem m;
    m.id = identificador();
    pular_espacos();
    if (atual() != '=') return falhar("esperado \"=\" depois do id");
    ++pos_;
    pular_espacos();
    if (no_fim_da_linha()) return falhar("a mensagem não tem valor");
    // padrao stops only at a line end, so terminar_linha here just crosses it, also after a
    // selection's closing '}'.
    if (!padrao(m.valor) || !terminar_linha()) return false;
    recurso.mensagens.push_back(std::move(m));
    return true;
  }

  // Callers have already checked that the first character starts an identifier, so the result is
  // never empty.
  std::string identificador() {
    auto inicio = pos_;
    while (continua_id(atual())) ++pos_;
    return std::string(t_.substr(inicio, pos_ - inicio));
  }

  // Up to the line end; a select expression inside it continues over the lines
  // of its variants. Trailing blanks are not part of the text.
  bool padrao(Padrao& p) {
    while (!no_fim_da_linha()) {
      char c = atual();
      if (c == '{') {
        if (!colocavel(p)) return false;
      } else if (c == '}') {
        return falhar("\"}\" sem \"{\"");
      } else if (c == '\r') {
        return falhar("\"\\r\" fora de um fim de linha");
      } else {
        texto(p);
      }
    }
    // Only the last text piece is trimmed, and only of spaces. For "Um texto só   " three spaces
    // are erased. When the piece is all spaces, find_last_not_of gives npos, npos + 1 wraps to 0,
    // and the whole piece is erased and then dropped.
    if (!p.empty() && p.back().tipo == Elemento::Tipo::texto) {
      auto& s = p.back().texto;
      s.erase(s.find_last_not_of(' ') + 1);
      if (s.empty()) p.pop_back();
    }
    return true;
  }

  // Runs up to a brace, a '\r', a '\n' or the end of the text. padrao calls it only on a character
  // outside that set, so each piece holds at least one byte.
  void texto(Padrao& p) {
    auto inicio = pos_;
    while (!fim() && std::string_view("{}\r\n").find(atual()) == std::string_view::npos) ++pos_;
    p.push_back(elemento(Elemento::Tipo::texto, std::string(t_.substr(inicio, pos_ - inicio))));
  }

  // Placeables nest through the variants of a selection; the depth is bounded
  // so that no text can exhaust the stack of this recursive parser.
  bool colocavel(Padrao& p) {
    if (aninhamento_ == kAninhamentoMaximo) {
      return falhar("mais de " + std::to_string(kAninhamentoMaximo) + " níveis de { } aninhados");
    }
    // The counter goes back down on failure too, since every level returns through here.
    ++aninhamento_;
    bool ok = colocavel_dentro(p);
    --aninhamento_;
    return ok;
  }

  bool colocavel_dentro(Padrao& p) {
    ++pos_;
    pular_espacos();
    // "{$caminho}" is accepted as well as "{ $caminho }", because pular_espacos may skip nothing.
    if (atual() != '$') return falhar("só referências a variáveis são aceitas: { $nome }");
    ++pos_;
    if (!inicia_id(atual())) return falhar("esperado o nome da variável depois de \"$\"");
    auto nome = identificador();
    pular_espacos();
    if (atual() == '}') {
      ++pos_;
      p.push_back(elemento(Elemento::Tipo::variavel, std::move(nome)));
      return true;
    }
    if (!em("->")) return falhar("esperado \"}\" ou \"->\"");
    pos_ += 2;
    // "->" has been consumed, and selecao reads the variants that start on the following lines.
    return selecao(std::move(nome), p);
  }

  bool selecao(std::string seletor, Padrao& p) {
    pular_espacos();
    // Only spaces may follow "->" on its line; the first variant must be on the next line.
    if (!no_fim_da_linha()) return falhar("as variantes começam na linha seguinte a \"->\"");
    auto e = elemento(Elemento::Tipo::selecao, std::move(seletor));
    // The index is taken before emplace_back, so it names the '*' variant that is about to be
    // added.
    std::optional<size_t> padrao;
    for (;;) {
      // Each pass crosses one line end, so the line count stays right through the variant lines
      // and any blank lines between them.
      if (!terminar_linha()) return false;
      pular_espacos();
      // A text that ends inside a selection is reported at its end, on the line after the last
      // variant.
      if (fim()) return falhar("falta \"}\" no fim da seleção");
      if (no_fim_da_linha()) continue;
      if (atual() == '}') break;
      if (atual() == '*') {
        if (padrao) return falhar("a seleção tem mais de uma variante padrão");
        padrao = e.variantes.size();
        ++pos_;
      }
      if (!variante(e.variantes.emplace_back())) return false;
    }
    if (!padrao) return falhar("a seleção não tem variante padrão (*)");
    // Consumes the closing '}'. The enclosing padrao then goes on with the rest of that line, as
    // in "} no total".
    ++pos_;
    e.padrao = *padrao;
    p.push_back(std::move(e));
    return true;
  }

  // "[key] pattern", the line end left to the caller.
  bool variante(Variante& v) {
    // The key is followed by a non-empty pattern on the same line. That pattern may open a further
    // selection, which is how nesting happens.
    if (atual() != '[') return falhar("esperado \"[\" ou \"*[\"");
    ++pos_;
    pular_espacos();
    if (!chave(v.chave)) return false;
    pular_espacos();
    if (atual() != ']') return falhar("esperado \"]\"");
    ++pos_;
    pular_espacos();
    if (no_fim_da_linha()) return falhar("a variante não tem valor");
    return padrao(v.padrao);
  }

  // A key starting with a letter is a name. Otherwise it is an optional '-', digits, and a
  // fraction only if a digit follows the '.', so "-1.5" becomes -1.5. In "1.]" the '.' stays and
  // the caller then fails on the missing ']'.
  bool chave(Chave& c) {
    if (inicia_id(atual())) {
      c = identificador();
      return true;
    }
    auto inicio = pos_;
    if (atual() == '-') ++pos_;
    if (!digito(atual())) return falhar("esperado um número ou um nome de categoria");
    while (digito(atual())) ++pos_;
    if (atual() == '.' && pos_ + 1 < t_.size() && digito(t_[pos_ + 1])) {
      ++pos_;
      while (digito(atual())) ++pos_;
    }
    double n = 0;
    std::from_chars(t_.data() + inicio, t_.data() + pos_, n);
    c = n;
    return true;
  }

  static constexpr int kAninhamentoMaximo = 100;

  // pos_ and inicio_da_linha_ are byte offsets into t_. linha_ starts at 1. erro_ is meaningful
  // only after a step returned false.
  std::string_view t_;
  size_t pos_ = 0;
  size_t inicio_da_linha_ = 0;
  uint32_t linha_ = 1;
  int aninhamento_ = 0;
  ErroDeSintaxe erro_;
};

// Linear search in argument order, so the first pair with a repeated name wins. Returns nullptr
// when the name is absent.
const Valor* argumento(const Argumentos& argumentos, std::string_view nome) {
  for (const auto& [n, v] : argumentos)
    if (n == nome) return &v;
  return nullptr;
}

}  // namespace

std::string descrever(const std::vector<ErroDeSintaxe>& erros) {
  std::string s;
  for (const auto& e : erros) {
    if (!s.empty()) s += "; ";
    s += "linha " + std::to_string(e.linha) + ", coluna " + std::to_string(e.coluna) + ": " +
         e.descricao;
  }
  return s;
}

Retorno<Recurso, std::vector<ErroDeSintaxe>> analisar(std::string_view texto) {
  return Analisador(texto).tudo();
}

// -0.0 compares equal to 0, so it is written "0" and not "-0". Fixed format with no precision
// gives the shortest digits that read back as n, never with an exponent. Even the longest case,
// the smallest subnormals at about 330 characters, fits in the 400-byte buffer.
std::string numero_em_texto(double n) {
  if (n == 0) return "0";  // also -0
  // The shortest fixed form that reads back as n: 0.1 stays "0.1", 1e20 is all digits.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

void RegrasDePlural::Fechar::operator()(UPluralRules* r) const {
  uplrules_close(r);
}

// The tag must convert in full: "pt BR" stops at the space, so lidos is 2 instead of 5 and the tag
// is refused. An empty tag is refused explicitly.
Retorno<RegrasDePlural, std::string> RegrasDePlural::criar(std::string_view idioma) {
  std::string etiqueta(idioma);
  char local[ULOC_FULLNAME_CAPACITY];
  int32_t lidos = 0;
  UErrorCode estado = U_ZERO_ERROR;
  uloc_forLanguageTag(etiqueta.c_str(), local, sizeof local, &lidos, &estado);
  if (U_FAILURE(estado) || etiqueta.empty() || lidos != static_cast<int32_t>(etiqueta.size()))
    return falha("\"" + etiqueta + "\" não é uma etiqueta de idioma");
  UPluralRules* regras = uplrules_open(local, &estado);
  if (U_FAILURE(estado)) return falha("sem regras de plural para \"" + etiqueta + "\"");
  return RegrasDePlural(regras);
}

// The ICU keyword is compared unit by unit with each ASCII name, and a view into the static table
// is returned, so it never dangles. Any failure, or a keyword outside the six names, gives
// "other".
std::string_view RegrasDePlural::categoria(double n) const {
  static constexpr std::string_view kCategorias[] = {"zero", "one", "two", "few", "many", "other"};
  UChar nome[8];
  UErrorCode estado = U_ZERO_ERROR;
  int32_t tamanho = uplrules_select(regras_.get(), n, nome, std::size(nome), &estado);
  if (U_FAILURE(estado)) return "other";
  for (auto c : kCategorias)
    if (std::equal(c.begin(), c.end(), nome, nome + tamanho)) return c;
  return "other";
}

Retorno<Pacote, std::string> Pacote::criar(std::string_view idioma) {
  auto regras = RegrasDePlural::criar(idioma);
  if (!regras) return falha(regras.erro());
  return Pacote(std::move(regras).valor());
}

// try_emplace leaves m.valor unmoved when the id exists, and the first definition stays. Ids are
// reported in text order, once for each refused repeat: adding "c = y" then "c = z" stores "y" and
// reports "c" once.
std::vector<std::string> Pacote::adicionar(Recurso recurso) {
  std::vector<std::string> repetidas;
  for (auto& m : recurso.mensagens) {
    if (!mensagens_.try_emplace(m.id, std::move(m.valor)).second) repetidas.push_back(m.id);
  }
  return repetidas;
}

// The transparent hash and std::equal_to<> let a string_view be looked up without building a
// std::string. Node-based storage keeps returned pointers valid across later calls to adicionar.
const Padrao* Pacote::mensagem(std::string_view id) const {
  auto it = mensagens_.find(id);
  return it == mensagens_.end() ? nullptr : &it->second;
}

std::string Pacote::formatar(const Padrao& padrao, const Argumentos& argumentos) const {
  // A pattern that is a single text piece is returned as is, with no output buffer.
  if (padrao.size() == 1 && padrao[0].tipo == Elemento::Tipo::texto) return padrao[0].texto;
  std::string saida;
  escrever(padrao, argumentos, saida);
  return saida;
}

void Pacote::escrever(const Padrao& padrao, const Argumentos& argumentos,
                      std::string& saida) const {
  for (const auto& e : padrao) {
    switch (e.tipo) {
      case Elemento::Tipo::texto:
        saida += e.texto;
        break;
      case Elemento::Tipo::variavel:
        // A text argument is inserted verbatim, a number through numero_em_texto, and a missing
        // one as "{$name}", so formatting never fails.
        if (const Valor* v = argumento(argumentos, e.texto)) {
          if (auto* s = std::get_if<std::string>(v))
            saida += *s;
          else
            saida += numero_em_texto(std::get<double>(*v));
        } else {
          saida += "{$" + e.texto + "}";
        }
        break;
      case Elemento::Tipo::selecao:
        escrever(escolher(e, argumentos), argumentos, saida);
        break;
    }
  }
}

// Fluent's rule: the first variant, in text order, whose key equals the number
// or names its plural category; a text selector matches a name key equal to it.
// The category is asked of ICU only when a name key is reached.
const Padrao& Pacote::escolher(const Elemento& selecao, const Argumentos& argumentos) const {
  // Only a numeric argument can match number keys or plural categories; a text argument matches
  // only name keys equal to it. With "[one] one / [1] exact" in "en" and n = 1, the first key
  // already matches the category "one", so "one" wins. The category is computed at most once, and
  // only if a name key is reached. When nothing matches, the '*' variant is returned.
  const Valor* valor = argumento(argumentos, selecao.texto);
  const double* numero = valor ? std::get_if<double>(valor) : nullptr;
  std::optional<std::string_view> categoria;
  auto combina = [&](const Chave& chave) {
    if (auto* k = std::get_if<double>(&chave)) return numero && *numero == *k;
    const auto& nome = std::get<std::string>(chave);
    if (!numero) return valor && nome == std::get<std::string>(*valor);
    if (!categoria) categoria = regras_.categoria(*numero);
    return nome == *categoria;
  };
  for (const auto& v : selecao.variantes)
    if (combina(v.chave)) return v.padrao;
  return selecao.variantes[selecao.padrao].padrao;
}

}  // namespace saude::fluent
