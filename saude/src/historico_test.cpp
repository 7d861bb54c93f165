/*
 * Tests the disk-health history store: the file name derived from a disk id, the exact JSON a save
 * writes, a loader that returns an empty history for any fault in the file, the same-day and size
 * rules of registrar_leitura, and how abrir_historico with gravar_leitura treats planted pipes,
 * links, folders and oversized or unreadable files. The fixture gives each test a fresh temporary
 * root with a PastaPropria below it and deletes the whole tree afterwards, so tests share no
 * files. Most file tests plant something at a name the store uses, then run a load or a recording.
 * They then check the folder listing, the set-aside copy and that nothing outside the folder
 * changed.
 */
#include "saude/historico.hpp"

#include <grp.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

namespace saude {
namespace {

namespace fs = std::filesystem;

// Largest 64-bit value, used to check that times and counters survive a save and a load at the top
// of their range.
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();
// Seconds in a day: com_registros spaces records one day apart by it, and the same-day cases step
// across midnight by it.
constexpr uint64_t kDia = 86400;
// The same-day cases rely on kMeiaNoite - 1 and kMeiaNoite + 1 falling on different days, and on
// kMeiaNoite + kDia - 1 still being the same day as kMeiaNoite.
constexpr uint64_t kMeiaNoite = 19700 * kDia;  // some UTC midnight
// Time given to gravar_historico, and to abrir_historico in several tests, where set-aside names
// end in this same number.
constexpr uint64_t kAgora = 1700000000;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string ler(const fs::path& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A new file each time: rewriting one in place makes some file systems flush it.
void escrever(const fs::path& caminho, std::string_view bytes) {
  // Removing first also drops a link planted at the name, so the new file takes its place rather
  // than being written through the link.
  fs::remove(caminho);
  std::ofstream(caminho, std::ios::binary) << bytes;
}

// A disk with the fixed id that arquivo() defaults to; only the model and serial vary between
// tests.
Disco disco(std::string modelo = "Modelo", std::string serie = "S1") {
  Disco d;
  d.id = "0123456789abcdef";
  d.modelo = std::move(modelo);
  d.serie = std::move(serie);
  return d;
}

// A summary with only the reallocated count and the temperature set; the other fields stay empty
// and are written as null.
Resumo resumo(std::optional<uint64_t> realocados, std::optional<int32_t> temperatura = 35) {
  Resumo r;
  r.realocados = realocados;
  r.temperatura = temperatura;
  return r;
}

// The history of the golden file: every escape, both number extremes, nulls.
Historico historico_do_golden() {
  Historico h;
  // Quotes, a backslash, a slash, non-ASCII bytes, a tab and a control byte, so the golden file
  // pins down each escaping rule of the writer.
  h.modelo = "Disco \"X\" \\ / \xc3\xa9\t\x01";
  h.serie = "S/N 7";
  // First record: time zero and no temperature, the low end of the ranges.
  h.registros.push_back({0, Estado::bom, resumo(0, std::nullopt)});
  Resumo r;
  // Second record pushes every field to an edge: the u64 maximum, the smallest int32 temperature
  // and 255 for vida_restante, which the loader cases show is the largest value it accepts.
  r.realocados = kU64Max;
  r.pendentes = 1;
  r.ilegiveis = 2;
  r.nao_corrigidos = 3;
  r.erros_de_cabo = 4;
  r.erros_de_midia = 5;
  r.temperatura = std::numeric_limits<int32_t>::min();
  r.horas = 6;
  r.vida_restante = 255;
  r.gravados = 7;
  // Time kU64Max with the critical state, the far end of the time range.
  h.registros.push_back({kU64Max, Estado::critico, r});
  return h;
}

// n records one day apart, all bom, each with a reallocated count equal to its index. Every record
// differs from its neighbours, so a dropped or shifted one shows in comparisons.
Historico com_registros(size_t n) {
  Historico h;
  for (size_t i = 0; i < n; ++i) {
    h.registros.push_back({i * kDia, Estado::bom, resumo(i)});
  }
  return h;
}

// Each test gets its own root under the system temporary folder, removed whole at teardown, so no
// file outlives a test.
class ArquivoDeHistorico : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X's in place with a unique suffix, so the template must be a
    // writable string.
    std::string modelo = (fs::temp_directory_path() / "kestrune-historico-XXXXXX").string();
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    raiz_ = modelo;
    // The history folder is historico below the root. Tests that need the folder on disk before
    // the store makes it create it themselves.
    historicos_ = {raiz_, "historico"};
    pasta_ = historicos_.caminho();
  }
  // remove_all deletes the tree without following links, so planted links to alvo are removed and
  // their targets stay.
  void TearDown() override { fs::remove_all(raiz_); }

  // Path of the history file for an id, built by the same function the store uses, so the tests
  // follow its naming.
  fs::path arquivo(std::string_view id = "0123456789abcdef") const {
    return caminho_do_historico(pasta_, id);
  }
  // Top-level names in the history folder, sorted so listings compare independently of directory
  // order.
  std::vector<std::string> nomes_na_pasta() const {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta_)) nomes.push_back(e.path().filename());
    std::ranges::sort(nomes);
    return nomes;
  }

  // Temporary root, removed whole at teardown.
  fs::path raiz_;
  // Store folder handle passed to every save, load and open.
  arquivos::PastaPropria historicos_;
  // Resolved history folder path, used to build expected names.
  fs::path pasta_;
};

