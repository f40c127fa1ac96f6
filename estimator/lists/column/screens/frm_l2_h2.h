#pragma once
// Frm_L2_H2 ("柱リスト一覧"): the column list's overview. The marks of the coding sheet Frm_L2,
// which stays loaded and hidden behind it, as a list on the left (one row a mark) and ten
// section cards a page on the right. Every change runs the sheet's own command on the mark's
// rows and redraws from the sheet; only the sheet writes the table. "表入力" goes back to the
// sheet (and records that choice); "閉じる" closes the overview and then the sheet, whose
// close saves and gives lock 15 back.
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/lists/column/column_overview.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::column::screens {

class Frm_L2;
class CardPage;

class Frm_L2_H2 : public ui::Screen {
  Q_OBJECT
 public:
  Frm_L2_H2(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent = nullptr);
  ~Frm_L2_H2() override;

  // The list cursor on the mark of the sheet's active row.
  void RowPositionSet();
  // Refills the list from the sheet.
  void ListDisplay();
  // Redraws the page of cards that holds sheet row Srow.
  void Itiran();
  // Finds a mark by its SEQ: mode 0 asks for it (SEQ検索), any other takes the program's SEQ
  // search text; the first list row carrying it becomes the chosen mark.
  void SeqSerch(int mode);
  // The list's edit commands on the selected marks: 1 cut, 2 copy, 3 insert copied, 4 insert
  // blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);

  // The C1 row of the mark whose page the cards show.
  int Srow = 1;
  // The cards of the page, card 1 first; none past the sheet's last mark.
  const std::vector<std::optional<ColumnCard>>& cards() const { return cards_; }

  // The one-mark dialog of mark n, when the program has one.
  std::function<void(int mark)> openDetail;

  ui::Grid* TSS = nullptr;
  CardPage* PicDsp = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* ComChg = nullptr;    // 表入力

 protected:
  bool onLoad() override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseMark(int n);
  void switchToSheet();

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L2> sheet_;
  ui::RowSelection* rows_ = nullptr;
  std::vector<std::optional<ColumnCard>> cards_;
  bool toSheet_ = false;
  bool unloading_ = false;
  bool filling_ = false;
};

// The ten cards of a page: their captions and sections; a click on a card with a mark reports
// its number.
class CardPage : public QWidget {
  Q_OBJECT
 public:
  explicit CardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<ColumnCard>>* cards);
  QSize sizeHint() const override;
  // The rectangle of card k (1-10).
  QRect cardRect(int k) const;

 signals:
  void cardClicked(int mark);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<ColumnCard>>* cards_ = nullptr;
};

}  // namespace estimator::lists::column::screens
