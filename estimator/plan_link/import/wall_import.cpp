/*
 * Turns the wall and opening lines of the plan into rows of 壁拾い, one row to a line, and appends
 * them to the database. Reading, converting and inserting are three separate calls, and only the
 * conversion changes the run, through its build-out rows. A wall line leaves its four edge
 * connections behind for the opening lines that follow it, so the lines have to be converted in
 * file order. With thickening on, a finished wall row that has a build-out face is passed on to
 * the wall builder. The first height that is not a number ends the conversion, keeping the rows
 * made so far.
 */
#include "estimator/plan_link/import/wall_import.h"

#include <array>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

const std::vector<FixedColumn>& w9Columns() {
  // Position is the only link between these columns, the W9 enum and a row's texts: width() looks
  // a column up by its enum value. A column added or moved here has to move in the enum too.
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｗ９", 2}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"通り名", 12}, {"建具記号", 8},
      {"接続上", 1}, {"接続下", 1}, {"接続左", 1}, {"接続右", 1}, {"符号", 1}, {"個所", 2}, {"面数", 2},
      {"コーナー個所", 2}, {"スパン", 6}, {"柱巾", 4}, {"階高", 5}, {"直上階部位", 1}, {"直上階記号寸法", 8},
      {"ハンチ成", 3}, {"ハンチ長さ", 4}, {"直下階部位", 2}, {"直下階記号寸法", 8}, {"スリット個所", 2},
      {"型枠上", 1}, {"型枠左", 1}, {"型枠右", 1}, {"地下壁指示", 1}, {"ワイヤ１種別", 1}, {"ワイヤ１個所", 1},
      {"ワイヤ２種別", 1}, {"ワイヤ２個所", 1}, {"溶接縦タイプ", 1}, {"溶接横タイプ", 1}, {"型枠面①", 1},
      {"型枠面②", 1}, {"縦筋指示", 1}, {"スリット左自計", 1}, {"スリット左長さ", 6}, {"スリット右自計", 1},
      {"スリット右長さ", 6}, {"スリット下自計", 1}, {"スリット下長さ", 6}, {"スリット個所左", 1},
      {"スリット個所右", 1}, {"スリット個所下", 1}, {"スリット軸補強横個所", 2}, {"スリット厚左", 2},
      {"スリット厚右", 2}, {"スリット厚下", 2}, {"集計階", 2}, {"ＩＤ", 5}, {"下取合部位", 2}, {"下取合記号", 8},
      {"左取合部位", 2}, {"左取合記号", 8}, {"右取合部位", 2}, {"右取合記号", 8}, {"高所分高さ", 5},
      {"接続躯体区分上", 2}, {"接続躯体区分左", 2}, {"接続躯体区分右", 2}, {"躯体区分", 2},
      {"上床接続補強筋指示", 1}, {"下床接続補強筋指示", 1},
  };
  return kColumns;
}

// Named, not anonymous: the folder is compiled in batches beside the other converters.
namespace wall_rows {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
int width(W9 c) { return w9Columns()[c].width; }
// Present: neither empty nor "0".
bool present(const std::string& s) {
  const std::string t = trimSpaces(s);
  return !t.empty() && t != "0";
}
std::string firstChar(const std::string& s) { return shell::Left_B(trimSpaces(s), 1); }
// The first n bytes of the trimmed text, right in n; blanks when blank.
std::string rightCut(const std::string& s, int n) {
  const std::string t = trimSpaces(s);
  return t.empty() ? blanks(n) : rightIn(shell::Left_B(t, n), n);
}
std::string leftCut(const std::string& s, int n) { return leftIn(shell::Left_B(trimSpaces(s), n), n); }

// Carries state from line to line: the last wall's connections and place name, and whether the
// title row is written. One instance therefore serves one pass over the walls.
class Converter {
 public:
  Converter(ImportRun& run, bool thickening) : run_(run), thickening_(thickening) {}

  W9Result run() {
    W9Result out;
    for (const auto& rec : run_.walls) {
      rec_ = &rec;
      // Starts as empty texts, not blanks. A line whose kind is neither "0" nor "9" keeps them and
      // is still added, so rows and lines stay in step.
      W9Row row(kW9FieldCount);
      try {
        const std::string kind = trimSpaces(f(2));
        if (kind == "0") wall(row);
        else if (kind == "9") opening(row);
      } catch (const ConversionError& e) {
        out.error = std::string("13: ") + e.what();
        break;
      }
      out.rows.push_back(std::move(row));
      if (thickening_ && trimSpaces(f(2)) == "0" && (present(f(67)) || present(f(71)))) {
        if (!titled_) {
          run_.za.addTitleRow(2);
          titled_ = true;
        }
        // The builder reads the finished row (storey height, member above), so it runs only after
        // wall() has filled it. The reference holds because no row is added until the builder
        // returns.
        const W9Row& done = out.rows.back();
        if (thickeningBuilders().wall) thickeningBuilders().wall(run_, {rec, done, place_, f(93), done[kSumKai], done[kId]});
      }
    }
    return out;
  }

