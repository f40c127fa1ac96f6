#pragma once
// The error list's jump into an input screen: the SEQ of the line to go to, which the opener
// hands to the screen it shows (OpenRequest::seek) or the jump to the screen already open.
#include <functional>
#include <string>

namespace estimator::project::screens {

struct SeqSeek {
  std::string seq;  // trimmed digits; a screen without that line stays where it is
  // The field the error row names, for a screen that can go to it on the line: its item
  // (項目名, the table column) and its column range on the coding-sheet line (カラム, "7-11");
  // empty: the line alone.
  std::string item = {};
  std::string columns = {};
  // A list whose detail dialog is open keeps its line unless this allows moving under it.
  bool detailMayBeOpen = false;
  // Asked by the opener once the lock is taken, before the form is chosen (the switch to
  // detailed mode); false: the lock goes back and nothing opens.
  std::function<bool()> confirm = {};
  // The opener's detailed screens even in simple mode (the take-offs simple mode has no seek on).
  bool detailedScreens = false;
  // False: a screen already open is brought forward but keeps its line (simple mode cannot
  // show the field the jump would go to).
  bool seekOpenScreen = true;
  // Set: the screen's name in a lock refusal, which then names every holder as editing a screen
  // (the list's own name for the screen, a job by its name, the standards change as the project
  // data's) instead of the menu command's wording.
  std::string refusalName = {};
};

// A screen that can go to the line of a SEQ. False: it did not move.
class SeqTarget {
 public:
  virtual ~SeqTarget() = default;
  virtual bool seekSeq(const SeqSeek& seek) = 0;
};

// What a jump came to.
enum class JumpResult {
  Moved,     // the screen is open (opened or found) and was asked to seek
  Refused,   // the opener refused (a lock held, a load that failed) and has said why
  NotBuilt,  // the program has no screen behind that opener
};

}  // namespace estimator::project::screens
