#pragma once
// The build-out standards as the settings screen edits them, in the project or in the
// standard-values master: the column, wall and floor tables' one row (キー 1) and the beam
// table's settings 1 to 4 with the pointer row 0 naming the default. Each save replaces its row
// in one transaction with every value bound, so a failed write leaves the stored row as it was.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::plan_link::import {

enum class StoredForm {
  Left,   // padded with blanks on the right to the width
  Right,  // padded on the left (right-aligned)
  Plain,  // trimmed, unpadded
  Typed,  // as typed
  Code,   // a number (0 when the text is none)
  Zero,   // always 0
  Fixed,  // a constant text
};

struct StandardField {
  const char* column;
  StoredForm form;
  int width = 0;
  const char* from = nullptr;   // written with the value shown for this column instead
  const char* fixed = nullptr;  // Fixed: the text
};

struct StandardTable {
  const char* name;
  std::vector<StandardField> fields;  // in their stored order, キー aside
};
const StandardTable& columnStandard();
const StandardTable& beamStandard();
const StandardTable& wallStandard();
const StandardTable& floorStandard();

// A row as shown: texts as stored (Null empty), codes as their number text (Null empty).
using StandardValues = std::map<std::string, std::string, std::less<>>;

// The row of the key (the first row for the one-row tables); nullopt when there is none.
std::optional<StandardValues> loadStandard(platform::db::Connection& conn, const StandardTable& table, int key = 1);
// Replaces the row of the key (the whole table for the one-row tables) by the values given, each
// written in its field's form. A database error throws, the stored rows unchanged.
void saveStandard(platform::db::Connection& conn, const StandardTable& table, const StandardValues& values, int key = 1);

// The beam setting in force as the pointer row names it (shell::lookups'
// beamBuildoutSettingInForce): a missing pointer row is written naming 1; one that names no
// setting (not a whole number, 0), or one without its row, reads 1 and stays as stored.
int Hari_DefaultSetting(platform::db::Connection& conn);
void Hari_SetDefault(platform::db::Connection& conn, int setting);

}  // namespace estimator::plan_link::import
