#include "estimator/lists/common/screens/simple_list_face.h"

#include <algorithm>

#include <QAction>
#include <QGroupBox>

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QTableView>
#include <exception>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/face_blocks.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

namespace {

// The faces' window size in twips; a smaller window scrolls.
const QSize kFaceTwips(15180, 9165);

// The drawn picture of a button that shows a word (a letter, a kind): the word on white.
QImage wordPicture(const QString& word, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawText(image.rect(), Qt::AlignCenter, word);
  return image;
}

}  // namespace

bool guideColour(const std::optional<shell::guide::GuideSettings>& guide, int n, QColor& out) {
  if (!guide) return false;
  unsigned c = 0;
  if (!shell::guide::screenColour(*guide, n, c)) return false;
  // The guide file holds the colours as 0x00BBGGRR.
  out = QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  return true;
}

void paintRole(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(role, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void paintTitle(QGroupBox* panel, const QColor& colour) {
  if (panel) panel->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: %1; }").arg(colour.name()));
}

bool simpleCheckOn(const std::optional<shell::guide::GuideSettings>& guide) {
  return guide && guide->Guide_Read(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey) != "0";
}

void activateFace(project::screens::ScreenContext& context, const QString& formName, const char* element,
                  std::vector<std::string>& storeys) {
  if (context.activated) context.activated(formName);
  std::optional<std::vector<std::u32string>> storeySheet;
  if (context.frame)
    if (auto* g7 = qobject_cast<shell::codingsheet::SheetScreen*>(context.frame->screens().find(QStringLiteral("Frm_G7"))))
      storeySheet = sheetRowImages(*g7);
  try {
    storeys = Kai_ListLoad(element, storeySheet, context.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

int seqListRow(QWidget* asker, ui::Grid& list, int seqColumn, int mode) {
  QString text;
  if (mode == 0) {
    text = shell::codingsheet::askSeqNumber(asker);
    if (text.isEmpty()) return 0;
  } else {
    text = shell::codingsheet::SeqSearchText();
  }
  for (int r = 1; r <= list.rowCount(); ++r)
    if (list.text(r, seqColumn) == text) return r;
  list.setFocus();
  return 0;
}

SimpleListFace::SimpleListFace(const QString& formName, project::screens::ScreenContext& context, ListSheet& sheet,
                               std::optional<shell::guide::GuideSettings> guide, const char* element, QWidget* parent)
    : ListFace(formName, context, std::move(guide), parent), sheet_(&sheet), element_(element) {}

std::array<ListColumn, 5> SimpleListFace::markColumns(const std::array<const char*, 5>& heads) {
  std::array<ListColumn, 5> columns{};
  for (std::size_t c = 0; c < 5; ++c) columns[c] = {heads[c], kMarkColumns[c].width};
  return columns;
}

void SimpleListFace::makeMarkList(const std::array<const char*, 5>& heads, int minimumWidth) {
  makeMarkList(markColumns(heads), minimumWidth, 5);
}

QGroupBox* SimpleListFace::markListBlock(FaceBlocks& blocks, const char* title, std::span<const ListColumn> columns,
                                         int minimumWidth, ListButtons order) {
  return markListBlock(blocks.block(title), columns, minimumWidth, order);
}

void SimpleListFace::wireFace() {
  // The frame's element menus; the hidden pop-up of the list.
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); },
       true, shell::window_helpers::GreyedFrameMenus::Simple, true});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) action->setVisible(ctx_.voidSlabOption);
  addListPopup(*this, *TSS, [this](int op) { List_Edit(op); });

  const std::pair<QPushButton*, int> commands[] = {{cmdCut, 1},    {cmdCopy, 2},   {cmdPaste, 3},
                                                   {cmdInsert, 4}, {cmdDelete, 5}, {cmdAddRow, 6}};
  for (const auto& [b, op] : commands) connect(b, &QPushButton::clicked, this, [this, op = op] { List_Edit(op); });
  connect(SSCmd_Syosai, &QPushButton::clicked, this, [this] {
    if (!acceptDiameters()) return;
    if (const int mark = detailMark(); openDetail && mark > 0) openDetail(mark);
  });
  connect(SSCmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(rows_, &ui::RowSelection::rowChosen, this, [this](int row) {
    if (!filling_ && loadAllowed_) chooseMark(row);
  });
  // Leaving a list row for another mark asks the simple check first; No keeps the mark.
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    loadAllowed_ = true;
    // A refused diameter keeps the mark (the box said why as the list took the focus).
    if (!filling_ && to.row >= 0 && to.row != from.row && !acceptDiameters(true)) {
      loadAllowed_ = false;
      return false;
    }
    if (filling_ || !checkOn()) return true;
    if (to.row < 0) {
      loadAllowed_ = false;
      return true;
    }
    if (to.row == from.row) return true;
    if (!Kani_Check()) {
      loadAllowed_ = false;
      return false;
    }
    // Yes goes on to the chosen mark, though the finding's box took the focus from the list.
    loadAllowed_ = true;
    return true;
  };
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      SeqSerch(0);
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) return listEnter(k.modifiers & Qt::ShiftModifier);
    return ui::KeyResult::Pass;
  };
  TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  installEventFilter(this);
  connect(sheet_.data(), &ui::Screen::unloaded, this, [this] {
    if (!unloading_) {
      unloading_ = true;  // the sheet is gone: nothing is left to write into
      requestClose(CloseReason::Code);
    }
  });
  openFaceAt(*this, kFaceTwips);
}

