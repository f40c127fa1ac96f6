#pragma once
// Tabbed pages. `tabChanged(previous)` fires when the current tab changes, by a click or by code
// (unless code asks not to notify); the handler may turn the change down with revert(), which
// goes back to the previous tab without firing again.
//
// A bar-only mode shows just the tabs, for screens that draw one figure and switch its content
// by tab.
#include <QString>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace ui {

class TabPages : public QWidget {
  Q_OBJECT
 public:
  explicit TabPages(QWidget* parent = nullptr);

  // Adds a page (nullptr: an empty page, as in bar-only mode); returns its index.
  int addPage(const QString& caption, QWidget* page = nullptr);
  int count() const;
  QWidget* page(int index) const;

  int current() const;
  // Makes `index` current; `notify` false keeps tabChanged quiet.
  void setCurrent(int index, bool notify = true);
  // Goes back to `previous` without notifying (the veto of a tabChanged handler).
  void revert(int previous) { setCurrent(previous, false); }

  void setCaption(int index, const QString& caption);
  QString caption(int index) const;
  void setTabEnabled(int index, bool on);
  bool isTabEnabled(int index) const;
  void setTabVisible(int index, bool on);
  bool isTabVisible(int index) const;

  void setBarOnly(bool on);
  bool barOnly() const { return barOnly_; }
  QTabBar* bar() const { return bar_; }

 signals:
  // The current tab changed; current() gives the new one.
  void tabChanged(int previous);

 private:
  void barChanged(int index);

  QTabBar* bar_;
  QStackedWidget* stack_;
  int current_ = -1;
  bool quiet_ = false;
  bool barOnly_ = false;
};

}  // namespace ui
