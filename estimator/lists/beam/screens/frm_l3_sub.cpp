/*
 * Shows one mark of the beam list as named controls, fills them from its two sheet rows and writes
 * them back through the same names. Controls register themselves under those names, so lists,
 * reading, writing and key filtering can share lookups. A change outside filling writes the values
 * into a copy of the rows and redraws the three sections from it. Standard values are laid as
 * labels over the boxes. Two further dialogs take over while this screen waits disabled: the
 * haunch dialog answers through a callback into the boxes, the stirrup dialog's answer goes
 * straight into the sheet's cells.
 */
#include "estimator/lists/beam/screens/frm_l3_sub.h"

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/input/listed_combo.h"
#include "ui/input/number_combo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/section_painter.h"
#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/standards/screens/stirrup_picker.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/typed_commit.h"
#include "ui/keys/key_filter.h"
#include "ui/services/message_service.h"

namespace estimator::lists::beam::screens {

namespace {

namespace rec = shell::records;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;
std::string bareName(std::string_view name) {
  // Cuts the index off a control name so a whole array can be tested at once: "Combo9(12)" gives
  // "Combo9", and a name without a bracket, such as "Text6", comes back whole.
  const std::size_t p = name.find('(');
  return std::string(p == std::string_view::npos ? name : name.substr(0, p));
}
using common::indexedControl;

// The column of the G1/G2 record a control edits, which names it in a refusal.
std::string columnOf(const std::string& control) {
  // The field table leads from the control to a line and cell of the record, and the layout gives
  // the stored column there. A line outside the layout or a field that is not stored is passed
  // over, and the search goes on.
  for (const MarkFormField& f : markFormFields())
    if (f.control == control) {
      const auto& lines = beamRecordLayout().lines;
      if (std::size_t(f.line) < lines.size())
        if (const rec::RecordField* field = lines[std::size_t(f.line)].fieldAt(f.first); field && field->stored())
          return field->column;
    }
  // A control with no stored column is named by itself, so a refusal still has a name to show.
  return control;
}

// Single digits carry a leading blank, so the entries are two characters wide apart from the empty
// first one. fillLists replaces these in the detail screen, and openStirrups falls back on them
// when no project diameters were read.
const QStringList kDiameters = {"", " 6", " 9", "10", "13", "16", "19", "22", "25", "28", "29", "32", "35", "38", "41", "51"};

// The entry list starts with a blank and pads to two characters: counts(1) gives "", " 1" up to
// "99", a hundred entries, and counts(0) puts " 0" after the blank as well.
QStringList counts(int from) {
  QStringList l{QString()};
  for (int i = from; i <= 99; ++i) l << QStringLiteral("%1").arg(i, 2);
  return l;
}

// The detail screen's keys, by control: which characters each takes (letters upper-cased but in
// the mark and the reference).
bool detailKey(std::string_view name, QChar& ch) {
  // Returns false to refuse the character. It may also change ch, so a caller that gets true must
  // put in ch and not what was typed. The raising to upper case comes before the tests, which know
  // capitals only: "g" in Combo6 becomes "G" and then passes.
  const std::string bare = bareName(name);
  const bool keepCase = bare == "Text6" || bare == "Combo4";
  if (!keepCase && ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = ch.toUpper();
  // The mark and the reference take what a stored cell holds in one byte, nothing wider.
  if (keepCase) return ui::keys::singleByteCode(ch.unicode()) >= 0;
  // QChar::isDigit also accepts full-width and other scripts' digits, so the code limit of 128
  // keeps the boxes to 0 to 9.
  const bool space = ch == QLatin1Char(' '), digit = ch.isDigit() && ch.unicode() < 128;
  const bool letter = ch >= QLatin1Char('A') && ch <= QLatin1Char('Z');
  if (bare == "Combo6") return space || ch == QLatin1Char('B') || ch == QLatin1Char('F') || ch == QLatin1Char('G');
  if (bare == "Combo5") return space || digit || QStringLiteral("BFPR").contains(ch);
  if (bare == "Combo2" || bare == "Combo3" || bare == "Combo9" || bare == "Combo10") return space || digit;
  if (bare == "Combo1" || bare == "Combo7" || bare == "Combo8") return space || digit || letter;
  if (bare == "Cmb_BUI") return space || letter;
  if (bare == "cmbBType" || bare == "cmbHaunch" || bare == "cmbHoriz" || bare == "txtTopcon")
    return space || digit || ch == QLatin1Char('/');
  if (bare == "txtCutOff" || bare == "txtReinforce" || bare == "txtReinforce2")
    return space || digit || letter || ch == QLatin1Char('/');
  if (bare == "txtSYotyo") return space || digit || letter;
  // The sizes, haunches and pitches are digits; the second-layer pitch is typed in metres and
  // the cut-offs as a fraction of the span ("1/4").
  if (name == "Text4(1)") return digit || ch == QLatin1Char('.');
  // Tests on the full name have to stand before those on the bare one. Text5(3) takes "1/4" here,
  // while Text5(0) falls through to the next test and takes digits alone.
  if (name == "Text5(3)" || name == "Text5(4)") return digit || ch == QLatin1Char('/');
  if (bare == "Text1" || bare == "Text4" || bare == "Text5") return digit;
  // What is left has no rule of its own. The check box is among these, and its blank has to pass
  // so that Qt can toggle it.
  return true;
}

// detailKey for a character an input method commits (none beyond what a QChar holds is a key).
std::optional<char32_t> detailCommitted(std::string_view name, char32_t c) {
  // A QChar holds sixteen bits. Without this test a wider character would be cut down to a
  // different one and could pass as a key.
  if (c > 0xFFFF) return std::nullopt;
  QChar ch(static_cast<char16_t>(c));
  if (!detailKey(name, ch)) return std::nullopt;
  return ch.unicode();
}

// The boxes that take digits only.
std::optional<char32_t> asciiDigit(char32_t c) { return c >= U'0' && c <= U'9' ? std::optional(c) : std::nullopt; }

// Where the controls stand: the header (block 0), the main bars of both kinds by layer and zone
// (1) and the other bars under the headings of their material, diameter and count columns, the
// lengths and the tally element (2).
enum BeamBlock { kBeamForm, kBeamMains, kBeamOthers };
// The array index does not follow the rows on the screen. In Combo9 a zone is a step of 4 and the
// second kind adds 12, in Combo10 the steps are 2 and 6: the second bottom layer of the first kind
// is Combo9(2), (6), (10), that of the second kind (14), (18), (22). The third layers lie between
// the second ones, so the rows run from the top of the section to its bottom.
const ui::DialogBox kBeamBoxes[] = {
    {"Combo6", {kBeamForm, 0, 1, "部位"}}, {"Text6", {kBeamForm, 0, 3, "記号"}},
    {"Combo5(0)", {kBeamForm, 0, 5, "階"}}, {"Combo5(1)", {kBeamForm, 0, 6}},
    {"Combo7", {kBeamForm, 1, 1, "コンクリート強度"}}, {"Combo8", {kBeamForm, 1, 3, "型枠"}},
    {"cmbBType", {kBeamForm, 1, 5, "梁種別", 0, 2}}, {"txtTopcon", {kBeamForm, 1, 8, "トップコン厚"}},
    {"Text1(0)", {kBeamForm, 2, 1, "断面"}}, {"Text1(1)", {kBeamForm, 2, 2}},
    {"imTxt_Danmen_Lbl(0)", {kBeamForm, 2, 4, "Ｂ ｘ Ｄ"}}, {"imTxt_Danmen_Lbl(1)", {kBeamForm, 2, 5}},
    {"Text5(0)", {kBeamForm, 3, 1, "ハンチ長"}}, {"Text5(1)", {kBeamForm, 3, 3, "ハンチ巾"}},
    {"Text5(2)", {kBeamForm, 3, 5, "ハンチ成"}}, {"cmbHaunch", {kBeamForm, 3, 7, "ハンチ形状"}},
    {"cmbHoriz", {kBeamForm, 4, 7, "水平片側"}}, {"Combo1(4)", {kBeamMains, 0, 1, "主筋①"}},
    {"Combo2(4)", {kBeamMains, 0, 2}}, {"Combo9(0)", {kBeamMains, 2, 1, "上端 1段"}},
    {"Combo9(4)", {kBeamMains, 2, 2}}, {"Combo9(8)", {kBeamMains, 2, 3}},
    {"Combo9(1)", {kBeamMains, 3, 1, "上端 2段"}}, {"Combo9(5)", {kBeamMains, 3, 2}},
    {"Combo9(9)", {kBeamMains, 3, 3}}, {"Combo10(0)", {kBeamMains, 4, 1, "上端 3段"}},
    {"Combo10(2)", {kBeamMains, 4, 2}}, {"Combo10(4)", {kBeamMains, 4, 3}},
    {"Combo10(1)", {kBeamMains, 5, 1, "下端 3段"}}, {"Combo10(3)", {kBeamMains, 5, 2}},
    {"Combo10(5)", {kBeamMains, 5, 3}}, {"Combo9(2)", {kBeamMains, 6, 1, "下端 2段"}},
    {"Combo9(6)", {kBeamMains, 6, 2}}, {"Combo9(10)", {kBeamMains, 6, 3}},
    {"Combo9(3)", {kBeamMains, 7, 1, "下端 1段"}}, {"Combo9(7)", {kBeamMains, 7, 2}},
    {"Combo9(11)", {kBeamMains, 7, 3}}, {"Combo1(5)", {kBeamMains, 0, 6, "主筋②"}},
    {"Combo2(5)", {kBeamMains, 0, 7}}, {"Combo9(12)", {kBeamMains, 2, 6, "上端 1段"}},
    {"Combo9(16)", {kBeamMains, 2, 7}}, {"Combo9(20)", {kBeamMains, 2, 8}},
    {"Combo9(13)", {kBeamMains, 3, 6, "上端 2段"}}, {"Combo9(17)", {kBeamMains, 3, 7}},
    {"Combo9(21)", {kBeamMains, 3, 8}}, {"Combo10(6)", {kBeamMains, 4, 6, "上端 3段"}},
    {"Combo10(8)", {kBeamMains, 4, 7}}, {"Combo10(10)", {kBeamMains, 4, 8}},
    {"Combo10(7)", {kBeamMains, 5, 6, "下端 3段"}}, {"Combo10(9)", {kBeamMains, 5, 7}},
    {"Combo10(11)", {kBeamMains, 5, 8}}, {"Combo9(14)", {kBeamMains, 6, 6, "下端 2段"}},
    {"Combo9(18)", {kBeamMains, 6, 7}}, {"Combo9(22)", {kBeamMains, 6, 8}},
    {"Combo9(15)", {kBeamMains, 7, 6, "下端 1段"}}, {"Combo9(19)", {kBeamMains, 7, 7}},
    {"Combo9(23)", {kBeamMains, 7, 8}}, {"Combo1(0)", {kBeamOthers, 1, 2, "鉄筋①"}},
    {"Combo2(0)", {kBeamOthers, 1, 3}}, {"Combo3(0)", {kBeamOthers, 1, 4}},
    {"Combo1(1)", {kBeamOthers, 2, 2, "鉄筋②"}}, {"Combo2(1)", {kBeamOthers, 2, 3}},
    {"Combo3(1)", {kBeamOthers, 2, 4}}, {"Text3(0)", {kBeamOthers, 3, 2, "外端"}},
    {"Text3(1)", {kBeamOthers, 3, 4, "中央"}}, {"Text3(2)", {kBeamOthers, 3, 6, "内端"}},
    {"Combo1(2)", {kBeamOthers, 4, 2}}, {"Combo2(2)", {kBeamOthers, 4, 3}},
    {"Combo3(2)", {kBeamOthers, 4, 4}}, {"Text4(0)", {kBeamOthers, 4, 6, "ピッチ"}},
    {"Combo1(3)", {kBeamOthers, 5, 2}}, {"Combo2(3)", {kBeamOthers, 5, 3}},
    {"Text4(1)", {kBeamOthers, 5, 6, "ピッチ"}}, {"Text5(3)", {kBeamOthers, 6, 2, "カットオフ"}},
    {"txtCutOff(0)", {kBeamOthers, 6, 3}}, {"txtReinforce(0)", {kBeamOthers, 6, 5, "主筋定着"}},
    {"txtSYotyo(0)", {kBeamOthers, 6, 6}}, {"txtReinforce2(0)", {kBeamOthers, 6, 8, "腹筋定着"}},
    {"Text5(4)", {kBeamOthers, 7, 2, "カットオフ"}}, {"txtCutOff(1)", {kBeamOthers, 7, 3}},
    {"txtReinforce(1)", {kBeamOthers, 7, 5, "主筋定着"}}, {"txtSYotyo(1)", {kBeamOthers, 7, 6}},
    {"txtReinforce2(1)", {kBeamOthers, 7, 8, "腹筋継手"}}, {"Combo4", {kBeamOthers, 8, 2, "", 0, 2}},
    {"Cmb_BUI", {kBeamOthers, 8, 5, "集計部位", 0, 2}}, {"chkSignOnly", {kBeamOthers, 8, 7, "", 0, 2}},
};

// The zone headings stand over columns 1 to 3 and 6 to 8, the same ones kBeamBoxes uses for the
// main bars. Moving a column there means moving its heading here.
const ui::FaceText kBeamTexts[] = {
    {kBeamForm, 0, 7, "SEQ"}, {kBeamMains, 1, 1, "外端"}, {kBeamMains, 1, 2, "中央"},
    {kBeamMains, 1, 3, "内端"}, {kBeamMains, 1, 6, "外端"}, {kBeamMains, 1, 7, "中央"},
    {kBeamMains, 1, 8, "内端"}, {kBeamOthers, 0, 2, "材種"}, {kBeamOthers, 0, 3, "径"},
    {kBeamOthers, 0, 4, "本数"}, {kBeamOthers, 1, 0, "腹筋"}, {kBeamOthers, 3, 0, "スターラップ"},
    {kBeamOthers, 4, 0, "巾止筋"}, {kBeamOthers, 5, 0, "二段受筋"}, {kBeamOthers, 6, 0, "上端"},
    {kBeamOthers, 7, 0, "下端"}, {kBeamOthers, 8, 0, "参照部位･記号･階", 2},
};

common::screens::MarkDialogSpec detailSpec() {
  common::screens::MarkDialogSpec d;
  d.formName = QStringLiteral("Frm_L3_Sub");
  d.caption = QStringLiteral("梁リストサブ");
  // readMark and writeMark use lines[0] and lines[1], and the picture and the stirrup dialog fetch
  // two rows from firstRow(), so this number cannot change by itself.
  d.rowsPerMark = 2;
  d.cells = kBeamCells;
  d.written = {{0, 3, 147}, {1, 3, 146}};
  // Has to agree with readMark, which shows cells 148 to 151 of the first row as the sequence
  // number.
  d.seqFirst = 148;
  d.markControl = "Combo6";
  d.enterOrder = detailEnterOrder();
  return d;
}

}  // namespace

// The three zones' sections of the shown mark.
class DetailSections : public QWidget {
 public:
  explicit DetailSections(Frm_L3_Sub* owner) : QWidget(owner), owner_(owner) { setMinimumSize(300, 130); }
  // refreshPicture sets the outlines and the type before it asks for a repaint, while the bars are
  // fetched from the owner at the time of painting. A beamType of -1 stands for no type given.
  std::array<std::uint32_t, 3> outlines{};
  int beamType = -1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 192));
    const char* captions[3] = {"外端", "中央", "内端"};
    const int w = width() / 3;
    for (int z = 0; z < 3; ++z) {
      // The box keeps the ratio 1305 to 1545 and is limited by whichever of height and width runs
      // out first. At 300 by 130 a zone is 100 wide: the height allows 106, the width 88 * 1545 /
      // 1305 = 104, so the box is 104 high and 87 wide. Multiplying before dividing keeps the
      // integer arithmetic from losing the ratio.
      const int h = std::min(height() - 24, (w - 12) * 1545 / 1305);
      const int pw = h * 1305 / 1545;
      const QRect box(z * w + (w - pw) / 2, 18, pw, h);
      p.setPen(Qt::black);
      p.drawText(QRect(z * w, 0, w, 16), Qt::AlignCenter, QString::fromUtf8(captions[z]));
      SectionLook look;
      look.outline = outlines[std::size_t(z)];
      // Type 5 is the entry "5 S" of cmbBType; type 4, "4 SRC", does not set this flag.
      look.steel = beamType == 5;
      look.beamType = beamType;
      paintBeamSection(p, box, owner_->bars(), z, owner_->webBars(), look);
    }
  }

 private:
  Frm_L3_Sub* owner_;
};

