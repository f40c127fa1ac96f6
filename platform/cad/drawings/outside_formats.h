#pragma once
// The outside drawing formats, chosen by the file's last three characters (any case), one row an
// ending: SXF's feature comments are written ".sfc" and read as ".sxf" too. A format without a
// reader gets a message that it is not read; a file of another ending one that it is no drawing
// file. The plan editor's reference import and the estimator's drawing viewer both read through
// this table, so they take the same names.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/cad/drawings/drawing_read.h"

namespace platform::cad::drawings {

struct OutsideFormat {
  const char* ending;  // "DXF"
  const char* name;    // for messages
  DrawingRead (*read)(const std::filesystem::path&, Document&, const DrawingLimits&, DrawingDetail*);
  DrawingRead (*stream)(const std::filesystem::path&, const DrawingSink&, DrawingDetail&, const DrawingLimits&);
};
const std::vector<OutsideFormat>& outsideFormats();
// The format of a file name by its ending; nullptr for a name that is no drawing file's. Every
// reader of outside drawings asks this, so that they all take the same names.
const OutsideFormat* outsideFormatOf(std::string_view fileName);
DrawingRead readOutsideDrawing(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits = {},
                               DrawingDetail* detail = nullptr);
DrawingRead readOutsideDrawing(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail,
                               const DrawingLimits& limits = {});

}  // namespace platform::cad::drawings
