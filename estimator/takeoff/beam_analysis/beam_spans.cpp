/*
 * Turns the beam take-off table into clear spans per storey and derives the analysis and
 * ground-work lists from them. An Analysis object loads the storeys and the column and beam
 * indexes, then walks the take-off rows in key order, gathering a header and the span rows below
 * it. When the next header or the end of the table comes, complete works through the gathered line
 * storey by storey, and emit adds a result for each span. The other readers filter or store that
 * result. The totals are summed from the stored table instead, so that table has to be written
 * first.
 */
#include "estimator/takeoff/beam_analysis/beam_spans.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::takeoff::beam_analysis {

namespace db = platform::db;
namespace readers = lists::index::readers;

namespace {

// A column as fixed-width text of the code page's bytes (a half-width kana one, a full-width
// character two): Null as blanks, cut or padded to the width.
std::string cell(const db::Value& v, int width) { return shell::Fit_B(db::isNull(v) ? std::string() : db::asText(v), width); }

std::string trimmed(std::string_view s) { return shell::trimSpaces(s); }
bool blank(std::string_view s) { return trimmed(s).empty(); }

// A numeric text's number ("6,000" and "6D3" as written), anything else 0.
double number(std::string_view s) { return shell::parseNumericText(s).value_or(0.0); }
// The fields that hold whole numbers (span and end lengths, beam counts, multipliers): a fraction
// rounds to the nearest whole number, a half to the even one.
double whole(std::string_view s) { return std::nearbyint(number(s)); }
Currency metres(std::string_view mm) { return Currency::fromDouble(number(mm)) / Currency::fromInt(1000); }
// Rounds to whole millimetres before dividing: "2500.5" becomes 2500 and gives 2.5 m, where metres
// would give 2.5005.
Currency wholeMetres(std::string_view mm) { return Currency::fromDouble(whole(mm)) / Currency::fromInt(1000); }
Currency half(Currency c) { return c / Currency::fromInt(2); }

int kindCode(std::string_view kind) {
  // Kinds arrive as two-byte fields, so "G " has to lose its padding before it can match.
  const std::string k = trimmed(kind);
  if (k == "FG") return 3;
  if (k == "FB") return 4;
  if (k == "G") return 7;
  if (k == "B") return 8;
  return 0;
}

struct Storey {
  int code;
  std::string name;
};

struct BeamRow {
  int kind, storey;
  std::string mark;
  Currency width;
  int web, main, stirrup, pitch;
  std::string material;
};

// An end or support designation: an instruction letter and a mark or dimension.
struct Designation {
  // A blank letter means that the mark holds a plain dimension in millimetres rather than a
  // member's mark.
  char letter = ' ';
  std::string mark;  // 8

  bool hasLetter() const { return letter != ' '; }
  bool column() const { return !mark.empty() && mark[0] == 'C'; }
  bool beam() const { return !mark.empty() && (mark[0] == 'G' || mark[0] == 'B' || mark[0] == 'F'); }
  // Stricter than column and beam: a column needs one of six letters, and an F mark counts only as
  // FG or FB. It is applied where a member is taken as a support; the end offsets call width
  // directly.
  bool valid() const {
    if (column()) return std::string_view("LMRUCD").find(letter) != std::string_view::npos;
    return mark.rfind("G", 0) == 0 || mark.rfind("B", 0) == 0 || mark.rfind("FG", 0) == 0 || mark.rfind("FB", 0) == 0;
  }
};

// Header values shared by the span rows below it, with s1 to s2 as an inclusive storey range. The
// support, span length and end lengths serve as defaults for spans that leave theirs blank.
struct Line {
  std::string kind, mark, multiplier, leftEnd, rightEnd;
  int s1 = 0, s2 = 0;
  Designation left, support, right;
  std::string spanLength;
};

struct Span {
  std::string kind, mark, multiplier, beams, division, leftType, rightType;
  Designation left, support, right;
  std::string spanLength, leftEnd, rightEnd;
};

// Serves a single run, because run collects into out_ and then moves it away. The storeys and
// beams are copied at construction, and pointers into beams_ stay valid since the vector is not
// changed afterwards.
class Analysis {
 public:
  // The marks of the analysis are compared byte for byte: the columns' with trailing blanks
  // ignored, the beams' with leading ones too.
  explicit Analysis(db::Connection& project)
      : project_(project),
        columns_(project, readers::ReadOptions()
                              .select("部位コード, 階コード, 記号, 断面短辺, 断面長辺")
                              .where("部位コード = 6")
                              .matching(readers::MarkMatch::Exact)),
        beamIndex_(project, readers::ReadOptions()
                                .select("部位コード, 階コード, 記号, 梁巾, 腹筋１径, 主筋１径, スター中央径, スター中央ピッチ, スター中央材種")
                                .matching(readers::MarkMatch::ExactTrimmed)) {
    for (const auto& s : shell::lookups::readStoreys(project)) {
      const std::string& h = s.horizontalColumn();
      storeys_.push_back({s.key, blank(h) ? s.vertical() : h});
    }
    // Filled in the order of beamIndex_.rows(), because beam uses the position found by the index
    // as a subscript into beams_.
    for (const auto r : beamIndex_.rows())
      beams_.push_back({int(r.integer("部位コード")), int(r.integer("階コード")), trimmed(r.text("記号")),
                        db::asCurrency(r["梁巾"]), int(r.integer("腹筋１径")), int(r.integer("主筋１径")),
                        int(r.integer("スター中央径")), int(r.integer("スター中央ピッチ")), r.text("スター中央材種")});
  }

