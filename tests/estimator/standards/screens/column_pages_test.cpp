// The column standards pages of the project edition, opened from their menu on a project whose
// row was copied from the first master standard, as a new project gets it: each page closes
// unchanged on that row, and each page's choices, checks and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/standards/menus/register_screens.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_menu.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::OptionRows;
using estimator::standards::screens::StandardsMenu;
using estimator::standards::screens::StandardsPage;

class ColumnPages : public tests::ScreenFixture {
 protected:
  ColumnPages() {
    estimator::standards::screens::registerScreens(openers);
    frame.show();
    namespace sc = estimator::project::standards_copy;
    sc::CatalogueMasters masters(f.catalogue());
    platform::progress::NullProgress progress;
    sc::CopyJob job(project, masters, progress);
    auto tx = project.begin(platform::db::TxMode::Immediate);
    sc::copyOneRowTable(job, sc::columnStandards(), 0);
    tx.commit();
    menu = openThrough<StandardsMenu>("Com_K2_Click", "Frm_HK_Menu");
  }
  ~ColumnPages() override {
    if (menu) menu->requestClose();
  }
  template <class Page = StandardsPage>
  Page* open(int button, const char* form) {
    menu->button(button)->click();
    auto* page = qobject_cast<Page*>(frame.screens().find(QString::fromUtf8(form)));
    if (page) QApplication::setActiveWindow(page->window());
    return page;
  }
  platform::db::Rows row() { return project.query("SELECT * FROM 柱基準 WHERE キー = 1"); }
  std::string stored(const char* column) {
    const auto r = project.query(std::string("SELECT [") + column + "] FROM 柱基準 WHERE キー = 1");
    return platform::db::isNull(r[0][0]) ? "Null" : platform::db::asText(r[0][0]);
  }
  void set(const char* column, const char* sqlValue) {
    project.exec(std::string("UPDATE 柱基準 SET [") + column + "] = " + sqlValue);
  }
  static void type(ui::TextBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
  // Closes the page, expecting the refusal (none when empty) and its field's focus.
  static bool closeWith(StandardsPage* page, const char* message, QWidget* field = nullptr) {
    ui::ScriptedMessages shown;
    if (*message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(message), ui::Icon::Exclamation});
    const bool closed = page->requestClose();
    EXPECT_TRUE(shown.verify()) << shown.report();
    if (field) {
      EXPECT_EQ(QApplication::focusWidget(), field);
    }
    return closed;
  }

  StandardsMenu* menu = nullptr;
};

// Every built page opened and closed untouched leaves the new project's row as it was.
class FreshRow : public ColumnPages, public testing::WithParamInterface<int> {};

TEST_P(FreshRow, ClosesUnchanged) {
  ASSERT_TRUE(menu);
  const auto before = row();
  if (!menu->button(GetParam())->isEnabled()) GTEST_SKIP() << "no page yet";
  menu->button(GetParam())->click();
  ASSERT_FALSE(menu->isEnabled()) << "no page opened";
  StandardsPage* page = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    for (auto* p : w->findChildren<StandardsPage*>()) page = p;
  ASSERT_TRUE(page);
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  EXPECT_TRUE(menu->isEnabled());
  const auto after = row();
  ASSERT_EQ(after.size(), 1u);
  for (std::size_t i = 0; i < before.columns().size(); ++i)
    EXPECT_EQ(platform::db::asText(before[0][i]), platform::db::asText(after[0][i])) << before.columns()[i];
}

INSTANTIATE_TEST_SUITE_P(Buttons, FreshRow, testing::Range(0, 10));

// The one-choice pages: a clicked label chooses its option, black against grey; the choice is
// written; a stored value of no option leaves the column as it was.
struct ChoiceCase {
  const char* name;
  int button;
  const char* form;
  const char* column;
  const char* stored;  // SQL value the row holds
  int opensWith;       // the chosen index, -1 for none
  int click;           // the label clicked, -1 for none
  const char* after;   // the column after the close
};
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }

class Choices : public ColumnPages, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, ChooseAndWrite) {
  const ChoiceCase& c = GetParam();
  set(c.column, c.stored);
  auto* page = open<ChoicePage>(c.button, c.form);
  ASSERT_TRUE(page);
  OptionRows* options = page->options();
  EXPECT_EQ(options->index(), c.opensWith);
  if (c.click >= 0) {
    QTest::mouseClick(page->label(c.click), Qt::LeftButton);
    EXPECT_EQ(options->index(), c.click);
    EXPECT_EQ(QApplication::focusWidget(), options->option(c.click));
  }
  const int chosen = options->index();
  for (int i = 0; page->findChild<QLabel*>(QStringLiteral("Label") + QString::number(i + 1)); ++i)
    EXPECT_EQ(colour(page->label(i)), OptionRows::labelColour(i == chosen)) << i;
  if (std::string(c.name) == "hook_click") tests::saveScreenshot(*page, c.form);
  if (std::string(c.name) == "bottom_two") tests::saveScreenshot(*page, c.form);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored(c.column), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Choices,
    testing::Values(ChoiceCase{"hook_click", 6, "Frm_HK_M7", "最上階フックタイプ", "1", 0, 2, "3"},
                    ChoiceCase{"hook_null_kept", 6, "Frm_HK_M7", "最上階フックタイプ", "NULL", -1, -1, "Null"},
                    ChoiceCase{"hook_other_kept", 6, "Frm_HK_M7", "最上階フックタイプ", "7", -1, -1, "7"},
                    ChoiceCase{"hook_null_chosen", 6, "Frm_HK_M7", "最上階フックタイプ", "NULL", -1, 0, "1"},
                    ChoiceCase{"bottom_two", 7, "FRM_HK_M8", "最下階継手計測", "2", 1, -1, "2"},
                    ChoiceCase{"bottom_click", 7, "FRM_HK_M8", "最下階継手計測", "2", 1, 0, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnPages, ClosingAChoicePageFocusesItsButton) {
  auto* page = open<ChoicePage>(7, "FRM_HK_M8");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("柱基準　最下階継手計測"));
  page->closeButton()->click();
  settle();
  EXPECT_EQ(QApplication::focusWidget(), menu->button(7));
}

}  // namespace
