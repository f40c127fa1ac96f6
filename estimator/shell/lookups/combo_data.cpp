/*
 * Supplies the entries of code combos and translates between a displayed entry and its stored
 * code. ComboPairs answers from the pairs of its last load() and finds nothing before one. The
 * free functions keep no state: they read their table on each call or search the list they are
 * given.
 */
#include "estimator/shell/lookups/combo_data.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::shell::lookups {

using platform::db::Connection;

void ComboPairs::load(Connection& project) {
  std::vector<Pair> loaded;
  for (const CodeRow& r : readCodeTable(project, CodeTable::Formworks, CodeChoice::Selected)) {
    const std::string code = r.codeText();
    loaded.push_back({code + ":" + r.nameText(), code});
  }
  // Replaced only once all rows are read, so an exception during the reading leaves the earlier
  // pairs in place.
  pairs_ = std::move(loaded);
}

std::string ComboPairs::Combo_TextGet(std::string_view text) const {
  for (const auto& p : pairs_)
    if (p.text == text) return p.code;
  return "";
}

std::string ComboPairs::Combo_CodeGet(std::string_view code) const {
  for (const auto& p : pairs_)
    if (p.code == code) return p.text;
  return " ";
}

std::vector<std::string> ComboPairs::texts() const {
  std::vector<std::string> out;
  for (const auto& p : pairs_) out.push_back(p.text);
  return out;
}

std::optional<std::size_t> Combo_CodeIndex(const std::vector<std::string>& entries, std::string_view code) {
  // Both sides are trimmed, so the stored code "1" finds the entry "1  name". An empty code
  // selects a blank entry, such as the one Gaikou_ComboEntries can put first.
  const std::string wanted = trimSpaces(code);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (trimSpaces(leftChars(entries[i], 2)) == wanted) return i;
  return std::nullopt;
}

std::vector<std::string> Gaikou_ComboEntries(Connection& project, bool blankFirst) {
  std::vector<std::string> out;
  if (blankFirst) out.emplace_back(" ");
  for (const CodeRow& r : readCodeTable(project, CodeTable::Exteriors)) {
    std::string code = r.codeText();
    // Pads but does not cut, so a one-character code fills the two characters that Combo_CodeIndex
    // compares, while a longer code stays whole.
    for (std::size_t n = charCount(code); n < 2; ++n) code += ' ';
    out.push_back(code + " " + r.nameText());
  }
  return out;
}

std::vector<std::string> Kuni_ComboEntries(Connection& conn) {
  std::vector<std::string> out;
  const std::string sql =
      "SELECT 国コード, 国名称 FROM \"" + std::string(kNameMasterDb) + "\".国名称 ORDER BY 国コード";
  for (const auto row : conn.query(sql)) out.push_back(platform::db::asText(row[1]));
  return out;
}

}  // namespace estimator::shell::lookups
