/*
 * Picks the reader for an outside drawing by the ending of its file name and passes the call on to
 * it. Both entry points go through one table and one check, so a name is accepted or refused alike
 * whether the elements go to a Document or to a sink.
 */
#include "platform/cad/drawings/outside_formats.h"

#include <cctype>
#include <string>

#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"

namespace platform::cad::drawings {

const std::vector<OutsideFormat>& outsideFormats() {
  // The same function name stands twice in a row because each member's pointer type picks its own
  // overload. Null pointers mark a format that is known but not read.
  static const std::vector<OutsideFormat> formats{
      {"DXF", "DXF", &dxf::readDxfFile, &dxf::readDxfFile},
      {"JWC", "JW_CAD", nullptr, nullptr},
      {"SFC", "SXF", &sxf::readSxfFile, &sxf::readSxfFile},
      {"SXF", "SXF", &sxf::readSxfFile, &sxf::readSxfFile},
  };
  return formats;
}

const OutsideFormat* outsideFormatOf(std::string_view fileName) {
  // A shorter name is taken whole, and the dot is not looked at.
  std::string ending(fileName.substr(fileName.size() >= 3 ? fileName.size() - 3 : 0));
  for (auto& c : ending) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& f : outsideFormats())
    if (ending == f.ending) return &f;
  return nullptr;
}

namespace {

// The format of the file's ending; nullptr with the message when there is no reader for it.
const OutsideFormat* formatOf(const std::filesystem::path& path, DrawingRead& refusal) {
  const std::string name = path.filename().string();
  const OutsideFormat* f = outsideFormatOf(name);
  if (!f) refusal.error = refusal.reason = "読込めない種類のファイルです: " + name;
  else if (!f->read) refusal.error = refusal.reason = std::string(f->name) + " 形式のファイルは読込めません。DXF 形式で保存して下さい";
  return f && f->read ? f : nullptr;
}

}  // namespace

DrawingRead readOutsideDrawing(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits,
                               DrawingDetail* detail) {
  // Comes back with only its messages filled in when formatOf() finds no reader.
  DrawingRead refusal;
  const OutsideFormat* f = formatOf(path, refusal);
  return f ? f->read(path, doc, limits, detail) : refusal;
}

DrawingRead readOutsideDrawing(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail,
                               const DrawingLimits& limits) {
  DrawingRead refusal;
  const OutsideFormat* f = formatOf(path, refusal);
  return f ? f->stream(path, sink, detail, limits) : refusal;
}

}  // namespace platform::cad::drawings
