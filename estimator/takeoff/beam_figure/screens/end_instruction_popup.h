#pragma once
// Frm_H3_Sub3: the end-instruction chooser, one panel a choice with its drawn picture; the
// current instruction's panel lit. A click on a panel chooses it, "戻  る" changes nothing.
#include <QDialog>
#include <optional>
#include <string>

#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/takeoff/beam_figure/end_instruction.h"

namespace estimator::takeoff::beam_figure::screens {

class EndInstructionPopUp : public QDialog {
  Q_OBJECT
 public:
  EndInstructionPopUp(int layout, int end, const std::string& current, QWidget* parent = nullptr);

  // The code chosen ("L" ... " "); nullopt after 戻る.
  const std::optional<std::string>& chosen() const { return chosen_; }
  void choose(int option);
  int lit() const { return lit_; }
  const std::vector<EndOption>& options() const { return options_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // While the chooser is up the error list lets it show above.
  shell::codingsheet::ErrorListBehind behind_;
  std::vector<EndOption> options_;
  int lit_ = -1;
  std::optional<std::string> chosen_;
};

}  // namespace estimator::takeoff::beam_figure::screens
