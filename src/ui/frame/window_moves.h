#pragma once
// Who moved a window: the player through the window manager (its Alt or Super drag, its keyboard
// move), or the manager and the system on their own (placing a new window, keeping a place of
// their own). The program's own drag by a title bar is known without this (startWindowDrag).
#include <QPoint>
#include <optional>

namespace kvr {

// The player's hand is on a window he moves: Alt or Super held (the managers' drag), or the pointer
// riding along with the window (the keyboard move carries the pointer, and so does a drag after its
// key has been let go). A move with neither is not his.
class PlayerMoveJudge {
  public:
    // The pointer has moved over the window, whose top-left corner stands at `windowTopLeft`.
    void notePointer(QPoint pointer, QPoint windowTopLeft);
    // The program itself has moved the window there.
    void noteOwnMove(QPoint windowTopLeft);
    // Whether the window's move from `from` to `to` (its top-left corner) is the player's.
    bool playersMove(QPoint from, QPoint to);

  private:
    // Where the pointer stood in the window at the window's last move and at the pointer's last move.
    std::optional<QPoint> atLastMove_, atLastPointer_;
};

}  // namespace kvr
