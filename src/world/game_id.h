#pragma once
// The id of a new game: mixed into every outcome that must survive saving and loading.
#include <cstdint>
#include <functional>
#include <string>

namespace kvr {

// 32-bit FNV-1a over the cp1250 codes of the text.
uint32_t fnv1a32(const std::string& text);

// The id for a given seed text: the decimal FNV-1a hash of it (1 to 10 digits).
std::string gameIdFromText(const std::string& text);

// A fresh id from the tick count, the computer's name and the root volume's id.
std::string newGameId();

// Replaces the clock-made id of newGameId (tests and benchmarks replay one game); an empty one
// restores it.
void setNewGameIdSource(std::function<std::string()> source);

}  // namespace kvr
