#pragma once
// Health of an ATA disk: its S.M.A.R.T. attribute table, thresholds, identity
// data and its own failure verdict, read through whichever of three transports
// the device's driver accepts.
//
// Two layers: the transports, each one device control on a fixed buffer, and
// the parsing of the 512-byte blocks they return, which needs no device.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "abi_windows.hpp"
#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude {

// The task-file registers of one ATA command; the device/head register is
// always 0xA0 and each transport adds it itself.
struct TarefaAta {
  uint8_t recursos;        // features
  uint8_t contagem;        // sector count
  uint8_t setor;           // sector number (LBA low)
  uint8_t cilindro_baixo;  // LBA mid
  uint8_t cilindro_alto;   // LBA high
  uint8_t comando;
};

inline constexpr TarefaAta kLerDadosSmart{0xD0, 0x01, 0x01, 0x4F, 0xC2, 0xB0};
inline constexpr TarefaAta kLerLimitesSmart{0xD1, 0x01, 0x01, 0x4F, 0xC2, 0xB0};
inline constexpr TarefaAta kIdentificar{0x00, 0x01, 0x00, 0x00, 0x00, 0xEC};
inline constexpr TarefaAta kRetornarStatus{0xDA, 0x01, 0x01, 0x4F, 0xC2, 0xB0};

using BlocoAta = std::array<uint8_t, abi::kTamanhoDoBlocoAta>;

// Each transport sends one command and returns its data block, or nothing when
// the driver, the device or the bridge did not answer it.
std::optional<BlocoAta> ata_por_smart(Dispositivo& dispositivo, const TarefaAta& tarefa);
std::optional<BlocoAta> ata_por_passthrough(Dispositivo& dispositivo, const TarefaAta& tarefa);
// SCSI/ATA translation: the 16-byte ATA PASS-THROUGH, then the 12-byte one.
std::optional<BlocoAta> ata_por_scsi(Dispositivo& dispositivo, const TarefaAta& tarefa);

using Transporte = std::optional<BlocoAta> (*)(Dispositivo&, const TarefaAta&);
// Tried in this order; only the first (position 0) can also ask RETURN STATUS.
inline constexpr std::array<Transporte, 3> kTransportes{ata_por_smart, ata_por_passthrough,
                                                        ata_por_scsi};

// Reads the attributes and the drive's verdict, completing `disco` from the
// identity data; without an answering transport, gives the reason by bus and
// the storage stack's prediction instead. Never fails; `sem_dados` stays empty.
Leitura ler_saude_ata(Dispositivo& dispositivo, Disco& disco);

// The used slots of a SMART data page in slot order, with their thresholds
// (0 when the thresholds page is missing, short or lacks the id).
std::vector<Atributo> atributos_da_pagina(std::span<const uint8_t> dados,
                                          std::optional<std::span<const uint8_t>> limites);

struct Identify {
  std::string modelo;
  std::string serie;
  std::string firmware;
  uint16_t rotacao = 0;  // word 217: 1 = no rotation, 1025-65534 = rpm
};

Identify ler_identify(std::span<const uint8_t> bloco);
// `quantidade` words from word `primeira`, high byte first, as trimmed UTF-8.
std::string texto_do_identify(std::span<const uint8_t> bloco, size_t primeira, size_t quantidade);
// What the identity data adds to the disk found by enumeration.
void completar_disco(Disco& disco, const Identify& identify);

}  // namespace saude
