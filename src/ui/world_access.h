#pragma once
// The world state for the Qt side: Qt's "slots" keyword macro would turn the national squad's
// `slots` field into nothing, so the macro is lifted while the world headers are read.
#pragma push_macro("slots")
#undef slots
#include "world/world_state.h"
#pragma pop_macro("slots")
