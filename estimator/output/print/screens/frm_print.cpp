/*
 * Runs the print settings dialog: it offers the reports, their ranges, the date and the output,
 * stores the settings in 印刷情報 and starts the run. The report and range ticks live in choice_; a
 * click changes choice_ through the rule functions, and applyChoice() then copies the result to
 * the boxes and greys the groups. onLoad() must fill the lists before it restores the row, because
 * a stored list position needs its entries. confirm() goes through validate(), buildRow() and the
 * store before it touches env_.state, which carries the choices into the run.
 */
#include "estimator/output/print/screens/frm_print.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"
#include "ui/widgets/scrolled_page.h"

namespace estimator::output::print::screens {

namespace db = platform::db;

namespace {

const QString kPrintTitle = QStringLiteral("印刷設定");

// The order is part of the stored data: build() puts an empty entry first, so プルーフリスト区分 holds the
// place here plus one ("階基準" is 1, "基礎ﾘｽﾄ" is 2). Moving an entry changes what rows already stored
// select.
const char* const kProofTables[] = {"階基準",      "基礎ﾘｽﾄ",      "基礎拾い",     "柱ﾘｽﾄ",     "柱拾い",
                                    "梁ﾘｽﾄ",       "梁拾い",       "床一般ﾘｽﾄ",    "床汎用ﾘｽﾄ", "礎版ﾊﾝﾁﾘｽﾄ",
                                    "礎版資料拾い", "ｽﾗﾌﾞ資料拾い", "床１本拾い",   "壁ﾘｽﾄ",     "地下壁ﾘｽﾄ",
                                    "建具開口ﾘｽﾄ", "壁拾い",       "壁式拾い",     "階段ﾘｽﾄ",   "階段拾い",
                                    "雑資料ﾘｽﾄ",   "雑資料拾い",   "雑拾い",       "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", "ﾊﾟﾗﾍﾟｯﾄ拾い",
                                    "ｽﾘｰﾌﾞﾘｽﾄ"};

// Place i is the caption of Check3[i] and belongs to column kOptionColumns[i]; the two arrays must
// keep the same length and order.
const char* const kOptionCaptions[] = {"計算書 鉄筋計算式印刷", "計算書 歩掛印刷",       "階記号別 同一記号集計",
                                       "ファイル名印刷",        "階別・部位別罫線印刷", "計算書 ＩＤ印刷",
                                       "階別部位別 RCPC混在",   "計算書 躯体区分別印刷", "躯体区分合計印刷",
                                       "躯体材料 地下・地上別"};
// The column of the option at the same place above. The file name option (place 3) is kept in
// 予備数字４ and the ruled lines (place 4) in 予備数字５.
const char* const kOptionColumns[] = {"鉄筋明細式", "歩掛印刷",   "階記号集計タイプ", "予備数字４", "予備数字５",
                                      "計算書ＩＤ", "ＰＣオプション", "躯体区分別",   "躯体区分合計", "地上地下基礎別"};

// A box for up to max digits. The pattern accepts an empty text too, so readers must handle blank.
// Qt doesn't check setText() against the validator, which is why restore() can put a month padded
// with a space here.
QLineEdit* digits(int max, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(max);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  e->setMaximumWidth(60);
  return e;
}

QComboBox* combo(QWidget* parent, int width = 120) {
  auto* c = new QComboBox(parent);
  c->setMinimumWidth(width);
  return c;
}

// Blank text gives 0, since toInt() returns 0 when it can't convert; the trim takes off the
// padding of month and day.
int numberOf(const QLineEdit* e) { return e->text().trimmed().toInt(); }
bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
// No selection (-1) counts as 0, the same as the empty entry at the top of the lists.
int listPos(const QComboBox* c) { return std::max(0, c->currentIndex()); }
// The code attached to the chosen entry, as opposed to its position; 0 for no selection and for
// the empty entry, which fillLists() adds with data 0.
int itemData(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// A stored list position; beyond the list's end, the empty entry.
void setPos(QComboBox* c, int p) { c->setCurrentIndex(p >= 0 && p < c->count() ? p : 0); }

// The exterior element is stored by its code and not by its position: "12:..." gives 12. An entry
// that doesn't begin with two digits gives its list position, and the empty entry gives 0.
int exteriorCode(const QComboBox* c) {
  if (c->currentIndex() <= 0) return 0;
  const QString t = c->currentText();
  bool ok = false;
  const int v = t.left(2).toInt(&ok);
  // toInt() alone would also take a sign or a leading space, as in "+5" or " 5", so both
  // characters are tested as digits.
  return ok && t.size() >= 2 && t.at(0).isDigit() && t.at(1).isDigit() ? v : c->currentIndex();
}

}  // namespace

Frm_Print::Frm_Print(project::screens::ScreenContext& context, PrintScreensEnv env, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_Print"), parent), ctx_(context), env_(std::move(env)) {
  setWindowTitle(kPrintTitle);
  // The rule functions work on choice_ alone, so it is told here which report codes have a
  // builder.
  for (int c = 0; c < kReportCount; ++c) choice_.built[static_cast<std::size_t>(c)] = env_.builders.has(c);
  // Held as a callable that confirm() runs for "一式印刷"; a result of 1 ends the confirmation there.
  printOrderDialog = [this](PrintState& s, const std::array<bool, kReportCount>& ticked) {
    return Frm_PrintNo::Display(s, ticked, this);
  };
  build();
}

// Makes the controls and connects them. Apart from the date forms and the proof tables, the lists
// stay empty until onLoad() calls fillLists(), because their entries come from the project.
void Frm_Print::build() {
  auto* top = new QVBoxLayout(this);
  auto* items = new QGroupBox(QStringLiteral("印刷項目"), this);
  auto* itemsLayout = new QVBoxLayout(items);
  SSTab1 = new QTabWidget(items);
  itemsLayout->addWidget(SSTab1);
  auto* body = new QWidget;
  auto* exterior = new QWidget;
  // The pages scroll on a small screen; the output choices and the buttons below stay in view.
  SSTab1->addTab(ui::scrolledPage(body), QStringLiteral("本体"));
  SSTab1->addTab(ui::scrolledPage(exterior), QStringLiteral("外構"));
  // The index of B_P is the report code, the same one that indexes choice_.ticked and names the
  // flag column. The boxes are made without a parent and get one when a layout below takes them,
  // so they can be placed in any order.
  for (int c = 0; c < kReportCount; ++c) {
    B_P[c] = new QCheckBox(QString::fromUtf8(reportCode(c)->caption.data(), int(reportCode(c)->caption.size())));
    B_P[c]->setObjectName(QStringLiteral("B_P_%1").arg(c));
    // clicked comes from the user and not from setChecked(), so applyChoice() can set the boxes
    // without running the click rules again.
    connect(B_P[c], &QCheckBox::clicked, this, [this, c](bool on) { clickReport(c, on); });
  }
  // 本体: the lists, the totals, the stock-length frame and the ranges
  auto* bodyLayout = new QHBoxLayout(body);
  auto* lists = new QGroupBox;
  auto* listsLayout = new QVBoxLayout(lists);
  for (int c : {0, 1, 2, 3, 4, 5}) listsLayout->addWidget(B_P[c]);
  // The proof list's range: its box unticks itself, so the group never comes into use here.
  auto* proof = new QWidget(lists);
  auto* proofGrid = new QGridLayout(proof);
  proofGrid->setContentsMargins(16, 0, 0, 0);
  B_P1_1 = new QCheckBox(QStringLiteral("範囲指定"), proof);
  B_P1_2 = combo(proof);
  B_P1_3 = digits(4, proof);
  B_P1_4 = digits(4, proof);
  proofGrid->addWidget(B_P1_1, 0, 0, 1, 3);
  proofGrid->addWidget(new QLabel(QStringLiteral("区   分"), proof), 1, 0, 1, 3);
  proofGrid->addWidget(B_P1_2, 2, 0, 1, 3);
  proofGrid->addWidget(new QLabel(QStringLiteral("SEQ"), proof), 3, 0);
  proofGrid->addWidget(new QLabel(QStringLiteral("SEQ"), proof), 3, 2);
  proofGrid->addWidget(B_P1_3, 4, 0);
  proofGrid->addWidget(new QLabel(QStringLiteral("－"), proof), 4, 1);
  proofGrid->addWidget(B_P1_4, 4, 2);
  listsLayout->addWidget(proof);
  listsLayout->addStretch();
  bodyLayout->addWidget(lists);
  auto* totals = new QGroupBox;
  auto* totalsGrid = new QGridLayout(totals);
  int r = 0;
  // Filled downwards in two columns of 13: code 6 is at row 0 of the first column, and code 19,
  // the fourteenth, at row 0 of the second. Codes 20 to 23 are left out because they stand in the
  // stock-length frame.
  for (int c : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}) {
    totalsGrid->addWidget(B_P[c], r % 13, r / 13);
    ++r;
  }
  bodyLayout->addWidget(totals);
  auto* ranges = new QVBoxLayout;
  // Builds one range frame: two lines of element, first storey and last storey, and a first page
  // number. It fills places 1 and 2 of the arrays, the places restore() and buildRow() read, and
  // hands back the page box and the tick box through the references.
  auto rangeLine = [&](QGroupBox* box, std::array<QComboBox*, 3>& el, std::array<QComboBox*, 3>& from,
                       std::array<QComboBox*, 3>& to, QLineEdit*& first, QCheckBox*& range) {
    auto* g = new QGridLayout(box);
    range = new QCheckBox(QStringLiteral("範囲指定"), box);
    g->addWidget(range, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("部  位"), box), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("階"), box), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("階"), box), 0, 4);
    for (int i = 1; i <= 2; ++i) {
      el[i] = combo(box);
      from[i] = combo(box, 50);
      to[i] = combo(box, 50);
      g->addWidget(el[i], i, 1);
      g->addWidget(from[i], i, 2);
      g->addWidget(new QLabel(QStringLiteral("－"), box), i, 3);
      g->addWidget(to[i], i, 4);
      // Local copies for the handler, which is called long after the loop counter and this
      // lambda's parameters are gone.
      QComboBox* e = el[i];
      QComboBox* f = from[i];
      QComboBox* t = to[i];
      // activated fires on a choice by the user only, so restore() has to call fillStoreys()
      // itself after it sets an element.
      connect(e, &QComboBox::activated, this, [this, e, f, t] { fillStoreys(e, f, t, false); });
    }
    g->addWidget(new QLabel(QStringLiteral("頁初期値"), box), 3, 1);
    first = digits(4, box);
    g->addWidget(first, 3, 2);
  };
  auto* fs = new QGroupBox(QStringLiteral("階記号別集計表"));
  rangeLine(fs, B_P11_2, B_P11_3, B_P11_4, B_P11_5, B_P11_1);
  auto* cs = new QGroupBox(QStringLiteral("計算書"));
  rangeLine(cs, B_P12_2, B_P12_3, B_P12_4, B_P12_5, B_P12_1);
  ranges->addWidget(fs);
  ranges->addWidget(cs);
  auto* sf = new QGroupBox(QStringLiteral("記号別階別集計表"));
  auto* sfg = new QGridLayout(sf);
  // This report's range has two elements but no storeys, so it doesn't go through rangeLine.
  B_P14_1 = new QCheckBox(QStringLiteral("範囲指定"), sf);
  sfg->addWidget(B_P14_1, 0, 0);
  for (int i = 0; i < 2; ++i) {
    sfg->addWidget(new QLabel(i == 0 ? QStringLiteral("部  位１") : QStringLiteral("部  位２"), sf), 1, i * 2);
    B_P14_2[i] = combo(sf);
    sfg->addWidget(B_P14_2[i], 1, i * 2 + 1);
  }
  sfg->addWidget(new QLabel(QStringLiteral("頁初期値"), sf), 2, 0);
  B_P14_3 = digits(4, sf);
  sfg->addWidget(B_P14_3, 2, 1);
  ranges->addWidget(sf);
  auto* stock = new QGroupBox(QStringLiteral("定尺"));
  auto* sg = new QGridLayout(stock);
  for (int c : {20, 21, 22, 23}) sg->addWidget(B_P[c], c - 20, 0);
  // Place 0 is a filler so that captions and B_P16 share the indexes 1 to 4. Index 1 is the range
  // switch; 2 to 4 are the choices it opens.
  const char* stockCaptions[] = {"", "範囲指定", "大集計", "部位別", "階別"};
  for (int i = 1; i <= 4; ++i) {
    B_P16[i] = new QCheckBox(QString::fromUtf8(stockCaptions[i]), stock);
    sg->addWidget(B_P16[i], i - 1, 1);
  }
  ranges->addWidget(stock);
  auto* div = new QGroupBox;
  auto* dg = new QHBoxLayout(div);
  B_P13_1 = new QCheckBox(QStringLiteral("躯体区分範囲指定"), div);
  dg->addWidget(B_P13_1);
  B_P13_2[1] = combo(div);
  B_P13_2[2] = combo(div);
  dg->addWidget(B_P13_2[1]);
  dg->addWidget(new QLabel(QStringLiteral("－"), div));
  dg->addWidget(B_P13_2[2]);
  ranges->addWidget(div);
  bodyLayout->addLayout(ranges);
  // 外構
  auto* exLayout = new QVBoxLayout(exterior);
  exLayout->addWidget(B_P[36]);
  exLayout->addWidget(B_P[37]);
  auto* ex = new QGroupBox(QStringLiteral("外構計算書"));
  auto* eg = new QGridLayout(ex);
  B_P15_1 = new QCheckBox(QStringLiteral("範囲指定"), ex);
  eg->addWidget(B_P15_1, 0, 0);
  eg->addWidget(new QLabel(QStringLiteral("外　構"), ex), 0, 1);
  eg->addWidget(new QLabel(QStringLiteral("階"), ex), 0, 2);
  eg->addWidget(new QLabel(QStringLiteral("階"), ex), 0, 4);
  // The exterior arrays run from 0 to 1, unlike the body's, which use 1 and 2; columns numbered １
  // and ２ belong to places 0 and 1 here.
  for (int i = 0; i < 2; ++i) {
    B_P15_2[i] = combo(ex);
    B_P15_3[i] = combo(ex, 50);
    B_P15_4[i] = combo(ex, 50);
    eg->addWidget(B_P15_2[i], i + 1, 1);
    eg->addWidget(B_P15_3[i], i + 1, 2);
    eg->addWidget(new QLabel(QStringLiteral("－"), ex), i + 1, 3);
    eg->addWidget(B_P15_4[i], i + 1, 4);
    QComboBox* e = B_P15_2[i];
    QComboBox* f = B_P15_3[i];
    QComboBox* t = B_P15_4[i];
    // The last argument marks the element as an exterior one, whose position must not be looked up
    // among the building elements.
    connect(e, &QComboBox::activated, this, [this, e, f, t] { fillStoreys(e, f, t, true); });
  }
  eg->addWidget(new QLabel(QStringLiteral("頁初期値"), ex), 3, 1);
  B_P15_5 = digits(4, ex);
  eg->addWidget(B_P15_5, 3, 2);
  exLayout->addWidget(ex);
  auto* exDiv = new QGroupBox;
  auto* xg = new QHBoxLayout(exDiv);
  B_P17_1 = new QCheckBox(QStringLiteral("躯体区分範囲指定"), exDiv);
  xg->addWidget(B_P17_1);
  B_P17_2[0] = combo(exDiv);
  B_P17_2[1] = combo(exDiv);
  xg->addWidget(B_P17_2[0]);
  xg->addWidget(new QLabel(QStringLiteral("－"), exDiv));
  xg->addWidget(B_P17_2[1]);
  exLayout->addWidget(exDiv);
  exLayout->addStretch();
  top->addWidget(items);

  auto* bottom = new QHBoxLayout;
  auto* out = new QGroupBox(QStringLiteral("出力先"));
  auto* og = new QVBoxLayout(out);
  B_I1 = new QRadioButton(QStringLiteral("プリンタ"), out);
  B_I2 = new QRadioButton(QStringLiteral("画面"), out);
  B_I3 = new QRadioButton(QStringLiteral("Excel"), out);
  for (QRadioButton* b : {B_I1, B_I2, B_I3}) og->addWidget(b);
  // The numbers 0, 1 and 2 are the options of chooseOutput(): printer, screen and Excel.
  connect(B_I1, &QRadioButton::clicked, this, [this] { chooseOutput(0); });
  connect(B_I2, &QRadioButton::clicked, this, [this] { chooseOutput(1); });
  connect(B_I3, &QRadioButton::clicked, this, [this] { chooseOutput(2); });
  bottom->addWidget(out);
  auto* date = new QGroupBox(QStringLiteral("日 付"));
  auto* dtg = new QGridLayout(date);
  B_H1 = new QCheckBox(QStringLiteral("日付印刷"), date);
  B_H2 = combo(date);
  // The position is the stored 日付タイプ: 1 to 3 are the forms, and 0 is the empty entry, which
  // validate() refuses while the date is printed.
  for (const char* t : {"", "9999.99.99", "9999/99/99", "9999年99月99日"}) B_H2->addItem(QString::fromUtf8(t));
  B_H3 = digits(4, date);
  B_H4 = digits(2, date);
  B_H5 = digits(2, date);
  dtg->addWidget(B_H1, 0, 0, 1, 2);
  dtg->addWidget(new QLabel(QStringLiteral("日付タイプ"), date), 1, 0);
  dtg->addWidget(B_H2, 1, 1, 1, 5);
  dtg->addWidget(B_H3, 2, 0);
  dtg->addWidget(new QLabel(QStringLiteral("年"), date), 2, 1);
  dtg->addWidget(B_H4, 2, 2);
  dtg->addWidget(new QLabel(QStringLiteral("月"), date), 2, 3);
  dtg->addWidget(B_H5, 2, 4);
  dtg->addWidget(new QLabel(QStringLiteral("日"), date), 2, 5);
  // toggled also fires when the program changes the tick, so the date boxes follow restore() as
  // well as the user.
  connect(B_H1, &QCheckBox::toggled, this, [this] { enableGroups(); });
  bottom->addWidget(date);
  auto* options = new QGroupBox(QStringLiteral("オプション"));
  auto* opg = new QGridLayout(options);
  for (int i = 0; i < 10; ++i) Check3[i] = new QCheckBox(QString::fromUtf8(kOptionCaptions[i]), options);
  Check4 = new QCheckBox(QStringLiteral("t"), options);
  int row = 0;
  // Display order, five to a column, with 6 placed before 5. Doubling the column number leaves the
  // odd columns free for the unit beside option 1: that option is at row 1, column 0 and its unit
  // at row 1, column 1, while option 6 starts column 2.
  for (int i : {0, 1, 2, 3, 4, 6, 5, 7, 8, 9}) {
    opg->addWidget(Check3[i], row % 5, row / 5 * 2);
    if (i == 1) {
      // "計算書 歩掛印刷" (t): the weight unit of its rebar ratio, in brackets beside it
      auto* unit = new QHBoxLayout;
      unit->addWidget(new QLabel(QStringLiteral("("), options));
      unit->addWidget(Check4);
      unit->addWidget(new QLabel(QStringLiteral(")"), options));
      unit->addStretch();
      opg->addLayout(unit, row % 5, row / 5 * 2 + 1);
    }
    ++row;
  }
  bottom->addWidget(options);
  auto* pagePos = new QGroupBox(QStringLiteral("頁位置"));
  auto* pg = new QVBoxLayout(pagePos);
  OpPageNo1 = new QRadioButton(QStringLiteral("右上"), pagePos);
  OpPageNo2 = new QRadioButton(QStringLiteral("右下"), pagePos);
  OpPageNo3 = new QRadioButton(QStringLiteral("中下"), pagePos);
  for (QRadioButton* b : {OpPageNo1, OpPageNo2, OpPageNo3}) pg->addWidget(b);
  // The page position is not part of the 印刷情報 row that buildRow() makes, so the dialog starts at
  // the upper right; confirm() passes the choice on in PrintState.
  OpPageNo1->setChecked(true);
  bottom->addWidget(pagePos);
  auto* buttons = new QGridLayout;
  Command1 = new QPushButton(QStringLiteral("ﾌﾟﾘﾝﾀ設定"), this);
  Command2 = new QPushButton(QStringLiteral("ｵｰﾙ解除"), this);
  Command4 = new QPushButton(QStringLiteral("ｵｰﾙ選択"), this);
  CANCEL = new QPushButton(QStringLiteral("終了"), this);
  PRT_OK[0] = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
  PRT_OK[1] = new QPushButton(QStringLiteral("一式印刷"), this);
  buttons->addWidget(Command1, 0, 0);
  buttons->addWidget(Command2, 0, 1);
  buttons->addWidget(Command4, 0, 2);
  buttons->addWidget(PRT_OK[0], 1, 0);
  buttons->addWidget(PRT_OK[1], 1, 1);
  buttons->addWidget(CANCEL, 1, 2);
  bottom->addLayout(buttons);
  top->addLayout(bottom);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // The setup function may be left empty. Its result doesn't matter here, whereas confirm()
    // stops when it returns false.
    if (env_.printerSetup) env_.printerSetup(this);
  });
  connect(Command2, &QPushButton::clicked, this, &Frm_Print::clearAll);
  connect(Command4, &QPushButton::clicked, this, &Frm_Print::selectAll);
  connect(PRT_OK[0], &QPushButton::clicked, this, [this] { confirm(0); });
  connect(PRT_OK[1], &QPushButton::clicked, this, [this] { confirm(1); });
  // "終了" also clears the calculation run's cancel flag.
  connect(CANCEL, &QPushButton::clicked, this, [this] {
    ui::progress().setCancelFlag(0);
    requestClose(CloseReason::Code);
  });
  // Ties each range tick box to its place in choice_. The pairs must agree with the order of the
  // boxes in applyChoice(), or a click would change one range and show another.
  const std::array<std::pair<QCheckBox*, RangeBox>, 8> rangeBoxes{{{B_P1_1, kProofRange},
                                                                   {B_P11_1, kFloorSymbolRange},
                                                                   {B_P12_1, kCalculationRange},
                                                                   {B_P13_1, kDivisionRange},
                                                                   {B_P14_1, kSignFloorRange},
                                                                   {B_P15_1, kExteriorRange},
                                                                   {B_P16[1], kStockRange},
                                                                   {B_P17_1, kExteriorDivisionRange}}};
  for (const auto& [box, kind] : rangeBoxes) {
    // The handler keeps its own copy, because the array ends with build().
    const RangeBox k = kind;
    connect(box, &QCheckBox::clicked, this, [this, k](bool on) {
      print::clickRange(choice_, k, on);
      applyChoice();
    });
  }
  // The empty entry takes position 0, so the table positions start at 1.
  B_P1_2->addItem(QString());
  for (const char* t : kProofTables) B_P1_2->addItem(QString::fromUtf8(t));
  // The SEQ numbers were meant for the table chosen before, so another choice empties them;
  // buildRow() turns blank ends into 1 and 9999.
  connect(B_P1_2, &QComboBox::activated, this, [this] {
    B_P1_3->clear();
    B_P1_4->clear();
  });
}

