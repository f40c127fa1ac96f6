#pragma once
// Checks of where a window lies on the offscreen screen the test program was built for: its
// decorated rectangle inside the screen's available area, its buttons wholly in view (on every
// tab page) and
// its drop-down lists on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <algorithm>
#include <functional>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QGlyphRun>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "ui/grid/grid.h"
#include "ui/widgets/window_fit.h"

namespace tests {

// "1600x900": the configured screen, for the names of screenshots.
inline QString screenSizeName() {
  const QSize s = QGuiApplication::primaryScreen()->size();
  return QString::number(s.width()) + "x" + QString::number(s.height());
}

// The names joined with ", ", for a failure's message.
inline std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

inline std::string rectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The part of `w` that shows inside `top` (w's window or a frame's child window holding it), in
// w's coordinates: its rectangle cut by each parent's, a scrolled view's among them.
inline QRect shownPart(QWidget& w, QWidget& top) {
  QRect held = w.rect();
  QPoint offset;
  for (QWidget* c = &w; c && c != &top; c = c->parentWidget()) {
    QWidget* p = c->parentWidget();
    if (!p) break;
    offset += c->pos();
    held = held.translated(c->pos()).intersected(p->rect());
  }
  return held.translated(-offset);
}

// Whether `w` lies on the scrolled contents of a scroll area inside `top`.
inline bool onScrolledContents(const QWidget& w, const QWidget& top) {
  for (const QWidget* a = w.parentWidget(); a && a != &top; a = a->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(a) && !qobject_cast<const QMdiArea*>(a)) return true;
  return false;
}

// Whether the nearest scroll area around `w` is the window's own, the one that scrolls the whole
// of `top`'s contents (a child of `top`, or of the one widget a frame's child window holds), not
// a list or a page scrolled inside it.
inline bool onWindowScroll(const QWidget& w, const QWidget& top) {
  for (const QWidget* a = w.parentWidget(); a && a != &top; a = a->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(a) && !qobject_cast<const QMdiArea*>(a)) {
      const QWidget* p = a->parentWidget();
      return p == &top || (p && p->parentWidget() == &top);
    }
  return false;
}

// How buttons on scrolled contents are judged: Partly, they may lie wholly outside the scrolled
// view (the user scrolls to them) but not partly, half under a scroll bar or the view's edge
// (a click on one would scroll); Never, those on the window's own scroll area show whole as
// the window opens, with no scrolling (a list scrolled inside it is judged as Partly);
// Anywhere, the view's edge is not looked at.
enum class Scrolled { Partly, Never, Anywhere };

// The buttons (push, radio and check buttons) that a widget between them and `top` (their
// window, or a frame's child window) does not show whole, on the pages now shown.
inline std::vector<std::string> cutButtonsShown(QWidget& top, Scrolled scrolled) {
  std::vector<std::string> cut;
  for (QAbstractButton* b : top.findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) continue;
    if (!b->isVisibleTo(&top) || b->window() != top.window()) continue;
    const bool onScrolled = onScrolledContents(*b, top);
    if (onScrolled && scrolled == Scrolled::Anywhere) continue;
    const QRect shown = shownPart(*b, top);
    const bool mayScroll = scrolled == Scrolled::Partly || !onWindowScroll(*b, top);
    if (shown == b->rect() || (shown.isEmpty() && onScrolled && mayScroll)) continue;
    cut.push_back(b->text().toStdString() + " (" + b->objectName().toStdString() + ") shows " + rectText(shown) + " of " +
                  rectText(b->rect()));
  }
  return cut;
}

// The page stacks of `top`'s tab widgets: a stack laid beside a tab bar (Qt's own tab widget
// and the control layer's tab pages are built so).
inline std::vector<QStackedWidget*> tabStacks(QWidget& top) {
  std::vector<QStackedWidget*> stacks;
  for (QStackedWidget* s : top.findChildren<QStackedWidget*>()) {
    QWidget* p = s->parentWidget();
    if (!p || p->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly).isEmpty()) continue;
    if (s->isVisibleTo(&top) && s->window() == top.window()) stacks.push_back(s);
  }
  return stacks;
}

