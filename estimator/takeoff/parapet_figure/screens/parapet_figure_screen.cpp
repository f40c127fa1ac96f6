#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableView>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/parapet_figure/parapet_sheet.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::parapet_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

// The span figure: a schematic of the parapet run between its two ends (its base, the end and
// inner uprights, the chin and its blocks) under the span length's dimension line, the connection
// mark of each end under it and the three counts in their frame. Drawn on a 15-twip pixel grid.
class SpanPicture : public QWidget {
 public:
  explicit SpanPicture(QWidget* parent) : QWidget(parent) { setFixedSize(528, 172); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const auto px = [](int twips) { return twips / 15; };
    const auto box = [&](int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); };
    // The span length's dimension line between the ends' extension lines, a marker at each end.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(px(1230), px(345), px(1230), px(1560));
    p.drawLine(px(4290), px(360), px(4290), px(1500));
    p.drawLine(px(1230), px(660), px(4290), px(660));
    p.setBrush(Qt::black);
    const int y = px(660);
    for (const auto& [x, dir] : {std::pair{px(1230), 1}, std::pair{px(4290), -1}})
      p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 6 * dir, y - 3), QPoint(x + 6 * dir, y + 3)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    for (const QRect& r : {box(1095, 1665, 3360, 285), box(1095, 900, 300, 795), box(4155, 900, 300, 795),
                           box(1110, 1560, 270, 255), box(4170, 1545, 270, 255)})
      p.drawRect(r);
    p.setBrush(QColor(192, 192, 192));
    for (const QRect& r : {box(1380, 900, 300, 795), box(3870, 900, 300, 795), box(1665, 1410, 2220, 285),
                           box(1575, 1425, 195, 255), box(3795, 1425, 195, 255)})
      p.drawRect(r);
  }
};

ParapetFigureScreen::ParapetFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, parapetSheet(), &takeoffSheet(SheetId::R9), parent) {
  build();
  // The title bars over the line's header and over its spans.
  addTitleBars();
  // Tab: the list and its commands, the header, the figure, the span grid, the top buttons, then
  // 保護 and 解除.
  QWidget* before = nullptr;
  for (const char* n : {"TSS", "cmdCut", "cmdCopy", "cmdPaste", "cmdInsert", "cmdDelete", "cmdG_In", "imTMei", "imTKai0",
                        "imTKai1", "imTKigou", "imTShukei", "cmbSkeleton", "imSpan", "imLKigou", "imRKigou", "imPKasyo",
                        "imCKasyo", "imTome", "PSS", "Command2", "Command1", "Close", "cmdProtect", "cmdRelease"}) {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(n));
    if (auto* grid = qobject_cast<ui::Grid*>(w)) w = grid->view();  // the grid's focus is its view's
    if (!w) continue;
    if (before) setTabOrder(before, w);
    before = w;
  }
}

QString ParapetFigureScreen::headerBoxName(std::size_t i) const {
  return i == 4 ? QStringLiteral("imTShukei") : FigureScreen::headerBoxName(i);
}

// An unknown code shows no selection and is kept: the combo writes only a choice.
void ParapetFigureScreen::buildHeaderExtras(QHBoxLayout* row) { cmbSkeleton = addDivisionCombo(row, NoDivision::Keep); }

void ParapetFigureScreen::buildRowArea(QWidget* area) {
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  // A box at its place (twips of the figure, 15 to a pixel), its caption before it.
  const auto place = [this](QWidget* parent, const char* caption, const char* name, int column, int chars, QPoint at) {
    ui::TextBox* b = addRowText(parent, QString::fromUtf8(name), column, chars);
    b->move(at / 15);
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(b->objectName() + QStringLiteral("_label"));
    l->adjustSize();
    l->move(b->x() - l->width() - 4, b->y() + (b->height() - l->height()) / 2);
  };
  span = new SpanPicture(area);
  span->setObjectName(QStringLiteral("imgSpan"));
  place(span, "スパン長", "imSpan", kSpan, 5, {2400, 495});
  place(span, "接続記号", "imLKigou", kLeftMark, 8, {1095, 2115});
  place(span, "接続記号", "imRKigou", kRightMark, 8, {3885, 2100});
  // The three counts in their frame.
  auto* counts = new QFrame(span);
  counts->setObjectName(QStringLiteral("fraCounts"));
  counts->setFrameShape(QFrame::Box);
  counts->setGeometry(5535 / 15, 720 / 15, 2280 / 15, 1755 / 15);
  place(counts, "ﾊﾟﾗﾍﾟｯﾄ個所", "imPKasyo", kParapets, 2, {1635, 255});
  place(counts, "ｺｰﾅｰ補強個所", "imCKasyo", kCorners, 2, {1635, 735});
  place(counts, "ｱｺﾞ止型枠個所", "imTome", kStops, 1, {1740, 1230});
  row->addWidget(span, 0, Qt::AlignTop);
  row->addStretch();
}

bool ParapetFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<ui::TextBox*>(watched);
  if (box && (box->objectName() == QLatin1String("imLKigou") || box->objectName() == QLatin1String("imRKigou"))) {
    // Before the frame moves on and the box writes the grid: Enter's lone "0" is no connection,
    // and leaving trims any other mark.
    const auto set = [box](const std::string& text) {
      if (qt(text) != box->text()) box->setText(qt(text));
    };
    if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
          !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        set(markLeftByEnter(s8(box->text())));
    } else if (event->type() == QEvent::FocusOut) {
      set(markLeft(s8(box->text())));
    }
  }
  return FigureScreen::eventFilter(watched, event);
}

void ParapetFigureScreen::rowShown(int row) {
  // A connection mark shows without the blanks it is stored with.
  for (const char* name : {"imLKigou", "imRKigou"})
    if (auto* b = findChild<ui::TextBox*>(QString::fromUtf8(name))) {
      QString t = b->text();
      while (t.endsWith(u' ')) t.chop(1);
      if (t != b->text()) b->setText(t);
    }
}

std::vector<QString> ParapetFigureScreen::focusOrder() const {
  std::vector<QString> order;
  for (const char* n : {"Close", "TSS", "imTMei", "imTKai0", "imTKai1", "imTKigou", "imTShukei", "cmbSkeleton",
                        "imSpan", "imLKigou", "imRKigou", "imPKasyo", "imCKasyo", "imTome", "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

std::vector<std::vector<ui::HeadingBand>> ParapetFigureScreen::gridHeadings() const {
  // The shown columns only: the span's own, ID and SEQ; a heading of one line in the upper one.
  const auto band = [](int c, const char* caption) { return ui::HeadingBand{c, c, QString::fromUtf8(caption)}; };
  std::vector<ui::HeadingBand> top = {band(1, "No"),   band(2, "ｽﾊﾟﾝ長"), {3, 4, QStringLiteral("接続記号")},
                                      band(5, "個所"), band(6, "補強"),   band(7, "型枠"),
                                      band(18, "ID"),  band(19, "SEQ")};
  std::vector<ui::HeadingBand> bottom = {band(1, ""), band(2, ""),     band(3, "左"),  band(4, "右"), band(5, ""),
                                         band(6, "個所"), band(7, "個所"), band(18, ""), band(19, "")};
  return {top, bottom};
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H14_Sub", parapetSheet().tables);
  takeoff::screens::registerFigureScreen("Frm_H14_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    return fg::screens::showFigureScreen(ctx, new ParapetFigureScreen(ctx));
  });
}

}  // namespace estimator::takeoff::parapet_figure::screens
