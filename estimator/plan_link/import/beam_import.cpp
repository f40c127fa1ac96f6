/*
 * Converts the beam records of a plan data set into fixed-width G9 rows and appends them to the
 * beam take-off table. Records are sorted by storey, line and position; each run of spans on one
 * line becomes a header row marked T followed by one row per span. The Converter carries state
 * from span to span, such as the open header, the span count and a length handed on to the next
 * span, so spans must pass through in sorted order and each line must be closed before the next
 * opens. Failures and overlong lines are collected in the result and shown by importBeams.
 */
#include "estimator/plan_link/import/beam_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "estimator/plan_link/import/column_import.h"
#include "estimator/plan_link/import/member_items.h"
#include "estimator/plan_link/import/result_readers.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

// The order must match the enum G9 entry by entry, because widthOf looks up a width by enum value
// and Ins_G9 hands the fields over by position.
const std::vector<FixedColumn>& g9Columns() {
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｇ９", 2}, {"Ｔ", 1}, {"部位", 2}, {"記号", 10}, {"階１", 2}, {"階２", 2}, {"通り倍数", 2},
      {"端部タイプ左", 1}, {"端部タイプ右", 1}, {"梁数", 2}, {"左端部指示", 1}, {"左端部記号寸法", 8}, {"スパン長", 5},
      {"梁間柱巾指示", 1}, {"梁間柱巾記号寸法", 8}, {"右端部指示", 1}, {"右端部記号寸法", 8}, {"スラブ取合", 1},
      {"スラブ記号厚", 8}, {"礎版取合", 1}, {"礎版記号厚", 8}, {"リスト指示", 1}, {"アンカー指示", 1}, {"左端Ｈ", 3},
      {"左端Ｉ", 4}, {"左端Ｊ", 3}, {"左端Ｋ", 4}, {"右端Ｈ", 3}, {"右端Ｉ", 4}, {"右端Ｊ", 3}, {"右端Ｋ", 4},
      {"型枠側面①", 1}, {"型枠側面②", 1}, {"型枠底", 1}, {"左基礎小口種別", 1}, {"左柱梁小口種別", 1},
      {"左減分小口種別", 2}, {"右基礎小口種別", 1}, {"右柱梁小口種別", 1}, {"右減分小口種別", 2}, {"カットオフ左上", 4},
      {"カットオフ左下", 4}, {"カットオフ右上", 4}, {"カットオフ右下", 4}, {"プレ最上階指示", 1}, {"プレ左上", 1},
      {"プレ左下", 1}, {"プレ右上", 1}, {"プレ右下", 1}, {"プレ柱巾左", 4}, {"プレ柱巾右", 4}, {"スリーブ記号１", 8},
      {"スリーブ記号２", 8}, {"スリーブ記号３", 8}, {"スリーブ記号４", 8}, {"フカシ厚上", 4}, {"フカシ厚下", 4},
      {"フカシ厚左", 4}, {"フカシ厚右", 4}, {"集計階", 2}, {"ＩＤ", 5}, {"基礎接続区分左", 2}, {"柱梁接続区分左", 2},
      {"柱梁接続ＰＣ左", 1}, {"基礎接続区分右", 2}, {"柱梁接続区分右", 2}, {"柱梁接続ＰＣ右", 1}, {"カットオフ余長左上", 4},
      {"カットオフ余長左下", 4}, {"カットオフ余長右上", 4}, {"カットオフ余長右下", 4}, {"トップコン厚", 4},
      {"ジョイント巾１", 4}, {"ジョイント巾２", 4}, {"ハーフPC用スラブ記号厚左", 8}, {"ハーフPC用スラブ記号厚右", 8},
      {"ＰＣ部位左", 2}, {"ＰＣ記号左", 8}, {"ＰＣ部位右", 2}, {"ＰＣ記号右", 8}, {"高所分側面長さ", 5},
      {"高所分側面厚", 5}, {"高所分底長さ", 5}, {"高所分底厚", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

namespace g9_import {

enum G9 : std::size_t {
  kSeq, kKubun, kT, kBui, kKigou, kKai1, kKai2, kBaisu, kLType, kRType, kHariSu, kLShiji, kLSun, kSpan, kMidShiji, kMidSun,
  kRShiji, kRSun, kSlabJoin, kSlabSun, kFsJoin, kFsSun, kList, kAnchor, kLH, kLI, kLJ, kLK, kRH, kRI, kRJ, kRK, kForm1,
  kForm2, kFormBottom, kLKisoKoguchi, kLColKoguchi, kLGenKoguchi, kRKisoKoguchi, kRColKoguchi, kRGenKoguchi, kCutLU, kCutLD,
  kCutRU, kCutRD, kPreTop, kPreLU, kPreLD, kPreRU, kPreRD, kPreColL, kPreColR, kSleeve1, kSleeve2, kSleeve3, kSleeve4,
  kFukaTop, kFukaBottom, kFukaL, kFukaR, kSumKai, kId, kLKisoConn, kLColConn, kLColPc, kRKisoConn, kRColConn, kRColPc,
  kCutExLU, kCutExLD, kCutExRU, kCutExRD, kTopCon, kJoint1, kJoint2, kHalfPcL, kHalfPcR, kPcBuiL, kPcMarkL, kPcBuiR,
  kPcMarkR, kHighSideLen, kHighSideThk, kHighBottomLen, kHighBottomThk, kKutai
};
// This checks the number of enum entries only; a swapped pair of names in the enum or the column
// list would still compile.
static_assert(kKutai + 1 == kG9FieldCount);

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::size_t widthOf(std::size_t c) { return static_cast<std::size_t>(g9Columns()[c].width); }
bool isBeam(const std::string& kind) { return kind == "FG" || kind == "FB" || kind == "G" || kind == "B"; }
std::optional<double> numeric(const std::string& s) { return shell::parseNumericText(trimSpaces(s)); }
// nearbyint follows the current rounding mode, by default halves to even, so 2.5 gives 2 here.
// halfUp is the one to use where halves must go up.
double whole(double v) { return std::nearbyint(v); }
double halfUp(double v) { return shell::Marume(v, 0, shell::kRoundHalfUp); }
std::string right(const std::string& s, std::size_t n) { return rightIn(s, static_cast<int>(n)); }
std::string left(const std::string& s, std::size_t n) { return leftIn(s, static_cast<int>(n)); }

// rec points into run.hari, so that list must not be changed while a Converter is working. The
// other members are the sort keys.
struct Span {
  const TextRecord* rec;
  long long storeyKey;
  double line, position;
};

// Made for one conversion: run and floors are held by reference and must outlive it, and the state
// left after run() is not reset for a second pass. run.members, run.kaiInfo and run.beams have to
// be filled beforehand, since storey keys, member kinds and beam sections are looked up in them.
class Converter {
 public:
  Converter(ImportRun& run, const FloorTypes& floors, bool thickening)
      : run_(run), floors_(floors), members_(run.members), thickening_(thickening) {}

  // An exception from a span ends the conversion and becomes the error text. Rows added before it
  // stay in the result, the one being filled included.
  G9Result run() {
    G9Result out;
    run_.floorBuildUp.clear();
    sort();
    try {
      for (std::size_t r = 0; r < spans_.size(); ++r) span(r, out);
      // A line is normally closed by the first span of the next one; the last line has no such
      // span and is closed here.
      if (open_) close(spans_.size() - 1, out);
    } catch (const std::exception& e) {
      out.error = std::string("13: ") + e.what();
    }
    return out;
  }

 private:
  // Field numbers k count from 1, while the record itself is indexed from 0. A k of 0 is not
  // valid; firstOf, which uses 0 for "no field", tests for it first.
  const std::string& f(std::size_t r, int k) const { return (*spans_[r].rec)[static_cast<std::size_t>(k - 1)]; }
  std::string tf(std::size_t r, int k) const { return trimSpaces(f(r, k)); }

  // Storeys sort by their key in kaiInfo, not by name. F takes the key of the first entry, and a
  // blank or unknown floor keeps 0. The indexes 5, 7 and 8 are fields 6, 8 and 9 in the numbering
  // of f.
  void sort() {
    spans_.reserve(run_.hari.size());
    for (const auto& rec : run_.hari) {
      const std::string floor = trimSpaces(rec[5]);
      long long key = 0;
      if (floor == "F") {
        if (!run_.kaiInfo.empty()) key = run_.kaiInfo.front().Key;
      } else if (!floor.empty()) {
        for (const auto& k : run_.kaiInfo)
          if (trimSpaces(k.KaiName) == floor) {
            key = k.Key;
            break;
          }
      }
      spans_.push_back({&rec, key, leadingValue(rec[7]), leadingValue(rec[8])});
    }
    // Stable, so records equal in storey, line and position keep their order in the file.
    std::stable_sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
      if (a.storeyKey != b.storeyKey) return a.storeyKey < b.storeyKey;
      if (a.line != b.line) return a.line < b.line;
      return a.position < b.position;
    });
  }

  // The reference holds only until the next add, which may move the rows. That is why the open
  // header is remembered by its index t_ and not by reference.
  G9Row& add(G9Result& out) {
    out.rows.emplace_back();
    G9Row& g = out.rows.back();
    g[kSeq] = blanks(4);
    g[kKubun] = "G9";
    return g;
  }

  // Reads the floor from the header row, so kKai1 must be set before the call. Only F, R and PR
  // can qualify, each by its own option.
  bool supportWidth(const G9Row& t) const {
    const std::string s = trimSpaces(t[kKai1]);
    const ImportOptions& o = run_.options;
    return (s == "F" && o.colWidthF) || (s == "R" && o.colWidthR) || (s == "PR" && o.colWidthPR);
  }

  // The steps build on each other: spanFields sets the end types and the span length that the
  // haunches need, junctions finds the placed slabs, and details sets the ID and kKutai that
  // thicken passes on. k_ is raised last, so it is 0 throughout the first span of a line.
  void span(std::size_t r, G9Result& out) {
    add(out);
    leftAdjust_ = rightAdjust_ = 0;
    sides_ = 0;
    if (tf(r, 6) != prevFloor_ || leadingValue(f(r, 8)) != prevLine_) {
      prevFloor_ = tf(r, 6);
      prevLine_ = whole(leadingValue(f(r, 8)));
      carry_ = 0;
      // Must run before t_ moves on and before endGrid_ is overwritten below, as both still belong
      // to the line being closed. It also sets k_ back to 0 for the new line.
      if (open_) close(r - 1, out);  // closes the header before the row just added
      // The row added at the top of span becomes the header, and the add below supplies the row
      // for the span itself.
      t_ = out.rows.size() - 1;
      open_ = true;
      openLine(r, out.rows[t_]);
      add(out);
    }
    lineFloor_ = prevFloor_;
    endGrid_ = tf(r, 12).empty() ? " " : tf(r, 12);
    const std::size_t s = out.rows.size() - 1;
    spanFields(r, out, s);
    junctions(r, out.rows[s]);
    details(r, out.rows[s]);
    if (thickening_) thicken(r, out.rows[s]);
    ++k_;
  }

  // Fills the header with what the first span knows. The beam count, the name and the right end
  // depend on the last span and are left to close.
  void openLine(std::size_t r, G9Row& t) {
    start_ = (tf(r, 10).empty() ? " " : tf(r, 10)) + " " + (tf(r, 11).empty() ? " " : tf(r, 11));
    t[kT] = "T";
    t[kKai1] = storeyText(f(r, 6));
    t[kKai2] = t[kBaisu] = blanks(2);
    t[kLType] = t[kRType] = t[kLShiji] = " ";
    const std::string kind = tf(r, 3);
    // A given field 75 wins. Otherwise FG and G take the width in field 20 if the options allow it
    // for this floor.
    if (!isBlankText(f(r, 75))) t[kLSun] = right(tf(r, 75), 8);
    else if (kind == "FG" || kind == "G") t[kLSun] = supportWidth(t) && numeric(f(r, 20)) ? right(tf(r, 20), 8) : blanks(8);
    t[kSpan] = numeric(f(r, 15)) ? Fmt_Num(f(r, 15), 5) : blanks(5);
    t[kMidShiji] = " ";
    t[kMidSun] = numeric(f(r, 20)) ? right(tf(r, 20), 8) : "       1";
    t[kRShiji] = " ";
    t[kRSun] = !isBlankText(f(r, 75 + 1)) ? right(tf(r, 76), 8) : blanks(8);
    // The summary storey is left out because it is worked out just below.
    for (std::size_t c = kSlabJoin; c <= kId; ++c)
      if (c != kSumKai) t[c] = blanks(widthOf(c));
    const std::string sum = tf(r, 140);
    if (!sum.empty()) {
      const std::string two = firstChars(sum, 2);
      // F and R are aligned left, other storeys right, so 2 is stored with a blank before it.
      t[kSumKai] = sum == "F" || sum == "R" ? left(two, 2) : right(two, 2);
    } else {
      t[kSumKai] = blanks(2);
    }
    // A summary storey of 0, or one equal to the header's own storey, is the normal case and stays
    // blank.
    if (trimSpaces(t[kSumKai]) == "0" || trimSpaces(t[kSumKai]) == trimSpaces(t[kKai1])) t[kSumKai] = blanks(2);
    summary_ = t[kSumKai];
  }

  // p is the last span of the line, which supplies the right end.
  void close(std::size_t p, G9Result& out) {
    G9Row& t = out.rows[t_];
    // The count has two digits: a single span leaves it blank, and more than 99 spans give 0 and
    // put the line on the list for the message.
    t[kHariSu] = k_ > 99 ? " 0" : k_ < 2 ? blanks(2) : right(std::to_string(k_), 2);
    if (k_ <= 99 && pc_) t[kPreTop] = "1";
    const std::string name = shell::Left_B(start_ + "-" + endGrid_, 12);
    if (k_ > 99) out.longLines.push_back(trimSpaces(t[kKai1]) + " " + name);
    k_ = 0;
    pc_ = false;
    // The name is limited to 12 bytes because it is split over two columns of 2 and 10. Start
    // fields A and 1 with end grid 5 make "A 1-5": the first column begins with A and a blank, the
    // second with 1-5.
    t[kBui] = shell::Mid_B(name, 1, 2);
    t[kKigou] = shell::Mid_B(name, 3, 10);
    const std::string kind = tf(p, 3);
    if (!isBlankText(f(p, 76))) t[kRSun] = right(tf(p, 76), 8);
    else if (kind == "FG" || kind == "G") t[kRSun] = supportWidth(t) && numeric(f(p, 24)) ? right(tf(p, 24), 8) : blanks(8);
    open_ = false;
  }

  // An explicit code 1, 2 or 3 gives B, C or F. Without one, any filled field among the four from
  // haunch on gives E, and a 2 in kisoHaunch gives D even when those four are blank. On FG and FB
  // a C over a filled footing field is turned into D or E by the same kisoHaunch test.
  std::string endType(std::size_t r, int code, int haunch, int kisoHaunch, int footing) const {
    const std::string c = tf(r, code);
    std::string type;
    if (c == "1") type = "B";
    else if (c == "2") type = "C";
    else if (c == "3") type = "F";
    else {
      type = isBlankText(f(r, haunch) + f(r, haunch + 1) + f(r, haunch + 2) + f(r, haunch + 3)) ? " " : "E";
      if (tf(r, kisoHaunch) == "2") type = "D";
    }
    const std::string kind = tf(r, 3);
    if ((kind == "FG" || kind == "FB") && type == "C" && !isBlankText(f(r, footing))) type = tf(r, kisoHaunch) == "2" ? "D" : "E";
    return type;
  }

  static double valueOf(const std::string& s) { return leadingValue(s); }

  // A negative end value cannot be stored as a width, so it goes out as 0 and its amount moves
  // into the span length through carry_. With spans of 6000 and 5000 and a right value of -200 on
  // the first, the first becomes 6200 and the second 4800.
  void spanFields(std::size_t r, G9Result& out, std::size_t s) {
    G9Row& g = out.rows[s];
    g[kT] = " ";
    g[kBui] = left(tf(r, 3), 2);
    g[kKigou] = left(trimRight(f(r, 4)), 8);
    g[kKai1] = g[kKai2] = g[kBaisu] = g[kHariSu] = blanks(2);
    g[kLType] = endType(r, 31, 33, 136, 155);
    g[kRType] = endType(r, 32, 37, 138, 156);

    g[kSpan] = numeric(f(r, 15)) ? Fmt_Num(f(r, 15), 5) : blanks(5);
    // carry_ still holds the right end of the previous span here. It is zero or negative, so this
    // shortens the span.
    if (carry_ != 0) g[kSpan] = Fmt_Num(valueOf(g[kSpan]) + carry_, 5);
    g[kLShiji] = " ";
    carry_ = 0;
    // The left end is filled on the first span only; for later spans a negative value in field 16
    // plays no part in the length.
    if (k_ == 0) {
      if (const auto v = numeric(f(r, 16))) {
        if (*v >= 0) g[kLSun] = right(tf(r, 16), 8);
        else g[kLSun] = "       0", carry_ = whole(carry_ + *v);
      } else {
        g[kLSun] = blanks(8);
      }
    }
    // carry_ now holds the left end's amount alone. Subtracting a negative number lengthens the
    // span.
    if (carry_ != 0) g[kSpan] = Fmt_Num(valueOf(g[kSpan]) - carry_, 5);
    g[kMidShiji] = " ";
    g[kMidSun] = numeric(f(r, 24)) ? right(tf(r, 24), 8) : "       1";
    g[kRShiji] = " ";
    carry_ = 0;
    if (const auto v = numeric(f(r, 17))) {
      if (*v >= 0) g[kRSun] = right(tf(r, 17), 8);
      else g[kRSun] = "       0", carry_ = whole(carry_ + *v);
    } else {
      g[kRSun] = blanks(8);
    }

    // a sloped span: its length along the slope
    const double a = valueOf(tf(r, 29)), b = valueOf(tf(r, 30));
    // In both sign cases the rise equals the distance between the two levels. Levels of -100 and
    // 200 give a rise of 300, and a length of 4000 then becomes 4011.
    if (a != b) {
      const double rise = (a > 0 && b > 0) || (a < 0 && b < 0) ? std::fabs(std::fabs(a) - std::fabs(b)) : std::fabs(a) + std::fabs(b);
      const auto length = numeric(g[kSpan]);
      // A sloped span needs a length to work from. A blank one stops the conversion with a message
      // naming the mark and floor.
      if (!length) throw std::invalid_argument("スパン長 が数値ではありません。(記号 " + trimRight(f(r, 4)) + "、階 " + tf(r, 6) + ")");
      const double L = whole(*length);
      g[kSpan] = Fmt_Num(halfUp(std::sqrt(rise * rise + L * L)), 5);
    }
    // The right end's amount is added after the slope calculation, so it is not itself stretched.
    // carry_ keeps its value for the next span.
    if (carry_ != 0) {
      g[kSpan] = Fmt_Num(valueOf(g[kSpan]) - carry_, 5);
      // For the first span the row before is the header, which shows that span's length and has to
      // follow the change.
      if (k_ == 0) out.rows[s - 1][kSpan] = g[kSpan];
    }
    if (g[kLType] == "F") g[kLSun] = blanks(8), g[kLH] = blanks(3), g[kLI] = blanks(4), g[kLJ] = blanks(3), g[kLK] = blanks(4);
    if (g[kRType] == "F") g[kRSun] = blanks(8), g[kRH] = blanks(3), g[kRI] = blanks(4), g[kRJ] = blanks(3), g[kRK] = blanks(4);
  }

  // --- slabs and footing slabs meeting the beam, list and anchorage instructions -------------

  // Whether the slab of one side is a placed slab that sits against the beam; may drop it from
  // the junction (mark and thickness emptied) or give the thickness left over its top.
  void placedSlab(std::size_t r, std::string& mark, std::string& thick, int idField, long long& adjust, bool first) {
    // Only floor type 7 is handled here; any other slab keeps its mark and thickness for twoSides.
    if (floors_.type("", mark, lineFloor_) != 7) return;
    const double m = halfUp((valueOf(tf(r, 29)) + valueOf(tf(r, 30))) / 2);
    // The index counts from 1, and 0 or a number past the list means that no slab was found. It is
    // also kept in slabIndex_ for thicken, where the side looked up last wins.
    const long long i = static_cast<long long>(whole(valueOf(members_.item("S", tf(r, idField), "INDEX"))));
    slabIndex_ = i;
    const auto& slabs = run_.members.lists[MemberIndex::S];
    const MemberIdxRec* slab = i > 0 && static_cast<std::size_t>(i) <= slabs.size() ? &slabs[static_cast<std::size_t>(i - 1)] : nullptr;
    if (!slab || slab->more.size() < 2 || trimSpaces(slab->more[0]) != "0") {
      mark.clear();
      thick.clear();
      return;
    }
    // Counts the sides with a placed slab: 1 for either side alone, 2 for both.
    sides_ = first ? 1 : sides_ + 1;
    const double h = valueOf(trimSpaces(slab->more[1])), t = valueOf(trimSpaces(thick));
    const double top = m + valueOf(tf(r, 92));
    // h - t is the slab's underside and top the beam's upper level. With top 0, a slab at 100 with
    // thickness 150 reaches 50 into the beam, so thickness 50 remains without a mark. At 300 its
    // underside clears the beam by 150: the side is dropped and 150 goes to adjust. A slab whose h
    // is not above top is left as it was.
    if (h - t < top) {
      if (h > top) {
        mark.clear();
        thick = plainNumber(top - (h - t));
      }
    } else {
      adjust = static_cast<long long>(whole((h - t) - top));
      mark.clear();
      thick.clear();
    }
  }

  // The junction of two sides (a, b first mark and thickness, c, d second): a code for a slab
  // on one side only, the common mark or thickness, or the mean of two thicknesses.
  struct Junction {
    std::string code, text;
  };
  // Works on thicknesses first: two blanks give none, and equal ones give the mark if it is
  // shared, else the thickness. eitherMarkEqual accepts equal thicknesses in place of equal marks,
  // and the first side's mark is then written.
  static Junction twoSides(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                           bool eitherMarkEqual, const char* codeB, const char* codeD, const std::string& none) {
    if (isBlankText(b + d)) return {" ", none};
    if (trimSpaces(b) == trimSpaces(d)) {
      const bool same = trimRight(a) == trimRight(c) || (eitherMarkEqual && trimRight(b) == trimRight(d));
      return {" ", same ? left(trimRight(a), 8) : right(trimSpaces(b), 8)};
    }
    if (isBlankText(b) || isBlankText(d)) {
      // The text is the first filled one of first mark, second mark, first thickness and second
      // thickness.
      Junction j{!isBlankText(b) ? codeB : codeD, blanks(8)};
      if (!isBlankText(a)) j.text = left(trimRight(a), 8);
      else if (!isBlankText(c)) j.text = left(trimRight(c), 8);
      else if (!isBlankText(b)) j.text = right(trimRight(b), 8);
      else if (!isBlankText(d)) j.text = right(trimRight(d), 8);
      return j;
    }
    // The mean is an integer division, so 150 and 175 give 162.
    const long long sum = static_cast<long long>(whole(valueOf(b) + valueOf(d)));
    return {" ", right(std::to_string(sum / 2), 8)};
  }

  // Kind 0 stores the value as a mark, aligned left, and kind 1 as a thickness, aligned right. Any
  // other kind gives blanks.
  static std::string givenText(const std::string& kind, const std::string& value) {
    const std::string k = trimSpaces(kind);
    if (k == "0") return left(trimRight(value), 8);
    if (k == "1") return right(trimSpaces(value), 8);
    return blanks(8);
  }

  void junctions(std::size_t r, G9Row& g) {
    // A 1 in field 67 means the junction is given and nothing is derived from the slabs. No placed
    // slab is looked for then, so sides_ stays 0.
    if (tf(r, 67) == "1") {
      if (tf(r, 68) == "1") {
        if (!isBlankText(f(r, 58))) g[kSlabJoin] = "1";
        // With both thicknesses filled the later test wins and the code is 3; with neither it
        // falls back to 1.
        if (!isBlankText(f(r, 60))) g[kSlabJoin] = "3";
        if (g[kSlabJoin].empty() || isBlankText(g[kSlabJoin])) g[kSlabJoin] = "1";
      } else {
        g[kSlabJoin] = " ";
      }
      g[kSlabSun] = givenText(f(r, 69), f(r, 70));
      if (tf(r, 68) == "2") g[kSlabJoin] = " ", g[kSlabSun] = "       0";
    } else {
      std::string a = f(r, 57), b = f(r, 58), c = f(r, 59), d = f(r, 60);
      if (!isBlankText(a) || !isBlankText(c)) {
        // a to d are copies, so emptying them leaves the record alone. Both calls must come before
        // twoSides, which then treats a dropped slab as absent.
        placedSlab(r, a, b, 150, leftAdjust_, true);
        placedSlab(r, c, d, 151, rightAdjust_, false);
        // A build-out over the top (field 92) takes the place of the placed-slab adjustment, so
        // thicken will not call that builder for this span.
        if (valueOf(tf(r, 92)) > 0) leftAdjust_ = rightAdjust_ = 0, sides_ = 0;
      }
      const Junction j = twoSides(a, b, c, d, false, "1", "3", "       0");
      g[kSlabJoin] = j.code;
      g[kSlabSun] = j.text;
    }

    if (tf(r, 71) == "1") {
      if (tf(r, 72) == "1") {
        g[kFsJoin] = " ";
        if (!isBlankText(f(r, 62))) g[kFsJoin] = "1";
        if (!isBlankText(f(r, 64))) g[kFsJoin] = "3";
        if (isBlankText(g[kFsJoin])) g[kFsJoin] = "1";
      } else {
        g[kFsJoin] = " ";
      }
      g[kFsSun] = givenText(f(r, 73), f(r, 74));
    } else if (!isBlankText(f(r, 65)) || !isBlankText(f(r, 66))) {
      g[kFsJoin] = " ";
      g[kFsSun] = right(tf(r, 66), 8);
    } else {
      const Junction j = twoSides(f(r, 63), f(r, 64), f(r, 61), f(r, 62), true, "1", "3", blanks(8));
      g[kFsJoin] = j.code;
      g[kFsSun] = j.text;
    }

    const std::string list = tf(r, 55);
    g[kList] = list == "1" || list == "2" || list == "3" || list == "4" ? list : " ";
    anchorage(r, g);
  }

  // The beam section's width and depth of the span of row r; 0 and 0 when it has none.
  std::pair<double, double> section(std::size_t r) const {
    const std::string kind = tf(r, 3), mark = trimRight(f(r, 4)), floor = tf(r, 6);
    // The first matching beam record wins. A beam without a record gives 0 and 0, which switches
    // off the comparison of undersides in anchorage.
    for (const auto& d : run_.beams)
      if (trimSpaces(d.Kind) == kind && trimRight(d.Mark) == mark && trimSpaces(d.Floor) == floor)
        return {valueOf(d.Value[0]), valueOf(d.Value[1])};
    return {0, 0};
  }

  // Codes 1 to 3 are taken as given and 4 asks for a blank. Otherwise this span is compared with
  // the next row over the support between them, and an offset of more than a sixth of the support
  // width s counts as a step: 1 at the top, 2 at the bottom, 3 at both.
  void anchorage(std::size_t r, G9Row& g) {
    const std::string given = tf(r, 56);
    if (given == "1" || given == "2" || given == "3") {
      g[kAnchor] = given;
      return;
    }
    g[kAnchor] = " ";
    if (given == "4") return;
    double s = 0;
    const bool next = r + 1 < spans_.size() && tf(r + 1, 8) == tf(r, 8);
    if (next) {
      const std::string support = tf(r, 22);
      if (support == "C" || isBeam(support)) s = whole(valueOf(f(r, 24)));
    }
    if (s <= 0) return;  // the faces are compared over a column or beam only
    // With s 600 the limit is 100. End levels of 0 and -150 are a top step; depths of 850 and 700
    // then put both undersides at the same level, so the code is 1.
    const bool step = std::fabs(valueOf(f(r, 30)) - valueOf(f(r + 1, 29))) > s / 6;
    const auto [w1, d1] = section(r);
    const auto [w2, d2] = section(r + 1);
    const bool bottom = d1 > 0 && d2 > 0 && std::fabs((d1 - valueOf(f(r, 30))) - (d2 - valueOf(f(r + 1, 29)))) > s / 6;
    g[kAnchor] = step && bottom ? "3" : step ? "1" : bottom ? "2" : " ";
    if (g[kAnchor] == "3") return;
    const double a = valueOf(f(r, 28)), c = valueOf(f(r, 26)), b = valueOf(f(r + 1, 27)), d = valueOf(f(r + 1, 26));
    // p1 and p2 are the two side faces of this beam, q1 and q2 those of the next. A nonzero field
    // 26 means the stored offset is taken from the beam's width. A side step beyond the limit
    // raises the code to 3.
    const double p1 = c != 0 ? w1 - a : a;
    const double q1 = shortWhole(d != 0 ? w2 - b : b);
    const double p2 = p1 - w1;
    const double q2 = shortWhole(q1 - w2);
    if (std::fabs(p1 - q1) > s / 6 || std::fabs(p2 - q2) > s / 6) g[kAnchor] = "3";
  }

  // Values outside the 16-bit range throw, and run turns that into the error that ends the
  // conversion.
  static double shortWhole(double v) {
    const double w = whole(v);
    if (w < -32768 || w > 32767) throw std::overflow_error("梁の面の位置が大きすぎます。");
    return w;
  }

  // --- the span's detail fields ------------------------------------------------------------

  std::string haunchH(const std::string& s) const {
    if (isBlankText(s)) return blanks(3);
    if (const auto v = numeric(s)) return Fmt_Num(*v / 10, 3);
    return Fmt_Num(s, 3);
  }

  std::string haunchK(const std::string& s) const { return isBlankText(s) ? blanks(4) : Fmt_Num(s, 4); }

  void haunch(std::size_t r, G9Row& g, bool leftEnd) {
    const std::string& type = g[leftEnd ? kLType : kRType];
    const std::size_t H = leftEnd ? kLH : kRH, I = leftEnd ? kLI : kRI;
    const int o = leftEnd ? 0 : 7;  // the right end's fields follow the left's
    const int ofs = leftEnd ? 0 : 4;
    if (type == "B" || type == "C") {
      const int base = (type == "B" ? 41 : 44) + o;
      g[H] = haunchH(f(r, base));
      const std::string mode = tf(r, base + 1);
      if (mode == "0" || mode == "1") {
        // Starts from the row's span length, so slope and carried amounts are already in it. A
        // length of 6000 with 300 at each end leaves 5400, which gives 1350 for mode 0 and 900 for
        // mode 1.
        double clear = whole(valueOf(g[kSpan]));
        if (const auto v = numeric(f(r, 16))) clear = whole(clear - *v);
        if (const auto v = numeric(f(r, 17))) clear = whole(clear - *v);
        g[I] = Fmt_Num(halfUp(clear / (mode == "0" ? 4 : 6)), 4);
      } else {
        g[I] = Fmt_Num(halfUp(valueOf(f(r, base + 2))), 4);
      }
    } else if (type == "D" || type == "E") {
      g[H] = haunchH(f(r, 33 + ofs));
      g[I] = isBlankText(f(r, 34 + ofs)) ? blanks(4) : Fmt_Num(f(r, 34 + ofs), 4);
      // A haunched end must not have length 0, so 1 is stored instead.
      if (valueOf(g[I]) == 0) g[I] = "   1";
    }
    g[leftEnd ? kLJ : kRJ] = haunchH(f(r, 35 + ofs));
    g[leftEnd ? kLK : kRK] = haunchK(f(r, 36 + ofs));
  }

  // A kind starting with 0 or with anything but 1 to 9 or A to Z counts as not given.
  static std::string formKind(const std::string& s) {
    const std::string t = trimSpaces(s);
    return !t.empty() && ((t[0] >= '1' && t[0] <= '9') || (t[0] >= 'A' && t[0] <= 'Z')) ? t : std::string(" ");
  }

  // The first filled field wins; b is 0 when there is no second field to fall back on.
  std::string firstOf(std::size_t r, int a, int b, std::size_t n) const {
    for (int k : {a, b})
      if (k > 0 && !isBlankText(f(r, k))) return n == 1 ? firstChars(f(r, k), 1) : left(firstChars(f(r, k), n), n);
    return blanks(n);
  }

  std::string copied(std::size_t r, int k, std::size_t n, bool rightAligned) const {
    if (isBlankText(f(r, k))) return blanks(n);
    const std::string t = firstChars(f(r, k), n);
    return rightAligned ? right(t, n) : left(t, n);
  }

  // Kind 1 is not written out: it is stored as blank.
  static std::string noOne(std::string v) { return trimSpaces(v) == "1" ? blanks(2) : v; }

  // For both connection kinds a value given in the record wins over the kind looked up from the
  // member. The footing is looked up at D and E ends only, so the end types must be set first.
  void connections(std::size_t r, G9Row& g, bool leftEnd) {
    const int given = leftEnd ? 157 : 160, footing = leftEnd ? 155 : 156, colGiven = leftEnd ? 158 : 161,
              member = leftEnd ? 148 : 149, kind = leftEnd ? 18 : 22, mark = leftEnd ? 19 : 23, pc = leftEnd ? 159 : 162;
    const std::string& type = g[leftEnd ? kLType : kRType];
    std::string v;
    if (!isBlankText(f(r, given))) v = right(firstChars(f(r, given), 2), 2);
    else if (type != "D" && type != "E") v = blanks(2);
    else v = !isBlankText(f(r, footing)) ? right(members_.kubun("F1", tf(r, footing)), 2) : blanks(2);
    g[leftEnd ? kLKisoConn : kRKisoConn] = noOne(v);

    if (!isBlankText(f(r, colGiven))) v = right(firstChars(f(r, colGiven), 2), 2);
    else if (!isBlankText(f(r, member))) v = right(members_.kubun(tf(r, kind) == "C" ? "C" : "G", tf(r, member)), 2);
    else v = blanks(2);
    g[leftEnd ? kLColConn : kRColConn] = noOne(v);

    const bool support = !isBlankText(f(r, kind)) && !isBlankText(f(r, mark));
    const std::string supportType = support ? Get_ListSyubetu(run_.kubun, run_.kaiNames, tf(r, kind), tf(r, mark), tf(r, 6)) : "";
    // Any text in the given field sets the flag; without it support types 2 and 5 do. The part and
    // mark below are filled for types 2 and 3, so type 2 gets both.
    if (!isBlankText(f(r, pc))) g[leftEnd ? kLColPc : kRColPc] = "1";
    else g[leftEnd ? kLColPc : kRColPc] = supportType == "2" || supportType == "5" ? "1" : " ";

    g[leftEnd ? kPcBuiL : kPcBuiR] = blanks(2);
    g[leftEnd ? kPcMarkL : kPcMarkR] = blanks(8);
    if (supportType == "2" || supportType == "3") {
      g[leftEnd ? kPcBuiL : kPcBuiR] = left(tf(r, kind), 2);
      g[leftEnd ? kPcMarkL : kPcMarkR] = left(tf(r, mark), 8);
    }
  }

  // A 0 counts as not filled, so the second field is tried after it.
  std::string highPlace(std::size_t r, int a, int b) const {
    for (int k : {a, b}) {
      const std::string t = tf(r, k);
      if (!t.empty() && t != "0") return right(firstChars(t, 5), 5);
    }
    return blanks(5);
  }

  void details(std::size_t r, G9Row& g) {
    if (!isBlankText(g[kLType])) haunch(r, g, true);
    else g[kLJ] = haunchH(f(r, 35)), g[kLK] = haunchK(f(r, 36));
    if (!isBlankText(g[kRType])) haunch(r, g, false);
    else g[kRJ] = haunchH(f(r, 39)), g[kRK] = haunchK(f(r, 40));

    g[kForm1] = formKind(f(r, 77));
    g[kForm2] = formKind(f(r, 78));
    g[kFormBottom] = formKind(f(r, 79));
    // Has to follow formKind, which would pass 999 on and never yields 0 itself.
    if (tf(r, 79) == "999") g[kFormBottom] = "0";

    g[kLKisoKoguchi] = firstOf(r, 128, 117, 1);
    g[kLColKoguchi] = firstOf(r, 129, 21, 1);
    g[kLGenKoguchi] = firstOf(r, 130, 0, 2);
    g[kRKisoKoguchi] = firstOf(r, 131, 118, 1);
    g[kRColKoguchi] = firstOf(r, 132, 25, 1);
    g[kRGenKoguchi] = firstOf(r, 133, 0, 2);

    // The loops over four fields rely on neighbouring enum entries and neighbouring record fields,
    // so neither order may change on its own.
    for (int i = 0; i < 4; ++i) g[kCutLU + static_cast<std::size_t>(i)] = copied(r, 119 + i, 4, true);
    const std::string top = firstChars(f(r, 123), 1);
    // The mark belongs to the whole line: one span is enough, and close writes it into the header
    // while the span's own column stays blank.
    if (top == "1") pc_ = true;
    g[kPreTop] = " ";
    for (int i = 0; i < 4; ++i) {
      const std::string t = tf(r, 124 + i);
      g[kPreLU + static_cast<std::size_t>(i)] = t.empty() || t == "0" ? " " : firstChars(t, 1);
    }
    g[kPreColL] = copied(r, 134, 4, true);
    g[kPreColR] = copied(r, 135, 4, true);
    for (int i = 0; i < 4; ++i) g[kSleeve1 + static_cast<std::size_t>(i)] = copied(r, 143 + i, 8, false);
    g[kFukaTop] = copied(r, 92, 4, true);
    g[kFukaBottom] = copied(r, 88, 4, true);
    g[kFukaL] = copied(r, 80, 4, true);
    g[kFukaR] = copied(r, 84, 4, true);
    g[kId] = copied(r, 1, 5, true);
    connections(r, g, true);
    connections(r, g, false);
    for (int i = 0; i < 4; ++i) {
      const std::string t = tf(r, 163 + i);
      // H is a keyword here and is aligned left; other values are aligned right.
      g[kCutExLU + static_cast<std::size_t>(i)] = t == "H" ? "H   " : t.empty() ? blanks(4) : right(firstChars(t, 4), 4);
    }
    g[kTopCon] = copied(r, 167, 4, true);
    g[kJoint1] = copied(r, 168, 4, true);
    g[kJoint2] = copied(r, 169, 4, true);
    const std::string own = Get_ListSyubetu(run_.kubun, run_.kaiNames, tf(r, 3), tf(r, 4), tf(r, 6));
    // A given mark wins; the slab's mark is used only when the beam's own type is 3.
    const auto halfPc = [&](int given, int slab) {
      if (!isBlankText(f(r, given))) return left(firstChars(f(r, given), 8), 8);
      if (own != "3") return blanks(8);
      return left(firstChars(f(r, slab), 8), 8);
    };
    g[kHalfPcL] = halfPc(170, 57);
    g[kHalfPcR] = halfPc(171, 59);
    g[kHighSideLen] = highPlace(r, 172, 176);
    g[kHighSideThk] = highPlace(r, 173, 177);
    // Length and thickness count only as a pair: if one is missing, both are blanked. The bottom
    // pair below follows the same rule.
    if (isBlankText(g[kHighSideLen]) || isBlankText(g[kHighSideThk])) g[kHighSideLen] = g[kHighSideThk] = blanks(5);
    g[kHighBottomLen] = highPlace(r, 174, 178);
    g[kHighBottomThk] = highPlace(r, 175, 179);
    if (isBlankText(g[kHighBottomLen]) || isBlankText(g[kHighBottomThk])) g[kHighBottomLen] = g[kHighBottomThk] = blanks(5);
    g[kKutai] = noOne(copied(r, 147, 2, true));
  }

  // --- build-out ------------------------------------------------------------------------------

  std::string spanName(std::size_t r) const { return shell::Left_B(tf(r, 10) + " " + tf(r, 11) + "-" + tf(r, 12), 12); }

  // Uses the record's own length and end values, without the slope or the carried amounts that are
  // in the row. A field that is not a number counts as 0.
  long long clearLength(std::size_t r) const {
    double clear = 0;
    if (const auto v = numeric(f(r, 15))) clear = whole(*v);
    if (const auto v = numeric(f(r, 16))) clear = whole(clear - *v);
    if (const auto v = numeric(f(r, 17))) clear = whole(clear - *v);
    return static_cast<long long>(clear);
  }

  // Two independent cases: build-out fields in the record, and placed slabs found by junctions.
  // The builders may be unset, so each is tested before its call.
  void thicken(std::size_t r, G9Row& g) {
    if (!isBlankText(f(r, 80) + f(r, 84) + f(r, 88) + f(r, 92))) {
      // The title row is added once per conversion, at the first span that has a build-out.
      if (!titled_) {
        run_.za.addTitleRow(1);
        titled_ = true;
      }
      if (thickeningBuilders().beam)
        thickeningBuilders().beam(run_, {*spans_[r].rec, spanName(r), f(r, 141), f(r, 142), summary_, g[kId], f(r, 182), clearLength(r)});
    }
    if (sides_ != 0) {
      const std::string storey = storeyText(f(r, 6));
      // Comes after the beam builder, which needs the header's summary storey. The new value stays
      // for later spans of the line, until openLine sets it again.
      summary_ = storey;
      PlacedSlabSpan s{*spans_[r].rec, g[kBui], g[kKigou], g[kKutai], g[kId], slabIndex_, spanName(r), storey, clearLength(r), sides_,
                       leftAdjust_, rightAdjust_};
      if (thickeningBuilders().placedSlab) thickeningBuilders().placedSlab(run_, s);
    }
  }

  ImportRun& run_;
  const FloorTypes& floors_;
  const MemberItems members_;
  bool thickening_;
  std::vector<Span> spans_;

  // Starting values that no ordinary floor or line has, so the first span opens a line.
  std::string prevFloor_ = "-1", lineFloor_;
  double prevLine_ = -1;
  bool open_ = false, pc_ = false, titled_ = false;
  std::size_t t_ = 0;
  int k_ = 0;
  std::string start_, endGrid_, summary_;
  double carry_ = 0;
  long long leftAdjust_ = 0, rightAdjust_ = 0, slabIndex_ = 0;
  int sides_ = 0;
};

}  // namespace g9_import