// What a check finds on the pages now shown and on every other page of each tab widget (each
// page shown in turn, then the page that was shown again), each fault once.
inline std::vector<std::string> onEveryPage(QWidget& top, const std::function<std::vector<std::string>()>& check) {
  std::vector<std::string> found = check();
  for (QStackedWidget* stack : tabStacks(top)) {
    const int shown = stack->currentIndex();
    for (int i = 0; i < stack->count(); ++i) {
      if (i == shown) continue;
      stack->setCurrentIndex(i);
      QApplication::processEvents();
      for (const std::string& c : check())
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back("page " + std::to_string(i + 1) + ": " + c);
    }
    stack->setCurrentIndex(shown);
    QApplication::processEvents();
  }
  return found;
}

// The buttons that a widget between them and `top` does not show whole, on every page of each
// tab widget: a page taller than the one shown scrolls the whole window.
inline std::vector<std::string> cutButtons(QWidget& top, Scrolled scrolled = Scrolled::Partly) {
  return onEveryPage(top, [&] { return cutButtonsShown(top, scrolled); });
}

// The columns a text's ink covers drawn from x = 0 in the font, [first, end): painted to see
// them, since the metrics' bounding rectangle of a text of several scripts reaches past its ink.
// (0, 0) for a text that leaves no ink.
inline std::pair<int, int> inkColumns(const QFont& font, const QString& text) {
  const QFontMetrics fm(font);
  const int pad = fm.height();
  QImage image(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pad, pad + fm.ascent(), text);
  }
  int first = image.width(), end = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) first = std::min(first, x), end = std::max(end, x + 1);
  return end > 0 ? std::pair(first - pad, end - pad) : std::pair(0, 0);
}

// The group boxes of `top` in view whose title the style draws cut: the title's ink in the box's
// font, placed in the room the style lays out for the title (where the title is drawn, and cut at
// the room's edges) as its alignment places it by its advance, reaching past that room. (A style
// that measures the room by the ink alone, from the room's edge, loses a title's end where the
// ink starts late, as after an opening full-width bracket.)
inline std::vector<std::string> clippedGroupTitlesShown(QWidget& top) {
  std::vector<std::string> clipped;
  for (QGroupBox* box : top.findChildren<QGroupBox*>()) {
    if (!box->isVisibleTo(&top) || box->window() != top.window() || box->title().isEmpty()) continue;
    if (shownPart(*box, top).isEmpty()) continue;  // scrolled away
    // The option the box paints with.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    QString text = box->title();
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));  // the mnemonic's mark
    const int advance = QFontMetrics(box->font()).horizontalAdvance(text);
    const auto [first, end] = inkColumns(box->font(), text);
    // Where the text starts in the room, as its alignment places it by its advance.
    const Qt::Alignment along = QStyle::visualAlignment(box->layoutDirection(), box->alignment()) & Qt::AlignHorizontal_Mask;
    const int start = along & Qt::AlignRight ? label.width() - advance : along & Qt::AlignHCenter ? (label.width() - advance) / 2 : 0;
    if (start + first < 0 || start + end > label.width())
      clipped.push_back(box->objectName().toStdString() + " \"" + box->title().toStdString() + "\" drawn at " +
                        std::to_string(start + first) + ".." + std::to_string(start + end) + " in " +
                        std::to_string(label.width()));
  }
  return clipped;
}

// The same on every page of each tab widget.
inline std::vector<std::string> clippedGroupTitles(QWidget& top) {
  return onEveryPage(top, [&] { return clippedGroupTitlesShown(top); });
}

