/*
 * Defines the wall pages of the standards editor: choice pages given as data, and page classes
 * with their own boxes for joints, bar groups, reinforcing bars and the width stop. The classes
 * read columns of the one edited row in loadPage() and queue them on a StandardsSave in
 * savePage(), which leaves the commit to its caller. The bar groups and diameter lists a load
 * keeps in members are what the pickers, checks and saves work from, so loadPage() has to come
 * first. Some saves turn a non-numeric text into 0 or throw on it, so checkPage() belongs before
 * savePage().
 */
#include "estimator/standards/wall/screens/wall_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "estimator/standards/screens/and_length_picker.h"
#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::wall::screens {

using standards::screens::ChoicePageDef;
using standards::screens::decimal;
using standards::screens::editionForm;
using standards::screens::setBoxesEnabled;
using standards::screens::fillGrades;
using standards::screens::gradeCode;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
// Loading and saving share these column names. A name that differed between the two would not show
// up as an error on reading, since StandardsValues gives "" for a column that was not read.
constexpr const char* kJoints = "継手箇所1";
constexpr const char* kWidthStopDiameter = "巾止径";
constexpr const char* kWidthStopPitch = "巾止ピッチ";



// Wall option pairs: 0 the first, anything else the second.
standards::screens::ChoiceGroup pair(const char* frame, const char* column, const char* first, const char* second) {
  // The values {0, 1} are what is stored for the two options, and the last 1 is the index of the
  // option taken for any other stored value. Groups written out without that last number have no
  // such fallback.
  return {frame, column, {first, second}, {0, 1}, 1};
}
standards::screens::ChoiceGroup framed(standards::screens::ChoiceGroup group, int frameNumber) {
  group.frameNumber = frameNumber;
  return group;
}
}  // namespace

// ---- choice pages ------------------------------------------------------------------------------

const ChoicePageDef& mainBarPage() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for as long as a page uses it. The other definition functions here work the same way.
  static const ChoicePageDef def{"Frm_KBK_M3", "Frm_KBM_M3", "壁基準 縦主筋計算設定", "壁基準 縦主筋計算設定", kWallTable,
                                 {pair(nullptr, "縦主筋計算タイプ", "壁高+定着+継手", "階高+定着+継手")}};
  return def;
}

const ChoicePageDef& openingAnchoragePage() {
  // The groups stand in the order ordinary wall vertical and horizontal, then bearing wall
  // vertical and horizontal. Their frame numbers 2, 5, 4, 6 do not follow that order; together
  // with 1 and 3 of the two wall entries at the end they use 1 to 6 once each, so take the number
  // from the frame and not from the position.
  static const ChoicePageDef def{"Frm_KBK_M4", "Frm_KBM_M4", "壁基準 開口補強筋定着計算設定", "壁基準 開口補強筋定着計算設定",
                                 kWallTable,
                                 {framed(pair("縦筋", "普通開口縦タイプ", "開口高より定着", "壁高より定着"), 2),
                                  framed(pair("横筋", "普通開口横タイプ", "開口巾より定着", "壁巾より定着"), 5),
                                  framed(pair("縦筋", "耐力開口縦タイプ", "開口高より定着", "壁高より定着"), 4),
                                  framed(pair("横筋", "耐力開口横タイプ", "開口巾より定着", "壁巾より定着"), 6)},
                                 false,
                                 {{"普通壁", 1, 0, 0, 2}, {"耐力壁", 3, 2, 2, 2}}};
  return def;
}

const ChoicePageDef& barCountPage() {
  static const ChoicePageDef def{"Frm_KBK_M8", "Frm_KBM_M8", "壁基準 鉄筋本数割付範囲", "壁基準 鉄筋本数割付範囲", kWallTable,
                                 {pair("割付範囲", "本数割付タイプ", "スパン長", "スパン長 - 0.05m"),
                                  // A count rule of no option chooses none and stays as stored.
                                  {"本数算出", "本数算出タイプ", {"切り上げ＋１本", "切り上げ"}, {0, 1}}}};
  return def;
}

const ChoicePageDef& openingRevealPage() {
  // Three options, stored as 0, 1 and 2, are more than pair() can hold, so the group is written
  // out, and without a fallback option.
  static const ChoicePageDef def{"Frm_KBK_M10", "Frm_KBM_M10", "壁基準　開口部見込型枠計測", "壁基準　開口部見込型枠計測",
                                 kWallTable,
                                 {{nullptr, "開口部型枠計測", {"計測しない", "壁と接する部分にのみ計測する", "無条件で四辺計測する"}, {0, 1, 2}}}};
  return def;
}

const ChoicePageDef& endFormworkPage() {
  static const ChoicePageDef def{"Frm_KBK_M12", "Frm_KBM_M12", "壁基準 小口型枠計測", "壁基準 小口型枠計測", kWallTable,
                                 {pair(nullptr, "小口型枠計測", "概要６の接続部面積で減する", "壁厚200㎜以上で減する")}};
  return def;
}

