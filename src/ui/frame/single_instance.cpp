#include "ui/frame/single_instance.h"

#include <unistd.h>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kvr {

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(userScopedName(name)) {}

SingleInstance::~SingleInstance() {
    server_.reset();
    lock_.reset();  // unlocks and removes the lock file
}

QString SingleInstance::userScopedName(const QString& name) {
    return name + QStringLiteral("-") + QString::number(getuid());
}

bool SingleInstance::acquire() {
    if (primary_) return true;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(dir + QStringLiteral("/") + name_ + QStringLiteral(".lock"));
    // A lock whose process is gone is removed by tryLock's stale check; the age limit is only a
    // last resort for a lock whose owner cannot be checked.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        notifyPrimary();
        return false;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We own the lock, so a socket of that name is a leftover of a crashed run.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_))
        qWarning("single instance: cannot listen on %s: %s", qPrintable(name_),
                 qPrintable(server_->errorString()));
    if (server_->isListening()) {
        connect(server_.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = server_->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                Q_EMIT activationRequested();
            }
        });
    }
    primary_ = true;
    return true;
}

bool SingleInstance::notifyPrimary() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) {
        qWarning("single instance: the running copy does not answer: %s", qPrintable(socket.errorString()));
        return false;
    }
    socket.write("raise");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

}  // namespace kvr
