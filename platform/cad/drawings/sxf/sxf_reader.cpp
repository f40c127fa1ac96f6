#include "platform/cad/drawings/sxf/sxf_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad::drawings::sxf {

const SxfColour* sxfColours() {
  static const SxfColour colours[kSxfColours] = {
      {"black", 0x000000},      {"red", 0xFF0000},       {"green", 0x00FF00},      {"blue", 0x0000FF},
      {"yellow", 0xFFFF00},     {"magenta", 0xFF00FF},   {"cyan", 0x00FFFF},       {"white", 0xFFFFFF},
      {"deeppink", 0xC00080},   {"brown", 0xC08040},     {"orange", 0xFF8000},     {"lightgreen", 0x80C080},
      {"lightblue", 0x0080FF},  {"lavender", 0x8040FF},  {"lightgray", 0xC0C0C0},  {"darkgray", 0x808080},
  };
  return colours;
}

const char* const* sxfLineTypes() {
  static const char* const types[kSxfLineTypes] = {
      "continuous",           "dashed",
      "dashed spaced",        "long dashed dotted",
      "long dashed double-dotted", "long dashed triplicate-dotted",
      "dotted",               "chain",
      "chain double dash",    "dashed dotted",
      "double-dashed dotted", "dashed double-dotted",
      "double-dashed double-dotted", "dashed triplicate-dotted",
      "double-dashed triplicate-dotted",
  };
  return types;
}

const double* sxfWidths() {
  static const double widths[kSxfWidths] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
  return widths;
}

// Named apart from the DXF reader's helpers, which share a unity build with these.
namespace sfc_read {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFarthest = 1e9;
constexpr int kMaxCode = 256;  // layers and colours of one file

// Why the file is refused and the line it stopped at; the file is named by the caller.
struct Damaged : files::BadFileError {
  explicit Damaged(std::string reason, files::FilePlace place = {}) : BadFileError({}, std::move(place), std::move(reason)) {}
};

files::FilePlace at(std::size_t line) { return files::FilePlace::line(line); }

// One argument: the bytes between its quotes; text when written \'...\' (still escaped).
struct Arg {
  std::string_view raw;
  bool text = false;
};

// A 2D placement: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point map(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Point turn(Point v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  double det() const { return a * d - b * c; }
  // this after inner
  Affine after(const Affine& i) const {
    return {a * i.a + b * i.c, a * i.b + b * i.d, c * i.a + d * i.c, c * i.b + d * i.d, a * i.tx + b * i.ty + tx,
            c * i.tx + d * i.ty + ty};
  }
};

// The pen codes of an element as the file gave them.
struct Codes {
  int layer = 0, colour = 0, type = 0, width = 0, font = 0;
};

// An element of the sheet or of a sub-figure, or a sub-figure placed there.
struct Item {
  Element element;
  Codes codes;
  int figure = -1;  // a placement of figures_[figure]
  Affine place;
};

struct Figure {
  std::string name;
  int flag = 1;
  std::vector<Item> items;
};

