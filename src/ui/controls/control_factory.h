#pragma once
// Small makers of the controls screens place at fixed positions: each is parented, placed, given its
// font, colour and caption, and shown (a control made after its screen came up stays hidden unless
// shown).
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

#include "ui/controls/colors.h"

class QWidget;

namespace kvr {

class TImage;
class TLink;
class TMenuButton;
class TSmoothLabel;

// An auto-sized label at a point.
TSmoothLabel* makeSmoothLabel(QWidget* parent, QPoint at, const QFont& font, const QString& caption,
                              uint32_t color = kWhite);
// An auto-sized link at a point; a click runs the action.
TLink* makeLink(QWidget* parent, QPoint at, const QFont& font, const QString& caption,
                std::function<void()> onClick = {}, uint32_t color = kWhite);
TImage* makeImage(QWidget* parent, QRect r, bool stretch = false);
TMenuButton* makeMenuButton(QWidget* parent, QRect r, const QString& caption,
                            std::function<void()> onClick = {});

// One row of a screen's table of fixed controls; the screen builds them all with makeControl.
struct ControlRow {
    enum class Kind { label, image, stretchedImage, button, link };
    const char* name;
    Kind kind;
    QRect rect;  // labels and links size themselves from their caption
    int points;  // below 0 a character height in pixels; a button of 0 keeps the menu button's font
    bool bold;
    const char* caption;      // an image's: the icon its form loads into it
    uint32_t color = kWhite;  // labels and links
};
// The control of a row, white on the screen, named after the row.
QWidget* makeControl(QWidget* form, const ControlRow& row);

}  // namespace kvr
