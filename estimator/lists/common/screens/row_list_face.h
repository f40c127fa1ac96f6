#pragma once
// A list face whose grid rows are whole records of texts (the pile list, the pile take-off, the
// sleeve list):
// the rows read from and put into the grid in one transfer, the active and selected rows, the
// six row commands with the shared copy state of the input screens, the SEQ search, and the
// grid's keys (F7 searches, Shift+Enter goes to "閉じる") and its right-button menu, and the
// save on closing with the lock given back. A face says how to show its active row (showRow),
// how many rows its list keeps at least, how it stores the active row and saves its rows.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "estimator/lists/common/grid_row_commands.h"
#include "estimator/lists/common/screens/list_face.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

template <std::size_t N>
class RowListFace : public ListFace, public project::screens::SeqTarget {
 public:
  using Row = TextRow<N>;

  // The error list's jump: the row of the SEQ, and the box of the field the error names.
  bool seekSeq(const project::screens::SeqSeek& seek) override {
    shell::codingsheet::SeqSearchText() = QString::fromStdString(seek.seq);
    if (findSeqRow(rows(), seek.seq) <= 0) {
      SeqSerch(true);
      return false;
    }
    SeqSerch(true);
    if (QWidget* box = fieldBox(seek.item, seek.columns)) box->setFocus();
    return true;
  }

  std::vector<Row> rows() const {
    std::vector<Row> out(std::size_t(TSS->rowCount()));
    const auto texts = TSS->blockTexts(ui::Block{1, 1, TSS->rowCount(), int(N)});
    for (std::size_t r = 0; r < out.size() && r < texts.size(); ++r)
      for (int c = 0; c < int(N) && c < texts[r].size(); ++c) out[r][std::size_t(c)] = texts[r][c].toStdString();
    return out;
  }
  // Rows a..b selected, a active (what a drag over the list does).
  void selectRows(int a, int b) {
    TSS->setActiveCell({a, 1});
    rowSelection_->selectRows(a, b);
  }
  void addRows() {
    leaveFieldForList();
    shell::codingsheet::BusyCursor busy;
    const int active = activeRow();
    std::vector<Row> all = rows();
    addGridRows(all, least_);
    afterCommand(all, active);
  }
  void insertBlankRows() {
    leaveFieldForList();
    shell::codingsheet::BusyCursor busy;
    int a = 0, b = 0;
    selectedRows(a, b);
    std::vector<Row> all = rows();
    insertBlankGridRows(all, a, b);
    afterCommand(all, a);
  }
  void copyRows() {
    leaveFieldForList();
    shell::codingsheet::BusyCursor busy;
    int a = 0, b = 0;
    selectedRows(a, b);
    copied_ = copyGridRows(rows(), a, b, seqCell_);
    shell::codingsheet::SheetCopyState& slot = shell::codingsheet::sheetCopyState();
    slot.wholeLines = true;
    slot.records = int(copied_.size());
    slot.sheetCode = QString::fromUtf8(copyCode_);
    afterCommand(rows(), a);
  }
  void insertCopiedRows() {
    leaveFieldForList();
    shell::codingsheet::BusyCursor busy;
    int a = 0, b = 0;
    selectedRows(a, b);
    std::vector<Row> all = rows();
    // Rows copied on another screen are of another shape.
    if (shell::codingsheet::sheetCopyState().sheetCode == QString::fromUtf8(copyCode_)) insertCopiedGridRows(all, a, copied_);
    afterCommand(all, a);
  }
  void cutRows() {
    leaveFieldForList();
    shell::codingsheet::BusyCursor busy;
    int a = 0, b = 0;
    selectedRows(a, b);
    copyRows();
    std::vector<Row> all = rows();
    deleteGridRows(all, a, b, least_);
    afterCommand(all, a);
  }
  void deleteRows() {
    leaveFieldForList();
    int a = 0, b = 0;
    selectedRows(a, b);
    const ui::Answer answer = ui::messages().show(
        {QString(), shell::codingsheet::deleteLinesQuestion(a, b), ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No});
    if (answer != ui::Answer::Yes) {
      TSS->setFocus();
      return;
    }
    shell::codingsheet::BusyCursor busy;
    std::vector<Row> all = rows();
    deleteGridRows(all, a, b, least_);
    afterCommand(all, a);
  }
  // SeqSerch: false asks for the number, true takes the program's SEQ search text. The SEQ cell
  // is compared with the text as the face keeps it (seqText).
  void SeqSerch(bool fromErrorList) {
    QString& text = shell::codingsheet::SeqSearchText();
    if (!fromErrorList) {
      text.clear();
      text = shell::codingsheet::askSeqNumber(this);
      if (text.trimmed().isEmpty()) return;
    }
    const int found = findSeqRow(rows(), text.toStdString());
    if (found <= 0) {
      TSS->setFocus();
      return;
    }
    setRows(rows(), found);
    showRow();
  }

