#pragma once
// Small readers of our own schema files: splitting a script into statements and taking a
// CREATE TABLE statement apart into its columns and constraints. They serve the upgrade
// steps (which add a column with the definition the schema file gives it) and the tests
// that compare built databases with the files. They read the schema files' own style only,
// not SQL in general.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::data {

// Statements of a script, split at semicolons outside quotes and comments; comments removed.
std::vector<std::string> splitStatements(std::string_view script);

struct ColumnDef {
  std::string name;        // as written (width not folded)
  std::string declType;    // "varchar(3)", "tinyint", ...
  std::string definition;  // the whole definition after the name ("varchar(3) COLLATE jtext")
  bool notNull = false;
  std::string collation;   // "jtext" or empty
};

struct TableDef {
  std::string name;                  // unquoted
  std::vector<ColumnDef> columns;    // in order
  std::vector<std::string> primaryKey;
  std::vector<std::vector<std::string>> unique;
  std::string statement;             // the CREATE TABLE statement itself
};

// The table a CREATE TABLE statement defines; nothing for any other statement.
std::optional<TableDef> parseCreateTable(std::string_view statement);

// The name (unquoted) of the table a statement as splitStatements gives it creates, as
// parseCreateTable reads it; "" for any other statement. Cheap: no column is read.
std::string createdTableName(std::string_view statement);

// Every table a script creates, in order.
std::vector<TableDef> tablesOf(std::string_view script);

// What a column of a declared type holds: whole numbers (every int type, bit), decimals
// (money, real, float, numeric, decimal) or text (varchar, datetime and anything else).
enum class ValueKind { Integer, Decimal, Text };
ValueKind valueKindOf(std::string_view declType);

// Full-width ASCII folded to half-width and ASCII upper case folded to lower case: names
// that compare equal under this key are one name to the database layer.
std::string nameKey(std::string_view name);

}  // namespace estimator::data
