#pragma once
// A project with the template's tables and the print kinds, the totals rows a test adds, and a
// run of one report builder into collected pages, read back by control name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "estimator/data/seed_fixes.h"
#include "estimator/output/reports/register_builders.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/estimator/shell/run/run_fixture.h"
#ifdef VUDADI_TEST_ON_SERVER
#include "tests/support/server_schema.h"
#include "tests/support/test_database.h"
#endif

namespace tests::reports {

namespace core = platform::report::core;
namespace print = estimator::output::print;

// One total row: element or floor, kind and material keys, quantity, loss rate, division, PC.
struct TotalRow {
  int place = 1;  // 部位コード or 階コード
  int kind = 1;
  std::string concrete = "", formwork = "", steel = "";
  int barType = 0, diameter = 0;
  const char* quantity = "1";
  const char* loss = "0";
  int division = 1, pc = 0;
  int ground = 1;  // 地下地上区分 of a floor row: 0 below ground
};

// A copy of the template's project (its shared tables too), the element names, the settings
// file and a prompt that records what it was shown.
class ReportProject : public ::testing::Test {
 protected:
  void SetUp() override {
    names.assign({{1, "F", "基礎", 1, 0}, {6, "C", "柱", 2, 0}, {9, "S", "スラブ", 3, 1}});
    estimator::data::seedPrintKinds(db);
    db.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?)", {"試験工事"});
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
    estimator::output::reports::registerBuilders(builders);
    state.title = "試験工事";
    state.divisionCount = 1;
  }
  // n elements: code i, display order i, named "部位i"
  void elements(int n) {
    std::vector<estimator::shell::element_names::ElementName> e;
    for (int i = 1; i <= n; ++i)
      e.push_back({static_cast<std::int16_t>(i), "E" + std::to_string(i), "部位" + std::to_string(i),
                   static_cast<std::int16_t>(i), 0});
    names.assign(std::move(e));
  }
  void add(const std::string& table, const std::string& placeColumn, const TotalRow& r, bool floorRow) {
    using platform::db::val;
    using platform::numeric::Currency;
    std::vector<platform::db::Value> values{val(r.place),         val(r.kind),     val(++serial_),
                                            val(r.concrete),      val(r.formwork), val(r.barType),
                                            val(r.steel),         val(r.diameter), val(Currency::parse(r.quantity)),
                                            val(Currency::parse(r.loss)), val(r.division), val(r.pc)};
    if (floorRow) values.push_back(val(r.ground));
    db.exec("INSERT INTO " + table + " (" + placeColumn +
                ", 部材コード, 連番, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, ロス率, 躯体区分コード, "
                "PC区分コード" + (floorRow ? ", 地下地上区分" : "") + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" +
                (floorRow ? ", ?" : "") + ")",
            values);
  }
  void addPart(const TotalRow& r, const std::string& table = "部位別集計") { add(table, "部位コード", r, false); }
  void addFloorRow(const TotalRow& r, const std::string& table = "階別集計") { add(table, "階コード", r, true); }
  // A row of any table from its columns and values.
  void insert(const std::string& table, const std::vector<std::pair<std::string, platform::db::Value>>& columns) {
    std::string names, marks;
    std::vector<platform::db::Value> values;
    for (const auto& [n, v] : columns) {
      names += (names.empty() ? "" : ", ") + n;
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(v);
    }
    db.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
  }
  void floor(int code, const std::string& name) {
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?, ?, ?, ?)",
            {platform::db::val(code), platform::db::val(std::to_string(code)), platform::db::val(name), platform::db::val(name)});
  }

  struct Printed {
    bool prepared = false;
    std::vector<core::Page> pages;
    core::RunResult result;
  };
  Printed run(int code) {
    Printed out;
    auto builder = builders.create(code);
    print::PrintJob job{db, state, names, {}, nameMaster};
    out.prepared = builder->prepare(job);
    if (!out.prepared) return out;
    core::PageCollector pages;
    out.result = core::runReport(builder->layout(), builder->handler(), pages);
    out.pages = std::move(pages.pages);
    return out;
  }
  // Prepared once and run twice (a preview, then the print): each run's pages as text, every
  // control's name, place and text, a page a string.
  std::pair<std::vector<std::string>, std::vector<std::string>> runTwice(int code) {
    auto builder = builders.create(code);
    print::PrintJob job{db, state, names, {}, nameMaster};
    if (!builder->prepare(job)) return {};
    const auto once = [&] {
      core::PageCollector pages;
      core::runReport(builder->layout(), builder->handler(), pages);
      std::vector<std::string> out;
      for (const core::Page& p : pages.pages) {
        std::string s;
        for (const auto& op : p.ops) s += op.name + "@" + std::to_string(op.x) + "," + std::to_string(op.y) + "=" + op.text + "\n";
        out.push_back(std::move(s));
      }
      return out;
    };
    auto first = once();
    return {std::move(first), once()};
  }

  tests::ProjectCopy project;
