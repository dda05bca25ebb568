#pragma once
// State of the user-interface thread that game logic and error reports read: the activity code
// of the running long operation and whether the message box is waiting for the user.
#include <string>

#include "core/text_field.h"

namespace kvr {

// The current long operation ("NORM", "BYZ_1", "S_HOST2", "21%", ...); empty when none was set.
const std::string& activityCode();
// Keeps the first 10 characters.
void setActivityCode(const std::string& code);

// Set while the message box waits for a choice; timer-driven code (the live match) holds its steps.
extern bool messageBoxOpen;

}  // namespace kvr
