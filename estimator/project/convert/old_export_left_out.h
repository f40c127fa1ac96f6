#pragma once
// What an export to version 3.0, 3.5 or 4.0 could not carry: the values of the project that the
// old layout has no place for (a column the old table lacks, a row its copy leaves out, a table
// that version does not read), told to the user when the export ends, as the drawing viewer
// names what it did not show. The file itself is made as the layout says; this only counts.
//
// A value counts when it would not come back with the file: not Null, not a text of blanks, not
// a number 0, and not the value the upgrade gives that column in an older project's rows (its
// fill, or what it derives from the project's other rows), which a project read back gets again.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "estimator/data/migrations.h"
#include "platform/db/connection.h"

namespace estimator::project::convert {

// One table and column (or whole rows, column "") whose values did not go: how many rows, the
// first rows' keys ("キー 3").
struct LeftOutPlace {
  std::string table;
  std::string column;  // "" when the rows themselves did not go
  std::size_t rows = 0;
  std::vector<std::string> firstKeys;
};

class OldExportLeftOut {
 public:
  static constexpr std::size_t kKeysShown = 3;    // keys named per place
  static constexpr std::size_t kPlacesShown = 20;  // places named in the text

  // A row of the table whose value in the column (or, column "", the row itself) did not go.
  void add(const std::string& table, const std::string& column, const std::string& key);
  // rows more rows of the table that did not go, the first of them with their keys.
  void addRows(const std::string& table, std::size_t rows, const std::vector<std::string>& keys = {});

  bool empty() const { return places_.empty(); }
  const std::vector<LeftOutPlace>& places() const { return places_; }
  // For the end message: "" when everything went, else a heading and a line a place ("「雑拾い」
  // の「真数長さ」 60 行（キー 1、キー 2、キー 3 …）"), at most kPlacesShown of them.
  std::string text() const;

 private:
  LeftOutPlace& place(const std::string& table, const std::string& column);
  std::vector<LeftOutPlace> places_;
};

// Whether a project's value of a column the old table lacks would be lost with the file (the rule
// above). The upgrade's fills of the column are looked up once per column.
class ValueThatDoesNotGo {
 public:
  explicit ValueThatDoesNotGo(platform::db::Connection& project) : project_(project) {}
  bool operator()(const std::string& table, const std::string& column, const platform::db::Value& v);

 private:
  platform::db::Connection& project_;
  std::optional<std::map<std::string, data::AddColumn>> added_;          // the upgrade's, by table and column
  std::map<std::string, std::optional<platform::db::Value>> comesBack_;  // by table and column
};

}  // namespace estimator::project::convert
