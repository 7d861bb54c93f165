#pragma once
// A scripted SATA drive behind a Linux device channel, for the tests of the
// device layer and of the reader helper.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "linux_canal.hpp"
#include "respostas_windows.hpp"

namespace saude::linux_ {

// A SATA drive as the kernel's SCSI/ATA translation presents it: it decodes the
// ATA PASS-THROUGH blocks with literal offsets, so a wrongly built block shows
// as a failing test, and it records every command block it was sent.
class UnidadeSat : public CanalScsi {
 public:
  std::optional<respostas::Pagina> dados, limites, identify;
  bool falhando = false;
  bool sense_descritor = true;
  std::optional<int> erro_do_sgio;
  std::optional<respostas::Pagina> log_nvme_pagina;
  std::vector<std::vector<uint8_t>> cdbs;
  std::vector<std::pair<uint8_t, size_t>> logs;

  Retorno<RespostaSgio, int> scsi(std::span<const uint8_t> cdb, std::span<uint8_t> saida,
                                  std::span<uint8_t> sense) override {
    cdbs.emplace_back(cdb.begin(), cdb.end());
    if (erro_do_sgio) return falha(*erro_do_sgio);
    const bool longo = cdb[0] == 0x85;
    const uint8_t recursos = longo ? cdb[4] : cdb[3];
    const uint8_t comando = longo ? cdb[14] : cdb[9];
    if (comando == 0xB0 && recursos == 0xDA) {
      // CK_COND set and no data: the answer is in the registers.
      if ((cdb[2] & 0x20) == 0 || !saida.empty()) return RespostaSgio{0, 0, true};
      return registros(sense, 0x01, 0x50, 0, falhando ? 0xF4 : 0x4F, falhando ? 0x2C : 0xC2);
    }
    const auto* pagina = comando == 0xEC ? &identify : recursos == 0xD1 ? &limites : &dados;
    if (!*pagina || cdb[1] != 0x08 || cdb[2] != 0x0E || saida.size() != 512) {
      return registros(sense, 0x0B, 0x51, 0x04, 0, 0);
    }
    std::copy((*pagina)->begin(), (*pagina)->end(), saida.begin());
    return RespostaSgio{0, 0, true};
  }

  Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> saida) override {
    logs.emplace_back(pagina, saida.size());
    if (!log_nvme_pagina) return falha(EINVAL);
    std::copy(log_nvme_pagina->begin(), log_nvme_pagina->end(), saida.begin());
    return Vazio{};
  }

  Retorno<uint64_t, int> tamanho() override { return uint64_t{1} << 30; }
  Retorno<size_t, int> ler(uint64_t, std::span<uint8_t> d) override { return d.size(); }

 private:
  // CHECK CONDITION with the ATA registers in the sense data, in either format.
  RespostaSgio registros(std::span<uint8_t> s, uint8_t chave, uint8_t status, uint8_t erro,
                         uint8_t lba_medio, uint8_t lba_alto) {
    std::fill(s.begin(), s.end(), 0);
    if (sense_descritor) {
      s[0] = 0x72, s[1] = chave, s[3] = 0x1D, s[7] = 14;
      s[8] = 0x09, s[9] = 0x0C, s[11] = erro, s[17] = lba_medio, s[19] = lba_alto, s[21] = status;
      return {0x02, 22, true};
    }
    s[0] = 0x70, s[2] = chave, s[3] = erro, s[4] = status, s[7] = 10;
    s[10] = lba_medio, s[11] = lba_alto, s[12] = 0x00, s[13] = 0x1D;
    return {0x02, 18, true};
  }
};

}  // namespace saude::linux_
