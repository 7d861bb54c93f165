/*
 * Supplies the shell's default command handler and builder. criar_aplicacao assembles the command
 * layer from a builder's registered states, with defaults for the ones that are missing.
 */
#include "casca.hpp"

#include "chave_de_invocacao.hpp"

namespace app {

namespace {

// Both default handlers answer false, so the shell replies nao_encontrado.
bool nunca(Aplicacao&, Pedido) {
  return false;
}
bool nunca_por_referencia(Aplicacao&, Pedido&) {
  return false;
}

}  // namespace

ManipuladorDeComandos manipulador_padrao() {
  return {nunca, nunca_por_referencia};
}

Construtor::Construtor() : chave_(chave_de_invocacao()), manipulador_(manipulador_padrao()) {}

void Construtor::registrar_estado(EstadoCompartilhado estado) {
  estados_.push_back(std::move(estado));
}

void Construtor::instalar_manipulador(ManipuladorDeComandos manipulador) {
  manipulador_ = manipulador;
}

std::unique_ptr<Aplicacao> criar_aplicacao(const Construtor& construtor, Nucleo nucleo,
                                           Interface interface) {
  const Abertura* abertura = nullptr;
  const Cancelar* cancelar = nullptr;
  // When a kind is registered more than once, the last one wins; UltimosVazio is not read here.
  for (const EstadoCompartilhado& e : construtor.estados()) {
    if (auto* a = std::get_if<Abertura>(&e)) abertura = a;
    if (auto* c = std::get_if<Cancelar>(&e)) cancelar = c;
  }
  // A missing Abertura becomes a default-constructed one; a missing Cancelar leaves the
  // application's own value.
  auto app = std::make_unique<Aplicacao>(nucleo.plataforma, nucleo.lancador, std::move(interface),
                                         abertura ? *abertura : Abertura{});
  if (cancelar) app->cancelar = *cancelar;
  return app;
}

}  // namespace app
