/*
 * Writes one of four side-item lists, a CSV line for each row of the query that belongs to it. The
 * first row triggers the reading of the name tables and the heading line, so a query without rows
 * leaves the file untouched and the result false. Run carries the lookups that turn codes into
 * names, and the small text helpers decide how zero and Null appear. Three lists format each row
 * on its own; the relay joints depend on the rows before, so their formatter keeps state and needs
 * the rows in query order.
 */
#include "estimator/output/csv/extra_items_csv.h"

#include <map>

#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::output::csv {

using platform::db::RowView;
using platform::db::Value;
using queries::NullToStr;

namespace {

// code → name of a small table read whole (division names, bar material names)
// The names of a code table by code in code order, the first of a code kept, a Null code left out.
std::map<std::string, std::string> namesOf(platform::db::Connection& project, shell::lookups::CodeTable table) {
  // The codes are kept as text, so this order is that of strings: "10" comes before "2".
  std::map<std::string, std::string> out;
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(project, table))
    if (!platform::db::isNull(r.code)) out.emplace(NullToStr(r.code), NullToStr(r.name));
  return out;
}

// An unknown code gives an empty field and not an error.
std::string nameOf(const std::map<std::string, std::string>& names, const std::string& code) {
  const auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}

// A Null becomes "0" here, because numberOf reads it as 0; plainOrEmpty leaves the field empty
// instead.
std::string plain(const Value& v) { return plainNumber(numberOf(v)); }
// a Null counts as 0 here
std::string twoDecimals(const Value& v) { return platform::db::isNull(v) ? "0.00" : queries::Fmt_Val(v, "0.00"); }
// empty where the value is 0
std::string plainOrEmpty(const Value& v) { return numberOf(v) == 0 ? std::string() : plain(v); }
// Compares the text and not the number: "0" is emptied, but a text such as "D10" or "0.0" stays.
std::string textOrEmpty(const Value& v) {
  const std::string s = NullToStr(v);
  return s == "0" ? std::string() : s;
}

// What the rows of one query share. It refers to the project and the names without owning them, so
// both must outlive it.
struct Run {
  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  std::map<long, std::string> divisions;
  std::map<long, std::string> storeys;  // by 階基準.キー, the storey code's row; trimmed
  // Mutable because the const methods below look up fields, and a lookup records the column's
  // position. The positions belong to one result's column order, so a Run must not be reused for a
  // different query.
  mutable Fields field;

  std::string division(const Value& code) const {
    const int c = static_cast<int>(numberOf(code));
    // 999 has a fixed name and never reaches the table; another code without an entry gives an
    // empty text.
    if (c == 999) return "全体";
    const auto it = divisions.find(c);
    return it == divisions.end() ? std::string() : it->second;
  }
  std::string storey(int code) const {
    const auto it = storeys.find(code);
    return code <= 0 || it == storeys.end() ? std::string() : it->second;
  }
  // The element's name comes directly before the item's own mark, with no blank put between them.
  std::string mark(const RowView& r) const {
    return names.Bui_MojiByCode(static_cast<std::int16_t>(numberOf(field(r, "部位コード")))) + NullToStr(field(r, "記号"));
  }
};

// The storey an item counts under: a beam's (and, for stop formwork, every element's) is the storey
// below its level.
int groutStorey(int element, int code) {
  // Elements 3, 4, 7 and 8 move down one storey, the others stay. Element 3 on code 5 counts under
  // 4, element 2 on code 5 stays at 5, and code 1 has nothing below it and remains 1.
  const bool beam = element == 3 || element == 4 || element == 7 || element == 8;
  return beam && code >= 2 ? code - 1 : code;
}
int stopFormworkStorey(int code) { return code >= 2 ? code - 1 : code; }