 private:
  // Field numbers count from 1 and are not checked against the record's length.
  const std::string& f(int k) const { return (*rec_)[static_cast<std::size_t>(k - 1)]; }

  // The first field of a pair unless it says "A" (take the member met), then the second.
  std::string chosen(int first, int second) const {
    // Only "A" leads to the second field: "A" with "FG" gives "FG", while a blank first field is
    // returned blank and the member met is ignored.
    if (trimSpaces(f(first)) != "A") return f(first);
    return isBlankText(f(second)) ? " " : f(second);
  }

  static std::string verticalConnection(const std::string& s) {
    const std::string t = trimSpaces(s);
    if (t == "FG") return "G";
    if (t == "FB") return "B";
    if (t == "FS") return "S";
    return t.empty() ? " " : t;
  }
  static std::string sideConnection(const std::string& s) {
    const std::string t = trimSpaces(s);
    if (t == "F") return "C";
    return t.empty() ? " " : t;
  }

  // Caught in run(), where it ends the whole conversion; the row of the failing line is not added.
  void fail(const char* what) const {
    throw ConversionError(std::string(what) + " が数値ではありません。(記号 " + trimSpaces(f(4)) + "、階 " + trimSpaces(f(5)) + ")");
  }

  // Order matters here: mark and storey come before the basement lookups, and the connections
  // before the formwork, the member above and the slab bars, which all read them back from the
  // row.
  void wall(W9Row& r) {
    r[kSeq] = blanks(4);
    r[kKubun] = "W9";
    r[kKigou] = leftIn(trimSpaces(f(4)), 8);
    r[kKai1] = storeyText(f(5));
    r[kKai2] = blanks(2);
    // The three-part name needs all of its fields: "X1", "Y1" and "Y2" give "X1 Y1-Y2". With one
    // of them blank, fields 11 and 12 are joined by a blank instead. The build-out receives the
    // same text.
    if (!trimSpaces(f(8)).empty() && !trimSpaces(f(9)).empty() && !trimSpaces(f(10)).empty())
      place_ = trimRight(f(8)) + " " + trimRight(f(9)) + "-" + trimRight(f(10));
    else
      place_ = trimRight(f(11)) + " " + trimRight(f(12));
    r[kTori] = place_;
    r[kTategu] = blanks(6);

    r[kUp] = verticalConnection(chosen(29, 18));
    r[kDown] = verticalConnection(chosen(30, 20));
    r[kLeft] = sideConnection(chosen(31, 22));
    r[kRight] = sideConnection(chosen(32, 24));
    // Taken before the slab default below, so an opening at the foot of a wall that meets nothing
    // gets "X" there, not "S".
    remembered_ = {r[kUp], r[kDown], r[kLeft], r[kRight]};
    // a wall that meets nothing stands on a slab
    if (isBlankText(r[kUp]) && isBlankText(r[kDown]) && isBlankText(r[kLeft]) && isBlankText(r[kRight])) r[kDown] = "S";

    r[kFugou] = " ";
    r[kKasho] = blanks(2);
    r[kMensu] = blanks(2);
    r[kCorner] = isBlankText(f(43)) ? blanks(2) : Fmt_Num(f(43), 2);
    r[kSpan] = Fmt_Num(f(13), 6);
    r[kColW] = blanks(4);
    // Field 26 wins over field 14. Zero or less is written as blanks, while text that is no number
    // stops the conversion.
    const std::string& height = !isBlankText(f(26)) ? f(26) : f(14);
    if (isBlankText(height)) {
      r[kKaidaka] = blanks(5);
    } else {
      const auto v = shell::parseNumericText(height);
      if (!v) fail("壁の高さ");
      r[kKaidaka] = *v > 0 ? Fmt_Num(height, 5) : blanks(5);
    }

    upperMember(r);
    r[kHanchiH] = isBlankText(f(44)) ? blanks(3) : Fmt_Num(f(44), 3);
    r[kHanchiL] = isBlankText(f(44)) ? blanks(4) : Fmt_Num(f(45), 4);
    lowerMember(r);
    // Without a connection above, the member above is dropped again, even when the line names one.
    if (isBlankText(r[kUp])) {
      r[kUpBui] = " ";
      r[kUpSun] = blanks(8);
    }
    r[kSlitKasho] = isBlankText(f(48)) ? blanks(2) : Fmt_Num(f(48), 2);
    // An edge that connects to nothing takes no formwork mark, whatever the line says; otherwise
    // the first field wins over the second.
    const auto form = [&](int first, int second, W9 connection) {
      if (isBlankText(r[connection])) return std::string(" ");
      if (!isBlankText(f(first))) return trimSpaces(f(first));
      return isBlankText(f(second)) ? std::string(" ") : trimSpaces(f(second));
    };
    r[kFormUp] = form(40, 37, kUp);
    r[kFormLeft] = form(41, 38, kLeft);
    r[kFormRight] = form(42, 39, kRight);
    // What lowerMember() found stays only for a wall listed among the basement walls; for the
    // others it is blanked here.
    if (!basementWall(r)) {
      r[kChika] = " ";
      r[kDownBui] = blanks(2);
      r[kDownSun] = blanks(8);
    } else {
      r[kChika] = "B";
    }
    for (W9 c : {kWire1Kind, kWire1Kasho, kWire2Kind, kWire2Kasho}) r[c] = " ";
    r[kWeldV] = isBlankText(f(46)) ? " " : Fmt_Num(trimSpaces(f(46)), 1);
    r[kWeldH] = isBlankText(f(47)) ? " " : Fmt_Num(trimSpaces(f(47)), 1);
    // Only a text starting with 1-9 or A-Z counts, so "0" gives a blank. The whole trimmed text is
    // kept, not just its first character.
    const auto face = [](const std::string& s) {
      const std::string t = trimSpaces(s);
      return !t.empty() && ((t[0] >= '1' && t[0] <= '9') || (t[0] >= 'A' && t[0] <= 'Z')) ? t : std::string(" ");
    };
    r[kFace1] = face(f(35));
    r[kFace2] = face(f(36));
    r[kTatesuji] = present(f(55)) ? firstChar(f(55)) : " ";

    // The mark is set only while the length is blank: a length given in the line overrides the
    // flag.
    const auto self = [&](int length, int flag) {
      return trimSpaces(f(length)).empty() && trimSpaces(f(flag)) == "1" ? std::string("1") : std::string(" ");
    };
    const auto slitLength = [&](int k) { return isBlankText(f(k)) ? blanks(6) : Fmt_Num(trimSpaces(f(k)), 6); };
    const auto place = [&](int k) { return isBlankText(f(k)) ? std::string(" ") : firstChar(f(k)); };
    r[kSlitLeftSelf] = self(49, 52);
    r[kSlitRightSelf] = self(50, 53);
    r[kSlitDownSelf] = self(51, 54);
    r[kSlitLeftL] = slitLength(49);
    r[kSlitRightL] = slitLength(50);
    r[kSlitDownL] = slitLength(51);
    r[kSlitPlaceLeft] = place(85);
    r[kSlitPlaceRight] = place(86);
    r[kSlitPlaceDown] = place(87);
    r[kSlitAxial] = rightCut(f(92), 2);
    r[kSlitTLeft] = rightCut(f(89), 2);
    r[kSlitTRight] = rightCut(f(90), 2);
    r[kSlitTDown] = rightCut(f(91), 2);

    r[kSumKai] = sumStoreyText(f(88), r[kKai1]);
    r[kId] = idText(f(1));
    r[kKutai] = kutaiText(f(94));
    joins(r);
    // A "0" in field 108 counts as given and is written, whereas a "0" in field 109 counts as
    // none.
    r[kKosho] = !trimSpaces(f(108)).empty() ? rightCut(f(108), 5) : present(f(109)) ? rightCut(f(109), 5) : blanks(5);
    // The division given in the line wins over the one looked up for the member met. Division "1"
    // is written as blanks, like none at all; "2" becomes " 2".
    const auto division = [&](int given, int kind, int id) {
      std::string t = !trimSpaces(f(given)).empty() ? trimSpaces(f(given)) : trimSpaces(Get_MemberKubun(run_.members, f(kind), f(id)));
      return t.empty() || t == "1" ? blanks(2) : rightIn(shell::Left_B(t, 2), 2);
    };
    r[kKutaiUp] = division(105, 18, 95);
    r[kKutaiLeft] = division(106, 22, 97);
    r[kKutaiRight] = division(107, 24, 98);
    r[kSlabUp] = slabBars(r[kUp], 112, 110);
    r[kSlabDown] = slabBars(r[kDown], 113, 111);
  }

