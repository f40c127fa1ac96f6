/*
 * Turns the bytes of a DXF text into elements of a Document. The text is cut into group code and
 * value pairs, the pairs are gathered into entities, and block definitions are kept by name until
 * an INSERT in the entities section draws them through a chain of placements. Blocks therefore
 * have to come before the entities that insert them. Parsed values are views into the input, which
 * must stay in place until reading ends. Damage found at any depth is thrown as Damaged and comes
 * back as the result's error text.
 */
#include "platform/cad/dxf/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/text/cp932.h"

namespace platform::cad::dxf {

namespace {

constexpr double kReaderPi = 3.14159265358979323846;

// Carries the message that readDxf puts into the result; it is caught nowhere else, so a throw
// ends the whole read.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value is a view into the input text, untrimmed apart from its line end, so that blanks in
// texts survive.
struct Pair {
  int code;
  std::string_view value;
};

// The group code / value pairs of the text, bounded.
class Pairs {
 public:
  Pairs(std::string_view text, const DxfLimits& limits) : text_(text), limits_(limits) {}

  // False only when the text ends before a code line; an end between a code and its value is
  // damage. The code must fill its line apart from blanks, so an empty line in a code's place is
  // refused too.
  bool next(Pair& p) {
    std::string_view code;
    if (!line(code)) return false;
    const std::string_view trimmed = trim(code);
    int n = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
    if (ec != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty() || n < -32768 || n > 32767)
      throw Damaged("グループコードが不正です (" + std::to_string(lineNo_) + " 行目)");
    std::string_view value;
    if (!line(value)) throw Damaged("ファイルが途中で終わっています");
    if (value.size() > limits_.maxValueBytes) throw Damaged("値が長すぎます (" + std::to_string(lineNo_) + " 行目)");
    p = {n, value};
    return true;
  }

  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  }

 private:
  // Takes LF and CR LF line ends, and a last line without one. A line end closing the text does
  // not yield a further empty line.
  bool line(std::string_view& out) {
    if (pos_ >= text_.size()) return false;
    const std::size_t nl = text_.find('\n', pos_);
    const std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
    out = text_.substr(pos_, end - pos_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }

  std::string_view text_;
  const DxfLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t lineNo_ = 0;
};

double number(std::string_view v) {
  const std::string_view t = Pairs::trim(v);
  double d = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // The parser accepts "inf" and "nan", hence the check for a finite value. The whole trimmed text
  // must be used up, so "1.5x" is refused, and the message quotes at most 40 bytes of it.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) throw Damaged("数値が不正です: " + std::string(t.substr(0, 40)));
  return d;
}

// One entity: its kind and its pairs, up to the next code 0.
struct Entity {
  std::string kind;
  std::vector<Pair> pairs;
  std::vector<Entity> vertices;  // POLYLINE

  // The first pair with the code wins, and the fallback stands in only when there is none. Numbers
  // are parsed here and not while the pairs are gathered, so a malformed value under a code nobody
  // asks for does no harm.
  double real(int code, double fallback = 0) const {
    for (const auto& p : pairs)
      if (p.code == code) return number(p.value);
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

  // Moves the base to the origin, scales, turns, then moves to the insertion point; the order
  // matters. With base (1,0), sx 2, angle 90 and at (10,5), the point (3,0) becomes (4,0), then
  // (0,4), then (10,9).
  Point map(Point p) const {
    const double x = (p.x - base.x) * sx, y = (p.y - base.y) * sy;
    const double r = angle * kReaderPi / 180, c = std::cos(r), s = std::sin(r);
    return {at.x + x * c - y * s, at.y + x * s + y * c};
  }
};

std::string decoded(std::string_view bytes) {
  try {
    return text::cp932ToUtf8(bytes);
  } catch (const text::TextEncodingError&) {
    // Bytes that are not valid CP932 do not fail the read: ASCII stays and each other byte becomes
    // a question mark.
    std::string ascii;
    for (char c : bytes) ascii += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    return ascii;
  }
}

// MTEXT's own codes: paragraph breaks become spaces, formatting groups are dropped.
std::string plainMtext(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Only the braces go; the text between them stays.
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
      // These codes run up to a semicolon and are dropped with it: "\A1;Room\P2" gives "Room 2". A
      // code not listed, or one with no semicolon after it, stays in the text, backslash included.
      if (std::string_view("ACFHQTWfhqtwac").find(k) != std::string_view::npos && semi != std::string_view::npos) {
        i = semi;
        continue;
      }
    }
    out += c;
  }
  return out;
}

class Reader {
 public:
  Reader(Document& doc, const DxfLimits& limits, DxfRead& result) : doc_(doc), limits_(limits), result_(result) {}

