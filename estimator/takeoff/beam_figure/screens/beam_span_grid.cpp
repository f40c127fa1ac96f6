/*
 * Builds and runs the part of the beam screen that shows one line's spans: a page of drawn spans,
 * a bar with a column for each span, and boxes and lists for the current span. buildRowArea makes
 * the controls once, and the add methods register each box or list with the span column it edits.
 * From then on spans_ holds the data, first_ says which span the page starts at and current_ which
 * one is chosen. showPage copies spans_ into the controls, and the handlers write edits back
 * through spanOf or current_. loadCodeLists has to fill the setting lists before showPage can
 * select an entry in them.
 */
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>
#include <optional>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/beam_figure/screens/beam_screen_parts.h"
#include "estimator/takeoff/beam_figure/screens/beam_span_pictures.h"
#include "estimator/takeoff/beam_figure/span_settings.h"
#include "ui/grid/grid.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

namespace {

// The position in the list is the code: 0 stands for a blank and position i for the letter 'A' +
// i, so picking position 2 stores "C". Reordering the entries would change what is stored.
const std::array<QString, 6> kEndTypes = {QStringLiteral(" :一般"),    QStringLiteral("B:垂直ﾊﾝﾁ"),
                                          QStringLiteral("C:水平ﾊﾝﾁ"), QStringLiteral("D:基礎取合"),
                                          QStringLiteral("E:基礎取合"), QStringLiteral("F:片持梁")};
// Position and code agree here as well: position 0 stores a blank, positions 1 to 3 store the
// digits "1" to "3".
const std::array<QString, 4> kAnchorages = {QStringLiteral(" :自動計算"), QStringLiteral("1:上端定着"),
                                            QStringLiteral("2:下端定着"), QStringLiteral("3:上端･下端定着")};

// The settings pages' boxes: object name, the span column it edits, its width; a list where the
// column takes one of a list's codes.
struct SettingBox {
  // Serves both as object name and as the key by which settingLayout places the control, so the
  // two tables must spell it alike.
  const char* name;
  const char* column;
  // Counts for text boxes only; where a list is given buildRowArea passes it on without this
  // width.
  int chars;
  std::optional<SettingList> list = std::nullopt;
};
// One vector for each settings tab, in tab order. A control added here also needs an "@" cell on
// the same page of settingLayout, or it is created without a place in the grid.
const std::array<std::vector<SettingBox>, 6>& settingPages() {
  using L = SettingList;
  static const std::array<std::vector<SettingBox>, 6> p = {
      std::vector<SettingBox>{{"cmbKatawakuX1", "型枠側面①", 1, L::Formwork}, {"cmbKatawakuX2", "型枠側面②", 1, L::Formwork},
                              {"cmbKatawakuY", "型枠底", 1, L::FormworkOrNone}},
      std::vector<SettingBox>{{"cmbSetu(0)", "左基礎小口種別", 1, L::FormworkNoBlank}, {"cmbSetu(2)", "右基礎小口種別", 1, L::FormworkNoBlank},
                              {"cmbSetu(1)", "左柱梁小口種別", 1, L::FormworkNoBlank}, {"cmbSetu(3)", "右柱梁小口種別", 1, L::FormworkNoBlank},
                              {"cmbGen(0)", "左減分小口種別", 2, L::Reduction}, {"cmbGen(1)", "右減分小口種別", 2, L::Reduction},
                              {"cmbV8ADD(0)", "基礎接続区分左", 2, L::Division}, {"cmbV8ADD(2)", "基礎接続区分右", 2, L::Division},
                              {"cmbV8ADD(1)", "柱梁接続区分左", 2, L::Division}, {"cmbV8ADD(3)", "柱梁接続区分右", 2, L::Division},
                              {"imtV8ADD(0)", "柱梁接続ＰＣ左", 1}, {"imtV8ADD(1)", "柱梁接続ＰＣ右", 1}},
      std::vector<SettingBox>{{"imTextCut(0)", "カットオフ左上", 4}, {"imtV8ADD(2)", "カットオフ余長左上", 4},
                              {"imTextCut(2)", "カットオフ右上", 4}, {"imtV8ADD(4)", "カットオフ余長右上", 4},
                              {"imTextCut(1)", "カットオフ左下", 4}, {"imtV8ADD(3)", "カットオフ余長左下", 4},
                              {"imTextCut(3)", "カットオフ右下", 4}, {"imtV8ADD(5)", "カットオフ余長右下", 4}},
      std::vector<SettingBox>{{"imHukashi(0)", "フカシ厚上", 4}, {"imHukashi(1)", "フカシ厚下", 4},
                              {"imHukashi(2)", "フカシ厚左", 4}, {"imHukashi(3)", "フカシ厚右", 4},
                              {"imSMark(0)", "スリーブ記号１", 8}, {"imSMark(1)", "スリーブ記号２", 8},
                              {"imSMark(2)", "スリーブ記号３", 8}, {"imSMark(3)", "スリーブ記号４", 8},
                              {"imId(0)", "ＩＤ", 5}, {"cmbV8ADD(4)", "躯体区分", 2, L::Division}},
      std::vector<SettingBox>{{"cmbPlateUmu(0)", "プレ左上", 1, L::Plate}, {"cmbPlateUmu(1)", "プレ左下", 1, L::Plate},
                              {"cmbPlateUmu(2)", "プレ右上", 1, L::Plate}, {"cmbPlateUmu(3)", "プレ右下", 1, L::Plate},
                              {"imTextPHaba(0)", "プレ柱巾左", 4}, {"imTextPHaba(1)", "プレ柱巾右", 4},
                              {"imtV8ADD(13)", "高所分側面長さ", 5}, {"imtV8ADD(14)", "高所分側面厚", 5},
                              {"imtV8ADD(15)", "高所分底長さ", 5}, {"imtV8ADD(16)", "高所分底厚", 5}},
      std::vector<SettingBox>{{"imtV8ADD(6)", "トップコン厚", 4}, {"imtV8ADD(7)", "ジョイント巾１", 4},
                              {"imtV8ADD(8)", "ジョイント巾２", 4}, {"imtV8ADD(9)", "ハーフPC用スラブ記号厚左", 8},
                              {"imtV8ADD(10)", "ハーフPC用スラブ記号厚右", 8}, {"cmbV8ADD(5)", "ＰＣ部位左", 2, L::PcPart},
                              {"imtV8ADD(11)", "ＰＣ記号左", 8}, {"cmbV8ADD(6)", "ＰＣ部位右", 2, L::PcPart},
                              {"imtV8ADD(12)", "ＰＣ記号右", 8}}};
  return p;
}

// Where the settings pages' controls stand ("@" and a control's name), under their captions.
const std::array<std::vector<std::vector<const char*>>, 6>& settingLayout() {
  using Row = std::vector<const char*>;
  // Each cell takes one grid column, and an empty string leaves its column free. That is how
  // captions line up with the controls below: on the third page 上端 is the third cell of its row,
  // as are @imTextCut(0) and @imTextCut(2) in the next two rows.
  static const std::array<std::vector<Row>, 6> l = {
      std::vector<Row>{{"リスト指示", "@optList"},
                       {"アンカー指示", "@cmbAnc", "@imgAnc", "型枠種別", "側面", "①", "@cmbKatawakuX1", "②",
                        "@cmbKatawakuX2", "底", "@cmbKatawakuY"}},
      std::vector<Row>{{"接続型枠種別", "", "基礎", "柱梁", "減分", "接続躯体区分", "", "基礎", "柱梁", "ＰＣ"},
                       {"", "左端部", "@cmbSetu(0)", "@cmbSetu(1)", "@cmbGen(0)", "", "左", "@cmbV8ADD(0)",
                        "@cmbV8ADD(1)", "@imtV8ADD(0)"},
                       {"", "右端部", "@cmbSetu(2)", "@cmbSetu(3)", "@cmbGen(1)", "", "右", "@cmbV8ADD(2)",
                        "@cmbV8ADD(3)", "@imtV8ADD(1)"}},
      std::vector<Row>{{"カットオフ", "", "上端", "余長", "下端", "余長"},
                       {"", "左端部", "@imTextCut(0)", "@imtV8ADD(2)", "@imTextCut(1)", "@imtV8ADD(3)"},
                       {"", "右端部", "@imTextCut(2)", "@imtV8ADD(4)", "@imTextCut(3)", "@imtV8ADD(5)"}},
      std::vector<Row>{{"フカシ厚", "上", "@imHukashi(0)", "下", "@imHukashi(1)", "左", "@imHukashi(2)", "右",
                        "@imHukashi(3)", "ＩＤ", "@imId(0)"},
                       {"スリーブ記号", "１", "@imSMark(0)", "２", "@imSMark(1)", "３", "@imSMark(2)", "４",
                        "@imSMark(3)", "躯体区分", "@cmbV8ADD(4)"}},
      std::vector<Row>{{"プレート指示", "", "上端", "下端", "ﾌﾟﾚｰﾄ柱巾", "高所型枠"},
                       {"", "左端部", "@cmbPlateUmu(0)", "@cmbPlateUmu(1)", "@imTextPHaba(0)", "側面", "長",
                        "@imtV8ADD(13)", "厚", "@imtV8ADD(14)"},
                       {"", "右端部", "@cmbPlateUmu(2)", "@cmbPlateUmu(3)", "@imTextPHaba(1)", "底", "長",
                        "@imtV8ADD(15)", "巾", "@imtV8ADD(16)"}},
      std::vector<Row>{{"ﾄｯﾌﾟｺﾝ厚", "@imtV8ADD(6)", "ｼﾞｮｲﾝﾄ巾1", "@imtV8ADD(7)", "ｼﾞｮｲﾝﾄ巾2", "@imtV8ADD(8)"},
                       {"PC接続スラブ記号厚", "左", "@imtV8ADD(9)", "右", "@imtV8ADD(10)"},
                       {"部位記号", "左", "@cmbV8ADD(5)", "@imtV8ADD(11)", "右", "@cmbV8ADD(6)", "@imtV8ADD(12)"}}};
  return l;
}

}  // namespace

