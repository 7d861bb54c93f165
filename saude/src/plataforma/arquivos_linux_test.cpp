#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "saude/arquivos.hpp"

namespace saude::arquivos {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class Arquivos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "kestrune-arquivos-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    pasta_ = modelo;
  }
  void TearDown() override { fs::remove_all(pasta_); }

  size_t nomes_na_pasta() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(pasta_), {}));
  }

  fs::path pasta_;
};

TEST_F(Arquivos, ALockExcludesOtherHoldersUntilReleased) {
  const fs::path trava = pasta_ / "x.lock";
  {
    auto primeira = travar(trava, milliseconds(0));
    ASSERT_TRUE(primeira);
    auto segunda = travar(trava, milliseconds(30));
    ASSERT_FALSE(segunda) << "a second holder in this process waits, then gives up";
    EXPECT_EQ(segunda.erro().codigo, 1460u);

    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) ::_exit(travar(trava, milliseconds(30)) ? 1 : 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "another process is kept out";
  }
  EXPECT_TRUE(travar(trava, milliseconds(0))) << "the lock is free once its holder is gone";
}

TEST_F(Arquivos, ALockIsOnlyTakenOnARegularFile) {
  ASSERT_EQ(::mkfifo((pasta_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(pasta_ / "alvo", pasta_ / "link");
  fs::create_directory(pasta_ / "pasta");
  for (const char* nome : {"pipe", "link", "pasta"}) {
    EXPECT_FALSE(travar(pasta_ / nome, milliseconds(0))) << nome;
  }
  EXPECT_FALSE(fs::exists(pasta_ / "alvo")) << "a link is not followed to create its target";
}

TEST_F(Arquivos, AFailedReplacementLeavesNothingBehind) {
  fs::create_directory(pasta_ / "alvo");
  fs::create_directory(pasta_ / "alvo" / "dentro");
  EXPECT_FALSE(substituir(pasta_ / "alvo", "bytes")) << "a folder cannot be replaced by a file";
  EXPECT_TRUE(fs::is_directory(pasta_ / "alvo" / "dentro"));
  EXPECT_EQ(nomes_na_pasta(), 1u) << "the temporary file is removed";
}

TEST_F(Arquivos, ReadingAcceptsAFileOfExactlyTheBound) {
  std::ofstream(pasta_ / "f") << "12345";
  auto cabe = ler_arquivo_comum(pasta_ / "f", 5);
  ASSERT_TRUE(cabe && cabe.valor());
  EXPECT_EQ(*cabe.valor(), "12345");
  auto grande = ler_arquivo_comum(pasta_ / "f", 4);
  ASSERT_TRUE(grande);
  EXPECT_FALSE(grande.valor());
  auto ausente = ler_arquivo_comum(pasta_ / "nada", 4);
  ASSERT_FALSE(ausente);
  EXPECT_TRUE(nao_existe(ausente.erro()));
}

}  // namespace
}  // namespace saude::arquivos