// Refills the two storey lists to suit the chosen element. Both are cleared first, so a selection
// in them is lost and the caller must set positions afterwards. With no element chosen they keep
// just the empty entry.
void Frm_Print::fillStoreys(QComboBox* element, QComboBox* from, QComboBox* to, bool exterior) {
  for (QComboBox* c : {from, to}) {
    c->clear();
    c->addItem(QString());
  }
  if (element->currentIndex() <= 0) return;
  const int n = storeyCount();
  // The position in the element list is used as the element's order number, which works because
  // fillLists() adds the names in that order after one empty entry. Exterior elements come from
  // another list, so they skip the lookup and use the vertical names.
  const bool horizontal = !exterior && env_.names.Bui_VHBySeq(static_cast<std::int16_t>(element->currentIndex())) != 0;
  // Horizontal elements get a name for each storey, the others one fewer: with four storeys the
  // lists offer four or three names. storeyDefaults() relies on the same counts. With no storeys
  // the loop doesn't run.
  for (int i = 0; i < (horizontal ? n : n - 1); ++i)
    for (QComboBox* c : {from, to}) c->addItem(horizontal ? storeyH_[i] : storeyV_[i]);
}

// Loads the lists from the project. Each list is cleared first, so a second call doesn't double
// the entries. Database errors pass to onLoad().
void Frm_Print::fillLists() {
  // The names must go in by order number starting at 1, with nothing skipped, since fillStoreys()
  // and the stored row both take the position for the order number.
  for (QComboBox* c : {B_P11_2[1], B_P11_2[2], B_P12_2[1], B_P12_2[2], B_P14_2[0], B_P14_2[1]}) {
    c->clear();
    c->addItem(QString());
    for (int order = 1; order <= env_.names.count(); ++order)
      c->addItem(QString::fromStdString(env_.names.Bui_NameBySeq(static_cast<std::int16_t>(order))));
  }
  // The code leads the text, as in "12:...", and exteriorCode() and restore() read it back from
  // the first two characters.
  const db::Rows exteriorRows = ctx_.project.query("SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード");
  for (QComboBox* c : B_P15_2) {
    c->clear();
    c->addItem(QString());
    for (const auto& row : exteriorRows)
      c->addItem(QString::fromStdString(db::asText(row[0]) + ":" + db::asText(row[1])));
  }
  const db::Rows divisions = ctx_.project.query(
      "SELECT 躯体区分コード, 躯体区分名称 FROM 物件概要３躯体区分 WHERE 選択区分 = 1 ORDER BY 躯体区分コード");
  for (QComboBox* c : {B_P13_2[1], B_P13_2[2], B_P17_2[0], B_P17_2[1]}) {
    c->clear();
    // Data 0 marks "no division"; validate() and buildRow() compare these data values and not the
    // positions.
    c->addItem(QString(), 0);
    for (const auto& row : divisions) {
      const int code = static_cast<int>(db::asInt(row[0]));
      // Code 999 is not offered, so neither end of a range can be set to it, and a range left open
      // ends at the last code offered.
      if (code == 999) continue;
      c->addItem(QString::fromStdString(db::asText(row[0]) + ":" + db::asText(row[1])), code);
    }
  }
  // The storey names must be reloaded before the fillStoreys() calls below, which copy from these
  // two lists.
  storeyV_.clear();
  storeyH_.clear();
  for (const auto& row : shell::lookups::readStoreys(ctx_.project)) {
    const QString v = QString::fromStdString(row.vertical());
    const QString h = QString::fromStdString(row.horizontalColumn());
    storeyV_.push_back(v);
    // A blank horizontal name is replaced by the vertical one and not skipped, so both lists stay
    // equally long and a position means the same storey in each.
    storeyH_.push_back(h.trimmed().isEmpty() ? v : h);
  }
  for (int i = 1; i <= 2; ++i) {
    fillStoreys(B_P11_2[i], B_P11_3[i], B_P11_4[i], false);
    fillStoreys(B_P12_2[i], B_P12_3[i], B_P12_4[i], false);
  }
  for (int i = 0; i < 2; ++i) fillStoreys(B_P15_2[i], B_P15_3[i], B_P15_4[i], true);
}

