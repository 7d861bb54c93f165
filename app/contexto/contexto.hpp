#pragma once
// The application context: everything the shell needs to open the program's
// window, made once at start-up from the program's fixed settings and handed
// whole to the shell, which only reads it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "contexto/assets.hpp"
#include "contexto/icone.hpp"
#include "contexto/permissoes.hpp"
#include "contexto/versao_semantica.hpp"

namespace app::contexto {

// A window as the shell opens it. Only options our shell acts on.
struct Janela {
  std::string rotulo;
  std::string pagina;  // a key of the embedded assets, without the leading "/"
  std::string titulo;
  uint32_t largura = 0;
  uint32_t altura = 0;
  uint32_t largura_minima = 0;
  uint32_t altura_minima = 0;
  bool centralizada = false;
  bool redimensionavel = false;
  bool decoracoes = false;  // the native frame and title bar
  bool sombra = false;
  bool soltar_arquivos = false;  // the shell's own handling of dropped files
  bool teclas_de_zoom = false;
  bool ferramentas_de_desenvolvedor = false;
};

struct Pacote {
  std::string nome;  // the display name
  VersaoSemantica versao;
  std::string autores;
  std::string descricao;
  std::string nome_do_pacote;
};

struct ContextoAplicacao {
  std::string nome_do_produto;
  std::string versao;
  std::string identificador;
  Pacote pacote;
  std::vector<Janela> janelas;
  // The content-security policy without the page's script sources.
  std::string politica;
  // The default window icon at every size; empty when it could not be made.
  std::vector<Icone> icones;
  Permissoes permissoes;
  TabelaDeAssets assets;
};

// The context from the fixed settings, the given icon images and `assets`.
// A fixed setting that does not hold (the version text) throws: a
// programming error that fails the context thread.
ContextoAplicacao montar_contexto(TabelaDeAssets assets,
                                  std::span<const std::span<const uint8_t>> pngs);

// The context with the program's own icon.
ContextoAplicacao contexto_gerado(TabelaDeAssets assets);

// The context-building function object: it captures only the table, which is
// static data.
struct GeradorDeContexto {
  const TabelaDeAssets* assets;
};

// Calls contexto_gerado with the captured table and returns its context unchanged.
ContextoAplicacao chamar_contexto_gerado(const GeradorDeContexto& gerador);

}  // namespace app::contexto
