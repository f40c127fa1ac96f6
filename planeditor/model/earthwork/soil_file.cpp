/*
 * Saves and opens the earthwork drawing, turning exceptions from the platform's reader and writer
 * into false and an optional message.
 */
#include "planeditor/model/earthwork/soil_file.h"

#include "platform/cad/container.h"

namespace planeditor::model::earthwork {

std::filesystem::path soilFilePath(const std::filesystem::path& dataFolder, const std::string& planName) {
  // filename() drops folder parts: "a/b" becomes "b.qpu" directly in the data folder.
  return dataFolder / std::filesystem::path(planName + kSoilFileExtension).filename();
}

bool saveSoilFile(platform::cad::Document& drawing, const std::filesystem::path& path, std::string* message) {
  // Stored at position 0, where openSoilFile reads it back; if this fails, nothing is saved.
  if (!drawing.setDocumentText(0, kSoilFileVersion)) {
    if (message) *message = path.filename().string() + ": " + platform::cad::kInvalidDrawingFile;
    return false;
  }
  try {
    platform::cad::saveDrawing(drawing, path);
    return true;
  } catch (const std::exception& e) {
    if (message) *message = e.what();
    return false;
  }
}

bool openSoilFile(platform::cad::Document& drawing, const std::filesystem::path& path, std::string& version,
                  std::string* message) {
  std::error_code ec;
  // With no file, version keeps the value the caller passed in.
  if (!std::filesystem::exists(path, ec)) return true;
  try {
    platform::cad::openDrawing(drawing, path);
  } catch (const std::exception& e) {
    if (message) *message = path.filename().string() + ": " + e.what();
    return false;
  }
  version = drawing.documentArea().text(0);
  return true;
}

}  // namespace planeditor::model::earthwork
