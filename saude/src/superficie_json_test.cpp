/*
 * Checks the JSON form of the surface test's output. resultado_para_json and progresso_para_json
 * must write compact text with their keys in a fixed order. resultado_de_texto must read that text
 * back, either as an object or as a 13-element array in field order, and refuse malformed input
 * with a message that names the cause. The example result and its expected text are shared by the
 * writing and reading tests, so changing one means changing the other. The helper com derives
 * variant texts by replacing or removing a single key of that example.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "saude/superficie.hpp"

namespace saude {
namespace {

using nlohmann::json;

// Every field gets a non-default value so a dropped or renamed key shows up. tamanho is the
// largest uint64 value, which the expected text holds digit for digit, so it must not pass through
// a double on the way out or back.
Resultado resultado_de_exemplo() {
  Resultado r;
  r.modo = ModoTeste::completo;
  r.tamanho = 18446744073709551615u;
  r.lidos = 3145728;
  r.blocos = 3;
  r.lentos = 1;
  r.muito_lentos = 0;
  r.erros = 1;
  r.posicoes_com_erro = {1048576};
  r.cancelado = true;
  r.segundos = 0.1;
  r.velocidade_media = 31.45728;
  r.mapa = {EstadoBloco::erro, EstadoBloco::lenta, EstadoBloco::nao_lida, EstadoBloco::ok,
            EstadoBloco::muito_lenta};
  // The embedded quotes must come out escaped as \" and the accented letter unchanged, as
  // kJsonDoExemplo shows.
  r.conclusao = "1 trecho \"não\" leu";
  return r;
}

// No whitespace anywhere, keys in the order of Resultado's fields, and doubles in their short
// form, such as 0.1.
constexpr const char* kJsonDoExemplo =
    R"({"modo":"completo","tamanho":18446744073709551615,"lidos":3145728,"blocos":3,)"
    R"("lentos":1,"muito_lentos":0,"erros":1,"posicoes_com_erro":[1048576],"cancelado":true,)"
    R"("segundos":0.1,"velocidade_media":31.45728,)"
    R"("mapa":["erro","lenta","nao_lida","ok","muito_lenta"],"conclusao":"1 trecho \"não\" leu"})";

TEST(ResultadoJson, IsWrittenCompactWithEveryKeyInFieldOrder) {
  EXPECT_EQ(resultado_para_json(resultado_de_exemplo()), kJsonDoExemplo);
  Resultado vazio;
  // An infinite duration is written as null. The rest of this default Resultado shows each field's
  // default: modo rapido, zero counts, empty arrays and an empty conclusion.
  vazio.segundos = std::numeric_limits<double>::infinity();
  EXPECT_EQ(resultado_para_json(vazio),
            R"({"modo":"rapido","tamanho":0,"lidos":0,"blocos":0,"lentos":0,"muito_lentos":0,)"
            R"("erros":0,"posicoes_com_erro":[],"cancelado":false,"segundos":null,)"
            R"("velocidade_media":0,"mapa":[],"conclusao":""})");
}

TEST(ProgressoJson, IsWrittenCompactWithItsNineKeys) {
  // Aggregate order is lidos, total, blocos, lentos, muito_lentos, erros, segundos, velocidade,
  // mapa, matching the key order expected below.
  Progresso p{5, 12, 2, 0, 1, 0, 1.5, 3.25, {EstadoBloco::ok, EstadoBloco::nao_lida}};
  EXPECT_EQ(progresso_para_json(p),
            R"({"lidos":5,"total":12,"blocos":2,"lentos":0,"muito_lentos":1,"erros":0,)"
            R"("segundos":1.5,"velocidade":3.25,"mapa":["ok","nao_lida"]})");
}

TEST(ErroDoTesteJson, TagsTheCase) {
  std::string s;
  EscritorJson j(s);
  // escrever_tag_erro only adds the "erro" key: the caller opens and closes the object and may add
  // more fields after the tag.
  j.abrir_objeto();
  escrever_tag_erro(j, "abrir");
  j.campo_texto("mensagem", "m");
  j.fechar_objeto();
  EXPECT_EQ(s, R"({"erro":"abrir","mensagem":"m"})");
}

TEST(ResultadoDeJson, ReadsBackWhatWasWrittenAsAnObjectOrAnArray) {
  auto objeto = resultado_de_texto(kJsonDoExemplo);
  ASSERT_TRUE(objeto.ok()) << objeto.erro();
  EXPECT_EQ(objeto.valor(), resultado_de_exemplo());

  // Builds the array form by taking each key's value from the expected text in field order; the
  // reader assigns array elements to fields by position.
  json lista = json::array();
  for (const char* chave :
       {"modo", "tamanho", "lidos", "blocos", "lentos", "muito_lentos", "erros",
        "posicoes_com_erro", "cancelado", "segundos", "velocidade_media", "mapa", "conclusao"}) {
    lista.push_back(json::parse(kJsonDoExemplo)[chave]);
  }
  auto da_lista = resultado_de_texto(lista.dump());
  ASSERT_TRUE(da_lista.ok()) << da_lista.erro();
  EXPECT_EQ(da_lista.valor(), resultado_de_exemplo());
}

// The example with one member replaced (or removed, for a null value).
std::string com(std::string_view chave, const json& valor) {
  json j = json::parse(kJsonDoExemplo);
  // A discarded value marks removal, since null must stay available as a real value to test, as
  // the segundos case does.
  if (valor.is_discarded()) {
    j.erase(std::string(chave));
  } else {
    j[std::string(chave)] = valor;
  }
  return j.dump();
}

const json kSem = json::value_t::discarded;

TEST(ResultadoDeJson, AcceptsTheLooserFormsTheReaderAllows) {
  // Each case changes one key of an otherwise valid example, so a failure points at that one
  // relaxation.
  auto extra = resultado_de_texto(com("total", 12));
  ASSERT_TRUE(extra.ok()) << "a key that is not a field is ignored";

  auto inteiros = resultado_de_texto(com("segundos", 3));
  ASSERT_TRUE(inteiros.ok());
  EXPECT_EQ(inteiros.valor().segundos, 3.0);

  // A map cell may be a bare name or a one-key object whose value is null; both give the same
  // state.
  auto celulas = resultado_de_texto(com("mapa", json::parse(R"([{"ok":null},"erro"])")));
  ASSERT_TRUE(celulas.ok()) << celulas.erro();
  EXPECT_EQ(celulas.valor().mapa, (std::vector{EstadoBloco::ok, EstadoBloco::erro}));

  auto modo = resultado_de_texto(com("modo", json::parse(R"({"rapido":null})")));
  ASSERT_TRUE(modo.ok());
  EXPECT_EQ(modo.valor().modo, ModoTeste::rapido);
}

TEST(ResultadoDeJson, RefusesMalformedResultsWithATextThatSaysWhy) {
  // Each pair is an input text and the exact message expected. 18446744073709551616 is one past
  // the uint64 range, so it is parsed as floating point and reported as such. The two array cases
  // check both ends of the length rule: 1 element is too few, 14 too many.
  const std::pair<std::string, std::string> casos[] = {
      {com("conclusao", kSem), "missing field `conclusao`"},
      {com("mapa", kSem), "missing field `mapa`"},
      {R"({"lidos":1,"lidos":2})", "duplicate field `lidos`"},
      {com("lidos", -1), "invalid value: integer `-1`, expected u64"},
      {com("lidos", 1.5), "invalid type: floating point `1.5`, expected u64"},
      {com("lidos", json::parse("18446744073709551616")),
       "invalid type: floating point `18446744073709551616.0`, expected u64"},
      {com("blocos", "3"), R"(invalid type: string "3", expected u64)"},
      {com("posicoes_com_erro", json::parse("[1,-2]")),
       "invalid value: integer `-2`, expected u64"},
      {com("cancelado", 1), "invalid type: integer `1`, expected a boolean"},
      {com("segundos", nullptr), "invalid type: null, expected f64"},
      {com("conclusao", json::array()), "invalid type: sequence, expected a string"},
      {com("modo", "lento"), "unknown variant `lento`, expected `rapido` or `completo`"},
      {com("mapa", json::parse(R"(["bom"])")),
       "unknown variant `bom`, expected one of `nao_lida`, `ok`, `lenta`, `muito_lenta`, `erro`"},
      {com("mapa", json::parse(R"([{"ok":1}])")), "invalid type: integer `1`, expected unit"},
      {com("mapa", json::parse(R"([{"ok":null,"erro":null}])")),
       "invalid value: map, expected map with a single key"},
      {com("mapa", json::parse("[4]")), "invalid type: integer `4`, expected string or map"},
      {com("mapa", json::object()), "invalid type: map, expected a sequence"},
      {json::array({"completo"}).dump(),
       "invalid length 1, expected struct Resultado with 13 elements"},
      {json(std::vector<int>(14)).dump(), "invalid length 14, expected fewer elements in array"},
      {R"("teste")", R"(invalid type: string "teste", expected struct Resultado)"},
  };
  for (const auto& [texto, erro] : casos) {
    SCOPED_TRACE(texto);
    auto r = resultado_de_texto(texto);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), erro);
  }
}

TEST(ResultadoDeJson, AWrongValueIsReportedBeforeAMissingKey) {
  // Only two keys are present, yet the bad tamanho is reported rather than the first missing key,
  // so values are checked as they are read and the missing-key check comes afterwards.
  auto r = resultado_de_texto(R"({"modo":"completo","tamanho":-5})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "invalid value: integer `-5`, expected u64");
}

TEST(ResultadoDeJson, RepeatedKeysOutsideTheFieldsAreNoConcern) {
  json j = json::parse(kJsonDoExemplo);
  std::string texto = j.dump();
  // Inserting at index 1 places the repeated key right after the opening brace. Duplicates are
  // refused only for field names.
  texto.insert(1, R"("extra":1,"extra":2,)");
  EXPECT_TRUE(resultado_de_texto(texto).ok());
}

TEST(ResultadoDeJson, ReportsTextThatIsNotJson) {
  // Text cut off mid-object fails in the parser itself, before any field is examined.
  auto r = resultado_de_texto("{\"modo\":");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro().find("parse error"), std::string::npos) << r.erro();
}

}  // namespace
}  // namespace saude
