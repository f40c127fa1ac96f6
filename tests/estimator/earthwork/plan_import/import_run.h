#pragma once
// A whole import run into a sheet with every built routine but the four work-table readers (the
// tests fill the work tables by hand), and the rows of one block read back from the sheet.
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"

namespace tests::earthwork_import {

// Runs the import into sheet n and reads the sheet back.
inline std::vector<SheetRow> importedSheet(ImportDb& t, int n = 5) {
  auto hooks = estimator::earthwork::plan_import::importHooks();
  hooks.readFootings = hooks.readFoundationBeams = hooks.readSkimmings = hooks.readContinuous = nullptr;
  EarthworkImport run(t.db, t.prompt, t.folder, "P1", std::move(hooks));
  if (!run.run(SheetKey(n))) return {};
  return t.sheet(n);
}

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