// The entry boxes (line edits and combo boxes) of `top` that do not show whole as the window
// opens: cut by a parent, the edge of the window's own scroll area among them (a box of a list
// or page scrolled inside the window may lie wholly beyond its view). A list's own cell editor
// and the editor inside a combo are not boxes of their own.
inline std::vector<std::string> unseenBoxes(QWidget& top) {
  std::vector<std::string> unseen;
  for (QWidget* box : top.findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)) continue;
    if (!box->isVisibleTo(&top) || box->window() != top.window()) continue;
    bool inner = false;
    for (QWidget* a = box->parentWidget(); a && a != &top && !inner; a = a->parentWidget())
      inner = qobject_cast<QComboBox*>(a) || qobject_cast<QAbstractSpinBox*>(a) || qobject_cast<QAbstractItemView*>(a);
    if (inner) continue;
    const QRect shown = shownPart(*box, top);
    if (shown.isEmpty() && onScrolledContents(*box, top) && !onWindowScroll(*box, top)) continue;
    if (shown != box->rect()) unseen.push_back(box->objectName().toStdString() + " shows " + rectText(shown) + " of " + rectText(box->rect()));
  }
  return unseen;
}

// The drop-down lists of `top`'s combo boxes in view that, opened, do not lie wholly inside the
// screen's available area (taller than the screen, or pushed off it).
inline std::vector<std::string> tallDropDowns(QWidget& top) {
  std::vector<std::string> tall;
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  for (QComboBox* c : top.findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(&top) || !c->isEnabled() || c->count() == 0 || c->window() != top.window()) continue;
    if (shownPart(*c, top) != c->rect()) continue;  // scrolled away: it drops down where it is scrolled to
    c->showPopup();
    QWidget* popup = c->view()->window();
    if (popup->isVisible() && !available.contains(popup->frameGeometry()))
      tall.push_back(c->objectName().toStdString() + " at " + rectText(popup->frameGeometry()) + " in " + rectText(available));
    c->hidePopup();
  }
  return tall;
}

// The entry boxes (line edits and combo boxes) of `top` that another widget lies over: a
// sibling of theirs, or of one of their parents, laid out across them and drawn after them, so
// that the box shows behind it or not at all.
inline std::vector<std::string> coveredBoxes(QWidget& top) {
  std::vector<std::string> covered;
  for (QWidget* box : top.findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)) continue;
    if (!box->isVisibleTo(&top) || box->window() != top.window()) continue;
    if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
    const QRect shown = shownPart(*box, top);
    if (shown.isEmpty()) continue;
    bool found = false;
    for (QWidget* c = box; c && c != &top && !found; c = c->parentWidget()) {
      QWidget* p = c->parentWidget();
      if (!p) break;
      const QRect inParent(box->mapTo(p, shown.topLeft()), shown.size());
      bool after = false;
      for (QObject* o : p->children()) {
        if (o == c) {
          after = true;
          continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!after || !w || w->isWindow() || !w->isVisibleTo(&top) || !w->geometry().intersects(inParent)) continue;
        covered.push_back(box->objectName().toStdString() + " under " + std::string(w->metaObject()->className()) + " " +
                          w->objectName().toStdString());
        found = true;
        break;
      }
    }
  }
  return covered;
}