  // Field 28, else 16, is a mark when the kind is known and a size when it is not: "G1" is
  // left-aligned, while "600" without a kind is right-aligned in 8. A wall above ("W") is not
  // recorded. The build-out later finds the depth above by this kind and mark.
  void upperMember(W9Row& r) const {
    const std::string bui = trimSpaces(chosen(27, 15));
    r[kUpBui] = bui == "FG" ? "G" : bui == "FB" ? "B" : bui == "FS" ? "S" : bui.empty() ? " " : bui;
    const auto sun = [&](int k) { return !isBlankText(r[kUpBui]) ? leftIn(trimSpaces(f(k)), 8) : Fmt_Num(f(k), 8); };
    r[kUpSun] = !trimSpaces(f(28)).empty() ? sun(28) : !trimSpaces(f(16)).empty() ? sun(16) : blanks(8);
    if (r[kUpBui] == "W") {
      r[kUpBui] = " ";
      r[kUpSun] = blanks(8);
    }
  }

  static std::string lowerKind(const std::string& t, const std::string& otherwise) {
    if (t == "FG" || t == "FB") return t;
    if (t == "FS") return "S ";
    if (t == "G" || t == "B") return t + " ";
    return otherwise;
  }

  // The line's own kind and mark come first. Only when both are blank does a listed basement wall
  // take the member met below, and of a slab ("S" or "FS") only the mark, not the kind.
  void lowerMember(W9Row& r) const {
    const std::string t33 = trimSpaces(f(33));
    r[kDownBui] = t33 == "A" || t33.empty() ? blanks(2) : lowerKind(t33, leftIn(t33, 2));
    if (!trimSpaces(f(34)).empty())
      r[kDownSun] = !isBlankText(r[kDownBui]) ? leftIn(trimSpaces(f(34)), 8) : Fmt_Num(f(34), 8);
    else
      r[kDownSun] = blanks(8);
    if (!isBlankText(r[kDownBui]) || !isBlankText(r[kDownSun])) return;
    const std::string t20 = trimSpaces(f(20));
    for (const auto& w : run_.basementWalls)
      if (trimSpaces(w.Mark) == trimSpaces(r[kKigou]) && trimSpaces(w.Floor) == trimSpaces(r[kKai1])) {
        if (t20 != "FS" && t20 != "S") r[kDownBui] = lowerKind(t20, r[kDownBui]);
        if (!isBlankText(f(21))) r[kDownSun] = leftIn(trimSpaces(f(21)), 8);
      }
  }

