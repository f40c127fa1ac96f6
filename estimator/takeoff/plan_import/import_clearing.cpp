/*
 * Decides which take-off rows go before a plan import and deletes them, driven by a static table
 * with an entry per element and, for floors, per destination. loadPreview turns the stored rows or
 * lines into PreviewRows that carry their keys, the tick functions set keep on them, and
 * clearElement takes them back and deletes by those keys. The keys must therefore still be those
 * in the tables when clearElement runs. Elements with a figure sheet take a detour: loading fills
 * the sheet's work tables, deletion works there and rebuilds the take-off table, and
 * discardPreview empties them when no deletion follows.
 */
#include "estimator/takeoff/plan_import/import_clearing.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "estimator/plan_link/import/import_driver.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/floor_figure/floor_sheet.h"
#include "estimator/takeoff/parapet_figure/parapet_sheet.h"
#include "estimator/takeoff/stair_figure/stair_sheet.h"
#include "estimator/takeoff/wall_figure/wall_sheet.h"
#include "platform/db/transaction_scope.h"

namespace estimator::takeoff::plan_import {

using plan_link::import::kFlagHari;
using plan_link::import::kFlagHashira;
using plan_link::import::kFlagKabe;
using plan_link::import::kFlagKaidan;
using plan_link::import::kFlagKiso;
using plan_link::import::kFlagMashiuchi;
using plan_link::import::kFlagParapet;
using plan_link::import::kFlagYuka;
using shell::isBlankText;
using shell::trimSpaces;

namespace {

// These are functions so that the table below holds only their addresses: a sheet is asked for
// when its element is used, not while the table is built.
const figure::FigureTables* columnTables() { return &takeoff::column_figure::columnSheet().tables; }
const figure::FigureTables* beamTables() { return &takeoff::beam_figure::beamSheet().tables; }
const figure::FigureTables* floorTables() { return &takeoff::floor_figure::floorSheet().tables; }
const figure::FigureTables* wallTables() { return &takeoff::wall_figure::wallSheet().tables; }
const figure::FigureTables* stairTables() { return &takeoff::stair_figure::stairSheet().tables; }
const figure::FigureTables* parapetTables() { return &takeoff::parapet_figure::parapetSheet().tables; }

}  // namespace

const std::vector<ClearingElement>& clearingElements() {
  // The entries live as long as the program and never move, so callers may keep their addresses as
  // keys. The two floor entries share a flag and differ in floorDest. The column order matters
  // too, because loadPreview overwrites some cells by position.
  static const std::vector<ClearingElement> kElements = {
      {kFlagKiso, -1, "基礎", {"基礎拾い"}, nullptr,
       {"階", "通り名", "記号", "形状", "台数", "キー", "区分Ｂ９", "左端部タイプ", "左端部記号寸法", "左端部底差", "芯寸法", "右端部タイプ",
        "右端部記号寸法", "右端部底差", "断面短辺１", "断面長辺１", "断面高さ１", "断面短辺２", "断面長辺２", "断面高さ２", "ＳＥＱ"},
       "基礎拾いデータはありません.", {"基礎拾いデータ削除中"}},
      {kFlagHashira, -1, "柱", {"柱拾い"}, columnTables, {"記号+通り名２", "階１", "階２", "台数", "間柱", "ＳＥＱ"}, "柱拾いデータはありません.",
       {"柱拾いデータ削除中"}, takeoff::column_figure::rangeRowRefusal},
      {kFlagHari, -1, "梁", {"梁拾い"}, beamTables, {"階１", "階２", "部位+記号", "梁数", "通り倍数", "ＳＥＱ"}, "梁拾いデータはありません.",
       {"梁拾いデータ削除中"}},
      {kFlagYuka, 0, "床", {"床１本拾い"}, floorTables, {"階１", "階２", "場所名", "記号", "ＳＥＱ"}, "床１本拾いデータはありません.",
       {"床１本拾いデータ削除中"}},
      {kFlagYuka, 1, "床", {"スラブ拾い", "礎版拾い"}, nullptr, {"階１", "階２", "場所名", "記号", "ＳＥＱ"}, "スラブ資料拾いデータはありません.",
       {"スラブ拾いデータ削除中", "礎版拾いデータ削除中"}},
      {kFlagKabe, -1, "壁", {"壁拾い"}, wallTables, {"階１", "階２", "通り名", "記号", "ＳＥＱ"}, "壁拾いデータはありません.", {"壁拾いデータ削除中"}},
      {kFlagKaidan, -1, "階段", {"階段拾い"}, stairTables, {"階１", "階２", "場所名", "記号", "ＳＥＱ"}, "階段拾いデータはありません.",
       {"階段拾いデータ削除中"}},
      {kFlagParapet, -1, "ﾊﾟﾗ", {"パラペット拾い"}, parapetTables, {"階１", "階２", "通り名", "記号", "ＳＥＱ"}, "ﾊﾟﾗﾍﾟｯﾄ拾いデータはありません.",
       {"パラペット拾いデータ削除中"}},
      {kFlagMashiuchi, -1, "増打", {"雑拾いＡ"}, nullptr, {"部位", "記号", "階１", "階２", "場所名", "ＳＥＱ"}, "雑拾い２データはありません.",
       {"雑拾い２データ削除中"}},
  };
  return kElements;
}

// A destination other than 1 counts as 0, so the floor flag with 2 still finds 床１本拾い. Entries with
// floorDest -1 match whatever is passed, and a flag without an entry throws.
const ClearingElement& clearingElement(int flag, int floorDest) {
  for (const auto& e : clearingElements())
    if (e.flag == flag && (e.floorDest < 0 || e.floorDest == (floorDest == 1 ? 1 : 0))) return e;
  throw std::out_of_range("no such import element");
}

// Gives one heading per column, in step with the cells. A joined column is headed by its first
// field, so "記号+通り名２" becomes "記号"; 間柱 becomes "種別" because its cells show a kind in words.
std::vector<std::string> previewHeadings(const ClearingElement& e) {
  std::vector<std::string> out;
  for (const char* c : e.columns) {
    std::string h = c;
    if (const auto plus = h.find('+'); plus != std::string::npos) h = h.substr(0, plus);
    out.push_back(h == "間柱" ? "種別" : h);
  }
  return out;
}

namespace {

// Only the 間柱 column is translated: "P" shows as 途中階, "M" as 間柱, and any other value as an empty
// cell.
std::string columnText(const std::string& column, const std::string& value) {
  if (column != "間柱") return value;
  const std::string t = trimSpaces(value);
  return t == "P" ? "途中階" : t == "M" ? "間柱" : "";
}

// A field, or two joined ("記号+通り名２"), by a reader of one field.
template <typename Field>
std::string cell(const std::string& column, Field field) {
  // Joined fields are put together as stored, without a separator, trimming or the translation of
  // columnText.
  const auto plus = column.find('+');
  if (plus == std::string::npos) return columnText(column, field(column));
  return field(column.substr(0, plus)) + field(column.substr(plus + 1));
}

// The columns of a table that the preview shows (a second floor table may lack one: empty).
std::vector<std::string> rowCells(const ClearingElement& e, const platform::db::Rows& rows, std::size_t i) {
  // One cell is pushed for each column even when the table lacks the field, so positions stay in
  // step with e.columns and the headings.
  std::vector<std::string> cells;
  for (const char* c : e.columns)
    cells.push_back(cell(c, [&](const std::string& name) {
      return rows.columnIndex(name) < 0 ? std::string() : platform::db::asText(rows[i][name]);
    }));
  return cells;
}

// Closes the gaps that a deletion leaves, so that the keys run from 1 in their old order. Keys 1,
// 4, 6 first become 1, -2, -3 and then 1, 2, 3. Going through negative numbers keeps a new key
// from meeting one that is still waiting to be moved. Keys that are already right are not written.
void renumberKeys(platform::db::Connection& conn, const std::string& table) {
  const auto rows = conn.query("SELECT キー FROM " + table + " ORDER BY キー");
  std::int64_t n = 0;
  for (const auto& r : rows) {
    ++n;
    const std::int64_t key = platform::db::asInt(r[0]);
    if (key != n) conn.exec("UPDATE " + table + " SET キー = ? WHERE キー = ?", {-n, key});
  }
  conn.exec("UPDATE " + table + " SET キー = -キー WHERE キー < 0");
}

// Continuation rows whose first row went are dropped with it.
void dropOrphanRows(platform::db::Connection& conn, const std::string& table) {
  // Finds the orphans by the gap the deletion left, so it has to run before renumberKeys closes
  // that gap. With rows 4 (marked), 5 and 6 (blank) and 7 (marked), deleting 4 leaves lastKept at
  // 3: 5 and 6 do not follow it directly and go, while 7 has a mark and stays. Starting at 0 lets
  // a blank row with key 1 stay.
  std::int64_t lastKept = 0;
  for (const auto& r : conn.query("SELECT キー, 記号 FROM " + table + " ORDER BY キー")) {
    const std::int64_t key = platform::db::asInt(r[0]);
    if (!isBlankText(platform::db::asText(r[1])) || key == lastKept + 1) lastKept = key;
    else conn.exec("DELETE FROM " + table + " WHERE キー = ?", {key});
  }
}

// The footing's shape and sizes as its list row gives them (the first row of its mark on that
// storey, a range walked up 階基準); blanks and empty sizes when it has none.
class FootingShapes {
 public:
  // In the order of the footing's preview columns from 断面短辺１ on, because loadPreview copies the
  // sizes across by index.
  static constexpr const char* kSizes[] = {"断面短辺１", "断面長辺１", "断面高さ１", "断面短辺２", "断面長辺２", "断面高さ２"};
  struct Shape {
    std::string text;
    std::array<std::string, 6> sizes;
  };

