/*
 * Checks rows of three floor take-off tables and adds a code to the row's record for a broken
 * rule. The mode from yukaKeisan() decides the work: modes 1 and 2 expect 床１本拾い to be empty, mode
 * 3 expects 礎版拾い and スラブ拾い to be empty, and otherwise the table is read in キー order. Cells are
 * tested singly, then in combination, and marks are looked up in the mark tables. Rows are not
 * independent: a line header, the last level-1 storey or range, and run.level carry over from
 * earlier rows, so another reading order changes the results.
 */
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "estimator/checks/check_text.h"
#include "estimator/checks/floor_checks.h"

namespace estimator::checks {

namespace {

bool sizeIncomplete(const FloorRecord& r) { return r.blank("Ｘ方向") || r.blank("Ｙ方向"); }

// ---------------------------------------------------------------------------------------------
// 床１本拾い

struct Edge {
  const char* name;  // Ｘ１ ...
  // Column names, not cell values: they go through t(), given(), blank() and the like to read the
  // current row.
  std::string instruction, member, mark;
};
// The order Ｘ１, Ｘ２, Ｙ１, Ｙ２ is tied to the four-entry code arrays in fields() and list(), which use
// the same index. Swapping two entries here would report one edge under another edge's code.
const std::array<Edge, 4>& edges() {
  static const std::array<Edge, 4> kEdges{{{"Ｘ１", "Ｘ１定着指示", "Ｘ１部位", "Ｘ１寸法記号"},
                                           {"Ｘ２", "Ｘ２定着指示", "Ｘ２部位", "Ｘ２寸法記号"},
                                           {"Ｙ１", "Ｙ１定着指示", "Ｙ１部位", "Ｙ１寸法記号"},
                                           {"Ｙ２", "Ｙ２定着指示", "Ｙ２部位", "Ｙ２寸法記号"}}};
  return kEdges;
}

// The line header of a take-off row: the nearest row at or above it with a mark.
struct Header {
  // Stays true once a marked row has been read; until then list() skips the rules that compare
  // edges with the header's type.
  bool found = false;
  bool footing = false;
  std::string mark;
  // A first of 0 means there is no usable storey; a last of 0 means the range is first alone.
  int first = 0, last = 0;
  // The storeys of the range (the first alone when the last is 0); none without a header.
  std::vector<int> storeys() const {
    std::vector<int> out;
    if (first <= 0) return out;
    // Both ends count: 3 to 5 gives 3, 4, 5. A last below first, such as 5 to 3, gives no storeys,
    // so loops over the result do nothing.
    for (int s = first; s <= (last == 0 ? first : last); ++s) out.push_back(s);
    return out;
  }
};

// Checks one row of 床１本拾い against itself, the mark tables and the header in force. It holds the
// header by reference, so the header must outlive it and must already be updated for this row.
class OneByOneRow : FloorRecord {
 public:
  OneByOneRow(FloorRun& run, const FieldRow& row, const Header& header) : FloorRecord(run, row, "区分Ｓ７"), header_(header) {}

  // No step stops the next, so one row can collect codes from single cells, from cell combinations
  // and from the lookups.
  void run() {
    fields();
    relations();
    list();
  }

 private:
  // An edge's instruction, trimmed; nothing for a Null one.
  std::optional<std::string_view> instruction(const Edge& e) const {
    // Null is kept apart from empty text so that instructionIs() can match nothing for it.
    if (isNull(e.instruction)) return std::nullopt;
    return trim(e.instruction);
  }
  bool instructionIs(const Edge& e, std::initializer_list<std::string_view> values) const {
    const auto i = instruction(e);
    if (!i) return false;
    for (std::string_view v : values)
      if (*i == v) return true;
    return false;
  }
  const MarkTables& marks() const { return floorRun().ctx.state.marks; }