// Only ASCII letters and digits of the id survive, so separators, dots, colons, spaces and
// non-ASCII bytes cannot lead the name out of the folder; an empty id still gives a name.
TEST(CaminhoDoHistorico, KeepsOnlyAsciiLettersAndDigitsOfTheId) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"0123456789abcdef", "disco-0123456789abcdef.json"},
      {"../../etc/passwd", "disco-etcpasswd.json"},
      {"..\\a:b c.d\xc3\xa9Z9", "disco-abcdZ9.json"},
      {"", "disco-.json"},
  };
  // Traced: ../../etc/passwd loses every dot and slash, leaving etcpasswd.
  for (auto [id, nome] : casos) {
    EXPECT_EQ(caminho_do_historico("pasta", id), fs::path("pasta") / nome) << id;
  }
  // A trailing slash on the folder gives the same path.
  EXPECT_EQ(caminho_do_historico("pasta/", "ab"), caminho_do_historico("pasta", "ab"));
}

// The id ../fora is cleaned to disco-fora.json, which lands in the history folder beside its lock,
// and neither the raw nor the cleaned name appears one level up.
TEST_F(ArquivoDeHistorico, AnIdWithParentStepsNeverLeavesTheFolder) {
  ASSERT_TRUE(gravar_historico(historicos_, "../fora", historico_do_golden(), kAgora));
  EXPECT_EQ(nomes_na_pasta(),
            (std::vector<std::string>{"disco-fora.json", "disco-fora.json.lock"}));
  EXPECT_FALSE(fs::exists(raiz_ / "fora.json"));
  EXPECT_FALSE(fs::exists(raiz_ / "disco-fora.json"));
}

// The saved bytes must equal the fixture exactly, and loading them back must give the same
// history, so writer and reader agree on every escape and extreme.
TEST_F(ArquivoDeHistorico, SavedFileMatchesTheGoldenByteForByte) {
  ASSERT_TRUE(gravar_historico(historicos_, "0123456789abcdef", historico_do_golden(), kAgora));
  // The fixture folder comes from the KESTRUNE_FIXTURES string macro.
  std::string golden = ler(KESTRUNE_FIXTURES "/historico_golden.json");
  // An editor may give the fixture a last line break; the saved file has none.
  while (!golden.empty() && golden.back() == '\n') golden.pop_back();
  std::string gravado = ler(arquivo());
  EXPECT_EQ(gravado, golden);
  EXPECT_NE(gravado.back(), '\n');
  // A save leaves only the history and its lock; no temporary file stays behind.
  EXPECT_EQ(nomes_na_pasta(), (std::vector<std::string>{"disco-0123456789abcdef.json",
                                                        "disco-0123456789abcdef.json.lock"}));
  EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef"), historico_do_golden());
}

// A stray file at the plain .tmp name must be neither used nor removed by a save.
TEST_F(ArquivoDeHistorico, SaveNeverWritesIntoALeftoverTemporaryFile) {
  ASSERT_TRUE(gravar_historico(historicos_, "ab", com_registros(3), kAgora));
  fs::path temporario = arquivo("ab");
  temporario += ".tmp";
  // 100000 bytes, longer than the new history, so writing into this file without truncating it
  // would leave trailing x's and fail the load.
  escrever(temporario, std::string(100000, 'x'));
  ASSERT_TRUE(gravar_historico(historicos_, "ab", com_registros(1), kAgora));
  EXPECT_EQ(carregar_historico(historicos_, "ab"), com_registros(1));
  // The leftover keeps every byte.
  EXPECT_EQ(ler(temporario), std::string(100000, 'x'));
  EXPECT_EQ(nomes_na_pasta(),
            (std::vector<std::string>{"disco-ab.json", "disco-ab.json.lock", "disco-ab.json.tmp"}))
      << "the save's own temporary file is gone";
}

// The base is the user's choice, not a name of the program's: a file there is
// an error, never moved aside.
TEST_F(ArquivoDeHistorico, SaveBelowABaseThatIsAFileFails) {
  // A plain file named base, so creating the history folder below it must fail.
  const fs::path base = raiz_ / "base";
  escrever(base, "not a folder");
  auto r = gravar_historico({base, "historico"}, "ab", com_registros(1), kAgora);
  ASSERT_FALSE(r);
  // The failure carries a nonzero error code.
  EXPECT_NE(r.erro().codigo, 0u);
  EXPECT_EQ(ler(base), "not a folder");
}

// Both before the folder exists and after it exists without the file, loading gives an empty
// history. That history serializes as empty strings and an empty record list.
TEST_F(ArquivoDeHistorico, MissingFolderOrFileLoadsEmpty) {
  EXPECT_EQ(carregar_historico(historicos_, "ab"), Historico{});
  fs::create_directories(pasta_);
  EXPECT_EQ(carregar_historico(historicos_, "ab"), Historico{});
  EXPECT_EQ(historico_para_json(carregar_historico(historicos_, "ab")),
            R"({"modelo":"","serie":"","registros":[]})");
}