Frm_L3_Sub::Frm_L3_Sub(project::screens::ScreenContext& context, Frm_L3& sheet, QWidget* parent)
    : MarkDialog(context, sheet, detailSpec(), parent) {
  // Has to come first: the layouts below take sections_ and the buttons' neighbours by name from
  // what is made here, and fillLists casts the named combos without testing for null.
  makeControls();
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* form = new QGridLayout;
  top->addLayout(form);
  top->addWidget(sections_, 1);
  root->addLayout(top);
  auto* bars = new QGridLayout;
  root->addLayout(bars);
  auto* others = new QGridLayout;
  root->addLayout(others);
  // The position in this array is the block number used in the tables, so the order has to be that
  // of BeamBlock.
  QGridLayout* const blocks[] = {form, bars, others};
  layOutBoxes(kBeamBoxes, blocks, kBeamTexts);
  SeqLabel->setFrameShape(QFrame::Panel);
  form->addWidget(SeqLabel, 0, 8);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Cmd_Pre, Cmd_Next, Command2, Command3, Command4, Command1}) buttons->addWidget(b);
  root->addLayout(buttons);
  resize(824, 643);
  // The lists are filled before a mark is shown, because showCode can only select entries that
  // already exist. A database error is reported and the screen still opens, with the lists that
  // were filled up to then; if the standards fail, no list is filled.
  try {
    standards_ = DefRead_Hari(context.project);
    fillLists();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  Get_Ssp();
}

