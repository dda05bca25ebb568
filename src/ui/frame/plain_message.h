#pragma once
// The platform's plain message box, for the few notices that do not use the game's own box
// (start-up and loading failures, the full-screen error, the error display). Tests replace it.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

namespace kvr {

using PlainMessageHandler =
    std::function<void(QMessageBox::Icon, const QString& title, const QString& text, const QString& detail)>;

// `detail`, when given, stands below the text in smaller letters (what caused the message).
void showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                      const QString& detail = QString());
// The box showPlainMessage runs: long words (paths) may break, so the box never grows past the
// screen to fit one line.
std::unique_ptr<QMessageBox> makePlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, const QString& detail = QString());
QString breakableText(const QString& text);
// nullptr restores the real box.
void setPlainMessageHandler(PlainMessageHandler handler);

// Ends the application through the normal shutdown (the event loop returns, destructors run).
// Tests replace it to observe the request.
void requestApplicationExit(int code);
void setApplicationExitHandler(std::function<void(int)> handler);

}  // namespace kvr
