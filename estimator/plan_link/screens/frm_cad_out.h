#pragma once
// Frm_CAD_Out: the data set to edit in the plan editor: an existing one from the list (the last
// set or the project's preselected) or a new name. OK checks that the editor is there and the
// new name; the folder is made by the export, not here.
#include <QDialog>
#include <filesystem>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace estimator::plan_link::screens {

class Frm_CAD_Out : public QDialog {
  Q_OBJECT
 public:
  Frm_CAD_Out(std::filesystem::path root, std::filesystem::path editorProgram, const QString& lastDataSet,
              const QString& projectDbName, QWidget* parent = nullptr);

  // Display: 1 and the chosen name (trimmed) after OK, 0 and "" otherwise.
  int result(QString& name) const;

  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option1_0 = nullptr;  // 新しい伏図データを作成する
  QRadioButton* Option1_1 = nullptr;  // 既存の伏図データを編集する
  QLineEdit* txtName = nullptr;
  ui::Grid* vaSpread1 = nullptr;
  QPushButton* cmdDispDate = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

  void headingClick(int column);
  void showDates();
  void ok();
  bool newMode() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setMode(bool newSet);

  std::filesystem::path root_;
  std::filesystem::path editor_;
  bool descending_ = false;
  QString chosen_;
};

}  // namespace estimator::plan_link::screens
