#pragma once
// The four work tables the earthwork import fills from the plan editor's files "DK001.CSV"
// (footings), "DK002.CSV" (foundation beams), "DK003.CSV" (skimmings) and "DK006.CSV"
// (continuous footings), and the reading rules they share.
//
// Each file is described by a table of columns: for every column of the work table, where a
// member line (field 0 exactly "0") and a piece line take its value from, and how the field is
// converted. Fields count from 0, as the plan editor writes them. A table's computed columns
// are worked out after the line's fields, on the values already converted.
//
// A line that fails anywhere (a field past the end, a strict number that is not one, an
// integer out of 16-bit range, a text wider than its column, bytes that are not CP932, a line
// over 64 KiB, a member-length line that is not a member line) is left out whole: no row, no
// key. Every file's rejected lines are shown together in one box at its end.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "platform/db/value.h"

namespace estimator::earthwork::plan_import {

// How a field becomes a column value.
enum class Conv : unsigned char {
  Text,              // the field as it stands, blanks added on the right up to the width
  MarkOrNone,        // Text, but a field reading "無" once trimmed is width blanks
  MetresStrict,      // a decimal number (mm), four decimals half to even, in metres
  MetresStrictOrZero,  // MetresStrict, an empty field 0
  MetresLenient,     // the leading number (mm) in metres
  MetresRounded,     // the leading number four decimals half to even, in metres
  NumberStrict,      // a decimal number, four decimals
  NumberLenient,     // the leading number, four decimals
  NumberUnrounded,   // the leading number as it is (a double)
  IntegerLenient,    // the leading number to the nearest integer, halves to even; 16-bit
  FirstCharNumber,   // the number of the field's first character ("" or a blank: 0)
  Zero,              // 0, no field read
  Blanks,            // width blanks, no field read
  Empty,             // "", no field read
  Computed,          // set by the table's computed rules (0 until then)
};

struct Source {
  int field = -1;  // -1: no field
  Conv conv = Conv::Zero;
  int width = 0;   // of Blanks, when not the column's width
};

struct ColumnRule {
  std::string_view column;
  Source member, piece;
  int width = 0;  // characters of a text column
};

class WorkRow;

struct WorkTableLayout {
  std::string_view file, table;
  std::size_t memberFields = 0, pieceFields = 0;  // pieceFields 0: member lines only
  std::vector<ColumnRule> columns;
  // The computed columns of a member line; a failure throws FieldFailure.
  void (*compute)(EarthworkImport&, WorkRow&) = nullptr;
};

// A line being converted: its fields and the values of the layout's columns so far.
class WorkRow {
 public:
  WorkRow(const WorkTableLayout& layout, const std::vector<std::string>& fields);
  const std::vector<std::string>& fields() const { return fields_; }
  platform::db::Value& operator[](std::string_view column);
  // A numeric column's value (0 when it holds none).
  double number(std::string_view column);
  std::string text(std::string_view column);
  void setMetres(std::string_view column, double metres);  // stored with four decimals
  // A field converted as a member line's column would be (rules read a field by itself).
  platform::db::Value convert(int field, Conv conv, std::string_view column, int width = 0) const;
  std::vector<platform::db::Value>& values() { return values_; }

 private:
  const WorkTableLayout& layout_;
  const std::vector<std::string>& fields_;
  std::vector<platform::db::Value> values_;
};

// The four layouts, by file.
const WorkTableLayout& footingLayout();      // DK001.CSV → 土工事基礎ＣＳＶ
const WorkTableLayout& beamLayout();         // DK002.CSV → 土工事基礎梁ＣＳＶ
const WorkTableLayout& skimmingLayout();     // DK003.CSV → 土工事すきとりＣＳＶ
const WorkTableLayout& continuousLayout();   // DK006.CSV → 土工事連続基礎ＣＳＶ

// Empties the layout's table, then stores the file's good lines with keys 1, 2, … (inside the
// run's transaction; a file that cannot be read to its end keeps none of its rows). A missing
// file: its message, the save notice. A line of another field count: a plain box "… TAB数不正"
// of its own; the other lines left out are named together in one box. Returns the number of
// rows stored.
std::size_t readWorkTable(EarthworkImport& run, const WorkTableLayout& layout);

// The four readers by their files.
inline std::size_t DK_ReadDK001(EarthworkImport& run) { return readWorkTable(run, footingLayout()); }
inline std::size_t DK_ReadDK002(EarthworkImport& run) { return readWorkTable(run, beamLayout()); }
inline std::size_t DK_ReadDK003(EarthworkImport& run) { return readWorkTable(run, skimmingLayout()); }
inline std::size_t DK_ReadDK006(EarthworkImport& run) { return readWorkTable(run, continuousLayout()); }

// The box of a file's rejected lines: the first 20 entries, then "ほか n 件".
std::string gatheredNotice(const std::vector<std::string>& entries);

// A line of a plan file split at its tabs (fields from 0), numbered from 1.
struct PlanLine {
  std::size_t number = 0;
  std::vector<std::string> fields;
};
// The lines of a plan file by the same rules (CP932 line by line, the line bound); blank lines
// passed over; a line over the bound or not CP932 gets an entry "file n行目: …" in notices.
// Throws std::runtime_error when the file cannot be read.
std::vector<PlanLine> readPlanLines(const std::filesystem::path& path, std::string_view file,
                                    std::vector<std::string>& notices);

// The strict number rule: blanks around, a sign, digits with one optional point; nothing else
// (no exponent, no "inf" or "nan", no locale). None for any other text.
std::optional<double> strictNumber(std::string_view s);

// A plan member id: a whole number once trimmed; none for any other text.
std::optional<long long> planRecordId(std::string_view text);
// Field i (from 0) of a record, "" past its end.
const std::string& recordField(const std::vector<std::string>& record, std::size_t i);

// The plan records of one kind by member id, the first record of an id kept; built once per
// step, so a look-up does not grow with the file.
class PlanRecordIndex {
 public:
  explicit PlanRecordIndex(const std::vector<std::vector<std::string>>& records);
  const std::vector<std::string>* find(std::string_view id) const;
  // The same, or none after the stop box of the missing record (title "ｴﾗｰﾒｯｾｰｼﾞ").
  const std::vector<std::string>* findOrTell(EarthworkImport& run, std::string_view id, const char* missing) const;

 private:
  std::map<long long, const std::vector<std::string>*> byId_;
};

// Fields of a line split at its tabs.
std::vector<std::string> splitTabs(const std::string& line);

// The hooks of the four readers (the other slots untouched).
void addWorkTableReaders(Hooks& hooks);

}  // namespace estimator::earthwork::plan_import
