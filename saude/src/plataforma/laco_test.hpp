#pragma once
// Real block devices for the tests that run as root: loop devices over sparse
// files, the commands that make them, and what strace says was opened.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace saude {

inline std::optional<std::string> saida_de(const std::string& comando) {
  FILE* p = ::popen(comando.c_str(), "r");
  if (!p) return std::nullopt;
  std::string saida;
  std::array<char, 256> bloco;
  while (size_t n = std::fread(bloco.data(), 1, bloco.size(), p)) saida.append(bloco.data(), n);
  if (::pclose(p) != 0) return std::nullopt;
  while (!saida.empty() && std::isspace(static_cast<unsigned char>(saida.back()))) saida.pop_back();
  return saida;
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
    auto dispositivo = saida_de("losetup --find --show " + laco->arquivo_ + " 2>/dev/null");
    if (!dispositivo || !dispositivo->starts_with("/dev/loop")) return nullptr;
    laco->dispositivo_ = *dispositivo;
    return laco;
  }

  ~DispositivoDeLaco() {
    if (!dispositivo_.empty()) (void)saida_de("losetup -d " + dispositivo_);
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
