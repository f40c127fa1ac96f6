/*
 * Puts twelve rows of the hidden sheet into entry boxes and carries edits back into the sheet's
 * cells. Get_Ssp fills the page from the row images and sets pageFirst_, the sheet row of entry 0;
 * writeEntry goes the other way, and SSP_PRN and setShape reach the sheet through it. The sheet's
 * active cell decides which opening is current, so boxEntered moves it when a box gets the focus.
 * An opening's shape code is kept on the face as the text of its Lbl_type label, and the picture
 * beside it is derived from that code.
 */
#include "estimator/lists/opening/screens/frm_l9_h222.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/opening/screens/frm_l9.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::opening::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// The key classes given to the boxes in entryBoxes(); classKey() gets them back to choose between
// the mark's and the dimensions' key rule.
constexpr int kMarkClass = 1;
constexpr int kDimensionClass = 2;
// The order is shared: entryBoxes() takes every fifth name for a mark box, and Get_Ssp pairs these
// names with its texts by index. A box added or moved here needs the same change in both.
const char* const kBoxes[] = {"imTxt_Kigou", "imTxt_Kaikou_W", "imTxt_Kaikou_H", "imTxt_Kaikou_A", "imTxt_Kaikou_B"};

using common::indexedControl;

// The boxes of the twelve rows in their Enter order, the last back to the first.
const std::vector<common::screens::FaceBox>& entryBoxes() {
  // The names live in a static of their own because the boxes below are built from their c_str()
  // pointers, which must stay valid as long as the boxes do.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < kOpeningPageRows; ++i)
      for (const char* b : kBoxes) n.push_back(indexedControl(b, i));
    return n;
  }();
  static const std::vector<common::screens::FaceBox> boxes = [] {
    std::vector<common::screens::FaceBox> out;
    // With five boxes to a row, k = 5 is the mark of the second row (5 % 5 = 0), while k = 7 is
    // its height (7 % 5 = 2) and gets the dimension class.
    for (std::size_t k = 0; k < names.size(); ++k)
      out.push_back({names[k].c_str(), "", k % 5 == 0 ? kMarkClass : kDimensionClass, true});
    return out;
  }();
  return boxes;
}

// The entry row of a box's name ("imTxt_Kaikou_W(3)" → 3); -1 for another name.
int entryOf(std::string_view control) {
  // Both brackets must be there for a number to be read. Brackets without digits between them give
  // 0, as atoi does, and not -1.
  const auto open = control.find('('), close = control.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return -1;
  return std::atoi(std::string(control.substr(open + 1, close - open - 1)).c_str());
}

}  // namespace

// --- the drawn shapes ------------------------------------------------------------------------------

OpeningShapeView::OpeningShapeView(QWidget* parent) : QWidget(parent) { setFixedSize(44, 32); }

// Dropping the picture makes the drawn shape show again, so a folder picture has to be given after
// this call, as showEntryShape does.
void OpeningShapeView::setShape(int number) {
  shape_ = number;
  picture_ = QPixmap();
  update();
}

// shape_ stays as it was, so shape() still tells the number while the picture covers the drawing.
void OpeningShapeView::showPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

// A picture wins over the drawn shape. Without one, the 44 x 32 view less its margins leaves a box
// of 32 x 24 for paintShape.
void OpeningShapeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) {
    common::screens::paintFittedPicture(p, rect(), picture_);
    return;
  }
  p.fillRect(rect(), Qt::white);
  paintShape(p, QRectF(rect()).adjusted(6, 4, -6, -4), shape_);
}

