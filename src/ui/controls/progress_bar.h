#pragma once
// The rounded percentage bar of the wait screen and the small gauges.
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace kvr {

class TMyProgressBar : public QWidget {
    Q_OBJECT
  public:
    explicit TMyProgressBar(QWidget* parent = nullptr);

    int fontSize = 0;        // points of the percentage text
    int fontHeight = 0;      // its height (negative: character height in pixels)
    uint32_t fillColor = 0;  // the filled part (screens use 0xDA6C00)
    uint32_t backColor = 0;  // the empty part (screens use 0x974A00)

    // Shows a new percentage at once and lets pending events run, so the bar moves during long work.
    // The same value again does nothing.
    void setPosition(int percent);
    // The same without letting events run, for a caller that runs the event loop itself.
    void showPosition(int percent);
    int position() const { return position_; }

    // The bar as painted.
    QImage render() const;
    // x of the fill edge: width / 100 * position, rounded half to even.
    static int fillEdge(int width, int position);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int position_ = 0;
};

}  // namespace kvr
