#include "principal.hpp"

#include "saude/frases.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// What the fake shell saw, in order.
struct Registro {
  std::vector<std::string> passos;
  std::vector<EstadoCompartilhado> estados;
  size_t pilha_do_contexto = 0;
  bool contexto_em_outra_thread = false;
  ManipuladorDeComandos manipulador{};
  size_t janelas_do_contexto = 0;
};

struct FimDoLaco {};

class ConstrutorFalso : public Construtor {
 public:
  explicit ConstrutorFalso(Registro& r) : r_(r) {}
  void registrar_estado(EstadoCompartilhado estado) override {
    r_.passos.push_back("estado");
    r_.estados.push_back(estado);
    Construtor::registrar_estado(std::move(estado));
  }
  void instalar_manipulador(ManipuladorDeComandos m) override {
    r_.passos.push_back("manipulador");
    r_.manipulador = m;
    Construtor::instalar_manipulador(m);
  }

 private:
  Registro& r_;
};

class AplicacaoFalsa : public AplicacaoDaCasca {
 public:
  explicit AplicacaoFalsa(Registro& r) : r_(r) {}
  void executar() override {
    r_.passos.push_back("executar");
    throw FimDoLaco{};
  }

 private:
  Registro& r_;
};

class CascaFalsa : public Casca {
 public:
  explicit CascaFalsa(Registro& r) : r_(r) {}
  std::optional<std::string> erro_ao_construir;

  std::unique_ptr<Construtor> criar_construtor() override {
    r_.passos.push_back("construtor");
    return std::make_unique<ConstrutorFalso>(r_);
  }
  saude::Retorno<std::unique_ptr<AplicacaoDaCasca>, std::string> construir(
      std::unique_ptr<Construtor>, contexto::ContextoAplicacao contexto, Nucleo) override {
    r_.passos.push_back("construir");
    r_.janelas_do_contexto = contexto.janelas.size();
    if (erro_ao_construir) return saude::falha(*erro_ao_construir);
    return std::unique_ptr<AplicacaoDaCasca>(std::make_unique<AplicacaoFalsa>(r_));
  }

 private:
  Registro& r_;
};

int sem_thread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
  return EAGAIN;
}

// One simulated machine with one NVMe disk; `usado` over 100 is `atencao`,
// a spare below its minimum `critico`.
std::string maquina_nvme(int usado, int reserva, uint64_t agora) {
  return R"({"agora": )" + std::to_string(agora) + R"(, "volumes": [{"letra": "C", "discos": [0]}],
    "discos": [{"numero": 0,
      "descritor": {"fornecedor": "", "produto": "NV-1", "revisao": "2", "serie": "N1",
                    "removivel": false, "barramento": 17},
      "penalidade_de_busca": false, "tamanho": 33554432, "predicao": false,
      "nvme": {"aviso_critico": 0, "temperatura_k": 313, "reserva": )" +
         std::to_string(reserva) + R"(, "reserva_minima": 10, "usado": )" + std::to_string(usado) +
         R"(, "unidades_lidas": "1000", "unidades_gravadas": "2000", "ciclos": "10", "horas": "500",
               "desligamentos_sem_aviso": "1", "erros_de_midia": "0", "registros_de_erro": "0",
               "minutos_quente": 0, "minutos_critico": 0}}]})";
}

const std::string kSaudavel = maquina_nvme(3, 100, 1718000000);
const std::string kAtencao = maquina_nvme(120, 100, 1718100000);
const std::string kCritico = maquina_nvme(3, 5, 1718100000);
const std::string kVazia = R"({"discos": []})";

