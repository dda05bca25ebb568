#pragma once
// Picture controls that react to the mouse passing over them.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace kvr {

// A picture drawn at the control's top-left corner (nothing when it is null).
class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    bool stretch = false;  // scale the picture to the control

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPixmap picture_;
};

// Reports the mouse entering and leaving it, and a left click released over it.
class TEnterLeaveImage : public TImage {
    Q_OBJECT
  public:
    using TImage::TImage;
    std::function<void(TEnterLeaveImage* sender)> onMouseEnter;
    std::function<void(TEnterLeaveImage* sender)> onMouseLeave;
    std::function<void(TEnterLeaveImage* sender)> onClick;

  protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Shows the picture file obrazek2 under the mouse and obrazek1 otherwise, when enabled. A file name
// holding "*" is never loaded.
class TSwapImage : public TImage {
    Q_OBJECT
  public:
    explicit TSwapImage(QWidget* parent = nullptr);
    bool oEnabled = false;
    QString obrazek1;
    QString obrazek2;
    bool isHovering() const { return hovering_; }

  protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    void loadFrom(const QString& file);
    bool hovering_ = false;
};

}  // namespace kvr