// --- the span grid: the page of spans, the span bar and the current span's boxes -----------------

ui::TextBox* BeamFigureScreen::addSpanBox(QWidget* parent, const QString& name, const std::string& column, int chars,
                                          int slot, bool firstPage) {
  // Makes a text box tied to a span column and not to a fixed span: which span it edits is worked
  // out by spanOf when needed, so paging needs no new boxes. The object name is also how other
  // code can find the box.
  auto* t = new ui::TextBox(parent);
  t->setObjectName(name);
  t->setLimit(chars);
  // Boxes for one character get the width of two: 1 gives 14 + 16 = 30 pixels, 8 gives 78. The
  // joint boxes in buildRowArea are spaced by these widths.
  t->setFixedWidth(14 + 8 * std::max(chars, 2));
  t->installEventFilter(this);
  // kDetail marks a box of the current span and is stored as a flag with slot 0. The slot itself
  // can't carry the mark once stored, as -1 is a real slot: the span left of the page.
  spanBoxes_.push_back({t, column, slot == kDetail ? 0 : slot, slot == kDetail, firstPage});
  // The handlers keep their own copy, since a later push_back may move the vector's elements and
  // leave a reference dangling.
  const SpanBox b = spanBoxes_.back();
  connect(t, &ui::TextBox::left, this, [this, b] { spanBoxLeft(b); });
  // The column's characters; a mark-or-dimension box asks its span's instruction at the key.
  filterBox(t, [this, b] {
    const std::string instr = instructionOf(b.column);
    const Span* sp = instr.empty() ? nullptr : spanOf(b);
    // The second argument is true when the instruction is blank, and also when the column has no
    // instruction or the box has no span at the moment.
    return spanKeys(b.column, !sp || shell::isBlankText(sp->at(instr)));
  });
  return t;
}

