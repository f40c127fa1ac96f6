#pragma once
// The type pickers of the standards pages: the anchorage and joint type picker (a symbol S1 to
// S4, a multiple of the bar diameter, a length in metres or, for web bars, half the column
// width), in the column edition Frm_K2_S1 and the one-end edition Frm_K3_S1 every other
// standards page opens; its two-group uses (the two-end anchorage Frm_K3_S10: the terminal and
// the horizontal end; the extra length Frm_K3_S2: deformed and round bars) and the one-rule
// centre-bar extra length Frm_K3_S9, which take no symbol; and the column head and foot
// reinforcement picker (Frm_K2_S2: one of three length rules). The master editions are the
// same pickers under their own form names. None touches the database: each gives its choice
// back to the caller, which stores it.
#include <QDialog>
#include <QPushButton>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::screens {

// What a caller's group allows.
struct TypePickerSetup {
  QString form;                   // "Frm_K2_S1", "Frm_K3_S1", "Frm_K3M_S10" ...
  bool master = false;            // a master copy: it leaves the error list alone
  bool hideSymbol = false;        // the column extra lengths: a stored symbol type stays chosen
  bool halfWidth = false;         // the web-bar anchorages offer 柱巾/2 (type 4)
  bool symbolZeroAllowed = false; // anchorages summed: symbol 0 or none passes
  bool noChoiceIsLength = false;  // the column edition takes the length row when none is chosen
  bool noSymbol = false;          // extra lengths: no symbol row, a symbol type chooses nothing,
                                  // the symbol given back empty
  bool keepHalfWidth = false;     // the master edition gives a stored 柱巾/2 back where it is not offered
  int firstNumber = 1;            // the first box's and option's number (Text2 for the centre bars)
  // A second group of rows beside (or below) the first, checked with it: the frames' captions.
  QString firstFrame = {}, secondFrame = {};
  bool stacked = false;           // the second frame below the first
  bool lightGreen = false;        // the beam editions' dialogs stand on light green
  bool secondLengthAsTyped = false;  // the horizontal end's length is given back as typed
};

// One group of a picker: its option rows and boxes (the symbol box hidden where there is none).
struct TypeRows {
  OptionRows* options = nullptr;
  ui::TextBox* symbol = nullptr;
  ui::TextBox* multiple = nullptr;
  ui::TextBox* length = nullptr;
  // The box of the chosen row; none for 柱巾/2 or nothing chosen.
  ui::TextBox* chosenBox() const;
};

// What a two-group picker gives back: each group, or none where nothing was chosen in it.
struct TypePair {
  std::optional<TypeGroup> first, second;
  bool operator==(const TypePair&) const = default;
};

class TypePicker : public QDialog {
  Q_OBJECT
 public:
  TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption, QWidget* parent = nullptr);
  // A picker of two groups (setup.secondFrame given).
  TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const TypeGroup& second, const QString& caption,
             QWidget* parent = nullptr);

  // The confirmed group; none before ＯＫ, after キャンセル and where nothing was chosen.
  const std::optional<TypeGroup>& chosen() const { return chosen_.first; }
  // Both groups once ＯＫ has passed; none before and after キャンセル.
  const std::optional<TypePair>& chosenPair() const { return pair_; }

  const TypeRows& rows(int group) const { return rows_.at(static_cast<std::size_t>(group)); }
  bool twoGroups() const { return !setup_.secondFrame.isEmpty(); }

  // The first group's rows and boxes.
  OptionRows* options = nullptr;
  ui::TextBox* Text1 = nullptr;  // symbol digit
  ui::TextBox* Text2 = nullptr;  // multiple
  ui::TextBox* Text3 = nullptr;  // length, m
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  void build(const QString& caption, int groups);
  TypeRows makeRows(int number, const TypeGroup& current);
  // Checks a group: its result (none when nothing is chosen and nothing is to be written), or
  // false after showing the refusal.
  bool check(int group, std::optional<TypeGroup>& out);
  void confirm();

  TypePickerSetup setup_;
  shell::codingsheet::ErrorListBehind errorList_;
  std::array<TypeGroup, 2> current_;
  std::array<TypeRows, 2> rows_;
  int groups_ = 1;
  TypePair chosen_;
  std::optional<TypePair> pair_;
  std::vector<QLayout*> frames_;  // the groups' layouts while building
};

// The three rules of the head and foot reinforcement, by code 1 to 3.
QString headFootRule(int code);

// A picker of one rule from a list (option n stores n + 1): ＯＫ gives the chosen one, the last
// when none is chosen.
class RulePicker : public QDialog {
  Q_OBJECT
 public:
  RulePicker(const QString& form, const QString& caption, const std::vector<QString>& rules, std::optional<int> current,
             bool master, QWidget* parent = nullptr);
  std::optional<int> chosen() const { return chosen_; }

  OptionRows* options = nullptr;
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  shell::codingsheet::ErrorListBehind errorList_;
  std::optional<int> chosen_;
};

// Frm_K2_S2, master Frm_K2M_S2.
class HeadFootPicker : public RulePicker {
  Q_OBJECT
 public:
  HeadFootPicker(std::optional<int> current, bool master = false, QWidget* parent = nullptr);
};

// The hanger bars of a haunch (Frm_K3_S5, master Frm_K3M_S5): 1 "D13以上同径2本…", 2 "同径を2本",
// 3 "なし"; a current value of none of them opens on the first.
std::unique_ptr<RulePicker> hangerBarsPicker(bool master, std::optional<int> current, QWidget* parent = nullptr);
std::optional<int> pickHangerBars(bool master, std::optional<int> current, QWidget* parent);
// The haunch type (Frm_K3_S4, master Frm_K3M_S4): one of four drawings, chosen by its button.
class HaunchTypePicker : public QDialog {
  Q_OBJECT
 public:
  HaunchTypePicker(bool master, QWidget* parent = nullptr);
  std::optional<int> chosen() const { return chosen_; }
  QPushButton* Command1(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  shell::codingsheet::ErrorListBehind errorList_;
  std::array<QPushButton*, 4> buttons_{};
  std::optional<int> chosen_;
};
std::optional<int> pickHaunchType(bool master, QWidget* parent);

// Show the pickers modally through the dialog service (a test answers them by form name).
std::optional<TypeGroup> pickType(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption,
                                  QWidget* parent);
// The column edition for the caller's group (Frm_K2_S1, master Frm_K2M_S1): the extra lengths
// (5, 6) are never given by a symbol.
TypePickerSetup columnTypeSpec(int index, bool master = false);
std::optional<TypeGroup> pickColumnType(int index, const TypeGroup& current, const QString& caption, QWidget* parent,
                                        bool master = false);
std::optional<int> pickHeadFoot(std::optional<int> current, QWidget* parent, bool master = false);

// The pickers of the beam and other element pages, project or master edition.
TypePickerSetup oneEndSetup(bool master, bool summed, bool halfWidth = false);
TypePickerSetup twoEndSetup(bool master, bool summed);  // 終端 | 水平端
TypePickerSetup extraLengthSetup(bool master);          // 異形 over 丸鋼
TypePickerSetup centreBarSetup(bool master);
// A two-group picker through the dialog service; none when cancelled.
std::optional<TypePair> pickTypes(const TypePickerSetup& setup, const TypeGroup& first, const TypeGroup& second,
                                  const QString& caption, QWidget* parent);

}  // namespace estimator::standards::screens