// The visible widgets that stick out of their parent or are squeezed below their minimum (a
// layout too small for them, or one that does not hold them at all): only a strip of them
// shows. The panel a scroll area scrolls may be larger than its view; what lies on it is held
// to the panel (a face scrolled in its window squeezes its pictures like any other layout).
inline std::vector<std::string> clippedWidgets(QWidget& top) {
  // A part of Qt's own compound widgets (the editor of a combo or spin box, a tab bar that
  // scrolls its tabs), or what a list or table holds in its cells, may lie beyond the view.
  const auto leftOut = [&top](const QWidget* w) {
    if (qobject_cast<const QTabBar*>(w) || w->objectName().startsWith(QLatin1String("qt_"))) return true;
    if (const auto* p = w->parentWidget(); p && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
                                           !qobject_cast<const QMdiArea*>(p->parentWidget()))
      return true;  // a scroll area's panel, on its view
    for (const QWidget* a = w->parentWidget(); a && a != &top; a = a->parentWidget()) {
      if (qobject_cast<const QComboBox*>(a) || qobject_cast<const QAbstractSpinBox*>(a)) return true;
      if (qobject_cast<const QAbstractItemView*>(a)) return true;
    }
    return false;
  };
  std::vector<std::string> clipped;
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&top) || w->isWindow() || w->window() != top.window() || leftOut(w)) continue;
    QWidget* p = w->parentWidget();
    if (!p) continue;
    // The smallest the widget can be and still show itself: its own minimum where its code
    // set one, else what its contents need; a window too small for its layout squeezes it below.
    const QSize hint = w->minimumSizeHint();
    const QSize set = w->minimumSize();
    const int minH = set.height() > 0 ? set.height() : hint.height();
    const bool wraps = qobject_cast<const QLabel*>(w) && static_cast<const QLabel*>(w)->wordWrap();
    // A list or grid scrolls what it holds: any height of it shows its rows from the top.
    const bool scrolls = qobject_cast<const QAbstractScrollArea*>(w) || w->inherits("ui::Grid");
    const bool squeezed = !wraps && !scrolls && w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored && minH > 0 &&
                          w->height() < minH;
    if (!p->rect().contains(w->geometry()) || squeezed)
      clipped.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " at " +
                        rectText(w->geometry()) + " in " + std::string(p->metaObject()->className()) + " " +
                        p->objectName().toStdString() + " " + rectText(p->rect()) +
                        (squeezed ? " squeezed (needs " + std::to_string(minH) + " high)" : ""));
  }
  return clipped;
}

// The labels of `top` in view whose text does not show whole: a wrapping label lower than its
// text needs at its width, or a one-line label narrower than a line of its text (Qt cuts both
// without a mark). Rich texts and pictures are left out.
inline std::vector<std::string> cutLabels(QWidget& top) {
  std::vector<std::string> cut;
  for (QLabel* l : top.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&top) || l->window() != top.window() || l->text().isEmpty()) continue;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) continue;
    if (shownPart(*l, top).isEmpty()) continue;  // scrolled away
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    QString text = l->text();
    if (l->buddy()) text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));  // the mnemonic's mark
    const QFontMetrics fm(l->font());
    // The lowest pixels of a line's descent may go: no character shows less for it.
    const int slack = fm.descent() / 2 + fm.leading();
    bool whole = true;
    if (l->wordWrap()) {
      const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
      whole = needed.height() <= room.height() + slack && needed.width() <= room.width();
    } else {
      for (const QString& line : text.split(QLatin1Char('\n'))) whole = whole && fm.horizontalAdvance(line) <= room.width();
      whole = whole && fm.lineSpacing() * int(text.count(QLatin1Char('\n')) + 1) <= room.height() + slack;
    }
    if (!whole)
      cut.push_back(l->objectName().toStdString() + " \"" + l->text().left(24).toStdString() + "\" in " + rectText(room));
  }
  return cut;
}

// The room a text box's field gives its text: the box less its frame, its text margins and the
// two pixels the box keeps each side, as the box lays its text out.
inline int textRoom(const QLineEdit& e) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
  const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
  return r.width() - e.textMargins().left() - e.textMargins().right() - 2 * 2;
}

