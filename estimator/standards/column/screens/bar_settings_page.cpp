/*
 * Edits the column bar settings kept in 柱基準 through seven indexed fields, a head-and-foot rule and
 * one typed anchorage. One index ties together the box in Text1, the entry in groups_, the column
 * prefix and the picker caption, so the arrays must keep the same order. The pickers replace whole
 * entries of groups_, and the boxes merely display them; index 4 is the exception, a typed length
 * with no type. loadPage fills this state, checkPage tests the typed fields, and savePage writes
 * from groups_ and headFoot_ rather than from the displayed texts.
 */
#include "estimator/standards/column/screens/bar_settings_page.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/shell/field_text.h"
#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::column::screens {

using standards::screens::decimal;
using standards::screens::pageLabel;
using standards::screens::pageNumber;

namespace {
constexpr const char* kBarTable = "柱基準";
// The groups' column prefixes by index; 4 is the joint position's one length column.
constexpr const char* kPrefixes[7] = {"定着", "最下異", "最下丸", "継手", "継手位置", "余長異", "余長丸"};
// Index 4 is blank because pickGroup returns before it would use a caption there.
constexpr const char* kCaptions[7] = {"一般定着", "最下階定着 異形", "最下階定着 丸鋼", "継手", "", "余長 異形", "余長 丸鋼"};
// The anchorages and the joint (0 to 3) have a 記号 column; the extra lengths (5 and 6) have none,
// so asking for one would name a column that barColumns does not read.
bool hasSymbol(int i) { return i < 4; }

// For example, col(0, "径倍") gives 定着径倍 and col(4, "長さ") gives 継手位置長さ.
std::string col(int i, const char* part) { return std::string(kPrefixes[i]) + part; }

// Lists the columns loadPage reads, and has to cover each name it later looks up. Four groups with
// a symbol give 16, the joint position 1, the two extra lengths 6, and the two single columns
// bring it to 25.
std::vector<std::string> barColumns() {
  std::vector<std::string> out;
  for (int i = 0; i < 7; ++i) {
    if (i == 4) {
      out.push_back(col(i, "長さ"));
      continue;
    }
    out.push_back(col(i, "タイプ"));
    if (hasSymbol(i)) out.push_back(col(i, "記号"));
    out.push_back(col(i, "径倍"));
    out.push_back(col(i, "長さ"));
  }
  out.push_back("柱頭柱脚タイプ");
  out.push_back("最下階一般定着");
  return out;
}
}  // namespace

ColumnBarSettingsPage::ColumnBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HM_M3") : QStringLiteral("Frm_HK_M3"),
                    QStringLiteral("柱基準 鉄筋設定"), std::move(host), parent) {
  for (int i = 0; i < 7; ++i) {
    const QString name = QStringLiteral("Text1(%1)").arg(i);
    ui::TextBox* b = nullptr;
    if (i == 4) {
      b = numberBox(name, QStringLiteral("0.00"), 4);  // the joint position, typed in
      b->setFixedWidth(80);
    } else {
      // The index is captured by value, so each display keeps opening its own group after the loop
      // has moved on.
      b = pickerField(name, 80, [this, i] { pickGroup(i); });
    }
    Text1[static_cast<std::size_t>(i)] = b;
  }
  Text2 = pickerField(QStringLiteral("Text2"), 120, [this] { pickHeadFoot(); });
  txt_SaiIppanTei = new ui::TextBox(this);
  txt_SaiIppanTei->setObjectName(QStringLiteral("txt_SaiIppanTei"));
  // The filter looks at single characters only, so it cannot tell S1 from 1S; checkPage judges the
  // whole text. Four characters are enough for the longest accepted forms, 999D and 9999.
  txt_SaiIppanTei->setFilter([](QChar c) { return c.isDigit() || c == QLatin1Char('D') || c == QLatin1Char('S'); });
  txt_SaiIppanTei->setLimit(4);
  txt_SaiIppanTei->setSelectAllOnFocus(true);
  txt_SaiIppanTei->setInputMethodAllowed(false);
  txt_SaiIppanTei->setFixedWidth(80);

  // Headers above the fields: 定着 (一般, 最下階 異形 丸鋼), 継手 (長さ, 位置), 余長 (異形, 丸鋼).
  auto* grid = new QGridLayout;
  // Rows 0 to 2 hold the headers, row 3 the fields and row 4 the unit. The grid column of a field
  // equals its Text1 index, with Text2 in column 7, so moving a field means moving its header too.
  grid->addWidget(pageLabel(this, "Label10", "定着"), 0, 0, 1, 3, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label11", "継手"), 0, 3, 1, 2, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label12", "余長"), 0, 5, 1, 2, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label19", "柱頭柱脚補強筋"), 0, 7, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(pageLabel(this, "Label13", "一般"), 1, 0, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(pageLabel(this, "Label14", "最下階"), 1, 1, 1, 2, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label15", "長さ"), 1, 3, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(pageLabel(this, "Label16", "位置"), 1, 4, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(pageLabel(this, "Label17", "異形"), 2, 1, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label18", "丸鋼"), 2, 2, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label20", "異形"), 1, 5, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(pageLabel(this, "Label21", "丸鋼"), 1, 6, 2, 1, Qt::AlignCenter | Qt::AlignBottom);
  if (!target().isMaster()) grid->addWidget(pageLabel(this, "Label3", "(HRB・LRB)"), 2, 7, Qt::AlignCenter);
  for (int i = 0; i < 7; ++i) grid->addWidget(Text1[static_cast<std::size_t>(i)], 3, i);
  grid->addWidget(Text2, 3, 7);
  grid->addWidget(pageLabel(this, "Label1(0)", "m"), 4, 4, Qt::AlignRight);
  // The empty column 8 takes the spare width, which keeps the fields packed to the left.
  grid->setColumnStretch(8, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(12);
  body()->addLayout(standards::screens::pageRow({pageLabel(this, "Label1(4)", "最下階一般定着"), txt_SaiIppanTei,
                                                 pageLabel(this, "Label4", "※定着記号、径倍または長さ(㎜)")}));
  std::vector<QWidget*> ring(Text1.begin(), Text1.end());
  ring.push_back(Text2);
  ring.push_back(txt_SaiIppanTei);
  setFocusOrder(ring);
}

// Reads all columns at once, then sets each group and its display together, so that a save without
// any picking writes back the loaded groups.
void ColumnBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kBarTable, barColumns());
  for (int i = 0; i < 7; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    auto* box = Text1[static_cast<std::size_t>(i)];
    if (i == 4) {
      // Resetting the entry leaves type, symbol and multiple empty; only the length has a column
      // here.
      g = TypeGroup{};
      g.length = v.text(col(i, "長さ"));
      // Goes through the box's 0.00 format, while the other boxes receive a text already built by
      // displayText.
      box->setFormattedText(QString::fromStdString(g.length));
      continue;
    }
    g.type = v.text(col(i, "タイプ"));
    g.symbol = hasSymbol(i) ? v.text(col(i, "記号")) : std::string();
    g.multiple = v.text(col(i, "径倍"));
    g.length = v.text(col(i, "長さ"));
    box->setText(QString::fromStdString(displayText(g)));
  }
  headFoot_ = storedChoice(v.text("柱頭柱脚タイプ"));
  // A stored rule outside 1 to 3 counts as not chosen: 0 or 4 leaves the box empty, and savePage
  // then does not touch the column.
  if (headFoot_ && (*headFoot_ < 1 || *headFoot_ > 3)) headFoot_.reset();
  Text2->setText(headFoot_ ? standards::screens::headFootRule(*headFoot_) : QString());
  txt_SaiIppanTei->setText(QString::fromStdString(v.text("最下階一般定着")));
}

