/*
 * Turns one disk reading, and the counters of the previous record when there is one, into a
 * diagnosis: a status, a headline and a list of localized findings. diagnosticar first reduces the
 * attributes and the NVMe health block to a Resumo. It then runs every rule in kRegras over a
 * shared Juizo that collects findings. Last, it sorts them by level and lets the worst decide the
 * status. A reading with neither NVMe data nor attributes instead gets a single no-data finding.
 */
#include "saude/diagnostico.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "saude/formatacao.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

// More defective sectors than this, in total, is judged critical on its own.
constexpr uint64_t kSetoresTolerados = 49;
// A hard disk with more power-on hours than this gets an info finding about its age.
constexpr uint64_t kHorasDeUmDiscoVelho = 34999;
// Remaining life at or below 10 percent is a warning, and at or below kVidaNoFim (3) it is
// critical.
constexpr uint8_t kVidaBaixa = 10;
constexpr uint8_t kVidaNoFim = 3;
// An NVMe percentage used above 99 counts as past rated life.
constexpr uint8_t kUsoPrevisto = 99;
// The temperature rule fires at or above these degrees, depending on the disk type.
constexpr int32_t kLimiteDeCalorHd = 55;
constexpr int32_t kLimiteDeCalorSsd = 70;

// Bits of the NVMe critical-warning byte.
constexpr uint8_t kAvisoReserva = 1;
// Each flag is a single bit, tested with & against the warning byte.
constexpr uint8_t kAvisoTemperatura = 2;
constexpr uint8_t kAvisoConfiabilidade = 4;
constexpr uint8_t kAvisoSoLeitura = 8;
constexpr uint8_t kAvisoBackup = 16;

// The attribute ids the rules read.
constexpr uint8_t kRealocados = 5;
constexpr uint8_t kHoras = 9;
constexpr uint8_t kFalhasAoGirar = 10;
constexpr uint8_t kNaoCorrigidos = 187;
constexpr uint8_t kTemperaturaAlternativa = 190;
constexpr uint8_t kTemperatura = 194;
constexpr uint8_t kPendentes = 197;
constexpr uint8_t kIlegiveis = 198;
constexpr uint8_t kErrosDeCabo = 199;
// Makers report an SSD's remaining life under different ids; the first that
// holds a percentage wins.
constexpr uint8_t kVidaDoSsd[] = {231, 233, 177, 202, 169};

// The three sector counters, with the names their messages are built from.
struct Setor {
  std::string_view nome;
  // A pointer to member lets the rules read the same counter from both the current and the
  // previous Resumo.
  std::optional<uint64_t> Resumo::*campo;
};
constexpr Setor kSetores[] = {{"realocados", &Resumo::realocados},
                              {"pendentes", &Resumo::pendentes},
                              {"ilegiveis", &Resumo::ilegiveis}};

std::string frase(std::string_view id, const ArgumentosDaFrase& argumentos = {}) {
  return frase_no_idioma_atual(id, argumentos);
}

// Phrase arguments carry numbers as double.
ValorDaFrase numero(int64_t v) {
  return static_cast<double>(v);
}

const Atributo* atributo(const Leitura& l, uint8_t id) {
  // Returns the first attribute with that id; any later one with the same id is ignored.
  auto it = std::ranges::find(l.atributos, id, &Atributo::id);
  return it == l.atributos.end() ? nullptr : &*it;
}

// Makers pack other data into the upper raw bytes of counters, so only the low
// 32 bits count.
std::optional<uint64_t> contador(const Leitura& l, uint8_t id) {
  const Atributo* a = atributo(l, id);
  if (!a) return std::nullopt;
  // E.g. a raw value of (1 << 32) + 5 counts as 5.
  return a->bruto & 0xFFFFFFFFu;
}

uint64_t saturado(u128 v) {
  constexpr uint64_t kMaximo = std::numeric_limits<uint64_t>::max();
  // Clamps 128-bit NVMe counters to the uint64_t maximum rather than letting them wrap.
  return v > kMaximo ? kMaximo : static_cast<uint64_t>(v);
}

// The low raw byte of 194 (or of 190 when 194 is missing); a byte outside
// 1..100 is not a plausible reading, and then 190 is not consulted either.
std::optional<int32_t> temperatura_dos_atributos(const Leitura& l) {
  const Atributo* a = atributo(l, kTemperatura);
  if (!a) a = atributo(l, kTemperaturaAlternativa);
  if (!a) return std::nullopt;
  // E.g. a raw value of 0x1E00 has low byte 0, so there is no temperature, and 190 is not tried.
  int32_t graus = static_cast<int32_t>(a->bruto & 0xFF);
  if (graus < 1 || graus > 100) return std::nullopt;
  return graus;
}

