#pragma once
// The window listing the steps of a run, each caption greyed as its step ends. Shown modeless at
// the top-left of the screen beside the progress window. Closing it hides it for the rest of the
// run: the run goes on marking steps in the hidden window.
#include <QStringList>
#include <QWidget>
#include <vector>

#include "platform/progress/step_list.h"

class QLabel;

namespace ui {

class StepsWindow : public QWidget, public platform::progress::StepList {
  Q_OBJECT
 public:
  // Captions in index order, laid out in `rows` rows per column.
  StepsWindow(const QString& title, const QStringList& captions, int rows = 9, QWidget* parent = nullptr);

  void stepDone(int index) override;
  bool isDone(int index) const;
  int count() const { return static_cast<int>(labels_.size()); }
  QLabel* label(int index) const;
  // True once the user closed the window; it is not shown again during the run.
  bool dismissed() const { return dismissed_; }

  // Shows the window at the top-left corner unless the user closed it.
  void showForRun();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<QLabel*> labels_;
  bool dismissed_ = false;
};

}  // namespace ui
