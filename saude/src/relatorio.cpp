/*
 * Builds a self-contained HTML health report for one disk and returns it as one string.
 * relatorio_html appends the parts in a fixed order: the head with an inline stylesheet, the
 * header line, the disk table and the verdict are always written, and the test map, history,
 * attribute and NVMe sections only when their data exist, followed by the footer. Translated texts
 * come from frase_no_idioma_atual and are HTML-escaped. In Arabic the page is right-to-left, and
 * numbers, sizes and units are wrapped in Unicode bidi isolates so they still read left to right.
 */
#include "saude/relatorio.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

#include "relatorio_partes.hpp"
#include "saude/enderecos.hpp"
#include "saude/formatacao.hpp"
#include "saude/frases.hpp"
#include "saude/utf8.hpp"

namespace saude {

// This stylesheet is embedded in every report, and its class names are set by the builders below.
// veredito sets .veredito, .estado, .frase and .achado, classe_da_celula sets the .mapa cell
// letters, and atributos sets .attrs .falha. Class n has no colour rule and keeps the default
// .mapa i background. Logical properties such as text-align:start and border-inline-start let the
// same sheet serve the rtl page. The .mapa grid has 40 columns, so the test map wraps every 40
// blocks.
const std::string_view kFolhaDeEstilo =
    "body{font-family:Segoe UI,Arial,sans-serif;color:#1f2937;max-width:900px;margin:24px auto;"
    "padding:0 20px;font-size:14px;line-height:1.5}"
    "header{border-bottom:2px solid #e5e7eb;margin-bottom:16px}"
    ".marca{font-weight:700;color:#0e7490;letter-spacing:.02em}"
    "h1{margin:4px 0;font-size:24px}"
    "h2{font-size:17px;margin:20px 0 8px}"
    "h3{font-size:15px;margin:0 0 4px}"
    ".sub{color:#6b7280;margin:0 0 12px}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{text-align:start;padding:5px 8px;border-bottom:1px solid #eef0f3;vertical-align:top}"
    ".kv th{width:42%;color:#4b5563;font-weight:600}"
    ".attrs td:nth-child(n+3),.attrs th:nth-child(n+3){text-align:end;"
    "font-variant-numeric:tabular-nums}"
    ".attrs .falha td{background:#fee2e2}"
    ".veredito{border:2px solid;border-radius:10px;padding:14px 16px;margin-top:16px}"
    ".estado{display:inline-block;color:#fff;font-weight:700;border-radius:999px;padding:2px 12px}"
    ".frase{font-size:17px;font-weight:600;margin:8px 0 12px}"
    ".achado{border-inline-start:4px solid #cbd5e1;padding:6px 12px;margin:10px 0;"
    "background:#f8fafc}"
    ".achado.critico{border-color:#b91c1c;background:#fef2f2}"
    ".achado.atencao{border-color:#b45309;background:#fffbeb}"
    ".achado p{margin:2px 0}"
    ".fazer{color:#374151}"
    ".mapa{display:grid;grid-template-columns:repeat(40,1fr);gap:2px;margin:8px 0}"
    ".mapa i,.legenda i{display:inline-block;height:12px;border-radius:2px;background:#e5e7eb}"
    ".legenda i{width:12px;vertical-align:middle;margin-inline-start:10px}"
    ".mapa i.o,.legenda i.o{background:#22c55e}"
    ".mapa i.l,.legenda i.l{background:#facc15}"
    ".mapa i.m,.legenda i.m{background:#f97316}"
    ".mapa i.e,.legenda i.e{background:#dc2626}"
    ".hist td,.hist th{font-size:13px}"
    "footer{margin-top:28px;border-top:1px solid #e5e7eb;color:#6b7280;font-size:12px}"
    "@media print{body{margin:0}.veredito,.achado{break-inside:avoid}}";

// Escapes the four characters that matter in element text and in double-quoted attributes. Every
// other byte, including each byte of a UTF-8 sequence, is copied unchanged, so multibyte text
// survives. For example, a<b&"c" becomes a&lt;b&amp;&quot;c&quot;.
std::string escapar_html(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      default:
        s.push_back(c);
    }
  }
  return s;
}

