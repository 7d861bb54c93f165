#pragma once
// The surface test: reads one physical disk block by block, never writing, and
// tells where it reads slowly or not at all. Also the JSON forms of its result
// and progress reports, and the reader that takes a result back (the report
// includes a test the interface ran earlier).
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/json.hpp"
#include "saude/plataforma.hpp"
#include "saude/retorno.hpp"

namespace saude {

enum class ModoTeste { rapido, completo };
// In increasing order of badness: a map cell keeps the worst state it saw.
enum class EstadoBloco : uint8_t { nao_lida, ok, lenta, muito_lenta, erro };

std::string_view nome_de(ModoTeste m);
std::string_view nome_de(EstadoBloco e);

inline constexpr uint64_t kTamanhoDoBloco = 1 << 20;
inline constexpr size_t kCelulasDoMapa = 400;
// The quick mode reads at most this many blocks, spread over the whole disk.
inline constexpr uint64_t kBlocosDoTesteRapido = 1000;
inline constexpr size_t kPosicoesDeErroGuardadas = 500;

struct Resultado {
  ModoTeste modo = ModoTeste::rapido;
  uint64_t tamanho = 0;  // the disk's length in bytes (0 when it reported a negative one)
  uint64_t lidos = 0;    // bytes of every block processed, failed ones included
  uint64_t blocos = 0;
  uint64_t lentos = 0;
  uint64_t muito_lentos = 0;  // not counted in `lentos`
  uint64_t erros = 0;
  std::vector<uint64_t> posicoes_com_erro;  // the first kPosicoesDeErroGuardadas, in reading order
  bool cancelado = false;
  double segundos = 0;
  double velocidade_media = 0;  // MB/s
  std::vector<EstadoBloco> mapa;
  std::string conclusao;  // in the language current when the test ended
  friend bool operator==(const Resultado&, const Resultado&) = default;
};

struct Progresso {
  uint64_t lidos = 0;
  uint64_t total = 0;  // the bytes the whole test will read
  uint64_t blocos = 0;
  uint64_t lentos = 0;
  uint64_t muito_lentos = 0;
  uint64_t erros = 0;
  double segundos = 0;
  double velocidade = 0;  // MB/s since the previous report; 0 in the final one
  std::vector<EstadoBloco> mapa;
};

using AoProgredir = std::function<void(const Progresso&)>;

// Runs the test on disk `numero` (\\.\PhysicalDriveN) on the calling thread.
// `cancelar` is read before every block; `progresso` is called at most every
// 500 ms and once at the end, on this thread. Fails only when the disk cannot
// be opened for reading or its length cannot be read: then nothing was read and
// no progress was reported. Read failures are results, not errors.
Retorno<Resultado, ErroSo> teste_de_superficie(Plataforma& plataforma, uint32_t numero,
                                               ModoTeste modo, const std::atomic<bool>& cancelar,
                                               const AoProgredir& progresso);
// The same test on a device named by the platform's own path (a Linux block
// device such as /dev/loop0): for tests and benchmarks on devices that are not
// numbered disks.
Retorno<Resultado, ErroSo> teste_de_superficie(Plataforma& plataforma, std::string_view caminho,
                                               ModoTeste modo, const std::atomic<bool>& cancelar,
                                               const AoProgredir& progresso);

// JSON writers: compact objects, keys in field order.
void escrever_resultado(EscritorJson& j, const Resultado& r);
std::string resultado_para_json(const Resultado& r);
void escrever_progresso(EscritorJson& j, const Progresso& p);
std::string progresso_para_json(const Progresso& p);
// The member "mapa": an array of state names, one per cell.
void escrever_mapa(EscritorJson& j, const std::vector<EstadoBloco>& mapa);
void escrever_posicoes_com_erro(EscritorJson& j, const std::vector<uint64_t>& posicoes);
// The member "erro" naming the case of a failed test's answer ("abrir", "interno").
void escrever_tag_erro(EscritorJson& j, std::string_view caso);

// JSON readers. An enumeration value is its name as a string, or an object whose
// one key is the name and whose value is null. Errors are texts that say what was
// found and what was expected ("invalid type: ...", "missing field `mapa`", ...).
Retorno<ModoTeste, std::string> ler_modo_teste(const nlohmann::json& v);
Retorno<EstadoBloco, std::string> visitar_estado_bloco(const nlohmann::json& v);
Retorno<std::vector<EstadoBloco>, std::string> mapa_de_json(const nlohmann::json& v);
// A Resultado as an object with the thirteen keys in any order (other keys are
// ignored) or as an array of the thirteen values in field order. A value already
// parsed has lost any repeated key; the text form refuses them.
Retorno<Resultado, std::string> resultado_de_json(const nlohmann::json& v);
Retorno<Resultado, std::string> resultado_de_texto(std::string_view texto);

}  // namespace saude
