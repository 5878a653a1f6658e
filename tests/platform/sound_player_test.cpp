/*
 * Tests how sound names resolve to files and how SoundPlayer picks a player program and starts it.
 * Names of the form "::RSRC::<number>" resolve only inside the resource folder, "~~~DEFAULT~~~"
 * looks up the theme's information sound, and any other name must be an existing file. The Playing
 * fixture replaces the launcher with one that records argv, so no process starts. launchDetached
 * itself is tested against /usr/bin/touch.
 */
#include "platform/sound_player.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/temp_folder.h"

namespace tsl {
namespace {

using test::TempFolder;
using test::writeFile;

class SoundNames : public testing::Test {
 protected:
  TempFolder root_;
  // Resources come from res; the sound theme folders are searched in the order listed, user-sounds
  // before system-sounds.
  SoundSources sources_{root_ / "res", {root_ / "user-sounds", root_ / "system-sounds"}};

  void SetUp() override {
    writeFile(root_ / "res/1.wav", "RIFF");
    writeFile(root_ / "user.wav", "RIFF");
  }
  std::optional<std::filesystem::path> resolve(std::string_view name) const {
    return resolveSoundName(name, sources_);
  }
};

TEST_F(SoundNames, ResourcesComeOnlyFromTheProgramsOwnFolder) {
  EXPECT_EQ(resolve("::RSRC::1,4194304"), root_ / "res/1.wav");  // the module handle is ignored
  EXPECT_EQ(resolve("::RSRC::1"), root_ / "res/1.wav");
  // Leading zeros are read as part of the number, and an empty field after the comma is accepted.
  EXPECT_EQ(resolve("::RSRC::0001,"), root_ / "res/1.wav");
  writeFile(root_ / "escape.wav", "RIFF");
  // These are refused: a number with no file, no number, an empty number before a comma, paths,
  // and a number beyond 64-bit range.
  for (const char* name : {"::RSRC::2", "::RSRC::", "::RSRC::,1", "::RSRC::../escape",
                           "::RSRC::/etc/passwd", "::RSRC::99999999999999999999"})
    EXPECT_EQ(resolve(name), std::nullopt) << name;
}

TEST_F(SoundNames, DefaultPlaysTheThemesInformationSound) {
  // Neither theme folder has the sound yet.
  EXPECT_EQ(resolve("~~~DEFAULT~~~"), std::nullopt);
  writeFile(root_ / "system-sounds/freedesktop/stereo/dialog-information.oga", "OggS");
  EXPECT_EQ(resolve("~~~DEFAULT~~~"), root_ / "system-sounds/freedesktop/stereo/dialog-information.oga");
  writeFile(root_ / "user-sounds/freedesktop/stereo/dialog-information.wav", "RIFF");
  // The user folder wins over the system one, and a .wav is found as well as an .oga.
  EXPECT_EQ(resolve("~~~DEFAULT~~~"), root_ / "user-sounds/freedesktop/stereo/dialog-information.wav");
}

TEST_F(SoundNames, OtherNamesAreFiles) {
  EXPECT_EQ(resolve((root_ / "user.wav").string()), root_ / "user.wav");
  EXPECT_EQ(resolve(""), std::nullopt);
  EXPECT_EQ(resolve((root_ / "absent.wav").string()), std::nullopt);
  EXPECT_EQ(resolve(root_.path().string()), std::nullopt);  // a folder
  // A name with an embedded NUL is refused rather than cut off at it.
  EXPECT_EQ(resolve(std::string("x\0y", 3)), std::nullopt);
  // If the relative name resolves, the result begins with '/', so it can never start with '-'.
  const auto relative = resolve("-x.wav");  // whatever it resolves to is never an option
  if (relative) {
    EXPECT_EQ(relative->string().front(), '/');
  }
}

class Playing : public SoundNames {
 protected:
  std::vector<std::vector<std::string>> launched_;
  std::filesystem::path bin_ = root_ / "bin";

  void installPlayer(const char* name) {
    // Any executable file counts as a player; the launcher is replaced, so the script never runs.
    writeFile(bin_ / name, "#!/bin/false\n");
    ::chmod((bin_ / name).c_str(), 0755);
  }
  SoundPlayer player() {
    // The launcher records each argv and reports success, so tests read what would have run.
    return SoundPlayer(sources_, {bin_}, [this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return true;
    });
  }
};

TEST_F(Playing, StartsTheFirstPlayerWithTheFile) {
  installPlayer("aplay");
  installPlayer("paplay");
  // With both players installed, paplay is chosen over aplay.
  player().play("::RSRC::1,99");
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0], (std::vector<std::string>{(bin_ / "paplay").string(),
                                                    (root_ / "res/1.wav").string()}));
}

TEST_F(Playing, WaveOnlyPlayerSkipsOtherFormats) {
  installPlayer("aplay");
  writeFile(root_ / "tune.oga", "OggS");
  // aplay is the only player and the sound is Ogg, so nothing starts.
  player().play((root_ / "tune.oga").string());
  EXPECT_TRUE(launched_.empty());
  player().play((root_ / "user.wav").string());
  ASSERT_EQ(launched_.size(), 1u);
  // aplay gets -q before the file.
  EXPECT_EQ(launched_[0], (std::vector<std::string>{(bin_ / "aplay").string(), "-q",
                                                    (root_ / "user.wav").string()}));
}

TEST_F(Playing, NothingHappensWithoutPlayerOrSound) {
  player().play("::RSRC::1");  // no player installed
  // A paplay without execute permission is skipped.
  writeFile(bin_ / "paplay", "not executable");
  player().play("::RSRC::1");
  installPlayer("pw-play");
  // pw-play is available, but an empty name and a missing resource find no sound.
  player().play("");
  player().play("::RSRC::7");
  EXPECT_TRUE(launched_.empty());
}

TEST_F(Playing, AFailingLauncherNeverReachesTheCaller) {
  installPlayer("paplay");
  // Both a throwing launcher and one that returns false must be absorbed by play.
  SoundPlayer throwing(sources_, {bin_}, [](const std::vector<std::string>&) -> bool {
    throw std::runtime_error("no processes left");
  });
  EXPECT_NO_THROW(throwing.play("::RSRC::1"));
  SoundPlayer refusing(sources_, {bin_}, [](const std::vector<std::string>&) { return false; });
  EXPECT_NO_THROW(refusing.play("::RSRC::1"));
}

TEST(LaunchDetached, PassesArgumentsUntouchedWithoutAShell) {
  TempFolder folder;
  // The name holds a semicolon and $HOME, which a shell would act on; the file appears under this
  // exact name only if the argument is passed as it is.
  const auto marker = folder / "made by; touch $HOME";
  ASSERT_TRUE(launchDetached({"/usr/bin/touch", marker.string()}));
  // Polls up to 500 times at 10 ms intervals, about 5 seconds, for the detached process to create
  // the file.
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(marker));
  // A bare program name is refused, and so are an empty argv and a missing program.
  EXPECT_FALSE(launchDetached({"touch", marker.string()}));  // no search of the current folder
  EXPECT_FALSE(launchDetached({}));
  EXPECT_FALSE(launchDetached({(folder / "absent").string()}));
}

}  // namespace
}  // namespace tsl
