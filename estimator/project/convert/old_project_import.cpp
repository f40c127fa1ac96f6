/*
 * Turns a version 3.0, 3.5 or 4.0 project file into a new project of today's form. Bukken_ConvIn
 * takes the version from the old name, opens the file and gives createNewProject a fill step,
 * which runs Bukken_ConvInCopy inside one transaction and commits only when the whole copy went
 * through. The copy walks the main table list, then reads the calculation standard from the 物件概要２
 * it has just written, and with it takes from the company masters what the old versions lack. For
 * 3.5 and 4.0 the further list follows. Columns are matched by nameKey, and several branches
 * depend on a table's index in its list, so the order of the lists matters.
 */
#include "estimator/project/convert/old_project_import.h"

#include <cstdio>
#include <set>

#include "estimator/data/ddl.h"
#include "estimator/project/convert/copy_steps.h"
#include "estimator/data/migrations.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/standards_copy/column_lists.h"
#include "platform/progress/progress_sink.h"
#include "platform/faults/kill_point.h"
#include "platform/text/width.h"

namespace estimator::project::convert {

// A BadFileError keeps its own file and, when known, its own place; the table stands in only for
// an unknown place. The text of any other exception follows after a line break and is marked
// AsItStands.
ConvertError ConvertError::ofTable(const std::string& table, const std::exception& e) {
  const std::string failed = "「" + table + "」を変換できませんでした。";
  if (const auto* bad = dynamic_cast<const platform::files::BadFileError*>(&e))
    return ConvertError(bad->file(), bad->place().known() ? bad->place() : platform::files::FilePlace::table(table),
                        failed + bad->reason());
  return ConvertError({}, platform::files::FilePlace::table(table), failed + "\n" + e.what(), Wording::AsItStands);
}

namespace {

using platform::db::Connection;
using platform::db::Value;
using steps::forTable;
using steps::GroupStart;
using steps::placeholders;
using data::nameKey;


// Quotes the names and joins them with commas for an INSERT list; the order given is the order in
// which values must be bound.
std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + quotedName(n);
  return s;
}


// The columns the versions added to the lists and sheets that are copied by name, with the
// blank text each gets.
struct Blank {
  // Today's column name; columnCopy fills it only if the target has it and the old table does not.
  const char* column;
  // The number of spaces written: 6 for スリット左長さ gives a text of six blanks, not an empty text or
  // Null.
  std::size_t width;
};
// An empty blanks list still has a meaning: the table goes through columnCopy, which drops old
// fields unknown today, instead of wholeCopy, which refuses them.
struct ByName {
  const char* table;
  std::vector<Blank> blanks;
};
// Built on the first call and kept for the program's life, so the pointers byName hands out stay
// valid.
const std::vector<ByName>& byNameTables() {
  static const std::vector<ByName> t = {
      {"基礎リスト", {{"縦筋指示", 1}}},
      {"柱拾い", {{"型枠Ｘ①", 1}, {"型枠Ｘ②", 1}, {"型枠Ｙ①", 1}, {"型枠Ｙ②", 1}}},
      {"梁拾い", {{"型枠側面①", 1}, {"型枠側面②", 1}, {"型枠底", 1}}},
      {"床一般リスト", {{"厚２", 4}}},
      {"床汎用リスト", {}},
      {"壁拾い",
       {{"型枠面①", 1}, {"型枠面②", 1}, {"縦筋指示", 1}, {"スリット左自計", 1}, {"スリット左長さ", 6},
        {"スリット右自計", 1}, {"スリット右長さ", 6}, {"スリット下自計", 1}, {"スリット下長さ", 6}}},
      {"計算情報", {}},
  };
  return t;
}

// Compares the name exactly, without nameKey. Null means the table has no entry and is to go
// through wholeCopy.
const ByName* byName(std::string_view table) {
  for (const ByName& b : byNameTables())
    if (b.table == table) return &b;
  return nullptr;
}

// An empty column list is taken as a missing table and stops the import, so the copies below can
// rely on at least one old column.
std::vector<std::string> sourceColumns(OldDatabase& source, const std::string& table) {
  std::vector<std::string> cols = source.columns(table);
  if (cols.empty()) throw ConvertError(source.name(), platform::files::FilePlace::table(table), "旧バージョンの物件に表がありません");
  return cols;
}

// The old table's fields into the new one's columns of their names (width folded): the old
// versions order the fields of their lists otherwise than today's tables. A field today's table
// has no column for is refused, but for the blank places of the coding sheets (空白…), which
// hold nothing.
void wholeCopy(Connection& target, OldDatabase& source, const std::string& table) {
  // names and positions grow together: names[k] is the target column for the old field at
  // positions[k]. With old fields A, 空白1, B and today's columns B, A, names becomes A, B and
  // positions 0, 2.
  const std::vector<std::string> from = sourceColumns(source, table);
  std::set<std::string> known;
  for (const std::string& c : target.columnNames(table)) known.insert(nameKey(c));
  std::vector<std::string> names;
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (known.contains(nameKey(from[i]))) {
      names.push_back(from[i]);
      positions.push_back(i);
    } else if (!from[i].starts_with("空白")) {
      // Stops before any row of the table is written, so a field that may hold data is not lost
      // silently.
      throw ConvertError(source.name(), platform::files::FilePlace::table(table),
                         "旧バージョンの表の列「" + from[i] + "」が現在の物件にありません");
    }
  }
  platform::db::Statement insert =
      target.prepare("INSERT INTO " + quotedName(table) + " (" + joined(names) + ") VALUES (" + placeholders(names.size()) + ")");
  // When nothing was left out, names has the order of the old row itself, so the row can be bound
  // as it is, without picking fields.
  const bool everyField = positions.size() == from.size();  // then in their order
  std::vector<Value> args;
  source.rows(table, [&](const OldRow& row) {
    if (everyField) {
      insert.executeWith(row);
      return true;
    }
    args.clear();
    for (std::size_t p : positions) args.push_back(row.at(p));
    insert.executeWith(args);
    return true;
  });
}

