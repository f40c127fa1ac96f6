#pragma once
// 土工事科目, the earthwork subjects the hand take-off sheets are totalled under: a code (a whole
// number other than 0, up to three digits, read in the order of its value), a name and the code
// the fixed-width export writes (Null: the subject code). The same table in the earthwork master
// and in a project. The checks refuse a name without a code, a code that is no number or is 0,
// and a code given twice (7, 07 and 007 are one code); in a project a subject still used by a
// hand take-off sheet cannot go. Saving rewrites the table in one transaction.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

struct SubjectRow {
  std::string code, name, mr7;
};

std::vector<SubjectRow> readSubjects(platform::db::Connection& db);

struct SubjectRefusal {
  std::string text;  // title "入力エラー"
  int row = 0;       // 0-based; the later row of a duplicate
};
std::optional<SubjectRefusal> checkSubjects(const std::vector<SubjectRow>& rows);

// The first hand take-off sheet (1-20) of the project using codes the rows lack: the message
// naming them; none when every used code is listed.
std::optional<std::string> unregisteredSubjects(platform::db::Connection& project, const std::vector<SubjectRow>& rows);

void saveSubjects(platform::db::Connection& db, const std::vector<SubjectRow>& rows);

}  // namespace estimator::masters