  // The list and the storeys are read once here, so looking up a shape for each preview row costs
  // no further query.
  explicit FootingShapes(platform::db::Connection& conn)
      : list_(conn.query("SELECT 記号, 階１, 階２, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面長辺２, 断面高さ２ "
                         "FROM 基礎リスト ORDER BY キー")) {
    for (const auto& s : shell::lookups::readStoreys(conn)) storeys_.push_back(trimSpaces(s.vertical()));
  }

  // Storeys and marks are compared trimmed. The list is in キー order and the first row that fits
  // wins, even if a later one covers the storey as well.
  Shape of(const std::string& storey, const std::string& mark) const {
    const std::string s = trimSpaces(storey), m = trimSpaces(mark);
    for (const auto& r : list_) {
      if (trimSpaces(r.text("記号")) != m || !covers(trimSpaces(r.text("階１")), trimSpaces(r.text("階２")), s)) continue;
      Shape out;
      for (std::size_t i = 0; i < out.sizes.size(); ++i) out.sizes[i] = r.text(kSizes[i]);
      std::string code = trimSpaces(r.text("形状コード"));
      // Without a shape code the second set of sizes decides: all three blank gives "1", any one
      // filled gives "2".
      if (code.empty())
        code = isBlankText(r.text("断面短辺２")) && isBlankText(r.text("断面長辺２")) && isBlankText(r.text("断面高さ２")) ? "1" : "2";
      // The code is repeated after ten blanks: "C" gives "C:独立基礎", the blanks and "C", while "1"
      // and "2" show a blank before the colon. The length tests below are needed because string
      // comparison also puts "AB" between "A" and "F".
      const std::string tail = std::string(10, ' ') + code;
      if (code == "1" || code == "2") out.text = " :独立基礎" + tail;
      else if (code >= "A" && code <= "F" && code.size() == 1) out.text = code + ":独立基礎" + tail;
      else if (code >= "G" && code <= "J" && code.size() == 1) out.text = code + ":連続基礎" + tail;
      else out.text = " ";
      return out;
    }
    return {std::string(10, ' '), {}};
  }

