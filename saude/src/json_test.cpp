/*
 * Tests the JSON writer on exams, records and raw values, checking output against a golden file
 * and against an independent JSON parser. Two hand-built exams drive most tests: one fills every
 * NVMe field, with counters at their integer limits, and one has no data but does have a reason.
 * Each test builds its own output string, so the tests share no state apart from these builders.
 */
#include "saude/json.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace saude {
namespace {

constexpr u128 kU128Max = ~static_cast<u128>(0);

// The model mixes a quote, a tab, a backslash and two control bytes, so every escape path of the
// writer shows up in the golden file.
Exame exame_nvme_completo() {
  Exame e;
  e.disco = {.numero = 1,
             .id = "0123456789abcdef",
             .modelo = "Disco \"X\"\t\\ \x01\x1f",
             .serie = "S/N 7",
             .firmware = "",
             .barramento = Barramento::nvme,
             .tipo = TipoDisco::nvme,
             .rpm = std::nullopt,
             .bytes = 0,
             .letras = {"C:", "D:"},
             .sistema = true,
             .removivel = false};
  SaudeNvme n;
  n.aviso_critico = 8;
  n.temperatura = -5;
  n.reserva = 100;
  n.reserva_minima = 10;
  n.usado = 255;
  n.lidos = kU128Max;
  // 2^64, one more than any uint64_t can hold, so its digits depend on the upper half of the u128.
  n.gravados = static_cast<u128>(std::numeric_limits<uint64_t>::max()) + 1;
  n.ciclos = 3;
  // The largest uint32_t value.
  n.minutos_quente = 4294967295u;
  e.leitura.nvme = n;
  e.leitura.alerta_do_disco = false;
  e.diagnostico.estado = Estado::critico;
  e.diagnostico.frase = "Disco em estado crítico — copie já";
  e.diagnostico.achados = {{"nvme_so_leitura", Nivel::critico, "T", "E\nlinha", "F"}};
  e.diagnostico.copiar_agora = true;
  e.diagnostico.resumo.temperatura = -5;
  e.diagnostico.resumo.vida_restante = 0;
  Resumo antes;
  antes.realocados = 0;
  antes.temperatura = 40;
  e.anterior = Registro{1700000000, Estado::bom, antes};
  e.primeira = e.anterior;
  e.leituras = 2;
  e.piorou = true;
  return e;
}

// The reason and the attributes are set even though the state is sem_dados, so a test can see
// which of them reach the output.
Exame exame_sem_dados() {
  Exame e;
  e.disco.numero = 4294967295u;
  e.disco.id = "ffffffffffffffff";
  // Bytes above 0x7F are expected to pass through unescaped.
  e.disco.modelo = "USB \xe6\x97\xa5\xe6\x9c\xac";
  e.disco.barramento = Barramento::usb;
  e.disco.tipo = TipoDisco::desconhecido;
  e.disco.rpm = 7200;
  e.disco.removivel = true;
  e.leitura.motivo = Motivo{"motivo-abrir", "2"};
  e.leitura.sem_dados = "O Windows não deixou abrir o disco (erro 2).";
  // A raw value of 48 set bits tests a wide integer in an attribute.
  e.leitura.atributos = {
      {5, "Setores realocados", 100, 99, 10, 0xFFFFFFFFFFFFull, true, "1 setor"}};
  e.diagnostico.estado = Estado::sem_dados;
  return e;
}

std::string ler_arquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(ExamesParaJson, MatchesGoldenByteForByte) {
  std::string json = exames_para_json({exame_nvme_completo(), exame_sem_dados()});
  std::string esperado = ler_arquivo(KESTRUNE_FIXTURES "/exames_golden.json");
  while (!esperado.empty() && esperado.back() == '\n') esperado.pop_back();
  EXPECT_EQ(json, esperado);
  // On a mismatch, the actual output is written to the working directory, where it can be compared
  // with the golden file.
  if (json != esperado) std::ofstream("exames_golden.atual.json", std::ios::binary) << json;
}

TEST(ExamesParaJson, IsValidJsonWithEveryDigitAndNoMotivo) {
  std::string json = exames_para_json({exame_nvme_completo(), exame_sem_dados()});
  auto lido = nlohmann::json::parse(json);  // throws on malformed JSON
  ASSERT_EQ(lido.size(), 2u);
  EXPECT_EQ(lido[0]["disco"]["modelo"], "Disco \"X\"\t\\ \x01\x1f");
  EXPECT_EQ(lido[1]["disco"]["modelo"], "USB \xe6\x97\xa5\xe6\x9c\xac");
  // The second exam does carry a Motivo, yet no "motivo" key appears under "leitura".
  EXPECT_FALSE(lido[1]["leitura"].contains("motivo"));
  // These searches run on the raw text because nlohmann cannot hold integers above 64 bits
  // exactly; the trailing comma shows that no digits were cut off.
  EXPECT_NE(json.find("\"lidos\":340282366920938463463374607431768211455,"), std::string::npos);
  EXPECT_NE(json.find("\"gravados\":18446744073709551616,"), std::string::npos);
  EXPECT_NE(json.find("\"temperatura\":-5,"), std::string::npos);
  // Outside strings, the compact form allows no space, newline, tab or carriage return. A
  // backslash inside a string skips the next byte, so an escaped quote does not toggle em_texto.
  bool em_texto = false;
  for (size_t i = 0; i < json.size(); ++i) {
    if (em_texto && json[i] == '\\') {
      ++i;
    } else if (json[i] == '"') {
      em_texto = !em_texto;
    } else if (!em_texto) {
      ASSERT_EQ(std::string(" \n\t\r").find(json[i]), std::string::npos) << "blank at " << i;
    }
  }
}

// The key is there only for a reading that was not saved, after every field of the record.
TEST(ExamesParaJson, ASaveErrorIsTheLastKeyOnlyWhenThereIsOne) {
  Exame nao_gravado = exame_nvme_completo();
  nao_gravado.erro_ao_gravar = "Access is denied. (os error 5)";
  auto lido = nlohmann::json::parse(exames_para_json({nao_gravado, exame_nvme_completo()}));
  EXPECT_EQ(lido[0]["erro_ao_gravar"], "Access is denied. (os error 5)");
  std::string json = exames_para_json({nao_gravado});
  // The key follows "piorou" and is followed only by the closing brace and bracket, so it is the
  // last member of the last exam.
  EXPECT_TRUE(
      json.ends_with(R"x("piorou":true,"erro_ao_gravar":"Access is denied. (os error 5)"}])x"))
      << json;
  EXPECT_FALSE(lido[1].contains("erro_ao_gravar"));
}

TEST(ExamesParaJson, EmptyListIsEmptyArray) {
  EXPECT_EQ(exames_para_json({}), "[]");
}

TEST(EscritorJson, EscapesControlCharactersAsTheRecordsRequire) {
  std::string s;
  // The length is given explicitly because the embedded \x00 would end a C string early.
  escrever_texto_json(s, std::string("\"\\/\b\f\n\r\t\x00\x07\x1f\x7f\xc3\xa9", 14));
  EXPECT_EQ(s, "\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0000\\u0007\\u001f\x7f\xc3\xa9\"");
}

TEST(EscritorJson, WritesIntegersAtTheirLimits) {
  std::string s;
  EscritorJson j(s);
  j.abrir_lista();
  j.inteiro(std::numeric_limits<int32_t>::min());
  j.inteiro(std::numeric_limits<int64_t>::min());
  j.inteiro(uint64_t{0});
  j.inteiro(kU128Max);
  // 0.1 prints as its shortest form, and infinity, which JSON cannot hold, becomes null.
  j.real(0.1);
  j.real(std::numeric_limits<double>::infinity());
  j.fechar_lista();
  EXPECT_EQ(s,
            "[-2147483648,-9223372036854775808,0,340282366920938463463374607431768211455,0.1,"
            "null]");
}

TEST(EscritorJson, PrettyFormIndentsEveryLevel) {
  std::string s;
  // The second argument selects the pretty form, with two spaces per level. The empty list still
  // prints as "[]" on one line.
  EscritorJson j(s, 2);
  j.abrir_objeto();
  j.campo_texto("modelo", "M");
  j.chave("registros");
  j.abrir_lista();
  // A default Resumo writes every one of its ten fields as null rather than leaving it out.
  escrever_registro(j, Registro{5, Estado::atencao, {}});
  j.fechar_lista();
  j.chave("vazia");
  j.abrir_lista();
  j.fechar_lista();
  j.fechar_objeto();
  EXPECT_EQ(s,
            "{\n  \"modelo\": \"M\",\n  \"registros\": [\n    {\n      \"quando\": 5,\n"
            "      \"estado\": \"atencao\",\n      \"resumo\": {\n        \"realocados\": null,\n"
            "        \"pendentes\": null,\n        \"ilegiveis\": null,\n"
            "        \"nao_corrigidos\": null,\n        \"erros_de_cabo\": null,\n"
            "        \"erros_de_midia\": null,\n        \"temperatura\": null,\n"
            "        \"horas\": null,\n        \"vida_restante\": null,\n"
            "        \"gravados\": null\n      }\n    }\n  ],\n  \"vazia\": []\n}");
}

TEST(RegistroParaJson, AppendsCompactRecordAndOptionalMember) {
  // The leading "x" shows that registro_para_json appends to the string instead of replacing it.
  std::string s = "x";
  Resumo r;
  r.horas = 12;
  r.vida_restante = 87;
  registro_para_json(Registro{7, Estado::bom, r}, s);
  EXPECT_EQ(s,
            "x{\"quando\":7,\"estado\":\"bom\",\"resumo\":{\"realocados\":null,\"pendentes\":null,"
            "\"ilegiveis\":null,\"nao_corrigidos\":null,\"erros_de_cabo\":null,\"erros_de_midia\":"
            "null,\"temperatura\":null,\"horas\":12,\"vida_restante\":87,\"gravados\":null}}");
  std::string o;
  EscritorJson j(o);
  j.abrir_objeto();
  // An absent record still writes its key, with the value null.
  escrever_registro_opcional(j, "anterior", std::nullopt);
  escrever_registro_opcional(j, "primeira", std::nullopt);
  j.fechar_objeto();
  EXPECT_EQ(o, "{\"anterior\":null,\"primeira\":null}");
}

TEST(ClonarExames, CopySharesNothingWithItsSource) {
  std::vector<Exame> original{exame_sem_dados()};
  auto copia = clonar_exames(original);
  // The reason is an optional, so a shallow copy could share it; each mutation below touches one
  // nested part of the copy.
  copia[0].leitura.motivo->chave = "motivo-usb";
  copia[0].leitura.atributos[0].nome = "Reallocated sectors";
  copia[0].disco.letras.push_back("Z:");
  EXPECT_EQ(original[0].leitura.motivo->chave, "motivo-abrir");
  EXPECT_EQ(original[0].leitura.atributos[0].nome, "Setores realocados");
  EXPECT_TRUE(original[0].disco.letras.empty());
  // The source still serializes exactly as a freshly built exam does.
  EXPECT_EQ(exames_para_json(original), exames_para_json({exame_sem_dados()}));
}

}  // namespace
}  // namespace saude
