#pragma once
// Reads an ASCII DXF drawing into a Document: LINE, ARC, CIRCLE, LWPOLYLINE, POLYLINE with its
// VERTEX records, TEXT, MTEXT, and INSERT (the block's entities placed, scaled and turned, nested
// up to a depth). Other entities and sections are passed over. Texts are taken as code page 932.
//
// The file comes from outside, so the reader trusts nothing: the file size, a value's length,
// the number of elements and of a polyline's vertices and the depth of nested blocks are
// bounded, a group code must be a number, and a coordinate must be a finite number. A damaged
// file gives a message and the elements read before the damage (none for a file that is no DXF).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/cad/document.h"

namespace platform::cad::dxf {

struct DxfLimits {
  std::size_t maxFileBytes = 512u << 20;
  std::size_t maxValueBytes = 4096;
  std::size_t maxElements = 5'000'000;
  std::size_t maxVertices = 1'000'000;
  int maxBlockDepth = 8;
};

struct DxfRead {
  std::string error;         // empty: read whole
  std::size_t elements = 0;  // the elements added
  std::size_t passedOver = 0;  // entities of kinds the reader does not draw
};

// Adds the drawing's entities to doc.
DxfRead readDxf(std::string_view bytes, Document& doc, const DxfLimits& limits = {});
DxfRead readDxfFile(const std::filesystem::path& path, Document& doc, const DxfLimits& limits = {});

}  // namespace platform::cad::dxf