void Frm_L3_Sub::makeControls() {
  // Made in the order Tab goes; their places are the table's.
  addCombo("Combo6", {"  ", "FG", "FB", "G ", "B "});
  addBox("Text6", 8);
  addCombo("Combo5(0)", {});
  addCombo("Combo5(1)", {});
  addCombo("Combo7", {});
  addCombo("Combo8", {});
  QComboBox* beamType = addCombo("cmbBType", {"", "1 RC", "2 フルPC", "3 ハーフPC", "4 SRC", "5 S"});
  // The type is one digit: a second character typed empties the box.
  connect(beamType->lineEdit(), &QLineEdit::textEdited, beamType, [beamType](const QString& t) {
    // textEdited is sent for editing by the user and not for text set by the program, so showing a
    // whole entry such as "4 SRC" does not empty the box.
    if (t.size() > 1) beamType->setEditText(QString());
  });
  addBox("txtTopcon", 4);
  addBox("Text1(0)", 4);
  addBox("Text1(1)", 4);
  for (int i = 0; i < 2; ++i) {
    totals_[i] = new QLineEdit(this);
    totals_[i]->setObjectName(qt(indexedControl("imTxt_Danmen_Lbl", i)));
    // A read-only line edit still takes the focus, which lets eventFilter open the haunch dialog
    // on F1 as well as on a double click. A label would not get the key by default.
    totals_[i]->setReadOnly(true);
    totals_[i]->setMaximumWidth(60);
    totals_[i]->installEventFilter(this);
    addControl(indexedControl("imTxt_Danmen_Lbl", i), totals_[i]);
    names_[totals_[i]] = indexedControl("imTxt_Danmen_Lbl", i);
  }
  addBox("Text5(0)", 4);
  addBox("Text5(1)", 4);
  addBox("Text5(2)", 4);
  addCombo("cmbHaunch", {"", " ：斜", "1：箱"});
  addCombo("cmbHoriz", {"", " ：両側", "1：片側"});
  sections_ = new DetailSections(this);

  // Main bars: the six layers by zone, both kinds.
  for (int kind = 0; kind < 2; ++kind) {
    addCombo(indexedControl("Combo1", 4 + kind), {});
    addCombo(indexedControl("Combo2", 4 + kind), kDiameters);
    const std::vector<std::string> controls = mainBarControls(kind);
    // mainBarControls lists the names zone by zone, six layers in each, hence the index 6 * z + l:
    // the second layer of the third zone is 6 * 2 + 1 = 13. The loops run layer first, so Tab
    // crosses the three zones before it goes down a layer.
    for (int l = 0; l < 6; ++l)
      for (int z = 0; z < 3; ++z) addCombo(controls[std::size_t(6 * z + l)], counts(1));
  }

  for (int i = 0; i < 2; ++i) {
    addCombo(indexedControl("Combo1", i), {});
    addCombo(indexedControl("Combo2", i), kDiameters);
    addCombo(indexedControl("Combo3", i), counts(0));
  }
  for (int z = 0; z < 3; ++z) {
    summaries_[z] = new QLineEdit(this);
    summaries_[z]->setObjectName(qt(indexedControl("Text3", z)));
    // Read-only because the text is a summary of cells that the stirrup dialog edits. It keeps the
    // focus for F1, as the totals do.
    summaries_[z]->setReadOnly(true);
    summaries_[z]->installEventFilter(this);
    addControl(indexedControl("Text3", z), summaries_[z]);
    names_[summaries_[z]] = indexedControl("Text3", z);
  }
  addCombo("Combo1(2)", {});
  addCombo("Combo2(2)", kDiameters);
  addCombo("Combo3(2)", counts(0));
  addBox("Text4(0)", 3);
  addCombo("Combo1(3)", {});
  addCombo("Combo2(3)", kDiameters);
  addBox("Text4(1)", 4);
  for (int i = 0; i < 2; ++i) {
    addBox(indexedControl("Text5", 3 + i), 4);
    addBox(indexedControl("txtCutOff", i), 4);
    addBox(indexedControl("txtReinforce", i), 4);
    addBox(indexedControl("txtSYotyo", i), 4);
    addBox(indexedControl("txtReinforce2", i), 4);
  }
  addCombo("Combo4", {});
  addCombo("Cmb_BUI", {});
  // Neither addBox nor addCombo fits a check box, so its registration is done here by hand:
  // addControl makes it known to control(), and names_ lets eventFilter handle its keys. Its state
  // does not trigger a redraw.
  auto* sign = new QCheckBox(QStringLiteral("記号のみ印刷"), this);
  sign->setObjectName(QStringLiteral("chkSignOnly"));
  addControl("chkSignOnly", sign);
  names_[sign] = "chkSignOnly";
  sign->installEventFilter(this);
}

Frm_L3_Sub::~Frm_L3_Sub() = default;