  void fields() {
    const bool bars = floorRun().bars();
    test("部位", t("部位") == "T" || t("部位") == "V", "S70010");
    in("階１", storeyNames(), "S70020");
    in("階２", storeyNames(), "S70030");
    test("符号", t("符号") == "-", "S70040");
    number("Ｘ方向", "S70050");
    number("Ｙ方向", "S70060");
    number("個所", "S70070");
    if (bars) {
      // Row i belongs to edges()[i], with the instruction's code first and the member's second:
      // S70100 and S70110 are those of Ｘ２.
      static const char* const kCodes[4][2] = {{"S70080", "S70090"}, {"S70100", "S70110"}, {"S70120", "S70130"}, {"S70140", "S70150"}};
      for (std::size_t i = 0; i < 4; ++i) {
        const Edge& e = edges()[i];
        test(e.instruction, oneOf(e.instruction, "1X234"), kCodes[i][0]);
        // beamKindCode() gives 0 for text that names no beam kind; anchorageBeam() and list() rely
        // on the same meaning.
        test(e.member, beamKindCode(t(e.member)) != 0, kCodes[i][1]);
      }
      in("開口材種", s().materials, "S70160");
      in("開口径", s().diameters, "S70170");
      number("開口Ｘ本数", "S70180");
      number("開口Ｙ本数", "S70190");
      number("開口斜本数", "S70200");
    }
    number("基礎Ｘ方向", "S70210");
    number("基礎Ｙ方向", "S70220");
    number("基礎個所", "S70230");
    if (s().formworkMeasured == 1) {
      // "0" is accepted beside the formwork list for 型枠底 and 型枠横, while 型枠上 has no such exception.
      // The three cells share one code.
      test("型枠底", t("型枠底") == "0" || in("型枠底", s().formworks), "S70930");
      in("型枠上", s().formworks, "S70930");
      test("型枠横", t("型枠横") == "0" || in("型枠横", s().formworks), "S70930");
    }
    in("集計階", storeyNames(), "S70940");
    number("躯体区分", "S70971");
    number("高所分底Ｘ", "S70974");
    number("高所分底Ｙ", "S70977");
    number("高所分側面厚さ", "S70980");
    number("高所分側面長さ", "S70983");
    test("短長逆転", t("短長逆転") == "0" || t("短長逆転") == "1", "S70986");
    for (const char* f : {"Ｘ１隣接床有無", "Ｘ２隣接床有無", "Ｙ１隣接床有無", "Ｙ２隣接床有無"}) test(f, t(f) == "1", "S70988");
    test("構造土間", trim("構造土間") == "1", "S71015");
  }

  void relations() {
    // Built once, on the first call, and shared by later rows, so nothing in it may depend on the
    // row at hand.
    static const std::vector<FloorNeeds> kNeeds{
        {"部位", {{"記号", "S70240"}, {"階１", "S70250"}, {"Ｘ方向", "S70270"}, {"Ｙ方向", "S70280"}}},
        {"記号", {{"階１", "S70290"}, {"Ｘ方向", "S70310"}, {"Ｙ方向", "S70320"}}},
        {"階１", {{"記号", "S70330"}}},
        {"階２", {{"階１", "S70340"}}},
        {"符号", {{"Ｘ方向", "S70370"}, {"Ｙ方向", "S70380"}}},
        {"Ｘ方向", {{"Ｙ方向", "S70390"}}},
        {"Ｙ方向", {{"Ｘ方向", "S70400"}}},
        {"個所", {{"Ｘ方向", "S70410"}, {"Ｙ方向", "S70420"}}},
        {"開口材種", {{"開口径", "S70430"}}, true},
        {"基礎Ｘ方向", {{"基礎Ｙ方向", "S70440"}}},
        {"基礎Ｙ方向", {{"基礎Ｘ方向", "S70450"}}},
        {"基礎個所", {{"基礎Ｘ方向", "S70460"}, {"基礎Ｙ方向", "S70470"}}},
    };
    applyNeeds(*this, kNeeds);
    const bool footing = trim("部位") == "T", deduction = trim("符号") == "-", open = sizeIncomplete(*this);
    if (given("型枠底") || given("型枠上") || given("型枠横")) {
      if (blank("記号")) add("S70970");
      if (blank("記号") && deduction) add("S70970");
    }
    // 集計階 goes with a single storey: 階１ has to be filled and 階２ has to be empty.
    if (given("集計階") && blank("階１")) add("S70950");
    if (given("集計階") && given("階２")) add("S70950");
    if (given("ＩＤ") && blank("記号")) add("S70960");
    if (given("ＩＤ") && !number("ＩＤ")) add("S70960");
    if (given("躯体区分") && blank("記号")) add("S70972");
    if (given("躯体区分") && !in("躯体区分", s().structureDivisions)) add("S70973");
    if (given("高所分底Ｘ") && open) add("S70975");
    if (given("高所分底Ｘ") && blank("高所分底Ｙ")) add("S70976");
    if (given("高所分底Ｙ") && open) add("S70978");
    if (given("高所分底Ｙ") && blank("高所分底Ｘ")) add("S70979");
    // One filled cell of the pair is enough. On a "T" row with both dimensions and a blank 符号,
    // 高所分底Ｘ alone adds S70976 above for its missing partner and S71010 below for the footing.
    const bool bottom = given("高所分底Ｘ") || given("高所分底Ｙ");
    if (bottom && footing) add("S71010");
    if (bottom && deduction) add("S71011");
    if (given("高所分側面厚さ") && open) add("S70981");
    if (given("高所分側面厚さ") && blank("高所分側面長さ")) add("S70982");
    if (given("高所分側面長さ") && open) add("S70984");
    if (given("高所分側面長さ") && blank("高所分側面厚さ")) add("S70985");
    const bool side = given("高所分側面厚さ") || given("高所分側面長さ");
    if (side && footing) add("S71012");
    if (side && deduction) add("S71013");
    if (t("短長逆転") == "1" && open) add("S70987");
    // Each filled cell adds its own S70989, so a row without both dimensions can add it four
    // times.
    for (const char* f : {"Ｘ１隣接床有無", "Ｘ２隣接床有無", "Ｙ１隣接床有無", "Ｙ２隣接床有無"})
      if (given(f) && open) add("S70989");
    if (given("構造土間") && blank("記号")) add("S71016");
    if (given("構造土間") && footing) add("S71018");
  }

