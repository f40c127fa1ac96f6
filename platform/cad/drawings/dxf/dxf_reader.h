#pragma once
// Reads an ASCII DXF drawing into a Document: LINE, ARC, CIRCLE, LWPOLYLINE, POLYLINE with its
// VERTEX records, TEXT, MTEXT, and INSERT (the block's entities placed, scaled and turned, nested
// up to a depth). Other entities and sections are passed over, counted by kind. Texts are decoded
// by the header's $DWGCODEPAGE (code page 932 when it names none), or as UTF-8 from AC1021 on.
// Binary DXF and DWG files are refused by their first bytes.
//
// An import (and the viewer) that keeps what the file said of each element passes a DrawingDetail:
// then the reader also draws POINT, linear / aligned DIMENSION and solid HATCH and SOLID as
// fills, splits polylines with bulges into their straight runs and arcs, and lists per element
// its source layer, colour, line type and weight, BYLAYER taken from the file's layer table and
// BYBLOCK from the block reference.
//
// The file comes from outside, so the reader trusts nothing: the file size, a value's length,
// the number of elements and of a polyline's vertices and the depth of nested blocks are
// bounded, a group code must be a number, and a coordinate must be a finite number (an element
// its blocks leave without one is left out and counted); an INSERT is counted whole before any of
// it is drawn. A damaged file gives a message and the elements read before the damage (none for
// a file that is no DXF); a value it quotes shows its control characters as \xNN. As the SXF
// reader has it, an INSERT of a block the file never defines, a text or name that is no
// Shift-JIS (code page 932) and a file that ends without its "0 EOF" are damage.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/cad/drawings/drawing_read.h"

namespace platform::cad::drawings::dxf {

// The RGB value of an index colour 1-255 (the standard index palette); white for others.
std::uint32_t aciRgb(int aci);

// Adds the drawing's entities to doc; detail, when given, gets what the file said of each.
DrawingRead readDxf(std::string_view bytes, Document& doc, const DrawingLimits& limits = {},
                    DrawingDetail* detail = nullptr);
DrawingRead readDxfFile(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits = {},
                        DrawingDetail* detail = nullptr);

// The same elements, read as for an import with detail, each handed to the sink with its pen as
// soon as it is made; detail gets the layer and line type names, its sources stay empty.
DrawingRead readDxf(std::string_view bytes, const DrawingSink& sink, DrawingDetail& detail,
                    const DrawingLimits& limits = {});
DrawingRead readDxfFile(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail,
                        const DrawingLimits& limits = {});

}  // namespace platform::cad::drawings::dxf
