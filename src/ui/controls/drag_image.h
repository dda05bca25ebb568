#pragma once
// A picture the user presses, drags from and releases: the screen's handlers get the left-button
// press, the moves while it is held and its release, each with the point in the picture's own
// coordinates. A press and release without leaving the picture is also a click.
#include <QPoint>
#include <functional>

#include "ui/controls/hover_images.h"

namespace kvr {

class TDragImage : public TEnterLeaveImage {
    Q_OBJECT
  public:
    using TEnterLeaveImage::TEnterLeaveImage;
    int tag = 0;
    std::function<void(TDragImage* sender, QPoint at)> onPress;
    std::function<void(TDragImage* sender, QPoint at)> onMove;
    std::function<void(TDragImage* sender, QPoint at)> onRelease;
    std::function<void(TDragImage* sender)> onClick;
    bool isPressed() const { return pressed_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool pressed_ = false;
};

}  // namespace kvr
