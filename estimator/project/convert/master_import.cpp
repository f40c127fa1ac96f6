/*
 * Replaces the contents of the company masters with rows read through OldDatabase, by two routes:
 * Master_ConvIn walks the places of masterPlaces against a selection, and Jet_MasterConvIn looks
 * up one action by its code. Both open the target through the catalogue, do their work inside an
 * immediate transaction and commit last, so an exception on the way undoes the deletes as well as
 * the inserts. Columns are matched by position, never by name. The three copy helpers differ in
 * what they do when the old and the current layout disagree: refuse, cut, or update the rows in
 * place.
 */
#include "estimator/project/convert/master_import.h"

#include "estimator/project/connection_state.h"

#include <algorithm>
#include <functional>

#include "platform/text/sjis.h"
#include "platform/text/width.h"

namespace estimator::project::convert {

namespace {

using platform::db::Connection;
using platform::db::Value;


constexpr std::int64_t kDiameters[] = {6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51};

std::string prefixOf(int version) { return "Q" + std::to_string(version) + "_"; }

// The old table's rows by position into the first columns of the master's table.
void copyTable(Connection& master, OldDatabase& old, const std::string& table) {
  // Both column lists are checked before the DELETE below, so a missing table or a layout that is
  // too wide is refused while the master's rows are still there.
  const std::vector<std::string> from = old.columns(table);
  if (from.empty()) throw ConvertError(old.name(), platform::files::FilePlace::table(table), "旧バージョンの表がありません");
  const std::vector<std::string> to = master.columnNames(table);
  if (to.empty()) throw ConvertError("現在のマスターに「" + table + "」がありません。");
  // Fewer old columns are accepted: the INSERT names only the first from.size() columns, and the
  // later ones take their column defaults. More old columns would have no target, so they are
  // refused.
  if (from.size() > to.size())
    throw ConvertError(old.name(), platform::files::FilePlace::table(table), "旧バージョンの表の列数が現在のマスターの列数を超えています");
  std::string names, marks;
  for (std::size_t i = 0; i < from.size(); ++i) {
    names += (i ? ", " : "") + quotedName(to[i]);
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  master.exec("DELETE FROM " + quotedName(table));
  // Prepared once and run for each old row. The row is bound whole, so it must hold exactly as
  // many values as there are marks: three old columns give the marks "?1, ?2, ?3".
  platform::db::Statement insert = master.prepare("INSERT INTO " + quotedName(table) + " (" + names + ") VALUES (" + marks + ")");
  old.rows(table, [&](const OldRow& row) {
    insert.executeWith(row);
    return true;
  });
}

// The width from a declared type, 0 meaning no limit: "VARCHAR(20)" gives 20, "char(8)" gives 8,
// "integer" gives 0. The conversion stops at the closing bracket, and a bracket without a number
// also gives 0. The cast to unsigned char keeps tolower defined for bytes above 0x7f.
std::size_t widthOf(std::string type) {
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!type.starts_with("varchar(") && !type.starts_with("char(")) return 0;
  return static_cast<std::size_t>(std::atoi(type.c_str() + type.find('(') + 1));
}

// The whole table replaced: every old row by position into the leading columns, a text longer
// than its column cut to the column's width.
void copyAllCut(Connection& master, OldDatabase& old, const std::string& table) {
  const std::vector<std::string> from = old.columns(table);
  if (from.empty()) throw ConvertError(old.name(), platform::files::FilePlace::table(table), "旧バージョンの表がありません");
  const std::vector<std::string> to = master.columnNames(table);
  if (to.empty()) throw ConvertError("現在のマスターに「" + table + "」がありません。");
  // Unlike copyTable, surplus old columns are dropped here without an error. With 12 old and 10
  // current columns the first 10 are copied; with 10 old and 12 current the last two take their
  // defaults.
  const std::size_t n = std::min(from.size(), to.size());
  std::vector<std::size_t> widths;
  std::string names, marks;
  for (std::size_t i = 0; i < n; ++i) {
    widths.push_back(widthOf(master.declaredType(table, to[i])));
    names += (i ? ", " : "") + quotedName(to[i]);
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  master.exec("DELETE FROM " + quotedName(table));
  platform::db::Statement insert = master.prepare("INSERT INTO " + quotedName(table) + " (" + names + ") VALUES (" + marks + ")");
  std::vector<Value> args;
  old.rows(table, [&](const OldRow& row) {
    args.clear();
    for (std::size_t i = 0; i < n; ++i) {
      // A row shorter than the column list is filled up with default values. The reference keeps
      // the chosen value alive to the end of this pass, which the text pointer taken from it below
      // needs.
      const Value& v = i < row.size() ? row[i] : Value{};
      const auto* text = std::get_if<std::string>(&v);
      // Only a text in a column with a width can be cut: with width 10, a text whose byteLength is
      // 12 becomes its first 10 bytes by leftBytes. Numbers, Nulls and texts in columns of width 0
      // pass unchanged.
      args.push_back(text && widths[i] && platform::text::byteLength(*text) > widths[i]
                         ? Value(platform::text::leftBytes(*text, static_cast<int>(widths[i])))
                         : v);
    }
    insert.executeWith(args);
    return true;
  });
}

// The target's rows overwritten in stored order by the old rows, column by position; the target
// keeps its number of rows. limit: the columns to take (0: all of the old row's).
void overwriteRows(Connection& master, OldDatabase& old, const std::string& table, std::size_t limit, bool firstOnly) {
  const std::vector<std::string> from = old.columns(table);
  if (from.empty()) throw ConvertError(old.name(), platform::files::FilePlace::table(table), "旧バージョンの表がありません");
  const std::vector<std::string> to = master.columnNames(table);
  const std::size_t n = limit ? limit : from.size();
  // An explicit limit must fit both sides: with a limit of 13, a table of 12 columns in either
  // database is refused rather than partly patched.
  if (n > to.size() || n > from.size())
    throw ConvertError("「" + table + "」の列数が旧バージョンと合いません。");
  // The old rows are collected first because their number has to be compared with the target's
  // before the first UPDATE. With firstOnly the reading stops after one row.
  std::vector<OldRow> rows;
  old.rows(table, [&](const OldRow& row) {
    rows.push_back(row);
    return !firstOnly;
  });
  // Rows are paired by order alone: the first old row goes to the lowest rowid, the second to the
  // next, and gaps between the rowids do not matter.
  const auto targets = master.query("SELECT rowid FROM " + quotedName(table) + " ORDER BY rowid" + (firstOnly ? " LIMIT 1" : ""));
  // Surplus old rows are ignored, while too few are refused, since some target rows would
  // otherwise keep their former values beside the new ones.
  if (rows.size() < targets.size()) throw ConvertError(old.name(), platform::files::FilePlace::table(table), "旧バージョンの表の行が足りません");
  std::string assignments;
  for (std::size_t i = 0; i < n; ++i) assignments += (i ? ", " : "") + quotedName(to[i]) + " = ?" + std::to_string(i + 1);
  // The rowid takes the mark after the last column: with n = 13 the assignments use ?1 to ?13 and
  // the WHERE uses ?14.
  platform::db::Statement update =
      master.prepare("UPDATE " + quotedName(table) + " SET " + assignments + " WHERE rowid = ?" + std::to_string(n + 1));
  // The values are taken whole, never cut: a text wider than its column refuses the run.
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < n; ++i) widths.push_back(widthOf(master.declaredType(table, to[i])));
  std::vector<Value> args;
  for (std::size_t r = 0; r < targets.size(); ++r) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto* text = std::get_if<std::string>(&rows[r][i]);
      if (text && widths[i] && platform::text::byteLength(*text) > widths[i])
        throw ConvertError(old.name(), platform::files::FilePlace::table(table),
                           "旧バージョンの表の列「" + from[i] + "」の値が現在のマスターの列の長さを超えています");
    }
    // Keeps the first n values of the old row and then appends the rowid, the order in which the
    // UPDATE numbers its marks.
    args.assign(rows[r].begin(), rows[r].begin() + static_cast<std::ptrdiff_t>(n));
    args.push_back(targets[r][0]);
    update.executeWith(args);
  }
}

}  // namespace

