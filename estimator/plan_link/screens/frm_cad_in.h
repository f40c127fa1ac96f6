#pragma once
// Frm_CAD_In: the plan data-set chooser. Lists the data sets of the plan data root, sorts them
// by a heading click (alternating), shows their dates on "日付表示" and returns the chosen name;
// it changes nothing itself.
#include <QDialog>
#include <filesystem>

class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::plan_link::screens {

class Frm_CAD_In : public QDialog {
  Q_OBJECT
 public:
  Frm_CAD_In(std::filesystem::path root, int mode, const QString& lastDataSet, const QString& projectDbName,
             QWidget* parent = nullptr);

  // Display: 1 and the chosen name after OK, 0 and "" otherwise.
  int result(QString& name) const;
  QString chosen() const { return chosen_; }

  ui::Grid* vaSpread1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* cmdDispDate = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

  void headingClick(int column);
  void showDates();
  void ok();

 private:
  std::filesystem::path root_;
  int mode_;
  bool descending_ = false;
  QString chosen_;
};

}  // namespace estimator::plan_link::screens
