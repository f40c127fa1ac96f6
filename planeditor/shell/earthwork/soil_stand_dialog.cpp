/*
 * Edits the earthwork standards on a private copy, working_: the GL line, the margins by depth,
 * the groundwork table and the rubble concrete. The constructor builds the widgets from the copy,
 * and each accepted change is written back to it at once. The two tables report through
 * groundEdited and rubbleEdited, which ignore changes while filling_ is set. Confirming passes the
 * copy to the store hook and closes only if no error text comes back; cancelling leaves the hook
 * uncalled.
 */
#include "planeditor/shell/earthwork/soil_stand_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/start_files.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::earthwork {

namespace pf = model::plan_files;

namespace {

// The column order is the index order of working_.rootStand; reordering the titles alone would put
// values under the wrong kind.
constexpr const char* kGroundColumns[] = {"独立基礎", "連続基礎", "基礎大梁", "基礎小梁", "礎版", "土間"};
// The first five rows match the cases of groundField, and the sixth is the pile count, which is
// handled apart.
constexpr const char* kGroundRows[] = {"捨ｺﾝｸﾘｰﾄ厚", "砂利地業厚", "出幅", "仕上厚", "杭径", "杭本数"};

// Fifteen significant digits hide binary noise and drop trailing zeros: 0.1 + 0.2 shows as 0.3,
// and 1000000 stays without an exponent.
QString number(double v) { return QString::number(v, 'g', 15); }

// A box whose every change that reads as a number sets its field; other texts leave it.
QLineEdit* numberBox(QWidget* parent, const QString& name, double value, const std::function<void(double)>& set) {
  // The text is set before the signal is connected, so building the box does not call set.
  auto* box = new QLineEdit(number(value), parent);
  box->setObjectName(name);
  box->setFixedWidth(70);
  box->setAlignment(Qt::AlignRight);
  QObject::connect(box, &QLineEdit::textChanged, parent, [set](const QString& text) {
    // An emptied box keeps the last value that was read. Deleting 500 one character at a time sets
    // 50, then 5, and the empty text leaves 5.
    if (text.isEmpty()) return;
    if (const auto v = model::numericValue(text.toStdString())) set(*v);
  });
  return box;
}

// A rubble box: every change that is not empty takes the text's leading number (0 without one).
QLineEdit* leadingBox(QWidget* parent, const QString& name, double value, double& field) {
  // The field is held by reference and must outlive the box; the callers pass members of the
  // dialog's own working_. Unlike numberBox, a text without a number is not skipped here but
  // overwrites the field with 0.
  auto* box = new QLineEdit(number(value), parent);
  box->setObjectName(name);
  box->setFixedWidth(70);
  box->setAlignment(Qt::AlignRight);
  QObject::connect(box, &QLineEdit::textChanged, parent, [&field](const QString& text) {
    if (!text.isEmpty()) field = pf::leadingNumber(text.toStdString());
  });
  return box;
}

// Maps a table row to its field. Row 5, the pile count, is a 16-bit integer and has no double to
// point to, so it gives null; callers must treat that row themselves before dereferencing.
double* groundField(pf::RootStandRow& row, int r) {
  switch (r) {
    case 0: return &row.concThk;
    case 1: return &row.grvThk;
    case 2: return &row.oSizeThk;
    case 3: return &row.eSizeThk;
    case 4: return &row.palDiaThk;
    default: return nullptr;
  }
}

}  // namespace

