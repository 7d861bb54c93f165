/*
 * Checks the exact error texts the argument decoders produce, first through real commands and then
 * by calling each decoder directly. The first test sends bad arguments through the bench: a
 * malformed argument fails in decoding before any work, and a valid text is refused later as an
 * address. The rest build a Chamada over parsed JSON and probe the edge cases: u32 limits,
 * absent/null/empty text, byte payloads, the two forms of a test mode, and a surface-test result
 * given as an object or as a 13-element array.
 */
#include "comandos/decodificadores.hpp"

#include <gtest/gtest.h>

#include "comandos/apoio_test.hpp"

namespace app {
namespace {

using teste::Bancada;
using teste::err_texto;
using teste::PlataformaDeTeste;

struct CasoDeArgumento {
  std::string comando;
  std::string argumentos;
  // Empty means only the failure is checked. Text ending in ": " means only the frame is compared,
  // as a prefix.
  std::string erro;  // the whole error text
};

// Every case fails in decoding, so nothing runs: no disk is touched, no job starts.
TEST(Argumentos, CadaDecodificadorRespondeOTextoExato) {
  // "[1]" is not an object and reads as a missing key. Null under a required key is a type error.
  // 4294967296 is one above the u32 limit. 1.0 and 1e20 are floats, so they are type errors, not
  // value errors.
  const CasoDeArgumento casos[] = {
      {"historico", "{}",
       "invalid args `id` for command `historico`: command historico missing required key id"},
      {"historico", "[1]",
       "invalid args `id` for command `historico`: command historico missing required key id"},
      {"historico", R"({"id":null})",
       "invalid args `id` for command `historico`: invalid type: null, expected a string"},
      {"historico", R"({"id":12})",
       "invalid args `id` for command `historico`: invalid type: integer `12`, expected a string"},
      {"historico", R"({"id":{"a":1}})",
       "invalid args `id` for command `historico`: invalid type: map, expected a string"},
      {"testar", R"({"numero":-1,"modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid value: integer `-1`, expected u32"},
      {"testar", R"({"numero":4294967296,"modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid value: integer `4294967296`, expected "
       "u32"},
      {"testar", R"({"numero":1.0,"modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid type: floating point `1.0`, expected "
       "u32"},
      {"testar", R"({"numero":1e20,"modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid type: floating point "
       "`100000000000000000000.0`, expected u32"},
      {"testar", R"({"numero":"0","modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid type: string \"0\", expected u32"},
      {"testar", R"({"numero":[0],"modo":"rapido"})",
       "invalid args `numero` for command `testar`: invalid type: sequence, expected u32"},
      {"testar", R"({"modo":"rapido"})",
       "invalid args `numero` for command `testar`: command testar missing required key numero"},
      {"testar", R"({"numero":0})",
       "invalid args `modo` for command `testar`: command testar missing required key modo"},
      {"relatorio", R"({"numero":true})",
       "invalid args `numero` for command `relatorio`: invalid type: boolean `true`, expected u32"},
      {"relatorio", R"({"numero":0,"feitoPor":5})",
       "invalid args `feitoPor` for command `relatorio`: invalid type: integer `5`, expected a "
       "string"},
      {"relatorio", R"({"numero":0,"cliente":false})",
       "invalid args `cliente` for command `relatorio`: invalid type: boolean `false`, expected a "
       "string"},
      {"relatorio", R"({"numero":0,"teste":5})", "invalid args `teste` for command `relatorio`: "},
      {"aviso_ao_ligar", R"({"ligar":"true"})",
       "invalid args `ligar` for command `aviso_ao_ligar`: invalid type: string \"true\", expected "
       "a boolean"},
      {"aviso_ao_ligar", R"({"ligar":1})",
       "invalid args `ligar` for command `aviso_ao_ligar`: invalid type: integer `1`, expected a "
       "boolean"},
      {"aviso_ao_ligar", "{}",
       "invalid args `ligar` for command `aviso_ao_ligar`: command aviso_ao_ligar missing required "
       "key ligar"},
      {"definir_idioma", R"({"codigo":null})",
       "invalid args `codigo` for command `definir_idioma`: invalid type: null, expected a string"},
      {"abrir_link", R"({"url":["https://x"]})",
       "invalid args `url` for command `abrir_link`: invalid type: sequence, expected a string"},
      {"abrir_link", R"({"url":"a\"b\\c\n\t\u0001"})",
       ""},  // valid text: refused as an address, not as an argument
  };
  // A bare platform is enough because no case gets past decoding to the disk.
  PlataformaDeTeste maquina;
  Bancada bancada(maquina);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.comando + " " + caso.argumentos);
    Resposta r = bancada.chamar(caso.comando, caso.argumentos);
    EXPECT_FALSE(r.ok);
    // Picks how much of the error text to compare, according to the case's `erro` field.
    if (caso.erro.ends_with(": ")) {
      // The reason is the result reader's own; only the frame is ours.
      EXPECT_TRUE(nlohmann::json::parse(r.json).get<std::string>().starts_with(caso.erro))
          << r.json;
    } else if (!caso.erro.empty()) {
      EXPECT_EQ(r, err_texto(caso.erro));
    }
  }
  // Not even the valid abrir_link text reached the launcher, since the address check refused it.
  EXPECT_TRUE(bancada.lancador.abertos.empty());
}

