/*
 * Holds the six pages that edit the floor standards: joint rules, bar settings, cantilever slabs,
 * opening bars, width-stop bars and support bars. They follow one course: the constructor builds
 * the boxes, loadPage reads the page's columns and fills them, and savePage writes them back, with
 * checkPage in between where typed entries need a test. Pages with picked bar groups keep the
 * groups in memory and use their boxes only to display them. Pages with options store the choice
 * apart from the entries it governs. All the columns are of 床基準, except that the bar settings also
 * cover ボイド基準.
 */
#include "estimator/standards/floor/screens/floor_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <stdexcept>

#include "estimator/standards/pitch_text.h"
#include "estimator/standards/screens/type_pickers.h"
#include "ui/input/focus_ring.h"

namespace estimator::standards::floor::screens {

using standards::screens::decimal;
using standards::screens::editionForm;
using standards::screens::setBoxesEnabled;
using standards::screens::fillGrades;
using standards::screens::gradeCode;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
// The six boxes run through slabs and then footing slabs, three each. Box 4 gives element 4 / 3 =
// 1 and field 4 % 3 = 1, which is 礎版継手床長.
const char* columnOf(int box) {
  const JointRuleColumns& r = jointRule(box / 3);
  const char* columns[] = {r.first, r.step, r.added};
  return columns[box % 3];
}
// True for boxes 1 and 4, the lengths in m; the other four are joint counts.
bool isStep(int box) { return box % 3 == 1; }
}  // namespace

FloorJointRulePage::FloorJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M1", "Frm_YM_M1"), QStringLiteral("床基準 鉄筋継手規則"), std::move(host), parent) {
  // A length may reach 99.9 and so needs four characters, while a count such as 9.5 needs three.
  for (int b = 0; b < 6; ++b)
    Text[static_cast<std::size_t>(b)] = numberBox(QStringLiteral("Text%1").arg(b + 1),
                                                  isStep(b) ? QStringLiteral("#0.0") : QStringLiteral("0.0"), isStep(b) ? 4 : 3);
  for (int e = 0; e < 2; ++e) {
    body()->addSpacing(8);
    body()->addWidget(pageLabel(this, "", jointRule(e).label));
    // Turns the field k of element e into the running box number, the reverse of the split in
    // columnOf.
    const auto t = [&](int k) { return Text[static_cast<std::size_t>(e * 3 + k)]; };
    body()->addLayout(pageRow({pageLabel(this, "", "床版ごとに"), t(0), pageLabel(this, "", "か所の継手があるものとみなし、"), t(1),
                               pageLabel(this, "", "mごとに"), t(2), pageLabel(this, "", "か所の継手を加える。")}));
  }
  setFocusOrder({Text.begin(), Text.end()});
}

void FloorJointRulePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int b = 0; b < 6; ++b) columns.push_back(columnOf(b));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  // A Null opens empty and must be given before the page closes.
  for (int b = 0; b < 6; ++b) Text[static_cast<std::size_t>(b)]->setFormattedText(QString::fromStdString(v.text(columnOf(b))));
}

// A length must be above 0 and at most 99.9. The added count may be 0 to 9.9 inclusive, and the
// first count from 0 to just below 9.9.
std::optional<FloorJointRulePage::Refusal> FloorJointRulePage::checkPage() {
  const auto message = [](int b) { return isStep(b) ? QStringLiteral("入力エラー") : QStringLiteral("個所入力エラー"); };
  // Every box must hold a number before any range is looked at.
  for (int b = 0; b < 6; ++b)
    if (!pageNumber(Text[static_cast<std::size_t>(b)])) return Refusal{message(b), Text[static_cast<std::size_t>(b)]};
  const platform::numeric::Currency zero{};
  for (int b = 0; b < 6; ++b) {
    ui::TextBox* box = Text[static_cast<std::size_t>(b)];
    // The dereference relies on the loop above, which has already returned for a box without a
    // number.
    const auto n = *pageNumber(box);
    bool ok = false;
    if (isStep(b))
      ok = zero < n && !(decimal("99.9") < n);
    else if (b % 3 == 0)
      ok = !(n < zero) && n < decimal("9.9");  // the first count stops below 9.9
    else
      ok = !(n < zero) && !(decimal("9.9") < n);
    if (!ok) return Refusal{message(b), box};
  }
  return std::nullopt;
}

void FloorJointRulePage::savePage(StandardsSave& save) {
  for (int b = 0; b < 6; ++b) {
    ui::TextBox* box = Text[static_cast<std::size_t>(b)];
    box->setFormattedText(box->text());  // written with one decimal, as shown
    save.number(kFloorTable, columnOf(b), box->text().toStdString());
  }
}

// ---- bar settings ------------------------------------------------------------------------------

