/*
 * Turns the helper's requests and answers into frames and back. One `campos` overload per message
 * type lists its fields in wire order, and the Codificador and the Decodificador both walk that
 * same list, so adding or reordering a field there changes writing and reading together. A
 * message's type byte is its index in the Pedido or Resposta variant plus one, so the order of the
 * alternatives in the header is part of the protocol. Reading is all or nothing: a fault only
 * marks the decoder bad, and the message is refused once all its fields have been read.
 */
#include "leitor_protocolo.hpp"

#include "bytes.hpp"

namespace saude::leitor {

namespace {

// The fields of each message, in the order they travel.
template <class F>
void campos(Ola& m, F& f) {
  f(m.versao);
}
template <class F>
void campos(AbrirDisco& m, F& f) {
  f(m.numero), f(m.sem_buffer);
}
template <class F>
void campos(AbrirCaminho& m, F& f) {
  f(m.caminho), f(m.sem_buffer);
}
template <class F>
void campos(Ata& m, F& f) {
  f(m.disco), f(m.comando), f(m.tarefa), f(m.tamanho_do_cdb), f(m.tamanho_dos_dados),
      f(m.tamanho_do_sense);
}
template <class F>
void campos(LogNvme& m, F& f) {
  f(m.disco), f(m.pagina), f(m.tamanho);
}
template <class F>
void campos(Tamanho& m, F& f) {
  f(m.disco);
}
template <class F>
void campos(Fechar& m, F& f) {
  f(m.disco);
}
template <class F>
void campos(OlaDeVolta& m, F& f) {
  f(m.versao), f(m.capacidades);
}
template <class F>
void campos(Aberto& m, F& f) {
  f(m.disco);
}
template <class F>
void campos(AtaFeita& m, F& f) {
  f(m.status_scsi), f(m.bytes_de_sense), f(m.entregue), f(m.sense), f(m.dados);
}
template <class F>
void campos(LogFeito& m, F& f) {
  f(m.dados);
}
template <class F>
void campos(TamanhoFeito& m, F& f) {
  f(m.bytes);
}
template <class F>
void campos(Falhou& m, F& f) {
  f(m.erro);
}

// Appends each field little-endian to one buffer: a bool as one byte 0 or 1, an int32 as its
// 32-bit pattern, strings and byte vectors after a 16-bit length, and a Tarefa as its seven
// register bytes in the order listed.
class Codificador {
 public:
  void operator()(uint8_t v) { numero(v, 1); }
  void operator()(bool v) { numero(v ? 1 : 0, 1); }
  void operator()(uint16_t v) { numero(v, 2); }
  void operator()(uint32_t v) { numero(v, 4); }
  void operator()(int32_t v) { numero(static_cast<uint32_t>(v), 4); }
  void operator()(uint64_t v) { numero(v, 8); }
  void operator()(const std::string& v) { corrida(v); }
  void operator()(const std::vector<uint8_t>& v) { corrida(v); }
  void operator()(const pedidos::Tarefa& t) {
    for (uint8_t r : {t.recursos, t.contagem, t.setor, t.cilindro_baixo, t.cilindro_alto,
                      t.drive_cabeca, t.comando}) {
      numero(r, 1);
    }
  }

  // The frame of a message whose type byte is `tipo`.
  std::vector<uint8_t> quadro(uint8_t tipo, auto mensagem) {
    // The prefix is written as zero and filled in once the body's size is known: for AbrirDisco{3,
    // true} the body is 02 03 00 00 00 01, six bytes, so the prefix becomes 06 00 00 00.
    numero(0, kTamanhoDoPrefixo);
    numero(tipo, 1);
    campos(mensagem, *this);
    bytes::por_u32(b_, 0, static_cast<uint32_t>(b_.size() - kTamanhoDoPrefixo));
    return std::move(b_);
  }

 private:
  void numero(uint64_t v, size_t largura) {
    const size_t pos = b_.size();
    b_.resize(pos + largura);
    bytes::por_le(b_, pos, largura, v);
  }
  void corrida(const auto& v) {
    numero(v.size(), 2);
    b_.insert(b_.end(), v.begin(), v.end());
  }

  std::vector<uint8_t> b_;
};

// Reads the fields back; a short body, a run longer than the rest, a flag
// other than 0 or 1 or bytes left over make the whole message unreadable.
class Decodificador {
 public:
  explicit Decodificador(std::span<const uint8_t> corpo) : corpo_(corpo) {}

