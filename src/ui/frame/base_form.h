#pragma once
// The common base of the frame window and the full screens.
#include <QWidget>

namespace kvr {

class TBaseForm : public QWidget {
    Q_OBJECT
  public:
    explicit TBaseForm(QWidget* parent = nullptr) : QWidget(parent) {}
    // Creation handler: nothing here; descendants call it first from their own.
    virtual void formCreate() {}
};

}  // namespace kvr
