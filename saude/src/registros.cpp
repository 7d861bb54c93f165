/*
 * Turns disks, readings, diagnoses, records and exams into JSON through EscritorJson, and gives
 * the enum names used both in that JSON and in the HTML report. Most writers emit a bare object,
 * so the caller writes the key first; escrever_resumo and escrever_registro_opcional write their
 * own key. exames_para_json wraps a list of exams and registro_para_json a single record. Optional
 * scalars go through campo_opcional, while a missing NVMe block or previous or first record is
 * written as an explicit null.
 */
#include "saude/registros.hpp"

#include "saude/json.hpp"

namespace saude {

// Each nome_de maps an enum to its fixed JSON text. The last enumerator shares the return after
// the switch, so any value outside the listed cases also gets that last name: an unlisted
// Barramento comes out as "outro".
std::string_view nome_de(Barramento b) {
  switch (b) {
    case Barramento::sata:
      return "sata";
    case Barramento::nvme:
      return "nvme";
    case Barramento::usb:
      return "usb";
    case Barramento::sd:
      return "sd";
    case Barramento::raid:
      return "raid";
    case Barramento::virtual_:
      return "virtual";
    case Barramento::outro:
      break;
  }
  return "outro";
}

// An unlisted TipoDisco also falls through to "desconhecido".
std::string_view nome_de(TipoDisco t) {
  switch (t) {
    case TipoDisco::hd:
      return "hd";
    case TipoDisco::ssd:
      return "ssd";
    case TipoDisco::nvme:
      return "nvme";
    case TipoDisco::desconhecido:
      break;
  }
  return "desconhecido";
}

// These texts are also the CSS classes of the findings in the HTML report (.achado.critico,
// .achado.atencao), so renaming one loses its styling there. "info" has no rule of its own and
// keeps the plain look.
std::string_view nome_de(Nivel n) {
  switch (n) {
    case Nivel::info:
      return "info";
    case Nivel::atencao:
      return "atencao";
    case Nivel::critico:
      break;
  }
  return "critico";
}

// Estado shares the texts "atencao" and "critico" with Nivel. The fallback after the switch makes
// any unlisted value read as "critico".
std::string_view nome_de(Estado e) {
  switch (e) {
    case Estado::sem_dados:
      return "sem_dados";
    case Estado::bom:
      return "bom";
    case Estado::atencao:
      return "atencao";
    case Estado::critico:
      break;
  }
  return "critico";
}

// Records and diagnoses both store their state under the key "estado" through this helper.
void escrever_estado(EscritorJson& j, Estado e) {
  j.campo_texto("estado", nome_de(e));
}

// Shared by the summary and the NVMe block, so temperature has the same key in both. How an empty
// value is written is left to campo_opcional.
void escrever_temperatura(EscritorJson& j, const std::optional<int32_t>& t) {
  j.campo_opcional("temperatura", t);
}

void escrever_vida_restante(EscritorJson& j, const std::optional<uint8_t>& v) {
  j.campo_opcional("vida_restante", v);
}

// Unlike most writers here, this one writes its own "resumo" key, so it may only be called where
// an object member is expected. The order of the calls is the field order in the JSON.
void escrever_resumo(EscritorJson& j, const Resumo& r) {
  j.chave("resumo");
  j.abrir_objeto();
  j.campo_opcional("realocados", r.realocados);
  j.campo_opcional("pendentes", r.pendentes);
  j.campo_opcional("ilegiveis", r.ilegiveis);
  j.campo_opcional("nao_corrigidos", r.nao_corrigidos);
  j.campo_opcional("erros_de_cabo", r.erros_de_cabo);
  j.campo_opcional("erros_de_midia", r.erros_de_midia);
  escrever_temperatura(j, r.temperatura);
  j.campo_opcional("horas", r.horas);
  escrever_vida_restante(j, r.vida_restante);
  j.campo_opcional("gravados", r.gravados);
  j.fechar_objeto();
}

// One dated record: "quando" as an integer, then the state and the summary.
void escrever_registro(EscritorJson& j, const Registro& r) {
  j.abrir_objeto();
  j.campo_inteiro("quando", r.quando);
  escrever_estado(j, r.estado);
  escrever_resumo(j, r.resumo);
  j.fechar_objeto();
}

// Writes a single record, with no surrounding list, into s through a writer built over it.
void registro_para_json(const Registro& r, std::string& s) {
  EscritorJson j(s);
  escrever_registro(j, r);
}

// The key is written in both branches, so consumers always find it, holding either a record or
// null.
void escrever_registro_opcional(EscritorJson& j, std::string_view k,
                                const std::optional<Registro>& r) {
  j.chave(k);
  if (r) {
    escrever_registro(j, *r);
  } else {
    j.nulo();
  }
}

namespace {

// The raw value goes out as a plain integer; only the HTML report shows it in hexadecimal.
void escrever_atributo(EscritorJson& j, const Atributo& a) {
  j.abrir_objeto();
  j.campo_inteiro("id", a.id);
  j.campo_texto("nome", a.nome);
  j.campo_inteiro("atual", a.atual);
  j.campo_inteiro("pior", a.pior);
  j.campo_inteiro("limite", a.limite);
  j.campo_inteiro("bruto", a.bruto);
  j.campo_booleano("pre_falha", a.pre_falha);
  j.campo_texto("valor", a.valor);
  j.fechar_objeto();
}

// Every counter is written unconditionally; temperature is the only field that can come out empty.
void escrever_nvme(EscritorJson& j, const SaudeNvme& n) {
  j.abrir_objeto();
  j.campo_inteiro("aviso_critico", n.aviso_critico);
  escrever_temperatura(j, n.temperatura);
  j.campo_inteiro("reserva", n.reserva);
  j.campo_inteiro("reserva_minima", n.reserva_minima);
  j.campo_inteiro("usado", n.usado);
  j.campo_inteiro("lidos", n.lidos);
  j.campo_inteiro("gravados", n.gravados);
  j.campo_inteiro("ciclos", n.ciclos);
  j.campo_inteiro("horas", n.horas);
  j.campo_inteiro("desligamentos_sem_aviso", n.desligamentos_sem_aviso);
  j.campo_inteiro("erros_de_midia", n.erros_de_midia);
  j.campo_inteiro("registros_de_erro", n.registros_de_erro);
  j.campo_inteiro("minutos_quente", n.minutos_quente);
  j.campo_inteiro("minutos_critico", n.minutos_critico);
  j.fechar_objeto();
}

// Findings keep the order of d.achados, and each level is written as its nome_de text.
void escrever_diagnostico(EscritorJson& j, const Diagnostico& d) {
  j.abrir_objeto();
  escrever_estado(j, d.estado);
  j.campo_texto("frase", d.frase);
  j.chave("achados");
  j.abrir_lista();
  for (const auto& a : d.achados) {
    j.abrir_objeto();
    j.campo_texto("codigo", a.codigo);
    j.campo_texto("nivel", nome_de(a.nivel));
    j.campo_texto("titulo", a.titulo);
    j.campo_texto("explicacao", a.explicacao);
    j.campo_texto("o_que_fazer", a.o_que_fazer);
    j.fechar_objeto();
  }
  j.fechar_lista();
  j.campo_booleano("copiar_agora", d.copiar_agora);
  escrever_resumo(j, d.resumo);
  j.fechar_objeto();
}

// "anterior" and "primeira" are always present, possibly null, while "erro_ao_gravar" appears only
// when set, so readers must treat that key as optional.
void escrever_exame(EscritorJson& j, const Exame& e) {
  j.abrir_objeto();
  j.chave("disco");
  escrever_disco(j, e.disco);
  j.chave("leitura");
  escrever_leitura(j, e.leitura);
  j.chave("diagnostico");
  escrever_diagnostico(j, e.diagnostico);
  escrever_registro_opcional(j, "anterior", e.anterior);
  escrever_registro_opcional(j, "primeira", e.primeira);
  j.campo_inteiro("leituras", e.leituras);
  j.campo_booleano("piorou", e.piorou);
  if (e.erro_ao_gravar) j.campo_texto("erro_ao_gravar", *e.erro_ao_gravar);
  j.fechar_objeto();
}

}  // namespace

// "letras" is always a list, which is empty when the disk has no drive letters; "rpm" goes through
// campo_opcional.
void escrever_disco(EscritorJson& j, const Disco& d) {
  j.abrir_objeto();
  j.campo_inteiro("numero", d.numero);
  j.campo_texto("id", d.id);
  j.campo_texto("modelo", d.modelo);
  j.campo_texto("serie", d.serie);
  j.campo_texto("firmware", d.firmware);
  j.campo_texto("barramento", nome_de(d.barramento));
  j.campo_texto("tipo", nome_de(d.tipo));
  j.campo_opcional("rpm", d.rpm);
  j.campo_inteiro("bytes", d.bytes);
  j.chave("letras");
  j.abrir_lista();
  for (const auto& l : d.letras) j.texto(l);
  j.fechar_lista();
  j.campo_booleano("sistema", d.sistema);
  j.campo_booleano("removivel", d.removivel);
  j.fechar_objeto();
}

// "nvme" is always present and is null for a reading without an NVMe health block.
void escrever_leitura(EscritorJson& j, const Leitura& l) {
  j.abrir_objeto();
  j.chave("atributos");
  j.abrir_lista();
  for (const auto& a : l.atributos) escrever_atributo(j, a);
  j.fechar_lista();
  j.chave("nvme");
  if (l.nvme) {
    escrever_nvme(j, *l.nvme);
  } else {
    j.nulo();
  }
  j.campo_opcional("alerta_do_disco", l.alerta_do_disco);
  j.campo_opcional("sem_dados", l.sem_dados);
  j.fechar_objeto();
}

// Builds a JSON array with one object per exam, in the given order; an empty vector gives an empty
// array.
std::string exames_para_json(std::vector<Exame> exames) {
  std::string s;
  EscritorJson j(s);
  j.abrir_lista();
  for (const auto& e : exames) escrever_exame(j, e);
  j.fechar_lista();
  return s;
}

// Returns a copy of the whole vector, with each exam copied together with its nested disk, reading
// and diagnosis.
std::vector<Exame> clonar_exames(const std::vector<Exame>& exames) {
  return exames;
}

}  // namespace saude
