#pragma once
// A simulated machine as its JSON file describes it (exemplos/README.md has the
// format): its volumes, its disks with their identity, health pages and surface,
// and the replies a test wants to break. Loading is strict: an unknown key, a
// wrong type or a bad value is an error naming its place in the file, because a
// misspelt key that were silently ignored would make a fixture test nothing.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "respostas_windows.hpp"
#include "saude/registros.hpp"
#include "saude/retorno.hpp"

namespace saude::simulada {

using respostas::Descritor;
using respostas::Pagina;

// Overrides one request by its name (the names the trace prints): a non-zero
// `erro` makes it fail with that Windows error code; otherwise it is answered
// as usual, reporting `bytes` as the number of bytes returned when given.
struct Resposta {
  uint32_t erro = 0;
  std::optional<uint32_t> bytes;
};
using Respostas = std::map<std::string, Resposta, std::less<>>;

struct Volume {
  char letra = 'C';
  std::vector<uint32_t> discos;  // one extent per entry, in order
  Respostas respostas;
};

enum class Transporte { smart, ata, scsi16, scsi12 };
inline constexpr size_t kTransportes = 4;

enum class StatusSmart { ok, falhando, nenhum };
// How the SCSI pass-through lays out its sense data.
enum class FormatoSense { fixo, descritor };

// An ATA disk: the pages its commands answer (an absent page makes that
// command abort) and the transports through which it answers.
struct Ata {
  std::optional<Pagina> dados;
  std::optional<Pagina> limites;
  std::optional<Pagina> identify;
  StatusSmart status = StatusSmart::ok;
  std::array<bool, kTransportes> transportes{true, true, true, true};
  FormatoSense sense = FormatoSense::fixo;
};

// A byte range [inicio, fim) of the disk; `ms` is what one read touching it costs.
struct Faixa {
  uint64_t inicio = 0;
  uint64_t fim = 0;
  uint32_t ms = 0;
};

// A read costs `ms_por_mib` for each MiB it reads (a disk of about 200 MB/s by
// default), or, when it touches slow ranges, the largest of their `ms`; plus
// `busca_ms` when it does not start where the handle's last read ended.
struct Superficie {
  std::vector<Faixa> erros;
  std::vector<Faixa> lentos;
  double ms_por_mib = 5;
  double busca_ms = 0;
};

// What the data replies tell, and what makes a disk simulated: its number,
// its ATA pages, the replies a test breaks and its surface.
struct Disco : respostas::DadosDoDisco {
  uint32_t numero = 0;
  std::optional<Ata> ata;
  Respostas respostas;
  Superficie superficie;
};

struct Maquina {
  bool admin = true;
  std::optional<uint64_t> agora;  // Unix seconds of the wall clock at start; real clock if absent
  // Real seconds per second of the machine's clock; 0: reads take no real time.
  double escala_de_tempo = 0;
  std::vector<Volume> volumes;
  std::vector<Disco> discos;
};

// Parses and checks a machine file's text; the error names the place in the file.
Retorno<Maquina, std::string> maquina_de_json(std::string_view texto);
// The same, read from a file; the error starts with the file's name.
Retorno<Maquina, std::string> carregar_maquina(const std::string& arquivo);

// The structured forms of the file, encoded as the drive would send them.
struct AtributoSimulado {
  uint8_t id = 0;
  uint16_t flags = 0;
  uint8_t atual = 0;
  uint8_t pior = 0;
  uint64_t bruto = 0;  // 48 bits
};
struct LimiteSimulado {
  uint8_t id = 0;
  uint8_t limite = 0;
};
struct IdentifySimulado {
  std::string modelo;    // up to 40 bytes
  std::string serie;     // up to 20 bytes
  std::string firmware;  // up to 8 bytes
  uint16_t rotacao = 0;  // word 217
};

// The fields of the NVMe SMART / Health Information log page, in its units.
struct NvmeSimulado {
  uint8_t aviso_critico = 0;
  uint16_t temperatura_k = 0;
  uint8_t reserva = 0;
  uint8_t reserva_minima = 0;
  uint8_t usado = 0;
  u128 unidades_lidas = 0;  // of 512,000 bytes
  u128 unidades_gravadas = 0;
  u128 ciclos = 0;
  u128 horas = 0;
  u128 desligamentos_sem_aviso = 0;
  u128 erros_de_midia = 0;
  u128 registros_de_erro = 0;
  uint32_t minutos_quente = 0;
  uint32_t minutos_critico = 0;
};

Pagina pagina_de_atributos(const std::vector<AtributoSimulado>& atributos);
Pagina pagina_de_limites(const std::vector<LimiteSimulado>& limites);
Pagina pagina_de_identify(const IdentifySimulado& identify);
Pagina pagina_nvme(const NvmeSimulado& nvme);

}  // namespace saude::simulada
