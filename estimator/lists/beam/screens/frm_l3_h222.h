#pragma once
// Frm_L3_H222 ("梁リスト（簡易モード）"): the beam list as the simple mode shows it. The marks of
// the coding sheet Frm_L3, which stays loaded and hidden behind it, as a list on the left; beside
// it the boxes of the chosen mark a simple estimate needs around the three zones' sections, the
// stirrup-form and beam-type buttons, the totals with haunches (the haunch dialog on them) and
// the guidance of the focused box. Every box left writes the mark back into its sheet rows;
// leaving a mark, cut/copy/insert and closing first run the simple check (unless it is off).
// Closing closes the sheet, which saves and gives lock 16 back.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_section.h"
#include "estimator/lists/beam/beam_simple.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/frame/screen.h"

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::beam::screens {

class Frm_L3;
class SimpleSections;

class Frm_L3_H222 : public ui::Screen {
  Q_OBJECT
 public:
  Frm_L3_H222(project::screens::ScreenContext& context, Frm_L3& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L3_H222() override;

  void RowPositionSet();
  void ListDisplay();
  void SeqSerch(int mode);
  void Get_Ssp();
  void SSP_PRN();
  void Sub2_Show();
  // 1 cut, 2 copy, 3 insert copied, 4 insert blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);
  // True: go on (nothing found, Yes, or the check is off).
  bool Mark_Check();

  QLineEdit* box(std::string_view name) const;
  const SectionBars& bars() const { return bars_; }
  int webBars() const { return webBars_; }
  // The stirrups the three pictures draw, and whether each shows its inner hoop's line.
  std::array<StirrupPicture, 3> stirrups() const;
  std::array<bool, 3> innerHoops() const;

  int Srow = 1;
  std::function<void(int mark)> openDetail;

  ui::Grid* TSS = nullptr;
  QLabel* SSPnl_SEQ = nullptr;
  QLabel* SSPnl_Guid_String = nullptr;
  QLineEdit* imTxt_Danmen_Lbl[4] = {};
  QTabWidget* SSTab_StirrupKeishiki = nullptr;
  QPushButton* SSCmd_Keishiki[7] = {};
  QPushButton* cmdBType[5] = {};
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* SSCmd_Syosai = nullptr;  // 詳細
  QPushButton* SSCmd_Close = nullptr;   // 閉じる

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseMark(int n);
  // The screen colours 配色01-08 of the guide file; a missing or unreadable one keeps the own.
  void applyScreenColours();
  void refresh();
  void totals();
  void openHaunch(int from);
  void putBox(const std::string& name, const QString& value);
  bool checkOn() const;
  QString guideText(std::string_view section, std::string_view key) const;
  int markRow() const;
  std::vector<std::u32string> markLines() const;

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L3> sheet_;
  std::optional<shell::guide::GuideSettings> guide_;
  ui::RowSelection* rows_ = nullptr;
  SimpleSections* sections_ = nullptr;
  QGroupBox* listPanel_ = nullptr;
  QGroupBox* sectionPanel_ = nullptr;
  QGroupBox* barsPanel_ = nullptr;
  QGroupBox* guidancePanel_ = nullptr;
  QWidget* sectionInputs_ = nullptr;
  QWidget* barInputs_ = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  std::map<QObject*, std::string> names_;
  std::vector<std::string> storeys_;
  std::string snapshot_[2];
  std::string oneSide_;
  BeamStandardDefaults standards_;
  SectionBars bars_;
  int webBars_ = 0;
  int stirrupZone_ = 1;
  bool filling_ = false;
  bool unloading_ = false;
};

}  // namespace estimator::lists::beam::screens
