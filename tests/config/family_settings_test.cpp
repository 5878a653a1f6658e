/*
 * Checks how the family-wide settings are read, and the profile reader beneath them.
 * readFamilySettings fills Preferences.family and createBackups from a parsed ProfileFile. Absent
 * keys take fixed defaults, except the kept values, which default to what is already held. The
 * ProfileFile tests pin its lookup rules, its limit on values and how a missing file loads.
 */
#include "config/family_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "platform/profile_file.h"

namespace tsl {
namespace {

// Reads into a copy of the given Preferences and returns it, so each case starts from whatever the
// caller passes.
Preferences readFamily(std::string_view text, Preferences prefs = {}) {
  readFamilySettings(ProfileFile::parse(text), prefs);
  return prefs;
}

TEST(FamilySettings, AbsentFileGivesEveryDefault) {
  Preferences prefs;
  prefs.createBackups = 0;  // as if the settings file said so: the family default replaces it
  // With no keys at all, createBackups goes from 0 back to the family default of 1.
  prefs = readFamily("", prefs);

  const FamilySettings expected;  // ApplicationPath empty: never the current folder
  EXPECT_TRUE(prefs.family == expected);
  EXPECT_EQ(prefs.family.changeFolderSound, "~~~DEFAULT~~~");
  EXPECT_EQ(prefs.createBackups, 1);
}

TEST(FamilySettings, PresentKeysAreRead) {
  const Preferences prefs = readFamily(
      "[Tessaline]\r\n"
      "ShowStartupWindow=0\r\nSoftButtons=0\r\nFileWindowX=-20\r\nFileWindowY=30\r\n"
      "DocumentBrowserFlags=3\r\nDocumentBrowserPath=/usr/bin/firefox\r\n"
      "ChangeFolderSound=::RSRC::1,4194304\r\nRememberFileHistoryCount=4\r\n"
      "ArchiveHistoryMax=5\r\nPaintbrushMaximize=1\r\nLiveButtons=0\r\nTipWait=0\r\n"
      "TipFontSize=11\r\nAntiAliasControlFonts=0\r\nFileTipDelay=900\r\nUndoLevels=33\r\n"
      "CreateBackups=0\r\nThemeCurrent=THEME_Carbon.dll\r\nApplicationPath=/opt/tessaline\r\n");
  const FamilySettings& f = prefs.family;
  EXPECT_EQ(f.showStartupWindow, 0);
  EXPECT_EQ(f.softButtons, 0);
  EXPECT_EQ(f.fileWindowX, -20);
  EXPECT_EQ(f.fileWindowY, 30);
  EXPECT_EQ(f.documentBrowserFlags, 3);
  EXPECT_EQ(f.documentBrowserPath, "/usr/bin/firefox");
  EXPECT_EQ(f.changeFolderSound, "::RSRC::1,4194304");
  EXPECT_EQ(f.rememberFileHistoryCount, 4);
  EXPECT_EQ(f.archiveHistoryMax, 5);
  EXPECT_EQ(f.paintbrushMaximize, 1);
  EXPECT_EQ(f.liveButtons, 0);
  EXPECT_EQ(f.tipWait, 0);
  EXPECT_EQ(f.tipFontSize, 11);
  EXPECT_EQ(f.antiAliasControlFonts, 0);
  EXPECT_EQ(f.fileTipDelay, 900);
  EXPECT_EQ(f.undoLevels, 33);
  EXPECT_EQ(prefs.createBackups, 0);
  EXPECT_EQ(f.themeCurrent, "THEME_Carbon.dll");
  EXPECT_EQ(f.applicationPath, "/opt/tessaline");
}

TEST(FamilySettings, EmptyTextsTakeTheirDefaults) {
  // Empty values stay empty, except the sound's, which takes its marker default; an
  // ApplicationPath of blanks is trimmed to empty.
  const Preferences prefs = readFamily(
      "[Tessaline]\nChangeFolderSound=\nDocumentBrowserPath=\nApplicationPath=  \nThemeCurrent=\n"
      "TipWait=\n");
  EXPECT_EQ(prefs.family.changeFolderSound, "~~~DEFAULT~~~");
  EXPECT_EQ(prefs.family.documentBrowserPath, "");
  EXPECT_EQ(prefs.family.applicationPath, "");
  EXPECT_EQ(prefs.family.themeCurrent, "");
  EXPECT_EQ(prefs.family.tipWait, 0);  // a number present without digits reads as 0
}

TEST(FamilySettings, KeptValuesDefaultToWhatIsHeld) {
  Preferences prefs;
  prefs.family.tipWait = 999;
  prefs.family.softButtons = 0;
  prefs.family.fileTipDelay = 77;  // not a kept value: the fixed default returns
  prefs.family.showStartupWindow = 0;
  // tipWait and softButtons keep the held values, while fileTipDelay and showStartupWindow return
  // to their fixed 500 and 1.
  prefs = readFamily("[Tessaline]\nLiveButtons=0\n", prefs);
  EXPECT_EQ(prefs.family.tipWait, 999);
  EXPECT_EQ(prefs.family.softButtons, 0);
  EXPECT_EQ(prefs.family.fileTipDelay, 500);
  EXPECT_EQ(prefs.family.showStartupWindow, 1);
  EXPECT_EQ(prefs.family.liveButtons, 0);
}

TEST(FamilySettings, UndoLevelsStayWithinTheUndoTable) {
  // 4294967295 ends at 1, not 33, so it reads as a value below 1; 100000 falls to 33.
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"33", 33}, {"0", 1}, {"-5", 1}, {"34", 33}, {"4294967295", 1}, {"100000", 33}};
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(readFamily(std::string("[Tessaline]\nUndoLevels=") + text + "\n").family.undoLevels,
              expected)
        << text;
}

