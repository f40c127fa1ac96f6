// What a one-mark dialog does with a value too long for its field, one row a dialog: every text
// box and every combo of counts and diameters is typed a long run of digits and "上書" pressed. Either the dialog refuses it with a
// message and the sheet keeps what it held, or the sheet holds the box's text as shown: never a
// cut or changed value. A new one-mark dialog adds a row. What the dialogs and the simple faces
// do with a diameter no list holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/contracts/simple_faces.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/input/listed_combo.h"
#include "ui/testing/scripted_messages.h"

namespace typed_values {

using namespace ::tests;
namespace guide = estimator::shell::guide;
namespace common = estimator::lists::common;

using contracts::DialogRow;
using contracts::kDialogRows;

class TypedValuesBase : public ScreenFixture {
 protected:
  TypedValuesBase() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    const auto guideOf = [this] { return std::optional(guideFile); };
    estimator::lists::column::screens::registerScreens(openers, guideOf);
    estimator::lists::beam::screens::registerScreens(openers, guideOf);
    estimator::lists::foundation::screens::registerScreens(openers, guideOf);
    estimator::lists::floor::screens::registerScreens(openers, guideOf);
    estimator::lists::wall::screens::registerScreens(openers);
    estimator::lists::stairs::screens::registerScreens(openers);
    estimator::lists::parapet::screens::registerScreens(openers);
    guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, "0");
    frame.show();
  }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
};

class TypedValues : public TypedValuesBase, public testing::WithParamInterface<DialogRow> {};

TEST_P(TypedValues, ALongValueIsRefusedOrKeptAsShownNeverCut) {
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
  QPushButton* save = d->Command2;
  int boxes = 0, refused = 0;
  // The text boxes, and the combos of counts and diameters.
  std::vector<QLineEdit*> edits;
  for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
    auto* combo = qobject_cast<QComboBox*>(e->parentWidget());
    // Of the combos, those of counts and diameters, which take what is typed; the others offer
    // the project's lists.
    if (combo) {
      const common::MarkField* f = d->field(combo->objectName().toStdString());
      if (!f || (f->kind != common::MarkControl::Diameter && f->kind != common::MarkControl::Count)) continue;
    }
    edits.push_back(e);
  }
  for (QLineEdit* e : edits) {
    QWidget* box = qobject_cast<QComboBox*>(e->parentWidget()) ? e->parentWidget() : static_cast<QWidget*>(e);
    if (!box->isVisibleTo(d) || !box->isEnabled() || e->isReadOnly()) continue;
    const QString before = e->text();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("1234567890123456"));
    const QString shown = e->text();
    if (shown.trimmed() == before.trimmed()) continue;  // the box took no digits
    ++boxes;
    SCOPED_TRACE(box->objectName().toStdString() + " shown \"" + shown.toStdString() + "\"");
    ui::ScriptedMessages messages;
    save->click();
    const bool wasRefused = !messages.unexpected().empty();
    refused += wasRefused ? 1 : 0;
    d->Get_Ssp();  // the mark again from the sheet
    if (wasRefused) EXPECT_EQ(e->text().trimmed(), before.trimmed()) << "a refused value reached the sheet";
    else EXPECT_EQ(e->text().trimmed(), shown.trimmed()) << "the sheet holds another value than the box showed";
    e->setText(before);
    ui::ScriptedMessages again;
    save->click();
  }
  EXPECT_GT(boxes, 0);
  RecordProperty("refused", refused);
  const QPointer<QWidget> dialog(d);
  {
    ui::ScriptedMessages none;
    d->close();
    settle();
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  ASSERT_TRUE(o->requestClose());
  settle();
}

// A diameter, count or code typed that its list does not hold (a diameter "2"), one box after
// another: Enter refuses it saying what the box takes and stays, closing refuses it again and
// leaves the sheet as it was; the list's own value then goes in without a word.
TEST_P(TypedValues, AValueItsListDoesNotHoldIsRefusedSayingWhatToType) {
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
  int tried = 0;
  for (QComboBox* box : d->findChildren<QComboBox*>()) {
    if (!ui::heldToEntries(*box) || !box->isVisibleTo(d) || !box->isEnabled()) continue;
    // A value of the box's kind that none of its entries is, and the first that one is.
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
      if (const QString k = box->itemText(i).trimmed().section(QLatin1Char(' '), 0, 0); !k.isEmpty()) keys << k;
    if (keys.isEmpty()) continue;
    const bool numbers = keys.front().toInt() > 0 || keys.front() == QStringLiteral("0");
    QString unlisted;
    for (int n = 0; n < 100 && numbers && unlisted.isEmpty(); ++n)
      if (!keys.contains(QString::number(n))) unlisted = QString::number(n);
    for (char c = 'A'; c <= 'Z' && !numbers && unlisted.isEmpty(); ++c)
      if (!keys.contains(QString(QChar(c)))) unlisted = QString(QChar(c));
    if (unlisted.isEmpty()) continue;  // a list of every count 0 to 99
    const QString before = box->currentText();
    SCOPED_TRACE(box->objectName().toStdString() + " typed " + unlisted.toStdString());
    box->setFocus();
    box->lineEdit()->selectAll();
    {
      ui::ScriptedMessages refusedKeys;  // a code box may refuse the letter itself, saying so
      QTest::keyClicks(box->lineEdit(), unlisted);
    }
    if (box->currentText().trimmed() != unlisted) {
      box->setEditText(before);
      continue;
    }
    ++tried;
    const QString says = QStringLiteral("のどれかを入力して下さい。");  // after the list's values
    {
      ui::ScriptedMessages boxes;
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      ASSERT_EQ(boxes.unexpected().size(), 1u) << boxes.report();
      EXPECT_TRUE(boxes.unexpected().front().text.contains(QStringLiteral("「%1」は").arg(unlisted)))
          << boxes.unexpected().front().text.toStdString();
      EXPECT_TRUE(boxes.unexpected().front().text.contains(keys.back() + QLatin1Char(' ') + says))
          << boxes.unexpected().front().text.toStdString();
      EXPECT_EQ(QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit(), true);
    }
    {
      ui::ScriptedMessages boxes;
      d->Command2->click();  // 上書: the mark does not go back
      EXPECT_EQ(boxes.unexpected().size(), 1u) << boxes.report();
    }
    d->Get_Ssp();
    EXPECT_EQ(box->currentText().trimmed(), before.trimmed()) << "a refused value reached the sheet";
    box->setFocus();
    box->lineEdit()->selectAll();
    {
      ui::ScriptedMessages none;
      QTest::keyClicks(box->lineEdit(), keys.front());
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      d->Command2->click();
      EXPECT_TRUE(none.verify()) << none.report();
    }
    box->setEditText(before);
    d->Get_Ssp();
  }
  EXPECT_GT(tried, 0);
  {
    ui::ScriptedMessages none;
    d->close();
    settle();
    EXPECT_TRUE(none.verify()) << none.report();
  }
  ASSERT_TRUE(o->requestClose());
  settle();
}

