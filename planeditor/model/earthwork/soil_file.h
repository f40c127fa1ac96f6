#pragma once
// The earthwork drawing file of a plan: "<plan>.qpu" in the plan data folder, in the drawing
// file's own format, with its version text "Ver.8" at the start of the document area.
#include <filesystem>
#include <string>

#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

inline constexpr const char* kSoilFileVersion = "Ver.8";
inline constexpr const char* kSoilFileExtension = ".qpu";

// The plan data folder joined with the plan name and the extension; the name is the data
// folder's own, never a path.
std::filesystem::path soilFilePath(const std::filesystem::path& dataFolder, const std::string& planName);

// Writes the version text and saves the drawing (temporary file, rename, ".bak"). False with a
// message naming the file when the save failed; the file on disk is then as it was.
bool saveSoilFile(platform::cad::Document& drawing, const std::filesystem::path& path, std::string* message = nullptr);

// Opens the file into the drawing when it exists and gives its version text. No file: true,
// drawing unchanged. A damaged or foreign file: false with a message naming it, drawing
// unchanged.
bool openSoilFile(platform::cad::Document& drawing, const std::filesystem::path& path, std::string& version,
                  std::string* message = nullptr);

}  // namespace planeditor::model::earthwork
