#pragma once
// The captain's and the set-piece takers' icons as the team screen and the tactics screen drag them:
// plain pictures of the icons' size, the check that a dragged icon stays under the cursor at the
// point where it was grabbed, that a press anywhere on an icon starts its drag, and that the labels
// beside the icons show their shirt numbers whole.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <QStringList>
#include <map>
#include <string>

#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/smooth_label.h"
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

// Each label shows the number whole: the number is its caption, and the caption is what it draws
// (no "…" in its place), with every stroke inside the label.
template <typename Labels>
void expectNumbersShownWhole(const Labels& labels, int number) {
    for (const TSmoothLabel* label : labels) {
        const QString shown = QString::number(number);
        EXPECT_EQ(label->caption(), shown);
        EXPECT_EQ(label->layout().lines, QStringList{shown}) << label->width() << " px wide";
        const QRect ink = label->inkRect();
        EXPECT_TRUE(label->rect().contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
            << label->width() << "x" << label->height();
    }
}

// A screen's four takers all wearing `number`: each label shows it whole, no control lies over
// another, and each icon takes a press on its whole area.
template <typename Form>
void expectRoleNumberWholeAndIconsPressable(Form* form, int number) {
    expectNumbersShownWhole(form->executorLbls, number);
    expectNoControlOverAnother(form, "shirt number " + std::to_string(number));
    expectIconsTakeAPressEverywhere(form->executorImgs);
}

}  // namespace kvr::test
