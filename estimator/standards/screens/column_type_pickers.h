#pragma once
// The pickers of the column bar settings: the anchorage and joint type picker (Frm_K2_S1:
// a symbol S1 to S4, a multiple of the bar diameter, or a length in metres) and the head and
// foot reinforcement picker (Frm_K2_S2: one of three length rules). Neither touches the
// database: each gives its choice back to the caller, which stores it.
#include <QDialog>
#include <QPushButton>
#include <optional>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::screens {

class ColumnTypePicker : public QDialog {
  Q_OBJECT
 public:
  // index: the caller's group; the extra lengths (5, 6) are never given by a symbol.
  ColumnTypePicker(int index, const TypeGroup& current, const QString& caption, QWidget* parent = nullptr);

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
std::optional<TypeGroup> pickColumnType(int index, const TypeGroup& current, const QString& caption, QWidget* parent);
std::optional<int> pickHeadFoot(std::optional<int> current, QWidget* parent);

}  // namespace estimator::standards::screens
