#include "platform/cad/drawings/sxf/sxf_writer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/cad/drawings/sxf/sxf_reader.h"
#include "platform/cad/geom.h"
#include "platform/cad/line_styles.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad::drawings::sxf {

// Named apart from the DXF writer's helpers, which share a unity build with these.
namespace sfc_write {
namespace {

constexpr double kWriterPi = 3.14159265358979323846;
constexpr int kUserColours = 256 - kSxfFirstUserColour + 1;
constexpr int kMarkerDot = 3;
constexpr int kArrowSlash = 10;

std::string fixed(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return std::string(buf) == "-0.000000" ? "0.000000" : buf;
}

// The CP932 bytes of a text, its control characters as blanks. A character without a CP932
// form throws, naming it, its place and the whole text (kind says what the text is).
std::string cp932Of(std::string_view utf8, const char* kind) {
  std::string plain;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t from = pos;
    const char32_t cp = text::nextCodePoint(utf8, pos);
    if (cp < 0x20 || cp == 0x7F) plain += ' ';
    else plain.append(utf8, from, pos - from);
  }
  try {
    return text::utf8ToCp932(plain);
  } catch (const text::UnmappableCharacter& e) {
    throw text::UnmappableCharacter(e.codePoint, e.position, std::string(kind) + "「" + plain + "」の ");
  }
}

// A text argument: \'...\' around the CP932 bytes, so that the reader gives back exactly what
// was written. A backslash is doubled and a quote written \'; where that quote would look like
// the text's end (a blank, comma or bracket after it), the character after it is escaped too.
// A trail byte 0x5C stays as it is.
std::string textArg(std::string_view utf8, const char* kind = "文字列") {
  const std::string bytes = cp932Of(utf8, kind);
  std::string out = "\\'";
  bool afterQuote = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < bytes.size()) {
      out += bytes[i];
      out += bytes[++i];
    } else if (c == '\\' || c == '\'' || (afterQuote && (c == ' ' || c == ',' || c == ')'))) {
      out += '\\';
      out += bytes[i];
    } else {
      out += bytes[i];
    }
    afterQuote = c == '\'';
  }
  return out + "\\'";
}

std::string code(int v) { return "'" + std::to_string(v) + "'"; }
std::string real(double v) { return "'" + fixed(v) + "'"; }

class Writer {
 public:
  Writer(const Document& doc, const SxfNames& names) : doc_(doc), names_(names) {}

  std::string run() {
    collect();
    writeHeader();
    writeTables();
    // A curve definition takes the curves written since the last one as its segments, so the
    // fills (an outline each) come first, before any other curve.
    for (const Element* e : elements_)
      if (e->type == ElementType::Fill) element(*e);
    for (const Element* e : elements_)
      if (e->type != ElementType::Fill) element(*e);
    sheet();
    out_ += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return std::move(out_);
  }

