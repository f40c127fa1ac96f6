#pragma once
// A CSV file as outside readers take it: CP932, CR LF, every field in double quotes, fields joined
// by commas. It is written beside the target and renamed over it only by commit(), so a report
// that fails or is cancelled leaves the old file as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/text/cp932.h"

namespace estimator::output::csv {

// The text with every double quote doubled.
std::string csvQuote(std::string_view text);

// One line of quoted fields; quotes inside a field are doubled.
std::string csvLine(const std::vector<std::string>& fields);

class CsvFile {
 public:
  explicit CsvFile(std::filesystem::path path) : out_(std::move(path)) {}
  void line(const std::vector<std::string>& fields) { out_.writeLine(csvLine(fields)); }
  void emptyLine() { out_.writeLine(""); }
  // The quoted fields and a last field written bare (a unit after a sum).
  void line(const std::vector<std::string>& fields, std::string_view bare) { out_.writeLine(csvLine(fields) + "," + std::string(bare)); }
  void commit() { out_.commit(); }
  const std::filesystem::path& path() const { return out_.path(); }

 private:
  platform::text::Cp932FileWriter out_;
};

// The fields of a query's rows by name, each column's position found once: a name lookup folds
// the name on every call, which a file of many rows would pay per field.
class Fields {
 public:
  platform::db::Value operator()(const platform::db::RowView& r, const char* name);
  platform::db::Value operator()(const platform::db::Rows::Row& r, const char* name) { return (*this)(platform::db::RowView(r), name); }

 private:
  std::vector<std::pair<const char*, int>> positions_;  // the names as the writer gave them
};

// A field's number without the text parse NullToVal makes of it (0 for Null).
double numberOf(const platform::db::Value& v);

// An element name as the CSVs head it: every half- and full-width blank taken out.
std::string withoutBlanks(const std::string& name);

// A number as plain text: its shortest decimal form, at most 15 significant digits, no exponent;
// zero gives "0".
std::string plainNumber(double value);

}  // namespace estimator::output::csv
