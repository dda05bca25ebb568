#pragma once
// Small helpers of the control tests: mouse crossing events, pixels of a grabbed widget.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <utility>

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

// Where a mouse press at a point of a widget lands: on the widget the window finds under that point
// (the widget itself unless something lies over it there), at the point in that widget.
inline std::pair<QWidget*, QPoint> widgetUnder(QWidget* w, QPoint at) {
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    return {target, target->mapFrom(window, inWindow)};
}

// A fresh rendering of the widget as it would paint now (whatever it last painted).
inline QImage grabImage(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window shows of the widget: once the event loop has run the paints that were asked
// for, the widget's pixels in its window's backing store. A change that asked for no repaint still
// shows the old pixels here, unlike in grabImage.
inline QImage paintedImage(QWidget* w) {
    // A paint may ask for another (a show, a resize): a few rounds run them all.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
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
