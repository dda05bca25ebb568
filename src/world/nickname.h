#pragma once
// The one player the game also knows by a nickname: the player search finds him by it alone. The
// sample world's generator gives one of its players this name.

namespace kvr {

inline constexpr const char* kNicknameText = "Hromotluk";
inline constexpr const char* kNicknamedPlayer = "Vavřinec ,Hromádka";  // the stored name

}  // namespace kvr