// Compact output: no spaces or line breaks, every summary field present with absent ones as null,
// and a negative temperature written with its sign.
TEST(HistoricoParaJson, IsCompact) {
  Historico h;
  h.modelo = "M \"1\"";
  h.serie = "S";
  h.registros.push_back({5, Estado::atencao, resumo(2, -4)});
  EXPECT_EQ(historico_para_json(h),
            R"({"modelo":"M \"1\"","serie":"S","registros":[{"quando":5,"estado":"atencao",)"
            R"("resumo":{"realocados":2,"pendentes":null,"ilegiveis":null,"nao_corrigidos":null,)"
            R"("erros_de_cabo":null,"erros_de_midia":null,"temperatura":-4,"horas":null,)"
            R"("vida_restante":null,"gravados":null}}]})");
}

// A well-formed history, with `registro` as its only record.
std::string arquivo_com(std::string_view registro) {
  // Wraps one record text in valid model and serial members, so each fault case changes only the
  // record.
  return R"({"modelo":"M","serie":"S","registros":[)" + std::string(registro) + "]}";
}

// Any fault, even inside a member the loader skips, makes the load return an empty history rather
// than the parts that did parse.
TEST_F(ArquivoDeHistorico, LoaderRejectsTheWholeFileForAnyFault) {
  // A minimal valid record with an empty summary object, loaded first to show the file itself is
  // accepted.
  const std::string bom = arquivo_com(R"({"quando":1,"estado":"bom","resumo":{}})");
  // Faults covered: empty text, bytes before the object, trailing text, truncation, wrong top
  // types, duplicate keys, missing or null members, malformed escapes and raw bytes, comments,
  // trailing commas, leading zeros, bad literals, non-integer, negative or out-of-range numbers,
  // unknown or wrong-typed states, arrays of the wrong length, and nesting that is wrong or never
  // closes. History arrays must have three elements, record arrays three and summary arrays ten; a
  // state object needs exactly one key with a null value.
  const std::string casos[] = {
      "",
      "\xEF\xBB\xBF" + bom,
      bom + " x",
      bom.substr(0, bom.size() - 1),
      "\"texto\"",
      "42",
      R"({"modelo":"M","modelo":"M","serie":"S","registros":[]})",
      R"({"modelo":"M","registros":[]})",
      R"({"modelo":null,"serie":"S","registros":[]})",
      R"({"modelo":"M","serie":5,"registros":[]})",
      R"({"modelo":"M","serie":"S","registros":null})",
      R"({"modelo":"M","serie":"S","registros":{}})",
      R"(["M","S"])",
      R"(["M","S",[],1])",
      R"({"modelo":"M\u00","serie":"S","registros":[]})",
      R"({"modelo":"M\ud800","serie":"S","registros":[]})",
      R"({"modelo":"M\udc00\ud800","serie":"S","registros":[]})",
      "{\"modelo\":\"M\xC3\",\"serie\":\"S\",\"registros\":[]}",
      "{\"modelo\":\"M\xED\xA0\x80\",\"serie\":\"S\",\"registros\":[]}",
      "{\"modelo\":\"M\x01\",\"serie\":\"S\",\"registros\":[]}",
      R"({"modelo":"M","serie":"S","registros":[]} // nota)",
      R"({"modelo":"M","serie":"S","registros":[],})",
      R"({"modelo":"M","serie":"S","x":01,"registros":[]})",
      R"({"modelo":"M","serie":"S","x":tru,"registros":[]})",
      arquivo_com(R"({"quando":1,"estado":"bom"})"),
      arquivo_com(R"({"quando":1,"quando":1,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"horas":1,"horas":1}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":null})"),
      arquivo_com(R"([1,"bom"])"),
      arquivo_com(R"({"quando":1.5,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":1.0,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":1e3,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":-1,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":-0,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":18446744073709551616,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":"1","estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":null,"estado":"bom","resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":"Bom","resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":"otimo","resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":1,"resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":null,"resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":{"bom":0},"resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":{"bom":null,"atencao":null},"resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":{},"resumo":{}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"vida_restante":256}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"vida_restante":-1}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"temperatura":2147483648}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"temperatura":-2147483649}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"realocados":-1}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":{"horas":true}})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":[1,2,3,4,5,6,7,8,9]})"),
      arquivo_com(R"({"quando":1,"estado":"bom","resumo":[1,2,3,4,5,6,7,8,9,10,11]})"),
      arquivo_com(
          R"({"quando":1,"estado":"bom","resumo":{}},{"quando":2,"estado":"mau","resumo":{}})"),
      std::string(100000, '[') + std::string(100000, ']'),
      R"({"modelo":"M","serie":"S","registros":[],"x":)" + std::string(100000, '[') +
          std::string(99999, ']') + "}",
      R"({"modelo":"M","serie":"S","registros":[],"x":[{"a":1]}})",
      R"({"modelo":"M","serie":"S","registros":[],"x":{"a":1,}})",
      R"({"modelo":"M","serie":"S","registros":[],"x":{"a" 1}})",
      R"({"modelo":"M","serie":"S","registros":[],"x":{1:1}})",
      R"({"modelo":"M","serie":"S","registros":[],"x":[1 2]})",
  };
  // The folder is created and the good file shown to load before each case overwrites it.
  fs::create_directories(pasta_);
  escrever(arquivo(), bom);
  ASSERT_EQ(carregar_historico(historicos_, "0123456789abcdef").registros.size(), 1u);
  // Each case overwrites the same file, so every case loads alone.
  for (const std::string& texto : casos) {
    // Only the first 200 characters are traced, since some cases are about 200000 bytes long.
    SCOPED_TRACE(texto.substr(0, 200));
    escrever(arquivo(), texto);
    EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef"), Historico{});
  }
}

