#pragma once
// A project with the sheets and the tables the earthwork import reads, and a plan folder whose
// files the tests write by hand from the files' field lists.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

namespace tests::earthwork_import {

using estimator::earthwork::plan_import::EarthworkImport;
using estimator::earthwork::sheets::SheetKey;
using estimator::earthwork::sheets::SheetRow;

// A project with the sheets and the tables the import reads, and a plan folder written by
// hand from the files' field lists.
struct ImportDb : tests::SheetDb {
  ImportDb() {
    for (const char* t : {"階基準", "基礎リスト索引", "柱リスト索引", "梁リスト索引", "床資料計算", "土工事オプション",
                          "地業部位スラブ", "計算情報", "土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ", "土工事基礎梁ＣＳＶ", "土工事すきとりＣＳＶ",
                          "土工事総掘ＣＳＶ", "壁リスト索引", "地下壁リスト索引"})
      tests::createTemplateTable(db, t);
    std::filesystem::create_directories(folder);
  }
  void file(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    platform::text::writeCp932File(folder / name, text);
  }
  // Every file present and empty, the settings with a GL–SL line, so no message comes.
  void quietPlan() {
    for (const char* f : {"DK004.CSV", "DK005.CSV", "DK007.CSV", "DK008.CSV", "DK009.CSV", "DK010.CSV", "断面リスト.CSV",
                          "P1_基礎.CSV", "P1_連続基礎.CSV", "P1_梁.CSV", "P1_床.CSV", "P1_礎版.CSV"})
      file(f, {});
    file("P1.ini", {"[SoilStandInf]", "SoilGlLine=100", "FndRtConcThk=50", "EFlrRtOSizeThk=100"});
  }
  void options(int byDepth, int byPart, int surplus = 0) {
    db.exec("DELETE FROM 土工事オプション");
    db.exec("INSERT INTO 土工事オプション (キー, 根切り深さ別, 根切り部位別, 建設発生土) VALUES (1, ?1, ?2, ?3)",
            {platform::db::val(byDepth), platform::db::val(byPart), platform::db::val(surplus)});
  }
  using Values = std::vector<std::pair<std::string, platform::db::Value>>;
  // The named values over the defaults (a later value of a column wins).
  static Values merged(Values all, const Values& over) {
    for (const auto& v : over) {
      bool replaced = false;
      for (auto& a : all) replaced = replaced || (a.first == v.first && (a.second = v.second, true));
      if (!replaced) all.push_back(v);
    }
    return all;
  }
  // One row of a table from its named values.
  void insert(const std::string& table, const Values& all) {
    std::string cols, marks;
    std::vector<platform::db::Value> args;
    for (const auto& [c, v] : all) {
      cols += (cols.empty() ? "" : ", ") + c;
      marks += (marks.empty() ? "?" : ", ?") + std::to_string(args.size() + 1);
      args.push_back(v);
    }
    db.exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", args);
  }
  EarthworkImport makeRun() { return EarthworkImport(db, prompt, folder, "P1"); }
  std::vector<SheetRow> sheet(int n = 7) { return estimator::earthwork::sheets::readSheet(db, SheetKey(n)); }
  std::filesystem::path folder = dir / "CAD" / "P1";
};

// Fields joined by tabs.
inline std::string tabs(std::initializer_list<std::string> f) {
  std::string s;
  for (const auto& x : f) s += (s.empty() ? "" : "\t") + x;
  return s;
}

inline std::string tabs(const std::vector<std::string>& f) {
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
  return s;
}

}  // namespace tests::earthwork_import
