#include "world/frame_state.h"

namespace kvr {
namespace {
Text<10> currentActivity;
}

const std::string& activityCode() {
    return currentActivity.str();
}
void setActivityCode(const std::string& code) {
    currentActivity = code;
}

}  // namespace kvr
