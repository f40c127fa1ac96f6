#include "platform/cad/drawings/dxf/dxf_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad::drawings::dxf {

namespace {

constexpr double kReaderPi = 3.14159265358979323846;

// Why the file is refused and the line it stopped at; the file is named by the caller.
struct Damaged : files::BadFileError {
  explicit Damaged(std::string reason, files::FilePlace place = {}) : BadFileError({}, std::move(place), std::move(reason)) {}
};

struct Pair {
  int code;
  std::uint32_t line;  // of the value, from 1
  std::string_view value;
};

files::FilePlace atLine(std::uint32_t line) { return files::FilePlace::line(line); }

// The group code / value pairs of the text, bounded.
class Pairs {
 public:
  Pairs(std::string_view text, const DrawingLimits& limits) : text_(text), limits_(limits) {}

  bool next(Pair& p) {
    int n = 0;
    if (!plainCode(n)) {
      std::string_view code;
      if (!line(code)) return false;
      const std::string_view trimmed = trim(code);
      if (!smallCode(trimmed, n)) {
        const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
        if (ec != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty() || n < -32768 || n > 32767)
          throw Damaged("グループコードが不正です", atLine(lineNo_));
      }
    }
    std::string_view value;
    if (!line(value)) throw Damaged("ファイルが途中で終わっています");
    if (value.size() > limits_.maxValueBytes) throw Damaged("値が長すぎます", atLine(lineNo_));
    p = {n, static_cast<std::uint32_t>(lineNo_), value};
    return true;
  }

  // The line last read, from 1.
  std::uint32_t line() const { return static_cast<std::uint32_t>(lineNo_); }

  [[gnu::always_inline]] static std::string_view trim(std::string_view s) {
    // Most values have nothing to trim.
    if (!s.empty() && s.front() > ' ' && s.back() > ' ') return s;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  }

 private:
  // A code of one to four digits, the form nearly every pair has.
  static bool smallCode(std::string_view s, int& n) {
    if (s.empty() || s.size() > 4) return false;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    n = v;
    return true;
  }

  // The code line read in one go when it is the common form: spaces, one to four digits and the
  // line's end; false (nothing taken) for any other, which the general path reads.
  [[gnu::always_inline]] bool plainCode(int& n) {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    std::size_t i = pos_;
    while (i < size && data[i] == ' ') ++i;
    const std::size_t first = i;
    int v = 0;
    while (i < size && i - first < 5 && static_cast<unsigned char>(data[i] - '0') <= 9) v = v * 10 + (data[i++] - '0');
    if (i == first || i - first > 4 || i >= size) return false;
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    if (data[i] != '\n') return false;
    pos_ = i + 1;
    ++lineNo_;
    n = v;
    return true;
  }

  bool line(std::string_view& out) {
    if (pos_ >= text_.size()) return false;
    const char* const data = text_.data();
    // Most lines are short: a few bytes looked at in turn, the search call only for a long one.
    std::size_t end = pos_;
    const std::size_t shortEnd = std::min(text_.size(), pos_ + 16);
    while (end < shortEnd && data[end] != '\n') ++end;
    if (end == shortEnd && end < text_.size()) {
      const void* nl = std::memchr(data + end, '\n', text_.size() - end);
      end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) : text_.size();
    }
    out = text_.substr(pos_, end - pos_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }

  std::string_view text_;
  const DrawingLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t lineNo_ = 0;
};

// A plain decimal ("-12.5") of at most 15 digits: its digits as a whole number are exact, and
// so is the power of ten they are divided by, so the one rounded division gives the nearest
// double, the value from_chars gives. nullopt for any other form.
bool plainDecimal(std::string_view t, double& out) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (end - p > 16) return false;  // more than 15 digits and a point
  std::uint64_t digits = 0;
  const char* const first = p;
  while (p != end && static_cast<unsigned char>(*p - '0') <= 9) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  const std::ptrdiff_t whole = p - first;
  const std::uint64_t integral = digits;
  std::ptrdiff_t fraction = 0;
  bool zeros = true;  // the fraction's digits all 0 (or none)
  if (p != end && *p == '.') {
    const char* const point = ++p;
    while (p != end && static_cast<unsigned char>(*p - '0') <= 9) {
      zeros &= *p == '0';
      digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    }
    fraction = p - point;
    if (fraction == 0) return false;
  }
  if (p != end || whole == 0 || whole + fraction > 15) return false;
  // A whole number ("12000.0") is that number exactly, as the division would give it.
  const double d = zeros ? static_cast<double>(integral) : static_cast<double>(digits) / kTens[fraction];
  out = negative ? -d : d;
  return true;
}

double number(const Pair& p) {
  const std::string_view t = Pairs::trim(p.value);
  double d = 0;
  if (plainDecimal(t, d)) return d;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d))
    throw Damaged("数値が不正です: " + text::visibleText(t.substr(0, 40)), atLine(p.line));
  return d;
}

// The whole numbers of the format: 16-bit for the codes of 16-bit values (flags, colours,
// weights), 32-bit for the others. A value beyond them is a damaged file, never cut to fit.
int integer(const Pair& p) {
  const int c = p.code;
  const bool narrow = (c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) ||
                      (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070);
  const double lo = narrow ? -32768.0 : -2147483648.0, hi = narrow ? 32767.0 : 2147483647.0;
  const double d = number(p);
  if (!(d >= lo && d <= hi))
    throw Damaged("値が範囲外です: " + text::visibleText(Pairs::trim(p.value).substr(0, 40)), atLine(p.line));
  return static_cast<int>(d);
}