TEST(Argumentos, OsLimitesDoU32SaoAceitos) {
  const std::pair<std::string, uint32_t> casos[] = {
      {"0", 0}, {"-0", 0}, {"4294967295", 4294967295u}};
  for (const auto& [numero, valor] : casos) {
    Argumentos args = nlohmann::json::parse(R"({"numero":)" + numero + "}");
    auto lido = decodificar_u32(Chamada{"testar", args}, "numero");
    ASSERT_TRUE(lido) << numero << ": " << lido.erro();
    EXPECT_EQ(lido.valor(), valor) << numero;
  }
}

TEST(Argumentos, TextoOpcionalDistingueAusenteNuloEVazio) {
  Argumentos args = nlohmann::json::parse(R"({"feitoPor":null,"vazio":""})");
  Chamada c{"relatorio", args};
  // Null and an absent key are both none, while the empty string stays a present "".
  EXPECT_EQ(decodificar_texto_opcional(c, "feitoPor").valor(), std::nullopt);
  EXPECT_EQ(decodificar_texto_opcional(c, "cliente").valor(), std::nullopt);
  EXPECT_EQ(decodificar_texto_opcional(c, "vazio").valor(), std::optional<std::string>(""));
}

// A byte payload is reported as such, not as a missing key.
TEST(Argumentos, UmaCargaDeBytesNaoTemChaves) {
  Argumentos bytes = std::vector<uint8_t>{1, 2, 3};
  Chamada c{"historico", bytes};
  EXPECT_EQ(
      decodificar_texto(c, "id").erro(),
      "invalid args `id` for command `historico`: command historico expected a value for key id "
      "but the IPC call used a bytes payload");
}

TEST(Argumentos, ModoAceitaONomeOuUmObjetoDeUmaChaveNula) {
  // Both the bare name and an object whose only key has a null value give the same mode.
  for (const char* forma : {R"({"modo":"completo"})", R"({"modo":{"completo":null}})"}) {
    Argumentos args = nlohmann::json::parse(forma);
    auto modo = decodificar_modo(Chamada{"testar", args}, "modo");
    ASSERT_TRUE(modo) << modo.erro();
    EXPECT_EQ(modo.valor(), saude::ModoTeste::completo);
  }
  Argumentos errado = nlohmann::json::parse(R"({"modo":"lento"})");
  auto modo = decodificar_modo(Chamada{"testar", errado}, "modo");
  ASSERT_FALSE(modo);
  // An unknown mode name fails with the reader's reason under the usual frame.
  EXPECT_TRUE(modo.erro().starts_with("invalid args `modo` for command `testar`: ")) << modo.erro();
}

TEST(Argumentos, TesteAceitaObjetoOuListaDeTrezeEExplicaOQueFalta) {
  // The object carries an extra "total" key and still equals the array form, so unknown fields are
  // accepted.
  const std::string objeto =
      R"({"modo":"rapido","tamanho":10,"lidos":10,"blocos":1,"lentos":0,"muito_lentos":0,"erros":0,)"
      R"("posicoes_com_erro":[],"cancelado":false,"segundos":1,"velocidade_media":0.5,"mapa":["ok"],)"
      R"("conclusao":"bom","total":7})";
  const std::string lista = R"(["rapido",10,10,1,0,0,0,[],false,1,0.5,["ok"],"bom"])";
  auto ler = [](const std::string& teste) {
    Argumentos args = nlohmann::json::parse(R"({"teste":)" + teste + "}");
    return decodificar_resultado(Chamada{"relatorio", args}, "teste");
  };
  auto de_objeto = ler(objeto);
  auto de_lista = ler(lista);
  ASSERT_TRUE(de_objeto) << de_objeto.erro();
  ASSERT_TRUE(de_lista) << de_lista.erro();
  EXPECT_EQ(de_objeto.valor(), de_lista.valor());
  EXPECT_EQ(ler("null").valor(), std::nullopt);

  auto j = nlohmann::json::parse(objeto);
  j.erase("mapa");
  // Removing a required field names that field in the reason.
  EXPECT_TRUE(ler(j.dump()).erro().starts_with(
      "invalid args `teste` for command `relatorio`: missing field `mapa`"));
  // Twelve or fourteen elements are both refused; the array must have exactly thirteen.
  EXPECT_EQ(ler(R"(["rapido",10,10,1,0,0,0,[],false,1,0.5,["ok"]])").erro(),
            "invalid args `teste` for command `relatorio`: invalid length 12, expected struct "
            "Resultado with 13 elements");
  EXPECT_EQ(ler(R"(["rapido",10,10,1,0,0,0,[],false,1,0.5,["ok"],"bom",1])").erro(),
            "invalid args `teste` for command `relatorio`: invalid length 14, expected fewer "
            "elements in array");
}

}  // namespace
}  // namespace app
