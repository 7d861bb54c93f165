# kestrune_embutir_dist(<target> <dist folder> [DEPENDS <targets or files>...])
#
# Embeds every file under the dist folder into <target>: the build step
# compresses each one and generates the source that defines
# app::contexto::assets_embutidos(). The step reruns when a file of the folder
# changes, or a file is added or removed (configure globs again), and after
# anything in DEPENDS (the step that builds the folder, say).
function(kestrune_embutir_dist alvo pasta)
  cmake_parse_arguments(E "" "" "DEPENDS" ${ARGN})
  get_filename_component(pasta "${pasta}" ABSOLUTE)
  file(GLOB_RECURSE arquivos CONFIGURE_DEPENDS "${pasta}/*")
  set(fonte ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_assets.cpp)
  add_custom_command(
    OUTPUT ${fonte}
    COMMAND kestrune-embutir ${pasta} ${fonte}
    DEPENDS kestrune-embutir ${arquivos} ${E_DEPENDS}
    COMMENT "Embedding ${pasta} into ${alvo}"
    VERBATIM)
  target_sources(${alvo} PRIVATE ${fonte})
  target_link_libraries(${alvo} PRIVATE kestrune_contexto)
endfunction()
