/*
 * Shows outside drawing files in viewer windows, with zooming and printing. Buttons, mouse, wheel
 * and keys all become commands or events of commands_, while the window itself supplies the work
 * on the drawing: loading, the visible area, the rubber rectangle and the print-out. Loading
 * builds a new Document element by element, maps each pen colour to a palette entry and then swaps
 * the document under the view. doc_ owns the document and the view only points at it, so the view
 * has to be moved to another document, or to none, before the old one goes.
 */
#include "estimator/viewer/screens/dxf_frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/cad/drawings/outside_formats.h"
#include "platform/cad/element.h"
#include "platform/cad/view/viewport.h"
#include "platform/keys/virtual_keys.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::viewer::screens {

using platform::cad::Document;

namespace {

const char* kFormName = "DXFfrmMain";

// Counts by object name and visibility, so a window that is closing must be hidden first or it
// still counts.
int openViewers() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == kFormName && !w->isHidden()) ++n;
  return n;
}

// The smallest rectangle holding every element that has an extent.
std::optional<Rect> extents(const Document& d) {
  // Stays empty when no element has an extent, which zoomFit and printOut both test before using
  // the rectangle.
  std::optional<Rect> r;
  for (const auto& [no, e] : d.elementMap())
    if (const auto x = platform::cad::extentOf(e))
      r = r ? Rect{std::min(r->x1, x->x1), std::min(r->y1, x->y1), std::max(r->x2, x->x2), std::max(r->y2, x->y2)} : *x;
  return r;
}

// The palette entries of the drawn pens' colours. The primary colours and white (1 to 7) stay as
// they are; every other colour takes a free entry of its own, exactly, while one is left, and
// then the nearest colour held. The background's colour (black ink) shows in its inverse.
class PenColours {
 public:
  explicit PenColours(Document& d) : d_(d), background_(d.paletteColor(0) & 0xFFFFFF) {}

  std::int16_t entryOf(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    // Done before the lookup, so held_ is keyed by the colour as shown: on a black background
    // 0x000000 is looked up and stored as 0xFFFFFF.
    if (rgb == background_) rgb = ~background_ & 0xFFFFFF;
    if (const auto it = held_.find(rgb); it != held_.end()) return it->second;
    int entry = -1;
    // Entry 0 is the background and is left out of the search.
    for (int i = 1; i < kFixed && entry < 0; ++i)
      if ((d_.paletteColor(i) & 0xFFFFFF) == rgb) entry = i;
    // next_ moves on only when the palette took the colour; a refused entry falls through to the
    // nearest colour.
    if (entry < 0 && next_ < platform::cad::kPaletteSize && d_.setPaletteColor(next_, rgb)) entry = next_++;
    if (entry < 0) entry = nearest(rgb);
    return held_[rgb] = static_cast<std::int16_t>(entry);
  }

 private:
  static constexpr int kFixed = 8;
  // Compares by the sum of squared channel differences: 0x102030 against 0x122030 gives 2 * 2 = 4.
  // Entries equal to the background are passed over, as a pen drawn in one would be invisible. On
  // a tie the lower entry wins, and 7 is the answer if every entry was passed over.
  int nearest(std::uint32_t rgb) const {
    auto channel = [](std::uint32_t c, int shift) { return static_cast<long>((c >> shift) & 0xFF); };
    int best = 7;
    long bestDistance = -1;
    for (int i = 1; i < platform::cad::kPaletteSize; ++i) {
      const std::uint32_t c = d_.paletteColor(i) & 0xFFFFFF;
      if (c == background_) continue;
      long d = 0;
      for (int shift : {16, 8, 0}) d += (channel(c, shift) - channel(rgb, shift)) * (channel(c, shift) - channel(rgb, shift));
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
    }
    return best;
  }

  Document& d_;
  const std::uint32_t background_;
  int next_ = kFixed;
  // Also keeps the nearest-colour answers, so a colour gets the same entry throughout one drawing.
  std::map<std::uint32_t, std::int16_t> held_;
};

}  // namespace