// The master flag sets the object name and the wording of the cancel button, and through master_
// it also decides whether rubble heights can be changed.
frmSoilSetDef::frmSoilSetDef(bool master, const pf::SoilStandSetting& shown, Store store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      master_(master),
      working_(shown),
      store_(std::move(store)) {
  setObjectName(master ? QStringLiteral("frmSoilSetSysDef") : QStringLiteral("frmSoilSetCurDef"));
  setWindowTitle(QStringLiteral("土工事基準"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  layout->addLayout(left);
  layout->addLayout(right);

  // (1) The GL line against SL.
  auto* gl = new QGroupBox(QStringLiteral("（１）ＧＬ基準線　→　SL差"), this);
  auto* glRow = new QHBoxLayout(gl);
  txtGlLine = numberBox(gl, QStringLiteral("txtGlLine"), working_.soilGlLine, [this](double v) { working_.soilGlLine = v; });
  glRow->addWidget(txtGlLine);
  glRow->addWidget(new QLabel(QStringLiteral("単位㎜"), gl));
  glRow->addWidget(new QLabel(QStringLiteral("GLがSLより低い場合はﾏｲﾅｽ値"), gl));
  glRow->addStretch();
  left->addWidget(gl);

  // (2) The root margins by depth band.
  auto* margins = new QGroupBox(QStringLiteral("（２）根切り余幅"), this);
  auto* grid = new QGridLayout(margins);
  grid->addWidget(new QLabel(QStringLiteral("根切り深さ（Ｈ）"), margins), 0, 0, 1, 4, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("ゆとり幅"), margins), 0, 4, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("係数（α）"), margins), 0, 5, Qt::AlignCenter);
  // The four bounds are separate fields even where two bands meet, so H1 and H2 are entered one by
  // one. The three width and factor pairs below belong to the bands in order.
  for (int i = 0; i < 4; ++i)
    txtDepth[i] = numberBox(margins, QStringLiteral("txtDepth_%1").arg(i), working_.rootSizeH[i],
                            [this, i](double v) { working_.rootSizeH[static_cast<std::size_t>(i)] = v; });
  for (int i = 0; i < 3; ++i) {
    txtExt[i] = numberBox(margins, QStringLiteral("txtExt_%1").arg(i), working_.rootSizeExt[i],
                          [this, i](double v) { working_.rootSizeExt[static_cast<std::size_t>(i)] = v; });
    txtAlpha[i] = numberBox(margins, QStringLiteral("txtAlpha_%1").arg(i), working_.rootSizeAlpha[i],
                            [this, i](double v) { working_.rootSizeAlpha[static_cast<std::size_t>(i)] = v; });
    grid->addWidget(txtExt[i], i + 1, 4);
    grid->addWidget(txtAlpha[i], i + 1, 5);
  }
  // Bands: H < H1; H2 ≦ H < H3; H4 ≦ H.
  grid->addWidget(new QLabel(QStringLiteral("Ｈ＜"), margins), 1, 1, Qt::AlignRight);
  grid->addWidget(txtDepth[0], 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("m"), margins), 1, 3);
  grid->addWidget(txtDepth[1], 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("m≦Ｈ＜"), margins), 2, 1, Qt::AlignRight);
  grid->addWidget(txtDepth[2], 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("m"), margins), 2, 3);
  grid->addWidget(txtDepth[3], 3, 0);
  grid->addWidget(new QLabel(QStringLiteral("m≦Ｈ"), margins), 3, 1, Qt::AlignLeft);
  auto* formula = new QGroupBox(QStringLiteral("余幅計算"), margins);
  auto* formulaRow = new QHBoxLayout(formula);
  // A label only; no margin is calculated in this dialog.
  formulaRow->addWidget(new QLabel(QStringLiteral("（根切り深さ×係数）/2＋ゆとり幅"), formula));
  auto* unit = new QGroupBox(QStringLiteral("単位"), formula);
  auto* unitRow = new QHBoxLayout(unit);
  const char* units[] = {"㎜", "㎝"};
  for (int i = 0; i < 2; ++i) {
    optUnit[i] = new QRadioButton(QString::fromUtf8(units[i]), unit);
    optUnit[i]->setObjectName(QStringLiteral("optUnit_%1").arg(i));
    unitRow->addWidget(optUnit[i]);
    // Switching units toggles both buttons, one off and one on. Only the one going on writes, so
    // the order of the two signals does not matter.
    connect(optUnit[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) working_.rootCalcUnit = static_cast<std::int16_t>(i);
    });
  }
  // Every stored unit but 1 selects ㎜. The signal is already connected, so this also writes the
  // choice back: a stored 2 becomes 0 in working_.
  optUnit[working_.rootCalcUnit == 1 ? 1 : 0]->setChecked(true);
  formulaRow->addWidget(unit);
  grid->addWidget(formula, 4, 0, 1, 6);
  left->addWidget(margins);

  // (3) The groundwork of the six kinds.
  auto* ground = new QGroupBox(QStringLiteral("（３）地業設定"), this);
  auto* groundLayout = new QVBoxLayout(ground);
  grdGround = new QTableWidget(6, 6, ground);
  grdGround->setObjectName(QStringLiteral("grdGround"));
  for (int c = 0; c < 6; ++c) grdGround->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kGroundColumns[c])));
  for (int r = 0; r < 6; ++r) grdGround->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromUtf8(kGroundRows[r])));
  // While this is set, groundEdited returns at once, so filling the cells cannot write rounded
  // display text back into working_.
  filling_ = true;
  for (int c = 0; c < 6; ++c) {
    auto& row = working_.rootStand[static_cast<std::size_t>(c)];
    for (int r = 0; r < 6; ++r) {
      // Row 5 is read straight from its integer field because groundField gives null for it.
      const double v = r < 5 ? *groundField(row, r) : row.palNumThk;
      auto* item = new QTableWidgetItem(number(v));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grdGround->setItem(r, c, item);
    }
  }
  filling_ = false;
  // Every row title and column whole, the grid no larger than its cells.
  const int rowTitle = grdGround->fontMetrics().horizontalAdvance(QString::fromUtf8(kGroundRows[0])) + 16;
  // The first title of each direction is the measure for the rest, with 16 pixels to spare. A
  // longer title elsewhere in the lists would be cut.
  const int column = grdGround->fontMetrics().horizontalAdvance(QString::fromUtf8(kGroundColumns[0])) + 16;
  grdGround->verticalHeader()->setFixedWidth(rowTitle);
  grdGround->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdGround->horizontalHeader()->setDefaultSectionSize(column);
  grdGround->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdGround->verticalHeader()->setDefaultSectionSize(22);
  // The size is the sum of titles, cells and frame. With a row title of 90, columns of 70 and a
  // frame of 1, the width is 90 + 420 + 2 = 512. The scroll bars can be off because nothing is
  // left to scroll to.
  grdGround->setFixedSize(rowTitle + 6 * column + 2 * grdGround->frameWidth(),
                          grdGround->horizontalHeader()->sizeHint().height() + 6 * 22 + 2 * grdGround->frameWidth());
  grdGround->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdGround->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(grdGround, &QTableWidget::cellChanged, this, &frmSoilSetDef::groundEdited);
  groundLayout->addWidget(grdGround);
  left->addWidget(ground);
  left->addStretch();

  // The rubble concrete.
  auto* rubble = new QGroupBox(QStringLiteral("ラップルコンクリート設定"), this);
  auto* rubbleLayout = new QGridLayout(rubble);
  // The same member is passed twice, first as the value to show and then as the field to update.
  txtRupDehaba = leadingBox(rubble, QStringLiteral("txtRupDehaba"), working_.rupDehaba, working_.rupDehaba);
  txtRupYohaba = leadingBox(rubble, QStringLiteral("txtRupYohaba"), working_.rupYohaba, working_.rupYohaba);
  rubbleLayout->addWidget(new QLabel(QStringLiteral("出幅"), rubble), 0, 0);
  rubbleLayout->addWidget(txtRupDehaba, 0, 1);
  rubbleLayout->addWidget(new QLabel(QStringLiteral("㎜"), rubble), 0, 2);
  rubbleLayout->addWidget(new QLabel(QStringLiteral("掘削余幅"), rubble), 1, 0);
  rubbleLayout->addWidget(txtRupYohaba, 1, 1);
  rubbleLayout->addWidget(new QLabel(QStringLiteral("㎜"), rubble), 1, 2);
  chkRupHenkei = new QCheckBox(QStringLiteral("変形基礎は外周面積を掘削数量とする"), rubble);
  chkRupHenkei->setObjectName(QStringLiteral("chkRupHenkei"));
  // Any value but 0 shows as ticked; a toggle then stores exactly 1 or 0.
  chkRupHenkei->setChecked(working_.rupHenkei != 0);
  connect(chkRupHenkei, &QCheckBox::toggled, this, [this](bool on) { working_.rupHenkei = on ? 1 : 0; });
  rubbleLayout->addWidget(chkRupHenkei, 2, 0, 1, 3);
  // One table row for each entry of rubbleRows, in the same order. rubbleEdited uses the table row
  // as the vector index, so sorting or inserting rows would break the match.
  grdRubble = new QTableWidget(static_cast<int>(working_.rubbleRows.size()), 2, rubble);
  grdRubble->setObjectName(QStringLiteral("grdRubble"));
  grdRubble->setHorizontalHeaderLabels({QStringLiteral("基礎記号"), QStringLiteral("高さ㎜")});
  filling_ = true;
  for (int r = 0; r < grdRubble->rowCount(); ++r) {
    const auto& row = working_.rubbleRows[static_cast<std::size_t>(r)];
    auto* mark = new QTableWidgetItem(QString::fromStdString(row.kindCode + row.mark));
    // The mark only identifies the row and is locked; the height is the editable cell.
    mark->setFlags(mark->flags() & ~Qt::ItemIsEditable);
    grdRubble->setItem(r, 0, mark);
    auto* height = new QTableWidgetItem(number(row.value));
    height->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdRubble->setItem(r, 1, height);
  }
  filling_ = false;
  grdRubble->setMinimumHeight(160);
  grdRubble->horizontalHeader()->setStretchLastSection(true);
  // Connected after the fill, so the first cellChanged to arrive comes from a later edit.
  connect(grdRubble, &QTableWidget::cellChanged, this, &frmSoilSetDef::rubbleEdited);
  rubbleLayout->addWidget(grdRubble, 3, 0, 1, 3);
  right->addWidget(rubble, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(master ? QStringLiteral("取消し") : QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  right->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The table is turned against the data: the column picks the kind in rootStand and the row picks
// the field within it.
void frmSoilSetDef::groundEdited(int row, int column) {
  if (filling_ || column < 0 || column >= 6 || row < 0 || row >= 6) return;
  const auto* item = grdGround->item(row, column);
  // The whole cell must read as a number. Otherwise working_ keeps its value, while the cell goes
  // on showing the typed text.
  const auto v = item ? model::numericValue(item->text().toStdString()) : std::nullopt;
  if (!v) return;  // the field stays
  auto& stand = working_.rootStand[static_cast<std::size_t>(column)];
  // Rows 0 to 4 take the number as it is. The pile count must fit 16 bits, so its size is tested
  // before the cast: 32766.6 rounds to 32767 and is stored, while 40000 is ignored.
  if (row < 5) {
    *groundField(stand, row) = *v;
  } else if (std::fabs(*v) < 32767) {
    stand.palNumThk = static_cast<std::int16_t>(std::lround(*v));  // a count is whole: 2.6 → 3
  }
}

// Only column 1, the height, is written back.
void frmSoilSetDef::rubbleEdited(int row, int column) {
  // The master screen shows the master copy's table; its edits are not taken.
  if (filling_ || master_ || column != 1 || row < 0 || row >= static_cast<int>(working_.rubbleRows.size())) return;
  const auto* item = grdRubble->item(row, column);
  // Takes the leading number, so a height without one becomes 0 instead of keeping the old value
  // as the groundwork table does.
  if (item) working_.rubbleRows[static_cast<std::size_t>(row)].value = pf::leadingNumber(item->text().toStdString());
}

// An empty optional from the hook means the copy was stored. Without a hook the dialog accepts at
// once.
void frmSoilSetDef::confirm() {
  if (store_)
    if (const auto failed = store_(working_)) {
      ui::messages().show({QStringLiteral("土工事基準 不正"), QString::fromStdString(*failed), ui::Icon::Exclamation,
                           ui::Buttons::Ok});
      // Returning before accept keeps the dialog and working_ as they are, so the user can correct
      // the entries and confirm again.
      return;
    }
  accept();
}

}  // namespace planeditor::shell::earthwork
