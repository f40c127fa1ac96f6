#include "estimator/shell/lookups/setting_numbers.h"

#include <stdexcept>
#include <variant>

#include "estimator/data/schema.h"
#include "estimator/shell/field_text.h"

namespace estimator::shell::lookups {

namespace {

bool holdsNumbers(const data::ColumnDef& c) { return data::valueKindOf(c.declType) != data::ValueKind::Text; }

// A text the readers take for the number it spells: the number and nothing else, blanks about it
// allowed (a group separator would be read as the end of the number).
bool readsAsNumber(const std::string& text) {
  return text.find(',') == std::string::npos && parseNumericText(trimSpaces(text)).has_value();
}

// Which row of several: its primary key, else its text columns (at most two), as stored.
std::string rowNamed(const data::TableDef& def, const platform::db::Rows& rows, std::size_t row) {
  std::vector<std::string> columns = def.primaryKey;
  if (columns.empty())
    for (const auto& c : def.columns)
      if (!holdsNumbers(c) && columns.size() < 2) columns.push_back(c.name);
  std::string named;
  for (const std::string& c : columns) {
    const int at = rows.columnIndex(c);
    if (at < 0) continue;
    named += (named.empty() ? "" : "  ") + c + " " + trimSpaces(platform::db::asText(rows[row][static_cast<std::size_t>(at)]));
  }
  return named.empty() ? named : "（" + named + "）";
}

}  // namespace

const std::vector<std::string>& calculationSettingTables() {
  static const std::vector<std::string> tables = [] {
    std::vector<std::string> t{"計算情報",           "物件概要１",         "物件概要２",       "物件概要３鉄筋",   "物件概要３コンクリート",
                               "物件概要３型枠",     "物件概要３溶接",     "物件概要３ワイヤー", "物件概要３外構", "物件概要３躯体区分",
                               "物件概要４",         "物件概要５",         "物件概要６",       "物件ロス率",       "物件フック１８０",
                               "物件単重",           "オプション",         "部位名称",         "計算書鉄筋名称",   "計算書鉄筋名称２",
                               "階基準"};
    for (const std::string& s : data::standardsTables()) t.push_back(s);
    return t;
  }();
  return tables;
}

void requireNumbers(const platform::db::Rows& rows, std::string_view table) {
  if (rows.empty()) return;
  const auto def = data::tableDefinition(data::templateName(), table);
  if (!def) return;
  for (const auto& column : def->columns) {
    if (!holdsNumbers(column)) continue;
    const int at = rows.columnIndex(column.name);
    if (at < 0) continue;  // a project from before the column
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto* text = std::get_if<std::string>(&rows[r][static_cast<std::size_t>(at)]);
      if (!text || readsAsNumber(*text)) continue;
      throw std::runtime_error(std::string(table) + "の" + column.name + "「" + *text + "」が数値ではありません" +
                               (rows.size() > 1 ? rowNamed(*def, rows, r) : std::string()));
    }
  }
}

}  // namespace estimator::shell::lookups