 private:
  // Without an upper storey only the lower one counts. Otherwise the storeys are walked in list
  // order with both ends included: for 1F to 3F, 2F is met while inside. The storey is compared
  // before the upper end is, or the upper end itself would fall out of the range. A lower name
  // that is not in the list covers nothing.
  bool covers(const std::string& low, const std::string& high, const std::string& storey) const {
    if (high.empty()) return low == storey;
    bool inside = false;
    for (const auto& name : storeys_) {
      if (name == low) inside = true;
      if (inside && name == storey) return true;
      if (inside && name == high) return false;
    }
    return false;
  }

  platform::db::Rows list_;
  std::vector<std::string> storeys_;
};

// Where the footing preview's list sizes stand among its cells (after 右端部底差).
constexpr std::size_t kFootingSizeCell = 14;

// Groups the rows into entries. A row with 部位 or 記号 filled opens one, unless its 部位 is "**"; the
// rows after it belong to it until the next opens. If keys 1 and 4 open entries and 2 and 3 do
// not, the ranges are 1 to 3 and 4 to the last key. Rows before the first opening row belong to no
// entry.
std::vector<PreviewRow> miscEntries(platform::db::Connection& conn, const ClearingElement& e) {
  std::vector<PreviewRow> out;
  const auto rows = conn.query("SELECT * FROM 雑拾いＡ ORDER BY キー");
  std::int64_t last = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t key = rows[i].integer("キー");
    const std::string bui = trimSpaces(rows[i].text("部位")), mark = trimSpaces(rows[i].text("記号"));
    if (bui != "**" && (!mark.empty() || !bui.empty())) {
      if (!out.empty()) out.back().lastKey = key - 1;
      PreviewRow p;
      p.cells = rowCells(e, rows, i);
      p.firstKey = p.lastKey = key;
      out.push_back(std::move(p));
    }
    last = key;
  }
  // No later entry closes the last one, so it runs to the last key read.
  if (!out.empty()) out.back().lastKey = last;
  return out;
}

}  // namespace