// ---- joint rule --------------------------------------------------------------------------------

WallJointRulePage::WallJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_KBK_M1", "Frm_KBM_M1"), QStringLiteral("壁基準 鉄筋継手規則"), std::move(host), parent) {
  Text1 = numberBox(QStringLiteral("Text1"), QStringLiteral("0.0"), 4);
  body()->addSpacing(12);
  body()->addLayout(pageRow({pageLabel(this, "Label1", "縦筋は各階に"), Text1, pageLabel(this, "Label2", "か所の継手があるものとみなす。")}));
}

void WallJointRulePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  // Throws StandardsError when the row is missing, before the box is touched.
  const StandardsValues v = readStandards(db, target, kWallTable, {kJoints});
  // A Null count opens empty and must be given before the page closes.
  Text1->setFormattedText(QString::fromStdString(v.text(kJoints)));
}

// Accepts 0 to 9.9. An empty, non-numeric or negative text gets the first message and a number
// above 9.9 the second: "-1" stops at the first test, "10" passes it and stops at the next. The
// refusal carries the box it is about.
std::optional<WallJointRulePage::Refusal> WallJointRulePage::checkPage() {
  const auto n = pageNumber(Text1);
  if (!n || *n < platform::numeric::Currency{}) return Refusal{QStringLiteral("個所入力が不正です"), Text1};
  if (*n > decimal("9.9")) return Refusal{QStringLiteral("個所入力エラー"), Text1};
  return std::nullopt;
}

void WallJointRulePage::savePage(StandardsSave& save) {
  // StandardsSave::number() writes 0 for a text that is not numeric, so without checkPage() an
  // empty box would be stored as a count of 0.
  save.number(kWallTable, kJoints, Text1->formattedText().toStdString());
}

// ---- bar settings ------------------------------------------------------------------------------

WallBarSettingsPage::WallBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_KBK_M2", "Frm_KBM_M2"), QStringLiteral("壁基準 鉄筋設定"), std::move(host), parent) {
  // Each field's index is also the index into groups_ and wallGroup(), and the lambda captures it
  // by value so that every field opens the picker for its own group.
  for (int i = 0; i < kWallGroupCount; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 72, [this, i] { pickGroup(i); });

  // Two rows of walls over nine columns: main bars, opening bars, corner bars, slit bars.
  auto* grid = new QGridLayout;
  const char* heads[] = {"主  筋", "開口補強筋定着", "補  強  筋", "スリット補強筋"};
  // First grid column and width of each heading. Column 0 is left to the wall names, so the
  // headings cover columns 1-2, 3-5, 6-7 and 8-9 and have to match the nine sub-headings below.
  const int spans[][2] = {{1, 2}, {3, 3}, {6, 2}, {8, 2}};
  for (int h = 0; h < 4; ++h)
    grid->addWidget(pageLabel(this, "", heads[h]), 0, spans[h][0], 1, spans[h][1], Qt::AlignCenter);
  const char* subs[] = {"定着", "継手", "縦筋", "横筋", "斜筋", "定着", "継手", "定着", "継手"};
  for (int c = 0; c < 9; ++c) grid->addWidget(pageLabel(this, "", subs[c]), 1, c + 1, Qt::AlignCenter);
  const char* walls[] = {"普通壁", "耐力壁"};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(pageLabel(this, "", walls[r]), r + 2, 0);
    // Fields run row by row: the second wall's 横筋 has r = 1 and c = 3 and is field 12. wallGroup()
    // has to list its groups in this order, nine for the ordinary wall and then nine for the
    // bearing wall, or a field would stand under the wrong heading.
    for (int c = 0; c < 9; ++c) grid->addWidget(Text1[static_cast<std::size_t>(r * 9 + c)], r + 2, c + 1);
  }
  grid->setColumnStretch(10, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({Text1.begin(), Text1.end()});
}

// Gathers the four columns of every group first, so that the whole page comes from one read of the
// row, and then cuts the result into groups by their stems. The group in groups_ is what gets
// edited and saved; the field just shows its text.
void WallBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < kWallGroupCount; ++i)
    for (std::string& c : groupColumns(wallGroup(i).stem)) columns.push_back(std::move(c));
  const StandardsValues v = readStandards(db, target, kWallTable, columns);
  for (int i = 0; i < kWallGroupCount; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = readGroup(v, wallGroup(i).stem);
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(wallBarText(g)));
  }
  // Kept for pickGroup(), which hands it to the picker setup each time a field is opened, so the
  // database is not read again then.
  summed_ = summedAnchorages(db);
}

