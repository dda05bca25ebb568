#pragma once
// The game's message box as it is painted: where its text's ink lies (the box drawn with its text
// and without it), checked against its buttons and its edges.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/message_box.h"

namespace kvr::test {

// The pixels the text adds to the painted box, in the box's coordinates.
inline QRect paintedTextInk(Tzpravaf* box) {
    const QImage with = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    box->text->hide();
    const QImage without = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    box->text->show();
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The text keeps the box's own size, lies inside the box and ends at least one of its lines above
// every button, touching none.
inline void expectTextClearAboveButtons(Tzpravaf* box) {
    const TSmoothLabel::Layout l = box->text->layout();
    const std::string lines = l.lines.join(" | ").toStdString();
    EXPECT_EQ(l.font.pixelSize(), box->text->font().pixelSize()) << "shrunk: " << lines;
    const QRect ink = paintedTextInk(box);
    ASSERT_FALSE(ink.isEmpty()) << lines;
    EXPECT_TRUE(box->rect().adjusted(1, 1, -1, -1).contains(ink)) << lines;
    const int line = layoutHeight(l.font);
    for (TMenuButton* b : {box->Link1, box->Link2, box->Link3}) {
        if (b->isHidden()) continue;
        EXPECT_FALSE(ink.intersects(b->geometry())) << b->caption().toStdString();
        EXPECT_GE(b->y() - (ink.bottom() + 1), line) << b->caption().toStdString() << ", box " << box->width()
                                                     << "x" << box->height() << ": " << lines;
    }
}

}  // namespace kvr::test
