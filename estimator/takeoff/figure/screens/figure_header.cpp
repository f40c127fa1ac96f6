/*
 * Builds the header's text boxes and the division combo, and carries their contents to the list
 * row of the shown line. That list row is the working copy: a box writes to it when it is left,
 * and storing the line reads the row, not the boxes. headerBoxes keeps the order of sheet_.header,
 * so one index serves both. The combo works the same way, with divisions_ holding the code of each
 * entry at the entry's own index, so loadDivisions has to run before showDivision can find
 * anything.
 */
#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/figure/screens/figure_screen_parts.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

// --- the header's boxes ---------------------------------------------------------------------------

QWidget* FigureScreen::buildHeader() {
  // The line header: the sheet's text boxes, then its extras.
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("TPic"));
  header->setAutoFillBackground(true);
  header->setPalette(QPalette(QColor(192, 255, 192)));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(4, 2, 4, 2);
  for (std::size_t i = 0; i < sheet_.header.size(); ++i) {
    const HeaderField& h = sheet_.header[i];
    auto* caption = new QLabel(qt(h.caption), header);
    headerCaptions.push_back(caption);
    headerRow->addWidget(caption);
    if (h.field == sheet_.tables.markColumn && !sheet_.markPrefix.empty()) {
      markPrefix_ = new QLabel(qt(sheet_.markPrefix), header);
      markPrefix_->setObjectName(QStringLiteral("T_Lbl4"));
      headerRow->addWidget(markPrefix_);
    }
    auto* box = new ui::TextBox(header);
    box->setObjectName(headerBoxName(i));
    box->setSelectAllOnFocus(true);
    box->setLimit(h.width);
    // A width below 2 counts as 2: width 1 gives 30 pixels, width 4 gives 48.
    box->setFixedWidth(12 + 9 * std::max(h.width, 2));
    const KeyRule rule = h.keys;
    box->setFilter([rule](QChar c) { return acceptKey(rule, c.unicode()).has_value(); });
    // textEdited comes from the user's editing and not from setText, so the setText here does not
    // start it again. setText moves the cursor to the end, hence its place is put back for typing
    // in the middle of a text.
    connect(box, &QLineEdit::textEdited, box, [box, rule](const QString& t) {
      if (!rule.upper || t == t.toUpper()) return;
      const int at = box->cursorPosition();
      box->setText(t.toUpper());
      box->setCursorPosition(at);
    });
    connect(box, &ui::TextBox::left, this, [this, i] { headerToList(i); });
    box->installEventFilter(this);
    headerBoxes.push_back(box);
    headerRow->addWidget(box);
  }
  buildHeaderExtras(headerRow);
  // The line's SEQ, shown only (a sheet that shows it itself keeps its own), at the end of the
  // top row over the header, where the header's boxes leave it room.
  if (!findChild<QLabel*>(QStringLiteral("lblTSeq"))) {
    topButtons_->addWidget(new QLabel(QStringLiteral("SEQ"), this));
    lblTSeq_ = new QLabel(this);
    lblTSeq_->setObjectName(QStringLiteral("lblTSeq"));
    lblTSeq_->setFrameShape(QFrame::Box);
    lblTSeq_->setAutoFillBackground(true);
    lblTSeq_->setPalette(QPalette(QColor(224, 224, 224)));
    lblTSeq_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTSeq_->setFixedWidth(44);
    topButtons_->addWidget(lblTSeq_);
  }
  headerRow->addStretch();
  return header;
}

void FigureScreen::placeHeader(QVBoxLayout* right, QWidget* header) { right->addWidget(header); }

QString FigureScreen::headerBoxName(std::size_t i) const {
  // The first five boxes are named by position, whatever field they hold; later ones take their
  // field's name.
  const char* names[] = {"imTMei", "imTKai0", "imTKai1", "imTKigou", "imShukei"};
  return i < std::size(names) ? QString::fromUtf8(names[i]) : qt(sheet_.header[i].field);
}

