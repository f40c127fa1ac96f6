/*
 * Puts the stair take-off on the figure-screen frame: three painted pictures, with the row's input
 * boxes laid over two of them. The base class calls the overrides to build the header extras and
 * the row area and to show a row or a header. A shown row passes its connection codes to the
 * flight and landing pictures, while the header's mark and first storey pick the stair's shape
 * through the stair list. Boxes are found again by object name, so the names given while building
 * must match those in rowShown and focusOrder.
 */
#include "estimator/takeoff/stair_figure/screens/stair_figure_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/stair_figure/stair_sheet.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::stair_figure::screens {

using estimator::shell::window_helpers::qt;

namespace fg = figure;

// The flight in section: its steps between two landings, fixed at both ends, at one, or free.
class FlightPicture : public QWidget {
 public:
  // The boxes placed on the picture and the drawing in paintEvent use fixed pixel positions, so
  // the size must not change with the layout.
  explicit FlightPicture(QWidget* parent) : QWidget(parent) { setFixedSize(420, 250); }
  void setConnection(const std::string& code) {
    code_ = code;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QPoint low(70, 200), high(330, 60);
    p.setPen(QPen(Qt::black, 2));
    const int steps = 8;
    QPoint at = low;
    for (int i = 0; i < steps; ++i) {
      // Integer division makes a step 17 pixels high (140 / 8) and 32 wide (260 / 8). The
      // subtraction is there because y grows downwards on the widget.
      const QPoint up(at.x(), at.y() - (low.y() - high.y()) / steps);
      const QPoint across(up.x() + (high.x() - low.x()) / steps, up.y());
      p.drawLine(at, up);
      p.drawLine(up, across);
      at = across;
    }
    // The underside of the slab: the line from low to high again, 18 pixels further down.
    p.drawLine(low + QPoint(0, 18), high + QPoint(0, 18));
    // The supports: both ends fixed, only the lower one, or none.
    p.setBrush(QColor(160, 160, 160));
    // Code "2" draws no support and "1" the lower one. Any other code, the blank and an empty text
    // included, draws both, which fits the blank's meaning of two fixed sides.
    const bool lowFixed = code_ != "2", highFixed = code_ != "1" && code_ != "2";
    if (lowFixed) p.drawRect(low.x() - 50, low.y() - 4, 50, 26);
    if (highFixed) p.drawRect(high.x(), high.y() - 4, 50, 26);
    p.setPen(Qt::red);
    // The red lines stand for the horizontal length below the flight and the height beside it;
    // buildRowArea puts the matching boxes near them.
    p.drawLine(low.x(), 230, high.x(), 230);
    p.drawLine(high.x() + 30, low.y(), high.x() + 30, high.y());
  }

 private:
  std::string code_ = " ";
};

// The landing from above: its short and long side, each fixed or free.
class LandingPicture : public QWidget {
 public:
  explicit LandingPicture(QWidget* parent) : QWidget(parent) { setFixedSize(300, 250); }
  void setConnections(const std::string& shortSide, const std::string& longSide) {
    short_ = shortSide;
    long_ = longSide;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QRect r(70, 60, 170, 100);
    p.setBrush(QColor(235, 235, 235));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
    p.setPen(QPen(Qt::darkGray, 6));
    // The heavy lines mark fixed edges. "2" gives none, "1" the left edge alone, and a blank or
    // empty code the right edge too. The long side below follows the same rule with the top and
    // bottom edges.
    if (short_ != "2") p.drawLine(r.topLeft(), r.bottomLeft());
    if (short_ == " " || short_.empty()) p.drawLine(r.topRight(), r.bottomRight());
    if (long_ != "2") p.drawLine(r.topLeft(), r.topRight());
    if (long_ == " " || long_.empty()) p.drawLine(r.bottomLeft(), r.bottomRight());
  }

 private:
  std::string short_ = " ";
  std::string long_ = " ";
};

// The stair in plan: one straight flight (0), or a flight turning at its landing (1, the stair
// list's instruction "L").
class StairShapePicture : public QWidget {
 public:
  explicit StairShapePicture(QWidget* parent) : QWidget(parent) { setFixedSize(76, 48); }
  void setElement(int element) {
    // chooseShape calls this each time a header box is left, so an unchanged shape returns before
    // asking for a repaint.
    if (element == element_) return;
    element_ = element;
    update();
  }
  int element() const { return element_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 235, 235));
    // Four lines cut the rectangle into five steps. A width of 60 starting at x = 8 gives lines at
    // 20, 32, 44 and 56; with across false the lines lie horizontally and divide the height.
    const auto steps = [&p](QRect r, bool across) {
      p.drawRect(r);
      for (int i = 1; i < 5; ++i)
        if (across) p.drawLine(r.left() + i * r.width() / 5, r.top(), r.left() + i * r.width() / 5, r.bottom());
        else p.drawLine(r.left(), r.top() + i * r.height() / 5, r.right(), r.top() + i * r.height() / 5);
    };
    if (element_ == 0) {
      steps(QRect(8, 14, 60, 20), true);
      return;
    }
    // The turning stair: a flight up to x = 48, the landing from there, and a second flight that
    // starts at the landing's upper edge (4 + 22 = 26).
    steps(QRect(8, 26, 40, 16), true);
    p.drawRect(QRect(48, 26, 20, 16));
    steps(QRect(48, 4, 20, 22), false);
  }

 private:
  int element_ = 0;
};

