// What an input method commits, and what is pasted or dropped, into the boxes of the list faces
// and the one-mark dialogs, one row a screen: every box and editable combo is given each of a few
// texts typed key by key and the same text committed at once, or pasted (Ctrl+V, Shift+Insert,
// the context menu, a middle click where the display has a selection) or dropped. It shows as the
// keys do, the screen keeps of it what it keeps of the keys, and what the keys would have refused
// is said once: a box's key rule holds for the words an input method commits and for a paste.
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
#include "tests/support/typed_and_pasted.h"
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

  // The row's face opened on its first mark (none where the list is left empty).
  common::screens::ListFace* openFace() {
    const FaceRow& row = GetParam();
    if (row.table) project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
    openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
    QApplication::setActiveWindow(&frame);
    return qobject_cast<common::screens::ListFace*>(frame.screens().find(QString::fromUtf8(row.face)));
  }

  void closeFace(common::screens::ListFace& face) {
    face.TSS->setFocus();
    ui::ScriptedMessages any;  // a refusal left pending is the typing's, not this test's
    face.requestClose();
    settle();
  }
};

TEST_P(FaceCommits, EveryBoxTakesACommitAsItsKeys) {
  const FaceRow& row = GetParam();
  auto* face = openFace();
  ASSERT_TRUE(face);
  const int boxes = expectEveryBoxTakesCommitsAsTyped(*face, row.name);
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  closeFace(*face);
}

INSTANTIATE_TEST_SUITE_P(Lists, FaceCommits, testing::ValuesIn(faceRows()),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

// A paste or a drop into a face's box: as its keys, and the list and sheet the face writes the
// box into as it is left hold what they hold after the keys.
using FacePastes = FaceCommits;

TEST_P(FacePastes, EveryBoxTakesAPasteAsItsKeys) {
  const FaceRow& row = GetParam();
  auto* face = openFace();
  ASSERT_TRUE(face);
  const int boxes = expectEveryBoxTakesPastesAsTyped(*face, row.name, keptIn(frame));
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  closeFace(*face);
}

INSTANTIATE_TEST_SUITE_P(Lists, FacePastes, testing::ValuesIn(faceRows()),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

using contracts::DialogRow;
using contracts::kDialogRows;

class DialogCommits : public CommittedBase, public testing::WithParamInterface<DialogRow> {
 protected:
  // The row's overview opened on a mark M1, and the mark's dialog, shown and active.
  common::screens::MarkDialog* openDialog() {
    const DialogRow& row = GetParam();
    project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
    estimator::shell::menus::Gamen_FlagSet(project, row.choiceKey, "1");
    openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
    QApplication::setActiveWindow(&frame);
    overview = qobject_cast<common::screens::ListOverview*>(frame.screens().find(QString::fromUtf8(row.overview)));
    if (!overview || !overview->openDetail) return nullptr;
    overview->openDetail(1);
    auto* d = overview->window()->findChild<common::screens::MarkDialog*>();
    if (!d) return nullptr;
    d->show();
    d->activateWindow();
    return QTest::qWaitForWindowActive(d) ? d : nullptr;
  }

  void closeDialog(common::screens::MarkDialog& d) {
    {
      ui::ScriptedMessages any;
      d.close();
      settle();
    }
    ASSERT_TRUE(overview->requestClose());
    settle();
  }

  common::screens::ListOverview* overview = nullptr;
};

TEST_P(DialogCommits, EveryBoxTakesACommitAsItsKeys) {
  const DialogRow& row = GetParam();
  auto* d = openDialog();
  ASSERT_TRUE(d);
  const int boxes = expectEveryBoxTakesCommitsAsTyped(*d, row.name);
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  closeDialog(*d);
}

INSTANTIATE_TEST_SUITE_P(Lists, DialogCommits, testing::ValuesIn(kDialogRows),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

// A paste or a drop into a dialog's box: as its keys, and the mark's sheet rows the dialog writes
// hold what they hold after the keys.
using DialogPastes = DialogCommits;

TEST_P(DialogPastes, EveryBoxTakesAPasteAsItsKeys) {
  const DialogRow& row = GetParam();
  auto* d = openDialog();
  ASSERT_TRUE(d);
  const int boxes = expectEveryBoxTakesPastesAsTyped(*d, row.name, keptIn(frame, [d] { d->SSP_PRN(); }));
  EXPECT_GT(boxes, 0);
  RecordProperty("boxes", boxes);
  closeDialog(*d);
}

INSTANTIATE_TEST_SUITE_P(Lists, DialogPastes, testing::ValuesIn(kDialogRows),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

}  // namespace committed_text