// One entity: its kind and its pairs, up to the next code 0.
struct Entity {
  std::string_view kind;  // into the file's text, as the pairs' values
  std::vector<Pair> pairs;
  std::vector<Entity> vertices;  // POLYLINE

  double real(int code, double fallback = 0) const {
    for (const auto& p : pairs)
      if (p.code == code) return number(p);
    return fallback;
  }
  int whole(int code, int fallback = 0) const {
    for (const auto& p : pairs)
      if (p.code == code) return integer(p);
    return fallback;
  }
  std::string_view text(int code) const {
    for (const auto& p : pairs)
      if (p.code == code) return p.value;
    return {};
  }
};

struct Placement {
  Point base{0, 0};
  Point at{0, 0};
  double sx = 1, sy = 1, angle = 0;  // degrees

  Point map(Point p) const {
    const double x = (p.x - base.x) * sx, y = (p.y - base.y) * sy;
    // A turn beyond 1e9 degrees brought within one first, so that it stays a number in radians.
    const double r = (std::fabs(angle) < 1e9 ? angle : std::fmod(angle, 360.0)) * kReaderPi / 180;
    const double c = std::cos(r), s = std::sin(r);
    return {at.x + x * c - y * s, at.y + x * s + y * c};
  }
};

enum class Encoding { Cp932, Latin1, Utf8 };

std::string asciiOnly(std::string_view bytes) {
  std::string ascii;
  for (char c : bytes) ascii += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
  return ascii;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (text::isEscapedByte(text::nextCodePoint(s, i))) return false;
  return true;
}

// Throws text::TextEncodingError for Shift-JIS that does not decode.
std::string decodedBytes(std::string_view bytes, Encoding enc);

// The \U+XXXX escapes of characters the file's code page has no form for.
std::string unescaped(std::string s) {
  std::size_t at = s.find("\\U+");
  if (at == std::string::npos) return s;
  std::string out;
  std::size_t from = 0;
  for (; at != std::string::npos; at = s.find("\\U+", at + 1)) {
    unsigned cp = 0;
    const auto [end, ec] = std::from_chars(s.data() + at + 3, s.data() + std::min(s.size(), at + 7), cp, 16);
    if (ec != std::errc() || end != s.data() + at + 7 || cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    out.append(s, from, at - from);
    text::appendUtf8(out, cp);
    from = at + 7;
  }
  out.append(s, from, std::string::npos);
  return out;
}

[[noreturn]] void notShiftJis(std::uint32_t line) { throw Damaged("文字列が Shift-JIS ではありません", atLine(line)); }

// The text of a value read on the line; Shift-JIS that does not decode is a damaged file, as the
// SXF reader has it.
std::string decoded(std::string_view bytes, Encoding enc, std::uint32_t line) {
  try {
    return unescaped(decodedBytes(bytes, enc));
  } catch (const text::TextEncodingError&) {
    notShiftJis(line);
  }
}

std::string decodedBytes(std::string_view bytes, Encoding enc) {
  switch (enc) {
    case Encoding::Utf8: return validUtf8(bytes) ? std::string(bytes) : asciiOnly(bytes);
    case Encoding::Latin1: {
      std::string out;
      for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0) out += '?';
        else text::appendUtf8(out, c);
      }
      return out;
    }
    case Encoding::Cp932: break;
  }
  return text::cp932ToUtf8(bytes);
}

// The standard index palette: 1-9 named, 10-249 24 hues in five shades each full and pale,
// 250-255 greys.
std::uint32_t rgbOf(int r, int g, int b) { return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b; }

