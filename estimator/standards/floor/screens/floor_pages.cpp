#include "estimator/standards/floor/screens/floor_pages.h"

#include <QGridLayout>
#include <QLabel>
#include <stdexcept>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::floor::screens {

using standards::screens::decimal;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
QString formOf(const standards::screens::PageHost& host, const char* project, const char* master) {
  return QString::fromUtf8(host.target.isMaster() ? master : project);
}
const char* columnOf(int box) {
  const JointRuleColumns& r = jointRule(box / 3);
  const char* columns[] = {r.first, r.step, r.added};
  return columns[box % 3];
}
bool isStep(int box) { return box % 3 == 1; }
}  // namespace

FloorJointRulePage::FloorJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(formOf(host, "Frm_YK_M1", "Frm_YM_M1"), QStringLiteral("床基準 鉄筋継手規則"), std::move(host), parent) {
  for (int b = 0; b < 6; ++b)
    Text[static_cast<std::size_t>(b)] = numberBox(QStringLiteral("Text%1").arg(b + 1),
                                                  isStep(b) ? QStringLiteral("#0.0") : QStringLiteral("0.0"), isStep(b) ? 4 : 3);
  for (int e = 0; e < 2; ++e) {
    body()->addSpacing(8);
    body()->addWidget(pageLabel(this, "", jointRule(e).label));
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

std::optional<FloorJointRulePage::Refusal> FloorJointRulePage::checkPage() {
  const auto message = [](int b) { return isStep(b) ? QStringLiteral("入力エラー") : QStringLiteral("個所入力エラー"); };
  // Every box must hold a number before any range is looked at.
  for (int b = 0; b < 6; ++b)
    if (!pageNumber(Text[static_cast<std::size_t>(b)])) return Refusal{message(b), Text[static_cast<std::size_t>(b)]};
  const platform::numeric::Currency zero{};
  for (int b = 0; b < 6; ++b) {
    ui::TextBox* box = Text[static_cast<std::size_t>(b)];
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
const FloorGroup& floorGroup(int number) {
  for (const FloorGroup& g : floorGroups())
    if (g.number == number) return g;
  throw std::out_of_range("floor group");
}
std::string groupColumn(const FloorGroup& g, const char* part) { return std::string(g.stem) + part; }
// The boxes' places: per block (slabs, footing slabs, voids) 定着, 継手, 余長 over 上端 and 下端.
constexpr int kGrid[2][9] = {{0, 2, 8, 4, 6, 12, 20, 22, 24}, {1, 3, 10, 5, 7, 14, 21, 23, 26}};
// Enter runs slabs, footing slabs, voids, then the haunch box.
constexpr int kRing[] = {0, 1, 2, 3, 8, 10, 4, 5, 6, 7, 12, 14, 20, 21, 22, 23, 24, 26};
}  // namespace

FloorBarSettingsPage::FloorBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(formOf(host, "Frm_YK_M2", "Frm_YM_M2"), QStringLiteral("床基準 鉄筋設定"), std::move(host), parent) {
  for (const FloorGroup& g : floorGroups()) {
    if (!g.caption) continue;
    const int n = g.number;
    const QString name = isExtraLength(n) ? QStringLiteral("Text2(%1)").arg(n) : QStringLiteral("Text1(%1)").arg(n);
    boxes_[n] = pickerField(name, 64, [this, n] { pickGroup(n); });
  }
  txt_STeityaku = anchorageBox(QStringLiteral("txt_STeityaku"));
  txt_STeityaku->setLimit(4);

  auto* grid = new QGridLayout;
  const char* blocks[] = {"スラブ", "礎版", "ボイド"};
  const char* heads[] = {"定着", "継手", "余長"};
  for (int b = 0; b < 3; ++b) {
    grid->addWidget(pageLabel(this, "", blocks[b]), 0, 1 + b * 3, 1, 3, Qt::AlignCenter);
    for (int h = 0; h < 3; ++h) grid->addWidget(pageLabel(this, "", heads[h]), 1, 1 + b * 3 + h, Qt::AlignCenter);
  }
  const char* rows[] = {"上端", "下端"};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(pageLabel(this, "", rows[r]), 2 + r, 0);
    for (int c = 0; c < 9; ++c) grid->addWidget(boxes_.at(kGrid[r][c]), 2 + r, 1 + c);
  }
  grid->setColumnStretch(10, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(8);
  body()->addLayout(pageRow({pageLabel(this, "", "ハンチ筋定着(上端)"), txt_STeityaku,
                             pageLabel(this, "", "※定着記号、径倍または長さ(㎜)")}));
  std::vector<QWidget*> ring;
  for (int n : kRing) ring.push_back(boxes_.at(n));
  ring.push_back(txt_STeityaku);
  setFocusOrder(ring);
}

void FloorBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  // Both rows are wanted: a missing ボイド基準 row fails the load as a missing 床基準 row does.
  for (const char* table : {kFloorTable, kVoidTable}) {
    std::vector<std::string> columns;
    for (const FloorGroup& g : floorGroups())
      if (std::string(g.table) == table)
        for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(groupColumn(g, part));
    if (std::string(table) == kFloorTable) columns.push_back(kHaunch);
    const StandardsValues v = readStandards(db, target, table, columns);
    for (const FloorGroup& g : floorGroups())
      if (std::string(g.table) == table)
        groups_[g.number] = TypeGroup{v.text(groupColumn(g, "タイプ")), v.text(groupColumn(g, "記号")),
                                      v.text(groupColumn(g, "径倍")), v.text(groupColumn(g, "長さ"))};
    if (std::string(table) == kFloorTable) txt_STeityaku->setText(QString::fromStdString(v.text(kHaunch)));
  }
  for (const auto& [n, box] : boxes_) box->setText(QString::fromStdString(displayText(groups_.at(n))));
  summed_ = !target.isMaster() && anchoragesSummed(db);
}

void FloorBarSettingsPage::pickGroup(int number) {
  namespace ss = standards::screens;
  const bool master = target().isMaster();
  const QString caption = QString::fromUtf8(floorGroup(number).caption);
  TypeGroup& g = groups_.at(number);
  if (isExtraLength(number)) {
    TypeGroup& round = groups_.at(number + 1);
    if (const auto pair = ss::pickTypes(ss::extraLengthSetup(master), g, round, caption, this)) {
      // A side without a choice stays as it was.
      if (pair->first) g = *pair->first;
      if (pair->second) round = *pair->second;
    }
  } else if (const auto chosen = ss::pickType(ss::oneEndSetup(master, summed_), g, caption, this)) {
    g = *chosen;
  }
  boxes_.at(number)->setText(QString::fromStdString(displayText(g)));
  if (master) boxes_.at(number)->setFocus();
}

std::optional<FloorBarSettingsPage::Refusal> FloorBarSettingsPage::checkPage() {
  if (txt_STeityaku->text().trimmed().isEmpty()) txt_STeityaku->setText(QStringLiteral("0"));
  if (!anchorageTextValid(txt_STeityaku->text().trimmed().toStdString(), false))
    return Refusal{QStringLiteral("ハンチ筋定着は S1～S4、1D～99D、または数値を入力してください。"), txt_STeityaku};
  return std::nullopt;
}

void FloorBarSettingsPage::savePage(StandardsSave& save) {
  // Both tables in the one transaction of the page's save: a failure leaves both rows as they were.
  for (const FloorGroup& fg : floorGroups()) {
    const TypeGroup& g = groups_.at(fg.number);
    // A Null type is written 0, as the standards copy writes it.
    save.number(fg.table, groupColumn(fg, "タイプ"), g.type);
    save.text(fg.table, groupColumn(fg, "記号"), g.symbol, 1);
    save.number(fg.table, groupColumn(fg, "径倍"), g.multiple);
    save.number(fg.table, groupColumn(fg, "長さ"), g.length);
  }
  save.text(kFloorTable, kHaunch, txt_STeityaku->text().toStdString(), 4);
}

}  // namespace estimator::standards::floor::screens
