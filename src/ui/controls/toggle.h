#pragma once
// The segmented option bar: a rounded strip of cells, one per caption, with single or multiple
// selection, locked and disabled items. Also the pager under long lists.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kvr {

class TToggle : public QWidget {
    Q_OBJECT
  public:
    TToggle(QWidget* owner, std::vector<std::string> captions, bool multiSelect);

    int fontHeight = 16;  // cell height of the caption font
    int rows = 1;         // rows the items are laid out in
    bool dimmed = false;  // captions silver instead of white
    const bool multiSelect;

    using ChangeCallback = std::function<void(const std::vector<int>& selected)>;
    using ChangeTagCallback = std::function<void(const std::vector<int>& selected, int tag)>;
    void setChangeCallback(ChangeCallback cb) { changeCallback_ = std::move(cb); }
    void setChangeTagCallback(ChangeTagCallback cb) { changeTagCallback_ = std::move(cb); }

    void selectItem(int i);
    void unselectItem(int i);
    void lockItem(int i);
    void disableItem(int i);
    std::vector<int> getSelectedItems() const;
    bool isItemSelected(int i) const;
    bool isItemDisabled(int i) const { return i >= 0 && i < itemCount() && disabled_[size_t(i)]; }
    void clearSelection();

    int itemCount() const { return int(captions_.size()); }
    const std::vector<std::string>& captions() const { return captions_; }
    // Item under a point of the control, -1 on the border or outside.
    int itemAt(QPoint pos) const;
    // The rectangle of an item's cell (inside the outline and separators).
    QRect itemRect(int i) const;

    int tag = 0;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    int effectiveRows() const;
    int itemsPerRow() const;
    void fireChange();

    std::vector<std::string> captions_;
    std::vector<bool> selected_, disabled_, locked_;
    ChangeCallback changeCallback_;
    ChangeTagCallback changeTagCallback_;
};

}  // namespace kvr
