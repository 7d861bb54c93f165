#pragma once
// Judging one disk: fixed rules over the S.M.A.R.T. counters and the NVMe health
// block turn a reading into findings, an overall state, a headline and the ten
// summary counters that the history keeps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/registros.hpp"

namespace saude {

// Whether a reading holds health data (S.M.A.R.T. attributes or an NVMe health
// block); a reading without is judged sem_dados.
bool tem_dados(const Leitura& leitura);

// Judges `leitura` for a disk of kind `tipo`. Two rules compare it with
// `anterior`, the newest history record from before this reading (only its
// `resumo` is read), to tell a worsening disk from a stable one. Never fails;
// every text is looked up in the current language, read anew for each text.
Diagnostico diagnosticar(TipoDisco tipo, const Leitura& leitura,
                         const std::optional<Registro>& anterior);

// The message `id` in the current language with the attribute's `nome`, `atual`
// and `limite` as its arguments.
std::string argumentos_do_limite(const Atributo& atributo, std::string_view id);

// Most severe first; findings of equal level keep their order.
void ordenar_achados(std::vector<Achado>& achados);

}  // namespace saude
