#pragma once
// The main window of a program: a multiple-document frame holding the screens as child windows.
//
//  - the window menu "ｳｨﾝﾄﾞｳ(&W)": "上下に並べて表示(&O)" (one above the other), "左右に並べて表示(&V)"
//    (side by side), "重ねて表示(&C)" (cascade), "ｱｲｺﾝの整列(&A)" (the minimised windows; only while
//    the active screen offers it, Screen::setOffersIconArrangement), then the open child windows,
//    rebuilt each time the menu opens, the active one ticked;
//  - the active child's own menus (Screen::menus()) take the place of the frame's on the menu
//    bar, with the window menu kept last; the frame's menus come back when no child with menus
//    is active, and the bar is rebuilt whenever a screen closes;
//  - a registry of loaded screens and one of named actions;
//  - closing asks closeGuard() first (the programs refuse while screens are open).
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "ui/frame/action_registry.h"
#include "ui/frame/screen_registry.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace ui {

class Screen;

class MdiFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit MdiFrame(QWidget* parent = nullptr);
  ~MdiFrame() override;

  QMdiArea* area() const { return area_; }
  ScreenRegistry& screens() { return screens_; }
  ActionRegistry& actions() { return actions_; }

  // The frame's own menus, in order; the window menu is appended after them.
  QMenu* addFrameMenu(const QString& title, const QString& name = QString());
  QMenu* windowMenu() const { return windowMenu_; }

  // Puts `screen` into a child window, registers it under its form name and loads it; the
  // child window is deleted with the screen. Returns the child window.
  QMdiSubWindow* addScreen(Screen* screen);
  // Registers a free-floating screen or dialog (not a child window) as loaded.
  void addFloating(const QString& formName, QWidget* widget);

  Screen* activeScreen() const;

  // Arrangements of the window menu; also callable by code.
  void tileAbove();   // one above the other, each the full width
  void tileBeside();  // side by side, each the full height
  void cascade();
  // The minimised windows in a row along the bottom of the work area, left to right in the order
  // they were opened, a new row above when one is full.
  void arrangeIcons();

  // Asked before the frame closes; false keeps it open (the guard shows its own message).
  void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
  // The usual guard: refuse with `text` (exclamation, "確認") while any screen is loaded.
  void refuseCloseWhileScreensOpen(const QString& text);

 signals:
  void screenActivated(ui::Screen* screen);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void rebuildWindowMenu();
  void showMenusOf(Screen* screen);
  void subWindowActivated(QMdiSubWindow* window);
  QList<QMdiSubWindow*> arrangeable() const;

  QMdiArea* area_;
  QMenu* windowMenu_;
  QList<QMenu*> frameMenus_;
  ScreenRegistry screens_;
  ActionRegistry actions_;
  std::function<bool()> closeGuard_;
  QList<QAction*> windowListActions_;
  QPointer<QMdiSubWindow> lastActive_;
};

}  // namespace ui