namespace {
constexpr const char* kHaunch = "スハンチクロス筋定着";
// Searches by number because the numbers have a gap and cannot serve as positions; a number from
// the gap, such as 17, throws.
const FloorGroup& floorGroup(int number) {
  for (const FloorGroup& g : floorGroups())
    if (g.number == number) return g;
  throw std::out_of_range("floor group");
}
// The boxes' places: per block (slabs, footing slabs, voids) 定着, 継手, 余長 over 上端 and 下端.
constexpr int kGrid[2][9] = {{0, 2, 8, 4, 6, 12, 20, 22, 24}, {1, 3, 10, 5, 7, 14, 21, 23, 26}};
// Enter runs slabs, footing slabs, voids, then the haunch box.
constexpr int kRing[] = {0, 1, 2, 3, 8, 10, 4, 5, 6, 7, 12, 14, 20, 21, 22, 23, 24, 26};
}  // namespace

// Only the groups with a caption get a box. The numbers in kGrid and kRing must belong to such
// groups, because boxes_.at throws for one without a box, such as the round-bar group 9.
FloorBarSettingsPage::FloorBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M2", "Frm_YM_M2"), QStringLiteral("床基準 鉄筋設定"), std::move(host), parent) {
  for (const FloorGroup& g : floorGroups()) {
    if (!g.caption) continue;
    const int n = g.number;
    // The object names keep the group number in brackets: group 8 is Text2(8), an extra length,
    // and group 20 is Text1(20).
    const QString name = isExtraLength(n) ? QStringLiteral("Text2(%1)").arg(n) : QStringLiteral("Text1(%1)").arg(n);
    // n is captured by value, since the click comes long after the loop has ended.
    boxes_[n] = pickerField(name, 64, [this, n] { pickGroup(n); });
  }
  txt_STeityaku = anchorageBox(QStringLiteral("txt_STeityaku"));
  txt_STeityaku->setLimit(4);
  // Only the capitals: a d or s typed in lower case is refused, not raised.
  txt_STeityaku->setFilter([](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('D') || c == QLatin1Char('S');
  });

  auto* grid = new QGridLayout;
  const char* blocks[] = {"スラブ", "礎版", "ボイド"};
  const char* heads[] = {"定着", "継手", "余長"};
  for (int b = 0; b < 3; ++b) {
    // Each block takes three grid columns after the row captions in column 0: slabs from 1,
    // footing slabs from 4 and voids from 7.
    grid->addWidget(pageLabel(this, "", blocks[b]), 0, 1 + b * 3, 1, 3, Qt::AlignCenter);
    for (int h = 0; h < 3; ++h) grid->addWidget(pageLabel(this, "", heads[h]), 1, 1 + b * 3 + h, Qt::AlignCenter);
  }
  const char* rows[] = {"上端", "下端"};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(pageLabel(this, "", rows[r]), 2 + r, 0);
    // Rows start at 2 below the two heading rows, and columns at 1 beside the captions, which is
    // why both indexes are shifted.
    for (int c = 0; c < 9; ++c) grid->addWidget(boxes_.at(kGrid[r][c]), 2 + r, 1 + c);
  }
  grid->setColumnStretch(10, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(8);
  body()->addLayout(pageRow({pageLabel(this, "", "ハンチ筋定着(上端)"), txt_STeityaku,
                             pageLabel(this, "", "※定着記号、径倍または長さ(㎜)")}));
  // Built from the group numbers of kRing instead of the grid, because Enter goes through
  // anchorages and joints before the extra lengths.
  std::vector<QWidget*> ring;
  for (int n : kRing) ring.push_back(boxes_.at(n));
  ring.push_back(txt_STeityaku);
  setFocusOrder(ring);
}

// Reads once per table, with the columns gathered from the groups that name it. Round-bar groups
// are read too: they have no box of their own but are needed by the picker and by savePage.
void FloorBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  // Both rows are wanted: a missing ボイド基準 row fails the load as a missing 床基準 row does.
  for (const char* table : {kFloorTable, kVoidTable}) {
    std::vector<std::string> columns;
    for (const FloorGroup& g : floorGroups())
      if (std::string(g.table) == table)
        for (std::string& c : groupColumns(g.stem)) columns.push_back(std::move(c));
    // Made in place: a moved temporary sends GCC 12's -O3 through the move's short-text copy
    // with the long name's length (-Wstringop-overread), a branch the move never takes.
    if (std::string(table) == kFloorTable) columns.emplace_back(kHaunch);
    const StandardsValues v = readStandards(db, target, table, columns);
    for (const FloorGroup& g : floorGroups())
      if (std::string(g.table) == table)
        groups_[g.number] = readGroup(v, g.stem);
    if (std::string(table) == kFloorTable) txt_STeityaku->setText(QString::fromStdString(v.text(kHaunch)));
  }
  // Done after both reads, since the boxes belong to groups of both tables; groups_.at would throw
  // for a group not yet read.
  for (const auto& [n, box] : boxes_) box->setText(QString::fromStdString(threeRuleText(groups_.at(n))));
  summed_ = summedAnchorages(db);
}