int SimpleListFace::detailMark() const {
  // The list's active row, whose mark the boxes show: a block picked downwards leaves it on the
  // row clicked last, not on the block's first.
  if (TSS->rowCount() < 1) return 0;
  return std::clamp(TSS->activeCell().row, 1, TSS->rowCount());
}

ui::KeyResult SimpleListFace::listEnter(bool backward) {
  if (backward) SSCmd_Close->setFocus();
  return ui::KeyResult::Swallow;
}

int SimpleListFace::markRow() const {
  if (!sheet_) return 1;
  return sheet_->markRow(std::max(1, sheet_->SS->activeCell().row));
}

void SimpleListFace::seedGuideText(std::string_view section, std::string_view key, std::string_view text) {
  if (guide_ && guide_->Guide_Read(section, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(section, key, text);
}

void SimpleListFace::paintFaceColours(const std::vector<QGroupBox*>& headers, QWidget* tabPage) {
  if (guide_) {
    QColor c;
    if (guideColour(guide_, 1, c))
      for (QGroupBox* g : headers) g->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: %1; }").arg(c.name()));
    if (guideColour(guide_, 2, c))
      for (std::size_t i = 1; i < headers.size(); ++i) paintRole(headers[i], QPalette::Window, c);
    if (!headers.empty() && guideColour(guide_, 3, c)) paintRole(headers[0], QPalette::Window, c);
    if (tabPage && guideColour(guide_, 4, c)) paintRole(tabPage, QPalette::Window, c);
  }
  paintCommandColours();
}

void SimpleListFace::paintBoxPanels(std::initializer_list<QWidget*> panels) {
  QColor c;
  if (guideColour(guide_, 5, c))
    for (QWidget* w : panels) paintRole(w, QPalette::Window, c);
}

std::vector<std::u32string> SimpleListFace::markLines() const {
  if (!sheet_) return {};
  return sheetRowImages(*sheet_, markRow(), rowsPerMark_);
}

bool SimpleListFace::onLoad() {
  if (!sheet_) return false;
  if (guide_) seedGuideTexts();
  Srow = markRow();
  Sub2_Show();
  ListDisplay();
  return true;
}

void SimpleListFace::onActivate() {
  activateFace(ctx_, formName(), element_, storeys_);
  holdDiameters();
}

void SimpleListFace::RowPositionSet() {
  if (!sheet_) return;
  const int active = std::max(1, sheet_->SS->activeCell().row);
  const int n = (active - 1) / rowsPerMark_ + 1;
  filling_ = true;
  rows_->selectRows(n, n);
  filling_ = false;
}

void SimpleListFace::boxLeft(std::string_view control) {
  if (filling_ || unloading_) return;
  if (QLineEdit* e = box(control)) {
    const QString tidy = tidyBox(control, e->text());
    if (tidy != e->text()) e->setText(tidy);
  }
  if (const FaceBox* b = faceBox(control); !b || b->writeBack) {
    SSP_PRN();
    ListDisplay();
    RowPositionSet();
  }
  afterBoxLeft(control);
}

void SimpleListFace::chooseMark(int n) {
  if (!sheet_ || n < 1 || rowsPerMark_ * n > sheet_->SS->rowCount()) return;
  Srow = rowsPerMark_ * (n - 1) + 1;
  sheet_->SS->setActiveCell({Srow, 3});
  Get_Ssp();
  ListDisplay();
  RowPositionSet();
}

void SimpleListFace::List_Edit(int op) {
  if (!sheet_) return;
  int a = 0, b = 0;
  if (!rows_->selectedRows(a, b)) return;
  if (!acceptDiameters()) return;
  if (op >= 1 && op <= 4 && !Kani_Check()) return;
  if (op == 5 && !confirmDeleteMarks(a, b)) {
    TSS->setFocus();
    return;
  }
  // The box being typed into is left for the list before the command, as a click on the
  // button leaves it: the shown mark goes into its own rows now, so the command takes it along
  // and no box left after the command writes it over the mark that has come up in those rows.
  TSS->setFocus();
  beforeListCommand();
  filling_ = true;
  runListCommand(*sheet_, ListCommand(op), a, b, rowsPerMark_);
  filling_ = false;
  ListDisplay();
  filling_ = true;
  rows_->selectRows(a, a);
  filling_ = false;
  TSS->setFocus();
  Srow = rowsPerMark_ * (a - 1) + 1;
  sheet_->SS->setActiveCell({Srow, 3});
  // The boxes show the first mark the command ran on, 行追加 too (on the opening list the page
  // that mark stands on, where the added rows may lie): they write into its rows from now on,
  // and boxes left showing another mark (the last of a block picked upwards) would write that
  // mark over it.
  Get_Ssp();
}

void SimpleListFace::SeqSerch(int mode) {
  const int r = seqListRow(this, *TSS, seqColumn(), mode);
  if (r <= 0) return;
  if (!seqSearchAsksCheck_) {
    // This list goes to the mark found without the simple check; a refused diameter still
    // keeps the shown mark.
    if (!acceptDiameters()) return;
    loadAllowed_ = true;
    chooseMark(r);
    return;
  }
  // Going to the mark found leaves the shown one as a move in the list does: its checks first,
  // and No keeps it.
  const ui::Cell from = TSS->activeCell();
  if (TSS->onLeaveCell && !TSS->onLeaveCell(from, {r, std::max(1, from.col)})) return;
  if (loadAllowed_) chooseMark(r);
}

bool SimpleListFace::seekSeq(const project::screens::SeqSeek& seek) {
  // The sheet finds the line and the field's cell; the face then shows that mark.
  if (!sheet_ || !sheet_->seekSeq(seek)) return false;
  const ListSheet::MarkCell at = sheet_->markCell();
  shell::codingsheet::SeqSearchText() = QString::fromStdString(seek.seq);
  SeqSerch(1);
  if (QWidget* box = fieldBox(shell::trimSpaces(seek.item), at.line, at.cell); box && box->isEnabled()) box->setFocus();
  return true;
}

QWidget* SimpleListFace::fieldBox(std::string_view column, int line, int cell) const {
  const std::vector<common::MarkField>* fields = markFields();
  const common::MarkField* f = fields ? common::namedField(*fields, column, line, cell) : nullptr;
  return f ? control(f->control) : nullptr;
}

bool SimpleListFace::queryClose(CloseReason reason) {
  if (unloading_ || !sheet_) return true;
  if (reason != CloseReason::Session && !acceptDiameters()) return false;
  // The program's closing asks as the screen's own closing does; a session's end cannot wait
  // for an answer.
  if (reason != CloseReason::Session && !Kani_Check()) return false;
  // The shown mark goes into the sheet; closing the sheet saves it and gives the list's lock
  // back. A save that fails keeps the sheet, hidden again behind the face, and the face.
  SSP_PRN();
  unloading_ = true;  // the sheet's going must not close the face a second time
  if (sheet_->requestClose(CloseReason::Code)) return true;
  unloading_ = false;
  if (sheet_) sheet_->hostWindow()->hide();
  return false;
}

void SimpleListFace::onUnload() {
  if (unloading_) return;  // the sheet went first, or was closed by queryClose
  SSP_PRN();
  unloading_ = true;
  if (sheet_) sheet_->requestClose(CloseReason::Code);
}

void SimpleListFace::putMarkLines(const std::vector<std::u32string>& lines, const int (&last)[2]) {
  if (!sheet_ || lines.size() < 2) return;
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  ui::Grid::RedrawOff off(ss);
  for (int k = 0; k < 2; ++k)
    for (int c = 3; c <= last[k] && std::size_t(c) <= lines[std::size_t(k)].size(); ++c) {
      const QString cell = QString::fromStdU32String(lines[std::size_t(k)].substr(std::size_t(c - 1), 1));
      const QString now = ss.text(r + k, c);
      if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(r + k, c, cell);
    }
}

void SimpleListFace::readMark(const common::SimpleMarkLayout& layout, common::SimpleMark& shown) {
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  common::SimpleMark loaded = common::readSimpleMark(layout, lines[0], lines[1]);
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(QString::fromStdString(loaded.text(control)));
  shown = std::move(loaded);
  loading_ = false;
  SSPnl_SEQ->setText(QString::fromStdString(shown.seq));
}

void SimpleListFace::writeMark(const common::SimpleMarkLayout& layout, common::SimpleMark& shown) {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  if (markRow() + 1 > sheet_->SS->rowCount() || shown.snapshot.size() < 2) return;
  for (const auto& [control, e] : boxes_) shown.texts[control] = e->text().toStdString();
  std::vector<std::u32string> lines = markLines();
  common::writeSimpleMark(layout, shown, lines[0], lines[1]);
  putMarkLines(lines, layout.lastWritten);
}

QString SimpleListFace::tidyBox(std::string_view control, const QString& text) const {
  if (control == "imTxt_Kai(0)" || control == "imTxt_Kai(1)") return QString::fromStdString(storeyBoxText(text.toStdString()));
  return text;
}

QLineEdit* SimpleListFace::addMarkBox(const common::SimpleMarkLayout& layout, std::string_view control,
                                      common::SimpleMark& shown, std::function<void(const std::string&)> changed) {
  int width = 1;
  for (const MarkField& f : layout.fields)
    if (f.control == control) width = f.width;
  QLineEdit* e = addBox(control, width, 18);
  connect(e, &QLineEdit::textChanged, this, [this, &shown, changed, name = std::string(control)](const QString& t) {
    shown.texts[name] = t.toStdString();
    if (!loading_ && changed) changed(name);
  });
  return e;
}

void SimpleListFace::greyBoxes(const std::function<bool(std::string_view)>& leftOut) {
  for (const auto& [control, e] : boxes_) {
    const bool out = leftOut(control);
    if (e->isEnabled() == !out) continue;
    e->setEnabled(!out);
    e->setStyleSheet(out ? QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }") : QString());
  }
}

bool SimpleListFace::checkMark(common::SimpleMark& shown, const char* checkSection,
                               const std::function<std::optional<KaniFinding>(common::SimpleMark&)>& check) {
  if (!checkOn() || !sheet_) return true;
  SSP_PRN();
  const std::optional<KaniFinding> found = check(shown);
  bool tidied = false;
  for (const auto& [control, e] : boxes_) {
    const QString now = QString::fromStdString(shown.text(control));
    if (e->text() != now) e->setText(now), tidied = true;
  }
  if (tidied) SSP_PRN();
  return !found || askFinding(*found, checkSection);
}

void SimpleListFace::fillMarkList(std::vector<QStringList> rows) {
  // The list's rows stay and take the new texts: emptied and filled again, the list would drop
  // the row a Shift+click on the row headers picks a block from (it is refilled as a mark is
  // chosen), so the block went and a command ran on the clicked mark alone.
  for (QStringList& r : rows)
    while (r.size() < TSS->columnCount()) r << QString();
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    TSS->setRowCount(int(rows.size()));
    TSS->setBlock(1, 1, rows);
  }
  filling_ = false;
}

