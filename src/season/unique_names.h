#pragma once
// Stored player names carry a suffix ("*" and a number) that keeps namesakes apart; display
// routines cut it off. A name that would overflow its 40 characters gives up letters of its own,
// never of the suffix.
#include <string>
#include <string_view>

#include "core/cp1250.h"

namespace kvr {

inline constexpr size_t kStoredNameLength = 40;

inline std::string withNameSuffix(std::string_view name, std::string_view suffix) {
    const size_t room = kStoredNameLength > utf8Length(suffix) ? kStoredNameLength - utf8Length(suffix) : 0;
    return (utf8Length(name) > room ? utf8Left(name, room) : std::string(name)) + std::string(suffix);
}

}  // namespace kvr