  void operator()(uint8_t& v) { v = static_cast<uint8_t>(numero(1)); }
  // Any byte above 1 reads as false but spoils the whole message.
  void operator()(bool& v) {
    const auto n = numero(1);
    bom_ = bom_ && n <= 1;
    v = n == 1;
  }
  void operator()(uint16_t& v) { v = static_cast<uint16_t>(numero(2)); }
  void operator()(uint32_t& v) { v = static_cast<uint32_t>(numero(4)); }
  void operator()(int32_t& v) { v = static_cast<int32_t>(static_cast<uint32_t>(numero(4))); }
  void operator()(uint64_t& v) { v = numero(8); }
  void operator()(std::string& v) { corrida(v); }
  void operator()(std::vector<uint8_t>& v) { corrida(v); }
  void operator()(pedidos::Tarefa& t) {
    for (uint8_t* r : {&t.recursos, &t.contagem, &t.setor, &t.cilindro_baixo, &t.cilindro_alto,
                       &t.drive_cabeca, &t.comando}) {
      (*this)(*r);
    }
  }

  // The message of variant `V` whose type byte opens the body.
  template <class V, size_t I = 0>
  std::optional<V> mensagem(uint8_t tipo) {
    if constexpr (I < std::variant_size_v<V>) {
      // Walks the alternatives at compile time until one whose I + 1 equals the type byte; type 0,
      // or a type past the last alternative, reaches the empty branch below.
      if (tipo != I + 1) return mensagem<V, I + 1>(tipo);
      std::variant_alternative_t<I, V> m{};
      campos(m, *this);
      // A short read leaves pos_ at the end and bom_ false; pos_ short of the end means bytes were
      // left over.
      if (!bom_ || pos_ != corpo_.size()) return std::nullopt;
      return V{std::move(m)};
    } else {
      return std::nullopt;
    }
  }

  uint8_t tipo() { return static_cast<uint8_t>(numero(1)); }

 private:
  uint64_t numero(size_t largura) {
    // Compared as a subtraction, which cannot wrap because pos_ never passes corpo_.size().
    if (corpo_.size() - pos_ < largura) {
      bom_ = false;
      // Jumping to the end makes every later read fail too and return 0, so one fault spoils the
      // rest without further checks.
      pos_ = corpo_.size();
      return 0;
    }
    const auto v = static_cast<uint64_t>(bytes::le(corpo_, pos_, largura));
    pos_ += largura;
    return v;
  }
  void corrida(auto& v) {
    const auto n = numero(2);
    // A declared length longer than what is left fails without reading; the field keeps its old
    // value.
    if (corpo_.size() - pos_ < n) {
      bom_ = false;
      return;
    }
    const auto inicio = corpo_.begin() + static_cast<ptrdiff_t>(pos_);
    v.assign(inicio, inicio + static_cast<ptrdiff_t>(n));
    pos_ += n;
  }

  std::span<const uint8_t> corpo_;
  size_t pos_ = 0;
  bool bom_ = true;
};

template <class V>
std::vector<uint8_t> quadro_de(const V& mensagem) {
  return std::visit(
      [&](const auto& m) {
        // In Resposta, Falhou sits at index 5 and so travels as type 6.
        return Codificador().quadro(static_cast<uint8_t>(mensagem.index() + 1), m);
      },
      mensagem);
}

template <class V>
std::optional<V> ler(std::span<const uint8_t> corpo) {
  Decodificador d(corpo);
  // An empty body yields type 0 here, with the decoder already bad, so no alternative matches.
  const uint8_t tipo = d.tipo();
  return d.mensagem<V>(tipo);
}

}  // namespace

std::vector<uint8_t> quadro(const Pedido& pedido) {
  return quadro_de(pedido);
}
std::vector<uint8_t> quadro(const Resposta& resposta) {
  return quadro_de(resposta);
}

uint32_t tamanho_do_corpo(std::span<const uint8_t, kTamanhoDoPrefixo> prefixo) {
  return bytes::u32(prefixo, 0);
}

std::optional<Pedido> ler_pedido(std::span<const uint8_t> corpo) {
  return ler<Pedido>(corpo);
}
std::optional<Resposta> ler_resposta(std::span<const uint8_t> corpo) {
  return ler<Resposta>(corpo);
}

}  // namespace saude::leitor
