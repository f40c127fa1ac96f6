#include "estimator/lists/foundation/screens/frm_l1_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "ui/widgets/scrolled_page.h"

namespace estimator::lists::foundation::screens {

namespace {

common::screens::MarkDialogSpec foundationSubSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L1_Sub");
  s.caption = QStringLiteral("基礎リストサブ");
  s.fields = &foundationFormFields();
  s.rowsPerMark = 2;
  s.cells = 107;
  s.written = {{0, 3, 103}, {1, 3, 102}};
  s.blanks = foundationFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 104;
  s.singleEntry = kSingleEntry;
  s.panels = {"Combo6", "Combo7", "Cmb_BUI"};
  for (int i = 0; i <= 15; ++i) s.panels.push_back("Combo2(" + std::to_string(i) + ")");
  s.key = foundationKey;
  s.enterOrder = foundationFocusCycle();
  s.maxLength = foundationMaxLength;
  s.defaults = foundationDefaults;
  return s;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

Frm_L1_Sub::Frm_L1_Sub(project::screens::ScreenContext& context, Frm_L1& sheet, QWidget* parent)
    : MarkDialog(context, sheet, foundationSubSpec(), parent) {
  Picture1 = new FoundationShapeView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setMinimumSize(240, 180);
  Label7 = new QLabel(QStringLiteral("独立基礎"), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label4 = new QLabel(QStringLiteral("スターラップ・縦筋"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  layOut();
  Get_Ssp();
  // Opens showing every field; the window fitting makes it smaller only where the screen is.
  ensurePolished();
  resize(sizeHint());
}

void Frm_L1_Sub::layOut() {
  const auto w = [this](const char* name) { return control(name); };
  const auto idx = [](const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; };
  // The buttons stay in view above the rest, which scrolls on a screen too small for it.
  QVBoxLayout* outer = layoutWithButtons();
  auto* page = new QWidget(this);
  auto* top = new QVBoxLayout(page);
  top->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(ui::scrolledPage(page, this, ui::PageHint::WholePage), 1);

  // Header: SEQ, mark and storeys; concrete, formwork, shape and the single-bar instruction.
  auto* header = new QGridLayout;
  header->addWidget(caption(QStringLiteral("SEQ"), this), 0, 0);
  header->addWidget(SeqLabel, 0, 1);
  header->addWidget(caption(QStringLiteral("Ｆ"), this), 1, 0);
  header->addWidget(w("Text1"), 1, 1);
  header->addWidget(caption(QStringLiteral("階 (1)"), this), 1, 2);
  header->addWidget(w("Combo5(0)"), 1, 3);
  header->addWidget(caption(QStringLiteral("(2)"), this), 1, 4);
  header->addWidget(w("Combo5(1)"), 1, 5);
  header->addWidget(caption(QStringLiteral("コンクリート強度"), this), 0, 6);
  header->addWidget(w("Combo6"), 0, 7);
  header->addWidget(defaultPanel("Combo6"), 0, 8);
  header->addWidget(caption(QStringLiteral("型枠"), this), 1, 6);
  header->addWidget(w("Combo7"), 1, 7);
  header->addWidget(defaultPanel("Combo7"), 1, 8);
  header->addWidget(caption(QStringLiteral("形状"), this), 2, 6);
  header->addWidget(w("Combo4"), 2, 7);
  header->addWidget(Label4, 3, 6);
  header->addWidget(w("Combo8"), 3, 7);
  header->setColumnStretch(9, 1);
  top->addLayout(header);

  auto* middle = new QHBoxLayout;
  // End lengths.
  auto* ends = new QGroupBox(QStringLiteral("端部長さ  ※径倍または長さ(㎜)"), this);
  auto* eg = new QGridLayout(ends);
  const char* endCaptions[] = {"ベース筋(立上り)", "ハカマ筋 曲げ", "定着", "ベース筋外周余長"};
  for (int i = 0; i < 4; ++i) {
    eg->addWidget(caption(QString::fromUtf8(endCaptions[i]), ends), i, 0);
    eg->addWidget(w(idx("Text5", i).c_str()), i, 1);
    eg->addWidget(caption(QStringLiteral("＋"), ends), i, 2);
    eg->addWidget(w(idx("txtCutOff", i).c_str()), i, 3);
  }
  eg->addWidget(w("chkHakamaChohuku"), 1, 4);
  eg->addWidget(caption(QStringLiteral("－立上り"), ends), 1, 5);
  middle->addWidget(ends);
  // Section sizes beside the drawing.
  auto* section = new QGroupBox(QStringLiteral("断面 ㎜"), this);
  auto* sg = new QGridLayout(section);
  sg->addWidget(caption(QStringLiteral("短辺"), section), 0, 1);
  sg->addWidget(caption(QStringLiteral("長辺"), section), 0, 2);
  sg->addWidget(caption(QStringLiteral("高さ"), section), 0, 3);
  for (int row = 0; row < 2; ++row) {
    sg->addWidget(caption(row == 0 ? QStringLiteral("①") : QStringLiteral("②"), section), row + 1, 0);
    for (int k = 0; k < 3; ++k) sg->addWidget(w(idx("Text3", 3 * row + k).c_str()), row + 1, k + 1);
  }
  sg->addWidget(caption(QStringLiteral("③"), section), 3, 0);
  sg->addWidget(w("Text3(6)"), 3, 3);
  sg->addWidget(caption(QStringLiteral("mm"), section), 3, 4);
  sg->addWidget(Label7, 0, 5);
  sg->addWidget(Picture1, 1, 5, 4, 1);
  middle->addWidget(section, 1);
  top->addLayout(middle);

  // The bars: one line a position group, material/diameter pairs, pitch or length, count.
  auto* bars = new QGroupBox(QStringLiteral("鉄筋"), this);
  auto* bg = new QGridLayout(bars);
  const QStringList heads{QString(), QString(), QStringLiteral("材種"), QStringLiteral("径"), QString(),
                          QStringLiteral("材種"), QStringLiteral("径"), QString(), QStringLiteral("ﾋﾟｯﾁ/長さ"),
                          QStringLiteral("本数")};
  for (int c = 0; c < heads.size(); ++c) bg->addWidget(caption(heads[c], bars), 0, c);
  struct Line {
    const char* group;
    const char* sub;
    std::vector<int> positions;
    std::string pitch;
    int count;
    const char* unit;
  };
  const std::vector<Line> lines = {
      {"ベース筋 短辺方向", "鉄筋①", {0, 1}, "Text2(0)", 0, ""}, {"短辺方向", "鉄筋②", {2, 3}, "Text2(1)", 1, ""},
      {"長辺方向", "鉄筋①", {4, 5}, "Text2(2)", 2, ""},          {"長辺方向", "鉄筋②", {6, 7}, "Text2(3)", 3, ""},
      {"斜筋", "鉄筋①", {8}, "", 4, ""},                         {"斜筋", "鉄筋②", {9}, "", 5, ""},
      {"ハカマ筋", "短辺方向", {10}, "Text2(4)", 6, ""},          {"ハカマ筋", "長辺方向", {11}, "Text2(5)", 7, ""},
      {"他の鉄筋", "鉄筋①", {12}, "Text4(0)", 8, "㎝"},          {"他の鉄筋", "鉄筋②", {13}, "Text4(1)", 9, "㎝"},
      {"巾止筋", "鉄筋①", {14}, "Text2(6)", 10, "mm"},           {"巾止筋", "鉄筋②", {15}, "Text2(7)", 11, "mm"},
      {"コーナー補強筋", "鉄筋①", {16}, "", -1, ""},
  };
  int row = 1;
  for (const Line& l : lines) {
    bg->addWidget(caption(QString::fromUtf8(l.group), bars), row, 0);
    bg->addWidget(caption(QString::fromUtf8(l.sub), bars), row, 1);
    int col = 2;
    for (int p : l.positions) {
      auto* pair = new QHBoxLayout;
      pair->addWidget(w(idx("Combo2", p).c_str()));
      if (QLabel* panel = defaultPanel(idx("Combo2", p))) pair->addWidget(panel);
      bg->addLayout(pair, row, col);
      bg->addWidget(w(idx("Combo3", p).c_str()), row, col + 1);
      col += 3;
    }
    if (!l.pitch.empty()) {
      auto* pitch = new QHBoxLayout;
      pitch->addWidget(w(l.pitch.c_str()));
      if (*l.unit) pitch->addWidget(caption(QString::fromUtf8(l.unit), bars));
      pitch->addStretch();
      bg->addLayout(pitch, row, 8);
    }
    if (l.count >= 0) bg->addWidget(w(idx("Combo1", l.count).c_str()), row, 9);
    ++row;
  }
  // The element and mark printing.
  bg->addWidget(caption(QStringLiteral("集計部位"), bars), row, 0);
  bg->addWidget(w("Cmb_BUI"), row, 2, 1, 2);
  bg->addWidget(defaultPanel("Cmb_BUI"), row, 4, 1, 2);
  auto* sign = qobject_cast<QCheckBox*>(w("chkSignOnly"));
  if (sign) sign->setText(QStringLiteral("記号のみ印刷"));
  bg->addWidget(sign, row, 6, 1, 3);
  bg->setColumnStretch(10, 1);
  top->addWidget(bars, 1);
}

void Frm_L1_Sub::afterRead() { shapeRule(); }

void Frm_L1_Sub::controlChanged(const std::string& name) {
  if (name == "Combo4") shapeRule();
}

void Frm_L1_Sub::shapeRule() {
  auto* shape = qobject_cast<QComboBox*>(control("Combo4"));
  auto* single = qobject_cast<QComboBox*>(control("Combo8"));
  if (!shape || !single || !Picture1) return;
  const int entry = shapeEntry(shape->currentText().toStdString());
  Label7->setText(QString::fromStdString(shapeFamily(entry)));
  const bool applies = singleApplies(entry);
  if (!applies) {
    const QSignalBlocker block(single);
    single->setCurrentIndex(0);
    single->setCurrentText(QString());
  }
  single->setVisible(applies);
  Label4->setVisible(applies);
  Picture1->setEntry(entry);
}

}  // namespace estimator::lists::foundation::screens