// MTEXT's own codes: paragraph breaks become spaces, formatting groups are dropped.
std::string plainMtext(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '{' || c == '}') continue;
    if (c == '\\' && i + 1 < s.size()) {
      const char k = s[i + 1];
      if (k == 'P' || k == 'p') {
        out += ' ';
        ++i;
        continue;
      }
      if (k == '\\' || k == '{' || k == '}') {
        out += k;
        ++i;
        continue;
      }
      const std::size_t semi = s.find(';', i);
      if (std::string_view("ACFHQTWfhqtwac").find(k) != std::string_view::npos && semi != std::string_view::npos) {
        i = semi;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

std::uint32_t aciRgb(int aci) {
  static const std::uint32_t named[10] = {0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                          0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static const int greys[6] = {51, 80, 105, 130, 190, 255};
  if (aci >= 1 && aci <= 9) return named[aci];
  if (aci >= 250 && aci <= 255) return rgbOf(greys[aci - 250], greys[aci - 250], greys[aci - 250]);
  if (aci < 10 || aci > 249) return 0xFFFFFF;
  static const int values[5] = {255, 165, 127, 76, 38};
  const int hue = (aci - 10) / 10 * 15, shade = (aci % 10) / 2;
  const double v = values[shade], low = (aci % 2) ? v / 2 : 0;
  // Hue sextant: the rising or falling channel between low and v.
  const int sextant = hue / 60;
  const double f = (hue % 60) / 60.0, up = low + (v - low) * f, down = v - (v - low) * f;
  double r = 0, g = 0, b = 0;
  switch (sextant) {
    case 0: r = v, g = up, b = low; break;
    case 1: r = down, g = v, b = low; break;
    case 2: r = low, g = v, b = up; break;
    case 3: r = low, g = down, b = v; break;
    case 4: r = up, g = low, b = v; break;
    default: r = v, g = low, b = down; break;
  }
  return rgbOf(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

namespace {

// A pen: what an element or a layer draws with. Negative aci / lineWeight mean "by layer" or
// "by block" until resolved.
struct Pen {
  std::uint32_t layer = 0;
  int aci = 7;
  std::uint32_t rgb = 0xFFFFFF;
  std::uint32_t lineType = 0;
  int lineWeight = -3;
};

struct LayerPen {
  int aci = 7;
  std::uint32_t rgb = 0xFFFFFF;
  std::uint32_t lineType = 0;
  int lineWeight = -3;
};

constexpr double kFarthest = 1e9;

class Reader {
 public:
  // Into doc, or with sink set to sink (then detail is given and its sources stay empty).
  Reader(Document* doc, const DrawingSink* sink, const DrawingLimits& limits, DrawingRead& result, DrawingDetail* detail)
      : doc_(doc), sink_(sink), limits_(limits), result_(result), detail_(detail) {
    if (detail_) {
      detail_->layers.clear();
      detail_->lineTypes.clear();
      detail_->sources.clear();
      lineTypeIndex("CONTINUOUS", 0);
    }
  }

  void read(std::string_view bytes) {
    Pairs pairs(bytes, limits_);
    Pair p;
    bool any = false, ended = false;
    while (pairs.next(p)) {
      any = true;
      // The drawing ends here: many writers leave a blank line, Ctrl-Z or padding after it.
      if (p.code == 0 && Pairs::trim(p.value) == "EOF") {
        ended = true;
        break;
      }
      if (p.code != 0 || Pairs::trim(p.value) != "SECTION") continue;
      if (!pairs.next(p) || p.code != 2) throw Damaged("SECTION の名前がありません");
      const std::string_view name = Pairs::trim(p.value);
      if (name == "HEADER") readHeader(pairs);
      else if (name == "TABLES") readTables(pairs);
      else if (name == "BLOCKS") readBlocks(pairs);
      else if (name == "ENTITIES") {
        // Each entity is drawn as soon as it is read, so a large file is never held twice.
        eachEntity(pairs, "ENDSEC", [&](const Entity& e) { draw(e, {}, 0, nullptr); });
      }
    }
    if (!any) throw Damaged("DXF ファイルではありません");
    // A file cut short after a section's end reads like a whole one but for its EOF.
    if (!ended) throw Damaged("ファイルが途中で終わっています", atLine(pairs.line()));
  }

 private:
  struct Block {
    Point base;
    std::vector<Entity> entities;
  };

  void readHeader(Pairs& pairs) {
    Pair p;
    std::string variable;
    std::string version;
    std::string codePage;
    for (;;) {
      if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
      if (p.code == 0) {
        if (Pairs::trim(p.value) == "ENDSEC") break;
        if (Pairs::trim(p.value) == "EOF") throw Damaged("ファイルが途中で終わっています");
        continue;
      }
      if (p.code == 9) variable = std::string(Pairs::trim(p.value));
      else if (variable == "$ACADVER" && p.code == 1) version = std::string(Pairs::trim(p.value));
      else if (variable == "$DWGCODEPAGE" && p.code == 3) codePage = std::string(Pairs::trim(p.value));
    }
    for (auto& c : codePage) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // From AC1021 on texts are UTF-8 whatever the code page says.
    if (version.size() == 6 && version.compare(0, 2, "AC") == 0 && version.substr(2) >= "1021") encoding_ = Encoding::Utf8;
    else if (codePage == "ANSI_1252") encoding_ = Encoding::Latin1;
    else encoding_ = Encoding::Cp932;
    rawLayers_.clear();  // names spelt before the header decode again
    lastLayer_.reset();
  }

  std::uint32_t internName(std::vector<std::string>& names, std::map<std::string, std::uint32_t>& index,
                           const std::string& name) {
    const auto it = index.find(name);
    if (it != index.end()) return it->second;
    if (names.size() >= limits_.maxLayers) throw Damaged("画層が多すぎます");
    names.push_back(name);
    index.emplace(name, static_cast<std::uint32_t>(names.size() - 1));
    return static_cast<std::uint32_t>(names.size() - 1);
  }
  static std::string upper(std::string_view s) {
    std::string u(s);
    for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
  }
  // Names compare without case, as the file format has it; the first spelling is kept.
  // line: where the name was read, for the message when it does not decode.
  std::uint32_t layerIndex(std::string_view raw, std::uint32_t line) {
    raw = Pairs::trim(raw);
    // Entities come in runs of one layer: the last name first.
    if (lastLayer_ && lastLayer_->first == raw) return lastLayer_->second;
    std::uint32_t n = 0;
    if (const auto it = rawLayers_.find(raw); it != rawLayers_.end()) {
      n = it->second;
    } else {
      n = layerIndexOf(raw, line);
      rawLayers_.emplace(std::string(raw), n);
    }
    lastLayer_.emplace(std::string(raw), n);
    return n;
  }
  std::uint32_t layerIndexOf(std::string_view raw, std::uint32_t line) {
    const std::string name = decoded(raw, encoding_, line);
    const std::string key = upper(name);
    const auto it = layerKeys_.find(key);
    if (it != layerKeys_.end()) return it->second;
    if (detail_->layers.size() >= limits_.maxLayers) throw Damaged("画層が多すぎます");
    detail_->layers.push_back(name);
    const auto n = static_cast<std::uint32_t>(detail_->layers.size() - 1);
    layerKeys_.emplace(key, n);
    return n;
  }
  std::uint32_t lineTypeIndex(std::string_view raw, std::uint32_t line) {
    const std::string name = upper(decoded(Pairs::trim(raw), encoding_, line));
    return internName(detail_->lineTypes, lineTypeKeys_, name);
  }

  void readTables(Pairs& pairs) {
    Pair p;
    if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
    for (;;) {
      if (p.code != 0) {
        if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
        continue;
      }
      const std::string_view kind = Pairs::trim(p.value);
      if (kind == "ENDSEC") return;
      if (kind == "EOF") throw Damaged("ファイルが途中で終わっています");
      const bool layer = kind == "LAYER" && detail_;  // the viewer draws without pens
      std::string name;
      std::uint32_t nameLine = 0;
      LayerPen pen;
      bool haveRgb = false;
      bool more = pairs.next(p);
      while (more && p.code != 0) {
        if (layer) {
          if (p.code == 2) {
            name = std::string(p.value);
            nameLine = p.line;
          }
          else if (p.code == 62) pen.aci = std::abs(integer(p));  // negative: the layer is off
          else if (p.code == 420) {
            pen.rgb = static_cast<std::uint32_t>(integer(p)) & 0xFFFFFF;
            haveRgb = true;
          } else if (p.code == 6) pen.lineType = lineTypeIndex(p.value, p.line);
          else if (p.code == 370) pen.lineWeight = integer(p);
        }
        more = pairs.next(p);
      }
      if (!more) throw Damaged("ファイルが途中で終わっています");
      if (layer) {
        if (pen.aci < 1 || pen.aci > 255) pen.aci = 7;
        if (!haveRgb) pen.rgb = aciRgb(pen.aci);
        if (pen.lineWeight < 0) pen.lineWeight = -3;
        const std::uint32_t n = layerIndex(name, nameLine);
        if (layerPens_.size() <= n) layerPens_.resize(n + 1);
        layerPens_[n] = pen;
        layerKnown_.resize(layerPens_.size());
        layerKnown_[n] = true;
      }
    }
  }

  // Entities up to the pair 0 `end` (ENDSEC or ENDBLK).
  // Each is handed to f in one reused record (its pairs point into the file's text).
  template <class F>
  void eachEntity(Pairs& pairs, std::string_view end, F&& f) {
    Entity& e = entity_;
    Pair p;
    if (!pending_) {
      if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
    } else {
      p = *pending_;
      pending_.reset();
    }
    for (;;) {
      if (p.code != 0) {
        if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
        continue;
      }
      const std::string_view kind = Pairs::trim(p.value);
      if (kind == end) return;
      if (kind == "EOF") throw Damaged("ファイルが途中で終わっています");
      e.kind = kind;
      e.pairs.clear();
      e.vertices.clear();
      bool more = pairs.next(p);
      while (more && p.code != 0) {
        e.pairs.push_back(p);
        more = pairs.next(p);
      }
      if (!more) throw Damaged("ファイルが途中で終わっています");
      if (kind == "POLYLINE") {
        while (Pairs::trim(p.value) == "VERTEX") {
          if (e.vertices.size() >= limits_.maxVertices) throw Damaged("頂点が多すぎます");
          Entity v{"VERTEX", {}, {}};
          more = pairs.next(p);
          while (more && p.code != 0) {
            v.pairs.push_back(p);
            more = pairs.next(p);
          }
          if (!more) throw Damaged("ファイルが途中で終わっています");
          e.vertices.push_back(std::move(v));
        }
        if (Pairs::trim(p.value) == "SEQEND") {
          do {
            if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
          } while (p.code != 0);
        }
      }
      if (++count_ > limits_.maxElements) throw Damaged("図形が多すぎます");
      f(static_cast<const Entity&>(e));
    }
  }

  // The visits an INSERT on the sheet will make, counted before any of them is drawn, so that a
  // file refused for its size or its depth costs no room. Each block's count at each depth is
  // kept for the next INSERT of it.
  static constexpr std::size_t kTooDeep = static_cast<std::size_t>(-1);
  void countAhead(const Block& block) {
    const std::size_t ahead = visitsBelow(block, 1);
    if (ahead == kTooDeep) throw Damaged("ブロックの入れ子が深すぎます");
    if (ahead > limits_.maxElements || visits_ + ahead > limits_.maxElements) throw Damaged("図形が多すぎます");
  }
  // The visits of the block's entities drawn at this depth and of everything below them.
  std::size_t visitsBelow(const Block& block, int depth) {
    const auto key = std::pair(&block, depth);
    if (const auto it = visitsAhead_.find(key); it != visitsAhead_.end()) return it->second;
    const std::size_t cap = limits_.maxElements + 1;  // counting stops there
    std::size_t visits = 0;
    for (const Entity& e : block.entities) {
      std::size_t own = 1;
      if (e.kind == "INSERT") {
        if (const auto inner = blocks_.find(std::string(Pairs::trim(e.text(2)))); inner != blocks_.end()) {
          if (depth >= limits_.maxBlockDepth) return visitsAhead_[key] = kTooDeep;
          const std::size_t below = visitsBelow(inner->second, depth + 1);
          if (below == kTooDeep) return visitsAhead_[key] = kTooDeep;
          own += below;
        }
      }
      visits = std::min(cap, visits + std::min(cap, own));
    }
    return visitsAhead_[key] = visits;
  }

  void readBlocks(Pairs& pairs) {
    visitsAhead_.clear();  // a block defined now may change what an earlier one places
    Pair p;
    for (;;) {
      if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
      if (p.code != 0) continue;
      const std::string_view kind = Pairs::trim(p.value);
      if (kind == "ENDSEC") return;
      if (kind == "EOF") throw Damaged("ファイルが途中で終わっています");
      if (kind != "BLOCK") continue;
      std::string name;
      Block b;
      bool more = pairs.next(p);
      while (more && p.code != 0) {
        if (p.code == 2) name = std::string(Pairs::trim(p.value));
        else if (p.code == 10) b.base.x = number(p);
        else if (p.code == 20) b.base.y = number(p);
        more = pairs.next(p);
      }
      if (!more) throw Damaged("ファイルが途中で終わっています");
      pending_ = p;
      eachEntity(pairs, "ENDBLK", [&](const Entity& e) { b.entities.push_back(e); });
      blocks_[name] = std::move(b);
    }
  }

  // The entity's pen: BYLAYER from the layer table, BYBLOCK (and, inside a block, layer "0")
  // from the block reference; at the top BYBLOCK draws white and continuous.
  Pen penOf(const Entity& e, const Pen* block) {
    Pen pen;
    std::string_view layerName = "0";
    std::uint32_t layerLine = 0, typeLine = 0;
    int aci = 256, weight = -1;
    std::optional<std::uint32_t> rgb;
    std::string_view lineType;
    for (const auto& p : e.pairs) {
      if (p.code == 8) layerName = p.value, layerLine = p.line;
      else if (p.code == 62) aci = integer(p);
      else if (p.code == 420) rgb = static_cast<std::uint32_t>(integer(p)) & 0xFFFFFF;
      else if (p.code == 6) lineType = Pairs::trim(p.value), typeLine = p.line;
      else if (p.code == 370) weight = integer(p);
    }
    pen.layer = (block && Pairs::trim(layerName) == "0") ? block->layer : layerIndex(layerName, layerLine);
    const LayerPen lp = pen.layer < layerPens_.size() && layerKnown_[pen.layer] ? layerPens_[pen.layer] : LayerPen{};
    if (rgb) {
      pen.rgb = *rgb;
      pen.aci = aci >= 1 && aci <= 255 ? aci : 0;
    } else if (aci == 0) {
      pen.aci = block ? block->aci : 7;
      pen.rgb = block ? block->rgb : 0xFFFFFF;
    } else if (aci >= 1 && aci <= 255) {
      pen.aci = aci;
      pen.rgb = aciRgb(aci);
    } else {
      pen.aci = lp.aci;
      pen.rgb = lp.rgb;
    }
    const std::string lt = upper(lineType);
    if (lt.empty() || lt == "BYLAYER") pen.lineType = lp.lineType;
    else if (lt == "BYBLOCK") pen.lineType = block ? block->lineType : 0;
    else pen.lineType = lineTypeIndex(lineType, typeLine);
    if (weight == -1) pen.lineWeight = lp.lineWeight;
    else if (weight == -2) pen.lineWeight = block ? block->lineWeight : -3;
    else pen.lineWeight = weight < 0 ? -3 : weight;
    return pen;
  }

  void add(Element&& e, const Pen* pen) {
    // Blocks scaled or turned beyond what a double holds make no drawing: left out, counted.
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
    if (result_.elements >= limits_.maxElements) throw Damaged("図形が多すぎます");
    if (sink_) {
      ++result_.elements;
      const DrawingSource source{static_cast<ElementNo>(result_.elements), pen ? pen->layer : 0u, pen ? pen->aci : 7,
                                 pen ? pen->rgb : 0xFFFFFFu, pen ? pen->lineType : 0u, pen ? pen->lineWeight : -3};
      (*sink_)(std::move(e), source);
      return;
    }
    const ElementNo no = doc_->addElement(std::move(e));
    ++result_.elements;
    if (detail_ && pen) detail_->sources.push_back({no, pen->layer, pen->aci, pen->rgb, pen->lineType, pen->lineWeight});
  }

  static Point through(const std::vector<Placement>& chain, Point p) {
    for (const auto& pl : chain) p = pl.map(p);
    return p;
  }
  static double scaleOf(const std::vector<Placement>& chain) {
    double s = 1;
    for (const auto& pl : chain) s *= std::fabs(pl.sx);
    return s;
  }
  static double turnOf(const std::vector<Placement>& chain) {
    double a = 0;
    for (const auto& pl : chain) a += pl.angle;
    return a;
  }
  static bool mirrored(const std::vector<Placement>& chain) {
    bool m = false;
    for (const auto& pl : chain) m ^= (pl.sx * pl.sy < 0);
    return m;
  }

  void passOver(std::string_view kind) {
    ++result_.passedOver;
    ++result_.passedKinds[std::string(kind)];
  }

  // A polyline's vertices with their bulges, already placed.
  struct Vertex {
    Point at;
    double bulge = 0;
  };

  // An open polyline, or its straight runs and its bulged segments as arcs.
  void drawPolyline(std::vector<Vertex> v, bool closed, const Pen* pen, bool mirror) {
    if (v.size() < 2) return;
    bool bulged = false;
    for (std::size_t i = 0; i + (closed ? 0 : 1) < v.size(); ++i) bulged |= v[i].bulge != 0;
    if (!detail_ || !bulged) {
      Element el;
      el.type = ElementType::Polygon;
      for (const auto& x : v) el.points.push_back(x.at);
      el.closed = closed;
      add(std::move(el), pen);
      return;
    }
    if (closed) v.push_back({v.front().at, 0});
    std::vector<Point> run{v.front().at};
    auto flush = [&] {
      if (run.size() >= 2) {
        Element el;
        el.type = ElementType::Polygon;
        el.points = run;
        add(std::move(el), pen);
      }
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      const Point a = v[i].at, b = v[i + 1].at;
      const double bulge = mirror ? -v[i].bulge : v[i].bulge;
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      if (bulge == 0 || !(chord > 0)) {
        run.push_back(b);
        continue;
      }
      flush();
      run = {b};
      // Bulge = tan(included angle / 4); the centre lies off the chord's middle by
      // (chord / 2) / tan(angle / 2), to the left for a counter-clockwise (positive) bulge.
      const double theta = 4 * std::atan(bulge);
      const double h = (chord / 2) / std::tan(theta / 2);
      const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const Point left{-(b.y - a.y) / chord, (b.x - a.x) / chord};
      const Point c{mid.x + left.x * h, mid.y + left.y * h};
      Element arc;
      arc.type = ElementType::Arc;
      arc.points = {c};
      arc.radius = std::fabs(chord / (2 * std::sin(theta / 2)));
      const double aa = std::atan2(a.y - c.y, a.x - c.x) * 180 / kReaderPi;
      const double ab = std::atan2(b.y - c.y, b.x - c.x) * 180 / kReaderPi;
      arc.startAngle = bulge > 0 ? aa : ab;
      arc.endAngle = bulge > 0 ? ab : aa;
      add(std::move(arc), pen);
    }
    flush();
  }

  // A solid HATCH as the outline of one fill: its boundary paths (polylines with their bulges,
  // or edges that are lines, arcs and elliptic arcs), each joined to the first path's start and
  // back, so that a path inside another stays open when filled even-odd. False for a pattern
  // hatch or a path of another kind (spline edges): the hatch is then passed over.
  bool hatchOutline(const Entity& e, std::vector<Point>& out) {
    const std::vector<Pair>& pairs = e.pairs;
    std::size_t i = 0;
    bool solid = false;
    int paths = -1;
    for (; i < pairs.size() && paths < 0; ++i) {
      if (pairs[i].code == 70) solid = (integer(pairs[i]) & 1) != 0;
      else if (pairs[i].code == 91) paths = integer(pairs[i]);
    }
    if (!solid || paths <= 0) return false;
    const auto next = [&](int code) -> const Pair* { return i < pairs.size() && pairs[i].code == code ? &pairs[i++] : nullptr; };
    const auto value = [&](int code, double& v) {
      const Pair* p = next(code);
      if (p) v = number(*p);
      return p != nullptr;
    };
    const auto count = [&](int code, int& n) {
      const Pair* p = next(code);
      if (!p) return false;
      n = integer(*p);
      return n >= 0 && static_cast<std::size_t>(n) <= limits_.maxVertices;
    };
    out.clear();
    for (int k = 0; k < paths; ++k) {
      std::vector<Point> ring;
      int flags = 0, n = 0;
      if (!count(92, flags)) return false;
      if (flags & 2) {
        int bulges = 0, closed = 0;
        if (!count(72, bulges) || !count(73, closed) || !count(93, n)) return false;
        std::vector<std::pair<Point, double>> v;
        for (int j = 0; j < n; ++j) {
          Point q;
          double bulge = 0;
          if (!value(10, q.x) || !value(20, q.y)) return false;
          if (bulges) value(42, bulge);
          v.emplace_back(q, bulge);
        }
        for (std::size_t j = 0; j < v.size(); ++j) {
          if (ring.empty()) ring.push_back(v[j].first);
          if (j + 1 < v.size() || v[j].second != 0) bulgeRun(v[j].first, v[(j + 1) % v.size()].first, v[j].second, ring);
        }
      } else {
        if (!count(93, n)) return false;
        for (int j = 0; j < n; ++j) {
          int type = 0, ccw = 1;
          Point c, m;
          double r = 0, a0 = 0, a1 = 0;
          if (!count(72, type) || !value(10, c.x) || !value(20, c.y)) return false;
          std::vector<Point> edge;
          if (type == 1) {
            if (!value(11, m.x) || !value(21, m.y)) return false;
            edge = {c, m};
          } else if (type == 2 || type == 3) {
            if (type == 3 && (!value(11, m.x) || !value(21, m.y))) return false;
            if (!value(40, r) || !value(50, a0) || !value(51, a1) || !count(73, ccw)) return false;
            // Major and minor axis: an arc's are its radius along x and y.
            const Point major = type == 2 ? Point{r, 0} : m, minor = type == 2 ? Point{0, r} : Point{-m.y * r, m.x * r};
            // A clockwise edge gives its angles mirrored (y down): counter-clockwise there. Both
            // within one turn first, so that their difference is a number whatever they are.
            a0 = std::fmod(a0, 360.0), a1 = std::fmod(a1, 360.0);
            double sweep = std::fmod(a1 - a0, 360.0);
            if (sweep <= 0) sweep += 360;
            const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 5)));
            for (int t = 0; t <= steps; ++t) {
              const double a = (a0 + sweep * t / steps) * kReaderPi / 180;
              const double x = std::cos(a), y = ccw ? std::sin(a) : -std::sin(a);
              edge.push_back({c.x + major.x * x + minor.x * y, c.y + major.y * x + minor.y * y});
            }
          } else {
            return false;
          }
          if (ring.size() + edge.size() > limits_.maxVertices) throw Damaged("頂点が多すぎます");
          appendOutlineRun(ring, std::move(edge));
        }
      }
      int sources = 0;  // the objects the path was made from
      if (count(97, sources))
        while (sources-- > 0 && next(330)) {
        }
      if (ring.size() < 3) continue;
      if (out.size() + ring.size() + 3 > limits_.maxVertices) throw Damaged("頂点が多すぎます");
      if (out.empty()) out = std::move(ring);
      else addFillHole(out, ring);
    }
    return out.size() >= 3;
  }

  // The segment from a to b, its bulge (tan of a quarter of its angle, counter-clockwise when
  // positive) drawn at most 5 degrees a step; b last.
  static void bulgeRun(Point a, Point b, double bulge, std::vector<Point>& out) {
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (bulge == 0 || !(chord > 0)) {
      out.push_back(b);
      return;
    }
    const double theta = 4 * std::atan(bulge);
    const double h = (chord / 2) / std::tan(theta / 2);
    const Point c{(a.x + b.x) / 2 - (b.y - a.y) / chord * h, (a.y + b.y) / 2 + (b.x - a.x) / chord * h};
    const double from = std::atan2(a.y - c.y, a.x - c.x), radius = std::hypot(a.x - c.x, a.y - c.y);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(theta) / (kReaderPi / 36))));
    for (int t = 1; t < steps; ++t) {
      const double u = from + theta * t / steps;
      out.push_back({c.x + radius * std::cos(u), c.y + radius * std::sin(u)});
    }
    out.push_back(b);
  }

  // The string of a TEXT or MTEXT entity (an MTEXT's formatting left out); its parts (an
  // MTEXT's first ones, then the last) are one text, decoded whole: a double-byte character may
  // straddle two parts.
  std::string textOf(const Entity& e) {
    std::string raw;
    std::vector<std::pair<std::size_t, std::uint32_t>> parts;  // where each begins in raw, its line
    const Pair* last = nullptr;
    for (const auto& p : e.pairs) {
      if (p.code == 3) {
        parts.emplace_back(raw.size(), p.line);
        raw += std::string(p.value);
      } else if (p.code == 1 && !last) {
        last = &p;
      }
    }
    if (last) {
      parts.emplace_back(raw.size(), last->line);
      raw += std::string(last->value);
    }
    std::string out;
    try {
      out = unescaped(decodedBytes(raw, encoding_));
    } catch (const text::TextEncodingError& bad) {
      const auto* malformed = dynamic_cast<const text::MalformedText*>(&bad);
      const std::size_t at = malformed ? malformed->offset : 0;
      std::uint32_t line = parts.empty() ? 0 : parts.front().second;
      for (const auto& [from, l] : parts)
        if (from <= at) line = l;
      notShiftJis(line);
    }
    return e.kind == "MTEXT" ? plainMtext(out) : out;
  }
  static double textHeightOf(const Entity& e, const std::vector<Placement>& chain) {
    const double h = e.real(40, 2.5) * scaleOf(chain);
    return h > 0 ? h : 2.5;
  }

  void draw(const Entity& e, const std::vector<Placement>& chain, int depth, const Pen* block) {
    // Nested blocks can multiply what one entity stands for: every visit counts.
    if (++visits_ > limits_.maxElements) throw Damaged("図形が多すぎます");
    Pen pen;
    if (detail_) pen = penOf(e, block);
    const Pen* own = detail_ ? &pen : nullptr;
    Element el;
    el.points = std::move(spare_);
    auto P = [&](int xc, int yc) { return through(chain, {e.real(xc), e.real(yc)}); };
    const std::string_view kind(e.kind);  // compared without measuring the literals each time
    if (kind == "LINE") {
      el.type = ElementType::Line;
      el.points = {P(10, 20), P(11, 21)};
    } else if (kind == "CIRCLE" || kind == "ARC") {
      const double r = e.real(40) * scaleOf(chain);
      if (!(r > 0)) return;
      el.type = kind == "CIRCLE" ? ElementType::Circle : ElementType::Arc;
      el.points = {P(10, 20)};
      el.radius = r;
      el.startAngle = e.real(50) + turnOf(chain);
      el.endAngle = e.real(51) + turnOf(chain);
    } else if (kind == "LWPOLYLINE") {
      std::vector<Vertex> v;
      double x = 0;
      bool haveX = false;
      for (const auto& p : e.pairs) {
        if (p.code == 10) {
          x = number(p);
          haveX = true;
        } else if (p.code == 20 && haveX) {
          if (v.size() >= limits_.maxVertices) throw Damaged("頂点が多すぎます");
          v.push_back({through(chain, {x, number(p)}), 0});
          haveX = false;
        } else if (p.code == 42 && !v.empty()) {
          v.back().bulge = number(p);
        }
      }
      drawPolyline(std::move(v), (e.whole(70) & 1) != 0, own, mirrored(chain));
      return;
    } else if (kind == "POLYLINE") {
      std::vector<Vertex> v;
      for (const auto& x : e.vertices) v.push_back({through(chain, {x.real(10), x.real(20)}), x.real(42)});
      drawPolyline(std::move(v), (e.whole(70) & 1) != 0, own, mirrored(chain));
      return;
    } else if (kind == "TEXT" || kind == "MTEXT") {
      el.type = ElementType::Text;
      el.points = {P(10, 20)};
      el.text = textOf(e);
      if (el.text.empty()) return;
      el.attr.textHeight = el.attr.textWidth = textHeightOf(e, chain);
      el.attr.textAngle = e.real(50) + turnOf(chain);
    } else if (kind == "POINT" && detail_) {
      el.type = ElementType::Point;
      el.points = {P(10, 20)};
    } else if (kind == "SOLID" && detail_) {
      // Its corners in the order 1, 2, 4, 3; a triangle repeats its third.
      el.type = ElementType::Fill;
      el.closed = true;
      el.points = {P(10, 20), P(11, 21), e.text(13).empty() ? P(12, 22) : P(13, 23), P(12, 22)};
      if (el.points[2] == el.points[3]) el.points.pop_back();
      el.fillRgb = static_cast<std::int32_t>(pen.rgb & 0xFFFFFF);
    } else if (kind == "HATCH" && detail_) {
      if (!hatchOutline(e, el.points)) {
        passOver(e.kind);
        return;
      }
      for (auto& q : el.points) q = through(chain, q);
      el.type = ElementType::Fill;
      el.closed = true;
      el.fillRgb = static_cast<std::int32_t>(pen.rgb & 0xFFFFFF);
    } else if (kind == "DIMENSION" && detail_ && (e.whole(70) & 7) <= 1) {
      // Linear and aligned: the two measured points and a point on the dimension line.
      el.type = ElementType::Dimension;
      el.points = {P(13, 23), P(14, 24), P(10, 20)};
      std::uint32_t line = 0;
      for (const auto& p : e.pairs)
        if (p.code == 1 && line == 0) line = p.line;
      const std::string t = decoded(e.text(1), encoding_, line);
      if (t != "<>") el.text = t;
      // The dimension's own block draws it as its writer saw it: the number is its first text,
      // at that text's height.
      if (const auto figure = blocks_.find(std::string(Pairs::trim(e.text(2)))); figure != blocks_.end()) {
        for (const Entity& part : figure->second.entities) {
          if (part.kind != "TEXT" && part.kind != "MTEXT") continue;
          std::string number = textOf(part);
          if (number.empty()) continue;
          el.text = std::move(number);
          el.attr.textHeight = el.attr.textWidth = textHeightOf(part, chain);
          break;
        }
      }
    } else if (kind == "INSERT") {
      const std::string_view name = Pairs::trim(e.text(2));
      const auto it = blocks_.find(std::string(name));
      if (it == blocks_.end()) {
        // A placement of nothing is a damaged file, as the SXF reader has a sub-figure placed but
        // never defined, not an empty drawing.
        std::uint32_t line = e.pairs.empty() ? 0 : e.pairs.front().line;
        for (const auto& p : e.pairs)
          if (p.code == 2) line = p.line;
        throw Damaged("ブロックが定義されていません: " + text::visibleText(name), atLine(line));
      }
      if (depth >= limits_.maxBlockDepth) throw Damaged("ブロックの入れ子が深すぎます");
      if (depth == 0) countAhead(it->second);
      Placement pl;
      pl.base = it->second.base;
      pl.at = {e.real(10), e.real(20)};
      pl.sx = e.real(41, 1);
      pl.sy = e.real(42, 1);
      pl.angle = e.real(50);
      std::vector<Placement> inner{pl};
      inner.insert(inner.end(), chain.begin(), chain.end());
      for (const auto& b : it->second.entities) draw(b, inner, depth + 1, own);
      return;
    } else {
      if (e.kind != "SEQEND") passOver(e.kind);  // the end of an INSERT's attributes is no entity
      return;
    }
    add(std::move(el), own);
    spare_ = std::move(el.points);
    spare_.clear();
  }


  Document* doc_;
  const DrawingSink* sink_;
  const DrawingLimits& limits_;
  DrawingRead& result_;
  DrawingDetail* detail_;
  Encoding encoding_ = Encoding::Cp932;
  std::map<std::string, Block> blocks_;
  std::map<std::string, std::uint32_t> layerKeys_, lineTypeKeys_;
  std::vector<LayerPen> layerPens_;
  std::vector<bool> layerKnown_;
  std::optional<Pair> pending_;
  Entity entity_;
  // The room of the last element's points, for the next one (a sink that keeps what it is
  // handed takes it along).
  std::vector<Point> spare_;
  // The layer index of each name as the file spells it, so entity after entity on one layer
  // does not decode and fold its name again.
  std::map<std::string, std::uint32_t, std::less<>> rawLayers_;
  std::optional<std::pair<std::string, std::uint32_t>> lastLayer_;
  std::size_t count_ = 0;
  std::size_t visits_ = 0;
  std::map<std::pair<const Block*, int>, std::size_t> visitsAhead_;
};