TEST(FamilySettings, LoadReadsTheFileInTheDataFolder) {
  test::TempFolder home;
  // XDG_CONFIG_HOME is set only around the load and removed right after it.
  test::writeFile(home / "config" / "Velmara" / "Tessaline 11.ini", "[Tessaline]\nUndoLevels=3\n");
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  Preferences prefs;
  loadFamilySettings(prefs);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(prefs.family.undoLevels, 3);
  EXPECT_EQ(prefs.family.applicationPath, "");
}

// The reader's own rules, those of the Windows profile functions.
TEST(ProfileFile, FindsValuesAsTheProfileFunctionsDo) {
  // Lines before any section, or starting with ';', are never found. The blank-padded lower-case
  // header matches, and a repeated header continues its section; keys match regardless of case and
  // surrounding blanks. Quotes around a whole value are removed while inner blanks stay, and an
  // unclosed quote stays. The first duplicate wins, and a key without '=' reads as empty.
  const ProfileFile file = ProfileFile::parse(
      "Orphan=before any section\n"
      "; Comment=1\n"
      "[Other]\nShared=other\n"
      "[ tessaline ]\n"
      "  Spaced Key  =   spaced value   \n"
      "Quoted=\"  kept blanks  \"\n"
      "Single='x'\n"
      "Half=\"open\n"
      "Shared=first\n"
      "Shared=second\n"
      "NoEquals\n"
      "Number=  -42xyz\n"
      "[Tessaline]\n"
      "Later=from a repeated section\n");
  const auto text = [&file](const char* key) {
    return file.readString("Tessaline", key, "fallback");
  };
  EXPECT_EQ(text("spaced key"), "spaced value");
  EXPECT_EQ(text("QUOTED"), "  kept blanks  ");
  EXPECT_EQ(text("Single"), "x");
  EXPECT_EQ(text("Half"), "\"open");
  EXPECT_EQ(text("Shared"), "first");
  EXPECT_EQ(text("NoEquals"), "");
  EXPECT_EQ(text("Later"), "from a repeated section");
  EXPECT_EQ(text("Orphan"), "fallback");
  EXPECT_EQ(text("Comment"), "fallback");
  EXPECT_EQ(file.readString("Other", "Shared", ""), "other");
  // The default is trimmed of trailing blanks as well.
  EXPECT_EQ(file.readString("Missing", "Shared", "trailing   "), "trailing");
  // readInt takes a sign and the leading digits; a value with no digits gives 0, and only an
  // absent key gives the default.
  EXPECT_EQ(file.readInt("Tessaline", "Number", 5), -42);
  EXPECT_EQ(file.readInt("Tessaline", "Absent", 5), 5);
  EXPECT_EQ(file.readInt("Tessaline", "Single", 5), 0);
}

// A folder is read whole or not at all: cut, it would name another folder.
TEST(ProfileFile, TextsAreReadWholeAndOverlongLinesDropped) {
  const std::string longValue(300, 'v');
  const std::string tooLong(ProfileFile::kMaxValueBytes + 1, 'w');
  // The explicit length keeps the NUL in the text. A 300-byte value is read whole, while one over
  // kMaxValueBytes or one holding a NUL gives the default, never a cut value.
  const ProfileFile file = ProfileFile::parse("[S]\nLong=" + longValue + "\nTooLong=" + tooLong +
                                              std::string("\nNul=a\0b\n", 9));
  EXPECT_EQ(file.readString("S", "Long", ""), longValue);
  EXPECT_EQ(file.readString("S", "TooLong", "fallback"), "fallback");
  EXPECT_EQ(file.readString("S", "Nul", "fallback"), "fallback");
  EXPECT_EQ(file.readString("S", "Absent", longValue), longValue);
}

TEST(ProfileFile, MissingFileReadsAsEmpty) {
  test::TempFolder folder;
  // A missing file and a folder both load as an empty profile.
  const ProfileFile file = ProfileFile::load(folder / "absent.ini");
  EXPECT_EQ(file.readInt("S", "K", 7), 7);
  EXPECT_EQ(ProfileFile::load(folder.path()).readString("S", "K", "d"), "d");
}

}  // namespace
}  // namespace tsl
