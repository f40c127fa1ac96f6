#pragma once
// A whole import run into a sheet with every built routine but the four work-table readers (the
// tests fill the work tables by hand), and the rows of one block read back from the sheet.
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"

namespace tests::earthwork_import {

// The memo of a block's subtotal row.
inline const std::string kSubtotal = std::string(18, ' ') + "（計）";

// Runs the import into sheet n and reads the sheet back.
inline std::vector<SheetRow> importedSheet(ImportDb& t, int n = 5) {
  auto hooks = estimator::earthwork::plan_import::importHooks();
  hooks.readFootings = hooks.readFoundationBeams = hooks.readSkimmings = hooks.readContinuous = nullptr;
  EarthworkImport run(t.db, t.prompt, t.folder, "P1", std::move(hooks));
  if (!run.run(SheetKey(n))) return {};
  return t.sheet(n);
}

// A project with storey "1"/"1F" and every plan file present and empty; run() imports it and
// keeps the sheet's rows.
struct ImportedPlan : ImportDb {
  ImportedPlan() {
    quietPlan();
    for (const char* f : {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK006.CSV"}) file(f, {});
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  }
  // The formula of the first row whose memo is `memo`, "(none)" without one.
  std::string formulaAt(const std::string& memo) const {
    for (const auto& r : rows)
      if (r.memo == memo) return r.formula;
    return "(none)";
  }
  std::vector<SheetRow> rows;
};

// The rows after the one whose memo is `from`, up to (without) the first whose memo is `to`.
inline std::vector<SheetRow> block(const std::vector<SheetRow>& rows, const std::string& from, const std::string& to) {
  std::vector<SheetRow> out;
  bool in = false;
  for (const auto& r : rows) {
    if (in && r.memo == to) break;
    if (in) out.push_back(r);
    in = in || r.memo == from;
  }
  return out;
}

inline std::vector<std::string> formulasOf(const std::vector<SheetRow>& rows) {
  std::vector<std::string> f;
  for (const auto& r : rows) f.push_back(r.formula);
  return f;
}

inline std::vector<std::string> memosOf(const std::vector<SheetRow>& rows) {
  std::vector<std::string> m;
  for (const auto& r : rows) m.push_back(r.memo);
  return m;
}

// A plan record of n fields, the given ones (from 0) set.
inline std::string planRecord(std::size_t n, const std::vector<std::pair<std::size_t, std::string>>& set) {
  std::vector<std::string> f(n);
  for (const auto& [i, v] : set) f[i] = v;
  return tabs(f);
}

}  // namespace tests::earthwork_import
