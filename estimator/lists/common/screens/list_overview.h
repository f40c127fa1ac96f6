#pragma once
// The overview face of a section list: the list's marks as a list on the left (one row a mark,
// row-selection mode) with the six list commands, and a page of cards on the right drawn by the
// list. It holds no data: it reads the list's coding sheet, which stays loaded and hidden
// behind it, and its commands are the sheet's own on the marks' rows. "表入力" records table
// input as the list's screen choice and shows the sheet; "閉じる" closes the overview and the
// sheet, whose close saves and gives the list's lock back.
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "ui/frame/screen.h"

class QHBoxLayout;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::common::screens {

struct ListOverviewSpec {
  QString formName;         // "Frm_L1_H2"
  QString caption;          // "基礎リスト一覧"
  int choiceKey = 0;        // written 0 by "表入力"
  // The mark list's column headers and widths; most lists show No, mark, storeys and SEQ.
  QStringList listHeads = {QStringLiteral("No."), QStringLiteral("記号"), QStringLiteral("階(1)"), QStringLiteral("階(2)"),
                           QStringLiteral("SEQ")};
  std::vector<int> listWidths = {36, 80, 30, 30, 44};
  QSize designTwips;        // a smaller window scrolls the face
};

class ListOverview : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  ListOverview(project::screens::ScreenContext& context, ListSheet& sheet, ListOverviewSpec setup, QWidget* parent = nullptr);
  ~ListOverview() override;

  // The list cursor on the mark of the sheet's active row.
  void RowPositionSet();
  // Refills the list from the sheet.
  void ListDisplay();
  // Redraws the page of cards that holds sheet row Srow.
  virtual void Itiran() = 0;
  // Finds a mark by its SEQ: mode 0 asks for it (SEQ検索), any other takes the program's SEQ
  // search text; the first list row carrying it becomes the chosen mark and opens its dialog.
  void SeqSerch(int mode);
  // The error list's jump: the sheet behind goes to the SEQ's line and field, the overview to
  // that mark, whose one-mark dialog opens on the field's control.
  bool seekSeq(const project::screens::SeqSeek& seek) override;
  // The list's edit commands on the selected marks: 1 cut, 2 copy, 3 insert copied, 4 insert
  // blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);

  // The first sheet row of the mark whose page the cards show.
  int Srow = 1;
  // The one-mark dialog of mark n, when the program has one.
  std::function<void(int mark)> openDetail;

  ui::Grid* TSS = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdAddRow = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* ComChg = nullptr;    // 表入力

 protected:
  // The list rows of the sheet's row images, one a mark.
  virtual std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const = 0;
  // The cards' widget, right of the list.
  void setCardPage(QWidget* page);
  // The cards' widget, whose cardClicked(mark) chooses the mark and opens its dialog.
  template <class Page>
  void showCards(Page* page) {
    setCardPage(page);
    connect(page, &Page::cardClicked, this, [this](int n) {
      chooseMark(n);
      if (openDetail) openDetail(n);
    });
  }
  ListSheet* listSheet() const { return sheet_; }
  // A mark chosen in the list (or on a card): its page, the sheet's cursor on it.
  void chooseMark(int n);

  bool onLoad() override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void switchToSheet();

  project::screens::ScreenContext& ctx_;
  QPointer<ListSheet> sheet_;
  ListOverviewSpec setup_;
  ui::RowSelection* rows_ = nullptr;
  QHBoxLayout* panes_ = nullptr;
  bool toSheet_ = false;
  bool unloading_ = false;
  bool filling_ = false;
};

}  // namespace estimator::lists::common::screens
