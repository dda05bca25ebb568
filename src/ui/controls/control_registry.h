#pragma once
// The controls a screen creates at run time, to be found by name and freed together. Entries that
// were already destroyed by other means are skipped rather than freed twice. Freeing hides the
// controls at once and deletes them when control returns to the event loop, so a screen may free
// them from a handler of an event one of them is receiving.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace kvr {

class ControlRegistry {
  public:
    ControlRegistry() = default;
    ControlRegistry(const ControlRegistry&) = delete;
    ControlRegistry& operator=(const ControlRegistry&) = delete;
    ~ControlRegistry() { freeAll(); }

    void add(QObject* control);
    // The control added last whose object name equals the name exactly; nullptr when none.
    QWidget* findByName(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(findByName(name));
    }
    void freeAll();
    int count() const { return int(controls_.size()); }

  private:
    std::vector<QPointer<QObject>> controls_;
};

}  // namespace kvr
