#pragma once
// What goes from the take-off tables before an import: per element all its rows, its rows that
// are not protected, or the rows not ticked in a preview of what is there. The figure sheets'
// elements preview their lines through the sheets' work tables (split on loading, rebuilt from
// what is left after the deletion, emptied when the preview is dropped).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimator/takeoff/figure/work_tables.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::plan_import {

struct PreviewRow {
  std::vector<std::string> cells;  // the columns shown after the tick and the row number
  std::int64_t firstKey = 0, lastKey = 0;  // Key1 of a line, else the キー range it stands for
  std::string table;                       // the take-off table of a two-table element
  bool keep = false;
};

struct ClearingElement {
  int flag;
  int floorDest;  // the floor rows: 0 one by one, 1 slab data; -1 any
  const char* heading;
  std::vector<const char*> tables;  // in the order they are cleared
  const figure::FigureTables* (*figure)();  // null: no work tables
  std::vector<const char*> columns;  // the preview's columns (a "+" joins two fields)
  const char* noData;
  std::vector<const char*> deleting;  // the status while each of `tables` is cleared
  // Why the element's rows cannot be split for a preview now (柱: a range row that cannot be
  // expanded); null or nullopt: they can.
  std::optional<std::string> (*previewRefusal)(platform::db::Connection&) = nullptr;
};
const std::vector<ClearingElement>& clearingElements();
const ClearingElement& clearingElement(int flag, int floorDest);

enum class ClearMode { All, KeepProtected, KeepTicked };

// What a deletion tells while it runs: the table it clears, and how many of a preview's rows it
// has gone through.
class ClearingProgress {
 public:
  virtual ~ClearingProgress() = default;
  virtual void deleting(const std::string& status) = 0;
  virtual void rows(int done, int total) = 0;
};

// The preview of an element's rows (its work tables split when it has them).
std::vector<PreviewRow> loadPreview(platform::db::Connection& conn, const ClearingElement& e);
std::vector<std::string> previewHeadings(const ClearingElement& e);

// Deletes what is to go; KeepTicked deletes the unticked rows of `preview`, nothing when it has
// none. A figure element's take-off table is then rebuilt from the work tables.
void clearElement(platform::db::Connection& conn, const ClearingElement& e, ClearMode mode, const std::vector<PreviewRow>& preview = {},
                  ClearingProgress* progress = nullptr);

// Empties a loaded preview's work tables, leaving the take-off table as it was.
void discardPreview(platform::db::Connection& conn, const ClearingElement& e);

// The tick buttons: from the active row up (down) to the first row already ticked.
void tickUp(std::vector<PreviewRow>& rows, int active);
void tickDown(std::vector<PreviewRow>& rows, int active);

}  // namespace estimator::takeoff::plan_import
