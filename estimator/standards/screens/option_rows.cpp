#include "estimator/standards/screens/option_rows.h"

#include <QEvent>
#include <QMouseEvent>

namespace estimator::standards::screens {

OptionRows::OptionRows(QWidget* page, Labels labels) : QObject(page), group_(this), labels_(labels) {
  connect(&group_, &ui::OptionGroup::changed, this, [this](int index) {
    show(index);
    emit changed(index);
  });
}

int OptionRows::add(QRadioButton* option, int value, std::vector<QLabel*> labels, std::vector<ui::TextBox*> fields) {
  const int index = group_.add(option);
  rows_.push_back({value, std::move(labels), std::move(fields)});
  show(group_.index());
  return index;
}

void OptionRows::makeClickable(QLabel* label, int index) {
  label->installEventFilter(this);
  clickable_.emplace_back(label, index);
}

std::optional<int> OptionRows::value() const {
  const int i = group_.index();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<std::size_t>(i)].value;
}

void OptionRows::setValue(std::optional<int> value) {
  int chosen = -1;
  for (std::size_t i = 0; value && i < rows_.size(); ++i)
    if (rows_[i].value == *value) chosen = static_cast<int>(i);
  group_.setIndex(chosen);
  show(group_.index());
}

QColor OptionRows::labelColour(bool chosen) { return chosen ? QColor(0, 0, 0) : QColor(128, 128, 128); }

void OptionRows::show(int chosen) {
  // A field may belong to several rows; the chosen row's say wins.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool on = static_cast<int>(i) == chosen;
      if ((pass == 1) != on) continue;
      for (QLabel* l : rows_[i].labels) {
        if (labels_ == Labels::Enable) {
          l->setEnabled(on);
        } else {
          QPalette p = l->palette();
          p.setColor(QPalette::WindowText, labelColour(on || (chosen < 0 && blackWithoutChoice_)));
          l->setPalette(p);
        }
      }
      for (ui::TextBox* f : rows_[i].fields) {
        f->setEnabled(on);
        f->setShade(on ? ui::TextBox::Shade::Normal : ui::TextBox::Shade::NotChosen);
        if (!on && offColour_.isValid()) {
          QPalette p = f->palette();
          p.setColor(QPalette::Base, offColour_);
          f->setPalette(p);
        }
      }
    }
  }
}

bool OptionRows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (const auto& [label, index] : clickable_) {
      if (label != watched) continue;
      group_.setIndex(index);
      if (QRadioButton* b = group_.button(index)) b->setFocus();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace estimator::standards::screens