// Draws shape n inside r; 0 and numbers outside 1 to 13 draw nothing. The painter keeps the pen,
// brush and render hint set here. Both the entry views and the shape buttons' icons use it, so the
// proportions come from r alone.
void OpeningShapeView::paintShape(QPainter& p, const QRectF& r, int n) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(210, 230, 255));
  const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
  QPainterPath path;
  switch (n) {
    case 0: return;  // no shape
    case 1: path.addRect(r); break;
    case 2:  // with a transom
      path.addRect(r);
      // The moveTo starts a second subpath, so the bar is stroked as a line of its own and the
      // rectangle's outline stays whole. Shapes 5 and 9 work the same way.
      path.moveTo(x, y + h / 3);
      path.lineTo(x + w, y + h / 3);
      break;
    case 3:  // arched head
      path.moveTo(x, y + h);
      // The head is a half circle of radius w / 2, so r must be at least that high. In a 32 x 24
      // box the arc starts 16 below the top and leaves legs of 8.
      path.lineTo(x, y + w / 2);
      // Qt counts angles anticlockwise from three o'clock: the arc starts at the left end (180)
      // and the negative sweep takes it over the top to the right end.
      path.arcTo(QRectF(x, y, w, w), 180, -180);
      path.lineTo(x + w, y + h);
      path.closeSubpath();
      break;
    // The circle takes its diameter from the height and is centred across the width: in a 32 x 24
    // box it starts 4 from the left.
    case 4: path.addEllipse(QRectF(x + (w - h) / 2, y, h, h)); break;  // round
    case 5:  // double leaf
      path.addRect(r);
      path.moveTo(x + w / 2, y);
      path.lineTo(x + w / 2, y + h);
      break;
    case 6:  // gable head
      path.moveTo(x, y + h);
      path.lineTo(x, y + h / 3);
      path.lineTo(x + w / 2, y);
      path.lineTo(x + w, y + h / 3);
      path.lineTo(x + w, y + h);
      path.closeSubpath();
      break;
    case 7:  // trapezoid
      path.moveTo(x + w / 4, y);
      path.lineTo(x + 3 * w / 4, y);
      path.lineTo(x + w, y + h);
      path.lineTo(x, y + h);
      path.closeSubpath();
      break;
    case 8:  // L-shaped: W × H less A × B at the top right
      path.moveTo(x, y);
      path.lineTo(x + w / 2, y);
      path.lineTo(x + w / 2, y + h / 2);
      path.lineTo(x + w, y + h / 2);
      path.lineTo(x + w, y + h);
      path.lineTo(x, y + h);
      path.closeSubpath();
      break;
    case 9:  // with a lower panel
      path.addRect(r);
      path.moveTo(x, y + 2 * h / 3);
      path.lineTo(x + w, y + 2 * h / 3);
      break;
    case 10: {  // octagonal
      // The corner cut follows the shorter side, 6 in a 32 x 24 box, so it is equal in both
      // directions and opposite cuts cannot meet.
      const double c = std::min(w, h) / 4;
      path.moveTo(x + c, y);
      path.lineTo(x + w - c, y);
      path.lineTo(x + w, y + c);
      path.lineTo(x + w, y + h - c);
      path.lineTo(x + w - c, y + h);
      path.lineTo(x + c, y + h);
      path.lineTo(x, y + h - c);
      path.lineTo(x, y + c);
      path.closeSubpath();
      break;
    }
    case 11: path.addEllipse(r); break;                                        // elliptical
    case 12: path.addRoundedRect(r, std::min(w, h) / 4, std::min(w, h) / 4); break;  // rounded corners
    case 13:                                                                   // semicircular
      path.moveTo(x, y + h);
      // The ellipse's box is twice as high as r, so that its upper half alone fills r and its ends
      // lie on the bottom edge.
      path.arcTo(QRectF(x, y, w, 2 * h), 180, -180);
      path.closeSubpath();
      break;
    default: return;
  }
  p.drawPath(path);
}

// --- the face ------------------------------------------------------------------------------------

