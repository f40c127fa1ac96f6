/*
 * Keeps the cells row after row in one vector and answers the views from it; its own rows and
 * columns count from 1, while a QModelIndex counts from 0. A cell holds only the id of its style,
 * an index into styles_ handed out by intern. Edits from the views arrive through setData, which
 * stores, notifies and emits edited; putText and putStyle notify nobody, so their caller has to
 * follow with changed. Between suspend and resume such notices are gathered into one.
 */
#include "ui/grid/grid_model.h"

#include <QBrush>
#include <QLocale>
#include <QStringList>

#include "platform/text/cp932.h"
#include "ui/grid/grid_snapshot.h"

namespace ui::detail {

// Style 0 has to exist before any cell does, as a fresh CellData carries id 0 and lookups in
// styles_ are not checked.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) { styles_.push_back(CellStyle{}); }

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

// Equal styles share one id, found by a linear search. Entries are only appended, so the ids held
// by cells and columns stay good; gridGaps_ likewise stays set once a style has raised it.
std::uint32_t GridModel::intern(const CellStyle& s) {
  for (std::size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i] == s) return static_cast<std::uint32_t>(i);
  styles_.push_back(s);
  if (!s.border.leftGridLine) gridGaps_ = true;
  return static_cast<std::uint32_t>(styles_.size() - 1);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row() + 1;
  const int c = index.column() + 1;
  const CellData& cell = at(r, c);
  const CellStyle& st = styles_[cell.style];
  switch (role) {
    case Qt::DisplayRole:
      if (st.kind == CellKind::Check) return {};
      return displayText(r, c);
    case Qt::EditRole: return cell.text;
    case Qt::BackgroundRole: return QBrush(st.back);
    case Qt::ForegroundRole: return QBrush(st.fore);
    case Qt::TextAlignmentRole: return QVariant::fromValue(int(st.alignment));
    case Qt::CheckStateRole:
      if (st.kind != CellKind::Check) return {};
      return cell.text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case StyleRole: return QVariant::fromValue(cell.style);
    case ItemRole: return cell.item;
    default: return {};
  }
}

QString GridModel::displayText(int r, int c) const {
  const CellData& cell = at(r, c);
  const CellStyle& st = styles_[cell.style];
  switch (st.kind) {
    case CellKind::Check: return {};
    case CellKind::Button: return st.caption;
    case CellKind::Number: {
      bool ok = false;
      const double v = QLocale::c().toDouble(cell.text.trimmed(), &ok);
      // Only the display is rounded: with 2 decimals "1.5" shows as "1.50" while EditRole still
      // gives "1.5". Text that does not parse, the empty one included, is shown as it is.
      return ok ? QLocale::c().toString(v, 'f', st.decimals) : cell.text;
    }
    default: return cell.text;
  }
}

// Returns true also when the value was already there, but edited is emitted only for a real
// change. Locked cells refuse every role.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int r = index.row() + 1;
  const int c = index.column() + 1;
  const CellStyle& st = styleOf(r, c);
  if (st.locked) return false;
  if (role == ItemRole) {
    const int item = value.toInt();
    if (st.kind != CellKind::Combo || item < 0 || item >= st.items.size()) return false;
    // With items A, B, A and text A put without an item, before is 0: picking item 0 is merely
    // noted, while picking item 2 goes on and counts as an edit.
    if (st.items[item] == text(r, c)) {
      // The same text: an edit only where it picks another of the items of that text.
      const int before = at(r, c).item >= 0 ? at(r, c).item : int(st.items.indexOf(text(r, c)));
      at(r, c).item = item;
      if (before == item) return true;
    }
    putText(r, c, st.items[item]);
    // Must follow putText, which sets the item back to -1.
    at(r, c).item = item;
    changed(r, c, r, c);
    emit edited(r, c);
    return true;
  }
  QString t;
  if (role == Qt::CheckStateRole && st.kind == CellKind::Check) {
    t = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
  } else if (role == Qt::EditRole) {
    t = fitted(st, value.toString());
  } else {
    return false;
  }
  // Skipping an unchanged text also keeps the cell's item, which putText would forget.
  if (t != text(r, c)) {
    putText(r, c, t);
    changed(r, c, r, c);
    emit edited(r, c);
  }
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const CellStyle& st = styleOf(index.row() + 1, index.column() + 1);
  if (st.locked) return f;
  switch (st.kind) {
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::Combo: f |= Qt::ItemIsEditable; break;
    case CellKind::Check: f |= Qt::ItemIsUserCheckable; break;
    default: break;
  }
  return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Only a null header falls back to the column number; an empty but non-null one stays blank.
  if (orientation == Qt::Horizontal && section >= 0 && section < headers_.size() && !headers_[section].isNull())
    return headers_[section];
  return QString::number(section + 1);
}

const QString& GridModel::packedRow(int r) const {
  const std::size_t i = std::size_t(r - 1);
  // putText clears the flag for its row. Styles are not part of the pack, so putStyle need not.
  if (!packedOk_[i]) {
    QStringList cells;
    cells.reserve(cols_);
    for (int c = 1; c <= cols_; ++c) cells.push_back(at(r, c).text);
    packed_[i] = GridSnapshot::packRow(cells);
    packedOk_[i] = 1;
  }
  return packed_[i];
}