// The old table's fields by name, the versions' new fields with their blanks.
void columnCopy(Connection& target, OldDatabase& source, const std::string& table, const std::vector<Blank>& blanks) {
  // Unlike wholeCopy, an old field without a column today is dropped here without an error.
  const std::vector<std::string> from = sourceColumns(source, table);
  std::vector<std::string> names;
  std::vector<std::size_t> positions;
  std::set<std::string> known;
  for (const std::string& c : target.columnNames(table)) known.insert(nameKey(c));
  for (std::size_t i = 0; i < from.size(); ++i)
    if (known.contains(nameKey(from[i]))) {
      names.push_back(from[i]);
      positions.push_back(i);
    }
  std::vector<Value> blankValues;
  std::set<std::string> taken;
  // A listed column that the old table already has keeps the old values; without this check it
  // would stand twice in the INSERT.
  for (const std::string& n : names) taken.insert(nameKey(n));
  for (const Blank& b : blanks)
    if (known.contains(nameKey(b.column)) && !taken.contains(nameKey(b.column))) {
      names.push_back(b.column);
      blankValues.emplace_back(std::string(b.width, ' '));
    }
  platform::db::Statement insert =
      target.prepare("INSERT INTO " + quotedName(table) + " (" + joined(names) + ") VALUES (" + placeholders(names.size()) + ")");
  std::vector<Value> args;
  source.rows(table, [&](const OldRow& row) {
    // The binding order must follow names: first the old fields, then the blanks, which are the
    // same for every row.
    args.clear();
    for (std::size_t p : positions) args.push_back(row.at(p));
    args.insert(args.end(), blankValues.begin(), blankValues.end());
    insert.executeWith(args);
    return true;
  });
}