std::optional<uint8_t> vida_dos_atributos(const Leitura& l) {
  for (uint8_t id : kVidaDoSsd) {
    const Atributo* a = atributo(l, id);
    // A current value above 100 is not a percentage, so the next id is tried: 231 at 253 followed
    // by 233 at 87 gives 87.
    if (a && a->atual <= 100) return a->atual;
  }
  return std::nullopt;
}

// Attribute values are taken first, and an NVMe block then overrides them. Its temperature
// replaces the attribute one only when present; hours, life and written data always do. Life is
// 100 minus used, floored at 0: used 7 gives 93, and used 120 gives 0.
Resumo resumir(TipoDisco tipo, const Leitura& l) {
  Resumo r;
  r.realocados = contador(l, kRealocados);
  r.pendentes = contador(l, kPendentes);
  r.ilegiveis = contador(l, kIlegiveis);
  r.nao_corrigidos = contador(l, kNaoCorrigidos);
  r.erros_de_cabo = contador(l, kErrosDeCabo);
  r.temperatura = temperatura_dos_atributos(l);
  r.horas = contador(l, kHoras);
  if (tipo == TipoDisco::ssd) r.vida_restante = vida_dos_atributos(l);
  if (l.nvme) {
    const SaudeNvme& n = *l.nvme;
    r.erros_de_midia = saturado(n.erros_de_midia);
    if (n.temperatura) r.temperatura = n.temperatura;
    r.horas = saturado(n.horas);
    r.vida_restante = static_cast<uint8_t>(n.usado > 100 ? 0 : 100 - n.usado);
    r.gravados = saturado(n.gravados);
  }
  return r;
}

// Everything the rules look at, and the findings they have produced so far.
struct Juizo {
  TipoDisco tipo;
  const Leitura& leitura;
  const Resumo& resumo;
  // Null when there is no previous record, which makes every aumento 0.
  const Resumo* anterior;  // the previous record's counters, when there is one
  std::vector<Achado> achados;

  bool aviso_nvme(uint8_t bit) const { return leitura.nvme && (leitura.nvme->aviso_critico & bit); }
  // How much a counter rose since the previous record; 0 when it did not, or
  // when either reading lacks it.
  uint64_t aumento(std::optional<uint64_t> Resumo::*campo) const {
    if (!anterior || !(resumo.*campo) || !(anterior->*campo)) return 0;
    uint64_t agora = *(resumo.*campo), antes = *(anterior->*campo);
    // A counter that fell counts as no rise, which also keeps the subtraction from wrapping.
    return agora > antes ? agora - antes : 0;
  }
  // E.g. realocados going from 5 to 8 and pendentes from 0 to 2 add up to 5.
  uint64_t setores_a_mais() const {
    uint64_t soma = 0;
    for (const Setor& s : kSetores) soma += aumento(s.campo);
    return soma;
  }
  // Called with a braced list, which is evaluated left to right: the title is
  // looked up first, then the explanation, then the advice.
  void achar(Achado a) { achados.push_back(std::move(a)); }
};

void regra_alerta_do_disco(Juizo& j) {
  // Only an explicit true raises the alert; a missing value counts as no alert.
  if (!j.leitura.alerta_do_disco.value_or(false)) return;
  j.achar({"alerta_do_disco", Nivel::critico, frase("diag-alerta-titulo"),
           frase("diag-alerta-explicacao"), frase("diag-copie")});
}

// Thresholds 0, 254 and 255 are the standard's markers, not limits, and a value
// of 0 is not a reading yet.
void regra_limite_do_fabricante(Juizo& j) {
  for (const Atributo& a : j.leitura.atributos) {
    // Fires when the current value has fallen to or below the maker's threshold, e.g. atual 9 with
    // limite 10. Pre-failure attributes are critical and the others count as wear.
    if (a.limite < 1 || a.limite > 253 || a.atual < 1 || a.atual > a.limite) continue;
    if (a.pre_falha) {
      j.achar({"limite_do_fabricante", Nivel::critico,
               argumentos_do_limite(a, "diag-limite-titulo"),
               argumentos_do_limite(a, "diag-limite-explicacao-defeito"), frase("diag-copie")});
    } else {
      j.achar({"limite_do_fabricante", Nivel::atencao,
               argumentos_do_limite(a, "diag-limite-titulo"),
               argumentos_do_limite(a, "diag-limite-explicacao-desgaste"),
               frase("diag-limite-fazer-desgaste")});
    }
  }
}

