#pragma once
// Frm_L2_H222 ("柱リスト（簡易モード）"): the column list as the simple mode shows it. The marks
// of the coding sheet Frm_L2, which stays loaded and hidden behind it, as a list on the left;
// beside it the fields of the chosen mark a simple estimate needs, its drawn section, picture
// buttons for the hoop types and the column kind, and the guidance of the focused box. Every
// box left (and every picture chosen) writes the mark back into its two sheet rows; only the
// sheet writes the table, when this screen closes it. Leaving a mark, the list commands but
// 行削除/行追加, and closing first run the simple check (unless it is switched off), whose
// questions only ask: Yes goes on, No stays.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "estimator/lists/column/section_picture.h"
#include "estimator/lists/column/simple_mark.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/frame/screen.h"

class QGroupBox;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::column::screens {

class Frm_L2;
class SimpleSection;

class Frm_L2_H222 : public ui::Screen {
  Q_OBJECT
 public:
  // guide: the workstation's guide file; none: no guidance texts and the check switched off.
  Frm_L2_H222(project::screens::ScreenContext& context, Frm_L2& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L2_H222() override;

  void RowPositionSet();
  void ListDisplay();
  // SEQ search: mode 0 asks for the number, any other takes the program's SEQ search text.
  void SeqSerch(int mode);
  // The mark of the sheet's active row into the boxes (and its snapshot).
  void Get_Ssp();
  // The boxes into the mark's two sheet rows (no undo step, no save).
  void SSP_PRN();
  // Refresh after opening and after the one-mark dialog.
  void Sub2_Show();
  // 1 cut, 2 copy, 3 insert copied, 4 insert blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);
  // The simple check of the shown mark; true: go on (nothing found, Yes, or the check is off).
  bool Kani_Check();

  QLineEdit* box(std::string_view control) const;
  const SimpleMark& mark() const { return mark_; }
  // The section as drawn now.
  const SectionPicture& picture() const;
  int columnKindBadge() const { return badge_; }

  int Srow = 1;
  std::function<void(int mark)> openDetail;

  ui::Grid* TSS = nullptr;
  QCheckBox* SSCheck_Keijou = nullptr;
  QLabel* SSPnl_SEQ = nullptr;
  QLabel* SSPnl_Guid_String = nullptr;
  QLabel* xCaption = nullptr;  // "X" or "直径"
  QTabWidget* SSTab_HoopType = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* SSCmd_Syosai = nullptr;  // 詳細
  QPushButton* SSCmd_Close = nullptr;   // 閉じる
  // The picture buttons: the hoop letters (Cmd_hoopI 0-17), the diamond letters (Cmd_hoopD
  // 0-9), the column kinds (cmdPType 0-4).
  QPushButton* Cmd_hoopI(int i) const { return hoopButtons_.at(std::size_t(i)); }
  QPushButton* Cmd_hoopD(int i) const { return diamondButtons_.at(std::size_t(i)); }
  QPushButton* cmdPType(int i) const { return kindButtons_.at(std::size_t(i)); }

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseMark(int n);
  // The screen colours 配色01–08 of the guide file on the panels and buttons they name.
  void applyScreenColours();
  void boxLeft(std::string_view control);
  void boxEntered(std::string_view control);
  void applyRules();
  void redraw();
  void putType(std::string_view control, const QString& value);
  void moveFocus(std::string_view from, bool forward);
  bool checkOn() const;
  int markRow() const;
  QString guideText(std::string_view section, std::string_view key) const;
  std::vector<std::u32string> markLines() const;

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L2> sheet_;
  std::optional<shell::guide::GuideSettings> guide_;
  ui::RowSelection* rows_ = nullptr;
  SimpleSection* section_ = nullptr;
  QGroupBox* sectionPanel_ = nullptr;
  QGroupBox* barsPanel_ = nullptr;
  QGroupBox* guidancePanel_ = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  std::vector<QPushButton*> hoopButtons_, diamondButtons_, kindButtons_;
  std::vector<std::string> storeys_;
  SimpleMark mark_;
  int badge_ = -1;
  bool loadAllowed_ = true;
  bool jointHoop_ = false;
  bool filling_ = false;
  bool loading_ = false;
  bool unloading_ = false;
};

}  // namespace estimator::lists::column::screens