Frm_L9_H222::Frm_L9_H222(project::screens::ScreenContext& context, Frm_L9& sheet, std::optional<shell::guide::GuideSettings> guide,
                         QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L9_H222"), context, sheet, std::move(guide), "建具", parent) {
  // One opening is one sheet row, so sheet rows and openings can be counted alike in markRow() and
  // in the paging.
  rowsPerMark_ = 1;
  setWindowTitle(QStringLiteral("建具リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  const auto label = [this](const QString& text) { return new QLabel(text, this); };

  // Left: the openings and the list's commands.
  const common::screens::ListColumn columns[] = {{"No", 36}, {"記号", 80}, {"Ｗ", 52}, {"Ｈ", 52}, {"SEQ", 44}};
  QGroupBox* listBlock = markListBlock("建具リスト一覧", columns, 300, common::screens::ListButtons::AddFirst);
  listBlock->setObjectName(QStringLiteral("SSPnl_List_Form"));
  body->addWidget(listBlock);

  // Middle: the page of twelve entry rows.
  auto* entries = new QGroupBox(QStringLiteral("断面情報"), this);
  entries->setObjectName(QStringLiteral("SSPnl_Danmen_Form"));
  headers_ = {listBlock, entries};
  auto* eg = new QGridLayout(entries);
  eg->addWidget(label(QStringLiteral("No.")), 0, 0);
  eg->addWidget(label(QStringLiteral("記号")), 0, 1);
  eg->addWidget(label(QStringLiteral("形状")), 0, 2);
  eg->addWidget(label(QStringLiteral("開口寸法 ＷｘＨ(mm)")), 0, 3, 1, 3);
  eg->addWidget(label(QStringLiteral("ＡｘＢ(mm)")), 0, 6, 1, 3);
  // The boxes' padding is kept small so the face fits a 1366 x 768 screen's work area.
  for (int i = 0; i < kOpeningPageRows; ++i) {
    // Grid row 0 holds the headings, so entry i stands in grid row i + 1.
    const int r = i + 1;
    numbers_[std::size_t(i)] = label(QString());
    numbers_[std::size_t(i)]->setObjectName(QStringLiteral("SSPnl_No(%1)").arg(i));
    numbers_[std::size_t(i)]->setMinimumWidth(30);
    eg->addWidget(numbers_[std::size_t(i)], r, 0);
    eg->addWidget(addBox(indexedControl("imTxt_Kigou", i), 8, 14), r, 1);
    auto* picture = new QHBoxLayout;
    pictures_[std::size_t(i)] = new OpeningShapeView(this);
    pictures_[std::size_t(i)]->setObjectName(QStringLiteral("SSPnl_Danmen_Picture(%1)").arg(i));
    // A click on the picture goes to the entry's mark box, where the entry is open.
    connect(pictures_[std::size_t(i)], &OpeningShapeView::clicked, this, [this, i] {
      if (QLineEdit* e = box(indexedControl("imTxt_Kigou", i)); e && e->isEnabled()) e->setFocus();
    });
    // This label holds the entry's shape code and is more than a caption: writeEntry and
    // pictureKey read the code back from its text.
    types_[std::size_t(i)] = label(QString());
    types_[std::size_t(i)]->setObjectName(QStringLiteral("Lbl_type(%1)").arg(i));
    types_[std::size_t(i)]->setMinimumWidth(18);
    picture->addWidget(pictures_[std::size_t(i)]);
    picture->addWidget(types_[std::size_t(i)]);
    eg->addLayout(picture, r, 2);
    eg->addWidget(addBox(indexedControl("imTxt_Kaikou_W", i), 6, 14), r, 3);
    eg->addWidget(label(QStringLiteral("×")), r, 4);
    eg->addWidget(addBox(indexedControl("imTxt_Kaikou_H", i), 6, 14), r, 5);
    eg->addWidget(addBox(indexedControl("imTxt_Kaikou_A", i), 6, 14), r, 6);
    eg->addWidget(label(QStringLiteral("×")), r, 7);
    eg->addWidget(addBox(indexedControl("imTxt_Kaikou_B", i), 6, 14), r, 8);
  }
  eg->setRowStretch(kOpeningPageRows + 1, 1);  // the rows stay together at the top
  body->addWidget(entries);

  // Right: the shape buttons.
  auto* shapes = new QGroupBox(QStringLiteral("建具形状"), this);
  auto* sg = new QGridLayout(shapes);
  // A button's index k is used both to look up its code and as the shape number of its icon, so
  // the codes have to stand in the order of paintShape's cases.
  const std::vector<std::string>& codes = openingShapeCodes();
  for (int k = 0; k < int(codes.size()); ++k) {
    auto* b = new QPushButton(qt(codes[std::size_t(k)]), this);
    b->setObjectName(QStringLiteral("Cmd_type(%1)").arg(k));
    // Without a focus policy a click leaves the focus in the entry box, so choosing a shape does
    // not count as leaving the box.
    b->setFocusPolicy(Qt::NoFocus);
    QPixmap icon(36, 26);
    icon.fill(Qt::white);
    {
      // The inner block ends the painter before the pixmap is copied into the icon; a pixmap must
      // not be copied while a painter is still active on it.
      QPainter p(&icon);
      OpeningShapeView::paintShape(p, QRectF(4, 3, 28, 20), k);
    }
    b->setIcon(QIcon(icon));
    b->setIconSize(icon.size());
    b->setMinimumHeight(34);
    connect(b, &QPushButton::clicked, this, [this, k] { setShape(k); });
    addFolderButton(b, "command/" + std::to_string(k) + ".gif");
    shapeButtons_.push_back(b);
    sg->addWidget(b, k / 2, k % 2);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(shapes);
  right->addStretch();
  right->addLayout(closeButtons(true));
  body->addLayout(right);
  SSCmd_Syosai->hide();  // an opening has no one-mark dialog

  // Every box named by entryBoxes() has been made by addBox in the loop above; a new box needs
  // both.
  declareBoxes(kOpeningCheckSection, entryBoxes());
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  // drawnPictures() takes its size from the first entry's view, so this has to come after the
  // entry rows are built.
  usePictureFolder("GIF_TATEGU", drawnPictures());
}

namespace {

// The folder's picture of shape `number` (0 for no shape).
std::string panelFile(int number) { return "panel/" + std::to_string(number) + ".gif"; }

}  // namespace

// The entry rows' picture of every shape, drawn as the face draws it without a folder.
std::vector<common::screens::SimpleListFace::DrawnPicture> Frm_L9_H222::drawnPictures() const {
  std::vector<DrawnPicture> drawn;
  const QSize size = pictures_.front()->size();
  // 0 to 13 are the numbers paintShape knows, 0 being the empty picture. The size and the number
  // are captured by value, so each drawing can be made after this method has returned.
  for (int n = 0; n <= 13; ++n)
    drawn.push_back({panelFile(n), [size, n] {
                       OpeningShapeView view;
                       view.setFixedSize(size);
                       view.setShape(n);
                       return viewPicture(view);
                     }});
  return drawn;
}

// The drawn shape is set first, which also drops the previous folder picture; only a picture that
// was really loaded then covers it.
void Frm_L9_H222::showEntryShape(int i, int number) {
  OpeningShapeView* view = pictures_[std::size_t(i)];
  view->setShape(number);
  // A picture that cannot be shown has been said; the entry keeps its drawn shape.
  if (picturesFromFolder())
    if (const QPixmap shown = folderPicture(panelFile(number)); !shown.isNull()) view->showPicture(shown);
}

Frm_L9_H222::~Frm_L9_H222() = default;

// The result is at least 1, also when there is no sheet or no active cell row, so the callers can
// subtract 1 from it without going negative.
int Frm_L9_H222::markRow() const {
  if (!sheet_) return 1;
  return std::max(1, sheet_->SS->activeCell().row);
}

// Counts in pages of twelve from sheet row 1: row 13 gives entry 0 and row 15 gives entry 2.
// pageFirst_ is not consulted.
int Frm_L9_H222::currentEntry() const { return (markRow() - 1) % kOpeningPageRows; }

void Frm_L9_H222::seedGuideTexts() { seedGuide(openingGuideTexts()); }

// Rebuilds the whole list from the sheet's cells, not from the boxes, so an edit shows here only
// after writeEntry has stored it.
void Frm_L9_H222::ListDisplay() {
  if (!sheet_) return;
  std::vector<QStringList> rows;
  for (const OpeningListRow& m : openingMarkList(common::screens::sheetRowImages(*sheet_)))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.w), qt(m.h), qt(m.seq)});
  fillMarkList(std::move(rows));
}