// Puts the stored settings back. Report and range ticks go into choice_ and reach the boxes when
// onLoad() calls chooseOutput(); the other values go straight into their controls. fillLists()
// must have run.
void Frm_Print::restore() {
  const db::Rows rows = ctx_.project.query("SELECT * FROM 印刷情報");
  // Set before the row is looked at, so the first pages are 1 even when nothing has been stored
  // yet.
  for (QLineEdit* e : {B_P11_5, B_P12_5, B_P14_3, B_P15_5}) e->setText(QStringLiteral("1"));
  // Without a stored row the date is printed in the first form, "9999.99.99".
  if (rows.empty()) {
    B_H1->setChecked(true);
    B_H2->setCurrentIndex(1);
  } else {
    const db::Rows::Row row = rows[0];
    // Reads a column as a number whatever its type: null gives 0 and text goes through atoi. Text
    // has to be handled because buildRow() writes the flags of reports 16 and 17 as "0" or "1".
    auto n = [&](const char* c) {
      const db::Value& v = row[c];
      if (db::isNull(v)) return 0;
      if (std::holds_alternative<std::string>(v)) return std::atoi(std::get<std::string>(v).c_str());
      return static_cast<int>(db::asInt(v));
    };
    // A stored 0 or null is shown as 1, because validate() refuses a first page below 1.
    auto page = [&](QLineEdit* e, const char* c) { e->setText(QString::number(n(c) == 0 ? 1 : n(c))); };
    B_H1->setChecked(n("日付有無") != 0);
    // Null gives the first form; other values are held within the four entries, so a stored 7
    // selects 3.
    B_H2->setCurrentIndex(db::isNull(row["日付タイプ"]) ? 1 : std::clamp(n("日付タイプ"), 0, 3));
    for (int i = 0; i < 10; ++i) Check3[i]->setChecked(n(kOptionColumns[i]) != 0);
    Check4->setChecked(n("歩掛印刷２") != 0);
    for (const ReportCode& r : reportCodes())
      choice_.ticked[static_cast<std::size_t>(r.code)] = n(std::string(r.flagColumn).c_str()) != 0;
    // Report 5 starts unticked whatever the row says, although buildRow() stores its flag like the
    // others.
    choice_.ticked[5] = false;
    // One number holds four ticks: 8 for the range, then 4, 2 and 1 for the choices below it. A
    // stored 13 (8 + 4 + 1) ticks the range, 大集計 and 階別. buildRow() packs the same bits.
    const int bits = n("予備数字８");
    choice_.rangeTicked[kStockRange] = bits & 8;
    B_P16[2]->setChecked(bits & 4);
    B_P16[3]->setChecked(bits & 2);
    B_P16[4]->setChecked(bits & 1);
    choice_.rangeTicked[kFloorSymbolRange] = n("階記号範囲") != 0;
    page(B_P11_5, "階記号Ｐ初期値");
    choice_.rangeTicked[kCalculationRange] = n("計算書範囲") != 0;
    page(B_P12_5, "計算書Ｐ初期値");
    // The element comes first, then its storey lists, then the storey positions. fillStoreys()
    // clears the lists, so positions set earlier would be lost.
    auto line = [&](QComboBox* e, QComboBox* f, QComboBox* t, const char* ec, const char* fc, const char* tc) {
      setPos(e, n(ec));
      fillStoreys(e, f, t, false);
      setPos(f, n(fc));
      setPos(t, n(tc));
    };
    line(B_P11_2[1], B_P11_3[1], B_P11_4[1], "階記号１部位", "階記号１階Ｓ", "階記号１階Ｅ");
    line(B_P11_2[2], B_P11_3[2], B_P11_4[2], "階記号２部位", "階記号２階Ｓ", "階記号２階Ｅ");
    line(B_P12_2[1], B_P12_3[1], B_P12_4[1], "計算書１部位", "計算書１階Ｓ", "計算書１階Ｅ");
    line(B_P12_2[2], B_P12_3[2], B_P12_4[2], "計算書２部位", "計算書２階Ｓ", "計算書２階Ｅ");
    choice_.rangeTicked[kProofRange] = n("プルーフリスト範囲") != 0;
    setPos(B_P1_2, n("プルーフリスト区分"));
    B_P1_3->setText(db::isNull(row["プルーフリストＳ"]) ? QString() : QString::number(n("プルーフリストＳ")));
    B_P1_4->setText(db::isNull(row["プルーフリストＥ"]) ? QString() : QString::number(n("プルーフリストＥ")));
    // Finds the division by its code, since the position depends on which divisions are selected
    // in the project. A code no longer offered falls back to the empty entry; findData() returns
    // -1 for it.
    auto byData = [](QComboBox* c, int data) {
      c->setCurrentIndex(0);
      const int i = c->findData(data);
      if (i > 0) c->setCurrentIndex(i);
    };
    choice_.rangeTicked[kDivisionRange] = n("躯体区分範囲") != 0;
    byData(B_P13_2[1], n("躯体区分Ｓ"));
    byData(B_P13_2[2], n("躯体区分Ｅ"));
    choice_.rangeTicked[kSignFloorRange] = n("記号別階別範囲") != 0;
    setPos(B_P14_2[0], n("記号別階別１部位"));
    setPos(B_P14_2[1], n("記号別階別２部位"));
    page(B_P14_3, "記号別階別Ｐ初期値");
    choice_.rangeTicked[kExteriorRange] = n("外構計算書範囲") != 0;
    page(B_P15_5, "外構計算書Ｐ初期値");
    const char* exCols[2][3] = {{"外構計算書１部位", "外構計算書１階Ｓ", "外構計算書１階Ｅ"},
                                {"外構計算書２部位", "外構計算書２階Ｓ", "外構計算書２階Ｅ"}};
    for (int i = 0; i < 2; ++i) {
      QComboBox* e = B_P15_2[i];
      e->setCurrentIndex(0);
      // The stored value is a code, so the entry is found by its first two digits: 5 matches
      // "05:...". The search starts after the empty entry, takes the first match, and leaves the
      // empty entry chosen if there is none.
      for (int k = 1; k < e->count(); ++k) {
        const QString t = e->itemText(k);
        if (t.size() >= 2 && t.at(0).isDigit() && t.at(1).isDigit() && t.left(2).toInt() == n(exCols[i][0])) {
          e->setCurrentIndex(k);
          break;
        }
      }
      fillStoreys(e, B_P15_3[i], B_P15_4[i], true);
      setPos(B_P15_3[i], n(exCols[i][1]));
      setPos(B_P15_4[i], n(exCols[i][2]));
    }
    choice_.rangeTicked[kExteriorDivisionRange] = n("外構躯体区分範囲") != 0;
    byData(B_P17_2[0], n("外構躯体区分Ｓ"));
    byData(B_P17_2[1], n("外構躯体区分Ｅ"));
  }
  // The dialog offers today's date; the year, month and day in the stored row are not read back.
  // May is shown as " 5", and blank() and numberOf() trim that space.
  const QDate today = QDate::currentDate();
  B_H3->setText(QString::number(today.year()));
  B_H4->setText(QString::number(today.month()).rightJustified(2, ' '));
  B_H5->setText(QString::number(today.day()).rightJustified(2, ' '));
}

