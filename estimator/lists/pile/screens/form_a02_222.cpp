/*
 * Shows the pile list as a grid beside a panel that edits the active row, with the section and bar
 * pictures following the focus. The grid is the working store: Row_Show fills the panel from the
 * active row, Row_Set puts the panel's text back, and Data_Output saves the grid's rows to the
 * database. Leaving a box calls Row_Set, and leaving a row runs KaniCheck and then saves unless
 * the check found something. While filling_ is set the handlers for changed text, left boxes and
 * left cells do nothing, so showing a row is not taken for an edit.
 */
#include "estimator/lists/pile/screens/form_a02_222.h"

#include <QFontMetrics>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "estimator/lists/common/screens/face_blocks.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/pile/screens/pile_pictures.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::pile::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
// Gives UTF-8, the encoding the field names, cells and guide keys are compared in.
std::string s(const QString& t) { return t.toStdString(); }

// The guide sections under which onLoad writes the default texts and the panel and the check read
// them back.
const char* const kGuideSection = "G杭ﾘｽﾄ";
const char* const kCheckSection = "C杭ﾘｽﾄ";
constexpr QSize kDesign(15270, 8400);

// The guidance texts of the field groups, written where the guide file lacks them; the company
// may edit them.
const std::pair<const char*, const char*> kGuideTexts[] = {
    {"記号", "杭記号を入力。■半角８文字以内"},
    {"形状", "杭の形状を選択。■無入力：直杭■A：拡頭■B：拡底■C：拡頭拡底"},
    {"断面寸法", "杭の直径と、杭頭・杭底・余盛りの高さをmmで入力。"},
    {"主筋", "主筋の材種、径、本数と定着長さを入力。■定着長さ　数値：mm■35D：径の倍数"},
    {"フープ筋", "フープ筋の材種、径、ピッチを入力。"},
    {"補強フープ筋", "補強フープ筋の材種、径、ピッチを入力。"},
    {"スペーサ", "スペーサーの段あたり個所数とピッチを入力。"},
    {"その他鉄筋", "その他鉄筋の材種、径、長さ、本数を入力。"},
    {"継手長さ", "継手長さを入力。■数値：mm■40D：径の倍数■無入力時は40D"},
    {"コンクリート強度", "コンクリート強度を選択。■無入力時は基礎階のコンクリート"},
};
// KaniCheck asks for these two texts by key, so the keys must stay the same in both places.
const std::pair<const char*, const char*> kCheckTexts[] = {{"記号", "記号が入力されていません。■このまま続けますか？"},
                                                           {"断面寸法", "断面寸法が入力されていません。■このまま続けますか？"}};

}  // namespace

// The hook is shared by all instances and handed out by reference, so other code can set it. The
// constructor reads it once to tell bottomBlock whether printing is possible, so it has to be set
// before the screen is made.
std::function<void(project::screens::ScreenContext&, int)>& Form_A02_222::printHook() {
  static std::function<void(project::screens::ScreenContext&, int)> hook;
  return hook;
}

