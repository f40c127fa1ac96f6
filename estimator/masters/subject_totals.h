#pragma once
// The subject lines of a hand take-off sheet (手拾いNN科目): for each earthwork subject the lines
// the sheet adds to it, each a material name, a grade name, a quantity, a unit and a
// remark, numbered by 連番. The editor keeps a subject's lines by grid row: saving writes the
// rows that hold anything under their row number (so gaps close at the next read), a quantity
// that is no number as 0, the unit cut to its 4 stored bytes. The automatic creation rebuilds
// every subject's lines from the sheet's rows. Each rewrite is one transaction of bound values.
#include <string>
#include <vector>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "platform/db/connection.h"

namespace estimator::masters {

// The empty rows the editor shows after a subject's lines.
inline constexpr int kSubjectSpareRows = 100;
inline constexpr int kSubjectUnitBytes = 4;

struct SubjectLine {
  std::string material, grade, quantity, unit, remark;
  bool empty() const;  // all five texts empty
};

// The project's subjects (土工事科目) in the order of their codes' values: code and name.
struct SubjectChoice {
  long code;
  std::string name;
};
std::vector<SubjectChoice> readSubjectChoices(platform::db::Connection& project);

// The lines of one subject in 連番 order (a quantity as its number's text, Null as empty).
std::vector<SubjectLine> readSubjectLines(platform::db::Connection& project, earthwork::sheets::SheetKey sheet, long subject);

// Replaces the subject's lines by the rows that are not empty, 連番 = the row's number (1-based).
void saveSubjectLines(platform::db::Connection& project, earthwork::sheets::SheetKey sheet, long subject,
                      const std::vector<SubjectLine>& rows);

// "自動作成": the lines of every subject of the sheet replaced by one line for each sheet row with
// a subject, numbered 1, 2 ... over the whole sheet: the heading above it (the nearest memo at or
// above the row that does not begin with a blank) as the material, its own memo without its
// leading blanks as the grade, its line total (0 when none) and its unit.
void createSubjectLines(platform::db::Connection& project, earthwork::sheets::SheetKey sheet);

// The unit master's names for the unit column: the non-blank ones of its first 99 rows.
std::vector<std::string> readUnitNames(platform::db::Connection& unitMaster);

}  // namespace estimator::masters
