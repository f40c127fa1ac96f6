#pragma once
// The anchorage length picker of the wall-type structure rules (Frm_K2_S4, master Frm_K2M_S4): a
// multiple of the bar diameter (type 2), a length in metres (3), or both (4, the hairpin bars
// only). Nothing is chosen until the caller's stored type chooses; ＯＫ with nothing chosen gives
// nothing back. The choice comes back with an empty symbol and all four boxes as they stand, so
// the other kinds keep their values.
#include <QDialog>
#include <QPushButton>
#include <optional>

#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::screens {

class AndLengthPicker : public QDialog {
  Q_OBJECT
 public:
  // index 0: the hairpin bars (all three kinds); 1: the bottom anchorage (no "both").
  AndLengthPicker(bool master, int index, const TypeGroup& current, const QString& caption, QWidget* parent = nullptr);

  const std::optional<TypeGroup>& chosen() const { return chosen_; }

  OptionRows* options = nullptr;
  ui::TextBox* Text1 = nullptr;  // multiple
  ui::TextBox* Text2 = nullptr;  // length, m
  ui::TextBox* Text3 = nullptr;  // multiple of "both"
  ui::TextBox* Text4 = nullptr;  // length of "both", m
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  void confirm();

  shell::codingsheet::ErrorListBehind errorList_;
  TypeGroup current_;
  std::optional<TypeGroup> chosen_;
};

// Shows the picker modally through the dialog service; none when cancelled or nothing chosen.
std::optional<TypeGroup> pickAndLength(bool master, int index, const TypeGroup& current, const QString& caption,
                                       QWidget* parent);

}  // namespace estimator::standards::screens
