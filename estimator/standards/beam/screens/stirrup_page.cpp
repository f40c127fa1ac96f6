/*
 * Lays out six stirrup places in a grid, loads and saves five values for each, and adds one layout
 * distance for the page. Entries 0 to 2 are ordinary beams and 3 to 5 foundation beams, each from
 * outer end to inner end, and every array here follows that order. Form, diameter and pitch live
 * in widgets, while the bar count and weld places have no widget and are held in counts_ and
 * welds_. loadPage has to run before checkPage, which compares against the diameters it read.
 */
#include "estimator/standards/beam/screens/stirrup_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/screens/stirrup_picker.h"

namespace estimator::standards::beam::screens {

using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
// Indexed by entry: 4 is ST地中, the middle of a foundation beam, and kStirrupCaptions[4] names the
// same place.
constexpr const char* kStirrupStems[6] = {"ST般外", "ST般中", "ST般内", "ST地外", "ST地中", "ST地内"};
// Form, diameter, pitch, bar count, weld places.
constexpr const char* kStirrupParts[5] = {"形式", "径", "ピッチ", "1本数", "5溶接"};
// One width for each part, in the order of kStirrupParts; the pitch has 3, the others 2.
constexpr int kStirrupWidths[5] = {2, 2, 3, 2, 2};
constexpr const char* kStirrupCaptions[6] = {"ｽﾀｰﾗｯﾌﾟ形式 一般梁 外端", "ｽﾀｰﾗｯﾌﾟ形式 一般梁 中央", "ｽﾀｰﾗｯﾌﾟ形式 一般梁 内端",
                                             "ｽﾀｰﾗｯﾌﾟ形式 基礎梁 外端", "ｽﾀｰﾗｯﾌﾟ形式 基礎梁 中央", "ｽﾀｰﾗｯﾌﾟ形式 基礎梁 内端"};
constexpr const char* kLayoutStart = "スターラップ割付範囲";

// Entry 1 with part 2 gives ST般中ピッチ. Loading and saving share this function, so both use the same
// column.
std::string stirrupColumn(int entry, int part) { return std::string(kStirrupStems[entry]) + kStirrupParts[part]; }
}  // namespace

StirrupPage::StirrupPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M11") : QStringLiteral("Frm_HRK_M11"),
                    QStringLiteral("梁基準 スターラップ基準値"), std::move(host), parent) {
  showOnLightRed();
  // The six places side by side on a grey panel, one line each for the form, diameter and pitch;
  // the panel is made first so that the cells lie on it.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel"));
  const auto shade = [](QWidget* w, QColor c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  shade(panel, QColor(192, 192, 192));
  // Spans rows 0 to 4 and columns 1 to 6, behind all the cells; column 0 stays free for the line
  // captions.
  grid->addWidget(panel, 0, 1, 5, 6);
  const QColor yellow(255, 255, 192);
  for (int k = 0; k < 2; ++k) {
    QLabel* kind = pageLabel(this, "", k == 0 ? "一般梁" : "基礎梁");
    kind->setAlignment(Qt::AlignCenter);
    shade(kind, yellow);
    // Each kind covers its three places: k = 0 starts at column 1 and k = 1 at column 4.
    grid->addWidget(kind, 0, 1 + 3 * k, 1, 3);
  }
  const char* lines[] = {"形式", "径", "ピッチ"};
  for (int r = 0; r < 3; ++r) grid->addWidget(pageLabel(this, "", lines[r]), 2 + r, 0);
  const char* places[] = {"外端", "中央", "内端"};
  std::vector<QWidget*> ring;
  for (int i = 0; i < 6; ++i) {
    const auto e = static_cast<std::size_t>(i);
    QLabel* place = pageLabel(this, "", places[i % 3]);
    place->setAlignment(Qt::AlignCenter);
    shade(place, yellow);
    grid->addWidget(place, 1, 1 + i);
    // The callback takes i by value, because it runs long after the loop has ended.
    Text1[e] = cyanPickerField(QStringLiteral("Text1(%1)").arg(i), 48, [this, i] { pickForm(i); });
    Combo1[e] = diameterBox(QStringLiteral("Combo1(%1)").arg(i));
    Text2[e] = numberBox(QStringLiteral("Text2(%1)").arg(i), QStringLiteral("###"), 3, false);
    grid->addWidget(Text1[e], 2, 1 + i, Qt::AlignCenter);
    grid->addWidget(Combo1[e], 3, 1 + i, Qt::AlignCenter);
    auto* pitch = new QHBoxLayout;
    pitch->setContentsMargins(2, 0, 2, 2);
    Text2[e]->setFixedWidth(44);  // three digits, with its unit beside it in the column
    pitch->addWidget(Text2[e]);
    pitch->addWidget(pageLabel(this, "", "mm"));
    grid->addLayout(pitch, 4, 1 + i);
    // Focus runs down one place (form, diameter, pitch) before going to the next, and Text3 comes
    // last, after 18 cells.
    ring.insert(ring.end(), {Text1[e], Combo1[e], Text2[e]});
  }
  grid->setColumnStretch(7, 1);
  Text3 = numberBox(QStringLiteral("Text3"), QStringLiteral("##0"), 3, false);
  ring.push_back(Text3);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(8);
  body()->addLayout(pageRow({pageLabel(this, "", "※柱面の位置から"), Text3, pageLabel(this, "", "mm寄った位置から割り付ける。")}));
  setFocusOrder(ring);
}

// Reads 6 × 5 + 1 = 31 columns in one call.
void StirrupPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < 6; ++i)
    for (int p = 0; p < 5; ++p) columns.push_back(stirrupColumn(i, p));
  columns.push_back(kLayoutStart);
  const StandardsValues v = readStandards(db, target, kBeamTable, columns);
  // Must come before the loop, which fills each diameter box from this list; checkPage tests
  // against the same list later.
  diameters_ = pageDiameters(db, target);
  for (int i = 0; i < 6; ++i) {
    const auto e = static_cast<std::size_t>(i);
    Text1[e]->setText(QString::fromStdString(v.text(stirrupColumn(i, 0))));
    fillDiameters(Combo1[e], diameters_, QString::fromStdString(v.text(stirrupColumn(i, 1))));
    Text2[e]->setFormattedText(QString::fromStdString(v.text(stirrupColumn(i, 2))));
    counts_[e] = v.text(stirrupColumn(i, 3));
    welds_[e] = v.text(stirrupColumn(i, 4));
  }
  Text3->setFormattedText(QString::fromStdString(v.text(kLayoutStart)));
}