// Accepted forms: whitespace around the text, members in any order, unknown members of any type,
// duplicated unknown keys, array forms of history, record and summary, the one-key state object,
// unicode escapes and both number extremes.
TEST_F(ArquivoDeHistorico, LoaderAcceptsEveryAllowedForm) {
  Historico um;
  um.modelo = "M";
  um.serie = "S";
  um.registros.push_back({7, Estado::atencao, resumo(3, std::nullopt)});
  // The same record with the golden's extreme summary and the maximum time.
  Historico extremos = um;
  extremos.registros[0].quando = kU64Max;
  extremos.registros[0].resumo = historico_do_golden().registros[1].resumo;
  Historico sem_registros = um;
  sem_registros.registros.clear();
  // 100000 levels of arrays holding objects, closed in matching order, as the value of an unknown
  // member, so depth alone is no fault.
  std::string profundo;
  for (int i = 0; i < 100000; ++i) profundo += R"([{"a":)";
  profundo += "null";
  for (int i = 0; i < 100000; ++i) profundo += "}]";

  const std::pair<std::string, Historico> casos[] = {
      {" \t\r\n" + arquivo_com(R"({"quando":7,"estado":"atencao","resumo":{"realocados":3}})") +
           " \r\n\t ",
       um},
      {R"({"registros":[{"resumo":{"realocados":3,"horas":null},"estado":"atencao","quando":7}],)"
       R"("serie":"S","modelo":"M"})",
       um},
      {R"({"x":{"a":[1,-2.5e+3,{"b":null}],"c":true},"x":"de novo","modelo":"M","serie":"S",)"
       R"("registros":[{"quando":7,"y":false,"estado":"atencao","resumo":{"z":[],"realocados":3}}]})",
       um},
      {arquivo_com(R"({"quando":7,"estado":{ "atencao" : null },"resumo":{"realocados":3}})"), um},
      {R"(["M","S",[[7,"atencao",[3,null,null,null,null,null,null,null,null,null]]]])", um},
      {R"({"modelo":"\u004d","serie":"\u0053","registros":[[7,{"atencao":null},{"realocados":3}]]})",
       um},
      {arquivo_com(
           R"({"quando":18446744073709551615,"estado":"atencao","resumo":[18446744073709551615,)"
           R"(1,2,3,4,5,-2147483648,6,255,7]})"),
       extremos},
      {R"({"modelo":"M","serie":"S","registros":[]})", sem_registros},
      // A skipped value may nest as deep as it likes.
      {R"({"modelo":"M","serie":"S","registros":[],"x":)" + profundo + "}", sem_registros},
  };
  // Each case overwrites the file and must load to its expected history.
  fs::create_directories(pasta_);
  for (const auto& [texto, esperado] : casos) {
    SCOPED_TRACE(texto);
    escrever(arquivo(), texto);
    EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef"), esperado);
  }

  escrever(arquivo(), R"({"modelo":"\u00e9\ud83d\ude00\/\"","serie":"","registros":[]})");
  EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef").modelo,
            "\xc3\xa9\xf0\x9f\x98\x80/\"");
}

// Starting from an empty history, the disk's model and serial are copied in, and the reading
// becomes the first record with the given time.
TEST(RegistrarLeitura, FirstReadingCreatesTheFirstRecord) {
  Historico h;
  registrar_leitura(h, disco("Novo", "N9"), Estado::bom, resumo(0), 1700000000);
  EXPECT_EQ(h.modelo, "Novo");
  EXPECT_EQ(h.serie, "N9");
  ASSERT_EQ(h.registros.size(), 1u);
  EXPECT_EQ(h.registros[0], (Registro{1700000000, Estado::bom, resumo(0)}));
}