// Makes a text box and registers it both ways: by name for control(), and by widget in names_ for
// the event filter. A box missing from names_ would lose its key rules, its Enter handling and its
// tidying on leaving.
QLineEdit* Frm_L3_Sub::addBox(const std::string& name, int length) {
  auto* e = new QLineEdit(this);
  e->setObjectName(qt(name));
  e->setMaxLength(length);
  // A rough width by characters: length 4 gives 68 pixels, length 8 gives 124, and anything under
  // three counts as three, so 54 is the least.
  e->setMaximumWidth(14 * std::max(length, 3) + 12);
  e->installEventFilter(this);
  // filling_ holds the redraw back while readMark puts in a mark. Otherwise the picture would be
  // rebuilt for box after box from a mixture of two marks.
  connect(e, &QLineEdit::textChanged, this, [this] {
    if (!filling_) refreshPicture();
  });
  addControl(name, e);
  names_[e] = name;
  return e;
}

// Makes an editable combo and registers it as addBox does. The limits on what it may hold follow
// from the bare name, so a further member of an array gets the rules of its array.
QComboBox* Frm_L3_Sub::addCombo(const std::string& name, const QStringList& items) {
  auto* c = new QComboBox(this);
  c->setObjectName(qt(name));
  c->setEditable(true);
  // By default an editable combo adds typed text to its entries on Enter, which would put values
  // into the list that the project does not offer.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  c->setMinimumContentsLength(name.rfind("Combo9", 0) == 0 || name.rfind("Combo10", 0) == 0 ? 2 : 4);
  if (const std::string bare = bareName(name); bare == "Combo2" || bare == "Combo3" || bare == "Combo9" || bare == "Combo10")
    ui::keepTypedNumbers(*c);  // counts and diameters: "4" stays 4
  // In an editable combo the keys can reach either the combo or its line edit, so both are
  // filtered.
  c->installEventFilter(this);
  c->lineEdit()->installEventFilter(this);
  // Diameters, counts and codes hold only what their lists offer.
  if (const std::string bare = bareName(name); bare == "Combo2" || bare == "Combo3" || bare == "Combo9" || bare == "Combo10")
    ui::holdToEntries(*c, ui::ListedBy::Number, qt(columnOf(name)));
  else if (bare == "Combo1" || name == "Combo7" || name == "Combo8")
    ui::holdToEntries(*c, ui::ListedBy::Code, qt(columnOf(name)));
  // Sent for typed text as well as for a chosen entry. The panel name is built from the index
  // part: substr(6) of "Combo3(2)" is "(2)", which gives "SSPanel3(2)".
  connect(c, &QComboBox::currentTextChanged, this, [this, name] {
    if (filling_) return;
    // A web or stop-bar count given: its standard count no longer applies.
    if (name == "Combo3(0)" || name == "Combo3(2)") hidePanel("SSPanel3" + name.substr(6));
    // The haunch on one side or both: the total width follows at once.
    if (name == "cmbHoriz") refreshTotals();
    refreshPicture();
  });
  // Choosing an entry gives the field a value: the standard value over it goes.
  connect(c, &QComboBox::activated, this, [this, name] {
    // activated comes from a choice by the user and not from setCurrentIndex, so filling a mark
    // leaves the panels alone. substr(5) drops "Combo": "Combo1(4)" gives "SSPanel1(4)". Some
    // arrays have fewer panels than combos, such as the diameters, and hidePanel ignores a name
    // that has none.
    const std::string bare = bareName(name);
    if (bare == "Combo1" || bare == "Combo2") hidePanel("SSPanel" + name.substr(5));
    else if (name == "Combo7") hidePanel("SSPanel7");
    else if (name == "Combo8") hidePanel("SSPanel8");
    else if (name == "Cmb_BUI") hidePanel("SSPanel6");
    else if (name == "cmbBType") hidePanel("SSPanelBType");
  });
  addControl(name, c);
  names_[c] = name;
  // The line edit goes under the combo's own name, so eventFilter need not care which of the two
  // it was called for.
  names_[c->lineEdit()] = name;
  return c;
}

// Puts a value into whichever kind of control bears the name; a name that is not registered does
// nothing, since the casts of a null pointer stay null. A combo prefers an entry with exactly this
// text and otherwise shows the text as typed. A check box is set by "1" and cleared by anything
// else.
void Frm_L3_Sub::setText(std::string_view name, const QString& value) {
  QWidget* w = control(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int i = c->findText(value);
    if (i >= 0) c->setCurrentIndex(i);
    else c->setEditText(value);
  }
  if (auto* k = qobject_cast<QCheckBox*>(w)) k->setChecked(value == QLatin1String("1"));
}

QLabel* Frm_L3_Sub::panel(std::string_view name) const {
  QLabel* p = defaultPanel(name);
  // isHidden reports whether the label itself was hidden, so the answer is right even while the
  // screen has not been shown yet.
  return p && !p->isHidden() ? p : nullptr;
}

// Fills the combos that depend on the project. Most of the lists are appended to what is there, so
// a second call would double them; the storeys have refillStoreys for that reason, which clears
// first.
void Frm_L3_Sub::fillLists() {
  // Entries have the form "code name" after a blank first one, and rows whose selection column is
  // not 1 are left out. showCode relies on the blank between code and name.
  const auto named = [this](const char* sql) {
    QStringList l{QString()};
    for (const platform::db::Rows::Row r : context().project.query(sql))
      if (platform::db::asInt(r[2]) == 1) l << qt(platform::db::asText(r[0]) + " " + platform::db::asText(r[1]));
    return l;
  };
  const QStringList materials = named("SELECT 材種コード, 変更名称, 選択区分 FROM 物件概要３鉄筋 ORDER BY 材種コード");
  for (int i = 0; i < 6; ++i) static_cast<QComboBox*>(control(indexedControl("Combo1", i)))->addItems(materials);
  // An international project's diameters in place of the standard ones.
  diameters_ = common::screens::readDiameters(context());
  for (int i = 0; i < 6; ++i) {
    auto* d = static_cast<QComboBox*>(control(indexedControl("Combo2", i)));
    // Clearing and refilling would send currentTextChanged and redraw the picture for nothing.
    const QSignalBlocker block(d);
    d->clear();
    d->addItems(diameters_);
  }
  static_cast<QComboBox*>(control("Combo7"))->addItems(named("SELECT コンクリート強度, 変更名称, 選択区分 FROM 物件概要３コンクリート ORDER BY コンクリート強度"));
  static_cast<QComboBox*>(control("Combo8"))->addItems(named("SELECT 型枠種別, 変更名称, 選択区分 FROM 物件概要３型枠 ORDER BY 型枠種別"));
  QStringList kinds{QStringLiteral(" ")};
  for (const platform::db::Rows::Row r : context().project.query("SELECT 部位文字, 変更名称 FROM 部位名称 ORDER BY SEQ")) {
    std::string code = platform::db::asText(r[0]);
    // Codes are brought to exactly two characters: "G" becomes "G ", and with the separating blank
    // its name starts in the fourth place for any code.
    code.resize(2, ' ');
    kinds << qt(code + " " + platform::db::asText(r[1]));
  }
  static_cast<QComboBox*>(control("Cmb_BUI"))->addItems(kinds);
  refillStoreys();
  // Each list as wide as its entries: "1 普通型枠" in a box of four characters showed "通型枠",
  // its code and the first of its name cut off.
  for (QComboBox* c : findChildren<QComboBox*>()) ui::widenToEntries(*c);
}

