#pragma once
// Moving marked projects of one folder to another folder of the DATA tree.
//
// Each project is checked free and held under processing number 101 in one step before it is
// touched, and held while it moves. A file of its name's set standing in the target (a journal
// alone too, nameKeepingFiles), or a register row of its name naming another folder than the one
// it leaves (registeredElsewhere), or none while it is not attached there either, refuses its move
// before any step, and so does another user's run at work on the name in either folder (a killed
// one's record there is settled first, settleTouchedNames; the mark is listed with those in use);
// then: the move's record beside the data file (a "move" PlacingRecord, project_files.h) -->
// detach --> files moved
// (moveProjectFiles: the data file last, a half-done move put back) --> attached from the target
// --> register row names the target (last) --> record removed. The record names the data file it
// moves; another run's record standing at the name after its settling (another user's delete at
// work on it) refuses the project's move, naming who is at work. A failure undoes the project's
// earlier steps, so the project stays whole in its old folder; an undo that fails names the
// project and the repair, and leaves the record. A move killed half-way is finished (its data
// file in the target) or put back from that record by the project list's reading of the old
// folder (settleKilledPlacings) and by the next run on the name. On the server engine the
// catalogue row and the register row name the target in one commit. A mark another user holds when the move starts refuses the whole move; one taken by
// another user while the others move is skipped. Skipped and failed projects are listed in one
// message when the run ends, and the others are moved.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

inline constexpr int kMoveNumber = 101;

struct MoveMarks {
  std::string folder;  // the folder the marks came from ("\" form, ending in "\")
  std::vector<std::string> names;
  bool present() const { return !names.empty(); }
};

struct MoveResult {
  std::vector<std::string> moved, inUse, failed;
  bool refused = false;  // a mark was in use at the start: nothing moved, the marks stay
};

class ProjectMove {
 public:
  explicit ProjectMove(OperationServices services);

  // The checks and the question before a move; false (after the refusal, or Cancel) stops.
  // The caller has refused the root nodes of the tree.
  bool confirm(const MoveMarks& marks, const std::string& target);
  // The move of every mark to target; CurrentFolder is the target afterwards, unless a mark in
  // use refused the move.
  MoveResult run(const MoveMarks& marks, const std::string& target);
  // One project's move (the transfer dialog): held under 101 while it moves, who holds it shown
  // otherwise; the register row gets `date`. CurrentFolder is the target after a move and the
  // source after a failure.
  bool moveProject(const std::string& name, const std::string& from, const std::string& to,
                   std::chrono::year_month_day date);

  StepFailure failAt;

 private:
  bool moveOne(const std::string& name, const std::string& from, const std::string& to);
  bool fails(std::string_view step);

  OperationServices s_;
  // The register's date; none: today. Set only by the transfer dialog's move, which says its
  // failures in its own words.
  std::optional<std::chrono::year_month_day> date_;
  // Set by moveOne of a mark when another user's run is at work on its name: the refusal, which
  // run lists with the marks in use rather than as a move that failed.
  std::string inUse_;
};

}  // namespace estimator::project::operations