// Makes a list for a coded column of the current span. It starts without entries; loadCodeLists
// supplies them, and showPage selects the entry that fits the span.
QComboBox* BeamFigureScreen::addSettingList(QWidget* parent, const QString& name, const std::string& column, SettingList list) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->installEventFilter(this);
  settingLists_.push_back({c, column, list, {}});
  // The handler remembers the position in settingLists_ and not a reference: the vector still
  // grows while the pages are built, and the entries are replaced at each loadCodeLists.
  const std::size_t at = settingLists_.size() - 1;
  connect(c, &QComboBox::activated, this, [this, at](int i) {
    const SettingListBox& s = settingLists_[at];
    // Guards against a choice while showPage is filling the controls, against a line without
    // spans, and against a position outside the loaded entries.
    if (showing_ || current_ >= int(spans_.size()) || i < 0 || i >= int(s.entries.size())) return;
    spans_[std::size_t(current_)].at(s.column) = s.entries[std::size_t(i)].value;
  });
  return c;
}

// Reads the project's codes and refills every setting list. Texts and entries are added in the
// same order, so a list position is also the position in s.entries. The selections are lost, so
// showPage has to run afterwards to bring back the span's values.
void BeamFigureScreen::loadCodeLists() {
  const SettingCodes codes = readSettingCodes(context().project);
  for (SettingListBox& s : settingLists_) {
    s.entries = settingEntries(s.list, codes);
    s.box->clear();
    for (const CodeEntry& e : s.entries) s.box->addItem(qt(e.text));
    // A combo box selects its first item when items are added to an empty one; this undoes that,
    // so that no code seems chosen before a span is shown.
    s.box->setCurrentIndex(-1);
  }
}