// The order of building matters: a field must exist before a caption can be tied to it, and
// bottomBlock must run before cmdPrint is connected. No data is read here; onLoad does that.
Form_A02_222::Form_A02_222(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                           QWidget* parent)
    : RowListFace(QStringLiteral("Form_A02_222"), context, std::move(guide), parent, kPileSeqCell, kPileLeastRows, kPileCode, kPileListLock) {
  setWindowTitle(QStringLiteral("杭リスト"));
  auto* root = new QHBoxLayout(common::screens::scrolledFace(*this, kDesign));

  auto* listPanel = new QGroupBox(QStringLiteral("杭リスト一覧"), this);
  listPanel_ = listPanel;
  auto* listBox = new QVBoxLayout(listPanel);
  TSS = new ui::Grid(listPanel);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(kPileColumns));
  const char* heads[] = {"No", "記号", "SEQ"};
  const int widths[] = {4, 9, 5};
  for (int c = 1; c <= 3; ++c) {
    TSS->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
    TSS->setColumnWidthChars(c, widths[c - 1]);
  }
  // The hidden columns still hold their cells. Row_Show and Row_Set work on them, and saving takes
  // its rows from the grid, so they must not be removed.
  for (int c = 4; c <= int(kPileColumns); ++c) TSS->setColumnHidden(c, true);
  TSS->setMinimumWidth(230);
  listBox->addWidget(TSS, 1);
  const auto [row1, row2] = listButtonRows(common::screens::ListButtons::AddFirst);
  listBox->addLayout(row1);
  listBox->addLayout(row2);
  root->addWidget(listPanel, 2);

  // The section: mark, shape, dimensions and the two pictures.
  auto* section = new QGroupBox(QStringLiteral("断面情報"), this);
  sectionPanel_ = section;
  auto* g = new QGridLayout(section);
  g->setVerticalSpacing(3);
  SSPnl_SEQ_Lbl = new QLabel(QStringLiteral("SEQ"), section);
  SSPnl_SEQ_Lbl->setObjectName(QStringLiteral("SSPnl_SEQ_Lbl"));
  g->addWidget(SSPnl_SEQ_Lbl, 0, 0);
  SSPnl_SEQ = new QLabel(section);
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setMinimumWidth(50);
  g->addWidget(SSPnl_SEQ, 0, 1);
  // Grades and concrete get a combo, the rest a box. The name must stand in the column table, as
  // the result of the lookup is used without a test.
  const auto fieldOf = [this](const char* name) -> QWidget* {
    const PileColumn* c = pileColumnOfField(name);
    if (c->form == PileForm::Material || c->form == PileForm::Concrete) return makeCombo(*c);
    return makeBox(*c);
  };
  // A caption of the panel; with a field, the field's own (greyed with it).
  const auto captionIn = [this](QWidget* panel, const char* text, const char* field = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text), panel);
    // The lookup finds only fields already made; for a caption made ahead of its field the buddy
    // is set afterwards.
    if (field) l->setBuddy(this->field(field));
    labels_.push_back(l);
    return l;
  };
  g->addWidget(captionIn(section, "記号"), 1, 0);
  g->addWidget(fieldOf("imTxt_Kigou"), 1, 1, 1, 2, Qt::AlignLeft);
  // labels_.back() is still the 記号 caption, because making a field adds no label. Another caption
  // put in between would get the buddy instead.
  labels_.back()->setBuddy(field("imTxt_Kigou"));
  g->addWidget(captionIn(section, "形状"), 2, 0);
  g->addWidget(fieldOf("imTxt_Keijou"), 2, 1, Qt::AlignLeft);
  labels_.back()->setBuddy(field("imTxt_Keijou"));
  // A shape typed greys the fields it leaves unused at once, with the shape's own pictures.
  connect(static_cast<QLineEdit*>(field("imTxt_Keijou")), &QLineEdit::textChanged, this, [this] {
    // Row_Show sets this box as well, and greys the fields and draws the pictures itself once the
    // whole row is in.
    if (filling_) return;
    // The marked part may belong to a field the new shape no longer has, so the marks are dropped
    // before drawing.
    part_.clear();
    bar_.clear();
    Keijou_Enable();
    drawPicture();
  });
  SSPnl_Keijou_From = new QWidget(section);
  SSPnl_Keijou_From->setObjectName(QStringLiteral("SSPnl_Keijou_From"));
  auto* shapes = new QHBoxLayout(SSPnl_Keijou_From);
  shapes->setContentsMargins(0, 0, 0, 0);
  const char* captions[4] = {"無入力", "A", "B", "C"};
  // The index is the shape's number throughout: 0 for the blank shape, 1 to 3 for A to C. The
  // captions, pileShapeButton and the codes in shapeChosen must keep this order.
  for (int i = 0; i < 4; ++i) {
    SSCmd_Keijou[i] = new QPushButton(QString::fromUtf8(captions[i]), SSPnl_Keijou_From);
    SSCmd_Keijou[i]->setObjectName(QStringLiteral("SSCmd_Keijou%1").arg(i));
    SSCmd_Keijou[i]->setIcon(QIcon(QPixmap::fromImage(pileShapeButton(i, QSize(21, 30)))));
    SSCmd_Keijou[i]->setIconSize(QSize(21, 30));
    // Below the style's least button width, so the face fits a frame on a 1366×768 screen.
    SSCmd_Keijou[i]->setMinimumWidth(QFontMetrics(SSCmd_Keijou[i]->font()).horizontalAdvance(SSCmd_Keijou[i]->text()) + 21 + 24);
    connect(SSCmd_Keijou[i], &QPushButton::clicked, this, [this, i] { shapeChosen(i); });
    // Lets eventFilter see the button get the focus, which is when the guidance changes.
    SSCmd_Keijou[i]->installEventFilter(this);
    shapes->addWidget(SSCmd_Keijou[i]);
  }
  g->addWidget(SSPnl_Keijou_From, 3, 0, 1, 4);
  // The dimensions, each caption over its box.
  g->addWidget(captionIn(section, "断面寸法(mm)"), 4, 0, 1, 4);
  const std::pair<const char*, const char*> dimensions[2][4] = {
      {{"直径①", "imTxt_Tyokei1"}, {"直径②", "imTxt_Tyokei2"}, {"直径③", "imTxt_Tyokei3"}, {nullptr, nullptr}},
      {{"頭高", "imTxt_Takasa1"}, {"底高①", "imTxt_Takasa2"}, {"底高②", "imTxt_Takasa3"}, {"余盛高", "imTxt_Takasa4"}}};
  for (int line = 0; line < 2; ++line)
    for (int col = 0; col < 4; ++col) {
      const auto [caption, name] = dimensions[line][col];
      // The first line has three dimensions only; the null pair fills its fourth place.
      if (!name) continue;
      // Made before its caption, so that captionIn can find it. Captions go to rows 5 and 7 and
      // boxes to rows 6 and 8, which leaves row 9 for the pictures.
      QWidget* box = fieldOf(name);
      g->addWidget(captionIn(section, caption, name), 5 + 2 * line, col, Qt::AlignLeft | Qt::AlignBottom);
      g->addWidget(box, 6 + 2 * line, col, Qt::AlignLeft);
    }
  auto* pictures = new QHBoxLayout;
  pictures->setSpacing(6);
  SSPnl_Danmen_Picture1 = new QLabel(section);
  SSPnl_Danmen_Picture1->setObjectName(QStringLiteral("SSPnl_Danmen_Picture1"));
  SSPnl_Danmen_Picture2 = new QLabel(section);
  SSPnl_Danmen_Picture2->setObjectName(QStringLiteral("SSPnl_Danmen_Picture2"));
  for (QLabel* picture : {SSPnl_Danmen_Picture1, SSPnl_Danmen_Picture2}) {
    // drawPicture asks for images of the label's own size, so the size is fixed before the first
    // drawing.
    picture->setFixedSize(140, 140);
    picture->setFrameShape(QFrame::Box);
    pictures->addWidget(picture);
  }
  g->addLayout(pictures, 9, 0, 1, 4, Qt::AlignCenter);
  g->setRowStretch(10, 1);

  // The bars: a bar's caption before its row, the meaning of each column over it.
  auto* bars = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  barsPanel_ = bars;
  auto* b = new QGridLayout(bars);
  b->setVerticalSpacing(3);
  // The next free row of the grid; columnHeads and line share it by reference and each moves it on
  // by one.
  int row = 0;
  const auto columnHeads = [&](const char* group, std::initializer_list<const char*> columns) {
    if (*group) b->addWidget(captionIn(bars, group), row, 0);
    // Columns 0 and 1 belong to the captions, so heads and fields both start at 2 and stand over
    // each other.
    int col = 2;
    for (const char* c : columns) b->addWidget(captionIn(bars, c), row, col++, Qt::AlignLeft | Qt::AlignBottom);
    ++row;
  };
  // The row's caption in column 1 (0 with span 2 for a bar of its own), then its fields.
  const auto line = [&](const char* caption, bool wide, std::initializer_list<const char*> names) {
    int col = 2;
    // The fields come before the caption, which takes the first of them as its buddy. One buddy is
    // enough for the row, since the fields of a row are unused for the same shapes in kRing.
    for (const char* n : names) b->addWidget(fieldOf(n), row, col++, Qt::AlignLeft);
    b->addWidget(captionIn(bars, caption, *names.begin()), row, wide ? 0 : 1, 1, wide ? 2 : 1);
    ++row;
  };
  columnHeads("主筋", {"材種", "径", "本数"});
  line("杭頭", false, {"Cmb_Zaishu(0)", "imTxt_Shu_Kei1", "imTxt_Shu_Hon1"});
  line("杭脚", false, {"Cmb_Zaishu(1)", "imTxt_Shu_Kei2", "imTxt_Shu_Hon2"});
  b->addWidget(captionIn(bars, "上部定着 長さ", nullptr), row, 0, 1, 2);
  b->addWidget(fieldOf("imTxt_Ue_Tei"), row, 2, Qt::AlignLeft);
  // The caption was made before its field, so the buddy is set now. The lower anchorage and the
  // spacer's two fields below follow the same pattern.
  labels_.back()->setBuddy(field("imTxt_Ue_Tei"));
  b->addWidget(captionIn(bars, "下部定着", nullptr), row, 3, Qt::AlignRight);
  b->addWidget(fieldOf("imTxt_Shita_Tei"), row, 4, Qt::AlignLeft);
  labels_.back()->setBuddy(field("imTxt_Shita_Tei"));
  ++row;
  columnHeads("ﾌｰﾌﾟ筋", {"材種", "径", "ﾋﾟｯﾁ"});
  line("杭頭", false, {"Cmb_Zaishu(2)", "imTxt_Hu_Kei1", "imTxt_Hu_Pitch1"});
  line("杭脚", false, {"Cmb_Zaishu(3)", "imTxt_Hu_Kei2", "imTxt_Hu_Pitch2"});
  line("補強ﾌｰﾌﾟ筋", true, {"Cmb_Zaishu(4)", "imTxt_Ho_Kei", "imTxt_Ho_Pitch"});
  b->addWidget(captionIn(bars, "スペーサ"), row, 0);
  b->addWidget(captionIn(bars, "段あたり個所", nullptr), row, 1);
  b->addWidget(fieldOf("imTxt_Sp_Kasho"), row, 2, Qt::AlignLeft);
  labels_.back()->setBuddy(field("imTxt_Sp_Kasho"));
  b->addWidget(captionIn(bars, "ﾋﾟｯﾁ", nullptr), row, 3, Qt::AlignRight);
  b->addWidget(fieldOf("imTxt_Sp_Pitch"), row, 4, Qt::AlignLeft);
  labels_.back()->setBuddy(field("imTxt_Sp_Pitch"));
  ++row;
  columnHeads("その他", {"材種", "径", "長さ", "本数"});
  const char* others[4] = {"鉄筋①", "鉄筋②", "鉄筋③", "鉄筋④"};
  for (int i = 0; i < 4; ++i) {
    // Bar numbers count from 1 while the combos go on from index 5: the first row takes
    // Cmb_Zaishu(5) with imTxt_Snt_Kei1, the fourth Cmb_Zaishu(8) with imTxt_Snt_Kei4.
    const std::string n = std::to_string(i + 1), z = "Cmb_Zaishu(" + std::to_string(i + 5) + ")";
    const std::string k = "imTxt_Snt_Kei" + n, l = "imTxt_Snt_Nagasa" + n, h = "imTxt_Snt_Hon" + n;
    // The pointers need to last only for this call, since makeBox and makeCombo keep the names
    // from the column table and not these strings.
    line(others[i], false, {z.c_str(), k.c_str(), l.c_str(), h.c_str()});
  }
  line("継手長さ", true, {"imTxt_Tugite_Nagasa"});
  line("ｺﾝｸﾘｰﾄ強度", true, {"Cmb_CON"});
  // The row below the last one takes the spare height, which keeps the bar rows together at the
  // top.
  b->setRowStretch(row, 1);

  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(section, 1);
  top->addWidget(bars, 1);
  right->addLayout(top, 1);
  right->addLayout(bottomBlock({.print = &cmdPrint,
                                .printable = static_cast<bool>(printHook()),
                                .guide = &SSPnl_Guid_Form,
                                .guideMinimumHeight = 34,
                                .guidePanel = &guidePanel_}));
  root->addLayout(right, 5);

  wireList();
  // The proof list reads the table: it is written first, as the screen shows it.
  connect(cmdPrint, &QPushButton::clicked, this, [this] {
    if (!printHook()) return;
    // The focus may still be in a box whose text has not reached the grid, and Data_Output saves
    // the grid only.
    Row_Set();
    // A failed save has already shown its message, and nothing is printed then.
    if (Data_Output()) printHook()(ctx_, 2);
  });
  // The list in focus shows no guidance and neither picture's part.
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  // Returning false holds the focus in the old row. KaniCheck reads the panel, so it has to run
  // here, while the panel still shows the row being left. rowFollow_ is turned off on two paths:
  // when the target has no row and when the move is refused.
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    rowFollow_ = true;
    if (filling_ || !checkOn()) return true;
    if (to.row < 0) {
      rowFollow_ = false;
      return true;
    }
    // A move within the row neither checks nor saves.
    if (to.row == from.row) return true;
    const std::vector<PileRow> all = rows();
    // Grid rows count from 1 and the vector from 0. A row without data skips the check but still
    // goes on to the save below, so a row that was emptied leaves the table as well.
    if (from.row >= 1 && std::size_t(from.row) <= all.size() && holdsData(all[std::size_t(from.row - 1)])) {
      const int answer = KaniCheck();
      // Going on past a finding moves without writing the list; the close writes it.
      if (answer == 1) return true;
      if (answer == 2) {
        rowFollow_ = false;
        return false;
      }
    }
    Data_Output();
    return true;
  };
  common::screens::openFaceAt(*this, kDesign);
}

