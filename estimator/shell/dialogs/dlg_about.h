#pragma once
// Dlg_About ("ﾊﾞｰｼﾞｮﾝ情報"): the program's title and version. Ctrl+Alt+T shows the keep-alive
// period in seconds (imNumber1) for a maintainer to change; closing the box then sets the
// running timer and stores the period in "DB_ACCESS_LOG.ini" of the local system folder.
// Nothing else ships in it: no maker's notice, no web address.
#include <QDialog>
#include <filesystem>
#include <functional>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace estimator::shell::dialogs {

inline constexpr int kVersionMajor = 8;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 19;

class Dlg_About : public QDialog {
  Q_OBJECT
 public:
  // systemFolder: the local system folder; setPeriod: sets the running keep-alive timer (none
  // when it does not run); onOk: what OK does before closing (the lock row's reset).
  Dlg_About(std::filesystem::path systemFolder, std::function<void(int)> setPeriod, std::function<void()> onOk,
            QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;  // title
  QLabel* Label2 = nullptr;  // version line
  QDoubleSpinBox* imNumber1 = nullptr;
  QPushButton* cmdOK = nullptr;

  // What Ctrl+Alt+T does.
  void showPeriod();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  std::filesystem::path logFile() const;

  std::filesystem::path systemFolder_;
  std::function<void(int)> setPeriod_;
  std::function<void()> onOk_;
  bool periodShown_ = false;
};

}  // namespace estimator::shell::dialogs
