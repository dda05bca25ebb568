#pragma once
// Back navigation: a right click anywhere inside a registered screen runs that screen's back
// (close) action. Screens register in their show handler and unregister when they close.
#include <QObject>
#include <QWidget>
#include <functional>

namespace kvr {

using BackHandler = std::function<void(QObject* sender)>;

// A screen already registered keeps its first handler.
void registerBackHandler(QWidget* screen, BackHandler handler);
// Removes the first entry of the screen; the rest keep their order.
void unregisterBackHandler(QWidget* screen);
// The oldest registered screen that is w or holds w gets its handler, with the frame as sender.
// Returns whether a handler ran. Screens destroyed without unregistering are skipped.
bool dispatchBackClick(QWidget* w);
// Forgets the entries of screens that went away without unregistering.
void dropGoneBackHandlers();
int backHandlerCount();
// Forgets every registration (between tests).
void clearBackHandlers();

}  // namespace kvr