// The relay joints: which rows show their wall again.
class RelayJointLines {
 public:
  // Must be called exactly once for each row and in query order, since the result depends on the
  // group and the bars of earlier rows.
  std::vector<std::string> line(const Run& run, const RowView& r) {
    const std::string group = NullToStr(run.field(r, "グループ連番"));
    const bool first = group != group_;
    group_ = group;
    // A new group clears both flags, so horizontal bars at the end of one wall cannot make the
    // next wall repeat.
    if (first) {
      repeat_ = horizontal_ = false;
    } else if (horizontal_) {
      // After a row of horizontal bars the flag waits until a row has vertical bars and no 建具記号.
      // If row 2 has horizontal bars and row 3 such vertical ones, the wall's size and connections
      // appear on rows 1 and 3; rows in between that don't qualify leave the flag set.
      if (reports::trimmed(NullToStr(run.field(r, "建具記号"))).empty() && numberOf(run.field(r, "縦主筋径")) != 0) repeat_ = true, horizontal_ = false;
    } else {
      // A repeat lasts for one row; this row then decides whether a later one may repeat the wall.
      repeat_ = false;
      horizontal_ = numberOf(run.field(r, "横主筋径")) != 0;
    }
    // Two levels of repetition: division, storey, mark, 通り名 and ID appear on the group's first row
    // only, the wall's size and connections on a repeat as well.
    const bool wall = first || repeat_;
    const auto ifFirst = [&](std::string s) { return first ? s : std::string(); };
    const auto ifWall = [&](std::string s) { return wall ? s : std::string(); };
    return {ifFirst(run.division(run.field(r, "躯体区分コード"))),
            ifFirst(NullToStr(run.field(r, "階垂直"))),
            ifFirst(run.mark(r)),
            ifFirst(NullToStr(run.field(r, "通り名"))),
            textOrEmpty(run.field(r, "縦主筋径")),
            plainOrEmpty(run.field(r, "縦主筋本数")),
            textOrEmpty(run.field(r, "横主筋径")),
            plainOrEmpty(run.field(r, "横主筋本数")),
            ifWall(plain(run.field(r, "壁巾"))),
            ifWall(plain(run.field(r, "壁高"))),
            ifWall(NullToStr(run.field(r, "接続部位上"))),
            ifWall(NullToStr(run.field(r, "接続部位下"))),
            ifWall(NullToStr(run.field(r, "接続部位左"))),
            ifWall(NullToStr(run.field(r, "接続部位右"))),
            plainOrEmpty(run.field(r, "リレージョイント上")),
            plainOrEmpty(run.field(r, "リレージョイント左")),
            plainOrEmpty(run.field(r, "リレージョイント右")),
            NullToStr(run.field(r, "建具記号")),
            plainOrEmpty(run.field(r, "建具寸法Ｗ")),
            plainOrEmpty(run.field(r, "建具寸法Ｈ")),
            plainOrEmpty(run.field(r, "建具寸法Ａ")),
            plainOrEmpty(run.field(r, "建具寸法Ｂ")),
            NullToStr(run.field(r, "建具接続部位上")),
            NullToStr(run.field(r, "建具接続部位下")),
            NullToStr(run.field(r, "建具接続部位左")),
            NullToStr(run.field(r, "建具接続部位右")),
            ifFirst(NullToStr(run.field(r, "ＩＤコード")))};
  }

 private:
  std::string group_;
  // repeat_ is true while the current row shows its wall again; horizontal_ remembers that
  // horizontal bars came earlier in the group.
  bool repeat_ = false, horizontal_ = false;
};

}  // namespace