void Frm_L3_Sub::refillStoreys() {
  // The open storey sheet's rows, saved or not, else the stored storeys.
  std::optional<std::vector<std::u32string>> storeySheet;
  // The frame can be null, and the storey screen need not be open; storeySheet then stays empty
  // and Kai_ListSet gets only the project to read from.
  if (context().frame)
    if (auto* g7 = qobject_cast<shell::codingsheet::SheetScreen*>(context().frame->screens().find(QStringLiteral("Frm_G7"))))
      storeySheet = common::screens::sheetRowImages(*g7);
  QStringList storeys;
  try {
    // The whole list is collected before either combo is touched, so a failure halfway leaves both
    // with their former entries.
    for (const std::string& st : Kai_ListSet(storeySheet, context().project)) storeys << qt(st);
  } catch (const std::exception&) {
    return;  // the lists stay as they were
  }
  for (int i = 0; i < 2; ++i) {
    auto* c = static_cast<QComboBox*>(control(indexedControl("Combo5", i)));
    // The entries are about to be cleared, and the text with them. The first two characters are
    // kept as the storey and put back afterwards.
    const QString kept = c->currentText().left(2);
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(storeys);
    // addItems on an empty combo selects its first entry. The index is taken back so that the kept
    // storey does not stand beside a selection it has nothing to do with.
    c->setCurrentIndex(-1);
    c->setEditText(kept);
    ui::widenToEntries(*c);
  }
}

void Frm_L3_Sub::showCode(std::string_view name, const std::string& code) {
  auto* c = qobject_cast<QComboBox*>(control(name));
  if (!c) return;
  // Matches the code against the start of an entry, and the code must end there: at the end of the
  // entry, a blank or a full-width colon. So "1" finds "1 RC" and "1：箱" but not an entry starting
  // with "10". The size test stands before the index into the text, which keeps that index in
  // range. Entry 0 is the blank one and is skipped, and a blank code searches nothing.
  const QString t = qt(code).trimmed();
  // The entry of that code; a code the project has not selected stays as it is.
  for (int i = 1; i < c->count() && !t.isEmpty(); ++i)
    if (c->itemText(i).left(int(std::max<qsizetype>(t.size(), 1))).trimmed() == t &&
        (c->itemText(i).size() == t.size() || c->itemText(i)[t.size()] == QLatin1Char(' ') || c->itemText(i)[t.size()] == QChar(0xFF1A))) {
      c->setCurrentIndex(i);
      return;
    }
  // With no entry selected the combo still shows the stored code, untrimmed, so values() reads it
  // back and it is not lost on writing.
  c->setCurrentIndex(-1);
  c->setEditText(qt(code));
}

// Fills the controls from the two rows of a mark. Panels of the previous mark are hidden first,
// since they would cover the new values. The change signals are ignored throughout, and afterRead
// does the work they would have done.
void Frm_L3_Sub::readMark(const std::vector<std::u32string>& lines) {
  filling_ = true;
  hideDefaults();
  const std::string g1 = rec::utf8Text(lines[0]), g2 = rec::utf8Text(lines[1]);
  // The reference marks: those with a section of their own.
  auto* ref = static_cast<QComboBox*>(control("Combo4"));
  // Rebuilt for the mark being read because the sheet's rows may have changed since. It is done
  // before the values go in, so that a reference can be found among the entries.
  ref->clear();
  ref->addItem(QString());
  std::vector<std::string> rows;
  for (const std::u32string& l : common::screens::sheetRowImages(*sheet())) rows.push_back(rec::utf8Text(l));
  for (const std::string& m : referenceMarks(rows)) ref->addItem(qt(m));
  ui::widenToEntries(*ref);
  const MarkFormValues v = markFormValues(g1, g2);
  for (const auto& [name, value] : v) {
    const std::string bare = bareName(name);
    // Coded combos hold only the code in the row and the entry has to be looked up by it; the rest
    // are set by their full text.
    if (bare == "Combo1" || name == "Combo7" || name == "Combo8" || name == "Cmb_BUI") showCode(name, value);
    else if (name == "cmbBType" || name == "cmbHaunch" || name == "cmbHoriz") showCode(name, value);
    else setText(name, qt(value));
  }
  SeqLabel->setText(qt(cellsOf(g1, 148, 151)).trimmed());
  for (int z = 0; z < 3; ++z) summaries_[z]->setText(qt(stirrupSummary(g1, z)));
  // Kept in a member because the colours come from stirrup cells that this screen's controls do
  // not edit. They change here and when the stirrup dialog closes.
  outlines_ = stirrupOutlineColours(g1);
  filling_ = false;
}

void Frm_L3_Sub::afterRead() {
  // The totals and the picture are brought up to date once, after the signals held back by
  // filling_ are let through again.
  refreshTotals();
  refreshPicture();
}

MarkFormValues Frm_L3_Sub::values() const {
  MarkFormValues v;
  for (const MarkFormField& f : markFormFields()) v[f.control] = s8(text(f.control));
  // These three are asked for by name in addition to the field table. The values are keyed by
  // control, so a name that occurs in both still has one value.
  for (const char* extra : {"Combo4", "Text4(1)", "chkSignOnly"}) v[extra] = s8(text(extra));
  return v;
}

bool Frm_L3_Sub::writeMark(std::vector<std::u32string>& lines) {
  std::string g1 = rec::utf8Text(lines[0]), g2 = rec::utf8Text(lines[1]);
  // writeMarkForm works on the copies g1 and g2. When it refuses, the message is shown, the focus
  // goes to the second-layer pitch and lines stays untouched; the caller learns of it by the
  // false.
  if (auto refused = writeMarkForm(values(), g1, g2)) {
    ui::messages().show({QStringLiteral("入力エラー"), qt(*refused), ui::Icon::Critical, ui::Buttons::Ok});
    if (QWidget* w = control("Text4(1)")) w->setFocus();
    return false;
  }
  lines[0] = rec::codePoints(g1);
  lines[1] = rec::codePoints(g2);
  return true;
}

void Frm_L3_Sub::refreshTotals() {
  // Only a leading "1" means one side. A blank and the entry " ：両側" both count as a haunch on both
  // sides.
  const bool oneSide = text("cmbHoriz").startsWith(QLatin1Char('1'));
  totals_[0]->setText(qt(sectionWidthWithHaunch(s8(text("Text1(0)")), s8(text("Text5(1)")), oneSide)));
  totals_[1]->setText(qt(sectionDepthWithHaunch(s8(text("Text1(1)")), s8(text("Text5(2)")))));
}

void Frm_L3_Sub::refreshPicture() {
  if (!sheet()) return;
  // The picture of the mark as the controls stand: the rows with the controls written in.
  const auto lines = common::screens::sheetRowImages(*sheet(), firstRow(), 2);
  std::string g1 = rec::utf8Text(lines[0]), g2 = rec::utf8Text(lines[1]);
  MarkFormValues v = values();
  // The answer of writeMarkForm is not looked at here, so a pitch that it might refuse while still
  // being typed is kept out of it.
  v["Text4(1)"] = "";  // the pitch does not draw
  writeMarkForm(v, g1, g2);
  bars_ = sectionBars(g1, g2);
  webBars_ = pictureWebBars(s8(text("Combo3(0)")), s8(text("Combo3(1)")), s8(text("Combo6")), s8(text("Text1(1)")), s8(text("cmbBType")), standards_);
  sections_->outlines = outlines_;
  const QString type = text("cmbBType").trimmed();
  // The type is the leading digit of the entry: "4 SRC" gives 4. A blank or a text that starts
  // otherwise gives -1.
  sections_->beamType = type.isEmpty() || !type[0].isDigit() ? -1 : type[0].digitValue();
  sections_->update();
}

