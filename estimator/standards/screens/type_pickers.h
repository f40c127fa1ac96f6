#pragma once
// The type pickers of the standards pages: the anchorage and joint type picker (a symbol S1 to
// S4, a multiple of the bar diameter, a length in metres or, for web bars, half the column
// width), in the column edition Frm_K2_S1 and the one-end edition Frm_K3_S1 every other
// standards page opens, and the column head and foot reinforcement picker (Frm_K2_S2: one of
// three length rules). None touches the database: each gives its choice back to the caller,
// which stores it.
#include <QDialog>
#include <QPushButton>
#include <optional>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::screens {

// What a caller's group allows.
struct TypePickerSetup {
  QString form;                   // "Frm_K2_S1", "Frm_K3_S1"
  bool hideSymbol = false;        // the column extra lengths: a stored symbol type stays chosen
  bool halfWidth = false;         // the web-bar anchorages offer 柱巾/2 (type 4)
  bool symbolZeroAllowed = false; // anchorages summed: symbol 0 or none passes
  bool noChoiceIsLength = false;  // the column edition takes the length row when none is chosen
};

class TypePicker : public QDialog {
  Q_OBJECT
 public:
  TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption, QWidget* parent = nullptr);

  // The confirmed group; none before ＯＫ and after キャンセル.
  const std::optional<TypeGroup>& chosen() const { return chosen_; }

  OptionRows* options = nullptr;
  ui::TextBox* Text1 = nullptr;  // symbol digit
  ui::TextBox* Text2 = nullptr;  // multiple
  ui::TextBox* Text3 = nullptr;  // length, m
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  void confirm();

  TypePickerSetup setup_;
  TypeGroup current_;
  std::optional<TypeGroup> chosen_;
};

// The three rules of the head and foot reinforcement, by code 1 to 3.
QString headFootRule(int code);

class HeadFootPicker : public QDialog {
  Q_OBJECT
 public:
  HeadFootPicker(std::optional<int> current, QWidget* parent = nullptr);
  std::optional<int> chosen() const { return chosen_; }

  OptionRows* options = nullptr;
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  std::optional<int> chosen_;
};

// Show the pickers modally through the dialog service (a test answers them by form name).
std::optional<TypeGroup> pickType(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption,
                                  QWidget* parent);
// The column edition for the caller's group: the extra lengths (5, 6) are never given by a symbol.
TypePickerSetup columnTypeSpec(int index);
std::optional<TypeGroup> pickColumnType(int index, const TypeGroup& current, const QString& caption, QWidget* parent);
std::optional<int> pickHeadFoot(std::optional<int> current, QWidget* parent);

}  // namespace estimator::standards::screens
