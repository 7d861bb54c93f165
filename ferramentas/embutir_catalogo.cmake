# Writes a C++ file that holds every locales/<code>/saude.ftl byte for byte, in the
# order in which the catalogue is built. Run by the build: cmake -DRAIZ=... -DSAIDA=... -P
set(IDIOMAS pt-BR pt-PT en es fr de it ja ar)
set(CORPO "")
foreach(codigo IN LISTS IDIOMAS)
  set(arquivo "${RAIZ}/${codigo}/saude.ftl")
  string(MAKE_C_IDENTIFIER "texto_${codigo}" nome)
  if(EXISTS "${arquivo}")
    file(READ "${arquivo}" hex HEX)
    file(SIZE "${arquivo}" tamanho)
  else()
    set(hex "")
    set(tamanho 0)
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND CORPO "const char ${nome}[] = {${bytes}'\\0'};\n")
  list(APPEND ENTRADAS "{\"${codigo}\", std::string_view(${nome}, ${tamanho})}")
endforeach()
list(JOIN ENTRADAS ",\n    " LISTA)
file(WRITE "${SAIDA}.novo" "// Generated at build time from locales/*/saude.ftl. Do not edit.
#include \"catalogo_embutido.hpp\"

namespace saude {
namespace {
${CORPO}
const TextoEmbutido textos[] = {
    ${LISTA}};
}  // namespace

std::span<const TextoEmbutido> catalogos_embutidos() { return textos; }
}  // namespace saude
")
file(COPY_FILE "${SAIDA}.novo" "${SAIDA}" ONLY_IF_DIFFERENT)
