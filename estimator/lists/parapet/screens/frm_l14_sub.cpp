#include "estimator/lists/parapet/screens/frm_l14_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/parapet/parapet_form.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/parapet/parapet_overview.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/parapet_sketch.h"

namespace estimator::lists::parapet::screens {

namespace {

common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L14_Sub");
  s.caption = QStringLiteral("パラペットリストサブ");
  s.fields = &parapetFormFields();
  s.rowsPerMark = 2;
  s.cells = kParapetCells;
  s.written = parapetFormWritten();
  s.blanks = parapetFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 80;
  s.panels = parapetDefaultPanels();
  s.key = parapetKey;
  s.enterOrder = parapetFocusCycle();
  s.maxLength = parapetMaxLength;
  s.markControl = "TXT_KIGO";
  return s;
}

using common::indexedControl;

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

Frm_L14_Sub::Frm_L14_Sub(project::screens::ScreenContext& context, Frm_L14& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  PIC = new ParapetSectionView(this);
  PIC->setObjectName(QStringLiteral("PIC"));
  PIC->setFixedSize(150, 150);
  for (const std::string& name : parapetDefaultPanels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L14_Sub::fillCodeLists() {
  common::screens::refillCombo(control("Cmb_KEIJYO"), common::screens::comboEntries(parapetShapeEntries()));
  common::screens::refillCombo(control("Cmb_SWT"), common::screens::comboEntries(parapetLayerEntries()));
  common::screens::refillCombo(control("Cmb_SIJI"), common::screens::comboEntries(verticalBarEntries()));
  common::screens::refillCombo(control("Cmb_ATATE_T"), common::screens::comboEntries(chinVerticalTypeEntries()));
  // The horizontal bars count to 99 (the project's count list); the others to 9.
  const QStringList counts = common::screens::oneDigitCounts();
  for (const char* g : {"Cmb_UE_H", "Cmb_SITA_H", "Cmb_AYOKO_H", "Cmb_KONA_H"})
    for (int i = 0; i < 2; ++i) common::screens::refillCombo(control(indexedControl(g, i)), counts);
  for (const char* n : {"Cmb_KEIJYO", "Cmb_SWT", "Cmb_SIJI", "Cmb_ATATE_T"})
    if (QWidget* w = control(n)) w->setFixedWidth(n == std::string("Cmb_KEIJYO") ? 60 : 120);
}

void Frm_L14_Sub::afterRead() { drawShape(); }

void Frm_L14_Sub::controlChanged(const std::string& name) {
  if (name == "Cmb_SWT")
    if (QLabel* p = defaultPanel(name)) p->hide();
  if (name == "Cmb_KEIJYO" || name == "Cmb_SWT") drawShape();
}

void Frm_L14_Sub::drawShape() {
  if (!PIC) return;
  const int picture = shapePicture(text("Cmb_KEIJYO").toStdString());
  // Pictures 0-4 are the sections of A-E, drawn as the cards' types 1-5.
  PIC->setSection(picture < 0 ? 0 : picture + 1, text("Cmb_SWT").trimmed().left(1) == QStringLiteral("S"));
}

std::vector<std::pair<std::string, std::string>> Frm_L14_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::MiscStandardDefaults standards;
  try {
    standards = common::DefRead_Zatu(context().project);
  } catch (const std::exception&) {
    // A standards row that cannot be read shows empty anchorages; the rest still show.
  }
  common::MarkTexts texts;
  for (const common::MarkField& f : parapetFormFields()) texts.emplace(f.control, text(f.control).toStdString());
  return parapetDefaults(texts, tables, standards);
}

void Frm_L14_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  auto* top = layoutWithButtons();

  // Header: the mark, storeys, concrete, formwork, shape, layers and instruction; the sizes; the
  // picture beside them.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  seqMarkAndStoreys(hg, "TXT_KIGO", "Combo1(0)", "Combo1(1)");
  hg->addWidget(caption(QStringLiteral("形状"), this), 3, 0);
  hg->addWidget(w("Cmb_KEIJYO"), 3, 1);
  const std::pair<const char*, const char*> codes[] = {
      {"コンクリート強度", "Combo6"}, {"型枠", "Combo7"}, {"縦筋(SWT)", "Cmb_SWT"}, {"縦筋指示", "Cmb_SIJI"}};
  for (int i = 0; i < 4; ++i) {
    hg->addWidget(caption(QString::fromUtf8(codes[i].first), this), i, 2);
    hg->addLayout(withPanel(codes[i].second), i, 3);
  }
  const std::pair<const char*, const char*> sizes[] = {{"厚", "TXT_ATU"},    {"高さ", "TXT_TAKA"},  {"巾①", "TXT_HABA1"},
                                                       {"高①", "TXT_TAKA1"}, {"巾②", "TXT_HABA2"}, {"高②", "TXT_TAKA2"}};
  for (int i = 0; i < 6; ++i) {
    hg->addWidget(caption(QString::fromUtf8(sizes[i].first), this), i / 2, 4 + 2 * (i % 2));
    hg->addWidget(w(sizes[i].second), i / 2, 5 + 2 * (i % 2));
  }
  head->addLayout(hg, 1);
  head->addWidget(PIC);
  top->addLayout(head);

  auto* groups = new QHBoxLayout;
  // The wall's bars: vertical bars by face, the horizontal, top and bottom bars with counts.
  auto* wall = new QGroupBox(QStringLiteral("壁部"), this);
  auto* wg = new QGridLayout(wall);
  int row = 0;
  for (int face = 0; face < 2; ++face) {
    wg->addWidget(caption(face == 0 ? QStringLiteral("縦主筋 外側") : QStringLiteral("内側"), wall), row, 0);
    wg->addLayout(barPair(indexedControl("Cmb_TATE_Z", 2 * face), indexedControl("Cmb_TATE_K", 2 * face)), row, 1);
    wg->addLayout(barPair(indexedControl("Cmb_TATE_Z", 2 * face + 1), indexedControl("Cmb_TATE_K", 2 * face + 1)), row, 2);
    wg->addWidget(w(indexedControl("TXT_TATE_P", face)), row, 3);
    ++row;
  }
  const std::pair<const char*, const char*> sets[] = {
      {"横主筋", "YOKO"}, {"上部横補強筋", "UE"}, {"下部横補強筋", "SITA"}, {"ｱｺﾞ部横筋", "AYOKO"}, {"ｺｰﾅｰ補強筋", "KONA"}};
  for (const auto& [name, g] : sets)
    for (int i = 0; i < 2; ++i) {
      const std::string stem = std::string("Cmb_") + g;
      wg->addWidget(caption(QString::fromUtf8(name) + (i == 0 ? QStringLiteral(" 鉄筋①") : QStringLiteral(" 鉄筋②")), wall), row, 0);
      auto* line = barPair(indexedControl(stem + "_Z", i), indexedControl(stem + "_K", i));
      line->addWidget(w(indexedControl(stem + "_H", i)));
      line->addWidget(caption(QStringLiteral("本"), wall));
      wg->addLayout(line, row, 1, 1, 2);
      ++row;
    }
  groups->addWidget(wall);

  // The chin's vertical bars with their pitch, type and length; the anchorages.
  auto* chin = new QGroupBox(QStringLiteral("ｱｺﾞ部縦筋・定着"), this);
  auto* cg = new QGridLayout(chin);
  cg->addWidget(caption(QStringLiteral("ｱｺﾞ部縦筋"), chin), 0, 0);
  cg->addLayout(barPair(indexedControl("Cmb_ATATE_Z", 0), indexedControl("Cmb_ATATE_K", 0)), 0, 1);
  cg->addLayout(barPair(indexedControl("Cmb_ATATE_Z", 1), indexedControl("Cmb_ATATE_K", 1)), 1, 1);
  cg->addWidget(caption(QStringLiteral("ピッチ"), chin), 2, 0);
  cg->addWidget(w("TXT_ATATE_P"), 2, 1);
  cg->addWidget(caption(QStringLiteral("タイプ"), chin), 3, 0);
  cg->addWidget(w("Cmb_ATATE_T"), 3, 1);
  cg->addWidget(caption(QStringLiteral("長さ"), chin), 4, 0);
  cg->addWidget(w("TXT_ATATE_N"), 4, 1);
  cg->addWidget(caption(QStringLiteral("定着長さ 縦"), chin), 5, 0);
  cg->addLayout(withPanel("TXT_TEI(0)"), 5, 1);
  cg->addWidget(caption(QStringLiteral("ｱｺﾞ縦"), chin), 6, 0);
  cg->addLayout(withPanel("TXT_TEI(1)"), 6, 1);
  cg->addWidget(caption(QStringLiteral("※径倍または長さ(㎝)"), chin), 7, 0, 1, 2);
  cg->setRowStretch(8, 1);
  groups->addWidget(chin);
  top->addLayout(groups);

  auto* foot = new QHBoxLayout;
  foot->addWidget(caption(QStringLiteral("集計部位"), this));
  foot->addLayout(withPanel("Cmb_BUI"));
  if (auto* sign = qobject_cast<QCheckBox*>(w("chkSignOnly"))) {
    sign->setText(QStringLiteral("記号のみ印刷"));
    foot->addWidget(sign);
  }
  foot->addStretch();
  top->addLayout(foot);
}

}  // namespace estimator::lists::parapet::screens
