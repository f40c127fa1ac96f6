/*
 * Edits hoop rows of type, diameter and pitch in 柱基準. HoopRowsPage does the loading, checking and
 * saving for any number of rows by pairing rows_[i] with defs_[i]. The derived pages pass their
 * column names to its constructor, then create the rows with makeRow, append them to rows_ and
 * place them in a grid. Rows must therefore be appended in the order of the definitions, and
 * before the page is loaded.
 */
#include "estimator/standards/column/screens/hoop_pages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "estimator/shell/field_text.h"
#include "estimator/standards/column/screens/joint_hoop_dialog.h"
#include "estimator/standards/screens/hoop_pickers.h"

namespace estimator::standards::column::screens {

using standards::screens::OptionRows;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
constexpr const char* kHoopTable = "柱基準";
}  // namespace

// Stores the definitions but builds no fields; rows_ stays empty until the derived constructor
// fills it.
HoopRowsPage::HoopRowsPage(const QString& form, const QString& caption, HoopKind kind, std::vector<RowDef> rows,
                           standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(form, caption, std::move(host), parent), defs_(std::move(rows)), kind_(kind) {}

// The number of definitions decides the object names: a single row gets Text1, Combo1 and Text2,
// while two rows get Text1(0), Text1(1) and so on.
HoopRow HoopRowsPage::makeRow(int index) {
  const bool one = defs_.size() == 1;
  const QString n = one ? QString() : QStringLiteral("(%1)").arg(index);
  HoopRow r;
  // The lambda keeps the index, not the row, and pickType looks the row up when called. The caller
  // must therefore append the returned row at exactly this index.
  r.type = pickerField(QStringLiteral("Text1") + n, 48, [this, index] { pickType(index); });
  r.diameter = diameterBox(QStringLiteral("Combo1") + n);
  r.pitch = numberBox(QStringLiteral("Text2") + n, QStringLiteral("###"), 3, false);
  return r;
}

// An empty answer from the picker leaves the type as it was, and the focus goes back to the field
// either way.
void HoopRowsPage::pickType(int index) {
  const HoopRow& r = rows_.at(static_cast<std::size_t>(index));
  if (const auto letter = standards::screens::pickHoopType(
          kind_, this, QString::fromUtf8(defs_[static_cast<std::size_t>(index)].pickerCaption), target().isMaster()))
    r.type->setText(QString(*letter));
  r.type->setFocus();
}

void HoopRowsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  // Adds three columns per row, so the two-row page reads six and the diamond page three.
  for (const RowDef& d : defs_) columns.insert(columns.end(), {d.type, d.diameter, d.pitch});
  const StandardsValues v = readStandards(db, target, kHoopTable, columns);
  // Kept as a member because checkPage tests the entered diameters against the same list.
  diameters_ = pageDiameters(db, target);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const HoopRow& r = rows_[i];
    fillDiameters(r.diameter, diameters_, QString::fromStdString(v.text(defs_[i].diameter)));
    r.type->setText(QString::fromStdString(v.text(defs_[i].type)));
    // The master edition and the diamond hoops show the pitch as stored.
    const QString pitch = QString::fromStdString(v.text(defs_[i].pitch));
    // A stored 0 thus stays visible here, whereas the ### format of the other pages shows it as
    // empty.
    if (target.isMaster() || kind_ == HoopKind::Diamond) r.pitch->setText(pitch);
    else r.pitch->setFormattedText(pitch);
  }
}

// Goes through the rows from the top, diameter before pitch, and stops at the first refusal. The
// type is not tested, as it is filled only by the load and the picker.
std::optional<HoopRowsPage::Refusal> HoopRowsPage::checkPage() {
  for (const HoopRow& r : rows_) {
    if (!diameterListed(r.diameter, diameters_)) return Refusal{QStringLiteral("径入力エラー"), r.diameter};
    const QString pitch = r.pitch->text().trimmed();
    // The text must be a number and must not be 0; surrounding blanks are ignored for this test.
    if (!exactNumber(pitch.toStdString()) || pitch == QStringLiteral("0")) return Refusal{QStringLiteral("ピッチエラー"), r.pitch};
  }
  return std::nullopt;
}

// All three values are written as text, the pitch included, with widths of 1, 2 and 3.
void HoopRowsPage::savePage(StandardsSave& save) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const HoopRow& r = rows_[i];
    save.text(kHoopTable, defs_[i].type, r.type->text().toStdString(), 1);
    save.text(kHoopTable, defs_[i].diameter, r.diameter->currentText().toStdString(), 2);
    save.text(kHoopTable, defs_[i].pitch, r.pitch->text().toStdString(), 3);
  }
}