// Makes the label on its first use and reuses it after that. Without a caption or a box to cover
// it is left as it stands. Otherwise it is laid over the box and its name and caption are added to
// shown; neither the text is set nor the label shown here, which is left to whoever takes the
// list.
void Frm_L3_Sub::placePanel(const std::string& name, QWidget* over, const std::optional<std::string>& caption,
                            std::vector<std::pair<std::string, std::string>>& shown) {
  QLabel* l = defaultPanel(name);
  if (!l) {
    l = new QLabel(this);
    l->setObjectName(qt(name));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 192));
    l->setPalette(pal);
    l->installEventFilter(this);
    // A child label that is not hidden would appear together with the screen, even if it never
    // gets a caption.
    l->hide();
    addPanel(name, l);
  }
  if (!caption || !over) return;
  // Worked out anew on each call, because the layout may have moved or resized the box since.
  // mapTo turns the box's position into this screen's coordinates.
  l->setGeometry(QRect(over->mapTo(this, QPoint(0, 0)), over->size()));
  l->raise();
  shown.emplace_back(name, *caption);
}

void Frm_L3_Sub::hidePanel(const std::string& name) {
  if (QLabel* l = defaultPanel(name)) l->hide();
}

// Gathers the controls as they stand, lets standardPanels decide which standards apply and places
// their panels. The returned pairs are panel name and caption, in the order of placing.
std::vector<std::pair<std::string, std::string>> Frm_L3_Sub::shownDefaults(const common::List_DefDisp& cached) {
  DetailFields f;
  f.kind = s8(text("Combo6"));
  f.storey = s8(text("Combo5(0)"));
  f.depth = s8(text("Text1(1)"));
  f.concrete = s8(text("Combo7"));
  f.formwork = s8(text("Combo8"));
  for (int i = 0; i < 6; ++i) {
    f.materials[std::size_t(i)] = s8(text(indexedControl("Combo1", i)));
    f.diameters[std::size_t(i)] = s8(text(indexedControl("Combo2", i)));
  }
  f.webCount = s8(text("Combo3(0)"));
  f.stopCount = s8(text("Combo3(2)"));
  f.stopPitch = s8(text("Text4(0)"));
  f.secondPitch = s8(text("Text4(1)"));
  for (int z = 0; z < 3; ++z) f.summaries[std::size_t(z)] = s8(summaries_[z]->text());
  f.total = s8(text("Cmb_BUI"));
  f.beamType = s8(text("cmbBType"));
  // A leading "3" is the entry "3 ハーフPC".
  f.halfPrecast = text("cmbBType").startsWith(QLatin1Char('3'));
  f.topping = s8(text("txtTopcon"));
  std::string topping;
  try {
    // The standards are read again on each call, so a change made since the screen opened is seen.
    // If the reading fails, standards_ keeps its former values and topping stays blank, as it does
    // when the table has no row.
    standards_ = DefRead_Hari(context().project);
    const auto rows = context().project.query("SELECT トップコン厚 FROM 計算情報");
    if (!rows.empty()) topping = platform::db::asText(rows[0][0]);
  } catch (const std::exception&) {
    // What could be read is shown; the rest stays blank.
  }
  const StandardPanels p = standardPanels(f, standards_, cached, topping);
  std::vector<std::pair<std::string, std::string>> shown;
  placePanel("SSPanel7", control("Combo7"), p.concrete, shown);
  placePanel("SSPanel8", control("Combo8"), p.formwork, shown);
  // Only the combos 0, 2 and 3 get a diameter panel, and only 0 and 2 a count panel, while all six
  // materials get one.
  for (int i : {0, 2, 3}) placePanel(indexedControl("SSPanel2", i), control(indexedControl("Combo2", i)), p.diameters[std::size_t(i)], shown);
  for (int i : {0, 2}) placePanel(indexedControl("SSPanel3", i), control(indexedControl("Combo3", i)), p.counts[std::size_t(i)], shown);
  for (int i : {0, 1}) placePanel(indexedControl("SSPanel4", i), control(indexedControl("Text4", i)), p.pitches[std::size_t(i)], shown);
  for (int i = 0; i < 6; ++i) placePanel(indexedControl("SSPanel1", i), control(indexedControl("Combo1", i)), p.materials[std::size_t(i)], shown);
  for (int z = 0; z < 3; ++z) placePanel(indexedControl("SSPanel9", z), summaries_[z], p.stirrups[std::size_t(z)], shown);
  placePanel("SSPanel6", control("Cmb_BUI"), p.total, shown);
  placePanel("SSPanelBType", control("cmbBType"), p.beamType, shown);
  placePanel("SSPanelTopcon", control("txtTopcon"), p.topping, shown);
  return shown;
}

// Edits the stirrups of one zone. They are read from the sheet and written back to it directly,
// not through the controls and writeMark, so afterwards the summary and the outline colours here
// have to be renewed by hand.
void Frm_L3_Sub::openStirrups(int zone) {
  if (!sheet()) return;
  QStringList materials, diameters = diameters_.isEmpty() ? kDiameters : diameters_;
  auto* m = static_cast<QComboBox*>(control("Combo1(0)"));
  for (int i = 0; i < m->count(); ++i) materials << m->itemText(i);
  // Beside this screen, which waits disabled (a child would be disabled with it).
  auto* dialog = new Frm_L3_Sub_STRP(zone, materials, diameters, parentWidget());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::Window);
  // The row is taken at opening and captured, so the answer goes back to the rows it was read
  // from.
  const int r = firstRow();
  const auto lines = common::screens::sheetRowImages(*sheet(), r, 2);
  dialog->setBoxes(readStirrups(rec::utf8Text(lines[0]), zone), readStirrups(rec::utf8Text(lines[1]), zone));
  setEnabled(false);
  // finished is sent whether the dialog was accepted or closed by its close box, so both ways lead
  // to the writing below. With this as the context, the handler is dropped if the screen is
  // destroyed first.
  connect(dialog, &QDialog::finished, this, [this, dialog, zone, r] {
    if (!sheet()) return;
    // Every close writes both hoops of the zone, the weld cleared.
    const auto now = common::screens::sheetRowImages(*sheet(), r, 2);
    const std::string g1 = writeStirrups(rec::utf8Text(now[0]), zone, dialog->outer());
    const std::string g2 = writeStirrups(rec::utf8Text(now[1]), zone, dialog->inner());
    const int b = stirrupCell(zone);
    ui::Grid& grid = *sheet()->SS;
    // Turned into code points so that one index is one cell; in UTF-8 a wider character would
    // shift the cells after it.
    const std::u32string r1 = rec::codePoints(g1), r2 = rec::codePoints(g2);
    // Only the zone's fourteen cells are written, the outer hoop in the first row and the inner in
    // the second. Cells count from 1 and the string from 0: cell 20 would be r1[19].
    for (int c = b; c <= b + 13; ++c) {
      grid.setText(r, c, QString::fromUcs4(&r1[std::size_t(c - 1)], 1));
      grid.setText(r + 1, c, QString::fromUcs4(&r2[std::size_t(c - 1)], 1));
    }
    summaries_[zone]->setText(qt(stirrupSummaryOf(dialog->outer())));
    outlines_ = stirrupOutlineColours(g1);
    // Enabled before the focus is set, since a disabled widget cannot take it.
    setEnabled(true);
    refreshPicture();
    summaries_[zone]->setFocus();
  });
  dialog->show();
}

