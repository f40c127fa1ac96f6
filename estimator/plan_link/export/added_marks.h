#pragma once
// The marks the user added in the plan editor ("追加リスト.csv" of the set) as new, mostly blank
// rows of their section lists: mark, floor and main sizes; every other column blank at its width.
//
// Every line is read first; the good ones are inserted in one transaction with bound values, so
// a bad line neither stops the lines after it nor leaves half a file in the lists. A line too
// short for its kind or not CP932 is named; a kind without a list is passed over.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_export {

struct AddedMarks {
  int inserted = 0;
  std::vector<int> badLines;  // 1-based, blank lines counted
  bool dbFailed = false;
};

// Reads the set's added-marks file (a missing file, or a missing set, adds nothing and says
// nothing) and shows one message naming every bad line, or the database error after the
// rollback. The set is read as one save of it whole (platform/files/set_reading.h): a set being
// written, or with a link in it, adds nothing and is said; rows added from a reading another save
// came into are rolled back and the file read again.
AddedMarks TuikaList_Read(platform::db::Connection& conn, const std::filesystem::path& setFolder, shell::UserPrompt& prompt);

// The fixed-width texts of one line's fields.
std::string markText(std::string_view s);                 // first 8 bytes, left-aligned
std::string floorText(std::string_view s);                // "F ", "R ", else right-aligned in 2
std::string sizeText(std::string_view s, int width);      // first width bytes, right-aligned

}  // namespace estimator::plan_link::plan_export