// Two full passes are made, so a name matching any column wins over the number. The item "主筋頭径"
// and the column text "15" both lead to imTxt_Shu_Kei1; text that is no number becomes 0, which
// matches no column.
QWidget* Form_A02_222::fieldBox(std::string_view item, std::string_view columns) const {
  // By the item (the table column) first, else by the error's grid column.
  const std::string name = shell::trimSpaces(item);
  const std::string col = shell::trimSpaces(columns);
  const int grid = shell::isNumericText(col) ? std::atoi(col.c_str()) : 0;
  const auto boxOf = [this](const PileColumn& c) -> QWidget* {
    const auto it = fields_.find(c.field);
    return it == fields_.end() ? nullptr : it->second;
  };
  for (const PileColumn& c : pileColumns())
    if (*c.field && !name.empty() && name == c.column) return boxOf(c);
  for (const PileColumn& c : pileColumns())
    if (*c.field && grid > 0 && c.gridColumn == grid) return boxOf(c);
  return nullptr;
}

QLineEdit* Form_A02_222::makeBox(const PileColumn& c) {
  QLineEdit* e = addBox(c.field, 0, 0);
  e->setObjectName(qt(c.field));
  // The limit counts characters while the mark's width counts bytes. The two agree because pileKey
  // lets only one-byte characters be typed into the mark.
  e->setMaxLength(c.width);
  // Widths below 2 are sized as 2, so a one-character box stays usable: width 1 gives 40 pixels, 4
  // gives 62 and 8 gives 106.
  e->setFixedWidth(11 * std::max(c.width, 2) + 18);
  fields_[c.field] = e;
  return e;
}