// A reading replaces the last record only when there are at least two records, the last is on the
// reading's day, and the state and the reallocated count match. Temperature, horas and gravados
// may differ.
TEST(RegistrarLeitura, SameDayRule) {
  // A record from the day before, so the two-record cases have an earlier record to keep.
  const Registro ontem{kMeiaNoite - kDia, Estado::bom, resumo(1)};
  struct Caso {
    const char* nome;
    std::vector<Registro> antes;
    Estado estado;
    Resumo novo;
    uint64_t agora;
    bool renova;
  };
  // Differs from resumo(1) only in temperature, horas and gravados; the record is still renewed.
  Resumo mais_quente = resumo(1, 50);
  mais_quente.horas = 999;
  mais_quente.gravados = 12345;
  const Caso casos[] = {
      {"a single record is never overwritten",
       {{kMeiaNoite, Estado::bom, resumo(1)}},
       Estado::bom,
       resumo(1),
       kMeiaNoite + 10,
       false},
      {"same state and counters, same day",
       {ontem, {kMeiaNoite, Estado::bom, resumo(1)}},
       Estado::bom,
       mais_quente,
       kMeiaNoite + kDia - 1,
       true},
      {"one second each side of midnight",
       {ontem, {kMeiaNoite - 1, Estado::bom, resumo(1)}},
       Estado::bom,
       resumo(1),
       kMeiaNoite + 1,
       false},
      {"a counter absent before and now 0",
       {ontem, {kMeiaNoite, Estado::bom, resumo(std::nullopt)}},
       Estado::bom,
       resumo(0),
       kMeiaNoite + 1,
       false},
      {"a new state",
       {ontem, {kMeiaNoite, Estado::bom, resumo(1)}},
       Estado::atencao,
       resumo(1),
       kMeiaNoite + 1,
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Historico h;
    h.registros = c.antes;
    registrar_leitura(h, disco(), c.estado, c.novo, c.agora);
    Registro novo{c.agora, c.estado, c.novo};
    // Expected: the last record replaced by the reading when renewing, else the reading appended.
    std::vector<Registro> esperado = c.antes;
    if (c.renova) {
      esperado.back() = novo;
    } else {
      esperado.push_back(novo);
    }
    EXPECT_EQ(h.registros, esperado);
  }
}

// At 400 or 450 records the size holds: the first record stays, the second is dropped, the rest
// shift down one and the reading is appended at the end.
TEST(RegistrarLeitura, AFullHistoryDropsItsSecondRecord) {
  for (size_t tamanho : {size_t{400}, size_t{450}}) {
    SCOPED_TRACE(tamanho);
    Historico h = com_registros(tamanho);
    const Historico antes = h;
    Registro novo{tamanho * kDia, Estado::critico, resumo(9999)};
    registrar_leitura(h, disco(), novo.estado, novo.resumo, novo.quando);
    ASSERT_EQ(h.registros.size(), tamanho);
    EXPECT_EQ(h.registros.front(), antes.registros[0]);
    EXPECT_EQ(h.registros[1], antes.registros[2]);
    EXPECT_EQ(h.registros.back(), novo);
  }
  // At 399 nothing is dropped: the history grows to 400 and record 1 is still the one at one day.
  Historico h = com_registros(399);
  registrar_leitura(h, disco(), Estado::critico, resumo(9999), 400 * kDia);
  EXPECT_EQ(h.registros.size(), 400u);
  EXPECT_EQ(h.registros[1].quando, kDia);
}

// Opening with no folder gives an empty history. The recording creates the folder and file, and
// the in-memory history matches what is loaded back.
TEST_F(ArquivoDeHistorico, RecordingCreatesTheFolderAndTheFile) {
  auto aberto = abrir_historico(historicos_, "0123456789abcdef", 1700000000);
  EXPECT_TRUE(aberto.historico().registros.empty());
  // The record takes the time given to abrir_historico; gravar_leitura takes no time of its own.
  ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));
  Historico esperado;
  esperado.modelo = "Modelo";
  esperado.serie = "S1";
  esperado.registros.push_back({1700000000, Estado::bom, resumo(0)});
  EXPECT_EQ(aberto.historico(), esperado);
  EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef"), esperado);
}

// A half-written file fails to load, so opening starts empty. The recording renames the broken
// file to .invalido- plus the opening time instead of overwriting it.
TEST_F(ArquivoDeHistorico, ATruncatedFileIsMovedAsideNotReplaced) {
  ASSERT_TRUE(gravar_historico(historicos_, "0123456789abcdef", com_registros(5), kAgora));
  std::string inteiro = ler(arquivo());
  std::string truncado = inteiro.substr(0, inteiro.size() / 2);
  escrever(arquivo(), truncado);

  auto aberto = abrir_historico(historicos_, "0123456789abcdef", 1700000000);
  EXPECT_TRUE(aberto.historico().registros.empty());
  ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));

  EXPECT_EQ(nomes_na_pasta(),
            (std::vector<std::string>{"disco-0123456789abcdef.json",
                                      "disco-0123456789abcdef.json.invalido-1700000000",
                                      "disco-0123456789abcdef.json.lock"}));
  // The set-aside copy keeps the truncated bytes.
  EXPECT_EQ(ler(pasta_ / "disco-0123456789abcdef.json.invalido-1700000000"), truncado);
  EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef").registros.size(), 1u);
}

// The result of `f` run by a user who cannot read a file of mode 0000: this
// process, unless it is root, else a child process that becomes nobody, to
// whom the tree below `raiz` is first given, as their own.
int sem_direitos_de_leitura(const fs::path& raiz, const std::function<int()>& f) {
  // A non-root caller runs f in its own process, because it already cannot read a mode-0000 file.
  if (::geteuid() != 0) return f();
  constexpr uid_t kNinguem = 65534;
  // The root and everything below are given to that user without following links, so the child
  // owns the folder it must write into.
  EXPECT_EQ(::lchown(raiz.c_str(), kNinguem, kNinguem), 0);
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    EXPECT_EQ(::lchown(e.path().c_str(), kNinguem, kNinguem), 0) << e.path();
  }
  // The child drops supplementary groups, then the group, then the user; the user goes last, since
  // without it the group can no longer be changed. Exit 100 marks a failed drop.
  const pid_t filho = ::fork();
  if (filho == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0) {
      ::_exit(100);
    }
    ::_exit(f());
  }
  int estado = 0;
  // -1 for a failed fork, a failed wait or an abnormal exit; otherwise the child's exit code,
  // which keeps only the low 8 bits of f's result.
  if (filho < 0 || ::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado)) return -1;
  return WEXITSTATUS(estado);
}