// Creates the whole area from top to bottom: page, span bar, current span's boxes, end types and
// settings tabs. It must have run before showPage, which uses these members without checking them
// and finds several controls by object name, so a renamed control has to be renamed there too.
void BeamFigureScreen::buildRowArea(QWidget* area) {
  auto* v = new QVBoxLayout(area);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(4);
  v->addWidget(captionBar(QStringLiteral("拾いスパン情報"), QStringLiteral("Imlbl(1)"), area));
  // The page with its arrows.
  auto* pageRow = new QHBoxLayout;
  cmdLeft = new QPushButton(QStringLiteral("◀"), area);
  cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
  cmdRight = new QPushButton(QStringLiteral("▶"), area);
  cmdRight->setObjectName(QStringLiteral("cmdRight"));
  for (QPushButton* b : {cmdLeft, cmdRight}) {
    b->setFixedWidth(28);
    // In a dialog an auto-default button can be pressed by Enter, which would turn the page while
    // someone is typing in a box.
    b->setAutoDefault(false);
  }
  connect(cmdLeft, &QPushButton::clicked, this, [this] { pageLeft(); });
  connect(cmdRight, &QPushButton::clicked, this, [this] { pageRight(); });
  picture = new SpanPicture(area);
  picture->setObjectName(QStringLiteral("picSpans"));
  // The picture reports a slot of the page, not a span number; focusColumn adds first_.
  picture->onSpanClicked = [this](int slot) { focusColumn(slot); };
  for (int s = 0; s < kPageSpans; ++s) {
    // The same slot width as the picture paints with, so that boxes and labels, being its
    // children, stand over the beam they belong to.
    const int x = s * SpanPicture::kSlot;
    // The span's kind and slab junction letters: a double click goes on to the next.
    for (const auto& [name, at] : {std::pair{"LblHariB(%1)", 24}, std::pair{"LblST(%1)", 150}}) {
      auto* l = new QLabel(picture);
      l->setObjectName(QString::fromUtf8(name).arg(s));
      l->setFixedSize(30, 18);
      l->setAlignment(Qt::AlignCenter);
      l->setFrameShape(QFrame::Box);
      // A label is transparent by default; filled with white it hides the drawing behind it.
      l->setAutoFillBackground(true);
      l->setPalette(QPalette(QColor(255, 255, 255)));
      l->move(x + at, 36);
      l->installEventFilter(this);
    }
    addSpanBox(picture, QStringLiteral("imHariK(%1)").arg(s), "記号", 8, s)->move(x + 20, 8);
    addSpanBox(picture, QStringLiteral("imSKK(%1)").arg(s), "スラブ記号厚", 8, s)->move(x + 102, 8);
    addSpanBox(picture, QStringLiteral("imSupan(%1)").arg(s), "スパン長", 5, s)->move(x + 66, 118);
  }
  // The joints: right of each span its column width and right end; at joint 0 the line's left
  // end on the first page, the column width of the span left of the page on a later one.
  for (int j = 0; j <= kPageSpans; ++j) {
    // A joint's boxes start 40 pixels left of the joint, held inside the picture at both ends:
    // joint 0 would start at -40 and is moved to 0. The pair needs 32 + 78 = 110 pixels, which the
    // 112 kept free at the right end allows for.
    const int x = std::clamp(j * SpanPicture::kSlot - 40, 0, kPageSpans * SpanPicture::kSlot - 112);
    // A joint's column width is stored with the span on its left, so joint 1 edits slot 0 and
    // joint 0 gets slot -1, the span before the page.
    const int slot = j - 1;
    addSpanBox(picture, QStringLiteral("imHashiraHabaKs(%1)").arg(j), "梁間柱巾指示", 1, slot)->move(x, 150);
    addSpanBox(picture, QStringLiteral("imHashiraHabaK(%1)").arg(j), "梁間柱巾記号寸法", 8, slot)->move(x + 32, 150);
    const bool left = j == 0;
    // Joint 0 is the exception for ends: there is no right end to edit, so it takes the left end
    // of slot 0. The firstPage flag makes spanOf answer for it only while the page starts at the
    // first span.
    addSpanBox(picture, QStringLiteral("imTanbuKs(%1)").arg(j), left ? "左端部指示" : "右端部指示", 1, left ? 0 : slot,
               left)
        ->move(x, 176);
    addSpanBox(picture, QStringLiteral("imTanbuK(%1)").arg(j), left ? "左端部記号寸法" : "右端部記号寸法", 8,
               left ? 0 : slot, left)
        ->move(x + 32, 176);
  }
  Combo1 = new QComboBox(area);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // These items are offered only while the line has no spans; showPage then shows this list in
  // place of the picture and the bar.
  for (const auto& k : kKinds) Combo1->addItem(k.first);
  Combo1->setCurrentIndex(-1);
  Combo1->installEventFilter(this);
  pageRow->addWidget(cmdLeft);
  pageRow->addWidget(picture);
  pageRow->addWidget(cmdRight);
  T_Lbl = new QLabel(QStringLiteral("部  位"), area);
  T_Lbl->setObjectName(QStringLiteral("T_Lbl(4)"));
  pageRow->addWidget(T_Lbl);
  pageRow->addWidget(Combo1);
  pageRow->addStretch();
  v->addLayout(pageRow);

  // The span bar: one column a span.
  SS = new ui::Grid(area);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setRowCount(1);
  // The columns come later from showSpanBar, which compares this count with the number of spans to
  // decide whether the bar needs laying out.
  SS->setColumnCount(0);
  SS->setHeadersVisible(false, true);
  SS->setFixedHeight(48);
  // Shift with an arrow grows the block of spans from the span picked, as a drag does, for the
  // span commands; the current span stays (only a click chooses one).
  SS->setShiftKeysExtendBlock(true);
  // Grid columns count from 1 and spans from 0, so column 3 chooses span 2; clicks at column 0 or
  // below belong to no span.
  connect(SS, &ui::Grid::clicked, this, [this](int r, int c) {
    if (c > 0) chooseSpan(c - 1);
  });
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key != Qt::Key_F7) return ui::KeyResult::Pass;
    A_SeqSearch(false);
    return ui::KeyResult::Handled;
  };
  connect(SS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (spans_.empty()) return;
    // The commands take the bar's selected columns, without a block its active cell (the
    // current span's).
    const std::vector<ui::Block> sel = SS->selections();
    const int active = SS->activeCell().col;
    // Only the first selected block counts. Columns 2 to 4 become spans 1 to 3; a block that
    // starts at column 0 falls through to the active cell.
    if (!sel.empty() && sel.front().left > 0) selectSpans(sel.front().left - 1, sel.front().right - 1);
    else if (active > 0) selectSpans(active - 1, active - 1);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_PopUp1"));
    // The number is the command code handed to spanCommand and doesn't follow the menu order: the
    // blank insert is 4 and stands before the copying insert, 3.
    const std::pair<const char*, int> items[] = {{"切り取り(&T)", 0},     {"ｺﾋﾟｰ(&C)", 1},          {"貼り付け(&P)", 2},
                                                 {"梁挿入(空白)(&H)", 4}, {"梁挿入(ｺﾋﾟｰ)(&I)", 3}, {"梁削除(&D)", 5}};
    for (const auto& [caption, code] : items)
      menu.addAction(QString::fromUtf8(caption), this, [this, code] { spanCommand(code); });
    menu.exec(at);
  });
  v->addWidget(SS);

  // The current span's boxes and its settings, under the caption naming the span.
  Imlbl = captionBar(QStringLiteral("プロパティ"), QStringLiteral("Imlbl(2)"), area);
  v->addWidget(Imlbl);
  auto* detail = new QHBoxLayout;
  detail->addWidget(new QLabel(QStringLiteral("梁 数"), area));
  // kDetail boxes follow current_, so they change with the chosen span and not with the page.
  detail->addWidget(addSpanBox(area, QStringLiteral("imHSuu"), "梁数", 2, kDetail));
  detail->addWidget(new QLabel(QStringLiteral("礎版接続情報"), area));
  LblFST = new QLabel(area);
  LblFST->setObjectName(QStringLiteral("LblFST"));
  LblFST->setFixedSize(30, 20);
  LblFST->setAlignment(Qt::AlignCenter);
  LblFST->setFrameShape(QFrame::Box);
  LblFST->installEventFilter(this);
  detail->addWidget(LblFST);
  detail->addWidget(addSpanBox(area, QStringLiteral("imFSKK"), "礎版記号厚", 8, kDetail));
  detail->addStretch();
  v->addLayout(detail);
  // 端部タイプ: each end's list with the picture of its type, its dimension boxes under it (which
  // of them show is the end type's) with their letters and the unit after them.
  auto* ends = new QGridLayout;
  ends->setHorizontalSpacing(16);
  ends->setVerticalSpacing(2);
  ends->addWidget(new QLabel(QStringLiteral("端部タイプ"), area), 0, 0);
  // Builds one end's column of the grid: type list and picture in the first row, four dimension
  // boxes with letters and unit in the second. Side 'L' fills index 0 of endPictures_, endBoxes_
  // and endUnits_, any other side index 1; showPage relies on that order.
  const auto endColumn = [&](int col, const char* name, const char* column, char side,
                             const std::array<const char*, 4>& sizes, const std::array<const char*, 4>& letters) {
    auto* type = new QHBoxLayout;
    auto* c = new QComboBox(area);
    c->setObjectName(QString::fromUtf8(name));
    for (const QString& t : kEndTypes) c->addItem(t);
    c->installEventFilter(this);
    // The column name is captured as a pointer, which stays good because the calls below pass
    // string literals.
    connect(c, &QComboBox::activated, this, [this, column](int i) {
      if (showing_ || current_ >= int(spans_.size())) return;
      // The first entry stores a blank and not "A", although showPage accepts both for it;
      // position 5 stores "F".
      spans_[std::size_t(current_)].at(column) = std::string(1, i == 0 ? ' ' : char('A' + i));
      // The end type decides which dimension boxes show, how the end is drawn and whether the
      // joint has an end at all, so the whole page is shown again.
      showPage();
    });
    type->addWidget(c);
    const bool left = side == 'L';
    // Hides the member of the same name inside this lambda; the span picture itself is not touched
    // here.
    auto* picture = new EndTypePicture(area, left);
    picture->setObjectName(left ? QStringLiteral("imgTanbuL") : QStringLiteral("imgTanbuR"));
    endPictures_[left ? 0 : 1] = picture;
    type->addWidget(picture);
    type->addStretch();
    ends->addLayout(type, 0, col);
    auto* row = new QHBoxLayout;
    const char* box[] = {"h", "i", "j", "k"};
    for (int i = 0; i < 4; ++i) {
      auto* l = new QLabel(QString::fromUtf8(letters[std::size_t(i)]), area);
      l->setObjectName(QStringLiteral("LblTanbu%1(%2)").arg(QLatin1Char(side)).arg(i));
      row->addWidget(l);
      ui::TextBox* t = addSpanBox(area, QStringLiteral("imTanbu%1%2").arg(QLatin1Char(side)).arg(QLatin1String(box[i])),
                                  sizes[std::size_t(i)], 5, kDetail);
      // Box and letter are kept as a pair so that showPage can show or hide them together.
      endBoxes_[left ? 0 : 1][std::size_t(i)] = {t, l};
      row->addWidget(t);
    }
    auto* unit = new QLabel(QStringLiteral("ｍ"), area);
    unit->setObjectName(QStringLiteral("LblTanbu%1Tani").arg(QLatin1Char(side)));
    endUnits_[left ? 0 : 1] = unit;
    row->addWidget(unit);
    row->addStretch();
    ends->addLayout(row, 1, col);
  };
  endColumn(1, "cmbTanbuL", "端部タイプ左", 'L', {"左端Ｈ", "左端Ｉ", "左端Ｊ", "左端Ｋ"}, {"ｈ", "ｉ", "j", "ｋ"});
  endColumn(2, "cmbTanbuR", "端部タイプ右", 'R', {"右端Ｈ", "右端Ｉ", "右端Ｊ", "右端Ｋ"}, {"ｈ", "ｉ", "ｊ", "ｋ"});
  ends->setColumnStretch(3, 1);
  v->addLayout(ends);

  SSTab1 = new QTabWidget(area);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  for (int page = 0; page < 6; ++page) {
    auto* w = new QWidget(SSTab1);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    // The page's controls by name, then placed under the page's captions.
    std::map<std::string, QWidget*> controls;
    // Each entry becomes a list or a text box, stored under its name as a plain widget so that the
    // placing loop below needn't know which it is.
    for (const SettingBox& b : settingPages()[std::size_t(page)])
      controls[b.name] = b.list ? static_cast<QWidget*>(addSettingList(w, QString::fromUtf8(b.name), b.column, *b.list))
                                : addSpanBox(w, QString::fromUtf8(b.name), b.column, b.chars, kDetail);
    // The first page has three controls that the table can't describe: the list order options, the
    // anchor list and its picture. They go into the same map, so the layout places them by name
    // like the rest.
    if (page == 0) {
      auto* options = new QWidget(w);
      auto* row = new QHBoxLayout(options);
      row->setContentsMargins(0, 0, 0, 0);
      // The group makes the options exclusive and gives each the number that the handler turns
      // into the stored code.
      auto* group = new QButtonGroup(w);
      group->setObjectName(QStringLiteral("optList"));
      // The bars' order in the list, outer, middle and inner; the first is the calculation's
      // own, which turns round for the line's last beam.
      const QString orders[] = {QStringLiteral("外・中・内"), QStringLiteral("内・中・外"), QStringLiteral("内・中・内"),
                                QStringLiteral("外・中・外"), QStringLiteral("外・中・内")};
      for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(orders[i], options);
        r->setObjectName(QStringLiteral("optList(%1)").arg(i));
        r->installEventFilter(this);
        group->addButton(r, i);
        row->addWidget(r);
        if (i == 0) {
          auto* note = new QLabel(QStringLiteral("(最終梁は内･中･外)"), options);
          note->setObjectName(QStringLiteral("lblListNote"));
          // The row squeezes its items to the page's width; the note must stay whole.
          note->setMinimumWidth(note->sizeHint().width());
          row->addWidget(note);
        }
      }
      row->addStretch();
      // Option 0 is stored as a blank, option 3 as "3". The signal comes from a user's click, not
      // from setChecked; the test of showing_ guards the write all the same.
      connect(group, &QButtonGroup::idClicked, this, [this](int i) {
        if (!showing_ && current_ < int(spans_.size()))
          spans_[std::size_t(current_)].at("リスト指示").assign(1, i == 0 ? ' ' : char('0' + i));
      });
      controls["optList"] = options;
      auto* anc = new QComboBox(w);
      anc->setObjectName(QStringLiteral("cmbAnc"));
      for (const QString& t : kAnchorages) anc->addItem(t);
      anc->installEventFilter(this);
      connect(anc, &QComboBox::activated, this, [this](int i) {
        if (showing_ || current_ >= int(spans_.size())) return;
        spans_[std::size_t(current_)].at("アンカー指示").assign(1, i == 0 ? ' ' : char('0' + i));
        // Nothing else on the page depends on the anchor, so its picture is set directly without a
        // showPage.
        imgAnc->set(i);
      });
      controls["cmbAnc"] = anc;
      imgAnc = new AnchorPicture(w);
      controls["imgAnc"] = imgAnc;
    }
    // Rows of the page: a caption, or "@" and a control's name; the options of the list order
    // take the rest of their row.
    int line = 0;
    // Walks the layout row by row; col counts the grid columns used so far and line the rows.
    for (const std::vector<const char*>& cells : settingLayout()[std::size_t(page)]) {
      int col = 0;
      for (const char* cell : cells) {
        if (cell[0] != '@') {
          // An empty cell gets no label but still moves col on, which keeps the later cells of the
          // row under their captions.
          if (*cell) g->addWidget(new QLabel(QString::fromUtf8(cell), w), line, col);
          ++col;
          continue;
        }
        // cell + 1 skips the "@". A name that isn't among this page's controls makes at() throw
        // std::out_of_range while the screen is being built.
        QWidget* c = controls.at(cell + 1);
        const bool wide = std::string_view(cell + 1) == "optList";
        g->addWidget(c, line, col, 1, wide ? 10 : 1);
        col += wide ? 10 : 1;
      }
      ++line;
    }
    // The longest rows have 11 cells, columns 0 to 10, and the options span columns 1 to 10.
    // Column 11 is thus empty and takes the spare width, so the controls stay together at the
    // left.
    g->setColumnStretch(11, 1);
    // After the loop line is the number of rows, so this is an empty row below them that takes the
    // spare height.
    g->setRowStretch(line, 1);
    // 0xFF10 is the full-width digit zero, so page 0 is titled with a full-width 1 and page 5 with
    // a full-width 6.
    SSTab1->addTab(w, QStringLiteral("設定%1").arg(QChar(0xFF10 + page + 1)));
  }
  v->addWidget(SSTab1);
  v->addStretch();
}