INSTANTIATE_TEST_SUITE_P(Lists, TypedValues, testing::ValuesIn(kDialogRows),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

// The simple faces' diameter boxes hold the project's diameters as the dialogs' lists do, one
// row a face: a diameter no list holds ("2") typed and left with Tab, or entered, is refused
// saying what to type, the box keeps the focus and the sheet what it held; closing refuses it
// too. A listed one ("13") goes in without a word. Every simple face has diameter boxes.
using contracts::FaceRow;
using contracts::kFaceRows;

class FaceDiameters : public TypedValuesBase, public testing::WithParamInterface<FaceRow> {
 protected:
  FaceDiameters() { ctx.simpleMode = [] { return true; }; }
  QString sheetRows(estimator::shell::codingsheet::SheetScreen& sheet) const {
    QString out;
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= sheet.SS->columnCount(); ++c) out += sheet.SS->text(r, c).isEmpty() ? QStringLiteral(" ") : sheet.SS->text(r, c);
    return out;
  }
};

TEST_P(FaceDiameters, ADiameterNoListHoldsIsRefusedSayingWhatToType) {
  const FaceRow& row = GetParam();
  project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
  openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
  QApplication::setActiveWindow(&frame);
  auto* face = qobject_cast<ui::Screen*>(frame.screens().find(QString::fromUtf8(row.face)));
  auto* sheet = qobject_cast<estimator::shell::codingsheet::SheetScreen*>(frame.screens().find(QString::fromUtf8(row.sheet)));
  ASSERT_TRUE(face && sheet);
  const auto refusedOnce = [](const ui::ScriptedMessages& boxes) {
    if (boxes.unexpected().size() != 1u) return false;
    const QString text = boxes.unexpected().front().text;
    return text.contains(QStringLiteral("「2」は")) && text.contains(QStringLiteral("13・16")) &&
           text.contains(QStringLiteral("のどれかを入力して下さい。"));
  };
  int tried = 0;
  QLineEdit* first = nullptr;
  for (QLineEdit* e : face->findChildren<QLineEdit*>()) {
    if (!e->objectName().startsWith(QStringLiteral("imTxt_Kei(")) || !e->isVisibleTo(face) || !e->isEnabled()) continue;
    SCOPED_TRACE(e->objectName().toStdString());
    ++tried;
    if (!first) first = e;
    const QString before = sheetRows(*sheet);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("2"));
    ASSERT_EQ(e->text().trimmed(), QStringLiteral("2"));
    {
      ui::ScriptedMessages boxes;
      QTest::keyClick(e, Qt::Key_Tab);
      EXPECT_TRUE(refusedOnce(boxes)) << boxes.report();
    }
    EXPECT_TRUE(e->hasFocus());
    {
      ui::ScriptedMessages boxes;
      QTest::keyClick(e, Qt::Key_Return);
      EXPECT_TRUE(refusedOnce(boxes)) << boxes.report();
    }
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(sheetRows(*sheet), before) << "a refused diameter reached the sheet";
    {
      ui::ScriptedMessages none;
      e->selectAll();
      QTest::keyClicks(e, QStringLiteral("13"));
      QTest::keyClick(e, Qt::Key_Tab);
      EXPECT_TRUE(none.verify()) << none.report();
    }
    EXPECT_FALSE(e->hasFocus());
    EXPECT_NE(sheetRows(*sheet), before);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Tab);
  }
  EXPECT_GT(tried, 0);
  ASSERT_TRUE(first);
  // Closing refuses a refused diameter too, and leaves the face and its sheet open on it.
  first->setFocus();
  first->selectAll();
  QTest::keyClicks(first, QStringLiteral("2"));
  {
    ui::ScriptedMessages boxes;
    EXPECT_FALSE(face->requestClose());
    EXPECT_TRUE(refusedOnce(boxes)) << boxes.report();
  }
  EXPECT_TRUE(frame.screens().isLoaded(QString::fromUtf8(row.face)));
  first->selectAll();
  QTest::keyClick(first, Qt::Key_Backspace);
  {
    ui::ScriptedMessages none;
    EXPECT_TRUE(face->requestClose());
    EXPECT_TRUE(none.verify()) << none.report();
  }
  settle();
}

INSTANTIATE_TEST_SUITE_P(Lists, FaceDiameters, testing::ValuesIn(kFaceRows),
                         [](const testing::TestParamInfo<FaceRow>& info) { return std::string(info.param.name); });

}  // namespace typed_values
