#pragma once
// The whole estimating program for the user's guides' roads, wired as its start-up wires it
// (estimator/app/wiring): a server root made by the builder with the first login, the login
// typed, the project manager, the main frame of an open project and the screens its menus open.
// Everything the roads give is typed into the screens' boxes and cells or clicked; nothing is
// written into a database behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <fstream>
#include <functional>
#include <memory>

#include <QCheckBox>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/app/program_steps.h"
#include "estimator/app/wiring/program_wiring.h"
#include "estimator/project/basic_info_connection.h"
#include "estimator/project/header/screens/frm_kj_settei.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/login_check.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/project/screens/frm_login.h"
#include "platform/config/user_settings.h"
#include "tests/support/guide_text.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "ui/widgets/option_group.h"

namespace tests::guide {

namespace cs = estimator::shell::codingsheet;
namespace os = estimator::project::header::screens::overview;

// The events a running program would have handled by now, in the order posted (a queued call
// before the deferred deletion posted after it), then the deletions.
inline void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The visible top-level widget of that type, or nullptr.
template <class W>
W* shownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// A field of a sheet's record and what is typed into it: the characters alone where Enter
// right-aligns the field.
struct Typed {
  const char* column;
  const char* text;
};

class GuideProgram : public ::testing::Test {
 protected:
  GuideProgram() {
    std::filesystem::create_directories(iniFolder);
    std::ofstream(iniFolder / "vudadi.ini") << "[Common]\nServerDrive=C:\\\nServerName=(local)\n";
    state.createLocalFolders();
    current() = this;
  }
  ~GuideProgram() override {
    host.reset();
    settle();
    current() = nullptr;
  }

  // The program's wiring, made once in the process as the program makes it; its screens ask the
  // host of the test that runs.
  static estimator::app::wiring::ProgramWiring& wiring() {
    static estimator::app::wiring::ProgramWiring& w = []() -> estimator::app::wiring::ProgramWiring& {
      static estimator::app::wiring::ProgramWiring made([]() -> estimator::app::program_host::ProgramHost* {
        return current() ? current()->host.get() : nullptr;
      });
      estimator::app::registerProgramSteps(made.calculation().steps());
      return made;
    }();
    return w;
  }

  // The first login as the user finds it (the run script's first run leaves the local server and
  // the first login's name proposed) and gives it: the server and the user as proposed, the
  // password typed, OK.
  void login() {
    wiring();
    settings.set(estimator::project::kSettingsApp, estimator::project::kServerGroupSection,
                 estimator::project::kSelectServerKey, "(local)");
    estimator::project::SaveReg_User(settings, "admin");
    auto* screen = new estimator::project::screens::frm_Login(state, settings, iniFolder);
    QObject::connect(screen, &estimator::project::screens::frm_Login::loggedIn, [this, screen] {
      session = screen->takeSession();
      host = std::make_unique<estimator::app::program_host::ProgramHost>(state, settings, [this] { session.reset(); });
      host->setManagerCommands(wiring().managerCommands());
      host->onFrameCreated = [](estimator::app::frame::MDIFrm_MENU& frame) { wiring().installOnFrame(frame); };
      ASSERT_NE(host->showProjectManager(), nullptr);
    });
    ASSERT_TRUE(screen->load());
    screen->display();
    QApplication::setActiveWindow(screen);
    settle();
    ASSERT_EQ(screen->cmbSrv->currentText(), QStringLiteral("(local)"));
    ASSERT_EQ(screen->Combo1->currentText(), QStringLiteral("admin")) << "the first login proposes admin";
    ASSERT_EQ(QApplication::focusWidget(), screen->txtPassword);
    ui::typeText(QString::fromUtf8(ServerFixture::kAdminPassword));
    ui::pressKey(Qt::Key_Return);
    settle();
    ASSERT_TRUE(host) << "the login did not hand over";
  }

  // 新規作成 in the project manager: the name typed, OK; the main frame opens on the new project.
  void newProject(const QString& name) {
    manager()->actions().trigger(QStringLiteral("mnu_NEW"));
    auto* d = shownWindow<estimator::project::new_project::screens::frmNew>();
    ASSERT_TRUE(d) << "新規作成 showed no dialog";
    ui::typeText(name, d->txtName);
    d->cmdOK->click();
    settle();
    ASSERT_TRUE(frame()) << "no main frame on the new project";
  }

