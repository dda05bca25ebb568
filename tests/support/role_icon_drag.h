#pragma once
// The captain's and the set-piece takers' icons as the team screen and the tactics screen drag them:
// plain pictures of the icons' size, and the check that a dragged icon stays under the cursor at the
// point where it was grabbed.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <map>

#include "support/gui_input.h"
#include "ui/controls/drag_image.h"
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

}  // namespace kvr::test
