#pragma once
// An image control: draws its picture at the top left (or centred), or, while it has none, a
// look of its own given by a painter function.
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace kvr {

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    using Fallback = std::function<void(QPainter&, const QRect&)>;

    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setFallback(Fallback fallback);
    void setCentered(bool on);

    int tag = 0;
    // Something listens to its clicks.
    bool clickable() const;

  Q_SIGNALS:
    void clicked();
    void mouseMoved(QPoint posInParent);
    void leftPressed();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    QPixmap picture_;
    Fallback fallback_;
    bool centered_ = false;
    bool armed_ = false;
};

// Makes `screen` a full 1280x720 screen in the dark blue of the screens and gives it its background
// picture box "pozadi", drawn by `fallback` until a picture is set.
PictureBox* setUpFullScreen(QWidget* screen, const char* objectName, PictureBox::Fallback fallback);

}  // namespace kvr
