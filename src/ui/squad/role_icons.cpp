#include "ui/squad/role_icons.h"

#include <QCursor>
#include <algorithm>
#include <deque>

#include "ui/controls/drag_image.h"
#include "ui/controls/smooth_label.h"
#include "ui/pictures/picture_cache.h"

namespace kvr {

namespace {

constexpr const char* kRoleIcons[4] = {"exec_captain", "exec_corner", "exec_freekick", "exec_penalty"};
constexpr const char* kRoleHints[4] = {"Kapitán", "Rohy", "Přímáky", "Penalty"};

// A display may keep one cursor per picture whatever its hot spot (X11 does), so every hot spot gets
// a picture of its own. The last few are kept: grabbing at the same point again shows the same picture,
// whose cursor the display may still hold, and what older grabs made is let go.
QPixmap dragCursorPicture(const QPixmap& icon, QPoint hotSpot) {
    struct Made {
        qint64 icon;
        QPoint hotSpot;
        QPixmap picture;
    };
    constexpr size_t kKept = 16;
    static std::deque<Made> made;  // the most recently used first
    const auto found = std::find_if(made.begin(), made.end(), [&](const Made& m) {
        return m.icon == icon.cacheKey() && m.hotSpot == hotSpot;
    });
    Made entry = found != made.end() ? *found : Made{icon.cacheKey(), hotSpot, icon.copy()};
    if (found != made.end()) made.erase(found);
    made.push_front(entry);
    if (made.size() > kKept) made.pop_back();
    return entry.picture;
}

}  // namespace

QPixmap roleIcon(int role) {
    return role >= 0 && role < 4 ? getIcon(kRoleIcons[role]) : QPixmap();
}

std::array<TDragImage*, 4> makeRoleIcons(QWidget* form, const std::array<QPoint, 4>& at,
                                         const RoleIconHandlers& handlers) {
    std::array<TDragImage*, 4> icons{};
    for (int role = 0; role < 4; ++role) {
        auto* icon = new TDragImage(form);
        icon->setGeometry(QRect(at[size_t(role)], QSize(32, 32)));
        icon->setPicture(roleIcon(role));
        icon->setToolTip(kRoleHints[role]);
        icon->setCursor(Qt::PointingHandCursor);
        icon->tag = role;
        icon->onPress = [press = handlers.press](TDragImage* s, QPoint at) {
            if (press) press(s->tag, at);
        };
        icon->onMove = [form, move = handlers.move](TDragImage* s, QPoint p) {
            if (move) move(s->mapTo(form, p));
        };
        icon->onRelease = [release = handlers.release](TDragImage*, QPoint) {
            if (release) release();
        };
        icons[size_t(role)] = icon;
    }
    return icons;
}

void fitRoleNumberLabel(TSmoothLabel* label, const QRect& place) {
    label->setAutoSize(false);
    label->shrinkToInk = true;
    // The label grew to its font's text cell when it got the font; the number now fits the place.
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void showRoleDragCursor(TDragImage* icon, QPoint grabbed) {
    const QPixmap picture = roleIcon(icon->tag);
    if (picture.isNull()) return;
    const QPoint hotSpot(std::clamp(grabbed.x(), 0, picture.width() - 1),
                         std::clamp(grabbed.y(), 0, picture.height() - 1));
    icon->setCursor(QCursor(dragCursorPicture(picture, hotSpot), hotSpot.x(), hotSpot.y()));
}

void endRoleDragCursor(TDragImage* icon) {
    icon->setCursor(Qt::PointingHandCursor);
}

TDragImage* makeAutoRolesButton(QWidget* form, QPoint at, std::function<void()> click) {
    auto* button = new TDragImage(form);
    button->setGeometry(QRect(at, QSize(32, 32)));
    button->setPicture(getIcon("auto"));
    button->setCursor(Qt::PointingHandCursor);
    button->onMouseEnter = [](TEnterLeaveImage* s) { s->setPicture(getIcon("auto_over")); };
    button->onMouseLeave = [](TEnterLeaveImage* s) { s->setPicture(getIcon("auto")); };
    button->onClick = [click = std::move(click)](TDragImage*) {
        if (click) click();
    };
    button->hide();
    return button;
}

}  // namespace kvr
