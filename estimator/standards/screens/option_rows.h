#pragma once
// The option rows of the standards pages: one group of options, each with the labels that read
// beside it and the fields that belong to it. Choosing an option (by the user or by the load)
// shows its labels black and the other rows' grey (or enables and disables them, where a page
// wants that), and enables its fields white while the other rows' fields are disabled and light
// red. A label made clickable chooses its option and puts the focus on it.
#include <QLabel>
#include <QObject>
#include <QRadioButton>
#include <optional>
#include <vector>

#include "ui/input/text_box.h"
#include "ui/widgets/option_group.h"

namespace estimator::standards::screens {

class OptionRows : public QObject {
  Q_OBJECT
 public:
  enum class Labels { Colour, Enable };
  explicit OptionRows(QWidget* page, Labels labels = Labels::Colour);

  // Adds a row with the stored value that chooses it; returns its index.
  int add(QRadioButton* option, int value, std::vector<QLabel*> labels = {}, std::vector<ui::TextBox*> fields = {});
  // A click on the label chooses the row.
  void makeClickable(QLabel* label, int index);

  QRadioButton* option(int index) const { return group_.button(index); }
  int index() const { return group_.index(); }
  void setIndex(int index) { group_.setIndex(index); }
  // The stored value of the chosen row; none when no row is chosen.
  std::optional<int> value() const;
  // Chooses the row of that stored value; none for a value of no row (or none).
  void setValue(std::optional<int> value);

  // Fields of rows not chosen get this background instead of the light red.
  void setOffColour(QColor colour) { offColour_ = colour; show(group_.index()); }
  // Colour labels: with no row chosen every label shows black, not grey (nothing to set apart).
  void setBlackWithoutChoice(bool on) { blackWithoutChoice_ = on; show(group_.index()); }

  // The colour a label shows: black when its row is chosen, else grey.
  static QColor labelColour(bool chosen);

 private:
  struct Row {
    int value;
    std::vector<QLabel*> labels;
    std::vector<ui::TextBox*> fields;
  };
  void show(int chosen);
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void changed(int index);

 private:

  ui::OptionGroup group_;
  Labels labels_;
  std::vector<Row> rows_;
  std::vector<std::pair<QLabel*, int>> clickable_;
  QColor offColour_;
  bool blackWithoutChoice_ = false;
};

}  // namespace estimator::standards::screens