// A history the person may not read is set aside as it is, never replaced
// unread, and the reading is recorded in a new one.
TEST_F(ArquivoDeHistorico, AFileThePersonMayNotReadIsSetAsideAsItIs) {
  // A saved history made unreadable with mode 0000, then recorded by a user who cannot read it.
  ASSERT_TRUE(gravar_historico(historicos_, "0123456789abcdef", com_registros(3), kAgora));
  const std::string antes = ler(arquivo());
  fs::permissions(arquivo(), fs::perms::none);
  // Inside the run, 101 means the in-memory history did not hold just the one new record; a failed
  // recording returns its error code.
  const int codigo = sem_direitos_de_leitura(raiz_, [&] {
    auto aberto = abrir_historico(historicos_, "0123456789abcdef", 1700000000);
    auto r = aberto.gravar_leitura(disco(), Estado::bom, resumo(0));
    if (aberto.historico().registros.size() != 1) return 101;
    return r ? 0 : static_cast<int>(r.erro().codigo);
  });
  EXPECT_EQ(codigo, 0);
  const fs::path de_lado = pasta_ / "disco-0123456789abcdef.json.invalido-1700000000";
  // The set-aside entry keeps mode 0000, so it was renamed, not copied.
  EXPECT_EQ(fs::symlink_status(de_lado).permissions(), fs::perms::none);
  // Owner read is given back only so the test can compare the bytes.
  fs::permissions(de_lado, fs::perms::owner_read);
  EXPECT_EQ(ler(de_lado), antes);
  // Read by the person whose history it is: root's own run reads only in a folder of root's.
  EXPECT_EQ(sem_direitos_de_leitura(
                raiz_,
                [&] {
                  return static_cast<int>(
                      carregar_historico(historicos_, "0123456789abcdef").registros.size());
                }),
            1);
  EXPECT_EQ(nomes_na_pasta(),
            (std::vector<std::string>{"disco-0123456789abcdef.json",
                                      "disco-0123456789abcdef.json.invalido-1700000000",
                                      "disco-0123456789abcdef.json.lock"}));
}

// Anyone who can write into the data folder can plant these as the history.
// None is read (a pipe would block the reader for ever, /dev/zero fill its
// memory); each is moved aside unfollowed, as an invalid history.
TEST_F(ArquivoDeHistorico, PlantedFilesAsTheHistoryAreSetAsideUnread) {
  // A link target outside the history folder; only the valid-history case puts a file there.
  const fs::path alvo = raiz_ / "alvo";
  const struct {
    const char* nome;
    std::function<void(const fs::path&)> plantar;
  } casos[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to a valid history",
       [&](const fs::path& p) {
         // A valid history is saved in a sibling folder and moved to alvo, so a link to it would
         // load if the loader followed it.
         ASSERT_TRUE(gravar_historico({raiz_, "outra"}, "alvo", com_registros(2), kAgora));
         fs::rename(caminho_do_historico(raiz_ / "outra", "alvo"), alvo);
         fs::create_symlink(alvo, p);
       }},
      {"a file larger than the bound",
       [](const fs::path& p) {
         // An empty file grown to one byte past kTamanhoMaximoDoHistorico, so it fails on size
         // alone.
         escrever(p, "");
         fs::resize_file(p, kTamanhoMaximoDoHistorico + 1);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "dentro"); }},
  };
  // Each case starts from a new history folder and no alvo.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(pasta_);
    fs::remove(alvo);
    fs::create_directories(pasta_);
    c.plantar(arquivo());
    // The planted type, read without following links, to compare with the set-aside entry.
    const fs::file_type tipo = fs::symlink_status(arquivo()).type();
    // Target bytes, kept to show the recording leaves the target untouched.
    std::string conteudo_do_alvo = fs::exists(alvo) ? ler(alvo) : "";

    // Loading alone returns empty; it must neither block on the pipe nor fill memory.
    EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef"), Historico{});
    auto aberto = abrir_historico(historicos_, "0123456789abcdef", kAgora);
    EXPECT_TRUE(aberto.historico().registros.empty());
    ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));

    fs::path de_lado = pasta_ / "disco-0123456789abcdef.json.invalido-1700000000";
    // The set-aside entry has the planted type, so it was moved unfollowed; the history is now a
    // regular file holding the one reading.
    EXPECT_EQ(fs::symlink_status(de_lado).type(), tipo);
    EXPECT_EQ(fs::symlink_status(arquivo()).type(), fs::file_type::regular);
    EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef").registros.size(), 1u);
    if (!conteudo_do_alvo.empty()) {
      EXPECT_EQ(ler(alvo), conteudo_do_alvo);
    }
  }
}

