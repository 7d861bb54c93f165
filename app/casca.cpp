#include "casca.hpp"

#include "chave_de_invocacao.hpp"

namespace app {

namespace {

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

Abertura Construtor::abertura() const {
  for (const EstadoCompartilhado& e : estados_) {
    if (auto* a = std::get_if<Abertura>(&e)) return *a;
  }
  return {};
}

}  // namespace app