// Lets the user choose new types for one group and changes only groups_ and the box text; nothing
// reaches the tables before savePage. Closing the picker without a result leaves the group as it
// was.
void FloorBarSettingsPage::pickGroup(int number) {
  namespace ss = standards::screens;
  const bool master = target().isMaster();
  const QString caption = QString::fromUtf8(floorGroup(number).caption);
  // A reference into groups_, so assigning to it updates what savePage will write.
  TypeGroup& g = groups_.at(number);
  if (isExtraLength(number)) {
    // The round-bar half follows its deformed-bar half directly, so the box of group 8 edits
    // groups 8 and 9 together. Renumbering the groups would break this step.
    TypeGroup& round = groups_.at(number + 1);
    if (const auto pair = ss::pickTypes(ss::extraLengthSetup(master), g, round, caption, this)) {
      // A side without a choice stays as it was.
      if (pair->first) g = *pair->first;
      if (pair->second) round = *pair->second;
    }
  } else if (const auto chosen = ss::pickType(ss::oneEndSetup(master, summed_), g, caption, this)) {
    g = *chosen;
  }
  // Only the group in g is shown; a change to the round-bar half alone leaves the text unchanged.
  boxes_.at(number)->setText(QString::fromStdString(threeRuleText(g)));
  if (master) boxes_.at(number)->setFocus();
}

// The picked groups need no test here; the haunch anchorage is the page's only typed entry.
std::optional<FloorBarSettingsPage::Refusal> FloorBarSettingsPage::checkPage() {
  // An empty box is turned into a visible 0 before the test, so that the saved value is what the
  // user sees.
  if (txt_STeityaku->text().trimmed().isEmpty()) txt_STeityaku->setText(QStringLiteral("0"));
  if (!anchorageTextValid(txt_STeityaku->text().trimmed().toStdString(), false))
    return Refusal{QStringLiteral("ハンチ筋定着は S1～S4、1D～99D、または数値を入力してください。"), txt_STeityaku};
  return std::nullopt;
}

// Writes the groups from memory, including the round-bar halves and the groups that were not
// opened in a picker. groups_ must therefore have been filled by loadPage first.
void FloorBarSettingsPage::savePage(StandardsSave& save) {
  // Both tables in the one transaction of the page's save: a failure leaves both rows as they were.
  for (const FloorGroup& fg : floorGroups()) saveGroup(save, fg.table, fg.stem, groups_.at(fg.number));
  save.text(kFloorTable, kHaunch, txt_STeityaku->text().toStdString(), 4);
}

// ---- cantilever slabs --------------------------------------------------------------------------

namespace {
// Stems, captions, Text1 and groups_ share one index from 0 to 3: top anchorage, bottom anchorage,
// then anchorage and joint of the extra bars. A change of order has to be made in both lists and
// in the layout.
constexpr const char* kCantileverStems[4] = {"片上定着", "片下定着", "片補強定着", "片補強継手"};
constexpr const char* kCantileverCaptions[4] = {"片持 上端定着", "片持 下端定着", "片持 補強筋 定着", "片持 補強筋 継手"};
// Column names are a stem plus a part: 開補強定着 and タイプ give 開補強定着タイプ.
std::string stemColumn(const char* stem, const char* part) { return std::string(stem) + part; }

}  // namespace

FloorCantileverPage::FloorCantileverPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M3", "Frm_YM_M3"), QStringLiteral("床基準 片持スラブ設定"), std::move(host), parent) {
  // The index is captured by value and leads the click to the matching group in pickGroup.
  for (int i = 0; i < 4; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 72, [this, i] { pickGroup(i); });
  auto* main = new QGroupBox(QStringLiteral("主筋定着"), this);
  auto* mg = new QGridLayout(main);
  mg->addWidget(pageLabel(this, "", "上端"), 0, 0);
  mg->addWidget(Text1[0], 0, 1);
  mg->addWidget(pageLabel(this, "", "下端"), 1, 0);
  mg->addWidget(Text1[1], 1, 1);
  mg->setColumnStretch(2, 1);
  auto* extra = new QGroupBox(QStringLiteral("補強筋"), this);
  auto* eg = new QGridLayout(extra);
  eg->addWidget(pageLabel(this, "", "定着"), 0, 0, Qt::AlignCenter);
  eg->addWidget(pageLabel(this, "", "継手"), 0, 1, Qt::AlignCenter);
  eg->addWidget(Text1[2], 1, 0);
  eg->addWidget(Text1[3], 1, 1);
  eg->setColumnStretch(2, 1);
  body()->addSpacing(8);
  body()->addWidget(main);
  body()->addWidget(extra);
  setFocusOrder({Text1.begin(), Text1.end()});
}

