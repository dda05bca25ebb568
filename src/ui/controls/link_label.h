#pragma once
// An antialiased text link that underlines itself under the mouse. Both looks are kept per caption.
#include <QImage>
#include <functional>

#include "ui/controls/label_base.h"

namespace kvr {

class TLink : public TLabelBase {
    Q_OBJECT
  public:
    explicit TLink(QWidget* parent = nullptr);

    // A link in the place of a label laid out on a screen: same parent, position and font, auto
    // sized, left-justified. Enabled: clicks go to onClick. Disabled: grey and never reacts.
    static TLink* createFromLabel(QWidget* label, const QString& hint, const QString& caption, bool enabled,
                                  std::function<void()> onClick = {});

    bool passive = false;  // no hover look

    bool isHovering() const { return hovering_; }
    int getTextWidth() const;
    void invalidateCache();
    bool hasNormalLook() const { return normalCached_; }
    bool hasHoverLook() const { return hoverCached_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void looksChanged() override { invalidateCache(); }

  private:
    QImage render(bool hover) const;

    bool hovering_ = false;
    QImage normalLook_, hoverLook_;
    QString cachedCaption_;
    bool normalCached_ = false;
    bool hoverCached_ = false;
};

}  // namespace kvr