// Opens the picker on a copy of the state in groups_ as seen on the page, and replaces the whole
// group when one is chosen. A picker left without a choice changes neither the group nor its text.
// Nothing reaches the database until savePage().
void WallBarSettingsPage::pickGroup(int index) {
  auto& g = groups_.at(static_cast<std::size_t>(index));
  const auto setup = standards::screens::oneEndSetup(target().isMaster(), summed_);
  if (const auto chosen = standards::screens::pickType(setup, g, QString::fromUtf8(wallGroup(index).caption), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(wallBarText(g)));
  }
  // Outside the test for a choice on purpose of flow: in the master edition the field gets the
  // focus back after a cancelled picker too.
  if (target().isMaster()) Text1[static_cast<std::size_t>(index)]->setFocus();
}

// Writes every group, edited or not. Opening and saving a page can therefore change stored values:
// saveGroup() turns a Null type into 0 and a non-numeric multiple or length into 0.
void WallBarSettingsPage::savePage(StandardsSave& save) {
  for (int i = 0; i < kWallGroupCount; ++i) saveGroup(save, kWallTable, wallGroup(i).stem, groups_[static_cast<std::size_t>(i)]);
}

// ---- wall-type structure bars ------------------------------------------------------------------

namespace {
// Stems of the two groups' column names, in field order. typeColumn(0, "径倍") gives "かんざし定着径倍".
// Index 0 is the group that also has the two かつ columns, which the load, the picker and the save
// rely on.
constexpr const char* kTypeStems[2] = {"かんざし定着", "縦補強最下定着"};
constexpr const char* kTypeCaptions[2] = {"かんざし筋 定着", "縦補強筋最下 定着"};
std::string typeColumn(int i, const char* part) { return std::string(kTypeStems[i]) + part; }
}  // namespace

WallTypeBarsPage::WallTypeBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_KBK_M9", "Frm_KBM_M9"), QStringLiteral("壁基準 壁式鉄筋設定"), std::move(host), parent) {
  for (int i = 0; i < 2; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 120, [this, i] { pickGroup(i); });
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(this, "Label1", "かんざし筋定着"), 0, 0);
  grid->addWidget(Text1[0], 0, 1);
  grid->addWidget(pageLabel(this, "Label2", "縦補強筋最下定着"), 1, 0);
  grid->addWidget(Text1[1], 1, 1);
  grid->setColumnStretch(2, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({Text1[0], Text1[1]});
}

// Reads ten columns: four for each of the two groups, and the second frame's multiple and length
// for group 0.
void WallTypeBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < 2; ++i)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(typeColumn(i, part));
  columns.push_back(typeColumn(0, "かつ径倍"));
  columns.push_back(typeColumn(0, "かつ長さ"));
  // A missing row fails the load as on every page: the edits could not be written.
  const StandardsValues v = readStandards(db, target, kWallTable, columns);
  for (int i = 0; i < 2; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    // Assigning a new TypeGroup also empties andMultiple and andLength, so values from an earlier
    // load do not linger; group 0 then gets its own back from the row.
    g = TypeGroup{v.text(typeColumn(i, "タイプ")), v.text(typeColumn(i, "記号")), v.text(typeColumn(i, "径倍")),
                  v.text(typeColumn(i, "長さ"))};
    if (i == 0) {
      g.andMultiple = v.text(typeColumn(0, "かつ径倍"));
      g.andLength = v.text(typeColumn(0, "かつ長さ"));
    }
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(wallTypeText(g)));
  }
}

void WallTypeBarsPage::pickGroup(int index) {
  auto& g = groups_.at(static_cast<std::size_t>(index));
  if (const auto chosen =
          standards::screens::pickAndLength(target().isMaster(), index, g, QString::fromUtf8(kTypeCaptions[index]), this)) {
    g = *chosen;
    // Group 1 has no columns for the second frame's values, so they are dropped here instead of
    // being held in a group that cannot save them.
    if (index == 1) g.andMultiple = g.andLength = std::string();
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(wallTypeText(g)));
  }
  if (target().isMaster()) Text1[static_cast<std::size_t>(index)]->setFocus();
}

void WallTypeBarsPage::savePage(StandardsSave& save) {
  // An empty value stays empty (Null) rather than becoming 0: the picker never leaves one empty
  // in the kind it gives back.
  const auto value = [&save](const std::string& column, const std::string& text) {
    if (text.empty())
      save.value(kWallTable, column, platform::db::Value{});
    else
      save.number(kWallTable, column, text);
  };
  for (int i = 0; i < 2; ++i) {
    const TypeGroup& g = groups_[static_cast<std::size_t>(i)];
    // An empty type goes through number() and becomes 0, unlike the multiples and lengths below,
    // which stay Null when empty.
    save.number(kWallTable, typeColumn(i, "タイプ"), g.type);
    // A picked rule has no symbol; one not picked keeps its own (a symbol rule keeps its S-digit).
    save.text(kWallTable, typeColumn(i, "記号"), g.symbol, 1);
    value(typeColumn(i, "径倍"), g.multiple);
    value(typeColumn(i, "長さ"), g.length);
  }
  // Written outside the loop because these two columns exist for the first group alone.
  value(typeColumn(0, "かつ径倍"), groups_[0].andMultiple);
  value(typeColumn(0, "かつ長さ"), groups_[0].andLength);
}