// Opens the haunch dialog on one of the two totals, from being 0 for the width and 1 for the
// depth. That box gets the focus in the dialog and again on return.
void Frm_L3_Sub::openHaunch(int from) {
  auto* dialog = new Frm_L3_HANTI(parentWidget());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::Window);
  dialog->input.beamWidth = s8(text("Text1(0)"));
  dialog->input.beamDepth = s8(text("Text1(1)"));
  dialog->input.oneSide = text("cmbHoriz").startsWith(QLatin1Char('1'));
  dialog->Text1[0]->setText(totals_[0]->text());
  dialog->Text1[1]->setText(totals_[1]->text());
  // Called with valid sizes only; closing by the close box leaves the haunch as it was.
  // refreshTotals comes before the totals are set from the result, because the other way round it
  // would overwrite the dialog's own figures.
  dialog->accepted = [this](const HaunchResult& r) {
    setText("Text5(1)", qt(r.haunchWidth));
    setText("Text5(2)", qt(r.haunchDepth));
    refreshTotals();
    totals_[0]->setText(qt(r.width));
    totals_[1]->setText(qt(r.depth));
  };
  setEnabled(false);
  // The dialog deletes itself on closing, so its destruction marks the end however it was closed,
  // and the screen cannot stay disabled after one of the ways out.
  connect(dialog, &QObject::destroyed, this, [this, from] {
    setEnabled(true);
    totals_[from]->setFocus();
  });
  dialog->show();
  dialog->Text1[from]->setFocus();
}

