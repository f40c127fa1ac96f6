/*
 * Draws a paged list on a white form by character cells of 8 × 10 pixels. The list object yields
 * one page of lines per call; nextPage keeps them in lines_ and asks for a repaint, and paintEvent
 * draws the frame, headings and rows from there. Loading the form fetches the first page through
 * the same step that "次頁" runs.
 */
#include "estimator/output/print/screens/frm_tanjyu_print.h"

#include <QPainter>
#include <QPen>

#include "platform/report/qt/page_painter.h"
#include "ui/services/message_service.h"

namespace estimator::output::print::screens {

namespace {
// One character column and one line of the list, in pixels.
constexpr int kColumn = 8;
constexpr int kLine = 10;
}  // namespace

Frm_Tanjyu_Print::Frm_Tanjyu_Print(project::screens::ScreenContext& context,
                                   const shell::element_names::ElementNames& names, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_Tanjyu_Print"), parent), ctx_(context), list_(context.project, names, lineLimit()) {
  setWindowTitle(QStringLiteral("単重アンマッチリスト"));
  // 15 twips make a pixel, so the form is 1000 × 640 pixels. The list's frame ends at pixel 768
  // across, which keeps it clear of the buttons starting at 800.
  setFixedSize(kWidthTwips / 15, kHeightTwips / 15);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  Command1 = new QPushButton(QStringLiteral("次頁"), this);
  Command2 = new QPushButton(QStringLiteral("中止"), this);
  Command1->setGeometry(width() - 200, height() - 36, 90, 28);
  Command2->setGeometry(width() - 100, height() - 36, 90, 28);
  connect(Command1, &QPushButton::clicked, this, &Frm_Tanjyu_Print::nextPage);
  connect(Command2, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

bool Frm_Tanjyu_Print::onLoad() {
  nextPage();
  return true;
}

void Frm_Tanjyu_Print::onUnload() { ctx_.buttons("ZZ", 0); }

void Frm_Tanjyu_Print::nextPage() {
  // Tested before fetching, so the last page stays on view until one more click closes the form.
  if (list_.lastPageReached()) {
    requestClose(CloseReason::Code);
    return;
  }
  try {
    lines_ = list_.nextPage();
  } catch (const std::exception&) {
    // Emptied so that a failed fetch does not leave the previous page's rows on the form.
    lines_.clear();
    ui::messages().show({QString(), QString::fromUtf8(kMismatchConflict)});
  }
  if (list_.conflict()) ui::messages().show({QString(), QString::fromUtf8(kMismatchConflict)});
  update();
}

void Frm_Tanjyu_Print::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int x = leftOffset(), y = -1, limit = lineLimit();
  auto at = [&](int col, int line) { return QPoint(col * kColumn, line * kLine); };
  auto text = [&](int col, int line, const QString& s, int points) {
    QFont f(platform::report::qt::fontFamily("ＭＳ 明朝"));
    f.setPixelSize(points + 1);
    g.setFont(f);
    g.drawText(QRect(at(col, line), QSize(kColumn * 40, kLine)), Qt::AlignLeft | Qt::AlignVCenter, s);
  };
  g.setPen(Qt::black);
  QString page = QString::number(list_.pageNumber());
  // Right-aligned in five places: page 12 gets three blanks in front.
  page = QString(qMax(0, 5 - int(page.size())), ' ') + page;
  text(x + 54, y + 4, QStringLiteral("PAGE-") + page, 9);
  const std::pair<int, const char*> heads[] = {{8, "部位"},        {17, "階"}, {23, "鉄筋タイプ"}, {32, "材種コード"},
                                               {41, "変更名称"}, {49, "径"}, {55, "数量(m)"}};
  for (const auto& [col, caption] : heads) text(x + col, y + 6, QString::fromUtf8(caption), 9);
  g.setPen(QPen(Qt::black, 2));
  g.drawRect(QRect(at(x + 5, y + 5), at(x + 61, y + limit)));
  g.drawLine(at(x + 5, y + 7), at(x + 61, y + 7));
  g.setPen(QPen(Qt::black, 1));
  for (int col : {14, 22, 31, 40, 48, 52}) g.drawLine(at(x + col, y + 5), at(x + col, y + limit));
  int line = UnitWeightList::kFirstLine;
  for (const ListLine& l : lines_) {
    for (const ListText& t : l) text(x + t.column, y + line, QString::fromStdString(t.text), 8);
    ++line;
  }
}

}  // namespace estimator::output::print::screens