// ---- horizontal reinforcing bars (CRB) and floor connection bars ----------------------------------

namespace {
// Column names count from 1 while the code counts from 0: crbColumn(0, "径") is "CRB1径".
std::string crbColumn(int i, const char* part) { return "CRB" + std::to_string(i + 1) + part; }
constexpr const char* kFloorLength1 = "床補強長さ1";
constexpr const char* kFloorLength2 = "床補強長さ2";
constexpr const char* kFloorGrade = "床補強材種コード";
constexpr const char* kFloorDiameter = "床補強径";
constexpr const char* kFloorPitch = "床補強ピッチ";
// Suffixes of the three count columns. Their order is tied to the boxes: counts[0], [1] and [2]
// stand beside the labels ﾀﾞﾌﾞﾙ, ｼﾝｸﾞﾙ and ﾁﾄﾞﾘ in crbFrame().
constexpr const char* kCountParts[3] = {"W", "S", "T"};

// Makes a narrow box limited to two digits for a typed number, or a wider one without a digit
// limit for choosing a grade.
ui::ComboBox* listBox(QWidget* parent, const QString& name, bool editable) {
  auto* box = new ui::ComboBox(parent);
  box->setObjectName(name);
  if (editable) box->setDigitsOnly(2);
  box->setFixedWidth(editable ? 64 : 120);
  return box;
}
// The whole number a box writes; the save fails naming the box's column when it holds none.
platform::db::Value wholeOf(const QString& text, const std::string& column) {
  // The test comes first because storedWhole() alone would turn an empty text into 0. A text with
  // decimals passes it and is rounded half to even, so "12.5" gives 12. The exception leaves
  // savePage() while updates are still being collected, before anything of the save is written.
  const auto n = exactNumber(text.trimmed().toStdString());
  if (!n) throw StandardsError(column + ": 数値ではありません (" + text.toStdString() + ")");
  return platform::db::Value{storedWhole(text.trimmed().toStdString())};
}
}  // namespace