G9Result Conv_CSV_G9(ImportRun& run, const FloorTypes& floors, bool thickening) {
  return g9_import::Converter(run, floors, thickening).run();
}

// The rows go over in the order of g9Columns; fields that the conversion did not set are passed as
// empty texts.
int Ins_G9(platform::db::Connection& conn, const std::vector<G9Row>& rows) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  for (const auto& r : rows) texts.emplace_back(r.begin(), r.end());
  return appendFixedRows(conn, "梁拾い", g9Columns(), texts);
}

// Fills run.hari and has to come before importBeams, which does no reading of the set's files
// itself.
void readBeams(ImportRun& run, shell::UserPrompt& prompt) { run.hari = Read_CSV_Hari(run.setFolder, run.setName, prompt); }

// An error does not stop the import: after the message, the rows made so far are appended as well.
// Lines with more than 99 spans are named together in one message and are also appended, with 0 as
// their count.
void importBeams(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt) {
  const FloorTypes floors = FloorTypes::load(conn, run.kaiInfo);
  const G9Result g9 = Conv_CSV_G9(run, floors, thickening);
  if (!g9.error.empty()) prompt.show({"", g9.error, shell::PromptIcon::Critical});
  if (!g9.longLines.empty()) {
    std::string text = "梁数が 99 を超える通りがあります。通りを分けて入力してください。";
    for (const auto& l : g9.longLines) text += "\r" + l;
    prompt.show({"", text, shell::PromptIcon::Exclamation});
  }
  Ins_G9(conn, g9.rows);
}

}  // namespace estimator::plan_link::import
