#pragma once
// Saving a file so that a failure leaves the old one as it was, while respecting what the
// user made of it: its permissions, owner, links and folder.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tsl {

enum class AtomicWriteResult { Ok, CreateFailed, WriteFailed, RenameFailed };

// Whether a new file is flushed to the disk before it takes its name. A file that replaces
// another always is: the old one may hold the only copy of something. A tool that makes a file
// from inputs that stay may leave a new file to the system's own flushing, as other tools do.
enum class Flush { Always, WhenReplacing };

// Follows symbolic links to the file they name, existing or not. A target that exists but is
// not a regular file, has no write bit (even for root), or that the user may not write to, is
// refused (CreateFailed). Otherwise `data` goes to a new file beside the target, is flushed (as
// `flush` says), and is renamed over it, keeping the old file's permissions and, where the system
// allows, its owner and group; on any failure the old file is untouched and the new one removed.
// The new file has no name while it is written where the file system allows (a program killed
// half way leaves nothing), else a hidden, unpredictable one within the name limit; leftovers of
// that naming from a killed save are removed by the next save of the file. A file with several
// hard links, or in a folder that refuses a new file, is written in place instead: the room is
// reserved first, and on a failure the old bytes are put back, so a full disk or a size limit
// leaves the old file as it was. On failure errno says why (EROFS for a read-only disk).
AtomicWriteResult writeFileAtomically(const std::filesystem::path& target,
                                      std::span<const std::uint8_t> data, Flush flush = Flush::Always);

// Why a write failed, for a message ("permission denied", "no space left on the disk", ...), from
// the errno writeFileAtomically left; empty for 0.
std::string writeErrorReason(int error);

// Past a file size limit (ulimit -f) the system ends a writing program with SIGXFSZ, half way
// through its file. The programs ignore it from the start: the write then fails, and is undone.
void ignoreFileSizeSignal();

}  // namespace tsl
