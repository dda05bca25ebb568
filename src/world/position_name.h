#pragma once
// The Czech word for a position letter, shared by the player card and the generated players.
#include <string_view>

namespace kvr {

// "Brankář", "Obránce", "Záložník", and "Útočník" for any other letter.
const char* positionName(std::string_view letter);

}  // namespace kvr
