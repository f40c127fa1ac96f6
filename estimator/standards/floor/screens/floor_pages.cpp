#include "estimator/standards/floor/screens/floor_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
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

// ---- cantilever slabs --------------------------------------------------------------------------

namespace {
constexpr const char* kCantileverStems[4] = {"片上定着", "片下定着", "片補強定着", "片補強継手"};
constexpr const char* kCantileverCaptions[4] = {"片持 上端定着", "片持 下端定着", "片持 補強筋 定着", "片持 補強筋 継手"};
std::string stemColumn(const char* stem, const char* part) { return std::string(stem) + part; }

// A group as the pages write it; a Null type is written 0, as the standards copy writes it.
void saveGroup(StandardsSave& save, const char* stem, const TypeGroup& g) {
  save.number(kFloorTable, stemColumn(stem, "タイプ"), g.type);
  save.text(kFloorTable, stemColumn(stem, "記号"), g.symbol, 1);
  save.number(kFloorTable, stemColumn(stem, "径倍"), g.multiple);
  save.number(kFloorTable, stemColumn(stem, "長さ"), g.length);
}
}  // namespace

FloorCantileverPage::FloorCantileverPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(formOf(host, "Frm_YK_M3", "Frm_YM_M3"), QStringLiteral("床基準 片持スラブ設定"), std::move(host), parent) {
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

void FloorCantileverPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const char* stem : kCantileverStems)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(stemColumn(stem, part));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  for (int i = 0; i < 4; ++i) {
    const char* stem = kCantileverStems[i];
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = TypeGroup{v.text(stemColumn(stem, "タイプ")), v.text(stemColumn(stem, "記号")), v.text(stemColumn(stem, "径倍")),
                  v.text(stemColumn(stem, "長さ"))};
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(displayText(g)));
  }
  summed_ = !target.isMaster() && anchoragesSummed(db);
}

void FloorCantileverPage::pickGroup(int index) {
  namespace ss = standards::screens;
  auto& g = groups_.at(static_cast<std::size_t>(index));
  if (const auto chosen = ss::pickType(ss::oneEndSetup(target().isMaster(), summed_), g,
                                       QString::fromUtf8(kCantileverCaptions[index]), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(displayText(g)));
  }
  if (target().isMaster()) Text1[static_cast<std::size_t>(index)]->setFocus();
}

void FloorCantileverPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 4; ++i) saveGroup(save, kCantileverStems[i], groups_[static_cast<std::size_t>(i)]);
}

// ---- opening bars --------------------------------------------------------------------------------

namespace {
constexpr const char* kOpeningStems[2] = {"開補強定着", "開補強継手"};
}  // namespace

FloorOpeningBarsPage::FloorOpeningBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(formOf(host, "Frm_YK_M4", "Frm_YM_M4"), QStringLiteral("床基準 開口補強筋"), std::move(host), parent) {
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
      const int n = f * 3 + r + 1;
      auto* o = new QRadioButton(this);
      o->setObjectName(QStringLiteral("Option%1").arg(n));
      QLabel* caption = pageLabel(this, ("Label" + std::to_string(6 + n)).c_str(), captions[r]);
      ui::TextBox* box = r == 0 ? numberBox(QStringLiteral("Text%1").arg(n), {}, 1, false)
                         : r == 1 ? numberBox(QStringLiteral("Text%1").arg(n), {}, 2, false)
                                  : numberBox(QStringLiteral("Text%1").arg(n), QStringLiteral("0.00"), 4);
      Text[static_cast<std::size_t>(n - 1)] = box;
      units[static_cast<std::size_t>(r)] = pageLabel(this, ("Label" + std::to_string(n)).c_str(), r == 0 ? "Ｓ" : r == 1 ? "ｄ" : "ｍ");
      rows->add(o, r + 1, {caption}, {box});
      rows->makeClickable(caption, r);
      grid->addWidget(o, r, 0);
      grid->addWidget(caption, r, 1);
      if (r == 0) {
        grid->addWidget(units[0], r, 2);
        grid->addWidget(box, r, 3);
      } else {
        grid->addWidget(box, r, 3);
        grid->addWidget(units[static_cast<std::size_t>(r)], r, 4);
      }
      box->installEventFilter(this);
    }
    grid->setColumnStretch(5, 1);
    connect(rows, &standards::screens::OptionRows::changed, this, [units](int chosen) {
      for (int r = 0; r < 3; ++r) units[static_cast<std::size_t>(r)]->setEnabled(r == chosen);
    });
    row->addWidget(frame);
  }
  body()->addSpacing(8);
  body()->addLayout(row);
}

void FloorOpeningBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const char* stem : kOpeningStems)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(stemColumn(stem, part));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  for (int f = 0; f < 2; ++f) {
    const char* stem = kOpeningStems[f];
    Text[static_cast<std::size_t>(f * 3)]->setText(QString::fromStdString(v.text(stemColumn(stem, "記号"))));
    Text[static_cast<std::size_t>(f * 3 + 1)]->setText(QString::fromStdString(v.text(stemColumn(stem, "径倍"))));
    Text[static_cast<std::size_t>(f * 3 + 2)]->setFormattedText(QString::fromStdString(v.text(stemColumn(stem, "長さ"))));
    // A type of no row chooses none and stays as stored.
    options[static_cast<std::size_t>(f)]->setValue(storedChoice(v.text(stemColumn(stem, "タイプ"))));
  }
}

bool FloorOpeningBarsPage::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return StandardsPage::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return StandardsPage::eventFilter(watched, e);
  // Enter goes to the other frame's chosen box, with Shift or without.
  int frame = 0;
  for (int b = 0; b < 6; ++b)
    if (watched == Text[static_cast<std::size_t>(b)]) frame = b / 3;
  const int other = 1 - frame;
  const int chosen = options[static_cast<std::size_t>(other)]->index();
  if (chosen >= 0) Text[static_cast<std::size_t>(other * 3 + chosen)]->setFocus();
  return true;
}

std::optional<FloorOpeningBarsPage::Refusal> FloorOpeningBarsPage::checkPage() {
  for (int f = 0; f < 2; ++f) {
    const int chosen = options[static_cast<std::size_t>(f)]->index();
    ui::TextBox* box = chosen >= 0 ? Text[static_cast<std::size_t>(f * 3 + chosen)] : nullptr;
    if (chosen == 0) {
      const QString t = box->text().trimmed();
      if (t.size() != 1 || t < QStringLiteral("1") || t > QStringLiteral("4")) return Refusal{QStringLiteral("記号入力が不正です"), box};
    } else if (chosen == 1) {
      if (!pageNumber(box)) return Refusal{QStringLiteral("径倍入力が不正です"), box};
    } else if (chosen == 2) {
      const auto n = pageNumber(box);
      if (!n || *n < platform::numeric::Currency{} || decimal("9.99") < *n) return Refusal{QStringLiteral("長さ入力が不正です"), box};
    }
  }
  return std::nullopt;
}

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

}  // namespace estimator::standards::floor::screens
