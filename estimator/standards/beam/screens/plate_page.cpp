/*
 * Builds, fills, checks and saves eight groups of anchorage rules, all addressed by one index g
 * from 0 to 7. The index places a group on screen (g / 4 the tab, g / 2 the end frame, g % 2 top
 * or bottom bars) and picks its column prefix, so these orders must agree. The constructor fills
 * options_ and texts_, which the later steps reach by g and by box numbers counted from 1. Saving
 * walks the same groups and column names as loading.
 */
#include "estimator/standards/beam/screens/plate_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "ui/input/focus_ring.h"

namespace estimator::standards::beam::screens {

using standards::screens::decimal;
using standards::screens::OptionRows;
using standards::screens::pageNumber;

namespace {
// Indexed by group. For g = 5 the entry is プレ最上終下, which matches tab 5 / 4 = 1 (最上階), frame 5 / 2
// = 2 (終端) and 5 % 2 = 1 (下端). Reordering the entries would tie the boxes to another group's
// values.
constexpr const char* kPlatePrefixes[8] = {"プレ一般終上", "プレ一般終下", "プレ一般水上", "プレ一般水下",
                                           "プレ最上終上", "プレ最上終下", "プレ最上水上", "プレ最上水下"};
// The columns of Text2 to Text14 after 記号.
constexpr const char* kPlateNumbers[13] = {"径倍",   "長さ",   "係数１", "係数２", "係数３",  "係数４",  "係数５",
                                           "係数６", "係数７", "係数８", "係数９", "係数１０", "係数１１"};
// The boxes of each rule, Text numbers.
const std::vector<std::vector<int>> kRuleBoxes{{1}, {2}, {3}, {4, 5, 6}, {7, 8, 9, 10}, {11, 12, 13, 14}};

// Prefix and part join without a separator: group 0 with 径倍 gives プレ一般終上径倍. Loading and saving
// both build their names here, which keeps them on the same columns.
std::string plateColumn(int group, const char* what) { return std::string(kPlatePrefixes[group]) + what; }

// Exactly one character from 1 to 4; an empty text, 12 or a full-width digit fails.
bool symbolDigit(const QString& s) { return s.size() == 1 && s[0] >= QLatin1Char('1') && s[0] <= QLatin1Char('4'); }
}  // namespace

BeamPlatePage::BeamPlatePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M15") : QStringLiteral("Frm_HRK_M15"),
                    QStringLiteral("梁基準 プレート部定着"), std::move(host), parent) {
  showOnLightRed();
  closeButton()->setObjectName(QStringLiteral("cmdClose"));
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  std::array<std::vector<QWidget*>, 2> rings;
  QHBoxLayout* tabRow[2] = {};
  for (int tab = 0; tab < 2; ++tab) {
    auto* page = new QWidget(SSTab1);
    page->setAutoFillBackground(true);  // the tab shows the page's light red, not the pane's grey
    tabRow[tab] = new QHBoxLayout(page);
    SSTab1->addTab(page, tab == 0 ? QStringLiteral("一般階") : QStringLiteral("最上階"));
  }
  QVBoxLayout* frames[4] = {};
  for (int f = 0; f < 4; ++f) {
    auto* frame = new QGroupBox(f % 2 == 0 ? QStringLiteral("終端") : QStringLiteral("水平端"), SSTab1->widget(f / 2));
    frame->setObjectName(QStringLiteral("Frame1(%1)").arg(f));
    frames[f] = new QVBoxLayout(frame);
    tabRow[f / 2]->addWidget(frame);
  }
  for (int g = 0; g < kGroups; ++g) {
    QWidget* tabPage = SSTab1->widget(g / 4);
    auto* box = new QGroupBox(g % 2 == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), tabPage);
    box->setObjectName(QStringLiteral("Frame2(%1)").arg(g));
    frames[g / 2]->addWidget(box);
    auto& t = texts_[std::size_t(g)];
    // Indexed by n - 1. Text3, the length, has 4, enough for 9.99; the divisors Text6, Text9 and
    // Text13 have 1.
    static constexpr int kLengths[14] = {1, 2, 4, 2, 1, 1, 2, 1, 1, 2, 2, 1, 1, 1};
    for (int n = 1; n <= 14; ++n) {
      ui::TextBox* b = numberBox(QStringLiteral("Text%1(%2)").arg(n).arg(g), n == 3 ? QStringLiteral("0.00") : QString(),
                                 kLengths[n - 1], n == 3);
      b->setFixedWidth(n == 3 ? 52 : 34);
      t[std::size_t(n - 1)] = b;
    }
    for (int n : {1, 14}) t[std::size_t(n - 1)]->setFilter([](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('4'); });
    // These three boxes are the divisors under D. The filter leaves out 0 for typed characters;
    // checkGroup tests for 0 again, since loadPage fills the same boxes from stored values.
    for (int n : {6, 9, 13}) t[std::size_t(n - 1)]->setFilter([](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    t[0]->setAlignment(Qt::AlignLeft);
    auto label = [&](int n, const char* text) {
      auto* l = new QLabel(QString::fromUtf8(text), box);
      l->setObjectName(QStringLiteral("Label%1(%2)").arg(n).arg(g));
      return l;
    };
    // Slot 0 is a null filler, so that l[n] is the label numbered n. Nothing below may use l[0].
    QLabel* l[14] = {nullptr,
                     label(1, "Ｓ"),        label(2, "ｄ"), label(3, "ｍ"),          label(4, "ｄ以上かつ"), label(5, "/"),
                     label(6, "Ｄ以上"),    label(7, "ｄ以上かつ"), label(8, "/"),   label(9, "Ｄ以上＋"),   label(10, "ｄ"),
                     label(11, "ｄ以上かつ"), label(12, "/"), label(13, "Ｄ以上＋Ｓ")};
    static constexpr const char* kCaptions[6] = {"定着記号", "径倍", "長さ", "", "", ""};
    QRadioButton* o[6];
    for (int i = 0; i < 6; ++i) {
      o[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), box);
      o[i]->setObjectName(QStringLiteral("Option%1(%2)").arg(i + 1).arg(g));
    }
    auto* opts = new OptionRows(this, OptionRows::Labels::Enable);
    options_[std::size_t(g)] = opts;
    auto boxes = [&](std::initializer_list<int> ns) {
      std::vector<ui::TextBox*> out;
      for (int n : ns) out.push_back(t[std::size_t(n - 1)]);
      return out;
    };
    // The number after the option is the value kept in the タイプ column. It is one more than the
    // row's index, and checkGroup relies on that when it takes index() + 1 as the rule.
    opts->add(o[0], 1, {l[1]}, boxes({1}));
    opts->add(o[1], 2, {l[2]}, boxes({2}));
    opts->add(o[2], 3, {l[3]}, boxes({3}));
    opts->add(o[3], 4, {l[4], l[5], l[6]}, boxes({4, 5, 6}));
    opts->add(o[4], 5, {l[7], l[8], l[9], l[10]}, boxes({7, 8, 9, 10}));
    opts->add(o[5], 6, {l[11], l[12], l[13]}, boxes({11, 12, 13, 14}));
    // First and last Text number on each rule's line: row 4 runs from Text7 to Text10. eventFilter
    // looks these pairs up, and it sees the options' keys only because the filter is installed on
    // them here.
    static constexpr int kFirst[6] = {1, 2, 3, 4, 7, 11}, kLast[6] = {1, 2, 3, 6, 10, 14};
    for (int i = 0; i < 6; ++i) {
      o[i]->installEventFilter(this);
      optionLines_.emplace_back(o[i], t[std::size_t(kFirst[i] - 1)], t[std::size_t(kLast[i] - 1)]);
    }
    // makeClickable is given the row index counted from 0: labels 4 to 6 go to row 3, 7 to 10 to
    // row 4, and 11 to 13 to row 5.
    for (int n = 4; n <= 13; ++n) opts->makeClickable(l[n], n <= 6 ? 3 : n <= 10 ? 4 : 5);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    auto line = [&](int row, std::initializer_list<QWidget*> widgets) {
      grid->addWidget(o[row], row, 0);
      auto* h = new QHBoxLayout;
      for (QWidget* w : widgets) h->addWidget(w);
      h->addStretch(1);
      grid->addLayout(h, row, 1);
    };
    line(0, {l[1], t[0]});
    line(1, {t[1], l[2]});
    line(2, {t[2], l[3]});
    line(3, {t[3], l[4], t[4], l[5], t[5], l[6]});
    line(4, {t[6], l[7], t[7], l[8], t[8], l[9], t[9], l[10]});
    line(5, {t[10], l[11], t[11], l[12], t[12], l[13], t[13]});
    grid->setColumnStretch(1, 1);
    // Groups 0 to 3 fill the first ring and 4 to 7 the second, in Text order, so a ring holds no
    // box of the other tab.
    for (ui::TextBox* b : t) rings[std::size_t(g / 4)].push_back(b);
  }
  // Enter goes round the chosen rules' boxes of one tab (the others are disabled and passed).
  for (const auto& ring : rings) ui::FocusRing::serveOrder(ring);
  body()->addSpacing(8);
  body()->addWidget(SSTab1);
}