// The columns of the four groups are fetched in one read and then split again by stem.
void FloorCantileverPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const char* stem : kCantileverStems)
    for (std::string& c : groupColumns(stem)) columns.push_back(std::move(c));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  for (int i = 0; i < 4; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = readGroup(v, kCantileverStems[i]);
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(threeRuleText(g)));
  }
  // Kept for pickGroup, which hands it to the picker's setup when a box is opened.
  summed_ = summedAnchorages(db);
}

// A choice replaces the group in memory and refreshes its box; without one, both stay. In the
// master edition the focus goes back to the box in either case.
void FloorCantileverPage::pickGroup(int index) {
  namespace ss = standards::screens;
  auto& g = groups_.at(static_cast<std::size_t>(index));
  if (const auto chosen = ss::pickType(ss::oneEndSetup(target().isMaster(), summed_), g,
                                       QString::fromUtf8(kCantileverCaptions[index]), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(threeRuleText(g)));
  }
  if (target().isMaster()) Text1[static_cast<std::size_t>(index)]->setFocus();
}

// Saves from groups_, not from the box texts, which are only a summary for display.
void FloorCantileverPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 4; ++i) saveGroup(save, kFloorTable, kCantileverStems[i], groups_[static_cast<std::size_t>(i)]);
}

// ---- opening bars --------------------------------------------------------------------------------

namespace {
constexpr const char* kOpeningStems[2] = {"開補強定着", "開補強継手"};
}  // namespace

// Builds two frames of three rows, each row a choice between a symbol, a multiple of the diameter
// and a length. One running number links the controls of a row across the frames, and the Text
// array follows the same order.
FloorOpeningBarsPage::FloorOpeningBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M4", "Frm_YM_M4"), QStringLiteral("床基準 開口補強筋"), std::move(host), parent) {
  auto* row = new QHBoxLayout;
  const char* frames[] = {"定着", "継手"};
  const char* captions[] = {"定着記号", "径倍", "長さ"};
  for (int f = 0; f < 2; ++f) {
    auto* frame = new QGroupBox(QString::fromUtf8(frames[f]), this);
    auto* grid = new QGridLayout(frame);
    auto* rows = new standards::screens::OptionRows(this);
    options[static_cast<std::size_t>(f)] = rows;
    std::array<QLabel*, 3> units{};
    for (int r = 0; r < 3; ++r) {
      // Numbers run from 1 through both frames: frame 1, row 2 gives 1 × 3 + 2 + 1 = 6, so
      // Option6, Text6, the unit Label6 and the caption Label12, with the box at Text[5].
      const int n = f * 3 + r + 1;
      auto* o = new QRadioButton(this);
      o->setObjectName(QStringLiteral("Option%1").arg(n));
      QLabel* caption = pageLabel(this, ("Label" + std::to_string(6 + n)).c_str(), captions[r]);
      // The symbol takes one character, the multiple two, and the length four with two decimals,
      // which is enough for 9.99.
      ui::TextBox* box = r == 0 ? numberBox(QStringLiteral("Text%1").arg(n), {}, 1, false)
                         : r == 1 ? numberBox(QStringLiteral("Text%1").arg(n), {}, 2, false)
                                  : numberBox(QStringLiteral("Text%1").arg(n), QStringLiteral("0.00"), 4);
      Text[static_cast<std::size_t>(n - 1)] = box;
      units[static_cast<std::size_t>(r)] = pageLabel(this, ("Label" + std::to_string(n)).c_str(), r == 0 ? "Ｓ" : r == 1 ? "ｄ" : "ｍ");
      // The stored type is r + 1, from 1 to 3, while index() and makeClickable count from 0.
      // checkPage works with the index and savePage with the stored value.
      rows->add(o, r + 1, {caption}, {box});
      rows->makeClickable(caption, r);
      grid->addWidget(o, r, 0);
      grid->addWidget(caption, r, 1);
      // The Ｓ stands before its digit, whereas ｄ and ｍ follow theirs; the boxes share column 3 so
      // that they line up.
      if (r == 0) {
        grid->addWidget(units[0], r, 2);
        grid->addWidget(box, r, 3);
      } else {
        grid->addWidget(box, r, 3);
        grid->addWidget(units[static_cast<std::size_t>(r)], r, 4);
      }
    }
    grid->setColumnStretch(5, 1);
    // units is captured by value because the array ends with this pass of the loop, while the
    // labels live on. A chosen index of -1 matches no row and disables all three.
    connect(rows, &standards::screens::OptionRows::changed, this, [units](int chosen) {
      for (int r = 0; r < 3; ++r) units[static_cast<std::size_t>(r)]->setEnabled(r == chosen);
    });
    row->addWidget(frame);
  }
  // Enter goes to the other frame's chosen box, with Shift or without.
  std::vector<ui::FocusRing::OptionGroup> groups;
  for (std::size_t f = 0; f < 2; ++f)
    groups.push_back({{Text[f * 3], Text[f * 3 + 1], Text[f * 3 + 2]}, [this, f]() -> QWidget* {
                        // Asked anew when it is needed, so a later change of option is followed.
                        // With no row chosen the frame offers no box.
                        const int chosen = options[f]->index();
                        return chosen >= 0 ? Text[f * 3 + std::size_t(chosen)] : nullptr;
                      }});
  ui::FocusRing::serveGroups(groups, nullptr, nullptr);
  body()->addSpacing(8);
  body()->addLayout(row);
}

void FloorOpeningBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  // Four columns for each of the two stems; the type decides which of the other three counts.
  for (const char* stem : kOpeningStems)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(stemColumn(stem, part));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  for (int f = 0; f < 2; ++f) {
    const char* stem = kOpeningStems[f];
    Text[static_cast<std::size_t>(f * 3)]->setText(QString::fromStdString(v.text(stemColumn(stem, "記号"))));
    Text[static_cast<std::size_t>(f * 3 + 1)]->setText(QString::fromStdString(v.text(stemColumn(stem, "径倍"))));
    Text[static_cast<std::size_t>(f * 3 + 2)]->setFormattedText(QString::fromStdString(v.text(stemColumn(stem, "長さ"))));
    // A type of no row chooses none and stays as stored; the frame's boxes then all show light
    // red, and only its symbol box can be entered until a row is chosen.
    options[static_cast<std::size_t>(f)]->setValue(storedChoice(v.text(stemColumn(stem, "タイプ"))));
    // Has to follow setValue, which sets the state of the rows; done earlier, it could be undone.
    if (options[static_cast<std::size_t>(f)]->index() < 0) Text[static_cast<std::size_t>(f * 3)]->setEnabled(true);
  }
}

// Tests only the box of the chosen row in each frame; what the other rows hold does not stop the
// page from closing. A frame with no choice has no box to test and passes.
std::optional<FloorOpeningBarsPage::Refusal> FloorOpeningBarsPage::checkPage() {
  for (int f = 0; f < 2; ++f) {
    const int chosen = options[static_cast<std::size_t>(f)]->index();
    ui::TextBox* box = chosen >= 0 ? Text[static_cast<std::size_t>(f * 3 + chosen)] : nullptr;
    if (chosen == 0) {
      const QString t = box->text().trimmed();
      // The length is tested first, so the text comparisons deal with a single character: "3"
      // passes, while "5", "12" and an empty box are refused.
      if (t.size() != 1 || t < QStringLiteral("1") || t > QStringLiteral("4")) return Refusal{QStringLiteral("記号入力が不正です"), box};
    } else if (chosen == 1) {
      if (!pageNumber(box)) return Refusal{QStringLiteral("径倍入力が不正です"), box};
    } else if (chosen == 2) {
      const auto n = pageNumber(box);
      // Both limits are allowed, so 0 and 9.99 pass and 10 does not. The test for a missing number
      // comes first because *n needs one.
      if (!n || *n < platform::numeric::Currency{} || decimal("9.99") < *n) return Refusal{QStringLiteral("長さ入力が不正です"), box};
    }
  }
  return std::nullopt;
}

// The three entries of a frame are written whichever is chosen, so an earlier multiple or length
// is still there after a change of type. The type itself is written only when a row is chosen.
void FloorOpeningBarsPage::savePage(StandardsSave& save) {
  for (int f = 0; f < 2; ++f) {
    const char* stem = kOpeningStems[f];
    if (const auto type = options[static_cast<std::size_t>(f)]->value())
      save.value(kFloorTable, stemColumn(stem, "タイプ"), platform::db::Value{std::int64_t{*type}});
    save.text(kFloorTable, stemColumn(stem, "記号"), Text[static_cast<std::size_t>(f * 3)]->text().toStdString(), 1);
    save.number(kFloorTable, stemColumn(stem, "径倍"), Text[static_cast<std::size_t>(f * 3 + 1)]->text().toStdString());
    save.number(kFloorTable, stemColumn(stem, "長さ"), Text[static_cast<std::size_t>(f * 3 + 2)]->text().toStdString());
  }
}

// ---- footing-slab width-stop bars and support bars ----------------------------------------------------

namespace {
// A drop-down list of the page's diameters; a stored diameter of none of them chooses nothing.
void fillDiameterList(QComboBox* box, const std::vector<int>& diameters, const std::string& stored) {
  box->clear();
  for (int d : diameters) box->addItem(QString::number(d));
  // findText returns -1 when nothing matches, and setCurrentIndex(-1) clears the selection.
  // Without this, the first diameter added would appear as if it were the stored one.
  box->setCurrentIndex(box->findText(QString::fromStdString(stored)));
}
ui::ComboBox* listBox(QWidget* parent, const QString& name, int width) {
  auto* box = new ui::ComboBox(parent);
  box->setObjectName(name);
  box->setFixedWidth(width);
  return box;
}
QRadioButton* optionButton(QWidget* parent, int n) {
  auto* b = new QRadioButton(parent);
  b->setObjectName(QStringLiteral("Option%1").arg(n));
  return b;
}
// Above 0 and up to 9.99: 0.01 and 9.99 pass, 0 does not. checkPage and savePage share the test,
// so a pitch that would be refused is not written either.
bool pitchInRange(const ui::TextBox* box) {
  const auto n = pageNumber(box);
  return n && platform::numeric::Currency{} < *n && !(decimal("9.99") < *n);
}
constexpr const char* kStopType = "巾止タイプ";
constexpr const char* kStopGrade = "巾止材種";
constexpr const char* kStopDiameter = "巾止径";
constexpr const char* kStopPitch = "巾止ピッチ";
constexpr const char* kStopThickness = "巾止厚";
}  // namespace

