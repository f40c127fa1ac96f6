#pragma once
// A standards menu of the project edition open on a project whose standards row was copied from
// the first master standard, as a new project gets it, with the calls to open a page by its
// button, read and set the row, and close a page expecting its refusal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QtTest/QTest>
#include <functional>

#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/standards/menus/register_screens.h"
#include "estimator/standards/screens/standards_menu.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

class StandardsPages : public ScreenFixture {
 protected:
  using CopyStep = std::function<void(estimator::project::standards_copy::CopyJob&)>;
  StandardsPages(std::string table, const char* opener, const char* menuForm, const CopyStep& copy) : table_(std::move(table)) {
    estimator::standards::menus::registerScreens(openers);
    ctx.setItemEnabled = [this](const QString& name, bool on) { items << name + (on ? ":1" : ":0"); };
    frame.show();
    // The work area the placed frame gives its pages on a 1366x768 screen, so that each page's
    // screenshot shows it as its users see it.
    frame.resize(1100, frame.height() - frame.area()->viewport()->height() + 653);
    copyFromFirstStandard(copy);
    menu = openThrough<estimator::standards::screens::StandardsMenu>(opener, menuForm);
  }
  ~StandardsPages() override {
    if (menu) menu->requestClose();
  }
  void copyFromFirstStandard(const CopyStep& copy) {
    namespace sc = estimator::project::standards_copy;
    sc::CatalogueMasters masters(f.catalogue());
    platform::progress::NullProgress progress;
    sc::CopyJob job(project, masters, progress);
    auto tx = project.begin(platform::db::TxMode::Immediate);
    copy(job);
    tx.commit();
  }
  // Clicks the menu's button; the page of that form it opened.
  template <class Page = estimator::standards::screens::StandardsPage>
  Page* open(int button, const char* form) {
    menu->button(button)->click();
    auto* page = qobject_cast<Page*>(frame.screens().find(QString::fromUtf8(form)));
    if (page) QApplication::setActiveWindow(page->window());
    return page;
  }
  // The page a button opened, whatever its form.
  estimator::standards::screens::StandardsPage* openAny(int button) {
    menu->button(button)->click();
    estimator::standards::screens::StandardsPage* page = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      for (auto* p : w->findChildren<estimator::standards::screens::StandardsPage*>()) page = p;
    return page;
  }
  platform::db::Rows row() { return project.query("SELECT * FROM [" + table_ + "] WHERE キー = 1"); }
  std::string stored(const char* column) {
    const auto r = project.query(std::string("SELECT [") + column + "] FROM [" + table_ + "] WHERE キー = 1");
    return platform::db::isNull(r[0][0]) ? "Null" : platform::db::asText(r[0][0]);
  }
  void set(const char* column, const char* sqlValue) {
    project.exec("UPDATE [" + table_ + "] SET [" + column + "] = " + sqlValue);
  }
  static void type(ui::TextBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Pastes `text` over the whole of the box with Ctrl+V, as a user pastes into it.
  static void pasteOver(ui::TextBox* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
  // Closes the page, expecting the refusal (none when empty) and its field's focus.
  static bool closeWith(estimator::standards::screens::StandardsPage* page, const char* message, QWidget* field = nullptr,
                        const QString& title = ui::programTitle(), ui::Icon icon = ui::Icon::Exclamation) {
    ui::ScriptedMessages shown;
    if (*message) shown.expect({title, QString::fromUtf8(message), icon});
    const bool closed = page->requestClose();
    EXPECT_TRUE(shown.verify()) << shown.report();
    if (field) {
      EXPECT_EQ(QApplication::focusWidget(), field);
    }
    return closed;
  }
  // Every column of the row equal, as text.
  static void expectSameRow(const platform::db::Rows& before, const platform::db::Rows& after) {
    ASSERT_EQ(after.size(), 1u);
    for (std::size_t i = 0; i < before.columns().size(); ++i)
      EXPECT_EQ(platform::db::asText(before[0][i]), platform::db::asText(after[0][i])) << before.columns()[i];
  }

  estimator::standards::screens::StandardsMenu* menu = nullptr;
  QStringList items;

 private:
  std::string table_;
};

}  // namespace tests
