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
    // Taken out first: deleting one control may delete others listed here (its children).
    std::vector<QPointer<QObject>> list;
    list.swap(controls_);
    for (auto& c : list) delete c.data();
}

}  // namespace kvr