// Lays out the none and present options beside a row of four entries with their captions. The
// captions are kept in captions_ because showChoice recolours them along with enabling the
// entries.
FloorWidthStopPage::FloorWidthStopPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M5", "Frm_YM_M5"), QStringLiteral("床基準 礎版巾止筋"), std::move(host), parent) {
  Combo2 = listBox(this, QStringLiteral("Combo2"), 120);
  Combo1 = listBox(this, QStringLiteral("Combo1"), 64);
  Text2 = numberBox(QStringLiteral("Text2"), QStringLiteral("0.00"), 4);
  Text3 = numberBox(QStringLiteral("Text3"), QStringLiteral("###"), 3, false);
  options = new standards::screens::OptionRows(this);
  auto* grid = new QGridLayout;
  const char* names[] = {"なし", "あり"};
  for (int r = 0; r < 2; ++r) {
    QRadioButton* b = optionButton(this, r + 1);
    QLabel* l = pageLabel(this, ("Label" + std::to_string(r + 1)).c_str(), names[r]);
    // The master edition shows the chosen one black; the project edition leaves both as they are.
    options->add(b, r, host.target.isMaster() ? std::vector<QLabel*>{l} : std::vector<QLabel*>{});
    options->makeClickable(l, r);
    grid->addWidget(b, 1 + r, 0);
    grid->addWidget(l, 1 + r, 1);
  }
  const char* heads[] = {"材種", "径", "ピッチ", "基準厚", "m", "mm"};
  for (int i = 0; i < 6; ++i) captions_.push_back(pageLabel(this, "", heads[i]));
  // The order matches the first four captions, so entry i stands under heading i. The last two
  // captions are the units m and mm, placed below the pitch and the thickness.
  QWidget* boxes[] = {Combo2, Combo1, Text2, Text3};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(captions_[static_cast<std::size_t>(i)], 0, 2 + i, Qt::AlignCenter);
    grid->addWidget(boxes[i], 1, 2 + i);
  }
  grid->addWidget(captions_[4], 2, 4, Qt::AlignCenter);
  grid->addWidget(captions_[5], 2, 5, Qt::AlignCenter);
  grid->setColumnStretch(6, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  // Keeps the entries in step with the options while the user clicks; loadPage calls showChoice
  // itself for the first display.
  connect(options, &standards::screens::OptionRows::changed, this, [this](int chosen) { showChoice(chosen); });
  setFocusOrder({Combo2, Combo1, Text2, Text3});
  // Tab: the options, the entries left to right, then 閉じる.
  const std::vector<QWidget*> tabs{options->option(0), options->option(1), Combo2, Combo1, Text2, Text3, closeButton()};
  // setTabOrder links two widgets at a time, so the chain is made from neighbouring pairs and the
  // loop stops one before the end.
  for (std::size_t i = 0; i + 1 < tabs.size(); ++i) QWidget::setTabOrder(tabs[i], tabs[i + 1]);
}

// Takes the row index, not a button: only 1 switches the entries on. Both 0 and -1, where no row
// is chosen, leave them grey and disabled.
void FloorWidthStopPage::showChoice(int chosen) {
  const bool present = chosen == 1;
  for (QLabel* l : captions_) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, standards::screens::OptionRows::labelColour(present));
    l->setPalette(p);
  }
  setBoxesEnabled({Combo2, Combo1, Text2, Text3}, present);
}

// The pitch is converted before the controls are filled, so a stored text that is no number ends
// the load by an exception with the boxes still untouched.
void FloorWidthStopPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kFloorTable, {kStopType, kStopGrade, kStopDiameter, kStopPitch, kStopThickness});
  const auto pitch = pitchShown(v.text(kStopPitch));
  if (!pitch) throw StandardsError("巾止ピッチが数値ではありません: " + v.text(kStopPitch));
  // Kept in the page as well as in the list, because checkPage compares the chosen diameter with
  // it.
  diameters_ = pageDiameters(db, target);
  fillDiameterList(Combo1, diameters_, v.text(kStopDiameter));
  fillGrades(Combo2, gradeEntries(db, target), v.text(kStopGrade));
  Text2->setText(QString::fromStdString(*pitch));
  Text3->setText(QString::fromStdString(v.text(kStopThickness)));  // as stored; leaving the box formats it
  options->setValue(storedChoice(v.text(kStopType)));
  // Called directly so that the entries suit the stored choice without relying on setValue to
  // signal a change.
  showChoice(options->index());
}

