#pragma once
// The window every member property screen is: the section combo box and the member's id, OK
// "確定" and Cancel "取消", the confirm key, and the modal show the editing commands drive
// through SpPropertyScreen. A screen adds its own controls and shows its form's values.
#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/properties/property_form.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/input/box_wrappers.h"
#include "ui/widgets/box_places.h"

namespace ui {
class TabPages;
class TextBox;
}

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace planeditor::properties::screens {

// The name of the i-th of a row of boxes ("txtOffsetX" 1: "txtOffsetX1").
inline std::string indexed(std::string_view name, std::size_t i) { return std::string(name) + std::to_string(i); }

// A right-aligned box of the screens, filtered by the input type (ui::InputType).
ui::TextBox* numberBox(QWidget* parent, const QString& name, int inputType);

// What a box of a screen's table is: a number box (numberBox) filtered by its input type, a
// check box, a button or an option with its text, a list (a combo box the screen fills), or a
// control the screen made itself before the layout (found by its object name).
enum class BoxKind { Number, Check, Button, Option, List, Own };

// One box of a property screen's table: its object name, place and the texts beside it (the
// controls of one cell side by side, as ui::layOutCells lays them), what it is, and what it
// takes or shows.
struct ScreenBox {
  ui::DialogBox cell;
  BoxKind kind = BoxKind::Number;
  ui::InputType input = ui::InputType::SignedDecimal;
  const char* text = "";  // a check box's, a button's or an option's
};

// A block of a screen's page: a group box (untitled for an empty title) with a grid, in cell
// (row, column) over the spans of block `in` (0: the page's grid; n: the table's n-th block).
struct ScreenBlock {
  const char* title;
  int in;
  int row, column, rowSpan = 1, columnSpan = 1;
};

inline constexpr const char* kRefusedTitle = "設定値 入力不正";
inline constexpr const char* kSectionTitle = "断面リスト指定不正";

class PropertyScreen : public QDialog, public model::member::SpPropertyScreen {
  Q_OBJECT
 public:
  // enterKey: 0 Enter presses OK, 1 F5 does, 2 neither.
  PropertyScreen(std::unique_ptr<PropertyForm> form, const QString& caption, const QString& sectionLabel,
                 int enterKey, QWidget* parent = nullptr);
  ~PropertyScreen() override;

  bool SetInitialInf(std::string& groupName) override;
  bool SetInitialAreaInf(const std::vector<std::string>& groups) override;
  bool GetEditAreaInf(int index) override;
  bool SetInitialSpart() override;
  // Sets the member up and shows the screen modally; a screen with nothing to show closes at
  // once without a word.
  void showModal() override;
  // What the activation does: the member (or the area) shown; false closes the screen.
  bool activate();
  // "確定": the screen's checks, then the record posted and the screen hidden.
  void confirm();

  PropertyForm& form() { return *form_; }
  QGroupBox* frmSpList = nullptr;
  QComboBox* cmbSpList = nullptr;
  std::array<QLabel*, 2> lblID{};
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancel = nullptr;

 protected:
  // The screen's own controls from the working record, once it is set up.
  virtual void showValues() {}
  // Stores the controls into the working record and checks them; the refusal's text (and
  // whether it carries the screen's title) when OK may not post.
  struct Refusal {
    QString text;
    bool titled = true;
  };
  virtual std::optional<Refusal> check() { return std::nullopt; }
  // A section chosen by the user; false keeps the previous one (with the refusal shown).
  virtual bool chooseSection(int item);
  void keyPressEvent(QKeyEvent* e) override;
  void selectItem(int item);
  // The layout the screen's controls go into, between the section frame and the buttons.
  QVBoxLayout* body() const { return body_; }
  // The tab pages (SSTabInf) in the body; the screen's last tab, kept while the program runs,
  // is shown again and saved when the screen closes.
  ui::TabPages* addTabs(int& lastTab);
  // "選択数：" and the number of members edited (1 in single mode), below the tabs.
  void addCountLabel();
  void showCount();
  // The blocks of a page (made into its grid `page`, block 0), the table's boxes made into them
  // in table order (their Tab order), then each laid with its caption and the texts beside it
  // into the grid of its block, and the texts of the blocks; the grids, the page's first. A block
  // holding one row of controls is that row (a box layout in its frame): its grid is none.
  std::vector<QGridLayout*> layOutBoxes(QGridLayout* page, std::span<const ScreenBlock> blocks,
                                        std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts = {});
  // The same on a page that stacks its blocks: the page's blocks (in 0) follow one another in
  // `page` in table order, and no box stands in the page itself (its grid is none).
  std::vector<QGridLayout*> layOutBoxes(QBoxLayout* page, std::span<const ScreenBlock> blocks,
                                        std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts = {});
  // A box a table made or placed, by its object name; none for another.
  QWidget* box(std::string_view name) const;
  template <class T>
  T* boxAs(std::string_view name) const {
    return qobject_cast<T*>(box(name));
  }
  ui::TextBox* numberAt(std::string_view name) const;
  // The options name0, name1, … a table made, into `out`, as one choice (ids 0, 1, …).
  QButtonGroup* optionGroup(std::string_view name, std::span<QRadioButton*> out);
  void done(int r) override;

 public:
  ui::TabPages* SSTabInf = nullptr;
  QLabel* lblBUIREC = nullptr;

 protected:

 private:
  std::unique_ptr<PropertyForm> form_;
  int enterKey_;
  QVBoxLayout* body_ = nullptr;
  bool choosing_ = false;
  int* lastTab_ = nullptr;
  std::vector<QGridLayout*> layOut(QGridLayout* grid, QBoxLayout* stack, std::span<const ScreenBlock> blocks,
                                   std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts);
  std::map<std::string, QWidget*, std::less<>> boxes_;
};

}  // namespace planeditor::properties::screens
