// The list commands of the simple faces on a block of marks, one row a face: the block picked on
// the row headers is the one a command takes, and after the command the boxes show its first
// mark, the one whose rows a box left writes from then on (boxes left showing another mark wrote
// it over that one).
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "tests/estimator/lists/contracts/simple_faces.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace face_list_commands {

using namespace ::tests;
namespace guide = estimator::shell::guide;
using estimator::lists::common::screens::SimpleListFace;

using contracts::FaceRow;
using contracts::kFaceRows;

class FaceListCommands : public ScreenFixture, public testing::WithParamInterface<FaceRow> {
 protected:
  FaceListCommands() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    const auto guideOf = [this] { return std::optional(guideFile); };
    estimator::lists::column::screens::registerScreens(openers, guideOf);
    estimator::lists::beam::screens::registerScreens(openers, guideOf);
    estimator::lists::foundation::screens::registerScreens(openers, guideOf);
    estimator::lists::floor::screens::registerScreens(openers, guideOf);
    estimator::lists::wall::screens::registerScreens(openers, guideOf);
    estimator::lists::stairs::screens::registerScreens(openers, guideOf);
    estimator::lists::parapet::screens::registerScreens(openers, guideOf);
    guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, "0");
    ctx.simpleMode = [] { return true; };
    frame.show();
  }
  // Marks M1, M2 and M3 in the list's table; the face opened over its sheet, active.
  void openOnThreeMarks() {
    const FaceRow& row = GetParam();
    for (int k = 1; k <= 3; ++k)
      project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (?1, ?2, ?3)",
                   {std::int64_t(k), "M" + std::to_string(k) + "      ", "   " + std::to_string(k)});
    openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
    QApplication::setActiveWindow(&frame);
    face = qobject_cast<SimpleListFace*>(frame.screens().find(QString::fromUtf8(row.face)));
    ASSERT_TRUE(face);
    QApplication::setActiveWindow(face->window());
    mark = face->box("imTxt_Kigou");
    ASSERT_TRUE(mark);
    heads = face->TSS->view()->verticalHeader();
  }
  // The middle of list row n's header.
  QPoint head(int n) const {
    return QPoint(heads->width() / 2, heads->sectionViewportPosition(n - 1) + heads->sectionSize(n - 1) / 2);
  }
  void closeFace() {
    ui::ScriptedMessages none;
    ASSERT_TRUE(face->requestClose());
    EXPECT_TRUE(none.verify()) << none.report();
    settle();
  }
  // The marks the list shows in its column 記号, one a row, up to the first blank.
  QStringList listedMarks() const {
    int column = 1;
    while (column < face->TSS->columnCount() && face->TSS->headerText(column) != QStringLiteral("記号")) ++column;
    QStringList marks;
    for (int r = 1; r <= face->TSS->rowCount() && !face->TSS->text(r, column).trimmed().isEmpty(); ++r)
      marks << face->TSS->text(r, column).trimmed();
    return marks;
  }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
  SimpleListFace* face = nullptr;
  QLineEdit* mark = nullptr;  // 記号
  QHeaderView* heads = nullptr;
};

