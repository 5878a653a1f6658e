#include "document/document_kind.h"

#include <algorithm>
#include <cctype>

namespace tsl {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

DocumentKind kindOfName(std::string_view path, DocumentKind otherwise) {
  if (endsWithNoCase(path, ".cur")) return DocumentKind::Cursor;
  if (endsWithNoCase(path, ".ico")) return DocumentKind::Icon;
  return otherwise;
}

const char* kindSuffix(DocumentKind kind) { return kind == DocumentKind::Cursor ? ".cur" : ".ico"; }

const char* kindWord(DocumentKind kind) { return kind == DocumentKind::Cursor ? "cursor" : "icon"; }

std::string hotspotsDroppedText(std::string_view name) {
  return std::string(name) + " is saved as an icon: the cursor's hotspots are dropped.";
}

}  // namespace tsl
