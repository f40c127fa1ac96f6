#pragma once
// Loading an outside drawing into the current storey's reference layer. The file is read into a
// scratch document first and only then put in place of the storey's old drawing in one change,
// so a file that cannot be read or copied leaves the reference drawing as it was. Every
// element keeps its source layer's name at text slot 0 of its user area ("OUT_LAY<n>" for a
// layer without a name), takes the reference palette entry of its colour (the nearest by RGB
// when none is equal) and the line type and width nearest to the file's. Polylines arrive as
// lines, closed only where the file closed them. Broken lines are joined afterwards.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/reference/ref_join.h"
#include "platform/cad/drawings/drawing_read.h"

namespace planeditor::model::reference {

inline constexpr const char* kImportFailed = "参照図面読込に失敗しました。再度お試し下さい";
inline constexpr const char* kImportDone = "参照図面読込が終了しました";

// The palette entry 1-16 of the colour: the first equal one, else the nearest by RGB distance;
// never one of the background's colour, where a line would not show: a colour equal to the
// background (black on the default black) is taken as its inverse (white).
int nearestRefColor(const platform::cad::Document& ref, std::uint32_t rgb);
// The drawing's line type (0-11) for a line type name of the file.
int refLineType(const std::string& name);
// The drawing's line width for a weight in 1/100 mm (negative: the file's default).
int refLineWidth(int weight);

struct CopyCounts {
  std::size_t copied = 0;   // elements made on the reference layer
  std::size_t leftOut = 0;  // scratch elements of kinds the reference drawing does not take
  std::map<std::string, std::size_t> leftOutKinds;  // those by their Japanese name ("塗りつぶし")
};

// Copies every element of the scratch document onto the layer of ref, as the import does.
// The same conversion handing each element (numbered and layered by the caller) to sink.
CopyCounts convertRefElements(const platform::cad::Document& scratch, const platform::cad::drawings::DrawingDetail& detail,
                              const platform::cad::Document& ref, int layer,
                              const std::function<bool(platform::cad::Element&&)>& sink, StatusWindow* status = nullptr);
CopyCounts copyRefElements(const platform::cad::Document& scratch, const platform::cad::drawings::DrawingDetail& detail,
                           platform::cad::Document& ref, int layer, StatusWindow* status = nullptr);

struct ImportOutcome {
  std::optional<std::string> error;  // the reason of a failure; the drawing is unchanged
  CopyCounts copy;
  platform::cad::drawings::DrawingRead read;  // what the reader passed over
  JoinCounts join;
  // The message of the end: kImportDone and what was left out, named in Japanese ("読込まなかった
  // 要素: 3 (塗りつぶし 2, スプライン 1)"), or kImportFailed and the reason.
  std::string message() const;
};

// Reads the file into the current storey's reference layer, replacing what the layer held;
// the other storeys' layers keep theirs.
ImportOutcome importOutsideDrawing(EditorContext& context, const std::filesystem::path& file,
                                   const platform::cad::drawings::DrawingLimits& limits = {});

}  // namespace planeditor::model::reference
