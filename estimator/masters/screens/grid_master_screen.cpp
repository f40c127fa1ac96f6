/*
 * Edits a table of numbers, materials down and diameters across, whose caption, unit, limit and
 * decimals come from a GridMasterDef. onLoad reads all slices into `values_`, while the grid shows
 * just the one numbered `shown_`. keepShown checks the cells and copies them back into `values_`,
 * show does the reverse, and the combo box handler runs them in that order. writeEdits saves from
 * `values_` alone, so shown edits must have passed through keepShown before it runs.
 */
#include "estimator/masters/screens/grid_master_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/project/header/screens/overview/frm_copy_master.h"
#include "platform/text/width.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

namespace {

// Columns 1 to 3 hold the code and the two names, and row 1 the headings; the grid counts from 1,
// so material m and diameter d stand at row 2 + m, column 4 + d.
constexpr int kFirstValueColumn = 4;
constexpr int kFirstRow = 2;

using estimator::shell::window_helpers::qt;

// Pads to a fixed number of decimals: 1.5 with 3 decimals shows as 1.500.
QString valueText(platform::db::Currency v, int decimals) { return QString::number(v.toDouble(), 'f', decimals); }

}  // namespace

GridMasterScreen::GridMasterScreen(const GridMasterDef& def, standards::screens::MasterConnections masters, QWidget* parent)
    : ui::EditScreen(QString::fromUtf8(def.form), parent), def_(def), masters_(std::move(masters)) {
  setWindowTitle(QString::fromUtf8(def.caption));
  auto* layout = new QVBoxLayout(this);
  Title = new QLabel(QString::fromUtf8(def.caption), this);
  Title->setObjectName(QStringLiteral("Label1"));
  QFont big = Title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  Title->setFont(big);
  layout->addWidget(Title);

  auto* top = new QHBoxLayout;
  // A master without a slice key gets no combo box; `Combo1` then stays null, which is why later
  // uses test it.
  if (def.key != SliceKey::None) {
    auto* label = new QLabel(def.key == SliceKey::Standard ? QStringLiteral("計算基準") : QStringLiteral("国名"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(def.key == SliceKey::Standard ? QStringLiteral("Combo1") : QStringLiteral("cbo_Country"));
    Combo1->setMinimumWidth(220);
    top->addWidget(label);
    top->addWidget(Combo1);
    top->addSpacing(24);
  }
  auto* material = new QLabel(QStringLiteral("材  種"), this);
  auto* diameter = new QLabel(QStringLiteral("径"), this);
  auto* unit = new QLabel(QString::fromUtf8(def.unit), this);
  top->addWidget(material);
  top->addSpacing(16);
  top->addWidget(diameter);
  top->addSpacing(16);
  // Tests the first character, so `note` must point to a string; an empty one adds no label.
  if (*def.note) top->addWidget(new QLabel(QString::fromUtf8(def.note), this));
  top->addWidget(unit);
  top->addStretch(1);
  const bool international = def.international;
  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(international ? QStringLiteral("cmd_CopyRow") : QStringLiteral("Command1"));
  Com_EXIT = new QPushButton(QStringLiteral("閉じる"), this);
  Com_EXIT->setObjectName(international ? QStringLiteral("cmd_Close") : QStringLiteral("Com_EXIT"));
  for (QPushButton* b : {Command1, Com_EXIT}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    top->addWidget(b);
  }
  layout->addLayout(top);

  const std::vector<int>& diameters = diametersOf(def);
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setHeadersVisible(false, false);
  // The grid's own headers are switched off, so one extra row carries the headings.
  SS->setRowCount(1 + kMaterials);
  SS->setColumnCount(3 + static_cast<int>(diameters.size()));
  ui::CellStyle number;
  number.kind = ui::CellKind::Number;
  number.minimum = 0;
  number.maximum = def.maximum;
  number.decimals = def.decimals;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  ui::CellStyle grey;
  grey.kind = ui::CellKind::Text;
  grey.maxLength = 0;
  grey.locked = true;
  grey.back = QColor(192, 192, 192);
  grey.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // The column styles come first and the grey block for row 1 after them, so that the heading
  // cells above the value columns are locked text and not number cells.
  for (int c = 1; c <= SS->columnCount(); ++c) SS->setColumnStyle(c, c < kFirstValueColumn ? grey : number);
  SS->setStyle(ui::Block{1, 1, 1, SS->columnCount()}, grey);
  SS->setColumnWidthChars(1, 5.5);
  SS->setColumnWidthChars(2, 11);
  SS->setColumnWidthChars(3, 11);
  for (int c = kFirstValueColumn; c <= SS->columnCount(); ++c) SS->setColumnWidthChars(c, def.decimals >= 3 ? 6.5 : 5.5);
  SS->setFrozenColumns(3);
  QStringList headings{QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("標準名称"), QStringLiteral("変更名称")};
  for (int d : diameters) headings << QStringLiteral("D%1").arg(d);
  SS->setBlock(1, 1, {headings});
  // The codes run 1 to 9 and then on through the letters: m = 8 gives 9, m = 9 gives A and m = 10
  // gives B, each turned into its full-width form.
  for (int m = 0; m < kMaterials; ++m)
    SS->setText(kFirstRow + m, 1, qt(platform::text::toFullWidth(m < 9 ? std::string(1, char('1' + m)) : std::string(1, char('A' + m - 9)))));
  layout->addWidget(SS, 1);
  const int width = international ? 1180 : 880;
  resize(width, 700);

  SS->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch != QChar('\r')) return ui::KeyResult::Pass;
    moveAfter(SS->activeCell(), k.modifiers.testFlag(Qt::ShiftModifier) ? -1 : 1);
    return ui::KeyResult::Handled;
  };
  // Up and down wrap within the column and skip the heading row: down from the last row goes to
  // row 2, up from row 2 to the last. The max moves a cursor in a grey column to column 4.
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    const ui::Cell at = SS->activeCell();
    const int last = SS->rowCount();
    switch (k.key) {
      case Qt::Key_Right: moveAfter(at, 1); return ui::KeyResult::Handled;
      case Qt::Key_Left: moveAfter(at, -1); return ui::KeyResult::Handled;
      case Qt::Key_Down: SS->moveTo({at.row >= last ? kFirstRow : at.row + 1, std::max(at.col, kFirstValueColumn)}); return ui::KeyResult::Handled;
      case Qt::Key_Up: SS->moveTo({at.row <= kFirstRow ? last : at.row - 1, std::max(at.col, kFirstValueColumn)}); return ui::KeyResult::Handled;
      default: return ui::KeyResult::Pass;
    }
  };
  connect(Command1, &QPushButton::clicked, this, &GridMasterScreen::copyRow);
  connect(Com_EXIT, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  if (Combo1)
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
      // The old slice has to be kept first, while `shown_` still names it. If a cell is refused,
      // the combo box goes back to that slice; the blocker stops this reset from calling the
      // handler again.
      if (!keepShown()) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(shown_);
        return;
      }
      show(i);
    });
}