std::string Jet_MasterConvIn(OldDatabase& source, int code, platform::db::Catalogue& catalogue) {
  struct Action {
    std::vector<int> codes;
    const char* master;
    std::vector<std::string> tables;  // whole copies
    bool letters = false;
  };
  // Each code stands in one action only, so the order of the list has no effect on the lookup. The
  // split matters for the unit weights: codes 26 and 36 add the letter rows, code 6 does not. The
  // two masters with an empty table list are not copied whole but handled by overwriteRows further
  // down.
  static const std::vector<Action> actions = {
      {{1, 21}, "ＲＣロス率マスター", {"ロス率"}, true},
      {{2, 22}, "ＲＣ名称マスター", {"コンクリート名称", "型枠名称", "鉄筋名称", "溶接名称", "ワイヤー名称"}},
      {{3, 33, 23}, "ＲＣ部位別基準マスター", {}},
      {{4, 24, 34}, "ＲＣ定着マスター", {"定着"}},
      {{5, 25, 35}, "ＲＣ定尺マスター", {}},
      {{6}, "ＲＣ単重マスター", {"単重"}},
      {{26, 36}, "ＲＣ単重マスター", {"単重"}, true},
      {{7, 27, 37}, "ＲＣフックマスター", {"１８０"}, true},
      {{8, 38}, "ＲＣ用途マスター", {"用途ﾏｽﾀｰ"}},
      {{9, 39}, "ＲＣ構造マスター", {"構造ﾏｽﾀｰ"}},
  };
  const Action* action = nullptr;
  for (const Action& a : actions)
    if (std::find(a.codes.begin(), a.codes.end(), code) != a.codes.end()) action = &a;
  // Leaves before the catalogue is asked for anything, so an unlisted code opens no master and
  // starts no transaction.
  if (!action) return "";
  Connection master = catalogue.open(std::string(kDbPrefix) + action->master);
  platform::db::Transaction tx = master.begin(platform::db::TxMode::Immediate);
  // Runs one table's work and makes sure a failure names the table. A ConvertError passes through
  // unchanged, and its handler must stand first, or it would be wrapped a second time.
  const auto step = [&](const std::string& table, const std::function<void()>& work) {
    try {
      work();
    } catch (const ConvertError&) {
      throw;
    } catch (const std::exception& e) {
      throw ConvertError::ofTable(table, e);
    }
  };
  for (const std::string& t : action->tables) step(t, [&] { copyAllCut(master, source, t); });
  if (std::string(action->master) == "ＲＣ部位別基準マスター") {
    std::vector<std::string> tables = {"基礎基準", "柱基準", "梁基準", "床基準", "壁基準", "階段基準"};
    // Only code 23 brings this table, placed after 梁基準 and before 床基準. With codes 3 and 33 the
    // master's own rows of it stay untouched.
    if (code == 23) tables.insert(tables.begin() + 3, "梁基準２");
    for (const std::string& t : tables) step(t, [&] { overwriteRows(master, source, t, 0, false); });
  }
  // Takes the first 13 columns of the first old row into the master's first row; its other rows
  // and any later columns keep their values.
  if (std::string(action->master) == "ＲＣ定尺マスター") step("定尺", [&] { overwriteRows(master, source, "定尺", 13, true); });
  // Has to follow the whole copies, because copyAllCut empties the table before it fills it and
  // would remove these rows. Every action with letters set lists one table, so front() exists and
  // is the table named on failure.
  if (action->letters) step(action->tables.front(), [&] { Mst_LetterRowsAdd(master, action->master); });
  tx.commit();
  return action->master;
}

