#pragma once
// What the painted team screen shows of its finance panel's separator lines.
#include <QImage>
#include <QWidget>

#include "squad/team_screen_rules.h"
#include "ui/controls/colors.h"

namespace kvr::test {

// The finance rows whose lowest pixel row is the separator line's colour all across the right-hand
// column of the screen as painted.
inline int paintedFinanceSeparators(QWidget* form) {
    const QImage painted = form->grab().toImage();
    int lines = 0;
    for (int i = 0; i < kFinanceLines; ++i) {
        const int y = kFinanceTop + kFinanceRowHeight * (i + 1) - 1;
        bool whole = true;
        for (int x = kFinanceLeft; x < kFinanceRight && whole; ++x)
            whole = painted.pixelColor(x, y) == bgr(outlineColor);
        lines += whole ? 1 : 0;
    }
    return lines;
}

}  // namespace kvr::test