void regra_nvme_so_leitura(Juizo& j) {
  if (!j.aviso_nvme(kAvisoSoLeitura)) return;
  j.achar({"nvme_so_leitura", Nivel::critico, frase("diag-nvme-so-leitura-titulo"),
           frase("diag-nvme-so-leitura-explicacao"), frase("diag-nvme-so-leitura-fazer")});
}

void regra_nvme_confiabilidade(Juizo& j) {
  if (!j.aviso_nvme(kAvisoConfiabilidade)) return;
  j.achar({"nvme_confiabilidade", Nivel::critico, frase("diag-nvme-confiabilidade-titulo"),
           frase("diag-nvme-confiabilidade-explicacao"), frase("diag-copie")});
}

void regra_nvme_reserva(Juizo& j) {
  if (!j.leitura.nvme) return;
  const SaudeNvme& n = *j.leitura.nvme;
  // A minimum of 0 gives no threshold, so only the warning bit can fire the rule then.
  bool abaixo_do_minimo = n.reserva_minima != 0 && n.reserva < n.reserva_minima;
  if (!j.aviso_nvme(kAvisoReserva) && !abaixo_do_minimo) return;
  j.achar({"nvme_reserva", Nivel::critico, frase("diag-nvme-reserva-titulo"),
           frase("diag-nvme-reserva-explicacao",
                 {{"reserva", numero(n.reserva)}, {"minima", numero(n.reserva_minima)}}),
           frase("diag-copie")});
}

void regra_nvme_erros_de_midia(Juizo& j) {
  // Reads the raw NVMe counter, so a zero count gives no finding.
  if (!j.leitura.nvme || j.leitura.nvme->erros_de_midia == 0) return;
  // A rise since the last record is critical and its title gives the rise; a steady nonzero count
  // is only attention, with the total in its title.
  if (uint64_t a_mais = j.aumento(&Resumo::erros_de_midia)) {
    j.achar({"nvme_erros_de_midia", Nivel::critico,
             frase_com_contagem("diag-nvme-erros-mais-titulo", a_mais),
             frase("diag-nvme-erros-explicacao"), frase("diag-copie")});
  } else {
    j.achar({"nvme_erros_de_midia", Nivel::atencao,
             frase_com_contagem("diag-nvme-erros-titulo", *j.resumo.erros_de_midia),
             frase("diag-nvme-erros-explicacao"), frase("diag-nvme-erros-fazer")});
  }
}

void regra_nvme_backup(Juizo& j) {
  if (!j.aviso_nvme(kAvisoBackup)) return;
  j.achar({"nvme_backup", Nivel::atencao, frase("diag-nvme-backup-titulo"),
           frase("diag-nvme-backup-explicacao"), frase("diag-nvme-backup-fazer")});
}

bool passou_da_vida(const Leitura& l) {
  return l.nvme && l.nvme->usado > kUsoPrevisto;
}

void regra_nvme_passou_da_vida(Juizo& j) {
  if (!passou_da_vida(j.leitura)) return;
  j.achar({"nvme_passou_da_vida", Nivel::atencao,
           frase("diag-nvme-vida-titulo", {{"usado", numero(j.leitura.nvme->usado)}}),
           frase("diag-nvme-vida-explicacao"), frase("diag-planeje")});
}

void regra_setores_aumentando(Juizo& j) {
  uint64_t a_mais = j.setores_a_mais();
  if (a_mais == 0) return;
  j.achar({"setores_aumentando", Nivel::critico,
           frase_com_contagem("diag-setores-aumentando-titulo", a_mais),
           frase("diag-setores-aumentando-explicacao"), frase("diag-copie")});
}

// A growing count already says more than a large one, so only one of the two.
void regra_muitos_setores(Juizo& j) {
  // E.g. 60 sectors with no rise yields this finding, while the same 60 with a rise yields only
  // setores_aumentando.
  if (j.setores_a_mais() > 0) return;
  uint64_t total = 0;
  for (const Setor& s : kSetores) total += (j.resumo.*s.campo).value_or(0);
  // Up to 49 in total is tolerated, and 50 fires the finding.
  if (total <= kSetoresTolerados) return;
  j.achar({"muitos_setores", Nivel::critico,
           frase_com_contagem("diag-muitos-setores-titulo", total),
           frase("diag-muitos-setores-explicacao"), frase("diag-copie")});
}