  bool basementWall(const W9Row& r) const {
    for (const auto& w : run_.basementWalls)
      if (trimSpaces(w.Mark) == trimSpaces(r[kKigou]) && trimSpaces(w.Floor) == trimSpaces(r[kKai1])) return true;
    return false;
  }

  // A join is taken only when kind and mark are both filled in; half a pair counts as not given
  // and the member met is tried.
  void joins(W9Row& r) const {
    const auto given = [&](int kind, int mark, W9 bui, W9 sign) {
      if (trimSpaces(f(kind)).empty() || trimSpaces(f(mark)).empty()) return false;
      r[bui] = leftCut(f(kind), 2);
      r[sign] = leftCut(f(mark), 8);
      return true;
    };
    const auto none = [&](W9 bui, W9 sign) {
      r[bui] = blanks(2);
      r[sign] = blanks(8);
    };
    if (!given(99, 100, kDownJoinBui, kDownJoinMark)) {
      none(kDownJoinBui, kDownJoinMark);
      const std::string t20 = trimSpaces(f(20));
      // the beam or slab met below is the join, whether or not its mark is known
      if (t20 == "FG" || t20 == "FB" || t20 == "G" || t20 == "B" || t20 == "S") {
        r[kDownJoinBui] = leftCut(f(20), 2);
        r[kDownJoinMark] = leftCut(f(21), 8);
      }
    }
    const auto side = [&](int kind, int mark, int metKind, int metMark, W9 bui, W9 sign) {
      if (given(kind, mark, bui, sign)) return;
      none(bui, sign);
      // The member met at the side becomes the join only for these type codes; otherwise the join
      // stays blank.
      const std::string type = Kubun_TypeCodeG(run_.kubun, f(metKind), f(metMark), f(5));
      if (type == "2" || type == "3" || type == "5") given(metKind, metMark, bui, sign);
    };
    side(101, 102, 22, 23, kLeftJoinBui, kLeftJoinMark);
    side(103, 104, 24, 25, kRightJoinBui, kRightJoinMark);
  }