bool SimpleListFace::askFinding(const KaniFinding& found, const char* checkSection) {
  const ui::Message question{QStringLiteral("入力エラー"), guideText(checkSection, found.key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  if (QLineEdit* e = box(found.control); e && e->isEnabled()) e->setFocus();
  return yes;
}

// --- the pictures of the face's folder ------------------------------------------------------------

void paintFittedPicture(QPainter& p, const QRect& area, const QPixmap& picture) {
  p.fillRect(area, Qt::white);
  const QPixmap fitted = picture.width() <= area.width() && picture.height() <= area.height()
                             ? picture
                             : picture.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  p.drawPixmap(area.left() + (area.width() - fitted.width()) / 2, area.top() + (area.height() - fitted.height()) / 2, fitted);
}

std::function<std::filesystem::path(std::string_view folder)>& SimpleListFace::pictureFolderHook() {
  static std::function<std::filesystem::path(std::string_view)> hook;
  return hook;
}

QImage SimpleListFace::viewPicture(QWidget& view) {
  QImage image(view.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  view.render(&p);
  return image;
}

void SimpleListFace::addFolderButton(QPushButton* button, std::string file) {
  buttonPictures_.emplace_back(button, std::move(file));
}

void SimpleListFace::usePictureFolder(std::string_view folder, const std::vector<DrawnPicture>& drawn) {
  try {
    pictureFolder_ = pictureFolderHook() ? pictureFolderHook()(folder) : std::filesystem::path();
  } catch (const std::exception&) {
    pictureFolder_.clear();  // a workstation without its folders: the drawn pictures
  }
  if (pictureFolder_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(pictureFolder_, ec);
  // A face may keep its pictures in folders of the folder ("command/3.gif").
  const auto ready = [this, &ec](const std::string& file, const std::function<QImage()>& draw) {
    const std::filesystem::path at = pictureFolder_ / file;
    if (at.parent_path() != pictureFolder_) std::filesystem::create_directories(at.parent_path(), ec);
    shell::window_helpers::Zu_PictureReady(at, draw);
  };
  for (const auto& [button, file] : buttonPictures_)
    ready(file, [button = button] {
      const QSize size = button->icon().isNull() ? button->size() : button->iconSize();
      return button->icon().isNull() ? wordPicture(button->text(), size) : button->icon().pixmap(size).toImage();
    });
  for (const DrawnPicture& d : drawn) ready(d.file, d.draw);
}

void SimpleListFace::showButtonPictures() {
  if (pictureFolder_.empty()) return;
  for (const auto& [button, file] : buttonPictures_) {
    const QPixmap loaded = folderPicture(file);
    if (loaded.isNull()) continue;  // the button keeps the picture it had
    // A button that showed a word shows the picture in its place; one with a picture of its
    // own keeps its caption beside the folder's.
    const bool worded = button->icon().isNull();
    const QSize size = worded ? button->size() - QSize(10, 10) : button->iconSize();
    if (worded) button->setText(QString());
    button->setIcon(QIcon(loaded));
    button->setIconSize(size);
  }
}

QPixmap SimpleListFace::folderPicture(std::string_view file) const {
  if (pictureFolder_.empty()) return {};
  return shell::window_helpers::Zu_PictureLoad(pictureFolder_ / std::string(file), shell::ui_bridge::messagePrompt());
}

}  // namespace estimator::lists::common::screens
