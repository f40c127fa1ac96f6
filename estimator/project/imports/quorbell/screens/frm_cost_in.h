#pragma once
// Frm_CostIn "Quorbell取込": which lists to take from a Quorbell section-list file (柱, 梁) and,
// for each, whether its rows stay or are cleared first; 実行 asks, imports in one transaction and
// closes.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "estimator/project/imports/quorbell/quorbell_import.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace estimator::project::imports::quorbell::screens {

inline constexpr int kQuorbellLock = 54;

class Frm_CostIn : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_CostIn(platform::db::Connection& project, QWidget* parent = nullptr);

  // Keeps the path, shows it in the caption and shows the screen modally.
  void Display(const QString& path);
  // 実行: true when the import ran (the screen then closes).
  bool Command1_Click();
  // The options of the ticks and option buttons.
  QuorbellOptions options() const;
  const QString& path() const { return path_; }

  QLabel* Label3;
  QCheckBox *chkHasira, *chkHari;   // Check1(1), Check1(2)
  QGroupBox *frmHasira, *frmHari;   // Frame1(1), Frame1(2)
  QRadioButton* OptionHasira[2];
  QRadioButton* OptionHari[2];
  QPushButton *Command1, *Command2;

 private:
  platform::db::Connection& project_;
  QString path_;
};

// Registers "mnu_QuorbellIn": the job's lock check and lock 54 in one step, the file (its
// dialog opened on the program's drive, `programDrive`; where that gives no folder, on the
// folder last chosen), the screen; the lock given back however the screen closes.
void registerScreens(project::screens::OpenerRegistry& openers,
                     std::function<std::filesystem::path()> programDrive = {});

}  // namespace estimator::project::imports::quorbell::screens
