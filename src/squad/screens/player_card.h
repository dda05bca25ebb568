#pragma once
// The player card: one of the persistent screens, created at start-up and kept to the end.
// Its content comes with the squad screens.
#include <QWidget>

namespace kvr {

class ThracF : public QWidget {
    Q_OBJECT
  public:
    explicit ThracF(QWidget* parent = nullptr);
};

}  // namespace kvr
