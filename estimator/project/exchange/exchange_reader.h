#pragma once
// Reading an exchange text: the tag line, the second line (ignored whatever it holds), then database lines and
// table sections. The reader streams the file a line at a time and hands each part to its
// handler; a line that is not CP932, a type-code line that does not parse, a file that ends
// after a column line, or a row whose field count differs from its column line throws
// ExchangeReadError with the message the user sees ("n行目ﾃﾞｰﾀが不正です．" for a row, n
// counting data rows across sections). An ExchangeReadError a handler throws comes out naming
// the file and the line it was handed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/bad_file.h"

namespace estimator::project::exchange {

// How a failure of the reading is told: a row whose field count is wrong, a row refused (a value
// that does not fit its column, a row the database will not take), or anything else.
enum class ReadFailure { Other, FieldCount, RowRefused };

// Names the file and its line.
class ExchangeReadError : public platform::files::BadFileError {
 public:
  using platform::files::BadFileError::BadFileError;
  ExchangeReadError& as(ReadFailure f) {
    failure = f;
    return *this;
  }
  ReadFailure failure = ReadFailure::Other;
};

class ExchangeHandler {
 public:
  virtual ~ExchangeHandler() = default;
  // A database line: false when its lines are to be skipped up to the next database line (a
  // master not chosen, or none known), unsplit and uncounted.
  virtual bool database(const std::string& name) {
    (void)name;
    return true;
  }
  // A section line: the table is emptied even when no rows follow.
  virtual void table(const std::string& name) = 0;
  // The column names (without their quotes) and type codes of the current section.
  virtual void header(const std::vector<std::string>& columns, const std::vector<int>& codes) = 0;
  // One row's fields (as splitRow gives them), rowNumber counting data rows from 1 over the file.
  virtual void row(std::vector<std::string>& fields, std::uint64_t rowNumber) = 0;
};

// The first line of the file ("" for an empty file). Throws ExchangeReadError when it cannot be
// read or is not CP932.
std::string exchangeTag(const std::filesystem::path& text);

// Reads the whole text after its first two lines. fixRow, when given, may change a row (and the
// section's columns) before its field count is checked.
struct RowFix {
  virtual ~RowFix() = default;
  virtual void apply(const std::string& table, std::vector<std::string>& columns, std::vector<int>& codes,
                     std::vector<std::string>& fields) = 0;
};
// rowRead, when given, is told each data row's number once the row is taken.
void readExchange(const std::filesystem::path& text, ExchangeHandler& handler, RowFix* fixRow = nullptr,
                  const std::function<void(std::uint64_t rows)>& rowRead = {});

// The number of lines of the text (the progress's measure).
std::uint64_t lineCount(const std::filesystem::path& text);

}  // namespace estimator::project::exchange