// The text boxes and drop-downs of `top` in view whose text does not show whole: a box's text,
// or any entry of a drop-down, wider than the room its field gives it (a box scrolls its text
// to the end, so its start is cut off; a plain drop-down cuts the end with "…").
inline std::vector<std::string> cutBoxTexts(QWidget& top) {
  std::vector<std::string> cut;
  const auto check = [&](const QWidget& box, int room, const QFontMetrics& fm, const QStringList& texts) {
    for (const QString& t : texts)
      if (fm.horizontalAdvance(t) > room) {
        cut.push_back(box.objectName().toStdString() + " \"" + t.toStdString() + "\" needs " +
                      std::to_string(fm.horizontalAdvance(t)) + " of " + std::to_string(room));
      }
  };
  for (QComboBox* c : top.findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(&top) || c->window() != top.window() || shownPart(*c, top).isEmpty()) continue;
    QStringList entries{c->currentText()};
    for (int i = 0; i < c->count(); ++i) entries << c->itemText(i);
    if (c->lineEdit()) {
      check(*c, textRoom(*c->lineEdit()), QFontMetrics(c->lineEdit()->font()), entries);
    } else {
      QStyleOptionComboBox opt;
      opt.initFrom(c);
      opt.frame = c->hasFrame();
      opt.subControls = QStyle::SC_All;
      const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
      check(*c, field.width(), QFontMetrics(c->font()), entries);
    }
  }
  for (QLineEdit* e : top.findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
    if (!e->isVisibleTo(&top) || e->window() != top.window() || e->text().isEmpty() || shownPart(*e, top).isEmpty()) continue;
    if (e->echoMode() != QLineEdit::Normal) continue;
    check(*e, textRoom(*e), QFontMetrics(e->font()), {e->text()});
  }
  return cut;
}

// The texts of `top` in view (labels, buttons, boxes and every entry of a drop-down) with a
// character that no font of the box has, which shows as an empty box.
inline std::vector<std::string> missingGlyphs(QWidget& top) {
  std::vector<std::string> missing;
  const auto check = [&](const QWidget& w, const QString& text) {
    if (text.isEmpty()) return;
    QTextLayout layout(text, w.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
      if (run.glyphIndexes().contains(0)) {
        const std::string name = w.objectName().isEmpty() ? w.metaObject()->className() : w.objectName().toStdString();
        missing.push_back(name + " \"" + text.toStdString() + "\"");
        return;
      }
  };
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&top) || w->window() != top.window()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) check(*l, l->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) check(*b, b->text());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) check(*e, e->text());
    else if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) check(*c, c->itemText(i));
  }
  return missing;
}

// The cells of `grid` whose text its column cuts (the style draws it shortened, with "…"): the
// text wider than the column less the style's margins. The first `rows` rows are looked at, of
// every column or of `column` alone.
inline std::vector<std::string> cutCells(const ui::Grid& grid, int rows = 200, int column = 0) {
  std::vector<std::string> cut;
  const QFontMetrics fm(grid.view()->font());
  const QStyle* style = grid.view()->style();
  // The style's text margins and the grid line at the cell's right.
  const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.view()) + 1) + 1;
  for (int c = 1; c <= grid.columnCount(); ++c) {
    if (grid.isColumnHidden(c) || (column && c != column)) continue;
    for (int r = 1; r <= std::min(rows, grid.rowCount()); ++r) {
      QString text = grid.text(r, c);
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      if (text.isEmpty() || fm.horizontalAdvance(text) + margins <= grid.columnWidthPixels(c)) continue;
      cut.push_back(grid.objectName().toStdString() + " " + std::to_string(r) + "," + std::to_string(c) + " \"" +
                    text.left(16).toStdString() + "\" in " + std::to_string(grid.columnWidthPixels(c)) + " of " +
                    std::to_string(fm.horizontalAdvance(text) + margins));
      if (cut.size() > 8) return cut;
    }
  }
  return cut;
}