class EntradaPrincipal : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("kestrune-entrada-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    ::setenv("APPDATA", pasta_.c_str(), 1);
    ::setenv("KESTRUNE_IDIOMA", "pt-BR", 1);
  }
  void TearDown() override {
    ::unsetenv("KESTRUNE_MAQUINA");
    fs::remove_all(pasta_);
  }

  void usar_maquina(const std::string& json) {
    const fs::path arquivo = pasta_ / "maquina.json";
    std::ofstream(arquivo) << json;
    ::setenv("KESTRUNE_MAQUINA", arquivo.c_str(), 1);
  }

  fs::path historico() const { return pasta_ / "Talvenor" / "Kestrune" / "historico"; }

  size_t registros_do_historico() const {
    size_t n = 0;
    if (!fs::exists(historico())) return 0;
    for (const auto& arquivo : fs::directory_iterator(historico())) {
      std::ifstream in(arquivo.path());
      std::string texto((std::istreambuf_iterator<char>(in)), {});
      for (size_t p = texto.find("\"quando\""); p != std::string::npos;
           p = texto.find("\"quando\"", p + 1))
        ++n;
    }
    return n;
  }

  struct Saida {
    int codigo = -1;  // -1: the message loop ran
    std::string erro;
  };

  // Runs principal with `args` (the program path first).
  Saida rodar(std::vector<std::string> args, CascaFalsa& casca,
              std::function<contexto::ContextoAplicacao()> gerar = nullptr,
              CriarThread criar = &pthread_create) {
    if (!gerar) {
      gerar = [this] {
        pthread_attr_t a;
        pthread_getattr_np(pthread_self(), &a);
        pthread_attr_getstacksize(&a, &registro_.pilha_do_contexto);
        pthread_attr_destroy(&a);
        registro_.contexto_em_outra_thread = !pthread_equal(pthread_self(), principal_);
        registro_.passos.push_back("contexto");
        return contexto::montar_contexto({}, {});
      };
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    principal_ = pthread_self();
    Saida s;
    ::testing::internal::CaptureStderr();
    try {
      s.codigo = principal(static_cast<int>(argv.size()), argv.data(), {casca, gerar, criar});
    } catch (const FimDoLaco&) {
    }
    s.erro = ::testing::internal::GetCapturedStderr();
    return s;
  }

  fs::path pasta_;
  Registro registro_;
  pthread_t principal_{};
};

const std::vector<std::string> kPassosCompletos = {
    "construtor", "estado", "estado", "estado", "manipulador", "contexto", "construir", "executar"};

