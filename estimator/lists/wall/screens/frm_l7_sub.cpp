/*
 * Shows one mark of the wall sheet in labelled controls and writes it back, with the shared
 * MarkDialog doing the general field work from the table and settings subSpec hands it. What this
 * class adds is the width-stop pitch, which the box holds in metres and the sheet row in
 * hundredths, so reading, leaving the box and writing each convert or tidy it. It also gathers the
 * texts for the default panels and redraws the section sketch when the layers or the wall kind
 * change. Construction has a fixed order: sketch, code lists, layout, then the first reading of
 * the mark.
 */
#include "estimator/lists/wall/screens/frm_l7_sub.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_form.h"
#include "estimator/lists/wall/wall_overview.h"
#include "estimator/shell/records/record_layout.h"
#include "ui/services/message_service.h"

namespace estimator::lists::wall::screens {

namespace {

// The settings the base dialog works from. A mark takes two sheet rows of 100 cells; writeMark
// below relies on the same width when it lengthens a short row. The field table is passed by
// address, so it has to outlive the dialog, and shownDefaults walks that same table.
common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L7_Sub");
  s.caption = QStringLiteral("壁リストサブ");
  s.fields = &wallFormFields();
  s.rowsPerMark = 2;
  s.cells = 100;
  s.written = wallFormWritten();
  s.blanks = wallFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 97;
  s.panels = wallDefaultPanels();
  s.key = wallKey;
  s.enterOrder = wallFocusCycle();
  s.maxLength = wallMaxLength;
  return s;
}

// Builds the name of one control of an indexed group: at("Combo2", 15) gives "Combo2(15)".
std::string at(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Replaces the entries of a combo box. A null box is passed over, so a name that is missing or
// belongs to another kind of control does no harm to the qobject_cast calls in fillCodeLists.
// Signals are blocked because clear() and addItems() change the current entry, which would
// otherwise be reported as if the user had chosen something.
void refill(QComboBox* c, const QStringList& entries) {
  if (!c) return;
  const QSignalBlocker block(c);
  c->clear();
  c->addItems(entries);
}

QStringList entries(const std::vector<std::string>& e) {
  QStringList out;
  for (const std::string& s : e) out << QString::fromStdString(s);
  return out;
}

// A blank entry followed by the digits up to 9: from '0' that makes 11 entries, from '1' it makes
// 10. The blank lets a box be left without a value.
QStringList digits(char from) {
  QStringList out{QString()};
  for (char c = from; c <= '9'; ++c) out << QString(QChar(c));
  return out;
}

// Kind 1 is drawn single and 3 staggered; any other number, such as 2 or 0, falls to double, so
// the sketch has a layer arrangement to draw whatever the box holds.
BarLayers layersOf(int kind) {
  return kind == 1 ? BarLayers::Single : kind == 3 ? BarLayers::Staggered : BarLayers::Double;
}

}  // namespace

// The sketch is made first because layOut uses Picture1 without a null test. The lists are filled
// before Get_Ssp because refill clears a box, which would wipe a text already shown in it.
Frm_L7_Sub::Frm_L7_Sub(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  Picture1 = new WallSectionView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L7_Sub::fillCodeLists() {
  refill(qobject_cast<QComboBox*>(control("Combo8")), entries(wallLayerEntries()));
  refill(qobject_cast<QComboBox*>(control("Combo9")), entries(bearingEntries()));
  refill(qobject_cast<QComboBox*>(control("cmbWallType")), entries(wallKindEntries()));
  for (int i = 0; i < 2; ++i) refill(qobject_cast<QComboBox*>(control(at("Combo5", i))), {QString(), "1", "2", "3"});
  for (int i = 0; i <= 5; ++i) refill(qobject_cast<QComboBox*>(control(at("Combo4", i))), digits('0'));
  for (const char* n : {"Combo10", "Combo11"}) refill(qobject_cast<QComboBox*>(control(n)), digits('1'));
  for (const char* n : {"Combo5(0)", "Combo5(1)", "Combo9", "Combo10", "Combo11"})
    if (QWidget* w = control(n)) w->setFixedWidth(60);
}

// The base fills the boxes first, then the pitch box is set over it: 45 in the three cells from
// column 38 is shown as 0.45. At least one row must be passed in, as lines[0] is read unchecked.
void Frm_L7_Sub::readMark(const std::vector<std::u32string>& lines) {
  MarkDialog::readMark(lines);
  // The sheet holds the width-stop pitch in hundredths of a metre.
  setText(kWallPitchBox, QString::fromStdString(pitchText(common::markCells(lines[0], 38, 3))));
}

// Returns false when the mark must not go back, true once both the base's fields and the pitch are
// in the rows. The pitch is tested before the base writes, so a refused pitch leaves the rows
// untouched. The limit comes from the cells: 9.99 m is 999 hundredths and fills all three, while
// 10.00 m would need a fourth.
bool Frm_L7_Sub::writeMark(std::vector<std::u32string>& lines) {
  const std::string pitch = text(kWallPitchBox).toStdString();
  if (pitchTooLong(pitch)) {
    ui::messages().show({QStringLiteral("入力エラー"), QString::fromUtf8(kPitchTooLong), ui::Icon::Critical});
    if (QWidget* box = control(kWallPitchBox)) box->setFocus();
    return false;
  }
  // The pitch cells are filled after this call, so what stands in them at the end is the converted
  // value and not anything the base put there.
  if (!MarkDialog::writeMark(lines)) return false;
  const std::optional<std::string> cells = pitchCells(pitch);
  // A pitch that is no number goes back as its first three characters, right-aligned.
  const std::string shown = cells ? *cells : common::fieldCells(pitch, 3, true);
  // Cells are counted in code points, not bytes, so the text is converted before it is laid into
  // the row.
  const std::u32string c = shell::records::codePoints(shown);
  std::u32string& row = lines[0];
  if (row.size() < 100) row.resize(100, U' ');
  // Indexes 37 to 39 are the columns 38 to 40 that readMark takes, there counted from one. A text
  // shorter than three is filled up with blanks, so no digit of the former pitch stays behind.
  for (int i = 0; i < 3; ++i) row[std::size_t(37 + i)] = std::size_t(i) < c.size() ? c[std::size_t(i)] : U' ';
  return true;
}

// Works from the texts now in the controls, not from the sheet rows, so the defaults follow edits
// that are not written back yet. When the standards cannot be read, the freshly made, empty-handed
// standards object is passed on in their place.
std::vector<std::pair<std::string, std::string>> Frm_L7_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::WallStandardDefaults standards;
  try {
    standards = common::DefRead_Kabe(context().project);
  } catch (const std::exception&) {
    // A standards row that cannot be read shows no standards' defaults; the rest still show.
  }
  common::MarkTexts texts;
  for (const common::MarkField& f : wallFormFields()) texts.emplace(f.control, text(f.control).toStdString());
  return wallDefaults(texts, tables, standards);
}

void Frm_L7_Sub::afterRead() { drawSketch(); }

// Only the layers and the wall kind alter the sketch. A change of the layers also hides the
// default panel beside that box at once, since the panel was worked out for the former text.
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

// Tidies the pitch text when its box loses the focus, and sets it only if it differs, which spares
// a needless change signal. The event is not consumed: it goes on to the base filter, whose result
// is returned.
bool Frm_L7_Sub::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched == control(kWallPitchBox)) {
    const QString t = QString::fromStdString(pitchBoxText(text(kWallPitchBox).toStdString()));
    if (t != text(kWallPitchBox)) setText(kWallPitchBox, t);
  }
  return MarkDialog::eventFilter(watched, event);
}

