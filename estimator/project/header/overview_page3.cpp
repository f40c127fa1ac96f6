/*
 * Loads, checks and saves the five material lists of the page, and steps the Enter key through
 * their grids. Each list is a vector of rows whose index follows from the material code, and
 * tableOf supplies its table, key column, title and length, so most steps are written once for all
 * lists. Reading gives every slot its code even when the table has no such row, and saving relies
 * on those codes as keys. The checks read the database only to compare with page 5 and change
 * nothing, so they must run before the save.
 */
#include "estimator/project/header/overview_page3.h"

#include "estimator/project/header/material_tables.h"
#include "estimator/shell/field_text.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

struct ListTable {
  const char* table;
  const char* key;
  const char* title;  // the list's name in messages
  int rows;
};
// Indexed by the enum's value, so the entries must stay in the order of MaterialGrid's
// enumerators.
const ListTable& tableOf(MaterialGrid g) {
  static const std::array<ListTable, 5> kTables{{
      {"物件概要３鉄筋", "材種コード", "鉄筋設定", kMaterialSlots},
      {"物件概要３コンクリート", "コンクリート強度", "コンクリート設定", kMaterialSlots},
      {"物件概要３型枠", "型枠種別", "型枠設定", kMaterialSlots},
      {"物件概要３溶接", "溶接コード", "溶接設定", kWeldingRows},
      {"物件概要３ワイヤー", "ワイヤーコード", "ﾜｲﾔｰﾒｯｼｭ設定", kWireRows},
  }};
  return kTables[static_cast<std::size_t>(g)];
}

// The code depends on the list: row 3 is "C" for welding, "3" for wire and "3" for the others,
// while row 12 of the rebar list is "C".
std::string codeOfRow(MaterialGrid g, int n) {
  if (g == MaterialGrid::Welding) return std::string(1, char('A' + n - 1));
  if (g == MaterialGrid::Wire) return std::to_string(n);
  return Num_Chr(n);
}

std::string nameRefusal(MaterialGrid g, const std::string& code) {
  return std::string(tableOf(g).title) + " 変更名称 ｺｰﾄﾞ " + code + "が入力不正です";
}

// A ticked row without a name; nothing when every ticked row has one.
std::optional<MaterialRefusal> unnamedTicked(const Overview3Form& form, MaterialGrid g, int row) {
  const MaterialRow& r = form.rows(g)[static_cast<std::size_t>(row - 1)];
  if (r.ticked && shell::isBlankText(r.changed)) return MaterialRefusal{g, row, 4, nameRefusal(g, r.code)};
  return std::nullopt;
}

bool anyTicked(const std::vector<MaterialRow>& rows) {
  for (const MaterialRow& r : rows)
    if (r.ticked) return true;
  return false;
}

// Writes one list row by row and opens no transaction itself; saveOverview3 wraps all five calls
// in one. What happens to a row the table lacks differs by list: rebar and formwork insert it, the
// others leave it absent.
void writeList(platform::db::Connection& project, const Overview3Form& form, MaterialGrid g) {
  const ListTable& t = tableOf(g);
  const std::string where = std::string(" WHERE ") + t.key + " = ?";
  for (const MaterialRow& r : form.rows(g)) {
    const std::string name = storedMaterialName(r.changed);
    // The wire table is keyed by a number, the other lists by text, so the key is bound with the
    // matching type.
    const Value key = g == MaterialGrid::Wire ? val(std::stoi(r.code)) : val(r.code);
    switch (g) {
      case MaterialGrid::Rebar:
        // A class other than 0 or 1 is bound as Null, and coalesce then keeps the stored class: a
        // row read as -1 does not overwrite what the table holds.
        project.exec(std::string("UPDATE ") + t.table + " SET 変更名称 = ?, 鉄筋区分 = coalesce(?, 鉄筋区分), 選択区分 = ?" + where,
                     {val(name), r.rebarClass == 0 || r.rebarClass == 1 ? val(r.rebarClass) : Value(platform::db::Null{}),
                      val(r.ticked ? 1 : 0), key});
        // No row was updated, so the grade is missing and gets inserted. There is no stored class
        // to keep here, so an unknown one becomes 0.
        if (project.changes() == 0)
          project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分) VALUES (?, ?, ?, ?, 0, ?)",
                       {val(shell::trimSpaces(r.code)), val(r.standard), val(name), val(r.rebarClass == 1 ? 1 : 0),
                        val(r.ticked ? 1 : 0)});
        break;
      case MaterialGrid::Concrete:
        project.exec(std::string("UPDATE ") + t.table + " SET 変更名称 = ?, 選択区分 = ?, 軽量 = ?" + where,
                     {val(name), val(r.ticked ? 1 : 0), val(r.light ? 1 : 0), key});
        break;
      case MaterialGrid::Formwork:
        project.exec(std::string("UPDATE ") + t.table + " SET 変更名称 = ?, 選択区分 = ?" + where, {val(name), val(r.ticked ? 1 : 0), key});
        if (project.changes() == 0)
          project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 標準名称, 変更名称, 選択区分) VALUES (?, ?, ?, ?)",
                       {val(shell::trimSpaces(r.code)), val(r.standard), val(name), val(r.ticked ? 1 : 0)});
        break;
      case MaterialGrid::Welding:
      case MaterialGrid::Wire:
        // Welding and wire rows are stored as selected whatever `ticked` says; these lists have no
        // check for a tick, only for a name.
        project.exec(std::string("UPDATE ") + t.table + " SET 変更名称 = ?, 選択区分 = 1" + where, {val(name), key});
        break;
    }
  }
}

}  // namespace

