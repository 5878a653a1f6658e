#pragma once
// Writing values into a "[section]" / "key = value" preference file while keeping every other
// line as it is: a file that another program (or another editor) wrote stays theirs, except
// for the keys this program means to change.
#include <span>
#include <string>
#include <string_view>

namespace tsl {

struct ProfileValue {
  std::string_view key;
  std::string_view value;
};

struct ProfileStyle {
  bool caseSensitiveKeys = false;     // the settings file's keys match exactly
  std::string_view separator = "=";   // what a new line puts between key and value
};

// Each value goes over the text's lines: the key's first line in `section` takes the new value
// in place and later lines of that key in the section go; a key without a line is added at the
// end of its section, a missing section at the end of the text. Every other line stays byte for
// byte. New lines end as the text's first line does ("\r\n" for an empty text). Values must
// fit on one line; the caller leaves out those that do not.
std::string putProfileValues(std::string_view text, std::string_view section, std::span<const ProfileValue> values,
                             const ProfileStyle& style);

}  // namespace tsl