// A text that is a number stays, anything else is 0; a Null is one blank in a mark column.
Value numberOrZero(const Value& v) {
  // For number columns only; the blank for a Null in a mark column is chosen by
  // rebuildMiscellaneousStandard before it would call this.
  if (platform::db::isNull(v)) return Value(std::int64_t{0});
  if (const auto* s = std::get_if<std::string>(&v)) {
    // The trimming is for the test alone: " 12 " passes and is returned with its blanks, while
    // "12a" and a text of blanks become 0.
    std::string t = *s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    char* end = nullptr;
    if (t.empty()) return Value(std::int64_t{0});
    std::strtod(t.c_str(), &end);
    // strtod leaves end at the first character it could not read, so only a text read to its end
    // counts as a number. Forms such as "1e3" pass as well.
    return end && *end == '\0' ? v : Value(std::int64_t{0});
  }
  return v;
}

}  // namespace

// 雑基準 from the company master of the project's standard.
void rebuildMiscellaneousStandard(Connection& target, standards_copy::MasterSource& masters, std::int64_t standard) {
  // The master row is read before the project's row is deleted, so a standard the master does not
  // know throws with the project's 雑基準 still in place.
  Connection& master = masters.master(kPartStandardMaster);
  const platform::db::Rows rows = master.query("SELECT * FROM 雑基準 WHERE 計算基準 = ?1 LIMIT 1", {Value(standard)});
  if (rows.empty())
    throw ConvertError("部位別基準マスターの「雑基準」に計算基準 " + std::to_string(standard) + " の行がありません。");
  std::set<std::string> projectColumns;
  for (const std::string& c : target.columnNames("雑基準")) projectColumns.insert(nameKey(c));
  // The project holds one row under キー 1, whatever key the master's row has.
  std::vector<std::string> names = {"キー"};
  std::vector<Value> values = {Value(std::int64_t{1})};
  const std::vector<std::string>& cols = rows.columns();
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const std::string key = nameKey(cols[i]);
    // The master's own key and its 計算基準 are left out, the first because キー is already set above.
    // Master columns the project's table lacks are skipped too.
    if (key == nameKey("キー") || key == nameKey("計算基準") || !projectColumns.contains(key)) continue;
    const Value& v = rows[0][i];
    // The column's name decides the treatment: one ending in 記号 keeps its text, with one blank for
    // a Null; the others must hold a number or get 0.
    const bool mark = cols[i].ends_with("記号");
    names.push_back(cols[i]);
    values.push_back(mark ? (platform::db::isNull(v) ? Value(std::string(" ")) : v) : numberOrZero(v));
  }
  // Cleared first, so running this again replaces the row instead of clashing with its key.
  target.exec("DELETE FROM 雑基準");
  target.exec("INSERT INTO 雑基準 (" + joined(names) + ") VALUES (" + placeholders(names.size()) + ")", values);
}

namespace {

// The parapet names a version-3.5 project lacks.
void parapetBarNames(Connection& target) {
  // item goes to 番号 and old to 旧名称; name fills both 標準名称 and 変更名称, so the changed name starts
  // equal to the standard one.
  struct Name {
    std::int64_t item;
    const char *name, *old;
  };
  static const Name names[] = {{1, "縦主筋", "VB"},   {2, "縦主筋外", "OVB"},  {3, "縦主筋内", "IVB"},
                               {4, "横主筋", "CB"},   {5, "横補強筋", "CRB"},  {6, "横補強筋", "CRB"},
                               {7, "ｱｺﾞ部縦筋", "VB"}, {8, "ｱｺﾞ部横筋", "CB"}, {9, "縦補強筋", "VRB"}};
  // The test on 部位コード 14 and 番号 leaves a row the old project brought along as it is and adds only
  // the missing numbers. That works only after 計算書鉄筋名称 has been copied.
  for (const Name& n : names)
    target.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) SELECT 14, ?1, ?2, ?2, ?3 "
                "WHERE NOT EXISTS (SELECT 1 FROM 計算書鉄筋名称 WHERE 部位コード = 14 AND 番号 = ?1)",
                {Value(n.item), Value(std::string(n.name)), Value(std::string(n.old))});
}