// Loads the page that holds the active row. Whatever stands in the boxes is overwritten, so edits
// must have been written back before. loading_ stays true while the texts are set by code.
void Frm_L9_H222::Get_Ssp() {
  if (!sheet_) return;
  pageFirst_ = openingPageFirstRow(markRow());
  const int rows = sheet_->SS->rowCount();
  loading_ = true;
  for (int i = 0; i < kOpeningPageRows; ++i) {
    const int row = pageFirst_ + i;
    // Rows past the sheet's end are emptied, greyed and disabled. With pageFirst_ at 25 and a
    // sheet of 26 rows, entries 0 and 1 are open and the other ten are closed.
    const bool used = row <= rows;
    const OpeningEntry e = used ? readOpeningEntry(common::screens::sheetRowImages(*sheet_, row, 1).front()) : OpeningEntry{};
    // An empty number marks a closed entry, and boxEntered relies on that to ignore it.
    numbers_[std::size_t(i)]->setText(used ? QString::number(row) : QString());
    const QString texts[] = {qt(e.mark), qt(e.w), qt(e.h), qt(e.a), qt(e.b)};
    for (int k = 0; k < 5; ++k) {
      QLineEdit* b = box(indexedControl(kBoxes[k], i));
      b->setText(texts[k]);
      b->setEnabled(used);
      b->setStyleSheet(used ? QString() : QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }"));
    }
    types_[std::size_t(i)]->setText(used ? qt(e.shape) : QString());
    // A row past the sheet shows no picture.
    if (used) showEntryShape(i, openingShapeNumber(e.shape));
    else pictures_[std::size_t(i)]->setShape(0);
  }
  loading_ = false;
}

