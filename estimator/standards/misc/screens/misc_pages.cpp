/*
 * Builds the two parapet pages and moves their values between the 雑基準 record and the screen. The
 * bars page keeps fourteen type groups beside fourteen fields; the fields only display a group's
 * rule text, so saving reads the groups and not the fields. The calculation page keeps no copy of
 * its values: its option rows and count boxes are the state, and loading, checking and saving walk
 * the same constant tables. On both pages loadPage comes first, since it fills what the picks,
 * checks and saves work on.
 */
#include "estimator/standards/misc/screens/misc_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::misc::screens {

using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

ParapetBarsPage::ParapetBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_ZATM_M1") : QStringLiteral("Frm_ZAT_M1"),
                    QStringLiteral("パラペット鉄筋設定"), std::move(host), parent) {
  // The index is captured by value, so that each field goes on opening its own group after the
  // loop has ended.
  for (int i = 0; i < kMiscGroupCount; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 80, [this, i] { pickGroup(i); });
  // Seven bars in columns, the anchorage above the joint.
  auto* grid = new QGridLayout;
  // The captions follow the bar order of miscGroup; moving one here alone would put it over
  // another bar's fields.
  const char* bars[] = {"縦主筋", "横主筋", "上部横補強筋", "下部横補強筋", "アゴ部縦筋", "アゴ部横筋", "ｺｰﾅｰ　補強筋"};
  // Bar k takes column k + 1, with field 2k above field 2k + 1: the corner bar, k = 6, shows
  // Text1(12) over Text1(13) in column 7.
  for (int k = 0; k < 7; ++k) {
    grid->addWidget(pageLabel(this, ("Label1(" + std::to_string(k) + ")").c_str(), bars[k]), 0, 1 + k, Qt::AlignCenter);
    grid->addWidget(Text1[static_cast<std::size_t>(2 * k)], 1, 1 + k);
    grid->addWidget(Text1[static_cast<std::size_t>(2 * k + 1)], 2, 1 + k);
  }
  grid->addWidget(pageLabel(this, "Label9", "定着"), 1, 0);
  grid->addWidget(pageLabel(this, "Label10", "継手"), 2, 0);
  grid->setColumnStretch(8, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({Text1.begin(), Text1.end()});
}

// Collects the columns of all fourteen groups first, so that the record is read once, and then
// takes each group out of that result by its stem.
void ParapetBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < kMiscGroupCount; ++i)
    for (std::string& c : groupColumns(miscGroup(i).stem)) columns.push_back(std::move(c));
  const StandardsValues v = readStandards(db, target, kMiscTable, columns);
  for (int i = 0; i < kMiscGroupCount; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = readGroup(v, miscGroup(i).stem);
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(threeRuleText(g)));
  }
  // Read here, while a connection is at hand: pickGroup gets none and needs the flag to set up the
  // picker.
  summed_ = summedAnchorages(db);
}

// Opens the one-end picker on the group's present rule. When the picker gives nothing back, group
// and field both stay as they were; an index outside the groups throws from at().
void ParapetBarsPage::pickGroup(int index) {
  namespace ss = standards::screens;
  auto& g = groups_.at(static_cast<std::size_t>(index));
  if (const auto chosen = ss::pickType(ss::oneEndSetup(target().isMaster(), summed_), g, QString::fromUtf8(miscGroup(index).caption), this)) {
    // The group and its field change together: savePage writes the group, so a new text alone
    // would show a rule that is not saved.
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(threeRuleText(g)));
  }
}

// Writes all fourteen groups, whether or not they were picked anew.
void ParapetBarsPage::savePage(StandardsSave& save) {
  for (int i = 0; i < kMiscGroupCount; ++i) saveGroup(save, kMiscTable, miscGroup(i).stem, groups_[static_cast<std::size_t>(i)]);
}

// ---- parapet calculation ---------------------------------------------------------------------------

