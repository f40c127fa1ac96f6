/*
 * Runs two pages that each edit a diameter and a pitch for ordinary and foundation beams. Both
 * load their columns and the list of diameters, fill the boxes, check them against that same list
 * and write the values back. They share the grid layout and the column tables, in which index 0 is
 * the ordinary beam and index 1 the foundation beam. The width-stop page stores its pitch as
 * typed, while the support-bar page converts between metres on screen and hundredths in the
 * record.
 */
#include "estimator/standards/beam/screens/bar_pitch_pages.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/pitch_text.h"

namespace estimator::standards::beam::screens {

using standards::screens::decimal;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
// First index the beam kind, second the value: 0 the diameter, 1 the pitch.
constexpr const char* kWidthStop[2][2] = {{"巾止般径", "巾止般ピッチ"}, {"巾止地径", "巾止地ピッチ"}};
// The third column of each row is not loaded or shown on the page; savePage alone uses it.
constexpr const char* kSupport[2][3] = {{"二受般径", "二受般ピッチ", "二受般タイプ"}, {"二受地径", "二受地ピッチ", "二受地タイプ"}};
constexpr const char* kSupportCount = "二段受本数";

// The rows' grid: a heading row, then 一般梁 and 基礎梁 with their diameter and pitch.
QGridLayout* rowsGrid(QWidget* page, const std::array<ui::ComboBox*, 2>& diameters, const std::array<QWidget*, 2>& pitches,
                      const char* unit) {
  // The grid has no parent yet; the caller's addLayout hands it to the page's layout.
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(page, "", "径"), 0, 1, Qt::AlignCenter);
  grid->addWidget(pageLabel(page, "", "ピッチ"), 0, 2, Qt::AlignCenter);
  const char* kinds[] = {"一般梁", "基礎梁"};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(pageLabel(page, "", kinds[r]), r + 1, 0);
    grid->addWidget(diameters[static_cast<std::size_t>(r)], r + 1, 1);
    grid->addWidget(pitches[static_cast<std::size_t>(r)], r + 1, 2);
    grid->addWidget(pageLabel(page, "", unit), r + 1, 3);
  }
  // The empty fifth column takes the spare width, so the boxes stay together at the left.
  grid->setColumnStretch(4, 1);
  return grid;
}

// True for a text that pageNumber cannot read and for a lone 0, with or without blanks around it.
bool zeroOrNotNumber(const ui::TextBox* box) {
  return !pageNumber(box) || box->text().trimmed() == QStringLiteral("0");
}
}  // namespace

// The reverse of the division by 100 in SupportBarPage::loadPage: 1.5 on the page is 150 in the
// record.
std::string hundredthsText(const std::string& metres) {
  // Rounded on the exact decimal: through a double 1.005 m would store 100.
  return pitchStored(metres);
}

// ---- width-stop bars ---------------------------------------------------------------------------

WidthStopPage::WidthStopPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M9") : QStringLiteral("Frm_HRK_M9"),
                    QStringLiteral("梁基準 巾止筋基準値"), std::move(host), parent) {
  // The object names carry the index in brackets, Combo1(0) and Combo1(1), matching the position
  // in the arrays.
  for (int r = 0; r < 2; ++r) {
    Combo1[static_cast<std::size_t>(r)] = diameterBox(QStringLiteral("Combo1(%1)").arg(r));
    Text1[static_cast<std::size_t>(r)] = numberBox(QStringLiteral("Text1(%1)").arg(r), QStringLiteral("###"), 3, false);
  }
  body()->addSpacing(8);
  body()->addLayout(rowsGrid(this, Combo1, {Text1[0], Text1[1]}, "mm"));
  // Focus goes along a row, diameter then pitch, before it moves to the next beam kind.
  setFocusOrder({Combo1[0], Text1[0], Combo1[1], Text1[1]});
}

void WidthStopPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kBeamTable, {kWidthStop[0][0], kWidthStop[0][1], kWidthStop[1][0], kWidthStop[1][1]});
  // Kept in the member because checkPage must compare with the very list the boxes were filled
  // from.
  diameters_ = pageDiameters(db, target);
  for (std::size_t r = 0; r < 2; ++r) {
    fillDiameters(Combo1[r], diameters_, QString::fromStdString(v.text(kWidthStop[r][0])));
    Text1[r]->setText(QString::fromStdString(v.text(kWidthStop[r][1])));
  }
}

// Goes row by row and stops at the first fault, handing back the message together with the box it
// concerns. A foundation-beam fault is therefore reported only once the ordinary beam's diameter
// and pitch both pass.
std::optional<WidthStopPage::Refusal> WidthStopPage::checkPage() {
  for (std::size_t r = 0; r < 2; ++r) {
    if (!diameterListed(Combo1[r], diameters_)) return Refusal{QStringLiteral("径入力エラー"), Combo1[r]};
    if (zeroOrNotNumber(Text1[r])) return Refusal{QStringLiteral("ピッチエラー"), Text1[r]};
  }
  return std::nullopt;
}

