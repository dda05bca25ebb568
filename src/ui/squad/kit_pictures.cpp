/*
 * Shirts are drawn by drawShirt, which paints a kit image and lays a number patch over it. The
 * player functions lead to it step by step: a slot gives a kit file, the file a cached picture,
 * and the picture's chest sample the patch colour, from which the number's contrasting colour
 * follows. A goalkeeper skips those steps and takes a fixed icon. The badge source passes the same
 * drawing on to the message box.
 */
#include "ui/squad/kit_pictures.h"

#include <QColor>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/message_box.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Shirts are drawn, and their colours sampled, at this size.
inline constexpr int kKitSide = 60;

QFont numberFont() {
    return makeFont("Arial", -20, true);
}

// The first two characters of the number, none for 0.
QString numberText(int number) {
    // Cuts characters, so 123 gives "12".
    return number == 0 ? QString() : QString::number(number).left(2);
}

// Slots count from 1; 0 is refused before it can index the players.
bool validSlot(int slot) {
    return slot >= 1 && slot <= kSquadSize;
}

}  // namespace

QImage loadKitPicture(const std::filesystem::path& file) {
    // Kept with the world's pictures; a larger shirt is decoded at the shirts' size, where its colours
    // are sampled at fixed points.
    const QPixmap kit = getWorldPictureFile(file, QSize(kKitSide, kKitSide));
    // This is the format kitSampleOf takes without converting again.
    return kit.isNull() ? QImage() : kit.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Both loops also stop at the image's edge, so a small kit fills part of the sample and a null
// one, 0 wide, leaves it as constructed.
KitSample kitSampleOf(const QImage& kit) {
    KitSample sample;
    const QImage image =
        kit.format() == QImage::Format_ARGB32 ? kit : kit.convertToFormat(QImage::Format_ARGB32);
    for (int x = KitSample::kLeft; x < KitSample::kLeft + KitSample::kWidth && x < image.width(); ++x)
        for (int y = KitSample::kTop; y < KitSample::kTop + KitSample::kHeight && y < image.height(); ++y)
            sample.set(x, y, toBgr(image.pixelColor(x, y)));
    return sample;
}

// Asks for the same size as loadKitPicture, so the answer holds for the picture that would be
// drawn.
bool kitPictureShows(const std::filesystem::path& file) {
    return !getWorldPictureFile(file, QSize(kKitSide, kKitSide)).isNull();
}

std::string kitLettersOfFile(const std::filesystem::path& file) {
    return classifyKitColours(kitSampleOf(loadKitPicture(file)));
}

void drawShirt(QPainter& p, const QImage& kit, uint32_t textColour, uint32_t patchColour, int number,
               bool goalkeeper, int x, int y) {
    if (!kit.isNull()) p.drawImage(x, y, kit);
    const QColor brush = goalkeeper ? QColor(Qt::black) : bgr(patchColour);
    const QColor pen = goalkeeper ? QColor(Qt::white) : bgr(textColour);
    // The three bars are centred on x + 30 and end at y + 35; the higher one starts, the narrower
    // it is (24, 22, 16), which rounds the patch's top corners.
    p.fillRect(QRect(x + 18, y + 7, 24, 28), brush);
    p.fillRect(QRect(x + 19, y + 6, 22, 29), brush);
    p.fillRect(QRect(x + 22, y + 5, 16, 30), brush);
    const QString text = numberText(number);
    if (text.isEmpty()) return;
    p.save();
    p.setFont(numberFont());
    p.setPen(pen);
    int width = smoothTextWidth(p.font(), text);
    // Moves a lone digit of even width one pixel right: 12 becomes 11, and 29 - 11 / 2 is 24
    // instead of 23. An odd width stays put, as 11 and 10 both halve to 5.
    if (text.size() == 1) --width;
    paintText(p, x + 29 - width / 2, y + 9, 0, text);
    p.restore();
}

uint32_t kitPatchColour(const std::filesystem::path& kitFile, const QImage& kit, const Ttym& team) {
    const KitSample sample = kitSampleOf(kit);
    return isAlternativeKit(kitFile) ? dominantKitColour(sample) : teamKitColour(sample, team);
}

void drawPlayerKitFromFile(QPainter& p, const Ttym& team, int slot, int x, int y,
                           const std::filesystem::path& kitFile) {
    if (!validSlot(slot)) return;
    const Thrac& player = team.players[size_t(slot)];
    // No kit file is read for a goalkeeper, and the flag makes drawShirt ignore the two colours
    // passed.
    if (player.position == "B") {
        drawShirt(p, getIcon("goalie").toImage(), kWhite, kBlack, player.shirtNumber, true, x, y);
        return;
    }
    const QImage kit = loadKitPicture(kitFile);
    const uint32_t patch = kitPatchColour(kitFile, kit, team);
    drawShirt(p, kit, contrastTextColor(patch), patch, player.shirtNumber, false, x, y);
}

void drawPlayerKitAt(QPainter& p, const Ttym& team, int slot, int x, int y) {
    drawPlayerKitFromFile(p, team, slot, x, y, playerKitPath(world(), team, kitPictureShows));
}

void drawPlayerKit(QPainter& p, const Ttym& team, int slot) {
    drawPlayerKitAt(p, team, slot, 0, 0);
}

QPixmap formIcon(int level) {
    return getIcon("ico_forma_" + std::to_string(5 - level));
}

QPixmap batteryIcon(int band) {
    return getIcon("ico_battery_" + std::to_string(band * 25 + 25));
}

QPixmap shirtNumberCursor(uint32_t patchColour, uint32_t textColour, int number) {
    QPixmap cursor(32, 32);
    cursor.fill(bgr(patchColour));
    QPainter p(&cursor);
    p.setFont(numberFont());
    p.setPen(bgr(textColour));
    // Number 0 shows dashes here, while a shirt's patch stays blank.
    const QString text = number == 0 ? QString("--") : QString::number(number).left(2);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, text);
    return cursor;
}

void installPlayerBadgeSource() {
    setPlayerBadgeSource([](const Ttym& team, int slot) {
        PlayerBadge badge;
        if (!validSlot(slot)) return badge;
        badge.surname = playerSurname(team.players[size_t(slot)].name.str());
        badge.kit = QImage(60, 60, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so they are cleared before drawing.
        badge.kit.fill(Qt::transparent);
        QPainter p(&badge.kit);
        drawPlayerKit(p, team, slot);
        return badge;
    });
}

}  // namespace kvr