void regra_cada_setor(Juizo& j) {
  for (const Setor& s : kSetores) {
    uint64_t n = (j.resumo.*s.campo).value_or(0);
    if (n == 0) continue;
    // Ids are built from the counter's name, e.g. "diag-pendentes-titulo", so each name needs its
    // matching messages in every catalogue.
    std::string prefixo = "diag-" + std::string(s.nome);
    j.achar({std::string(s.nome), Nivel::atencao, frase_com_contagem(prefixo + "-titulo", n),
             frase(prefixo + "-explicacao"), frase("diag-setores-fazer")});
  }
}

void regra_nao_corrigidos(Juizo& j) {
  uint64_t n = j.resumo.nao_corrigidos.value_or(0);
  if (n == 0) return;
  j.achar({"nao_corrigidos", Nivel::atencao, frase_com_contagem("diag-nao-corrigidos-titulo", n),
           frase("diag-nao-corrigidos-explicacao"), frase("diag-nao-corrigidos-fazer")});
}

void regra_girar(Juizo& j) {
  if (j.tipo != TipoDisco::hd) return;
  // Reads attribute 10 straight from the reading, since Resumo has no field for it.
  uint64_t n = contador(j.leitura, kFalhasAoGirar).value_or(0);
  if (n == 0) return;
  j.achar({"girar", Nivel::atencao, frase_com_contagem("diag-girar-titulo", n),
           frase("diag-girar-explicacao"), frase("diag-girar-fazer")});
}

// A drive past its rated life already has its own finding.
void regra_vida_ssd(Juizo& j) {
  if (!j.resumo.vida_restante || *j.resumo.vida_restante > kVidaBaixa) return;
  if (passou_da_vida(j.leitura)) return;
  uint8_t vida = *j.resumo.vida_restante;
  ArgumentosDaFrase argumentos = {{"vida", numero(vida)}};
  // E.g. 3 percent or less is critical, and 4 to 10 percent is attention.
  if (vida <= kVidaNoFim) {
    j.achar({"vida_ssd", Nivel::critico, frase("diag-vida-titulo", argumentos),
             frase("diag-vida-critico-explicacao"), frase("diag-vida-critico-fazer")});
  } else {
    j.achar({"vida_ssd", Nivel::atencao, frase("diag-vida-titulo", argumentos),
             frase("diag-vida-atencao-explicacao"), frase("diag-planeje")});
  }
}

// Cable errors point at the cable, not the disk: only a rising count asks for action.
void regra_cabo(Juizo& j) {
  uint64_t n = j.resumo.erros_de_cabo.value_or(0);
  if (n == 0) return;
  if (uint64_t a_mais = j.aumento(&Resumo::erros_de_cabo)) {
    j.achar({"cabo", Nivel::atencao, frase_com_contagem("diag-cabo-subiu-titulo", a_mais),
             frase("diag-cabo-subiu-explicacao"), frase("diag-cabo-subiu-fazer")});
  } else {
    j.achar({"cabo", Nivel::info, frase_com_contagem("diag-cabo-parado-titulo", n),
             frase("diag-cabo-parado-explicacao"), frase("diag-cabo-parado-fazer")});
  }
}

void regra_temperatura(Juizo& j) {
  if (!j.resumo.temperatura) return;
  int32_t graus = *j.resumo.temperatura;
  bool hd = j.tipo == TipoDisco::hd;
  int32_t limite = hd ? kLimiteDeCalorHd : kLimiteDeCalorSsd;
  // The NVMe temperature bit fires the finding whatever the degrees, e.g. an SSD at 65 with the
  // bit set still gets it, quoting the limit of 70.
  if (graus < limite && !j.aviso_nvme(kAvisoTemperatura)) return;
  j.achar({"temperatura", Nivel::atencao, frase("diag-quente-titulo", {{"graus", numero(graus)}}),
           frase(hd ? "diag-quente-explicacao-hd" : "diag-quente-explicacao-ssd",
                 {{"limite", numero(limite)}}),
           frase("diag-quente-fazer")});
}

