/*
 * Keeps one activity text for the whole program; while a caller lends a trail, each code is also
 * appended there as stored, already cut.
 */
#include "world/frame_state.h"

namespace kvr {
namespace {
Text<10> currentActivity;
std::vector<std::string>* activityTrail = nullptr;
}  // namespace

const std::string& activityCode() {
    return currentActivity.str();
}
void setActivityCode(const std::string& code) {
    currentActivity = code;
    if (activityTrail) activityTrail->push_back(currentActivity.str());
}
void traceActivityCodes(std::vector<std::string>* trail) {
    activityTrail = trail;
}

}  // namespace kvr
