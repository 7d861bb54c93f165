#pragma once
// Real block devices for the tests that run as root: loop devices over sparse
// files, the commands that make them, and what strace says was opened.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace saude {

// What a program prints on its standard output, its errors dropped, and whether
// it exited with 0. The arguments reach it as they are, with no shell between,
// so a path with spaces or quotes in it stays one argument.
struct Execucao {
  bool sucesso = false;
  std::string saida;  // without its trailing white space
};

inline Execucao executar(const std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int cano[2];
  if (::pipe2(cano, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t acoes;
  ::posix_spawn_file_actions_init(&acoes);
  ::posix_spawn_file_actions_adddup2(&acoes, cano[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t filho = -1;
  const int erro = ::posix_spawnp(&filho, argv[0], &acoes, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&acoes);
  ::close(cano[1]);
  Execucao e;
  std::array<char, 256> bloco;
  for (ssize_t n; (n = ::read(cano[0], bloco.data(), bloco.size())) > 0;)
    e.saida.append(bloco.data(), n);
  ::close(cano[0]);
  int estado = 0;
  if (erro != 0 || ::waitpid(filho, &estado, 0) != filho) return {};
  e.sucesso = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  while (!e.saida.empty() && std::isspace(static_cast<unsigned char>(e.saida.back())))
    e.saida.pop_back();
  return e;
}

// Its output when it succeeded.
inline std::optional<std::string> saida_de(const std::vector<std::string>& argumentos) {
  auto e = executar(argumentos);
  if (!e.sucesso) return std::nullopt;
  return std::move(e.saida);
}

// Whether a program of that name is on the PATH.
inline bool instalado(const std::string& programa) {
  return saida_de({"sh", "-c", "command -v \"$1\"", "sh", programa}).has_value();
}

// A loop device over a sparse file of its own (root's, mode 0600, in `pasta`),
// detached and removed on every path.
class DispositivoDeLaco {
 public:
  static std::unique_ptr<DispositivoDeLaco> criar(uint64_t bytes,
                                                  const std::string& pasta = "/tmp") {
    if (::geteuid() != 0) return nullptr;
    auto laco = std::unique_ptr<DispositivoDeLaco>(new DispositivoDeLaco());
    std::string nome = pasta + "/kestrune-laco-XXXXXX";
    const int fd = ::mkstemp(nome.data());
    if (fd < 0) return nullptr;
    laco->arquivo_ = nome;
    const bool criado = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    if (!criado) return nullptr;
    auto dispositivo = saida_de({"losetup", "--find", "--show", laco->arquivo_});
    if (!dispositivo || !dispositivo->starts_with("/dev/loop")) return nullptr;
    laco->dispositivo_ = *dispositivo;
    return laco;
  }

  ~DispositivoDeLaco() {
    if (!dispositivo_.empty()) (void)saida_de({"losetup", "-d", dispositivo_});
    if (!arquivo_.empty()) ::unlink(arquivo_.c_str());
  }

  const std::string& dispositivo() const { return dispositivo_; }
  const std::string& arquivo() const { return arquivo_; }
  // The backing file becomes that user's.
  bool dar_a(uid_t usuario, gid_t grupo) { return ::chown(arquivo_.c_str(), usuario, grupo) == 0; }
  // The device keeps its size; reads past the new end of the file fail.
  bool truncar_arquivo(uint64_t bytes) {
    return ::truncate(arquivo_.c_str(), static_cast<off_t>(bytes)) == 0;
  }

 private:
  DispositivoDeLaco() = default;
  std::string arquivo_;
  std::string dispositivo_;
};

#define LACO_OU_PULAR(laco, bytes)             \
  auto laco = DispositivoDeLaco::criar(bytes); \
  if (!laco) GTEST_SKIP() << "needs root and a free loop device (losetup) to test real devices"

// The opens of devices that asked for write access, from an strace log.
inline std::vector<std::string> aberturas_para_escrita(const std::string& log) {
  std::vector<std::string> linhas;
  std::istringstream entrada(log);
  for (std::string linha; std::getline(entrada, linha);) {
    // Devices are opened for real through the descriptor of their O_PATH open.
    const bool dispositivo = linha.find("\"/dev/") != std::string::npos ||
                             linha.find("\"/proc/self/fd/") != std::string::npos;
    const bool escrita =
        linha.find("O_RDWR") != std::string::npos || linha.find("O_WRONLY") != std::string::npos;
    if (dispositivo && escrita) linhas.push_back(linha);
  }
  return linhas;
}

}  // namespace saude
