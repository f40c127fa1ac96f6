// The simple floor face's boxes with the selection pasted by a middle click as the X display
// delivers it: 部位 takes none of it, so a footing slab stays one, and 厚 and 記号 take what their
// keys take, said as their keys are refused; the stored mark holds what the boxes show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "estimator/lists/common/list_table.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_h222.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/typed_and_pasted.h"
#include "tests/support/x_display.h"

namespace {

using namespace tests;
namespace fl = estimator::lists::floor;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using fl::screens::Frm_L4;
using fl::screens::Frm_L4_H222;

// The middle releases that reach a box, before it handles them: what tells a click delivered.
class MiddleReleases : public QObject {
 public:
  explicit MiddleReleases(QWidget& w) { w.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) ++count;
    return false;
  }
};

// One mark: the footing slab FS1, 150 thick.
class FloorOnTheDisplay : public SimpleFaceFixture<ScreenFixture, Frm_L4_H222, Frm_L4> {
 protected:
  FloorOnTheDisplay() {
    fl::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({" 1", " 2"});
    common::ListMark m;
    m.key = 1;
    m.values.assign(rec::storedFields(fl::floorRecordLayout()).size(), "");
    for (const auto& [column, value] : {std::pair{"記号", "FS1"}, {"部位", "T"}, {"階１", " 1"}, {"厚", " 150"}, {"ＳＥＱ", "   1"}})
      m.values[std::size_t(fl::floorTable().column(column))] = value;
    common::writeListTable(project, fl::floorTable(), std::vector<common::ListMark>{m});
  }
};

TEST_F(FloorOnTheDisplay, AMiddleClickPastesTheSelectionAsItsKeys) {
  if (display_test::noDisplay) GTEST_SKIP() << "no DISPLAY: these tests need xvfb-run";
  display_test::FakeInput input(display_test::connection());
  if (!input.ready()) GTEST_SKIP() << "the display has no test extension";
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  ASSERT_TRUE(openFace("Com_L4_Click", "Frm_L4_H222", "Frm_L4"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  simple->TSS->setActiveCell({1, 2});
  QApplication::processEvents();
  ASSERT_EQ(simple->Cmb_Bui->currentText(), QString::fromUtf8(fl::kFloorFootingEntry));
  struct Case {
    QWidget* box;
    const char* selection;
  } const cases[] = {
      {simple->Cmb_Bui, "F"},       {simple->Cmb_Bui, "ｓ１"},          {simple->box("imTxt_Atsu"), "１２"},
      {simple->box("imTxt_Atsu"), "2あ"}, {simple->box("imTxt_Kigou"), "a2"}, {simple->box("imTxt_Kigou"), "１"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.box);
    SCOPED_TRACE(c.box->objectName().toStdString() + " \"" + c.selection + "\"");
    const QString start = shownText(*c.box), text = QString::fromUtf8(c.selection);
    const Entered typed = enteredInto(*c.box, start, text, false);
    startEntry(*c.box, start);
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    QLineEdit* e = editorOf(*c.box);
    MiddleReleases released(*e);
    Entered pasted;
    {
      ui::ScriptedMessages said;
      ASSERT_TRUE(display_test::clickAt(input, *e, endOf(*e), 2, [&] { return released.count > 0; }));
      for (const ui::Message& m : said.shown()) pasted.said << m.text;
    }
    pasted.shown = enteredText(*c.box);
    EXPECT_EQ(pasted.shown, typed.shown);
    EXPECT_EQ(pasted.said, typed.said.mid(0, 1));
  }
  // What they leave is stored: 部位 still "T", 厚 and 記号 as the pastes left them (each from the
  // box as the one before left it).
  simple->TSS->setFocus();
  QApplication::processEvents();
  {
    ui::ScriptedMessages any;
    ASSERT_TRUE(simple->requestClose());
  }
  settle();
  const auto marks = common::readListTable(project, fl::floorTable());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(fl::floorValue(marks[0], "部位"), "T");
  EXPECT_EQ(fl::floorValue(marks[0], "厚"), "1502");
  EXPECT_EQ(fl::floorValue(marks[0], "記号"), "FS1a2   ");
}

// Every other way as well, on the display's own clipboard: the keys, the menu, a drop.
TEST_F(FloorOnTheDisplay, EveryWayPastesAsItsKeys) {
  if (display_test::noDisplay) GTEST_SKIP() << "no DISPLAY: these tests need xvfb-run";
  ASSERT_TRUE(openFace("Com_L4_Click", "Frm_L4_H222", "Frm_L4"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  simple->TSS->setActiveCell({1, 2});
  QApplication::processEvents();
  const QStringList texts{QStringLiteral("F"), QStringLiteral("１２"), QStringLiteral("2あ"), QStringLiteral("s1")};
  for (QWidget* box : {static_cast<QWidget*>(simple->Cmb_Bui), static_cast<QWidget*>(simple->box("imTxt_Atsu")),
                       static_cast<QWidget*>(simple->box("imTxt_Kigou"))})
    expectPastesAsTyped(*box, texts, box->objectName().toStdString());
  simple->TSS->setFocus();
  ui::ScriptedMessages any;
  ASSERT_TRUE(simple->requestClose());
  settle();
}

}  // namespace
