/*
 * Reads, checks and saves the subject table, with codes held as text and compared by value. Both
 * checks and the save stop at the last row that holds anything, so trailing blank rows of a grid
 * are neither refused nor stored. The checks only report and saveSubjects does not call them, so a
 * caller has to run them first.
 */
#include "estimator/masters/earthwork_subjects.h"

#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::masters {

using platform::db::Value;

namespace {

// The value of a code made only of ASCII digits after trimming; a blank, a sign or any other
// character gives none. At most nine digits are let through, so stol cannot overflow even a 32-bit
// long.
std::optional<long> subjectNumber(const std::string& text) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty() || t.size() > 9) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stol(t);
}

// The rows up to the last one that holds anything.
std::size_t usedRows(const std::vector<SubjectRow>& rows) {
  std::size_t n = rows.size();
  while (n > 0 && shell::trimSpaces(rows[n - 1].code).empty() && shell::trimSpaces(rows[n - 1].name).empty() &&
         shell::trimSpaces(rows[n - 1].mr7).empty())
    --n;
  return n;
}

}  // namespace

std::vector<SubjectRow> readSubjects(platform::db::Connection& db) {
  std::vector<SubjectRow> rows;
  for (const auto r : db.query("SELECT 科目コード, 科目名称, MR7用科目コード FROM 土工事科目 ORDER BY CAST(科目コード AS INT)"))
    rows.push_back({platform::db::asText(r[0]), platform::db::asText(r[1]), platform::db::asText(r[2])});
  return rows;
}

std::optional<SubjectRefusal> checkSubjects(const std::vector<SubjectRow>& rows) {
  const std::size_t n = usedRows(rows);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string code = shell::trimSpaces(rows[i].code);
    if (code.empty()) {
      // A row with neither code nor name is passed over, even if it holds an mr7 code.
      if (!shell::trimSpaces(rows[i].name).empty()) return SubjectRefusal{"科目コードを入力してください．", int(i)};
      continue;
    }
    const auto v = subjectNumber(code);
    if (!v) return SubjectRefusal{"コードに数値を入力してください", int(i)};
    if (*v == 0) return SubjectRefusal{"コードに０以外の数値を入力してください", int(i)};
  }
  // Reached only when every code given is a number other than 0, so a row without a value here is
  // one without a code, and it is left out of the comparison.
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t i = j + 1; i < n; ++i) {
      const auto a = subjectNumber(rows[j].code), b = subjectNumber(rows[i].code);
      if (a && b && *a == *b) return SubjectRefusal{"コードが重複しています\n科目コード：" + shell::trimSpaces(rows[j].code), int(i)};
    }
  return std::nullopt;
}

std::optional<std::string> unregisteredSubjects(platform::db::Connection& project, const std::vector<SubjectRow>& rows) {
  std::vector<long> listed;
  for (std::size_t i = 0; i < usedRows(rows); ++i)
    if (const auto v = subjectNumber(rows[i].code)) listed.push_back(*v);
  for (int sheet = 1; sheet <= 20; ++sheet) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%02d", sheet);
    // Sheet 3 is looked up as 手拾い０３, with full-width digits.
    const std::string table = "手拾い" + platform::text::toFullWidth(digits);
    if (!project.tableExists(table)) continue;
    std::string missing;
    // Code 0 is left out, and the grouping names each missing code once.
    for (const auto r : project.query("SELECT 科目コード FROM " + table + " WHERE 科目コード <> 0 GROUP BY 科目コード")) {
      const long code = long(platform::db::asInt(r[0]));
      if (std::find(listed.begin(), listed.end(), code) == listed.end()) missing += "\n科目コード：" + std::to_string(code);
    }
    // Stops at the first sheet with missing codes, so the message does not cover later sheets.
    if (!missing.empty()) return "土工事汎用拾いで使用している以下の科目コードが未登録です。" + missing;
  }
  return std::nullopt;
}

void saveSubjects(platform::db::Connection& db, const std::vector<SubjectRow>& rows) {
  auto tx = db.begin(platform::db::TxMode::Immediate);
  db.exec("DELETE FROM 土工事科目");
  auto insert = db.prepare("INSERT INTO 土工事科目 (科目コード, 科目名称, MR7用科目コード) VALUES (?1, ?2, ?3)");
  for (std::size_t i = 0; i < usedRows(rows); ++i) {
    const SubjectRow& r = rows[i];
    // A row without a code is not stored; checkSubjects refuses such a row beforehand if it has a
    // name.
    if (shell::trimSpaces(r.code).empty()) continue;
    insert.executeWith(std::vector<Value>{Value{shell::trimSpaces(r.code)}, Value{r.name},
                                          shell::trimSpaces(r.mr7).empty() ? Value{} : Value{shell::trimSpaces(r.mr7)}});
  }
  tx.commit();
}

}  // namespace estimator::masters