  template <class S>
  S* screen(const char* form) {
    return qobject_cast<S*>(frame()->screens().find(QString::fromUtf8(form)));
  }
  // The command of a menu item or panel button, as its click runs it; the screen it opened.
  template <class S>
  S* open(const char* command, const char* form) {
    frame()->runCommand(QString::fromUtf8(command));
    settle();
    return screen<S>(form);
  }
  // A toolbar button of the main frame clicked as the user reaches it on a screen 1366 px wide
  // (the frame as wide as that): on its toolbar, or in the list the toolbar's ›› opens, where the
  // buttons that do not fit are. Returns whether it was under ››.
  bool clickToolbarButton(const QString& caption) {
    frame()->showNormal();
    frame()->resize(1366, 740);
    settle();
    for (QToolBar* bar : frame()->Toolbar)
      for (QAction* a : bar->actions()) {
        if (a->text() != caption || !a->isVisible()) continue;
        EXPECT_TRUE(a->isEnabled()) << caption.toStdString();
        if (QWidget* button = bar->widgetForAction(a); button && button->isVisible()) {
          QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
          settle();
          return false;
        }
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(more && more->isVisible()) << "no ›› on the toolbar of " << caption.toStdString();
        if (!more) return false;
        bool listed = false;
        // The list opens as a pop-up the click waits for: the button is clicked in it.
        QTimer::singleShot(0, [&listed, a] {
          auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!list) return;
          listed = list->actions().contains(a);
          if (listed) QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(a).center());
          if (list->isVisible()) list->close();  // a failure, not a wait
        });
        QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
        settle();
        EXPECT_TRUE(listed) << caption.toStdString() << " is not under ››";
        return true;
      }
    ADD_FAILURE() << "no toolbar button " << caption.toStdString();
    return false;
  }

  // The screen's close box; a sheet saves what was typed.
  void closeScreen(const char* form) {
    auto* s = screen<ui::Screen>(form);
    ASSERT_TRUE(s) << form << " is not open";
    ASSERT_TRUE(s->requestClose()) << form << " refused to close";
    settle();
  }

  // Types a line as the guides tell (docs/first-estimate.md, "Coding sheets"): the line's first
  // field clicked, then field by field as the cursor comes to them, each field's text and Enter
  // after it unless the text filled the field (a field typed full takes the cursor on by
  // itself); Enter alone passes a field left blank. A field whose Enter goes past the next field
  // holding text (C9's 記号, whose Enter goes on to 階１) is typed out to its last cell, blanks
  // included. textOf gives a field's text as typed. A refused key, a field the cursor stays in,
  // or the cursor in a cell of no field's start, is a failure. Returns the keys: each text typed and "Enter".
  static std::vector<std::string> typeLine(cs::SheetScreen* s, int row,
                                           const std::function<std::string(const estimator::shell::records::RecordField&)>& textOf) {
    const auto& layout = s->sheet()->layout();
    const estimator::shell::records::RecordLine& line = layout.lineOf(row);
    int lastText = 0;  // the first cell of the line's last field holding text
    for (const auto& f : line.fields)
      if (!textOf(f).empty()) lastText = f.first;
    std::vector<std::string> keys;
    if (lastText == 0) return keys;
    QApplication::setActiveWindow(s->window());
    s->SS->setFocus();
    s->SS->setActiveCell({row, line.fields.front().first});
    for (int fields = 0; fields <= int(line.fields.size()); ++fields) {
      const ui::Cell at = s->SS->activeCell();
      if (at.row != row || at.col > lastText) return keys;
      const estimator::shell::records::RecordField* f = line.fieldAt(at.col);
      if (!f || f->first != at.col) {
        ADD_FAILURE() << "line " << row << ": the cursor stands in cell " << at.col << ", not at a field's first cell";
        return keys;
      }
      std::string text = textOf(*f);
      ui::ScriptedMessages refused;
      if (!text.empty()) {
        ui::typeText(QString::fromStdString(text), s->SS->view());
        keys.push_back(text);
      }
      const ui::Cell now = s->SS->activeCell();
      if (now.row == row && now.col >= f->first && now.col <= f->last()) {
        // Where Enter goes from here: a cell named by the field, else the next field's first.
        const int enterTo = f->enter.rowDelta == 0 && f->enter.col > 0 ? f->enter.col : f->last() + 1;
        bool passesText = false;
        for (const auto& g : line.fields)
          passesText = passesText || (g.first > f->last() && g.first < enterTo && !textOf(g).empty());
        if (passesText) {
          const std::string blanks(std::size_t(f->last() - now.col + 1), ' ');
          ui::typeText(QString::fromStdString(blanks), s->SS->view());
          if (text.empty()) keys.push_back(blanks);
          else keys.back() += blanks;
        } else {
          ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
          keys.push_back("Enter");
        }
      }
      EXPECT_TRUE(refused.verify()) << "line " << row << " " << f->column << " \"" << text << "\": " << refused.report();
      const ui::Cell after = s->SS->activeCell();
      if (after.row == row && after.col >= f->first && after.col <= f->last()) {
        ADD_FAILURE() << "line " << row << ": the cursor stayed in " << f->column << " after \"" << text << "\" and "
                      << keys.back();
        return keys;
      }
    }
    ADD_FAILURE() << "line " << row << ": the cursor did not come past the line's last text";
    return keys;
  }
  // A field's text as the user types it, from the cells a guide shows: the characters alone
  // where Enter right-aligns the field, else the cells as shown up to their last character.
  static std::string typedText(const estimator::shell::records::RecordField& f, const std::string& shown) {
    using estimator::shell::records::Justify;
    const std::size_t from = shown.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    const bool aligned = f.justify == Justify::Always || f.justify == Justify::StoreyNumber;
    std::string text = aligned ? shown.substr(from) : shown;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The record whose first line is sheet row `row` typed line by line as the guides tell
  // (typeLine), the fields given by name.
  static void typeRecord(cs::SheetScreen* s, int row, const std::vector<Typed>& fields) {
    const auto& layout = s->sheet()->layout();
    for (const Typed& t : fields) {
      bool known = false;
      for (int r = row; r < row + layout.rowsPerRecord(); ++r)
        for (const auto& f : layout.lineOf(r).fields) known = known || f.column == t.column;
      EXPECT_TRUE(known) << "no field " << t.column;
    }
    for (int r = row; r < row + layout.rowsPerRecord(); ++r)
      typeLine(s, r, [&](const estimator::shell::records::RecordField& f) {
        for (const Typed& t : fields)
          if (f.column == t.column) return std::string(t.text);
        return std::string();
      });
  }
  static QString cells(const cs::SheetScreen* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }

  // The pages a new project opens in turn (物件概要１, ３, ５), as the first guide fills them, then
  // 物件概要２ with 鉄筋 unticked.
  void passNewProjectPages() {
    // The new project opens 物件概要１; closing it with the areas blank offers to set them to 1.
    {
      ui::ScriptedMessages boxes;
      boxes.expect({"", "入力されていない項目には 1をｾｯﾄしますがよろしいですか"}, ui::Answer::Yes);
      closeScreen("Frm_G1");
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    // 物件概要３ follows: concrete A ticked (Space on its tick); formwork 1 is chosen already.
    {
      auto* g3 = screen<os::Frm_G3>("Frm_G3");
      ASSERT_TRUE(g3) << "物件概要３ did not follow 物件概要１";
      ASSERT_EQ(g3->vaSpread2->text(10, 2), QStringLiteral("A"));
      ASSERT_EQ(g3->vaSpread3->text(1, 2), QStringLiteral("1"));
      EXPECT_EQ(g3->vaSpread3->text(1, 1), QStringLiteral("1"));
      QApplication::setActiveWindow(g3->window());
      g3->vaSpread2->setFocus();
      g3->vaSpread2->setActiveCell({10, 1});
      ui::typeText(QStringLiteral(" "), g3->vaSpread2->view());
      EXPECT_EQ(g3->vaSpread2->text(10, 1), QStringLiteral("1"));
      ui::ScriptedMessages boxes;
      closeScreen("Frm_G3");
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    // Then 物件概要５, closed as it stands.
    {
      ui::ScriptedMessages boxes;
      closeScreen("Frm_G5");
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    // 物件概要２, ②計測する部材: 鉄筋 unticked.
    {
      auto* g2 = open<os::Frm_G2>("Com_G2_Click", "Frm_G2");
      ASSERT_TRUE(g2);
      EXPECT_TRUE(g2->Chk_CON->isChecked());
      EXPECT_TRUE(g2->Chk_KATA->isChecked());
      if (g2->Chk_T->isChecked()) g2->Chk_T->click();
      ui::ScriptedMessages boxes;
      closeScreen("Frm_G2");
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
  }

  // 階基準: the first guide's worked table typed as the guide tells, line by line (typeLine); the
  // cells must then read as the guide's lines.
  void typeGuideStoreyTable() {
    auto* g7 = open<cs::SheetScreen>("Com_G7_Click", "Frm_G7");
    ASSERT_TRUE(g7);
    const std::vector<std::string> lines = guideStoreyTable();
    ASSERT_EQ(lines.size(), 4u) << "the guide's worked storey table";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = int(i) + 1;
      typeGuideCells(g7, row, lines[i]);
      EXPECT_EQ(cells(g7, row, 1, int(lines[i].size())).toStdString(), lines[i]) << "line " << row;
    }
    closeScreen("Frm_G7");
  }
  // A line of a guide's block typed into sheet row `row` (typeLine): the keys typed.
  static std::vector<std::string> typeGuideCells(cs::SheetScreen* s, int row, const std::string& shownLine) {
    return typeLine(s, row, [&](const estimator::shell::records::RecordField& f) {
      if (!f.stored() || f.first > int(shownLine.size())) return std::string();
      return typedText(f, shownLine.substr(std::size_t(f.first - 1), std::size_t(f.width)));
    });
  }

  // The sheet its menu command opens, its records typed from its first line on, closed.
  void typeSheet(const char* command, const char* form, const std::vector<std::vector<Typed>>& records) {
    auto* s = open<cs::SheetScreen>(command, form);
    ASSERT_TRUE(s) << form;
    const int rows = s->sheet()->layout().rowsPerRecord();
    for (std::size_t i = 0; i < records.size(); ++i) typeRecord(s, 1 + int(i) * rows, records[i]);
    closeScreen(form);
  }

  // A sheet's worked line as the first guide gives it (its block of cells), typed as the guide
  // tells (typeLine); the cells must then read as the guide's block, and the keys typed be the
  // ones the guide names for the line where it names them.
  void typeGuideLine(const char* command, const char* form, const char* code,
                     const std::function<void(cs::SheetScreen*)>& before = {}) {
    auto* s = open<cs::SheetScreen>(command, form);
    ASSERT_TRUE(s) << form;
    const std::vector<std::string> lines = guideLine(code);
    ASSERT_FALSE(lines.empty()) << "the guide's worked " << code << " line";
    QApplication::setActiveWindow(s->window());
    s->SS->setFocus();
    if (before) before(s);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = int(i) + 1;
      const std::vector<std::string> typed = typeGuideCells(s, row, lines[i]);
      keys.insert(keys.end(), typed.begin(), typed.end());
      EXPECT_EQ(cells(s, row, 1, int(lines[i].size())).toStdString(), lines[i]) << code << " line " << row;
    }
    if (const std::vector<std::string> named = guideKeys(code); !named.empty()) {
      EXPECT_EQ(keys, named) << code;
    }
    closeScreen(form);
  }

  // The first guide's worked lines: its lists and take-offs typed into their sheets as the guide
  // gives them, ①床計算 １本拾い in 条件設定, then 計算 from its menu.
  void typeGuideLinesAndCalculate() {
    // The lists: C1 600 x 800 from F to 2, G1 350 x 700 on 1 and 2, S1 150 thick on 1 and 2, the
    // miscellaneous data Z1 of 1.50 m³ on 1.
    typeGuideLine("Com_L2_Click", "Frm_L2", "C1");
    typeGuideLine("Com_L3_Click", "Frm_L3", "G1");
    typeGuideLine("Com_L4_Click", "Frm_L4", "S1");
    typeGuideLine("Com_L11_Click", "Frm_L11", "Z1");
    // The take-offs. On C9, Enter from 記号 goes on to 階１, past 通り名２, as the guide says.
    typeGuideLine("Com_H2_Click", "Frm_H2", "C9", [](cs::SheetScreen* s) {
      s->SS->setActiveCell({1, 4});
      ui::typeText(QStringLiteral("X1"), s->SS->view());
      ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
      EXPECT_EQ(s->SS->activeCell().col, 16) << "Enter from 記号";
    });
    typeGuideLine("Com_H3_Click", "Frm_H3", "G9");
    // On S7, "300" and Enter stays at the left of a 寸法記号, as the guide says.
    typeGuideLine("Com_H6_Click", "Frm_H6", "S7", [](cs::SheetScreen* s) {
      s->SS->setActiveCell({1, 46});
      ui::typeText(QStringLiteral("300"), s->SS->view());
      ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
      EXPECT_EQ(cells(s, 1, 46, 53).toStdString(), "300     ") << "Ｘ１寸法記号 after Enter";
    });
    if (::testing::Test::HasFailure()) return;
    // 条件設定, 共通, ①床計算: １本拾い.
    {
      auto* kj = open<estimator::project::header::screens::Frm_KJ_Settei>("mnu_JYOUKEN", "Frm_KJ_Settei");
      ASSERT_TRUE(kj);
      kj->floorCalc->button(2)->click();
      ui::ScriptedMessages boxes;
      boxes.expect({"", "値を変更した場合は、再計算をしてください。"});
      kj->Command1->click();
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    // 計算 from its menu: the checks, then the calculation.
    {
      ui::ScriptedMessages boxes;
      ui::ScriptedDialogs dialogs;
      boxes.expect({"", "ﾁｪｯｸ・計算処理を開始しますか"}, ui::Answer::Ok)
          .expect({"", "計算が終了しました。 印刷処理を開始しますか"}, ui::Answer::No);
      frame()->actions().trigger(QStringLiteral("mnu_KKEISAN"));
      settle();
      ASSERT_TRUE(boxes.verify()) << boxes.report() << errorRows();
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
  }

  // The rows of the error list of the guide's project, one a line (what stopped a run).
  std::string errorRows() {
    std::string out;
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    for (const auto& row : db.query("SELECT 区分, SEQ, エラーNO, 対処 FROM エラーリスト"))
      out += "\n" + platform::db::asText(row[0]) + " " + platform::db::asText(row[1]) + " " + platform::db::asText(row[2]) +
             " " + platform::db::asText(row[3]);
    return out;
  }

  // The start of every road: the login, 新規作成 of 手引き, its overview pages and its storey table.
  void startGuideProject() {
    login();
    if (::testing::Test::HasFatalFailure()) return;
    newProject(QStringLiteral("手引き"));
    if (::testing::Test::HasFatalFailure()) return;
    passNewProjectPages();
    if (::testing::Test::HasFatalFailure()) return;
    typeGuideStoreyTable();
  }

  estimator::project::manager::screens::Frm_MAIN* manager() const { return host ? host->manager() : nullptr; }
  estimator::app::frame::MDIFrm_MENU* frame() const { return host ? host->frame() : nullptr; }

  ServerFixture server{true};
  TempDir dir;
  std::filesystem::path iniFolder = dir / "ini";
  estimator::project::ConnectionState state{estimator::project::ServerDirectory{server.root(), {}, "thispc"}, dir / "local"};
  platform::config::UserSettings settings{dir / "settings"};
  std::unique_ptr<estimator::project::BasicInfoConnection> session;
  std::unique_ptr<estimator::app::program_host::ProgramHost> host;

 private:
  static GuideProgram*& current() {
    static GuideProgram* running = nullptr;
    return running;
  }
};

}  // namespace tests::guide
