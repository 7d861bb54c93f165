/*
 * Reads the health of one disk. It opens the disk with read and write access, chooses the NVMe or
 * the ATA reader, and turns any reason for a failure into a sentence. A failed open returns at
 * once, with only a reason, and sends no query. Because the device handle is scoped inside
 * ler_aberto, it is gone before the sentence is built.
 */
#include "leitura.hpp"

#include <string>

#include "ata.hpp"
#include "enumeracao.hpp"
#include "nvme.hpp"
#include "saude/atributos.hpp"

namespace saude {

namespace {

// Health queries need read and write access, that is, administrator rights.
Motivo motivo_da_abertura(ErroSo erro) {
  // Only access denied becomes the administrator reason, with no code. Any other error keeps its
  // number as decimal text, for example 2 gives "2".
  if (erro.codigo == kErroAcessoNegado) return {"motivo-admin", std::nullopt};
  return {"motivo-abrir", std::to_string(erro.codigo)};
}

// Either the bus or the kind is enough to mark a disk as NVMe; a RAID bus with an NVMe kind still
// counts.
bool e_nvme(const Disco& disco) {
  return disco.barramento == Barramento::nvme || disco.tipo == TipoDisco::nvme;
}

Leitura ler_aberto(Dispositivos& dispositivos, Disco& disco) {
  auto aberto =
      dispositivos.abrir(caminho_do_disco(disco.numero), kAcessoLeitura | kAcessoEscrita, false);
  if (!aberto) {
    Leitura sem_acesso;
    sem_acesso.motivo = motivo_da_abertura(aberto.erro());
    return sem_acesso;
  }
  Dispositivo& dispositivo = *aberto.valor();
  // Only the ATA reader receives disco, which it may fill in from the drive's identity.
  return e_nvme(disco) ? ler_saude_nvme(dispositivo) : ler_saude_ata(dispositivo, disco);
}

}  // namespace

Leitura ler_disco(Dispositivos& dispositivos, Disco& disco) {
  Leitura leitura = ler_aberto(dispositivos, disco);
  // The sentence is built for a reason from a failed open and also for one set by either reader,
  // such as "motivo-usb".
  if (leitura.motivo) leitura.sem_dados = texto_do_motivo(*leitura.motivo);
  return leitura;
}

}  // namespace saude
