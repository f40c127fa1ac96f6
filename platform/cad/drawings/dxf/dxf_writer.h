#pragma once
// Writes a drawing as an ASCII DXF file in the AutoCAD 2000 form (AC1015), so outside CAD
// products can read the plan: its named layers (hidden ones switched off), line types 0 to 11,
// and every visible point, line, circle, arc, polyline, fill (a solid hatch), text and aligned
// dimension, each in its true colour beside the nearest standard colour number.
//
// Texts are written in code page 932 (the header says so); a character that code page cannot
// hold is written as a \U+XXXX escape. The file is written whole or not at all
// (files::writeFileWhole), so a failed export leaves no half file and an existing file as it was.
#include <filesystem>
#include <string>

#include "platform/cad/document.h"

namespace platform::cad::drawings::dxf {

// The whole DXF text of the drawing (CP932 bytes, CR LF line ends).
std::string dxfText(const Document& doc);

// Writes the file; false when it could not be written (error, when given, says why).
bool saveDxfFile(const Document& doc, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace platform::cad::drawings::dxf
