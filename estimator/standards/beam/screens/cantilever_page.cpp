/*
 * Lets the user edit the anchorage of the upper and lower bars, one choice of three per frame, and
 * eight bar lengths held as n/m fractions. The constructor builds both frames from one loop and
 * the sixteen fraction boxes from another, so names, columns and positions are derived from the
 * indices g and i. loadPage fills the boxes from two tables and also keeps summed_, which
 * checkPage consults, and typeNull_, which savePage consults; it therefore has to run before
 * either. savePage tests nothing itself and writes both tables under the same column names that
 * were read.
 */
#include "estimator/standards/beam/screens/cantilever_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "ui/input/focus_ring.h"

namespace estimator::standards::beam::screens {

using standards::screens::decimal;
using standards::screens::OptionRows;
using standards::screens::pageLabel;
using standards::screens::pageNumber;

namespace {
// Index 0 is the upper frame and 1 the lower, the same order as groups_ and typeNull_.
constexpr const char* kPrefixes[2] = {"片上定着", "片下定着"};
constexpr const char* kKinds[4] = {"基礎大梁", "基礎小梁", "大梁", "小梁"};
// Runs parallel to kKinds: entry k names the boxes of the beam kind whose columns use kKinds[k],
// so both arrays must be reordered together.
constexpr const char* kBoxNames[4] = {"HKisoObari", "HKisoKobari", "HObari", "HKobari"};

// For g = 1 and "長さ" this gives 片下定着長さ. loadPage and savePage both build their names here, so
// reading and writing cannot drift apart.
std::string groupColumn(int g, const char* what) { return std::string(kPrefixes[g]) + what; }
// 片持基礎大梁上端鉄筋長１ …: box i is kind i / 4, upper end for (i / 2) % 2 == 0, n or m by i % 2.
std::string fractionColumn(int i) {
  // Example: i = 6 gives kind 6 / 4 = 1, then (6 / 2) % 2 = 1 for the lower end and 6 % 2 = 0 for
  // n, hence 片持基礎小梁下端鉄筋長１. The constructor splits i the same way for the box names, where 6
  // becomes txt_HKisoKobariS1.
  return std::string("片持") + kKinds[i / 4] + ((i / 2) % 2 == 0 ? "上端" : "下端") + "鉄筋長" + (i % 2 == 0 ? "１" : "２");
}
}  // namespace

CantileverPage::CantileverPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M6") : QStringLiteral("Frm_HRK_M6"),
                    QStringLiteral("梁基準 片持梁定着長さ"), std::move(host), parent) {
  showOnLightRed();
  auto* top = new QHBoxLayout;
  for (int g = 0; g < 2; ++g) {
    Group& grp = groups_[std::size_t(g)];
    const int n = 3 * g;  // Option/Text/Label numbers of the group start after n
    grp.symbol = numberBox(QStringLiteral("Text%1").arg(n + 1), {}, 1, false);
    grp.symbol->setAlignment(Qt::AlignLeft);
    grp.multiple = numberBox(QStringLiteral("Text%1").arg(n + 2), {}, 2, false);
    grp.length = numberBox(QStringLiteral("Text%1").arg(n + 3), QStringLiteral("0.00"), 4);
    QRadioButton* o[3];
    for (int i = 0; i < 3; ++i) {
      o[i] = new QRadioButton(this);
      o[i]->setObjectName(QStringLiteral("Option%1").arg(n + i + 1));
    }
    // The captions are Label7 to Label9 in the upper frame and Label10 to Label12 in the lower;
    // for g = 1, n is 3 and 3 / 3 * 3 + 7 gives 10. The units use Label1 to Label6. The byte
    // arrays are named variables so that the pointers from constData() stay valid while pageLabel
    // reads them.
    const QByteArray c1 = QStringLiteral("Label%1").arg(n / 3 * 3 + 7).toUtf8(), c2 = QStringLiteral("Label%1").arg(n + 8).toUtf8(),
                     c3 = QStringLiteral("Label%1").arg(n + 9).toUtf8();
    QLabel* caption[3] = {pageLabel(this, c1.constData(), "定着記号"), pageLabel(this, c2.constData(), "径倍"),
                          pageLabel(this, c3.constData(), "長さ")};
    const QByteArray u1 = QStringLiteral("Label%1").arg(n + 1).toUtf8(), u2 = QStringLiteral("Label%1").arg(n + 2).toUtf8(),
                     u3 = QStringLiteral("Label%1").arg(n + 3).toUtf8();
    // This array lives for one pass of the loop, so the lambda connected below copies the label
    // pointer rather than referring to the array, which is gone when the signal fires.
    QLabel* unit[3] = {pageLabel(this, u1.constData(), "Ｓ"), pageLabel(this, u2.constData(), "ｄ"),
                       pageLabel(this, u3.constData(), "ｍ")};
    grp.options = new OptionRows(this);
    // The second argument is the value stored in the タイプ column, 1 to 3, while the position in the
    // list, 0 to 2, is what index() and changed deal in. checkPage switches on the position and
    // savePage writes the value.
    grp.options->add(o[0], 1, {caption[0]}, {grp.symbol});
    grp.options->add(o[1], 2, {caption[1]}, {grp.multiple});
    grp.options->add(o[2], 3, {caption[2]}, {grp.length});
    for (int i = 0; i < 3; ++i) {
      // The captions are labels of their own and not the radio buttons' text, so a click on one
      // has to be tied to its line explicitly.
      grp.options->makeClickable(caption[i], i);
      // Only the chosen line's unit reads enabled.
      connect(grp.options, &OptionRows::changed, unit[i], [label = unit[i], i](int chosen) { label->setEnabled(chosen == i); });
      // The unit starts greyed because no line is chosen until changed reports one.
      unit[i]->setEnabled(false);
    }
    auto* frame = new QGroupBox(g == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), this);
    frame->setObjectName(QStringLiteral("Frame%1").arg(g + 1));
    // Adding the widgets to this layout moves them from the page into the frame. The upper and
    // lower radio buttons then have different parents, so Qt's exclusion among siblings does not
    // let a choice in one frame clear the other.
    auto* grid = new QGridLayout(frame);
    grid->addWidget(o[0], 0, 0);
    grid->addWidget(caption[0], 0, 1);
    grid->addWidget(unit[0], 0, 2, Qt::AlignRight);
    grid->addWidget(grp.symbol, 0, 3);
    grid->addWidget(o[1], 1, 0);
    grid->addWidget(caption[1], 1, 1);
    grid->addWidget(grp.multiple, 1, 3);
    grid->addWidget(unit[1], 1, 4);
    grid->addWidget(o[2], 2, 0);
    grid->addWidget(caption[2], 2, 1);
    grid->addWidget(grp.length, 2, 3);
    grid->addWidget(unit[2], 2, 4);
    for (ui::TextBox* b : {grp.symbol, grp.multiple, grp.length}) b->setFixedWidth(56);
    grid->setColumnStretch(5, 1);
    top->addWidget(frame);
  }
  body()->addSpacing(8);
  body()->addLayout(top);

  auto* lengths = new QGroupBox(QStringLiteral("トップ筋長さ"), this);
  lengths->setObjectName(QStringLiteral("Frame3"));
  auto* grid = new QGridLayout(lengths);
  for (int i = 0; i < 16; ++i) {
    const bool upper = (i / 2) % 2 == 0;
    auto* box = numberBox(QStringLiteral("txt_%1%2%3").arg(kBoxNames[i / 4], upper ? "U" : "S").arg(i % 2 + 1), QStringLiteral("0"),
                          1, false);
    // The filter works on characters and cannot stop a box from being left empty, so checkPage
    // still tests for a missing number and for 0.
    box->setFilter([](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    box->setFixedWidth(32);
    fractions_[std::size_t(i)] = box;
    const int line = i / 2;
    if (i % 2 == 0) {
      // The kind is written beside its upper end; the lower end's line gets an empty label in that
      // column.
      grid->addWidget(new QLabel(upper ? QString::fromUtf8(kKinds[i / 4]) : QString(), lengths), line, 0);
      grid->addWidget(new QLabel(upper ? QStringLiteral("上端：　梁長 * ") : QStringLiteral("下端：　梁長 * "), lengths), line, 1);
      grid->addWidget(box, line, 2);
      grid->addWidget(new QLabel(QStringLiteral("/"), lengths), line, 3);
    } else {
      grid->addWidget(box, line, 4);
    }
  }
  grid->setColumnStretch(5, 1);
  auto* below = new QHBoxLayout;
  below->addWidget(lengths);
  below->addStretch(1);
  body()->addLayout(below);
  body()->addStretch(1);

  std::vector<QWidget*> order;
  for (const Group& grp : groups_)
    for (QWidget* w : {static_cast<QWidget*>(grp.symbol), static_cast<QWidget*>(grp.multiple), static_cast<QWidget*>(grp.length)})
      order.push_back(w);
  order.insert(order.end(), fractions_.begin(), fractions_.end());
  setFocusOrder(order);
  // Between the two frames and the fractions Enter goes to the chosen line's box; a frame with
  // no line chosen takes no focus, so Enter towards it keeps the focus where it is.
  const auto chosenBox = [this](int g, QWidget* self) -> QWidget* {
    // The chosen line is recognised by its enabled box, so this search depends on the boxes of the
    // other lines being disabled.
    for (ui::TextBox* b : {groups_[std::size_t(g)].symbol, groups_[std::size_t(g)].multiple, groups_[std::size_t(g)].length})
      if (b->isEnabled()) return b;
    // Returning the asking box itself is what leaves the focus unmoved.
    return self;
  };
  for (int g = 0; g < 2; ++g) {
    const Group& grp = groups_[std::size_t(g)];
    for (ui::TextBox* b : {grp.symbol, grp.multiple, grp.length}) {
      ui::FocusRing::route(b, [this, g, b, chosenBox](bool backwards) -> QWidget* {
        // The route is a circle: upper frame, lower frame, the sixteen fractions, then the upper
        // frame again. Going back from the upper frame therefore lands on the last fraction.
        if (g == 0) return backwards ? static_cast<QWidget*>(fractions_.back()) : chosenBox(1, b);
        return backwards ? chosenBox(0, b) : static_cast<QWidget*>(fractions_.front());
      });
    }
  }
  ui::TextBox* first = fractions_.front();
  ui::TextBox* last = fractions_.back();
  // The two end boxes of the fractions need routes of their own because their outer neighbour
  // depends on the line chosen at the moment Enter is pressed.
  ui::FocusRing::route(first, [first, second = fractions_[1], chosenBox](bool backwards) -> QWidget* {
    return backwards ? chosenBox(1, first) : second;
  });
  ui::FocusRing::route(last, [last, previous = fractions_[14], chosenBox](bool backwards) -> QWidget* {
    return backwards ? static_cast<QWidget*>(previous) : chosenBox(0, last);
  });
}

void CantileverPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int g = 0; g < 2; ++g)
    for (const char* w : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(groupColumn(g, w));
  const StandardsValues v = readStandards(db, target, kBeamTable, columns);
  std::vector<std::string> lengths;
  for (int i = 0; i < 16; ++i) lengths.push_back(fractionColumn(i));
  const StandardsValues f = readStandards(db, target, kBeamTable2, lengths);
  // Kept for checkPage, which has no connection to ask again.
  summed_ = summedAnchorages(db);
  for (int g = 0; g < 2; ++g) {
    Group& grp = groups_[std::size_t(g)];
    // Remembered separately because the option rows cannot tell a Null type from a stored value
    // that matches no option, and savePage treats the two differently.
    typeNull_[std::size_t(g)] = v.isNull(groupColumn(g, "タイプ"));
    grp.options->setValue(storedChoice(v.text(groupColumn(g, "タイプ"))));
    grp.symbol->setText(QString::fromStdString(v.text(groupColumn(g, "記号"))));
    grp.multiple->setText(QString::fromStdString(v.text(groupColumn(g, "径倍"))));
    grp.length->setFormattedText(QString::fromStdString(v.text(groupColumn(g, "長さ"))));
  }
  for (int i = 0; i < 16; ++i) fractions_[std::size_t(i)]->setText(QString::fromStdString(f.text(lengths[std::size_t(i)])));
}

