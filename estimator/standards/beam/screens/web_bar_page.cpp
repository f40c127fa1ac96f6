/*
 * Edits the web bar standards of ordinary and foundation beams, one grid row for each kind, plus a
 * choice for counting joints in continuous beams. Anchorage and joint types are held as whole
 * groups in groups_, and their fields show only a display text. pickGroup changes a group and its
 * text together, and savePage writes the group, not the text. loadPage has to run first, as it
 * also supplies the diameter list for the check and the setting that the picker needs. All values
 * belong to kBeamTable except the joint choice, which is in kBeamTable2.
 */
#include "estimator/standards/beam/screens/web_bar_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::beam::screens {

using standards::screens::pageLabel;
using standards::screens::pageNumber;

namespace {
// The order is fixed by index: even entries are anchorages, odd ones joints, and the foundation
// beams start at 2. pickGroup, the grid and the captions below all depend on it.
constexpr const char* kWebPrefixes[4] = {"腹般定着", "腹般継手", "腹地定着", "腹地継手"};
constexpr const char* kWebCaptions[4] = {"腹筋定着 一般梁", "腹筋継手 一般梁", "腹筋定着 基礎梁", "腹筋継手 基礎梁"};
// In this and the next two arrays index 0 is the ordinary beam and 1 the foundation beam, as in
// the grid rows.
constexpr const char* kDepth[2] = {"腹般成長さ", "腹地成長さ"};
constexpr const char* kDiameter[2] = {"腹般径", "腹地径"};
constexpr const char* kCount[2] = {"腹般本数", "腹地本数"};
constexpr const char* kContinuous = "腹筋継手連続タイプ";
// Same order as the four members that loadPage puts into a TypeGroup.
constexpr const char* kWebParts[4] = {"タイプ", "記号", "径倍", "長さ"};

// Entry 3 with part 2 gives 腹地継手径倍.
std::string webColumn(int i, int part) { return std::string(kWebPrefixes[i]) + kWebParts[part]; }
}  // namespace

WebBarPage::WebBarPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M8") : QStringLiteral("Frm_HRK_M8"),
                    QStringLiteral("梁基準 腹筋基準値"), std::move(host), parent) {
  showOnLightRed();
  for (int i = 0; i < 4; ++i) {
    // The callback keeps its own copy of i, so each field opens the group with its own index.
    Text1[static_cast<std::size_t>(i)] = cyanPickerField(QStringLiteral("Text1(%1)").arg(i), 72, [this, i] { pickGroup(i); });
  }
  Text2 = numberBox(QStringLiteral("Text2"), QStringLiteral("###"), 3, false);
  Text3 = numberBox(QStringLiteral("Text3"), QStringLiteral("###"), 3, false);
  Text4 = numberBox(QStringLiteral("Text4"), QStringLiteral("##"), 2, false);
  Text5 = numberBox(QStringLiteral("Text5"), QStringLiteral("##"), 2, false);
  for (int r = 0; r < 2; ++r) Combo1[static_cast<std::size_t>(r)] = diameterBox(QStringLiteral("Combo1(%1)").arg(r));
  auto* grid = new QGridLayout;
  const char* heads[] = {"定着", "継手", "梁成", "", "径", "本数", ""};
  // Captions sit one column to the right of their index, because column 0 holds the beam kinds.
  // The two empty ones stand over the unit columns, mm以上 and 本.
  for (int c = 0; c < 7; ++c) {
    if (!*heads[c]) continue;
    QLabel* head = pageLabel(this, "", heads[c]);
    if (c == 2) {  // the depth caption stands on grey
      QPalette p = head->palette();
      p.setColor(QPalette::Window, QColor(192, 192, 192));
      head->setPalette(p);
      head->setAutoFillBackground(true);
    }
    grid->addWidget(head, 0, c + 1, Qt::AlignCenter);
  }
  const char* kinds[] = {"一般梁", "基礎梁"};
  ui::TextBox* depth[] = {Text2, Text3};
  ui::TextBox* count[] = {Text4, Text5};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(pageLabel(this, "", kinds[r]), r + 1, 0);
    // Row r shows groups 2r and 2r + 1: row 1, the foundation beams, has group 2 as anchorage and
    // group 3 as joint.
    grid->addWidget(Text1[static_cast<std::size_t>(2 * r)], r + 1, 1);
    grid->addWidget(Text1[static_cast<std::size_t>(2 * r + 1)], r + 1, 2);
    grid->addWidget(depth[r], r + 1, 3);
    grid->addWidget(pageLabel(this, "", "mm以上"), r + 1, 4);
    grid->addWidget(Combo1[static_cast<std::size_t>(r)], r + 1, 5);
    grid->addWidget(count[r], r + 1, 6);
    grid->addWidget(pageLabel(this, "", "本"), r + 1, 7);
  }
  grid->setColumnStretch(8, 1);
  auto* frame = new QGroupBox(QStringLiteral("連続梁の継手か所計測"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* same = new QRadioButton(QStringLiteral("主筋と同じ"), frame);
  same->setObjectName(QStringLiteral("Option1(0)"));
  auto* byRule = new QRadioButton(QStringLiteral("継手一般規則による"), frame);
  byRule->setObjectName(QStringLiteral("Option1(1)"));
  // The values 0 and 1 given to the two options are the ones stored in the database, so they must
  // not be renumbered.
  continuous = new standards::screens::OptionRows(this);
  continuous->add(same, 0);
  continuous->add(byRule, 1);
  auto* frameRow = new QVBoxLayout(frame);
  frameRow->addWidget(same);
  frameRow->addWidget(byRule);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(12);
  body()->addWidget(frame);
  // Set explicitly so that focus goes along one row and then the next; the boxes were created by
  // type, not by row.
  setFocusOrder({Text1[0], Text1[1], Text2, Combo1[0], Text4, Text1[2], Text1[3], Text3, Combo1[1], Text5});
}

// Reads 4 × 4 + 2 × 3 = 22 columns from the first table and the joint choice from the second.
void WebBarPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < 4; ++i)
    for (int p = 0; p < 4; ++p) columns.push_back(webColumn(i, p));
  for (int r = 0; r < 2; ++r) columns.insert(columns.end(), {kDepth[r], kDiameter[r], kCount[r]});
  const StandardsValues v = readStandards(db, target, kBeamTable, columns);
  const StandardsValues v2 = readStandards(db, target, kBeamTable2, {kContinuous});
  for (int i = 0; i < 4; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    // All four parts are kept, including those the display text may not show, so that saving can
    // write the group back complete.
    g = TypeGroup{v.text(webColumn(i, 0)), v.text(webColumn(i, 1)), v.text(webColumn(i, 2)), v.text(webColumn(i, 3))};
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(displayText(g)));
  }
  // Has to be read before the boxes are filled below, and it stays in a member for checkPage.
  diameters_ = pageDiameters(db, target);
  ui::TextBox* depth[] = {Text2, Text3};
  ui::TextBox* count[] = {Text4, Text5};
  // Shown as stored: the formats apply once the user leaves a box, so a stored 0 closes untouched.
  for (std::size_t r = 0; r < 2; ++r) {
    depth[r]->setText(QString::fromStdString(v.text(kDepth[r])));
    fillDiameters(Combo1[r], diameters_, QString::fromStdString(v.text(kDiameter[r])));
    count[r]->setText(QString::fromStdString(v.text(kCount[r])));
  }
  // 0 (and a Null, which the calculation reads as 0) counts as the main bars do.
  continuous->setValue(storedWhole(v2.text(kContinuous)) == 0 ? 0 : 1);
  // Kept for pickGroup, which runs later without a database connection and hands it to
  // oneEndSetup.
  summed_ = summedAnchorages(db);
}

