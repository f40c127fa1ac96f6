/*
 * Edits the joint-count rules of four beam kinds, each laid out as a sentence with five number
 * boxes and a choice of basis. One table, kFields, describes the five numbers and drives the
 * formats, the columns, the checks and the saving, so all of them rely on its order. Boxes are
 * numbered through from 1 to 20, five per kind, and the kind's prefix completes the column name.
 * The values of a kind are spread over two database tables, which are read separately and matched
 * up again by field.
 */
#include "estimator/standards/beam/screens/beam_joint_rule_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "estimator/standards/beam/beam_bar_settings.h"

namespace estimator::standards::beam::screens {

using platform::numeric::Currency;
using standards::screens::decimal;
using standards::screens::pageLabel;
using standards::screens::pageNumber;

namespace {
// The first kind has no prefix, so its columns are the bare stems. The order must match
// kKindLabels, since one index serves both.
constexpr const char* kKindPrefixes[4] = {"", "基礎小梁", "大梁", "小梁"};
constexpr const char* kKindLabels[4] = {"・基礎大梁ごとに", "・基礎小梁ごとに", "・大梁ごとに", "・小梁ごとに"};
// Per field of a kind: its table and column stem; counts and lengths alternate.
struct RuleField {
  // Compared by address and not by content when loading, so it must be set from kBeamTable or
  // kBeamTable2 and not from a literal of the same text.
  const char* table;
  const char* stem;
  // Chooses the number format of the box, and in checkPage the limits and the message.
  bool count;
};
// The order is that of the boxes in the sentence: box n of the page is field (n - 1) % 5 of kind
// (n - 1) / 5.
constexpr RuleField kFields[5] = {{kBeamTable, "継手箇所1", true},
                                  {kBeamTable, "継手梁長", false},
                                  {kBeamTable, "継手箇所2", true},
                                  {kBeamTable2, "継手梁長2", false},
                                  {kBeamTable2, "継手箇所3", true}};
// Kept out of kFields because it is a choice and not a number; it lies in the first table for each
// kind.
constexpr const char* kBasis = "継手梁長タイプ";

// Kind 2 with the stem 継手箇所1 gives 大梁継手箇所1.
std::string column(int kind, const char* stem) { return std::string(kKindPrefixes[kind]) + stem; }
}  // namespace

BeamJointRulePage::BeamJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M1") : QStringLiteral("Frm_HRK_M1"),
                    QStringLiteral("梁基準 鉄筋継手規則"), std::move(host), parent) {
  showOnLightRed();
  std::vector<QWidget*> ring;
  for (int k = 0; k < 4; ++k) {
    for (int f = 0; f < 5; ++f) {
      // Field 2 of kind 1 becomes Text8, stored at position 7 of the array.
      const int n = k * 5 + f + 1;
      texts_[static_cast<std::size_t>(n - 1)] =
          numberBox(QStringLiteral("Text%1").arg(n), kFields[f].count ? QStringLiteral("0.0") : QStringLiteral("#0.0"),
                    kFields[f].count ? 3 : 4);
    }
    auto* c = new ui::ComboBox(this);
    c->setObjectName(QStringLiteral("Combo%1").arg(k + 1));
    // The numbers 0 and 1 are what the record stores; loadPage selects by them and savePage writes
    // them back.
    c->addEntry(QStringLiteral("梁長"), 0);
    c->addEntry(QStringLiteral("鉄筋"), 1);
    combos_[static_cast<std::size_t>(k)] = c;
    ui::TextBox* t[5];
    for (int f = 0; f < 5; ++f) t[f] = texts_[static_cast<std::size_t>(k * 5 + f)];
    auto* first = new QHBoxLayout;
    first->addWidget(pageLabel(this, "", kKindLabels[k]));
    first->addWidget(t[0]);
    first->addWidget(pageLabel(this, "", "か所の継手があるものとみなし、"));
    first->addWidget(c);
    first->addWidget(t[1]);
    first->addWidget(pageLabel(this, "", "mごとに"));
    first->addWidget(t[2]);
    first->addWidget(pageLabel(this, "", "か所の継手を加える。"));
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addSpacing(40);
    second->addWidget(pageLabel(this, "", "ただし"));
    second->addWidget(t[3]);
    second->addWidget(pageLabel(this, "", "m以上は"));
    second->addWidget(t[4]);
    second->addWidget(pageLabel(this, "", "か所とする。"));
    second->addStretch(1);
    body()->addSpacing(k == 0 ? 12 : 20);
    body()->addLayout(first);
    body()->addLayout(second);
    // The basis comes second, as in the sentence, so the order is not simply that of the Text
    // numbers.
    ring.insert(ring.end(), {t[0], c, t[1], t[2], t[3], t[4]});
  }
  setFocusOrder(ring);
  // Tab reads the sentences in the same order, the close button last.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) QWidget::setTabOrder(ring[i], ring[i + 1]);
  QWidget::setTabOrder(ring.back(), closeButton());
}

void BeamJointRulePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> first, second;
  for (int k = 0; k < 4; ++k) {
    // Sorts the columns by table, since one read serves one table: 16 go to the first, with the
    // four bases, and 8 to the second.
    for (const RuleField& f : kFields) (f.table == kBeamTable ? first : second).push_back(column(k, f.stem));
    first.push_back(column(k, kBasis));
  }
  const StandardsValues v1 = readStandards(db, target, kBeamTable, first);
  const StandardsValues v2 = readStandards(db, target, kBeamTable2, second);
  for (int k = 0; k < 4; ++k) {
    for (int f = 0; f < 5; ++f) {
      // Picks the result set the column was requested from, by the same test that sorted the
      // columns above.
      const StandardsValues& v = kFields[f].table == kBeamTable ? v1 : v2;
      text(k * 5 + f + 1)->setFormattedText(QString::fromStdString(v.text(column(k, kFields[f].stem))));
    }
    // Null or not numeric reads as 0 (梁長); a value of no entry chooses none.
    ui::ComboBox* c = combo(k);
    // Cleared first, so that the selection the box already had cannot pass for the stored one.
    c->setCurrentIndex(-1);
    c->selectData(static_cast<int>(storedWhole(v1.text(column(k, kBasis)))));
  }
}

std::optional<BeamJointRulePage::Refusal> BeamJointRulePage::checkPage() {
  // The limits are exact decimals, so 0.1 and 99.9 themselves pass without any binary rounding at
  // the edges.
  const Currency zero{}, ten = Currency::fromInt(10), shortest = decimal("0.1"), longest = decimal("99.9");
  for (int n = 1; n <= 20; ++n) {
    ui::TextBox* box = text(n);
    const auto v = pageNumber(box);
    // Box 9 gives (9 - 1) % 5 = 3, the second length, and is held to the length limits. A count
    // may be 0 but must stay below 10, so 9.9 passes and 10 does not. The missing value is tested
    // first, because the comparisons read it.
    if (kFields[(n - 1) % 5].count) {
      if (!v || *v < zero || *v >= ten) return Refusal{QStringLiteral("個所入力エラー"), box};
    } else if (!v || *v < shortest || *v > longest) {
      return Refusal{QStringLiteral("梁長入力エラー"), box};
    }
  }
  return std::nullopt;
}

void BeamJointRulePage::savePage(StandardsSave& save) {
  // A page closed by its window's close box never saw the box it was typing in lose the focus:
  // the value is written as the box would show it.
  for (int k = 0; k < 4; ++k) {
    // Each field names its own table, so the five values of a kind part again here: for 大梁, Text11
    // to Text13 go to the first table, Text14 and Text15 to the second.
    for (int f = 0; f < 5; ++f)
      save.number(kFields[f].table, column(k, kFields[f].stem), text(k * 5 + f + 1)->formattedText().toStdString());
    // A basis never chosen stays as stored.
    if (const auto basis = combo(k)->selectedData())
      save.value(kBeamTable, column(k, kBasis), platform::db::Value{std::int64_t{*basis}});
  }
}

}  // namespace estimator::standards::beam::screens
