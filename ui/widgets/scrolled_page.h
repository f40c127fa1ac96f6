#pragma once
// A page that scrolls where its window is smaller than the page: for the parts of a screen that
// may not fit a small screen, so that the buttons beside them stay in view.
class QScrollArea;
class QWidget;

namespace ui {

// How large the scroll area asks to be: the scroll area's usual modest size, or the whole page
// (a window then opens showing all of it, and scrolls only where the screen makes it smaller).
enum class PageHint { Modest, WholePage };

// A frameless scroll area holding `page`, which it widens to its own width and height.
QScrollArea* scrolledPage(QWidget* page, QWidget* parent = nullptr, PageHint hint = PageHint::Modest);

}  // namespace ui
