#pragma once
// The GTK and WebKitGTK window shell behind the program entry's seam: one
// window `main` whose web view shows the embedded interface from the kestrune
// scheme and talks to the command layer through the page bridge.
#include <memory>

#include "casca.hpp"

namespace casca {

std::unique_ptr<app::Casca> casca_gtk();

}  // namespace casca