// Returns false after showing the error if the lists or the stored row can't be read.
bool Frm_Print::onLoad() {
  try {
    fillLists();
    restore();
    // A try of its own, so that a failure to read the unit doesn't stop the dialog from opening.
    try {
      const db::Rows u = ctx_.project.query("SELECT 鉄筋集計単位 FROM 計算情報");
      if (!u.empty()) env_.state.rebarTotalUnit = static_cast<int>(db::asInt(u[0][0]));
    } catch (const std::exception&) {
      // the previous unit stays
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  // The dialog starts with the screen as output. chooseOutput() ends in applyChoice(), which is
  // what brings the ticks restored into choice_ onto the boxes, so it has to come after restore().
  B_I2->setChecked(true);
  chooseOutput(1);
  B_I3->setEnabled(env_.excelOffered);
  return true;
}

void Frm_Print::onUnload() {
  ctx_.locks.Haita_Clear(38);
  ctx_.buttons("ZZ", 0);
}

// Makes the boxes show choice_. It has to follow each change of choice_, since validate() and
// buildRow() read the boxes and not choice_.
void Frm_Print::applyChoice() {
  // While this is set, clickReport() returns at once, so a box set here can't feed back into the
  // rules.
  applying_ = true;
  for (int c = 0; c < kReportCount; ++c) {
    B_P[c]->setChecked(choice_.ticked[static_cast<std::size_t>(c)]);
    B_P[c]->setEnabled(choice_.enabled[static_cast<std::size_t>(c)]);
  }
  // Indexed by RangeBox value, so the order must be that of the enumeration.
  const std::array<QCheckBox*, kRangeBoxCount> boxes{B_P1_1, B_P11_1, B_P12_1, B_P13_1, B_P14_1, B_P15_1, B_P16[1], B_P17_1};
  for (int b = 0; b < kRangeBoxCount; ++b) {
    boxes[b]->setChecked(choice_.rangeTicked[b]);
    boxes[b]->setEnabled(choice_.rangeEnabled[b]);
  }
  applying_ = false;
  enableGroups();
}

// Enables or greys the controls inside the groups. The date group follows its own tick box; the
// ranges follow choice_.groupEnabled, so the rules decide and not the tick alone.
void Frm_Print::enableGroups() {
  // A group's labels stand in the frame of its own tick box, and grey with its controls.
  const auto labels = [](QWidget* frame, bool enabled) {
    for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) l->setEnabled(enabled);
  };
  const bool date = B_H1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{B_H2, B_H3, B_H4, B_H5}) w->setEnabled(date);
  labels(B_H1->parentWidget(), date);
  // The stock-length range is not listed because its frame holds tick boxes and no labels.
  for (const auto& [b, box] : std::initializer_list<std::pair<RangeBox, QCheckBox*>>{{kProofRange, B_P1_1},
                                                                                      {kFloorSymbolRange, B_P11_1},
                                                                                      {kCalculationRange, B_P12_1},
                                                                                      {kDivisionRange, B_P13_1},
                                                                                      {kSignFloorRange, B_P14_1},
                                                                                      {kExteriorRange, B_P15_1},
                                                                                      {kExteriorDivisionRange, B_P17_1}})
    labels(box->parentWidget(), choice_.groupEnabled[b]);
  // The range's own tick box is left out of these lists; applyChoice() sets it from rangeEnabled,
  // so it can stay usable while its group is grey.
  auto group = [&](RangeBox b, std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) w->setEnabled(choice_.groupEnabled[b]);
  };
  group(kProofRange, {B_P1_2, B_P1_3, B_P1_4});
  group(kFloorSymbolRange, {B_P11_2[1], B_P11_2[2], B_P11_3[1], B_P11_3[2], B_P11_4[1], B_P11_4[2], B_P11_5});
  group(kCalculationRange, {B_P12_2[1], B_P12_2[2], B_P12_3[1], B_P12_3[2], B_P12_4[1], B_P12_4[2], B_P12_5});
  group(kDivisionRange, {B_P13_2[1], B_P13_2[2]});
  group(kSignFloorRange, {B_P14_2[0], B_P14_2[1], B_P14_3});
  group(kExteriorRange, {B_P15_2[0], B_P15_2[1], B_P15_3[0], B_P15_3[1], B_P15_4[0], B_P15_4[1], B_P15_5});
  group(kStockRange, {B_P16[2], B_P16[3], B_P16[4]});
  group(kExteriorDivisionRange, {B_P17_2[0], B_P17_2[1]});
}

