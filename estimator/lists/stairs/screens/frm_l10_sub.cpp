#include "estimator/lists/stairs/screens/frm_l10_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/stair_sketch.h"
#include "estimator/lists/stairs/stair_form.h"
#include "estimator/lists/stairs/stair_list.h"

namespace estimator::lists::stairs::screens {

namespace {

common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L10_Sub");
  s.caption = QStringLiteral("階段リストサブ");
  s.fields = &stairFormFields();
  s.rowsPerMark = 2;
  s.cells = kStairCells;
  s.written = stairFormWritten();
  s.blanks = stairFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 84;
  s.panels = stairDefaultPanels();
  s.key = stairKey;
  s.enterOrder = stairFocusCycle();
  s.maxLength = stairMaxLength;
  s.defaults = stairDefaults;
  for (int i = 0; i < 2; ++i) s.metreBoxes.push_back({kLengthBoxes[i], i, 52, "   "});
  s.metreTooLong = kLengthTooLong;
  return s;
}

using common::indexedControl;

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

Frm_L10_Sub::Frm_L10_Sub(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  Picture1 = new StairSketchView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(260, 120);
  for (const std::string& name : stairDefaultPanels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L10_Sub::fillCodeLists() {
  common::screens::refillCombo(control("Combo8"), common::screens::comboEntries(stairShapeEntries()));
  for (int i = 0; i < 2; ++i) common::screens::refillCombo(control(indexedControl("Combo4", i)), common::screens::comboEntries(stairLayerEntries()));
  const QStringList counts = common::screens::oneDigitCounts();
  for (int k = 0; k < 6; ++k) common::screens::refillCombo(control(indexedControl("Combo1", k)), counts);
  // The stairs may have no bottom formwork: kind 0 after the blank entry.
  if (auto* c = qobject_cast<QComboBox*>(control("Combo7"))) {
    const QSignalBlocker block(c);
    c->insertItem(1, QString::fromUtf8(kNoBottomFormwork));
  }
  for (const char* n : {"Combo8", "Combo4(0)", "Combo4(1)"})
    if (QWidget* w = control(n)) w->setFixedWidth(n[5] == '8' ? 60 : 100);
}

void Frm_L10_Sub::afterRead() { drawSketch(); }

void Frm_L10_Sub::controlChanged(const std::string& name) {
  if (name == "Combo8" || name == "Combo4(0)" || name == "Combo4(1)") drawSketch();
}

void Frm_L10_Sub::drawSketch() {
  if (!Picture1) return;
  const auto code = [this](const char* name) { return text(name).trimmed().left(1); };
  Picture1->setSketch({code("Combo8") == QStringLiteral("L"), code("Combo4(0)") == QStringLiteral("S"),
                       code("Combo4(1)") == QStringLiteral("S")});
}

void Frm_L10_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  auto* top = layoutWithButtons();

  // Header: the mark, storeys, concrete, formwork, shape, 集計部位; the sketch beside it.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  seqMarkAndStoreys(hg, "Text1", "Combo5(0)", "Combo5(1)");
  hg->addWidget(caption(QStringLiteral("形状"), this), 3, 0);
  hg->addWidget(w("Combo8"), 3, 1);
  hg->addWidget(caption(QStringLiteral("コンクリート強度"), this), 0, 2);
  hg->addLayout(withPanel("Combo6"), 0, 3);
  hg->addWidget(caption(QStringLiteral("型枠"), this), 1, 2);
  hg->addLayout(withPanel("Combo7"), 1, 3);
  hg->addWidget(caption(QStringLiteral("集計部位"), this), 2, 2);
  hg->addLayout(withPanel("Cmb_BUI"), 2, 3);
  if (auto* sign = qobject_cast<QCheckBox*>(w("chkSignOnly"))) {
    sign->setText(QStringLiteral("記号のみ印刷"));
    hg->addWidget(sign, 3, 3);
  }
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  // A slab's thickness and arrangement line, then its bars: one or two bars and a pitch a line.
  const auto slabHead = [&](QGridLayout* g, QWidget* owner, const char* thickness, const char* sw) {
    auto* line = new QHBoxLayout;
    line->addWidget(caption(QStringLiteral("厚"), owner));
    line->addWidget(w(thickness));
    line->addWidget(caption(QStringLiteral("配筋(SW)"), owner));
    line->addLayout(withPanel(sw));
    g->addLayout(line, 0, 0, 1, 5);
  };
  auto* groups = new QHBoxLayout;
  auto* flight = new QGroupBox(QStringLiteral("段スラブ"), this);
  auto* fg = new QGridLayout(flight);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(caption(QStringLiteral("踏面"), flight));
  sizes->addWidget(w("Text4(0)"));
  sizes->addWidget(caption(QStringLiteral("蹴上"), flight));
  sizes->addWidget(w("Text4(1)"));
  sizes->addStretch();
  fg->addLayout(sizes, 0, 0, 1, 5);
  auto* fhead = new QGridLayout;
  slabHead(fhead, flight, "Text4(2)", "Combo4(0)");
  fg->addLayout(fhead, 1, 0, 1, 5);
  int row = 2;
  for (const auto& [group, k] : {std::pair{"通し筋", 0}, {"ｲﾅｽﾞﾏ筋", 2}}) {
    for (int face = 0; face < 2; ++face) {
      fg->addWidget(caption(face == 0 ? QString::fromUtf8(group) : QString(), flight), row, 0);
      fg->addWidget(caption(face == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), flight), row, 1);
      fg->addLayout(barPair(k + face), row, 2);
      fg->addWidget(w(indexedControl("Text2", k + face)), row, 4);
      ++row;
    }
  }
  for (int face = 0; face < 2; ++face) {
    fg->addWidget(caption(face == 0 ? QStringLiteral("段筋") : QString(), flight), row, 0);
    fg->addWidget(caption(face == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), flight), row, 1);
    auto* first = barPair(4 + 2 * face);
    first->addWidget(w(indexedControl("Combo1", face)));
    first->addWidget(caption(QStringLiteral("本"), flight));
    fg->addLayout(first, row, 2);
    fg->addLayout(barPair(5 + 2 * face), row, 3);
    fg->addWidget(w(indexedControl("Text2", 4 + face)), row, 4);
    ++row;
  }
  groups->addWidget(flight);

