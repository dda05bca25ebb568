#include "ui/controls/control_registry.h"

namespace kvr {

void ControlRegistry::add(QObject* control) {
    controls_.emplace_back(control);
}

QWidget* ControlRegistry::findByName(const QString& name) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(it->data());
        if (w && w->objectName() == name) return w;
    }
    return nullptr;
}

void ControlRegistry::freeAll() {
    // Screens free their controls from hide handlers and back handlers, which run while an event
    // is still being delivered to one of these controls (the right click that closed the screen):
    // they vanish now and are deleted once the event loop has finished with them.
    std::vector<QPointer<QObject>> list;
    list.swap(controls_);
    for (auto& c : list) {
        if (!c) continue;
        if (auto* w = qobject_cast<QWidget*>(c.data())) w->hide();
        c->deleteLater();
    }
}

}  // namespace kvr
