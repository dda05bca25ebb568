#pragma once
// Common ground of the text controls: a caption drawn by the control itself (never parsed as rich
// text), a font with its colour, alignment, auto size, word wrap, vertical centring and a click.
// The widget paints no background, so whatever lies behind it shows through.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

namespace kvr {

enum class TAlignment { LeftJustify, RightJustify, Center };

class TLabelBase : public QWidget {
    Q_OBJECT
  public:
    explicit TLabelBase(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    void setCaption(const std::string& caption) { setCaption(QString::fromStdString(caption)); }
    const QString& caption() const { return caption_; }

    // Colour of the text, 0x00BBGGRR.
    void setFontColor(uint32_t color);
    uint32_t fontColor() const { return fontColor_; }

    void setAlignment(TAlignment a);
    TAlignment alignment() const { return alignment_; }
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setVerticalCenter(bool on);
    bool verticalCenter() const { return verticalCenter_; }

    int tag = 0;
    // Something listens to its clicks.
    bool clickable() const;

  Q_SIGNALS:
    void clicked();

  protected:
    // Applies auto size; the default keeps the left edge (the right edge when right-aligned).
    virtual void adjustBounds();
    virtual QSize autoSizeExtent() const;
    // Something a rendered look depends on changed.
    virtual void looksChanged() {}

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    QString caption_;
    uint32_t fontColor_ = 0xFFFFFF;
    TAlignment alignment_ = TAlignment::LeftJustify;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool verticalCenter_ = false;
    bool clickArmed_ = false;
};

// x of a text of width tw in a box of width w by alignment.
int alignedX(TAlignment a, int boxWidth, int textWidth);

}  // namespace kvr
