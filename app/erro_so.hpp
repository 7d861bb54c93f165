#pragma once
#include <string>
#include <system_error>

namespace app {

// The operating system's message for an error of the command layer's own calls
// (files, processes), followed by " (os error N)".
std::string texto_do_erro(int codigo);
std::string texto_do_erro(const std::error_code& erro);

}  // namespace app