void Frm_Print::clickReport(int code, bool ticked) {
  if (applying_) return;
  // The qualifier is needed: inside the class the plain name finds this member and not the rule
  // function.
  print::clickReport(choice_, code, ticked);
  applyChoice();
}

// Sets the three buttons itself because onLoad() calls it without a click. The rules are told
// whether Excel is chosen, as that can change which reports are open, and the outcome is then
// shown.
void Frm_Print::chooseOutput(int option) {
  B_I1->setChecked(option == 0);
  B_I2->setChecked(option == 1);
  B_I3->setChecked(option == 2);
  chooseExcel(choice_, option == 2);
  applyChoice();
}

void Frm_Print::selectAll() {
  print::selectAll(choice_);
  applyChoice();
}

void Frm_Print::clearAll() {
  print::clearAll(choice_);
  applyChoice();
}

// Shows the message and takes the user to the control at fault. It returns false, so a check can
// return its result directly. A negative tab leaves the current page in front.
bool Frm_Print::refuse(const QString& text, QWidget* focus, int tab) {
  if (tab >= 0) SSTab1->setCurrentIndex(tab);
  ui::messages().show({kPrintTitle, text, ui::Icon::Critical});
  // A disabled control can't take the focus, so it is enabled first.
  focus->setEnabled(true);
  focus->setFocus();
  return false;
}

