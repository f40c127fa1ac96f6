#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <vector>

#include "tests/support/temp_dir.h"
#include "ui/services/dialog_service.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

struct FilterCase {
  const char* pipe;
  const char* qt;
};

TEST(QtNameFilters, TurnsPipeFiltersIntoQtFilters) {
  const FilterCase cases[] = {
      {"csvﾌｧｲﾙ (*.qb1) | *.qb1", "csvﾌｧｲﾙ (*.qb1)"},
      {"テキスト|*.txt;*.csv", "テキスト (*.txt *.csv)"},
      {"CSV (*.csv)|*.csv|すべて (*.*)|*.*", "CSV (*.csv);;すべて (*.*)"},
      {"図面|*.dxf|", "図面 (*.dxf)"},
      {"|*.lzh", "(*.lzh)"},
      {"説明だけ", ""},
      {"", ""},
      {"古い名前 (*.old)|*.new", "古い名前 (*.old) (*.new)"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.pipe);
    EXPECT_EQ(ui::qtNameFilters(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt));
  }
}

struct AnchorCase {
  QPoint in;
  QSize screen;
  QPoint out;
};

TEST(ClampDialogAnchor, KeepsTheColourDialogOnTheScreen) {
  const AnchorCase cases[] = {
      {{480, 80}, {1920, 1080}, {480, 80}},
      {{1800, 1000}, {1920, 1080}, {1380, 740}},
      {{-30, -5}, {1920, 1080}, {0, 0}},
      {{100, 100}, {400, 300}, {0, 0}},  // a screen smaller than the dialog
  };
  for (const AnchorCase& c : cases) EXPECT_EQ(ui::clampDialogAnchor(c.in, c.screen), c.out);
}

TEST(ScriptedDialogs, AnswersAnnouncedDialogsInOrder) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile("/data/a.qb1", "*.qb1").expectRun("Inp_SeqNo", 12).expectColour(QColor(255, 0, 0));
  EXPECT_EQ(ui::dialogs().openFile({"Quorbell断面ﾘｽﾄ取込", "C:", {}, "csvﾌｧｲﾙ (*.qb1) | *.qb1"}),
            QStringLiteral("/data/a.qb1"));
  EXPECT_EQ(ui::dialogs().run<int>("Inp_SeqNo", [] { return -1; }), 12);
  EXPECT_EQ(ui::dialogs().chooseColour(Qt::white, {480, 80}), QColor(255, 0, 0));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests().front().title, QStringLiteral("Quorbell断面ﾘｽﾄ取込"));
}

TEST(ScriptedDialogs, AnUnannouncedDialogIsCancelledAndFailsVerify) {
  ui::ScriptedDialogs dialogs;
  EXPECT_TRUE(ui::dialogs().saveFile({"保存", {}, {}, "CSV|*.csv"}).isEmpty());
  EXPECT_EQ(ui::dialogs().run<int>("Frm_Keisan_Select", [] { return 3; }), 0);
  EXPECT_FALSE(ui::dialogs().choosePrinter({{"A", "B"}, "A"}).has_value());
  EXPECT_FALSE(dialogs.verify());
  EXPECT_NE(dialogs.report().find("Frm_Keisan_Select"), std::string::npos) << dialogs.report();
}

TEST(ScriptedDialogs, AWrongFilterOrKindIsAFault) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile("/x.csv", "*.qb1").expectFolder("/tmp");
  EXPECT_TRUE(ui::dialogs().openFile({"t", {}, {}, "CSV|*.csv"}).isEmpty());
  EXPECT_FALSE(dialogs.verify());
}

struct ExtensionCase {
  const char* typed;
  int type;
  const char* saved;
};

// The chosen type's extension goes onto a name typed without the extension of any type offered.
TEST(WithChosenExtension, AddsTheChosenTypesExtensionToANameWithoutOne) {
  const QString exports = QStringLiteral("DXFファイル(*.dxf)|*.dxf|SXFファイル(*.sfc)|*.sfc");
  const ExtensionCase cases[] = {
      {"/d/plan", 1, "/d/plan.sfc"},         {"/d/plan", 0, "/d/plan.dxf"},       {"/d/plan.SFC", 0, "/d/plan.SFC"},
      {"/d/plan.dxf", 1, "/d/plan.dxf"},     {"/d/棟A.改2", 1, "/d/棟A.改2.sfc"}, {"/d/plan.jwc", 0, "/d/plan.jwc.dxf"},
      {"/d.x/plan", 1, "/d.x/plan.sfc"},     {"/d/plan", 2, "/d/plan"},           {"/d/plan", -1, "/d/plan"},
      {"/d/", 1, "/d/"},                     {"", 1, ""},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.type));
    EXPECT_EQ(ui::withChosenExtension(QString::fromUtf8(c.typed), exports, c.type), QString::fromUtf8(c.saved));
  }
  // A type of two patterns gives its first; one of every file gives none.
  const QString texts = QStringLiteral("テキスト|*.txt;*.csv|すべて (*.*)|*.*");
  EXPECT_EQ(ui::withChosenExtension(QStringLiteral("a"), texts, 0), QStringLiteral("a.txt"));
  EXPECT_EQ(ui::withChosenExtension(QStringLiteral("a.csv"), texts, 0), QStringLiteral("a.csv"));
  EXPECT_EQ(ui::withChosenExtension(QStringLiteral("a"), texts, 1), QStringLiteral("a"));
}