  auto* landing = new QGroupBox(QStringLiteral("踊り場スラブ"), this);
  auto* lg = new QGridLayout(landing);
  auto* lhead = new QGridLayout;
  slabHead(lhead, landing, "Text4(3)", "Combo4(1)");
  lg->addLayout(lhead, 0, 0, 1, 5);
  row = 1;
  for (const auto& [side, k, pitch] : {std::tuple{"短辺方向", 8, 6}, {"長辺方向", 12, 8}})
    for (int face = 0; face < 2; ++face) {
      lg->addWidget(caption(face == 0 ? QString::fromUtf8(side) : QString(), landing), row, 0);
      lg->addWidget(caption(face == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), landing), row, 1);
      lg->addLayout(barPair(k + 2 * face), row, 2);
      lg->addLayout(barPair(k + 2 * face + 1), row, 3);
      lg->addWidget(w(indexedControl("Text2", pitch + face)), row, 4);
      ++row;
    }
  groups->addWidget(landing);
  top->addLayout(groups);

  // The in-wall reinforcement: vertical bars with their length and count, diagonal bars.
  auto* wall = new QGroupBox(QStringLiteral("壁内補強筋"), this);
  auto* wg = new QGridLayout(wall);
  wg->addWidget(caption(QStringLiteral("材種・径"), wall), 0, 2);
  wg->addWidget(caption(QStringLiteral("長さ(m)"), wall), 0, 3);
  wg->addWidget(caption(QStringLiteral("本数"), wall), 0, 4);
  row = 1;
  for (const auto& [group, k] : {std::pair{"縦補強筋", 16}, {"斜補強筋", 18}})
    for (int n = 0; n < 2; ++n) {
      wg->addWidget(caption(n == 0 ? QString::fromUtf8(group) : QString(), wall), row, 0);
      wg->addWidget(caption(n == 0 ? QStringLiteral("鉄筋①") : QStringLiteral("鉄筋②"), wall), row, 1);
      wg->addLayout(barPair(k + n), row, 2);
      if (k == 16) wg->addWidget(w(kLengthBoxes[n]), row, 3);
      wg->addWidget(w(indexedControl("Combo1", k == 16 ? 2 + n : 4 + n)), row, 4);
      ++row;
    }
  wg->setColumnStretch(5, 1);
  top->addWidget(wall);
  top->addStretch();
}

}  // namespace estimator::lists::stairs::screens