namespace {

// EN DASH, shown wherever a value is missing.
constexpr std::string_view kSemValor = "\u2013";
// A MIDDLE DOT between spaces, which joins the parts of one line.
constexpr std::string_view kSeparador = " \u00b7 ";

bool em_arabe() {
  return idioma_atual() == "ar";
}

// In Arabic, the text between the isolate `abertura` and POP DIRECTIONAL
// ISOLATE; elsewhere unchanged.
std::string isolar_em_arabe(std::string_view abertura, std::string texto) {
  // Outside Arabic the text is returned untouched, so ltr pages carry no invisible control
  // characters.
  if (!em_arabe()) return texto;
  return std::string(abertura) + std::move(texto) + "\u2069";
}

// Between FIRST STRONG ISOLATE and its pop, so that the text takes the direction
// of its first letter: an attribute's value text is "38 °C" or "12.345 h", which
// read left to right, or a count in Arabic words, which reads right to left.
std::string isolar_pela_primeira_letra(std::string texto) {
  // An empty value stays empty, so an empty cell gets no lone isolate pair.
  if (texto.empty()) return texto;
  return isolar_em_arabe("\u2068", std::move(texto));
}

// Treats whitespace-only names and values as absent, so they produce no row or header part.
bool em_branco(std::string_view texto) {
  return utf8::aparar(texto).empty();
}

std::string frase_escapada(std::string_view id, const ArgumentosDaFrase& argumentos = {}) {
  return escapar_html(frase_no_idioma_atual(id, argumentos));
}

std::string agrupado(uint64_t n) {
  return agrupar_milhares(idioma_atual(), n);
}

// Clamps a 128-bit NVMe counter to the largest uint64_t before it is formatted, so a counter above
// 2^64−1 prints as that maximum instead of being truncated by the cast.
uint64_t limitado(u128 n) {
  return static_cast<uint64_t>(std::min<u128>(n, std::numeric_limits<uint64_t>::max()));
}

std::string ou_sem_valor(const std::optional<uint64_t>& n) {
  return n ? agrupado(*n) : std::string(kSemValor);
}

// Type names are fixed text in every language; only the unknown type is translated.
std::string texto_do_tipo(TipoDisco t) {
  switch (t) {
    case TipoDisco::hd:
      return "HD";
    case TipoDisco::ssd:
      return "SSD SATA";
    case TipoDisco::nvme:
      return "SSD NVMe";
    case TipoDisco::desconhecido:
      break;
  }
  return frase_no_idioma_atual("tipo-disco");
}

// SD cards, virtual disks and unlisted buses get translated names; the others stay as technical
// acronyms.
std::string texto_do_barramento(Barramento b) {
  switch (b) {
    case Barramento::sata:
      return "SATA";
    case Barramento::nvme:
      return "NVMe";
    case Barramento::usb:
      return "USB";
    case Barramento::sd:
      return frase_no_idioma_atual("bus-cartao");
    case Barramento::raid:
      return "RAID";
    case Barramento::virtual_:
      return frase_no_idioma_atual("bus-virtual");
    case Barramento::outro:
      break;
  }
  return frase_no_idioma_atual("bus-outro");
}

// One colour per state, used by veredito for both the section border and the state badge.
std::string_view cor_do_estado(Estado e) {
  switch (e) {
    case Estado::sem_dados:
      return "#475569";
    case Estado::bom:
      return "#15803d";
    case Estado::atencao:
      return "#b45309";
    case Estado::critico:
      break;
  }
  return "#b91c1c";
}

// The single letters must match the .mapa i.o, .l, .m and .e rules in kFolhaDeEstilo. "n" has no
// rule of its own and stays with the default cell background.
std::string_view classe_da_celula(EstadoBloco e) {
  switch (e) {
    case EstadoBloco::nao_lida:
      return "n";
    case EstadoBloco::ok:
      return "o";
    case EstadoBloco::lenta:
      return "l";
    case EstadoBloco::muito_lenta:
      return "m";
    case EstadoBloco::erro:
      break;
  }
  return "e";
}

// The same test as the diagnosis's manufacturer-threshold rule.
bool atributo_falhando(const Atributo& a) {
  // A threshold of 0 (shown as a dash), 254 or 255 never marks a failure, and neither does a
  // current value of 0. Example: with limite 36, atual 36 fails and atual 37 does not.
  return a.limite >= 1 && a.limite <= 253 && a.atual >= 1 && a.atual <= a.limite;
}

// Uppercase and zero-padded to at least `digitos` digits, never cut: (0x1A, 2) gives "1A", and a
// raw value wider than 12 digits prints in full. The buffer holds all 16 digits of a uint64_t.
std::string hexadecimal(uint64_t v, int digitos) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*" PRIX64, digitos, v);
  return buf;
}