// Without width-stop bars the entries do not matter, so a page set to none closes even with empty
// lists or boxes.
std::optional<FloorWidthStopPage::Refusal> FloorWidthStopPage::checkPage() {
  if (options->index() != 1) return std::nullopt;
  if (!diameterListed(Combo1, diameters_)) return Refusal{QStringLiteral("径入力エラー"), Combo1};
  // A project that chose no grade lists none: bars cannot be saved without one.
  if (gradeCode(Combo2).empty()) return Refusal{QStringLiteral("材種入力エラー"), Combo2};
  // Two tests with two messages: the first for text that is no number, the second for a number
  // outside the range.
  if (!pageNumber(Text2)) return Refusal{QStringLiteral("ピッチエラー"), Text2};
  if (!pitchInRange(Text2)) return Refusal{QStringLiteral("長さ入力が不正です"), Text2};
  // A zero thickness in any spelling ("0", "00") is refused: it would be dropped from the write.
  const auto thickness = pageNumber(Text3);
  if (!thickness || *thickness == platform::numeric::Currency{}) return Refusal{QStringLiteral("厚エラー"), Text3};
  return std::nullopt;
}

// The choice is written as 1 or 0, so a page with no row chosen saves 0, unlike the support-bar
// page, which leaves such a choice alone.
void FloorWidthStopPage::savePage(StandardsSave& save) {
  const bool present = options->index() == 1;
  save.value(kFloorTable, kStopType, platform::db::Value{std::int64_t{present ? 1 : 0}});
  // Without bars only what is valid of the disabled entries is kept, so that あり finds it again.
  if (const std::string code = gradeCode(Combo2); !code.empty()) save.text(kFloorTable, kStopGrade, code, 2);
  // A list with no selection is written as a blank, so a stored diameter that is not in the list
  // is replaced.
  save.text(kFloorTable, kStopDiameter, Combo1->currentIndex() < 0 ? std::string() : Combo1->currentText().toStdString(), 2);
  // The box shows the pitch in a form other than the stored one: pitchShown converts it on loading
  // and pitchStored on saving. Both are needed for an unchanged pitch to survive.
  if (pitchInRange(Text2)) save.text(kFloorTable, kStopPitch, pitchStored(Text2->text().toStdString()), 3);
  const auto thickness = pageNumber(Text3);
  if (thickness && *thickness != platform::numeric::Currency{}) save.text(kFloorTable, kStopThickness, Text3->text().toStdString(), 3);
}

namespace {
// The first index is slabs or footing slabs, in the order of kinds; the second is the choice, the
// grade code and the diameter.
constexpr const char* kSupport[2][3] = {{"受筋計算", "受筋材種コード", "受筋径"}, {"礎版受筋計算", "礎版受筋材種コード", "礎版受筋径"}};
constexpr const char* kSupportAnchorage = "受筋定着タイプ";
}  // namespace

