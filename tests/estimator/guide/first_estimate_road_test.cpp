// The road of the first user's guide (docs/first-estimate.md) through the program's screens as a
// new user takes it: the login, 新規作成 typed, the overview pages the new project opens, the
// storey table typed from the guide's own worked table, the lists and take-offs of its worked
// lines typed into their sheets field by field, ①床計算 chosen, then 計算 from the menu. Every
// value goes in by keys and clicks; the quantities the guide states are then read from the run.
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

#include "estimator/project/header/screens/frm_kj_settei.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/guide_text.h"
#include "ui/widgets/option_group.h"

namespace tests::guide {
namespace {

namespace cs = estimator::shell::codingsheet;
namespace os = estimator::project::header::screens::overview;

// A field of a sheet's record and what is typed into it.
struct Typed {
  const char* column;
  const char* text;
  bool enter = true;  // Enter after it (a number moves to the field's right-hand end)
};

class FirstEstimateRoad : public GuideProgram {
 protected:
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
  // The screen's close box; a sheet saves what was typed.
  void closeScreen(const char* form) {
    auto* s = screen<ui::Screen>(form);
    ASSERT_TRUE(s) << form << " is not open";
    ASSERT_TRUE(s->requestClose()) << form << " refused to close";
    settle();
  }

  // Types into the fields of the record whose first line is sheet row `row`: each field's
  // first cell clicked, the text typed, Enter. A refused key is a failure.
  static void typeRecord(cs::SheetScreen* s, int row, const std::vector<Typed>& fields) {
    const auto& layout = s->sheet()->layout();
    QApplication::setActiveWindow(s->window());
    s->SS->setFocus();
    for (const Typed& t : fields) {
      const estimator::shell::records::RecordField* field = nullptr;
      int at = row;
      for (int r = row; r < row + layout.rowsPerRecord() && !field; ++r)
        for (const auto& f : layout.lineOf(r).fields)
          if (f.column == t.column) field = &f, at = r;
      ASSERT_TRUE(field) << "no field " << t.column;
      ui::ScriptedMessages refused;
      s->SS->setActiveCell({at, field->first});
      ui::typeText(QString::fromUtf8(t.text), s->SS->view());
      if (t.enter) ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
      EXPECT_TRUE(refused.verify()) << t.column << " \"" << t.text << "\": " << refused.report();
    }
  }
  static QString cells(const cs::SheetScreen* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
};

TEST_F(FirstEstimateRoad, TypedThroughTheScreensItCalculatesTheGuidesQuantities) {
  login();
  if (HasFatalFailure()) return;
  newProject(QStringLiteral("手引き"));
  if (HasFatalFailure()) return;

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
  // 階基準: the guide's worked table typed as it stands, field by field.
  {
    auto* g7 = open<cs::SheetScreen>("Com_G7_Click", "Frm_G7");
    ASSERT_TRUE(g7);
    const std::vector<std::string> lines = guideStoreyTable();
    ASSERT_EQ(lines.size(), 4u) << "the guide's worked storey table";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = int(i) + 1;
      std::vector<std::string> texts;
      std::vector<Typed> typed;
      for (const auto& f : g7->sheet()->layout().lineOf(row).fields) {
        if (f.first > int(lines[i].size())) break;
        std::string text = lines[i].substr(std::size_t(f.first - 1), std::size_t(f.width));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) continue;
        texts.push_back(text);
        typed.push_back({f.column.c_str(), nullptr, false});
      }
      for (std::size_t k = 0; k < typed.size(); ++k) typed[k].text = texts[k].c_str();
      typeRecord(g7, row, typed);
      EXPECT_EQ(cells(g7, row, 1, int(lines[i].size())).toStdString(), lines[i]) << "line " << row;
    }
    closeScreen("Frm_G7");
  }
  // The lists: C1 600 x 800 from F to 2, G1 350 x 700 on 1 and 2, S1 150 thick on 1 and 2.
  const auto sheet = [this](const char* command, const char* form, std::vector<std::vector<Typed>> records) {
    auto* s = open<cs::SheetScreen>(command, form);
    ASSERT_TRUE(s) << form;
    const int rows = s->sheet()->layout().rowsPerRecord();
    for (std::size_t i = 0; i < records.size(); ++i) typeRecord(s, 1 + int(i) * rows, records[i]);
    closeScreen(form);
  };
  sheet("Com_L2_Click", "Frm_L2",
        {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "600"},
          {"断面長辺", "800"}}});
  sheet("Com_L3_Click", "Frm_L3",
        {{{"部位", "G"}, {"記号", "G1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"},
          {"梁巾", "350"}, {"梁成", "700"}}});
  sheet("Com_L4_Click", "Frm_L4",
        {{{"記号", "S1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"床種別", "1"}, {"厚", "150"},
          {"型枠種別", "1"}}});
  // The take-offs: the guide's worked C9, G9 and S7 lines.
  sheet("Com_H2_Click", "Frm_H2",
        {{{"Ｔ", "T"}, {"記号", "X1"}, {"通り名２", "Y1"}, {"台数", "2"}},
         {{"記号", "C1"}, {"階１", "F"}, {"基礎高", "500"}},
         {{"記号", "C1"}, {"階１", "1"}, {"階２", "2"}}});
  sheet("Com_H3_Click", "Frm_H3",
        {{{"Ｔ", "T"}, {"部位", "G"}, {"記号", "G1"}, {"階１", "2"}, {"スパン長", "6000"}},
         {{"部位", "G"}, {"記号", "G1"}, {"左端部指示", "C"}, {"左端部記号寸法", "CC1"}}});
  sheet("Com_H6_Click", "Frm_H6",
        {{{"記号", "S1"}, {"階１", "1"}, {"階２", "2"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4500"}, {"個所", "1"},
          {"Ｘ１寸法記号", "     300", false}, {"Ｘ２寸法記号", "     300", false}, {"Ｙ１寸法記号", "     300", false},
          {"Ｙ２寸法記号", "     300", false}}});
  if (HasFailure()) return;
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
    ASSERT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  platform::db::Connection db = server.catalogue().open("Q80_手引き");
  const auto quantity = [&](int element, int storey) {
    return platform::db::asCurrency(db.query("SELECT SUM(コンクリート数量) FROM 計算 WHERE 部位コード = ?1 AND 階コード = ?2",
                                             {std::int64_t{element}, std::int64_t{storey}})[0][0]);
  };
  const auto m3 = [](const char* v) { return platform::numeric::Currency::parse(v); };
  // C1 at its two positions on storeys 1 and 2, G1's span on floor 2, S1 on its two floors.
  for (int storey : {2, 3}) EXPECT_EQ(quantity(6, storey), m3("3.36")) << storey;
  EXPECT_EQ(quantity(7, 3), m3("1.37"));
  for (int storey : {2, 3})
    EXPECT_EQ(db.query("SELECT 1 FROM 計算 WHERE 部位コード = 9 AND 階コード = ?1 AND コンクリート数量 = ?2", {std::int64_t{storey}, m3("4.05")})
                  .size(),
              1u)
        << storey;
}

}  // namespace
}  // namespace tests::guide
