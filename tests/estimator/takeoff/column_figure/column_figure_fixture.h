#pragma once
// Frm_H2_Sub "柱拾い" opened as the program opens it (Com_H2_Click with the figure screen chosen),
// at the size it is placed at on a 1366x768 desktop, over a storey table of 1 to 7, R and PH:
// lines stored straight into 柱拾い, the boxes of the header and the storey panels by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/busy_pointer.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

namespace fg = estimator::takeoff::figure;
namespace cf = estimator::takeoff::column_figure;
using Figure = cf::screens::ColumnFigureScreen;
using Fields = std::vector<std::pair<std::string, std::string>>;

class ColumnFigure : public tests::TakeoffScreens {
 protected:
  ColumnFigure() {
    cf::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 2, "1");
    int k = 0;
    for (const char* s : {" 1", " 2", " 3", " 4", " 5", " 6", " 7", "R ", "PH"})
      project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (?, ?, ' 3500')", {platform::db::val(++k), std::string(s)});
  }
  ~ColumnFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H2_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H2_Sub", {});
  }

  void records(const std::vector<Fields>& rows) {
    int k = int(project.query("SELECT count(*) AS n FROM 柱拾い")[0].integer("n"));
    for (const Fields& row : rows) {
      std::string names = "キー, 区分Ｃ９", marks = "?, 'C9'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", \"" + c + "\"";
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 柱拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // A line of `storeys` rows from storey 1 up.
  std::vector<Fields> line(const std::string& name, int storeys, const std::string& type = " ") {
    std::vector<Fields> out{{{"Ｔ", "T"}, {"記号", (name + "        ").substr(0, 8)}, {"台数", " 2"}, {"間柱", type}}};
    for (int s = 1; s <= storeys; ++s)
      out.push_back({{"記号", "C" + std::to_string(s) + "      "}, {"階１", " " + std::to_string(s)},
                     {"基礎高", s == 1 ? " 900" : "    "}, {"ＳＥＱ", "  " + std::to_string(10 + s)}});
    return out;
  }
  // The screen at the size it is placed at on a 1366x768 desktop (beside a desktop panel: the
  // height the frame then leaves it).
  void placed(Figure* s, bool besidePanel = false) {
    frame.resize(1366, 740);
    s->hostWindow()->setGeometry(0, 0, 1340, besidePanel ? 600 : 700);
    QApplication::processEvents();
  }
  Figure* openFigure() {
    Figure* s = openThrough<Figure>("Com_H2_Click", "Frm_H2_Sub");
    if (s) {
      QApplication::setActiveWindow(&frame);
      placed(s);
    }
    return s;
  }
  std::vector<std::string> column(const std::string& c, const std::string& table = "柱拾い") {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM " + table + " ORDER BY キー, Key1"))
      out.push_back(r.text("v"));
    return out;
  }
  std::vector<std::string> sheetColumn(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 柱拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  int count(const std::string& table) { return int(project.query("SELECT count(*) AS n FROM " + table)[0].integer("n")); }
  template <typename W = ui::TextBox>
  static W* box(Figure* s, const char* name) {
    return s->findChild<W*>(QString::fromUtf8(name));
  }
  // Tabbed into, as a user goes: the box's text is selected and the typing replaces it.
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus(Qt::TabFocusReason);
    ui::typeText(text, w);
  }
  bool closeScreen(Figure* s) {
    const bool closed = s->requestClose();
    settle();
    return closed;
  }
  // A storey panel's box by its name ("imHTakasa") and panel (0 the lowest); its panel.
  static ui::TextBox* pbox(Figure* s, const char* name, int k) {
    return s->findChild<ui::TextBox*>(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(k));
  }
  static QWidget* panel(Figure* s, int k) { return s->findChild<QWidget*>(QStringLiteral("picHFloor(%1)").arg(k)); }
  static QString storeyOf(Figure* s, int k) {
    auto* l = s->findChild<QLabel*>(QStringLiteral("lblHKai(%1)").arg(k));
    return l ? l->text() : QStringLiteral("(none)");
  }
  static QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
  void fits(Figure* s) {
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
    EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
    EXPECT_TRUE(tests::cutButtons(*s).empty());
  }

  ui::ScriptedMessages boxes;
};

}  // namespace tests
