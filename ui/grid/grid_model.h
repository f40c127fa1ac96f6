#pragma once
// The grid's cells: one flat vector of texts and interned styles, shown by QTableViews.
// Internal to the grid; callers use ui::Grid.
#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "ui/grid/grid_types.h"

namespace ui::detail {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int StyleRole = Qt::UserRole + 1;  // the cell's style id
  // A combo cell's item as its editor chose it (several items may share a text); -1 when the
  // text was put otherwise.
  static constexpr int ItemRole = Qt::UserRole + 2;

  explicit GridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // 1-based; no range checks (the grid checks).
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const QString& text(int r, int c) const { return at(r, c).text; }
  // What the cell shows: a number cell's text with its decimals, a button's caption.
  QString displayText(int r, int c) const;
  void putText(int r, int c, const QString& t) {
    at(r, c).text = t;
    at(r, c).item = -1;
    packedOk_[std::size_t(r - 1)] = 0;
  }
  int item(int r, int c) const { return at(r, c).item; }
  void forgetItem(int r, int c) { at(r, c).item = -1; }
  // The row's cells packed as an undo step keeps them (GridSnapshot::packRow), kept until a
  // cell of the row changes, so a step of a large sheet repacks only the rows typed in.
  const QString& packedRow(int r) const;
  std::uint32_t styleId(int r, int c) const { return at(r, c).style; }
  void putStyle(int r, int c, std::uint32_t id) { at(r, c).style = id; }
  const CellStyle& style(std::uint32_t id) const { return styles_[id]; }
  const CellStyle& styleOf(int r, int c) const { return styles_[at(r, c).style]; }
  std::uint32_t intern(const CellStyle& s);
  // Whether any cell style leaves out the grid's line on its left.
  bool hasGridGaps() const { return gridGaps_; }
  std::uint32_t columnStyle(int c) const { return columnStyles_[c - 1]; }
  void setColumnStyle(int c, std::uint32_t id) { columnStyles_[c - 1] = id; }

  void setColumns(int cols);  // resets the model
  void insertRowsBefore(int before, int n);
  void removeRowsAt(int first, int n);
  void setHeaderText(int c, const QString& t);
  QString headerText(int c) const { return c >= 1 && c <= headers_.size() ? headers_[c - 1] : QString(); }

  // Tells the views about changed cells; while suspended, only notes that something changed.
  void changed(int top, int left, int bottom, int right);
  void suspend() { ++suspended_; }
  void resume();

  // The text as a cell of this style takes it from the user: one character for a Char cell,
  // at most maxLength characters (or Shift-JIS bytes) for a Text cell. A surrogate pair is never
  // cut, nor a double-byte character that would need a byte more than is left.
  static QString fitted(const CellStyle& style, const QString& text);

 signals:
  void edited(int r, int c);  // a cell editor or a tick changed the cell

 private:
  struct CellData {
    QString text;
    std::uint32_t style = 0;
    std::int32_t item = -1;  // in the padding after style: a cell grows no larger
  };
  CellData& at(int r, int c) { return cells_[std::size_t(r - 1) * std::size_t(cols_) + std::size_t(c - 1)]; }
  const CellData& at(int r, int c) const {
    return cells_[std::size_t(r - 1) * std::size_t(cols_) + std::size_t(c - 1)];
  }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<CellData> cells_;
  std::vector<CellStyle> styles_;  // id 0: the plain one-character cell
  std::vector<std::uint32_t> columnStyles_;
  mutable std::vector<QString> packed_;           // per row, valid where packedOk_ is 1
  mutable std::vector<std::uint8_t> packedOk_;
  QStringList headers_;
  int suspended_ = 0;
  bool dirty_ = false;
  bool gridGaps_ = false;
};

}  // namespace ui::detail
