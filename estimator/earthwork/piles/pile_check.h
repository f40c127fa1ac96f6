#pragma once
// The check of the pile list and the pile take-off before a pile sheet is made, its error rows
// (杭エラーリスト) and the renumbering of both tables' ＳＥＱ, so the pile error list can jump to
// the row. Any finding stops the sheet, whatever its level.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/earthwork/piles/pile_input.h"

namespace estimator::earthwork::piles {

inline constexpr const char* kInternationalRemedy = "6-57 の径を入力";

struct PileFinding {
  std::string code;  // "P10010" …
  int position = 0;  // the row's position in キー order of its table
  bool operator==(const PileFinding&) const = default;
};

// Checks every pile record and take-off line (setting the lines' list positions). Findings in
// record order, each record's in the order of its rules.
std::vector<PileFinding> checkPileInput(PileInput& in);

// Whether the text is a positive number / a length or multiple of the bar diameter ("35D").
bool positiveNumber(std::string_view s);
bool lengthOrMultiple(std::string_view s);

// Whether the code is one of a bar diameter (its remedy names the international sizes).
bool diameterCode(std::string_view code);

// Kui_ErrWrite: one row of 杭エラーリスト for a finding, from its definition (empty texts when
// the code has none); an international project's diameter findings read the international
// remedy.
void Kui_ErrWrite(platform::db::Connection& project, const PileInput& in, const PileFinding& finding);
// Kui_SeqSet: ＳＥＱ of the row of the table (杭リスト or 杭拾い) whose キー is n becomes n.
void Kui_SeqSet(platform::db::Connection& project, std::string_view table, int n);

// The check's whole write in one transaction: the table of findings emptied, one row per
// finding, and ＳＥＱ renumbered in both tables. The findings.
std::vector<PileFinding> writePileCheck(platform::db::Connection& project, PileInput& in);

}  // namespace estimator::earthwork::piles