// Builds one frame for the anchorage choice and two like frames, slabs and footing slabs, whose
// controls are kept in kinds. Within kinds, the number k gives both the object names and the
// columns.
FloorSupportBarsPage::FloorSupportBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(editionForm(host, "Frm_YK_M6", "Frm_YM_M6"), QStringLiteral("床基準 受筋計算"), std::move(host), parent) {
  auto* anchorFrame = new QGroupBox(QStringLiteral("定着計算"), this);
  anchorFrame->setObjectName(QStringLiteral("Frame3"));
  auto* ag = new QGridLayout(anchorFrame);
  anchorage = new standards::screens::OptionRows(this);
  const char* anchorTexts[] = {"主筋と同じ", "床版が連続する場合でも両側定着"};
  for (int r = 0; r < 2; ++r) {
    // The anchorage options are numbered 5 and 6 because the two frames below use 1 to 4.
    QRadioButton* b = optionButton(this, 5 + r);
    QLabel* l = pageLabel(this, ("Label" + std::to_string(5 + r)).c_str(), anchorTexts[r]);
    anchorage->add(b, r, {l});
    anchorage->makeClickable(l, r);
    ag->addWidget(b, r, 0);
    ag->addWidget(l, r, 1);
  }
  ag->setColumnStretch(2, 1);
  auto* row = new QHBoxLayout;
  const char* frames[] = {"スラブ", "礎版"};
  for (int k = 0; k < 2; ++k) {
    Kind& kind = kinds[static_cast<std::size_t>(k)];
    auto* frame = new QGroupBox(QString::fromUtf8(frames[k]), this);
    frame->setObjectName(k == 0 ? QStringLiteral("Frame2") : QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    // Two lists per frame: k = 0 gives Combo1 and Combo2, k = 1 gives Combo3 and Combo4. The
    // options and their labels are numbered the same way.
    kind.grade = listBox(this, QStringLiteral("Combo%1").arg(k * 2 + 1), 120);
    kind.diameter = listBox(this, QStringLiteral("Combo%1").arg(k * 2 + 2), 64);
    QLabel* gradeLabel = pageLabel(this, "", "材種");
    QLabel* diameterLabel = pageLabel(this, "", "径");
    QLabel* none = pageLabel(this, ("Label" + std::to_string(k * 2 + 1)).c_str(), "なし");
    QLabel* some = pageLabel(this, ("Label" + std::to_string(k * 2 + 2)).c_str(), "あり");
    QRadioButton* b0 = optionButton(this, k * 2 + 1);
    QRadioButton* b1 = optionButton(this, k * 2 + 2);
    kind.options = new standards::screens::OptionRows(this);
    kind.options->add(b0, 0, {none});
    // The headings of grade and diameter belong to the second row, so they take on its look when
    // support bars are chosen.
    kind.options->add(b1, 1, {some, gradeLabel, diameterLabel});
    kind.options->makeClickable(none, 0);
    kind.options->makeClickable(some, 1);
    g->addWidget(b0, 1, 0);
    g->addWidget(none, 1, 1);
    g->addWidget(b1, 2, 0);
    g->addWidget(some, 2, 1);
    g->addWidget(gradeLabel, 0, 2, Qt::AlignCenter);
    g->addWidget(diameterLabel, 0, 3, Qt::AlignCenter);
    g->addWidget(kind.grade, 2, 2);
    g->addWidget(kind.diameter, 2, 3);
    g->setColumnStretch(4, 1);
    // Capturing kind by reference works beyond the loop because it refers to an element of the
    // page's member kinds, not to a local copy.
    connect(kind.options, &standards::screens::OptionRows::changed, this,
            [&kind](int chosen) { setBoxesEnabled({kind.grade, kind.diameter}, chosen == 1); });
    row->addWidget(frame);
  }
  body()->addSpacing(8);
  body()->addWidget(anchorFrame);
  body()->addLayout(row);
}

// One read covers seven columns: the anchorage choice and three for each kind. The lists are
// offered alike to both kinds, with each one's own stored grade and diameter selected.
void FloorSupportBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns{kSupportAnchorage};
  for (const auto& k : kSupport) columns.insert(columns.end(), {k[0], k[1], k[2]});
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  diameters_ = pageDiameters(db, target);
  const std::vector<QString> grades = gradeEntries(db, target);
  for (int k = 0; k < 2; ++k) {
    Kind& kind = kinds[static_cast<std::size_t>(k)];
    fillGrades(kind.grade, grades, v.text(kSupport[k][1]));
    fillDiameterList(kind.diameter, diameters_, v.text(kSupport[k][2]));
    kind.options->setValue(storedChoice(v.text(kSupport[k][0])));
    // Sets the lists directly, so their state matches the stored choice even if setValue signals
    // nothing.
    setBoxesEnabled({kind.grade, kind.diameter}, kind.options->index() == 1);
  }
  anchorage->setValue(storedChoice(v.text(kSupportAnchorage)));
}

// Each kind is tested only when its bars are present; slabs come first, so their refusal is the
// one shown when both are incomplete. The anchorage choice is not tested.
std::optional<FloorSupportBarsPage::Refusal> FloorSupportBarsPage::checkPage() {
  for (const Kind& kind : kinds) {
    if (kind.options->index() != 1) continue;
    if (!diameterListed(kind.diameter, diameters_)) return Refusal{QStringLiteral("径入力エラー"), kind.diameter};
    // A project that chose no grade lists none: bars cannot be saved without one.
    if (gradeCode(kind.grade).empty()) return Refusal{QStringLiteral("材種入力エラー"), kind.grade};
  }
  return std::nullopt;
}

// The grade is written even when the bars are switched off, and so is a listed diameter, so both
// are found again when the option is turned back on.
void FloorSupportBarsPage::savePage(StandardsSave& save) {
  for (int k = 0; k < 2; ++k) {
    const Kind& kind = kinds[static_cast<std::size_t>(k)];
    // A choice never made stays as stored.
    if (const auto v = kind.options->value()) save.value(kFloorTable, kSupport[k][0], platform::db::Value{std::int64_t{*v}});
    // No grade chosen (also where the project lists none): a blank.
    save.text(kFloorTable, kSupport[k][1], gradeCode(kind.grade), 2);
    // A diameter of none of the list stays as stored.
    if (kind.diameter->currentIndex() >= 0) save.whole(kFloorTable, kSupport[k][2], kind.diameter->currentText().toStdString());
  }
  if (const auto v = anchorage->value()) save.value(kFloorTable, kSupportAnchorage, platform::db::Value{std::int64_t{*v}});
}

}  // namespace estimator::standards::floor::screens
