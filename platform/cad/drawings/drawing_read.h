#pragma once
// What every reader of an outside drawing gives back, whatever the format: the limits a read
// keeps to, what it made of the file (`DrawingRead`: the elements added, the kinds passed over,
// the refusal and where the damage stands), the pen each element had in the file
// (`DrawingSource`, gathered in a `DrawingDetail` with the file's layer, line type and font
// names), the sink a converting import takes the elements through, and the file's bytes read
// whole. The formats themselves stand in dxf/ and sxf/; outside_formats.h chooses one by the
// file's name.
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

namespace platform::cad::drawings {

struct DrawingLimits {
  std::size_t maxFileBytes = 512u << 20;
  std::size_t maxValueBytes = 4096;
  std::size_t maxElements = 5'000'000;
  std::size_t maxVertices = 1'000'000;
  int maxBlockDepth = 8;
  std::size_t maxLayers = 65'536;  // layer and line type names of one file
};

// The pen of one element as the file gave it, BYLAYER / BYBLOCK resolved.
struct DrawingSource {
  ElementNo no = 0;
  std::uint32_t layer = 0;     // index into DrawingDetail::layers
  int aci = 7;                 // index colour 1-255; 0 when the file gave only a true colour
  std::uint32_t rgb = 0xFFFFFF;  // 0xRRGGBB: the true colour, else that of the index colour
  std::uint32_t lineType = 0;  // index into DrawingDetail::lineTypes
  int lineWeight = -3;         // 1/100 mm; -3 the file's default
};

struct DrawingDetail {
  std::vector<std::string> layers;     // source layer names (UTF-8), "" where the file named none
  std::vector<std::string> lineTypes;  // line type names, "CONTINUOUS" where the file named none
  std::vector<DrawingSource> sources;  // one per element added, in the order added
  // SXF only: the file's text fonts, and the font of each text element (by its number, or by
  // its count from 1 when the elements go to a sink).
  std::vector<std::string> fonts;
  std::map<ElementNo, std::uint32_t> textFonts;
  const DrawingSource* sourceOf(ElementNo no) const;
};

struct DrawingRead {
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
LeftOut leftOut(const DrawingRead& read, const std::map<std::string, std::size_t>& more = {});
// The Japanese name of a kind of entity or feature the readers pass over ("その他" for one they
// do not know).
std::string passedKindName(std::string_view kind);

// Takes each element with its pen as soon as the reader makes it, instead of a document
// (source.no counts them from 1). An import that converts as it reads holds no second copy of
// a large drawing.
using DrawingSink = std::function<void(Element&&, const DrawingSource&)>;

// A drawing file's bytes, read into room that is not cleared first (it is all written over).
struct DrawingBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};
// The whole file, or the message why it cannot be read (unreadable, beyond maxFileBytes).
std::optional<DrawingRead> readDrawingBytes(const std::filesystem::path& path, const DrawingLimits& limits,
                                            DrawingBytes& bytes);

}  // namespace platform::cad::drawings
