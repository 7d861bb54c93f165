#pragma once
// The one seam between the engine and the operating system. Its shape follows the
// Windows calls the engine was designed around (open a device by its Windows name
// with an access mask, device control with a control code and byte buffers,
// positioned unbuffered read, close), so the engine builds and parses every
// request buffer itself and each platform only moves bytes.
//
// Implementations, one file each under src/plataforma/: the simulated machine
// (a JSON file named by KESTRUNE_MAQUINA, for tests and demos) and real Linux.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saude/retorno.hpp"

namespace saude {

// Access masks, as Windows defines them.
inline constexpr uint32_t kAcessoNenhum = 0;
inline constexpr uint32_t kAcessoLeitura = 0x80000000;  // GENERIC_READ
inline constexpr uint32_t kAcessoEscrita = 0x40000000;  // GENERIC_WRITE

// Windows error codes the engine tells apart.
inline constexpr uint32_t kErroNaoEncontrado = 2;
inline constexpr uint32_t kErroAcessoNegado = 5;
inline constexpr uint32_t kErroNaoSuportado = 50;
inline constexpr uint32_t kErroParametro = 87;
inline constexpr uint32_t kErroDispositivoIo = 1117;

// An open device handle; destroying it closes the handle.
class Dispositivo {
 public:
  virtual ~Dispositivo() = default;
  // DeviceIoControl: `saida` is zeroed by the caller before the call. Returns the
  // number of bytes the driver reports as returned, or the Windows error code.
  virtual Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                              std::span<uint8_t> saida) = 0;
  // One positioned read into `destino` (unbuffered when the device was opened so).
  // May return fewer bytes than asked; 0 means end of the device.
  virtual Retorno<size_t, ErroSo> ler(uint64_t posicao, std::span<uint8_t> destino) = 0;
};

class Dispositivos {
 public:
  virtual ~Dispositivos() = default;
  // CreateFileW with OPEN_EXISTING and shared read/write: `caminho` is a Windows
  // device name such as \\.\PhysicalDrive0 or \\.\C:.
  virtual Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho,
                                                              uint32_t acesso, bool sem_buffer) = 0;
};

class Sistema {
 public:
  virtual ~Sistema() = default;
  // An environment variable; nothing when unset or not valid UTF-8.
  virtual std::optional<std::string> variavel(std::string_view nome) const = 0;
  virtual bool administrador() const = 0;
  // The precise wall clock as a Windows FILETIME: 100 ns units since 1601-01-01 UTC.
  virtual uint64_t agora_filetime() const = 0;
  // A monotonic clock; only differences between two readings mean anything.
  virtual std::chrono::nanoseconds monotonico() const = 0;
  // The system's message for a Windows error code, trailing white space removed.
  virtual std::string mensagem_do_erro(uint32_t codigo) const = 0;
  // The user's preferred interface languages, most preferred first.
  virtual std::vector<std::string> idiomas_preferidos() const = 0;
  // The running user's home folder as the system's user database has it;
  // nothing when it has none.
  virtual std::optional<std::string> pasta_do_usuario() const = 0;
};

class Plataforma {
 public:
  virtual ~Plataforma() = default;
  virtual Dispositivos& dispositivos() = 0;
  virtual Sistema& sistema() = 0;
};

// The platform this process runs on: the simulated machine when KESTRUNE_MAQUINA
// names a machine file, the real one otherwise. A machine file that does not load
// is an error whose text names the offending place in the file.
Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_do_ambiente();

// The system services of the machine this process runs on, whatever machine
// its disks come from: for start-up, before the platform is chosen.
std::unique_ptr<Sistema> sistema_do_processo();

// An environment variable that names a folder, when it is an absolute path:
// an empty or relative one is not used (the XDG rule), so that nothing
// depends on the folder the program was started from.
std::optional<std::string> variavel_de_pasta(const Sistema& sistema, std::string_view nome);

// The home folder of the run: HOME when it is an absolute path, else the
// running user's home from the user database; nothing when neither is there.
std::optional<std::string> pasta_pessoal(const Sistema& sistema);

// "<message> (os error N)": the operating-system error text shown to people.
std::string texto_do_erro_so(const Sistema& sistema, ErroSo erro);

// The Windows error code of an error number of this platform's own calls (errno
// on Linux, as std::error_code carries it too), from the same table as the
// devices' errors.
ErroSo erro_do_sistema(int numero);

// The FILETIME of 1970-01-01 00:00 UTC.
inline constexpr uint64_t kFiletimeDe1970 = 116444736000000000;

// Unix seconds of the wall clock; 0 before 1970.
uint64_t segundos_unix(const Sistema& sistema);

}  // namespace saude