TEST(ScriptedDialogs, ASaveThatAsksForItGetsTheChosenTypesExtension) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectSaveFile("/d/plan", "*.sfc", 1).expectSaveFile("/d/plan", "*.sfc", 1).expectSaveFile("/d/plan");
  ui::FileRequest request{"外部出力", {}, {}, "DXFファイル(*.dxf)|*.dxf|SXFファイル(*.sfc)|*.sfc"};
  request.addChosenExtension = true;
  EXPECT_EQ(ui::dialogs().saveFile(request), QStringLiteral("/d/plan.sfc"));
  request.addChosenExtension = false;
  EXPECT_EQ(ui::dialogs().saveFile(request), QStringLiteral("/d/plan"));
  request.addChosenExtension = true;
  EXPECT_EQ(ui::dialogs().saveFile(request), QStringLiteral("/d/plan.dxf"));  // the first type unless told
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

// The real save dialog: a name typed without an extension is saved under the chosen type's, and
// its own question before replacing a file is asked of that name.
TEST(DialogService, TheSaveDialogAddsTheChosenTypesExtensionBeforeItAccepts) {
  const tests::TempDir dir;
  { std::ofstream(dir / "plan.sfc") << "old"; }
  const QString folder = QString::fromStdString(dir.path().string());
  QString asked;
  QTimer::singleShot(0, [&asked] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectNameFilter(QStringLiteral("SXFファイル(*.sfc)"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("plan"));
    QTimer::singleShot(0, [&asked] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);  // as its save button does
  });
  ui::QtDialogService service;
  ui::FileRequest request{"外部出力", folder, {}, "DXFファイル(*.dxf)|*.dxf|SXFファイル(*.sfc)|*.sfc"};
  request.addChosenExtension = true;
  EXPECT_EQ(service.saveFile(request), folder + QStringLiteral("/plan.sfc"));
  EXPECT_TRUE(asked.contains(QStringLiteral("plan.sfc"))) << asked.toStdString();
}

// A dialog whose caller names no folder: a folder chooser, an open and a save with a proposed
// name open in the home folder while nothing was chosen, then in the folder of the last choice;
// a proposed name never makes the working folder the start.
TEST(DialogService, WithoutAFolderTheDialogsStartInTheHomeFolderThenWhereTheUserChoseLast) {
  const tests::TempDir dir;
  const QString folder = QDir(QString::fromStdString(dir.path().string())).absolutePath();
  ui::QtDialogService service;
  ui::noteChosenPath(QString(), false);  // a cancelled choice notes nothing
  const auto startOf = [](const std::function<void()>& open) {
    QString start;
    QTimer::singleShot(0, [&start] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      start = dialog->directory().absolutePath();
      dialog->reject();
    });
    open();
    return start.toStdString();
  };
  const std::string home = QDir(ui::defaultStartFolder()).absolutePath().toStdString();
  ASSERT_NE(home, QDir::current().absolutePath().toStdString()) << "the test runs in the home folder";
  EXPECT_EQ(home, QDir::homePath().toStdString());
  EXPECT_EQ(startOf([&] { service.chooseFolder(QStringLiteral("出力先"), QString(), nullptr); }), home);
  EXPECT_EQ(startOf([&] { service.saveFile({QStringLiteral("保存"), QString(), QStringLiteral("a.txt"), {}}); }), home);
  ui::noteChosenPath(folder + QStringLiteral("/chosen.dxf"), false);
  EXPECT_EQ(startOf([&] { service.openFile({QStringLiteral("開く"), QString(), QString(), {}}); }), folder.toStdString());
  EXPECT_EQ(startOf([&] { service.saveFile({QStringLiteral("保存"), QString(), QStringLiteral("a.txt"), {}}); }),
            folder.toStdString());
  // A folder the caller names still wins.
  EXPECT_EQ(startOf([&] { service.chooseFolder(QStringLiteral("出力先"), QDir::homePath(), nullptr); }), home);
}

// A file dialog asked in the middle of work shown under the busy pointer (a workbook's name,
// asked after the print settings started the run) shows the ordinary pointer while the user
// chooses, as a message box does; the busy pointer is back after it.
TEST(DialogService, AFileDialogAskedDuringBusyWorkShowsTheOrdinaryPointer) {
  ui::QtDialogService service;
  const auto pointer = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
      {"save", [&] { service.saveFile({QStringLiteral("保存"), QDir::homePath(), QStringLiteral("a.xlsx"), {}}); }},
      {"open", [&] { service.openFile({QStringLiteral("開く"), QDir::homePath(), QString(), {}}); }},
      {"folder", [&] { service.chooseFolder(QStringLiteral("出力先"), QDir::homePath(), nullptr); }},
  };
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  for (const auto& [name, open] : dialogs) {
    Qt::CursorShape seen = Qt::BlankCursor;
    QTimer::singleShot(0, [&] {
      seen = pointer();
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    open();
    EXPECT_EQ(seen, Qt::ArrowCursor) << name;
    EXPECT_EQ(pointer(), Qt::WaitCursor) << name << ": the busy pointer is back";
  }
  QGuiApplication::restoreOverrideCursor();
}

TEST(DialogService, ProductionRunShowsTheRealPopUp) {
  ui::QtDialogService service;
  EXPECT_EQ(service.run<int>("Frm_Keisan_Select", [] { return 3; }), 3);
}

}  // namespace