// A row with no blank test: the NVMe table always has all of its rows.
void linha(std::string& p, std::string_view id, std::string_view valor) {
  // The value is escaped here, so callers pass raw text.
  p += "<tr><th>" + frase_escapada(id) + "</th><td>" + escapar_html(valor) + "</td></tr>";
}

// The lang and dir attributes follow the current language, and the title includes the disk model.
void cabeca_do_documento(std::string& p, const Disco& d) {
  p += "<!doctype html><html lang=\"" + std::string(idioma_atual()) + "\" dir=\"" +
       (em_arabe() ? "rtl" : "ltr") + "\"><head><meta charset=\"utf-8\"><title>" +
       frase_escapada("rel-titulo", {{"modelo", d.modelo}}) + "</title><style>" +
       std::string(kFolhaDeEstilo) + "</style></head><body>";
}

// The optional author and client names are appended after separators only when they are not blank;
// info.data is inserted into the phrase as given.
void cabecalho(std::string& p, const InfoRelatorio& info) {
  p += "<header><div class=\"marca\">Kestrune</div><h1>" + frase_escapada("rel-h1") + "</h1>";
  std::string sub = frase_escapada("rel-gerado-em", {{"data", info.data}});
  if (info.feito_por && !em_branco(*info.feito_por)) {
    sub += std::string(kSeparador) + frase_escapada("rel-por", {{"nome", *info.feito_por}});
  }
  if (info.cliente && !em_branco(*info.cliente)) {
    sub += std::string(kSeparador) + frase_escapada("rel-cliente", {{"nome", *info.cliente}});
  }
  p += "<p class=\"sub\">" + sub + "</p></header>";
}

// Joins the letters with a comma and a space, e.g. {"C:", "D:"} gives "C:, D:", and an empty list
// gives "".
std::string letras_juntas(const std::vector<std::string>& letras) {
  std::string s;
  for (const auto& l : letras) s += (s.empty() ? "" : ", ") + l;
  return s;
}

