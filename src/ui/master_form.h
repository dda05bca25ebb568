#pragma once
// The frame window that hosts every screen.
#include <QWidget>

namespace kvr {

class TMasterForm : public QWidget {
    Q_OBJECT
public:
    explicit TMasterForm(QWidget* parent = nullptr);
};

}  // namespace kvr
