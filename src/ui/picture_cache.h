#pragma once
// Pictures the controls draw: interface icons and the world's crests, flags, shirts and competition
// icons. Every lookup answers a null pixmap when the picture is unknown; callers then draw nothing.
// For now this is a plain registry that the loaders (and tests) fill.
#include <QPixmap>
#include <string>

namespace kvr {

// Interface icons by name (case-insensitive, no extension).
QPixmap getIcon(const std::string& name);
void registerIcon(const std::string& name, const QPixmap& picture);

// Club crest of a global team index at 22 or 50 pixels.
QPixmap getTeamCrest(int teamIndex, int size);
void registerTeamCrest(int teamIndex, int size, const QPixmap& picture);

// Country flag by country index at 10, 14 or 24 pixels, or by 3-letter country code.
QPixmap getCountryFlag(int countryIndex, int size);
QPixmap getCountryFlagByCode(const std::string& code, int size);
void registerCountryFlag(int countryIndex, const std::string& code, int size, const QPixmap& picture);

// Shirt of a global team index (18 pixels in lists).
QPixmap getTeamKit(int teamIndex, int size);
void registerTeamKit(int teamIndex, int size, const QPixmap& picture);

// Competition icon by competition id (20 pixels).
QPixmap getCompetitionIcon(const std::string& id);
void registerCompetitionIcon(const std::string& id, const QPixmap& picture);

// Forgets every registered picture.
void clearPictureCache();

}  // namespace kvr