// The place is an index into the selection, and the last three masters share index 9, so one
// character switches them together. Their percent is 0 because the nine before them already bring
// the progress to 100.
std::vector<MasterPlace> masterPlaces(int version) {
  std::vector<std::string> names = {"コンクリート名称", "ワイヤー名称", "型枠名称", "鉄筋名称", "溶接名称"};
  // Version 3.0 is not asked for these three tables: copyTable throws on a table the old file
  // lacks, which would fail the whole name master.
  if (version != 30)
    for (const char* t : {"計算基準名称", "計算書鉄筋名称", "計算書鉄筋名称２"}) names.emplace_back(t);
  std::vector<MasterPlace> places = {
      {"ＲＣ部位別基準マスター", {"階段基準", "基礎基準", "床基準", "柱基準", "壁基準", "梁基準", "梁基準２"}, 20, 0},
      {"ＲＣ定着マスター", {"定着"}, 30, 1},
      {"ＲＣ単重マスター", {"単重"}, 40, 2},
      {"ＲＣフックマスター", {"１８０"}, 50, 3},
      {"ＲＣロス率マスター", {"ロス率"}, 60, 4},
      {"ＲＣ名称マスター", names, 70, 5},
      {"ＲＣ定尺マスター", {"定尺"}, 80, 6},
      {"ＲＣ用途マスター", {"用途ﾏｽﾀｰ"}, 90, 7},
      {"ＲＣ構造マスター", {"構造ﾏｽﾀｰ"}, 100, 8},
  };
  if (version != 30) {
    places.push_back({"ＲＣ基準値マスター", {"梁フカシ基準"}, 0, 9});
    places.push_back({"ＲＣ単位マスター", {"単位ﾏｽﾀｰ"}, 0, 9});
    places.push_back({"ＲＣ土工事マスター", {"地業基準", "追加明細マスター", "土工事材料名称マスター", "土工事規格名称マスター"}, 0, 9});
  }
  return places;
}

std::filesystem::path oldMasterFile(const std::filesystem::path& folder, int version, std::string_view master) {
  return folder / (prefixOf(version) + std::string(master) + ".mdf");
}

