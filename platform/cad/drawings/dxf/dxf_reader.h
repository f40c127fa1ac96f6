#pragma once
// Reads an ASCII DXF drawing into a Document: LINE, ARC, CIRCLE, LWPOLYLINE, POLYLINE with its
// VERTEX records, TEXT, MTEXT, and INSERT (the block's entities placed, scaled and turned, nested
// up to a depth). Other entities and sections are passed over, counted by kind. Texts are decoded
// by the header's $DWGCODEPAGE (code page 932 when it names none), or as UTF-8 from AC1021 on.
// Binary DXF and DWG files are refused by their first bytes.
//
// An import (and the viewer) that keeps what the file said of each element passes a DxfDetail:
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
// a file that is no DXF); a value it quotes shows its control characters as \xNN.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/document.h"
#include "platform/files/bad_file.h"

namespace platform::cad::dxf {

struct DxfLimits {
  std::size_t maxFileBytes = 512u << 20;
  std::size_t maxValueBytes = 4096;
  std::size_t maxElements = 5'000'000;
  std::size_t maxVertices = 1'000'000;
  int maxBlockDepth = 8;
  std::size_t maxLayers = 65'536;  // layer and line type names of one file
};

// The pen of one element as the file gave it, BYLAYER / BYBLOCK resolved.
struct DxfSource {
  ElementNo no = 0;
  std::uint32_t layer = 0;     // index into DxfDetail::layers
  int aci = 7;                 // index colour 1-255; 0 when the file gave only a true colour
  std::uint32_t rgb = 0xFFFFFF;  // 0xRRGGBB: the true colour, else that of the index colour
  std::uint32_t lineType = 0;  // index into DxfDetail::lineTypes
  int lineWeight = -3;         // 1/100 mm; -3 the file's default
};

struct DxfDetail {
  std::vector<std::string> layers;     // source layer names (UTF-8), "" where the file named none
  std::vector<std::string> lineTypes;  // line type names, "CONTINUOUS" where the file named none
  std::vector<DxfSource> sources;      // one per element added, in the order added
  // SXF only: the file's text fonts, and the font of each text element (by its number, or by
  // its count from 1 when the elements go to a sink).
  std::vector<std::string> fonts;
  std::map<ElementNo, std::uint32_t> textFonts;
  const DxfSource* sourceOf(ElementNo no) const;
};

// The RGB value of an index colour 1-255 (the standard index palette); white for others.
std::uint32_t aciRgb(int aci);

struct DxfRead {
  std::string error;         // empty: read whole; else the reason and the line, as files::BadFileError words them
  std::size_t elements = 0;  // the elements added
  std::size_t passedOver = 0;  // entities of kinds the reader does not draw
  std::map<std::string, std::size_t> passedKinds;  // those entities by kind
  // Elements left out for a coordinate, radius or angle that is no finite number (blocks or
  // sub-figures scaled beyond what a double holds), and with detail beyond 1e9.
  std::size_t outOfRange = 0;
  files::FilePlace place;      // where the damage stands, when known
  std::string reason;          // the error without its place
  // The refusal as every reader of an outside file gives it, naming the file.
  files::BadFileError badFile(const std::filesystem::path& file) const { return {file, place, reason}; }
};

// What a read left out, for the user: how many, and by kind in Japanese, the kinds one name
// stands for gathered, the most first ("ハッチング 2, スプライン 1, 範囲外 1"). more: what the
// caller left out of what it was given, by the same names.
struct LeftOut {
  std::size_t count = 0;
  std::string kinds;
};
LeftOut leftOut(const DxfRead& read, const std::map<std::string, std::size_t>& more = {});
// The Japanese name of a kind of entity or feature the readers pass over ("その他" for one they
// do not know).
std::string passedKindName(std::string_view kind);

// Adds the drawing's entities to doc; detail, when given, gets what the file said of each.
DxfRead readDxf(std::string_view bytes, Document& doc, const DxfLimits& limits = {}, DxfDetail* detail = nullptr);
DxfRead readDxfFile(const std::filesystem::path& path, Document& doc, const DxfLimits& limits = {},
                    DxfDetail* detail = nullptr);

// The same elements, read as for an import with detail, each handed to the sink with its pen as
// soon as it is made instead of being added to a document (source.no counts them from 1);
// detail gets the layer and line type names, its sources stay empty. An import that converts as
// it reads holds no second copy of a large drawing.
using DxfSink = std::function<void(Element&&, const DxfSource&)>;
DxfRead readDxf(std::string_view bytes, const DxfSink& sink, DxfDetail& detail, const DxfLimits& limits = {});
DxfRead readDxfFile(const std::filesystem::path& path, const DxfSink& sink, DxfDetail& detail,
                    const DxfLimits& limits = {});

// A drawing file's bytes, read into room that is not cleared first (it is all written over).
struct DrawingBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};
// The whole file, or the message why it cannot be read (unreadable, beyond maxFileBytes).
std::optional<DxfRead> readDrawingBytes(const std::filesystem::path& path, const DxfLimits& limits, DrawingBytes& bytes);

// The outside drawing formats, chosen by the file's last three characters (any case), one row an
// ending: SXF's feature comments are written ".sfc" and read as ".sxf" too. A format without a
// reader gets a message that it is not read; a file of another ending one that it is no drawing
// file.
struct OutsideFormat {
  const char* ending;  // "DXF"
  const char* name;    // for messages
  DxfRead (*read)(const std::filesystem::path&, Document&, const DxfLimits&, DxfDetail*);
  DxfRead (*stream)(const std::filesystem::path&, const DxfSink&, DxfDetail&, const DxfLimits&);
};
const std::vector<OutsideFormat>& outsideFormats();
// The format of a file name by its ending; nullptr for a name that is no drawing file's. Every
// reader of outside drawings asks this, so that they all take the same names.
const OutsideFormat* outsideFormatOf(std::string_view fileName);
DxfRead readOutsideDrawing(const std::filesystem::path& path, Document& doc, const DxfLimits& limits = {},
                           DxfDetail* detail = nullptr);
DxfRead readOutsideDrawing(const std::filesystem::path& path, const DxfSink& sink, DxfDetail& detail,
                           const DxfLimits& limits = {});

}  // namespace platform::cad::dxf