// For a figure element this writes to the database, since the split fills the work tables. Each
// such load has to end in clearElement or discardPreview.
std::vector<PreviewRow> loadPreview(platform::db::Connection& conn, const ClearingElement& e) {
  std::vector<PreviewRow> out;
  if (e.figure) {
    const figure::FigureTables& t = *e.figure();
    figure::split(conn, t, false);
    for (const auto& h : figure::readHeaders(conn, t)) {
      PreviewRow p;
      for (const char* c : e.columns) p.cells.push_back(cell(c, [&](const std::string& name) { return t.value(h, name); }));
      // This is the line's Key1 in the work tables, not a キー of the take-off table; clearElement
      // hands it to deleteLines.
      p.firstKey = p.lastKey = h.key1;
      out.push_back(std::move(p));
    }
    return out;
  }
  if (e.flag == kFlagMashiuchi) return miscEntries(conn, e);
  std::optional<FootingShapes> shapes;
  if (e.flag == kFlagKiso) shapes.emplace(conn);
  const bool twoTables = e.tables.size() > 1;
  // the slab data lists its footing slabs first
  for (auto it = e.tables.rbegin(); it != e.tables.rend(); ++it) {
    const std::string table = *it;
    // With two tables only rows with a mark are listed. The blank rows under them are not shown
    // and go with their first row in dropOrphanRows.
    const auto rows = conn.query("SELECT * FROM " + table + (twoTables ? " WHERE RTRIM(記号) <> ''" : "") + " ORDER BY キー");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      PreviewRow p;
      p.cells = rowCells(e, rows, i);
      // This table holds its storey in 階, so the first cell, read as 階１, is filled again from
      // there.
      if (twoTables && table == "礎版拾い") p.cells[0] = rows[i].text("階");
      if (shapes) {
        // the shape and the list row's sizes, which the take-off row does not hold
        const auto shape = shapes->of(rows[i].text("階"), rows[i].text("記号"));
        // Cell 3 is the 形状 column, and the six sizes go to cells 14 to 19, just before ＳＥＱ.
        p.cells[3] = shape.text;
        for (std::size_t k = 0; k < shape.sizes.size(); ++k) p.cells[kFootingSizeCell + k] = shape.sizes[k];
      }
      p.firstKey = p.lastKey = rows[i].integer("キー");
      // Both tables are numbered from 1, so a key alone does not tell which of them a row came
      // from.
      p.table = table;
      out.push_back(std::move(p));
    }
  }
  return out;
}

namespace {

// Tells nothing.
class Silent : public ClearingProgress {
 public:
  void deleting(const std::string&) override {}
  void rows(int, int) override {}
};

}  // namespace