  BeamSpans run() {
    std::optional<Line> line;
    std::vector<Span> spans;
    // Key order ties a span row to the header above it; in another order spans would join the
    // wrong line.
    const auto rows = project_.query("SELECT * FROM 梁拾い WHERE NOT (Ｔ = '*' AND substr(部位, 1, 1) = '*') ORDER BY キー");
    for (const auto& r : rows) {
      const auto d = [&](const char* letter, const char* mark) {
        // The cell is padded to one byte, so [0] exists for a Null column too and gives a blank
        // letter.
        return Designation{cell(r[letter], 1)[0], cell(r[mark], 8)};
      };
      if (cell(r["Ｔ"], 1) == "T") {
        // A header closes the line before it, so the gathered spans must be worked out before they
        // are cleared.
        if (line) complete(*line, spans);
        spans.clear();
        Line l;
        l.kind = cell(r["部位"], 2), l.mark = cell(r["記号"], 10), l.multiplier = cell(r["通り倍数"], 2);
        l.s1 = storeyCode(cell(r["階１"], 2));
        // A blank second storey limits the line to its first one.
        l.s2 = blank(cell(r["階２"], 2)) ? l.s1 : storeyCode(cell(r["階２"], 2));
        l.left = d("左端部指示", "左端部記号寸法"), l.support = d("梁間柱巾指示", "梁間柱巾記号寸法");
        l.right = d("右端部指示", "右端部記号寸法"), l.spanLength = cell(r["スパン長"], 5);
        l.leftEnd = cell(r["左端Ｉ"], 4), l.rightEnd = cell(r["右端Ｉ"], 4);
        line = l;
        continue;
      }
      if (!line) continue;  // before the first line header: no line
      Span s;
      s.kind = cell(r["部位"], 2), s.mark = cell(r["記号"], 10), s.multiplier = cell(r["通り倍数"], 2);
      s.beams = cell(r["梁数"], 2);
      s.division = db::isNull(r["躯体区分"]) ? " 1" : cell(r["躯体区分"], 2);
      s.left = d("左端部指示", "左端部記号寸法"), s.support = d("梁間柱巾指示", "梁間柱巾記号寸法");
      s.right = d("右端部指示", "右端部記号寸法");
      s.spanLength = cell(r["スパン長"], 5), s.leftEnd = cell(r["左端Ｉ"], 4), s.rightEnd = cell(r["右端Ｉ"], 4);
      s.leftType = cell(r["端部タイプ左"], 1), s.rightType = cell(r["端部タイプ右"], 1);
      spans.push_back(std::move(s));
    }
    // No header follows the last line, so it is completed here.
    if (line) complete(*line, spans);
    return std::move(out_);
  }

