/*
 * Shows the beam bar settings as a grid of picker fields and changes them through dialogs. Loading
 * fills settings_, which holds the values; the fields are only a view that show() refreshes. A
 * pick alters one or two entries of settings_ in memory, and nothing reaches the database until
 * savePage writes the whole set. The entry number ties it together: it names the field, finds it
 * in fields_ and selects the picker.
 */
#include "estimator/standards/beam/screens/beam_bar_settings_page.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::beam::screens {

using standards::screens::pageLabel;

namespace {
// The columns left to right: the top bar's entry; the bottom bar's is in kBottom.
constexpr int kTop[11] = {0, 2, 10, 14, 26, 4, 6, 8, 18, 22, 28};
// Equal positions in the two tables make one grid column: position 2 pairs entry 10 above with
// entry 12 below. The odd entries 11 to 25 appear in neither, since round bars are reached through
// the even entry before them.
constexpr int kBottom[11] = {1, 3, 12, 16, 27, 5, 7, 9, 20, 24, 29};

// The number in brackets is the entry itself, not a count within its group: entry 12 is Text2(12)
// and entry 26 is Text3(26).
QString fieldName(int entry) {
  const int array = entry < 10 ? 1 : entry < 26 ? 2 : 3;
  return QStringLiteral("Text%1(%2)").arg(array).arg(entry);
}
}  // namespace

BeamBarSettingsPage::BeamBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M3") : QStringLiteral("Frm_HRK_M3"),
                    QStringLiteral("梁基準 鉄筋設定"), std::move(host), parent) {
  showOnLightRed();
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(2);
  // Places a centred heading on a pale yellow ground; span is the number of grid columns it
  // covers.
  const auto head = [&](const char* text, int row, int col, int span) {
    QLabel* l = pageLabel(this, "", text);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    l->setPalette(p);
    grid->addWidget(l, row, col, 1, span);
  };
  head("大梁", 0, 1, 5);
  head("小梁", 0, 6, 6);
  head("定着", 1, 1, 1);
  head("継手", 1, 2, 1);
  head("余長", 1, 3, 3);
  head("定着", 1, 6, 2);
  head("継手", 1, 8, 1);
  head("余長", 1, 9, 3);
  // Position c belongs to grid column c + 1, because column 0 holds the row labels. An empty text
  // leaves that cell without a heading.
  const char* thirds[11] = {"", "", "一段筋", "二段筋", "ｾﾝﾀｰ筋", "一般梁", "基礎梁", "", "一段筋", "二段筋", "ｾﾝﾀｰ筋"};
  for (int c = 0; c < 11; ++c)
    if (*thirds[c]) head(thirds[c], 2, c + 1, 1);
  grid->addWidget(pageLabel(this, "", "上端"), 3, 0);
  grid->addWidget(pageLabel(this, "", "下端"), 4, 0);
  for (int c = 0; c < 11; ++c)
    for (int r = 0; r < 2; ++r) {
      const int entry = r == 0 ? kTop[c] : kBottom[c];
      // The entry is captured by value, because the picker opens long after this loop's variable
      // is gone.
      ui::TextBox* f = cyanPickerField(fieldName(entry), 64, [this, entry] { pick(entry); });
      fields_[entry] = f;
      grid->addWidget(f, 3 + r, c + 1);
    }
  grid->setColumnStretch(12, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  // Column by column, top before bottom.
  std::vector<QWidget*> ring;
  // This walk differs from a row-wise reading of the grid: entry 0 is followed by 1 below it, then
  // by 2 and 3.
  for (int c = 0; c < 11; ++c) {
    ring.push_back(fields_[kTop[c]]);
    ring.push_back(fields_[kBottom[c]]);
  }
  setFocusOrder(ring);
}

void BeamBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  settings_ = BeamBarSettings::read(db, target);
  // Kept for pick(), which passes it to the setups of the anchorage and joint pickers.
  summed_ = summedAnchorages(db);
  for (const auto& [entry, f] : fields_) show(entry);
}

void BeamBarSettingsPage::show(int entry) {
  fields_.at(entry)->setText(QString::fromStdString(settings_.shown(entry)));
}

void BeamBarSettingsPage::pick(int entry) {
  namespace ss = standards::screens;
  const bool master = target().isMaster();
  auto& e = settings_.entries;
  // Returns a reference, so assigning to at(i) changes settings_ directly.
  const auto at = [&e](int i) -> TypeGroup& { return e.at(static_cast<std::size_t>(i)); };
  const QString caption = QString::fromUtf8(barEntryCaption(entry));
  switch (barEntryKind(entry)) {
    case BarEntryKind::TwoEnd:
      // One dialog edits two entries, for instance 4 and 34. An empty result changes nothing, and
      // each end is replaced only if the dialog returns a group for it, so one end can change
      // while the other stays.
      if (const auto p = ss::pickTypes(ss::twoEndSetup(master, summed_), at(entry), at(entry + 30), caption, this)) {
        if (p->first) at(entry) = *p->first;
        if (p->second) at(entry + 30) = *p->second;
      }
      break;
    case BarEntryKind::ExtraLength:
      // Deformed and round bars are neighbours here: field 10 edits entries 10 and 11.
      if (const auto p = ss::pickTypes(ss::extraLengthSetup(master), at(entry), at(entry + 1), caption, this)) {
        if (p->first) at(entry) = *p->first;
        if (p->second) at(entry + 1) = *p->second;
      }
      break;
    case BarEntryKind::Joint:
      if (const auto g = ss::pickType(ss::oneEndSetup(master, summed_), at(entry), caption, this)) at(entry) = *g;
      break;
    case BarEntryKind::CentreBar:
      if (const auto g = ss::pickType(ss::centreBarSetup(master), at(entry), caption, this)) at(entry) = *g;
      break;
    default:
      // Horizontal ends, round bars and unused entries have no field of their own; going on to
      // show() would make fields_.at throw.
      return;
  }
  // Runs even when the picker returned nothing, so text typed into the field gives way to the
  // setting it stands for.
  show(entry);
  if (master) fields_.at(entry)->setFocus();
}

}  // namespace estimator::standards::beam::screens