namespace {
// One radio group of the calculation page and the column behind it. A label's position is the
// number stored, so inserting or reordering labels changes the meaning of records already saved; a
// new label belongs at the end.
struct ChoiceDef {
  const char* frame;
  const char* column;
  std::vector<const char*> labels;  // option n stores n
  int fallback;                     // chosen for a stored value of no option
};
// In the order of ParapetCalculationPage::options.
const ChoiceDef kChoices[7] = {
    {"拾い接続記号の未入力時", "接続記号フラグ", {"同一記号接続とする", "接続なし"}, 1},
    {"交差部計算", "交差部計算", {"端部記号を考慮して数量計算する", "入力スパン長で数量計算する"}, 1},
    {"縦主筋本数割付範囲", "縦フラグ", {"ｽﾊﾟﾝ長＋厚/2", "ｽﾊﾟﾝ長", "ｽﾊﾟﾝ長－厚/2"}, 0},
    {"横主筋・横補強筋長さ", "横フラグ", {"(ｽﾊﾟﾝ長＋厚/2)＋定着", "ｽﾊﾟﾝ長＋定着", "(ｽﾊﾟﾝ長－厚/2)＋定着"}, 0},
    {"ｱｺﾞ部縦筋本数割付範囲", "アゴ縦フラグ",
     {"ｽﾊﾟﾝ長＋厚/2", "ｽﾊﾟﾝ長", "ｽﾊﾟﾝ長－厚/2", "ｽﾊﾟﾝ長－(厚/2＋ｱｺﾞ巾①)", "ｽﾊﾟﾝ長－(厚＋ｱｺﾞ巾①)/2"}, 0},
    {"ｱｺﾞ部横筋長さ", "アゴ横フラグ",
     {"(ｽﾊﾟﾝ長＋厚/2)＋定着", "ｽﾊﾟﾝ長＋定着", "(ｽﾊﾟﾝ長－厚/2)＋定着", "(ｽﾊﾟﾝ長－(厚/2＋ｱｺﾞ巾①))＋定着",
      "(ｽﾊﾟﾝ長－(厚＋ｱｺﾞ巾①)/2)＋定着"},
     0},
    {"ｺｰﾅｰ補強筋長さ", "コーナー長さタイプ", {"高さ", "高さ+厚+巾①", "高さ+厚+巾①+高①"}, 0},
};
// The three count arrays run in parallel: entry i of each belongs to imText1(i), so entry 0 is the
// correction without a corner place, with the default 1.
constexpr const char* kCounts[3] = {"コーナー補正本数0", "コーナー補正本数1", "コーナー補正本数2"};
constexpr const char* kCountDefaults[3] = {"1", "0", "-1"};
constexpr const char* kCountRows[3] = {"ｺｰﾅｰ補強　なし　　 →", "ｺｰﾅｰ補強　１個所　→", "ｺｰﾅｰ補強　２個所　→"};
}  // namespace

