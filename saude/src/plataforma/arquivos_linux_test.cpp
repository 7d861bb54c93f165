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

constexpr uint64_t kAgora = 1700000000;

mode_t modo(const fs::path& caminho) {
  struct stat info {};
  EXPECT_EQ(::lstat(caminho.c_str(), &info), 0) << caminho;
  return info.st_mode & 07777;
}

class Arquivos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "kestrune-arquivos-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    pasta_ = modelo;
  }
  void TearDown() override { fs::remove_all(pasta_); }

  Pasta aberta() const {
    auto p = abrir_pasta({pasta_, {}});
    EXPECT_TRUE(p);
    return std::move(p).valor();
  }
  size_t nomes_na_pasta() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(pasta_), {}));
  }

  fs::path pasta_;
};

TEST_F(Arquivos, ALockExcludesOtherHoldersUntilReleased) {
  const Pasta pasta = aberta();
  {
    auto primeira = travar(pasta, "x.lock", kAgora, milliseconds(0));
    ASSERT_TRUE(primeira);
    auto segunda = travar(pasta, "x.lock", kAgora, milliseconds(30));
    ASSERT_FALSE(segunda) << "a second holder in this process waits, then gives up";
    EXPECT_EQ(segunda.erro().codigo, 1460u);

    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) ::_exit(travar(pasta, "x.lock", kAgora, milliseconds(30)) ? 1 : 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "another process is kept out";
  }
  EXPECT_TRUE(travar(pasta, "x.lock", kAgora, milliseconds(0)))
      << "the lock is free once its holder is gone";
}

TEST_F(Arquivos, ALockIsOnlyTakenOnARegularFileOfItsOwn) {
  ASSERT_EQ(::mkfifo((pasta_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(pasta_ / "alvo", pasta_ / "link");
  fs::create_directory(pasta_ / "pasta");
  const Pasta pasta = aberta();
  for (std::string nome : {"pipe", "link", "pasta"}) {
    const fs::file_type tipo = fs::symlink_status(pasta_ / nome).type();
    EXPECT_TRUE(travar(pasta, nome, kAgora, milliseconds(0))) << nome;
    EXPECT_EQ(fs::symlink_status(pasta_ / (nome + ".invalido-1700000000")).type(), tipo) << nome;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pasta_ / nome))) << nome;
  }
  EXPECT_FALSE(fs::exists(pasta_ / "alvo")) << "a link is not followed to create its target";
}

TEST_F(Arquivos, AFailedReplacementLeavesNothingBehind) {
  fs::create_directory(pasta_ / "alvo");
  fs::create_directory(pasta_ / "alvo" / "dentro");
  EXPECT_FALSE(substituir(aberta(), "alvo", "bytes")) << "a folder cannot be replaced by a file";
  EXPECT_TRUE(fs::is_directory(pasta_ / "alvo" / "dentro"));
  EXPECT_EQ(nomes_na_pasta(), 1u) << "the temporary file is removed";
}

TEST_F(Arquivos, ReadingAcceptsAFileOfExactlyTheBound) {
  std::ofstream(pasta_ / "f") << "12345";
  const Pasta pasta = aberta();
  auto cabe = ler_arquivo_comum(pasta, "f", 5);
  ASSERT_TRUE(cabe && cabe.valor());
  EXPECT_EQ(*cabe.valor(), "12345");
  auto grande = ler_arquivo_comum(pasta, "f", 4);
  ASSERT_TRUE(grande);
  EXPECT_FALSE(grande.valor());
  auto ausente = ler_arquivo_comum(pasta, "nada", 4);
  ASSERT_FALSE(ausente);
  EXPECT_TRUE(nao_existe(ausente.erro()));
}

// A permissive umask must not open the files to others, nor a restrictive one
// shut the program out of its own folders.
TEST_F(Arquivos, WhatTheProgramMakesIsPrivateWhateverTheUmask) {
  for (mode_t mascara : {0000, 0022, 0277}) {
    SCOPED_TRACE(mascara);
    const fs::path base = pasta_ / ("base-" + std::to_string(mascara));
    const mode_t antes = ::umask(mascara);
    auto pasta = criar_pasta({base, "a/b"}, kAgora);
    bool gravado = pasta && substituir(pasta.valor(), "f", "x");
    bool travado = pasta && travar(pasta.valor(), "f.lock", kAgora, milliseconds(0));
    ::umask(antes);
    ASSERT_TRUE(pasta && gravado && travado);
    EXPECT_EQ(modo(base / "a"), 0700u);
    EXPECT_EQ(modo(base / "a" / "b"), 0700u);
    EXPECT_EQ(modo(base / "a" / "b" / "f"), 0600u);
    EXPECT_EQ(modo(base / "a" / "b" / "f.lock"), 0600u);
  }
}

TEST_F(Arquivos, WhatAnEarlierVersionLeftOpenIsTightenedWhenNextOpened) {
  fs::create_directories(pasta_ / "a" / "b");
  std::ofstream(pasta_ / "a" / "b" / "f") << "x";
  std::ofstream(pasta_ / "a" / "b" / "f.lock");
  for (const char* nome : {"a", "a/b"}) ::chmod((pasta_ / nome).c_str(), 0755);
  for (const char* nome : {"a/b/f", "a/b/f.lock"}) ::chmod((pasta_ / nome).c_str(), 0644);
  ::chmod(pasta_.c_str(), 0755);

  auto pasta = abrir_pasta({pasta_, "a/b"});
  ASSERT_TRUE(pasta);
  EXPECT_EQ(modo(pasta_ / "a"), 0700u);
  EXPECT_EQ(modo(pasta_ / "a" / "b"), 0700u);
  ASSERT_TRUE(ler_arquivo_comum(pasta.valor(), "f", 10));
  EXPECT_EQ(modo(pasta_ / "a" / "b" / "f"), 0600u);
  ASSERT_TRUE(travar(pasta.valor(), "f.lock", kAgora, milliseconds(0)));
  EXPECT_EQ(modo(pasta_ / "a" / "b" / "f.lock"), 0600u);
  EXPECT_EQ(modo(pasta_), 0755u) << "the base is the user's, not the program's";
}

}  // namespace
}  // namespace saude::arquivos
