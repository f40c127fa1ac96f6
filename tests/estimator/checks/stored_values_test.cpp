// What no sheet can store, in every input table: a field longer than its declared width and a
// キー shared by two records or missing; each gives its error row (sheet letters, ＳＥＱ, code, the
// field as item) and a field that fits gives none. Then every field of the records the element
// checks judge reads Null as the blanks its sheet would store: the rows a Null gives are the
// rows blanks give.
#include <gtest/gtest.h>

#include <functional>

#include "estimator/checks/check_run.h"
#include "estimator/checks/declared_widths.h"
#include "estimator/checks/floor_checks.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/parapet_checks.h"
#include "estimator/checks/stair_checks.h"
#include "estimator/checks/stored_values.h"
#include "estimator/checks/wall_checks.h"
#include "estimator/shell/run/result_reset.h"
#include "platform/text/width.h"
#include "tests/estimator/checks/element_check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::Findings;

// The rows written, with their item: "区分|SEQ|code|項目名".
Findings withItems(tests::CheckProject& p) {
  Findings out;
  for (auto r : p.conn().query("SELECT 区分, SEQ, エラーNO, 項目名 FROM エラーリスト ORDER BY rowid"))
    out.push_back(r.text("区分") + "|" + r.text("SEQ") + "|" + r.text("エラーNO") + "|" + r.text("項目名"));
  return out;
}

// The first text field of a table that is neither its code letters nor its ＳＥＱ: the field the
// cases spoil.
const DeclaredField& spoiled(std::string_view table) {
  for (const DeclaredField& f : declaredFields(table))
    if (f.column.rfind("区分", 0) != 0 && f.column != "ＳＥＱ" && f.column != "SEQ") return f;
  throw std::logic_error("no field");
}

std::string lettersOf(std::string_view table) {
  if (table == "ボイドリスト") return "V1";
  for (const DeclaredField& f : declaredFields(table))
    if (f.column.rfind("区分", 0) == 0) return platform::text::fullAsciiToHalf(std::string_view(f.column).substr(6));
  return "";
}

struct Spoil {
  const char* name;
  std::function<void(tests::CheckProject&, const std::string& table, const DeclaredField& f)> fill;
  // the rows expected, "%L" for the letters and "%F" for the field
  Findings rows;
};

void insert(tests::CheckProject& p, const std::string& table, std::optional<std::int64_t> key, const std::string& field,
            const std::string& value) {
  const bool seq = table == "階基準" || table == "基礎リスト";
  p.conn().exec("INSERT INTO " + table + " (キー, " + (seq ? "SEQ" : "ＳＥＱ") + ", " + field + ") VALUES (?1, '   1', ?2)",
                {key ? platform::db::Value(*key) : platform::db::Value(), value});
}

const Spoil kSpoils[] = {
    {"fits", [](auto& p, auto& t, auto& f) { insert(p, t, 1, f.column, std::string(f.width, '9')); }, {}},
    {"one_too_long", [](auto& p, auto& t, auto& f) { insert(p, t, 1, f.column, std::string(f.width + 1, '9')); }, {"%L|   1|A00900|%F"}},
    {"sixteen_digits", [](auto& p, auto& t, auto& f) { insert(p, t, 1, f.column, "1000000000000000"); }, {"%L|   1|A00900|%F"}},
    {"ten_thousand_digits", [](auto& p, auto& t, auto& f) { insert(p, t, 1, f.column, std::string(10000, '7')); }, {"%L|   1|A00900|%F"}},
    {"null", [](auto& p, auto& t, auto& f) { insert(p, t, 1, f.column, std::string(f.width, ' ')), p.conn().exec("UPDATE " + t + " SET " + f.column + " = NULL"); }, {}},
    {"key_twice",
     [](auto& p, auto& t, auto& f) {
       insert(p, t, 1, f.column, std::string(f.width, ' '));
       insert(p, t, 1, f.column, std::string(f.width, ' '));
     },
     {"%L|   1|A00910|キー"}},
    {"no_key", [](auto& p, auto& t, auto& f) { insert(p, t, std::nullopt, f.column, std::string(f.width, ' ')); }, {"%L||A00910|キー"}},
};

