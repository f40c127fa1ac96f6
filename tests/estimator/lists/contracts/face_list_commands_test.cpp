// What a simple face's boxes show after a list command, one row a face: the first mark of the
// block the command ran on, the mark whose rows a box left writes from then on. Boxes left
// showing another mark wrote it over that one (行追加 with marks 2-3 picked, mark 3 shown: the next box
// left put mark 3 into mark 2's rows). A new simple face adds a row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace face_list_commands {

using namespace ::tests;
namespace guide = estimator::shell::guide;
using estimator::lists::common::screens::SimpleListFace;

struct FaceRow {
  const char* name;
  const char* opener;
  const char* face;
  const char* table;
};

std::ostream& operator<<(std::ostream& os, const FaceRow& r) { return os << r.name; }

const FaceRow kFaceRows[] = {
    {"L1_H222", "Com_L1_Click", "Frm_L1_H222", "基礎リスト"},     {"L2_H222", "Com_L2_Click", "Frm_L2_H222", "柱リスト"},
    {"L3_H222", "Com_L3_Click", "Frm_L3_H222", "梁リスト"},       {"L4_H222", "Com_L4_Click", "Frm_L4_H222", "床一般リスト"},
    {"L7_H222", "Com_L7_Click", "Frm_L7_H222", "壁リスト"},       {"L10_H222", "Com_L10_Click", "Frm_L10_H222", "階段リスト"},
    {"L14_H222", "Com_L14_Click", "Frm_L14_H222", "パラペットリスト"},
};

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
};

TEST_P(FaceListCommands, AddRowsShowsTheFirstMarkOfTheBlockAndABoxLeftWritesOnlyIt) {
  const FaceRow& row = GetParam();
  for (int k = 1; k <= 3; ++k)
    project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (?1, ?2, ?3)",
                 {std::int64_t(k), "M" + std::to_string(k) + "      ", "   " + std::to_string(k)});
  openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
  QApplication::setActiveWindow(&frame);
  face = qobject_cast<SimpleListFace*>(frame.screens().find(QString::fromUtf8(row.face)));
  ASSERT_TRUE(face);
  QApplication::setActiveWindow(face->window());
  QLineEdit* mark = face->box("imTxt_Kigou");
  ASSERT_TRUE(mark);
  // Marks 2 and 3 picked as a drag up the row headers picks them: mark 3 pressed, shown, and
  // the drag taken up to mark 2.
  QHeaderView* heads = face->TSS->view()->verticalHeader();
  const auto head = [heads](int n) {
    return QPoint(heads->width() / 2, heads->sectionViewportPosition(n - 1) + heads->sectionSize(n - 1) / 2);
  };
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
  {
    ui::ScriptedMessages none;
    ASSERT_TRUE(face->requestClose());
    EXPECT_TRUE(none.verify()) << none.report();
  }
  settle();
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceListCommands, testing::ValuesIn(kFaceRows),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

}  // namespace face_list_commands
