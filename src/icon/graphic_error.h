#pragma once
// Result codes of file operations; 0 is success. The texts are shown by the shell.

namespace tsl {

enum class GraphicError : int {
  Ok = 0,
  ErrorOpeningFile = 1,
  CorruptedFile = 2,
  ErrorReadingFile = 3,
  FunctionCancelled = 4,
  UnsupportedFunction = 5,
  MemoryError = 6,
  InformationError = 7,
  UnsupportedFormat = 8,
  ErrorRenamingFile = 9,
  ErrorCreatingFile = 10,
  ErrorWritingFile = 11,
  TooManyColors = 12,
  UnsuitableImage = 13,
  ResourceError = 14,
  LibraryError = 15,
  PictureTooLarge = 16,  // a picture handed over past kMaxPicturePixels
};

// "Ok", "Error opening file", ...; codes outside 0..16 give an empty text.
const char* graphicErrorText(GraphicError code);

}  // namespace tsl
