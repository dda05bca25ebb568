#pragma once
// The captain's and the set-piece takers' icons as the team screen and the tactics screen drag them:
// plain pictures of the icons' size, the check that a dragged icon stays under the cursor at the
// point where it was grabbed, that a press anywhere on an icon starts its drag, and that the labels
// beside the icons show their shirt numbers whole.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/pictures/picture_cache.h"

namespace kvr::test {

inline void useFlatRoleIcons() {
    for (const char* name : {"exec_captain", "exec_corner", "exec_freekick", "exec_penalty"}) {
        QPixmap icon(32, 32);
        icon.fill(Qt::yellow);
        registerIcon(name, icon);
    }
}

// Each icon pressed at its corners and inside is the cursor held at that point; let go, the hand.
// The display is one that keeps a cursor per picture, made with the hot spot it was first shown
// with (as X11 does): every grab must still be held at its own point there, and grabbing again where
// it was grabbed before shows the same picture, so pictures do not pile up with the grabs.
template <typename Icons>
void expectIconsHeldWhereGrabbed(const Icons& icons) {
    std::map<qint64, QPoint> display;  // a cursor's picture -> the hot spot the display gives it
    const auto grab = [&](TDragImage* icon, QPoint grabbed) {
        sendPress(icon, grabbed);
        const QCursor cursor = icon->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), grabbed) << icon->tag;
        const qint64 picture = cursor.pixmap().cacheKey();
        EXPECT_EQ(display.emplace(picture, grabbed).first->second, grabbed) << icon->tag;
        sendRelease(icon, grabbed);
        EXPECT_EQ(icon->cursor().shape(), Qt::PointingHandCursor);
        return picture;
    };
    for (TDragImage* icon : icons) {
        const qint64 first = grab(icon, QPoint(7, 7));
        for (const QPoint grabbed :
             {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(4, 20)})
            grab(icon, grabbed);
        EXPECT_EQ(grab(icon, QPoint(7, 7)), first) << icon->tag;
    }
}

// Each icon pressed as the player presses it, through the window, at its four corners, the middle
// of its four edges and its centre: wherever it is pressed, its drag starts (the cursor becomes its
// picture, held at that point) and, let go, the hand comes back. A control lying over a part of the
// icon takes the press there instead, and the drag does not start.
template <typename Icons>
void expectIconsTakeAPressEverywhere(const Icons& icons) {
    for (TDragImage* icon : icons) {
        const int right = icon->width() - 1, bottom = icon->height() - 1;
        for (int y : {0, bottom / 2, bottom})
            for (int x : {0, right / 2, right}) {
                const QPoint at(x, y);
                const auto [target, point] = widgetUnder(icon, at);
                sendPress(target, point);
                const QCursor cursor = icon->cursor();
                EXPECT_TRUE(cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == at)
                    << "icon " << icon->tag << " pressed at (" << x << ", " << y << ") reached "
                    << target->metaObject()->className() << " " << target->objectName().toStdString();
                sendRelease(target, point);
                EXPECT_EQ(icon->cursor().shape(), Qt::PointingHandCursor) << icon->tag;
            }
    }
}

// The panels behind the icons and their labels in one dark colour: any ink a label paints changes
// the pixels under it, however faint.
inline void useFlatRolePanels() {
    for (const auto& [name, size] :
         {std::pair{"exekutori-taktika", QSize(53, 312)}, std::pair{"exekutori-sestava", QSize(456, 46)}}) {
        QPixmap panel(size);
        panel.fill(Qt::black);
        registerIcon(name, panel);
    }
}

// The pixels of a 32-bit picture that `inked` picks by their value and the value of the same pixel
// of `other` (a picture of the same size): their bounding box and their count.
struct Ink {
    QRect box;
    int pixels = 0;
};
template <typename Inked>
Ink findInk(const QImage& picture, const QImage& other, Inked inked) {
    Ink ink;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const QRgb* otherRow = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (inked(row[x], otherRow[x])) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    }
    return ink;
}

