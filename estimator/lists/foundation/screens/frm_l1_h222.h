#pragma once
// Frm_L1_H222 ("基礎リスト（簡易モード）"): the foundation list as the simple mode shows it. The
// marks of the coding sheet Frm_L1, which stays loaded and hidden behind it, as a list; beside
// it the boxes of the chosen mark a simple estimate needs, the drawn section with the focused
// size lit, the guidance of the focused box with its picture, and the shape buttons. The shape
// enables the boxes it uses (the others keep their values, greyed). Every box left writes the
// mark back into its two sheet rows; only the sheet writes the table, when this screen closes
// it. Leaving a mark, the list commands but 行削除/行追加, and closing first run the simple
// checks (unless switched off), whose questions only ask: Yes goes on, No stays.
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

#include "estimator/lists/foundation/simple_foundation.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/frame/screen.h"

class QGroupBox;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::foundation::screens {

class Frm_L1;
class FoundationShapeView;
class GuidePictureView;

class Frm_L1_H222 : public ui::Screen {
  Q_OBJECT
 public:
  Frm_L1_H222(project::screens::ScreenContext& context, Frm_L1& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L1_H222() override;

  void RowPositionSet();
  void ListDisplay();
  void SeqSerch(int mode);
  void Get_Ssp();
  void SSP_PRN();
  void Sub2_Show();
  void Keijou_Set();
  // 1 cut, 2 copy, 3 insert copied, 4 insert blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);
  // The checks of the shown mark; true: go on (nothing found, Yes, or the checks are off).
  bool Kani_Check();

  QLineEdit* box(std::string_view control) const;
  const SimpleFoundation& mark() const { return mark_; }
  int shapeEntry() const;
  // The keys of the pictures shown now.
  std::string sectionPicture() const;
  std::string guidePicture() const;

  int Srow = 1;
  std::function<void(int mark)> openDetail;

  ui::Grid* TSS = nullptr;
  QCheckBox* SSCheck_Stirrup = nullptr;
  QLabel* SSPnl_SEQ = nullptr;
  QLabel* SSPnl_Keijou = nullptr;
  QLabel* SSPnl_Guid_String = nullptr;
  QTabWidget* SSTab_Keijou = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* SSCmd_Syosai = nullptr;  // 詳細
  QPushButton* SSCmd_Close = nullptr;   // 閉じる
  QPushButton* SSCmd_Keijou(int i) const { return shapeButtons_.at(std::size_t(i)); }

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseMark(int n);
  void applyScreenColours();
  void boxLeft(std::string_view control);
  void Guid_Disp(std::string_view control);
  void moveFocus(std::string_view from, bool backward);
  bool checkOn() const;
  int markRow() const;
  QString guideText(std::string_view section, std::string_view key) const;
  std::vector<std::u32string> markLines() const;
  void PRN_List();

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L1> sheet_;
  std::optional<shell::guide::GuideSettings> guide_;
  ui::RowSelection* rows_ = nullptr;
  FoundationShapeView* section_ = nullptr;
  GuidePictureView* guidePicture_ = nullptr;
  std::vector<QGroupBox*> headers_;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  std::map<std::string, std::vector<QWidget*>, std::less<>> labels_;  // captions greyed with their boxes
  std::vector<QPushButton*> shapeButtons_;
  std::vector<std::string> storeys_;
  SimpleFoundation mark_;
  std::string sectionKey_ = "0";
  bool loadAllowed_ = true;
  bool filling_ = false;
  bool loading_ = false;
  bool unloading_ = false;
};

}  // namespace estimator::lists::foundation::screens
