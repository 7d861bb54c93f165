#pragma once
// The records of one disk exam. All are plain values: each owns its texts and
// lists, so a copy is always a deep copy. Fields are in declaration order, which
// is also the key order of their JSON form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/retorno.hpp"

namespace saude {

using u128 = unsigned __int128;

enum class Barramento { sata, nvme, usb, sd, raid, virtual_, outro };
enum class TipoDisco { hd, ssd, nvme, desconhecido };
// In increasing order of severity.
enum class Nivel { info, atencao, critico };
// In increasing order of severity; `piorou` compares by this order.
enum class Estado { sem_dados, bom, atencao, critico };

std::string_view nome_de(Barramento b);
std::string_view nome_de(TipoDisco t);
std::string_view nome_de(Nivel n);
std::string_view nome_de(Estado e);

struct Disco {
  uint32_t numero = 0;
  std::string id;
  std::string modelo;
  std::string serie;
  std::string firmware;
  Barramento barramento = Barramento::outro;
  TipoDisco tipo = TipoDisco::desconhecido;
  std::optional<uint16_t> rpm;
  uint64_t bytes = 0;
  std::vector<std::string> letras;
  bool sistema = false;
  bool removivel = false;
};

// Why nothing was read, untranslated, so the sentence can be rendered again.
struct Motivo {
  std::string chave;
  std::optional<std::string> erro;
};

struct Atributo {
  uint8_t id = 0;
  std::string nome;
  uint8_t atual = 0;
  uint8_t pior = 0;
  uint8_t limite = 0;
  uint64_t bruto = 0;
  bool pre_falha = false;
  std::string valor;
};

struct SaudeNvme {
  uint8_t aviso_critico = 0;
  std::optional<int32_t> temperatura;
  uint8_t reserva = 0;
  uint8_t reserva_minima = 0;
  uint8_t usado = 0;
  u128 lidos = 0;
  u128 gravados = 0;
  u128 ciclos = 0;
  u128 horas = 0;
  u128 desligamentos_sem_aviso = 0;
  u128 erros_de_midia = 0;
  u128 registros_de_erro = 0;
  uint32_t minutos_quente = 0;
  uint32_t minutos_critico = 0;
};

struct Leitura {
  std::vector<Atributo> atributos;
  std::optional<SaudeNvme> nvme;
  std::optional<bool> alerta_do_disco;
  std::optional<std::string> sem_dados;
  std::optional<Motivo> motivo;  // never written to JSON
};

struct Achado {
  std::string codigo;
  Nivel nivel = Nivel::info;
  std::string titulo;
  std::string explicacao;
  std::string o_que_fazer;
};

struct Resumo {
  std::optional<uint64_t> realocados;
  std::optional<uint64_t> pendentes;
  std::optional<uint64_t> ilegiveis;
  std::optional<uint64_t> nao_corrigidos;
  std::optional<uint64_t> erros_de_cabo;
  std::optional<uint64_t> erros_de_midia;
  std::optional<int32_t> temperatura;
  std::optional<uint64_t> horas;
  std::optional<uint8_t> vida_restante;
  std::optional<uint64_t> gravados;
  friend bool operator==(const Resumo&, const Resumo&) = default;
};

struct Diagnostico {
  Estado estado = Estado::sem_dados;
  std::string frase;
  std::vector<Achado> achados;
  bool copiar_agora = false;
  Resumo resumo;
};

struct Registro {
  uint64_t quando = 0;
  Estado estado = Estado::sem_dados;
  Resumo resumo;
  friend bool operator==(const Registro&, const Registro&) = default;
};

struct Exame {
  Disco disco;
  Leitura leitura;
  Diagnostico diagnostico;
  std::optional<Registro> anterior;
  std::optional<Registro> primeira;
  uint64_t leituras = 0;
  bool piorou = false;
  // Why the reading that was to be recorded was not, as the system words the
  // error (texto_do_erro_so); absent when it was recorded or not to be. The
  // JSON form leaves the key out when absent.
  std::optional<std::string> erro_ao_gravar;
};

}  // namespace saude
