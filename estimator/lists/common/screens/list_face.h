#pragma once
// The part of a list face that needs no coding sheet behind it: the mark list with its columns
// from a table, the list's command and close buttons, the boxes known by their control names,
// the box events and the typed-key filter, the guide file's texts and colours. SimpleListFace
// adds the hidden sheet; a face that writes its own table (the sleeve list) can stand on this.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>
#include <string_view>

#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/frame/screen.h"
#include "ui/widgets/box_places.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::common::screens {

// One column of a face's mark list: its header and its width in pixels.
struct ListColumn {
  const char* head;
  int width;
};

// The order of a list's six commands, in two rows of three.
enum class ListButtons {
  AddFirst,  // 行追加 行削除 行挿入(空白) / 行挿入(ｺﾋﾟｰ) コピー 切り取り
  CutFirst,  // 切り取り コピー 行挿入(ｺﾋﾟｰ) / 行挿入(空白) 行削除 行追加
};

// One box of a face, declared as data: its control name (a box, the check box or an editable
// combo), the key of its guidance in the face's guide section (empty: none), its typing class
// (the face's own numbering, read by classKey), whether Enter and Shift+Enter move on from it,
// and whether leaving it writes the mark back into the sheet. The boxes that move on are linked
// in the order of the table, the last back to the first, in ui::FocusRing; a hidden or disabled
// one is passed over, and so is one the face's passedOver names. Its place is where it stands.
struct FaceBox {
  const char* control;
  const char* guide;
  int keyClass;
  bool enter;
  bool writeBack = true;
  ui::BoxPlace place = {};
};

class ListFace : public ui::Screen {
  Q_OBJECT
 public:
  ~ListFace() override;

  QLineEdit* box(std::string_view control) const;
  // The control names of the boxes, in name order.
  std::vector<std::string> boxNames() const;
  // A box, the check box or an editable combo by its control name; none for another name.
  QWidget* control(std::string_view name) const;
  // The boxes as the face declared them.
  std::span<const FaceBox> declaredBoxes() const { return declared_; }

  ui::Grid* TSS = nullptr;
  QLabel* SSPnl_SEQ = nullptr;
  QLabel* SSPnl_SEQ_Lbl = nullptr;  // the caption "SEQ", where the face has one
  QLabel* SSPnl_Guid_String = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* SSCmd_Syosai = nullptr;  // 詳細
  QPushButton* SSCmd_Close = nullptr;   // 閉じる

 protected:
  // The menus of a face that offers, of the take-off screens, only the miscellaneous ones: the
  // lists S3, S4, W3 and Z1 and every take-off item but "Z9 雑" greyed, "Z9 雑２" after it, and
  // "ﾏﾆｭｱﾙ" (the active screen's manual) under the options, shown when `manual`. After the
  // element menus are made.
  void offerOnlyMiscTakeoffs(bool manual = true);
  // "Z9 雑２" after "Z9 雑" of the take-off menu and "ﾏﾆｭｱﾙ" under the options (shown when
  // `manual`), the other items left as they are. After the element menus are made.
  void addSecondMiscTakeoffAndManual(bool manual = true);
  ListFace(const QString& formName, project::screens::ScreenContext& context,
           std::optional<shell::guide::GuideSettings> guide, QWidget* parent);

  // The list TSS, one column a row of the table; seqColumn is the column holding the SEQ.
  void makeMarkList(std::span<const ListColumn> columns, int minimumWidth, int seqColumn);
  // A list command button on the row (it takes no focus).
  QPushButton* listButton(QHBoxLayout* row, const QString& caption);
  // The list's six commands in two rows of three, in that order.
  std::pair<QHBoxLayout*, QHBoxLayout*> listButtonRows(ListButtons order);
  // `block` holding the list (as makeMarkList, the SEQ in its last column) over its six
  // commands.
  QGroupBox* markListBlock(QGroupBox* block, std::span<const ListColumn> columns, int minimumWidth, ListButtons order);
  // The same in a new block of that title.
  QGroupBox* markListBlock(const char* title, std::span<const ListColumn> columns, int minimumWidth, ListButtons order);
  // "詳細" and "閉じる" on a row of their own (pushed right with a stretch first, if asked).
  QHBoxLayout* closeButtons(bool stretchFirst);
  // A box of the mark, known to the face by its control name.
  QLineEdit* addBox(std::string_view control, int width, int padding);
  // A box the face built itself, known from now on by its control name.
  void adoptBox(std::string_view control, QLineEdit* box);
  // An editable combo of the mark, its events and typed keys those of a box by that name.
  void adoptCombo(std::string_view control, QComboBox* combo);
  // The face's one check box, a field of the mark by its object name.
  void setCheckField(QCheckBox* check);