// Checks the controls in turn and stops at the first one refused. It changes no settings, so
// confirm() can give up with nothing stored.
bool Frm_Print::validate() {
  if (B_H1->isChecked()) {
    if (B_H2->currentIndex() <= 0) return refuse(QStringLiteral("日付タイプを入力してください。"), B_H2);
    if (blank(B_H3)) return refuse(QStringLiteral("年を正しく入力してください。"), B_H3);
    if (blank(B_H4)) return refuse(QStringLiteral("月を正しく入力してください。"), B_H4);
    if (blank(B_H5)) return refuse(QStringLiteral("日を正しく入力してください。"), B_H5);
  }
  // the six checks of a range with two storey lines, a first page and two elements
  auto ranged = [&](const QString& name, QComboBox* e1, QComboBox* e2, QComboBox* f1, QComboBox* t1, QComboBox* f2,
                    QComboBox* t2, QLineEdit* first, const QString& elementWord, int tab) {
    const QString storeys = name + QStringLiteral("の階の設定が不正です。");
    // Both ends of a storey range are set or neither is. Neither is allowed, because buildRow()
    // then takes the whole range.
    if ((listPos(f1) > 0) != (listPos(t1) > 0)) return refuse(storeys, f1, tab);
    if ((listPos(f2) > 0) != (listPos(t2) > 0)) return refuse(storeys, f2, tab);
    // Positions are compared: 3 to 2 is refused, while 2 to 2 is one storey and passes.
    if (listPos(t1) < listPos(f1)) return refuse(storeys, f1, tab);
    if (listPos(t2) < listPos(f2)) return refuse(storeys, f2, tab);
    // A blank box reads as 0 and is refused here. The 1 that buildRow() puts for a blank page is
    // for ranges that aren't checked.
    if (numberOf(first) <= 0) return refuse(name + QStringLiteral("の頁初期値の設定が不正です。"), first, tab);
    const QString a = e1->currentText().trimmed();
    // The second line may be used only after the first: an empty first element, or "**", with a
    // second one chosen is refused.
    if ((a.isEmpty() || a == QStringLiteral("**")) && !e2->currentText().trimmed().isEmpty())
      return refuse(name + QStringLiteral("の") + elementWord + QStringLiteral("の設定が不正です。"), e1, tab);
    return true;
  };
  // The range matters only if its report is printed, so both ticks are needed; a wrong range of an
  // unticked report doesn't hold up the others.
  if (B_P11_1->isChecked() && B_P[18]->isChecked() &&
      !ranged(QStringLiteral("階記号別集計表"), B_P11_2[1], B_P11_2[2], B_P11_3[1], B_P11_4[1], B_P11_3[2], B_P11_4[2],
              B_P11_5, QStringLiteral("部位"), 0))
    return false;
  if (B_P12_1->isChecked() && B_P[19]->isChecked() &&
      !ranged(QStringLiteral("計算書"), B_P12_2[1], B_P12_2[2], B_P12_3[1], B_P12_4[1], B_P12_3[2], B_P12_4[2], B_P12_5,
              QStringLiteral("部位"), 0))
    return false;
  // Compares codes, not positions. Both ends empty passes, and 5 to 5 passes; one end alone or 10
  // to 5 is refused.
  auto divisions = [&](QComboBox* a, QComboBox* b, const QString& text, int tab) {
    const int s = itemData(a), e = itemData(b);
    if ((s > 0 && e == 0) || (s == 0 && e > 0) || e < s) return refuse(text, a, tab);
    return true;
  };
  // Checked whichever reports are ticked, unlike the exterior divisions below, which need report
  // 36 or 37.
  if (B_P13_1->isChecked() && !divisions(B_P13_2[1], B_P13_2[2], QStringLiteral("躯体区分の範囲の設定が不正です。"), 0))
    return false;
  if (B_P14_1->isChecked() && B_P[31]->isChecked()) {
    if (numberOf(B_P14_3) < 1)
      return refuse(QStringLiteral("記号別階別集計表の頁初期値の設定が不正です。"), B_P14_3, 0);
    const QString a = B_P14_2[0]->currentText().trimmed();
    if ((a.isEmpty() || a == QStringLiteral("**")) && !B_P14_2[1]->currentText().trimmed().isEmpty())
      return refuse(QStringLiteral("記号別階別集計表の部位の設定が不正です。"), B_P14_2[0], 0);
  }
  if (B_P15_1->isChecked() && B_P[37]->isChecked() &&
      !ranged(QStringLiteral("外構計算書"), B_P15_2[0], B_P15_2[1], B_P15_3[0], B_P15_4[0], B_P15_3[1], B_P15_4[1],
              B_P15_5, QStringLiteral("外構"), 1))
    return false;
  if ((B_P[36]->isChecked() || B_P[37]->isChecked()) && B_P17_1->isChecked() &&
      !divisions(B_P17_2[0], B_P17_2[1], QStringLiteral("外構躯体区分の範囲の設定が不正です。"), 1))
    return false;
  return true;
}