 private:
  // Compares exactly, padding included; an unknown name gives 0.
  int storeyCode(const std::string& name) const {
    for (const Storey& s : storeys_)
      if (s.name == name) return s.code;
    return 0;
  }
  std::string storeyName(int code) const {
    for (const Storey& s : storeys_)
      if (s.code == code) return s.name;
    return "  ";
  }
  // Sets beamMissing as a side effect, which is why complete also calls width in a place where it
  // drops the result.
  const BeamRow* beam(int kind, int storey, const std::string& mark) {
    if (const auto p = beamIndex_.position(kind, storey, mark)) return &beams_[*p];
    out_.beamMissing = true;
    return nullptr;
  }
  // The width of the member a designation names at a storey (Get_TanbuBuzaiHaba).
  Currency width(const Designation& d, int s) {
    if (d.column()) {
      // Storey code 3 reads the column of code 2; code 1 has none below it and reads its own.
      const int storey = s == 1 ? 1 : s - 1;
      if (const auto c = columns_.find(6, storey, shell::Mid_B(d.mark, 2, 7))) {
        // L, M and R measure across the section's short side, U, C and D across its long side;
        // another letter gives width 0.
        if (std::string_view("LMR").find(d.letter) != std::string_view::npos) return db::asCurrency((*c)["断面短辺"]);
        if (std::string_view("UCD").find(d.letter) != std::string_view::npos) return db::asCurrency((*c)["断面長辺"]);
      }
      return Currency();
    }
    if (d.beam()) {
      const bool foundation = d.mark[0] == 'F';
      const int kind = kindCode(shell::Left_B(d.mark, foundation ? 2 : 1));
      // Splits the designation into kind and mark: "FG12" is looked up as kind FG with mark 12,
      // "G3" as kind G with mark 3.
      const BeamRow* b = beam(kind, s, shell::Mid_B(d.mark, foundation ? 3 : 2, foundation ? 6 : 7));
      return b ? b->width : Currency();
    }
    return Currency();
  }
  Currency validWidth(const Designation& d, int s) { return d.valid() ? width(d, s) : Currency(); }

  // The offset of an end member at a storey above the line's first: left or right face kept.
  static std::optional<Currency> offsetAbove(const Designation& d, Currency w, Currency w1, bool leftEnd) {
    const char l = d.letter;
    const bool column = d.column(), beamMark = d.beam();
    const bool first = (column && (l == 'L' || l == 'U')) || (beamMark && l == 'L');
    const bool middle = (column && (l == 'M' || l == 'C')) || (beamMark && l == 'M');
    const bool last = (column && (l == 'R' || l == 'D')) || (beamMark && l == 'R');
    // The reference line is the centre of the first storey's member, of width w1; w is the width
    // at this storey. With w1 0.80 m and w 0.60 m, a member keeping its left face takes 0.60 -
    // 0.40 = 0.20 m from the span on its right and 0.40 m from the span on its left. Keeping the
    // right face swaps the two, and a centred member takes 0.30 m either way. For columns U works
    // as L, C as M and D as R.
    if (middle) return half(w);
    if (first) return leftEnd ? w - half(w1) : half(w1);
    if (last) return leftEnd ? half(w1) : w - half(w1);
    return std::nullopt;
  }