// The first definition is the general part and the second the beam-column joint; the labels and
// the focus order below rely on that order.
ColumnHoopPage::ColumnHoopPage(standards::screens::PageHost host, QWidget* parent)
    : HoopRowsPage(host.target.isMaster() ? QStringLiteral("Frm_HM_M4") : QStringLiteral("Frm_HK_M4"),
                   QStringLiteral("柱基準 フープ筋基準値"), HoopKind::Hoop,
                   {{"フープ一般タイプ", "フープ一般径", "フープ一般ピッチ", "フープ筋 タイプ 一般"},
                    {"フープ仕口タイプ", "フープ仕口径", "フープ仕口ピッチ", "フープ筋 タイプ 仕口"}},
                   std::move(host), parent) {
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(this, "Label3", "タイプ"), 0, 1, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label4", "径"), 0, 2, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label5", "ピッチ"), 0, 3, Qt::AlignCenter);
  const char* names[] = {"一般", "仕口"};
  for (int i = 0; i < 2; ++i) {
    // Appending before placing matters, because the lines below take the new row from
    // rows_.back().
    rows_.push_back(makeRow(i));
    grid->addWidget(pageLabel(this, i ? "Label2" : "Label1", names[i]), i + 1, 0);
    grid->addWidget(rows_.back().type, i + 1, 1);
    grid->addWidget(rows_.back().diameter, i + 1, 2);
    grid->addWidget(rows_.back().pitch, i + 1, 3);
    grid->addWidget(pageLabel(this, i ? "Label7" : "Label6", "mm"), i + 1, 4);
  }
  Command2 = new QPushButton(QStringLiteral("仕口フープ補強"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  // Inside a QDialog an auto-default button would react to Enter typed in a field.
  Command2->setAutoDefault(false);
  connect(Command2, &QPushButton::clicked, this, [this] {
    // The dialog gets this page's connection and target but saves by itself when it closes,
    // separately from savePage.
    openJointHoop(database(), target(), this);
    if (target().isMaster()) Command2->setFocus();
  });
  grid->addWidget(Command2, 3, 1, 1, 3);
  grid->setColumnStretch(5, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({rows_[0].type, rows_[0].diameter, rows_[0].pitch, rows_[1].type, rows_[1].diameter, rows_[1].pitch});
}

// With its single definition the field names carry no index, and HoopKind::Diamond makes loadPage
// show the pitch as stored.
ColumnDiamondHoopPage::ColumnDiamondHoopPage(standards::screens::PageHost host, QWidget* parent)
    : HoopRowsPage(host.target.isMaster() ? QStringLiteral("Frm_HM_M5") : QStringLiteral("Frm_HK_M5"),
                   host.target.isMaster() ? QStringLiteral("ダイヤフープ筋基準値") : QStringLiteral("柱基準　ﾀﾞｲﾔﾌｰﾌﾟ筋基準値"),
                   HoopKind::Diamond,
                   {{"ダイヤタイプ", "ダイヤ径", "ダイヤピッチ",
                     host.target.isMaster() ? "ダイヤフープ筋 タイプ" : "ダイヤフープ筋 タイプ "}},
                   std::move(host), parent) {
  // The row has to exist before the layout and focus order below use rows_[0].
  rows_.push_back(makeRow(0));
  auto* grid = new QGridLayout;
  grid->addWidget(pageLabel(this, "Label1", "タイプ"), 0, 0, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label2", "径"), 0, 1, Qt::AlignCenter);
  grid->addWidget(pageLabel(this, "Label3", "ピッチ"), 0, 2, Qt::AlignCenter);
  grid->addWidget(rows_[0].type, 1, 0);
  grid->addWidget(rows_[0].diameter, 1, 1);
  grid->addWidget(rows_[0].pitch, 1, 2);
  grid->addWidget(pageLabel(this, "Label4", "mm"), 1, 3);
  grid->setColumnStretch(4, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({rows_[0].type, rows_[0].diameter, rows_[0].pitch});
}

// ---- spiral hoop joints ----------------------------------------------------------------------

ColumnSpiralJointPage::ColumnSpiralJointPage(standards::screens::PageHost host, QWidget* parent)
    : SpiralJointPage({"Frm_HK_M6", "Frm_HM_M6", "柱基準 スパイラルフープ筋継手長さ", "柱基準 スパイラルフープ筋継手長さ", kHoopTable},
                      std::move(host), parent) {}

}  // namespace estimator::standards::column::screens
