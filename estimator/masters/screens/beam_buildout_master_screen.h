#pragma once
// "梁フカシ条件設定" (Form_M02): the company's beam build-out standard (the setting of キー 1 of
// 梁フカシ基準 in the standard-values master), a modal dialog behind ﾒﾝﾃﾅﾝｽ → "梁フカシ条件ﾏｽﾀｰ".
// OK checks the inputs (the first failure shown, its box focused, nothing written), then writes
// the row in one transaction and closes; a failed write is shown and keeps the dialog and its
// inputs. ｷｬﾝｾﾙ and the close box write nothing.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string>
#include <vector>

#include "estimator/masters/beam_buildout_master.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/screen.h"

namespace estimator::masters::screens {

class BeamBuildOutMasterScreen : public ui::Screen {
  Q_OBJECT
 public:
  explicit BeamBuildOutMasterScreen(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~BeamBuildOutMasterScreen() override;

  // OK: true when written (the dialog then closes).
  bool ok();
  takeoff::buildout::HukashiSetting inputs() const;
  void showSetting(const takeoff::buildout::HukashiSetting& setting);
  // The box, option button or check box of a column (option: its button `index`).
  QLineEdit* box(const std::string& column) const;
  QRadioButton* option(const std::string& column, int index) const;
  QCheckBox* check(const std::string& column) const;

  QLabel* Label20 = nullptr;        // repeats the beam width W
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // ｷｬﾝｾﾙ

 protected:
  bool onLoad() override;

 private:
  QLineEdit* addBox(const char* name, const char* column, int length, const QString& accepted);
  std::vector<QRadioButton*>& addOptions(const char* name, const char* column, std::vector<const char*> captions);
  QCheckBox* addCheck(const char* name, const char* column);

  standards::screens::MasterConnections masters_;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, std::vector<QRadioButton*>> options_;
  std::map<std::string, QCheckBox*> checks_;
};

}  // namespace estimator::masters::screens