  // The slab-connection bars of an edge on a slab: given, or by default unless the plan
  // editor found them not wanted.
  std::string slabBars(const std::string& connection, int given, int computed) const {
    // A wall that meets nothing has "S" below by now, so it gets bars there by default. With the
    // given field blank, a computed "1" turns them off and anything else leaves them on.
    if (trimSpaces(connection) != "S") return "";
    const std::string t = trimSpaces(f(given));
    if (t == "1") return "1";
    if (t == "0") return " ";
    if (t.empty()) return trimSpaces(f(computed)) == "1" ? " " : "1";
    return "";
  }

  // Uses the connections of the last wall line; before any wall they are blank and give "X".
  // Columns after the two faces stay empty texts.
  void opening(W9Row& r) const {
    r[kSeq] = blanks(4);
    r[kKubun] = "W9";
    r[kKigou] = blanks(8);
    r[kKai1] = blanks(2);
    r[kKai2] = blanks(2);
    r[kTori] = blanks(12);
    const std::string mark = trimSpaces(f(56));
    r[kTategu] = !mark.empty() && mark != "開口" ? leftIn(mark, 8) : blanks(8);

    // The code tells which wall edges the opening touches, and only those take a connection: "7"
    // touches bottom and left, "11" top and bottom, "5" none.
    const std::string code = trimSpaces(f(59));
    const auto reaches = [&](std::initializer_list<const char*> codes) {
      for (const char* c : codes)
        if (code == c) return true;
      return false;
    };
    const auto vertical = [](const std::string& m) { return m == "W" ? std::string("S") : isBlankText(m) ? std::string("X") : m; };
    const auto side = [](const std::string& m) { return isBlankText(m) ? std::string("X") : m; };
    r[kUp] = reaches({"1", "2", "3", "10", "11", "12", "13"}) ? vertical(remembered_[0]) : " ";
    r[kDown] = reaches({"7", "8", "9", "10", "11", "12", "15"}) ? vertical(remembered_[1]) : " ";
    r[kLeft] = reaches({"1", "4", "7", "10", "13", "14", "15"}) ? side(remembered_[2]) : " ";
    r[kRight] = reaches({"3", "6", "9", "12", "13", "14", "15"}) ? side(remembered_[3]) : " ";

    // Without a mark, or marked just 開口, the opening is described by its own size and the sign
    // "-"; with a fitting's mark the size columns stay blank.
    const bool bare = isBlankText(r[kTategu]);
    r[kFugou] = bare ? "-" : " ";
    r[kKasho] = trimSpaces(f(60)).empty() ? blanks(2) : f(60);
    r[kMensu] = blanks(2);
    r[kCorner] = blanks(2);
    // A size written in more than n bytes is left blank, even if rounding would make it fit.
    const auto size = [&](int k, int n) {
      const std::string t = trimSpaces(f(k));
      return bare && !t.empty() && shell::Len_B(t) < n + 1 ? Fmt_Num(f(k), n) : blanks(n);
    };
    r[kSpan] = size(57, 6);
    r[kColW] = blanks(4);
    r[kKaidaka] = size(58, 5);
    for (std::size_t c = kUpBui; c <= kChika; ++c) r[c] = blanks(width(static_cast<W9>(c)));
    // Relies on the six wire and weld columns standing together in the enum, in the order of
    // fields 61 to 66.
    for (std::size_t c = kWire1Kind; c <= kWeldH; ++c) {
      const std::string& v = f(61 + static_cast<int>(c - kWire1Kind));
      r[c] = trimSpaces(v).empty() ? " " : trimSpaces(v);
    }
    r[kFace1] = " ";
    r[kFace2] = " ";
  }

  ImportRun& run_;
  bool thickening_;
  const TextRecord* rec_ = nullptr;
  std::array<std::string, 4> remembered_{" ", " ", " ", " "};  // top, bottom, left, right of the last wall
  std::string place_;
  bool titled_ = false;
};

}  // namespace wall_rows

// The field count passed is also the highest field number the converter asks for, the slab bars
// below (113).
std::vector<TextRecord> Read_CSV_Kabe(const ImportRun& run, shell::UserPrompt& prompt) {
  return readResultRecords(run, prompt, "_壁.CSV", kWallFields);
}

W9Result Conv_CSV_W9(ImportRun& run, bool thickening) { return wall_rows::Converter(run, thickening).run(); }

int Ins_W9(platform::db::Connection& conn, const std::vector<W9Row>& rows) { return appendFixedRows(conn, "壁拾い", w9Columns(), rows); }

}  // namespace estimator::plan_link::import
