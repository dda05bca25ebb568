#pragma once
// Painters of the package pictures, by the name pattern of the artwork table.
#include <QImage>
#include <optional>
#include <string>

namespace kvr::worldgen::art {

// param is the number or the code that replaced the pattern's placeholder (empty when it has none).
// An empty optional means the painter group does not know the pattern.
std::optional<QImage> drawIcon(const std::string& pattern, const std::string& param, int w, int h);
std::optional<QImage> drawBackground(const std::string& pattern, const std::string& param, int w, int h);
// The animated frames of a GIF entry.
std::optional<std::vector<QImage>> drawAnimation(const std::string& pattern, int w, int h);

// The hidden title menu map: red 0 exit, 50 new game, 100 load, 150 scenarios, 200 about, else 255.
QImage drawStartMap(int w, int h);

}  // namespace kvr::worldgen::art