// Rows go through linha_da_tabela, which drops blank values, so an empty serial or firmware omits
// its row. The summary rows appear only when the value exists.
void tabela_do_disco(std::string& p, const Disco& d, const Resumo& r) {
  p += "<section><h2>" + frase_escapada("rel-disco") + "</h2><table class=\"kv\">";
  linha_da_tabela(p, "rel-modelo", d.modelo);
  linha_da_tabela(p, "rel-serie", d.serie);
  linha_da_tabela(p, "rel-firmware", d.firmware);
  linha_da_tabela(p, "rel-tipo",
                  texto_do_tipo(d.tipo) + " (" + texto_do_barramento(d.barramento) + ")");
  linha_da_tabela(p, "rel-capacidade", isolar_ltr(tamanho_legivel(d.bytes)));
  if (!d.letras.empty()) linha_da_tabela(p, "rel-unidades", isolar_ltr(letras_juntas(d.letras)));
  if (d.rpm) linha_da_tabela(p, "rel-rotacao", isolar_ltr(agrupado(*d.rpm) + " rpm"));
  if (r.temperatura) {
    linha_da_tabela(p, "rel-temperatura", isolar_ltr(std::to_string(*r.temperatura) + " °C"));
  }
  if (r.horas) linha_da_tabela(p, "rel-horas", isolar_ltr(agrupado(*r.horas) + " h"));
  if (r.vida_restante) linha_da_tabela(p, "rel-vida", std::to_string(*r.vida_restante) + "%");
  if (r.gravados) linha_da_tabela(p, "rel-gravado", isolar_ltr(tamanho_legivel(*r.gravados)));
  p += "</table></section>";
}

// The findings are listed in the diagnosis's order, each styled by its level class.
void veredito(std::string& p, const Diagnostico& d) {
  const std::string cor(cor_do_estado(d.estado));
  p += "<section class=\"veredito\" style=\"border-color:" + cor +
       "\"><div class=\"estado\" style=\"background:" + cor + "\">" +
       escapar_html(nome_do_estado(d.estado)) + "</div><p class=\"frase\">" +
       escapar_html(d.frase) + "</p>";
  for (const Achado& a : d.achados) {
    // The finding classes are the level names.
    p += "<div class=\"achado " + std::string(nome_de(a.nivel)) + "\"><h3>" +
         escapar_html(a.titulo) + "</h3><p>" + escapar_html(a.explicacao) +
         "</p><p class=\"fazer\"><b>" + frase_escapada("rel-o-que-fazer") + "</b> " +
         escapar_html(a.o_que_fazer) + "</p></div>";
  }
  p += "</section>";
}

// The average speed to the nearest whole number, an exact half to the even one
// (printf rounds the exact binary value in the default rounding mode).
std::string velocidade_inteira(double mb_por_segundo) {
  // %.0f gives 2.5 → "2" and 3.5 → "4". The 400-byte buffer fits any finite double, whose largest
  // value prints 309 integer digits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", mb_por_segundo);
  return buf;
}

// Slow and very slow blocks are summed into one count for the conclusion phrase. A cancelled test
// also gets the interruption note after a separator.
std::string resumo_do_teste(const Resultado& t) {
  // The conclusion is formed anew so that it is in the report's language.
  std::string resumo = frase_no_idioma_atual(
      "rel-teste-resumo",
      {{"conclusao", frase_de_conclusao(t.erros, t.lentos + t.muito_lentos, t.cancelado)},
       {"lido", tamanho_legivel(t.lidos)},
       {"tempo", texto_da_duracao(t.segundos)},
       {"velocidade", velocidade_inteira(t.velocidade_media)}});
  if (t.cancelado)
    resumo += std::string(kSeparador) + frase_no_idioma_atual("rel-teste-interrompido");
  return resumo;
}

// Writes one cell per map entry, in map order, followed by a legend that uses the same class
// letters.
void secao_do_teste(std::string& p, const Resultado& t) {
  std::string modo = frase_no_idioma_atual(t.modo == ModoTeste::completo ? "rel-teste-completo"
                                                                         : "rel-teste-rapido");
  p += "<section><h2>" + frase_escapada("rel-teste-titulo", {{"modo", modo}}) + "</h2><p>" +
       escapar_html(resumo_do_teste(t)) + "</p><div class=\"mapa\">";
  for (EstadoBloco e : t.mapa) p += "<i class=\"" + std::string(classe_da_celula(e)) + "\"></i>";
  p += "</div><p class=\"legenda\"><i class=\"o\"></i> " + frase_escapada("rel-leg-ok") +
       " <i class=\"l\"></i> " + frase_escapada("rel-leg-lento") + " <i class=\"m\"></i> " +
       frase_escapada("rel-leg-muito-lento") + " <i class=\"e\"></i> " +
       frase_escapada("rel-leg-erro") + " <i class=\"n\"></i> " +
       frase_escapada("rel-leg-nao-testado") + "</p></section>";
}

