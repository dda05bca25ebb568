#pragma once
// Small helpers of the control tests: mouse crossing events, pixels of a grabbed widget.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <cstdint>

#include "ui/controls/colors.h"

namespace kvr::test {

inline void sendEnter(QWidget* w, QPoint at = {1, 1}) {
    QEnterEvent e(at, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

inline void sendMove(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move with the left button held, as while dragging.
inline void sendDragMove(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void sendPress(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void sendRelease(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void sendClick(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    sendPress(w, at, b);
    sendRelease(w, at, b);
}

inline QImage grabImage(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour of a pixel as 0x00BBGGRR.
inline uint32_t pixelAt(const QImage& img, int x, int y) {
    return toBgr(img.pixelColor(x, y));
}

inline QPixmap solid(int w, int h, uint32_t color) {
    QPixmap p(w, h);
    p.fill(bgr(color));
    return p;
}

}  // namespace kvr::test
