#pragma once
// Kit pictures on the Qt side: reading a kit file and its chest sample, drawing one shirt with its
// number, the kit of a squad's player, and the small form and condition icons.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdint>
#include <filesystem>
#include <string>

#include "match/kits.h"

namespace kvr {

// A kit file, decoded once and kept with the world's pictures (getWorldPictureFile, picture_cache.h);
// null when it is missing or cannot be decoded.
QImage loadKitPicture(const std::filesystem::path& file);
// Whether a kit file can be shown; what the kit paths (match/kits.h) ask, so that a damaged kit is
// passed over for the next one found, the default kit in the end.
bool kitPictureShows(const std::filesystem::path& file);
// The chest block of a kit picture.
KitSample kitSampleOf(const QImage& kit);
// classifyKitColours of a kit file; what teamKitPath asks of the front end.
std::string kitLettersOfFile(const std::filesystem::path& file);

// One shirt: the kit at (x, y) and over it a patch in patchColour with the number (its first two
// characters, none for 0) in textColour; a goalkeeper's number is white on black.
void drawShirt(QPainter& p, const QImage& kit, uint32_t textColour, uint32_t patchColour, int number,
               bool goalkeeper, int x, int y);
// The shirt of a squad player as other screens show it: the goalkeeper's shirt or the team's kit.
void drawPlayerKit(QPainter& p, const Ttym& team, int slot);
void drawPlayerKitAt(QPainter& p, const Ttym& team, int slot, int x, int y);
// The same with a given kit file (an alternative kit takes its own colour for the patch).
void drawPlayerKitFromFile(QPainter& p, const Ttym& team, int slot, int x, int y,
                           const std::filesystem::path& kitFile);
// The number patch colour of a kit file worn by the team.
uint32_t kitPatchColour(const std::filesystem::path& kitFile, const QImage& kit, const Ttym& team);

// "ico_forma_" + (5 - level), level 0..4 (formToModifier + 2); "ico_battery_" + (band x 25 + 25).
QPixmap formIcon(int level);
QPixmap batteryIcon(int band);

// A 32 x 32 drag cursor picture: a square in the patch colour with the shirt number.
QPixmap shirtNumberCursor(uint32_t patchColour, uint32_t textColour, int number);

// Lets the message box show a player's kit and surname.
void installPlayerBadgeSource();

}  // namespace kvr
