#pragma once
// What a settings file may hold beyond what the controls offer is brought into their range as
// it is read, so a control always shows the value its tool works with.
#include "config/preferences.h"

namespace tsl {

// Numbers go to the nearest end of their range; a choice or a flag outside its set becomes
// the key's default.
void holdToRanges(Preferences& prefs);

}  // namespace tsl
