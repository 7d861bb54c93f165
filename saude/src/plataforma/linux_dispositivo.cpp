#include "linux_dispositivo.hpp"

#include <algorithm>

#include "abi_windows.hpp"
#include "ata.hpp"
#include "bytes.hpp"
#include "linux_erros.hpp"
#include "respostas_windows.hpp"

namespace saude::linux_ {

namespace {

using pedidos::ComandoAta;
using pedidos::Tarefa;
using respostas::kFuncaoIncorreta;
using Resposta = respostas::Devolvido;
constexpr size_t kBloco = abi::kTamanhoDoBlocoAta;

// SCSI status and sense.
constexpr uint8_t kScsiGood = 0x00;
constexpr uint8_t kScsiCheckCondition = 0x02;
constexpr uint8_t kChaveRecuperado = 0x01;
constexpr uint8_t kDescritorStatusAta = 0x09;
constexpr uint8_t kAscInformacaoAta = 0x00, kAscqInformacaoAta = 0x1D;

// ATA registers.
constexpr uint8_t kStatusPronto = 0x50;  // DRDY, DSC
constexpr uint8_t kStatusErr = 0x01;
constexpr uint8_t kErroAbortado = 0x04;  // ABRT
constexpr uint8_t kSmartErroIde = 1;     // SMART_IDE_ERROR in DriverStatus.bDriverError

constexpr uint8_t kLogDeSaudeNvme = 0x02;
constexpr uint8_t kAvisoCriticoNvme = 0;  // byte of the health log page

Falha<ErroSo> falha_errno(int numero) {
  return falha(erro_do_errno(numero));
}

bool formato_descritor(std::span<const uint8_t> sense) {
  return (bytes::u8(sense, 0) & 0x7E) == abi::scsi::kSenseDescritor;
}

uint8_t chave_do_sense(std::span<const uint8_t> sense) {
  namespace s = abi::scsi;
  return bytes::u8(sense, formato_descritor(sense) ? s::kChaveNoDescritor : s::kChaveNoFixo) & 0x0F;
}

std::optional<RegistrosAta> registros_do_descritor(std::span<const uint8_t> sense) {
  constexpr size_t kPrimeiro = 8, kTamanhoMinimo = 14;
  const size_t fim = std::min<size_t>(sense.size(), kPrimeiro + bytes::u8(sense, 7));
  for (size_t i = kPrimeiro; i + 2 <= fim; i += 2 + sense[i + 1]) {
    const auto d = sense.subspan(i, std::min<size_t>(fim - i, 2 + sense[i + 1]));
    if (d[0] != kDescritorStatusAta || d.size() < kTamanhoMinimo) continue;
    return RegistrosAta{d[3], d[5], d[7], d[9], d[11], d[12], d[13]};
  }
  return std::nullopt;
}

std::optional<RegistrosAta> registros_do_fixo(std::span<const uint8_t> sense) {
  constexpr size_t kAsc = 12, kAscq = 13;
  if ((sense[0] & 0x7E) != abi::scsi::kSenseFixo || sense.size() <= kAscq ||
      sense[kAsc] != kAscInformacaoAta || sense[kAscq] != kAscqInformacaoAta) {
    return std::nullopt;
  }
  return RegistrosAta{sense[3], sense[6], sense[9], sense[10], sense[11], sense[5], sense[4]};
}

// --- one ATA command on the device ---

struct ResultadoAta {
  RespostaSgio sgio;
  std::array<uint8_t, abi::scsi::kTamanhoDoSense> sense{};
  std::optional<RegistrosAta> registros;
  bool aceito = false;  // the drive completed it without error
};

bool sem_erro_ata(const std::optional<RegistrosAta>& r) {
  return !r || (r->status & kStatusErr) == 0;
}

// `dados` receives the block of a reading command and is empty for RETURN STATUS.
Retorno<ResultadoAta, ErroSo> executar_ata(Canal& canal, ComandoAta comando, const Tarefa& tarefa,
                                           uint8_t tamanho_do_cdb, std::span<uint8_t> dados) {
  ResultadoAta r;
  auto sgio = canal.ata(comando, tarefa, tamanho_do_cdb, dados, r.sense);
  if (!sgio) return falha_errno(sgio.erro());
  r.sgio = sgio.valor();
  if (!r.sgio.entregue) return falha(ErroSo{kErroDispositivoIo});
  const auto sense =
      std::span<const uint8_t>(r.sense).first(std::min(r.sgio.bytes_de_sense, r.sense.size()));
  r.registros = registros_do_sense(sense);
  r.aceito = r.sgio.status_scsi == kScsiGood ? sem_erro_ata(r.registros)
                                             : r.sgio.status_scsi == kScsiCheckCondition &&
                                                   chave_do_sense(sense) <= kChaveRecuperado &&
                                                   r.registros && sem_erro_ata(r.registros);
  return r;
}

bool le_um_bloco(ComandoAta c) {
  return c != ComandoAta::status;
}

// The eight IDEREGS as a command left them: the error register in place of the
// features, the status in place of the command.
void por_registros_devolvidos(std::span<uint8_t> b, size_t pos, const RegistrosAta& r) {
  pedidos::por_registros(
      b, pos, {r.erro, r.contagem, r.lba_baixo, r.lba_medio, r.lba_alto, r.dispositivo, r.status});
}

// The registers after a command for the replies that carry them: those the
// sense data returned, or, without them, the command's own with a status that
// tells how it ended. A command that did not complete always shows ERR.
RegistrosAta registros_devolvidos(const ResultadoAta& r, const Tarefa& t) {
  RegistrosAta regs = r.registros.value_or(RegistrosAta{
      0, t.contagem, t.setor, t.cilindro_baixo, t.cilindro_alto, t.drive_cabeca, kStatusPronto});
  if (!r.aceito) {
    regs.status |= kStatusErr;
    if (!r.registros) regs.erro = kErroAbortado;
  }
  return regs;
}

std::span<uint8_t> bloco_em(std::span<uint8_t> saida, size_t pos) {
  return saida.subspan(pos, kBloco);
}

// --- the ATA transports ---

struct PedidoAta {
  ComandoAta comando;
  Tarefa tarefa;
};

// The whitelist: a request passes only when its registers are exactly those of
// one of the four reading commands.
std::optional<PedidoAta> pedido_ata(uint32_t codigo, std::span<const uint8_t> entrada) {
  const auto tarefa = pedidos::tarefa(codigo, entrada);
  if (!tarefa) return std::nullopt;
  const auto comando = pedidos::comando(*tarefa);
  if (!comando) return std::nullopt;
  return PedidoAta{*comando, *tarefa};
}

// SMART_RCV_DRIVE_DATA: SENDCMDOUTPARAMS with the block from bBuffer. A drive
// that aborts the command is reported in DriverStatus, the call still succeeds.
Resposta responder_smart(Canal& canal, const PedidoAta& a, std::span<uint8_t> saida) {
  namespace s = abi::smart;
  if (!le_um_bloco(a.comando) || saida.size() < s::kTamanhoSaida)
    return falha(ErroSo{kErroParametro});
  auto r = executar_ata(canal, a.comando, a.tarefa, 16, bloco_em(saida, s::kDados));
  if (!r) return falha(r.erro());
  if (!r.valor().aceito) {
    std::fill(saida.begin(), saida.end(), uint8_t{0});
    bytes::por_u8(saida, s::kErroDoDriver, kSmartErroIde);
    bytes::por_u8(saida, s::kErroIde, registros_devolvidos(r.valor(), a.tarefa).erro);
    return static_cast<uint32_t>(s::kDados);
  }
  bytes::por_u32(saida, s::kTamanhoDoBuffer, kBloco);
  return static_cast<uint32_t>(s::kTamanhoSaida);
}

// SMART_SEND_DRIVE_COMMAND with RETURN STATUS: the registers come back in bBuffer.
Resposta responder_status(Canal& canal, const PedidoAta& a, std::span<uint8_t> saida) {
  namespace s = abi::smart;
  constexpr size_t kTamanho = s::kDados + abi::registros::kTamanho;
  if (a.comando != ComandoAta::status || saida.size() < kTamanho)
    return falha(ErroSo{kErroParametro});
  auto r = executar_ata(canal, a.comando, a.tarefa, 16, {});
  if (!r) return falha(r.erro());
  bytes::por_u32(saida, s::kTamanhoDoBuffer, abi::registros::kTamanho);
  if (r.valor().registros) por_registros_devolvidos(saida, s::kDados, *r.valor().registros);
  return static_cast<uint32_t>(kTamanho);
}

// IOCTL_ATA_PASS_THROUGH: the structure back with the registers after the
// command in CurrentTaskFile, then the data area.
Resposta responder_ata(Canal& canal, const PedidoAta& a, std::span<const uint8_t> entrada,
                       std::span<uint8_t> saida) {
  namespace t = abi::ata;
  const size_t tamanho = le_um_bloco(a.comando) ? t::kDados + kBloco : t::kDados;
  if (saida.size() < tamanho) return falha(ErroSo{kErroParametro});
  std::copy_n(entrada.begin(), std::min(entrada.size(), t::kDados), saida.begin());
  const auto dados = le_um_bloco(a.comando) ? bloco_em(saida, t::kDados) : std::span<uint8_t>();
  auto r = executar_ata(canal, a.comando, a.tarefa, 16, dados);
  if (!r) return falha(r.erro());
  por_registros_devolvidos(saida, t::kTarefaAtual, registros_devolvidos(r.valor(), a.tarefa));
  return static_cast<uint32_t>(tamanho);
}

// IOCTL_SCSI_PASS_THROUGH: the structure back with the SCSI status, the
// device's own sense data in the sense area, then the data area.
Resposta responder_scsi(Canal& canal, const PedidoAta& a, std::span<const uint8_t> entrada,
                        std::span<uint8_t> saida) {
  namespace s = abi::scsi;
  const bool longo = bytes::u8(entrada, s::kCdb) == s::kAtaPassThrough16;
  if (saida.size() < s::kTamanhoBuffer || entrada.size() < s::kTamanhoEstrutura) {
    return falha(ErroSo{kErroParametro});
  }
  std::copy_n(entrada.begin(), s::kTamanhoEstrutura, saida.begin());
  const auto dados = le_um_bloco(a.comando) ? bloco_em(saida, s::kDados) : std::span<uint8_t>();
  auto r = executar_ata(canal, a.comando, a.tarefa, longo ? 16 : 12, dados);
  if (!r) return falha(r.erro());
  bytes::por_u8(saida, s::kStatusScsi, r.valor().sgio.status_scsi);
  const auto n = std::min(r.valor().sgio.bytes_de_sense, r.valor().sense.size());
  std::copy_n(r.valor().sense.begin(), n, saida.begin() + s::kSense);
  return static_cast<uint32_t>(s::kTamanhoBuffer);
}

bool transporte_ata(std::string_view nome) {
  return nome == "smart" || nome == "status" || nome == "ata" || nome == "scsi16" ||
         nome == "scsi12";
}

// --- the disk ---

respostas::DadosDoDisco como_disco(const std::optional<DescricaoDoDisco>& descricao) {
  respostas::DadosDoDisco d;
  if (!descricao) return d;
  auto texto = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional(s); };
  d.descritor = {texto(descricao->fornecedor), texto(descricao->produto), texto(descricao->revisao),
                 texto(descricao->serie),      descricao->removivel,      descricao->barramento};
  if (descricao->rotacional) d.penalidade_de_busca = *descricao->rotacional;
  d.tamanho = static_cast<int64_t>(descricao->bytes);
  return d;
}

class DiscoLinux : public Dispositivo {
 public:
  DiscoLinux(std::optional<DescricaoDoDisco> descricao, uint32_t acesso,
             std::unique_ptr<Canal> canal)
      : descricao_(std::move(descricao)), acesso_(acesso), canal_(std::move(canal)) {}

