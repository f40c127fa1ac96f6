#pragma once
// Reads an SXF drawing in its feature-comment form (".sfc", level 2): an ISO 10303-21 text file
// whose data section carries one feature per /*SXF ... SXF*/ comment (those of version 3 in
// /*SXF3 ... SXF3*/ and /*SXF3.1 ... SXF3.1*/). Read are the layers (their names as the source
// layers), the pre-defined and user colours, line types and widths, text fonts, and the lines,
// polylines (closed when the file closes them), circles, arcs, ellipses and elliptic arcs (as
// their outlines), texts, point markers, shown composite curves (their segments in the curve's
// pen) and sub-figures, placed by their locations (moved, turned, scaled, a circle scaled apart
// in x and y as its ellipse; nested up to a depth); with detail also linear dimensions (their
// measured points, the end of their line and their text), as the DXF reader reads them, and the
// colour fills inside composite curves. Splines, clothoids, other dimensions, labels, balloons,
// hatchings and attributes are passed over, counted by feature name.
//
// The file lists the sub-figures' elements before the figures and may name the layers last, so
// the whole file is read before anything is added: a damaged file (a feature cut off, a feature
// with the wrong number of arguments, a number that does not parse, a feature no SXF file has,
// a sub-figure placed before it is defined, a value longer than the DXF reader's limit of one)
// gives a message naming its line and adds nothing.
// Texts are Shift-JIS (CP932). The limits are those of the DXF reader: a coordinate must be a
// finite number, an element its placements leave without one is left out and counted (with
// detail one beyond 1e9 too), codes and counts are range-checked, and what the placements will
// make is counted before anything is handed on.
#include <filesystem>
#include <string_view>

#include "platform/cad/drawings/drawing_read.h"

namespace platform::cad::drawings::sxf {

DrawingRead readSxf(std::string_view bytes, Document& doc, const DrawingLimits& limits = {},
                    DrawingDetail* detail = nullptr);
DrawingRead readSxfFile(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits = {},
                        DrawingDetail* detail = nullptr);
DrawingRead readSxf(std::string_view bytes, const DrawingSink& sink, DrawingDetail& detail,
                    const DrawingLimits& limits = {});
DrawingRead readSxfFile(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail,
                        const DrawingLimits& limits = {});

// The pre-defined colours of SXF by code 1-16 (name, 0xRRGGBB), line types by code 1-15 and
// widths (mm) by code 1-9, shared with the writer.
struct SxfColour {
  const char* name;
  std::uint32_t rgb;
};
const SxfColour* sxfColours();  // 16
const char* const* sxfLineTypes();  // 15
const double* sxfWidths();  // 9
inline constexpr int kSxfColours = 16, kSxfLineTypes = 15, kSxfWidths = 9;
inline constexpr int kSxfFirstUserColour = 17, kSxfFirstUserLineType = 17, kSxfFirstUserWidth = 11;

}  // namespace platform::cad::drawings::sxf