bool writeExtraItemsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names, ExtraItems which,
                          CsvFile& out) {
  Run run{project, names, {}, {}, {}};
  // RelayJoints has no test of its own and takes the last query, as would an enumerator added
  // without a branch here.
  const queries::Query q = which == ExtraItems::Grout          ? queries::SQL_Grout()
                           : which == ExtraItems::StopFormwork ? queries::SQL_Tomekata()
                           : which == ExtraItems::PcColumnAnchors ? queries::SQL_PcHashiraTeichaku()
                                                                   : queries::SQL_Wjoint();
  std::map<std::string, std::string> materials;
  RelayJointLines relay;
  bool any = false;
  queries::each(project, q, [&](const RowView& r) {
    // Tables and headings wait for the first row, so an empty list costs no further queries and
    // writes nothing.
    if (!any) {
      any = true;
      // The text codes are turned into numbers because the rows are looked up by number.
      for (const auto& [code, name] : namesOf(project, shell::lookups::CodeTable::Divisions))
        run.divisions.emplace(static_cast<long>(numberOf(Value{code})), name);
      for (const auto& s : shell::lookups::readStoreys(project)) run.storeys.emplace(s.key, reports::trimmed(s.vertical()));
      // Only the anchors list shows a material name, so the other lists skip this read.
      if (which == ExtraItems::PcColumnAnchors)
        materials = namesOf(project, shell::lookups::CodeTable::Bars);
      // The order of these headings must match the fields written for the same case in the second
      // switch; nothing checks that the two agree.
      switch (which) {
        case ExtraItems::Grout:
          out.line({"躯体区分", "集計階", "記号", "Ｘ", "Ｙ", "面積", "個所", "通り名", "伏図ＩＤ"});
          break;
        case ExtraItems::StopFormwork:
          out.line({"躯体区分", "集計階", "記号", "Ｘ", "Ｙ", "周長", "小口長さ", "個所", "通り名", "伏図ＩＤ"});
          break;
        case ExtraItems::PcColumnAnchors:
          out.line({"躯体区分", "集計階", "柱記号", "材種", "鉄筋径", "鉄筋長さ", "鉄筋本数", "鉄筋数量ｍ", "梁記号", "梁通り名", "梁ＩＤコード"});
          break;
        case ExtraItems::RelayJoints:
          out.line({"躯体区分", "集計階", "記号", "通り名", "縦主筋径", "縦主筋本数", "横主筋径", "横主筋本数", "壁巾", "壁高",
                    "接続部位（上）", "接続部位（下）", "接続部位（左）", "接続部位（右）", "リレージョイント(上)", "リレージョイント(左)",
                    "リレージョイント(右)", "建具記号", "建具寸法Ｗ", "建具寸法Ｈ", "建具寸法Ａ", "建具寸法Ｂ", "建具接続部位上", "建具接続部位下",
                    "建具接続部位左", "建具接続部位右", "伏図ＩＤ"});
          break;
      }
    }
    const auto storeyCode = [&](const char* column) { return static_cast<int>(numberOf(r[column])); };
    switch (which) {
      case ExtraItems::Grout:
        out.line({run.division(run.field(r, "躯体区分コード")), run.storey(groutStorey(storeyCode("部位コード"), storeyCode("階コード"))),
                  run.mark(r), plain(run.field(r, "Ｘ寸法")), plain(run.field(r, "Ｙ寸法")), twoDecimals(run.field(r, "面積")), plain(run.field(r, "個所")), NullToStr(run.field(r, "通り名")),
                  NullToStr(run.field(r, "ＩＤコード"))});
        break;
      case ExtraItems::StopFormwork:
        out.line({run.division(run.field(r, "躯体区分コード")), run.storey(stopFormworkStorey(storeyCode("階コード"))), run.mark(r), plain(run.field(r, "Ｘ寸法")),
                  plain(run.field(r, "Ｙ寸法")), twoDecimals(run.field(r, "周長")), twoDecimals(run.field(r, "小口長さ")), plain(run.field(r, "個所")), NullToStr(run.field(r, "通り名")),
                  NullToStr(run.field(r, "ＩＤコード"))});
        break;
      case ExtraItems::PcColumnAnchors:
        // The storey is the column's own, 柱階コード, and is used without the step down that beams get
        // in the grout list.
        out.line({run.division(run.field(r, "躯体区分コード")), run.storey(storeyCode("柱階コード")), NullToStr(run.field(r, "柱記号")), nameOf(materials, NullToStr(run.field(r, "材種コード"))),
                  NullToStr(run.field(r, "鉄筋径")), twoDecimals(run.field(r, "鉄筋長さ")), NullToStr(run.field(r, "鉄筋本数")), twoDecimals(run.field(r, "鉄筋数量ｍ")),
                  NullToStr(run.field(r, "梁記号")), NullToStr(run.field(r, "梁通り名")), NullToStr(run.field(r, "梁ＩＤコード"))});
        break;
      case ExtraItems::RelayJoints:
        out.line(relay.line(run, r));
        break;
    }
    return true;
  });
  return any;
}

}  // namespace estimator::output::csv