// Each entry box of `top` given the focus in turn, as a click into it gives it: what a box shows
// as it is entered (its guidance) shows whole, and no button moves or is cut (a layout grown by
// a longer guidance scrolled the window under the mouse, and the click on 閉じる was lost).
inline std::vector<std::string> faultsAsBoxesTakeFocus(QWidget& top) {
  std::vector<std::string> faults;
  const auto buttonPlaces = [&top] {
    std::vector<std::pair<QAbstractButton*, QRect>> places;
    for (QAbstractButton* b : top.findChildren<QAbstractButton*>())
      if (qobject_cast<QPushButton*>(b) && b->isVisibleTo(&top) && b->window() == top.window())
        places.emplace_back(b, QRect(b->mapTo(&top, QPoint()), b->size()));
    return places;
  };
  const auto before = buttonPlaces();
  // The boxes take the focus only in the active window (a frame's child window: the active one),
  // with no drop-down list left open (one shown and hidden asks for the activation it is given
  // at the next events).
  QApplication::processEvents();
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QApplication::setActiveWindow(top.window());
  if (auto* sub = qobject_cast<QMdiSubWindow*>(&top); sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  for (QWidget* box : top.findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)) continue;
    if (qobject_cast<QComboBox*>(box->parentWidget())) continue;
    if (!box->isVisibleTo(&top) || !box->isEnabled() || box->window() != top.window() || box->focusPolicy() == Qt::NoFocus) continue;
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != box && !box->isAncestorOf(QApplication::focusWidget())) continue;
    const std::string at = box->objectName().toStdString() + ": ";
    for (const std::string& c : cutLabels(top)) faults.push_back(at + "cuts " + c);
    for (const std::string& c : clippedWidgets(top)) faults.push_back(at + "clips " + c);
    for (const auto& [b, place] : before)
      if (QRect(b->mapTo(&top, QPoint()), b->size()) != place)
        faults.push_back(at + b->text().toStdString() + " moved from " + rectText(place) + " to " +
                         rectText(QRect(b->mapTo(&top, QPoint()), b->size())));
    if (faults.size() > 8) break;
  }
  return faults;
}

// What a window's title bar does not show: no title at all, or a title cut short (a top-level
// window narrower than titleBarWidth; a frame's child window whose title bar label, as the
// style lays it out, is narrower than the title in its bold face).
inline std::string titleFault(QWidget& window) {
  const QString title = window.windowTitle();
  if (title.isEmpty()) return "no title";
  if (auto* sub = qobject_cast<QMdiSubWindow*>(&window)) {
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = int(sub->windowState());
    o.text = title;
    const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub);
    QFont bold = sub->font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(title);
    if (label.width() < needed)
      return "title \"" + title.toStdString() + "\" in " + std::to_string(label.width()) + " of " + std::to_string(needed);
    return {};
  }
  if (window.frameGeometry().width() < ui::titleBarWidth(window))
    return "title \"" + title.toStdString() + "\" in " + std::to_string(window.frameGeometry().width()) + " of " +
           std::to_string(ui::titleBarWidth(window));
  return {};
}

// A top-level window inside the available area, its buttons whole (Never: its boxes too, with
// no scrolling), none of its widgets clipped, its labels' and frames' titles whole.
inline void expectWindowFits(QWidget& window, const std::string& what, Scrolled scrolled = Scrolled::Partly) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(window.frameGeometry()))
      << what << ": " << window.objectName().toStdString() << " at " << rectText(window.frameGeometry()) << " in "
      << rectText(available);
  const std::vector<std::string> cut = cutButtons(window, scrolled);
  EXPECT_TRUE(cut.empty()) << what << ": " << window.objectName().toStdString() << " cuts " << joined(cut);
  if (scrolled == Scrolled::Never) {
    const std::vector<std::string> unseen = unseenBoxes(window);
    EXPECT_TRUE(unseen.empty()) << what << ": " << window.objectName().toStdString() << " hides " << joined(unseen);
  }
  const std::vector<std::string> clipped = clippedWidgets(window);
  EXPECT_TRUE(clipped.empty()) << what << ": " << clipped.size() << " clipped, the first " << (clipped.empty() ? "" : clipped.front());
  const std::vector<std::string> tall = tallDropDowns(window);
  EXPECT_TRUE(tall.empty()) << what << ": " << window.objectName().toStdString() << " drops down " << joined(tall);
  const std::vector<std::string> texts = cutLabels(window);
  EXPECT_TRUE(texts.empty()) << what << ": " << window.objectName().toStdString() << " cuts " << joined(texts);
  const std::vector<std::string> titles = clippedGroupTitles(window);
  EXPECT_TRUE(titles.empty()) << what << ": " << window.objectName().toStdString() << " cuts the frame titles " << joined(titles);
  EXPECT_EQ(titleFault(window), "") << what << ": " << window.objectName().toStdString();
}

}  // namespace tests
