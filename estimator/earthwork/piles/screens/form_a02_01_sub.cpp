/*
 * Shows the take-off lines in a grid and edits the active one in boxes, keeping table, grid and
 * boxes in step. Loading fills the grid from the table, and showRow copies the active row into the
 * boxes. Leaving a box copies all four back through storeRow, and save writes the grid, not the
 * boxes, so storeRow has to come first. While filling_ is set, the handlers for leaving a box or a
 * cell do nothing, so that filling the screen is not taken for typing.
 */
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/pile/screens/pile_pictures.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/keys/key_filter.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::piles::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
std::string s(const QString& t) { return t.toStdString(); }

// The order is shared: the constructor pairs these names by index with its labels and widths, and
// Enter walks through them in the same sequence.
const char* const kBoxes[] = {"imTxt_Kigou", "imTxt_Sentan", "imTxt_Tentan", "imTxt_Hon"};
const lists::common::screens::ListColumn kColumns[] = {{"No.", 40}, {"記号", 90}, {"本数", 50}, {"SEQ", 50}};
constexpr QSize kDesign(15270, 8400);

}  // namespace

// One hook serves all instances. It has to be set before a screen is constructed, because the
// constructor decides there whether the print button is available.
std::function<void(project::screens::ScreenContext&, int)>& Form_A02_01_Sub::printHook() {
  static std::function<void(project::screens::ScreenContext&, int)> hook;
  return hook;
}

Form_A02_01_Sub::Form_A02_01_Sub(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                                 QWidget* parent)
    : RowListFace(QStringLiteral("Form_A02_01_Sub"), context, std::move(guide), parent, kSeq, kTakeoffLeastRows, kTakeoffCode, kPileTakeoffLock) {
  setWindowTitle(QStringLiteral("杭拾い"));
  auto* root = new QHBoxLayout(lists::common::screens::scrolledFace(*this, kDesign));

  auto* listPanel = new QGroupBox(QStringLiteral("杭 名 一 覧"), this);
  auto* listBox = new QVBoxLayout(listPanel);
  TSS = new ui::Grid(listPanel);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(kTakeoffColumns));
  for (int c = 0; c < 4; ++c) {
    TSS->setHeaderText(c + 1, QString::fromUtf8(kColumns[c].head));
    // Widths are divided down to whole characters: 90 gives 10, 40 gives 4.
    TSS->setColumnWidthChars(c + 1, kColumns[c].width / 9);
  }
  // The hidden columns still carry data: キー, 区分Ｐ９, 杭先端, 杭天端 and 行色属性. The boxes read and write tip
  // and top there, and saving takes them from there.
  for (int c = 5; c <= 9; ++c) TSS->setColumnHidden(c, true);
  TSS->setMinimumWidth(300);
  listBox->addWidget(TSS, 1);
  const auto [row1, row2] = listButtonRows(lists::common::screens::ListButtons::CutFirst);
  listBox->addLayout(row1);
  listBox->addLayout(row2);
  root->addWidget(listPanel, 2);

  auto* right = new QVBoxLayout;
  auto* input = new QGroupBox(QStringLiteral("拾い情報"), this);
  auto* g = new QGridLayout(input);
  const char* labels[] = {"記号", "杭先端(GL-)", "杭天端(GL-)", "本数"};
  const int widths[] = {8, 5, 5, 3};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(labels[i]), input), i, 0);
    QLineEdit* box = addBox(kBoxes[i], widths[i], 0);
    box->setMaxLength(widths[i]);
    box->setFixedWidth(14 * widths[i] + 20);
    g->addWidget(box, i, 1);
  }
  g->addWidget(new QLabel(QStringLiteral("SEQ"), input), 4, 0);
  lblTSeq = new QLabel(input);
  lblTSeq->setObjectName(QStringLiteral("lblTSeq"));
  lblTSeq->setFrameShape(QFrame::Panel);
  lblTSeq->setMinimumWidth(60);
  g->addWidget(lblTSeq, 4, 1);
  g->setColumnStretch(2, 1);
  right->addWidget(input);
  auto* shapePanel = new QGroupBox(QStringLiteral("形状・寸法"), this);
  auto* sp = new QVBoxLayout(shapePanel);
  SSPnl_Keijo = new QLabel(shapePanel);
  SSPnl_Keijo->setObjectName(QStringLiteral("SSPnl_Keijo"));
  SSPnl_Keijo->setFixedSize(220, 300);
  SSPnl_Keijo->setFrameShape(QFrame::Box);
  sp->addWidget(SSPnl_Keijo, 0, Qt::AlignCenter);
  right->addWidget(shapePanel, 1);
  right->addLayout(bottomBlock({.print = &cmdPrint, .printable = static_cast<bool>(printHook())}));
  root->addLayout(right, 3);

  wireList();
  // The proof list reads the table: it is written first, as the screen shows it.
  connect(cmdPrint, &QPushButton::clicked, this, [this] {
    if (!printHook()) return;
    // The boxes go into the grid first, since save reads only the grid. A failed save prints
    // nothing, so the list cannot differ from the screen.
    storeRow();
    if (save()) printHook()(ctx_, 3);
  });
  // Guards row changes while the simple check is on. A move within the row passes untouched, and
  // one to a negative row passes without check or save. Leaving a row that has data but no mark
  // answers false; any other change of row saves the whole grid.
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    rowFollow_ = true;
    if (filling_ || !checkOn()) return true;
    if (to.row < 0) {
      rowFollow_ = false;
      return true;
    }
    if (to.row == from.row) return true;
    if (!markGiven()) {
      rowFollow_ = false;
      return false;
    }
    save();
    return true;
  };
  lists::common::screens::openFaceAt(*this, kDesign);
}