// The largest number of history rows printed; older records are left out.
constexpr size_t kLinhasDoHistorico = 30;

// Any missing value prints as the dash. Life and temperature are isolated because they carry their
// unit.
void linha_do_historico(std::string& p, const Registro& r) {
  const Resumo& s = r.resumo;
  std::string vida =
      s.vida_restante ? isolar_ltr(std::to_string(*s.vida_restante) + "%") : std::string(kSemValor);
  std::string temperatura =
      s.temperatura ? isolar_ltr(std::to_string(*s.temperatura) + " °C") : std::string(kSemValor);
  p += "<tr><td>" + data_no_idioma(r.quando) + "</td><td>" +
       escapar_html(nome_do_estado(r.estado)) + "</td><td>" + ou_sem_valor(s.realocados) +
       "</td><td>" + ou_sem_valor(s.pendentes) + "</td><td>" + ou_sem_valor(s.ilegiveis) +
       "</td><td>" + ou_sem_valor(s.erros_de_midia) + "</td><td>" + vida + "</td><td>" +
       temperatura + "</td></tr>";
}

// Newest first, the newest 30 only.
void historico(std::string& p, const std::vector<Registro>& registros) {
  p += "<section><h2>" + frase_escapada("rel-historico") + "</h2><table class=\"hist\"><tr>";
  for (const char* id : {"rel-h-data", "rel-h-estado", "rel-h-realocados", "rel-h-pendentes",
                         "rel-h-ilegiveis", "rel-h-erros-nvme", "rel-h-vida", "rel-h-temp"}) {
    p += celula_de_titulo(id);
  }
  p += "</tr>";
  // Iteration starts at the vector's last element: with 45 records the rows run from the 45th back
  // to the 16th, and with 10 all of them are printed in reverse.
  size_t mostrados = std::min(registros.size(), kLinhasDoHistorico);
  for (auto it = registros.rbegin(); it != registros.rbegin() + mostrados; ++it) {
    linha_do_historico(p, *it);
  }
  p += "</table></section>";
}

// The raw value is shown as 12 uppercase hex digits and a zero threshold as the dash. Rows that
// meet atributo_falhando get the .falha class.
void atributos(std::string& p, const std::vector<Atributo>& lista) {
  p += "<section><h2>" + frase_escapada("rel-atributos") + "</h2><table class=\"attrs\"><tr>";
  for (const char* id : {"rel-a-id", "rel-a-atributo", "rel-a-atual", "rel-a-pior", "rel-a-limite",
                         "rel-a-bruto", "rel-a-valor"}) {
    p += celula_de_titulo(id);
  }
  p += "</tr>";
  for (const Atributo& a : lista) {
    p += std::string(atributo_falhando(a) ? "<tr class=\"falha\">" : "<tr>") + "<td>" +
         std::to_string(a.id) + "</td><td>" + escapar_html(a.nome) + "</td><td>" +
         std::to_string(a.atual) + "</td><td>" + std::to_string(a.pior) + "</td><td>" +
         (a.limite == 0 ? std::string(kSemValor) : std::to_string(a.limite)) + "</td><td>" +
         hexadecimal(a.bruto, 12) + "</td><td>" +
         escapar_html(isolar_pela_primeira_letra(a.valor)) + "</td></tr>";
  }
  p += "</table></section>";
}

