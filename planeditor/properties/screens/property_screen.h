#pragma once
// The windows of the property screens: PropertyWindow, what every one is (of the members and of
// the earthwork parts): a head, the body the screen's controls go into, OK "確定" and Cancel and
// the confirm key; and PropertyScreen, the member screens' window: the section combo box and the
// member's id in its head, and the modal show the editing commands drive through
// SpPropertyScreen. A screen adds its own controls from its tables and shows its form's values.
#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/properties/property_form.h"
#include "planeditor/properties/screens/qt_text.h"
#include "planeditor/properties/screens/box_tables.h"

namespace ui {
class TabPages;
class TextBox;
}

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace planeditor::properties::screens {

inline constexpr const char* kRefusedTitle = "設定値 入力不正";
inline constexpr const char* kSectionTitle = "断面リスト指定不正";

// The confirm key of the property screens (enterKey: 0 Enter presses OK, 1 F5 does, 2 neither):
// true when the key is taken, F5 confirming or an Enter that presses nothing.
bool takeConfirmKey(const QKeyEvent& e, int enterKey, const std::function<void()>& confirm);

// A check box of an area holding 2 where the members differ: it shows grey and only then has the
// grey state, so clicks can come back to it and leave each member its own; 0 clears, any other ticks.
void showAreaCheck(QCheckBox* box, model::member::I2 value);
model::member::I2 areaCheckValue(const QCheckBox* box);

// A property window lays its pages out from its tables (BoxTables) and takes its boxes back by
// name: the head above the body, then the row of buttons, made when the screen asks (which puts
// them in their place of the Tab order).
class PropertyWindow : public QDialog, protected BoxTables {
  Q_OBJECT
 public:
  // enterKey: 0 Enter presses OK, 1 F5 does, 2 neither.
  PropertyWindow(const QString& caption, int enterKey, QWidget* parent = nullptr);

  // "確定": the screen's checks, then its record posted and the screen closed.
  virtual void confirm() = 0;
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // The layout above the body (the section frame, or the part's id and mark).
  QVBoxLayout* head() const { return head_; }
  // The layout the screen's controls go into, between the head and the buttons.
  QVBoxLayout* body() const { return body_; }
  // The row of "確定" and Cancel (with its caption) at the right, below the body; what the screen
  // puts before them stands at the left.
  QHBoxLayout* addButtons(const QString& cancelCaption);
  int enterKey() const { return enterKey_; }

 private:
  int enterKey_;
  QVBoxLayout* outer_ = nullptr;
  QVBoxLayout* head_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};

// The member screens' window.
class PropertyScreen : public PropertyWindow, public model::member::SpPropertyScreen {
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
  void confirm() override;

  PropertyForm& form() { return *form_; }
  QGroupBox* frmSpList = nullptr;
  QComboBox* cmbSpList = nullptr;
  std::array<QLabel*, 2> lblID{};

 protected:
  // The screen's own controls from the working record, once it is set up.
  virtual void showValues() {}
  // Stores the controls into the working record and checks them; the refusal's text (and
  // whether it carries the screen's title) when OK may not post.
  struct Refusal {
    QString text;
    bool titled = true;
    bool plain = false;  // a bare box: no icon
  };
  virtual std::optional<Refusal> check() { return std::nullopt; }
  // A section chosen by the user; false keeps the previous one (with the refusal shown).
  virtual bool chooseSection(int item);
  void selectItem(int item);
  // The tab pages (SSTabInf) in the body; the screen's last tab, kept while the program runs,
  // is shown again and saved when the screen closes.
  ui::TabPages* addTabs(int& lastTab);
  // "選択数：" and the number of members edited (1 in single mode), below the tabs.
  void addCountLabel();
  void showCount();
  void done(int r) override;

 public:
  ui::TabPages* SSTabInf = nullptr;
  QLabel* lblBUIREC = nullptr;

 protected:

 private:
  std::unique_ptr<PropertyForm> form_;
  bool choosing_ = false;
  int* lastTab_ = nullptr;
};

}  // namespace planeditor::properties::screens