// Stores entry i in sheet row pageFirst_ + i, taking the five boxes and the shape label together.
// It does nothing for an index off the page, a row past the sheet's end, or while the face is
// unloading.
void Frm_L9_H222::writeEntry(int i) {
  if (!sheet_ || unloading_ || i < 0 || i >= kOpeningPageRows) return;
  ui::Grid& ss = *sheet_->SS;
  const int row = pageFirst_ + i;
  if (row > ss.rowCount()) return;
  OpeningEntry e;
  e.mark = s8(box(indexedControl("imTxt_Kigou", i))->text());
  e.shape = s8(types_[std::size_t(i)]->text());
  e.w = s8(box(indexedControl("imTxt_Kaikou_W", i))->text());
  e.h = s8(box(indexedControl("imTxt_Kaikou_H", i))->text());
  e.a = s8(box(indexedControl("imTxt_Kaikou_A", i))->text());
  e.b = s8(box(indexedControl("imTxt_Kaikou_B", i))->text());
  // The entry is laid over the row's present image, so that the cells it does not cover go back as
  // they were.
  std::u32string image = common::screens::sheetRowImages(*sheet_, row, 1).front();
  writeOpeningEntry(e, image);
  ui::Grid::RedrawOff off(ss);
  // Columns count from 1 and the image from 0, so column 3 is image[2]. Only the cells that differ
  // are set.
  for (int c = 3; c <= 36; ++c) {
    const QString cell = QString::fromStdU32String(image.substr(std::size_t(c - 1), 1));
    const QString now = ss.text(row, c);
    // An empty cell and a blank in the image count as equal; otherwise storing an untouched row
    // would fill its empty cells with spaces.
    if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(row, c, cell);
  }
}

// Stores the current opening only while its row is on the loaded page; for a row elsewhere the
// boxes hold other openings' values.
void Frm_L9_H222::SSP_PRN() {
  if (!sheet_) return;
  if (markRow() >= pageFirst_ && markRow() < pageFirst_ + kOpeningPageRows) writeEntry(markRow() - pageFirst_);
}

void Frm_L9_H222::Sub2_Show() {
  loadAllowed_ = true;
  Get_Ssp();
  RowPositionSet();
  showButtonPictures();
  // The list's and the entries' headings, the entries' area, the list's area, the buttons.
  paintFaceColours(headers_, nullptr);
}