// Gathers 8 × 15 = 120 column names first, reads them in one call, then hands the values out under
// the same names.
void BeamPlatePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int g = 0; g < kGroups; ++g) {
    columns.push_back(plateColumn(g, "タイプ"));
    columns.push_back(plateColumn(g, "記号"));
    for (const char* c : kPlateNumbers) columns.push_back(plateColumn(g, c));
  }
  const StandardsValues v = readStandards(db, target, kBeamTable2, columns);
  SSTab1->setCurrentIndex(0);
  for (int g = 0; g < kGroups; ++g) {
    // A type of no rule opens as the symbol rule.
    const auto type = storedChoice(v.text(plateColumn(g, "タイプ")));
    // Saving without a new choice writes this 1 in place of an unusable stored type such as 7.
    options_[std::size_t(g)]->setValue(type && *type >= 1 && *type <= 6 ? *type : 1);
    text(g, 1)->setText(QString::fromStdString(v.text(plateColumn(g, "記号"))));
    // Text1 has the 記号 column, so the number columns start at Text2: n - 2 gives entry 0 for Text2
    // and entry 12 for Text14.
    for (int n = 2; n <= 14; ++n) {
      const QString stored = QString::fromStdString(v.text(plateColumn(g, kPlateNumbers[n - 2])));
      if (n == 3)
        text(g, n)->setFormattedText(stored);
      else
        text(g, n)->setText(stored);
    }
  }
}

