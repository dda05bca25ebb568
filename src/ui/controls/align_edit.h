#pragma once
// An edit box whose text can be centred or right-aligned, and the rounded look of edit boxes.
#include <QLineEdit>

#include "ui/controls/label_base.h"

namespace kvr {

class TAlignEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TAlignEdit(QWidget* parent = nullptr);
    void setTextAlignment(TAlignment a);
    TAlignment textAlignment() const { return alignment_; }

  private:
    TAlignment alignment_ = TAlignment::LeftJustify;
};

// Clips the edit box to a rounded rectangle with w x w corners and keeps its text 4 pixels inside.
void roundControlCorners(QLineEdit* edit, int w);

}  // namespace kvr
