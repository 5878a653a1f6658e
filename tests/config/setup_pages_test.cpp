#include "config/setup_pages.h"

#include <gtest/gtest.h>

#include "config/config_keys.h"
#include "config/family_settings.h"
#include "config/settings_file.h"
#include "platform/profile_file.h"

namespace tsl {
namespace {

// What the editor holds after reading no settings file and no family file.
Preferences readFromNothing() {
  Preferences p;
  applySettingsText("", p);
  readFamilySettings(ProfileFile::parse(""), p);
  return p;
}

// Every control starts where the readers start, within its own range, and names a key its file
// has: the window cannot show or make a value the readers would change.
TEST(SetupPages, DefaultsAndRangesAreTheReadersOwn) {
  const Preferences defaults, read = readFromNothing();
  for (const SetupControl& c : setupControls()) {
    if (c.number) {
      EXPECT_EQ(c.number(defaults), c.number(read)) << c.key;
      if (c.kind == SetupKind::Number || c.kind == SetupKind::Flag || c.kind == SetupKind::Choice) {
        EXPECT_GE(c.number(defaults), c.minimum) << c.key;
        EXPECT_LE(c.number(defaults), c.maximum) << c.key;
        // The extremes survive the readers unchanged.
        for (std::int32_t v : {c.minimum, c.maximum}) {
          Preferences p;
          c.setNumber(p, v);
          const std::string settings = formatSettingsText(p, 0);
          Preferences back;
          applySettingsText(settings, back);
          readFamilySettings(ProfileFile::parse(familySettingsText("", Preferences{}, p)), back);
          EXPECT_EQ(c.number(back), v) << c.key << " = " << v;
        }
      }
    } else {
      EXPECT_EQ(c.text(defaults), c.text(read)) << c.key;
    }
    if (!c.family) {
      bool known = false;
      for (const ConfigEntry& e : configKeyTable()) known = known || std::string_view(e.key) == c.key;
      EXPECT_TRUE(known) << c.key << " is no key of the settings file";
    }
  }
}

// Every control changed, both files written over texts with lines of their own, read back:
// every value as set, every other line and comment kept.
TEST(SetupPages, EveryControlRoundTripsThroughBothFilesKeepingOtherLines) {
  Preferences set;
  int n = 0;
  for (const SetupControl& c : setupControls()) {
    ++n;
    if (!c.number) c.setText(set, "/home/ann/files " + std::to_string(n) + "/");
    else if (c.kind == SetupKind::Colour) c.setNumber(set, 0x102030 + n);
    else c.setNumber(set, c.number(set) == c.maximum ? c.minimum : c.maximum);
  }
  const std::string family = "; the family's own comment\r\n[Tessaline]\r\nApplicationPath = /opt/app\r\nUndoLevels = 10\r\n"
                             "Unknown = kept\r\n[Other]\r\nUndoLevels = 5\r\n";
  const std::string familyAfter = familySettingsText(family, Preferences{}, set);
  for (const char* line : {"; the family's own comment\r\n", "ApplicationPath = /opt/app\r\n", "Unknown = kept\r\n",
                           "[Other]\r\nUndoLevels = 5\r\n"})
    EXPECT_NE(familyAfter.find(line), std::string::npos) << line;
  const std::string settings = ";mine\r\n[Tessaline]\r\nMyOwnKey = 1\r\n";
  const std::string settingsAfter = mergeSettingsText(settings, Preferences{}, set, 0);
  EXPECT_NE(settingsAfter.find("MyOwnKey = 1\r\n"), std::string::npos);

  Preferences back;
  applySettingsText(settingsAfter, back);
  readFamilySettings(ProfileFile::parse(familyAfter), back);
  for (const SetupControl& c : setupControls()) {
    if (c.number) EXPECT_EQ(c.number(back), c.number(set)) << c.key;
    else EXPECT_EQ(c.text(back), c.text(set)) << c.key;
  }
}

// Restore defaults on one page touches that page only.
TEST(SetupPages, CopyingAPageTouchesThatPageOnly) {
  Preferences p;
  p.family.undoLevels = 3;
  p.toolSettings.settingsAlphabackColor = 0x102030;
  copyPage(SetupPage::Display, Preferences{}, p);
  EXPECT_EQ(p.toolSettings.settingsAlphabackColor, Preferences{}.toolSettings.settingsAlphabackColor);
  EXPECT_EQ(p.family.undoLevels, 3);
}

}  // namespace
}  // namespace tsl
