/*
 * Tests the pure helpers with tables, then runs listing and volume mapping on the simulated
 * machine of enumeracao.json. `ComAmbiente` wraps that machine so each test can set SYSTEMDRIVE
 * itself. A last test replays the platform's trace to check access rights, the open and close
 * order, and which requests each device received.
 */
#include "enumeracao.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

#include "plataforma/rastro.hpp"
#include "plataforma/simulada.hpp"

namespace saude {
namespace {

TEST(Enumeracao, TextoDoDescritor) {
  // All zeros, so each string placed below ends at the next zero byte unless it runs to the end of
  // the buffer.
  std::vector<uint8_t> r(1024, 0);
  auto por = [&](size_t pos, std::string_view s) {
    std::copy(s.begin(), s.end(), r.begin() + pos);
  };
  por(40, "  ST2000DM008 \t");
  por(60, "                    ");  // a serial of blanks
  por(90, "Disco \xC3\xA9 \xFF");   // invalid UTF-8 becomes U+FFFD
  // Bytes 1000 to 1023 fill the buffer's end, so this text has no terminator.
  por(1000, std::string(24, 'Z'));  // no NUL before the end
  EXPECT_EQ(texto_do_descritor(r, 40), "ST2000DM008");
  EXPECT_EQ(texto_do_descritor(r, 60), "");
  EXPECT_EQ(texto_do_descritor(r, 90), "Disco \xC3\xA9 \xEF\xBF\xBD");
  EXPECT_EQ(texto_do_descritor(r, 1000), std::string(24, 'Z'));
  // Offset 1023 reaches only the final byte.
  EXPECT_EQ(texto_do_descritor(r, 1023), "Z");
  EXPECT_EQ(texto_do_descritor(r, 0), "");     // absent
  EXPECT_EQ(texto_do_descritor(r, 1024), "");  // outside the reply
  EXPECT_EQ(texto_do_descritor(r, 0xFFFFFFFF), "");
}

TEST(Enumeracao, TabelaDoBarramento) {
  // Codes 0, 2, 4, 10, 18 and the largest value are not in the switch, so they come out as
  // `outro`.
  const std::map<uint32_t, std::optional<Barramento>> tabela{
      {0, Barramento::outro},
      {1, Barramento::sata},
      {2, Barramento::outro},
      {3, Barramento::sata},
      {4, Barramento::outro},
      {7, Barramento::usb},
      {8, Barramento::raid},
      {10, Barramento::outro},
      {11, Barramento::sata},
      {12, Barramento::sd},
      {13, Barramento::sd},
      {14, Barramento::virtual_},
      {15, std::nullopt},
      {16, Barramento::virtual_},
      {17, Barramento::nvme},
      {18, Barramento::outro},
      {0xFFFFFFFF, Barramento::outro},
  };
  for (const auto& [tipo, barramento] : tabela)
    EXPECT_EQ(barramento_do_tipo(tipo), barramento) << tipo;
}

TEST(Enumeracao, ModeloJuntaFornecedorEProduto) {
  EXPECT_EQ(modelo_do_disco("", "ST2000DM008"), "ST2000DM008");
  EXPECT_EQ(modelo_do_disco("Pontal", ""), "Pontal");
  EXPECT_EQ(modelo_do_disco("Pontal", "Portable HDD"), "Pontal Portable HDD");
  EXPECT_EQ(modelo_do_disco("", ""), "");
}

TEST(Enumeracao, IdDoDisco) {
  // printf 'ST2000DM008|ZFL0ABCD' | sha256sum | cut -c1-16
  EXPECT_EQ(id_do_disco("ST2000DM008", "ZFL0ABCD", 0), "a95818ffde32e4f5");
  // Surrounding blanks are trimmed, and with a serial present the disk number does not count:
  // disks 0 and 7 get the same id.
  EXPECT_EQ(id_do_disco(" ST2000DM008\t", " ZFL0ABCD ", 7), "a95818ffde32e4f5");
  // printf 'Brisca NV3#1' | sha256sum | cut -c1-16: without a serial, the number counts.
  EXPECT_EQ(id_do_disco("Brisca NV3", "   ", 1), "0d76067a2b2b0b2d");
  // Two disks without serials differ only by their numbers.
  EXPECT_NE(id_do_disco("Brisca NV3", "", 2), id_do_disco("Brisca NV3", "", 1));
}

// Only the number and the system flag are set; every other field keeps its default.
Disco disco(uint32_t numero, bool sistema) {
  Disco d;
  d.numero = numero;
  d.sistema = sistema;
  return d;
}

std::vector<uint32_t> numeros(const std::vector<Disco>& discos) {
  std::vector<uint32_t> n;
  for (const auto& d : discos) n.push_back(d.numero);
  return n;
}

TEST(Enumeracao, DiscoDoSistemaPrimeiroDepoisPorNumero) {
  std::vector<Disco> discos{disco(1, false), disco(3, true), disco(0, false)};
  ordenar_discos(discos);
  // Disk 3 comes first as the system disk, then 0 and 1 by number.
  EXPECT_EQ(numeros(discos), (std::vector<uint32_t>{3, 0, 1}));
  std::vector<Disco> dois_sistemas{disco(5, true), disco(2, false), disco(4, true)};
  ordenar_discos(dois_sistemas);
  // Two system disks keep number order between them (4 before 5), ahead of disk 2.
  EXPECT_EQ(numeros(dois_sistemas), (std::vector<uint32_t>{4, 5, 2}));
}

// The simulated machine of a fixture, with SYSTEMDRIVE as the test sets it.
class ComAmbiente : public Plataforma, Sistema {
 public:
  // `base` may be null when a test uses only `sistema()`, as the SYSTEMDRIVE tests do.
  ComAmbiente(std::unique_ptr<Plataforma> base, std::optional<std::string> unidade)
      : base_(std::move(base)), unidade_(std::move(unidade)) {}
  Dispositivos& dispositivos() override { return base_->dispositivos(); }
  // The object itself serves as the Sistema, through its private base.
  Sistema& sistema() override { return *this; }