DXFfrmMain::DXFfrmMain(QWidget* parent) : QWidget(parent), doc_(std::make_unique<Document>()) {
  setObjectName(kFormName);
  setWindowTitle(QStringLiteral("図面ﾋﾞｭｰｱ"));
  auto* bar = new QHBoxLayout;
  // The first number is the index into cmdBtn. 5 to 9 get no button here, so loops over the array
  // must keep to the indexes listed.
  const std::pair<int, const char*> buttons[] = {{0, "開く"}, {1, "印刷"}, {2, "縮小"}, {3, "拡大"}, {4, "全画面表示"}, {10, "閉じる"}};
  for (const auto& [i, text] : buttons) {
    cmdBtn[i] = new QPushButton(QString::fromUtf8(text), this);
    cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn_%1").arg(i));
    if (i == 10) {
      // What the last file held that the viewer does not draw, between the buttons.
      lblLeftOut = new QLabel(this);
      lblLeftOut->setObjectName(QStringLiteral("lblLeftOut"));
      // The label's text does not count towards the window's width, so a long list is cut off
      // rather than widening the window; load puts the full text in the tooltip.
      lblLeftOut->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      bar->addWidget(lblLeftOut, 1);
    }
    bar->addWidget(cmdBtn[i]);
  }
  // Printing and zooming stay off until the first load.
  for (int i = 1; i <= 4; ++i) cmdBtn[i]->setEnabled(false);
  CADBuilder = new platform::cad::view::DrawingView(this);
  CADBuilder->setObjectName(QStringLiteral("CADBuilder"));
  CADBuilder->setAutoNavigate(false);
  CADBuilder->setDocument(doc_.get());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(CADBuilder, 1);
  setMinimumHeight(187);
  resize(900, 640);

  connect(cmdBtn[0], &QPushButton::clicked, this, [this] { commands_.CommandStart(kOpen); });
  connect(cmdBtn[1], &QPushButton::clicked, this, [this] { commands_.CommandStart(kPrint); });
  connect(cmdBtn[2], &QPushButton::clicked, this, [this] { commands_.CommandStart(kZoomOut); });
  connect(cmdBtn[3], &QPushButton::clicked, this, [this] { commands_.CommandStart(kZoomIn); });
  connect(cmdBtn[4], &QPushButton::clicked, this, [this] { commands_.CommandStart(kZoomFit); });
  connect(cmdBtn[10], &QPushButton::clicked, this, &QWidget::close);
  connect(CADBuilder, &platform::cad::view::DrawingView::mousePress, this, [this](int button, int, double x, double y) {
    if (button == 1) commands_.CommandEvent(kClick, {x, y});
    if (button == 2) {
      // The press point is kept for the distance test in mouseMove. The drag command is started
      // before the press is sent, so that it is the one running when the press arrives.
      rightAt_ = {x, y};
      commands_.CommandStart(kDrag);
      commands_.CommandEvent(kRightPress, {x, y});
    }
  });
  connect(CADBuilder, &platform::cad::view::DrawingView::mouseMove, this, [this](int button, int shift, double x, double y) {
    // A move counts only without shift keys and once it is more than 1 away from the press in both
    // directions: from (10, 10), a move to (15, 10.5) is not passed on.
    if (button == 2 && shift == 0 && std::fabs(x - rightAt_.x) > 1 && std::fabs(y - rightAt_.y) > 1)
      commands_.CommandEvent(kRightMove, {x, y});
  });
  connect(CADBuilder, &platform::cad::view::DrawingView::keyDown, this, [this](int key, int) { commands_.KeyAction(key); });
  // A wheel turn is passed on as the keypad's minus (109) or plus (107), so wheel and keyboard
  // zoom take the same path.
  connect(CADBuilder, &platform::cad::view::DrawingView::wheelTurned, this,
          [this](int delta) { commands_.KeyAction(platform::cad::view::wheelZoomsOut(delta) ? 109 : 107); });
}