ui::TextBox* FigureScreen::headerBox(std::string_view field) const {
  for (std::size_t i = 0; i < sheet_.header.size() && i < headerBoxes.size(); ++i)
    if (sheet_.header[i].field == field) return headerBoxes[i];
  return nullptr;
}

// Writes box i to the shown line's list row in its stored form, and shows that form in the box. A
// blank box skips storeText and is written as it stands.
void FigureScreen::headerToList(std::size_t i) {
  if (listRow_ < 1) return;
  const HeaderField& h = sheet_.header[i];
  ui::TextBox* box = headerBoxes[i];
  QString v = box->text();
  if (h.asTyped) {
    setListCell(h.field, rightTrimmed(v));
    return;
  }
  if (!blankText(v)) {
    v = qt(storeText(s8(v), h.width, h.store));
    if (!h.sameBlankAs.empty()) {
      // Both texts are compared in stored form, so a difference in typing alone does not count.
      // When they are equal the list gets h.width blanks, two for a width of 2, and the box shows
      // empty.
      const ui::TextBox* other = headerBox(h.sameBlankAs);
      if (other && qt(storeText(s8(other->text()), h.width, h.store)) == v) v = QString(h.width, u' ');
    }
    box->setText(rightTrimmed(v).isEmpty() ? QString() : v);
  }
  setListCell(h.field, v);
}

// --- the header's 躯体区分 ----------------------------------------------------------------------------

QComboBox* FigureScreen::addDivisionCombo(QHBoxLayout* row, NoDivision noChoice) {
  row->addWidget(new QLabel(QStringLiteral("躯体区分"), this));
  division_ = new QComboBox(this);
  division_->setObjectName(QStringLiteral("cmbSkeleton"));
  division_->setMinimumWidth(90);
  division_->setMaximumWidth(160);
  division_->installEventFilter(this);
  noDivision_ = noChoice;
  row->addWidget(division_);
  // activated comes from the user's choice, not from setCurrentIndex, so showing a line's division
  // does not write it back.
  connect(division_, &QComboBox::activated, this, [this] { storeDivision(currentListRow()); });
  return division_;
}

void FigureScreen::loadDivisions() {
  if (!division_) return;
  divisions_.clear();
  division_->clear();
  // The blank entry at index 0 lets the user take a division away.
  divisions_.push_back({" ", QStringLiteral(" ")});
  for (const Choice& d : divisionChoices(ctx_.project)) divisions_.push_back({d.code, qt(d.text)});
  for (const auto& d : divisions_) division_->addItem(d.second);
}

void FigureScreen::showDivision(int listRow) {
  if (!division_) return;
  // A division is its number ("03" is the division 3), or on a sheet that finds it as stored the
  // code itself; either way only a number is looked for.
  const QString stored = listCell(listRow, "躯体区分").trimmed();
  bool number = false;
  const int code = stored.toInt(&number);
  int at = -1;
  // By number, a stored "03" finds an entry "3"; as stored, the two texts differ and it does not.
  // The first match wins. A blank or unlisted division ends at -1, no choice, and not at the blank
  // entry.
  for (std::size_t i = 0; i < divisions_.size() && at < 0; ++i) {
    const QString listedCode = qt(divisions_[i].first).trimmed();
    bool listed = false;
    if (number && (sheet_.divisionByNumber ? listedCode.toInt(&listed) == code && listed : listedCode == stored))
      at = int(i);
  }
  division_->setCurrentIndex(at);
}

void FigureScreen::storeDivision(int listRow) {
  if (!division_ || listRow < 1 || listRow != currentListRow()) return;
  const int i = division_->currentIndex();
  // No choice can also mean a stored code the combo does not list. Keep leaves that code in the
  // list; otherwise an empty code replaces it, also when the line is merely stored again.
  if (i < 0 && noDivision_ == NoDivision::Keep) return;
  const std::string code = i >= 0 && std::size_t(i) < divisions_.size() ? divisions_[std::size_t(i)].first : "";
  setListCell("躯体区分", qt(storeText(code, 2, Store::Right)));
}

}  // namespace estimator::takeoff::figure::screens