TEST_F(EntradaPrincipal, ArgumentosEMaquinas) {
  struct Caso {
    const char* nome;
    std::vector<std::string> maquinas;  // earlier runs with --verificar, then the one checked
    std::vector<std::string> args;
    int codigo;
    bool janela;
    bool abertura;
    bool pasta_historico;
    size_t registros;
  } casos[] = {
      {"sem argumento", {kCritico}, {"kestrune"}, -1, true, false, false, 0},
      {"saudavel", {kSaudavel}, {"kestrune", "--verificar"}, 0, false, false, true, 1},
      {"atencao na primeira leitura",
       {kAtencao},
       {"kestrune", "--verificar"},
       0,
       false,
       false,
       true,
       1},
      {"bom e depois atencao",
       {kSaudavel, kAtencao},
       {"kestrune", "--verificar"},
       -1,
       true,
       true,
       true,
       2},
      {"critico", {kCritico}, {"kestrune", "--verificar"}, -1, true, true, true, 1},
      {"maquina vazia", {kVazia}, {"kestrune", "--verificar"}, 0, false, false, false, 0},
      {"maiuscula", {kCritico}, {"kestrune", "--Verificar"}, -1, true, false, false, 0},
      {"um traco", {kCritico}, {"kestrune", "-verificar"}, -1, true, false, false, 0},
      {"com valor", {kCritico}, {"kestrune", "--verificar=1"}, -1, true, false, false, 0},
      {"repetido",
       {kCritico},
       {"kestrune", "a", "--verificar", "--verificar"},
       -1,
       true,
       true,
       true,
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    for (size_t i = 0; i + 1 < c.maquinas.size(); ++i) {
      usar_maquina(c.maquinas[i]);
      CascaFalsa casca(registro_);
      rodar({"kestrune", "--verificar"}, casca);
    }
    registro_ = {};
    usar_maquina(c.maquinas.back());
    CascaFalsa casca(registro_);
    Saida s = rodar(c.args, casca);
    EXPECT_EQ(s.codigo, c.codigo);
    EXPECT_EQ(s.erro, "");
    if (c.janela) {
      EXPECT_EQ(registro_.passos, kPassosCompletos);
      ASSERT_EQ(registro_.estados.size(), 3u);
      EXPECT_FALSE(*std::get<Cancelar>(registro_.estados[0]).flag);
      EXPECT_EQ(std::get<Abertura>(registro_.estados[1]).pelo_aviso, c.abertura);
      EXPECT_TRUE(std::holds_alternative<UltimosVazio>(registro_.estados[2]));
    } else {
      EXPECT_TRUE(registro_.passos.empty());
    }
    EXPECT_EQ(fs::exists(historico()), c.pasta_historico);
    EXPECT_EQ(registros_do_historico(), c.registros);
  }
}

TEST_F(EntradaPrincipal, ContextoNumaThreadDeOitoMiB) {
  usar_maquina(kSaudavel);
  ::setenv("KESTRUNE_IDIOMA", " ja ", 1);
  CascaFalsa casca(registro_);
  Saida s = rodar({"kestrune"}, casca);
  EXPECT_EQ(s.codigo, -1);
  EXPECT_EQ(registro_.passos, kPassosCompletos);
  EXPECT_TRUE(registro_.contexto_em_outra_thread);
  EXPECT_GE(registro_.pilha_do_contexto, kPilhaDoContexto);
  EXPECT_EQ(registro_.janelas_do_contexto, 1u);
  EXPECT_EQ(registro_.manipulador.uma_vez, &despachar_comando_uma_vez);
  EXPECT_EQ(registro_.manipulador.por_referencia, &despachar_comando);
  EXPECT_EQ(saude::idioma_atual(), "ja");
}

// Every name in `pasta` with its owner, mode and, for a file, its bytes.
std::map<std::string, std::string> retrato(const fs::path& pasta) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::directory_iterator(pasta)) {
    struct stat info {};
    EXPECT_EQ(::lstat(e.path().c_str(), &info), 0);
    std::string bytes;
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(e.path());
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    r[e.path().filename()] =
        std::to_string(info.st_uid) + " " + std::to_string(info.st_mode) + " " + bytes;
  }
  return r;
}

// Root's log-on check with XDG_CONFIG_HOME in another user's tree, where that
// user has planted a link at the history folder's name to a folder only root
// may enter, holding an invalid history and a leftover temporary file of the
// disk's: neither is renamed or removed, nothing is made there.
TEST_F(EntradaPrincipal, VerificarNuncaSegueUmLinkPlantadoNaPastaDeDados) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: the link leads into a folder of root's";
  constexpr uid_t kOutro = 65534;
  usar_maquina(kSaudavel);
  {
    CascaFalsa casca(registro_);
    ASSERT_EQ(rodar({"kestrune", "--verificar"}, casca).codigo, 0);
  }
  std::string nome;  // the disk's history file, as that first run named it
  for (const auto& e : fs::directory_iterator(historico())) {
    if (e.path().extension() == ".json") nome = e.path().filename();
  }
  ASSERT_FALSE(nome.empty());

  const fs::path alheia = pasta_ / "alheia";
  const fs::path kestrune = alheia / "Talvenor" / "Kestrune";
  const fs::path do_root = pasta_ / "do-root";
  fs::create_directories(kestrune);
  for (const fs::path& p : {alheia, alheia / "Talvenor", kestrune}) {
    ASSERT_EQ(::chown(p.c_str(), kOutro, kOutro), 0);
    fs::permissions(p, fs::perms(0755));
  }
  fs::create_directories(do_root);
  fs::permissions(do_root, fs::perms(0700));
  std::ofstream(do_root / nome) << "{";
  std::ofstream(do_root / (nome + ".0123456789abcdef.tmp")) << "{";
  fs::create_symlink(do_root, kestrune / "historico");
  ASSERT_EQ(::lchown((kestrune / "historico").c_str(), kOutro, kOutro), 0);
  const auto antes = retrato(do_root);
  const auto antes_alheia = retrato(kestrune.parent_path());

  ::unsetenv("APPDATA");
  ::setenv("XDG_CONFIG_HOME", alheia.c_str(), 1);
  CascaFalsa casca(registro_);
  Saida s = rodar({"kestrune", "--verificar"}, casca);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(s.codigo, 0);

  EXPECT_EQ(retrato(do_root), antes);
  EXPECT_EQ(retrato(kestrune.parent_path()), antes_alheia)
      << "another user's folders keep their mode";
  EXPECT_EQ(fs::read_symlink(kestrune / "historico.invalido-1718000000"), do_root);
  struct stat info {};
  ASSERT_EQ(::lstat((kestrune / "historico").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, 0u);
  std::ifstream gravado(kestrune / "historico" / nome);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(gravado), {}).find("\"quando\""),
            std::string::npos);
}

