#pragma once
// The slab step of the check run, "床チェック": the floor section list 床一般リスト (sheet lines
// S1 and S2), the general floor list 床汎用リスト (S3), the footing-slab haunch list 礎版ハンチリスト
// (S4), the one-by-one floor take-off 床１本拾い (S7), the footing-slab and slab data take-offs
// 礎版拾い (S8) and スラブ拾い (S9), and the void list ボイドリスト (V1).
//
// Each table is read once in キー order; a rule that looks back (a take-off row's line header,
// the nearest level-1 row) is answered from what the pass has carried forward, so it finds what
// a walk back would. A database error throws, naming the table and the row's ＳＥＱ; the check
// run then rolls its writes back and fails. A Null field of a declared width reads as the blanks
// its sheet would have stored, so the blank rules report it; in the void list a Null is blank
// also where no width is declared, but for 集計部位 and 記号印刷.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/checks/check_context.h"
#include "estimator/checks/field_row.h"

namespace estimator::checks {

// What the slab step keeps for its tables during one run.
struct FloorRun {
  CheckContext& ctx;
  // 計算情報.オムニア厚５ of this run (0 when the row, the column or the value is missing): 0 means a
  // slab of floor kind 5 must state its Omnia thickness.
  int omnia5 = 0;
  // The level (1 or 2) of the last S8 or S9 row with a level code, 0 before any; the S8 pass
  // hands it to the S9 pass.
  int level = 0;

  // 計算情報.床計算 as the initial check read it (1, 2 data take-offs; 3 one by one).
  int yukaKeisan() const { return ctx.state.settings.floorCalculation; }
  // The same as the calculation run takes it: anything but 1 and 2 is 3.
  int runYukaKeisan() const {
    const int v = ctx.state.settings.floorCalculation;
    return v == 1 || v == 2 ? v : 3;
  }
  bool bars() const { return ctx.state.settings.rebarMeasured == 1; }
};

// M_S_Chk.Yuka_Check: reads the Omnia setting, then by mode the tables in their order (0, 1:
// all seven; 2, 4: the four lists), testing for a cancel between them.
void Yuka_Check(CheckContext& ctx);

// The table checks. Each adds rows to エラーリスト only.
void YukaList_Check(FloorRun& run);     // 床一般リスト (offset 0)
void YukaHanyou_Check(FloorRun& run);   // 床汎用リスト (offset 16)
void SobanHanchi_Check(FloorRun& run);  // 礎版ハンチリスト (offset 33)
void YukaIppon_Check(FloorRun& run);    // 床１本拾い (offset 50)
void Soban_Check(FloorRun& run);        // 礎版拾い (offset 66)
void SlabHiroi_Check(FloorRun& run);    // スラブ拾い (offset 83)
void VoidList_Check(FloorRun& run);     // ボイドリスト (no progress)

// The frame every table check shares: the rows of the query in キー order, read one at a time and
// handed to fn with their position; progress ((n × 100) div count) div 6 + offset under "床チェック" before each
// row (offset < 0: none), and a stop after the row in hand when the run is cancelled. fn returns
// false to end the pass. An error inside fn is thrown again naming the table and ＳＥＱ.
using FloorRowFn = std::function<bool(std::size_t n, const FieldRow& row)>;
void eachFloorRow(FloorRun& run, std::string_view table, std::string_view sql, int offset, const FloorRowFn& fn);

// The whole-table finding of a table the floor method does not use: the code against the first
// row of the query (its code letters selected AS letters, and ＳＥＱ); false when it has none.
bool firstRowOnly(FloorRun& run, std::string_view sql, std::string_view code);

// One record as the floor rules test it: the field tests of the step and the error row against
// the record's SEQ under the code letters of a category field (or a fixed category).
class FloorRecord {
 public:
  FloorRecord(FloorRun& run, const FieldRow& row, std::string_view letters, bool nullIsBlank = false)
      : run_(run), r_(row), letters_(letters), nullIsBlank_(nullIsBlank) {}
  // A record whose rows all go under one category (the void list's "V1"), with Null read as
  // blank.
  static FloorRecord fixed(FloorRun& run, const FieldRow& row, std::string_view category) {
    FloorRecord r(run, row, category, true);
    r.fixed_ = true;
    return r;
  }

  bool given(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const {
    const std::string* v = r_.textOf(f);
    return v ? isBlank(*v) : nullIsBlank_;
  }
  // The text of a filled field, else null.
  const std::string* filledText(std::string_view f) const {
    const std::string* v = r_.textOf(f);
    return v && !isBlank(*v) ? v : nullptr;
  }
  bool isNull(std::string_view f) const { return r_.isNull(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  std::string_view trim(std::string_view f) const { return trimmed(t(f)); }
  // Fld_NumChkNonZero over the stored width.
  bool number(std::string_view f) const { return isNumber(t(f)); }
  static bool isNumber(const std::string& v) { return Fld_NumChkNonZero(v, static_cast<int>(v.size())); }
  bool in(std::string_view f, const TextSet& set) const { return Ary_Exists(set, t(f)); }
  // The stored value is one of the characters (each a one-character text).
  bool oneOf(std::string_view f, std::string_view chars) const {
    return t(f).size() == 1 && chars.find(t(f)[0]) != std::string_view::npos;
  }
  bool trimmedOneOf(std::string_view f, std::string_view chars) const {
    const std::string_view v = trim(f);
    return v.size() == 1 && chars.find(v[0]) != std::string_view::npos;
  }

  // A filled field that fails its test gives the code.
  void test(std::string_view f, bool ok, std::string_view code) {
    if (given(f) && !ok) add(code);
  }
  void number(std::string_view f, std::string_view code) {
    if (const std::string* v = filledText(f); v && !isNumber(*v)) add(code);
  }
  // A filled field that is not in the set gives the code.
  void in(std::string_view f, const TextSet& set, std::string_view code) {
    if (const std::string* v = filledText(f); v && !Ary_Exists(set, *v)) add(code);
  }

  // An error row under the record's own code letters.
  void add(std::string_view code) {
    if (fixed_) run_.ctx.add(letters_, t("ＳＥＱ"), code);
    else addAs(letters_, code);
  }
  // An error row under the letters held in another category field.
  void addAs(std::string_view lettersField, std::string_view code);

  FloorRun& floorRun() const { return run_; }
  const CheckSettings& s() const { return run_.ctx.state.settings; }
  const TextSet& storeyNames() const { return run_.ctx.state.storeys.horizontal; }
  // Position in the fixed storey order; the 1-based storey number in the project's storeys.
  int order(std::string_view f) const { return Ary_Index(s().horizontalOrder, t(f)); }
  int storeyNo(std::string_view f) const { return Ary_Index(storeyNames(), t(f)); }

 private:
  FloorRun& run_;
  const FieldRow& r_;
  std::string letters_;
  bool nullIsBlank_;
  bool fixed_ = false;
};

// A required-field table: when the trigger is filled, each required field that is blank gets its
// code, in order; an entry marked bars applies only while rebar is measured.
struct FloorNeeds {
  const char* trigger;
  std::vector<std::pair<const char*, const char*>> needs;  // field, code
  bool bars = false;
};
void applyNeeds(FloorRecord& r, const std::vector<FloorNeeds>& table);

// The field name a + b, built once: a record finds the column of a name it was asked for before
// by the name's address, so names put together from parts are kept (a and b by address).
const std::string& joined(const char* a, const char* b);

// A code of a family: the prefix followed by the number in four digits ("V1", 130 → "V10130").
std::string floorCode(std::string_view prefix, int n);

}  // namespace estimator::checks