bool leadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class Reader {
 public:
  Reader(std::string_view text, const DrawingLimits& limits, DrawingRead& result, DrawingDetail* detail)
      : text_(text), limits_(limits), result_(result), detail_(detail) {}

  // Reads the whole file; then emit() hands out its elements.
  void read() {
    std::size_t pos = 0;
    while (pos < text_.size() && (text_[pos] == ' ' || text_[pos] == '\t' || text_[pos] == '\r' || text_[pos] == '\n'))
      ++pos;
    if (text_.substr(pos, 13) != "ISO-10303-21;") throw Damaged("SXF ファイルではありません");
    const std::size_t data = text_.find("DATA;", pos);
    if (data == std::string_view::npos) throw Damaged("ファイルが途中で終わっています (DATA がありません)");
    pos = data + 5;
    // Room for about as many elements as a file of this size holds, so that it is not moved.
    pending_.reserve(std::min<std::size_t>(text_.size() / 100, std::min<std::size_t>(limits_.maxElements, 1u << 20)));
    for (;;) {
      const std::size_t open = text_.find("/*SXF", pos);
      if (open == std::string_view::npos) break;
      pos = feature(open + 5);
    }
    if (text_.find("END-ISO-10303-21;", pos) == std::string_view::npos)
      throw Damaged("ファイルが途中で終わっています", at(lineOf(text_.size())));
  }

  template <class Out>
  void emit(Out&& out) {
    countAhead();
    if (detail_) {
      detail_->layers.clear();
      detail_->lineTypes.clear();
      detail_->sources.clear();
      detail_->fonts = fonts_;
      detail_->textFonts.clear();
      for (const auto& l : layers_) detail_->layers.push_back(l);
    }
    // The sheet's own elements are handed on once: moved, not copied.
    for (Item& item : pending_) {
      if (item.figure >= 0) place(item, Affine{}, 0, out);
      else hand(std::move(item.element), item.codes, out);
    }
  }

 private:
  // What the placements will make, counted before anything is made, so that a file refused for
  // its size or its depth costs no room: for each figure the visits a placement of it makes (the
  // placement and every item below it), the elements it adds and how deep its placements nest.
  // Figures place only figures defined before them.
  void countAhead() const {
    struct Size {
      std::size_t visits = 0, elements = 0;
      int depth = 0;
    };
    const std::size_t cap = limits_.maxElements + 1;  // counting stops there
    const auto sum = [cap](std::size_t a, std::size_t b) { return std::min(cap, a + b); };
    std::vector<Size> sizes(figures_.size());
    const auto measure = [&](const std::vector<Item>& items, bool top) {
      Size s;
      for (const Item& i : items) {
        if (i.figure < 0) {
          s.elements = sum(s.elements, 1);
          if (!top) s.visits = sum(s.visits, 1);
          continue;
        }
        const Size& in = sizes[static_cast<std::size_t>(i.figure)];
        s.visits = sum(s.visits, sum(1, in.visits));
        s.elements = sum(s.elements, in.elements);
        s.depth = std::max(s.depth, 1 + in.depth);
      }
      return s;
    };
    for (std::size_t f = 0; f < figures_.size(); ++f) sizes[f] = measure(figures_[f].items, false);
    const Size sheet = measure(pending_, true);
    if (sheet.depth > limits_.maxBlockDepth) throw Damaged("部分図の入れ子が深すぎます");
    if (sheet.visits > limits_.maxElements || sheet.elements > limits_.maxElements) throw Damaged("図形が多すぎます");
  }

  // --- the text ---------------------------------------------------------------------------

  // Lines are counted only for a message.
  std::size_t lineOf(std::size_t pos) const {
    return 1 + static_cast<std::size_t>(std::count(text_.data(), text_.data() + pos, '\n'));
  }
  [[noreturn]] void cut() { throw Damaged("ファイルが途中で終わっています", at(lineOf(text_.size()))); }
  [[noreturn]] void malformed(std::size_t pos) { throw Damaged("フィーチャの書式が不正です", at(lineOf(pos))); }

  std::size_t skipSpace(std::size_t p) const {
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\r' || text_[p] == '\n')) ++p;
    return p;
  }

  // One feature comment from just after "/*SXF"; the position after its end. The comments of
  // version 3 ("/*SXF3", "/*SXF3.1") end with their own marker ("SXF3*/", "SXF3.1*/").
  std::size_t feature(std::size_t p) {
    if (text_.compare(p, 3, "3.1") == 0) {
      close_ = "SXF3.1*/";
      p += 3;
    } else if (p < text_.size() && text_[p] == '3') {
      close_ = "SXF3*/";
      ++p;
    } else {
      close_ = "SXF*/";
    }
    p = skipSpace(p);
    if (p >= text_.size()) cut();
    if (text_[p] != '#') malformed(p);
    ++p;
    const std::size_t digits = p;
    while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') ++p;
    if (p == digits) p >= text_.size() ? cut() : malformed(p);
    p = skipSpace(p);
    if (p >= text_.size()) cut();
    if (text_[p] != '=') malformed(p);
    p = skipSpace(p + 1);
    const std::size_t nameAt = p;
    while (p < text_.size() && ((text_[p] >= 'a' && text_[p] <= 'z') || (text_[p] >= 'A' && text_[p] <= 'Z') ||
                                (text_[p] >= '0' && text_[p] <= '9') || text_[p] == '_'))
      ++p;
    if (p >= text_.size()) cut();
    if (p == nameAt || text_[p] != '(') malformed(p);
    name_ = text_.substr(nameAt, p - nameAt);
    // Names are lower case; another spelling is folded once, into room of its own.
    if (std::any_of(name_.begin(), name_.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      folded_.assign(name_);
      for (auto& c : folded_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      name_ = folded_;
    }
    featureAt_ = nameAt;
    p = arguments(p + 1);
    p = skipSpace(p);
    if (p + close_.size() > text_.size()) cut();
    if (text_.compare(p, close_.size(), close_) != 0) malformed(p);
    take();
    return p + close_.size();
  }

  // The arguments from just after "("; the position after ")".
  std::size_t arguments(std::size_t p) {
    args_.clear();
    p = skipSpace(p);
    if (p < text_.size() && text_[p] == ')') return p + 1;
    for (;;) {
      p = skipSpace(p);
      if (p >= text_.size()) cut();
      if (text_[p] == '\\' && p + 1 < text_.size() && text_[p + 1] == '\'') {
        // A text: \'...\', CP932 (a trail byte may be a backslash), \\ a backslash.
        const std::size_t from = p + 2;
        std::size_t q = from;
        for (;;) {
          if (q >= text_.size()) cut();
          // A text is one value: as long as the DXF reader lets a value be, so that a file of one
          // endless text costs no room.
          if (q - from > limits_.maxValueBytes) throw Damaged("値が長すぎます", where());
          const auto c = static_cast<unsigned char>(text_[q]);
          if (leadByte(c)) {
            q += 2;
            continue;
          }
          if (c == '\\' && q + 1 < text_.size()) {
            if (text_[q + 1] == '\\') {
              q += 2;
              continue;
            }
            if (text_[q + 1] == '\'') {
              // The text's end when the next argument or the feature's end follows, else a quote.
              const std::size_t next = skipSpace(q + 2);
              if (next >= text_.size()) cut();
              if (text_[next] == ',') {
                const std::size_t arg = skipSpace(next + 1);
                if (arg < text_.size() && (text_[arg] == '\'' || text_[arg] == '\\')) break;
              } else if (text_[next] == ')' && text_.compare(skipSpace(next + 1), close_.size(), close_) == 0) {
                break;
              }
              q += 2;
              continue;
            }
          }
          if (c == '\n') malformed(q);
          ++q;
        }
        args_.push_back({text_.substr(from, q - from), true});
        p = q + 2;
      } else if (text_[p] == '\'') {
        const void* close = std::memchr(text_.data() + p + 1, '\'', text_.size() - p - 1);
        if (!close) cut();
        const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(close) - text_.data());
        // A number or a code is one value; a list of coordinates holds one per point.
        const std::string_view raw = text_.substr(p + 1, q - p - 1);
        if (raw.size() > limits_.maxValueBytes && trim(raw).substr(0, 1) != "(") throw Damaged("値が長すぎます", where());
        args_.push_back({raw, false});
        p = q + 1;
      } else {
        malformed(p);
      }
      p = skipSpace(p);
      if (p >= text_.size()) cut();
      if (text_[p] == ')') return p + 1;
      if (text_[p] != ',') malformed(p);
      ++p;
    }
  }

  // --- argument values --------------------------------------------------------------------

  files::FilePlace where() const { return files::FilePlace::line(lineOf(featureAt_), std::string(name_)); }
  [[noreturn]] void badNumber(std::string_view v) {
    throw Damaged("数値が不正です: " + text::visibleText(v.substr(0, 40)), where());
  }
  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }
  // "-12.345678", the form nearly every number of a file has: its digits as one whole number
  // (exact up to 15 of them) over the exact power of ten, the one rounding from_chars makes too.
  static bool shortDecimal(std::string_view v, double& out) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool minus = !v.empty() && v[0] == '-';
    i += minus;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < v.size(); ++i) {
      const char c = v[i];
      if (c >= '0' && c <= '9') {
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++count;
        if (decimals >= 0) ++decimals;
      } else if (c == '.' && decimals < 0) {
        decimals = 0;
      } else {
        return false;
      }
    }
    if (count == 0 || count > 15 || decimals == 0) return false;
    const double d = static_cast<double>(digits) / kTens[decimals < 0 ? 0 : decimals];
    out = minus ? -d : d;
    return true;
  }
  double number(std::string_view v) {
    v = trim(v);
    double d = 0;
    if (shortDecimal(v, d)) return d;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) badNumber(v);
    return d;
  }
  double real(std::size_t i) { return number(args_[i].raw); }
  // An angle in degrees; one beyond 1e9 brought within a turn, so that it stays a number in
  // radians (1e308 degrees times pi is none).
  double degrees(std::size_t i) {
    const double a = real(i);
    return std::fabs(a) < kFarthest ? a : std::fmod(a, 360.0);
  }
  // A whole number from lo to hi ("3", also "3.0").
  int integer(std::size_t i, int lo, int hi) {
    std::string_view v = trim(args_[i].raw);
    if (const std::size_t dot = v.find('.'); dot != std::string_view::npos) {
      if (v.find_first_not_of('0', dot + 1) != std::string_view::npos) badNumber(v);
      v = v.substr(0, dot);
    }
    long long n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) badNumber(v);
    if (n < lo || n > hi)
      throw Damaged("値が範囲外です: " + text::visibleText(v.substr(0, 40)), where());
    return static_cast<int>(n);
  }
  // A text argument as UTF-8.
  std::string textOf(std::size_t i) {
    const std::string_view raw = args_[i].raw;
    std::string bytes;
    bytes.reserve(raw.size());
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const auto c = static_cast<unsigned char>(raw[k]);
      if (leadByte(c) && k + 1 < raw.size()) {
        bytes += raw[k];
        bytes += raw[++k];
      } else if (args_[i].text && c == '\\' && k + 1 < raw.size() && (raw[k + 1] == '\\' || raw[k + 1] == '\'')) {
        bytes += raw[++k];
        // A blank, comma or bracket escaped after a quote, which would otherwise end the text.
        if (raw[k] == '\'' && k + 2 < raw.size() && raw[k + 1] == '\\' &&
            (raw[k + 2] == ' ' || raw[k + 2] == ',' || raw[k + 2] == ')')) {
          bytes += raw[k + 2];
          k += 2;
        }
      } else {
        bytes += raw[k];
      }
    }
    textBytes_ = bytes.size();
    try {
      return text::cp932ToUtf8(bytes);
    } catch (const text::TextEncodingError&) {
      throw Damaged("文字列が Shift-JIS ではありません", where());
    }
  }
  // A list '(v1,v2,...)' of n numbers.
  void list(std::size_t i, std::size_t n, std::vector<double>& out) {
    std::string_view v = trim(args_[i].raw);
    if (v.size() < 2 || v.front() != '(' || v.back() != ')') badNumber(v);
    v = v.substr(1, v.size() - 2);
    out.clear();
    while (!v.empty()) {
      const std::size_t comma = v.find(',');
      if (out.size() >= n) break;
      out.push_back(number(v.substr(0, comma)));
      if (comma == std::string_view::npos) v = {};
      else v.remove_prefix(comma + 1);
    }
    if (out.size() != n || !v.empty())
      throw Damaged("座標の数が点の数と違います", where());
  }
  void expect(std::size_t n) {
    if (args_.size() != n)
      throw Damaged("引数の数が違います: " + std::string(name_) + " (" + std::to_string(args_.size()) + " 個、" + std::to_string(n) +
                    " 個のはず)", at(lineOf(featureAt_)));
  }
  Codes pen(bool withType) {
    Codes c;
    c.layer = integer(0, 0, kMaxCode);
    c.colour = integer(1, 0, kMaxCode);
    if (withType) {
      c.type = integer(2, 0, 32);
      c.width = integer(3, 0, 16);
    }
    return c;
  }

  // --- the features -----------------------------------------------------------------------

  void take() {
    const std::string_view n = name_;
    Item item;
    Element& e = item.element;
    if (n == "line_feature") {
      expect(8);
      item.codes = pen(true);
      e.type = ElementType::Line;
      e.points = {{real(4), real(5)}, {real(6), real(7)}};
    } else if (n == "polyline_feature") {
      expect(7);
      item.codes = pen(true);
      const int count = integer(4, 2, static_cast<int>(std::min<std::size_t>(limits_.maxVertices, 1u << 30)));
      list(5, static_cast<std::size_t>(count), xs_);
      list(6, static_cast<std::size_t>(count), ys_);
      e.type = ElementType::Polygon;
      e.points.reserve(xs_.size());
      for (std::size_t k = 0; k < xs_.size(); ++k) e.points.push_back({xs_[k], ys_[k]});
      // A polyline that ends where it starts is closed.
      if (e.points.size() >= 4 && e.points.front() == e.points.back()) {
        e.points.pop_back();
        e.closed = true;
      }
    } else if (n == "circle_feature") {
      expect(7);
      item.codes = pen(true);
      e.type = ElementType::Circle;
      e.points = {{real(4), real(5)}};
      e.radius = real(6);
      if (!(e.radius > 0)) return;
    } else if (n == "arc_feature") {
      expect(10);
      item.codes = pen(true);
      e.type = ElementType::Arc;
      e.points = {{real(4), real(5)}};
      e.radius = real(6);
      const bool clockwise = integer(7, 0, 1) == 1;
      const double a0 = degrees(8), a1 = degrees(9);
      e.startAngle = clockwise ? a1 : a0;
      e.endAngle = clockwise ? a0 : a1;
      if (!(e.radius > 0)) return;
    } else if (n == "ellipse_feature" || n == "ellipse_arc_feature") {
      const bool arc = n == "ellipse_arc_feature";
      expect(arc ? 12 : 9);
      item.codes = pen(true);
      const Point c{real(4), real(5)};
      const double rx = real(6), ry = real(7);
      const bool clockwise = arc && integer(8, 0, 1) == 1;
      const double turn = degrees(arc ? 9 : 8) * kPi / 180;
      double from = 0, sweep = 2 * kPi;
      if (arc) {
        from = degrees(10) * kPi / 180;
        double to = degrees(11) * kPi / 180;
        sweep = std::fmod(clockwise ? from - to : to - from, 2 * kPi);
        if (sweep <= 0) sweep += 2 * kPi;
        if (clockwise) sweep = -sweep;
      }
      if (!(rx > 0) || !(ry > 0)) return;
      outline(e, c, rx, ry, turn, from, sweep, !arc);
    } else if (n == "text_string_feature") {
      expect(13);
      item.codes = pen(false);
      item.codes.font = integer(2, 0, kMaxCode);
      e.type = ElementType::Text;
      e.text = textOf(3);
      e.points = {{real(4), real(5)}};
      const double h = real(6), w = real(7);
      e.attr.textHeight = h > 0 ? h : 2.5;
      const std::size_t units = textBytes_;
      e.attr.textWidth = w > 0 && units > 0 ? 2 * w / static_cast<double>(units) : e.attr.textHeight;
      e.attr.textAngle = degrees(9);
      e.attr.textPosition = static_cast<std::int16_t>(integer(11, 1, 9) - 1);
      if (e.text.empty()) return;
    } else if (n == "point_marker_feature") {
      expect(7);
      item.codes = pen(false);
      e.type = ElementType::Point;
      e.points = {{real(2), real(3)}};
    } else if (n == "sfig_org_feature") {
      expect(2);
      Figure f;
      f.name = textOf(0);
      f.flag = integer(1, 1, 4);
      f.items = std::move(pending_);
      pending_.clear();
      defined_ = 0;
      figureIndex_[f.name] = static_cast<int>(figures_.size());
      figures_.push_back(std::move(f));
      return;
    } else if (n == "sfig_locate_feature") {
      expect(7);
      integer(0, 0, kMaxCode);
      const std::string name = textOf(1);
      const auto it = figureIndex_.find(name);
      if (it == figureIndex_.end()) throw Damaged("部分図が定義されていません: " + text::visibleText(name), at(lineOf(featureAt_)));
      item.figure = it->second;
      const double x = real(2), y = real(3), turn = degrees(4), sx = real(5), sy = real(6);
      const int flag = figures_[static_cast<std::size_t>(it->second)].flag;
      if (flag != 3) {  // a drawing group is drawn where it was drawn
        double cs = std::cos(turn * kPi / 180), sn = std::sin(turn * kPi / 180);
        // Quarter turns exactly, so that upright lines stay upright.
        if (const double q = turn / 90; q == std::floor(q)) {
          const int k = static_cast<int>(std::fmod(q, 4.0) + 4) % 4;
          cs = k == 0 ? 1 : k == 2 ? -1 : 0;
          sn = k == 1 ? 1 : k == 3 ? -1 : 0;
        }
        item.place = {cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
        if (flag == 2) item.place = item.place.after({0, 1, 1, 0, 0, 0});  // survey axes: x north
      }
    } else if (n == "layer_feature") {
      expect(2);
      if (layers_.size() >= std::min<std::size_t>(limits_.maxLayers, kMaxCode)) throw Damaged("画層が多すぎます", at(lineOf(featureAt_)));
      layers_.push_back(textOf(0));
      integer(1, 0, 1);
      return;
    } else if (n == "pre_defined_colour_feature") {
      expect(1);
      const std::string c = textOf(0);
      for (int k = 0; k < kSxfColours; ++k)
        if (c == sxfColours()[k].name) return;
      throw Damaged("既定義色の名前が不正です: " + text::visibleText(c), at(lineOf(featureAt_)));
    } else if (n == "user_defined_colour_feature") {
      expect(3);
      if (userColours_.size() >= kMaxCode - kSxfColours) throw Damaged("色が多すぎます", at(lineOf(featureAt_)));
      userColours_.push_back(static_cast<std::uint32_t>(integer(0, 0, 255) << 16 | integer(1, 0, 255) << 8 | integer(2, 0, 255)));
      return;
    } else if (n == "pre_defined_font_feature") {
      expect(1);
      const std::string t = textOf(0);
      for (int k = 0; k < kSxfLineTypes; ++k)
        if (t == sxfLineTypes()[k]) return;
      throw Damaged("既定義線種の名前が不正です: " + text::visibleText(t), at(lineOf(featureAt_)));
    } else if (n == "user_defined_font_feature") {
      expect(3);
      if (userTypes_.size() >= 16) throw Damaged("線種が多すぎます", at(lineOf(featureAt_)));
      userTypes_.push_back(textOf(0));
      list(2, static_cast<std::size_t>(integer(1, 1, 64)), xs_);
      return;
    } else if (n == "width_feature") {
      expect(1);
      const double w = real(0);
      for (int k = 0; k < kSxfWidths; ++k)
        if (std::fabs(w - sxfWidths()[k]) < 1e-6) return;  // a pre-defined width takes no code
      if (userWidths_.size() >= 6) throw Damaged("線幅が多すぎます", at(lineOf(featureAt_)));
      userWidths_.push_back(w);
      return;
    } else if (n == "text_font_feature") {
      expect(1);
      if (fonts_.size() >= kMaxCode) throw Damaged("文字フォントが多すぎます", at(lineOf(featureAt_)));
      fonts_.push_back(textOf(0));
      return;
    } else if (n == "composite_curve_org_feature") {
      // The curves since the last definition (of a sub-figure or a curve) are its segments. A
      // shown curve draws them in its own pen; a hidden one is only the outline of a fill.
      expect(4);
      const int colour = integer(0, 0, kMaxCode), type = integer(1, 0, 32), width = integer(2, 0, 16);
      const bool shown = integer(3, 0, 1) == 1;
      const auto member = [](const Item& i) {
        const ElementType t = i.element.type;
        return i.figure < 0 && (t == ElementType::Line || t == ElementType::Arc || t == ElementType::Polygon);
      };
      const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(std::min(defined_, pending_.size()));
      if (curves_.size() >= limits_.maxElements) throw Damaged("図形が多すぎます");
      curves_.emplace_back();
      std::vector<Point>& outline = curves_.back();
      for (auto i = first; i != pending_.end(); ++i)
        if (member(*i)) chain(i->element, outline);
      if (outline.size() > 1 && outline.back() == outline.front()) outline.pop_back();  // a fill closes itself
      if (shown) {
        for (auto i = first; i != pending_.end(); ++i)
          if (member(*i)) i->codes.colour = colour, i->codes.type = type, i->codes.width = width;
      } else {
        pending_.erase(std::remove_if(first, pending_.end(), member), pending_.end());
      }
      defined_ = pending_.size();
      return;
    } else if (n == "fill_area_style_colour_feature") {
      // A fill inside a curve (by its number in the file, from 1) less the curves of its holes.
      expect(5);
      item.codes = pen(false);
      const int outer = integer(2, 0, std::numeric_limits<int>::max());
      const int holes = integer(3, 0, static_cast<int>(std::min<std::size_t>(limits_.maxVertices, 1u << 20)));
      list(4, static_cast<std::size_t>(holes), xs_);
      const auto curveOf = [&](double id) -> const std::vector<Point>* {
        if (!(id >= 1 && id <= static_cast<double>(curves_.size())) || id != std::floor(id)) return nullptr;
        const auto& c = curves_[static_cast<std::size_t>(id) - 1];
        return c.size() >= 3 ? &c : nullptr;
      };
      const std::vector<Point>* ring = curveOf(outer);
      if (!detail_ || !ring) {
        passOver(n);
        return;
      }
      e.type = ElementType::Fill;
      e.closed = true;
      e.points = *ring;
      for (const double id : xs_) {
        const std::vector<Point>* hole = curveOf(id);
        if (!hole) continue;
        if (e.points.size() + hole->size() + 3 > limits_.maxVertices) throw Damaged("頂点が多すぎます");
        addFillHole(e.points, *hole);
      }
    } else if (n == "drawing_sheet_feature") {
      expect(5);
      return;
    } else if (n == "linear_dim_feature" && detail_ && args_.size() == 44) {
      // Its two measured points (the extension lines' feet) and the end of its line.
      item.codes = pen(true);
      e.type = ElementType::Dimension;
      const Point end{real(6), real(7)};
      if (integer(8, 0, 1) == 1 && integer(15, 0, 1) == 1) e.points = {{real(9), real(10)}, {real(16), real(17)}, end};
      else e.points = {{real(4), real(5)}, end, end};
      if (integer(32, 0, 1) == 1) {
        e.text = textOf(34);
        if (const double h = real(37); h > 0) e.attr.textHeight = e.attr.textWidth = h;  // as the sheet shows it
      }
    } else if (passedOver(n) || close_.size() > 5) {
      // Version 3 comments may hold features of later versions: counted by name, as those
      // this reader does not draw.
      passOver(n);
      return;
    } else {
      throw Damaged("不明なフィーチャです: " + std::string(n), at(lineOf(featureAt_)));
    }
    if (++read_ > limits_.maxElements) throw Damaged("図形が多すぎます");
    pending_.push_back(std::move(item));
  }

  static bool passedOver(std::string_view n) {
    static const char* const kinds[] = {
        "spline_feature",        "clothoid_feature",         "attribute_feature",
        "drawing_attribute_feature", "externally_defined_symbol_feature", "linear_dim_feature",
        "curve_dim_feature",     "angular_dim_feature",      "radius_dim_feature",
        "diameter_dim_feature",  "label_feature",            "balloon_feature",
        "externally_defined_hatch_feature", "fill_area_style_colour_feature", "fill_area_style_hatching_feature",
        "fill_area_style_tiles_feature",
    };
    for (const char* k : kinds)
      if (n == k) return true;
    return false;
  }
  void passOver(std::string_view kind) {
    ++result_.passedOver;
    ++result_.passedKinds[std::string(kind)];
  }

  // An ellipse or an elliptic arc as a polygon of points 5 degrees apart at most.
  static void outline(Element& e, Point c, double rx, double ry, double turn, double from, double sweep, bool closed) {
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 36))));
    const double cs = std::cos(turn), sn = std::sin(turn);
    e.type = ElementType::Polygon;
    e.closed = closed;
    const int last = closed ? steps - 1 : steps;
    for (int k = 0; k <= last; ++k) {
      const double t = from + sweep * k / steps;
      const double x = rx * std::cos(t), y = ry * std::sin(t);
      e.points.push_back({c.x + x * cs - y * sn, c.y + x * sn + y * cs});
    }
  }

  // The counter-clockwise sweep (radians) of an arc from start to end (degrees), in (0, 2 pi].
  static double arcSweep(double start, double end) {
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0) sweep += 360;
    return sweep * kPi / 180;
  }

  // A segment of a composite curve added to its outline: its points in order (an arc's at most
  // 5 degrees apart).
  static void chain(const Element& segment, std::vector<Point>& out) {
    Element arc;
    if (segment.type == ElementType::Arc && !segment.points.empty()) {
      outline(arc, segment.points[0], segment.radius, segment.radius, 0, segment.startAngle * kPi / 180,
              arcSweep(segment.startAngle, segment.endAngle), false);
    } else {
      arc.points = segment.points;
      if (segment.type == ElementType::Polygon && segment.closed && !arc.points.empty()) arc.points.push_back(arc.points.front());
    }
    appendOutlineRun(out, std::move(arc.points));
  }

  // A placement that keeps circles round: turned, moved, mirrored and scaled alike in x and y.
  static bool similar(const Affine& m) {
    const double u = m.a * m.a + m.c * m.c, v = m.b * m.b + m.d * m.d, dot = m.a * m.b + m.c * m.d;
    const double tolerance = 1e-9 * (u + v);
    return std::fabs(u - v) <= tolerance && std::fabs(dot) <= tolerance;
  }

  // --- handing out ------------------------------------------------------------------------

  template <class Out>
  void place(const Item& item, const Affine& m, int depth, Out& out) {
    if (++visits_ > limits_.maxElements) throw Damaged("図形が多すぎます");
    if (item.figure >= 0) {
      if (depth >= limits_.maxBlockDepth) throw Damaged("部分図の入れ子が深すぎます");
      const Affine inner = m.after(item.place);
      for (const Item& i : figures_[static_cast<std::size_t>(item.figure)].items) place(i, inner, depth + 1, out);
      return;
    }
    Element e = item.element;
    {
      const bool round = e.type == ElementType::Circle || e.type == ElementType::Arc;
      // Scaled apart in x and y (or sheared by nested placements) a circle is an ellipse.
      if (round && !similar(m)) {
        const bool whole = e.type == ElementType::Circle;
        const Point c = e.points.empty() ? Point{} : e.points[0];
        const double r = e.radius;
        e.points.clear();
        outline(e, c, r, r, 0, whole ? 0 : e.startAngle * kPi / 180, whole ? 2 * kPi : arcSweep(e.startAngle, e.endAngle), whole);
        e.radius = e.startAngle = e.endAngle = 0;
      }
      for (auto& p : e.points) p = m.map(p);
      const double det = m.det();
      const double scale = std::hypot(m.a, m.c);  // of a placement that keeps circles round
      auto angleOf = [&](double deg) {
        const Point v = m.turn({std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)});
        return std::atan2(v.y, v.x) * 180 / kPi;
      };
      if (e.type == ElementType::Circle || e.type == ElementType::Arc) {
        e.radius *= scale;
        if (e.type == ElementType::Arc) {
          const double s = angleOf(e.startAngle), t = angleOf(e.endAngle);
          e.startAngle = det < 0 ? t : s;
          e.endAngle = det < 0 ? s : t;
        }
      } else if (e.type == ElementType::Text) {
        const double up = e.attr.textAngle + 90;
        const Point u = m.turn({std::cos(up * kPi / 180), std::sin(up * kPi / 180)});
        const double k = std::hypot(u.x, u.y);
        e.attr.textHeight *= k;
        e.attr.textWidth *= k;
        e.attr.textAngle = angleOf(e.attr.textAngle);
      }
    }
    hand(std::move(e), item.codes, out);
  }

  template <class Out>
  void hand(Element&& e, const Codes& codes, Out& out) {
    // Placements scaled or turned beyond what a double holds make no drawing: left out, counted.
    if (!isFinite(e)) {
      ++result_.outOfRange;
      return;
    }
    if (detail_) {
      bool far = e.radius > kFarthest;
      for (const auto& q : e.points) far |= std::fabs(q.x) > kFarthest || std::fabs(q.y) > kFarthest;
      if (far) {
        ++result_.outOfRange;
        return;
      }
    }
    if (++handed_ > limits_.maxElements) throw Damaged("図形が多すぎます");
    DrawingSource source;
    if (detail_) {
      // Elements come in runs of one pen.
      if (!lastCodes_ || lastCodes_->layer != codes.layer || lastCodes_->colour != codes.colour ||
          lastCodes_->type != codes.type || lastCodes_->width != codes.width) {
        lastSource_ = sourceOf(codes);
        lastCodes_ = codes;
      }
      source = lastSource_;
      if (e.type == ElementType::Fill) e.fillRgb = static_cast<std::int32_t>(source.rgb);  // fills come with detail only
    }
    out(std::move(e), source, codes.font);
  }

  DrawingSource sourceOf(const Codes& c) {
    DrawingSource s;
    if (c.layer >= 1 && static_cast<std::size_t>(c.layer) <= layers_.size()) {
      s.layer = static_cast<std::uint32_t>(c.layer - 1);
    } else {
      if (!unnamedLayer_) {
        detail_->layers.emplace_back();
        unnamedLayer_ = static_cast<std::uint32_t>(detail_->layers.size() - 1);
      }
      s.layer = *unnamedLayer_;
    }
    s.aci = 0;
    if (c.colour >= 1 && c.colour <= kSxfColours) s.rgb = sxfColours()[c.colour - 1].rgb;
    else if (c.colour >= kSxfFirstUserColour && static_cast<std::size_t>(c.colour - kSxfFirstUserColour) < userColours_.size())
      s.rgb = userColours_[static_cast<std::size_t>(c.colour - kSxfFirstUserColour)];
    else s.rgb = 0xFFFFFF, s.aci = 7;
    std::string type = "continuous";
    if (c.type >= 1 && c.type <= kSxfLineTypes) type = sxfLineTypes()[c.type - 1];
    else if (c.type >= kSxfFirstUserLineType && static_cast<std::size_t>(c.type - kSxfFirstUserLineType) < userTypes_.size())
      type = userTypes_[static_cast<std::size_t>(c.type - kSxfFirstUserLineType)];
    const auto [it, fresh] = typeIndex_.try_emplace(type, static_cast<std::uint32_t>(detail_->lineTypes.size()));
    if (fresh) detail_->lineTypes.push_back(type);
    s.lineType = it->second;
    double mm = -1;
    if (c.width >= 1 && c.width <= kSxfWidths) mm = sxfWidths()[c.width - 1];
    else if (c.width >= kSxfFirstUserWidth && static_cast<std::size_t>(c.width - kSxfFirstUserWidth) < userWidths_.size())
      mm = userWidths_[static_cast<std::size_t>(c.width - kSxfFirstUserWidth)];
    s.lineWeight = mm > 0 ? static_cast<int>(std::lround(std::min(mm, 100.0) * 100)) : -3;
    return s;
  }

  std::string_view text_;
  const DrawingLimits& limits_;
  DrawingRead& result_;
  DrawingDetail* detail_;
  std::size_t featureAt_ = 0;
  std::string_view name_;
  std::string_view close_ = "SXF*/";  // the end marker of the comment being read
  std::string folded_;
  std::size_t textBytes_ = 0;  // the CP932 bytes of the last text argument
  std::vector<Arg> args_;
  std::vector<double> xs_, ys_;
  std::vector<Item> pending_;
  std::size_t defined_ = 0;  // pending_ from here on came after the last definition
  std::vector<Figure> figures_;
  std::vector<std::vector<Point>> curves_;  // the outline of each composite curve, by its number from 1
  std::map<std::string, int> figureIndex_;
  std::vector<std::string> layers_, fonts_, userTypes_;
  std::vector<std::uint32_t> userColours_;
  std::vector<double> userWidths_;
  std::map<std::string, std::uint32_t> typeIndex_;
  std::optional<std::uint32_t> unnamedLayer_;
  std::size_t read_ = 0, visits_ = 0, handed_ = 0;
  std::optional<Codes> lastCodes_;
  DrawingSource lastSource_;
};

