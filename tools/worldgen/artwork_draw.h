#pragma once
// Painters of the package pictures, by the name pattern of the artwork table.
#include <QColor>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

namespace kvr::worldgen::art {

// param is the number or the code that replaced the pattern's placeholder (empty when it has none).
// An empty optional means the painter group does not know the pattern.
std::optional<QImage> drawIcon(const std::string& pattern, const std::string& param, int w, int h);
std::optional<QImage> drawBackground(const std::string& pattern, const std::string& param, int w, int h);
// The animated frames of a GIF entry.
std::optional<std::vector<QImage>> drawAnimation(const std::string& pattern, int w, int h);

// The main game screen's menu and panel icons, the country picker's emblems; its backgrounds.
std::optional<QImage> drawMainScreenIcon(const std::string& pattern, const std::string& param, int w, int h);
std::optional<QImage> drawMainScreenBackground(const std::string& pattern, const std::string& param, int w,
                                               int h);
// The career history's backgrounds, marks, record icons and trophies.
std::optional<QImage> drawCareerPicture(const std::string& pattern, const std::string& param, int w, int h);
// The competition screens' backgrounds, table marks and icons.
std::optional<QImage> drawCompetitionScreenPicture(const std::string& pattern, const std::string& param,
                                                   int w, int h);
// The squad screens' backgrounds, their title icons and the saved line-up slots.
std::optional<QImage> drawSquadPicture(const std::string& pattern, const std::string& param, int w, int h);
// A national team's photo: the squad in two rows in its shirts before a stand.
QImage drawTeamPhoto(int w, int h, const QColor& shirt, const QColor& trim, uint32_t seed);

// The hidden title menu map: red 0 exit, 50 new game, 100 load, 150 scenarios, 200 about, else 255.
QImage drawStartMap(int w, int h);

}  // namespace kvr::worldgen::art
