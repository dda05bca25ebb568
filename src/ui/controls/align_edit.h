#pragma once
// An edit box whose text can be centred or right-aligned.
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

}  // namespace kvr
