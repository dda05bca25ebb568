/*
 * Holds the single shared set of form pointers, created on first use.
 */
#include "ui/frame/forms.h"

namespace kvr {

Forms& forms() {
    static Forms f;
    return f;
}

void resetForms() {
    forms() = Forms{};
}

}  // namespace kvr
