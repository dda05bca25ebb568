#include "ui/frame/window_moves.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>

namespace kvr {

void PlayerMoveJudge::notePointer(QPoint pointer, QPoint windowTopLeft) {
    atLastPointer_ = pointer - windowTopLeft;
}

void PlayerMoveJudge::noteOwnMove(QPoint windowTopLeft) {
    atLastMove_ = QCursor::pos() - windowTopLeft;
    atLastPointer_.reset();
}

bool PlayerMoveJudge::playersMove(QPoint from, QPoint to) {
    const QPoint inWindow = QCursor::pos() - to;
    const std::optional<QPoint> atMove = std::exchange(atLastMove_, inWindow);
    const std::optional<QPoint> atPointer = std::exchange(atLastPointer_, std::nullopt);
    // The manager takes the press of its drag for itself, so no button held shows here; the key
    // held for it does, asked of the window system where it can be.
    if (QGuiApplication::queryKeyboardModifiers() & (Qt::AltModifier | Qt::MetaModifier)) return true;
    // The pointer kept its place in the window, give or take less than half the window's step
    // (a pointer that stood still while the window moved differs by the whole step).
    const int step = (to - from).manhattanLength();
    auto kept = [&](const std::optional<QPoint>& before) {
        return before && 2 * (inWindow - *before).manhattanLength() < step;
    };
    return kept(atMove) || kept(atPointer);
}

}  // namespace kvr