// Binary DXF and DWG files say what they are in their first bytes.
std::string refusedKind(std::string_view bytes) {
  if (bytes.substr(0, 18) == "AutoCAD Binary DXF") return "バイナリ形式の DXF ファイルは読めません。ASCII 形式で保存して下さい";
  if (bytes.size() >= 6 && bytes.substr(0, 2) == "AC") {
    bool version = true;
    for (std::size_t i = 2; i < 6; ++i) version &= std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == '.';
    if (version) return "DWG ファイルは読めません。DXF 形式で保存して下さい";
  }
  return {};
}

}  // namespace

namespace {

DrawingRead readInto(std::string_view bytes, Document* doc, const DrawingSink* sink, const DrawingLimits& limits, DrawingDetail* detail) {
  DrawingRead result;
  try {
    if (bytes.size() > limits.maxFileBytes) throw Damaged("ファイルが大きすぎます");
    if (const std::string refused = refusedKind(bytes); !refused.empty()) throw Damaged(refused);
    Reader(doc, sink, limits, result, detail).read(bytes);
  } catch (const Damaged& e) {
    result.error = e.what();
    result.place = e.place();
    result.reason = e.reason();
  }
  return result;
}

}  // namespace


DrawingRead readDxf(std::string_view bytes, Document& doc, const DrawingLimits& limits, DrawingDetail* detail) {
  return readInto(bytes, &doc, nullptr, limits, detail);
}

DrawingRead readDxf(std::string_view bytes, const DrawingSink& sink, DrawingDetail& detail, const DrawingLimits& limits) {
  return readInto(bytes, nullptr, &sink, limits, &detail);
}

DrawingRead readDxfFile(const std::filesystem::path& path, Document& doc, const DrawingLimits& limits, DrawingDetail* detail) {
  DrawingBytes bytes;
  if (auto refused = readDrawingBytes(path, limits, bytes)) return std::move(*refused);
  return readDxf(bytes.view(), doc, limits, detail);
}

DrawingRead readDxfFile(const std::filesystem::path& path, const DrawingSink& sink, DrawingDetail& detail, const DrawingLimits& limits) {
  DrawingBytes bytes;
  if (auto refused = readDrawingBytes(path, limits, bytes)) return std::move(*refused);
  return readDxf(bytes.view(), sink, detail, limits);
}

}  // namespace platform::cad::drawings::dxf
