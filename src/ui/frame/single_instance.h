#pragma once
// One running copy of the program. The first start owns a lock file and a local server named after
// the instance; a second start finds the lock, asks the first through the server to come to the
// front, and ends. A lock left by a crashed run is stale (its process is gone) and taken over.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace kvr {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // name: "KELVORA_RUNNING" for the program; tests pass their own.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first instance (it now owns the name). False when another instance
    // runs: that one has been asked to come to the front.
    bool acquire();
    bool isPrimary() const { return primary_; }

    // The per-user name of the lock and of the local server.
    static QString userScopedName(const QString& name);

  Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationRequested();

  private:
    bool notifyPrimary();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool primary_ = false;
};

}  // namespace kvr