// Lets the user choose the type of one group. If the picker returns nothing, both the group and
// its text stay unchanged.
void WebBarPage::pickGroup(int index) {
  // Indexes 0 and 2 are the anchorages, 1 and 3 the joints.
  const bool anchorage = index == 0 || index == 2;
  // A reference into groups_, so the assignment below changes the page's state directly; at()
  // throws on an index outside 0 to 3.
  auto& g = groups_.at(static_cast<std::size_t>(index));
  const auto setup = standards::screens::oneEndSetup(target().isMaster(), summed_, anchorage);
  if (const auto chosen = standards::screens::pickType(setup, g, QString::fromUtf8(kWebCaptions[index]), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(displayText(g)));
  }
  if (target().isMaster()) Text1[static_cast<std::size_t>(index)]->setFocus();
}

// Returns the first refusal only, in the order depths, diameters, counts. Each message on a depth
// or count names the beam kind, 一般 for row 0 and 地中 for row 1. A number is enough here, with no
// lower bound, so 0 passes.
std::optional<WebBarPage::Refusal> WebBarPage::checkPage() {
  if (!pageNumber(Text2)) return Refusal{QStringLiteral("一般 梁成 入力エラー"), Text2};
  if (!pageNumber(Text3)) return Refusal{QStringLiteral("地中 梁成 入力エラー"), Text3};
  for (ui::ComboBox* c : Combo1)
    if (!diameterListed(c, diameters_)) return Refusal{QStringLiteral("径入力エラー"), c};
  if (!pageNumber(Text4)) return Refusal{QStringLiteral("一般 本数 入力エラー"), Text4};
  if (!pageNumber(Text5)) return Refusal{QStringLiteral("地中 本数 入力エラー"), Text5};
  return std::nullopt;
}

// Writes the groups first, then the plain boxes of both rows. The column names come from the same
// arrays and function as in loadPage, so a value returns to the column it was read from.
void WebBarPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 4; ++i) {
    const TypeGroup& g = groups_[static_cast<std::size_t>(i)];
    // An empty type is written 0, as the standards copy writes it.
    save.number(kBeamTable, webColumn(i, 0), g.type);
    // The symbol is the one text among the four parts; type, multiple and length go through
    // number.
    save.text(kBeamTable, webColumn(i, 1), g.symbol, 1);
    save.number(kBeamTable, webColumn(i, 2), g.multiple);
    save.number(kBeamTable, webColumn(i, 3), g.length);
  }
  ui::TextBox* depth[] = {Text2, Text3};
  ui::TextBox* count[] = {Text4, Text5};
  for (std::size_t r = 0; r < 2; ++r) {
    // Depth and count are saved as text, as is the diameter, with the widths 3 and 2 that their
    // boxes were made with.
    save.text(kBeamTable, kDepth[r], depth[r]->text().toStdString(), 3);
    save.text(kBeamTable, kDiameter[r], Combo1[r]->currentText().toStdString(), 2);
    save.text(kBeamTable, kCount[r], count[r]->text().toStdString(), 2);
  }
  // loadPage sets one of the two options, so the fallback of 1 applies only while none is chosen.
  save.value(kBeamTable2, kContinuous, platform::db::Value{std::int64_t{continuous->value().value_or(1)}});
}

}  // namespace estimator::standards::beam::screens