std::optional<CantileverPage::Refusal> CantileverPage::checkPage() {
  for (int i = 0; i < 16; ++i) {
    ui::TextBox* box = fractions_[std::size_t(i)];
    const auto n = pageNumber(box);
    // The message names the beam kind alone; the box handed back tells which of its four values is
    // meant. For i = 13 the kind is 小梁 and the box is the upper end's m.
    if (!n || n->raw() == 0) return Refusal{QString::fromUtf8(kKinds[i / 4]) + QStringLiteral("は 1～9で入力してください。"), box};
  }
  for (const Group& grp : groups_) {
    // Just the chosen line is tested, so a bad entry in another line does not hold up the save;
    // with no line chosen the group passes.
    switch (grp.options->index()) {
      case 0: {
        const QString s = grp.symbol->text().trimmed();
        // Exactly one digit from 1 to 4: "3" passes, "5" and "13" are refused.
        const bool named = s.size() == 1 && s[0] >= QLatin1Char('1') && s[0] <= QLatin1Char('4');
        if (!named && !(summed_ && (s.isEmpty() || s == QStringLiteral("0"))))
          return Refusal{QStringLiteral("記号入力が不正です"), grp.symbol};
        break;
      }
      case 1:
        if (!pageNumber(grp.multiple)) return Refusal{QStringLiteral("径倍入力が不正です"), grp.multiple};
        break;
      case 2: {
        const auto n = pageNumber(grp.length);
        // The limits are inclusive, so 0 and 9.99 pass while 10 is refused.
        if (!n || n->raw() < 0 || *n > decimal("9.99")) return Refusal{QStringLiteral("長さ入力が不正です"), grp.length};
        break;
      }
      default:
        break;
    }
  }
  return std::nullopt;
}

void CantileverPage::savePage(StandardsSave& save) {
  for (int g = 0; g < 2; ++g) {
    const Group& grp = groups_[std::size_t(g)];
    // A chosen option wins over the loaded state. typeNull_ is from the last load, so it must
    // describe the same row that is being written here.
    if (const auto type = grp.options->value())
      save.value(kBeamTable, groupColumn(g, "タイプ"), platform::db::Value{std::int64_t{*type}});
    else if (typeNull_[std::size_t(g)])
      save.value(kBeamTable, groupColumn(g, "タイプ"), platform::db::Value{std::int64_t{0}});
    save.text(kBeamTable, groupColumn(g, "記号"), grp.symbol->text().toStdString(), 1);
    // The boxes of the lines not chosen are written too, 0 when they hold no number.
    save.whole(kBeamTable, groupColumn(g, "径倍"), grp.multiple->text().toStdString());
    save.number(kBeamTable, groupColumn(g, "長さ"), grp.length->text().toStdString());
  }
  for (int i = 0; i < 16; ++i) save.whole(kBeamTable2, fractionColumn(i), fractions_[std::size_t(i)]->text().toStdString());
}

}  // namespace estimator::standards::beam::screens