// A message loop that ends hands the process to _exit(0): buffered output is
// flushed, and no destructor of ours runs.
TEST_F(EntradaPrincipal, FimDoLacoTerminaOProcesso) {
  struct LacoQueTermina : AplicacaoDaCasca {
    void executar() override {}
  };
  struct CascaQueTermina : CascaFalsa {
    using CascaFalsa::CascaFalsa;
    saude::Retorno<std::unique_ptr<AplicacaoDaCasca>, std::string> construir(
        std::unique_ptr<Construtor>, contexto::ContextoAplicacao, Nucleo) override {
      return std::unique_ptr<AplicacaoDaCasca>(std::make_unique<LacoQueTermina>());
    }
  };
  struct AvisaAoDestruir {
    ~AvisaAoDestruir() { std::fputs("destruido", stderr); }
  };
  usar_maquina(kSaudavel);
  CascaQueTermina casca(registro_);
  auto rodar_ate_o_fim = [&] {
    static AvisaAoDestruir estatico;
    static char buffer[256];
    std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
    std::fputs("pendente", stderr);
    std::string programa = "kestrune";
    char* argv[] = {programa.data()};
    principal(1, argv, {casca, [] { return contexto::montar_contexto({}, {}); }});
    std::exit(7);
  };
  EXPECT_EXIT(rodar_ate_o_fim(), ::testing::ExitedWithCode(0), "^pendente$");
}

TEST_F(EntradaPrincipal, FalhasDoInicio) {
  usar_maquina(kSaudavel);
  {
    CascaFalsa casca(registro_);
    casca.erro_ao_construir = "no display";
    Saida s = rodar({"kestrune"}, casca);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro, "erro ao iniciar o Kestrune: no display\n");
  }
  {
    registro_ = {};
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca,
                    []() -> contexto::ContextoAplicacao { throw std::runtime_error("x"); });
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro, "the application context failed while being created\n");
    EXPECT_EQ(std::count(registro_.passos.begin(), registro_.passos.end(), "construir"), 0);
  }
  {
    registro_ = {};
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca, nullptr, sem_thread);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro,
              "unable to create thread with 8MiB stack: Not enough memory resources are available "
              "to process this command. (os error 8)\n");
    EXPECT_EQ(std::count(registro_.passos.begin(), registro_.passos.end(), "contexto"), 0);
  }
  {
    registro_ = {};
    usar_maquina("{\"discos\": 3}");
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_TRUE(s.erro.starts_with("erro ao iniciar o Kestrune: ")) << s.erro;
    EXPECT_TRUE(registro_.passos.empty());
  }
}

}  // namespace
}  // namespace app
