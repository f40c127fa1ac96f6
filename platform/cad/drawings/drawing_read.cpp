/*
 * Reads a drawing file's bytes whole for the format readers, and turns what a finished read passed
 * over into a short Japanese summary. A failed load comes back as a filled DrawingRead that a
 * reader can return as its own result, while an empty optional means the bytes are ready to parse.
 * After the parse, the kinds counted in the result are translated and merged by name for the user,
 * and an element's pen is looked up by its number.
 */
#include "platform/cad/drawings/drawing_read.h"

#include <algorithm>
#include <fstream>

namespace platform::cad::drawings {

std::string passedKindName(std::string_view kind) {
  // Several keys share one name on purpose: leftOut adds their counts, so HATCH 2 and
  // fill_area_style_tiles_feature 1 become "ハッチング 3".
  static const std::pair<const char*, const char*> names[] = {
      // SXF features
      {"spline_feature", "スプライン"}, {"clothoid_feature", "クロソイド"}, {"attribute_feature", "属性"},
      {"drawing_attribute_feature", "図面属性"}, {"externally_defined_symbol_feature", "既定義シンボル"},
      {"linear_dim_feature", "長さ寸法"}, {"curve_dim_feature", "弧長寸法"}, {"angular_dim_feature", "角度寸法"},
      {"radius_dim_feature", "半径寸法"}, {"diameter_dim_feature", "直径寸法"}, {"label_feature", "引出線"},
      {"balloon_feature", "バルーン"}, {"externally_defined_hatch_feature", "ハッチング"},
      {"fill_area_style_colour_feature", "塗りつぶし"}, {"fill_area_style_hatching_feature", "ハッチング"},
      {"fill_area_style_tiles_feature", "ハッチング"},
      // DXF entities
      {"HATCH", "ハッチング"}, {"SOLID", "塗りつぶし"}, {"TRACE", "塗りつぶし"}, {"SPLINE", "スプライン"},
      {"ELLIPSE", "楕円"}, {"DIMENSION", "寸法"}, {"ARC_DIMENSION", "弧長寸法"}, {"LEADER", "引出線"},
      {"MLEADER", "引出線"}, {"MULTILEADER", "引出線"}, {"ATTRIB", "属性"}, {"ATTDEF", "属性"}, {"POINT", "点"},
      {"IMAGE", "画像"}, {"WIPEOUT", "画像"}, {"OLE2FRAME", "画像"}, {"3DFACE", "面"}, {"REGION", "面"},
      {"VIEWPORT", "ビューポート"}, {"RAY", "構築線"}, {"XLINE", "構築線"}, {"MLINE", "多重線"},
      {"TOLERANCE", "幾何公差"}, {"ACAD_TABLE", "表"}, {"3DSOLID", "立体"}, {"BODY", "立体"},
  };
  for (const auto& [k, name] : names)
    if (kind == k) return name;
  return "その他";
}

LeftOut leftOut(const DrawingRead& read, const std::map<std::string, std::size_t>& more) {
  std::map<std::string, std::size_t> byName = more;
  for (const auto& [kind, n] : read.passedKinds) byName[passedKindName(kind)] += n;
  LeftOut out;
  std::vector<std::pair<std::string, std::size_t>> kinds(byName.begin(), byName.end());
  if (read.outOfRange > 0) kinds.emplace_back("範囲外", read.outOfRange);
  // Stable, so equal counts stay in the map's name order, with 範囲外 after them.
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [name, n] : kinds) {
    // The caller's map may hold zero counts.
    if (n == 0) continue;
    out.count += n;
    out.kinds += (out.kinds.empty() ? "" : ", ") + name + " " + std::to_string(n);
  }
  return out;
}

const DrawingSource* DrawingDetail::sourceOf(ElementNo no) const {
  // The binary search needs sources in ascending order of no; a number without an entry gives
  // nullptr.
  const auto it = std::lower_bound(sources.begin(), sources.end(), no,
                                   [](const DrawingSource& s, ElementNo n) { return s.no < n; });
  return it != sources.end() && it->no == no ? &*it : nullptr;
}

namespace {

DrawingRead unreadable(const std::filesystem::path& path, std::string reason) {
  DrawingRead r;
  // Must come before the move below, which empties reason.
  r.error = files::BadFileError(path, {}, reason).what();
  r.reason = std::move(reason);
  return r;
}

}  // namespace

std::optional<DrawingRead> readDrawingBytes(const std::filesystem::path& path, const DrawingLimits& limits, DrawingBytes& bytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return unreadable(path, "ファイルを読めません");
  // Checked before the allocation, so an oversized file costs no memory.
  if (size > limits.maxFileBytes) return unreadable(path, "ファイルが大きすぎます");
  std::ifstream in(path, std::ios::binary);
  bytes.size = static_cast<std::size_t>(size);
  bytes.data.reset(new char[bytes.size]);
  // Also catches a file that did not open or has shrunk since its size was taken.
  if (!in.read(bytes.data.get(), static_cast<std::streamsize>(size)))
    return unreadable(path, "ファイルを読めません");
  return std::nullopt;
}

}  // namespace platform::cad::drawings