  // Like Windows, the handle's access is checked before the request's form.
  Resposta controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                     std::span<uint8_t> saida) override {
    const auto nome = pedidos::nome(codigo, entrada);
    if (transporte_ata(nome)) {
      if (!permite(respostas::kAcessoDosComandosAta)) return falha(ErroSo{kErroAcessoNegado});
      const auto ata = pedido_ata(codigo, entrada);
      if (!ata) return falha(ErroSo{kErroParametro});
      return responder_ata_por(nome, *ata, entrada, saida);
    }
    const auto* t = respostas::tratador_de_dados(nome);
    if (!t) return falha(respostas::erro_sem_tratador(nome));
    const respostas::Pedido p{entrada, saida};
    if (!permite(t->acesso)) return falha(ErroSo{kErroAcessoNegado});
    if (!t->bem_formado(p)) return falha(ErroSo{kErroParametro});
    return responder_descrito(*t, nome, p);
  }

  Retorno<size_t, ErroSo> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    if ((acesso_ & kAcessoLeitura) == 0) return falha(ErroSo{kErroAcessoNegado});
    if (!canal_) return falha(ErroSo{kFuncaoIncorreta});
    auto r = canal_->ler(posicao, destino);
    if (!r) return falha_errno(r.erro());
    return r.valor();
  }

 private:
  bool permite(uint32_t acesso) const { return (acesso_ & acesso) == acesso; }

  Resposta responder_ata_por(std::string_view nome, const PedidoAta& a,
                             std::span<const uint8_t> entrada, std::span<uint8_t> saida) {
    if (!canal_) return falha(ErroSo{kFuncaoIncorreta});
    if (nome == "smart") return responder_smart(*canal_, a, saida);
    if (nome == "status") return responder_status(*canal_, a, saida);
    if (nome == "ata") return responder_ata(*canal_, a, entrada, saida);
    return responder_scsi(*canal_, a, entrada, saida);
  }

  // The requests whose replies only carry data: the disk as sysfs describes it,
  // completed with what the device itself says, laid out by the shared encoders.
  Resposta responder_descrito(const respostas::Tratador<respostas::DadosDoDisco>& t,
                              std::string_view nome, const respostas::Pedido& p) {
    auto disco = como_disco(descricao_);
    const bool identidade =
        nome == "descritor" || nome == "penalidade_de_busca" || nome == "geometria";
    if (identidade && !descricao_) return falha(ErroSo{kFuncaoIncorreta});
    if (!identidade) {
      auto completo = completar(disco, nome);
      if (!completo) return falha(completo.erro());
    }
    return t.responder(disco, p);
  }

  // Without a device, the length is the one sysfs gives and the device's own
  // answers are an incorrect function, as from a driver that has no such command.
  Retorno<Vazio, ErroSo> completar(respostas::DadosDoDisco& disco, std::string_view nome) {
    if (!canal_) {
      if (nome == "comprimento" && descricao_) return Vazio{};
      return falha(ErroSo{kFuncaoIncorreta});
    }
    if (nome == "comprimento") {
      auto n = canal_->tamanho();
      if (!n) return falha_errno(n.erro());
      disco.tamanho = static_cast<int64_t>(n.valor());
    } else if (nome == "nvme") {
      auto pagina = log_de_saude();
      if (!pagina) return falha(pagina.erro());
      disco.nvme = pagina.valor();
    } else if (nome == "predicao") {
      auto previsao = e_nvme() ? previsao_nvme() : previsao_ata();
      if (!previsao) return falha(previsao.erro());
      disco.predicao = previsao.valor();
    }
    return Vazio{};
  }

  bool e_nvme() const { return descricao_ && descricao_->barramento == abi::barramento::kNvme; }

  Retorno<respostas::Pagina, ErroSo> log_de_saude() {
    respostas::Pagina pagina{};
    auto r = canal_->log_nvme(kLogDeSaudeNvme, pagina);
    if (!r) return falha_errno(r.erro());
    return pagina;
  }

  // NVMe: any critical-warning bit set in the health log.
  Retorno<bool, ErroSo> previsao_nvme() {
    auto pagina = log_de_saude();
    if (!pagina) return falha(pagina.erro());
    return pagina.valor()[kAvisoCriticoNvme] != 0;
  }

  // ATA: the drive's RETURN STATUS; no verdict when the registers say neither.
  Retorno<bool, ErroSo> previsao_ata() {
    const auto& k = kRetornarStatus;
    const Tarefa tarefa{k.recursos,       k.contagem,      k.setor,
                        k.cilindro_baixo, k.cilindro_alto, pedidos::kDriveCabeca,
                        k.comando};
    auto r = executar_ata(*canal_, ComandoAta::status, tarefa, 16, {});
    if (!r) return falha(r.erro());
    const auto& regs = r.valor().registros;
    if (regs && regs->lba_medio == 0x4F && regs->lba_alto == 0xC2) return false;
    if (regs && regs->lba_medio == 0xF4 && regs->lba_alto == 0x2C) return true;
    return falha(ErroSo{kFuncaoIncorreta});
  }

  std::optional<DescricaoDoDisco> descricao_;
  uint32_t acesso_;
  std::unique_ptr<Canal> canal_;
};

