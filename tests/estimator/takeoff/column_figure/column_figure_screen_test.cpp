// Frm_H2_Sub "柱拾い" opened as the program opens it (Com_H2_Click with the figure screen chosen,
// or 絵入力 of Frm_H2): the storey panels and boxes write the grid, closing rebuilds 柱拾い and
// gives lock 26 back, a range row that cannot be expanded keeps the sheet, and a failed rebuild
// keeps the screen, the work tables and the lock.
#include "tests/estimator/takeoff/column_figure/column_figure_fixture.h"
#include "tests/support/table_clicks.h"
#include "ui/testing/typing.h"

namespace {

using tests::ColumnFigure;
using tests::Fields;
using tests::Figure;
namespace fg = estimator::takeoff::figure;
namespace cf = estimator::takeoff::column_figure;
using tests::popUp;

TEST_F(ColumnFigure, ASevenStoreyLineEditedThroughTheBoxesAndClosingRebuildsTheSheet) {
  records(line("X1", 7));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(s->TSS->rowCount(), 20);
  EXPECT_EQ(s->PSS->rowCount(), 7);
  EXPECT_EQ(box(s, "imTMei")->text(), QStringLiteral("X1"));
  EXPECT_EQ(box(s, "imTKaiL")->text().trimmed(), QStringLiteral("1"));
  EXPECT_EQ(box(s, "imTKaiH")->text().trimmed(), QStringLiteral("7"));
  // The highest storey on top; the figure shows the lowest six, storey 1 in the lowest panel.
  EXPECT_EQ(s->PSS->text(1, cf::kStorey), QStringLiteral(" 7"));
  EXPECT_EQ(s->PSS->text(7, cf::kStorey), QStringLiteral(" 1"));
  EXPECT_EQ(s->PSS->text(7, cf::kFooting), QStringLiteral(" 900"));
  EXPECT_EQ(pbox(s, "imHCKigou", 0)->text().trimmed(), QStringLiteral("C1"));
  EXPECT_EQ(pbox(s, "imHKiso", 0)->text(), QStringLiteral(" 900"));
  EXPECT_TRUE(s->optTType->button(0)->isChecked());
  // The fourth storey's height, typed into its panel's box: digits only, the letter said.
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。\nこの欄には数字・空白を入力して下さい。"), ui::Icon::Exclamation});
  typeInto(pbox(s, "imHTakasa", 3), QStringLiteral("32a00"));
  pbox(s, "imHCKigou", 3)->setFocus();
  EXPECT_EQ(s->PSS->text(4, cf::kHeight), QStringLiteral("3200"));
  EXPECT_EQ(s->PSS->activeCell().row, 4);
  tests::saveScreenshot(*s, "column_figure_seven_storeys");
  for (int tab = 1; tab < s->SSTab1->count(); ++tab) {
    s->SSTab1->setCurrentIndex(tab);
    tests::saveScreenshot(*s, ("column_figure_tab" + std::to_string(tab + 1)).c_str());
  }
  fits(s);
  // Beside a desktop panel the lowest storey's boxes and the settings are whole on the screen.
  placed(s, true);
  tests::saveScreenshot(*s, "column_figure_beside_panel");
  for (QWidget* w : {static_cast<QWidget*>(pbox(s, "imHKiso", 0)), static_cast<QWidget*>(s->SSTab1)})
    EXPECT_LE(w->mapTo(s, QPoint(0, w->height())).y(), s->height()) << w->objectName().toStdString();
  placed(s);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H2_Sub")));
  EXPECT_EQ(sheetColumn("階高")[4], " 3200");
  EXPECT_EQ(sheetColumn("階１"), (std::vector<std::string>{"  ", " 1", " 2", " 3", " 4", " 5", " 6", " 7"}));
  EXPECT_EQ(sheetColumn("Ｔ")[0], "T");
  EXPECT_EQ(sheetColumn("階１")[0], "  ");
  EXPECT_EQ(sheetColumn("ＳＥＱ")[7], "  17");
  EXPECT_EQ(count("柱拾い"), 8);
  EXPECT_EQ(count("柱拾い1") + count("柱拾い2"), 0);
  EXPECT_EQ(lockHolder("柱拾い"), "");
  EXPECT_EQ(buttons.back(), "H2:0");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, AMidwayLineShowsItsAnchorageAndStoreysComeFromTheStoreyTable) {
  records(line("Y2", 0, "P"));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->optTType->button(1)->isChecked());
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral("途中階"));
  // 階基準の階をｾｯﾄ: every storey of 階基準 but its last.
  boxes.expect({QStringLiteral("柱拾い　通り情報"), QStringLiteral("階構成を階基準と同じに変更します。よろしいですか。"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  ASSERT_TRUE(s->setStoreys());
  EXPECT_EQ(box(s, "imTKaiH")->text(), QStringLiteral("R "));
  EXPECT_EQ(s->TSS->text(1, 4), QStringLiteral("R "));
  EXPECT_EQ(s->PSS->text(1, cf::kStorey), QStringLiteral("R "));
  EXPECT_EQ(s->PSS->text(8, cf::kStorey), QStringLiteral(" 1"));
  // A range keeps the rows of its storeys.
  s->PSS->setText(6, cf::kHeight, QStringLiteral("2800"));
  ASSERT_TRUE(s->setStoreyRange(" 3", " 5"));
  EXPECT_EQ(s->PSS->text(3, cf::kStorey), QStringLiteral(" 3"));
  EXPECT_EQ(s->PSS->text(3, cf::kHeight), QStringLiteral("2800"));
  EXPECT_EQ(s->PSS->text(1, cf::kStorey), QStringLiteral(" 5"));
  EXPECT_EQ(s->PSS->text(4, cf::kStorey), QString());
  // The mark chooser: its ｷｬﾝｾﾙ changes nothing, its OK marks every storey of the line.
  EXPECT_FALSE(s->picTKigou->isVisible());
  for (QPushButton* close : {s->cmdTKigouCancel, s->cmdTKigouOk}) {
    s->cmdTKigou->click();
    ASSERT_TRUE(s->picTKigou->isVisible());
    EXPECT_TRUE(s->imTKigou->hasFocus());
    ui::typeText(QStringLiteral("C9"), s->imTKigou);
    if (close == s->cmdTKigouOk) tests::saveScreenshot(*s, "column_figure_mark_chooser");
    close->click();
    EXPECT_FALSE(s->picTKigou->isVisible());
    EXPECT_TRUE(box(s, "imTDSuu")->hasFocus());
    EXPECT_EQ(s->PSS->text(3, cf::kMark), close == s->cmdTKigouOk ? QStringLiteral("C9      ") : QString());
  }
  EXPECT_EQ(pbox(s, "imHCKigou", 2)->text(), QStringLiteral("C9      "));
  // A 途中階 line of three storeys: panels 1-3, the bottom anchorage in panel 1 (storey 3).
  EXPECT_FALSE(panel(s, 0)->isVisible());
  EXPECT_EQ(storeyOf(s, 1), QStringLiteral(" 3階"));
  EXPECT_TRUE(pbox(s, "imHKiso", 1)->isVisible());
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lblHKiso(1)"))->text(), QStringLiteral("下定着長さ"));
  tests::saveScreenshot(*s, "column_figure_midway");
  fits(s);
  // A storey range the storey table lacks is said and changes nothing.
  boxes.expect({QStringLiteral("柱拾い　通り情報"), QString(), ui::Icon::Exclamation});
  EXPECT_FALSE(s->setStoreyRange(" 3", " 9"));
  EXPECT_EQ(s->PSS->text(1, cf::kStorey), QStringLiteral(" 5"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("記号"), (std::vector<std::string>{"Y2      ", "C9      ", "C9      ", "C9      "}));
  EXPECT_EQ(sheetColumn("間柱"), (std::vector<std::string>{"P", " ", " ", " "}));
  EXPECT_EQ(sheetColumn("階高"), (std::vector<std::string>{"     ", " 2800", "     ", "     "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 最下階 and 最上階 typed on a line: the rows follow the range, asked when the box held a storey;
// a storey 階基準 lacks or a reversed range is said and the box gets its storey back.
TEST_F(ColumnFigure, ChangingTheStoreyRangeRebuildsTheRowsKeepingThoseInRange) {
  records(line("Z3", 3));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto enter = [&](const char* name, const QString& text) {
    ui::TextBox* b = box(s, name);
    b->setFocus();
    b->setText(QString());
    ui::typeText(text, b);
    box(s, "imTDSuu")->setFocus();
  };
  const QString title = QStringLiteral("柱拾い　通り情報");
  const auto asked = [&](ui::Answer a) {
    boxes.expect({title, QStringLiteral("階構成を変更します。よろしいですか。"), ui::Icon::Question, ui::Buttons::YesNo}, a);
  };
  const auto said = [&](const char* text) { boxes.expect({title, QString::fromUtf8(text), ui::Icon::Exclamation}); };
  const auto storeys = [&] {
    std::vector<std::string> out;
    for (int r = 1; r <= s->PSS->rowCount() && !s->PSS->text(r, cf::kStorey).trimmed().isEmpty(); ++r)
      out.push_back(s->PSS->text(r, cf::kStorey).toStdString() + "/" + s->PSS->text(r, cf::kMark).trimmed().toStdString());
    return out;
  };
  using V = std::vector<std::string>;
  asked(ui::Answer::Yes);
  enter("imTKaiH", QStringLiteral("5"));
  EXPECT_EQ(storeys(), (V{" 5/", " 4/", " 3/C3", " 2/C2", " 1/C1"}));
  EXPECT_EQ(s->PSS->text(5, cf::kFooting), QStringLiteral(" 900"));
  EXPECT_EQ(s->TSS->text(1, 4), QStringLiteral(" 5"));
  tests::saveScreenshot(*s, "column_figure_storey_range");
  // Declined, refused: the rows and the storey stay.
  asked(ui::Answer::No);
  enter("imTKaiL", QStringLiteral("2"));
  EXPECT_EQ(box(s, "imTKaiL")->text(), QStringLiteral(" 1"));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral(" 1"));
  asked(ui::Answer::Yes);
  said("［最上階］に入力した階は階基準に登録されていません。階基準を確認後再実行してください。");
  enter("imTKaiH", QStringLiteral("9"));
  EXPECT_EQ(s->TSS->text(1, 4), QStringLiteral(" 5"));
  asked(ui::Answer::Yes);
  said("最下階､最上階の指定が不正です。入力した階の大小を確認してください。");
  enter("imTKaiL", QStringLiteral("6"));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral(" 1"));
  EXPECT_EQ(storeys().size(), 5u);
  asked(ui::Answer::Yes);
  enter("imTKaiL", QStringLiteral("2"));
  EXPECT_EQ(storeys(), (V{" 5/", " 4/", " 3/C3", " 2/C2"}));
  // A new line's first storey: no question, one row.
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  EXPECT_EQ(column("階１", "柱拾い2"), (V{" 2", " 3", " 4", " 5"}));
  enter("imTKaiL", QStringLiteral("3"));
  EXPECT_EQ(storeys(), (V{" 3/"}));
  enter("imTMei", QStringLiteral("Z4"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("階１"), (V{"  ", " 2", " 3", " 4", " 5", "  ", " 3"}));
  EXPECT_EQ(sheetColumn("記号"),
            (V{"Z3      ", "C2      ", "C3      ", "        ", "        ", "Z4      ", "        "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A changed range keeps a row under its storey compared trimmed ("1 " is the storey 1 the table
// names " 1"); of two rows of one storey the upper one in the grid (the later record) is kept.
TEST_F(ColumnFigure, ANewRangeKeepsEachStoreysRowByItsTrimmedNameTheUpperOfTwo) {
  using V = std::vector<std::string>;
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;  // 階１ and 記号, in record order
    V marks;                                                 // the grid's marks after 1 to 2, top down
  } cases[] = {
      {"a storey stored left-aligned", {{"1 ", "C1      "}}, {"", "C1"}},
      {"two rows of one storey", {{" 1", "CA      "}, {" 1", "CB      "}}, {"", "CB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 柱拾い");
    std::vector<Fields> rows{{{"Ｔ", "T"}, {"記号", "X1      "}, {"台数", " 2"}, {"間柱", " "}}};
    for (const auto& [storey, mark] : c.rows) rows.push_back({{"記号", mark}, {"階１", storey}});
    records(rows);
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    for (const auto& [name, text] : {std::pair{"imTKaiL", "1"}, std::pair{"imTKaiH", "2"}}) {
      ui::TextBox* b = box(s, name);
      b->setFocus();
      b->setText(QString());
      ui::typeText(QString::fromUtf8(text), b);
      box(s, "imTDSuu")->setFocus();
    }
    V marks;
    for (int r = 1; r <= s->PSS->rowCount(); ++r) marks.push_back(s->PSS->text(r, cf::kMark).trimmed().toStdString());
    EXPECT_EQ(marks, c.marks);
    EXPECT_TRUE(closeScreen(s));
    EXPECT_EQ(sheetColumn("記号")[1], c.marks.back() + std::string(8 - c.marks.back().size(), ' '));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A storey row's height, beam depth and slab mark show the storey table's (light yellow, saved
// blank) until the row is given its own; 階基準情報を使用 gives them back, 最新の情報に更新 reads
// them again where they are not the row's own.
TEST_F(ColumnFigure, StoreyValuesShowUntilARowHasItsOwn) {
  project.exec("DELETE FROM 計算情報");
  project.exec("INSERT INTO 計算情報 (キー, 床計算) VALUES (1, 2)");  // the slab marks are kept
  project.exec("UPDATE 階基準 SET 大梁部位 = 'G ', 大梁記号寸法 = 'G1      ', スラブ記号 = 'S15     ' WHERE キー <= 3");
  records(line("X1", 3));
  project.exec("UPDATE 柱拾い SET 階高 = ' 2800' WHERE 階１ = ' 2'");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const QColor storeys(255, 255, 128), own(Qt::white);
  const auto colour = [&](int k, const char* name) { return pbox(s, name, k)->palette().color(QPalette::Base); };
  // Row 1 is storey 3 (panel 2), row 3 storey 1 (panel 0).
  struct Shown {
    int row;
    const char* height;
    const char* beamKind;
    const char* slab;
  };
  for (const Shown& c : {Shown{3, " 3500", "G ", "S15     "}, Shown{2, " 2800", "G ", "S15     "}}) {
    EXPECT_EQ(s->PSS->text(c.row, cf::kHeight), QString::fromUtf8(c.height)) << c.row;
    EXPECT_EQ(s->PSS->text(c.row, cf::kBeamKind), QString::fromUtf8(c.beamKind)) << c.row;
    EXPECT_EQ(s->PSS->text(c.row, cf::kSlab), QString::fromUtf8(c.slab)) << c.row;
  }
  EXPECT_EQ(colour(0, "imHTakasa"), storeys);
  EXPECT_EQ(colour(0, "imHYuka"), storeys);
  const QStringList edit = {QStringLiteral("-"), QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"),
                            QStringLiteral("貼り付け(&P)")};
  EXPECT_EQ(popUp(pbox(s, "imHCKigou", 0)), QStringList{QStringLiteral("~階基準情報を使用")} + edit);
  EXPECT_EQ(popUp(pbox(s, "imHTakasa", 0)), QStringList{QStringLiteral("*階基準情報を使用")} + edit);
  // Storey 1 gets a slab of its own; storey 2's own height goes back to the storey's.
  typeInto(pbox(s, "imHYuka", 0), QStringLiteral("S20"));
  pbox(s, "imHCKigou", 0)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(colour(0, "imHYuka"), own);
  EXPECT_EQ(colour(0, "imHTakasa"), storeys);
  EXPECT_EQ(colour(1, "imHTakasa"), own);
  EXPECT_EQ(popUp(pbox(s, "imHTakasa", 1), QStringLiteral("階基準情報を使用")), QStringList{QStringLiteral("階基準情報を使用")} + edit);
  EXPECT_EQ(s->PSS->text(2, cf::kHeight), QStringLiteral(" 3500"));
  EXPECT_EQ(colour(1, "imHTakasa"), storeys);
  // A row's own survives a new reading of 階基準; what shows the storey's follows it.
  project.exec("UPDATE 階基準 SET 階高 = ' 4000', スラブ記号 = 'S30     '");
  s->refreshStoreys();
  EXPECT_EQ(s->PSS->text(1, cf::kHeight), QStringLiteral(" 4000"));
  EXPECT_EQ(s->PSS->text(3, cf::kSlab), QStringLiteral("S20     "));
  EXPECT_EQ(s->PSS->text(2, cf::kSlab), QStringLiteral("S30     "));
  EXPECT_EQ(pbox(s, "imHTakasa", 2)->text(), QStringLiteral(" 4000"));
  tests::saveScreenshot(*s, "column_figure_storey_values");
  ASSERT_TRUE(s->overwrite());
  EXPECT_EQ(column("階高", "柱拾い2"), (std::vector<std::string>{"     ", "     ", "     "}));
  EXPECT_EQ(column("梁成部位", "柱拾い2"), (std::vector<std::string>{"  ", "  ", "  "}));
  EXPECT_EQ(column("床記号", "柱拾い2"), (std::vector<std::string>{"S20     ", "        ", "        "}));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The foundation height (a midway line's anchorage) is the line's first row's only: the store of
// a line shown on the screen blanks it on the later rows, and on every row of a stud line. A line
// the screen never showed keeps what it has; the rebuild drops nothing.
TEST_F(ColumnFigure, TheFootingHeightIsDroppedByTheStoreOfAShownLineOnly) {
  const auto footed = [&](const std::string& name, const std::string& type) {
    std::vector<Fields> l = line(name, 2, type);
    l[2][2] = {"基礎高", " 700"};  // the second storey has one too
    return l;
  };
  for (const auto& [name, type] : {std::pair{"X1", " "}, std::pair{"X2", " "}, std::pair{"X3", "M"}, std::pair{"X4", "M"}})
    records(footed(name, type));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->text(1, cf::kFooting), QStringLiteral(" 700"));
  // X1 stored on the way to X3; X3 stored at the close; X2 and X4 never shown.
  ASSERT_TRUE(s->TSS->moveTo({3, 2}));
  settle();
  EXPECT_EQ(s->TSS->text(3, 6), QStringLiteral("間柱"));
  EXPECT_TRUE(closeScreen(s));
  using V = std::vector<std::string>;
  EXPECT_EQ(sheetColumn("基礎高"), (V{"    ", " 900", "    ",    // X1: the first row's only
                                      "    ", " 900", " 700",    // X2: as it was
                                      "    ", "    ", "    ",    // X3: a stud line has none
                                      "    ", " 900", " 700"}));  // X4: as it was
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// What the row boxes take as typed: the marks keep their case, a beam depth (no kind) takes
// letters of either case, the storeys digits and B F P only, the ID no blank; the formwork kinds
// and the structure division are chosen from the project's lists. The slab mark shows only while
// slabs are calculated from this take-off (床計算 2), the foundation height on the lowest storey
// of a line that is not a stud.
TEST_F(ColumnFigure, RowBoxesTakeTheirKeysAndListsAndShowWhatIsKept) {
  project.exec("DELETE FROM 物件概要３型枠");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通', 1), ('A', '化粧', 1)");
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Typed {
    const char* box;
    const char* typed;
    const char* shown;
    int refused;
  };
  // Storey 1, the line's first row, in panel 0; its settings on their tabs.
  pbox(s, "imHCKigou", 0)->setFocus(Qt::TabFocusReason);
  for (const Typed& c : {Typed{"imHCKigou(0)", "c1a", "c1a", 0}, Typed{"imHHKigou(0)", "4x5a", "4x5a", 0},
                         Typed{"imShukei", "rb", "B", 1}, Typed{"imId", "1 2", "12", 1}, Typed{"imTKaiH", "r", " 2", 1}}) {
    for (int i = 0; i < c.refused; ++i) boxes.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
    ui::TextBox* b = box(s, c.box);
    ASSERT_TRUE(b) << c.box;
    if (std::string_view(c.box).starts_with("imShukei") || std::string_view(c.box) == "imId") s->SSTab1->setCurrentIndex(1);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QString::fromUtf8(c.typed), b);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.shown)) << c.box;
  }
  pbox(s, "imHCKigou", 0)->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  s->SSTab1->setCurrentIndex(0);
  auto* form = s->findChild<QComboBox*>(QStringLiteral("cmbKatawakuY2"));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->count(), 3);
  form->setCurrentIndex(2);
  emit form->activated(2);
  EXPECT_EQ(s->PSS->text(2, cf::kFormFirst + 3), QStringLiteral("A"));
  EXPECT_FALSE(pbox(s, "imHYuka", 0)->isVisible());
  EXPECT_TRUE(pbox(s, "imHKiso", 0)->isVisible());
  s->optTType->button(2)->click();  // a stud line: no panel 0, no anchorage
  EXPECT_FALSE(pbox(s, "imHKiso", 0)->isVisible());
  EXPECT_FALSE(pbox(s, "imHKiso", 1)->isVisible());
  s->optTType->button(0)->click();
  tests::saveScreenshot(*s, "column_figure_row_boxes");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("型枠Ｙ②")[1], "A");
  EXPECT_EQ(sheetColumn("記号")[1], "c1a     ");
  EXPECT_EQ(sheetColumn("梁成記号寸法")[1], "    4x5a");
  EXPECT_EQ(sheetColumn("ＩＤ")[1], "   12");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, ARangeRowThatCannotBeExpandedKeepsTheSheet) {
  records({{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"階１", " 2"}, {"階２", "PH"}, {"ＳＥＱ", "   5"}}});
  const QString text = QStringLiteral(
      "最上階に入力した階が階基準に登録されていない為、階倍ﾃﾞｰﾀを変換することができません。\r"
      "表入力画面で最上階を修正して下さい。\rSEQNo:   5 最下階: 2 最上階:PH");
  // From the menu: the sheet opens instead.
  boxes.expect({QStringLiteral("柱拾い　通り情報"), text, ui::Icon::Critical});
  auto* sheet = openThrough<Screen>("Com_H2_Click", "Frm_H2");
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H2_Sub")));
  // From 絵入力: the sheet stays, with its lock.
  boxes.expect({QStringLiteral("柱拾い　通り情報"), text, ui::Icon::Critical});
  EXPECT_FALSE(sheet->switchToFigure());
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H2")));
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(count("柱拾い1") + count("柱拾い2"), 0);
  EXPECT_EQ(sheetColumn("階２"), (std::vector<std::string>{"  ", "PH"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, AFailedRebuildKeepsTheScreenTheWorkTablesAndTheLock) {
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 柱拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
  EXPECT_FALSE(s->requestClose());
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H2_Sub")));
  EXPECT_EQ(count("柱拾い1"), 1);
  EXPECT_EQ(count("柱拾い2"), 2);
  EXPECT_EQ(count("柱拾い"), 3);
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(lockHolder("柱拾い"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, CutLinesInsertedAgainGetNewKeysBlankSeqAndKeepTheirMarks) {
  for (const char* n : {"A", "B", "C", "D"}) records(line(n, 1));
  project.exec("UPDATE 柱拾い SET 行色属性 = 255 WHERE 記号 LIKE 'B%' OR キー = 4");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(1, 3));
  s->cutLines();
  EXPECT_EQ(s->TSS->text(1, 2), QStringLiteral("D"));
  EXPECT_EQ(count("柱拾い1"), 1);
  s->TSS->select(ui::Block::rows(2, 2));
  s->insertCopiedLines();
  EXPECT_EQ(s->TSS->text(3, 2), QStringLiteral("B"));
  EXPECT_EQ(s->TSS->text(3, 9), QStringLiteral("255"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("記号"), (std::vector<std::string>{"D       ", "C1      ", "A       ", "C1      ", "B       ",
                                                           "C1      ", "C       ", "C1      "}));
  EXPECT_EQ(sheetColumn("ＳＥＱ"), (std::vector<std::string>{"    ", "  11", "    ", "    ", "    ", "    ", "    ", "    "}));
  EXPECT_EQ(sheetColumn("行色属性"), (std::vector<std::string>{"", "", "", "", "255", "255", "", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A storey panel draws its column round where the column list holds the storey's column of
// that mark round (形状コード "R"): a row of one storey at that storey, a range row over its
// storeys (walked from the highest storey when its first storey is not in 階基準), the first
// row of the mark covering the storey deciding; a storey 階基準 does not list (its last) is
// never round.
TEST_F(ColumnFigure, StoreyPanelsDrawRoundColumnsRound) {
  const auto list = [&](int key, const char* mark, const char* low, const char* high, const char* shape) {
    project.exec("INSERT INTO 柱リスト (キー, 区分Ｃ１, 記号, 階１, 階２, 形状コード) VALUES (?1, 'C1', ?2, ?3, ?4, ?5)",
                 {platform::db::val(key), platform::db::val(mark), platform::db::val(low), platform::db::val(high),
                  platform::db::val(shape)});
  };
  list(1, "C1      ", " 1", "  ", "R");
  list(2, "C2      ", " 1", "  ", "R");  // another storey's
  list(3, "C3      ", " 2", " 4", "R");
  list(4, "C5      ", " 4", " 5", "S");  // the first row covering storey 5 decides
  list(5, "C5      ", " 5", " 6", "R");
  list(6, "C6      ", "X ", " 6", "R");  // walked from the highest storey (R): never reaches 6
  list(7, "CR      ", "X ", "PH", "R");  // ... reaches R
  list(8, "CP      ", " 7", "PH", "R");  // PH is not among the storeys
  list(9, "C4      ", " 4", "  ", " ");
  struct Storey {
    const char* storey;
    const char* mark;
    bool round;
  };
  struct Case {
    const char* name;
    std::vector<Storey> storeys;  // from the lowest up
  };
  const std::vector<Case> cases = {
      {"StandardLine",
       {{" 1", "C1", true}, {" 2", "C2", false}, {" 3", "C3", true}, {" 4", "C3", true}, {" 5", "C5", false}, {" 6", "C6", false}}},
      {"UpperStoreys", {{" 5", "C4", false}, {" 6", "C5", true}, {" 7", "C1", false}, {"R ", "CR", true}, {"PH", "CP", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 柱拾い");
    std::vector<Fields> rows{{{"Ｔ", "T"}, {"記号", "X1      "}, {"台数", " 1"}, {"間柱", " "}}};
    for (const Storey& st : c.storeys) rows.push_back({{"記号", (std::string(st.mark) + "        ").substr(0, 8)}, {"階１", st.storey}});
    records(rows);
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    std::vector<bool> want;
    for (const Storey& st : c.storeys) want.push_back(st.round);
    EXPECT_EQ(s->roundPanels(), want);
    tests::saveScreenshot(*s, QStringLiteral("column_figure_round_columns_") + QString::fromUtf8(c.name));
    EXPECT_TRUE(closeScreen(s));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 with the SEQ of a line's header row shows the line with the focus in 通り名; with a storey
// row's SEQ the storey's 記号 takes it.
TEST_F(ColumnFigure, TheSeqSearchFocusesTheLineNameOnAHeadersSeq) {
  std::vector<Fields> a = line("A", 2), b = line("B", 3);
  a[0].push_back({"ＳＥＱ", "   1"});
  a[1].back().second = "   2";
  a[2].back().second = "   3";
  b[0].push_back({"ＳＥＱ", "   4"});
  for (int i = 1; i <= 3; ++i) b[std::size_t(i)].back().second = "   " + std::to_string(4 + i);
  records(a);
  records(b);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Case {
    const char* seq;
    int listRow;
    const char* focus;
    int gridRow;  // the storey row shown (0: not asked)
  };
  for (const Case& c : {Case{"4", 2, "imTMei", 0}, Case{"6", 2, "imHCKigou(1)", 2}, Case{"1", 1, "imTMei", 0},
                        Case{"3", 1, "imHCKigou(1)", 1}, Case{"7", 2, "imHCKigou(2)", 1}}) {
    SCOPED_TRACE(c.seq);
    box(s, "imTKaiL")->setFocus();
    ASSERT_TRUE(s->Seq_Find(QString::fromLatin1(c.seq)));
    EXPECT_EQ(s->currentListRow(), c.listRow);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
    if (c.gridRow) {
      EXPECT_EQ(s->PSS->activeCell().row, c.gridRow);
    }
    if (std::string_view(c.seq) == "4") tests::saveScreenshot(*s, "column_figure_seq_of_a_header");
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, TableInputKeepsTheLockAndShowsTheRebuiltSheet) {
  records({{{"記号", "LOOSE   "}, {"階１", " 1"}}});
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->switchToTable());
  settle();
  auto* sheet = qobject_cast<Screen*>(frame.screens().find(QStringLiteral("Frm_H2")));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 2), 0);
  // The row before the first header comes first.
  EXPECT_EQ(sheetColumn("記号")[0], "LOOSE   ");
  EXPECT_EQ(count("柱拾い"), 4);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ColumnFigure, ARefusedLineStopsTheLineCommandsAndKeepsItsRows) {
  records(line("X1", 1));
  // A line left in the work tables with a storey row but no header field.
  records({{{"Ｔ", "T"}}, {{"記号", "C5      "}, {"階１", " 3"}}});
  fg::split(project, cf::columnSheet().tables, false);
  project.exec("UPDATE 柱拾い1 SET 階１ = '  ', 階２ = '  ' WHERE Key1 = 2");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  EXPECT_EQ(s->PSS->text(1, cf::kMark), QStringLiteral("C5      "));
  // The line is named by its 通り名: the refusal says so.
  const ui::ExpectedMessage refusal{QStringLiteral("柱拾い　通り情報"), QStringLiteral("通り情報の［通り名］を入力して下さい。"),
                                    ui::Icon::Exclamation};
  for (const char* button : {"cmdCut", "cmdInsert", "cmdDelete", "cmdProtect", "cmdRelease"}) {
    boxes.expect(refusal);
    QPushButton* b = s->findChild<QPushButton*>(QString::fromUtf8(button));
    ASSERT_TRUE(b) << button;
    b->click();
    EXPECT_EQ(s->PSS->text(1, cf::kMark), QStringLiteral("C5      ")) << button;
    EXPECT_EQ(s->currentListRow(), 2) << button;
    // 保護 and 解除 go on with the refused line alone, which shows no other line.
    if (std::string_view(button) == "cmdProtect") {
      EXPECT_EQ(s->TSS->text(2, 9), QStringLiteral("255"));
    } else if (std::string_view(button) == "cmdRelease") {
      EXPECT_EQ(s->TSS->text(2, 9), QString());
    }
  }
  EXPECT_EQ(count("柱拾い2 WHERE Key1 = 2"), 1);  // as it was left
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  typeInto(box(s, "imTMei"), QStringLiteral("X2"));
  box(s, "imTKaiL")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("記号"), (std::vector<std::string>{"X1      ", "C1      ", "X2      ", "C5      "}));
}

// Lines entered on the figure screen, then opened on the sheet and saved, come back identical:
// values, SEQ and colours.
TEST_F(ColumnFigure, LinesFromTheFigureScreenSurviveTheSheetUnchanged) {
  records(line("X1ABCDEFGH", 3));
  project.exec("UPDATE 柱拾い SET 行色属性 = 255 WHERE キー <= 2");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  typeInto(pbox(s, "imHHKigou", 1), QStringLiteral("600"));  // storey 2
  pbox(s, "imHCKigou", 1)->setFocus();
  s->TSS->select(ui::Block::rows(1, 1));
  s->protectLines(true);
  ASSERT_TRUE(closeScreen(s));
  const auto before = expectTableSaveKeeps(estimator::takeoff::SheetId::C9);
  ASSERT_GE(before.size(), 3u);
  EXPECT_EQ(before[2].value(sheetOf(estimator::takeoff::SheetId::C9), "梁成記号寸法"), "     600");
}

TEST_F(ColumnFigure, TheSheetWritesLeftoverWorkTablesBackFirst) {
  records(line("X1", 1));
  fg::split(project, cf::columnSheet().tables, false);
  project.exec("UPDATE 柱拾い1 SET 記号 = 'LEFT    '");
  estimator::shell::menus::Gamen_FlagSet(project, 2, "0");
  auto* sheet = openThrough<Screen>("Com_H2_Click", "Frm_H2");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(count("柱拾い1") + count("柱拾い2"), 0);
  EXPECT_EQ(sheetColumn("記号"), (std::vector<std::string>{"LEFT    ", "C1      "}));
}

// Work tables left by a close that did not finish hold the latest edit: the screen goes on from
// them without a question.
TEST_F(ColumnFigure, LeftoverWorkTablesAreTakenUpWithoutAQuestion) {
  records(line("X1", 1));
  fg::split(project, cf::columnSheet().tables, false);
  project.exec("UPDATE 柱拾い1 SET 記号 = 'LEFT    '");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->text(1, 2), QStringLiteral("LEFT"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("記号"), (std::vector<std::string>{"LEFT    ", "C1      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The storey table open in its sheet writes what is typed there before the screen reads 階基準:
// when the range rows are expanded at opening, at 最新の情報に更新 and at the close.
TEST_F(ColumnFigure, TheStoreyTableTypedInItsOpenSheetIsReadAsTyped) {
  estimator::shell::menus::Gamen_FlagSet(project, 12, "0");  // the storey table's sheet form
  records({{{"Ｔ", "T"}, {"記号", "X1      "}}, {{"記号", "C1      "}, {"階１", " 6"}, {"階２", " 8"}}});
  auto* storeys = openThrough<tests::ss::Frm_G7>("Com_G7_Click", "Frm_G7");
  ASSERT_TRUE(storeys);
  // Storey 8 (in place of R) and storey 7's height, typed only.
  const auto typeCells = [&](int line, int first, const QString& text) {
    for (int i = 0; i < text.size(); ++i) storeys->SS->setText(line, first + i, text.mid(i, 1));
  };
  typeCells(8, 3, QStringLiteral(" 8"));
  Figure* s = openFigure();
  ASSERT_TRUE(s);  // the range row is expanded over storey 8
  EXPECT_EQ(s->PSS->text(1, cf::kStorey), QStringLiteral(" 8"));
  EXPECT_EQ(s->PSS->text(3, cf::kStorey), QStringLiteral(" 6"));
  typeCells(7, 7, QStringLiteral(" 4200"));
  s->refreshStoreys();
  EXPECT_EQ(s->PSS->text(2, cf::kHeight), QStringLiteral(" 4200"));
  typeCells(6, 7, QStringLiteral(" 2900"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(project.query("SELECT 階高 AS h FROM 階基準 WHERE キー = 6")[0].text("h"), " 2900");
  EXPECT_TRUE(storeys->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A line shown is stored in its formats: a row's SEQ right-aligned in its four characters.
TEST_F(ColumnFigure, AShownLinesRowsAreStoredInTheirFormats) {
  std::vector<Fields> l = line("X1", 3);
  l[1].back().second = "12  ";
  l[2].back().second = "7";
  records(l);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("ＳＥＱ"), (std::vector<std::string>{"    ", "  12", "   7", "  13"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 上書 and 閉じる work under the busy pointer.
TEST_F(ColumnFigure, SaveAndCloseWorkUnderTheBusyPointer) {
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  {
    tests::StatementPointers pointers(project.handle());
    ASSERT_TRUE(s->overwrite());
    EXPECT_TRUE(pointers.allBusy()) << pointers.busy << " of " << pointers.statements;
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    tests::StatementPointers pointers(project.handle());
    s->CloseButton->click();
    settle();
    EXPECT_TRUE(pointers.allBusy()) << pointers.busy << " of " << pointers.statements;
  }
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H2_Sub")));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The line list's pop-up shows each command with the list's key for it.
TEST_F(ColumnFigure, TheLineListsPopUpShowsTheKeys) {
  records(line("X1", 1));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QStringList items;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions())
      items << a->text() + (a->shortcut().isEmpty() ? QString() : QStringLiteral("\t") + a->shortcut().toString());
    menu->close();
  });
  emit s->TSS->rightClicked(1, 2, s->TSS->mapToGlobal(QPoint(20, 20)));
  EXPECT_EQ(items, (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)\tCtrl+C"),
                                QStringLiteral("行挿入(空白)(&H)\tCtrl+H"), QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)\tCtrl+I"),
                                QStringLiteral("行削除(&D)\tCtrl+D")}));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 保護 and 解除 mark every row of the line shown in the row grid, whether a block of the line
// list is selected or not, and whichever lines it holds; without a block no list row changes and
// nothing is written at once. The rows' marks reach the tables with the next store of the line,
// and the close marks again every row of a line whose list row stands protected.
TEST_F(ColumnFigure, ProtectAndReleaseMarkTheShownLinesRowsWithOrWithoutABlock) {
  struct Case {
    bool protect;      // 保護 on unmarked lines, or 解除 on line 1 stored protected
    int block;         // the list rows selected: 0 none, 1 line 1 (shown), 2 line 2
    const char* rows;  // what the rows of line 1 hold in the table after the close
  };
  for (const Case c : {Case{true, 0, "255"}, Case{true, 1, "255"}, Case{true, 2, "255"}, Case{false, 0, "255"},
                       Case{false, 1, ""}, Case{false, 2, "255"}}) {
    const std::string label = std::string(c.protect ? "保護" : "解除") + " block " + std::to_string(c.block);
    project.exec("DELETE FROM 柱拾い");
    records(line("X1", 2));
    records(line("X2", 1));
    if (!c.protect) project.exec("UPDATE 柱拾い SET 行色属性 = 255 WHERE キー <= 3");
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    s->TSS->clearSelection();
    if (c.block > 0) s->TSS->select(ui::Block::rows(c.block, c.block));
    s->protectLines(c.protect);
    const QString mark = c.protect ? QStringLiteral("255") : QString();
    ASSERT_EQ(s->PSS->rowCount() >= 2, true);
    for (int r = 1; r <= s->PSS->rowCount(); ++r) EXPECT_EQ(s->PSS->text(r, cf::kColour), mark) << label << " row " << r;
    const QString stored = c.protect ? QString() : QStringLiteral("255");
    EXPECT_EQ(s->TSS->text(1, 9), c.block == 1 ? mark : stored) << label;
    EXPECT_EQ(s->TSS->text(2, 9), c.block == 2 ? mark : QString()) << label;
    EXPECT_EQ(count("柱拾い2 WHERE Key1 = 1 AND 行色属性 = 255"), c.protect ? (c.block == 1 ? 2 : 0) : (c.block == 1 ? 0 : 2))
        << label;
    EXPECT_TRUE(closeScreen(s));
    const std::vector<std::string> colours = sheetColumn("行色属性");
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[1], c.rows) << label;
    EXPECT_EQ(colours[2], c.rows) << label;
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// A click on a line of the list picks it, so 保護 marks it, as the lines of a Shift+click's block;
// a line reached by the arrow keys is no block, and no list row is marked (the shown line's rows
// only).
TEST_F(ColumnFigure, ALineClickedIsPickedToProtectALineReachedByTheKeysIsNot) {
  struct Case {
    const char* what;
    int reach;  // 0 a click, 1 the Down key, 2 a Shift+click
    const char* marks;
  };
  for (const Case c : {Case{"a click", 0, "|255"}, Case{"the keys", 1, "|"}, Case{"a Shift+click", 2, "255|255"}}) {
    SCOPED_TRACE(c.what);
    project.exec("DELETE FROM 柱拾い");
    records(line("X1", 1));
    records(line("X2", 1));
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    QTableView& v = *s->TSS->view();
    tests::clickCell(v, 1, 2);
    settle();
    if (c.reach == 0) tests::clickCell(v, 2, 2);
    if (c.reach == 1) ui::pressKey(Qt::Key_Down, Qt::NoModifier, &v);
    if (c.reach == 2) tests::clickCell(v, 2, 2, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(s->TSS->activeCell().row, 2);
    s->ProtectButton->click();
    EXPECT_EQ((s->TSS->text(1, 9) + "|" + s->TSS->text(2, 9)).toStdString(), c.marks);
    if (c.reach == 0) tests::saveScreenshot(*s, "column_figure_protect_after_click");
    EXPECT_TRUE(closeScreen(s));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// Shift with Up, Down, PageUp or PageDown in the line list picks a block of lines from the row it
// starts on, as the keys reach the window from the keyboard; the line shown stays, and 保護 then
// marks the lines of the block. The keys without Shift move to a line and show it alone.
TEST_F(ColumnFigure, ShiftWithTheArrowsPicksABlockOfLinesInTheList) {
  for (const char* n : {"A", "B", "C", "D", "E"}) records(line(n, 1));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->setFocus();
  QWindow* window = s->TSS->window()->windowHandle();
  ASSERT_TRUE(window);
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(window, k, m);
    settle();
  };
  ASSERT_EQ(s->TSS->activeCell().row, 1);
  key(Qt::Key_Down, Qt::ShiftModifier);
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(s->TSS->selections(), (std::vector<ui::Block>{ui::Block::rows(1, 3)}));
  EXPECT_EQ(s->currentListRow(), 1);
  key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(s->TSS->selections(), (std::vector<ui::Block>{ui::Block::rows(1, 2)}));
  s->ProtectButton->click();
  EXPECT_EQ(s->TSS->text(1, 9), QStringLiteral("255"));
  EXPECT_EQ(s->TSS->text(2, 9), QStringLiteral("255"));
  EXPECT_EQ(s->TSS->text(3, 9), QString());
  EXPECT_EQ(count("柱拾い1 WHERE 行色属性 = 255"), 2);
  // The active row went with the keys (row 2): a plain Down moves on from it to the next line
  // alone and shows it; Shift with the Page keys picks on from there, past it either way.
  key(Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(s->currentListRow(), 3);
  EXPECT_TRUE(s->TSS->selections().empty() || s->TSS->selections() == (std::vector<ui::Block>{ui::Block::rows(3, 3)}));
  key(Qt::Key_PageDown, Qt::ShiftModifier);
  ASSERT_EQ(s->TSS->selections().size(), 1u);
  EXPECT_EQ(s->TSS->selections()[0].top, 3);
  EXPECT_GT(s->TSS->selections()[0].bottom, 4);
  key(Qt::Key_PageUp, Qt::ShiftModifier);
  key(Qt::Key_PageUp, Qt::ShiftModifier);
  EXPECT_EQ(s->TSS->selections(), (std::vector<ui::Block>{ui::Block::rows(1, 3)}));
  EXPECT_EQ(s->currentListRow(), 3);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace

namespace {

using tests::ColumnFigure;

// A line name of double-byte characters brought in with the sheet takes, typed on after it, only
// what still fits the name's 12 bytes: the closing stores it whole, and loses nothing typed.
TEST_F(ColumnFigure, ALineNameTypedOnTakesWhatFitsItsTwelveBytes) {
  const struct {
    const char *mark, *second, *shown, *stored, *storedSecond;
  } cases[] = {
      {"通り通り", "通り", "通り通り通り", "通り通り", "通り"},
      {"通り通り", "通  ", "通り通り通X1", "通り通り", "通X1"},
      {"ｲﾛﾊﾆﾎﾍﾄﾁ", "ﾘ   ", "ｲﾛﾊﾆﾎﾍﾄﾁﾘX1", "ｲﾛﾊﾆﾎﾍﾄﾁ", "ﾘX1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    project.exec("DELETE FROM 柱拾い");
    auto l = line("X", 2);
    l[0] = {{"Ｔ", "T"}, {"記号", c.mark}, {"通り名２", c.second}, {"台数", " 2"}, {"間柱", " "}};
    records(l);
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    ui::TextBox* name = box(s, "imTMei");
    name->setFocus(Qt::TabFocusReason);
    name->end(false);
    ui::typeText(QStringLiteral("X1"), name);
    EXPECT_EQ(name->text(), QString::fromUtf8(c.shown));
    box(s, "imTKaiL")->setFocus();
    ASSERT_TRUE(closeScreen(s));
    EXPECT_EQ(sheetColumn("記号")[0], c.stored);
    EXPECT_EQ(sheetColumn("通り名２")[0], c.storedSecond);
  }
}

}  // namespace
