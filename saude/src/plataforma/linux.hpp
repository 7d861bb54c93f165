#pragma once
// The real Linux platform.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linux_sysfs.hpp"
#include "saude/plataforma.hpp"

namespace saude {

std::unique_ptr<Sistema> sistema_linux();
std::unique_ptr<Plataforma> plataforma_linux();
// The same machine read from other places: tests point it at a fake sysfs tree.
std::unique_ptr<Plataforma> plataforma_linux(linux_::Fontes fontes);

using LerVariavel = std::function<std::optional<std::string>(std::string_view)>;
// The user's languages as the locale variables name them, as language tags
// ("pt_BR.UTF-8" gives "pt-BR"): the list in LANGUAGE, then the first of
// LC_ALL, LC_MESSAGES and LANG that is set. "C" and "POSIX" name no language.
std::vector<std::string> idiomas_do_ambiente(const LerVariavel& variavel);

}  // namespace saude