// Works out the storey range to store. An element with neither storey chosen means the full range;
// otherwise the chosen positions are returned as they are, which includes the case of no element.
void Frm_Print::storeyDefaults(QComboBox* element, QComboBox* from, QComboBox* to, bool exterior, int& first,
                               int& last) {
  const int n = storeyCount();
  if (!element->currentText().isEmpty() && listPos(from) == 0 && listPos(to) == 0) {
    const bool horizontal =
        !exterior && env_.names.Bui_VHBySeq(static_cast<std::int16_t>(element->currentIndex())) != 0;
    // The ends must match the names fillStoreys() offered: four storeys give 1 to 4 for a
    // horizontal element and 1 to 3 for another. A single storey leaves the other kind with no
    // names, hence 0 to 0.
    if (horizontal) {
      first = n > 0 ? 1 : 0;
      last = n;
    } else {
      first = n > 1 ? 1 : 0;
      last = n > 1 ? n - 1 : 0;
    }
  } else {
    first = listPos(from);
    last = listPos(to);
  }
}

// Collects the row for 印刷情報. It also writes the ranges it fills in back into the controls, so the
// dialog shows what was stored. It expects validate() to have passed.
ColumnValues Frm_Print::buildRow() {
  ColumnValues row;
  auto put = [&](const char* c, int v) { row.emplace_back(c, db::val(v)); };
  auto page = [](const QLineEdit* e) { return blank(e) ? 1 : numberOf(e); };
  // The key is the constant 1, so the settings are one row for the project.
  put("キー", 1);
  put("日付有無", B_H1->isChecked());
  put("日付タイプ", std::max(0, B_H2->currentIndex()));
  put("日付年", blank(B_H3) ? 0 : numberOf(B_H3));
  put("日付月", blank(B_H4) ? 0 : numberOf(B_H4));
  put("日付日", blank(B_H5) ? 0 : numberOf(B_H5));
  for (const ReportCode& r : reportCodes()) {
    const bool on = B_P[r.code]->isChecked();
    // These two flags are written as text and the rest as numbers; restore() reads both kinds.
    if (r.code == 16 || r.code == 17)
      row.emplace_back(std::string(r.flagColumn), db::Value(std::string(on ? "1" : "0")));
    else
      row.emplace_back(std::string(r.flagColumn), db::val(on ? 1 : 0));
  }
  for (int i = 0; i < 10; ++i) put(kOptionColumns[i], Check3[i]->isChecked());
  put("歩掛印刷２", Check4->isChecked());
  put("予備数字８", (B_P16[1]->isChecked() ? 8 : 0) | (B_P16[2]->isChecked() ? 4 : 0) |
                       (B_P16[3]->isChecked() ? 2 : 0) | (B_P16[4]->isChecked() ? 1 : 0));
  // Builds the column names from the prefix: "階記号" with "１" and "部位" gives "階記号１部位". The digits
  // are full-width because the names restore() reads have them so.
  auto ranges = [&](QCheckBox* box, std::array<QComboBox*, 3>& e, std::array<QComboBox*, 3>& f,
                    std::array<QComboBox*, 3>& t, QLineEdit* first, const char* prefix) {
    const std::string p = prefix;
    put((p + "範囲").c_str(), box->isChecked());
    for (int i = 1; i <= 2; ++i) {
      int s = listPos(f[i]), l = listPos(t[i]);
      // An open range is widened only while its box is ticked; otherwise the positions are stored
      // as they stand.
      if (box->isChecked()) storeyDefaults(e[i], f[i], t[i], false, s, l);
      const std::string n = i == 1 ? "１" : "２";
      put((p + n + "部位").c_str(), listPos(e[i]));
      put((p + n + "階Ｓ").c_str(), s);
      put((p + n + "階Ｅ").c_str(), l);
      // Puts the widened range into the lists. With no storeys the first end goes back to the
      // empty entry.
      setPos(f[i], storeyCount() == 0 ? 0 : s);
      setPos(t[i], l);
    }
    put((p + "Ｐ初期値").c_str(), page(first));
  };
  ranges(B_P11_1, B_P11_2, B_P11_3, B_P11_4, B_P11_5, "階記号");
  ranges(B_P12_1, B_P12_2, B_P12_3, B_P12_4, B_P12_5, "計算書");
  auto divisionRange = [&](QCheckBox* box, QComboBox* a, QComboBox* b, const char* rc, const char* sc, const char* ec) {
    int s = itemData(a), e = itemData(b);
    // A ticked range with both ends empty runs from the first division offered to the last: codes
    // 1, 3 and 7 give 1 to 7. Entry 0 is the empty one, so the first code is at 1, and a count
    // below 2 means there are no divisions.
    if (box->isChecked() && a->currentIndex() <= 0 && b->currentIndex() <= 0) {
      if (a->count() < 2) {
        s = e = 0;
      } else {
        s = a->itemData(1).toInt();
        e = b->itemData(b->count() - 1).toInt();
      }
    }
    put(rc, box->isChecked());
    put(sc, s);
    put(ec, e);
  };
  divisionRange(B_P13_1, B_P13_2[1], B_P13_2[2], "躯体区分範囲", "躯体区分Ｓ", "躯体区分Ｅ");
  put("記号別階別範囲", B_P14_1->isChecked());
  put("記号別階別１部位", listPos(B_P14_2[0]));
  put("記号別階別２部位", listPos(B_P14_2[1]));
  put("記号別階別Ｐ初期値", page(B_P14_3));
  put("外構計算書範囲", B_P15_1->isChecked());
  for (int i = 0; i < 2; ++i) {
    int s = listPos(B_P15_3[i]), l = listPos(B_P15_4[i]);
    if (B_P15_1->isChecked()) storeyDefaults(B_P15_2[i], B_P15_3[i], B_P15_4[i], true, s, l);
    const std::string n = i == 0 ? "１" : "２";
    put(("外構計算書" + n + "階Ｓ").c_str(), s);
    put(("外構計算書" + n + "階Ｅ").c_str(), l);
    // Stored as a code, whereas the body's elements are stored by position; restore() looks for it
    // in the same way.
    put(("外構計算書" + n + "部位").c_str(), exteriorCode(B_P15_2[i]));
    setPos(B_P15_3[i], storeyCount() == 0 ? 0 : s);
    setPos(B_P15_4[i], l);
  }
  put("外構計算書Ｐ初期値", page(B_P15_5));
  divisionRange(B_P17_1, B_P17_2[0], B_P17_2[1], "外構躯体区分範囲", "外構躯体区分Ｓ", "外構躯体区分Ｅ");
  put("プルーフリスト範囲", B_P1_1->isChecked());
  put("プルーフリスト区分", listPos(B_P1_2));
  const QString ps = B_P1_3->text().trimmed(), pe = B_P1_4->text().trimmed();
  // Blank or "0" opens the range: the start becomes 1 and the end 9999. The boxes are then filled
  // with the numbers stored.
  const int proofS = !ps.isEmpty() && ps > QStringLiteral("0") ? ps.toInt() : 1;
  const int proofE = !pe.isEmpty() && pe > QStringLiteral("0") ? pe.toInt() : 9999;
  put("プルーフリストＳ", proofS);
  put("プルーフリストＥ", proofE);
  B_P1_3->setText(QString::number(proofS));
  B_P1_4->setText(QString::number(proofE));
  return row;
}