void GridModel::setColumns(int cols) {
  // Columns added or taken off the end, not a reset: the views keep their rows' sections and
  // only make (or drop) those of the columns, which is most of what a new grid costs.
  if (cols == cols_) return;
  const bool more = cols > cols_;
  if (more) beginInsertColumns(QModelIndex(), cols_, cols - 1);
  else beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
  // The row stride changes with the column count, so the cells are laid out anew: going from 3 to
  // 4 columns, row 2 column 1 moves from index 3 to 4. at() still reads by the old cols_, which
  // may therefore change only after the copying.
  std::vector<CellData> next(std::size_t(rows_) * std::size_t(cols));
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols; ++c) {
      CellData& d = next[std::size_t(r - 1) * std::size_t(cols) + std::size_t(c - 1)];
      if (c <= cols_) d = at(r, c);
    }
  cells_ = std::move(next);
  columnStyles_.resize(std::size_t(cols), 0);
  for (int r = 1; r <= rows_; ++r)
    for (int c = cols_ + 1; c <= cols; ++c)
      cells_[std::size_t(r - 1) * std::size_t(cols) + std::size_t(c - 1)].style = columnStyles_[c - 1];
  headers_.resize(cols);
  cols_ = cols;
  packed_.assign(std::size_t(rows_), QString());
  packedOk_.assign(std::size_t(rows_), 0);
  if (more) endInsertColumns();
  else endRemoveColumns();
}

// A before of rows_ + 1 appends. Qt wants the last row inclusive and counted from 0: two rows
// before row 3 are announced as 2 to 3. The pack vectors shift together with the cells, or later
// rows would answer with another row's pack.
void GridModel::insertRowsBefore(int before, int n) {
  if (n <= 0) return;
  beginInsertRows(QModelIndex(), before - 1, before - 1 + n - 1);
  std::vector<CellData> fresh(std::size_t(n) * std::size_t(cols_));
  for (int i = 0; i < n; ++i)
    for (int c = 1; c <= cols_; ++c)
      fresh[std::size_t(i) * std::size_t(cols_) + std::size_t(c - 1)].style = columnStyles_[c - 1];
  cells_.insert(cells_.begin() + std::ptrdiff_t(before - 1) * cols_, fresh.begin(), fresh.end());
  packed_.insert(packed_.begin() + std::ptrdiff_t(before - 1), std::size_t(n), QString());
  packedOk_.insert(packedOk_.begin() + std::ptrdiff_t(before - 1), std::size_t(n), 0);
  rows_ += n;
  endInsertRows();
}

void GridModel::removeRowsAt(int first, int n) {
  if (n <= 0) return;
  beginRemoveRows(QModelIndex(), first - 1, first - 1 + n - 1);
  const auto from = cells_.begin() + std::ptrdiff_t(first - 1) * cols_;
  cells_.erase(from, from + std::ptrdiff_t(n) * cols_);
  packed_.erase(packed_.begin() + std::ptrdiff_t(first - 1), packed_.begin() + std::ptrdiff_t(first - 1 + n));
  packedOk_.erase(packedOk_.begin() + std::ptrdiff_t(first - 1), packedOk_.begin() + std::ptrdiff_t(first - 1 + n));
  rows_ -= n;
  endRemoveRows();
}

void GridModel::setHeaderText(int c, const QString& t) {
  headers_[c - 1] = t;
  if (suspended_ > 0) dirty_ = true;
  else emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
}

void GridModel::changed(int top, int left, int bottom, int right) {
  // An empty grid has no valid corner index to report.
  if (rows_ == 0 || cols_ == 0) return;
  if (suspended_ > 0) {
    dirty_ = true;
    return;
  }
  emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1));
}

void GridModel::resume() {
  // Calls nest, and only the outermost resume notifies; one without a matching suspend does
  // nothing. The notice then covers the whole grid, since the changed ranges were not kept.
  if (suspended_ == 0 || --suspended_ > 0) return;
  if (!dirty_) return;
  dirty_ = false;
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

QString GridModel::fitted(const CellStyle& style, const QString& text) {
  int limit = 0;
  if (style.kind == CellKind::Char) limit = 1;
  else if (style.kind == CellKind::Text) limit = style.maxLength;
  // A limit of zero or less means none, as for all kinds but Char and Text.
  if (limit <= 0) return text;
  if (style.kind == CellKind::Text && style.lengthInBytes) {
    QString out;
    int used = 0;
    for (char32_t c : text.toUcs4()) {
      const int w = platform::text::cp932Width(c);
      // Stops at the first character that does not fit, even if a narrower one follows: two
      // double-byte characters under a limit of 3 leave one.
      if (used + w > limit) break;
      used += w;
      out += QString::fromUcs4(&c, 1);
    }
    return out;
  }
  qsizetype units = 0;
  // n counts characters and units UTF-16 code units, so one surrogate pair under a limit of 1
  // keeps 2 units.
  for (int n = 0; n < limit && units < text.size(); ++n)
    units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
  return text.left(units);
}

}  // namespace ui::detail
