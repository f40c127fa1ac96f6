#pragma once
// The code-and-name masters: the nine name tables of the names master (rebar, concrete, formwork,
// wire, welding, calculation standards, structure divisions, countries, exterior names), the
// structure master and the use master. Each has a fixed set of codes: a stored row is placed by
// its code (a code outside the set is not shown and is gone after the next save), a code the
// table lacks shows empty names and is written with them. Saving rewrites every table given in
// one transaction, values bound: a failure leaves all of them as they were.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

struct NameColumn {
  enum Kind {
    Fixed,     // shown, never edited (標準名称)
    Text,      // edited, at most maxLength characters
    BarClass,  // 鉄筋区分: "丸鋼" 0, "異形" 1 (anything else 1)
    Tick,      // 軽量: "1" ticked, else "0"
  };
  const char* column;
  const char* caption;
  Kind kind;
  int maxLength = 0;
  bool inBytes = false;  // maxLength counts Shift-JIS bytes: what the column holds
};

struct NameTableDef {
  const char* grid;     // vaSpread1 ...
  const char* heading;  // 鉄筋設定
  const char* table;
  const char* codeColumn;
  bool numericCode;
  std::vector<std::string> codes;  // in row order, as shown ("01" ... for the uses)
  std::vector<NameColumn> columns;
  bool blankAsSpace = false;  // an empty name is stored as one blank (and read back as empty)
  bool trimTrailing = false;  // a name is stored without its trailing blanks
  // A group label for each row, shown left of the codes (the wall and floor meshes); empty: none.
  std::vector<std::string> rowGroups = {};
  // The stored code of a row: the shown one, or its number.
  std::string storedCode(std::size_t row) const;
};

// The nine tables of the names master in the screen's order, which is also the ring Enter runs
// along: vaSpread1 to 6, then the countries (vaSpread8), the structure divisions (vaSpread7) and
// the exterior names (vaSpread9).
const std::vector<NameTableDef>& nameMasterTables();
const NameTableDef& structureMasterTable();  // 構造ﾏｽﾀｰ, codes 1-9
const NameTableDef& useMasterTable();        // 用途ﾏｽﾀｰ, codes 01-99
const NameTableDef& unitMasterTable();       // 単位ﾏｽﾀｰ, keys 1-99

// cells[row][column] of the def's columns, texts as the grid shows them.
using NameRows = std::vector<std::vector<std::string>>;
NameRows readNameTable(platform::db::Connection& db, const NameTableDef& def);

struct NameTableEdit {
  const NameTableDef* def;
  const NameRows* rows;
};
// Saving refuses a name with a character that has no Shift-JIS (CP932) form: the exports and the
// plan editor's files could not take it. The screens ask the same of each cell as it is typed.
struct NameRefusal {
  std::size_t table = 0;   // index into the edits
  std::size_t row = 0;     // index into the def's codes
  std::size_t column = 0;  // index into the def's columns
  std::string message;
};
// The first edited name that cannot be stored, tables in order, rows down, columns across;
// named by the table's heading when there is more than one table.
std::optional<NameRefusal> checkNameTables(const std::vector<NameTableEdit>& edits);
// The refusal of one edited cell's text; nullopt when it can be stored.
std::optional<std::string> nameCellRefusal(const NameTableDef& def, std::size_t row, std::size_t column,
                                           const std::string& text, bool withHeading);
// Refused names (checkNameTables) throw std::invalid_argument with the message; nothing is written.
// A rewrite that failed, naming its table (the transaction is rolled back).
class NameTableWriteError : public std::runtime_error {
 public:
  NameTableWriteError(std::string table, const std::string& why) : std::runtime_error(why), table_(std::move(table)) {}
  const std::string& table() const { return table_; }

 private:
  std::string table_;
};

// Throws NameTableWriteError when a table's rewrite fails; nothing is written then.
void saveNameTables(platform::db::Connection& db, const std::vector<NameTableEdit>& edits);

}  // namespace estimator::masters