// Adds rows without looking for existing ones, so it belongs after the table has been emptied and
// refilled. In each statement ?1 is the letter, ?2 the diameter and ?3, where present, the
// standard.
void Mst_LetterRowsAdd(Connection& master, std::string_view masterName) {
  std::string sql;
  bool perStandard = true;
  if (masterName == "ＲＣロス率マスター") {
    sql = "INSERT INTO ロス率 (材種コード, 径, ロス率) VALUES (?1, ?2, 4)";
    // The loss-rate table is filled without a standard, so its statement has two marks and the
    // loop below must bind two values.
    perStandard = false;
  } else if (masterName == "ＲＣフックマスター") {
    sql = "INSERT INTO \"１８０\" (計算基準, 材種コード, 径, フック長さ) VALUES (?3, ?1, ?2, 0)";
  } else if (masterName == "ＲＣ単重マスター") {
    sql = "INSERT INTO 単重 (計算基準, 材種コード, 径, 重量) VALUES (?3, ?1, ?2, 0)";
  } else {
    return;
  }
  platform::db::Statement insert = master.prepare(sql);
  // 26 letters by 15 diameters make 390 loss-rate rows; with the standards 0 to 4 the other two
  // masters get 1950 each.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    for (std::int64_t d : kDiameters) {
      if (!perStandard) {
        insert.executeWith({Value(std::string(1, letter)), Value(d)});
        continue;
      }
      for (std::int64_t s = 0; s <= 4; ++s) insert.executeWith({Value(std::string(1, letter)), Value(d), Value(s)});
    }
}

void Teichaku_RowsAdd(Connection& master, std::string_view masterName) {
  if (masterName != "ＲＣ定着マスター") return;
  std::string columns = "計算基準, コンクリート強度, 材種コード", values = "?1, ?2, ?3";
  // Each pass adds five columns for one Ｓ group, the type set to 2 and the rest to 0. With the
  // three key columns that makes 23. The digits are full-width because they are part of the column
  // names.
  for (const char* d : {"１", "２", "３", "４"}) {
    const std::string s = std::string("Ｓ") + d;
    columns += ", " + s + "タイプ, " + s + "径倍, " + s + "長さ, " + s + "かつ径倍, " + s + "かつ長さ";
    values += ", 2, 0, 0, 0, 0";
  }
  platform::db::Statement insert = master.prepare("INSERT INTO 定着 (" + columns + ") VALUES (" + values + ")");
  // 5 standards by 20 strengths by 11 materials make 1100 rows.
  for (std::int64_t s = 0; s <= 4; ++s)
    for (char strength = 'A'; strength <= 'T'; ++strength)
      for (char material = 'A'; material <= 'K'; ++material)
        insert.executeWith({Value(s), Value(std::string(1, strength)), Value(std::string(1, material))});
}

MasterImportResult Master_ConvIn(const std::string& selection, int version, const std::filesystem::path& oldFolder,
                                 platform::db::Catalogue& catalogue, shell::UserPrompt& prompt, const Gauge& gauge) {
  MasterImportResult result;
  const std::vector<MasterPlace> places = masterPlaces(version);
  for (const MasterPlace& place : places) {
    // Stands before the selection test, so the progress also moves on for masters that were not
    // chosen.
    if (gauge && place.percent) gauge(place.master, place.percent);
    // A selection shorter than ten characters is accepted: the places beyond its end count as not
    // chosen.
    if (place.place >= selection.size() || selection[place.place] != '1') continue;
    const std::string oldName = prefixOf(version) + place.master;
    std::unique_ptr<OldDatabase> old;
    try {
      // Opened before the master is touched. A file that is missing and one that cannot be read as
      // a database both arrive as OldFileError, so either one is skipped and the loop goes on.
      old = openOldDatabaseFile(oldMasterFile(oldFolder, version, place.master));
    } catch (const OldFileError&) {
      prompt.show({"", oldName + "はアタッチされていないため変換できません。", shell::PromptIcon::Critical});
      result.skipped.push_back(place.master);
      continue;
    }
    try {
      Connection master = catalogue.open(std::string(kDbPrefix) + place.master);
      platform::db::Transaction tx = master.begin(platform::db::TxMode::Immediate);
      for (const std::string& table : place.tables) {
        copyTable(master, *old, table);
        // Both calls sit inside the table loop yet add their rows once, because each master they
        // act on lists a single table. A second table for such a master would add the rows twice.
        Mst_LetterRowsAdd(master, place.master);
        Teichaku_RowsAdd(master, place.master);
      }
      tx.commit();
      // Recorded after the commit, so a master whose commit fails is reported as failed and not
      // also as imported.
      result.imported.push_back(place.master);
    } catch (const std::exception& e) {
      // Rolled back: the master keeps what it held.
      result.failed = place.master;
      // The transaction object was already destroyed when the exception left the try block, so the
      // message appears with the master released. Returning here leaves the later places
      // untouched.
      prompt.dbError(oldName + "を取り込めませんでした。\n" + e.what());
      return result;
    }
  }
  return result;
}

}  // namespace estimator::project::convert