// Returns the first refusal together with the box to correct, or nothing if the chosen rule holds.
// Whether a box holds a number is tested before its range or divisor.
std::optional<BeamPlatePage::Refusal> BeamPlatePage::checkGroup(int g) {
  auto refuse = [](const char* message, ui::TextBox* box) { return Refusal{QString::fromUtf8(message), box}; };
  const int rule = options_[std::size_t(g)]->index() + 1;
  switch (rule) {
    case 1:
      if (!pageNumber(text(g, 1))) return refuse("記号には数値を入力してください。", text(g, 1));
      if (!symbolDigit(text(g, 1)->text().trimmed())) return refuse("記号入力には１～４を入力してください。", text(g, 1));
      return std::nullopt;
    case 2:
      if (!pageNumber(text(g, 2))) return refuse("径倍入力には数値を入力してください。", text(g, 2));
      return std::nullopt;
    case 3: {
      const auto n = pageNumber(text(g, 3));
      if (!n) return refuse("長さ入力には数値を入力してください。", text(g, 3));
      // Both bounds are inclusive: 0 and 9.99 pass, 10 is refused.
      if (n->raw() < 0 || *n > decimal("9.99")) return refuse("０～９．９９の間で入力してください。", text(g, 3));
      return std::nullopt;
    }
    case 4:
    case 5:
    case 6: {
      for (int n : kRuleBoxes[std::size_t(rule - 1)])
        if (!pageNumber(text(g, n))) return refuse("数値を入力してください。", text(g, n));
      // Text14 has already passed as a number, but 5 is a number too; it must be one of the four
      // symbols.
      if (rule == 6 && !symbolDigit(text(g, 14)->text().trimmed())) return refuse("記号入力には１～４を入力してください。", text(g, 14));
      // The box under the fraction line. With 2 in Text5 and 3 in Text6, rule 4 asks for at least
      // 2/3 of D, so a 0 here would leave the rule without a value.
      ui::TextBox* denominator = text(g, rule == 4 ? 6 : rule == 5 ? 9 : 13);
      if (storedWhole(denominator->text().toStdString()) == 0)
        return Refusal{QStringLiteral("分母エラー \n分母に０以上を入力してください。"), denominator};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Stops at the first bad group. With mistakes in groups 2 and 6, group 2 is reported on the first
// tab, and group 6 comes up only once group 2 is right.
std::optional<BeamPlatePage::Refusal> BeamPlatePage::checkPage() {
  for (int g = 0; g < kGroups; ++g)
    if (auto refusal = checkGroup(g)) {
      // The faulty box's tab first, so that it can take the focus.
      SSTab1->setCurrentIndex(g / 4);
      return refusal;
    }
  return std::nullopt;
}

void BeamPlatePage::savePage(StandardsSave& save) {
  for (int g = 0; g < kGroups; ++g) {
    // With no option chosen the type falls back to 1, the same rule loadPage takes for an unknown
    // type.
    save.value(kBeamTable2, plateColumn(g, "タイプ"), platform::db::Value{std::int64_t{options_[std::size_t(g)]->value().value_or(1)}});
    save.text(kBeamTable2, plateColumn(g, "記号"), text(g, 1)->text().toStdString(), 1);
    for (int n = 2; n <= 14; ++n) {
      const std::string typed = text(g, n)->text().toStdString();
      // Only the length goes through number, as it can have decimals; the other twelve boxes are
      // whole numbers.
      if (n == 3)
        save.number(kBeamTable2, plateColumn(g, kPlateNumbers[n - 2]), typed);
      else
        save.whole(kBeamTable2, plateColumn(g, kPlateNumbers[n - 2]), typed);
    }
  }
}

// Moves from an option into its own line: for the fifth rule Enter goes to Text7 and Shift+Enter
// to Text10. Other keys and widgets go on to the base class.
bool BeamPlatePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (const auto& [option, first, last] : optionLines_) {
        if (option != watched) continue;
        const bool backwards = key->modifiers() & Qt::ShiftModifier;
        ui::TextBox* to = backwards ? last : first;
        // The boxes of a rule not chosen are disabled, so the focus stays where it is. The key is
        // consumed all the same and does not reach the radio button.
        if (to->isEnabled()) ui::FocusRing::focusByKey(to, backwards);
        return true;
      }
    }
  }
  return StandardsPage::eventFilter(watched, event);
}

}  // namespace estimator::standards::beam::screens
