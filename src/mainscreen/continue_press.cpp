#include "mainscreen/continue_press.h"

namespace kvr {

ContinueResult continuePress(const ContinueOptions& options) {
    return pressContinue(world(), options);
}

}  // namespace kvr
