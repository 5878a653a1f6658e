#pragma once
// The family's resource bundle as the About box and the start-up notice use it: found at
// start-up, then read, checked and registered at its first use. Qt is given only the checked
// bytes, from memory, never the file: the file could change between the check and Qt's read.
#include <cstdint>
#include <filesystem>
#include <vector>

class QWidget;

namespace tsl {

inline constexpr char kFamilyRoot[] = "/family";  // where the bundle's files appear
// %1: the file, %2: what is wrong with it.
inline constexpr char kFamilyDamagedText[] =
    "The Tessaline executable file %1 is damaged: %2.\n\nThe editor goes on without the "
    "pictures and texts it holds.";
inline constexpr char kFamilyUnreadableText[] =
    "The Tessaline executable file %1 cannot be read.\n\nThe editor goes on without the "
    "pictures and texts it holds.";

class FamilyBundle {
 public:
  FamilyBundle() = default;
  ~FamilyBundle();  // its files leave the resource tree before its bytes go
  FamilyBundle(const FamilyBundle&) = delete;
  FamilyBundle& operator=(const FamilyBundle&) = delete;

  // The file start-up found.
  void setFile(std::filesystem::path file) { file_ = std::move(file); }
  const std::filesystem::path& file() const { return file_; }

  // The first call reads, checks and registers the file; one that is damaged or cannot be
  // read is told to the user then, once, and not tried again. True while the bundle's files
  // are under kFamilyRoot.
  bool use(QWidget* parent);
  bool registered() const { return state_ == State::Registered; }

 private:
  enum class State { NotRead, Registered, Failed };
  std::filesystem::path file_;
  std::vector<std::uint8_t> bytes_;  // what Qt reads from while registered
  State state_ = State::NotRead;
};

}  // namespace tsl