bool Form_A02_01_Sub::onLoad() {
  std::vector<TakeoffRow> all;
  try {
    all = readTakeoffRows(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  // Set only once the read has succeeded, as loadFailed() reports its absence.
  loaded_ = true;
  setRows(all, 1);
  showRow();
  return true;
}

// The item name has precedence, and the column number counts only when the name is blank. A blank
// name with "7" finds the tip box, while an unknown name with "7" finds none.
QWidget* Form_A02_01_Sub::fieldBox(std::string_view item, std::string_view columns) const {
  // The take-off's four boxes by their column, or by the error's grid column.
  struct Field {
    const char* column;
    const char* gridColumn;
    const char* box;
  };
  static constexpr Field kFields[] = {
      {"記号", "2", "imTxt_Kigou"}, {"本数", "3", "imTxt_Hon"}, {"杭先端", "7", "imTxt_Sentan"}, {"杭天端", "8", "imTxt_Tentan"}};
  const std::string name = shell::trimSpaces(item);
  const std::string col = shell::trimSpaces(columns);
  for (const Field& f : kFields)
    if ((!name.empty() && name == f.column) || (name.empty() && col == f.gridColumn)) return box(f.box);
  return nullptr;
}

void Form_A02_01_Sub::showRow() {
  filling_ = true;
  const int row = activeRow();
  // TakeoffCell counts from 0 and the grid's columns from 1, hence the + 1 here and in storeRow.
  const auto cell = [&](std::size_t c) { return s(TSS->text(row, int(c) + 1)); };
  box("imTxt_Kigou")->setText(qt(fitLeft(cell(kMark), 8)));
  box("imTxt_Sentan")->setText(qt(fitRight(shell::trimSpaces(cell(kTip)), 5)));
  box("imTxt_Tentan")->setText(qt(fitRight(shell::trimSpaces(cell(kTop)), 5)));
  box("imTxt_Hon")->setText(qt(fitRight(shell::trimSpaces(cell(kCount)), 3)));
  lblTSeq->setText(qt(fitRight(shell::trimSpaces(cell(kSeq)), 4)));
  setPicture(cell(kMark));
  filling_ = false;
}

// Writes back only what can be typed: the SEQ is a label and stays as the grid has it. Texts are
// trimmed before padding, so old blanks do not count towards the width: "  12 " becomes "   12" in
// a field of 5.
void Form_A02_01_Sub::storeRow() {
  const int row = activeRow();
  if (row > TSS->rowCount()) return;
  ui::Grid::RedrawOff off(*TSS);
  TSS->setText(row, int(kMark) + 1, qt(fitLeft(shell::trimSpaces(s(box("imTxt_Kigou")->text())), 8)));
  TSS->setText(row, int(kTip) + 1, qt(fitRight(shell::trimSpaces(s(box("imTxt_Sentan")->text())), 5)));
  TSS->setText(row, int(kTop) + 1, qt(fitRight(shell::trimSpaces(s(box("imTxt_Tentan")->text())), 5)));
  TSS->setText(row, int(kCount) + 1, qt(fitRight(shell::trimSpaces(s(box("imTxt_Hon")->text())), 3)));
}

void Form_A02_01_Sub::setPicture(const std::string& mark) {
  std::string shape;
  try {
    shape = pileShapeOf(ctx_.project, mark);
  } catch (const std::exception&) {
    shape.clear();  // the picture is a help only; the blank shape's then
  }
  // shape_ is left alone as well, so shownShape() still names the picture on display.
  if (!shape.empty() && shape != "A" && shape != "B" && shape != "C") return;  // another code keeps the picture
  shape_ = shape;
  SSPnl_Keijo->setPixmap(QPixmap::fromImage(lists::pile::screens::pilePicture(shape_, "", SSPnl_Keijo->size())));
}

// Whether the row holds data is asked of the grid, whether it has a mark of the box. A row without
// data passes, so unused rows can be left freely. The size test comes first because it guards the
// index into the rows, which is one less than the grid's row number.
bool Form_A02_01_Sub::markGiven() {
  const std::vector<TakeoffRow> all = rows();
  const int row = activeRow();
  if (std::size_t(row) > all.size() || !holdsData(all[std::size_t(row - 1)]) ||
      !shell::isBlankText(s(box("imTxt_Kigou")->text())))
    return true;
  ui::messages().show({QStringLiteral("杭拾い　拾い情報"), QStringLiteral("拾い情報の［記号］を入力して下さい。"), ui::Icon::Exclamation});
  box("imTxt_Kigou")->setFocus();
  return false;
}

// Writes every row of the grid, not just the active one. A failure is shown here and comes back as
// false, so callers need only test the result.
bool Form_A02_01_Sub::save() {
  try {
    writeTakeoffRows(ctx_.project, rows());
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

void Form_A02_01_Sub::boxLeft(std::string_view control) {
  if (filling_) return;
  if (control == "imTxt_Kigou") {
    QLineEdit* mark = box(control);
    // showRow padded the mark to 8, so the blanks are taken off before the lookup and the store.
    mark->setText(mark->text().trimmed());
    setPicture(s(mark->text()));
  }
  storeRow();
}

void Form_A02_01_Sub::enterPressed(std::string_view control, bool backward) {
  const auto it = std::find(std::begin(kBoxes), std::end(kBoxes), control);
  if (it == std::end(kBoxes)) return;
  const std::ptrdiff_t i = it - std::begin(kBoxes), n = std::ssize(kBoxes);
  // Steps round the four boxes: forward from the last, (3 + 1) % 4 = 0; backward from the first,
  // (0 + 3) % 4 = 3. Adding n - 1 instead of subtracting 1 keeps the remainder from going
  // negative.
  box(kBoxes[(i + (backward ? n - 1 : 1)) % n])->setFocus();
}

// An empty result refuses the key. The mark takes characters with a single-byte code except Enter;
// the other boxes take digits, backspace, tab, line feed and escape, so neither a sign nor a
// decimal point can be typed.
std::optional<char32_t> Form_A02_01_Sub::keyTaken(std::string_view control, char32_t typed) const {
  if (control == "imTxt_Kigou") {
    if (typed == 13 || ui::keys::singleByteCode(typed) < 0) return std::nullopt;
    return typed;
  }
  if ((typed >= '0' && typed <= '9') || typed == 8 || typed == 9 || typed == 10 || typed == 27) return typed;
  return std::nullopt;
}

bool showPileTakeoff(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                     const project::screens::SeqSeek* seek) {
  auto* screen = new Form_A02_01_Sub(ctx, std::move(guide));
  return lists::common::screens::showRowFace(ctx, screen, screen, seek);
}

}  // namespace estimator::earthwork::piles::screens