 private:
  void feature(const std::string& name, const std::vector<std::string>& args) {
    out_ += "/*SXF\r\n#" + std::to_string(next_ += 10) + " = " + name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out_ += ',';
      out_ += args[i];
    }
    out_ += ")\r\nSXF*/\r\n";
  }

  void collect() {
    std::set<int> used;
    for (const ElementNo no : doc_.drawOrder()) {
      const Element* e = doc_.element(no);
      if (!e || !e->visible || e->type == ElementType::Group || e->points.empty()) continue;
      if (e->type == ElementType::Dimension && e->points.size() < 3) continue;
      if (e->type == ElementType::Fill && e->points.size() < 3) continue;
      if (e->type == ElementType::Text && e->text.empty()) continue;
      elements_.push_back(e);
      used.insert(e->layer);
      if (const auto r = extentOf(*e)) {
        maxX_ = std::max(maxX_, r->x2 + (e->type == ElementType::Circle || e->type == ElementType::Arc ? e->radius : 0));
        maxY_ = std::max(maxY_, r->y2 + (e->type == ElementType::Circle || e->type == ElementType::Arc ? e->radius : 0));
      }
    }
    // Named layers as they stand, others by number; codes 1, 2, ... in layer order.
    std::set<std::string> taken;
    for (int i = 0; i < kLayerCount; ++i) {
      const Layer& l = doc_.header().layers[static_cast<std::size_t>(i)];
      if (l.name.empty() && !used.count(i)) continue;
      std::string name = l.name.empty() ? "L" + std::to_string(i) : l.name;
      if (taken.count(name)) name += "_" + std::to_string(i);
      taken.insert(name);
      layerNames_.push_back({name, l.visible});
      layerCodes_[i] = static_cast<int>(layerNames_.size());
    }
  }

  void writeHeader() {
    std::string file;
    for (const char c : names_.fileName) file += (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') ? c : '_';
    out_ +=
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
        "FILE_NAME('" + file + "','" + names_.timeStamp +
        "',(''),(''),'SCADEC_API_Ver3.30$$3.1','Dozedod','');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
        "ENDSEC;\r\nDATA;\r\n";
  }

  // The colour code of an RGB value: a pre-defined colour of that value, else a user colour
  // (the nearest one already defined once all codes are taken).
  int colourCode(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    const auto it = colourCodes_.find(rgb);
    if (it != colourCodes_.end()) return it->second;
    int c = 0;
    for (int k = 0; k < kSxfColours && !c; ++k)
      if (sxfColours()[k].rgb == rgb) c = k + 1;
    if (!c && static_cast<int>(userColours_.size()) < kUserColours) {
      userColours_.push_back(rgb);
      c = kSxfFirstUserColour + static_cast<int>(userColours_.size()) - 1;
    }
    if (!c) {
      long best = std::numeric_limits<long>::max();
      for (const auto& [known, k] : colourCodes_) {
        long d = 0;
        for (int shift : {16, 8, 0}) {
          const long a = static_cast<long>((rgb >> shift) & 0xFF), b = static_cast<long>((known >> shift) & 0xFF);
          d += (a - b) * (a - b);
        }
        if (d < best) best = d, c = k;
      }
    }
    colourCodes_[rgb] = c;
    return c;
  }
  // White, the plan's default pen on its black screen, would not show on the white sheet an SXF
  // drawing is shown on: it is written as black, the sheet's ink.
  std::uint32_t rgbOf(const Element& e) const {
    const std::uint32_t rgb = e.type == ElementType::Fill && e.fillRgb >= 0
                                  ? static_cast<std::uint32_t>(e.fillRgb)
                                  : doc_.paletteColor(e.type == ElementType::Text ? e.attr.textColor : e.attr.lineColor);
    return (rgb & 0xFFFFFF) == 0xFFFFFF ? 0x000000 : rgb;
  }

  // Our line types 2-7 as the pre-defined ones of their look; the others with a pattern as user
  // line types (codes from 17), the rest solid.
  static int predefinedType(int type) {
    switch (type) {
      case 2: return 7;  // dotted
      case 3: return 2;  // dashed
      case 4: return 3;  // dashed spaced
      case 5: return 8;  // chain
      case 6: return 9;  // chain double dash
      case 7: return 4;  // long dashed dotted (centre line)
      default: return 0;
    }
  }
  int typeCode(int type) const {
    if (const int p = predefinedType(type)) return p;
    const auto it = userTypes_.find(type);
    return it != userTypes_.end() ? it->second : 1;
  }
  // The width nearest the pen's (0.15 mm a step), the wider of two as near.
  static int widthCode(int width) {
    const double mm = std::max(1, static_cast<int>(width)) * 0.15;
    int best = 1;
    for (int k = 1; k <= kSxfWidths; ++k)
      if (std::fabs(sxfWidths()[k - 1] - mm) <= std::fabs(sxfWidths()[best - 1] - mm) + 1e-9) best = k;
    return best;
  }

  void writeTables() {
    for (const Element* e : elements_) colourCode(rgbOf(*e));
    for (const auto& [rgb, c] : colourCodes_)
      if (c <= kSxfColours) feature("pre_defined_colour_feature", {textArg(sxfColours()[c - 1].name)});
    for (const std::uint32_t rgb : userColours_)
      feature("user_defined_colour_feature", {code(static_cast<int>(rgb >> 16)), code(static_cast<int>((rgb >> 8) & 0xFF)),
                                              code(static_cast<int>(rgb & 0xFF))});
    std::set<int> types;
    for (const Element* e : elements_) types.insert(e->attr.lineType);
    std::set<int> predefined{1};
    for (const int t : types) {
      if (const int p = predefinedType(t)) {
        predefined.insert(p);
        continue;
      }
      if (t < 0 || t >= kLineTypeCount || lineStyle(t).pattern.empty() || userTypes_.size() >= 16) continue;
      userTypes_[t] = kSxfFirstUserLineType + static_cast<int>(userTypes_.size());
    }
    for (const int p : predefined) feature("pre_defined_font_feature", {textArg(sxfLineTypes()[p - 1])});
    for (const auto& [t, c] : userTypes_) {
      const LineStyle& s = lineStyle(t);
      std::string pitch = "'(";
      for (std::size_t k = 0; k < s.pattern.size(); ++k) pitch += (k ? "," : "") + fixed(s.pattern[k]);
      feature("user_defined_font_feature", {textArg(s.name), code(static_cast<int>(s.pattern.size())), pitch + ")'"});
    }
    std::set<int> widths{1};
    for (const Element* e : elements_) widths.insert(widthCode(e->attr.lineWidth));
    for (const int w : widths) feature("width_feature", {real(sxfWidths()[w - 1])});
    feature("text_font_feature", {textArg("ゴシック")});
    for (const auto& [name, visible] : layerNames_) feature("layer_feature", {textArg(name, "画層名"), code(visible ? 1 : 0)});
  }

  std::vector<std::string> pen(const Element& e) {
    return {code(layerCode(e)), code(colourCode(rgbOf(e))), code(typeCode(e.attr.lineType)), code(widthCode(e.attr.lineWidth))};
  }
  int layerCode(const Element& e) const {
    const auto it = layerCodes_.find(e.layer);
    return it != layerCodes_.end() ? it->second : 0;
  }
  static std::string list(const std::vector<Point>& points, bool x, bool close) {
    std::string s = "'(";
    for (std::size_t i = 0; i < points.size(); ++i) s += (i ? "," : "") + fixed(x ? points[i].x : points[i].y);
    if (close) s += "," + fixed(x ? points.front().x : points.front().y);
    return s + ")'";
  }
  static std::size_t bytesOf(const std::string& s) { return cp932Of(s, "文字列").size(); }
  std::vector<std::string> textArgs(const Element& e, const std::string& s, Point at, int position, double angle) {
    const double h = e.attr.textHeight > 0 ? e.attr.textHeight : 1;
    const double w = (e.attr.textWidth > 0 ? e.attr.textWidth : h) / 2 * static_cast<double>(bytesOf(s));
    return {code(1), textArg(s), real(at.x), real(at.y), real(h), real(w), real(0), real(angle), real(0),
            code(std::clamp(position, 0, 8) + 1), code(1)};
  }

  void element(const Element& e) {
    auto args = pen(e);
    auto add = [&](std::initializer_list<std::string> more) { args.insert(args.end(), more); };
    switch (e.type) {
      case ElementType::Point:
        feature("point_marker_feature", {args[0], args[1], real(e.points[0].x), real(e.points[0].y), code(kMarkerDot),
                                         real(0), real(1)});
        break;
      case ElementType::Line:
        if (e.points.size() < 2) break;
        add({real(e.points[0].x), real(e.points[0].y), real(e.points[1].x), real(e.points[1].y)});
        feature("line_feature", args);
        break;
      case ElementType::Circle:
        add({real(e.points[0].x), real(e.points[0].y), real(e.radius)});
        feature("circle_feature", args);
        break;
      case ElementType::Arc:
        add({real(e.points[0].x), real(e.points[0].y), real(e.radius), code(0), real(e.startAngle), real(e.endAngle)});
        feature("arc_feature", args);
        break;
      case ElementType::Polygon: {
        if (e.points.size() < 2) break;
        // A closed polyline ends where it starts.
        const bool close = e.closed && e.points.size() >= 3;
        add({code(static_cast<int>(e.points.size() + (close ? 1 : 0))), list(e.points, true, close), list(e.points, false, close)});
        feature("polyline_feature", args);
        break;
      }
      case ElementType::Fill: {
        // The area's outline, unseen, as the curve the fill refers to.
        feature("polyline_feature", {args[0], args[1], args[2], args[3], code(static_cast<int>(e.points.size() + 1)),
                                     list(e.points, true, true), list(e.points, false, true)});
        feature("composite_curve_org_feature", {args[1], args[2], args[3], code(0)});
        feature("fill_area_style_colour_feature", {args[0], args[1], code(++curves_), code(0), "'()'"});
        break;
      }
      case ElementType::Text: {
        std::vector<std::string> t{args[0], args[1]};
        const auto rest = textArgs(e, e.text, e.points[0], e.attr.textPosition, e.attr.textAngle);
        t.insert(t.end(), rest.begin(), rest.end());
        feature("text_string_feature", t);
        break;
      }
      case ElementType::Dimension:
        dimension(e, args);
        break;
      default:
        break;
    }
  }

  // An aligned dimension: its line, two extension lines from the measured points, slashes at
  // both ends and the length (or its own text) over the middle.
  void dimension(const Element& e, std::vector<std::string> args) {
    const Point a = e.points[0], b = e.points[1], on = e.points[2];
    const double len = geom::dist(a, b);
    if (!(len > 0)) return;
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const double off = (on.x - a.x) * -uy + (on.y - a.y) * ux;
    const Point da{a.x - uy * off, a.y + ux * off}, db{b.x - uy * off, b.y + ux * off};
    const Point mid{(da.x + db.x) / 2, (da.y + db.y) / 2};
    double angle = std::atan2(uy, ux) * 180 / kWriterPi;
    if (angle > 90 || angle <= -90) angle += 180;
    if (angle < 0) angle += 360;
    const std::string label = e.text.empty() ? std::to_string(static_cast<long long>(std::llround(len))) : e.text;
    auto add = [&](std::initializer_list<std::string> more) { args.insert(args.end(), more); };
    add({real(da.x), real(da.y), real(db.x), real(db.y)});
    add({code(1), real(a.x), real(a.y), real(a.x), real(a.y), real(da.x), real(da.y)});
    add({code(1), real(b.x), real(b.y), real(b.x), real(b.y), real(db.x), real(db.y)});
    add({code(kArrowSlash), code(1), real(da.x), real(da.y), real(1)});
    add({code(kArrowSlash), code(1), real(db.x), real(db.y), real(1)});
    add({code(1)});
    const auto text = textArgs(e, label, mid, 1, angle);
    args.insert(args.end(), text.begin(), text.end());
    feature("linear_dim_feature", args);
  }

  void sheet() {
    const int w = std::max(1, static_cast<int>(std::min(std::ceil(maxX_), 1e9)));
    const int h = std::max(1, static_cast<int>(std::min(std::ceil(maxY_), 1e9)));
    feature("drawing_sheet_feature", {textArg("図面"), code(9), code(1), code(w), code(h)});
  }

  const Document& doc_;
  const SxfNames& names_;
  std::string out_;
  int next_ = 0, curves_ = 0;
  std::vector<const Element*> elements_;
  std::vector<std::pair<std::string, bool>> layerNames_;
  std::map<int, int> layerCodes_;
  std::map<std::uint32_t, int> colourCodes_;
  std::vector<std::uint32_t> userColours_;
  std::map<int, int> userTypes_;
  double maxX_ = 0, maxY_ = 0;
};

std::string now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

}  // namespace
}  // namespace sfc_write

std::string sxfText(const Document& doc, const SxfNames& names) { return sfc_write::Writer(doc, names).run(); }

bool saveSxfFile(const Document& doc, const std::filesystem::path& path, std::string* error) {
  std::string text;
  try {
    text = sxfText(doc, {path.filename().string(), sfc_write::now()});
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return files::writeFileWhole(path, text, error);
}

}  // namespace platform::cad::drawings::sxf
