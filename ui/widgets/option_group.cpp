/*
 * Ties radio buttons into one choice, held in current_. A click and a setIndex to a valid index
 * both arrive through the button's toggled signal in buttonToggled, which unchecks the rest,
 * recolours the captions and emits changed. Choosing none turns no button on, so setIndex finishes
 * that case itself.
 */
#include "ui/widgets/option_group.h"

#include <QApplication>
#include <QPalette>

namespace ui {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {}

int OptionGroup::add(QRadioButton* button) {
  const int index = count();
  buttons_.emplace_back(button);
  // The group keeps the options exclusive itself, whatever their parents.
  button->setAutoExclusive(false);
  connect(button, &QRadioButton::toggled, this, [this, index](bool on) { buttonToggled(index, on); });
  // A button checked beforehand sent its toggled signal before the connection existed, so its
  // state is passed on by hand.
  if (button->isChecked()) buttonToggled(index, true);
  return index;
}

QRadioButton* OptionGroup::addOption(const QString& caption, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  add(b);
  return b;
}

QRadioButton* OptionGroup::button(int index) const {
  // A deleted button reads as null but keeps its slot, so the indexes after it do not shift.
  return index >= 0 && index < count() ? buttons_[size_t(index)].data() : nullptr;
}

int OptionGroup::index() const { return current_; }

void OptionGroup::setIndex(int index) {
  if (index < 0 || index >= count()) index = -1;
  if (index == current_) return;
  if (index >= 0) {
    if (QRadioButton* b = button(index)) b->setChecked(true);  // unchecks the others, fires once
    return;
  }
  const int previous = current_;
  // current_ still names the button being unchecked, so without this flag buttonToggled would
  // check it again at once.
  settingNone_ = true;
  if (QRadioButton* b = button(previous)) b->setChecked(false);
  settingNone_ = false;
  current_ = -1;
  colourCaptions();
  emit changed(-1);
}

void OptionGroup::buttonToggled(int index, bool on) {
  if (!on) {
    // A click cannot uncheck an option button of a group: it stays chosen.
    if (!settingNone_ && index == current_)
      if (QRadioButton* b = button(index)) {
        const QSignalBlocker block(b);
        b->setChecked(true);
      }
    return;
  }
  const int previous = current_;
  current_ = index;
  for (int i = 0; i < count(); ++i) {
    if (i == index) continue;
    if (QRadioButton* b = button(i); b && b->isChecked()) {
      // Blocked signals keep the unchecking from re-entering this method; other slots on that
      // button's toggled signal do not hear of it either.
      const QSignalBlocker block(b);
      b->setChecked(false);
    }
  }
  colourCaptions();
  // Sent last, so a handler already finds the new index(), the other buttons unchecked and the
  // captions coloured.
  if (previous != index) emit changed(index);
}

void OptionGroup::setGreyUnchosen(bool on) {
  greyUnchosen_ = on;
  colourCaptions();
}

void OptionGroup::colourCaptions() {
  if (!greyUnchosen_) return;
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  for (int i = 0; i < count(); ++i)
    if (QRadioButton* b = button(i)) {
      QPalette p = b->palette();
      const QColor c = current_ < 0 || i == current_ ? text : QColor(128, 128, 128);
      p.setColor(QPalette::WindowText, c);
      p.setColor(QPalette::ButtonText, c);
      b->setPalette(p);
    }
}

void OptionGroup::setOptionEnabled(int index, bool on) {
  if (QRadioButton* b = button(index)) b->setEnabled(on);
}

void OptionGroup::setOptionVisible(int index, bool on) {
  if (QRadioButton* b = button(index)) b->setVisible(on);
}

}  // namespace ui