// The view is a child widget and is deleted by the QWidget base only after doc_ is gone, so it
// must let go of the document here.
DXFfrmMain::~DXFfrmMain() { CADBuilder->setDocument(nullptr); }

void DXFfrmMain::load(const QString& path) {
  auto fresh = std::make_unique<Document>();
  QString refusal;
  const std::filesystem::path file(path.toStdString());
  // Read as for an import, so that dimensions, points and fills are drawn too. A fill in the
  // background's colour (black, the usual ink, on the black screen) is drawn in its inverse, as
  // the reference drawing takes such a colour.
  platform::cad::drawings::DrawingDetail detail;
  const std::int32_t background = static_cast<std::int32_t>(fresh->paletteColor(0) & 0xFFFFFF);
  // Writes into the palette of the new document from entry 8 on, so the background read from entry
  // 0 above stays valid during the whole read.
  PenColours pens(*fresh);
  const platform::cad::drawings::DrawingSink add = [&](platform::cad::Element&& e, const platform::cad::drawings::DrawingSource& pen) {
    if (e.type == platform::cad::ElementType::Fill && e.fillRgb == background) e.fillRgb = ~background & 0xFFFFFF;
    e.attr.lineColor = e.attr.textColor = pens.entryOf(pen.rgb);
    fresh->addElement(std::move(e));
  };
  // The formats and their endings are the plan editor's reference import's: a name one takes the
  // other takes.
  std::optional<platform::cad::drawings::DrawingRead> read;
  if (const auto* format = platform::cad::drawings::outsideFormatOf(file.filename().string())) {
    // Elements reach the document through the sink while the file is being read, so an error can
    // leave it partly filled.
    if (format->stream) read = format->stream(file, add, detail, {});
    else refusal = QStringLiteral("この形式の図面は表示できません");
  }
  QString leftOut;
  if (read && !read->error.empty()) {
    fresh = std::make_unique<Document>();  // a damaged file shows nothing of it
    refusal = QString::fromStdString(read->badFile(file).what());
  } else if (read) {
    const auto left = platform::cad::drawings::leftOut(*read);
    if (left.count > 0)
      leftOut = QStringLiteral("表示しなかった要素: %1 (%2)").arg(left.count).arg(QString::fromStdString(left.kinds));
  }
  // Set on every load, also when empty, so that the note of the previous file disappears.
  lblLeftOut->setText(leftOut);
  lblLeftOut->setToolTip(leftOut);
  // The view gets the new document before the assignment below destroys the old one; the other way
  // round it would point at freed memory for a moment.
  CADBuilder->setDocument(fresh.get());
  doc_ = std::move(fresh);
  setWindowTitle(QStringLiteral("DXFﾋﾞｭｰｱ：") + path);
  zoomFit();
  reDraw();
  for (int i = 1; i <= 4; ++i) cmdBtn[i]->setEnabled(true);
  // Shown last, when view, title and buttons already belong to the new document, since the window
  // may be repainted while the message is open.
  if (!refusal.isEmpty()) ui::messages().show({QString(), refusal, ui::Icon::Exclamation});
}

Rect DXFfrmMain::viewArea() const { return CADBuilder->viewArea(); }
void DXFfrmMain::setViewArea(const Rect& r) { CADBuilder->setViewArea(r); }
void DXFfrmMain::reDraw() { CADBuilder->reDraw(); }
// The whole drawing: its elements, not the empty sheet of a new document around them.
void DXFfrmMain::zoomFit() {
  const auto drawn = extents(*doc_);
  // One side longer than zero is enough, so a single horizontal line is still fitted; a lone point
  // or an empty drawing falls back to the view's own fit.
  if (!drawn || !(drawn->x2 > drawn->x1 || drawn->y2 > drawn->y1)) {
    CADBuilder->zoomFit();
    return;
  }
  // The margin is 2 % of the longer side and is used on all four sides: a 1000 x 400 drawing gets
  // 20, so a flat line also ends up with an area of some height.
  const double m = std::max(drawn->x2 - drawn->x1, drawn->y2 - drawn->y1) * 0.02;
  CADBuilder->setViewArea({drawn->x1 - m, drawn->y1 - m, drawn->x2 + m, drawn->y2 + m});
}
void DXFfrmMain::setRubberFrom(Point p) {
  CADBuilder->setFixedPoint(1, p);
  CADBuilder->setRubber(platform::cad::kRubberRect);
}
void DXFfrmMain::resetRubber() { CADBuilder->resetRubber(); }
void DXFfrmMain::focusDrawing() { CADBuilder->setFocus(Qt::OtherFocusReason); }

