/*
 * Keeps a tab bar and a stack of pages in step by index. The bar leads: a click or setCurrent
 * changes its tab, and its currentChanged signal runs barChanged, which switches the stack and
 * reports the tab left behind. quiet_ silences only that report, never the switch.
 */
#include "ui/widgets/tab_pages.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ui {

TabPages::TabPages(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)), stack_(new QStackedWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(stack_, 1);
  bar_->setDrawBase(true);
  connect(bar_, &QTabBar::currentChanged, this, &TabPages::barChanged);
}

int TabPages::addPage(const QString& caption, QWidget* page) {
  // A page goes in even when none is given, so that tab and stack indexes stay equal.
  if (!page) page = new QWidget;
  stack_->addWidget(page);
  // Adding the first tab makes it current; that is the starting state, not a change.
  const bool wasQuiet = quiet_;
  quiet_ = true;
  const int index = bar_->addTab(caption);
  quiet_ = wasQuiet;
  return index;
}

int TabPages::count() const { return bar_->count(); }
QWidget* TabPages::page(int index) const { return stack_->widget(index); }
int TabPages::current() const { return current_; }

void TabPages::setCurrent(int index, bool notify) {
  if (index < 0 || index >= count()) return;
  // Restored afterwards, not just cleared, because calls nest: a handler run by setCurrent(2) may
  // call revert(0), which must leave the outer call's state as it was.
  const bool wasQuiet = quiet_;
  quiet_ = !notify;
  bar_->setCurrentIndex(index);
  quiet_ = wasQuiet;
}

void TabPages::barChanged(int index) {
  const int previous = current_;
  // Set before the signal, so that the handler reads the new tab from current() and a revert()
  // inside it has the last word.
  current_ = index;
  if (index >= 0) stack_->setCurrentIndex(index);
  if (!quiet_ && previous != index) emit tabChanged(previous);
}

void TabPages::setCaption(int index, const QString& caption) { bar_->setTabText(index, caption); }
QString TabPages::caption(int index) const { return bar_->tabText(index); }
void TabPages::setTabEnabled(int index, bool on) { bar_->setTabEnabled(index, on); }
bool TabPages::isTabEnabled(int index) const { return bar_->isTabEnabled(index); }
void TabPages::setTabVisible(int index, bool on) { bar_->setTabVisible(index, on); }
bool TabPages::isTabVisible(int index) const { return bar_->isTabVisible(index); }

void TabPages::setBarOnly(bool on) {
  barOnly_ = on;
  stack_->setVisible(!on);
}

}  // namespace ui
