#pragma once
// Windows storage control codes and the byte offsets of the structures they
// carry, as laid out by 64-bit Windows. The engine encodes its requests and
// decodes the replies with these; the simulated machine answers with the same
// layouts. Offsets are in bytes from the start of the buffer.
#include <cstddef>
#include <cstdint>

namespace saude::abi {

// The data block of one ATA command (SMART data, thresholds, IDENTIFY).
inline constexpr size_t kTamanhoDoBlocoAta = 512;

// TimeOutValue of the ATA and SCSI pass-through requests: seconds per command.
inline constexpr uint32_t kSegundosDeEspera = 10;

// Control codes.
inline constexpr uint32_t IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS = 0x560000;
inline constexpr uint32_t IOCTL_STORAGE_QUERY_PROPERTY = 0x2D1400;
inline constexpr uint32_t IOCTL_STORAGE_PREDICT_FAILURE = 0x2D1100;
inline constexpr uint32_t IOCTL_DISK_GET_DRIVE_GEOMETRY_EX = 0x700A0;
inline constexpr uint32_t IOCTL_DISK_GET_LENGTH_INFO = 0x7405C;
inline constexpr uint32_t SMART_RCV_DRIVE_DATA = 0x7C088;
inline constexpr uint32_t SMART_SEND_DRIVE_COMMAND = 0x7C084;
inline constexpr uint32_t IOCTL_ATA_PASS_THROUGH = 0x4D02C;
inline constexpr uint32_t IOCTL_SCSI_PASS_THROUGH = 0x4D004;

// IDEREGS: the eight ATA registers in the order the SMART controls and the
// ATA_PASS_THROUGH_EX task files carry them. On return the first holds the
// error register and the seventh the status register.
namespace registros {
inline constexpr size_t kRecursos = 0;  // features; error on return
inline constexpr size_t kContagem = 1;
inline constexpr size_t kSetor = 2;
inline constexpr size_t kCilindroBaixo = 3;
inline constexpr size_t kCilindroAlto = 4;
inline constexpr size_t kDriveCabeca = 5;
inline constexpr size_t kComando = 6;  // status on return
inline constexpr size_t kTamanho = 8;
}  // namespace registros

// VOLUME_DISK_EXTENTS: a count, then DISK_EXTENT entries of 24 bytes from offset 8.
namespace extents {
inline constexpr size_t kTamanhoSaida = 200;  // holds 8 extents
inline constexpr size_t kQuantidade = 0;
inline constexpr size_t kPrimeiro = 8;
inline constexpr size_t kTamanhoExtent = 24;
inline constexpr size_t kNumeroDoDisco = 0;  // inside one extent
}  // namespace extents

// STORAGE_PROPERTY_QUERY (input of IOCTL_STORAGE_QUERY_PROPERTY).
namespace consulta {
inline constexpr size_t kTamanho = 12;
inline constexpr size_t kPropriedade = 0;               // PropertyId
inline constexpr size_t kTipo = 4;                      // QueryType
inline constexpr uint32_t kDescritorDoDispositivo = 0;  // StorageDeviceProperty
inline constexpr uint32_t kPenalidadeDeBusca = 7;       // StorageDeviceSeekPenaltyProperty
inline constexpr uint32_t kProtocoloEspecifico = 50;    // StorageDeviceProtocolSpecificProperty
inline constexpr uint32_t kConsultaPadrao = 0;          // PropertyStandardQuery
}  // namespace consulta

// STORAGE_DEVICE_DESCRIPTOR (reply of the descriptor query).
namespace descritor {
inline constexpr size_t kTamanhoSaida = 1024;
inline constexpr size_t kMinimo = 36;            // fewer bytes returned: no usable descriptor
inline constexpr size_t kVersao = 0;             // Version (u32): sizeof the structure
inline constexpr size_t kTamanho = 4;            // Size (u32): the structure and its strings
inline constexpr size_t kTamanhoEstrutura = 40;  // the strings follow it
inline constexpr size_t kRemovivel = 10;
inline constexpr size_t kFornecedor = 12;  // offsets of NUL-terminated strings; 0 = absent
inline constexpr size_t kProduto = 16;
inline constexpr size_t kRevisao = 20;
inline constexpr size_t kSerie = 24;
inline constexpr size_t kBarramento = 28;  // STORAGE_BUS_TYPE
}  // namespace descritor

// STORAGE_BUS_TYPE: the BusType of the storage descriptor.
namespace barramento {
inline constexpr uint32_t kDesconhecido = 0;
inline constexpr uint32_t kScsi = 1;
inline constexpr uint32_t kAta = 3;
inline constexpr uint32_t kUsb = 7;
inline constexpr uint32_t kRaid = 8;
inline constexpr uint32_t kSata = 11;
inline constexpr uint32_t kSd = 12;
inline constexpr uint32_t kMmc = 13;
inline constexpr uint32_t kVirtual = 14;
inline constexpr uint32_t kArquivoVirtual = 15;  // file-backed virtual disk
inline constexpr uint32_t kEspacos = 16;         // Storage Spaces
inline constexpr uint32_t kNvme = 17;
}  // namespace barramento

// DEVICE_SEEK_PENALTY_DESCRIPTOR.
namespace penalidade {
inline constexpr size_t kTamanhoSaida = 12;
inline constexpr size_t kVersao = 0;   // Version (u32)
inline constexpr size_t kTamanho = 4;  // Size (u32)
inline constexpr size_t kIncorre = 8;  // IncursSeekPenalty (byte)
inline constexpr size_t kMinimo = 9;
}  // namespace penalidade

// DISK_GEOMETRY_EX.
namespace geometria {
inline constexpr size_t kTamanhoSaida = 256;
inline constexpr size_t kBytesPorSetor = 20;   // Geometry.BytesPerSector (u32)
inline constexpr size_t kTamanhoDoDisco = 24;  // DiskSize, signed 64-bit
inline constexpr size_t kMinimo = 32;
}  // namespace geometria

// GET_LENGTH_INFORMATION: one signed 64-bit length.
namespace comprimento {
inline constexpr size_t kTamanhoSaida = 8;
}

// STORAGE_PREDICT_FAILURE: PredictFailure (u32) then 512 vendor bytes.
namespace predicao {
inline constexpr size_t kTamanhoSaida = 516;
inline constexpr size_t kPreveFalha = 0;
}  // namespace predicao

// SENDCMDINPARAMS / SENDCMDOUTPARAMS (SMART_RCV_DRIVE_DATA, SMART_SEND_DRIVE_COMMAND).
namespace smart {
inline constexpr size_t kTamanhoEntrada = 32;
inline constexpr size_t kTamanhoSaida = 528;
inline constexpr size_t kTamanhoDoBuffer = 0;  // cBufferSize
inline constexpr size_t kRegistros = 4;        // IDEREGS: features, count, number, cyl lo, cyl hi,
                                               // drive/head, command, reserved
inline constexpr size_t kNumeroDoDrive = 12;   // bDriveNumber
inline constexpr size_t kErroDoDriver = 4;     // DriverStatus.bDriverError of the reply
inline constexpr size_t kErroIde = 5;          // DriverStatus.bIDEError
inline constexpr size_t kDados = 16;           // bBuffer of the reply
// RETURN STATUS: the IDE registers come back in the reply's buffer.
inline constexpr size_t kCilindroBaixoDevolvido = 19;
inline constexpr size_t kCilindroAltoDevolvido = 20;
}  // namespace smart

// ATA_PASS_THROUGH_EX followed by the data area.
namespace ata {
inline constexpr size_t kTamanhoBuffer = 568;
inline constexpr size_t kComprimento = 0;  // Length (u16) = 48
inline constexpr uint16_t kTamanhoEstrutura = 48;
inline constexpr size_t kBandeiras = 2;  // AtaFlags (u16)
inline constexpr uint16_t kDrdyRequerido = 1;
inline constexpr uint16_t kDadosEntrando = 2;
inline constexpr size_t kTamanhoTransferencia = 8;   // DataTransferLength (u32)
inline constexpr size_t kTempoLimite = 12;           // TimeOutValue (u32), seconds
inline constexpr size_t kDeslocamentoDados = 24;     // DataBufferOffset (pointer-sized)
inline constexpr size_t kTarefaAnterior = 32;        // PreviousTaskFile[8]
inline constexpr size_t kTarefaAtual = 40;           // CurrentTaskFile[8]
inline constexpr size_t kStatus = kTarefaAtual + 6;  // returned status register
inline constexpr size_t kDados = 52;
}  // namespace ata

// SCSI_PASS_THROUGH followed by a filler, the sense area and the data area.
namespace scsi {
inline constexpr size_t kTamanhoEstrutura = 56;  // sizeof(SCSI_PASS_THROUGH) on 64-bit
inline constexpr size_t kComprimento = 0;        // Length (u16)
inline constexpr size_t kStatusScsi = 2;
inline constexpr size_t kCaminho = 3;  // PathId
inline constexpr size_t kAlvo = 4;     // TargetId
inline constexpr size_t kLun = 5;
inline constexpr size_t kTamanhoCdb = 6;
inline constexpr size_t kTamanhoSense = 7;
inline constexpr size_t kDadosEntrando = 8;  // DataIn
inline constexpr uint8_t kScsiDataIn = 1;
inline constexpr size_t kTamanhoTransferencia = 12;      // DataTransferLength (u32)
inline constexpr size_t kTempoLimite = 16;               // TimeOutValue (u32)
inline constexpr size_t kDeslocamentoDados = 24;         // DataBufferOffset (pointer-sized)
inline constexpr size_t kDeslocamentoSense = 32;         // SenseInfoOffset (u32)
inline constexpr size_t kCdb = 36;                       // Cdb[16]
inline constexpr size_t kSense = kTamanhoEstrutura + 4;  // after the 4-byte filler
inline constexpr size_t kTamanhoDoSense = 32;
inline constexpr size_t kDados = kSense + kTamanhoDoSense;
inline constexpr size_t kTamanhoBuffer = kDados + 512;
// Sense data: the response code in byte 0 tells the format, which places the key.
inline constexpr uint8_t kSenseFixo = 0x70;
inline constexpr uint8_t kSenseDescritor = 0x72;
inline constexpr size_t kChaveNoFixo = 2;
inline constexpr size_t kChaveNoDescritor = 1;
inline constexpr uint8_t kAtaPassThrough16 = 0x85;
inline constexpr uint8_t kAtaPassThrough12 = 0xA1;
// Bytes 1 and 2 of the SAT ATA PASS-THROUGH command block of a reading command.
inline constexpr uint8_t kProtocoloPioEntrada = 0x08;    // protocol 4 (PIO data-in) in bits 1-4
inline constexpr uint8_t kDoDispositivoEmBlocos = 0x0E;  // T_DIR in, BYT_BLOK, T_LENGTH in count
}  // namespace scsi

// The SMART data and thresholds pages: a revision word, then 30 slots of 12
// bytes, one attribute each (an id of 0 marks an empty slot).
namespace pagina_smart {
inline constexpr size_t kInicioDosSlots = 2;
inline constexpr size_t kTamanhoSlot = 12;
inline constexpr size_t kSlots = 30;
}  // namespace pagina_smart

// STORAGE_PROPERTY_QUERY carrying STORAGE_PROTOCOL_SPECIFIC_DATA (NVMe health log),
// and its reply STORAGE_PROTOCOL_DATA_DESCRIPTOR, in one 560-byte buffer.
namespace nvme {
inline constexpr size_t kTamanhoBuffer = 560;
inline constexpr size_t kVersao = 0;                 // Version (u32) of the reply's descriptor
inline constexpr size_t kTamanho = 4;                // Size (u32)
inline constexpr uint32_t kTamanhoDoDescritor = 48;  // STORAGE_PROTOCOL_DATA_DESCRIPTOR
inline constexpr size_t kDadosDoProtocolo = 8;       // start of STORAGE_PROTOCOL_SPECIFIC_DATA
inline constexpr size_t kTipoDeProtocolo = 8;        // ProtocolType = 3 (NVMe)
inline constexpr size_t kTipoDeDado = 12;            // DataType = 2 (log page)
inline constexpr size_t kValorPedido = 16;           // ProtocolDataRequestValue = log id 2
inline constexpr size_t kSubValorPedido = 20;
inline constexpr size_t kDeslocamento = 24;  // ProtocolDataOffset, from byte 8
inline constexpr size_t kComprimento = 28;   // ProtocolDataLength
inline constexpr size_t kRetornoFixo = 32;
inline constexpr size_t kSubValor2 = 36;
inline constexpr size_t kSubValor3 = 40;
inline constexpr size_t kSubValor4 = 44;
inline constexpr size_t kPagina = 48;
inline constexpr uint32_t kProtocoloNvme = 3;
inline constexpr uint32_t kTipoPaginaDeLog = 2;
inline constexpr uint32_t kLogSaude = 2;
inline constexpr uint32_t kDeslocamentoPadrao = 40;
inline constexpr uint32_t kTamanhoPagina = 512;
}  // namespace nvme

}  // namespace saude::abi