 protected:
  // `lock`: the lock the face holds while it is open.
  RowListFace(const QString& formName, project::screens::ScreenContext& context,
              std::optional<shell::guide::GuideSettings> guide, QWidget* parent, std::size_t seqCell, std::size_t least,
              const char* copyCode, int lock)
      : ListFace(formName, context, std::move(guide), parent), seqCell_(seqCell), least_(least), copyCode_(copyCode),
        lock_(lock) {}
  ~RowListFace() override {
    if (!TSS) return;
    TSS->onKeyDown = nullptr;
    TSS->onKeyPress = nullptr;
    TSS->onLeaveCell = nullptr;
  }

  // The line under the face's fields, right to left: "閉じる" (F7 goes through the face), "印刷"
  // when the face has one (shown while it can print), and the guidance panel "ｶﾞｲﾀﾞﾝｽ表示"
  // taking the room when the face has one (its text `guideMinimumHeight` high), else a space.
  struct BottomBlock {
    QPushButton** print = nullptr;
    bool printable = false;
    QLabel** guide = nullptr;
    int guideMinimumHeight = 0;
    QGroupBox** guidePanel = nullptr;  // the panel, for a face that shows or hides it
  };
  QHBoxLayout* bottomBlock(const BottomBlock& block) {
    auto* bottom = new QHBoxLayout;
    if (block.guide) {
      auto* panel = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
      auto* box = new QVBoxLayout(panel);
      *block.guide = new QLabel(panel);
      (*block.guide)->setWordWrap(true);
      (*block.guide)->setMinimumHeight(block.guideMinimumHeight);
      box->addWidget(*block.guide);
      bottom->addWidget(panel, 1);
      if (block.guidePanel) *block.guidePanel = panel;
    } else {
      bottom->addStretch();
    }
    if (block.print) {
      *block.print = new QPushButton(QStringLiteral("印刷"), this);
      (*block.print)->setVisible(block.printable);
      bottom->addWidget(*block.print, 0, Qt::AlignBottom);
    }
    SSCmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
    SSCmd_Close->installEventFilter(this);
    bottom->addWidget(SSCmd_Close, 0, Qt::AlignBottom);
    return bottom;
  }