  // M_S_Chk.Teichaku_HariChk: false only when an instruction 1 names a beam present with 梁種別
  // "5" on every storey of the range (or names no beam kind, or the range has no first storey).
  bool anchorageBeam(const Edge& e) const {
    // True does not mean that a beam was found. It means the exemption does not apply, so list()
    // may go on to report the edge; instruction "X" leaves here with true.
    if (!(instructionIs(e, {"1"}) && given(e.member) && given(e.mark))) return true;
    const int kind = beamKindCode(t(e.member));
    if (kind == 0 || header_.first < 1) return false;
    // The storeys come from the header, not from this row's cells. For a header range of 2 to 4
    // with "5" on storeys 2 and 3 but "1" on 4, the result is true. An empty range falls through
    // to false.
    for (int storey : header_.storeys()) {
      platform::db::Value v;
      if (!marks().Mark_Seek(kind, beamStorey(kind, storey), t(e.mark), 13, &v) || platform::db::asText(v) != "5")
        return true;
    }
    return false;
  }
  // Beam kinds 3 and 4 are looked up on storey 1 when the range says storey 2. So (3, 2) gives 1,
  // while (3, 3) stays 3 and (5, 2) stays 2. Lookups of an edge's beam mark need this mapping;
  // lookups of the row's or header's own mark use the storey as it is.
  static int beamStorey(int kind, int storey) { return (kind == 3 || kind == 4) && storey == 2 ? 1 : storey; }

