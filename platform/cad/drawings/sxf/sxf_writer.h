#pragma once
// Writes a drawing as an SXF feature-comment file (".sfc", level 2) that outside CAD products
// read: the header section, the layers (hidden ones off), the colours in use (the pre-defined
// ones by name, others as user colours), line types (ours with a pattern as the nearest
// pre-defined one, the others as user line types), widths and a text font, then every visible
// fill (an unseen outline and its colour; first, since a curve definition takes the curves
// before it), point, line, circle, arc, polyline, text and aligned dimension, and a sheet of the
// drawing's size. Numbers have six decimals.
//
// White, the plan's default pen on its black screen, is written as black, the ink of the white
// sheet SXF drawings are shown on.
//
// Texts and layer names are Shift-JIS (CP932), written so that our reader gives back exactly what
// was written (control characters become blanks). A character without a Shift-JIS form refuses
// the export before anything is written, and the message names it and the text it stands in.
// The file is written whole or not at all (files::writeFileWhole), so a failed export leaves no
// half file and an existing file as it was.
#include <filesystem>
#include <string>

#include "platform/cad/document.h"

namespace platform::cad::drawings::sxf {

struct SxfNames {
  std::string fileName = "drawing.sfc";  // the header's file name (ASCII; others become "_")
  std::string timeStamp = "2000-01-01T00:00:00";
};

// The whole SFC text of the drawing (CP932 bytes, CR LF line ends); throws
// text::UnmappableCharacter for a character without a Shift-JIS form.
std::string sxfText(const Document& doc, const SxfNames& names = {});

// Writes the file; false when it could not be written (error, when given, says why).
bool saveSxfFile(const Document& doc, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace platform::cad::drawings::sxf
