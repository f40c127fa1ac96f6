/*
 * Turns one master value into what a project column stores, by the column's class. Number alone
 * refuses a value: its Null check precedes the read as text, so the error can name the table and
 * column.
 */
#include "estimator/project/standards_copy/conversions.h"

#include "estimator/shell/field_text.h"

namespace estimator::project::standards_copy {

using platform::db::Value;

Value convert(const Value& master, Conv conv, std::string_view table, std::string_view column) {
  switch (conv) {
    case Conv::Number:
      if (platform::db::isNull(master))
        throw CopyError("マスターの「" + std::string(table) + "」の「" + std::string(column) +
                        "」が Null です。数値を入力してください。");
      return shell::Num_Str(platform::db::asText(master));
    case Conv::Text: return shell::Blank_Sp(master);
    case Conv::TextIfNull: return shell::Null_Sp(master);
    case Conv::AsStored: return master;
  }
  return master;
}

}  // namespace estimator::project::standards_copy