void BeamFigureScreen::placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) {
  // Spans are the line's rows here; the frame's row grid is never shown.
  right->addWidget(rowGrid, 0);
  rowGrid->hide();
}

// Finds the span a box edits now, or null when it has none; callers must test for that. The
// pointer leads into spans_ and must not be kept across a change of that vector.
Span* BeamFigureScreen::spanOf(const SpanBox& b) {
  if (b.detail) return spanAt(-1);
  if (b.firstPage && first_ != 0) return nullptr;
  // Joint 0's column width belongs to the span left of the page: none on the first page.
  if (b.slot < 0 && first_ == 0) return nullptr;
  // With first_ at 4, slot -1 gives span 3, the last one before the page, and slot 0 gives span 4.
  const int i = first_ + b.slot;
  return i >= 0 && i < int(spans_.size()) ? &spans_[std::size_t(i)] : nullptr;
}

// Any negative slot means the current span here, unlike in spanOf, where -1 is the span left of
// the page. Null when the line has no such span.
Span* BeamFigureScreen::spanAt(int slot) {
  const int i = slot < 0 ? current_ : first_ + slot;
  return i >= 0 && i < int(spans_.size()) ? &spans_[std::size_t(i)] : nullptr;
}

// Brings the bar in line with spans_: columns and widths only when a new layout is due, captions,
// colours and position at each call.
void BeamFigureScreen::showSpanBar() {
  const int n = int(spans_.size());
  // The bar is laid out again as a line is shown and after its spans changed, each with its
  // limit; paging keeps the columns as they are.
  const double limit = barLimit_ > 0 || SS->columnCount() == n ? barLimit_ : kBarLimitShown;
  // Cleared at once, so a requested limit serves a single layout and paging afterwards leaves the
  // widths alone.
  barLimit_ = 0;
  if (limit > 0) {
    SS->setColumnCount(n);
    // The bar's width in characters gives the columns their share; from 8 spans on 12 each.
    // Before the first layout the bar's own width is not known: the page's then.
    const int barWidth = std::max(SS->width(), picture->width());
    const double chars = double(barWidth - 8) / std::max(1, SS->fontMetrics().averageCharWidth());
    const std::vector<double> widths = spanBarWidths(n, 121.2 * chars, limit);
    for (int c = 1; c <= n; ++c) SS->setColumnWidthChars(c, widths[std::size_t(c - 1)]);
  }
  for (int c = 1; c <= n; ++c) {
    SS->setHeaderText(c, QString::number(c));
    SS->setText(1, c, qt(spanCaption(spans_[std::size_t(c - 1)])));
  }
  if (n > 0) {
    // The whole bar is reset first; otherwise the spans of the page shown before would keep their
    // highlight.
    SS->setBackColour(ui::Block{1, 1, 1, n}, kFollows);
    // Span first_ stands in column first_ + 1. With first_ at 4 and 6 spans this colours columns 5
    // and 6; min keeps the block inside the bar on a page that isn't full.
    SS->setBackColour(ui::Block{1, first_ + 1, 1, std::min(n, first_ + kPageSpans)}, QColor(192, 255, 255));
    // The bar keeps the page in view from the span just left of it, the current span its
    // active cell, so that its pop-up acts on that span.
    SS->setActiveCell({1, current_ + 1});
    // With first_ at 4, column 4 comes leftmost, which is the span just before the page; on the
    // first page it is column 1.
    SS->setLeftColumn(std::max(first_, 1));
  }
}