// Opens the picker for one place. The form, its bar count and its weld places belong together, so
// they are replaced as a set, and if nothing is picked all three stay as they were.
void StirrupPage::pickForm(int entry) {
  const auto e = static_cast<std::size_t>(entry);
  const bool master = target().isMaster();
  if (const auto pick = standards::screens::pickStandardStirrup(this, master, entry, QString::fromUtf8(kStirrupCaptions[entry]),
                                                                QString::fromStdString(counts_[e]),
                                                                QString::fromStdString(welds_[e]))) {
    Text1[e]->setText(QString::number(pick->form));
    // These two have no box on the page; savePage takes them from here.
    counts_[e] = pick->count.toStdString();
    welds_[e] = pick->welds.toStdString();
  }
  if (master) Text1[e]->setFocus();
}

// Goes place by place, diameter before pitch, and returns the first refusal with the box it
// concerns.
std::optional<StirrupPage::Refusal> StirrupPage::checkPage() {
  for (std::size_t e = 0; e < 6; ++e) {
    if (!diameterListed(Combo1[e], diameters_)) return Refusal{QStringLiteral("径入力エラー"), Combo1[e]};
    // A pitch of 0 is a readable number, so it needs its own test; stirrups cannot be spaced 0 mm
    // apart.
    if (!pageNumber(Text2[e]) || Text2[e]->text().trimmed() == QStringLiteral("0"))
      return Refusal{QStringLiteral("ピッチエラー"), Text2[e]};
  }
  // Here 0 is not ruled out as it is for the pitch: it means the layout starts at the column face
  // itself.
  if (!pageNumber(Text3)) return Refusal{QStringLiteral("０以上を入力"), Text3};
  return std::nullopt;
}

void StirrupPage::savePage(StandardsSave& save) {
  for (int i = 0; i < 6; ++i) {
    const auto e = static_cast<std::size_t>(i);
    // The order must match kStirrupParts and kStirrupWidths, since the loop below pairs the three
    // by index. Count and weld places go out as loaded if the picker was not used.
    const std::string values[5] = {Text1[e]->text().toStdString(), Combo1[e]->currentText().toStdString(),
                                   Text2[e]->text().toStdString(), counts_[e], welds_[e]};
    for (int p = 0; p < 5; ++p) save.text(kBeamTable, stirrupColumn(i, p), values[p], kStirrupWidths[p]);
  }
  save.whole(kBeamTable, kLayoutStart, Text3->text().toStdString());
}

}  // namespace estimator::standards::beam::screens
