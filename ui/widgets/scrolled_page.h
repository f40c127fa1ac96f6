#pragma once
// A page that scrolls where its window is smaller than the page: for the parts of a screen that
// may not fit a small screen, so that the buttons beside them stay in view.
class QScrollArea;
class QWidget;

namespace ui {

// A frameless scroll area holding `page`, which it widens to its own width and height.
QScrollArea* scrolledPage(QWidget* page, QWidget* parent = nullptr);

}  // namespace ui