// Shows the state of spans_, first_ and current_ in all the controls, and is called again after a
// change to any of them that the page displays. It only reads the spans; the handlers do the
// writing.
void BeamFigureScreen::showPage() {
  // While this is set the edit handlers return at once, so filling a control isn't taken for
  // typing. It is cleared on the last line, so an early return in between would leave the screen
  // deaf to edits.
  showing_ = true;
  const int n = int(spans_.size());
  std::vector<SpanPicture::PageSpan> pageSpans;
  for (int s = 0; s < kPageSpans && first_ + s < n; ++s) {
    const Span& sp = spans_[std::size_t(first_ + s)];
    pageSpans.push_back({sp.at("部位"), sp.at("スラブ取合"), sp.at("端部タイプ左"), sp.at("端部タイプ右")});
  }
  // The namespace is spelled out because the class has members named pageSupports and
  // pageSlabJoints, which would hide the free functions.
  const std::vector<Support> supports = beam_figure::pageSupports(spans_, first_);
  const std::vector<std::string> slabs = beam_figure::pageSlabJoints(spans_, first_);
  std::vector<SpanPicture::Joint> joints(supports.size());
  for (std::size_t j = 0; j < joints.size(); ++j) {
    // True when the joint has a span on its left within the page. With first_ 0 and 2 spans that
    // holds for joints 1 and 2; joint 0 then gets an end line but no width line, and joint 3 gets
    // neither.
    const bool spanLeft = j >= 1 && first_ + int(j) - 1 < n;
    const bool noEnd = jointHasNoEnd(spans_, first_, int(j));
    // The last two values say whether the picture draws the width line and the end line. They
    // follow the same cases as spanOf for joint 0: a width on later pages, an end on the first.
    joints[j] = {supports[j], slabs[j], !noEnd && (spanLeft || (j == 0 && first_ > 0 && n > 0)),
                 !noEnd && (spanLeft || (j == 0 && first_ == 0 && n > 0))};
  }
  // The current span may lie outside the page; the slot is then negative or too large and no beam
  // is highlighted.
  picture->set(pageSpans, joints, current_ - first_);
  for (int slot = 0; slot < kPageSpans; ++slot) {
    const Span* sp = spanAt(slot);
    for (const char* name : {"LblHariB(%1)", "LblST(%1)"}) {
      auto* l = findChild<QLabel*>(QString::fromUtf8(name).arg(slot));
      l->setVisible(sp != nullptr);
      // The fourth letter tells the two labels apart: 'H' in LblHariB, 'S' in LblST.
      if (sp) l->setText(name[3] == 'H' ? qt(shell::trimSpaces(sp->at("部位"))) : joinText(sp->at("スラブ取合")));
    }
  }
  if (const Span* sp = spanAt(-1)) LblFST->setText(joinText(sp->at("礎版取合")));
  else LblFST->clear();
  for (const SpanBox& b : spanBoxes_) {
    const Span* sp = spanOf(b);
    // A span whose slab (footing slab) junction is 無 has no slab value: its box hides.
    const bool noSlab = sp && ((b.column == "スラブ記号厚" && sp->at("スラブ取合") == "2") ||
                               (b.column == "礎版記号厚" && sp->at("礎版取合") == "2"));
    // A cantilever end of the line has no column width or end beside it.
    const bool jointBox =
        !b.detail && (b.firstPage || b.column.starts_with("梁間柱巾") || b.column.starts_with("右端部"));
    // A joint is its slot plus 1, so slot -1 gives joint 0. The left-end box is stored with slot 0
    // and would come out as joint 1, so it's given joint 0 outright.
    const bool noEnd = jointBox && jointHasNoEnd(spans_, first_, b.firstPage ? 0 : b.slot + 1);
    // Without a span a box on the page disappears, while a box of the current span stays in place,
    // disabled and empty.
    b.box->setVisible((sp != nullptr || b.detail) && !noSlab && !noEnd);
    b.box->setEnabled(sp != nullptr);
    b.box->setText(sp ? shownText(sp->at(b.column)) : QString());
    bool follows = false;
    // For a column that can be inherited, own tells whether the span has a value of its own; if
    // not, the box is coloured as following.
    for (int i = 0; i < kInheritCount && sp; ++i)
      if (inheritColumns()[std::size_t(i)] == b.column) follows = !sp->own[std::size_t(i)];
    // A mark-or-dimension shows a mark pink and left, a dimension cyan and right.
    std::optional<bool> mark;
    if (sp) {
      if (b.column == "スラブ記号厚") mark = sp->slabMark;
      else if (b.column == "礎版記号厚") mark = sp->footMark;
      else if (const std::string instr = instructionOf(b.column); !instr.empty()) mark = !shell::isBlankText(sp->at(instr));
    }
    QPalette pal = b.box->palette();
    // Following wins over the rest, so an inherited mark gets the following colour, though it is
    // still aligned as a mark below.
    pal.setColor(QPalette::Base, follows ? kFollows : !mark ? kOwn : *mark ? kMark : kDimension);
    b.box->setPalette(pal);
    if (mark) b.box->setAlignment(*mark ? Qt::AlignLeft : Qt::AlignRight);
  }
  const Span* current = spanAt(-1);
  for (const SettingListBox& s : settingLists_) {
    s.box->setEnabled(current != nullptr);
    // -1 leaves the list without a selection, as it does when there is no current span.
    s.box->setCurrentIndex(current ? settingIndex(s.list, s.entries, current->at(s.column)) : -1);
  }
  QString caption = QStringLiteral("プロパティ");
  if (current) {
    // The caption names the span only when both parts are filled: FG and 12 give "FG12" before the
    // fixed text. Otherwise it stays general.
    const std::string kind = shell::trimSpaces(current->at("部位")), mark = shell::trimSpaces(current->at("記号"));
    if (!kind.empty() && !mark.empty()) caption = qt(kind + mark) + QStringLiteral("のプロパティ");
  }
  Imlbl->setText(caption);
  if (const Span* sp = current) {
    // Turns an end type code into its place in kEndTypes: a blank or "A" gives 0, "C" gives 2, and
    // a code outside B to F clears the selection.
    const auto pick = [&](const char* name, const std::string& code) {
      if (auto* c = findChild<QComboBox*>(QString::fromUtf8(name)))
        c->setCurrentIndex(code == " " || code == "A" ? 0 : code.size() == 1 && code[0] >= 'B' && code[0] <= 'F' ? code[0] - 'A' : -1);
    };
    pick("cmbTanbuL", sp->at("端部タイプ左"));
    pick("cmbTanbuR", sp->at("端部タイプ右"));
    endPictures_[0]->set(sp->at("端部タイプ左"));
    endPictures_[1]->set(sp->at("端部タイプ右"));

    // The list order and the anchor of this span; a list code of no option leaves the options.
    const std::string order = shell::trimSpaces(sp->at("リスト指示"));
    // Blank gives option 0, "3" gives 3 and anything else -1. In an exclusive group a checked
    // option can't simply be unchecked, so for -1 the one checked before stays.
    const int option = order.empty() ? 0 : order.size() == 1 && order[0] >= '1' && order[0] <= '4' ? order[0] - '0' : -1;
    if (auto* r = findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(option)); r && option >= 0) r->setChecked(true);
    const std::string anchor = shell::trimSpaces(sp->at("アンカー指示"));
    const int a = anchor.empty() ? 0 : anchor.size() == 1 && anchor[0] >= '1' && anchor[0] <= '3' ? anchor[0] - '0' : -1;
    if (auto* c = findChild<QComboBox*>(QStringLiteral("cmbAnc"))) c->setCurrentIndex(a);
    // A code that isn't known arrives as -1, which hides the picture along with clearing the list.
    imgAnc->set(a);
  }
  // The end-dimension boxes the current span's end types ask for, with their letters; without
  // a span all four stand disabled, as the other boxes of the current span do.
  for (int side = 0; side < 2; ++side) {
    const std::array<bool, 4> shown =
        current ? endSizesShown(current->at(side == 0 ? "端部タイプ左" : "端部タイプ右")) : std::array<bool, 4>{true, true, true, true};
    // This has to come after the loop over spanBoxes_, which made all four boxes visible as boxes
    // of the current span.
    for (std::size_t i = 0; i < 4; ++i) {
      endBoxes_[std::size_t(side)][i].box->setVisible(shown[i]);
      endBoxes_[std::size_t(side)][i].label->setVisible(shown[i]);
    }
    // The unit goes with the first of the four boxes.
    endUnits_[std::size_t(side)]->setVisible(shown[0]);
  }
  if (!current)
    for (EndTypePicture* p : endPictures_) p->hide();
  cmdLeft->setVisible(showsLeftArrow(first_));
  cmdRight->setVisible(showsRightArrow(n, first_));
  // A line without spans shows the list of kinds and its caption in place of the picture and the
  // bar.
  picture->setVisible(n > 0);
  SS->setVisible(n > 0);
  Combo1->setVisible(n == 0);
  T_Lbl->setVisible(n == 0);
  showSpanBar();
  showing_ = false;
}