void DXFfrmMain::openFile() {
  ui::FileRequest request;
  request.title = QStringLiteral("開く");
  request.filter = QStringLiteral("図面 ファイル( *.dxf *.jwc *.sxf *.sfc)|*.dxf;*.jwc;*.sxf;*.sfc");
  request.owner = this;
  const QString path = ui::dialogs().openFile(request);
  // A cancelled dialog gives an empty path and leaves the current drawing as it is.
  if (!path.isEmpty()) load(path);
}

void DXFfrmMain::printOut() {
  QPrinter printer(QPrinter::HighResolution);
  // Through the dialog service, so that a test answers it instead of a user.
  const bool chosen = ui::dialogs().run<bool>(QStringLiteral("印刷"), [&] {
    // The dialog writes the chosen settings into the printer captured by reference, which is then
    // used below.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
  });
  if (!chosen) return;
  // Only the part of the visible area that holds elements is printed.
  const auto drawn = extents(*doc_);
  if (!drawn) return;
  const Rect area = printArea(viewArea(), *drawn);
  // The printable part of the page in millimetres, so the scale relates paper millimetres to
  // drawing units.
  const QRectF paper = printer.pageRect(QPrinter::Millimeter);
  const double scale = printScale(paper.width(), paper.height(), area);
  if (scale > 0) CADBuilder->printOut(printer, {area.x1, area.y1}, scale);
  reDraw();
}

void DXFfrmMain::keyPressEvent(QKeyEvent* event) {
  // The keys of the drawing's own handler, also where the focus is elsewhere in the window.
  static const int kKeys[] = {27, 33, 34, 37, 38, 39, 40, 107, 109, 112};
  const int vk = platform::keys::virtualKeyCode(event->key(), event->modifiers() & Qt::KeypadModifier);
  if (std::find(std::begin(kKeys), std::end(kKeys), vk) == std::end(kKeys)) return QWidget::keyPressEvent(event);
  commands_.KeyAction(vk);
}

void DXFfrmMain::closeEvent(QCloseEvent* event) {
  // A running command is ended while the view and the document still exist.
  commands_.CommandCancel();
  QWidget::closeEvent(event);
  // May be unset, as only the opener below fills it in.
  if (closed) closed();
}

void registerCommands(project::screens::OpenerRegistry& openers) {
  openers.registerCommand("btnDXF", [](project::screens::ScreenContext& ctx) {
    if (openViewers() >= 5) {
      ui::messages().show({QString(), QStringLiteral("DXFﾋﾞｭｰｱはこれ以上開けません"), ui::Icon::Exclamation});
      return;
    }
    ctx.itemEnabled(QStringLiteral("btnDXF"), false);
    // Has no parent and deletes itself on closing, so nothing else may keep or delete the pointer.
    auto* viewer = new DXFfrmMain;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setAttribute(Qt::WA_ShowWithoutActivating);
    viewer->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Runs from closeEvent, while the window is still visible; without hide() it would count
    // itself and the menu item would never be enabled again. ctx is held by reference and must
    // outlive the window.
    viewer->closed = [&ctx, viewer] {
      viewer->hide();
      if (openViewers() == 0) ctx.itemEnabled(QStringLiteral("btnDXF"), true);
    };
    viewer->show();
  });
}

}  // namespace estimator::viewer::screens