namespace {

// The busy pointer while a run prepares and makes its reports (a message box shows the ordinary one).
struct WaitPointer {
  // Qt keeps override cursors on a stack, so the call here needs one matching restore. Leaving it
  // to the destructor covers the early return in the Excel branch and exceptions too.
  WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
  // A copy would restore the pointer a second time.
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

// Handles both "Ｏ Ｋ" (0) and "一式印刷" (1): checks, stores the settings, fills PrintState, then
// starts Excel or the run.
void Frm_Print::confirm(int index) {
  if (!validate()) return;
  try {
    // Stored before anything starts. If it fails, the error is shown, PrintState keeps its former
    // values and nothing is printed.
    storePrintSettings(ctx_.project, buildRow());
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  PrintState& s = env_.state;
  if (OpPageNo1->isChecked()) s.pageNumberPosition = 1;
  if (OpPageNo2->isChecked()) s.pageNumberPosition = 2;
  if (OpPageNo3->isChecked()) s.pageNumberPosition = 3;
  s.fileNamePrint = Check3[3]->isChecked() ? 255 : 0;
  s.ruledLines = Check3[4]->isChecked() ? 255 : 0;
  if (index == 1) {
    s.batch = 1;
    std::array<bool, kReportCount> ticked{};
    for (int c = 0; c < kReportCount; ++c) ticked[static_cast<std::size_t>(c)] = B_P[c]->isChecked();
    // A result of 1 from the order dialog ends here with no output; the settings have already been
    // stored by then.
    if (printOrderDialog(s, ticked) == 1) return;
  } else {
    s.batch = 0;
  }
  // Excel has its own start function and returns before s.output is set, so that field keeps its
  // earlier value on this path.
  if (B_I3->isChecked()) {
    const WaitPointer wait;
    // The dialog is disabled during the work so that a second click can't start another run.
    setEnabled(false);
    if (env_.startExcel) env_.startExcel(s);
    setEnabled(true);
    return;
  }
  if (B_I1->isChecked()) {
    s.output = OutputKind::Printer;
    // The printer setup comes first, and false from it cancels the printing. Without a setup
    // function the run goes ahead.
    if (env_.printerSetup && !env_.printerSetup(this)) return;
  } else {
    s.output = OutputKind::Screen;
  }
  // Set after the printer setup, so that dialog is used with the ordinary pointer.
  const WaitPointer wait;
  setEnabled(false);
  if (env_.startRun) env_.startRun(s);
  // The batch viewer still open beside the frame (the switch mode) keeps the dialog disabled
  // until it closes.
  if (!(ctx_.isSwitchMode() && s.output == OutputKind::Screen && s.batchViewerOpen)) setEnabled(true);
}

}  // namespace estimator::output::print::screens