ParapetCalculationPage::ParapetCalculationPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_ZATM_M2") : QStringLiteral("Frm_ZAT_M2"),
                    QStringLiteral("パラペット計算設定"), std::move(host), parent) {
  std::array<QGroupBox*, 7> frames{};
  QGridLayout* spanChoices = nullptr;
  for (int c = 0; c < 7; ++c) {
    const ChoiceDef& def = kChoices[c];
    frames[static_cast<std::size_t>(c)] = new QGroupBox(QString::fromUtf8(def.frame), this);
    auto* rows = new standards::screens::OptionRows(this);
    options[static_cast<std::size_t>(c)] = rows;
    auto* grid = new QGridLayout;
    // Each choice reads as its option's own caption, black chosen or not.
    for (std::size_t i = 0; i < def.labels.size(); ++i) {
      auto* b = new QRadioButton(QString::fromUtf8(def.labels[i]), frames[static_cast<std::size_t>(c)]);
      // The name counts choices from 1 but options from 0: the third option of the third choice is
      // Option3(2).
      b->setObjectName(QStringLiteral("Option%1(%2)").arg(c + 1).arg(i));
      rows->add(b, static_cast<int>(i));
      grid->addWidget(b, static_cast<int>(i), 0);
    }
    grid->setColumnStretch(1, 1);
    // The intersection frame must also hold the other frames, so its grid is set aside to become
    // one part of a larger layout. The other six frames take their grid as their whole layout.
    if (c != 1) frames[static_cast<std::size_t>(c)]->setLayout(grid);
    else spanChoices = grid;
  }
  // The intersection frame holds its two choices and the frames they govern: the connection
  // frame beside the choices (so that the page opens whole in the frame's work area on a
  // 1366x768 screen), the four others below.
  auto* inner = new QVBoxLayout(frames[1]);
  auto* top = new QHBoxLayout;
  top->addLayout(spanChoices, 0);
  top->addWidget(frames[0], 0, Qt::AlignTop);
  top->addStretch(1);
  inner->addLayout(top);
  auto* pairs = new QGridLayout;
  pairs->addWidget(frames[2], 0, 0);
  pairs->addWidget(frames[3], 0, 1);
  pairs->addWidget(frames[4], 1, 0);
  pairs->addWidget(frames[5], 1, 1);
  inner->addLayout(pairs);
  // These frames are disabled one by one and not through frames[1], which also holds the two
  // buttons that enable them again.
  spanFrames = {frames[0], frames[2], frames[3], frames[4], frames[5]};
  // The input span length needs none of the five: they are disabled, their choices kept.
  connect(options[1], &standards::screens::OptionRows::changed, this, [this](int chosen) {
    for (QWidget* f : spanFrames) f->setEnabled(chosen != 1);
  });

  auto* counts = new QGroupBox(QStringLiteral("ｺｰﾅｰ補強ありの場合の縦主筋本数"), this);
  auto* cg = new QGridLayout(counts);
  for (int i = 0; i < 3; ++i) {
    auto* box = numberBox(QStringLiteral("imText1(%1)").arg(i), {}, 2, false);
    // The filter judges one character at a time, so a text such as 11 gets past it; the range is
    // left to checkPage.
    box->setFilter([](QChar ch) { return ch == QLatin1Char('-') || ch == QLatin1Char('0') || ch == QLatin1Char('1'); });
    imText1[static_cast<std::size_t>(i)] = box;
    cg->addWidget(pageLabel(this, ("Label1(" + std::to_string(i) + ")").c_str(), kCountRows[i]), i, 0);
    cg->addWidget(pageLabel(this, "", "切り上げ"), i, 1);
    cg->addWidget(box, i, 2);
    cg->addWidget(pageLabel(this, "", "本"), i, 3);
  }
  cg->setColumnStretch(4, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(counts, 0, Qt::AlignTop);
  row->addWidget(frames[6], 0, Qt::AlignTop);
  row->addStretch(1);
  body()->addSpacing(8);
  body()->addLayout(row);
  body()->addWidget(frames[1]);
}

// Reads the seven choices and three counts in one go, then fills the controls from the result.
void ParapetCalculationPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const ChoiceDef& def : kChoices) columns.push_back(def.column);
  for (const char* c : kCounts) columns.push_back(c);
  const StandardsValues v = readStandards(db, target, kMiscTable, columns);
  for (int c = 0; c < 7; ++c) {
    auto* rows = options[static_cast<std::size_t>(c)];
    rows->setValue(storedChoice(v.text(kChoices[c].column)));
    // A stored value that fits no option leaves the row without a choice, and the fallback steps
    // in: a 7 in 縦フラグ opens as option 0, and saving the page then writes that 0.
    if (rows->index() < 0) rows->setValue(kChoices[c].fallback);
  }
  // Set directly as well as through the signal, so that the frames match the loaded choice even if
  // setting it reported no change.
  for (QWidget* f : spanFrames) f->setEnabled(options[1]->index() != 1);
  // An empty count shows its default, which the close then writes.
  for (int i = 0; i < 3; ++i) {
    const std::string& t = v.text(kCounts[i]);
    imText1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(t.empty() ? kCountDefaults[i] : t));
  }
}

// Stops at the first bad box, from the top down, and hands that box back with the message.
std::optional<ParapetCalculationPage::Refusal> ParapetCalculationPage::checkPage() {
  // Every way of closing checks the counts: none outside -1 to 1, none that is no number.
  for (ui::TextBox* box : imText1) {
    const auto n = pageNumber(box);
    // Both limits are allowed: -1, 0 and 1 pass, 2 is refused, and so is a text that gives no
    // number.
    if (!n || *n < platform::numeric::Currency::fromInt(-1) || platform::numeric::Currency::fromInt(1) < *n)
      return Refusal{QStringLiteral("１、０、－１ を入力する"), box};
  }
  return std::nullopt;
}

void ParapetCalculationPage::savePage(StandardsSave& save) {
  // Choices in disabled frames are written too, so they are still there when the intersection
  // choice is switched back. A row without a choice leaves its column out of the save.
  for (int c = 0; c < 7; ++c)
    if (const auto v = options[static_cast<std::size_t>(c)]->value())
      save.value(kMiscTable, kChoices[c].column, platform::db::Value{std::int64_t{*v}});
  for (int i = 0; i < 3; ++i) save.whole(kMiscTable, kCounts[i], imText1[static_cast<std::size_t>(i)]->text().toStdString());
}

}  // namespace estimator::standards::misc::screens
