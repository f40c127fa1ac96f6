#pragma once
// dlg_OutMrd ("MERIDAN標準TXT出力"): the cost-estimating text file of a project, in version 2 or 7,
// with the rounding of formwork and wire-mesh quantities, rebar with loss or net, the exterior
// works, and the version 7 account codes. The folder, the codes and the version last written are
// kept in the workstation's settings file. The dialog closes after an export.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "estimator/output/meridan/export_run.h"

namespace estimator::output::meridan::screens {

struct MeridanDialogContext {
  std::string projectFileName;
  std::function<platform::db::Connection()> openProject;  // a connection of the dialog's own
  std::function<platform::db::Connection()> openNameMaster;  // for the stock-length totals' concrete names
  std::filesystem::path iniFile;                           // sections MRTXTOUT and MERIDAN7
  std::filesystem::path dataFolder;                        // where a bare file name goes
};

class dlg_OutMrd : public QDialog {
  Q_OBJECT
 public:
  explicit dlg_OutMrd(MeridanDialogContext context, QWidget* parent = nullptr);

  void write();  // OK
  ExportOptions options() const;
  Version version() const { return optOutVer[1]->isChecked() ? Version::V7 : Version::V2; }

  QLineEdit* imText1 = nullptr;
  QLineEdit* imText2 = nullptr;
  QComboBox* Combo1 = nullptr;  // formwork rounding
  QComboBox* Combo2 = nullptr;  // wire-mesh rounding
  QComboBox* Combo3 = nullptr;  // hand take-off sheet whose accounts are added, blank none
  std::array<QRadioButton*, 2> Option1{};    // ロス込み, ＮＥＴ
  std::array<QRadioButton*, 2> optOutVer{};  // Ver.2, Ver.7
  QCheckBox* Check1 = nullptr;  // stock-length totals
  QCheckBox* Check2 = nullptr;  // exterior works
  std::array<QLineEdit*, 4> imNumber1{};  // building, concrete, formwork, rebar codes
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

 protected:
  void done(int result) override;

 private:
  void versionChosen();
  MeridanDialogContext ctx_;
};

}  // namespace estimator::output::meridan::screens
