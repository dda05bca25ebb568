#pragma once
// The rounded action button with a bevelled frame and an upper-case caption. Its three looks
// (normal, hover, selected) are rendered together once and copied on every repaint.
#include <QImage>

#include "ui/controls/label_base.h"

namespace kvr {

class TMenuButton : public TLabelBase {
    Q_OBJECT
  public:
    explicit TMenuButton(QWidget* parent = nullptr);

    bool redStyle = false;    // the red scheme of derby matches
    bool whiteStyle = false;  // a white face for the caption in its font colour (the keypad's "OK")
    bool pressOffset = true;  // pressed: drawn one pixel lower, the control one pixel taller

    void select();
    void deselect();
    bool isSelected() const { return selected_; }
    bool isHovering() const { return hovering_; }
    bool isPressed() const { return pressed_; }
    void invalidateCache();

    // One look at the given size, as painted (for the looks cache and for tests).
    QImage renderLook(QSize size, bool hover, bool selected) const;
    // The font the caption is painted in at a width: a point smaller at a time until the caption
    // fits the face, down to the smallest size.
    QFont captionFont(int width) const;
    // The caption as painted: in upper case.
    QString shownCaption() const { return caption().toUpper(); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void looksChanged() override { invalidateCache(); }

  private:
    void updateShift();

    bool hovering_ = false;
    bool pressed_ = false;
    QImage normalLook_, hoverLook_, selectedLook_;
    bool looksBuilt_ = false;
    bool selected_ = false;
    bool shifted_ = false;
    bool resizingForShift_ = false;
};

}  // namespace kvr