// Builds the frame of one CRB setting and stores its boxes and rules in crb_[i], which loadPage(),
// checkPage() and savePage() then use. The change handlers keep a reference to that element, so
// the elements of crb_ must stay in place while the page lives.
QWidget* WallCrbPage::crbFrame(int i) {
  Crb& c = crb_[static_cast<std::size_t>(i)];
  const int o = i * 6;  // Option1-6 for CRB1, Option7-12 for CRB2
  const auto option = [this](int n) {
    auto* b = new QRadioButton(this);
    b->setObjectName(QStringLiteral("Option%1").arg(n));
    return b;
  };
  c.grade = listBox(this, i == 0 ? QStringLiteral("Combo1") : QStringLiteral("Combo3"), false);
  c.diameter = listBox(this, i == 0 ? QStringLiteral("Combo2") : QStringLiteral("Combo4"), true);
  for (int k = 0; k < 3; ++k) {
    // Object names run on across the frames: Combo61 to Combo63 for the first, Combo64 to Combo66
    // for the second.
    c.counts[static_cast<std::size_t>(k)] = listBox(this, QStringLiteral("Combo6%1").arg(i * 3 + k + 1), true);
    // Narrows the two digits set by listBox() to one, matching the list of 1 to 9 that loadPage()
    // fills in.
    c.counts[static_cast<std::size_t>(k)]->setDigitsOnly(1);
  }

  auto* diameterFrame = new QGroupBox(QStringLiteral("径の算出方法"), this);
  auto* dg = new QGridLayout(diameterFrame);
  c.diameterRule = new standards::screens::OptionRows(this);
  QLabel* gradeLabel = pageLabel(this, "", "材種");
  QLabel* diameterLabel = pageLabel(this, "", "径");
  // The null text marks the row that holds the grade and diameter boxes instead of a sentence. It
  // is the third row, index 2, and the handler below, loadPage() and checkPage() all test for that
  // 2; moving the row means changing them too.
  const char* texts[] = {"リストのコーナ補強筋上径または下径", "横主筋と同径(ただしD10以下は１ｻｲｽﾞｱｯﾌﾟ)", nullptr, "自動算出しない"};
  for (int r = 0; r < 4; ++r) {
    QRadioButton* b = option(o + r + 1);
    dg->addWidget(b, r, 0);
    if (texts[r]) {
      QLabel* l = pageLabel(this, ("Label" + std::to_string(o + r + 1)).c_str(), texts[r]);
      c.diameterRule->add(b, r, {l});
      c.diameterRule->makeClickable(l, r);
      dg->addWidget(l, r, 1, 1, 4);
    } else {
      c.diameterRule->add(b, r, {gradeLabel, diameterLabel});
      dg->addWidget(gradeLabel, r, 1);
      dg->addWidget(c.grade, r, 2);
      dg->addWidget(diameterLabel, r, 3);
      dg->addWidget(c.diameter, r, 4);
    }
  }
  dg->setColumnStretch(5, 1);
  // Grade and diameter can be edited just while the third rule is chosen; under another rule they
  // keep their contents but are disabled.
  connect(c.diameterRule, &standards::screens::OptionRows::changed, this,
          [&c](int chosen) { setBoxesEnabled({c.grade, c.diameter}, chosen == 2); });

  auto* countFrame = new QGroupBox(QStringLiteral("１辺当りの本数算出方法"), this);
  auto* cg = new QGridLayout(countFrame);
  c.countRule = new standards::screens::OptionRows(this);
  QLabel* first = pageLabel(this, ("Label" + std::to_string(o + 5)).c_str(), "リストのコーナ補強筋上本数または下本数");
  QLabel* second = pageLabel(this, ("Label" + std::to_string(o + 6)).c_str(), "横主筋の配筋により以下の本数");
  QLabel* kinds[] = {pageLabel(this, "", "ﾀﾞﾌﾞﾙ"), pageLabel(this, "", "ｼﾝｸﾞﾙ"), pageLabel(this, "", "ﾁﾄﾞﾘ")};
  QRadioButton* b5 = option(o + 5);
  QRadioButton* b6 = option(o + 6);
  // The two count options are rows 0 and 1, with radio buttons numbered on from the four above:
  // Option5 and Option6, or Option11 and Option12 in the second frame. Row 1 is the one that uses
  // the three count boxes.
  c.countRule->add(b5, 0, {first});
  c.countRule->add(b6, 1, {second, kinds[0], kinds[1], kinds[2]});
  c.countRule->makeClickable(first, 0);
  c.countRule->makeClickable(second, 1);
  cg->addWidget(b5, 0, 0);
  cg->addWidget(first, 0, 1, 1, 6);
  cg->addWidget(b6, 1, 0);
  cg->addWidget(second, 1, 1, 1, 6);
  for (int k = 0; k < 3; ++k) {
    // Label and box alternate, with labels in columns 1, 3 and 5 and boxes in 2, 4 and 6, which is
    // the width of six the sentences above span.
    cg->addWidget(kinds[k], 2, 1 + k * 2, Qt::AlignRight);
    cg->addWidget(c.counts[static_cast<std::size_t>(k)], 2, 2 + k * 2);
  }
  cg->setColumnStretch(7, 1);
  connect(c.countRule, &standards::screens::OptionRows::changed, this,
          [&c](int chosen) { setBoxesEnabled({c.counts[0], c.counts[1], c.counts[2]}, chosen == 1); });

  auto* outer = new QGroupBox(i == 0 ? QStringLiteral("壁の上部または下部がスラブと接する場合") : QStringLiteral("立上り壁、下り壁の場合"), this);
  auto* ol = new QVBoxLayout(outer);
  ol->addWidget(diameterFrame);
  ol->addWidget(countFrame);
  return outer;
}

WallCrbPage::WallCrbPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_KBK_M11", "Frm_KBM_M11"), QStringLiteral("壁基準　横補強筋設定"), std::move(host), parent) {
  QWidget* crb1 = crbFrame(0);
  QWidget* crb2 = crbFrame(1);
  // The floor connection bars belong with CRB1.
  txt_Nagasa1 = numberBox(QStringLiteral("txt_Nagasa1"), {}, 3, false);  // its column holds three characters
  txt_Nagasa2 = numberBox(QStringLiteral("txt_Nagasa2"), {}, 4, false);
  txt_Pit = numberBox(QStringLiteral("txt_Pit"), {}, 4, false);
  cbo_Zaishu = listBox(this, QStringLiteral("cbo_Zaishu"), false);
  cbo_Kei = listBox(this, QStringLiteral("cbo_Kei"), true);
  auto* floor = new QGroupBox(QStringLiteral("床接続補強筋"), this);
  auto* fg = new QGridLayout(floor);
  fg->addWidget(pageLabel(this, "", "長さ"), 0, 0);
  fg->addLayout(pageRow({txt_Nagasa1, pageLabel(this, "", "d +"), txt_Nagasa2, pageLabel(this, "", "㎜")}), 0, 1);
  fg->addWidget(pageLabel(this, "", "材種"), 1, 0);
  fg->addLayout(pageRow({cbo_Zaishu, pageLabel(this, "", "径"), cbo_Kei}), 1, 1);
  fg->addWidget(pageLabel(this, "", "ﾋﾟｯﾁ"), 2, 0);
  fg->addLayout(pageRow({txt_Pit, pageLabel(this, "", "㎜")}), 2, 1);
  // The cast relies on crbFrame() giving its outer box a QVBoxLayout. With another layout there,
  // this line would have undefined behaviour.
  static_cast<QVBoxLayout*>(crb1->layout())->addWidget(floor);

  body()->addWidget(pageLabel(this, "", "＜自動算出する横補強筋(CRB)の設定＞"));
  auto* row = new QHBoxLayout;
  row->addWidget(crb1, 0, Qt::AlignTop);
  row->addWidget(crb2, 0, Qt::AlignTop);
  body()->addLayout(row);
}