// isHidden tells whether the picture itself was hidden, so the answer holds even while the whole
// screen isn't visible. -1 means no anchor is shown.
int BeamFigureScreen::anchorShown() const { return imgAnc->isHidden() ? -1 : imgAnc->code(); }

// This and the next three page getters read back what the picture was last given, not spans_;
// after a change they answer with the old page until showPage has run.
std::vector<Support> BeamFigureScreen::pageSupports() const {
  std::vector<Support> out;
  for (const SpanPicture::Joint& j : picture->joints()) out.push_back(j.support);
  return out;
}

std::vector<std::string> BeamFigureScreen::pageSlabJoints() const {
  std::vector<std::string> out;
  for (const SpanPicture::Joint& j : picture->joints()) out.push_back(j.slab);
  return out;
}

std::vector<std::pair<int, int>> BeamFigureScreen::pageJointEdges() const {
  std::vector<std::pair<int, int>> out;
  for (std::size_t j = 0; j < picture->joints().size(); ++j) out.push_back(picture->jointEdges(j));
  return out;
}

// Side 0 is the left end and 1 the right. The answer is the position in kEndTypes, or -1 for a
// code that has no picture.
int BeamFigureScreen::endTypeShown(int side) const { return endPictures_[std::size_t(side)]->element(); }

