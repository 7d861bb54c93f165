/*
 * Builds the two scripts injected into the shell's pages, each one a self-invoking function so its
 * constants stay private. The shell script binds the per-run key as a constant, then appends the
 * core, which defines the page's invoke, callback and window API and the drag-region listener. The
 * hook script binds the start time and appends the test API, which reads inicio from that
 * enclosing function.
 */
#include "casca/scripts.hpp"

#include "saude/json.hpp"

namespace casca {

namespace {

// The request text is put together by hand, with the key as a ready JSON text:
// JSON.stringify on an object holding the key would call any toJSON the page
// put on Object.prototype, with that object in hand.
constexpr std::string_view kNucleo = R"JS(
  const manipulador = window.webkit.messageHandlers.kestrune;
  const postar = manipulador.postMessage.bind(manipulador);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const funcoes = new Map();
  let proxima = 1;
  const base64 = (dados) => {
    const b = dados instanceof ArrayBuffer ? new Uint8Array(dados)
        : new Uint8Array(dados.buffer, dados.byteOffset, dados.byteLength);
    let s = "";
    for (let i = 0; i < b.length; i++) s += String.fromCharCode(b[i]);
    return btoa(s);
  };
  const invocar = (cmd, args = {}) => {
    const bytes = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    const texto = '{"cmd":' + stringify(cmd) + ',"key":' + chave +
        (bytes ? ',"bytes":' + stringify(base64(args)) : ',"args":' + stringify(args)) + "}";
    return postar(texto).then((resposta) => {
      const r = parse(resposta);
      if (r.ok) return r.v;
      throw r.e;
    });
  };
  const registrar = (fn, uma_vez) => {
    const id = proxima++;
    funcoes.set(id, uma_vez ? (dados) => { funcoes.delete(id); fn(dados); } : fn);
    return id;
  };
  const esquecer = (id) => { funcoes.delete(id); };
  const chamar = (id, dados) => {
    const fn = funcoes.get(id);
    if (fn) fn(dados);
  };
  Object.defineProperty(window, "__KESTRUNE__", {
    value: Object.freeze({ invocar, registrar, esquecer, chamar,
                           janela: Object.freeze({ rotulo: "main" }) }),
    enumerable: false, configurable: false, writable: false,
  });
  document.addEventListener("mousedown", (e) => {
    if (e.button !== 0 || !(e.target instanceof Element) ||
        !e.target.hasAttribute("data-kestrune-drag-region")) return;
    const cmd = e.detail === 2 ? "plugin:window|internal_toggle_maximize"
                               : "plugin:window|start_dragging";
    invocar(cmd, { label: "main" }).catch(() => {});
  }, true);
)JS";

// Every argument is coerced before sending. Paths and texts go through String; ms and codes go
// through Number(...)|0, so a value that is not numeric becomes 0 and larger values are cut to 32
// bits.
constexpr std::string_view kGancho = R"JS(
  const manipulador = window.webkit.messageHandlers.kestrune_teste;
  const pedir = (o) => manipulador.postMessage(JSON.stringify(o)).then((t) => {
    const r = JSON.parse(t);
    if (r.ok) return r.v;
    throw r.e;
  });
  Object.defineProperty(window, "__KESTRUNE_TESTE__", {
    value: Object.freeze({
      inicio,
      comandos: () => pedir({ op: "comandos" }),
      foto: (caminho) => pedir({ op: "foto", caminho: String(caminho) }),
      relatar: (texto) => pedir({ op: "relatar", texto: String(texto) }),
      adiar: (ms, texto) => pedir({ op: "adiar", ms: Number(ms) | 0, texto: String(texto) }),
      sair: (codigo) => pedir({ op: "sair", codigo: Number(codigo) | 0 }),
    }),
  });
)JS";

}  // namespace

std::string script_da_casca(std::string_view chave) {
  std::string chave_json;
  // For key ab, chave_json is the four-character text "ab" including its quotes. Written again as
  // a string, the page's chave holds those quotes, ready to be joined into the request text.
  saude::escrever_texto_json(chave_json, chave);
  std::string js = "(() => {\n  const chave = ";
  // The key's JSON text, itself written as a script string.
  saude::escrever_texto_json(js, chave_json);
  js += ";";
  // The core captures postMessage, JSON.stringify and JSON.parse when it runs, so a page that
  // replaces them later does not change how requests are sent or replies read. Array buffers and
  // typed arrays are sent as base64 under bytes; everything else goes under args.
  js += kNucleo;
  js += "})();\n";
  return js;
}

std::string script_do_gancho(int64_t inicio_ms) {
  // inicio_ms is written as a decimal literal, so the hook sees a plain number.
  std::string js = "(() => {\n  const inicio = " + std::to_string(inicio_ms) + ";";
  js += kGancho;
  js += "})();\n";
  return js;
}

}  // namespace casca
