#pragma once
// Frm_Repair_Msg ("実行中"): the box the file operations show while they copy files. The caller
// sets the caption and the two lines, shows it without waiting and closes it when done. It
// shows a moving bar instead of the copying animation; its lines are all it has to say.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

namespace estimator::shell::dialogs {

class Frm_Repair_Msg : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Repair_Msg(QWidget* parent = nullptr);

  // Caption, Label1 and Label2 at once, then shown and painted before the caller's work goes on.
  void showWork(const QString& caption, const QString& line1, const QString& line2);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;  // room for forty full-width characters
  QProgressBar* Animation1 = nullptr;
};

}  // namespace estimator::shell::dialogs