std::vector<std::pair<std::string, std::string>> BeamFigureScreen::pageEnds() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : picture->page()) out.emplace_back(s.leftEnd, s.rightEnd);
  return out;
}

// Makes the span in this slot of the page the current one. It does nothing for an empty slot or
// for the span already current, which spares a needless redraw.
void BeamFigureScreen::focusColumn(int column) {
  const int span = first_ + column;
  if (column < 0 || span >= int(spans_.size()) || span == current_) return;
  current_ = span;
  auto* box = qobject_cast<ui::TextBox*>(QApplication::focusWidget());
  // Noted before showPage, since setting a box's text drops its selection.
  const bool all = box && box->hasSelectedText() && box->selectedText() == box->text();
  showPage();
  // Shown again, the box keeps the text selected as the focus selected it.
  if (all && box->isVisible()) box->selectAll();
}

// Takes over what was typed when a box is left: stores it, marks it as the span's own value,
// updates the total if needed and shows the page again.
void BeamFigureScreen::spanBoxLeft(const SpanBox& b) {
  if (showing_) return;
  Span* sp = spanOf(b);
  if (!sp) return;
  const std::string text = s8(b.box->text());
  std::string& v = sp->at(b.column);
  // Passing through a box without changing it must not turn an inherited value into an own one.
  // Trailing blanks don't count as a change.
  if (shell::trimRight(v) == shell::trimRight(text)) return;
  const int decimals = sizeDecimals(b.column);
  // Columns with decimals have the typed text put into their form first, so what is stored can
  // differ from what was typed; the showPage below makes the box show it.
  v = decimals > 0 ? typedSize(text, decimals) : text;
  for (int i = 0; i < kInheritCount; ++i)
    if (inheritColumns()[std::size_t(i)] == b.column) sp->own[std::size_t(i)] = true;
  if (b.column == "梁数") {
    // The number of beams also counts for the line as a whole, so its total, its list cell and the
    // line's boxes are renewed.
    line_.beams = beamTotal(spans_);
    setListCell("梁数", qt(line_.beams));
    showLineValues();
  }
  showPage();
}

}  // namespace estimator::takeoff::beam_figure::screens