StairFigureScreen::StairFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, stairSheet(), &takeoffSheet(SheetId::X9), parent) {
  // Has to come before the connections below, which use the header boxes and cmdDataUpd. It
  // belongs in this constructor because a virtual call made from the base constructor would not
  // reach the overrides of this class.
  build();
  addTitleBars();
  // The mark and the first storey left: the stair list may give the stair another shape.
  for (const char* field : {"記号", "階１"}) connect(headerBox(field), &ui::TextBox::left, this, [this] { chooseShape(); });
  // Reloads first and chooses the shape afterwards, so that the choice sees the fresh tables. When
  // the reload throws, the error is shown and the old shape stays.
  connect(cmdDataUpd, &QPushButton::clicked, this, [this] {
    shell::codingsheet::BusyCursor busy;
    try {
      // An open storey table or stair list writes its grid first.
      shell::lookups::Kai_ReLoad(context().project, 3, shell::lookups::loadedListSheets());
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return;
    }
    chooseShape();
  });
}

// Answers 0, the straight flight, as long as buildRowArea has not created the picture.
int StairFigureScreen::shapeShown() const { return shape ? shape->element() : 0; }

// Starts from a blank instruction, so a failed read shows its error and then falls back to the
// straight flight. It uses shape without a null test and may therefore run only after
// buildRowArea.
void StairFigureScreen::chooseShape() {
  std::string instruction = " ";
  try {
    instruction = stairListInstruction(context().project, headerBox("記号")->text().toStdString(),
                                       headerBox("階１")->text().toStdString());
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  shape->setElement(instruction == "L" ? 1 : 0);
}

// The list row is not needed: the shape follows from the texts in the header boxes, which must be
// filled before this call.
void StairFigureScreen::showHeaderExtras(int) { chooseShape(); }

QString StairFigureScreen::headerBoxName(std::size_t i) const {
  // Index 4 is 集計階, the fifth entry of the sheet's header fields. Moving that entry in stairSheet
  // means changing this index as well.
  return i == 4 ? QStringLiteral("imTShukei") : FigureScreen::headerBoxName(i);
}

void StairFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  cmbSkeleton = addDivisionCombo(row, NoDivision::Blank);
  cmdDataUpd = addTopButton(QStringLiteral("最新の情報に更新"), "cmdDataUpd");
}

void StairFigureScreen::buildRowArea(QWidget* area) {
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  const auto text = [this](QWidget* parent, const char* name, int column, int chars) {
    return addRowText(parent, QString::fromUtf8(name), column, chars);
  };
  const auto combo = [this](QWidget* parent, const char* name, int column) {
    return addRowCombo(parent, QString::fromUtf8(name), column, connections(), 120);
  };
  // The label takes the box's object name plus "_label", the name rowShown uses to hide both
  // together. The box follows 4 pixels after the label's own width, so a longer caption pushes it
  // right.
  const auto place = [](QWidget* parent, const QString& caption, QWidget* box, QPoint at) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(box->objectName() + QStringLiteral("_label"));
    l->move(at);
    box->move(at + QPoint(l->sizeHint().width() + 4, -3));
  };
  // The group's caption, centred over its picture.
  const auto caption = [](QWidget* picture, const QString& text) {
    auto* l = new QLabel(text, picture);
    l->setObjectName(picture->objectName() + QStringLiteral("_caption"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, 0, picture->width(), 18);
  };
  flight = new FlightPicture(area);
  // The name must be set before caption runs, because the caption label's name is derived from it.
  flight->setObjectName(QStringLiteral("imgHD1"));
  caption(flight, QStringLiteral("段スラブ"));
  // The boxes are children of the picture, so these points count from its upper left corner. The
  // numbers after the names are grid columns counted from 1: 2 to 8 for the flight, 9 to 14 for
  // the landing.
  place(flight, QStringLiteral("接続指示"), combo(flight, "cmbHDSetsuzoku", kFlightConnection), {8, 24});
  place(flight, QStringLiteral("水平長さ"), text(flight, "imHDNagasa", 3, 5), {150, 236 - 30});
  place(flight, QStringLiteral("高さ"), text(flight, "imHDTakasa", 4, 5), {300, 120});
  place(flight, QStringLiteral("巾"), text(flight, "imHDHaba", 5, 5), {8, 60});
  place(flight, QStringLiteral("芯寄り･左"), text(flight, "imHDLShin", 6, 3), {8, 92});
  place(flight, QStringLiteral("芯寄り･右"), text(flight, "imHDRShin", 7, 3), {8, 124});
  place(flight, QStringLiteral("個所"), text(flight, "imHDKasyo", 8, 2), {8, 156});
  shape = new StairShapePicture(flight);
  shape->setObjectName(QStringLiteral("imgHD0"));
  // Upper right corner of the flight picture: x = 420 - 76 - 4 = 340.
  shape->move(flight->width() - shape->width() - 4, 4);
  row->addWidget(flight);
  landing = new LandingPicture(area);
  landing->setObjectName(QStringLiteral("imgHO"));
  caption(landing, QStringLiteral("踊場スラブ"));
  place(landing, QStringLiteral("短辺接続指示"), combo(landing, "cmbHOYSetsuzoku", kShortConnection), {8, 24});
  place(landing, QStringLiteral("短辺長さ"), text(landing, "imHOYNagasa", 10, 5), {80, 168});
  place(landing, QStringLiteral("長辺接続指示"), combo(landing, "cmbHOXSetsuzoku", kLongConnection), {8, 196});
  place(landing, QStringLiteral("長辺長さ"), text(landing, "imHOXNagasa", 12, 5), {150, 100});
  place(landing, QStringLiteral("止型枠長さ"), text(landing, "imHOKatawaku", 13, 5), {8, 226});
  place(landing, QStringLiteral("個所"), text(landing, "imHOKasyo", 14, 2), {200, 226});
  row->addWidget(landing);
  row->addStretch();
}

