/*
 * Edits the haunch type and the hanger bars, both set through picker dialogs, and four pairs of
 * anchorage text and added length. The pairs lie flat in anchorages, the text at 2k and the length
 * at 2k + 1 for beam kind k, and the column names, messages and field sizes are derived from that
 * index. loadPage reads the two types from one table and the pairs from another, and savePage
 * writes them back the same way. checkPage examines the eight boxes but not the two types.
 */
#include "estimator/standards/beam/screens/haunch_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/screens/type_pickers.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::beam::screens {

using standards::screens::pageLabel;
using standards::screens::pageRow;

namespace {
// The order fixes the meaning of anchorages and must match kHaunchNames, since a box and its
// column are paired by position alone.
constexpr const char* kHaunchKinds[4] = {"基礎大梁", "基礎小梁", "大梁", "小梁"};
constexpr const char* kHaunchNames[4] = {"txt_HKisoObari", "txt_HKisoKobari", "txt_HObari", "txt_HKobari"};
constexpr const char* kHaunchType = "ハンチタイプ";
constexpr const char* kHangerType = "吊上げタイプ";

// field counts through the flat array: 5 gives 5 / 2 = 2 and an odd remainder, hence 大梁ハンチ定着2.
std::string haunchColumn(int field) {
  return std::string(kHaunchKinds[field / 2]) + (field % 2 == 0 ? "ハンチ定着1" : "ハンチ定着2");
}
}  // namespace

HaunchPage::HaunchPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M7") : QStringLiteral("Frm_HRK_M7"),
                    QStringLiteral("梁基準 ハンチ設定"), std::move(host), parent) {
  // The callback runs later with the page captured by pointer; pickHaunch and pickHanger put the
  // result into the field themselves.
  Text1 = cyanPickerField(QStringLiteral("Text1"), 48, [this] { pickHaunch(); });
  Text2 = cyanPickerField(QStringLiteral("Text2"), 48, [this] { pickHanger(); });
  auto* frame = new QGroupBox(QStringLiteral("ハンチ筋定着"), this);
  auto* grid = new QGridLayout(frame);
  for (int k = 0; k < 4; ++k) {
    const QString stem = QString::fromUtf8(kHaunchNames[k]);
    anchorages[static_cast<std::size_t>(2 * k)] = anchorageBox(stem + QStringLiteral("1"));
    anchorages[static_cast<std::size_t>(2 * k)]->setAlignment(Qt::AlignRight);
    // A length typed here loses its leading zeros on leaving; a symbol (S2, 12D) stays as typed.
    anchorages[static_cast<std::size_t>(2 * k)]->setDisplayFormat(QStringLiteral("##0"));
    anchorages[static_cast<std::size_t>(2 * k + 1)] = numberBox(stem + QStringLiteral("2"), QStringLiteral("###0"), 4, false);
    grid->addWidget(pageLabel(frame, "", kHaunchKinds[k]), k, 0);
    grid->addWidget(anchorages[static_cast<std::size_t>(2 * k)], k, 1);
    grid->addWidget(pageLabel(frame, "", "+"), k, 2);
    grid->addWidget(anchorages[static_cast<std::size_t>(2 * k + 1)], k, 3);
    grid->addWidget(pageLabel(frame, "", "㎜"), k, 4);
  }
  body()->addSpacing(8);
  body()->addLayout(pageRow({pageLabel(this, "", "(1)ハンチタイプ"), Text1}));
  body()->addLayout(pageRow({pageLabel(this, "", "(2)吊上げ筋"), Text2}));
  body()->addSpacing(8);
  body()->addWidget(frame);
  // The ring follows the layout from top to bottom: the two types, then text and length of each
  // kind in turn.
  std::vector<QWidget*> ring{Text1, Text2};
  ring.insert(ring.end(), anchorages.begin(), anchorages.end());
  setFocusOrder(ring);
}

void HaunchPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kBeamTable, {kHaunchType, kHangerType});
  std::vector<std::string> columns;
  for (int f = 0; f < 8; ++f) columns.push_back(haunchColumn(f));
  const StandardsValues v2 = readStandards(db, target, kBeamTable2, columns);
  Text1->setText(QString::fromStdString(v.text(kHaunchType)));
  Text2->setText(QString::fromStdString(v.text(kHangerType)));
  for (int f = 0; f < 8; ++f) anchorages[static_cast<std::size_t>(f)]->setText(QString::fromStdString(v2.text(columns[f])));
}

// A dialog closed without a choice returns no value and leaves the field as it was. On the master
// edition the focus is put back on the field in either case.
void HaunchPage::pickHaunch() {
  if (const auto type = standards::screens::pickHaunchType(target().isMaster(), this)) Text1->setText(QString::number(*type));
  if (target().isMaster()) Text1->setFocus();
}

void HaunchPage::pickHanger() {
  // The present choice is handed to the dialog, unlike in pickHaunch, whose dialog is given no
  // current value.
  if (const auto type = standards::screens::pickHangerBars(target().isMaster(), storedChoice(Text2->text().toStdString()), this))
    Text2->setText(QString::number(*type));
  if (target().isMaster()) Text2->setFocus();
}

std::optional<HaunchPage::Refusal> HaunchPage::checkPage() {
  for (int f = 0; f < 8; ++f) {
    ui::TextBox* box = anchorages[static_cast<std::size_t>(f)];
    if (anchorageTextValid(box->text().trimmed().toStdString(), true)) continue;
    // The kind comes from f / 2 and the wording from whether f is odd: f = 3 names 基礎小梁 and asks
    // for 0 to 9999. The first failing box ends the check.
    const QString kind = QString::fromUtf8(kHaunchKinds[f / 2]);
    return Refusal{kind + (f % 2 == 0 ? QStringLiteral("は S1～S4、1D～99D、または数値で入力してください。")
                                      : QStringLiteral("は 0～9999 で入力してください。")),
                   box};
  }
  return std::nullopt;
}

void HaunchPage::savePage(StandardsSave& save) {
  // A type never picked (Null) is written 0, as the standards copy writes it.
  save.number(kBeamTable, kHaunchType, Text1->text().toStdString());
  save.number(kBeamTable, kHangerType, Text2->text().toStdString());
  for (int f = 0; f < 8; ++f) {
    ui::TextBox* box = anchorages[static_cast<std::size_t>(f)];
    // The zero goes into the box as well as the row, so the screen shows what was stored. A box
    // holding nothing but spaces counts as empty.
    if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
    // An anchorage such as 99D needs three characters, an added length such as 9999 needs four.
    save.text(kBeamTable2, haunchColumn(f), box->text().toStdString(), f % 2 == 0 ? 3 : 4);
  }
}

}  // namespace estimator::standards::beam::screens