// One character per slot: 9 gives "9", 10 gives "A", 35 gives "Z". Outside 1-35 the result is
// empty, which Chr_Num turns back into 0.
std::string Num_Chr(int n) {
  if (n >= 1 && n <= 9) return std::string(1, char('0' + n));
  if (n >= 10 && n <= 35) return std::string(1, char('A' + n - 10));
  return {};
}

// The inverse of Num_Chr, accepting small letters too: "C" and "c" both give 12. 0 means no slot,
// and it is also the answer for "0", an empty text or more than one character, so callers test for
// n < 1.
int Chr_Num(std::string_view code) {
  if (code.size() != 1) return 0;
  const char c = code[0];
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

std::vector<MaterialRow>& Overview3Form::rows(MaterialGrid g) {
  switch (g) {
    case MaterialGrid::Rebar: return rebar;
    case MaterialGrid::Concrete: return concrete;
    case MaterialGrid::Formwork: return formwork;
    case MaterialGrid::Welding: return welding;
    case MaterialGrid::Wire: break;
  }
  return wire;
}
// The cast only lets both versions share one switch; the other overload changes nothing, and the
// result is const again.
const std::vector<MaterialRow>& Overview3Form::rows(MaterialGrid g) const { return const_cast<Overview3Form*>(this)->rows(g); }

Overview3Form readOverview3(platform::db::Connection& project) {
  Overview3Form form;
  for (MaterialGrid g : {MaterialGrid::Rebar, MaterialGrid::Concrete, MaterialGrid::Formwork, MaterialGrid::Welding, MaterialGrid::Wire}) {
    const ListTable& t = tableOf(g);
    std::vector<MaterialRow>& rows = form.rows(g);
    rows.resize(static_cast<std::size_t>(t.rows));
    // Codes are set before the query so that a slot without a stored row still has the key that
    // checks, messages and saving use.
    for (int n = 1; n <= t.rows; ++n) rows[std::size_t(n - 1)].code = codeOfRow(g, n);
    // Only rebar and concrete select a fifth column, so r[4] may be read for these two lists
    // alone.
    std::string extra = g == MaterialGrid::Rebar ? ", 鉄筋区分" : g == MaterialGrid::Concrete ? ", 軽量" : "";
    for (const auto r : project.query(std::string("SELECT ") + t.key + ", 選択区分, 標準名称, 変更名称" + extra + " FROM " + t.table +
                                      " ORDER BY " + t.key)) {
      // Rows are placed by their code; a code outside the list is passed over.
      const std::string code = shell::trimSpaces(platform::db::asText(r[0]));
      int n = 0;
      // Welding codes are letters counted from A, so "B" is row 2. Chr_Num would give 11 for it,
      // hence the separate branch.
      if (g == MaterialGrid::Welding) n = code.size() == 1 && code[0] >= 'A' && code[0] <= 'D' ? code[0] - 'A' + 1 : 0;
      else if (g == MaterialGrid::Wire) n = int(platform::db::asInt(r[0]));
      else n = Chr_Num(code);
      if (n < 1 || n > t.rows) continue;
      MaterialRow& row = rows[std::size_t(n - 1)];
      row.stored = true;
      row.ticked = !platform::db::isNull(r[1]) && platform::db::asInt(r[1]) == 1;
      row.standard = platform::db::asText(r[2]);
      row.changed = platform::db::asText(r[3]);
      if (g == MaterialGrid::Rebar && !platform::db::isNull(r[4])) {
        const auto c = platform::db::asInt(r[4]);
        // -1 marks a class that is neither 0 nor 1; writeList then leaves the stored value as it
        // is.
        row.rebarClass = c == 0 || c == 1 ? int(c) : -1;
      }
      if (g == MaterialGrid::Concrete) row.light = platform::db::asInt(r[4]) == 1;
    }
  }
  return form;
}

// Ticks rebar codes 3, 4 and 5, concrete code "C" (index 11) and formwork code 1. The vectors must
// already have their full size, as readOverview3 leaves them. Other ticks are not cleared.
void tickNewProjectDefaults(Overview3Form& form) {
  for (int n : {3, 4, 5}) form.rebar[std::size_t(n - 1)].ticked = true;
  form.concrete[11].ticked = true;
  form.formwork[0].ticked = true;
}

// A blank name is stored as a run of blanks, not as an empty text. The checks use isBlankText, so
// the padding does not count as a name.
std::string storedMaterialName(std::string_view typed) {
  const std::string t = shell::trimSpaces(typed);
  return t.empty() ? std::string(kMaterialNameChars, ' ') : t;
}

std::optional<MaterialRefusal> checkRebar(const Overview3Form& form) {
  for (int n = 1; n <= kMaterialSlots; ++n)
    if (auto r = unnamedTicked(form, MaterialGrid::Rebar, n)) return r;
  if (!anyTicked(form.rebar)) return MaterialRefusal{MaterialGrid::Rebar, 1, 1, "鉄筋選択区分を１つ以上チェックしてください"};
  return std::nullopt;
}

// Refusals found before the page 5 query return without warnings. Later ones are put into `out`,
// so the warnings gathered by then reach the caller together with the refusal.
Overview3Check checkOverview3(platform::db::Connection& project, const Overview3Form& form) {
  Overview3Check out;
  // Rebar and formwork are checked side by side: an unnamed formwork row 3 is reported before an
  // unnamed rebar row 4.
  for (int n = 1; n <= kMaterialSlots; ++n) {
    if (auto r = unnamedTicked(form, MaterialGrid::Rebar, n)) return {{}, r};
    if (auto r = unnamedTicked(form, MaterialGrid::Formwork, n)) return {{}, r};
  }
  if (!anyTicked(form.rebar)) return {{}, MaterialRefusal{MaterialGrid::Rebar, 1, 1, "鉄筋選択区分を１つ以上チェックしてください"}};
  if (!anyTicked(form.formwork)) return {{}, MaterialRefusal{MaterialGrid::Formwork, 1, 1, "型枠選択区分を１つ以上チェックしてください"}};
  for (int n = 1; n <= kMaterialSlots; ++n)
    if (auto r = unnamedTicked(form, MaterialGrid::Concrete, n)) return {{}, r};

  // Rebar grades page 5 gives the ticked strengths, while the grade is not ticked here.
  std::vector<Value> strengths;
  std::string marks;
  for (const MaterialRow& r : form.concrete)
    if (r.ticked) {
      strengths.push_back(val(r.code));
      // One placeholder per ticked strength: three ticks give "?, ?, ?", in step with the values
      // in `strengths`.
      marks += marks.empty() ? "?" : ", ?";
    }
  // With no strength ticked there is nothing to look up, and the refusal below reports that case.
  if (!strengths.empty())
    for (const auto r : project.query("SELECT 材種コード FROM 物件概要５ WHERE コンクリート強度 IN (" + marks +
                                          ") GROUP BY 材種コード ORDER BY 材種コード",
                                      strengths)) {
      const std::string grade = platform::db::asText(r[0]);
      // Only a material's code can name an unticked material: blanks and other values pass.
      const int n = Chr_Num(shell::trimSpaces(grade));
      if (n < 1 || n > kMaterialSlots || form.rebar[std::size_t(n - 1)].ticked) continue;
      out.warnings.push_back("鉄筋材種コード = " + grade + " は、概要５で設定されています。\n概要３および概要５の内容を確認してください。");
    }

  if (!anyTicked(form.concrete)) {
    out.refusal = MaterialRefusal{MaterialGrid::Concrete, 1, 1, "コンクリート選択区分を１つ以上チェックしてください"};
    return out;
  }
  // Every welding and wire row needs a name, ticked or not, because writeList stores them all as
  // selected.
  for (int n = 1; n <= kWeldingRows; ++n)
    if (shell::isBlankText(form.welding[std::size_t(n - 1)].changed)) {
      out.refusal = MaterialRefusal{MaterialGrid::Welding, n, 3, nameRefusal(MaterialGrid::Welding, form.welding[std::size_t(n - 1)].code)};
      return out;
    }
  for (int n = 1; n <= kWireRows; ++n)
    if (shell::isBlankText(form.wire[std::size_t(n - 1)].changed)) {
      out.refusal = MaterialRefusal{MaterialGrid::Wire, n, 2, nameRefusal(MaterialGrid::Wire, std::to_string(n))};
      return out;
    }
  return out;
}

void saveOverview3(platform::db::Connection& project, const Overview3Form& form) {
  platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
  for (MaterialGrid g : {MaterialGrid::Rebar, MaterialGrid::Concrete, MaterialGrid::Formwork, MaterialGrid::Welding, MaterialGrid::Wire})
    writeList(project, form, g);
  tx.commit();
}

// Saves only the name and tick of the rebar rows. Unlike writeList it leaves the class alone and
// inserts no missing grade.
void saveRebarSelection(platform::db::Connection& project, const Overview3Form& form) {
  platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
  for (const MaterialRow& r : form.rebar)
    project.exec("UPDATE 物件概要３鉄筋 SET 変更名称 = ?, 選択区分 = ? WHERE 材種コード = ?",
                 {val(storedMaterialName(r.changed)), val(r.ticked ? 1 : 0), val(r.code)});
  tx.commit();
}

// Enter runs in a ring: rebar, concrete, formwork, wire, welding and back to rebar. Rebar visits
// two cells per row, columns 4 and 5, the other lists one. From rebar row 35, column 5, it goes to
// concrete row 1, column 4.
MaterialCell materialEnterMove(MaterialCell from, bool shift) {
  using G = MaterialGrid;
  const int last = tableOf(from.grid).rows;
  const int r = from.row, c = from.col;
  if (!shift) {
    switch (from.grid) {
      case G::Rebar:
        if (c == 4) return {G::Rebar, r, 5};
        if (r >= last) return {G::Concrete, 1, 4};
        return {G::Rebar, r + 1, 4};
      case G::Concrete: return r >= last ? MaterialCell{G::Formwork, 1, 4} : MaterialCell{G::Concrete, r + 1, 4};
      case G::Formwork: return r >= last ? MaterialCell{G::Wire, 1, 2} : MaterialCell{G::Formwork, r + 1, 4};
      case G::Wire: return r >= last ? MaterialCell{G::Welding, 1, 3} : MaterialCell{G::Wire, r + 1, 2};
      case G::Welding: return r >= last ? MaterialCell{G::Rebar, 1, 4} : MaterialCell{G::Welding, r + 1, 3};
    }
  }
  // Shift walks the same ring backwards: rebar (5, 5) goes to (5, 4), then to (4, 5), and (1, 4)
  // wraps to the last welding row. A list entered from its end starts at its last row.
  switch (from.grid) {
    case G::Rebar:
      if (c == 4 && r == 1) return {G::Welding, kWeldingRows, 3};
      if (c == 4) return {G::Rebar, r - 1, 5};
      return {G::Rebar, r, 4};
    case G::Concrete: return r == 1 ? MaterialCell{G::Rebar, kMaterialSlots, 5} : MaterialCell{G::Concrete, r - 1, c};
    case G::Formwork: return r == 1 ? MaterialCell{G::Concrete, kMaterialSlots, 4} : MaterialCell{G::Formwork, r - 1, c};
    case G::Wire: return r == 1 ? MaterialCell{G::Formwork, kMaterialSlots, 4} : MaterialCell{G::Wire, r - 1, c};
    case G::Welding: break;
  }
  return r == 1 ? MaterialCell{G::Wire, kWireRows, 2} : MaterialCell{G::Welding, r - 1, c};
}

}  // namespace estimator::project::header
