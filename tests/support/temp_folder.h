/*
 * Makes a uniquely named folder under GoogleTest's temporary directory when constructed and
 * deletes it, with everything in it, when destroyed; writeFile and readFile move whole files into
 * and out of it as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tsl::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "tsl-config-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer and creates the folder in one step; on failure
    // the constructor throws, so no TempFolder exists without a folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; if removal fails, the folder
    // stays behind.
    std::filesystem::remove_all(path_, ec);
  }
  // Copies are forbidden because each copy would remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  // Missing parent folders are created first, so a name with subfolders works.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads every byte to end of file; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tsl::test