// A taken set-aside name is never reused: the first goes to the bare name, the second to -2, and
// with -3 planted the third skips to -4.
TEST_F(ArquivoDeHistorico, SettingAsideNeverReplacesAnEarlierFile) {
  const std::string base = "disco-0123456789abcdef.json.invalido-1700000000";
  fs::create_directories(pasta_);
  escrever(pasta_ / (base + "-3"), "planted");
  for (std::string invalido : {"first", "second", "third"}) {
    escrever(arquivo(), invalido);
    auto aberto = abrir_historico(historicos_, "0123456789abcdef", kAgora);
    ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0))) << invalido;
  }
  EXPECT_EQ(ler(pasta_ / base), "first");
  EXPECT_EQ(ler(pasta_ / (base + "-2")), "second");
  EXPECT_EQ(ler(pasta_ / (base + "-3")), "planted");
  EXPECT_EQ(ler(pasta_ / (base + "-4")), "third");
}

// A link planted as the name a save used to write through must not lead it
// anywhere: the temporary name is never opened.
TEST_F(ArquivoDeHistorico, ALinkPlantedAsTheOldTemporaryNameIsNeverWrittenThrough) {
  // alvo lies outside the history folder; a save following the link at the .tmp name would
  // overwrite it.
  const fs::path alvo = raiz_ / "alvo";
  fs::create_directories(pasta_);
  escrever(alvo, "target");
  fs::path link = arquivo();
  link += ".tmp";
  fs::create_symlink(alvo, link);

  auto aberto = abrir_historico(historicos_, "0123456789abcdef", 1700000000);
  EXPECT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));
  // The target keeps its bytes and the link is still a link, while the history itself was saved.
  EXPECT_EQ(ler(alvo), "target");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(arquivo()));
}

// Planted as the lock file, any of these would stop every later reading of the
// disk from being recorded; each is moved aside unfollowed, and the lock is
// taken on a file of its own.
TEST_F(ArquivoDeHistorico, PlantedLocksAreSetAsideAndTheReadingRecorded) {
  const fs::path alvo = raiz_ / "alvo";
  const struct {
    const char* nome;
    std::function<void(const fs::path&)> plantar;
  } casos[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "dentro"); }},
      {"a link", [&](const fs::path& p) { fs::create_symlink(alvo, p); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    escrever(alvo, "target");
    // The lock path is the history path plus .lock.
    fs::path trava = arquivo();
    trava += ".lock";
    c.plantar(trava);
    const fs::file_type tipo = fs::symlink_status(trava).type();

    auto aberto = abrir_historico(historicos_, "0123456789abcdef", kAgora);
    ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));

    // The planted lock is renamed with the same .invalido- suffix and keeps its type, and a
    // regular lock file takes its place.
    EXPECT_EQ(
        fs::symlink_status(pasta_ / "disco-0123456789abcdef.json.lock.invalido-1700000000").type(),
        tipo);
    EXPECT_EQ(fs::symlink_status(trava).type(), fs::file_type::regular);
    EXPECT_EQ(carregar_historico(historicos_, "0123456789abcdef").registros.size(), 1u);
    EXPECT_EQ(ler(alvo), "target");
  }
}

// A writer that dies between making its temporary file and renaming it leaves
// the file behind; the disk's next recording removes those of that disk only.
TEST_F(ArquivoDeHistorico, LeftoverTemporariesOfTheDiskGoAtItsNextRecording) {
  // Leftovers are the history name, a dot, exactly 16 lowercase hexadecimal digits and .tmp.
  const std::string base = "disco-0123456789abcdef.json";
  const std::vector<std::string> deixados = {
      base + ".0123456789abcdef.tmp",
      base + ".00000000deadbeef.tmp",
  };
  // Each kept name breaks one part of that pattern: another disk, uppercase digits, fifteen or
  // seventeen digits, a non-hex letter, an extra suffix, or no digits at all.
  const std::vector<std::string> mantidos = {
      "disco-fedcba9876543210.json.0123456789abcdef.tmp",  // another disk's
      base + ".0123456789ABCDEF.tmp",
      base + ".0123456789abcde.tmp",
      base + ".0123456789abcdefa.tmp",
      base + ".0123456789abcdeg.tmp",
      base + ".0123456789abcdef.tmp.x",
      base + ".tmp",
  };
  fs::create_directories(pasta_);
  for (const auto& nome : deixados) escrever(pasta_ / nome, "{");
  for (const auto& nome : mantidos) escrever(pasta_ / nome, "{");

  auto aberto = abrir_historico(historicos_, "0123456789abcdef", 1700000000);
  ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));

  // After recording, only the kept names, the history and its lock remain.
  std::vector<std::string> esperados = mantidos;
  esperados.push_back(base);
  esperados.push_back(base + ".lock");
  std::ranges::sort(esperados);
  EXPECT_EQ(nomes_na_pasta(), esperados);
}

// Every name in `pasta`, the folder itself as ".", with its type, mode and
// owner and, for a file, its bytes.
std::map<std::string, std::string> retrato(const fs::path& pasta) {
  // The value joins the raw st_mode, type and permission bits together, with the owner id and, for
  // regular files only, the content.
  std::map<std::string, std::string> r;
  auto retratar = [&](const std::string& nome, const fs::path& caminho) {
    struct stat info {};
    // lstat describes a link itself, so a planted link is pictured as a link and never through its
    // target.
    EXPECT_EQ(::lstat(caminho.c_str(), &info), 0) << caminho;
    r[nome] = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " +
              (S_ISREG(info.st_mode) ? ler(caminho) : "");
  };
  retratar(".", pasta);
  for (const auto& e : fs::directory_iterator(pasta)) retratar(e.path().filename(), e.path());
  return r;
}

