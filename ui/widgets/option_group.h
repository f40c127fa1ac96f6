#pragma once
// An array of option buttons read and set by index, -1 when none is chosen. The buttons may sit
// anywhere on the form; the group only ties them together.
//
// `changed(index)` fires once per change of the chosen index, by the user or by code (the
// screens rely on their handlers running when code chooses an option), and not when code sets
// the index it already has.
#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <vector>

namespace ui {

class OptionGroup : public QObject {
  Q_OBJECT
 public:
  explicit OptionGroup(QObject* parent = nullptr);

  // Adds a button as the next index; returns the index.
  int add(QRadioButton* button);
  // Creates a button with `caption` inside `parent` (placed by the caller's layout).
  QRadioButton* addOption(const QString& caption, QWidget* parent);

  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int index) const;

  // The chosen index; -1 when none.
  int index() const;
  // Chooses `index`; -1 (or any index out of range) chooses none.
  void setIndex(int index);

  void setOptionEnabled(int index, bool on);
  void setOptionVisible(int index, bool on);

 signals:
  void changed(int index);

 private:
  void buttonToggled(int index, bool on);

  std::vector<QPointer<QRadioButton>> buttons_;
  int current_ = -1;
  bool settingNone_ = false;
};

}  // namespace ui
