#pragma once
// Frm_CAD_List_Sub2 ("増打条件設定"): the build-out standards of the plan import on four tabs
// (columns, beams, floors, walls). Mode 0 edits the project's tables, mode 1 those of the
// standard-values master through a connection opened for each step. The beam tab shows one of
// four settings (the shown one yellow); "黄色の設定を既定にする" makes it the one the import uses.
// Closing saves every tab, each in one transaction: a tab that cannot be saved keeps its stored
// row and says so.
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "estimator/plan_link/import/thickening_store.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace estimator::plan_link::screens {

// Where the screen reads and writes: `use` runs a step on the mode's connection.
struct ThickeningStandardsSource {
  int mode = 0;  // 0 the project, 1 the standard-values master
  std::function<void(const std::function<void(platform::db::Connection&)>&)> use;
  // The concrete strengths offered on the floor tab: code and name.
  std::function<std::vector<std::pair<std::string, std::string>>()> strengths;
};
ThickeningStandardsSource projectStandards(platform::db::Connection& project);
ThickeningStandardsSource masterStandards(platform::db::Catalogue& catalogue);

class Frm_CAD_List_Sub2 : public QDialog {
  Q_OBJECT
 public:
  Frm_CAD_List_Sub2(ThickeningStandardsSource source, shell::UserPrompt& prompt, QWidget* parent = nullptr);
  ~Frm_CAD_List_Sub2() override;

  QTabWidget* SSTab1 = nullptr;
  std::vector<QPushButton*> SetteiBtn;  // 設定１ … 設定４
  QPushButton* SetteiDefBtn = nullptr;
  QLabel* Lbl_Settei = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる

  // The four tabs from the stored rows, the beam tab from setting 1.
  void Kijun_LoadAll();
  // Every tab; false when one of them could not be saved (told).
  bool Kijun_SaveAll();
  void HariFukashi_Load(int setting);
  bool HariFukashi_Save();
  void settingClicked(int setting);
  void makeDefault();
  int shownSetting() const { return setting_; }
  int defaultSetting() const { return default_; }

  // The control of a column on a tab (tests, and the tab's own reading).
  QWidget* field(int tab, const std::string& column) const;

 protected:
  void done(int result) override;

 private:
  struct Tab;
  void buildTab(int index);
  void load(int tab, platform::db::Connection& conn);
  bool save(int tab, platform::db::Connection& conn);
  void showValues(int tab, const import::StandardValues& values);
  import::StandardValues read(int tab) const;
  void paintSettings();

  ThickeningStandardsSource source_;
  shell::UserPrompt& prompt_;
  std::vector<Tab*> tabs_;
  int setting_ = 1, default_ = 1;
  bool saved_ = false;
};

// The import dialog's "条件設定" and the company defaults' "基準設定": the screen, modal over
// parent, saved when it closes.
void openThickeningConditions(QWidget* parent, const ThickeningStandardsSource& source, shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::screens