// Every row is written through linha, even when its value is zero. The 128-bit counters are
// clamped by limitado, and the spare values are passed to the phrase as doubles.
void saude_nvme(std::string& p, const SaudeNvme& n) {
  p += "<section><h2>" + frase_escapada("rel-nvme") + "</h2><table class=\"kv\">";
  linha(p, "rel-n-aviso", "0x" + hexadecimal(n.aviso_critico, 2));
  linha(p, "rel-n-reserva",
        frase_no_idioma_atual("rel-n-reserva-v",
                              {{"reserva", static_cast<double>(n.reserva)},
                               {"minima", static_cast<double>(n.reserva_minima)}}));
  linha(p, "rel-n-usada", std::to_string(n.usado) + "%");
  linha(p, "rel-n-lido", isolar_ltr(tamanho_legivel(limitado(n.lidos))));
  linha(p, "rel-n-gravado", isolar_ltr(tamanho_legivel(limitado(n.gravados))));
  linha(p, "rel-n-ciclos", agrupado(limitado(n.ciclos)));
  linha(p, "rel-n-desligamentos", agrupado(limitado(n.desligamentos_sem_aviso)));
  linha(p, "rel-n-erros", agrupado(limitado(n.erros_de_midia)));
  linha(p, "rel-n-registros", agrupado(limitado(n.registros_de_erro)));
  linha(p, "rel-n-quente", agrupado(n.minutos_quente));
  p += "</table></section>";
}

// Ends the footer, body and document; the version text is escaped.
void rodape(std::string& p, const InfoRelatorio& info) {
  p += "<footer><p>" + frase_escapada("rel-rodape") + "</p><p>Kestrune " +
       escapar_html(info.versao) + std::string(kSeparador) + std::string(kEnderecoDoFabricante) +
       "</p></footer></body></html>";
}

uint64_t segundos_arredondados(double segundos) {
  // Rounds to the nearest second, with halves going away from zero. Values from 2^64 up saturate,
  // because converting such a double to uint64_t is undefined.
  if (!(segundos > 0)) return 0;  // negative and NaN alike
  double inteiro = std::round(segundos);
  if (inteiro >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(inteiro);
}

}  // namespace

// Wraps the text in LEFT-TO-RIGHT ISOLATE (U+2066) and its pop, but only in Arabic.
std::string isolar_ltr(std::string texto) {
  return isolar_em_arabe("\u2066", std::move(texto));
}

void linha_da_tabela(std::string& pagina, std::string_view id, std::string valor) {
  // A whitespace-only value omits the whole row, including its label.
  if (!em_branco(valor)) linha(pagina, id, valor);
}

std::string celula_de_titulo(std::string_view id) {
  return "<th>" + frase_escapada(id) + "</th>";
}

// The seconds are dropped once the value reaches an hour: 3725.4 → "1 h 02 min", 125 → "2 min",
// 59.6 → "1 min", and negatives or NaN → "0 s". Only the hour form is isolated.
std::string texto_da_duracao(double segundos) {
  uint64_t s = segundos_arredondados(segundos);
  if (s >= 3600) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%" PRIu64 " h %02" PRIu64 " min", s / 3600, s % 3600 / 60);
    return isolar_ltr(buf);
  }
  if (s >= 60) return std::to_string(s / 60) + " min";
  return std::to_string(s) + " s";
}

// The parts are appended to a single string in page order. The history needs at least two records;
// attributes appear only for a non-empty list, and the NVMe table only when the reading has one.
std::string relatorio_html(const Disco& disco, const Leitura& leitura,
                           const Diagnostico& diagnostico, const std::optional<Resultado>& teste,
                           const std::vector<Registro>& registros, const InfoRelatorio& info) {
  std::string p;
  cabeca_do_documento(p, disco);
  cabecalho(p, info);
  tabela_do_disco(p, disco, diagnostico.resumo);
  veredito(p, diagnostico);
  if (teste) secao_do_teste(p, *teste);
  if (registros.size() >= 2) historico(p, registros);
  if (!leitura.atributos.empty()) atributos(p, leitura.atributos);
  if (leitura.nvme) saude_nvme(p, *leitura.nvme);
  rodape(p, info);
  return p;
}

}  // namespace saude