// Places controls the base has already made; only captions, group boxes and layouts are new here.
// Bar index k names a material box Combo2(k) and a diameter box Combo3(k): 0 to 7 and 21 to 24 go
// in the main group, 8 to 14, 17 to 20 and then 15 and 16 in the other, so each index from 0 to 24
// is placed once.
void Frm_L7_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  // The panels take the height of the box they stand beside.
  for (const std::string& name : wallDefaultPanels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* top = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons);

  // A material and diameter pair with the material's default panel beside it.
  const auto bar = [&](QGridLayout* g, int row, int col, int k) {
    auto* pair = new QHBoxLayout;
    pair->addWidget(w(at("Combo2", k)));
    if (QLabel* panel = defaultPanel(at("Combo2", k))) pair->addWidget(panel);
    pair->addWidget(w(at("Combo3", k)));
    if (QLabel* panel = defaultPanel(at("Combo3", k))) pair->addWidget(panel);
    g->addLayout(pair, row, col);
  };
  // The layout returned has no owner yet; the caller must add it to another layout, which then
  // takes it over together with the parenting of its widgets. A control without a default panel
  // simply stands alone.
  const auto withPanel = [&](const std::string& name) {
    auto* box = new QHBoxLayout;
    box->addWidget(w(name));
    if (QLabel* panel = defaultPanel(name)) box->addWidget(panel);
    box->addStretch();
    return box;
  };

  // Header: the mark, storeys and thickness; concrete, formwork, layers, bearing wall, wall kind.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  hg->addWidget(caption(QStringLiteral("SEQ"), this), 0, 0);
  hg->addWidget(SeqLabel, 0, 1);
  hg->addWidget(caption(QStringLiteral("記号"), this), 1, 0);
  hg->addWidget(w("Text1"), 1, 1);
  hg->addWidget(caption(QStringLiteral("階"), this), 2, 0);
  auto* storeys = new QHBoxLayout;
  storeys->addWidget(w("Combo1(0)"));
  storeys->addWidget(caption(QStringLiteral("～"), this));
  storeys->addWidget(w("Combo1(1)"));
  storeys->addStretch();
  hg->addLayout(storeys, 2, 1);
  hg->addWidget(caption(QStringLiteral("厚"), this), 3, 0);
  auto* thick = new QHBoxLayout;
  thick->addWidget(w("Text4"));
  thick->addWidget(caption(QStringLiteral("㎜"), this));
  thick->addStretch();
  hg->addLayout(thick, 3, 1);
  hg->addWidget(caption(QStringLiteral("コンクリート強度"), this), 0, 2);
  hg->addLayout(withPanel("Combo6"), 0, 3);
  hg->addWidget(caption(QStringLiteral("型枠"), this), 1, 2);
  hg->addLayout(withPanel("Combo7"), 1, 3);
  hg->addWidget(caption(QStringLiteral("配筋(SWT)"), this), 2, 2);
  hg->addLayout(withPanel("Combo8"), 2, 3);
  hg->addWidget(caption(QStringLiteral("耐力壁"), this), 3, 2);
  hg->addWidget(w("Combo9"), 3, 3);
  hg->addWidget(caption(QStringLiteral("壁種別"), this), 0, 4);
  hg->addLayout(withPanel("cmbWallType"), 0, 5);
  hg->addWidget(caption(QStringLiteral("ハーフPC厚"), this), 1, 4);
  hg->addWidget(w("txtHalfPCThick"), 1, 5);
  head->addLayout(hg, 1);
  Picture1->setFixedSize(150, 150);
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
  // Each line uses the bar index given and the next one: 横主筋 外側 starts at 4, so it shows bars 4
  // and 5 with the pitch Text2(2).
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
  // Spans two columns, as this line also carries the check box after the two lengths.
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
  // The row counter is shared with the main-bar grid and starts again for this one; the end bars
  // below carry on from where the single bars stop.
  row = 0;
  for (const Single& s : singles) {
    og->addWidget(caption(QString::fromUtf8(s.group), others), row, 0);
    og->addWidget(caption(QString::fromUtf8(s.side), others), row, 1);
    bar(og, row, 2, s.k);
    og->addLayout(withPanel(s.last), row, 3);
    ++row;
  }
  // Outer face first, then inner: face 0 takes bar 15 with Text2(5), face 1 takes bar 16 with
  // Text2(6). These lines hold five boxes each, so they span the bar and the last column.
  for (int face = 0; face < 2; ++face) {
    og->addWidget(caption(face == 0 ? QStringLiteral("上下端部筋") : QString(), others), row, 0);
    og->addWidget(caption(face == 0 ? QStringLiteral("外") : QStringLiteral("内"), others), row, 1);
    auto* line = new QHBoxLayout;
    line->addWidget(w(at("Combo5", face)));
    line->addWidget(w(at("Combo2", 15 + face)));
    line->addWidget(w(at("Combo3", 15 + face)));
    line->addWidget(w(at("Text2", 5 + face)));
    line->addWidget(w(at("Text3", face)));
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

}  // namespace estimator::lists::wall::screens