struct TableCase {
  std::string table;
  const Spoil* spoil;
};
std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.table << " " << c.spoil->name; }

std::vector<TableCase> tableCases() {
  std::vector<TableCase> out;
  for (std::string_view t : shell::run::kSeqTables)
    for (const Spoil& s : kSpoils) out.push_back({std::string(t), &s});
  return out;
}

class StoredValues : public testing::TestWithParam<TableCase> {};

TEST_P(StoredValues, GiveTheirRowAndOnlyIt) {
  const TableCase& c = GetParam();
  tests::CheckProject p;
  const DeclaredField& f = spoiled(c.table);
  c.spoil->fill(p, c.table, f);
  tests::CheckRunner runner(p, 0);
  StoredValues_Check(runner.ctx);
  Findings want;
  for (std::string row : c.spoil->rows) {
    row.replace(row.find("%L"), 2, lettersOf(c.table));
    if (const auto at = row.find("%F"); at != std::string::npos) row.replace(at, 2, f.column);
    want.push_back(row);
  }
  EXPECT_EQ(withItems(p), want);
}

INSTANTIATE_TEST_SUITE_P(EveryInputTable, StoredValues, testing::ValuesIn(tableCases()), [](const auto& info) {
  return "t" + std::to_string(info.index / std::size(kSpoils)) + "_" + info.param.spoil->name;
});

// The miscellaneous-take-off mode checks no list; the list mode no take-off but the misc ones.
TEST(StoredValuesScope, FollowsTheModesOfTheChecks) {
  for (int mode : {0, 2, 3}) {
    SCOPED_TRACE(mode);
    tests::CheckProject p;
    insert(p, "壁リスト", 1, "厚", "12345");
    insert(p, "壁拾い", 1, "スパン", "1234567");
    insert(p, "雑拾い", 1, "部位", "WWW");
    tests::CheckRunner runner(p, mode);
    StoredValues_Check(runner.ctx);
    const Findings all{"W1|   1|A00900|厚", "W9|   1|A00900|スパン", "Z9|   1|A00900|部位"};
    const Findings want = mode == 0 ? all : mode == 2 ? Findings{all[0], all[2]} : Findings{all[2]};
    EXPECT_EQ(withItems(p), want);
  }
}

// A table an older project lacks is passed over; the others are checked.
TEST(StoredValuesScope, PassOverATableTheProjectLacks) {
  tests::CheckProject p;
  p.conn().exec("DROP TABLE 壁拾い");
  insert(p, "壁リスト", 1, "厚", "12345");
  tests::CheckRunner runner(p, 0);
  StoredValues_Check(runner.ctx);
  EXPECT_EQ(withItems(p), (Findings{"W1|   1|A00900|厚"}));
}

// Null reads as blanks: for every field of a record that the element check judges, the rows
// with the field Null are the rows with it blank; a field whose Null has a meaning of its own
// (an opening's lost shape is an unknown one: OpeningList) is left out.
struct NullCase {
  const char* table;
  void (*check)(CheckContext&);
  Fields record;
  const char* ownNull = "";
};
std::ostream& operator<<(std::ostream& os, const NullCase& c) { return os << c.table; }

class NullIsBlank : public tests::ElementCheckTest, public testing::WithParamInterface<NullCase> {
 protected:
  Findings rowsWith(const std::string& field, bool null) {
    const NullCase& c = GetParam();
    p.conn().exec("DELETE FROM " + std::string(c.table));
    p.conn().exec("DELETE FROM エラーリスト");
    std::string cols = "キー, ＳＥＱ", params = "1, '   1'";
    std::vector<platform::db::Value> args;
    for (const auto& [name, value] : c.record) {
      cols += ", " + name;
      args.emplace_back(value);
      params += ", ?" + std::to_string(args.size());
    }
    p.conn().exec("INSERT INTO " + std::string(c.table) + " (" + cols + ") VALUES (" + params + ")", args);
    p.conn().exec("UPDATE " + std::string(c.table) + " SET " + field + " = " + (null ? "NULL" : "?1"),
                  null ? std::vector<platform::db::Value>{} : std::vector<platform::db::Value>{std::string(width(field), ' ')});
    return runCheck(c.check, 0);
  }
  std::size_t width(const std::string& field) { return static_cast<std::size_t>(declaredWidth(GetParam().table, field)); }
};

