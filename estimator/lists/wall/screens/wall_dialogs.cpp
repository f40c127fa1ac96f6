#include "estimator/lists/wall/screens/wall_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_overview.h"
#include "estimator/shell/records/record_layout.h"
#include "ui/services/message_service.h"

namespace estimator::lists::wall::screens {

namespace {

common::screens::MarkDialogSpec subSpec(const WallForm& f) {
  common::screens::MarkDialogSpec s;
  s.formName = QString::fromUtf8(f.formName);
  s.caption = QString::fromUtf8(f.caption);
  s.fields = &f.fields();
  s.rowsPerMark = 2;
  s.cells = f.cells;
  s.written = f.written();
  s.blanks = f.blanks();
  s.seqLine = 0;
  s.seqFirst = f.seqFirst;
  s.panels = f.panels();
  s.key = f.key;
  s.enterOrder = f.cycle();
  s.maxLength = f.maxLength;
  s.metreBoxes = {{f.pitchBox, 0, f.pitchCell, "  0"}};
  s.metreTooLong = kPitchTooLong;
  return s;
}

using common::indexedControl;

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

void refill(QComboBox* c, const QStringList& entries) { common::screens::refillCombo(c, entries); }

QStringList entries(const std::vector<std::string>& e) { return common::screens::comboEntries(e); }

QStringList digits(char from) {
  QStringList out{QString()};
  for (char c = from; c <= '9'; ++c) out << QString(QChar(c));
  return out;
}

BarLayers layersOf(int kind) {
  return kind == 1 ? BarLayers::Single : kind == 3 ? BarLayers::Staggered : BarLayers::Double;
}

}  // namespace

// --- shared ------------------------------------------------------------------------------------

WallMarkDialog::WallMarkDialog(project::screens::ScreenContext& context, common::screens::ListSheet& sheet, const WallForm& form,
                               QWidget* parent)
    : MarkDialog(context, sheet, subSpec(form), parent), form_(form) {
  Picture1 = new WallSectionView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(150, 150);
  // The panels take the height of the box they stand beside.
  for (const std::string& name : form.panels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

std::vector<std::pair<std::string, std::string>> WallMarkDialog::shownDefaults(const common::List_DefDisp& tables) {
  common::WallStandardDefaults standards;
  try {
    standards = common::DefRead_Kabe(context().project);
  } catch (const std::exception&) {
    // A standards row that cannot be read shows no standards' defaults; the rest still show.
  }
  common::MarkTexts texts;
  for (const common::MarkField& f : form_.fields()) texts.emplace(f.control, text(f.control).toStdString());
  return form_.defaults(texts, tables, standards);
}

void WallMarkDialog::markHeader(QGridLayout* g, const QString& thickness) {
  const auto w = [this](const char* name) { return control(name); };
  seqMarkAndStoreys(g, "Text1", "Combo1(0)", "Combo1(1)");
  g->addWidget(caption(thickness, this), 3, 0);
  auto* thick = new QHBoxLayout;
  thick->addWidget(w("Text4"));
  thick->addWidget(caption(QStringLiteral("㎜"), this));
  thick->addStretch();
  g->addLayout(thick, 3, 1);
  g->addWidget(caption(QStringLiteral("コンクリート強度"), this), 0, 2);
  g->addLayout(withPanel("Combo6"), 0, 3);
  g->addWidget(caption(QStringLiteral("型枠"), this), 1, 2);
  g->addLayout(withPanel("Combo7"), 1, 3);
}

// --- the wall list -------------------------------------------------------------------------------

Frm_L7_Sub::Frm_L7_Sub(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent)
    : WallMarkDialog(context, sheet, wallForm(), parent) {
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L7_Sub::fillCodeLists() {
  refill(qobject_cast<QComboBox*>(control("Combo8")), entries(wallLayerEntries()));
  refill(qobject_cast<QComboBox*>(control("Combo9")), entries(bearingEntries()));
  refill(qobject_cast<QComboBox*>(control("cmbWallType")), entries(wallKindEntries()));
  for (int i = 0; i < 2; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo5", i))), {QString(), "1", "2", "3"});
  for (int i = 0; i <= 5; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo4", i))), digits('0'));
  for (const char* n : {"Combo10", "Combo11"}) refill(qobject_cast<QComboBox*>(control(n)), digits('1'));
  for (const char* n : {"Combo5(0)", "Combo5(1)", "Combo9", "Combo10", "Combo11"})
    if (QWidget* w = control(n)) w->setFixedWidth(60);
}

void Frm_L7_Sub::afterRead() { drawSketch(); }

void Frm_L7_Sub::controlChanged(const std::string& name) {
  if (name == "Combo8" || name == "cmbWallType") {
    if (name == "Combo8")
      if (QLabel* p = defaultPanel("Combo8")) p->hide();
    drawSketch();
  }
}

void Frm_L7_Sub::drawSketch() {
  if (!Picture1) return;
  Picture1->setSection(layersOf(sketchKind(text("Combo8").toStdString())), precastKind(text("cmbWallType").toStdString()));
}

void Frm_L7_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  auto* top = layoutWithButtons();

  const auto bar = [&](QGridLayout* g, int row, int col, int k) { g->addLayout(barPair(k), row, col); };

  // Header: the mark, storeys and thickness; concrete, formwork, layers, bearing wall, wall kind.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  markHeader(hg, QStringLiteral("厚"));
  hg->addWidget(caption(QStringLiteral("配筋(SWT)"), this), 2, 2);
  hg->addLayout(withPanel("Combo8"), 2, 3);
  hg->addWidget(caption(QStringLiteral("耐力壁"), this), 3, 2);
  hg->addWidget(w("Combo9"), 3, 3);
  hg->addWidget(caption(QStringLiteral("壁種別"), this), 0, 4);
  hg->addLayout(withPanel("cmbWallType"), 0, 5);
  hg->addWidget(caption(QStringLiteral("ハーフPC厚"), this), 1, 4);
  hg->addWidget(w("txtHalfPCThick"), 1, 5);
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  auto* groups = new QHBoxLayout;
  // Main bars and cap bars: two pairs and a pitch a line.
  auto* mains = new QGroupBox(QStringLiteral("主筋・キャップ筋"), this);
  auto* mg = new QGridLayout(mains);
  struct Pair {
    const char* group;
    const char* side;
    int first;
    const char* pitch;
  };
  const Pair pairs[] = {{"縦主筋", "外側", 0, "Text2(0)"},     {"", "内側", 2, "Text2(1)"},
                        {"横主筋", "外側", 4, "Text2(2)"},     {"", "内側", 6, "Text2(3)"},
                        {"キャップ筋", "垂直部", 21, "Text2(9)"}, {"", "水平部", 23, "Text2(10)"}};
  int row = 0;
  for (const Pair& pr : pairs) {
    mg->addWidget(caption(QString::fromUtf8(pr.group), mains), row, 0);
    mg->addWidget(caption(QString::fromUtf8(pr.side), mains), row, 1);
    bar(mg, row, 2, pr.first);
    bar(mg, row, 3, pr.first + 1);
    mg->addWidget(w(pr.pitch), row, 4);
    ++row;
  }
  mg->addWidget(caption(QStringLiteral("キャップ筋 定着"), mains), row, 0, 1, 2);
  mg->addWidget(w("txt_teityaku"), row, 2);
  ++row;
  mg->addWidget(caption(QStringLiteral("縦主筋定着"), mains), row, 0);
  mg->addWidget(caption(QStringLiteral("上"), mains), row, 1);
  auto* up = new QHBoxLayout;
  up->addWidget(w("txt_UNagasa1"));
  up->addWidget(caption(QStringLiteral("＋"), mains));
  up->addWidget(w("txt_UNagasa2"));
  up->addStretch();
  mg->addLayout(up, row, 2);
  ++row;
  mg->addWidget(caption(QStringLiteral("下"), mains), row, 1);
  auto* down = new QHBoxLayout;
  down->addWidget(w("txt_SNagasa1"));
  down->addWidget(caption(QStringLiteral("＋"), mains));
  down->addWidget(w("txt_SNagasa2"));
  if (auto* beam = qobject_cast<QCheckBox*>(w("chk_HariSei"))) {
    beam->setText(QStringLiteral("+ 基礎梁成"));
    down->addWidget(beam);
  }
  down->addStretch();
  mg->addLayout(down, row, 2, 1, 2);
  groups->addWidget(mains);

  // Opening, width-stop, corner, top and bottom, and slit bars: a bar and its count or pitch.
  auto* others = new QGroupBox(QStringLiteral("補強筋"), this);
  auto* og = new QGridLayout(others);
  struct Single {
    const char* group;
    const char* side;
    int k;
    std::string last;
  };
  const std::vector<Single> singles = {
      {"開口補強筋", "縦", 8, "Combo4(0)"},   {"", "横", 9, "Combo4(1)"},      {"", "斜", 10, "Combo4(2)"},
      {"巾止筋", "", 11, kWallPitchBox},       {"コーナー補強筋", "上", 12, "Combo4(3)"}, {"", "下", 13, "Combo4(4)"},
      {"", "縦", 14, "Combo4(5)"},            {"スリット補強筋", "縦", 17, "Combo10"}, {"", "横", 18, "Text2(7)"},
      {"", "水平", 19, "Text2(8)"},           {"", "軸補強横", 20, "Combo11"},
  };
  row = 0;
  for (const Single& s : singles) {
    og->addWidget(caption(QString::fromUtf8(s.group), others), row, 0);
    og->addWidget(caption(QString::fromUtf8(s.side), others), row, 1);
    bar(og, row, 2, s.k);
    og->addLayout(withPanel(s.last), row, 3);
    ++row;
  }
  for (int face = 0; face < 2; ++face) {
    og->addWidget(caption(face == 0 ? QStringLiteral("上下端部筋") : QString(), others), row, 0);
    og->addWidget(caption(face == 0 ? QStringLiteral("外") : QStringLiteral("内"), others), row, 1);
    auto* line = new QHBoxLayout;
    line->addWidget(w(indexedControl("Combo5", face)));
    line->addWidget(w(indexedControl("Combo2", 15 + face)));
    line->addWidget(w(indexedControl("Combo3", 15 + face)));
    line->addWidget(w(indexedControl("Text2", 5 + face)));
    line->addWidget(w(indexedControl("Text3", face)));
    og->addLayout(line, row, 2, 1, 2);
    ++row;
  }
  groups->addWidget(others);
  top->addLayout(groups, 1);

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

// --- the basement-wall list ----------------------------------------------------------------------

Frm_L8_Sub::Frm_L8_Sub(project::screens::ScreenContext& context, Frm_L8& sheet, QWidget* parent)
    : WallMarkDialog(context, sheet, basementWallForm(), parent) {
  for (int i = 0; i < 2; ++i) {
    Label7[i] = new QLabel(QStringLiteral("なし"), this);
    Label7[i]->setObjectName(QStringLiteral("Label7(%1)").arg(i));
  }
  Picture1->setSection(BarLayers::Double, 0);  // always both faces' layers
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L8_Sub::fillCodeLists() {
  for (const char* n : {"Combo5", "Combo8"}) refill(qobject_cast<QComboBox*>(control(n)), entries(anchorageEntries()));
  for (int i = 0; i < 2; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo10", i))), {QString(), "1", "2", "3"});
  for (int i = 0; i <= 3; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo4", i))), digits('1'));
  for (const char* n : {"Combo10(0)", "Combo10(1)"})
    if (QWidget* w = control(n)) w->setFixedWidth(60);
}

void Frm_L8_Sub::afterRead() {
  for (int i = 0; i < 2; ++i) controlChanged(indexedControl("Combo10", i));
}

void Frm_L8_Sub::controlChanged(const std::string& name) {
  for (int i = 0; i < 2; ++i)
    if (name == indexedControl("Combo10", i) && Label7[i]) {
      const std::string t = endBarTypeText(text(name).toStdString());
      if (!t.empty()) Label7[i]->setText(QString::fromStdString(t));  // another code leaves it as it was
    }
}

void Frm_L8_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  auto* top = layoutWithButtons();

  // Header: the mark, storeys and thickness; concrete and formwork; the divisors and anchorage.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  markHeader(hg, QStringLiteral("BW"));
  hg->addWidget(caption(QStringLiteral("外"), this), 0, 5);
  hg->addWidget(caption(QStringLiteral("内"), this), 0, 6);
  const char* rows[][3] = {{"Lo / n", "Combo4(0)", "Combo4(1)"}, {"Ho / n", "Combo4(2)", "Combo4(3)"}, {"ｱﾝｶｰ指示", "Combo5", "Combo8"}};
  for (int r = 0; r < 3; ++r) {
    hg->addWidget(caption(QString::fromUtf8(rows[r][0]), this), r + 1, 4);
    hg->addLayout(withPanel(rows[r][1]), r + 1, 5);
    hg->addLayout(withPanel(rows[r][2]), r + 1, 6);
  }
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  // The main bars: two pairs and a pitch a line, by direction, zone and face.
  auto* mains = new QGroupBox(QStringLiteral("主筋"), this);
  auto* mg = new QGridLayout(mains);
  int g = 0;
  for (const char* dir : {"縦主筋", "横主筋"})
    for (const char* zone : {"端部", "中央"})
      for (const char* face : {"外側", "内側"}) {
        const int row = g;
        mg->addWidget(caption(std::string(face) == "外側" && std::string(zone) == "端部" ? QString::fromUtf8(dir) : QString(), mains),
                      row, 0);
        mg->addWidget(caption(std::string(face) == "外側" ? QString::fromUtf8(zone) : QString(), mains), row, 1);
        mg->addWidget(caption(QString::fromUtf8(face), mains), row, 2);
        mg->addLayout(barPair(2 * g), row, 3);
        mg->addLayout(barPair(2 * g + 1), row, 4);
        mg->addWidget(w(indexedControl("Text2", g)), row, 5);
        ++g;
      }
  top->addWidget(mains);

  // The width-stop bars and the top and bottom bars of both faces by zone.
  auto* others = new QGroupBox(QStringLiteral("巾止筋・上下端部筋"), this);
  auto* og = new QGridLayout(others);
  og->addWidget(caption(QStringLiteral("巾止筋"), others), 0, 0);
  og->addLayout(barPair(16), 0, 2);
  og->addLayout(withPanel(kBasementPitchBox), 0, 3);
  for (int face = 0; face < 2; ++face) {
    const int row = 1 + face;
    og->addWidget(caption(face == 0 ? QStringLiteral("上下端部筋 外側") : QStringLiteral("内側"), others), row, 0);
    auto* type = new QHBoxLayout;
    type->addWidget(w(indexedControl("Combo10", face)));
    type->addWidget(Label7[face]);
    og->addLayout(type, row, 1);
    for (int z = 0; z < 2; ++z) {
      auto* zone = new QHBoxLayout;
      zone->addWidget(caption(z == 0 ? QStringLiteral("端部") : QStringLiteral("中央"), others));
      zone->addLayout(barPair(17 + face + 2 * z));
      zone->addWidget(w(indexedControl("Text2", 9 + face + 2 * z)));
      zone->addWidget(w(indexedControl("Text3", face + 2 * z)));
      og->addLayout(zone, row, 2 + z);
    }
  }
  top->addWidget(others);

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

}  // namespace estimator::lists::wall::screens