// The beam build-out standard: the old versions' 33 columns by name, the three lap lengths they
// lack as " S1".
void beamBuildOut(Connection& target, OldDatabase& source) {
  // These names serve both to find the old fields and as the head of the INSERT list. Other fields
  // of the old table are ignored, but a listed one that is missing stops the import.
  static const char* const columns[] = {
      "キー", "主筋名称", "主筋径タイプ", "主筋固定径", "主筋定着", "主筋継手フラグ", "主筋継手径", "主筋真数タイプ",
      "主筋真数固定本数", "主筋真数梁巾", "主筋真数小本数", "主筋真数大本数", "主筋真数ピッチ", "ＳＴ名称", "ＳＴ径タイプ",
      "ＳＴ固定径", "ＳＴ長さタイプ", "ＳＴ定着", "ＳＴ継手フラグ", "ＳＴ継手径", "ＳＴ真数タイプ", "ＳＴ真数ピッチ",
      "腹筋名称", "腹筋径タイプ", "腹筋固定径", "腹筋定着", "腹筋継手", "腹筋継手フラグ", "腹筋継手径", "腹筋真数タイプ",
      "腹筋真数固定本数", "腹筋真数ピッチ", "最小フカシ厚"};
  const std::vector<std::string> from = sourceColumns(source, "梁フカシ基準");
  std::vector<std::size_t> positions;
  std::vector<std::string> names;
  for (const char* c : columns) {
    // from.size() stands for "not found", as no real position can have that value.
    std::size_t found = from.size();
    for (std::size_t i = 0; i < from.size(); ++i)
      if (nameKey(from[i]) == nameKey(c)) found = i;
    if (found == from.size()) throw ConvertError(source.name(), platform::files::FilePlace::table("梁フカシ基準"), "旧バージョンの表に「" + std::string(c) + "」がありません");
    positions.push_back(found);
    names.emplace_back(c);
  }
  // Three names are added here without a position in the old row; the loop below must append just
  // as many values, after the old ones, or the statement's placeholders no longer match.
  for (const char* c : {"主筋継手長さ", "ＳＴ継手長さ", "腹筋継手長さ"}) names.emplace_back(c);
  platform::db::Statement insert = target.prepare("INSERT INTO 梁フカシ基準 (" + joined(names) + ") VALUES (" +
                                                  placeholders(names.size()) + ")");
  std::vector<Value> args;
  source.rows("梁フカシ基準", [&](const OldRow& row) {
    args.clear();
    for (std::size_t p : positions) args.push_back(row.at(p));
    for (int i = 0; i < 3; ++i) args.emplace_back(std::string(" S1"));
    insert.executeWith(args);
    return true;
  });
}

}  // namespace

// Looks only at the first three characters, in upper case: "Q35_ABC" gives 35. It is not for work
// names: "Q40_TEMPV3CONV" gives 40 here, but 30 in versionOfWorkName.
std::optional<int> versionOfName(std::string_view oldDb) {
  if (oldDb.starts_with("Q30")) return 30;
  if (oldDb.starts_with("Q35")) return 35;
  if (oldDb.starts_with("Q40")) return 40;
  return std::nullopt;
}

// The order is part of the contract: Bukken_ConvInCopy tests indexes into this list for the gauge
// captions and for the tables from 48 on.
std::vector<std::string> Table_NameSet(int version) { return data::old_layout::mainTables(version); }

// Used by index as well: 1, 44 to 46 and 50 get their own treatment in Bukken_ConvInCopy.
std::vector<std::string> Table_NameSet2() { return data::old_layout::furtherTables(); }