  void complete(const Line& line, const std::vector<Span>& spans) {
    // The deductions of the storey below, by span, reused when offsetAbove does not know an end's
    // letter.
    std::vector<Currency> prevA(spans.size()), prevB(spans.size());
    for (int s = line.s1; s <= line.s2; ++s) {
      // The line's own ends: only a missing beam is noted.
      for (const Designation* d : {&line.left, &line.right})
        if (d->hasLetter()) width(*d, line.s2);
      std::vector<const BeamRow*> rows;
      for (const Span& sp : spans) rows.push_back(beam(kindCode(sp.kind), s, sp.mark));
      // c is the full width of the support at a span's right and b the part of it that span takes;
      // both carry over to the next span, and start afresh at each storey.
      Currency c, b;
      for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& sp = spans[i];
        Currency a;
        if (i > 0) {
          // Takes what the previous span left of the shared support: c 0.80 m and b 0.30 m give
          // 0.50 m. This has to come before c and b are replaced below.
          a = c - b;
        } else if (!sp.left.hasLetter()) {
          a = metres(sp.left.mark);
        } else if (s == line.s1) {
          // At the first storey the reference line is the member's own centre, so half the width
          // is deducted without regard to the face kept.
          a = half(width(sp.left, line.s1));
        } else {
          a = offsetAbove(sp.left, width(sp.left, s), width(sp.left, line.s1), true).value_or(prevA[i]);
        }
        const Currency span = wholeMetres(blank(sp.spanLength) ? line.spanLength : sp.spanLength);
        // The support width is chosen by priority: the span's own support as a member, then as a
        // dimension, then the member at its right end, and last the header's support.
        if (sp.support.hasLetter()) c = validWidth(sp.support, s);
        else if (!blank(sp.support.mark)) c = metres(sp.support.mark);
        else if (sp.right.hasLetter()) c = validWidth(sp.right, s);
        else if (!line.support.hasLetter()) c = metres(line.support.mark);
        else c = validWidth(line.support, s);
        // With no member at the right end a typed dimension wins. Failing that, the line's last
        // span loses nothing there and an inner span loses half the support.
        if (!sp.right.hasLetter()) {
          if (!blank(sp.right.mark)) b = metres(sp.right.mark);
          else if (i + 1 == spans.size()) b = Currency();
          else if (!blank(sp.support.mark)) b = half(c);
          else if (!line.support.hasLetter()) b = half(metres(line.support.mark));
          else b = half(validWidth(line.support, s));
        } else if (s == line.s1) {
          b = half(width(sp.right, line.s1));
        } else {
          b = offsetAbove(sp.right, width(sp.right, s), width(sp.right, line.s1), false).value_or(prevB[i]);
        }
        prevA[i] = a, prevB[i] = b;
        // A 6000 mm span with a 0.40 m and b 0.35 m comes out as 5.25 m.
        emit(line, sp, rows[i], s, span - a - b);
      }
    }
  }

  void emit(const Line& line, const Span& sp, const BeamRow* row, int s, Currency length) {
    BeamSpan o;
    o.storey = s, o.storeyName = storeyName(s), o.kind = sp.kind, o.mark = sp.mark, o.lineMultiplier = line.multiplier;
    o.width = row ? row->width : Currency();
    o.length = length;
    const double beams = blank(sp.beams) ? 1 : whole(sp.beams);
    o.beams = Currency::fromDouble(beams);
    // A beam count of 0 counts as 1 here although o.beams keeps the 0, and a blank or zero
    // multiplier is passed over instead of zeroing the count. Two beams with a span multiplier of
    // 3 and a line multiplier of 2 give 12.
    double count = beams == 0 ? 1 : beams;
    if (const double m = whole(sp.multiplier); m != 0) count = std::nearbyint(count * m);
    if (const double m = whole(line.multiplier); m != 0) count = std::nearbyint(count * m);
    o.count = int(count);
    // Without a beam row the span is still listed, with width 0 and the bar fields at their
    // defaults.
    if (row) {
      o.mainBarDiameter = std::to_string(row->main), o.webBarDiameter = row->web, o.stirrupDiameter = row->stirrup;
      o.stirrupPitch = row->pitch, o.stirrupMaterial = row->material;
    }
    o.line = line.kind + line.mark;
    o.division = sp.division;
    o.leftType = sp.leftType == " " ? 'A' : sp.leftType[0];
    o.rightType = sp.rightType == " " ? 'A' : sp.rightType[0];
    // A D or E end without its own length takes the header's.
    const auto end = [](char type, const std::string& own, const std::string& header) {
      // For types other than D and E a blank length is not replaced and becomes 0.
      return wholeMetres((type == 'D' || type == 'E') && blank(own) ? header : own);
    };
    o.leftEnd = end(o.leftType, sp.leftEnd, line.leftEnd);
    o.rightEnd = end(o.rightType, sp.rightEnd, line.rightEnd);
    out_.spans.push_back(std::move(o));
  }

  db::Connection& project_;
  std::vector<Storey> storeys_;
  readers::ColumnIndex columns_;
  readers::BeamIndex beamIndex_;
  std::vector<BeamRow> beams_;  // by row of beamIndex_
  BeamSpans out_;
};

}  // namespace

BeamSpans readBeamSpans(db::Connection& project) { return Analysis(project).run(); }

BeamSpans beamSpansOfStorey(db::Connection& project, const std::string& storeyName) {
  BeamSpans all = readBeamSpans(project);
  BeamSpans out;
  // The flag comes from the whole take-off, so it can be set by a beam missing at another storey.
  out.beamMissing = all.beamMissing;
  for (BeamSpan& s : all.spans)
    if (s.storeyName == storeyName) out.spans.push_back(std::move(s));
  return out;
}

