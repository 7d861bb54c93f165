/*
 * Tests for the platform helpers: languages read from locale variables, Unix seconds and error
 * text through a Sistema with a fixed clock, and the choice of platform through KESTRUNE_MAQUINA.
 */
#include "saude/plataforma.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "linux.hpp"

namespace saude {
namespace {

// The cases show the rules. A LANGUAGE list takes precedence over LANG, and empty entries in it
// are skipped. Otherwise the first non-empty one of LC_ALL, LC_MESSAGES and LANG is used. C and
// POSIX give no language. The codeset and the @modifier are dropped, and the underscore becomes a
// hyphen.
TEST(Idiomas, DasVariaveisDeLocale) {
  using Ambiente = std::map<std::string, std::string, std::less<>>;
  const struct {
    Ambiente ambiente;
    std::vector<std::string> idiomas;
  } casos[] = {
      {{}, {}},
      {{{"LANG", "pt_BR.UTF-8"}}, {"pt-BR"}},
      {{{"LANG", "C.UTF-8"}}, {}},
      {{{"LANG", "POSIX"}}, {}},
      {{{"LC_ALL", "de_DE@euro"}, {"LANG", "fr_FR.UTF-8"}}, {"de-DE"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "fr_FR"}}, {"ja-JP"}},
      {{{"LANGUAGE", "ar:en_GB::fr"}, {"LANG", "en_GB.UTF-8"}}, {"ar", "en-GB", "fr"}},
  };
  for (const auto& c : casos) {
    // The transparent std::less<> lets `find` take the string_view directly.
    auto ler = [&](std::string_view nome) -> std::optional<std::string> {
      auto it = c.ambiente.find(nome);
      return it == c.ambiente.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(idiomas_do_ambiente(ler), c.idiomas);
  }
}

// A Sistema whose clock stands still at a given FILETIME. It knows the text of error 5 only, and
// every other query answers nothing.
class RelogioParado : public Sistema {
 public:
  explicit RelogioParado(uint64_t ft) : ft_(ft) {}
  std::optional<std::string> variavel(std::string_view) const override { return std::nullopt; }
  bool administrador() const override { return false; }
  uint64_t agora_filetime() const override { return ft_; }
  std::chrono::nanoseconds monotonico() const override { return {}; }
  std::string mensagem_do_erro(uint32_t c) const override {
    return c == 5 ? "Access is denied." : "?";
  }
  std::vector<std::string> idiomas_preferidos() const override { return {}; }
  std::optional<std::string> pasta_do_usuario() const override { return std::nullopt; }

 private:
  uint64_t ft_;
};

TEST(Plataforma, SegundosUnixDoFiletime) {
  // 116444736000000000 is the FILETIME of the Unix epoch. The third case adds 1,700,000,000
  // seconds plus 9,999,999 ticks, and the leftover ticks are cut off to give exactly 1700000000.
  EXPECT_EQ(segundos_unix(RelogioParado(116444736000000000)), 0u);
  EXPECT_EQ(segundos_unix(RelogioParado(116444735990000000)), 0u);  // before 1970
  EXPECT_EQ(segundos_unix(RelogioParado(116444736000000000 + 17000000009999999)), 1700000000u);
}

TEST(Plataforma, TextoDoErroDoSistema) {
  EXPECT_EQ(texto_do_erro_so(RelogioParado(0), ErroSo{5}), "Access is denied. (os error 5)");
  // The Linux Sistema answers with Windows-style texts for Windows error codes.
  EXPECT_EQ(sistema_linux()->mensagem_do_erro(2), "The system cannot find the file specified.");
  EXPECT_EQ(sistema_linux()->mensagem_do_erro(1117),
            "The request could not be performed because of an I/O device error.");
}

// KESTRUNE_MAQUINA chooses the machine; one that does not load is an error naming it.
TEST(Plataforma, DoAmbiente) {
  const std::string ruim = KESTRUNE_FIXTURES "/maquinas/chave_errada.json";
  ::setenv("KESTRUNE_MAQUINA", ruim.c_str(), 1);
  // Both platforms are built before the variable is unset, so that later tests never see it, even
  // when an assertion below stops this one.
  auto p = plataforma_do_ambiente();
  ::setenv("KESTRUNE_MAQUINA", KESTRUNE_RAIZ "/exemplos/maquina-demo.json", 1);
  auto demo = plataforma_do_ambiente();
  ::unsetenv("KESTRUNE_MAQUINA");
  ASSERT_FALSE(p);
  EXPECT_NE(p.erro().find(ruim + ": discos[0].descritor: unknown key \"produtoo\""),
            std::string::npos);
  ASSERT_TRUE(demo) << demo.erro();
  // The demo machine must expose a disk that opens under the name \\.\PhysicalDrive4.
  EXPECT_TRUE(demo.valor()->dispositivos().abrir("\\\\.\\PhysicalDrive4", 0, false));
}

}  // namespace
}  // namespace saude