// Reads seven columns for each CRB setting and five for the floor bars in one go. The lists are
// filled before the stored rules are set.
void WallCrbPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < 2; ++i)
    for (const char* part : {"タイプ", "材種コード", "径", "本数", "W", "S", "T"}) columns.push_back(crbColumn(i, part));
  for (const char* c : {kFloorLength1, kFloorLength2, kFloorGrade, kFloorDiameter, kFloorPitch}) columns.push_back(c);
  const StandardsValues v = readStandards(db, target, kWallTable, columns);
  // Kept in the member because checkPage() compares the diameter boxes with this same list.
  diameters_ = pageDiameters(db, target);
  // The master edition lists the names master's grades as the table yields them.
  const std::vector<QString> grades = gradeEntries(db, target, false);
  const auto fill = [&grades](QComboBox* box, const std::string& code) { fillGrades(box, grades, code); };
  for (int i = 0; i < 2; ++i) {
    Crb& c = crb_[static_cast<std::size_t>(i)];
    fill(c.grade, v.text(crbColumn(i, "材種コード")));
    fillDiameters(c.diameter, diameters_, QString::fromStdString(v.text(crbColumn(i, "径"))));
    for (int k = 0; k < 3; ++k) {
      auto* box = c.counts[static_cast<std::size_t>(k)];
      // Cleared first, so that loading again does not list 1 to 9 twice.
      box->clear();
      for (int n = 1; n <= 9; ++n) box->addItem(QString::number(n));
      // Comes after the fill because a Qt combo box selects the first item added to an empty list.
      // Without this line a Null count would show as 1; with it the box shows empty.
      box->setEditText(QString::fromStdString(v.text(crbColumn(i, kCountParts[k]))));
    }
    c.diameterRule->setValue(storedChoice(v.text(crbColumn(i, "タイプ"))));
    c.countRule->setValue(storedChoice(v.text(crbColumn(i, "本数"))));
    // Set from the index here as well as in the change handlers, so the boxes match the loaded
    // rule even when setting it raises no change, for example when the same rule is loaded again.
    setBoxesEnabled({c.grade, c.diameter}, c.diameterRule->index() == 2);
    setBoxesEnabled({c.counts[0], c.counts[1], c.counts[2]}, c.countRule->index() == 1);
  }
  fill(cbo_Zaishu, v.text(kFloorGrade));
  fillDiameters(cbo_Kei, diameters_, QString::fromStdString(v.text(kFloorDiameter)));
  txt_Nagasa1->setText(QString::fromStdString(v.text(kFloorLength1)));
  txt_Nagasa2->setText(QString::fromStdString(v.text(kFloorLength2)));
  txt_Pit->setText(QString::fromStdString(v.text(kFloorPitch)));
}

// Returns the first problem found, with the box it belongs to: both CRB settings, then the floor
// bars' lengths, diameter, grade and pitch. Zero passes for the lengths and the pitch; an empty or
// negative entry does not.
std::optional<WallCrbPage::Refusal> WallCrbPage::checkPage() {
  for (const Crb& c : crb_) {
    // Under the other rules the diameter and grade boxes are disabled, so a refusal would point at
    // a box the user cannot correct.
    if (c.diameterRule->index() != 2) continue;
    if (!diameterListed(c.diameter, diameters_)) return Refusal{QStringLiteral("径入力エラー"), c.diameter};
    // A project that uses no grade has nothing to choose from: the stored grade stays.
    if (c.grade->count() && gradeCode(c.grade).empty()) return Refusal{QStringLiteral("材種入力エラー"), c.grade};
  }
  const QString length = QStringLiteral("床接続補強筋長さ入力エラー");
  for (ui::TextBox* b : {txt_Nagasa1, txt_Nagasa2}) {
    const auto n = pageNumber(b);
    if (!n || *n < platform::numeric::Currency{}) return Refusal{length, b};
  }
  // The floor bars have no rule that switches them off, so their diameter and grade are checked
  // every time.
  if (!diameterListed(cbo_Kei, diameters_)) return Refusal{QStringLiteral("床接続補強筋径入力エラー"), cbo_Kei};
  if (cbo_Zaishu->count() && gradeCode(cbo_Zaishu).empty()) return Refusal{QStringLiteral("床接続補強筋材種入力エラー"), cbo_Zaishu};
  const auto pitch = pageNumber(txt_Pit);
  if (!pitch || *pitch < platform::numeric::Currency{}) return Refusal{QStringLiteral("床接続補強筋ピッチ入力エラー"), txt_Pit};
  return std::nullopt;
}

void WallCrbPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 2; ++i) {
    const Crb& c = crb_[static_cast<std::size_t>(i)];
    // A rule never chosen stays as stored.
    if (const auto r = c.diameterRule->value()) save.value(kWallTable, crbColumn(i, "タイプ"), platform::db::Value{std::int64_t{*r}});
    // The grade is written as the box shows it, a blank for a stored grade the list does not
    // hold; a project that uses no grade has nothing to choose from and keeps the stored one.
    if (c.grade->count()) save.text(kWallTable, crbColumn(i, "材種コード"), gradeCode(c.grade), 1);
    // Written whichever rule is chosen, as are the three counts below. An empty box therefore
    // makes wholeOf() throw and stops the save, even when its rule is not the chosen one.
    save.value(kWallTable, crbColumn(i, "径"), wholeOf(c.diameter->currentText(), crbColumn(i, "径")));
    if (const auto r = c.countRule->value()) save.value(kWallTable, crbColumn(i, "本数"), platform::db::Value{std::int64_t{*r}});
    for (int k = 0; k < 3; ++k)
      save.value(kWallTable, crbColumn(i, kCountParts[k]),
                 wholeOf(c.counts[static_cast<std::size_t>(k)]->currentText(), crbColumn(i, kCountParts[k])));
  }
  // The multiple is a number in a text column: "005" is 5, which the wall run reads before "D".
  save.text(kWallTable, kFloorLength1, std::to_string(storedWhole(txt_Nagasa1->text().toStdString())), 3);
  // Unlike the first length this goes in as a number and is not rounded to a whole one; number()
  // would write 0 for a text that checkPage() refuses.
  save.number(kWallTable, kFloorLength2, txt_Nagasa2->text().toStdString());
  if (cbo_Zaishu->count()) save.text(kWallTable, kFloorGrade, gradeCode(cbo_Zaishu), 1);
  save.value(kWallTable, kFloorDiameter, wholeOf(cbo_Kei->currentText(), kFloorDiameter));
  save.value(kWallTable, kFloorPitch, wholeOf(txt_Pit->text(), kFloorPitch));
}

// ---- diameter and count rows -------------------------------------------------------------------

const BarRowsDef& openingBarsPage() {
  // Each row gives a label, a diameter column and a count column. WallBarRowsPage builds, loads,
  // checks and saves by walking these rows, so a further row needs an entry here and its two
  // columns in the wall table.
  static const BarRowsDef def{"Frm_KBK_M5", "Frm_KBM_M5", "壁基準 開口補強筋基準値",
                              {{"縦筋", "開口補強縦径", "開口補強縦本数"},
                               {"横筋", "開口補強横径", "開口補強横本数"},
                               {"斜筋", "開口補強斜径", "開口補強斜本数"}}};
  return def;
}

const BarRowsDef& cornerBarsPage() {
  static const BarRowsDef def{"Frm_KBK_M6", "Frm_KBM_M6", "壁基準 コーナー補強筋基準値",
                              {{"上下筋", "コ補強上下径", "コ補強上下本数"}, {"縦筋", "コ補強縦径", "コ補強縦本数"}}};
  return def;
}

// Builds one line of boxes for each row of the definition. Combo1[r] and Text1[r] belong to
// def.rows[r], and the other methods depend on the three staying parallel. The focus goes from a
// row's diameter to its count and then to the next row.
WallBarRowsPage::WallBarRowsPage(const BarRowsDef& def, standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, def.form, def.masterForm), QString::fromUtf8(def.caption), std::move(host), parent), def_(def) {
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(this, "", "径"), 0, 1, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "", "本数"), 0, 2, Qt::AlignCenter);
  std::vector<QWidget*> ring;
  for (std::size_t r = 0; r < def.rows.size(); ++r) {
    Combo1.push_back(diameterBox(QStringLiteral("Combo1(%1)").arg(r)));
    Text1.push_back(numberBox(QStringLiteral("Text1(%1)").arg(r), {}, 2, false));
    // Grid row 0 holds the headings, so the first definition row goes to grid row 1.
    const int at = static_cast<int>(r) + 1;
    grid->addWidget(pageLabel(this, "", def.rows[r].label), at, 0);
    grid->addWidget(Combo1.back(), at, 1);
    grid->addWidget(Text1.back(), at, 2);
    grid->addWidget(pageLabel(this, "", "本"), at, 3);
    ring.push_back(Combo1.back());
    ring.push_back(Text1.back());
  }
  grid->setColumnStretch(4, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder(ring);
}

void WallBarRowsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const auto& row : def_.rows) {
    columns.push_back(row.diameterColumn);
    columns.push_back(row.countColumn);
  }
  const StandardsValues v = readStandards(db, target, kWallTable, columns);
  // Kept for checkPage(), which tests each diameter box against this list.
  diameters_ = pageDiameters(db, target);
  for (std::size_t r = 0; r < def_.rows.size(); ++r) {
    fillDiameters(Combo1[r], diameters_, QString::fromStdString(v.text(def_.rows[r].diameterColumn)));
    Text1[r]->setText(QString::fromStdString(v.text(def_.rows[r].countColumn)));
  }
}

// Goes down the rows, diameter before count, and stops at the first problem. A count of 0 is
// accepted, an empty one is refused.
std::optional<WallBarRowsPage::Refusal> WallBarRowsPage::checkPage() {
  for (std::size_t r = 0; r < def_.rows.size(); ++r) {
    if (!diameterListed(Combo1[r], diameters_)) return Refusal{QStringLiteral("径入力エラー"), Combo1[r]};
    const auto n = pageNumber(Text1[r]);
    if (!n || *n < platform::numeric::Currency{}) return Refusal{QStringLiteral("本数入力エラー"), Text1[r]};
  }
  return std::nullopt;
}

void WallBarRowsPage::savePage(StandardsSave& save) {
  for (std::size_t r = 0; r < def_.rows.size(); ++r) {
    // Both columns are written as text, so the entry keeps its form apart from outer blanks: "05"
    // stays "05", where the CRB page would write the number 5. Anything past two characters is cut
    // off.
    save.text(kWallTable, def_.rows[r].diameterColumn, Combo1[r]->currentText().toStdString(), 2);
    save.text(kWallTable, def_.rows[r].countColumn, Text1[r]->text().toStdString(), 2);
  }
}

// ---- width-stop bars ---------------------------------------------------------------------------

WallWidthStopPage::WallWidthStopPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_KBK_M7", "Frm_KBM_M7"), QStringLiteral("壁基準 巾止筋基準値"), std::move(host), parent) {
  Combo1 = diameterBox(QStringLiteral("Combo1"));
  Text1 = numberBox(QStringLiteral("Text1"), QStringLiteral("0.00"), 4);
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(this, "Label1", "径"), 0, 0, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label2", "ピッチ"), 0, 1, Qt::AlignCenter);
  grid->addWidget(Combo1, 1, 0);
  grid->addWidget(Text1, 1, 1);
  grid->addWidget(pageLabel(this, "Label3", "m"), 1, 2);
  grid->setColumnStretch(3, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({Combo1, Text1});
}

void WallWidthStopPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kWallTable, {kWidthStopDiameter, kWidthStopPitch});
  const auto pitch = pitchShown(v.text(kWidthStopPitch));
  // Thrown before any box is filled, so a stored pitch that is not a number stops the load instead
  // of being shown for editing.
  if (!pitch) throw StandardsError("巾止ピッチが数値ではありません: " + v.text(kWidthStopPitch));
  diameters_ = pageDiameters(db, target);
  fillDiameters(Combo1, diameters_, QString::fromStdString(v.text(kWidthStopDiameter)));
  // A blank pitch opens empty and must be given before the page closes.
  Text1->setText(QString::fromStdString(*pitch));
}

std::optional<WallWidthStopPage::Refusal> WallWidthStopPage::checkPage() {
  if (!diameterListed(Combo1, diameters_)) return Refusal{QStringLiteral("径入力エラー"), Combo1};
  const auto n = pageNumber(Text1);
  if (!n) return Refusal{QStringLiteral("ピッチエラー"), Text1};
  // The pitch must be above 0, unlike the counts and lengths of the other pages, where 0 passes.
  // So "0.00" is refused here and "9.99" is the largest value taken.
  if (*n <= platform::numeric::Currency{} || *n > decimal("9.99")) return Refusal{QStringLiteral("長さ入力が不正です"), Text1};
  return std::nullopt;
}

void WallWidthStopPage::savePage(StandardsSave& save) {
  save.text(kWallTable, kWidthStopDiameter, Combo1->currentText().toStdString(), 2);
  // The column takes four characters, which the largest permitted pitch, "9.99", just fills.
  // pitchStored() turns the box's text into the stored form, as pitchShown() does the other way on
  // loading.
  save.text(kWallTable, kWidthStopPitch, pitchStored(Text1->text().toStdString()), 4);
}

}  // namespace estimator::standards::wall::screens