  // The grid made, its commands' buttons and "閉じる" made: the rows' selection, the commands,
  // the keys and the menu wired.
  void wireList() {
    rows_ = rowSelection_ = new ui::RowSelection(*TSS);
    QObject::connect(cmdAddRow, &QPushButton::clicked, this, [this] { addRows(); });
    QObject::connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteRows(); });
    QObject::connect(cmdInsert, &QPushButton::clicked, this, [this] { insertBlankRows(); });
    QObject::connect(cmdPaste, &QPushButton::clicked, this, [this] { insertCopiedRows(); });
    QObject::connect(cmdCopy, &QPushButton::clicked, this, [this] { copyRows(); });
    QObject::connect(cmdCut, &QPushButton::clicked, this, [this] { cutRows(); });
    QObject::connect(SSCmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
    QObject::connect(rowSelection_, &ui::RowSelection::rowChosen, this, [this](int) {
      if (!filling_) showRow();
    });
    QObject::connect(TSS, &ui::Grid::clicked, this, [this](int, int) {
      if (rowFollow_) showRow();
    });
    QObject::connect(TSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
      TSS->setFocus();
      QMenu mnuEdit(this);
      const std::array<const char*, 5> captions = menuCaptions();
      void (RowListFace::*const runs[])() = {&RowListFace::cutRows, &RowListFace::copyRows, &RowListFace::insertBlankRows,
                                             &RowListFace::insertCopiedRows, &RowListFace::deleteRows};
      for (std::size_t i = 0; i < captions.size(); ++i)
        QObject::connect(mnuEdit.addAction(QString::fromUtf8(captions[i])), &QAction::triggered, this, [this, run = runs[i]] { (this->*run)(); });
      mnuEdit.exec(at);
    });
    TSS->onKeyDown = [this](const ui::KeyDown& k) {
      if (k.key == Qt::Key_F7) {
        SeqSerch(false);
        return ui::KeyResult::Swallow;
      }
      if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && k.modifiers == Qt::ShiftModifier) {
        SSCmd_Close->setFocus();
        return ui::KeyResult::Swallow;
      }
      return ui::KeyResult::Pass;
    };
    TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  }

  // Closing a list that loaded: unless the face refuses (closeRefused), the active row goes back
  // into the list (storeActiveRow) and the rows are saved (saveRows); a save that fails keeps the
  // screen open with its list and its lock. The lock goes back once the list is saved, or when
  // it never loaded.
  bool queryClose(CloseReason) override {
    // A list that never loaded has nothing to save: saving it would empty the table.
    if (!loaded_) return true;
    if (closeRefused()) return false;
    storeActiveRow();
    shell::codingsheet::BusyCursor busy;
    saved_ = saveRows();
    return saved_;
  }
  void onUnload() override {
    unloading();
    if (saved_ || !loaded_) ctx_.locks.Haita_Clear(lock_);
  }
  // Whether closing stops on the active row (the face has said why).
  virtual bool closeRefused() { return false; }
  virtual void storeActiveRow() = 0;
  // False after a failure, which has been shown.
  virtual bool saveRows() = 0;
  // The face closing, before its lock goes back.
  virtual void unloading() {}
  // Whether the active row, holding data (`holds`), fails the face's check so that the user is
  // sent back to it (`check` 2): the list then stays on it.
  template <class Holds, class Check>
  bool activeRowFails(Holds holds, Check check) {
    const std::vector<Row> all = rows();
    const int row = activeRow();
    if (std::size_t(row) > all.size() || !holds(all[std::size_t(row - 1)]) || check() != 2) return false;
    rowFollow_ = false;
    return true;
  }

  // The active row into the face's fields.
  virtual void showRow() = 0;
  // The box of the field an error row names by its item (the table column) or column (the
  // list's grid column); nullptr: none, the list keeps the focus.
  virtual QWidget* fieldBox(std::string_view item, std::string_view columns) const {
    (void)item;
    (void)columns;
    return nullptr;
  }
  // The search text as the SEQ cells hold it.
  virtual std::string seqText(const std::string& typed) const { return typed; }
  // The row of the typed SEQ (0: none); by default the first whose SEQ cell is seqText's.
  virtual int findSeqRow(const std::vector<Row>& all, const std::string& typed) const {
    return findGridSeq(all, seqText(typed), seqCell_);
  }
  // The right-button menu's captions: cut, copy, insert blank, insert copied, delete.
  virtual std::array<const char*, 5> menuCaptions() const {
    return {"切り取り(&T)", "ｺﾋﾟｰ(&C)", "行挿入（空白）(&H)", "行挿入（ｺﾋﾟｰ）(&I)", "行削除(&D)"};
  }

  void setRows(const std::vector<Row>& all, int active) {
    filling_ = true;
    {
      ui::Grid::RedrawOff off(*TSS);
      std::vector<QStringList> cells;
      cells.reserve(all.size());
      for (const Row& r : all) {
        QStringList row;
        for (const std::string& t : r) row.push_back(QString::fromStdString(t));
        cells.push_back(row);
      }
      TSS->setRowCount(0);
      TSS->setRowCount(int(all.size()));
      TSS->setBlock(1, 1, cells);
      active = std::clamp(active, 1, std::max(1, TSS->rowCount()));
      rowSelection_->selectRows(active, active);
    }
    filling_ = false;
  }
  int activeRow() const { return std::max(1, TSS->activeCell().row); }
  void selectedRows(int& a, int& b) const {
    if (!rowSelection_->selectedRows(a, b)) a = b = activeRow();
  }

  ui::RowSelection* rowSelection_ = nullptr;
  bool rowFollow_ = true;
  bool loaded_ = false;  // the list read (set by the face's load)
  bool saved_ = false;

 private:
  // The field being typed into is left for the list before a row command, as a click on the
  // command's button leaves it: its text goes into the active row now, so the command takes it
  // along, and no field left after the command writes it into the row that has come up there
  // (a delete wrote it over the next row).
  void leaveFieldForList() { TSS->setFocus(); }
  void afterCommand(const std::vector<Row>& all, int active) {
    setRows(all, active);
    TSS->setFocus();
    showRow();
  }
  std::vector<Row> copied_;
  std::size_t seqCell_, least_;
  const char* copyCode_;
  int lock_;
};

// Shows a face for a user who holds its lock, on the SEQ's row when given; false when it did not
// load (it has said why, and closes without saving, giving its lock back).
inline bool showRowFace(project::screens::ScreenContext& ctx, ui::Screen* face, project::screens::SeqTarget* target,
                        const project::screens::SeqSeek* seek) {
  ctx.show(face);
  if (face->loadFailed()) {
    face->requestClose(ui::Screen::CloseReason::Code);
    return false;
  }
  if (seek) target->seekSeq(*seek);
  return true;
}

}  // namespace estimator::lists::common::screens