template <class Out>
DrawingRead readWith(std::string_view bytes, const DrawingLimits& limits, DrawingDetail* detail, Out&& out) {
  DrawingRead result;
  try {
    if (bytes.size() > limits.maxFileBytes) throw Damaged("ファイルが大きすぎます");
    Reader reader(bytes, limits, result, detail);
    reader.read();
    reader.emit(out);
  } catch (const Damaged& e) {
    result.error = e.what();
    result.place = e.place();
    result.reason = e.reason();
  } catch (const std::bad_alloc&) {
    result.error = result.reason = "ファイルが大きすぎます";
  }
  return result;
}

}  // namespace
}  // namespace sfc_read

using sfc_read::readWith;

DrawingRead readSxf(std::string_view bytes, Document& doc, const DrawingLimits& limits, DrawingDetail* detail) {
  // Everything is read before the drawing gets any of it, so a damaged file adds nothing.
  struct Taken {
    Element e;
    DrawingSource source;
    int font;
  };
  std::vector<Taken> taken;
  DrawingRead r = readWith(bytes, limits, detail, [&](Element&& e, const DrawingSource& s, int font) {
    taken.push_back({std::move(e), s, font});
  });
  if (!r.error.empty()) return r;
  for (auto& t : taken) {
    const bool text = t.e.type == ElementType::Text;
    const ElementNo no = doc.addElement(std::move(t.e));
    ++r.elements;
    if (!detail) continue;
    DrawingSource s = t.source;
    s.no = no;
    detail->sources.push_back(s);
    if (text && t.font >= 1 && static_cast<std::size_t>(t.font) <= detail->fonts.size())
      detail->textFonts[no] = static_cast<std::uint32_t>(t.font - 1);
  }
  return r;
}

DrawingRead readSxf(std::string_view bytes, const DrawingSink& sink, DrawingDetail& detail, const DrawingLimits& limits) {
  std::size_t count = 0;
  DrawingRead r = readWith(bytes, limits, &detail, [&](Element&& e, const DrawingSource& s, int font) {
    DrawingSource source = s;
    source.no = static_cast<ElementNo>(++count);
    if (e.type == ElementType::Text && font >= 1 && static_cast<std::size_t>(font) <= detail.fonts.size())
      detail.textFonts[source.no] = static_cast<std::uint32_t>(font - 1);
    sink(std::move(e), source);
  });
  r.elements = count;
  return r;
}

DrawingRead readSxfFile(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits, DrawingDetail* detail) {
  DrawingBytes bytes;
  if (auto refused = readDrawingBytes(path, limits, bytes)) return std::move(*refused);
  return readSxf(bytes.view(), doc, limits, detail);
}

DrawingRead readSxfFile(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail, const DrawingLimits& limits) {
  DrawingBytes bytes;
  if (auto refused = readDrawingBytes(path, limits, bytes)) return std::move(*refused);
  return readSxf(bytes.view(), sink, detail, limits);
}

}  // namespace platform::cad::drawings::sxf