  std::optional<std::string> variavel(std::string_view nome) const override {
    // Only SYSTEMDRIVE is answered, and it stays unset when the test passes nullopt.
    return nome == "SYSTEMDRIVE" ? unidade_ : std::nullopt;
  }
  bool administrador() const override { return true; }
  uint64_t agora_filetime() const override { return 0; }
  std::chrono::nanoseconds monotonico() const override { return {}; }
  std::string mensagem_do_erro(uint32_t) const override { return ""; }
  std::vector<std::string> idiomas_preferidos() const override { return {}; }
  std::optional<std::string> pasta_do_usuario() const override { return std::nullopt; }

 private:
  std::unique_ptr<Plataforma> base_;
  std::optional<std::string> unidade_;
};

std::unique_ptr<Plataforma> fixture(const std::string& nome) {
  // On a load failure the failure is added to the test and null is returned.
  auto p = simulada::plataforma_simulada(KESTRUNE_FIXTURES "/maquinas/" + nome);
  if (!p) ADD_FAILURE() << p.erro();
  return p ? std::move(p).valor() : nullptr;
}

TEST(Enumeracao, MapaDeVolumes) {
  auto p = fixture("enumeracao.json");
  // D: spans disks 0 and 1; E: has two extents on disk 0; F: fails its request;
  // G: reports too few bytes to hold its one extent.
  const std::vector<EntradaDeVolume> esperado{
      {3, "C:"}, {0, "D:"}, {1, "D:"}, {0, "E:"}, {0, "E:"}};
  // The letters F: and G: add nothing; D: gives one entry per disk, and E: gives one per extent.
  EXPECT_EQ(mapear_volumes(p->dispositivos()), esperado);
}

TEST(Enumeracao, UnidadeDoSistema) {
  EXPECT_EQ(unidade_do_sistema(ComAmbiente(nullptr, std::nullopt).sistema()), "C:");
  EXPECT_EQ(unidade_do_sistema(ComAmbiente(nullptr, "d:").sistema()), "D:");
  EXPECT_EQ(unidade_do_sistema(ComAmbiente(nullptr, "").sistema()), "");
  // The value is upper-cased but blanks stay, so it matches no letter.
  EXPECT_EQ(unidade_do_sistema(ComAmbiente(nullptr, " c: ").sistema()), " C: ");  // not trimmed
}

TEST(Enumeracao, ListarDiscos) {
  ComAmbiente p(fixture("enumeracao.json"), std::nullopt);
  const auto discos = listar_discos(p);
  // 4 is file-backed, 5 fails its descriptor, 6 returns 35 bytes, 32 is past the last.
  ASSERT_EQ(numeros(discos), (std::vector<uint32_t>{3, 0, 1, 7, 31}));

  const auto& sistema = discos[0];
  EXPECT_TRUE(sistema.sistema);
  EXPECT_EQ(sistema.letras, (std::vector<std::string>{"C:"}));
  EXPECT_EQ(sistema.tipo, TipoDisco::desconhecido);  // seek-penalty reply of 8 bytes
  EXPECT_EQ(sistema.bytes, 0u);                      // negative size
  EXPECT_TRUE(sistema.removivel);
  // Nothing in listing sets `rpm`.
  EXPECT_FALSE(sistema.rpm);

  const auto& hd = discos[1];
  // This is the same id as in IdDoDisco, since the model and serial are the same.
  EXPECT_EQ(hd.id, "a95818ffde32e4f5");
  EXPECT_EQ(hd.modelo, "ST2000DM008");
  EXPECT_EQ(hd.serie, "ZFL0ABCD");
  EXPECT_EQ(hd.firmware, "0001");
  EXPECT_EQ(hd.barramento, Barramento::sata);
  EXPECT_EQ(hd.tipo, TipoDisco::hd);
  EXPECT_EQ(hd.bytes, 2000398934016u);
  // D: comes before E: in letter order, and E:'s two extents give one letter.
  EXPECT_EQ(hd.letras, (std::vector<std::string>{"D:", "E:"}));  // E: once
  EXPECT_FALSE(hd.sistema);

  const auto& nvme = discos[2];
  EXPECT_EQ(nvme.modelo, "Brisca NV3");
  EXPECT_EQ(nvme.serie, "");
  EXPECT_EQ(nvme.id, "0d76067a2b2b0b2d");
  EXPECT_EQ(nvme.tipo, TipoDisco::nvme);  // though its seek-penalty request fails
  EXPECT_EQ(nvme.bytes, 0u);
  EXPECT_EQ(nvme.letras, (std::vector<std::string>{"D:"}));

  // The fourth disk answers the seek-penalty query and reports no penalty.
  EXPECT_EQ(discos[3].tipo, TipoDisco::ssd);
  EXPECT_EQ(discos[3].bytes, 0u);  // geometry reply of 31 bytes
  EXPECT_TRUE(discos[3].letras.empty());
  EXPECT_EQ(discos[4].barramento, Barramento::outro);
  EXPECT_EQ(discos[4].bytes, 512u);
}

TEST(Enumeracao, SistemaSegueSystemdrive) {
  const struct {
    std::optional<std::string> unidade;
    std::vector<uint32_t> ordem;
    std::optional<uint32_t> do_sistema;
  } casos[] = {
      {"c:", {3, 0, 1, 7, 31}, 3},          {"E:", {0, 1, 3, 7, 31}, 0},
      {"D:", {0, 1, 3, 7, 31}, 0},  // the first of the two disks D: spans
      {"", {0, 1, 3, 7, 31}, std::nullopt}, {"Z:", {0, 1, 3, 7, 31}, std::nullopt},
  };
  for (const auto& c : casos) {
    ComAmbiente p(fixture("enumeracao.json"), c.unidade);
    const auto discos = listar_discos(p);
    EXPECT_EQ(numeros(discos), c.ordem) << c.unidade.value_or("(unset)");
    std::vector<uint32_t> do_sistema;
    for (const auto& d : discos) {
      if (d.sistema) do_sistema.push_back(d.numero);
    }
    // D: spans disks 0 and 1, so both are flagged and sorting puts them first by number.
    if (c.unidade == "D:") {
      EXPECT_EQ(do_sistema, (std::vector<uint32_t>{0, 1}));
    } else {
      // Compares the first flagged disk's number, or nullopt when none is flagged.
      EXPECT_EQ(do_sistema.empty() ? std::nullopt : std::optional(do_sistema[0]), c.do_sistema);
    }
  }
}

// Listing needs no rights: every open asks for access 0, and every handle is
// closed before the next device is opened.
TEST(Enumeracao, RastroSoAberturasSemAcessoCadaUmaFechadaAntesDaProxima) {
  std::vector<nlohmann::json> linhas;
  // Each trace line is parsed as JSON and kept in order.
  auto rastreada = com_rastro(fixture("enumeracao.json"), [&](std::string_view l) {
    linhas.push_back(nlohmann::json::parse(l));
  });
  ComAmbiente p(std::move(rastreada), std::nullopt);
  listar_discos(p);

  // Holds the path of the handle open right now. Only a successful open (`resultado` 0) sets it.
  std::optional<std::string> aberto;
  std::map<std::string, std::vector<std::string>> pedidos;
  size_t aberturas = 0;
  for (const auto& l : linhas) {
    const auto caminho = l["caminho"].get<std::string>();
    if (l["op"] == "abrir") {
      ++aberturas;
      EXPECT_EQ(l["acesso"], 0) << l;
      // Any open while another handle is still open fails the test.
      EXPECT_FALSE(aberto) << caminho << " opened while " << *aberto << " is open";
      if (l["resultado"] == 0) aberto = caminho;
    } else {
      // Every request and every close must name the device that is open.
      EXPECT_EQ(aberto, caminho) << l;
      if (l["op"] == "fechar") aberto.reset();
      if (l["op"] == "controlar") pedidos[caminho].push_back(l["nome"]);
    }
  }
  EXPECT_FALSE(aberto);
  // 26 volume letters plus 32 disk numbers, counting failed opens too.
  EXPECT_EQ(aberturas, 26u + 32u);
  using Nomes = std::vector<std::string>;
  // The full sequence for a working disk: descriptor, then seek penalty, then geometry.
  EXPECT_EQ(pedidos["\\\\.\\PhysicalDrive0"],
            (Nomes{"descritor", "penalidade_de_busca", "geometria"}));
  EXPECT_EQ(pedidos["\\\\.\\PhysicalDrive4"], (Nomes{"descritor"}));  // file-backed: dropped
  // After a 35-byte descriptor reply, nothing else is asked.
  EXPECT_EQ(pedidos["\\\\.\\PhysicalDrive6"], (Nomes{"descritor"}));
  EXPECT_EQ(pedidos["\\\\.\\D:"], (Nomes{"extents"}));
  EXPECT_FALSE(pedidos.contains("\\\\.\\PhysicalDrive32"));
}

}  // namespace
}  // namespace saude