  // The boxes of the table that carry a place, made by `make` (unless the face made them
  // already) and laid with their captions into the grids of their blocks, and the texts beside
  // them; the face declares the table afterwards.
  using MakeFaceBox = std::function<QWidget*(const FaceBox& box)>;
  void layOutBoxes(std::span<const FaceBox> boxes, std::span<QGridLayout* const> blocks, std::span<const ui::FaceText> texts,
                   const MakeFaceBox& make);
  // The caption layOutBoxes put before a box; none for a box without one.
  QLabel* caption(std::string_view control) const;
  // The face's boxes as a table (after the boxes were made), their guidance read from
  // guideSection.
  void declareBoxes(const char* guideSection, std::span<const FaceBox> boxes);
  const FaceBox* faceBox(std::string_view control) const;
  // The declared guidance of the box into SSPnl_Guid_String (cleared for a box without one).
  void showGuidance(std::string_view control);
  // Enter in a declared box: the focus to its neighbour in the ring (Shift: backwards); a box
  // that does not move on keeps it.
  void enterToNeighbour(std::string_view control, bool backward);
  // A box of the ring that Enter passes over now, as it passes a disabled one.
  virtual bool passedOver(std::string_view control) const { return false; }
  // A declared box that takes a bar diameter (by default the faces' "imTxt_Kei" boxes): it holds
  // only the project's diameters, as the one-mark dialogs' diameter lists do. A diameter the
  // user typed that the list does not hold ("2") is refused, saying what to type, on Enter, on
  // leaving the box for another input and before the mark is left or the face closed; it never
  // goes into the sheet. A stored value the program showed is no typed one.
  virtual bool diameterBox(std::string_view control) const;
  // The diameter boxes held to the project's diameters (declareBoxes does it; again on
  // activation, for a project that changed its bar series meanwhile).
  void holdDiameters();
  // Every diameter box holds a listed diameter, a blank or what the program put there; nothing
  // is said. A face's write-back writes nothing while one does not.
  bool diametersHeld() const;
  // The same, a box that does not refused saying what to type (it takes the focus); true: none.
  // `quietInTheBox`: no second word while the refused box has the focus (its leaving said it).
  bool acceptDiameters(bool quietInTheBox = false);
  // The character a box of that typing class takes for a typed one; none: refused.
  virtual std::optional<char32_t> classKey(int keyClass, char32_t typed) const { return typed; }

  // The list took the focus.
  virtual void listFocused() = 0;
  // A box (or the check box) took or left the focus; Enter on it (backward with Shift).
  virtual void boxEntered(std::string_view control) = 0;
  virtual void boxLeft(std::string_view control) = 0;
  virtual void enterPressed(std::string_view control, bool backward) = 0;
  // The character a typed key puts into the box; none: refused. Keys typed with Ctrl or Alt
  // are shortcuts and never come here; an input method's commit, a paste and a drop are judged
  // by it too, character by character. By default the class of the declared box decides. A combo
  // that refuses even Backspace takes no key, nor a commit, a paste, a drop or its menu's cut:
  // Enter moves on, Tab leaves it, and only a choice from its list changes it.
  virtual std::optional<char32_t> keyTaken(std::string_view control, char32_t typed) const;
  // F7 on the face or on "閉じる".
  virtual void seqKey() {}

  // The screen colours 06 ("閉じる", "詳細"), 07 (the list's commands) and 08 (the SEQ panel).
  void paintCommandColours();
  bool checkOn() const;
  // The guide file's text; none for no guide file or no key.
  QString guideText(std::string_view section, std::string_view key) const;
  int seqColumn() const { return seqColumn_; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  // A box whose key was refused and not typed on since (closing asks first), then the base's.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override;

  project::screens::ScreenContext& ctx_;
  std::optional<shell::guide::GuideSettings> guide_;
  ui::RowSelection* rows_ = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  bool filling_ = false;

 private:
  QCheckBox* check_ = nullptr;
  std::map<QObject*, std::string> combos_;  // a combo and its line editor, by control name
  std::map<std::string, QLabel*, std::less<>> captions_;
  int seqColumn_ = 0;
  const char* guideSection_ = "";
  std::span<const FaceBox> declared_;
  // A refusal in the box ends with the user's next edit of it.
  void followEdits(std::string_view control, QLineEdit* e);
  // A character typed or committed into the box and refused: said, with what the box takes.
  void sayRefused(const std::string& name, QChar refused);

  std::string refusedIn_;  // the box a refused key was typed into, until edited or left for another
  std::string typedIn_;    // the box the user has typed into since entering it
};

}  // namespace estimator::lists::common::screens