// Whoever may write above the history folder can plant a link of theirs at
// one of the program's own names, to lead a recording (root's, perhaps) into
// a folder of someone else's, or a file or pipe there to stop it. Nothing is
// read through the link, nothing outside is written, renamed or removed: what
// was planted is moved aside and the reading recorded in a folder of the
// program's own. (Only root can make a link that is someone else's.)
TEST_F(ArquivoDeHistorico, APlantedItemAtAFolderNameIsSetAsideAndNothingOutsideChanges) {
  // lugar is three levels below base; each case plants something at one of those levels.
  const fs::path base = raiz_ / "base";
  const arquivos::PastaPropria lugar{base, "Talvenor/Kestrune/historico"};
  const fs::path alvo = raiz_ / "alvo";
  const std::string id = "0123456789abcdef";
  const bool root = ::geteuid() == 0;
  // A link to alvo whose owner is changed away from the running user.
  auto ligar = [&](const fs::path& p) {
    fs::create_symlink(alvo, p);
    ASSERT_EQ(::lchown(p.c_str(), 65534, 65534), 0);
  };
  const struct {
    const char* onde;
    std::function<void(const fs::path&)> plantar;
  } casos[] = {
      {"Talvenor", ligar},
      {"Talvenor/Kestrune", ligar},
      {"Talvenor/Kestrune/historico", ligar},
      {"Talvenor/Kestrune/historico", [](const fs::path& p) { escrever(p, "x"); }},
      {"Talvenor/Kestrune", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& c : casos) {
    // target<decltype(ligar)>() is non-null only for the cases holding ligar, which need root to
    // change the link's owner.
    if (c.plantar.target<decltype(ligar)>() && !root) continue;
    fs::remove_all(base);
    fs::remove_all(alvo);
    // What a recording through the link would read, replace, lock and clean up.
    ASSERT_TRUE(gravar_historico({raiz_, "alvo"}, id, com_registros(2), kAgora));
    // A leftover matching the cleanup pattern, which a recording through the link would remove.
    escrever(alvo / ("disco-" + id + ".json.0123456789abcdef.tmp"), "{");
    // Fixed modes, so the before and after snapshots differ only by what the recording itself
    // changed.
    for (const auto& e : fs::directory_iterator(alvo)) fs::permissions(e.path(), fs::perms(0644));
    fs::permissions(alvo, fs::perms(0755));
    const auto antes = retrato(alvo);
    const fs::path plantado = base / c.onde;
    fs::create_directories(plantado.parent_path());
    c.plantar(plantado);
    const fs::file_type tipo = fs::symlink_status(plantado).type();
    // The trace shows the level and the planted type as a number.
    SCOPED_TRACE(c.onde + (" " + std::to_string(static_cast<int>(tipo))));

    EXPECT_EQ(carregar_historico(lugar, id), Historico{}) << "nothing is read through a link";
    auto aberto = abrir_historico(lugar, id, kAgora);
    EXPECT_TRUE(aberto.historico().registros.empty());
    ASSERT_TRUE(aberto.gravar_leitura(disco(), Estado::bom, resumo(0)));

    // alvo and every entry in it keep their modes, owners and bytes.
    EXPECT_EQ(retrato(alvo), antes);
    fs::path de_lado = plantado;
    de_lado += ".invalido-1700000000";
    EXPECT_EQ(fs::symlink_status(de_lado).type(), tipo);
    // The name is now a real directory with owner-only rights, made by the recording.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(plantado)));
    EXPECT_EQ(fs::status(plantado).permissions(), fs::perms::owner_all);
    EXPECT_EQ(carregar_historico(lugar, id).registros.size(), 1u);
  }
}

// Two threads each open and record 25 times on one disk. All 50 records survive only if no save
// overwrites a record the other thread made after this one opened.
TEST_F(ArquivoDeHistorico, TwoThreadsUpdatingOneDiskKeepEveryReading) {
  constexpr int kPorLinha = 25;
  auto atualizar = [&](uint64_t base) {
    for (int i = 0; i < kPorLinha; ++i) {
      // Same time for every open, so all readings fall on one day; only the distinct counters keep
      // them from renewing each other.
      auto aberto = abrir_historico(historicos_, "0123456789abcdef", kMeiaNoite);
      // Distinct counters, so every reading is a record of its own.
      aberto.gravar_leitura(disco(), Estado::bom, resumo(base + i));
    }
  };
  // Bases 0 and 1000 keep the threads' counters apart, and 50 records stay below the 400 at which
  // the second record is dropped.
  std::thread a(atualizar, 0);
  std::thread b(atualizar, 1000);
  a.join();
  b.join();
  Historico h = carregar_historico(historicos_, "0123456789abcdef");
  EXPECT_EQ(h.registros.size(), 2u * kPorLinha);
}

}  // namespace
}  // namespace saude