// Serves all the controls from one place. The read-only boxes that open a dialog come first, then
// the panels, then the rules for named controls; returning true ends the handling, and whatever is
// not consumed goes on to MarkDialog.
bool Frm_L3_Sub::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int i = 0; i < 2; ++i)
    if (watched == totals_[i] && (type == QEvent::MouseButtonDblClick || (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
      openHaunch(i);
      return true;
    }
  for (int z = 0; z < 3; ++z)
    if (watched == summaries_[z] && (type == QEvent::MouseButtonDblClick || (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
      openStirrups(z);
      return true;
    }
  // A click removes the panel and uncovers its box. The comparison with defaultPanel keeps other
  // labels out of this branch.
  if (auto* l = qobject_cast<QLabel*>(watched); l && type == QEvent::MouseButtonPress && defaultPanel(s8(l->objectName())) == l) {
      const std::string name = s8(l->objectName());
      l->hide();
      if (name.rfind("SSPanel9", 0) == 0) {
        hideDefaults();
        // The zone is the digit before the closing bracket: "SSPanel9(2)" gives 2. A name without
        // a bracket counts as zone 0.
        openStirrups(name.back() == ')' ? name[name.size() - 2] - '0' : 0);
      } else if (name.rfind("SSPanel4", 0) == 0) {
        // substr(8) keeps the index after "SSPanel4", so "SSPanel4(1)" leads to "Text4(1)".
        if (QWidget* w = control("Text4" + name.substr(8))) w->setFocus();
      }
      return true;
    }
  const auto it = names_.find(watched);
  // What an input method commits goes in as its characters typed would; a paste or a drop
  // comes back as a commit.
  if (it != names_.end() && ui::takePaste(*watched, *event)) return true;
  if (it != names_.end() && type == QEvent::InputMethod)
    if (ui::takeCommit(*watched, *event, [name = it->second](char32_t c) { return detailCommitted(name, c); })) return true;
  if (it != names_.end() && type == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      enterToNeighbour(it->second, k->modifiers() & Qt::ShiftModifier);
      return true;
    }
    const QString t = k->text();
    // Only a single printable character is checked. Backspace, the arrows and most shortcuts carry
    // other text or none and go on to the control.
    if (t.size() == 1 && t[0].isPrint()) {
      QChar ch = t[0];
      if (!detailKey(it->second, ch)) return true;
      // detailKey changed the character, so the typed one is swallowed and the changed one put in
      // instead: "b" in Combo6 goes in as "B". insert replaces a selection, just as typing would.
      if (ch != t[0]) {
        QLineEdit* e = qobject_cast<QLineEdit*>(watched);
        if (!e)
          if (auto* c = qobject_cast<QComboBox*>(watched)) e = c->lineEdit();
        if (e) e->insert(QString(ch));
        return true;
      }
    }
  }
  // A text box taking the focus selects its text, so typing replaces it.
  if (it != names_.end() && type == QEvent::FocusIn)
    if (auto* e = qobject_cast<QLineEdit*>(watched); e && control(it->second) && !e->isReadOnly())
      QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  // Tidying waits until the box is left, since changing the text earlier would disturb the typing.
  // A line edit cuts text to its maximum length, so the limit is raised before a longer tidied
  // text is set.
  if (it != names_.end() && type == QEvent::FocusOut) {
    // The kind, mark, storeys, pitch and beam type are tidied as they are left.
    const QString was = text(it->second), tidy = qt(detailLeftText(it->second, s8(was)));
    // A pitch too large for its field shows with its decimals too, before it is refused.
    if (auto* e = qobject_cast<QLineEdit*>(control(it->second)); e && tidy.size() > e->maxLength()) e->setMaxLength(int(tidy.size()));
    if (tidy != was) setText(it->second, tidy);
  }
  // The boxes that the totals are built from. Changing them redraws the picture at once, but the
  // totals wait until the box is left; this runs after the tidying above.
  if (it != names_.end() && type == QEvent::FocusOut && (it->second == "Text1(0)" || it->second == "Text1(1)" || it->second == "Text5(1)" || it->second == "Text5(2)"))
    refreshTotals();
  return MarkDialog::eventFilter(watched, event);
}

// --- the haunch dialog -----------------------------------------------------------------------

Frm_L3_HANTI::Frm_L3_HANTI(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_L3_HANTI"));
  setWindowTitle(QStringLiteral("ハンチ断面寸法入力"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Ｂ ｘ Ｄ"), this), 0, 0);
  for (int i = 0; i < 2; ++i) {
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    Text1[i]->installEventFilter(this);
    g->addWidget(Text1[i], 0, 1 + i);
  }
  // Enter goes from the one box to the other, either way.
  ui::FocusRing::serveOrder({Text1[0], Text1[1]});
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  g->addWidget(Command1, 1, 2);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // A copy, so a refused attempt leaves input as the opener set it. The beam's size and the side
    // come from there, the total width and depth from the two boxes.
    HaunchInput in = input;
    in.width = Text1[0]->text().trimmed().toStdString();
    in.depth = Text1[1]->text().trimmed().toStdString();
    const HaunchResult r = haunchFromSection(in);
    if (!r.error.empty()) {
      ui::messages().show({QString(), qt(r.error), ui::Icon::Exclamation, ui::Buttons::Ok});
      return;  // nothing written, the dialog stays
    }
    // Here accepted is the function the opener assigned, not the signal of QDialog. It has to be
    // called before close, which ends the dialog.
    if (accepted) accepted(r);
    close();
  });
  resize(248, 126);
}

bool Frm_L3_HANTI::eventFilter(QObject* watched, QEvent* event) {
  // Queued so that the selection is made after the box has dealt with the focus event itself,
  // which could otherwise undo it.
  if (event->type() == QEvent::FocusIn)
    if (auto* e = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (ui::takePaste(*watched, *event) || ui::takeCommit(*watched, *event, asciiDigit)) return true;
  if (event->type() == QEvent::KeyPress) {
    // Esc is a key the boxes take: it does not end the dialog, whose close box or 閉じる does.
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    const QString t = static_cast<QKeyEvent*>(event)->text();
    // The second half of the test turns away full-width digits, which isDigit alone would let in.
    if (t.size() == 1 && t[0].isPrint() && !(t[0].isDigit() && t[0].unicode() < 128)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- the stirrup dialog ----------------------------------------------------------------------

Frm_L3_Sub_STRP::Frm_L3_Sub_STRP(int z, const QStringList& materials, const QStringList& diameters, QWidget* parent)
    : QDialog(parent), zone(z) {
  setObjectName(QStringLiteral("Frm_L3_Sub_STRP"));
  const char* captions[3] = {"スターラップ 外端", "スターラップ 中央", "スターラップ 内端"};
  // The clamp protects only the choice of caption; zone keeps the value it was given.
  setWindowTitle(qt(captions[std::clamp(z, 0, 2)]));
  auto* g = new QGridLayout(this);
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  g->addWidget(Command1, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("外　周"), this), 1, 1);
  g->addWidget(new QLabel(QStringLiteral("内　周"), this), 1, 3);
  const char* labels[5] = {"材種", "径", "形式", "ピッチ", "長さ"};
  for (int i = 0; i < 5; ++i) g->addWidget(new QLabel(qt(labels[i]), this), 2 + i, 0);
  const auto combo = [&](const QStringList& items) {
    auto* c = new QComboBox(this);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
  };
  Combo1 = combo(materials);
  Combo2 = combo(diameters);
  Combo3 = combo(materials);
  Combo4 = combo(diameters);
  // The material boxes are light grey, the form box cyan.
  for (QComboBox* c : {Combo1, Combo3}) {
    QPalette p = c->lineEdit()->palette();
    p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    c->lineEdit()->setPalette(p);
  }
  for (auto [c, name] : {std::pair{Combo1, "Combo1"}, {Combo2, "Combo2"}, {Combo3, "Combo3"}, {Combo4, "Combo4"}}) {
    c->setObjectName(qt(name));
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    names_[c] = name;
    names_[c->lineEdit()] = name;
  }
  Text1 = new QLineEdit(this);
  Text1->setMaxLength(1);
  Text1->setStyleSheet(QStringLiteral("background: cyan"));
  Text1->installEventFilter(this);
  Label2 = new QLabel(this);
  Text2 = new QLineEdit(this);
  Text2->setMaxLength(3);
  Text2->installEventFilter(this);
  Text6 = new QLineEdit(this);
  Text6->setMaxLength(5);
  Text6->installEventFilter(this);
  Text7 = new QLineEdit(this);
  Text7->setMaxLength(5);
  Text7->installEventFilter(this);
  for (auto [e, name] : {std::pair{Text1, "Text1"}, {Text2, "Text2"}, {Text6, "Text6"}, {Text7, "Text7"}}) {
    e->setObjectName(qt(name));
    names_[e] = name;
  }
  std::vector<QWidget*> order;
  // The boxes are found by object name, so the names have to be set above before this runs.
  for (const std::string& name : stirrupEnterOrder()) order.push_back(findChild<QWidget*>(qt(name)));
  ui::FocusRing::serveOrder(order);
  g->addWidget(Combo1, 2, 1);
  g->addWidget(Combo2, 3, 1);
  g->addWidget(Text1, 4, 1);
  auto* count = new QHBoxLayout;
  count->addWidget(Label2);
  count->addWidget(new QLabel(QStringLiteral("本"), this));
  count->addStretch();
  g->addLayout(count, 4, 2);
  g->addWidget(Text2, 5, 1);
  g->addWidget(Text6, 6, 1);
  g->addWidget(new QLabel(QStringLiteral("mm"), this), 6, 2);
  // A line parts the outer hoop's column from the inner's.
  auto* parting = new QFrame(this);
  parting->setFrameShape(QFrame::VLine);
  g->addWidget(parting, 1, 2, 6, 1, Qt::AlignRight);
  g->addWidget(Combo3, 2, 3);
  g->addWidget(Combo4, 3, 3);
  g->addWidget(Text7, 6, 3);
  g->addWidget(new QLabel(QStringLiteral("mm"), this), 6, 4);
  // The bar count belongs to form "1", and any other text clears it. Code that sets both must
  // therefore set Text1 first and Label2 after it, as setBoxes and pickForm do.
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t != QLatin1String("1")) Label2->clear();
  });
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  resize(444, 230);
}

void Frm_L3_Sub_STRP::setBoxes(const StirrupBoxes& o, const StirrupBoxes& i) {
  const auto select = [](QComboBox* c, const std::string& value) {
    const QString v = QString::fromStdString(value);
    // Looks first for an entry that starts with the code and a blank, so "1" does not pick one
    // starting with "10". Entries without a name, such as plain diameters, are found by their full
    // text, and a value not on the list is shown as it is.
    for (int k = 1; k < c->count(); ++k)
      if (!v.trimmed().isEmpty() && c->itemText(k).startsWith(v.trimmed() + QLatin1Char(' '))) {
        c->setCurrentIndex(k);
        return;
      }
    const int k = c->findText(v);
    if (k >= 0) c->setCurrentIndex(k);
    else c->setEditText(v);
  };
  select(Combo1, o.material);
  select(Combo2, o.diameter);
  Text1->setText(QString::fromStdString(o.form));
  Label2->setText(QString::fromStdString(o.count));
  Text2->setText(QString::fromStdString(o.pitch));
  Text6->setText(QString::fromStdString(o.length));
  select(Combo3, i.material);
  select(Combo4, i.diameter);
  Text7->setText(QString::fromStdString(i.length));
  // The dialog has no boxes for the inner hoop's form, count and pitch. They are kept here so that
  // inner() can hand them back unchanged.
  innerKept_ = i;
}

StirrupBoxes Frm_L3_Sub_STRP::outer() const {
  // Filled by position, so the order has to remain that of the members: material, diameter, form,
  // count, pitch, length.
  return {Combo1->currentText().toStdString(), Combo2->currentText().toStdString(), Text1->text().toStdString(),
          Label2->text().toStdString(),       Text2->text().toStdString(),       Text6->text().toStdString()};
}

StirrupBoxes Frm_L3_Sub_STRP::inner() const {
  StirrupBoxes b = innerKept_;
  b.material = Combo3->currentText().toStdString();
  b.diameter = Combo4->currentText().toStdString();
  b.length = Text7->text().toStdString();
  return b;
}

void Frm_L3_Sub_STRP::pickForm() {
  // Giving up the choice returns nothing and leaves the boxes alone. Otherwise chooseStirrupForm
  // works on a copy of the outer hoop, of which only the form and the count are put back.
  if (const auto pick = standards::screens::pickStirrupForm(this, Label2->text())) {
    StirrupBoxes b = outer();
    chooseStirrupForm(b, pick->form, pick->count.toStdString());
    Text1->setText(QString::fromStdString(b.form));
    Label2->setText(QString::fromStdString(b.count));
  }
}

bool Frm_L3_Sub_STRP::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == Text1 && (type == QEvent::MouseButtonDblClick || (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
    pickForm();
    return true;
  }
  if (type == QEvent::FocusIn && watched == Text2) QMetaObject::invokeMethod(Text2, &QLineEdit::selectAll, Qt::QueuedConnection);
  // What an input method commits goes in as its characters typed would; a paste or a drop
  // comes back as a commit.
  if ((watched == Text1 || watched == Text2 || watched == Text6 || watched == Text7) && ui::takePaste(*watched, *event))
    return true;
  // Through an input method, too, the form box takes nothing but a blank, which clears it; the
  // forms themselves come from pickForm.
  if (watched == Text1 && ui::takeCommit(*watched, *event, [](char32_t c) { return c == U' ' ? std::optional(c) : std::nullopt; }))
    return true;
  if ((watched == Text2 || watched == Text6 || watched == Text7) && ui::takeCommit(*watched, *event, asciiDigit)) return true;
  if (type == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.size() == 1 && t[0].isPrint()) {
      // The form is chosen, not typed (a blank clears it); pitches and lengths are digits.
      if (watched == Text1 && t[0] != QLatin1Char(' ')) return true;
      if ((watched == Text2 || watched == Text6 || watched == Text7) && !(t[0].isDigit() && t[0].unicode() < 128)) return true;
    }
  }
  // The material and diameter combos have no key rule here, so their keys pass through unchanged.
  return QDialog::eventFilter(watched, event);
}

}  // namespace estimator::lists::beam::screens
