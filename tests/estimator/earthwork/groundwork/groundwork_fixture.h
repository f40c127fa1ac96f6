/*
 * Sets up the database a ground-work run reads and offers helpers that fill it and pick rows out
 * of the sheet that comes back. A test adds its take-off rows and list entries, calls run(), then
 * looks rows up by memo or symbol. standards() and options() replace what their tables hold, while
 * the other helpers add to them. Row keys are counted per table in one shared map, so the order of
 * calls is the order of the rows.
 */
#pragma once
// A project with the sheets and the take-off, list and standards tables the ground-work sheet
// reads, and an earthwork master with two additional items.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "estimator/earthwork/groundwork/groundwork.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/estimator/takeoff/beam_analysis/beam_takeoff_rows.h"

namespace tests::groundwork {

using estimator::earthwork::sheets::SheetRow;
using platform::numeric::Currency;
using Cells = std::vector<std::pair<const char*, std::string>>;

struct GroundworkDb : tests::SheetDb {
  GroundworkDb() {
    for (const char* t : {"階基準", "基礎リスト索引", "柱リスト索引", "梁リスト索引", "雑拾い", "雑拾いＡ", "地業基準", "地業部位スラブ",
                          "土工事オプション", "基礎拾い", "礎版拾い", "床１本拾い", "スラブ拾い", "梁拾い", "計算情報", "床資料計算"})
      tests::createTemplateTable(db, t);
    // The storey text has a leading blank, " 1" to " 4", and the tests write storeys in their
    // take-off rows the same way.
    for (int s = 1; s <= 4; ++s)
      db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (?1, ?2, '')", {platform::db::val(s), platform::db::val(" " + std::to_string(s))});
    // Defaults in millimetres. They explain the 0.05 and 0.06 in expected totals, and the margin
    // of 100 on both sides adds 0.20 to a size.
    standards({50, 50, 50, 50, 50}, {60, 60, 60, 60, 60}, {100, 100, 100, 100, 100});
    options(0, 0, 0, 0);
    master.exec("CREATE TABLE 追加明細マスター (キー int NOT NULL, メモ varchar(60), PRIMARY KEY (キー))");
    // The NULL memo of the second item becomes a blank last row, so 残土処分 is expected last but one.
    master.exec("INSERT INTO 追加明細マスター (キー, メモ) VALUES (1, '残土処分'), (2, NULL)");
  }
  // Each vector needs five entries, in the order of the sheet's parts: footings, girders, small
  // beams, footing slabs, ground floor.
  void standards(std::vector<int> levelling, std::vector<int> gravel, std::vector<int> margin) {
    db.exec("DELETE FROM 地業基準");
    for (int i = 0; i < 5; ++i)
      db.exec("INSERT INTO 地業基準 (キー, 捨てコンクリート厚, 砂利地業厚, 出幅) VALUES (?1, ?2, ?3, ?4)",
              {platform::db::val(i + 1), platform::db::val(levelling[i]), platform::db::val(gravel[i]), platform::db::val(margin[i])});
  }
  void options(int formwork, int byPart, int misc, int storeyOne) {
    db.exec("DELETE FROM 土工事オプション");
    db.exec("INSERT INTO 土工事オプション (キー, 止め型枠有無, 地業部位別, 雑拾い基礎検索, ＧＢ選択指示) VALUES (1, ?1, ?2, ?3, ?4)",
            {platform::db::val(formwork), platform::db::val(byPart), platform::db::val(misc), platform::db::val(storeyOne)});
  }
  // A row of a table from its named texts (キー the next number of that table).
  void row(const std::string& table, const Cells& cells) {
    std::string names = "キー", marks = "?1";
    // The counter starts at 0, so the first key is 1. It goes on counting after a test deletes
    // rows, so keys are not reused.
    std::vector<platform::db::Value> args{platform::db::val(++keys[table])};
    for (const auto& [name, value] : cells) {
      // Column names go into the statement as they are and must be plain literals; the values are
      // bound.
      names += std::string(", ") + name;
      marks += ", ?" + std::to_string(args.size() + 1);
      args.emplace_back(value);
    }
    db.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", args);
  }
  // Sizes are in metres here, unlike the take-off rows, whose texts are in millimetres.
  void footing(int storey, const std::string& mark, const std::string& shape, double a1, double b1, double a2 = 0,
               double b2 = 0) {
    db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面短辺２, 断面長辺２)"
            " VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {platform::db::val(storey), platform::db::val(mark), platform::db::val(shape), Currency::fromDouble(a1),
             Currency::fromDouble(b1), Currency::fromDouble(a2), Currency::fromDouble(b2)});
  }
  void beam(int element, int storey, const std::string& mark, double width) {
    db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾) VALUES (?1, ?2, ?3, ?4)",
            {platform::db::val(element), platform::db::val(storey), platform::db::val(mark), Currency::fromDouble(width)});
  }
  // A row with Ｔ = "T" opens a line, and the spans inserted after it belong to that line.
  void beamRow(const Cells& cells) { tests::insertBeamTakeoffRow(db, ++keys["梁拾い"], cells); }
  // Part 1 makes the mark a ground slab, counted under E; with 0 its slab rows are left out.
  void slabMark(const std::string& mark, int part) {
    db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES (?1, ?2)", {platform::db::val(mark), platform::db::val(part)});
  }

  std::vector<SheetRow> run(int floorMode = 1) {
    return estimator::earthwork::groundwork::GroundworkRun(db, &master).Chigyou_Main(floorMode);
  }
  // The formulas of the rows whose memo holds `memo`, in order.
  static std::vector<std::string> formulasOf(const std::vector<SheetRow>& rows, const std::string& memo) {
    std::vector<std::string> out;
    for (const auto& r : rows)
      if (r.memo.find(memo) != std::string::npos) out.push_back(r.formula);
    return out;
  }
  // The row whose memo is exactly memo (the first).
  static const SheetRow* rowOf(const std::vector<SheetRow>& rows, const std::string& memo) {
    for (const auto& r : rows)
      if (r.memo == memo) return &r;
    return nullptr;
  }
  // Matches the whole symbol with its "=". The pointer leads into `rows`, so that vector must
  // outlive it.
  static const SheetRow* symbolRow(const std::vector<SheetRow>& rows, const std::string& symbol) {
    for (const auto& r : rows)
      if (r.symbol == symbol) return &r;
    return nullptr;
  }

  // Opened in a member initializer, hence before the constructor body creates the master's table.
  platform::db::Connection master = platform::db::Connection::openFile(dir / "m.mdf", false);
  std::map<std::string, int> keys;
};

}  // namespace tests::groundwork