// Adds the master rows with the letter codes A to K that the project lacks. The inserts test for
// the key first, so rows copied from the old project win over the master's, and a second run adds
// nothing.
void Bukken_MstRowsAdd(Connection& project, standards_copy::MasterSource& masters, int standard) {
  const Value n(static_cast<std::int64_t>(standard));
  // The same range the export treats as letter codes in isLetterCode; the two must agree, or codes
  // dropped on the way out would not come back.
  constexpr const char* kLetters = "('A','B','C','D','E','F','G','H','I','J','K')";
  struct Pass {
    std::string_view master;
    std::string select, insert;
  };
  // The lists for 物件概要４ are built in one loop so that the select, the insert and the placeholders
  // keep the same order. Four digits with five items give 20 columns, from Ｓ１タイプ as ?3 to Ｓ４かつ長さ
  // as ?22; ?1 and ?2 are the strength and the material code.
  std::string s4, i4 = "INSERT INTO 物件概要４ (コンクリート強度, 材種コード";
  std::string v4 = "?1, ?2";
  int arg = 2;
  for (const char* d : {"１", "２", "３", "４"})
    for (const char* item : {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"}) {
      const std::string c = std::string("Ｓ") + d + item;
      s4 += ", " + c;
      i4 += ", " + c;
      v4 += ", ?" + std::to_string(++arg);
    }
  const Pass passes[] = {
      {kNameMaster,
       std::string("SELECT 材種コード, 標準名称, 変更名称, 鉄筋区分 FROM 鉄筋名称 WHERE 材種コード IN ") + kLetters +
           " ORDER BY 材種コード",
       "INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分) SELECT ?1, ?2, ?3, ?4, 0, 0 "
       "WHERE NOT EXISTS (SELECT 1 FROM 物件概要３鉄筋 WHERE 材種コード = ?1)"},
      {kNameMaster,
       std::string("SELECT 型枠種別, 標準名称, 変更名称 FROM 型枠名称 WHERE 型枠種別 IN ") + kLetters + " ORDER BY 型枠種別",
       "INSERT INTO 物件概要３型枠 (型枠種別, 標準名称, 変更名称, 選択区分) SELECT ?1, ?2, ?3, 0 "
       "WHERE NOT EXISTS (SELECT 1 FROM 物件概要３型枠 WHERE 型枠種別 = ?1)"},
      {kAnchorageMaster,
       "SELECT コンクリート強度, 材種コード" + s4 + " FROM 定着 WHERE 計算基準 = ?1 AND 材種コード IN " + kLetters +
           " ORDER BY 計算基準, コンクリート強度, 材種コード",
       i4 + ") SELECT " + v4 + " WHERE NOT EXISTS (SELECT 1 FROM 物件概要４ WHERE コンクリート強度 = ?1 AND 材種コード = ?2)"},
      {kLossRateMaster,
       std::string("SELECT 材種コード, 径, ロス率 FROM ロス率 WHERE 材種コード IN ") + kLetters + " ORDER BY 材種コード, 径",
       "INSERT INTO 物件ロス率 (材種コード, 径, ロス率) SELECT ?1, ?2, ?3 "
       "WHERE NOT EXISTS (SELECT 1 FROM 物件ロス率 WHERE 材種コード = ?1 AND 径 = ?2)"},
      {kHookMaster,
       std::string("SELECT 材種コード, 径, フック長さ FROM \"１８０\" WHERE 計算基準 = ?1 AND 材種コード IN ") + kLetters +
           " ORDER BY 材種コード, 径",
       "INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) SELECT ?1, ?2, ?3 "
       "WHERE NOT EXISTS (SELECT 1 FROM 物件フック１８０ WHERE 材種コード = ?1 AND 径 = ?2)"},
      {kUnitWeightMaster,
       std::string("SELECT 材種コード, 径, 重量 FROM 単重 WHERE 計算基準 = ?1 AND 材種コード IN ") + kLetters +
           " ORDER BY 材種コード, 径",
       "INSERT INTO 物件単重 (材種コード, 径, 重量) SELECT ?1, ?2, ?3 "
       "WHERE NOT EXISTS (SELECT 1 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2)"},
  };
  for (const Pass& p : passes) {
    Connection& master = masters.master(p.master);
    // Only selects that filter by 計算基準 contain ?1 and are given the standard; the names and the
    // loss rates do not depend on it.
    const bool byStandard = p.select.find("?1") != std::string::npos;
    const platform::db::Rows rows = byStandard ? master.query(p.select, {n}) : master.query(p.select);
    platform::db::Statement insert = project.prepare(p.insert);
    std::vector<Value> args;
    for (const auto row : rows) {
      args.clear();
      // Values are bound by position, so the select's columns must stand in the order of ?1, ?2
      // and so on in the pass's insert.
      for (std::size_t i = 0; i < row.size(); ++i) args.push_back(row[i]);
      insert.executeWith(args);
    }
  }
}

// Each table is filled only while it is empty, so rows brought from the old project are kept. It
// must therefore run after the main list has been copied.
void fillTablesTheOldVersionsLack(Connection& target, standards_copy::MasterSource& masters, int standard) {
  // The name goes into the SQL unquoted, so it must be one that can stand bare.
  const auto empty = [&](const char* table) { return target.query(std::string("SELECT 1 FROM ") + table + " LIMIT 1").empty(); };
  Connection& names = masters.master(kNameMaster);
  forTable("部位名称", [&] {
    if (empty("部位名称")) header::writeNewElementNames(target, names);
  });
  forTable("物件概要３躯体区分", [&] {
    if (empty("物件概要３躯体区分")) header::writeNewStructureDivisions(target, names);
  });
  forTable("物件概要３外構", [&] {
    if (empty("物件概要３外構")) header::writeNewExteriorNames(target, names);
  });
  platform::progress::NullProgress quiet;
  // The job reports to a sink of its own, which leaves the caller's gauge where the import put it.
  standards_copy::CopyJob job(target, masters, quiet);
  forTable("ボイド基準", [&] {
    if (empty("ボイド基準")) standards_copy::copyOneRowTable(job, standards_copy::voidSlabStandards(), standard);
  });
  forTable("部位径別継手設定", [&] {
    if (empty("部位径別継手設定")) standards_copy::copyJointSettings(job, standard);
  });
}

// Begins and commits no transaction itself; the caller must hold one, since a failure midway
// leaves the tables copied so far written. An empty gauge is allowed.
void Bukken_ConvInCopy(Connection& target, OldDatabase& source, int version, standards_copy::MasterSource& masters,
                       const header::ProgramVersion& programVersion, const Gauge& gauge) {
  const std::vector<std::string> tables = Table_NameSet(version);
  // Indexes 48 to 51 are in version 4.0 only.
  const bool v40 = version == 40;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // The caption is tied to the index, not to the copy, so it is shown even where the table at
    // that index is then skipped.
    for (const GroupStart& g : steps::kOldVersionGroups)
      if (g.index == i && gauge) gauge(g.caption, g.percent);
    const std::string& table = tables[i];
    if (i >= 48 && !v40) continue;
    forTable(table, [&] {
      // This row and the one of 物件排他 are made fresh: the new project carries the running program's
      // version and its own lock row, not the old file's.
      if (table == "バージョン") {
        header::writeNewVersionRow(target, programVersion);
      } else if (table == "物件排他") {
        target.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
      } else if (const ByName* b = byName(table)) {
        columnCopy(target, source, table, b->blanks);
        data::fillAddedColumns(target, data::templateName(), table);
      } else {
        wholeCopy(target, source, table);
        data::fillAddedColumns(target, data::templateName(), table);
      }
    });
    platform::faults::killPoint("old_import.table");
  }
  std::int64_t standard = 0;
  forTable("物件概要２", [&] {
    // Read from the target, so it sees what the main list has just copied. Without a standard the
    // master rows below could not be chosen, hence no row or a Null ends the import.
    const platform::db::Rows r = target.query("SELECT 計算基準コード FROM 物件概要２ LIMIT 1");
    if (r.empty() || platform::db::isNull(r[0][0])) throw ConvertError("「物件概要２」に計算基準がありません。");
    standard = platform::db::asInt(r[0][0]);
  });
  // Comes after the main list so that its tests for existing rows see the project's own rows;
  // before it, the master's rows would be there first and clash with the copied ones.
  forTable("物件概要３鉄筋", [&] { Bukken_MstRowsAdd(target, masters, static_cast<int>(standard)); });
  // A 4.0 project carries its own 雑基準 (edited in the project, never rewritten by a change of
  // standard): it stays, or a round trip would change the parapet's and the misc rows' bars. The
  // versions before it had none, nor has a 4.0 file whose table is empty: those get the company
  // master's of the project's standard.
  forTable("雑基準", [&] {
    if (v40 && !target.query("SELECT 1 FROM 雑基準 LIMIT 1").empty()) return;
    rebuildMiscellaneousStandard(target, masters, standard);
  });
  fillTablesTheOldVersionsLack(target, masters, static_cast<int>(standard));
  // 3.0 reads none of the further tables: the hand take-off data comes from the masters and the
  // options are set as for a new project, and the import ends here.
  if (version == 30) {
    forTable("手拾い一覧", [&] {
      standards_copy::NewBukken_DokoujiCopy(target, masters);
      standards_copy::NewBukken_OptionSet(target);
    });
    return;
  }
  forTable("オプション", [&] { standards_copy::NewBukken_OptionSet(target); });
  const std::vector<std::string> further = Table_NameSet2();
  for (std::size_t i = 0; i < further.size(); ++i) {
    if (i >= 44 && i <= 46) continue;  // the hand take-off locks and edit tables are the program's own
    const std::string& table = further[i];
    forTable(table, [&] {
      // beamBuildOut writes 梁フカシ基準 by its fixed name and ignores the name found at this index, so
      // a shift in the further list would copy the wrong table.
      if (i == 50) {
        beamBuildOut(target, source);
      } else {
        wholeCopy(target, source, table);
        data::fillAddedColumns(target, data::templateName(), table);
        // Only after the copy, so names already in the file stay. The 3.5 export leaves out the
        // rows of element code 14, and this puts them back.
        if (i == 1 && version == 35) parapetBarNames(target);
      }
    });
  }
}

