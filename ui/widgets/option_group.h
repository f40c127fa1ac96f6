#pragma once
// An array of option buttons read and set by index, -1 when none is chosen. The buttons may sit
// anywhere on the form; the group only ties them together.
//
// Unchosen options may read grey (setGreyUnchosen), for the screens whose option captions show
// which of a pair is in force.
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

  // With `on`, the caption of the chosen option reads in the window-text colour and those of its
  // unchosen partners in grey (128, 128, 128); with none chosen every caption reads as usual.
  void setGreyUnchosen(bool on);

 signals:
  void changed(int index);

 private:
  void buttonToggled(int index, bool on);
  void colourCaptions();

  std::vector<QPointer<QRadioButton>> buttons_;
  int current_ = -1;
  bool settingNone_ = false;
  bool greyUnchosen_ = false;
};

}  // namespace ui
