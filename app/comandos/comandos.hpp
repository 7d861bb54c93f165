#pragma once
// The bodies of the eleven commands, behind the dispatcher. Short commands run
// on the interface thread and return their reply; long ones take the request,
// run their work as a job on the pool and answer through the interface queue.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comandos/despachante.hpp"
#include "saude/superficie.hpp"

namespace app::comandos {

// `texto` as a JSON string.
std::string texto_json(std::string_view texto);
Resposta sucesso(std::string json);
// The error as a JSON string.
Resposta erro(std::string_view texto);
// Hands `resposta` to `responder` on the interface thread, after everything queued before it.
void responder_depois(Aplicacao& app, std::function<void(Resposta)> responder, Resposta resposta);

Resposta sobre(Aplicacao& app, const Chamada& c);
Resposta cancelar(Aplicacao& app, const Chamada& c);
Resposta historico(Aplicacao& app, const Chamada& c);
Resposta exames_traduzidos(Aplicacao& app, const Chamada& c);
Resposta definir_idioma(Aplicacao& app, const Chamada& c);
Resposta abrir_link(Aplicacao& app, const Chamada& c);
Resposta abrir_relatorios(Aplicacao& app, const Chamada& c);
Resposta aviso_ao_ligar(Aplicacao& app, const Chamada& c);

void exames(Aplicacao& app, Pedido&& pedido);
void testar(Aplicacao& app, Pedido&& pedido);
void relatorio(Aplicacao& app, Pedido&& pedido);

// Whether `url` is one of the allowed sites: exactly its address, or the address
// followed by '/' or '#'. Compared byte for byte.
bool endereco_permitido(std::string_view url);

// saude-<model>-<seconds>.html; the model keeps its ASCII letters and digits,
// every other character becomes '-', and the '-' at both ends go.
std::string nome_do_relatorio(std::string_view modelo, uint64_t segundos);

// The report job: a fresh scan without recording, the disk's history, the page
// written into the reports folder and handed to the opener. The page takes
// nome_do_relatorio, or that name with -2, -3... before ".html" when it is
// taken: no report replaces another. Answers the path of the file written, or
// the error text for the user.
saude::Retorno<std::string, std::string> gerar_relatorio(
    Aplicacao& app, uint32_t numero, const std::optional<saude::Resultado>& teste,
    const std::optional<std::string>& feito_por, const std::optional<std::string>& cliente);

}  // namespace app::comandos
