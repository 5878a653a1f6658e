#pragma once
// What a settings file may hold beyond what the controls offer is brought into their range as
// it is read, so a control always shows the value its tool works with.
#include "config/preferences.h"
#include "icon/ico_writer.h"

namespace tsl {

// Numbers go to the nearest end of their range; a choice or a flag outside its set becomes
// the key's default.
void holdToRanges(Preferences& prefs);

// Save as's compression: no PNG entry, PNG for 256 x 256 only, or PNG for every size.
inline constexpr int kUncompressed = 0, kPngFor256Only = 1, kPngForEverySize = 2;
// While `IconCompression` is not in the file, `CompressIcons` 1 means every size and 0 (the old
// default) 256 x 256 only, which every reader takes.
int compressionChoice(const Preferences& prefs);
// Both keys follow: `CompressIcons` is 1 for every size, else 0, for older editors.
void setCompressionChoice(Preferences& prefs, int choice);
// A compression choice as the writer's policy.
PngEntries pngEntriesOf(int choice);
// How the rows an edit makes (New, Create, Complete all, sizes imported) are stored: the
// preference's choice for their size.
inline PngEntries madeRowsStorage(const Preferences& prefs) { return pngEntriesOf(compressionChoice(prefs)); }

}  // namespace tsl