// The ink of a text drawn alone, unclipped, in `font` by the labels' drawing routine.
inline Ink inkDrawnAlone(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage alone(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height(),
                 QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    paintTextOnBitmap32(alone, font, Qt::white, metrics.height(), metrics.height(), text);
    return findInk(alone, alone, [](QRgb a, QRgb) { return qAlpha(a) > 0; });
}

// The area around a label where its number could show, in the form's coordinates: its place with
// a margin wider than a letter (a number too large for its place runs past it).
inline QRect aroundPlace(QPoint at, QSize placeSize) {
    return QRect(at, placeSize).adjusted(-40, -40, 40, 40);
}

// The form painted around one of its labels with only that label of `labels` shown (none when
// `shown` is null): what the others draw stays out of the picture.
template <typename Form, typename Labels>
QImage paintedAround(Form* form, const Labels& labels, const TSmoothLabel* shown, const QRect& around) {
    std::vector<bool> hidden;
    for (TSmoothLabel* label : labels) {
        hidden.push_back(label->isHidden());
        label->setVisible(label == shown);
    }
    const QImage painted = form->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
    for (size_t i = 0; i < hidden.size(); ++i) labels[i]->setHidden(hidden[i]);
    return painted;
}

// A screen's four takers wearing every shirt number from 1 to 99 in turn (`wear` puts a number on
// them and refreshes the screen), on one screen, with the panels behind the labels flat
// (useFlatRolePanels). Each label shows its number whole: the number is its caption, and the
// caption is what it draws (no "…" in its place). On the form as painted, the pixels its number
// changes lie within the label, which keeps its `placeSize`, and they are as many and span as much
// as the number's ink drawn unclipped in the label's font: no stroke runs past the label's edges
// (over the separator lines of the panel) and none is cut off by them. The label reports that ink
// where it shows, and its font is the screen's or the largest smaller one whose ink fits. No
// control lies over another, and each icon takes a press on its whole area.
template <typename Form, typename Sizes, typename Wear>
void expectEveryRoleNumberWholeAndIconsPressable(Form* form, const Sizes& placeSize, Wear wear) {
    const auto& labels = form->executorLbls;
    std::vector<QRect> around;
    std::vector<QImage> bare;
    for (size_t role = 0; role < labels.size(); ++role) {
        around.push_back(aroundPlace(labels[role]->pos(), placeSize[role]));
        bare.push_back(paintedAround(form, labels, nullptr, around[role]));
    }
    for (int number = 1; number <= 99; ++number) {
        SCOPED_TRACE(number);
        wear(number);
        const QString shown = QString::number(number);
        for (size_t role = 0; role < labels.size(); ++role) {
            const TSmoothLabel* label = labels[role];
            SCOPED_TRACE("role " + std::to_string(role));
            EXPECT_EQ(label->caption(), shown);
            const TSmoothLabel::Layout layout = label->layout();
            EXPECT_EQ(layout.lines, QStringList{shown}) << label->width() << " px wide";
            EXPECT_EQ(label->size(), placeSize[role]);
            const QImage painted = paintedAround(form, labels, label, around[role]);
            const Ink onScreen = findInk(painted, bare[role], [](QRgb a, QRgb b) { return a != b; });
            const Ink unclipped = inkDrawnAlone(layout.font, shown);
            const QRect ink = onScreen.box.translated(around[role].topLeft());
            EXPECT_TRUE(QRect(label->pos(), placeSize[role]).contains(ink))
                << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
                << label->x() << "," << label->y() << " " << label->width() << "x" << label->height()
                << " at " << layout.font.pixelSize() << " px";
            EXPECT_EQ(onScreen.box.size(), unclipped.box.size()) << layout.font.pixelSize() << " px";
            EXPECT_EQ(onScreen.pixels, unclipped.pixels) << layout.font.pixelSize() << " px";
            EXPECT_EQ(label->inkRect().translated(label->pos()), ink) << layout.font.pixelSize() << " px";
            // Drawn at the label's font or else at the largest size whose ink fits the place.
            if (layout.font.pixelSize() < label->font().pixelSize()) {
                QFont larger = layout.font;
                larger.setPixelSize(layout.font.pixelSize() + 1);
                const QSize largerInk = inkDrawnAlone(larger, shown).box.size();
                EXPECT_FALSE(QRect(QPoint(), placeSize[role]).contains(QRect(QPoint(), largerInk)))
                    << "a size larger, " << larger.pixelSize() << " px, fits: " << largerInk.width() << "x"
                    << largerInk.height();
            }
        }
        expectNoControlOverAnother(form, "shirt number " + std::to_string(number));
        expectIconsTakeAPressEverywhere(form->executorImgs);
    }
}

}  // namespace kvr::test
