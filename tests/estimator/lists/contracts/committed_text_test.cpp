// What an input method commits into the boxes of the list faces and the one-mark dialogs, one row
// a screen: every box and editable combo is given each of a few texts typed key by key and the
// same text committed at once. The commit shows as the keys do, and what the keys would have
// refused is said once: a box's key rule holds for the words an input method commits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/common/screens/list_face.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/sleeve/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/void_slab/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/contracts/simple_faces.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/typed_and_committed.h"
#include "ui/testing/scripted_messages.h"

namespace committed_text {

using namespace ::tests;
namespace guide = estimator::shell::guide;
namespace common = estimator::lists::common;

class CommittedBase : public ScreenFixture {
 protected:
  CommittedBase() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    const auto guideOf = [this] { return std::optional(guideFile); };
    estimator::lists::column::screens::registerScreens(openers, guideOf);
    estimator::lists::beam::screens::registerScreens(openers, guideOf);
    estimator::lists::foundation::screens::registerScreens(openers, guideOf);
    estimator::lists::floor::screens::registerScreens(openers, guideOf);
    estimator::lists::wall::screens::registerScreens(openers);
    estimator::lists::stairs::screens::registerScreens(openers);
    estimator::lists::parapet::screens::registerScreens(openers);
    estimator::lists::opening::screens::registerScreens(openers, guideOf);
    estimator::lists::sleeve::screens::registerScreens(openers, guideOf);
    estimator::lists::void_slab::screens::registerScreens(openers, guideOf);
    guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, "0");
    frame.show();
  }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
};

// The list faces: the simple-mode faces and the faces that are the list's only screen.
struct FaceRow {
  const char* name;
  const char* opener;
  const char* face;
  const char* table;  // a mark M1 is stored here first; none: the list is left empty
};

std::ostream& operator<<(std::ostream& os, const FaceRow& r) { return os << r.name; }

std::vector<FaceRow> faceRows() {
  std::vector<FaceRow> rows;
  for (const contracts::FaceRow& r : contracts::kFaceRows) rows.push_back({r.name, r.opener, r.face, r.table});
  rows.push_back({"L9_H222", "Com_L9_Click", "Frm_L9_H222", nullptr});
  rows.push_back({"L15_H222", "Com_L15_Click", "Frm_L15_H222", nullptr});
  rows.push_back({"L4_H2VOID", "Com_L4_H2VOID_Click", "Frm_L4_H2VOID", nullptr});
  return rows;
}

class FaceCommits : public CommittedBase, public testing::WithParamInterface<FaceRow> {
 protected:
  FaceCommits() { ctx.simpleMode = [] { return true; }; }
};

TEST_P(FaceCommits, EveryBoxTakesACommitAsItsKeys) {
  const FaceRow& row = GetParam();
  if (row.table) project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
  openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
  QApplication::setActiveWindow(&frame);
  auto* face = qobject_cast<common::screens::ListFace*>(frame.screens().find(QString::fromUtf8(row.face)));
  ASSERT_TRUE(face);
  const int boxes = expectEveryBoxTakesCommitsAsTyped(*face, row.name);
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  face->TSS->setFocus();
  ui::ScriptedMessages any;  // a refusal left pending is the typing's, not this test's
  face->requestClose();
  settle();
}

INSTANTIATE_TEST_SUITE_P(Lists, FaceCommits, testing::ValuesIn(faceRows()),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

// The one-mark dialogs the list overviews open.
struct DialogRow {
  const char* name;
  const char* opener;
  const char* table;
  int choiceKey;  // the screen flag that opens the overview
  const char* overview;
};

std::ostream& operator<<(std::ostream& os, const DialogRow& r) { return os << r.name; }

const DialogRow kDialogRows[] = {
    {"L1_Sub", "Com_L1_Click", "基礎リスト", 13, "Frm_L1_H2"},
    {"L2_Sub", "Com_L2_Click", "柱リスト", 14, "Frm_L2_H2"},
    {"L3_Sub", "Com_L3_Click", "梁リスト", 15, "Frm_L3_H2"},
    {"L4_Sub", "Com_L4_Click", "床一般リスト", 16, "Frm_L4_H2"},
    {"L6_Sub", "Com_L6_Click", "礎版ハンチリスト", 18, "Frm_L6_H2"},
    {"L7_Sub", "Com_L7_Click", "壁リスト", 19, "Frm_L7_H2"},
    {"L8_Sub", "Com_L8_Click", "地下壁リスト", 20, "Frm_L8_H2"},
    {"L10_Sub", "Com_L10_Click", "階段リスト", 22, "Frm_L10_H2"},
    {"L14_Sub", "Com_L14_Click", "パラペットリスト", 24, "Frm_L14_H2"},
};

class DialogCommits : public CommittedBase, public testing::WithParamInterface<DialogRow> {};

TEST_P(DialogCommits, EveryBoxTakesACommitAsItsKeys) {
  const DialogRow& row = GetParam();
  project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
  estimator::shell::menus::Gamen_FlagSet(project, row.choiceKey, "1");
  openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
  QApplication::setActiveWindow(&frame);
  auto* o = qobject_cast<common::screens::ListOverview*>(frame.screens().find(QString::fromUtf8(row.overview)));
  ASSERT_TRUE(o && o->openDetail);
  o->openDetail(1);
  auto* d = o->window()->findChild<common::screens::MarkDialog*>();
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  const int boxes = expectEveryBoxTakesCommitsAsTyped(*d, row.name);
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  {
    ui::ScriptedMessages any;
    d->close();
    settle();
  }
  ASSERT_TRUE(o->requestClose());
  settle();
}

INSTANTIATE_TEST_SUITE_P(Lists, DialogCommits, testing::ValuesIn(kDialogRows),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

}  // namespace committed_text
