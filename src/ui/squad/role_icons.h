#pragma once
// The captain and set-piece icons a screen drags onto its formation board, and the button that
// fills missing roles automatically.
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

class QWidget;

namespace kvr {

class TDragImage;
class TSmoothLabel;

// The picture of a role's icon: captain, corner, free kick, penalty (TeamRole order).
QPixmap roleIcon(int role);

struct RoleIconHandlers {
    std::function<void(int role, QPoint grabbed)> press;  // the point pressed within the icon
    std::function<void(QPoint atForm)> move;              // the point in the form's coordinates
    std::function<void()> release;
};
// The four 32 x 32 icons at their places on the form, with their hints; the handlers get the role
// (tag) pressed, the moves while it is held and its release.
std::array<TDragImage*, 4> makeRoleIcons(QWidget* form, const std::array<QPoint, 4>& at,
                                         const RoleIconHandlers& handlers);
// A role's label, kept at its place, shows its holder's shirt number, any up to 99 whole: every
// painted pixel of the number lies inside the place, drawn at the screen's font or, where it would
// run past an edge (over the panel's separator lines), at the largest smaller size that fits. The
// label takes no press: the number is painted on the panel, and the icons take the presses.
void fitRoleNumberLabel(TSmoothLabel* label, const QRect& place);
// While an icon is dragged the cursor is its picture, held at the point where it was grabbed; the
// hand comes back when it is let go.
void showRoleDragCursor(TDragImage* icon, QPoint grabbed);
void endRoleDragCursor(TDragImage* icon);
// The "auto" button (hovered: "auto_over"), hidden until a role is missing.
TDragImage* makeAutoRolesButton(QWidget* form, QPoint at, std::function<void()> click);

}  // namespace kvr