void regra_idade(Juizo& j) {
  // Hard disks only, and the hours must exceed 34999, so 35000 fires.
  if (j.tipo != TipoDisco::hd || j.resumo.horas.value_or(0) <= kHorasDeUmDiscoVelho) return;
  j.achar({"idade", Nivel::info, frase_com_contagem("diag-idade-titulo", *j.resumo.horas),
           frase("diag-idade-explicacao"), frase("diag-idade-fazer")});
}

using Regra = void (*)(Juizo&);
// The order matters as a tie-break: sorting is stable by level, so findings of one level keep this
// order. Each rule recomputes what it needs, so none depends on an earlier one having run.
constexpr Regra kRegras[] = {
    regra_alerta_do_disco,
    regra_limite_do_fabricante,
    regra_nvme_so_leitura,
    regra_nvme_confiabilidade,
    regra_nvme_reserva,
    regra_nvme_erros_de_midia,
    regra_nvme_backup,
    regra_nvme_passou_da_vida,
    regra_setores_aumentando,
    regra_muitos_setores,
    regra_cada_setor,
    regra_nao_corrigidos,
    regra_girar,
    regra_vida_ssd,
    regra_cabo,
    regra_temperatura,
    regra_idade,
};

Diagnostico sem_dados(const Leitura& l) {
  // The reading's own reason takes precedence over the generic one.
  std::string motivo = l.sem_dados ? *l.sem_dados : frase("diag-sem-dados-motivo");
  Diagnostico d;
  d.estado = Estado::sem_dados;
  d.achados.push_back({"sem_dados", Nivel::info, frase("diag-sem-dados-titulo"),
                       frase("diag-sem-dados-explicacao", {{"motivo", motivo}}),
                       frase("diag-sem-dados-fazer")});
  d.frase = frase("diag-frase-sem-dados");
  return d;
}

// The worst finding decides; with nothing worse than info the disk is healthy,
// which is said first.
void dar_o_veredito(Diagnostico& d) {
  ordenar_achados(d.achados);
  // An empty list counts as info, so a disk with no findings is healthy.
  Nivel pior = d.achados.empty() ? Nivel::info : d.achados.front().nivel;
  switch (pior) {
    case Nivel::critico:
      d.estado = Estado::critico;
      d.frase = frase("diag-frase-critico");
      // Only a critical verdict asks for an immediate copy.
      d.copiar_agora = true;
      break;
    case Nivel::atencao:
      d.estado = Estado::atencao;
      // The headline is the title of the first attention finding in rule order.
      d.frase = d.achados.front().titulo;
      break;
    case Nivel::info:
      // The healthy finding goes in front of any info findings, such as steady cable errors or
      // age.
      d.achados.insert(d.achados.begin(),
                       {"saudavel", Nivel::info, frase("diag-saudavel-titulo"),
                        frase("diag-saudavel-explicacao"), frase("diag-saudavel-fazer")});
      d.estado = Estado::bom;
      d.frase = frase("diag-frase-bom");
      break;
  }
}

}  // namespace

// Fills a limit message with the attribute's name, its current value and its threshold.
std::string argumentos_do_limite(const Atributo& atributo, std::string_view id) {
  return frase(id, {{"nome", atributo.nome},
                    {"atual", numero(atributo.atual)},
                    {"limite", numero(atributo.limite)}});
}

void ordenar_achados(std::vector<Achado>& achados) {
  // Descending Nivel puts the highest level first, which is the one dar_o_veredito reads;
  // stability keeps rule order within a level.
  std::ranges::stable_sort(achados, std::ranges::greater{}, &Achado::nivel);
}

bool tem_dados(const Leitura& leitura) {
  // Either an NVMe block or at least one attribute is enough.
  return leitura.nvme || !leitura.atributos.empty();
}

Diagnostico diagnosticar(TipoDisco tipo, const Leitura& leitura,
                         const std::optional<Registro>& anterior) {
  if (!tem_dados(leitura)) return sem_dados(leitura);
  Resumo resumo = resumir(tipo, leitura);
  // Juizo keeps references to leitura and resumo, which both outlive the loop over the rules.
  Juizo j{tipo, leitura, resumo, anterior ? &anterior->resumo : nullptr, {}};
  for (Regra regra : kRegras) regra(j);
  Diagnostico d;
  d.achados = std::move(j.achados);
  // Only this path fills resumo; the no-data path leaves it at its default.
  d.resumo = resumo;
  dar_o_veredito(d);
  return d;
}

}  // namespace saude