GridMasterScreen::~GridMasterScreen() = default;

// Enter and the side arrows run along the value cells row by row and wrap at the sheet's ends.
void GridMasterScreen::moveAfter(ui::Cell from, int step) {
  // With 13 diameters the last column is 16: a step on from {2, 16} gives c = 17 and lands on {3,
  // 4}, a step back from {2, 4} gives c = 3 and lands on column 16 of the last row. The start is
  // clamped to the value cells before the step is added, so column 1 counts as column 4.
  const int first = kFirstValueColumn, last = SS->columnCount(), rows = SS->rowCount();
  int r = std::max(from.row, kFirstRow), c = std::max(from.col, first) + step;
  if (c > last) {
    c = first;
    r = r >= rows ? kFirstRow : r + 1;
  } else if (c < first) {
    c = last;
    r = r <= kFirstRow ? rows : r - 1;
  }
  SS->moveTo({r, c});
}

bool GridMasterScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    std::array<MaterialName, kMaterials> names;
    std::vector<GridSlice> slices;
    {
      // The names connection lives only in this block and is released before the grid values are
      // read; `names` and `slices` carry on what was read from it.
      platform::db::Connection nameMaster = masters_.names();
      names = readMaterialNames(nameMaster);
      slices = slicesOf(def_, nameMaster);
    }
    values_ = readGridMaster(def_, *master_, std::move(slices));
    for (int m = 0; m < kMaterials; ++m) {
      SS->setText(kFirstRow + m, 2, qt(names[static_cast<std::size_t>(m)].standard));
      SS->setText(kFirstRow + m, 3, qt(names[static_cast<std::size_t>(m)].changed));
    }
  } catch (const std::exception& e) {
    // writeEdits needs `master_`, so a load that failed halfway leaves no connection to write
    // through.
    master_.reset();
    ui::messages().show({ui::kErrorTitle, qt(loadFailureText(e)), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  if (Combo1) {
    // Adding the first item to an empty combo box already changes its index. Blocking the signal
    // keeps the handler from running during the fill; the first slice is shown once, by the call
    // to show below.
    const QSignalBlocker quiet(Combo1);
    for (const GridSlice& s : values_.slices) Combo1->addItem(qt(s.name));
    Combo1->setCurrentIndex(values_.slices.empty() ? -1 : 0);
  }
  // With no slices, -1 disables the grid and makes keepShown and copyRow do nothing.
  show(values_.slices.empty() ? -1 : 0);
  return true;
}

void GridMasterScreen::onActivate() {
  SS->setActiveCell({kFirstRow, kFirstValueColumn});
  SS->setFocus();
}

// Returns false at the first cell that is not a number from 0 to the maximum, with a message and
// the cursor on that cell; cells before it are already stored in `values_` by then. With no slice
// shown there is nothing to check and the answer is true.
bool GridMasterScreen::keepShown() {
  if (shown_ < 0 || shown_ >= static_cast<int>(values_.slices.size())) return true;
  for (int m = 0; m < kMaterials; ++m)
    for (int d = 0; d < values_.diameters; ++d) {
      const QString text = SS->text(kFirstRow + m, kFirstValueColumn + d).trimmed();
      // An empty cell skips the parsing and stores this default value.
      platform::db::Currency v;
      if (!text.isEmpty()) {
        bool ok = false;
        const double x = text.toDouble(&ok);
        if (!ok || x < 0 || x > def_.maximum) {
          ui::messages().show({QStringLiteral("入力エラー"), QStringLiteral("数値を入力してください"), ui::Icon::Critical});
          SS->setActiveCell({kFirstRow + m, kFirstValueColumn + d});
          SS->setFocus();
          return false;
        }
        // The double serves only the range check; the stored amount is parsed from the text
        // itself, so it does not pass through binary floating point.
        v = platform::db::Currency::parse(text.toStdString());
      }
      values_.at(static_cast<std::size_t>(shown_), m, d) = v;
    }
  return true;
}

// Sets `shown_` before filling, since keepShown uses it to decide which slice the cells belong to.
// The cells are overwritten without being read, so a caller changing slices runs keepShown first.
void GridMasterScreen::show(int slice) {
  shown_ = slice;
  SS->setEnabled(slice >= 0);
  if (slice < 0 || slice >= static_cast<int>(values_.slices.size())) return;
  std::vector<QStringList> rows;
  for (int m = 0; m < kMaterials; ++m) {
    QStringList row;
    for (int d = 0; d < values_.diameters; ++d) row << valueText(values_.value(static_cast<std::size_t>(slice), m, d), def_.decimals);
    rows.push_back(row);
  }
  SS->setBlock(kFirstRow, kFirstValueColumn, rows);
}

// Hands over the grid and not `values_`, so copied cells reach the stored values through
// keepShown, like typed ones.
void GridMasterScreen::copyRow() {
  if (shown_ < 0) return;
  project::header::screens::overview::copyMasterValueRow(*SS, def_.international, this);
}

// Saves every slice, including those not on screen.
void GridMasterScreen::writeEdits() { saveGridMaster(def_, *master_, values_); }

// The domestic masters show the database's words; their international twins say the
// registration failed.
QString GridMasterScreen::writeFailureTitle(const std::exception&) const { return def_.international ? ui::kErrorTitle : ui::kErrorTitleHalf; }

QString GridMasterScreen::writeFailureText(const std::exception& e) const {
  return def_.international ? QStringLiteral("登録処理に失敗しました") : QString::fromStdString(e.what());
}

// writeEdits dereferences `master_`, so it must not run after this.
void GridMasterScreen::onUnload() { master_.reset(); }

}  // namespace estimator::masters::screens