void WidthStopPage::savePage(StandardsSave& save) {
  for (std::size_t r = 0; r < 2; ++r) {
    save.text(kBeamTable, kWidthStop[r][0], Combo1[r]->currentText().toStdString(), 2);
    // The pitch is in mm on the page and in the record alike, so the text goes over without
    // conversion.
    save.text(kBeamTable, kWidthStop[r][1], Text1[r]->text().toStdString(), 4);
  }
}

// ---- second-layer support bars -----------------------------------------------------------------

SupportBarPage::SupportBarPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M10") : QStringLiteral("Frm_HRK_M10"),
                    QStringLiteral("梁基準 二段受筋基準値"), std::move(host), parent) {
  for (int r = 0; r < 2; ++r) Combo1[static_cast<std::size_t>(r)] = diameterBox(QStringLiteral("Combo1(%1)").arg(r));
  Text1 = numberBox(QStringLiteral("Text1"), QStringLiteral("0.00"), 4);
  Text2 = numberBox(QStringLiteral("Text2"), QStringLiteral("0.00"), 4);
  Text3 = numberBox(QStringLiteral("Text3"), QStringLiteral("#0"), 2, false);
  body()->addSpacing(8);
  // The same grid as the width-stop page, but with the unit in metres and two separately named
  // pitch boxes in place of an array.
  body()->addLayout(rowsGrid(this, Combo1, {Text1, Text2}, "ｍ"));
  body()->addSpacing(8);
  body()->addLayout(pageRow({pageLabel(this, "", "主筋の二段筋が"), Text3, pageLabel(this, "", "本以上の場合に算出")}));
  setFocusOrder({Combo1[0], Text1, Combo1[1], Text2, Text3});
}

void SupportBarPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v =
      readStandards(db, target, kBeamTable, {kSupport[0][0], kSupport[0][1], kSupport[1][0], kSupport[1][1], kSupportCount});
  diameters_ = pageDiameters(db, target);
  // Puts the two named boxes behind an index, so that row r reaches its pitch box and its columns
  // in one loop.
  ui::TextBox* pitches[] = {Text1, Text2};
  for (std::size_t r = 0; r < 2; ++r) {
    fillDiameters(Combo1[r], diameters_, QString::fromStdString(v.text(kSupport[r][0])));
    // An empty pitch opens empty and must be given before the page closes.
    const std::string& p = v.text(kSupport[r][1]);
    // The record holds hundredths: 150 becomes 1.5 and is shown as 1.50. A stored text that is not
    // a number gives no value and leaves the box empty, just as an empty one does.
    const auto n = exactNumber(p);
    pitches[r]->setFormattedText(n ? QString::number(n->toDouble() / 100, 'f', 2) : QString());
  }
  // Null is tested apart because storedWhole would turn it into 0; the box opens empty instead of
  // showing a count nobody entered.
  Text3->setFormattedText(v.isNull(kSupportCount) ? QString() : QString::number(storedWhole(v.text(kSupportCount))));
}

// Checks both diameters first, then both pitches, then the count. A wrong diameter in the second
// row is thus reported ahead of a wrong pitch in the first, unlike on the width-stop page.
std::optional<SupportBarPage::Refusal> SupportBarPage::checkPage() {
  for (ui::ComboBox* c : Combo1)
    if (!diameterListed(c, diameters_)) return Refusal{QStringLiteral("径入力エラー"), c};
  const QString input = QStringLiteral("入力エラー");
  for (ui::TextBox* b : {Text1, Text2}) {
    const auto n = pageNumber(b);
    if (!n) return Refusal{input, b};
    // Zero passes here, though the width-stop page refuses it. The upper limit keeps the stored
    // form within three digits, as 9.99 m becomes 999.
    if (*n < platform::numeric::Currency{} || *n > decimal("9.99")) return Refusal{QStringLiteral("９．９９以下を入力"), b};
  }
  const auto count = pageNumber(Text3);
  if (!count) return Refusal{input, Text3};
  // The message speaks of the lower limit only, but a count above 99 is refused with it as well.
  if (*count < platform::numeric::Currency::fromInt(1) || *count > platform::numeric::Currency::fromInt(99))
    return Refusal{QStringLiteral("１以上を入力"), Text3};
  return std::nullopt;
}

void SupportBarPage::savePage(StandardsSave& save) {
  ui::TextBox* pitches[] = {Text1, Text2};
  for (std::size_t r = 0; r < 2; ++r) {
    save.text(kBeamTable, kSupport[r][0], Combo1[r]->currentText().toStdString(), 2);
    // Converted from the text in the box and not from a number, so that the rounding works on the
    // digits as typed.
    save.text(kBeamTable, kSupport[r][1], hundredthsText(pitches[r]->text().toStdString()), 3);
    // Both type columns are set to 2 on every save, whatever the record held before.
    save.value(kBeamTable, kSupport[r][2], platform::db::Value{std::int64_t{2}});
  }
  save.whole(kBeamTable, kSupportCount, Text3->text().toStdString());
}

}  // namespace estimator::standards::beam::screens
