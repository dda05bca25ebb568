/*
 * Keeps one list of screens and their back actions in order of registration, and runs the first
 * action whose screen contains the clicked widget. The guarded window pointer turns null when a
 * screen is destroyed, which lets dispatch drop dead entries before it looks at any.
 */
#include "ui/frame/back_navigation.h"

#include <QPointer>
#include <algorithm>
#include <vector>

#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"

namespace kvr {
namespace {

struct Entry {
    QPointer<QWidget> window;
    const QWidget* key;  // identity even after the window is gone
    BackHandler handler;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

void registerBackHandler(QWidget* screen, BackHandler handler) {
    if (!screen) return;
    auto& list = entries();
    // The window must be alive as well: a new screen can get the address of a destroyed one, whose
    // leftover entry must not block it.
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.key == screen && e.window; }))
        return;
    list.push_back({screen, screen, std::move(handler)});
}

void unregisterBackHandler(QWidget* screen) {
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == screen; });
    if (it != list.end()) list.erase(it);
}

void dropGoneBackHandlers() {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.window; }),
               list.end());
}

bool dispatchBackClick(QWidget* w) {
    if (!w) return false;
    auto& list = entries();
    // Drop entries of screens that went away without unregistering.
    dropGoneBackHandlers();
    for (const Entry& e : list) {
        // isAncestorOf stops at window borders, so a click in a separate dialog does not count as
        // inside its parent screen.
        if (e.window == w || e.window->isAncestorOf(w)) {
            // A copy: the handler usually unregisters itself while it runs.
            BackHandler handler = e.handler;
            if (handler) handler(forms().MasterForm);
            // Leaves at once, because the handler may have changed the list and e may no longer be
            // valid.
            return true;
        }
    }
    return false;
}

int backHandlerCount() {
    return static_cast<int>(entries().size());
}

void clearBackHandlers() {
    entries().clear();
}

}  // namespace kvr
