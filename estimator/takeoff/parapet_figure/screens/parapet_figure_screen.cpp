#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <tuple>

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

// The parapet in elevation along its span, between the members its two ends connect to.
class SpanPicture : public QWidget {
 public:
  explicit SpanPicture(QWidget* parent) : QWidget(parent) { setFixedSize(460, 230); }
  void set(QString left, QString right) {
    left_ = std::move(left);
    right_ = std::move(right);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QRect wall(90, 90, 280, 50);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(wall);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRect(wall.left(), wall.bottom(), wall.width(), 14));  // the slab it stands on
    for (auto [mark, x] : {std::pair{left_, wall.left() - 30}, std::pair{right_, wall.right()}}) {
      p.setBrush(mark.trimmed().isEmpty() ? Qt::NoBrush : QBrush(QColor(120, 120, 120)));
      p.setPen(mark.trimmed().isEmpty() ? QPen(Qt::gray, 1, Qt::DashLine) : QPen(Qt::black, 1));
      p.drawRect(QRect(x, wall.top() - 20, 30, wall.height() + 34));
    }
    p.setPen(Qt::red);
    p.drawLine(wall.left(), 170, wall.right(), 170);
    p.drawLine(wall.left(), 164, wall.left(), 176);
    p.drawLine(wall.right(), 164, wall.right(), 176);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 2, width(), 18), Qt::AlignCenter, QStringLiteral("パ ラ ペ ッ ト"));
  }

 private:
  QString left_, right_;
};

ParapetFigureScreen::ParapetFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, parapetSheet(), &takeoffSheet(SheetId::R9), parent) {
  build();
}

QString ParapetFigureScreen::headerBoxName(std::size_t i) const {
  return i == 4 ? QStringLiteral("imTShukei") : FigureScreen::headerBoxName(i);
}

// An unknown code shows no selection and is kept: the combo writes only a choice.
void ParapetFigureScreen::buildHeaderExtras(QHBoxLayout* row) { cmbSkeleton = addDivisionCombo(row, NoDivision::Keep); }

void ParapetFigureScreen::buildRowArea(QWidget* area) {
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  const auto place = [this](QWidget* parent, const char* caption, const char* name, int column, int chars, QPoint at) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    ui::TextBox* b = addRowText(parent, QString::fromUtf8(name), column, chars);
    l->setObjectName(b->objectName() + QStringLiteral("_label"));
    l->move(at);
    b->move(at + QPoint(l->sizeHint().width() + 4, -3));
  };
  span = new SpanPicture(area);
  span->setObjectName(QStringLiteral("imgSpan"));
  place(span, "接続記号", "imLKigou", kLeftMark, 8, {8, 40});
  place(span, "接続記号", "imRKigou", kRightMark, 8, {300, 40});
  place(span, "スパン長", "imSpan", kSpan, 5, {170, 190});
  place(span, "ﾊﾟﾗ個所", "imPKasyo", kParapets, 2, {8, 200});
  place(span, "ｺｰﾅｰ個所", "imCKasyo", kCorners, 2, {340, 200});
  place(span, "止め型枠", "imTome", kStops, 1, {180, 60});
  row->addWidget(span);
  auto* bars = new QGroupBox(QStringLiteral("鉄筋"), area);
  auto* g = new QGridLayout(bars);
  int at = 0;
  for (auto [caption, name, column, chars] :
       {std::tuple{"名称", "imBName", 8, 3}, std::tuple{"材種", "imBZai", 9, 1}, std::tuple{"径", "imBKei", 10, 2},
        std::tuple{"符号", "imBFugo", 11, 1}, std::tuple{"長さ", "imBNaga", 12, 4}, std::tuple{"定着長さ", "imBTei", 13, 3},
        std::tuple{"継手長さ", "imBTsugi", 14, 3}, std::tuple{"継手箇所", "imBTKasyo", 15, 3},
        std::tuple{"真数", "imBShin", 16, 3}, std::tuple{"個所", "imBKasyo", 17, 2}, std::tuple{"ID", "imID", 18, 5}}) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), bars), at % 6, (at / 6) * 2);
    g->addWidget(addRowText(bars, QString::fromUtf8(name), column, chars), at % 6, (at / 6) * 2 + 1);
    ++at;
  }
  row->addWidget(bars);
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
  if (row < 1) return;
  span->set(PSS->text(row, kLeftMark), PSS->text(row, kRightMark));
}

std::vector<QString> ParapetFigureScreen::focusOrder() const {
  std::vector<QString> order;
  for (const char* n : {"Close", "TSS", "imTMei", "imTKai0", "imTKai1", "imTKigou", "imTShukei", "cmbSkeleton",
                        "imSpan", "imLKigou", "imRKigou", "imPKasyo", "imCKasyo", "imTome", "imBName", "imBZai",
                        "imBKei", "imBFugo", "imBNaga", "imBTei", "imBTsugi", "imBTKasyo", "imBShin", "imBKasyo", "imID",
                        "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

std::vector<std::vector<ui::HeadingBand>> ParapetFigureScreen::gridHeadings() const {
  std::vector<ui::HeadingBand> top = {{1, 1, QStringLiteral("No")}, {2, 7, QStringLiteral("ス  パ  ン")},
                                      {8, 17, QStringLiteral("鉄  筋")}, {18, 18, QStringLiteral("ID")},
                                      {19, 19, QStringLiteral("SEQ")}};
  std::vector<ui::HeadingBand> bottom;
  for (int c = 2; c <= 17; ++c) bottom.push_back({c, c, qt(parapetSheet().column(c).heading)});
  return {top, bottom};
}

void registerScreens() {
  takeoff::screens::registerTableTakeUp("Frm_H14_Sub", [](project::screens::ScreenContext& ctx) {
    if (fg::hasLeftover(ctx.project, parapetSheet().tables)) fg::rebuild(ctx.project, parapetSheet().tables);
  });
  takeoff::screens::registerFigureScreen("Frm_H14_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    return fg::screens::showFigureScreen(ctx, new ParapetFigureScreen(ctx));
  });
}

}  // namespace estimator::takeoff::parapet_figure::screens
