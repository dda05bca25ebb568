#pragma once
// A dark, shown host widget, so that transparent controls have something under them and their
// light text can be told from the ground.
#include <QPalette>
#include <QWidget>

namespace kvr::test {

struct DarkHost {
    QWidget widget;
    explicit DarkHost(QSize size = {400, 200}) {
        widget.resize(size);
        widget.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::black);
        widget.setPalette(pal);
        widget.show();
    }
};

}  // namespace kvr::test