QComboBox* Form_A02_222::makeCombo(const PileColumn& c) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(qt(c.field));
  // Editable, so that a code can be typed and Row_Show can show a code that is not in the
  // project's list. NoInsert keeps such text from being added to the entries.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumContentsLength(7);
  adoptCombo(c.field, combo);
  fields_[c.field] = combo;
  return combo;
}

// Gives nullptr for an unknown or empty name; enterPressed relies on this when the ring has no
// next field.
QWidget* Form_A02_222::field(std::string_view name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

// For a combo this is the whole entry, code and name; cellFromField cuts it down to the code.
QString Form_A02_222::fieldText(std::string_view name) const {
  QWidget* w = field(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

// The lists for the combos and the rows are read before any widget is filled, so a database error
// returns false without a half-filled screen. Row_Show comes last because it needs the rows in the
// grid and looks its codes up in materials_ and concretes_.
bool Form_A02_222::onLoad() {
  if (guide_) {
    // A default is written only where the guide gives its missing-text mark, so a text the company
    // has edited stays as it is.
    for (const auto& [key, text] : kGuideTexts)
      if (guide_->Guide_Read(kGuideSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kGuideSection, key, text);
    for (const auto& [key, text] : kCheckTexts)
      if (guide_->Guide_Read(kCheckSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kCheckSection, key, text);
    // Every field's guidance is collected so that the guidance label can be sized for the tallest
    // of them.
    QStringList guidance;
    for (const PileColumn& c : pileColumns())
      if (*c.field) guidance << qt(guide_->Guide_Read(kGuideSection, pileGuideKey(c.field)));
    common::screens::holdTallestGuidance(*SSPnl_Guid_Form, guidance);
  }
  std::vector<PileRow> all;
  try {
    materials_ = pileMaterials(ctx_.project);
    concretes_ = pileConcretes(ctx_.project);
    all = readPileRows(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  loaded_ = true;
  for (const auto& [name, w] : fields_)
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      const bool concrete = name == "Cmb_CON";
      // The first entry stands for no choice. Ten blanks are trimmed by cellFromField just as the
      // empty text is, so both give a blank cell.
      c->addItem(concrete ? QString() : QString(10, QLatin1Char(' ')));
      for (const std::string& m : concrete ? concretes_ : materials_) c->addItem(qt(m));
    }
  setRows(all, 1);
  applyScreenColours();
  Row_Show();
  return true;
}

// Everything is cleared first because blank cells are skipped below; without that, a value of the
// row shown before would stay in its box.
void Form_A02_222::Row_Show() {
  filling_ = true;
  for (const auto& [name, w] : fields_) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      // Index -1 takes the choice away and the empty edit text removes what may have been typed.
      c->setCurrentIndex(-1);
      c->setEditText(QString());
    }
  }
  SSPnl_SEQ->clear();
  part_.clear();
  bar_.clear();
  const int row = activeRow();
  // The active row can lie beyond the grid's rows; the panel then stays empty.
  if (row <= TSS->rowCount()) {
    for (const PileColumn& c : pileColumns()) {
      const std::string cell = shell::trimSpaces(s(TSS->text(row, c.gridColumn)));
      if (cell.empty()) continue;
      if (c.form == PileForm::Seq) SSPnl_SEQ->setText(qt(cell));
      QWidget* w = *c.field ? field(c.field) : nullptr;
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(qt(cell));
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The first entry of the code, else the bare code.
        const auto& list = c.form == PileForm::Concrete ? concretes_ : materials_;
        const auto it = std::find_if(list.begin(), list.end(), [&](const std::string& e) { return e.rfind(cell.substr(0, 1), 0) == 0; });
        combo->setEditText(qt(it == list.end() ? cell : *it));
      }
    }
  }
  // Called here because the shape box's own handler does nothing while filling_ is set.
  Keijou_Enable();
  drawPicture();
  filling_ = false;
}

// Writes every field, the greyed ones included, so a value the present shape does not use is kept
// and comes back with another shape. ＳＥＱ, キー, 区分Ｐ１ and 行色属性 have no field and stay untouched.
void Form_A02_222::Row_Set() {
  const int row = activeRow();
  if (row > TSS->rowCount()) return;
  ui::Grid::RedrawOff off(*TSS);
  for (const PileColumn& c : pileColumns())
    if (*c.field) TSS->setText(row, c.gridColumn, qt(cellFromField(c, s(fieldText(c.field)))));
}

// Changes only whether the fields can be used, never their text. The fields go first, since the
// captions then copy the state of their buddies; a caption without a buddy, such as a group's
// heading, stays as it is.
void Form_A02_222::Keijou_Enable() {
  const std::string shape = s(fieldText("imTxt_Keijou"));
  for (const std::string& name : pileRing())
    if (QWidget* w = field(name)) w->setEnabled(!unusedForShape(name, shape));
  // A field's caption is greyed with it.
  for (QLabel* l : labels_)
    if (l->buddy()) l->setEnabled(l->buddy()->isEnabled());
}

// An empty part_ or bar_ draws the shape with nothing marked.
void Form_A02_222::drawPicture() {
  const std::string shape = shell::trimSpaces(s(fieldText("imTxt_Keijou")));
  SSPnl_Danmen_Picture1->setPixmap(QPixmap::fromImage(pilePicture(shape, part_, SSPnl_Danmen_Picture1->size())));
  SSPnl_Danmen_Picture2->setPixmap(QPixmap::fromImage(pileBarPicture(shape, bar_, SSPnl_Danmen_Picture2->size())));
}

// A colour the guide does not give leaves its widgets as they are. It runs after the constructor
// has collected all captions in labels_, so each of them can be painted.
void Form_A02_222::applyScreenColours() {
  QColor c;
  if (common::screens::guideColour(guide_, 1, c))
    for (QGroupBox* g : {listPanel_, sectionPanel_, barsPanel_, guidePanel_}) common::screens::paintTitle(g, c);
  if (common::screens::guideColour(guide_, 2, c))
    for (QGroupBox* g : {sectionPanel_, barsPanel_, guidePanel_}) common::screens::paintRole(g, QPalette::Window, c);
  if (common::screens::guideColour(guide_, 3, c)) common::screens::paintRole(listPanel_, QPalette::Window, c);
  if (common::screens::guideColour(guide_, 4, c)) common::screens::paintRole(SSPnl_Keijou_From, QPalette::Window, c);
  if (common::screens::guideColour(guide_, 5, c))
    for (QLabel* l : labels_) common::screens::paintRole(l, QPalette::Window, c);
  paintCommandColours();
  if (common::screens::guideColour(guide_, 8, c)) common::screens::paintRole(SSPnl_SEQ_Lbl, QPalette::Window, c);
}

// Setting a text the box already holds sends no textChanged, so the greying and the drawing are
// called here as well. Row_Set is needed because a click on the button need not make the shape box
// lose the focus.
void Form_A02_222::shapeChosen(int shape) {
  static const char* const codes[] = {" ", "A", "B", "C"};
  static_cast<QLineEdit*>(field("imTxt_Keijou"))->setText(QString::fromUtf8(codes[shape]));
  Keijou_Enable();
  drawPicture();
  Row_Set();
}

// Gives 0 for no finding, 1 when the user goes on past one and 2 when he stays. It judges the
// panel's fields, not the grid, so the row in question must be the one shown. No is the default
// answer.
int Form_A02_222::KaniCheck() {
  const auto goOn = [this](const char* key) {
    const QString text = guide_ ? qt(guide_->Guide_Read(kCheckSection, key)) : QString();
    return ui::messages().show({QStringLiteral("入力エラー"), text, ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No}) ==
           ui::Answer::Yes;
  };
  // The mark's question moves no focus: the user goes on or stays where he was.
  if (shell::isBlankText(s(fieldText("imTxt_Kigou")))) return goOn("記号") ? 1 : 2;
  // The dimensions the shape has: one missing is asked once; No goes back to the first of them.
  const std::vector<std::string> required = requiredDimensions(s(fieldText("imTxt_Keijou")));
  for (const std::string& f : required)
    if (shell::isBlankText(s(fieldText(f)))) {
      if (goOn("断面寸法")) return 1;
      // The focus goes to the shape's first dimension even when another is blank: for shape A with
      // only imTxt_Takasa1 missing, it goes to imTxt_Tyokei1.
      field(required.front())->setFocus();
      return 2;
    }
  return 0;
}

std::array<const char*, 5> Form_A02_222::menuCaptions() const {
  return {"切り取り(&T)", "コピー(&C)", "行挿入(空白)(&H)", "行挿入(ｺﾋﾟｰ)(&I)", "行削除(&D)"};
}

// The focus event is only watched and goes on to the base class, while F7 is used up by returning
// true. An editable combo gets its keys in its inner line edit, so both the combo and that edit
// are compared.
bool Form_A02_222::eventFilter(QObject* watched, QEvent* event) {
  // A shape button in focus shows the shape's guidance.
  if (event->type() == QEvent::FocusIn && guide_)
    for (QPushButton* b : SSCmd_Keijou)
      if (watched == b) SSPnl_Guid_Form->setText(qt(guide_->Guide_Read(kGuideSection, pileGuideKey("imTxt_Keijou"))));
  // F7 searches the SEQ from every field too.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7)
    for (const auto& [name, w] : fields_)
      if (watched == w || (qobject_cast<QComboBox*>(w) && watched == static_cast<QComboBox*>(w)->lineEdit())) {
        SeqSerch(false);
        return true;
      }
  return RowListFace::eventFilter(watched, event);
}

// Saves the rows as the grid holds them; text still in the panel must go through Row_Set first. An
// error is shown here and turned into false, so no exception reaches the grid's callbacks.
bool Form_A02_222::Data_Output() {
  try {
    writePileRows(ctx_.project, rows());
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// The list's SEQ cells hold the numbers as stored (no padding).
std::string Form_A02_222::seqText(const std::string& typed) const { return shell::trimSpaces(typed); }

void Form_A02_222::listFocused() {
  SSPnl_Guid_Form->clear();
  part_.clear();
  bar_.clear();
  drawPicture();
}

// The guidance is cleared first, so a control without a key shows none. At most one of the two
// names is set, as the section picture covers grid columns 7 to 13 and the bar picture 14 to 32:
// entering imTxt_Tyokei1 marks "直径１" and unmarks the bar.
void Form_A02_222::boxEntered(std::string_view control) {
  SSPnl_Guid_Form->clear();
  if (const std::string key = pileGuideKey(control); !key.empty() && guide_)
    SSPnl_Guid_Form->setText(qt(guide_->Guide_Read(kGuideSection, key)));
  part_ = pilePictureOf(control);
  bar_ = pileBarPictureOf(control);
  drawPicture();
}

// The whole panel is written back at each box left, so the grid is up to date before a row change
// saves it. The return for filling_ keeps a half-filled panel out of the grid.
void Form_A02_222::boxLeft(std::string_view name) {
  if (filling_) return;
  if (name == "imTxt_Kigou")
    if (auto* e = qobject_cast<QLineEdit*>(field(name))) e->setText(e->text().trimmed());
  if (name == "imTxt_Keijou") {
    Keijou_Enable();
    drawPicture();
  }
  Row_Set();
}

void Form_A02_222::enterPressed(std::string_view control, bool backward) {
  // The shape typed just now decides where Enter goes.
  if (control == "imTxt_Keijou") Keijou_Enable();
  const std::string next = nextPileField(control, backward, s(fieldText("imTxt_Keijou")));
  if (QWidget* w = field(next)) w->setFocus();
}

std::optional<char32_t> Form_A02_222::keyTaken(std::string_view control, char32_t typed) const { return pileKey(control, typed); }

// Runs the same check as leaving a row, and only while checking is on; holdsData is handed along
// so that a row without data can be told apart.
bool Form_A02_222::closeRefused() {
  return checkOn() && activeRowFails([](const PileRow& r) { return holdsData(r); }, [this] { return KaniCheck(); });
}

// The screen is made without a parent and handed to showRowFace together with the place to seek.
bool showPileList(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                  const project::screens::SeqSeek* seek) {
  auto* screen = new Form_A02_222(ctx, std::move(guide));
  return common::screens::showRowFace(ctx, screen, screen, seek);
}

}  // namespace estimator::lists::pile::screens