// Returns 0 when the project was made, kNameRefused when its name was refused and 1 for the other
// endings. The old file is opened and checked before a new project is begun, so a wrong file
// leaves nothing behind.
int Bukken_ConvIn(const ImportRequest& request, new_project::NewProjectEnvironment& env) {
  shell::UserPrompt& prompt = env.prompt;
  const std::optional<int> version = versionOfName(request.oldDb);
  // Both the prefix and the name as a whole must pass; after this point version holds a value and
  // can be dereferenced.
  if (!version || !safeDatabaseName(request.oldDb)) {
    prompt.show({"", "ZAV/RC Ver3.0 Ver3.5 Ver4.0の形式ではありません。"});
    return 1;
  }
  std::unique_ptr<OldDatabase> source;
  try {
    source = openOldDatabaseFile(request.oldFile);
  } catch (const OldFileError& e) {
    prompt.dbError(e.what());
    return 1;
  }
  // A file can open well and still not be a project; the missing バージョン table is the sign, and the
  // message is the one for a wrong name.
  if (!source->hasTable("バージョン")) {
    prompt.show({"", "ZAV/RC Ver3.0 Ver3.5 Ver4.0の形式ではありません。"});
    return 1;
  }
  new_project::NewProjectRequest made;
  made.typedName = request.newName;
  made.openWhenMade = false;
  made.copyingStep = "ＤＢ複写中";
  made.copyingPercent = 5;
  // Captures this function's locals by reference, source and version among them, so it may only
  // run during the createNewProject call below.
  made.fill = [&](Connection& project) {
    standards_copy::CatalogueMasters masters(env.catalogue);
    try {
      // One transaction spans the whole conversion; an exception leaves this block before the
      // commit and is reported below.
      platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
      Bukken_ConvInCopy(project, *source, *version, masters, env.version, [&](const std::string& caption, int percent) {
        env.progress.detail(caption);
        env.progress.setPercent(percent);
      });
      tx.commit();
      return true;
    } catch (const std::exception& e) {
      // The cause is shown here, and false tells createNewProject only that filling failed.
      prompt.dbError("「" + source->name() + "」を変換できませんでした。\n" + e.what());
      return false;
    }
  };
  return importEnding(new_project::createNewProject(made, env));
}

// A refused name has its own code, apart from the other failures. Closed leaves the switch and
// gives 1, the same as the refusals in Bukken_ConvIn.
int importEnding(const new_project::NewProjectResult& made) {
  switch (made.status) {
    case new_project::NewProjectStatus::Created:
      return 0;
    case new_project::NewProjectStatus::Refused:
      return kNameRefused;
    case new_project::NewProjectStatus::Closed:
      break;
  }
  return 1;
}

}  // namespace estimator::project::convert