int beamKindCode(std::string_view kind) { return kindCode(kind); }

BeamSpans writeBeamAnalysis(db::Connection& project) {
  BeamSpans spans = readBeamSpans(project);
  // Rounding touches only the stored figures; the spans handed back keep their unrounded width and
  // length.
  const auto rounded = [](Currency c, int digits) {
    return Currency::fromDouble(shell::Marume(c.toDouble(), digits, shell::kRoundHalfUp));
  };
  db::Transaction tx = project.begin();
  project.exec("DELETE FROM 梁分析計算");
  std::int64_t key = 0;
  for (const BeamSpan& s : spans.spans)
    project.exec("INSERT INTO 梁分析計算 (キー, 階コード, 階, 部位コード, 部位, 記号, 梁巾, 梁長, 本数) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {++key, std::int64_t(s.storey), s.storeyName, std::int64_t(kindCode(s.kind)), s.kind, s.mark,
                  rounded(s.width, 3), rounded(s.length, 2), std::int64_t(s.count)});
  tx.commit();
  return spans;
}

// Works on the rows writeBeamAnalysis stored, so that must run first, and sums their rounded
// lengths. Lengths 5.25 and 3.10 add up as 52500 + 31000 = 83500, which scaled turns back into
// 8.35.
void writeBeamAnalysisTotals(db::Connection& project) {
  // Sums of the stored four decimals as whole numbers, so no float error enters the totals.
  const db::Rows groups = project.query(
      "SELECT MIN(A.階コード) AS 階コードG, MIN(K.階水平) AS 階A, MIN(K.階垂直) AS 階B, MIN(A.部位コード) AS 部位コードG, "
      "MIN(A.部位) AS 部位G, MIN(A.記号) AS 記号G, MIN(CAST(ROUND(A.梁巾 * 10000) AS INTEGER)) AS 梁巾T, "
      "SUM(CAST(ROUND(A.梁長 * 10000) AS INTEGER)) AS 梁長T, SUM(A.本数) AS 本数T "
      "FROM 梁分析計算 A LEFT JOIN 階基準 K ON A.階コード = K.キー "
      "GROUP BY A.階コード, A.部位コード, A.記号 ORDER BY A.階コード, A.部位コード, A.記号");
  const auto scaled = [](const db::Value& v) {
    return db::isNull(v) ? Currency() : Currency::fromDouble(double(db::asInt(v)) / 10000.0);
  };
  db::Transaction tx = project.begin();
  project.exec("DELETE FROM 梁分析集計");
  std::int64_t key = 0;
  for (const auto& g : groups) {
    const std::string a = db::asText(g["階A"], "");
    project.exec("INSERT INTO 梁分析集計 (キー, 階コード, 階, 部位コード, 部位, 記号, 梁巾, 梁長計, 本数計) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {++key, g["階コードG"], blank(a) ? db::asText(g["階B"], "") : a, g["部位コードG"], g["部位G"], g["記号G"],
                  scaled(g["梁巾T"]), scaled(g["梁長T"]), g["本数T"]});
  }
  tx.commit();
}

std::vector<GroundSpan> groundWorkSpans(db::Connection& project, bool withStoreyOneBeams) {
  std::vector<GroundSpan> out;
  // The range is a member of the returned object, which therefore lives until the loop ends, and
  // its spans can be moved out.
  for (BeamSpan& s : readBeamSpans(project).spans) {
    const std::string k = trimmed(s.kind);
    if (!(k == "FG" || k == "FB" || (withStoreyOneBeams && (k == "G" || k == "B") && s.storey == 1))) continue;
    GroundSpan g;
    const std::string m = trimmed(s.lineMultiplier);
    if (!m.empty()) {
      // Stricter than the count in emit, which rounds a fraction: here ".5" or "-2" throws. At
      // most four digits also keeps std::stoi within range.
      if (m.find_first_not_of("0123456789") != std::string::npos || m.size() > 4)
        throw std::runtime_error("通り倍数が整数ではありません: 通り " + s.line + ", 階 " + s.storeyName + " (" + m + ")");
      g.lineMultiplier = std::stoi(m);
    }
    g.span = std::move(s);
    out.push_back(std::move(g));
  }
  return out;
}

}  // namespace estimator::takeoff::beam_analysis
