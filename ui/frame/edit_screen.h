#pragma once
// A screen that keeps its edits on the screen and writes them when it closes.
//
// Closing (its close button, the close box): nothing to write when the load failed or the
// screen holds nothing to write. Else its checks; a refusal is shown by the check (or through
// refuse()) and the screen stays open. Then its write, one transaction; a failure is shown and
// the screen stays open with its edits, the data as it was (or, for a screen that says so,
// closes: one modal over the program that a write failing for good would leave no way out of).
// A screen kept once is not kept again: a later close tries the write again and, when it fails
// again (said again), lets the screen go, the data as it was, so a database that stays broken
// never traps the screen, its lock or the frame's close.
#include <QString>
#include <exception>

#include "ui/frame/screen.h"

namespace ui {

class EditScreen : public Screen {
  Q_OBJECT
 public:
  using Screen::Screen;

  // The checks and the write as the close runs them; false when refused or failed (shown).
  bool checkAndWrite();

 protected:
  // A refused input: the message, the box that gets the focus, the title and icon.
  struct Refusal {
    QString message;
    QWidget* field = nullptr;
    QString title = {};     // "入力エラー" when empty
    bool critical = true;   // the critical icon, not the exclamation
  };

  // Whether the screen has something to write (its master open, its OK pressed).
  virtual bool holdsEdits() const { return true; }
  // The checks in their order; false after the first refusal has been shown.
  virtual bool checkEdits() { return true; }
  // Writes the edits in one transaction; throws on failure.
  virtual void writeEdits() = 0;
  // The title a failed write is shown under, and its text (the error's own by default).
  virtual QString writeFailureTitle(const std::exception& e) const;
  virtual QString writeFailureText(const std::exception& e) const;
  // Whether a close whose write failed keeps the screen (with its edits) or lets it close.
  virtual bool keepsTheScreenAfterAFailedWrite() const { return true; }

  // Shows a refusal and puts the focus on its field.
  static void refuse(const Refusal& refusal);

  bool queryClose(CloseReason reason) override;

 private:
  // The write; false when it failed (shown).
  bool writeShown();

  bool keptAfterAFailedWrite_ = false;
};

}  // namespace ui
