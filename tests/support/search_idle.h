#pragma once
// The player search lets the event loop run while it searches, so a GUI driver may hand over the
// screen mid-search: an action on its results waits outside the loop until the search has ended.
#include <QPointer>
#include <QTimer>
#include <functional>

#include "squad/screens/player_search_screen.h"
#include "ui/controls/smooth_label.h"

namespace kvr::test {

inline void whenSearchIdle(TsearchF* s, std::function<void()> action) {
    QPointer<TsearchF> form(s);
    QTimer::singleShot(20, [form, action] {
        if (!form) return;
        if (form->busy || !form->foundLbl->isVisible())
            whenSearchIdle(form, action);
        else
            action();
    });
}

}  // namespace kvr::test