TEST_P(NullIsBlank, ForEveryField) {
  const NullCase& c = GetParam();
  int differs = 0;
  for (const DeclaredField& f : declaredFields(c.table)) {
    if (f.column == "ＳＥＱ" || f.column == "SEQ" || f.column == c.ownNull) continue;
    const Findings blank = rowsWith(f.column, false);
    const Findings null = rowsWith(f.column, true);
    EXPECT_EQ(null, blank) << f.column;
    differs += null != blank;
  }
  EXPECT_EQ(differs, 0);
}

// Records of the element sheets as the sheets store them: every field given, most blank.
Fields stored(const char* table, Fields given) {
  Fields out;
  for (const DeclaredField& f : declaredFields(table)) {
    std::string value(static_cast<std::size_t>(f.width), ' ');
    for (const auto& [name, v] : given)
      if (name == f.column) value = v;
    if (f.column != "ＳＥＱ" && f.column != "SEQ") out.emplace_back(f.column, value);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    ElementSheets, NullIsBlank,
    testing::Values(
        NullCase{"壁リスト", &Kabe_Check,
                 stored("壁リスト", {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}, {"記号", "W1      "}, {"階１", " 1"}, {"階２", " 3"},
                                      {"厚", " 150"}, {"ＳＷＴ", "W"}, {"縦筋外径１", "10"}, {"縦筋外ピッチ", "200"},
                                      {"横筋外径１", "10"}, {"横筋外ピッチ", "200"}, {"集計部位", "W "}})},
        NullCase{"地下壁リスト", &Kabe_Check,
                 stored("地下壁リスト", {{"区分Ｗ３", "W3"}, {"区分Ｗ４", "W4"}, {"記号", "B1      "}, {"階１", " 1"}, {"階２", " 2"},
                                          {"厚", " 300"}, {"縦筋外中央径１", "13"}, {"縦筋外中央ピッチ", "200"},
                                          {"横筋外中央径１", "13"}, {"横筋外中央ピッチ", "200"}})},
        NullCase{"建具開口リスト", &Kabe_Check,
                 stored("建具開口リスト", {{"区分Ｗ５", "W5"}, {"記号", "D1      "}, {"寸法Ｗ", "   900"}, {"寸法Ｈ", "  2000"}}), "建具形状"},
        NullCase{"壁拾い", &Kabe_Check,
                 stored("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "W1      "}, {"階１", " 1"}, {"階２", " 3"}, {"スパン", "  6000"}})},
        NullCase{"階段リスト", &Kaidan_Check, stored("階段リスト", {{"区分Ｘ１", "X1"}, {"区分Ｘ２", "X2"}, {"記号", "K1      "}, {"階１", " 1"}})},
        NullCase{"階段拾い", &Kaidan_Check, stored("階段拾い", {{"区分Ｘ９", "X9"}, {"記号", "K1      "}, {"階１", " 1"}})},
        NullCase{"パラペットリスト", &Parapet_Check,
                 stored("パラペットリスト", {{"区分Ｒ１", "R1"}, {"区分Ｒ２", "R2"}, {"記号", "P1      "}, {"階１", " 1"}})},
        NullCase{"パラペット拾い", &Parapet_Check, stored("パラペット拾い", {{"区分Ｒ９", "R9"}, {"記号", "P1      "}, {"階１", " 1"}})},
        NullCase{"雑資料リスト", &Zatu_Check, stored("雑資料リスト", {{"区分Ｚ１", "Z1"}})},
        NullCase{"雑拾い", &Zatu_Check, stored("雑拾い", {{"区分Ｚ９", "Z9"}, {"部位", "Z "}, {"階１", " 1"}})}),
    [](const auto& info) { return "sheet" + std::to_string(info.index); });

}  // namespace
}  // namespace estimator::checks
