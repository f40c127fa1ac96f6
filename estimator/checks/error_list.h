#pragma once
// The error definitions of the input checks and the writer of their findings.
//
// Definitions live in table エラーＦ of the company's error-definition database
// ("Q80_ＲＣエラーファイル"); a run reads them once, over the project connection with that
// database attached by name. Every finding of every check becomes one row of エラーリスト through
// ErrorListWriter::add, which copies the level and texts of the code's definition into the row.
//
// Definitions that cannot be read fail the run (an error list without levels would let a run
// with input errors calculate). A code without a definition is still written, with an empty level
// and empty texts: it is seen in the list but does not stop the calculation.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::checks {

// The database the definitions are read from.
inline constexpr std::string_view kErrorDefinitionDb = "Q80_ＲＣエラーファイル";

struct ErrorDefinition {
  std::string code;     // エラーNO
  std::string level;    // レベル: "F", "E" or "W"
  std::string columns;  // カラム: the column range on the coding-sheet line
  std::string message;  // メッセージ
  std::string remedy;   // 対処
  std::string item;     // 項目名
};

// The definitions could not be read; the message says why.
class DefinitionLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ErrorDefinitions {
 public:
  ErrorDefinitions() = default;
  explicit ErrorDefinitions(const std::vector<ErrorDefinition>& rows);

  // Reads エラーＦ of the error-definition database, attached to the project connection for the
  // read and detached again. Throws DefinitionLoadError when the database is not there or the
  // table cannot be read.
  static ErrorDefinitions loadFromMaster(platform::db::Connection& project);
  // Reads a table of definitions over a connection (the master itself, or an attached alias as
  // "alias.エラーＦ"), in code order. Throws DefinitionLoadError on any failure.
  static ErrorDefinitions loadTable(platform::db::Connection& db, const std::string& table);

  // The definition of a code, compared exactly (case, width and blanks count); with several
  // rows of one code the first in code order.
  const ErrorDefinition* find(std::string_view code) const;
  std::size_t size() const { return byCode_.size(); }

 private:
  std::map<std::string, ErrorDefinition, std::less<>> byCode_;
};

// The sort group of a coding-sheet category (blanks around ignored): "1" for A5 ... "28" for
// ZA; "" for a category outside the table.
std::string sortGroup(std::string_view category);
// The SEQ of an error row: the value as passed when it is shorter than five characters,
// otherwise its first four characters after trimming blanks.
std::string errorSeq(std::string_view seq);
// The code a finding is written under: "S10020" of category "V1" (a repeated void mark) is
// "V10010"; every other code as passed.
std::string effectiveCode(std::string_view category, std::string_view code);
// The diameter range of a remedy text for international rebar: "6-51" becomes "6-57".
std::string internationalRemedy(std::string text);

// Writes findings into エラーリスト of the project through one prepared insert; every value is
// bound.
class ErrorListWriter {
 public:
  // The writer keeps a reference to the definitions: they must outlive it (a temporary is refused).
  ErrorListWriter(platform::db::Connection& project, const ErrorDefinitions& definitions, bool internationalRebar);
  ErrorListWriter(platform::db::Connection&, ErrorDefinitions&&, bool) = delete;

  // M_WideUse.ErrorList_Add: one row for the category, the record's sequence number and the
  // code.
  void add(std::string_view category, std::string_view seq, std::string_view code);
  // The same with the row's item name (項目名) given: the field a finding of any field names.
  void add(std::string_view category, std::string_view seq, std::string_view code, std::string_view item);
  // Whether a row of this run already holds the category, the sequence number (as a number)
  // and the code.
  bool written(std::string_view category, int seq, std::string_view code) const;
  int count() const { return count_; }

 private:
  const ErrorDefinitions& definitions_;
  bool international_;
  platform::db::Statement insert_;
  std::map<std::string, int, std::less<>> seen_;  // category \t seq number \t code
  int count_ = 0;
};

// The number a SEQ text reads as (digits after blanks), 0 when it is not one.
int seqNumber(std::string_view seq);

}  // namespace estimator::checks