  void read(std::string_view bytes) {
    Pairs pairs(bytes, limits_);
    Pair p;
    bool any = false;
    while (pairs.next(p)) {
      any = true;
      // Pairs outside the two sections read here are skipped by this same loop until the next
      // SECTION.
      if (p.code != 0 || Pairs::trim(p.value) != "SECTION") continue;
      if (!pairs.next(p) || p.code != 2) throw Damaged("SECTION の名前がありません");
      const std::string_view name = Pairs::trim(p.value);
      if (name == "BLOCKS") readBlocks(pairs);
      else if (name == "ENTITIES") {
        // The section is parsed to its ENDSEC before the first entity is drawn, so one that is cut
        // off adds nothing.
        std::vector<Entity> entities = readEntities(pairs, "ENDSEC");
        for (const auto& e : entities) draw(e, {}, 0);
      }
    }
    if (!any) throw Damaged("DXF ファイルではありません");
  }

 private:
  struct Block {
    Point base;
    std::vector<Entity> entities;
  };

  // Entities up to the pair 0 `end` (ENDSEC or ENDBLK).
  std::vector<Entity> readEntities(Pairs& pairs, std::string_view end) {
    std::vector<Entity> out;
    Pair p;
    // When called for a block, the pair that opens its first entity, or its ENDBLK, has already
    // been taken by readBlocks and waits in pending_; reading on instead would lose it.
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
      const std::string kind(Pairs::trim(p.value));
      if (kind == end) return out;
      if (kind == "EOF") throw Damaged("ファイルが途中で終わっています");
      Entity e{kind, {}, {}};
      // An entity ends at the next code 0, which is already read by then. It stays in p as the
      // start of the next round, so the loop must not read another pair first.
      bool more = pairs.next(p);
      while (more && p.code != 0) {
        e.pairs.push_back(p);
        more = pairs.next(p);
      }
      if (!more) throw Damaged("ファイルが途中で終わっています");
      // The vertices follow as entities of their own and are gathered into the polyline; they
      // count against maxVertices, not against count_. The pairs of a closing SEQEND are skipped,
      // and without one p already holds the next entity.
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
      // Counts over all blocks and the entities section together, kinds that are later passed over
      // included.
      if (++count_ > limits_.maxElements) throw Damaged("図形が多すぎます");
      out.push_back(std::move(e));
    }
  }

  void readBlocks(Pairs& pairs) {
    Pair p;
    for (;;) {
      if (!pairs.next(p)) throw Damaged("ファイルが途中で終わっています");
      if (p.code != 0) continue;
      const std::string_view kind = Pairs::trim(p.value);
      if (kind == "ENDSEC") return;
      if (kind != "BLOCK") continue;
      std::string name;
      Block b;
      bool more = pairs.next(p);
      while (more && p.code != 0) {
        if (p.code == 2) name = std::string(Pairs::trim(p.value));
        else if (p.code == 10) b.base.x = number(p.value);
        else if (p.code == 20) b.base.y = number(p.value);
        more = pairs.next(p);
      }
      if (!more) throw Damaged("ファイルが途中で終わっています");
      pending_ = p;
      b.entities = readEntities(pairs, "ENDBLK");
      // A later block of the same name replaces the earlier one.
      blocks_[name] = std::move(b);
    }
  }

  void add(Element e) {
    if (result_.elements >= limits_.maxElements) throw Damaged("図形が多すぎます");
    doc_.addElement(std::move(e));
    ++result_.elements;
  }

  // The chain runs from the innermost block outwards, so the point passes through its own block's
  // placement first.
  static Point through(const std::vector<Placement>& chain, Point p) {
    for (const auto& pl : chain) p = pl.map(p);
    return p;
  }
  // Radii and text heights are single numbers, so the x scales alone are multiplied, without sign:
  // 2 inside -3 gives 6.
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