void StairFigureScreen::rowShown(int row) {
  // Grid rows count from 1, so anything lower has no cells to read and the pictures stay as they
  // are.
  if (row < 1) return;
  // The cell holds the choice as text, and choiceCode turns it into the code that the pictures and
  // the tests below compare with.
  const auto code = [this, row](int col) { return fg::choiceCode(sheet().column(col), PSS->text(row, col).toStdString()); };
  const std::string c = code(kFlightConnection);
  // Not connected: no offsets; fixed on one side: the left one only.
  const auto show = [this](const char* name, bool on) {
    for (const QString& n : {QString::fromUtf8(name), QString::fromUtf8(name) + QStringLiteral("_label")})
      if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(on);
  };
  // This changes visibility alone. The offsets a connection leaves out are blanked by the sheet's
  // onStoreRow.
  show("imHDLShin", c != "2");
  show("imHDRShin", c != "1" && c != "2");
  flight->setConnection(c);
  landing->setConnections(code(kShortConnection), code(kLongConnection));
}

std::vector<QString> StairFigureScreen::focusOrder() const {
  std::vector<QString> order;
  // The order is not that of the grid columns: both landing connections come before the two
  // lengths, and the landing's count before its formwork length. The entries are object names, so
  // a renamed box must be renamed here too.
  for (const char* n : {"Close", "TSS", "imTMei", "imTKai0", "imTKai1", "imTKigou", "imTShukei", "cmbSkeleton",
                        "cmbHDSetsuzoku", "imHDNagasa", "imHDTakasa", "imHDHaba", "imHDLShin", "imHDRShin",
                        "imHDKasyo", "cmbHOYSetsuzoku", "cmbHOXSetsuzoku", "imHOYNagasa", "imHOXNagasa",
                        "imHOKasyo", "imHOKatawaku", "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

// Two rows of bands, each with its first and last column. The lower row names columns 2 to 14 from
// the sheet's own headings; No, ID and SEQ are headed in the upper row alone.
std::vector<std::vector<ui::HeadingBand>> StairFigureScreen::gridHeadings() const {
  std::vector<ui::HeadingBand> top = {{1, 1, QStringLiteral("No")},
                                      {2, 8, QStringLiteral("段  ス  ラ  ブ")},
                                      {9, 14, QStringLiteral("踊  場  ス  ラ  ブ")},
                                      {15, 15, QStringLiteral("ID")},
                                      {16, 16, QStringLiteral("SEQ")}};
  std::vector<ui::HeadingBand> bottom;
  for (int c = 2; c <= 14; ++c) bottom.push_back({c, c, qt(stairSheet().column(c).heading)});
  return {top, bottom};
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H8_Sub", stairSheet().tables);
  takeoff::screens::registerFigureScreen("Frm_H8_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    auto* screen = new StairFigureScreen(ctx);
    ctx.show(screen);
    // Loading can fail after the object exists, so the result is asked for here; a failed screen
    // is closed by code and the opener gets false.
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    return true;
  });
}

}  // namespace estimator::takeoff::stair_figure::screens