// All and KeepProtected work on the take-off tables directly and ignore the preview; only
// KeepTicked reads it.
void clearElement(platform::db::Connection& conn, const ClearingElement& e, ClearMode mode, const std::vector<PreviewRow>& preview,
                  ClearingProgress* progress) {
  Silent silent;
  ClearingProgress& tell = progress ? *progress : silent;
  // An element with fewer status texts than tables repeats its last text.
  const auto status = [&](std::size_t table) { tell.deleting(e.deleting[std::min(table, e.deleting.size() - 1)]); };
  platform::db::TransactionScope tx(conn);
  if (mode == ClearMode::All) {
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
      status(t);
      conn.exec(std::string("DELETE FROM ") + e.tables[t]);
    }
  } else if (mode == ClearMode::KeepProtected) {
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
      status(t);
      // The NULL test is needed because in SQL a comparison with NULL is not true, and rows
      // without a colour attribute would otherwise stay.
      conn.exec(std::string("DELETE FROM ") + e.tables[t] + " WHERE 行色属性 IS NULL OR 行色属性 <> 255");
      renumberKeys(conn, e.tables[t]);
    }
  } else if (!preview.empty()) {
    // the bar goes through the preview's rows, kept or not
    const int total = static_cast<int>(preview.size());
    int done = 0;
    // Lines are deleted in the work tables by Key1, and a single rebuild after the loop carries
    // what is left to the take-off table. It runs even when every line was kept.
    if (e.figure) {
      status(0);
      tell.rows(0, total);
      for (const auto& p : preview) {
        if (!p.keep) figure::deleteLines(conn, *e.figure(), {static_cast<int>(p.firstKey)});
        tell.rows(++done, total);
      }
      figure::rebuild(conn, *e.figure());
    } else if (e.flag == kFlagMashiuchi) {
      status(0);
      tell.rows(0, total);
      for (const auto& p : preview) {
        // The range takes an entry's continuation rows along, but the "**" rows inside it are
        // spared.
        if (!p.keep) conn.exec("DELETE FROM 雑拾いＡ WHERE キー BETWEEN ? AND ? AND 部位 <> '**'", {p.firstKey, p.lastKey});
        tell.rows(++done, total);
      }
    } else {
      for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const std::string table = e.tables[t];
        status(t);
        // The count is not reset between tables, so the bar runs once over the whole preview.
        tell.rows(done, total);
        bool lost = false;
        for (const auto& p : preview) {
          if (!p.table.empty() && p.table != table) continue;
          if (!p.keep) {
            conn.exec("DELETE FROM " + table + " WHERE キー = ?", {p.firstKey});
            lost = true;
          }
          tell.rows(++done, total);
        }
        // A table that lost no row needs no new keys. Otherwise the orphans go first, because
        // renumbering would hide the gaps they are found by.
        if (!lost) continue;
        if (e.tables.size() > 1) dropOrphanRows(conn, table);
        renumberKeys(conn, table);
      }
    }
  }
  // Reached only when every deletion, rebuild and renumbering went through without an exception.
  tx.commit();
}

// Both work tables are emptied completely. An element without them has nothing to undo, as its
// preview only read.
void discardPreview(platform::db::Connection& conn, const ClearingElement& e) {
  if (!e.figure) return;
  const figure::FigureTables& t = *e.figure();
  conn.exec("DELETE FROM " + t.lineTable);
  conn.exec("DELETE FROM " + t.rowTable);
}

// The active index counts from 0, and one outside the rows changes nothing. With row 1 ticked and
// row 4 active, rows 4, 3 and 2 are ticked; with no tick above, it goes up to the first row. The
// search starts beside the active row, so that row's own tick does not stop it.
void tickUp(std::vector<PreviewRow>& rows, int active) {
  if (active < 0 || active >= static_cast<int>(rows.size())) return;
  rows[static_cast<std::size_t>(active)].keep = true;
  for (int i = active - 1; i >= 0 && !rows[static_cast<std::size_t>(i)].keep; --i) rows[static_cast<std::size_t>(i)].keep = true;
}

// The mirror of tickUp: without a ticked row below, everything down to the last row is ticked.
void tickDown(std::vector<PreviewRow>& rows, int active) {
  if (active < 0 || active >= static_cast<int>(rows.size())) return;
  rows[static_cast<std::size_t>(active)].keep = true;
  for (std::size_t i = static_cast<std::size_t>(active) + 1; i < rows.size() && !rows[i].keep; ++i) rows[i].keep = true;
}

}  // namespace estimator::takeoff::plan_import
