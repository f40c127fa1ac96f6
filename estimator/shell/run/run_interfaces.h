#pragma once
// What the calculation run needs from the rest of the program, as small interfaces so that the
// run stays plain C++: the main frame implements RunHost, the project's screen locks implement
// RunLocks, and the tests fake both.
#include <string>

namespace estimator::shell::run {

// The run's lock (number 36 of the project's screen locks).
class RunLocks {
 public:
  virtual ~RunLocks() = default;
  // Checks that no other user holds a lock of the project (Haita_CheckAll) and takes lock 36
  // (Haita_Set), as one step so that no screen can open between the two. False when refused,
  // with the refusal text; an empty text when the check failed on a database error it has
  // already shown.
  virtual bool takeRunLock(std::string& refusal) = 0;
  // Haita_Clear of 36.
  virtual void releaseRunLock() = 0;
};

// The main frame's part of the run.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // The check scope window (switch mode): 1 "全チェック + 計算", 2 "リストチェック", 3 "雑チェック",
  // 4 "リスト + 雑チェック", 0 cancelled.
  virtual int chooseCheckScope() = 0;
  // Stamps the project's register row with the current folder and today's date
  // (DataTbl_TouchOpen). A register out of reach is the host's to say (a plain box); the run
  // goes on without the stamp.
  virtual void touchRegister() = 0;
  // The menu and button enabling of the main frame; the run passes "ZZ" with 1 at its start and
  // with 0 at its end.
  virtual void BtnEnabledCTL(const std::string& code, int flag) = 0;
  // The hourglass pointer on (true) or the default pointer back (false).
  virtual void setBusy(bool busy) = 0;
  // The step list window: shown at the start, a label greyed by index as its step is done,
  // closed at the end.
  virtual void runTimeOpen() = 0;
  virtual void runTimeGrey(int label) = 0;
  virtual void runTimeClose() = 0;
  // Lets pending window events through (paint; the cancel button).
  virtual void processEvents() = 0;
  // The print command, offered when the run ends.
  virtual void printResults() = 0;
  // False while the program has no print screen: the run then ends with its closing message
  // alone instead of offering a print it cannot start.
  virtual bool canPrint() const { return true; }
};

}  // namespace estimator::shell::run