#ifdef VUDADI_TEST_ON_SERVER
  // The same project as a schema of the test server (server_engine), worked in from there.
  tests::ImportedSchema schema{*tests::testServer(), project.conn().file(), "Q80_rep"};
  platform::db::Connection onServer = schema.open();
  platform::db::Connection& db = onServer;
#else
  platform::db::Connection& db = project.conn();
#endif
  tests::TempDir dir;
  estimator::shell::element_names::ElementNames names;
  estimator::shell::element_names::OpenNameMaster nameMaster;  // none unless a test gives one
  estimator::shell::guide::GuideSettings guide{dir / "VODIRIDA.ini"};
  tests::print::RecordingPrompt prompt;
  print::BuilderRegistry builders;
  print::PrintState state;
  int serial_ = 0;
};

// The outline's tables but 物件概要１ emptied of the template's rows, so a test writes just its own.
inline void emptyOutlineTables(platform::db::Connection& db) {
  for (const char* t : {"物件概要２", "物件概要３鉄筋", "物件概要３コンクリート", "物件概要３型枠", "物件概要３溶接", "物件概要３ワイヤー",
                        "物件単重", "物件フック１８０", "物件ロス率", "物件概要４", "物件概要５", "物件概要６", "計算基準名称"})
    db.exec(std::string("DELETE FROM ") + t);
}

// The batch: every report's pages appended to one sink, its page numbers from the first page on.
struct BatchOutput : print::PrintOutput {
  core::PageCollector pages;
  Outcome single(int, print::ReportBuilder&, print::PrintState&) override { return Outcome::Done; }
  core::PageSink& batchSink(print::PrintState&) override { return pages; }
  bool batchEnd(int, print::PrintState&) override { return true; }
};

// The one-by-one run with every report collected, no window: `shown` lists the reports made.
struct CollectingOutput : print::PrintOutput {
  std::vector<int> shown;
  core::PageCollector batch;
  Outcome single(int code, print::ReportBuilder& b, print::PrintState&) override {
    shown.push_back(code);
    core::PageCollector pages;
    core::runReport(b.layout(), b.handler(), pages);
    return Outcome::NextReport;
  }
  core::PageSink& batchSink(print::PrintState&) override { return batch; }
  bool batchEnd(int, print::PrintState&) override { return true; }
};

// The text of a detail control on the line whose caption control reads `caption` ("" when the
// line has no such text: a blank cell).
// dy: how far below the caption the control stands (the loss and required lines of a total).
inline std::string cell(const core::Page& page, const std::string& captionControl, const std::string& caption,
                        const std::string& control, int dy = 0) {
  for (const auto& op : page.ops) {
    if (op.name != captionControl || op.text != caption) continue;
    for (const auto& v : page.ops)
      if (v.name == control && v.y >= op.y + dy - 100 && v.y <= op.y + dy + 100) return v.text;
    return "";
  }
  return "<no line " + caption + ">";
}

// The texts of a control on a page, top to bottom, a line each: the rule `lineRule` marks every
// line, and a line whose text is empty (which draws nothing) gives "".
inline std::vector<std::string> columnTexts(const core::Page& page, const std::string& control, const std::string& lineRule) {
  std::map<int, std::string> byY;
  for (const auto& op : page.ops)
    if (op.name == lineRule) byY[op.y];
  for (const auto& op : page.ops) {
    if (op.name != control) continue;
    auto at = byY.upper_bound(op.y);
    if (at != byY.begin()) std::prev(at)->second = op.text;
  }
  std::vector<std::string> out;
  for (auto& [y, t] : byY) out.push_back(t);
  return out;
}

}  // namespace tests::reports