// Moving the active cell makes markRow(), and with it setShape and Kani_Check, act on the row
// being typed in. Column 3 is the first one writeEntry stores.
void Frm_L9_H222::boxEntered(std::string_view control) {
  const int i = entryOf(control);
  if (!sheet_ || i < 0 || numbers_[std::size_t(i)]->text().isEmpty()) return;
  sheet_->SS->setActiveCell({numbers_[std::size_t(i)]->text().toInt(), 3});
  RowPositionSet();
}

void Frm_L9_H222::enterPressed(std::string_view control, bool backward) {
  // Back from the first opening: to the page's last row when the page is full, else the first
  // row's last box.
  if (backward && control == "imTxt_Kigou(0)") {
    // The last box being enabled stands for a full page, because Get_Ssp disables the rows past
    // the sheet's end.
    QLineEdit* last = box(indexedControl("imTxt_Kaikou_B", kOpeningPageRows - 1));
    if (!last || !last->isEnabled()) {
      if (QLineEdit* b = box("imTxt_Kaikou_B(0)")) b->setFocus();
      return;
    }
  }
  enterToNeighbour(control, backward);
}

std::optional<char32_t> Frm_L9_H222::classKey(int keyClass, char32_t typed) const {
  return keyClass == kMarkClass ? openingMarkKey(typed) : openingDimensionKey(typed);
}

// The key follows the code in the label, whether the view shows the drawn shape or a folder
// picture.
std::string Frm_L9_H222::pictureKey(int i) const {
  return openingPanelKey(s8(types_.at(std::size_t(i))->text()));
}

// Gives the current opening shape k. The label has to be set before writeEntry, which reads the
// code from it. As writeEntry stores the whole row, a mark or size still being typed goes along,
// and the list is rebuilt after that to show it.
void Frm_L9_H222::setShape(int k) {
  const int row = markRow();
  if (row < pageFirst_ || row >= pageFirst_ + kOpeningPageRows) return;  // no entry row shows it
  const int i = row - pageFirst_;
  const std::string code = openingShapeCodes().at(std::size_t(k));
  types_[std::size_t(i)]->setText(qt(code));
  showEntryShape(i, openingShapeNumber(code));
  writeEntry(i);
  ListDisplay();
  RowPositionSet();
}

// True lets the user go on, false holds him at the opening. With the check switched off or no
// sheet it returns true at once and stores nothing.
bool Frm_L9_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  // The boxes are stored first because openingCheck is also given the sheet's row and must see
  // what was just typed.
  SSP_PRN();
  const int i = currentEntry();
  OpeningEntry e;
  e.mark = s8(box(indexedControl("imTxt_Kigou", i))->text());
  e.w = s8(box(indexedControl("imTxt_Kaikou_W", i))->text());
  const std::optional<std::string> found = openingCheck(e, common::screens::sheetRowImages(*sheet_, markRow(), 1).front());
  // The check leaves every numeric dimension as its whole number ("0900" is 900); the sheet
  // takes it when the row is written next.
  for (const char* d : {"imTxt_Kaikou_W", "imTxt_Kaikou_H", "imTxt_Kaikou_A", "imTxt_Kaikou_B"}) {
    QLineEdit* b = box(indexedControl(d, i));
    if (!b) continue;
    // This runs whether or not the check found anything. Each box has its own try, so one number
    // too large for conversion does not keep the others from being normalised.
    try {
      const QString whole = qt(common::Int_Text(s8(b->text())));
      if (whole != b->text()) b->setText(whole);
    } catch (const std::out_of_range&) {
      // beyond a whole number: left as typed
    }
  }
  if (!found) return true;
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kOpeningCheckSection, *found), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  // No stays on the box the question names; Yes goes on where the user was going.
  if (!yes)
    if (QLineEdit* b = box(indexedControl(*found == "記号" ? "imTxt_Kigou" : "imTxt_Kaikou_W", i))) b->setFocus();
  return yes;
}

}  // namespace estimator::lists::opening::screens