  // Runs the checks that need the mark tables or the header. The edge loops are separate, so one
  // edge can get several codes: on a row with blank 符号 under a header other than "T", Ｘ１ with
  // instruction "3" and no mark adds both S70800 and S70880.
  void list() {
    static const char* const kBare[] = {"S70520", "S70530", "S70540", "S70550"};
    static const char* const kBeams[] = {"S70560", "S70570", "S70580", "S70590"};
    static const char* const kAnchor[] = {"S70620", "S70630", "S70640", "S70650"};
    static const char* const kNoMember[] = {"S70800", "S70810", "S70820", "S70830"};
    static const char* const kFooting[] = {"S70840", "S70850", "S70860", "S70870"};
    static const char* const kSlab[] = {"S70880", "S70890", "S70900", "S70910"};
    static const char* const kDeducted[] = {"S70660", "S70670", "S70680", "S70690"};
    static const char* const kVoidDeducted[] = {"S70700", "S70710", "S70720", "S70730"};

    // Equal storeys are reported too; a single storey is written with 階２ left blank.
    if (given("階２") && order("階１") >= order("階２")) add("S70490");

    // The own mark on every storey of the row's range.
    bool kind7 = true;
    const std::string& part = t("部位");
    // "T" selects mark kind 2, "D" kind 13 and an empty 部位 kind 9. A Null 部位 gives 0, unlike an
    // empty one, and so does other text such as "V"; 0 skips the lookup.
    const int kind = part == "T" ? 2 : part == "D" ? 13 : (!isNull("部位") && isBlank(part)) ? 9 : 0;
    if (given("階１") && given("記号") && kind != 0) {
      const int first = storeyNo("階１");
      const int to = given("階２") ? storeyNo("階２") : 0;
      const int last = to == 0 ? first : to;
      for (int storey = first; storey <= last; ++storey) {
        platform::db::Value v;
        // The first storey without the mark ends the loop, so S70600 is added at most once for the
        // row.
        if (!marks().Mark_Seek(kind, storey, t("記号"), 15, &v)) {
          add("S70600");
          kind7 = false;
          break;
        }
        const std::string floorKind = platform::db::asText(v);
        if (!trimmed(floorKind).empty() && floorKind != "1" && given("構造土間")) add("S71019");
        // A single storey with another value clears the flag for the whole row.
        if (trimmed(floorKind) != "7") kind7 = false;
      }
    }

    if (given("開口径")) {
      if (blank("符号")) add("S70500");
      if (blank("開口Ｘ本数") && blank("開口Ｙ本数") && blank("開口斜本数")) add("S70510");
    }
    // Shares its code with the test of 開口径 in fields(), so S70170 can stand for a wrong value or a
    // missing one.
    if ((given("開口Ｘ本数") || given("開口Ｙ本数") || given("開口斜本数")) && blank("開口径")) add("S70170");

    const bool plain = blank("符号");
    // An edge with neither instruction nor member may hold a short number in its mark cell.
    // Failing that, the row must have both 基礎Ｘ方向 and 基礎Ｙ方向.
    for (std::size_t i = 0; i < 4; ++i) {
      const Edge& e = edges()[i];
      if (plain && blank(e.instruction) && blank(e.member)) {
        const std::string& m = t(e.mark);
        std::string_view rest = m;
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Leading spaces do not count towards the limit of four bytes: "  1250" passes as a
        // dimension, "12500" does not.
        const bool dimension = rest.size() <= 4 && number(e.mark);
        if (!dimension && (blank("基礎Ｘ方向") || blank("基礎Ｙ方向"))) add(kBare[i]);
      }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const Edge& e = edges()[i];
      const int beam = beamKindCode(t(e.member));
      // An unknown member or a header without a first storey skips the edge, since there is no
      // beam kind or storey to look up.
      if (!(plain && given(e.member) && (blank(e.instruction) || instructionIs(e, {"2", "3", "4"})) && beam != 0 &&
            header_.first > 0))
        continue;
      // The beam mark has to exist on each storey of the header's range. The first miss ends the
      // loop, which keeps it to one code per edge.
      for (int storey : header_.storeys())
        if (!marks().Mark_Seek(beam, beamStorey(beam, storey), t(e.mark), 0, nullptr)) {
          add(kBeams[i]);
          break;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const Edge& e = edges()[i];
      if (!(plain && instructionIs(e, {"1", "X"}))) continue;
      // For "X", anchorageBeam() is true at once and kind7 has no say, so a filled member or mark
      // is enough to report. For "1", either a false anchorageBeam() or kind7 spares the edge.
      if (anchorageBeam(e) && (given(e.member) || given(e.mark)) && !(instructionIs(e, {"1"}) && kind7)) add(kAnchor[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const Edge& e = edges()[i];
      if (plain && instructionIs(e, {"2", "3", "4"}) && blank(e.mark)) add(kNoMember[i]);
    }
    if (header_.found) {
      for (std::size_t i = 0; i < 4; ++i) {
        const Edge& e = edges()[i];
        if (!plain) continue;
        // Instructions "2" and "4" do not go with a footing header, and "3" does not go with any
        // other header.
        if (header_.footing && instructionIs(e, {"2", "4"})) add(kFooting[i]);
        if (!header_.footing && instructionIs(e, {"3"})) add(kSlab[i]);
      }
    }

    const int headerKind = header_.footing ? 2 : 9;
    // Returns false and leaves out untouched when the header's mark is not found on the storey.
    // Callers pass over such a storey without reporting it.
    auto category = [&](int storey, std::string& out) {
      platform::db::Value v;
      if (!marks().Mark_Seek(headerKind, storey, header_.mark, 11, &v)) return false;
      out = platform::db::asText(v);
      return true;
    };
    // There is no once-only flag here: with three V1 storeys and a walled edge on a plain row,
    // S70920 is added three times.
    for (int storey : header_.storeys()) {
      std::string c;
      if (!category(storey, c) || c != "V1") continue;
      bool anyWalled = false;
      for (const Edge& e : edges()) anyWalled = anyWalled || instructionIs(e, {"2", "3", "4"});
      if (plain && anyWalled) add("S70920");
      if (given("短長逆転")) add("S71014");
      if (given("構造土間")) add("S71017");
    }

    if (trim("符号") == "-") {
      // The flags let each of the two rule sets run once per row. With V1 on storey 2 and another
      // category on 3 and 4, the void set runs for 2 and the slab set for 3 alone.
      bool slabDone = false, voidDone = false;
      for (int storey : header_.storeys()) {
        std::string c;
        if (!category(storey, c)) continue;
        if (c != "V1" && !slabDone) {
          slabDone = true;
          for (std::size_t i = 0; i < 4; ++i) {
            const Edge& e = edges()[i];
            if (given(e.instruction) || given(e.member) || given(e.mark)) add(kDeducted[i]);
          }
        } else if (c == "V1" && !voidDone) {
          voidDone = true;
          bool wrote = false;
          for (std::size_t i = 0; i < 4; ++i) {
            const Edge& e = edges()[i];
            // On a void, instruction "1" is the one accepted. A member or mark gets the same codes
            // as in the slab set, and either finding sets wrote, which holds back S70740.
            if (given(e.instruction) && !instructionIs(e, {"1"})) add(kVoidDeducted[i]), wrote = true;
            if (given(e.member) || given(e.mark)) add(kDeducted[i]), wrote = true;
          }
          if (!wrote) {
            const bool x1 = given("Ｘ１定着指示"), x2 = given("Ｘ２定着指示"), y1 = given("Ｙ１定着指示"),
                       y2 = given("Ｙ２定着指示");
            // Any instructions left at this point are "1". Ｘ１ with Ｙ１ passes; opposite edges, Ｘ１
            // with Ｘ２ or Ｙ１ with Ｙ２, are reported.
            if (static_cast<int>(x1) + x2 + y1 + y2 > 2 || (x1 && x2) || (y1 && y2)) add("S70740");
          }
        }
      }
    }
  }

  const Header& header_;
};

// ---------------------------------------------------------------------------------------------
// 礎版拾い and スラブ拾い

// Updates the remembered level (method 2 only) and tells whether the row belongs to level 2.
bool levelTwo(FloorRun& run, const FloorRecord& r) {
  // run.level outlives the row, so a blank code takes the level of the last coded row. Codes 1, 2,
  // blank, 1, blank on successive rows give false, true, true, false, false. A filled code other
  // than "2" counts as level 1.
  const std::string_view code = r.trim("レベルコード");
  if (code == "2") run.level = 2;
  else if (r.given("レベルコード")) run.level = 1;
  return code == "2" || (r.blank("レベルコード") && run.level == 2);
}

// Checks one row of 礎版拾い. levelOneStorey is input and output: a level-2 row looks up its mark on
// the storey left there by the last level-1 row.
void footingSlabRow(FloorRun& run, const FieldRow& row, std::optional<int>& levelOneStorey) {
  FloorRecord r(run, row, "区分Ｓ８");
  auto test = [&](std::string_view f, bool ok, std::string_view code) { r.test(f, ok, code); };
  const int method = run.yukaKeisan();
  const bool named = r.in("階", r.storeyNames());
  test("階", named, "S80010");
  // A known 階 belongs on level-1 rows only. The opposite case, a level-1 row with no 階, is
  // reported below under S80010.
  if (r.given("階") && named && r.t("レベルコード") != "1") r.add("S80530");
  if (method == 2) test("レベルコード", r.t("レベルコード") == "1" || r.t("レベルコード") == "2", "S80020");
  if (method == 1) test("レベルコード", r.t("レベルコード") == "1", "S80550");
  if (r.trim("レベルコード") == "1" && r.blank("階")) r.add("S80010");
  test("符号", r.t("符号") == "-", "S80030");
  // Codes follow the position in the list, in steps of 10: Ｘ方向 gets 80040 and the fifteenth
  // column, 基礎２個所, gets 80180. Inserting or moving a column shifts the codes after it.
  int c = 80040;
  for (const char* f : {"Ｘ方向", "Ｙ方向", "個所", "梁下１巾", "梁下１長さ", "梁下１個所", "梁下２巾", "梁下２長さ", "梁下２個所",
                        "基礎１Ｘ方向", "基礎１Ｙ方向", "基礎１個所", "基礎２Ｘ方向", "基礎２Ｙ方向", "基礎２個所"}) {
    test(f, r.number(f), floorCode("S", c));
    c += 10;
  }
  test("集計階", r.in("集計階", r.storeyNames()), "S80590");
  test("躯体区分", r.number("躯体区分"), "S80611");

  static const std::vector<FloorNeeds> kNeeds{
      {"記号", {{"レベルコード", "S80210"}, {"Ｘ方向", "S80220"}, {"Ｙ方向", "S80230"}}},
      {"階", {{"記号", "S80240"}}},
      {"レベルコード", {{"記号", "S80560"}, {"Ｘ方向", "S80270"}, {"Ｙ方向", "S80280"}}},
      {"符号", {{"Ｘ方向", "S80290"}, {"Ｙ方向", "S80300"}}},
      {"Ｘ方向", {{"Ｙ方向", "S80310"}}},
      {"Ｙ方向", {{"Ｘ方向", "S80320"}}},
      {"個所", {{"Ｘ方向", "S80330"}, {"Ｙ方向", "S80340"}}},
      {"梁下１巾", {{"梁下１長さ", "S80350"}}},
      {"梁下１長さ", {{"梁下１巾", "S80360"}}},
      {"梁下１個所", {{"梁下１巾", "S80370"}, {"梁下１長さ", "S80380"}}},
      {"梁下２巾", {{"梁下２長さ", "S80390"}}},
      {"梁下２長さ", {{"梁下２巾", "S80400"}}},
      {"梁下２個所", {{"梁下２巾", "S80410"}, {"梁下２長さ", "S80420"}}},
      {"基礎１Ｘ方向", {{"基礎１Ｙ方向", "S80430"}}},
      {"基礎１Ｙ方向", {{"基礎１Ｘ方向", "S80440"}}},
      {"基礎１個所", {{"基礎１Ｘ方向", "S80450"}, {"基礎１Ｙ方向", "S80460"}}},
      {"基礎２Ｘ方向", {{"基礎２Ｙ方向", "S80470"}}},
      {"基礎２Ｙ方向", {{"基礎２Ｘ方向", "S80480"}}},
      {"基礎２個所", {{"基礎２Ｘ方向", "S80490"}, {"基礎２Ｙ方向", "S80500"}}},
  };
  applyNeeds(r, kNeeds);
  if (r.given("集計階") && (run.runYukaKeisan() == 2 || r.blank("階"))) r.add("S80600");
  if (r.given("ＩＤ") && r.blank("記号")) r.add("S80610");
  if (r.given("ＩＤ") && !r.number("ＩＤ")) r.add("S80610");
  if (r.given("躯体区分") && (r.t("レベルコード") != "1" || r.blank("記号"))) r.add("S80612");
  if (r.given("躯体区分") && !r.in("躯体区分", r.s().structureDivisions)) r.add("S80613");

  if (r.given("記号") && r.given("レベルコード")) {
    // Stays empty for other level codes and for a level-2 row that precedes any level-1 row. The
    // mark lookup is then skipped, as it is for storey 0.
    std::optional<int> storey;
    if (r.t("レベルコード") == "1") storey = r.storeyNo("階");
    else if (r.t("レベルコード") == "2") storey = levelOneStorey;
    if (storey && *storey != 0 && !run.ctx.state.marks.Mark_Seek(2, *storey, r.t("記号"), 0, nullptr)) r.add("S80520");
  }
  if (method == 2 && levelTwo(run, r)) {
    // Beam and foundation cells are treated differently on level 2: only the 梁下 columns are
    // barred, and the first filled one is enough for a single S80580.
    for (const char* f : {"梁下１巾", "梁下１長さ", "梁下１個所", "梁下２巾", "梁下２長さ", "梁下２個所"})
      if (r.given(f)) {
        r.add("S80580");
        break;
      }
  }
  // Level-2 rows leave the value alone, so several in succession share the storey of the same
  // level-1 row.
  if (r.t("レベルコード") == "1") levelOneStorey = r.storeyNo("階");
}

// The storey range a level-1 slab row names: its 階１ to its 階２ (階１ alone when 階２ is blank
// or unknown); none when 階１ is unknown.
struct Range {
  int first = 0, last = 0;
};

// Follows the same course as footingSlabRow(), but with a storey range instead of one storey.
// levelOne carries the range of the last level-1 row to the level-2 rows after it.
void slabRow(FloorRun& run, const FieldRow& row, std::optional<Range>& levelOne) {
  FloorRecord r(run, row, "区分Ｓ９");
  const CheckSettings& s = r.s();
  const bool bars = run.bars();
  auto test = [&](std::string_view f, bool ok, std::string_view code) { r.test(f, ok, code); };
  const int method = run.yukaKeisan();
  const bool named = r.in("階１", r.storeyNames());
  test("階１", named, "S90010");
  if (r.given("階１") && named && r.t("レベルコード") != "1") r.add("S90640");
  test("階２", r.in("階２", r.storeyNames()), "S90020");
  if (method == 2) test("レベルコード", r.t("レベルコード") == "1" || r.t("レベルコード") == "2", "S90030");
  if (method == 1) test("レベルコード", r.t("レベルコード") == "1", "S90660");
  if (r.t("レベルコード") == "1" && r.blank("階１")) r.add("S90010");
  test("符号", r.t("符号") == "-", "S90040");
  test("Ｘ方向", r.number("Ｘ方向"), "S90050");
  test("Ｙ方向", r.number("Ｙ方向"), "S90060");
  test("個所", r.number("個所"), "S90070");
  if (bars) {
    test("開口材種", r.in("開口材種", s.materials), "S90080");
    test("開口径", r.in("開口径", s.diameters), "S90090");
    // The X and Y in these column names are ASCII letters, while 床１本拾い has full-width ones; the
    // names are not interchangeable.
    test("開口X本数", r.number("開口X本数"), "S90100");
    test("開口Y本数", r.number("開口Y本数"), "S90110");
    test("開口斜本数", r.number("開口斜本数"), "S90120");
  }
  static const char* const kDeductions[] = {"梁１巾", "梁１長さ", "梁１個所", "梁２巾", "梁２長さ", "梁２個所",
                                            "柱１巾", "柱１長さ", "柱１個所", "柱２巾", "柱２長さ", "柱２個所"};
  // Position sets the code again: 梁１巾 gets 90130 and the twelfth column, 柱２個所, gets 90240.
  int c = 90130;
  for (const char* f : kDeductions) {
    test(f, r.number(f), floorCode("S", c));
    c += 10;
  }
  test("集計階", r.in("集計階", r.storeyNames()), "S90700");
  test("躯体区分", r.number("躯体区分"), "S90722");

  static const std::vector<FloorNeeds> kNeeds{
      {"記号", {{"レベルコード", "S90270"}, {"Ｘ方向", "S90280"}, {"Ｙ方向", "S90290"}}},
      {"階１", {{"記号", "S90300"}}},
      {"階２", {{"階１", "S90310"}}},
      {"レベルコード", {{"記号", "S90670"}, {"Ｘ方向", "S90340"}, {"Ｙ方向", "S90350"}}},
      {"符号", {{"Ｘ方向", "S90360"}, {"Ｙ方向", "S90370"}}},
      {"Ｘ方向", {{"Ｙ方向", "S90380"}}},
      {"Ｙ方向", {{"Ｘ方向", "S90390"}}},
      {"個所", {{"Ｘ方向", "S90400"}, {"Ｙ方向", "S90410"}}},
      {"開口材種", {{"開口径", "S90420"}}, true},
      {"梁１巾", {{"梁１長さ", "S90430"}}},
      {"梁１長さ", {{"梁１巾", "S90440"}}},
      {"梁１個所", {{"梁１巾", "S90450"}, {"梁１長さ", "S90460"}}},
      {"梁２巾", {{"梁２長さ", "S90470"}}},
      {"梁２長さ", {{"梁２巾", "S90480"}}},
      {"梁２個所", {{"梁２巾", "S90490"}, {"梁２長さ", "S90500"}}},
      {"柱１巾", {{"柱１長さ", "S90510"}}},
      {"柱１長さ", {{"柱１巾", "S90520"}}},
      {"柱１個所", {{"柱１巾", "S90530"}, {"柱１長さ", "S90540"}}},
      {"柱２巾", {{"柱２長さ", "S90550"}}},
      {"柱２長さ", {{"柱２巾", "S90560"}}},
      {"柱２個所", {{"柱２巾", "S90570"}, {"柱２長さ", "S90580"}}},
  };
  applyNeeds(r, kNeeds);
  if (r.given("集計階")) {
    // Mode 2 rejects 集計階 outright. In other modes the cell needs a filled 階１ and a blank 階２, and
    // breaking both adds the code twice.
    if (run.runYukaKeisan() == 2) {
      r.add("S90710");
    } else {
      if (r.blank("階１")) r.add("S90710");
      if (r.given("階２")) r.add("S90710");
    }
  }
  if (r.given("ＩＤ") && r.blank("記号")) r.add("S90720");
  if (r.given("ＩＤ") && !r.number("ＩＤ")) r.add("S90720");
  if (r.given("躯体区分") && (r.t("レベルコード") != "1" || r.blank("記号"))) r.add("S90721");
  if (r.given("躯体区分") && !r.in("躯体区分", s.structureDivisions)) r.add("S90723");

  if (r.given("階２") && r.order("階１") >= r.order("階２")) r.add("S90600");
  // This row's own range, when it is a level-1 row.
  std::optional<Range> own;
  if (r.t("レベルコード") == "1") {
    const int first = r.storeyNo("階１"), to = r.given("階２") ? r.storeyNo("階２") : 0;
    // A blank 階２ or one numbered 0 shrinks the range to one storey: first 2 and to 0 give {2, 2}.
    // With no number for 階１, own stays empty and the lookups are skipped.
    if (first != 0) own = Range{first, to == 0 ? first : to};
  }
  if (r.given("記号") && r.given("レベルコード")) {
    std::optional<Range> range;
    if (r.t("レベルコード") == "1") range = own;
    else if (r.t("レベルコード") == "2") range = levelOne;
    if (range) {
      const auto& marks = run.ctx.state.marks;
      // Stops at the first storey that lacks the mark or holds a filled value other than "1", so a
      // row gets S90610 or S90724, not both.
      for (int storey = range->first; storey <= range->last; ++storey) {
        platform::db::Value v;
        if (!marks.Mark_Seek(9, storey, r.t("記号"), 15, &v)) {
          r.add("S90610");
          break;
        }
        const std::string kind = platform::db::asText(v);
        if (!isBlank(kind) && kind != "1") {
          r.add("S90724");
          break;
        }
      }
      // A loop of its own, so that a stop in the one above does not hide S90725.
      for (int storey = range->first; storey <= range->last; ++storey) {
        bool haunch = false;
        // One filled field among 16 to 19 is enough, and the search ends there. A failed seek
        // counts as not filled.
        for (int f = 16; f <= 19 && !haunch; ++f) {
          platform::db::Value v;
          haunch = marks.Mark_Seek(9, storey, r.t("記号"), f, &v) && !isBlank(platform::db::asText(v));
        }
        if (haunch) {
          r.add("S90725");
          break;
        }
      }
    }
  }
  if (bars) {
    const bool counts = r.given("開口X本数") || r.given("開口Y本数") || r.given("開口斜本数");
    if (r.given("開口径")) {
      if (r.blank("符号")) r.add("S90620");
      if (r.blank("開口X本数") && r.blank("開口Y本数") && r.blank("開口斜本数")) r.add("S90630");
    }
    // Shares S90090 with the value test of 開口径 above.
    if (counts && r.blank("開口径")) r.add("S90090");
  }
  if (method == 2 && levelTwo(run, r)) {
    for (const char* f : kDeductions)
      if (r.given(f)) {
        r.add("S90690");
        break;
      }
  }
  // An empty own also replaces the old range. Level-2 rows after a level-1 row with an unknown 階１
  // are therefore not checked against an earlier, unrelated range.
  if (r.t("レベルコード") == "1") levelOne = own;
}

}  // namespace

// Comment rows ("*" and "*…", or "**…") are left out; a row whose fields are Null is not one.
void YukaIppon_Check(FloorRun& run) {
  // Without coalesce, a Null 部位 beside a 記号 starting with "*" would make the condition Null, and
  // SQL would drop the row.
  static constexpr const char* kRows = "SELECT * FROM 床１本拾い WHERE NOT (coalesce(部位, '') = '*' AND substr(coalesce(記号, ''), 1, 1) = '*') ORDER BY キー";
  // Floors from the data take-offs: the table must be empty; its first row alone is reported.
  if (run.yukaKeisan() == 1 || run.yukaKeisan() == 2) {
    firstRowOnly(run,
                 "SELECT 区分Ｓ７ AS letters, ＳＥＱ FROM 床１本拾い WHERE NOT (coalesce(部位, '') = '*' AND substr(coalesce(記号, ''), 1, 1) = '*') "
                 "ORDER BY キー LIMIT 1",
                 "S70610");
    return;
  }
  // Lives outside the callback so that it carries over from row to row.
  Header header;
  eachFloorRow(run, "床１本拾い", kRows, 50, [&](std::size_t n, const FieldRow& row) {
    FloorRecord r(run, row, "区分Ｓ７");
    if (n == 0 && r.blank("記号")) r.add("S70480");
    // A row without a mark keeps the header above it. The update comes before OneByOneRow is
    // built, so a marked row is checked against its own mark and range.
    if (r.given("記号")) {
      header.found = true;
      header.footing = r.t("部位") == "T";
      header.mark = r.t("記号");
      header.first = r.storeyNo("階１");
      const int to = r.given("階２") ? r.storeyNo("階２") : 0;
      header.last = to == 0 ? header.first : to;
    }
    OneByOneRow(run, row, header).run();
    return true;
  });
}

void Soban_Check(FloorRun& run) {
  if (run.yukaKeisan() == 3) {
    firstRowOnly(run, "SELECT 区分Ｓ８ AS letters, ＳＥＱ FROM 礎版拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー LIMIT 1",
                 "S80540");
    return;
  }
  // Kept for the whole pass over the table; it starts empty because no level-1 row has been read
  // yet.
  std::optional<int> levelOneStorey;
  eachFloorRow(run, "礎版拾い", "SELECT * FROM 礎版拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー", 66,
               [&](std::size_t n, const FieldRow& row) {
                 // The table has to open with a marked level-1 row, which gives later level-2 rows
                 // a storey to refer to. A missing mark is reported alone, without the level code.
                 if (n == 0) {
                   FloorRecord r(run, row, "区分Ｓ８");
                   if (r.blank("記号")) r.add("S80510");
                   else if (r.trim("レベルコード") != "1") r.add("S80570");
                 }
                 footingSlabRow(run, row, levelOneStorey);
                 return true;
               });
}

void SlabHiroi_Check(FloorRun& run) {
  if (run.yukaKeisan() == 3) {
    firstRowOnly(run, "SELECT 区分Ｓ９ AS letters, ＳＥＱ FROM スラブ拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー LIMIT 1",
                 "S90650");
    return;
  }
  // Starts empty, so level-2 rows ahead of the first level-1 row skip the mark lookups.
  std::optional<Range> levelOne;
  eachFloorRow(run, "スラブ拾い", "SELECT * FROM スラブ拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー", 83,
               [&](std::size_t n, const FieldRow& row) {
                 // Same opening rule as in Soban_Check(); the row still goes through slabRow()
                 // afterwards, whatever is reported here.
                 if (n == 0) {
                   FloorRecord r(run, row, "区分Ｓ９");
                   if (r.blank("記号")) r.add("S90590");
                   else if (r.trim("レベルコード") != "1") r.add("S90680");
                 }
                 slabRow(run, row, levelOne);
                 return true;
               });
}

}  // namespace estimator::checks
