#pragma once
// One history file per disk: summarised readings (when, state, the ten summary
// counters), kept as pretty JSON in a folder the caller gives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/arquivos.hpp"
#include "saude/registros.hpp"
#include "saude/retorno.hpp"

namespace saude {

struct Historico {
  // The disk's model and serial at the last recorded reading; informative only.
  std::string modelo;
  std::string serie;
  // In recording order, which is not necessarily the order of `quando`: a
  // clock set back gives a later record an earlier time.
  std::vector<Registro> registros;
  friend bool operator==(const Historico&, const Historico&) = default;
};

// A full history keeps its first reading and the most recent ones.
inline constexpr size_t kMaximoDeRegistros = 400;
// Far above a full history in the widest layout (about 1 KiB a record).
inline constexpr size_t kTamanhoMaximoDoHistorico = 16 * 1024 * 1024;

// `pasta`/disco-<id>.json, keeping only the ASCII letters and digits of `id`, so
// that no id can name a file outside the folder.
std::filesystem::path caminho_do_historico(const std::filesystem::path& pasta, std::string_view id);

// The disk's history in the folder `pasta`, or the empty history when the
// folder or the file is missing, cannot be read or is not a valid history in
// every detail: a link, a pipe or anything else but a regular file of at most
// kTamanhoMaximoDoHistorico bytes is never read, nor a folder reached through
// a link. Never fails, never writes (it only makes private what it opens).
Historico carregar_historico(const arquivos::PastaPropria& pasta, std::string_view id);

// Applies a reading taken at `agora` (Unix seconds). On the same UTC day as
// the last record, with the same state and the same seven defect and life
// counters, it refreshes that record instead of adding one (never the first
// record); past kMaximoDeRegistros it drops the second record.
void registrar_leitura(Historico& historico, const Disco& disco, Estado estado,
                       const Resumo& resumo, uint64_t agora);

// The compact JSON of a history, as the `historico` command answers it.
std::string historico_para_json(const Historico& historico);

// A disk's history held for one load → judge → record → save sequence. While
// the object lives it holds the file's lock, within this process and across
// processes (disco-<id>.json.lock beside it), so that two scans of one disk
// never interleave and neither loses the other's reading.
class HistoricoAberto {
 public:
  // What loading the file found. A file that is not a history, or that is
  // not the person's to read, is moved aside before it is replaced; one that
  // could not be read for another reason (I/O) is never replaced, since its
  // readings may well be intact.
  struct Carga {
    Historico historico;
    std::optional<ErroSo> erro_de_leitura;  // the file exists but could not be read
    bool invalido = false;                  // the file was read but is not a history
  };

  const Historico& historico() const { return carga_.historico; }
  // registrar_leitura at the reading's time, then save. Anything at the
  // file's name that is not a valid history (a folder, a link or a pipe
  // included), someone else's file or one the person may not read is first
  // moved aside as disco-<id>.json.invalido-<agora>, as it is, or with -2,
  // -3... added when that name is taken, never replacing a file; a file that
  // exists but could not be read for another reason (I/O) is left alone
  // and nothing is written, nor when the folder could not be made or the lock
  // taken. With the lock held, the temporary files of the disk's earlier saves
  // that were cut short are removed. The history in memory is updated in
  // every case.
  Retorno<Vazio, ErroSo> gravar_leitura(const Disco& disco, Estado estado, const Resumo& resumo);

 private:
  // The folder, opened once, and the file's lock in it: what a save needs.
  struct Acesso {
    arquivos::Pasta pasta;
    arquivos::Trava trava;
  };

  friend HistoricoAberto abrir_historico(const arquivos::PastaPropria& pasta, std::string_view id,
                                         uint64_t agora);
  friend Retorno<Vazio, ErroSo> gravar_historico(const arquivos::PastaPropria& pasta,
                                                 std::string_view id, const Historico& historico,
                                                 uint64_t agora);
  HistoricoAberto(std::unique_lock<std::mutex> trava, Retorno<Acesso, ErroSo> acesso,
                  std::string nome, uint64_t agora, Carga carga);
  Retorno<Vazio, ErroSo> salvar();

  std::unique_lock<std::mutex> trava_;
  Retorno<Acesso, ErroSo> acesso_;
  std::string nome_;
  uint64_t agora_;
  Carga carga_;
};

// Makes the folder when needed (arquivos::criar_pasta), takes the file's locks
// (waiting for another holder, at most 10 seconds for another process) and
// loads the history, for a reading taken at `agora` (Unix seconds). Anything
// but a regular file at the lock file's name is first moved aside as
// disco-<id>.json.lock.invalido-<agora>, as an invalid history is, and so is
// someone else's file there: planted there, it would stop every later
// reading of the disk from being recorded.
HistoricoAberto abrir_historico(const arquivos::PastaPropria& pasta, std::string_view id,
                                uint64_t agora);

// Replaces the disk's whole history by `historico`, as a recording does
// (abrir_historico, then the save of gravar_leitura), for a caller that builds
// a history itself.
Retorno<Vazio, ErroSo> gravar_historico(const arquivos::PastaPropria& pasta, std::string_view id,
                                        const Historico& historico, uint64_t agora);

}  // namespace saude
