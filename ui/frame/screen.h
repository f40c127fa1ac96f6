#pragma once
// The base of every screen of the programs: a widget with a form name and a life cycle.
//
// States: created -> load() -> loaded (onLoad ran; loadFailed() tells whether it failed) ->
// display() shows it -> hide() keeps it loaded -> requestClose(reason): queryClose(reason)
// may refuse; else onUnload(), `unloaded` is emitted and the screen is deleted. Before queryClose
// (of a screen that can save, but for the end of the session) every open cell editor is
// committed, an unfinished entry (unfinished_entry.h) is asked about (No keeps the screen), and
// the control holding the focus is left as a button taking the focus would leave it, so its leave
// check hands what was typed on; a check that gives the control its focus back keeps the screen
// open.
// A screen whose load failed must not save what it shows: canSave() is false.
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/frame/unfinished_entry.h"

class QMenu;

namespace ui {

class Screen : public QWidget {
  Q_OBJECT
 public:
  // Why a screen is asked to close.
  enum class CloseReason {
    User,     // its close box
    Code,     // its own command or another routine
    Frame,    // the frame is closing
    Session,  // the desktop session ends
  };

  explicit Screen(const QString& formName, QWidget* parent = nullptr);
  ~Screen() override;

  QString formName() const { return formName_; }

  // Runs onLoad once; false (and loadFailed()) when it failed.
  bool load();
  bool isLoaded() const { return loaded_; }
  bool loadFailed() const { return loadFailed_; }
  bool canSave() const { return loaded_ && !loadFailed_; }

  // Loads if needed, shows and activates the screen (inside its frame window when it has one).
  void display();
  // Hides the screen; it stays loaded (and registered).
  void hideKeepLoaded();

  // Asks the screen to close; false when queryClose refused. On success the screen is deleted
  // later (with its frame window).
  bool requestClose(CloseReason reason = CloseReason::Code);

  // The menus this screen puts on the frame's menu bar while it is active (empty: the frame's
  // own). The screen keeps them; their actions with shortcuts should be added to the screen
  // too (addScreenAction) so the shortcuts act only while the focus is inside it.
  const QList<QMenu*>& menus() const { return menus_; }
  // A new menu at the end, or before the screen's menu `before`.
  QMenu* addMenu(const QString& title, QMenu* before = nullptr);
  // Makes `action`'s shortcut act while the focus is anywhere inside this screen.
  void addScreenAction(QAction* action);

  // Whether the frame's window menu offers "ｱｲｺﾝの整列(&A)" while this screen is active (the
  // screens whose menus list it).
  void setOffersIconArrangement(bool on) { offersIconArrangement_ = on; }
  bool offersIconArrangement() const { return offersIconArrangement_; }

  // The frame calls this when the screen's window becomes the active one; display() when the
  // screen is a dialog of its own.
  void activated();
  // The window that holds the screen: its frame child window, or the screen itself.
  QWidget* hostWindow();

 signals:
  void unloaded(ui::Screen* screen);
  void loadedChanged();

 protected:
  virtual bool onLoad() { return true; }
  virtual bool queryClose(CloseReason) { return true; }
  virtual void onUnload() {}
  virtual void onActivate() {}
  // The entry closing asks about; by default the first of findUnfinishedEntry(hostWindow()).
  virtual std::optional<UnfinishedEntry> unfinishedEntry();
  void setLoadFailed(bool failed) { loadFailed_ = failed; }
  // True while closing leaves the control holding the focus: a check that asks there goes on to
  // the close after the answer, and gives the focus back only to refuse what was typed.
  bool leavingToClose() const { return leavingToClose_; }

  void closeEvent(QCloseEvent* event) override;

 private:
  QString formName_;
  QList<QMenu*> menus_;
  bool offersIconArrangement_ = false;
  bool loaded_ = false;
  bool loadFailed_ = false;
  bool closing_ = false;
  bool closeAccepted_ = false;
  bool leavingToClose_ = false;
  CloseReason pendingReason_ = CloseReason::User;
};

}  // namespace ui
