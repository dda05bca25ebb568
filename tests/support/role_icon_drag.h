#pragma once
// The captain's and the set-piece takers' icons as the team screen and the tactics screen drag them:
// plain pictures of the icons' size, and the check that a dragged icon stays under the cursor at the
// point where it was grabbed.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>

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
template <typename Icons>
void expectIconsHeldWhereGrabbed(const Icons& icons) {
    for (TDragImage* icon : icons)
        for (const QPoint grabbed :
             {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(4, 20)}) {
            sendPress(icon, grabbed);
            EXPECT_EQ(icon->cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(icon->cursor().hotSpot(), grabbed) << icon->tag;
            sendRelease(icon, grabbed);
            EXPECT_EQ(icon->cursor().shape(), Qt::PointingHandCursor);
        }
}

}  // namespace kvr::test