TEST_P(FaceListCommands, AddRowsShowsTheFirstMarkOfTheBlockAndABoxLeftWritesOnlyIt) {
  ASSERT_NO_FATAL_FAILURE(openOnThreeMarks());
  // Marks 2 and 3 picked as a drag up the row headers picks them: mark 3 pressed, shown, and
  // the drag taken up to mark 2.
  QTest::mousePress(heads->viewport(), Qt::LeftButton, {}, head(3));
  QMouseEvent drag(QEvent::MouseMove, head(2), heads->viewport()->mapToGlobal(head(2)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(heads->viewport(), &drag);
  QTest::mouseRelease(heads->viewport(), Qt::LeftButton, {}, head(2));
  ASSERT_EQ(mark->text(), QStringLiteral("M3"));
  ASSERT_EQ(face->TSS->selections(), std::vector<ui::Block>{ui::Block::rows(2, 3)});
  const int rowsBefore = face->TSS->rowCount();
  {
    ui::ScriptedMessages none;
    QTest::mouseClick(face->cmdAddRow, Qt::LeftButton);
    EXPECT_TRUE(none.verify()) << none.report();
  }
  ASSERT_GT(face->TSS->rowCount(), rowsBefore);
  EXPECT_EQ(mark->text(), QStringLiteral("M2")) << "the boxes show the first mark picked";
  // A box typed into and left writes into that mark only.
  mark->setFocus();
  mark->end(false);
  QTest::keyClicks(mark, QStringLiteral("X"));
  face->TSS->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(listedMarks(), QStringList({QStringLiteral("M1"), QStringLiteral("M2X"), QStringLiteral("M3")}));
  closeFace();
}

// A block picked by a click on a row header and a Shift+click on another stays picked, the mark
// clicked last shown, and a command runs on the block: the list, refilled as the mark clicked
// first was shown, lost the row the block runs from, so the block went and 切り取り took only the
// mark shown.
TEST_P(FaceListCommands, AShiftClickOnTheRowHeadersPicksTheBlockACommandTakes) {
  ASSERT_NO_FATAL_FAILURE(openOnThreeMarks());
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, head(1));
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, Qt::ShiftModifier, head(2));
  EXPECT_EQ(mark->text(), QStringLiteral("M2"));
  EXPECT_EQ(face->TSS->selections(), std::vector<ui::Block>{ui::Block::rows(1, 2)});
  {
    ui::ScriptedMessages none;
    QTest::mouseClick(face->cmdCut, Qt::LeftButton);
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_EQ(listedMarks(), QStringList({QStringLiteral("M3")}));
  EXPECT_EQ(mark->text(), QStringLiteral("M3"));
  closeFace();
}

// The same with the clicks on the list's cells: a Shift+click there picked a block of cells, the
// rows looked picked, and 切り取り took only the mark clicked last.
TEST_P(FaceListCommands, AShiftClickOnTheListsCellsPicksTheBlockACommandTakes) {
  ASSERT_NO_FATAL_FAILURE(openOnThreeMarks());
  QTableView* list = face->TSS->view();
  const auto cell = [list](int row, int col) { return list->visualRect(list->model()->index(row - 1, col - 1)).center(); };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(1, 2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(2, 1));
  EXPECT_EQ(mark->text(), QStringLiteral("M2"));
  EXPECT_EQ(face->TSS->selections(), std::vector<ui::Block>{ui::Block::rows(1, 2)});
  {
    ui::ScriptedMessages none;
    QTest::mouseClick(face->cmdCut, Qt::LeftButton);
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_EQ(listedMarks(), QStringList({QStringLiteral("M3")}));
  EXPECT_EQ(mark->text(), QStringLiteral("M3"));
  closeFace();
}

// "詳細" after a block picked downwards, by the list's cells and by its row headers (list row 1
// clicked, row 2 Shift+clicked): the dialog opens the mark of the list's active row, the one
// the boxes show. (It opened the block's first mark while the boxes showed the second.)
TEST_P(FaceListCommands, DetailOpensTheListsActiveMarkAfterABlockPickedDownwards) {
  ASSERT_NO_FATAL_FAILURE(openOnThreeMarks());
  QTableView* list = face->TSS->view();
  const auto cell = [list](int row) { return list->visualRect(list->model()->index(row - 1, 1)).center(); };
  struct Way {
    const char* name;
    QWidget* on;
    std::function<QPoint(int)> at;
  };
  const Way ways[] = {{"the list's cells", list->viewport(), cell}, {"the row headers", heads->viewport(), [this](int n) { return head(n); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    QTest::mouseClick(way.on, Qt::LeftButton, {}, way.at(1));
    QTest::mouseClick(way.on, Qt::LeftButton, Qt::ShiftModifier, way.at(2));
    ASSERT_EQ(mark->text(), QStringLiteral("M2"));
    ASSERT_EQ(face->TSS->selections(), std::vector<ui::Block>{ui::Block::rows(1, 2)});
    QTest::mouseClick(face->SSCmd_Syosai, Qt::LeftButton);
    estimator::lists::common::screens::MarkDialog* dialog = nullptr;
    for (auto* d : face->window()->findChildren<estimator::lists::common::screens::MarkDialog*>())
      if (d->isVisible()) dialog = d;
    ASSERT_TRUE(dialog);
    auto* shown = qobject_cast<QLineEdit*>(dialog->control(GetParam().detailMark));
    ASSERT_TRUE(shown) << GetParam().detailMark;
    EXPECT_EQ(shown->text().trimmed(), QStringLiteral("M2"));
    EXPECT_EQ(face->Srow, 3);
    ASSERT_TRUE(dialog->requestClose());
    settle();
    EXPECT_TRUE(face->isEnabled());
    EXPECT_EQ(mark->text(), QStringLiteral("M2"));
  }
  closeFace();
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceListCommands, testing::ValuesIn(kFaceRows),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

}  // namespace face_list_commands