class VolumeLinux : public Dispositivo {
 public:
  explicit VolumeLinux(Volume volume) : volume_(std::move(volume)) {}

  Resposta controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                     std::span<uint8_t> saida) override {
    if (pedidos::nome(codigo, entrada) != "extents") return falha(ErroSo{kFuncaoIncorreta});
    const respostas::Pedido p{entrada, saida};
    if (!respostas::extents_bem_formado(p)) return falha(ErroSo{kErroParametro});
    return respostas::responder_extents(volume_.discos, p);
  }

  Retorno<size_t, ErroSo> ler(uint64_t, std::span<uint8_t>) override {
    return falha(ErroSo{kFuncaoIncorreta});
  }

 private:
  Volume volume_;
};

}  // namespace

std::optional<RegistrosAta> registros_do_sense(std::span<const uint8_t> sense) {
  if (sense.empty()) return std::nullopt;
  return formato_descritor(sense) ? registros_do_descritor(sense) : registros_do_fixo(sense);
}

std::unique_ptr<Dispositivo> disco_linux(std::optional<DescricaoDoDisco> descricao, uint32_t acesso,
                                         std::unique_ptr<Canal> canal) {
  return std::make_unique<DiscoLinux>(std::move(descricao), acesso, std::move(canal));
}

std::unique_ptr<Dispositivo> volume_linux(Volume volume) {
  return std::make_unique<VolumeLinux>(std::move(volume));
}

}  // namespace saude::linux_
