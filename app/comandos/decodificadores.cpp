/*
 * Turns one key of a command's arguments into a typed value, or into the full error text the
 * command answers. valor_da_chave sorts a call into three cases: a byte payload (an error), a
 * non-object or absent key (nullptr), and a present value. valor_exigido makes nullptr a
 * missing-key error. The two templates run a reader from saude and frame only that reader's reason
 * with erro_de_argumento. The public decoders differ only in their reader and in whether absence
 * is allowed.
 */
#include "comandos/decodificadores.hpp"

#include "saude/encontrado.hpp"

namespace app {

using nlohmann::json;
using saude::falha;
using saude::ler_booleano;
using saude::ler_texto;
using saude::tipo_invalido;
using saude::valor_encontrado;

namespace {

// Example: key "id", command "historico", reason "r" gives "invalid args `id` for command
// `historico`: r".
std::string erro_de_argumento(const Chamada& c, std::string_view chave, std::string_view motivo) {
  std::string s = "invalid args `";
  s.append(chave).append("` for command `").append(c.comando).append("`: ").append(motivo);
  return s;
}

// The value under `chave`, or nullptr when the key is absent or the arguments
// are no object. A byte payload has no keys at all: that is an error.
Decodificado<const json*> valor_da_chave(const Chamada& c, std::string_view chave) {
  const json* objeto = std::get_if<json>(&c.argumentos);
  if (objeto == nullptr) {
    std::string motivo = "command " + std::string(c.comando) + " expected a value for key " +
                         std::string(chave) + " but the IPC call used a bytes payload";
    return falha(erro_de_argumento(c, chave, motivo));
  }
  // An array or scalar counts as having no keys, so "[1]" later reads as a missing key, not as a
  // type error.
  if (!objeto->is_object()) return static_cast<const json*>(nullptr);
  auto it = objeto->find(chave);
  return it == objeto->end() ? nullptr : &*it;
}

Decodificado<const json*> valor_exigido(const Chamada& c, std::string_view chave) {
  auto v = valor_da_chave(c, chave);
  // Only a lookup that succeeded but found nothing becomes "missing". A byte-payload error passes
  // through already framed.
  if (v && v.valor() == nullptr) {
    std::string motivo =
        "command " + std::string(c.comando) + " missing required key " + std::string(chave);
    return falha(erro_de_argumento(c, chave, motivo));
  }
  return v;
}

// Runs `ler` on the required value under `chave`, framing its reason as an argument error.
template <typename T, typename Leitor>
Decodificado<T> decodificar_exigido(const Chamada& c, std::string_view chave, Leitor ler) {
  auto v = valor_exigido(c, chave);
  if (!v) return falha(v.erro());
  // A JSON null is a present value, so it reaches the reader and fails there, for example "invalid
  // type: null, expected a string".
  Decodificado<T> lido = ler(*v.valor());
  if (!lido) return falha(erro_de_argumento(c, chave, lido.erro()));
  return lido;
}

// The same for an optional value: absent or null is none.
template <typename T, typename Leitor>
Decodificado<std::optional<T>> decodificar_opcional(const Chamada& c, std::string_view chave,
                                                    Leitor ler) {
  auto v = valor_da_chave(c, chave);
  if (!v) return falha(v.erro());
  // Absent or null gives none without calling the reader. An empty string still goes to the reader
  // and comes back as "".
  if (v.valor() == nullptr || v.valor()->is_null()) return std::optional<T>();
  Decodificado<T> lido = ler(*v.valor());
  if (!lido) return falha(erro_de_argumento(c, chave, lido.erro()));
  return std::optional<T>(std::move(lido).valor());
}

Decodificado<uint32_t> ler_u32(const json& v) {
  if (v.is_number_integer()) {
    // -0 arrives as a signed integer; it is 0 all the same.
    bool negativo = !v.is_number_unsigned() && v.get<int64_t>() < 0;
    // 4294967295 passes. 4294967296 and -1 both end in "invalid value: integer `N`, expected u32".
    if (!negativo && v.get<uint64_t>() <= UINT32_MAX)
      return static_cast<uint32_t>(v.get<uint64_t>());
    return falha("invalid value: " + valor_encontrado(v) + ", expected u32");
  }
  // Floats such as 1.0 or 1e20, strings, booleans, arrays and objects are type errors, with their
  // text from tipo_invalido.
  return falha(tipo_invalido(v, "u32"));
}

}  // namespace

Decodificado<uint32_t> decodificar_u32(const Chamada& c, std::string_view chave) {
  return decodificar_exigido<uint32_t>(c, chave, ler_u32);
}

Decodificado<bool> decodificar_booleano(const Chamada& c, std::string_view chave) {
  return decodificar_exigido<bool>(c, chave, ler_booleano);
}

Decodificado<std::string> decodificar_texto(const Chamada& c, std::string_view chave) {
  return decodificar_exigido<std::string>(c, chave, ler_texto);
}

Decodificado<std::optional<std::string>> decodificar_texto_opcional(const Chamada& c,
                                                                    std::string_view chave) {
  return decodificar_opcional<std::string>(c, chave, ler_texto);
}

Decodificado<saude::ModoTeste> decodificar_modo(const Chamada& c, std::string_view chave) {
  return decodificar_exigido<saude::ModoTeste>(c, chave, saude::ler_modo_teste);
}

Decodificado<std::optional<saude::Resultado>> decodificar_resultado(const Chamada& c,
                                                                    std::string_view chave) {
  return decodificar_opcional<saude::Resultado>(c, chave, saude::resultado_de_json);
}

}  // namespace app
