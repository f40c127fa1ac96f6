#pragma once
// The drawing file: one SQLite file holding a document's elements, layers, palette, document
// area and user areas (each distinct user area stored once, found by its hash).
//
// Saving writes a temporary file beside the target, flushes it to the disk and renames it over
// the target; the file it replaces is kept as "<name>.bak". A failed save leaves the target as it
// was. Opening checks the file's kind and version and every record before the document is
// touched; a file that is not a whole drawing of a known version is refused with
// kInvalidDrawingFile and left as it is.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/cad/document.h"

namespace platform::cad {

inline constexpr const char* kInvalidDrawingFile = "図面ファイルが不正です";
// The SQLite application id of a drawing file ("VDDW") and the version this build writes.
inline constexpr int kDrawingFileId = 0x56444457;
// Version 2 added the fills' own colours; version 1 files are read with every fill on its
// palette entry.
inline constexpr int kDrawingFileVersion = 2;
inline constexpr int kOldestDrawingFileVersion = 1;

struct DrawingFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The backup name kept beside a saved file.
std::filesystem::path backupPathOf(const std::filesystem::path& path);

// Throws DrawingFileError naming the file when it cannot be written.
void saveDrawing(const Document& doc, const std::filesystem::path& path);
// Throws DrawingFileError: kInvalidDrawingFile for a file that is not a valid drawing, a message
// naming the file when it cannot be read. The document is replaced only on success.
void openDrawing(Document& doc, const std::filesystem::path& path);

}  // namespace platform::cad
