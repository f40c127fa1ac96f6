/*
 * Turns the column records of an import run into fixed-width text rows and appends them to 柱拾い.
 * Conv_CSV_C9 runs a Converter: buildLines matches storeys and sorts, then convert takes the
 * records in turn and fill works out the fields of a row. The sorted order matters, because the
 * top level found for one storey (w_) is kept as v_ and changes the height of the next storey on
 * the same line. A required number that cannot be read raises a ConversionError, which ends the
 * conversion but keeps the rows finished so far.
 */
#include "estimator/plan_link/import/column_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

const std::vector<FixedColumn>& c9Columns() {
  // The order must match the enum C9 below and kC9FieldCount, since Ins_C9 passes the cells by
  // position. The number beside a name is the width of its field.
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｃ９", 2}, {"Ｔ", 1}, {"記号", 8}, {"通り名２", 4}, {"階１", 2}, {"階２", 2}, {"台数", 2},
      {"間柱", 1}, {"階高", 5}, {"基礎高", 4}, {"梁成部位", 2}, {"梁成記号寸法", 8}, {"床記号", 8}, {"型枠Ｘ①", 1},
      {"型枠Ｘ②", 1}, {"型枠Ｙ①", 1}, {"型枠Ｙ②", 1}, {"プレート柱頭", 1}, {"プレート柱脚", 1}, {"集計階", 2},
      {"ＩＤ", 5}, {"パネルゾーン高さ", 5}, {"高所分高さ", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

namespace {

enum C9 : std::size_t {
  kSeq, kKubun, kT, kKigou, kTori2, kKai1, kKai2, kDaisu, kMabashira, kKaidaka, kKisodaka, kHariBui, kHariSun, kYuka,
  kFormX1, kFormX2, kFormY1, kFormY2, kPlateTop, kPlateFoot, kSumKai, kId, kPanel, kKosho, kKutai
};

std::string right(const std::string& s, std::size_t n) { return rightIn(s, static_cast<int>(n)); }
std::string left(const std::string& s, std::size_t n) { return leftIn(s, static_cast<int>(n)); }
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The whole number of a text as a conversion to a whole number takes it (halves to even).
std::optional<long long> wholeOf(std::string_view s) {
  const auto v = shell::parseNumericText(s);
  // Whole numbers up to this bound are exact in a double and fit a long long, so the cast below is
  // defined. By the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  if (!v || std::fabs(*v) > 9.0e15) return std::nullopt;
  return static_cast<long long>(std::nearbyint(*v));
}

// A record with its sort keys. rec points into run.columns, so that vector must not change while a
// Converter works. storeyKey stays 0 when the storey is blank or not in the storey table.
struct Line {
  const TextRecord* rec;
  long long line;
  long long storeyKey;
  std::string height;  // the storey's 階高, empty when the storey is unknown
};

// Carries state from one record to the next (current line, first row, previous top level), so an
// instance is good for one run() only: lines_ is filled there and not emptied.
class Converter {
 public:
  Converter(ImportRun& run, bool thickening) : run_(run), thickening_(thickening) {}

  C9Result run() {
    C9Result out;
    // Row count after the last record that converted fully. A record that opens a line adds two
    // rows, the header and its own, and a failure in it has to drop both.
    std::size_t done = 0;
    try {
      buildLines();
      for (std::size_t i = 0; i < lines_.size(); ++i) {
        convert(i, out.rows);
        done = out.rows.size();
      }
    } catch (const ConversionError& e) {
      out.rows.resize(done);  // the failing line's half-built rows go with it
      out.error = std::string("13: ") + e.what();
    }
    return out;
  }

 private:
  // k counts the fields from 1, so f(i, 4) is cell 3 of the record. The highest number read here
  // is 101, which is kColumnFields; shorter records must not get this far.
  const std::string& f(std::size_t i, int k) const { return (*lines_[i].rec)[static_cast<std::size_t>(k - 1)]; }

  long long whole(std::size_t i, std::string_view text, const char* what) const {
    if (const auto v = wholeOf(text)) return *v;
    notANumber(i, what);
  }

  double number(std::size_t i, std::string_view text, const char* what) const {
    if (const auto v = shell::parseNumericText(text)) return *v;
    notANumber(i, what);
  }

  [[noreturn]] void notANumber(std::size_t i, const char* what) const {
    throw ConversionError(std::string(what) + " が数値ではありません。(記号 " + trimSpaces(f(i, 4)) + "、階 " + trimSpaces(f(i, 6)) + ")");
  }

  void buildLines() {
    for (const auto& rec : run_.columns) {
      Line l{&rec, 0, 0, ""};
      const std::string storey = trimSpaces(rec[5]);
      if (!storey.empty())
        for (const auto& k : run_.kaiInfo)
          if (trimSpaces(k.KaiV) == storey) {
            l.storeyKey = k.Key;
            l.height = k.KaiHigh;
            break;
          }
      lines_.push_back(l);
    }
    // Parsed after the loop because f() reads through lines_, and before the sort that needs the
    // numbers. A bad line number therefore fails the conversion before a single row exists.
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].line = whole(i, f(i, 5), "柱の通り番号");
    // Puts records of one line side by side with their storey keys rising, which convert and
    // hasNeighbour rely on. Records equal in both keys keep their file order.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
      return a.line != b.line ? a.line < b.line : a.storeyKey < b.storeyKey;
    });
  }

  // The reference points into rows and may dangle after the next start(), so convert finishes the
  // header before it begins the storey row.
  C9Row& start(std::vector<C9Row>& rows) {
    rows.emplace_back();
    C9Row& r = rows.back();
    r[kSeq] = blanks(4);
    r[kKubun] = "C9";
    return r;
  }

  void convert(std::size_t i, std::vector<C9Row>& rows) {
    // haveLine_ makes the first record open a line whatever its number is, even one equal to the
    // initial a_ of -1.
    const bool sameLine = haveLine_ && lines_[i].line == a_;
    if (sameLine) {
      C9Row& r = start(rows);
      r[kT] = " ";
      first_ = false;
    } else {
      haveLine_ = true;
      a_ = lines_[i].line;
      C9Row& h = start(rows);
      h[kT] = "T";
      lineText_ = trimRight(f(i, 8)) + " " + trimRight(f(i, 9));
      h[kKigou] = shell::Left_B(lineText_, 8);
      h[kTori2] = shell::Mid_B(lineText_, 9);
      const std::string pick = trimSpaces(f(i, 15));
      h[kMabashira] = pick == "1" ? "P" : pick == "2" ? "M" : " ";
      // Kept for fill: on the first row of a line without a foundation height, "M" leaves the
      // field blank and the other codes enter 1.
      lineCode_ = h[kMabashira];
      C9Row& r = start(rows);
      r[kT] = " ";
      first_ = true;
      // The level left by the previous line's last storey must not reach into this line.
      v_ = 0;
    }
    fill(i, rows.back());
    if (thickening_) {
      const std::string faces = trimSpaces(f(i, 56)) + trimSpaces(f(i, 58)) + trimSpaces(f(i, 60)) + trimSpaces(f(i, 62));
      if (!faces.empty()) {
        // The title row goes in once per conversion, ahead of the first column with faces.
        if (!titled_) {
          run_.za.addTitleRow(0);
          titled_ = true;
        }
        // Has to follow fill(), as the builder receives the summary storey, ID and heights worked
        // out there.
        const C9Row& r = rows.back();
        if (thickeningBuilders().column)
          thickeningBuilders().column(run_, {*lines_[i].rec, lineText_, f(i, 82), r[kSumKai], r[kId], r[kKaidaka], r[kKisodaka]});
      }
    }
    // Set last, so that storeyHeight saw the level of the storey before. This row's top level
    // becomes the v_ of the next row.
    if (run_.options.beamTopHeight) v_ = w_;
  }

  // The steps depend on one another: w_ is needed by storeyHeight, the height by jointDepth on
  // storey F, the joint depth by panelZone, and the storey field by the summary storey and the
  // lookups.
  void fill(std::size_t i, C9Row& r) {
    const ImportOptions& opt = run_.options;
    r[kKigou] = left(f(i, 4), 8);
    r[kTori2] = blanks(4);
    const std::string storey = trimSpaces(f(i, 6));
    r[kKai1] = storey.empty() ? blanks(2) : (storey == "F" || storey == "R" || storey == "PR") ? left(storey, 2) : right(storey, 2);
    r[kKai2] = blanks(2);
    r[kDaisu] = blanks(2);
    r[kMabashira] = " ";

    // the highest level of the beams at the column's sides
    w_ = 0;
    // A side j takes three fields: part 24+3j, mark 25+3j and level 26+3j, so side 2 reads 30, 31
    // and 32. A level that is not a number counts as 0 and does not fail the record.
    std::array<long long, 4> level{};
    std::array<bool, 4> beam{};
    for (int j = 0; j < 4; ++j) {
      beam[static_cast<std::size_t>(j)] = !trimSpaces(f(i, 24 + 3 * j)).empty();
      const auto l = wholeOf(f(i, 26 + 3 * j));
      level[static_cast<std::size_t>(j)] = l ? *l : 0;
    }
    if (opt.beamTopHeight) {
      // Lets the first beam replace the starting 0 even when it lies lower: levels -120 and -50
      // give w_ = -50, not 0. With no beam at the column w_ stays 0.
      bool any = false;
      for (std::size_t j = 0; j < 4; ++j)
        if (beam[j] && (!any || level[j] > w_)) {
          w_ = level[j];
          any = true;
        }
    }

    storeyHeight(i, r);

    // The foundation height belongs to the lowest row of a line. Field 23 goes before field 20,
    // and without both the line's code decides.
    if (first_) {
      if (!trimSpaces(f(i, 23)).empty()) r[kKisodaka] = right(trimSpaces(f(i, 23)), 4);
      else if (!trimSpaces(f(i, 20)).empty()) r[kKisodaka] = right(trimSpaces(f(i, 20)), 4);
      else r[kKisodaka] = lineCode_ == "M" ? blanks(4) : "   1";
    } else {
      r[kKisodaka] = blanks(4);
    }
    r[kHariBui] = blanks(2);
    jointDepth(i, r, level, beam);
    r[kYuka] = blanks(8);

    const auto form = [](const std::string& s) {
      const std::string t = trimSpaces(s);
      return !t.empty() && ((t[0] >= '1' && t[0] <= '9') || (t[0] >= 'A' && t[0] <= 'Z')) ? t : std::string(" ");
    };
    r[kFormX1] = form(f(i, 52));
    r[kFormX2] = form(f(i, 54));
    r[kFormY1] = form(f(i, 53));
    r[kFormY2] = form(f(i, 55));
    const auto plate = [](const std::string& s) {
      const std::string t = trimSpaces(s);
      return t.empty() || t[0] == '0' ? std::string(" ") : shell::Left_B(t, 1);
    };
    r[kPlateTop] = plate(f(i, 79));
    r[kPlateFoot] = plate(f(i, 80));

    const std::string sum = trimSpaces(f(i, 81));
    const std::string kai1 = trimSpaces(r[kKai1]);
    // A summary storey given in the record wins. Otherwise foundationsOnF books a row that is not
    // on F under "F " when field 19 is filled.
    if (!sum.empty()) {
      const std::string two = shell::Left_B(sum, 2);
      r[kSumKai] = two == "F" || two == "R" ? left(two, 2) : right(two, 2);
    } else if (!opt.foundationsOnF) {
      r[kSumKai] = blanks(2);
    } else if (kai1 != "F") {
      r[kSumKai] = isBlankText(f(i, 19)) ? blanks(2) : "F ";
    } else {
      r[kSumKai] = "";
    }
    // Booking a row on its own storey needs no entry: "3" given for a column on storey 3 ends up
    // blank, as does 0.
    if (trimSpaces(r[kSumKai]) == "0" || trimSpaces(r[kSumKai]) == kai1) r[kSumKai] = blanks(2);

    const std::string id = trimSpaces(f(i, 1));
    r[kId] = id.empty() ? blanks(5) : right(shell::Left_B(id, 5), 5);

    panelZone(i, r);

    const std::string t98 = trimSpaces(f(i, 98)), t99 = trimSpaces(f(i, 99));
    if (!t98.empty() && t98 != "0") r[kKosho] = right(shell::Left_B(t98, 5), 5);
    else if (!t99.empty() && t99 != "0") r[kKosho] = whole(i, t99, "高所分高さ") < 1 ? blanks(5) : right(shell::Left_B(t99, 5), 5);
    else r[kKosho] = blanks(5);

    const std::string kutai = trimSpaces(f(i, 84));
    r[kKutai] = kutai.empty() || kutai == "1" ? blanks(2) : right(shell::Left_B(kutai, 2), 2);
  }

  // Tells whether the line has more than one record. Looking one place to either side is enough
  // because the records are sorted, and a_ must already be the line of record i.
  bool hasNeighbour(std::size_t i) const {
    return (i > 0 && lines_[i - 1].line == a_) || (i + 1 < lines_.size() && lines_[i + 1].line == a_);
  }

  void storeyHeight(std::size_t i, C9Row& r) {
    const bool opt7 = run_.options.beamTopHeight;
    const std::string& H = lines_[i].height;
    const std::string& h12 = f(i, 12);
    const std::string& h13 = f(i, 13);
    const bool inclined = trimSpaces(f(i, 14)) == "1";
    const std::string& f21 = f(i, 21);
    const bool moved = w_ != 0 || v_ != 0;
    const auto number = [](long long n) { return right(std::to_string(n), 5); };

    // The column has a height of its own, compared as text, so "3500" and "3500.0" count as
    // different. It stands unless it is exactly the foundation top (field 21) with its sign
    // turned. Then the beam levels are worked in: height 500, field 21 -500, w_ -50 and v_ 0 give
    // -50 - 0 + 500 = 450.
    if (!isBlankText(h12) && trimSpaces(H) != trimSpaces(h12)) {
      const std::string chosen = trimSpaces(inclined ? h13 : h12);
      r[kKaidaka] = right(chosen, 5);
      if (opt7 && !isBlankText(f21) && hasNeighbour(i) && moved &&
          whole(i, chosen, "柱の高さ") == -whole(i, f21, "基礎の天端"))
        r[kKaidaka] = number(w_ - v_ - whole(i, f21, "基礎の天端"));
      return;
    }
    r[kKaidaka] = inclined ? Fmt_Num(h13, 5) : blanks(5);
    if (!opt7 || !moved) return;
    // A column alone on its line whose given height equals the storey's keeps that height without
    // a correction for beam levels.
    if (!isBlankText(h12) && !hasNeighbour(i)) return;
    if (!isBlankText(f21)) {
      r[kKaidaka] = number(w_ - v_ - whole(i, f21, "基礎の天端"));
    } else {
      // Measured from the top level below to the top level here: base 3500 with w_ -50 and v_ -100
      // gives -50 + 3500 + 100 = 3550. The base is the inclined length when there is one, else the
      // storey height.
      const std::string base = isBlankText(r[kKaidaka]) ? H : r[kKaidaka];
      r[kKaidaka] = number(w_ + whole(i, base, "階高") - v_);
    }
  }

  void jointDepth(std::size_t i, C9Row& r, const std::array<long long, 4>& level, const std::array<bool, 4>& beam) {
    const std::string U = trimSpaces(f(i, 16));
    if (trimSpaces(r[kKai1]) == "F") {
      // On F a blank height field stands for the storey height, so that is used in its place.
      r[kHariSun] = !U.empty() ? right(U, 8) : right(trimSpaces(isBlankText(r[kKaidaka]) ? lines_[i].height : r[kKaidaka]), 8);
      return;
    }
    if (!U.empty()) {
      r[kHariSun] = right(U, 8);
      return;
    }
    // The beams are looked up on the storey Kai_SeekNextH gives for this one, not on the row's own
    // storey. The first section that matches counts, and a side without one keeps depth 0.
    const std::string top = trimSpaces(Kai_SeekNextH(run_.floors, r[kKai1]));
    std::array<long long, 4> depth{};
    for (int j = 0; j < 4; ++j) {
      const std::string bui = trimSpaces(f(i, 24 + 3 * j)), mark = trimSpaces(f(i, 25 + 3 * j));
      for (const auto& d : run_.beams)
        if (trimSpaces(d.Kind) == bui && trimSpaces(d.Mark) == mark && trimSpaces(d.Floor) == top) {
          const auto v = wholeOf(d.Value[1]);
          depth[static_cast<std::size_t>(j)] = v ? *v : 0;
          break;
        }
    }
    std::size_t deepest = 0;
    for (std::size_t j = 1; j < 4; ++j)
      if (depth[j] > depth[deepest]) deepest = j;
    const bool any = std::any_of(depth.begin(), depth.end(), [](long long d) { return d != 0; });
    r[kHariSun] = any ? right(std::to_string(depth[deepest]), 8) : blanks(8);
    if (run_.options.beamOverlapDepth) {
      const std::string t101 = trimSpaces(f(i, 101));
      if (!t101.empty() && number(i, t101, "梁の重なり高さ") > 0) r[kHariSun] = right(t101, 8);
    } else if (run_.options.beamTopHeight) {
      std::size_t k = 0;
      // The distance from level 0 down to the beam's underside. Adding w_ gives the depth from the
      // highest top to the lowest underside: a 600 beam at level 0 and a 700 beam at -50 reach 600
      // and 750, so with w_ = 0 the joint is 750 deep.
      const auto reach = [&](std::size_t j) { return depth[j] - (beam[j] ? level[j] : 0); };
      for (std::size_t j = 1; j < 4; ++j)
        if (reach(j) > reach(k)) k = j;
      r[kHariSun] = right(std::to_string(w_ + reach(k)), 8);
      if (trimSpaces(r[kHariSun]) == "0") r[kHariSun] = blanks(8);
    }
  }

  void panelZone(std::size_t i, C9Row& r) {
    const std::string t97 = trimSpaces(f(i, 97)), t100 = trimSpaces(f(i, 100));
    if (!t97.empty() && t97 != "0") {
      r[kPanel] = right(shell::Left_B(t97, 5), 5);
    } else {
      r[kPanel] = !t100.empty() && t100 != "0" ? right(shell::Left_B(t100, 5), 5) : blanks(5);
      // With beam top levels in use and no overlap depth, the joint depth just computed takes the
      // place of field 100, even when it is blank. Field 97 still goes before both.
      if (!run_.options.beamOverlapDepth && run_.options.beamTopHeight) r[kPanel] = right(trimSpaces(r[kHariSun]), 5);
    }
    // The panel height is kept only for columns whose type code is 3.
    if (!isBlankText(r[kPanel]) && Kubun_TypeCode(run_.kubun, "C", r[kKigou], r[kKai1]) != "3") r[kPanel] = blanks(5);
    if (trimSpaces(r[kPanel]) == "0") r[kPanel] = blanks(5);
  }

  ImportRun& run_;
  bool thickening_;
  std::vector<Line> lines_;
  bool haveLine_ = false;
  // State of the current line: a_ is its number, w_ the top level at the current row and v_ that
  // of the row before, 0 on a line's first row.
  long long a_ = -1;
  std::string lineText_, lineCode_;
  long long w_ = 0, v_ = 0;
  bool first_ = false, titled_ = false;
};

}  // namespace

std::vector<TextRecord> Read_CSV_Hashira(const ImportRun& run, shell::UserPrompt& prompt) {
  return readResultRecords(run, prompt, "_柱.CSV", kColumnFields);
}

C9Result Conv_CSV_C9(ImportRun& run, bool thickening) { return Converter(run, thickening).run(); }

int Ins_C9(platform::db::Connection& conn, const std::vector<C9Row>& rows) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  // Copies the cells in enum order, which appendFixedRows pairs with c9Columns().
  for (const auto& r : rows) texts.emplace_back(r.begin(), r.end());
  return appendFixedRows(conn, "柱拾い", c9Columns(), texts);
}

}  // namespace estimator::plan_link::import