// An empty result from the picker changes nothing. A chosen one must go into both groups_ and the
// box, because the save reads the former and the user sees the latter.
void ColumnBarSettingsPage::pickGroup(int index) {
  if (index == 4 || index < 0 || index > 6) return;
  const bool master = target().isMaster();
  ui::TextBox* box = Text1[static_cast<std::size_t>(index)];
  if (const auto chosen = standards::screens::pickColumnType(index, groups_[static_cast<std::size_t>(index)],
                                                             QString::fromUtf8(kCaptions[index]), this, master)) {
    groups_[static_cast<std::size_t>(index)] = *chosen;
    box->setText(QString::fromStdString(displayText(*chosen)));
  }
  // The master pages are modal: the focus comes back to the field.
  if (master) box->setFocus();
}

// headFoot_ changes only when the picker returns a rule, so once set it is not emptied from here.
void ColumnBarSettingsPage::pickHeadFoot() {
  const bool master = target().isMaster();
  if (const auto chosen = standards::screens::pickHeadFoot(headFoot_, this, master)) {
    headFoot_ = chosen;
    Text2->setText(standards::screens::headFootRule(*chosen));
  }
  if (master) Text2->setFocus();
}

// Only the two typed fields are tested; the groups and the rule come from the pickers or the
// stored row. Each refusal carries the field it concerns.
std::optional<ColumnBarSettingsPage::Refusal> ColumnBarSettingsPage::checkPage() {
  ui::TextBox* position = Text1[4];
  const auto n = pageNumber(position);
  // Both ends are accepted: 0.01 and 9.99 pass, 0 and 10 are refused.
  if (!n || *n < decimal("0.01") || *n > decimal("9.99")) return Refusal{QStringLiteral("継手位置入力エラー"), position};
  // An empty anchorage becomes 0 in the box itself, before the test, so the check and the save see
  // the same text.
  if (txt_SaiIppanTei->text().isEmpty()) txt_SaiIppanTei->setText(QStringLiteral("0"));
  if (!anchorageTextValid(txt_SaiIppanTei->text().toStdString(), false))
    return Refusal{QStringLiteral("最下階一般定着は S1～S4、1D～999D、または0～9999で入力してください。"), txt_SaiIppanTei};
  return std::nullopt;
}

// Writes the same columns that barColumns lists, except that 柱頭柱脚タイプ is left out while no rule is
// chosen.
void ColumnBarSettingsPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 7; ++i) {
    const TypeGroup& g = groups_[static_cast<std::size_t>(i)];
    if (i == 4) {
      // As the box shows it once left, also when the page closes with the cursor still in it.
      save.number(kBarTable, col(i, "長さ"), Text1[4]->formattedText().toStdString());
      continue;
    }
    // A Null type is written 0, as the standards copy writes it.
    save.number(kBarTable, col(i, "タイプ"), g.type);
    // Must follow the same hasSymbol test as the load, since groups 5 and 6 have no such column.
    if (hasSymbol(i)) save.text(kBarTable, col(i, "記号"), g.symbol, 1);
    save.number(kBarTable, col(i, "径倍"), g.multiple);
    save.number(kBarTable, col(i, "長さ"), g.length);
  }
  // A rule never chosen keeps its stored value.
  if (headFoot_) save.value(kBarTable, "柱頭柱脚タイプ", platform::db::Value{std::int64_t{*headFoot_}});
  save.text(kBarTable, "最下階一般定着", txt_SaiIppanTei->text().toStdString(), 4);
}

}  // namespace estimator::standards::column::screens