  // The chain is empty and the depth 0 for entities of the section itself. An INSERT calls back
  // into this method for its block's contents and adds no element of its own.
  void draw(const Entity& e, const std::vector<Placement>& chain, int depth) {
    // Nested blocks can multiply what one entity stands for: every visit counts.
    if (++visits_ > limits_.maxElements) throw Damaged("図形が多すぎます");
    Element el;
    auto P = [&](int xc, int yc) { return through(chain, {e.real(xc), e.real(yc)}); };
    if (e.kind == "LINE") {
      el.type = ElementType::Line;
      el.points = {P(10, 20), P(11, 21)};
    } else if (e.kind == "CIRCLE" || e.kind == "ARC") {
      const double r = e.real(40) * scaleOf(chain);
      if (!(r > 0)) return;
      el.type = e.kind == "CIRCLE" ? ElementType::Circle : ElementType::Arc;
      el.points = {P(10, 20)};
      el.radius = r;
      el.startAngle = e.real(50) + turnOf(chain);
      el.endAngle = e.real(51) + turnOf(chain);
    } else if (e.kind == "LWPOLYLINE") {
      el.type = ElementType::Polygon;
      double x = 0;
      bool haveX = false;
      // Codes 10 and 20 repeat once per vertex, so the pairs are walked in order; real() would
      // find just the first. A vertex is complete when its 20 arrives after a 10.
      for (const auto& p : e.pairs) {
        if (p.code == 10) {
          x = number(p.value);
          haveX = true;
        } else if (p.code == 20 && haveX) {
          if (el.points.size() >= limits_.maxVertices) throw Damaged("頂点が多すぎます");
          el.points.push_back(through(chain, {x, number(p.value)}));
          haveX = false;
        }
      }
      // Bit 1 of the flags means closed; other bits may be set beside it, so 129 is closed and 128
      // is open.
      el.closed = (static_cast<int>(e.real(70)) & 1) != 0;
      if (el.points.size() < 2) return;
    } else if (e.kind == "POLYLINE") {
      el.type = ElementType::Polygon;
      for (const auto& v : e.vertices) el.points.push_back(through(chain, {v.real(10), v.real(20)}));
      el.closed = (static_cast<int>(e.real(70)) & 1) != 0;
      if (el.points.size() < 2) return;
    } else if (e.kind == "TEXT" || e.kind == "MTEXT") {
      std::string raw;
      for (const auto& p : e.pairs)
        if (p.code == 3) raw += std::string(p.value);
      // The code 3 pieces precede the final piece in code 1. They are joined as bytes before
      // decoding, so a two-byte character split between pieces stays whole.
      raw += std::string(e.text(1));
      el.type = ElementType::Text;
      el.points = {P(10, 20)};
      // Decoding comes first because a CP932 trail byte can be 0x5C, which plainMtext would take
      // for a backslash.
      el.text = e.kind == "MTEXT" ? plainMtext(decoded(raw)) : decoded(raw);
      if (el.text.empty()) return;
      const double h = e.real(40, 2.5) * scaleOf(chain);
      el.attr.textHeight = h > 0 ? h : 2.5;
      el.attr.textWidth = el.attr.textHeight;
      el.attr.textAngle = e.real(50) + turnOf(chain);
    } else if (e.kind == "INSERT") {
      const auto it = blocks_.find(std::string(Pairs::trim(e.text(2))));
      // An unknown block name draws nothing and is not counted as passed over.
      if (it == blocks_.end()) return;
      // Also ends a block that inserts itself. With a limit of 2, an INSERT at depth 0 or 1 is
      // drawn and one at depth 2 is refused.
      if (depth >= limits_.maxBlockDepth) throw Damaged("ブロックの入れ子が深すぎます");
      Placement pl;
      pl.base = it->second.base;
      pl.at = {e.real(10), e.real(20)};
      pl.sx = e.real(41, 1);
      pl.sy = e.real(42, 1);
      pl.angle = e.real(50);
      std::vector<Placement> inner{pl};
      // This block's placement goes in front of the outer ones, the order through() relies on.
      inner.insert(inner.end(), chain.begin(), chain.end());
      for (const auto& b : it->second.entities) draw(b, inner, depth + 1);
      return;
    } else {
      ++result_.passedOver;
      return;
    }
    add(std::move(el));
  }

  Document& doc_;
  const DxfLimits& limits_;
  DxfRead& result_;
  std::map<std::string, Block> blocks_;
  // Set by readBlocks and emptied by the readEntities call that follows it.
  std::optional<Pair> pending_;
  std::size_t count_ = 0;
  std::size_t visits_ = 0;
};

}  // namespace

DxfRead readDxf(std::string_view bytes, Document& doc, const DxfLimits& limits) {
  DxfRead result;
  try {
    if (bytes.size() > limits.maxFileBytes) throw Damaged("ファイルが大きすぎます");
    // The reader fills result as it goes, so its counts hold even when Damaged is thrown.
    Reader(doc, limits, result).read(bytes);
  } catch (const Damaged& e) {
    result.error = e.what();
  }
  return result;
}

DxfRead readDxfFile(const std::filesystem::path& path, Document& doc, const DxfLimits& limits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {"ファイルを読めません: " + path.filename().string(), 0, 0};
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > limits.maxFileBytes) return {"ファイルが大きすぎます", 0, 0};
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {"ファイルを読めません: " + path.filename().string(), 0, 0};
  return readDxf(bytes, doc, limits);
}

}  // namespace platform::cad::dxf
