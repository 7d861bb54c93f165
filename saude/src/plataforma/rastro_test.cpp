/*
 * Checks the trace against a simulated machine with a single disk numbered 0. One test collects
 * lines in memory and compares them, in order, with the exact JSON expected; the other writes them
 * to a temporary file and reads the file back after the platform is gone.
 */
#include "rastro.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "simulada.hpp"

namespace saude {
namespace {

std::unique_ptr<Plataforma> maquina() {
  auto m = simulada::maquina_de_json(R"({"discos": [{"numero": 0, "descritor": {"barramento": 11},
                                          "ata": {"atributos": []}}]})");
  return simulada::plataforma_de_maquina(std::move(m).valor());
}

TEST(Rastro, UmaLinhaPorAberturaPedidoEFechamento) {
  std::vector<std::string> linhas;
  auto p = com_rastro(maquina(), [&](std::string_view l) { linhas.emplace_back(l); });
  // Only disk 0 exists, so opening disk 1 yields an abrir line with a nonzero result and no fechar
  // line.
  EXPECT_FALSE(p->dispositivos().abrir("\\\\.\\PhysicalDrive1", 0, false));
  {
    // The access mask 0xC0000000 shows in the trace in decimal, as 3221225472.
    auto d = std::move(p->dispositivos().abrir("\\\\.\\PhysicalDrive0", 0xC0000000, false)).valor();
    std::vector<uint8_t> entrada(32), saida(528);
    entrada[1] = 2;  // cBufferSize 512
    const uint8_t dados[] = {0xD0, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0};
    std::copy(std::begin(dados), std::end(dados), entrada.begin() + 4);
    // 0x7C088 is logged as codigo 508040; the task-file bytes copied above are what make the trace
    // name the command dados.
    EXPECT_TRUE(d->controlar(0x7C088, entrada, saida));
    std::vector<uint8_t> consulta(12, 0), descritor(4);
    EXPECT_FALSE(d->controlar(0x2D1400, consulta, descritor));  // too small: 87
  }
  // The fechar line comes last because d is destroyed only when the inner scope ends.
  const std::vector<std::string> esperadas{
      R"({"op":"abrir","caminho":"\\\\.\\PhysicalDrive1","acesso":0,"resultado":2})",
      R"({"op":"abrir","caminho":"\\\\.\\PhysicalDrive0","acesso":3221225472,"resultado":0})",
      R"({"op":"controlar","caminho":"\\\\.\\PhysicalDrive0","codigo":508040,"nome":"smart",)"
      R"("comando":"dados","resultado":0,"bytes":528})",
      R"({"op":"controlar","caminho":"\\\\.\\PhysicalDrive0","codigo":2954240,"nome":"descritor",)"
      R"("resultado":87,"bytes":0})",
      R"({"op":"fechar","caminho":"\\\\.\\PhysicalDrive0"})",
  };
  EXPECT_EQ(linhas, esperadas);
}

// A file name of this run's own, removed however the test ends.
class ArquivoTemporario {
 public:
  // The process id in the name keeps concurrent runs from sharing a file.
  ArquivoTemporario()
      : caminho_((std::filesystem::temp_directory_path() /
                  ("kestrune-rastro-" + std::to_string(::getpid()) + ".jsonl"))
                     .string()) {}
  ~ArquivoTemporario() { std::remove(caminho_.c_str()); }
  const std::string& caminho() const { return caminho_; }

 private:
  std::string caminho_;
};

TEST(Rastro, EmArquivo) {
  const ArquivoTemporario temporario;
  const std::string& arquivo = temporario.caminho();
  {
    auto p = com_rastro_em_arquivo(maquina(), arquivo);
    ASSERT_TRUE(p) << p.erro();
    p.valor()->dispositivos().abrir("\\\\.\\C:", 0, false);
  }
  std::ifstream f(arquivo);
  std::string linha;
  std::getline(f, linha);
  EXPECT_EQ(linha, R"({"op":"abrir","caminho":"\\\\.\\C:","acesso":0,"resultado":2})");
  // A failed open leaves exactly one line, with no fechar after it.
  EXPECT_FALSE(std::getline(f, linha));
  EXPECT_EQ(com_rastro_em_arquivo(maquina(), "/nao/existe/r.jsonl").erro(),
            "/nao/existe/r.jsonl: cannot be written");
}

}  // namespace
}  // namespace saude
