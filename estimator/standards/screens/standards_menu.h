#pragma once
// A standards menu of the project edition: its pages as buttons in two columns (odd numbers on
// the left) under "閉じる" in the top left corner. It is modeless and holds the element's screen
// lock from its opening until it closes.
//
// A button opens its page modeless in the project window; while the page is open the menu, the
// frame's "基準(&S)" menu and the element's tool button are disabled, and the page's closing
// enables them again and puts the focus back on its button. A page that cannot load shows why
// and leaves everything as it was.
//
// While its page is open the menu does not close by its own window either (its close box, its
// 閉じる): the lock stays taken for the page. The frame's closing closes the page first (its
// checks and write) and the menu only when the page has gone.
#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "estimator/project/screens/screen_context.h"
#include "estimator/standards/screens/standards_page.h"
#include "ui/frame/screen.h"

namespace estimator::standards::screens {

struct MenuButton {
  const char* name;     // "Command1"
  const char* caption;  // "鉄筋継手規則"
  // Makes the page for the host; empty while the program has no such page (its button is
  // disabled).
  std::function<StandardsPage*(PageHost)> page = {};
};

// The "閉じる" button of a standards window, alone in the top row of `layout`.
QPushButton* addCloseRow(QWidget* parent, QBoxLayout* layout, const QString& name);
// The menu's buttons in two columns, odd numbers on the left; a button without a page is
// disabled. A click calls `open` with the button's index.
QGridLayout* menuButtonGrid(QWidget* parent, const std::vector<MenuButton>& defs, std::vector<QPushButton*>& buttons,
                            const std::function<void(int)>& open);

class StandardsMenu : public ui::Screen {
  Q_OBJECT
 public:
  // toolButton: the element's button on the frame's second tool bar ("btnC0"); empty leaves the
  // tool bar alone while a page is open.
  StandardsMenu(const QString& formName, const QString& caption, std::vector<MenuButton> buttons,
                project::screens::ScreenContext& ctx, QString toolButton, QWidget* parent = nullptr);
  ~StandardsMenu() override;

  QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  QPushButton* closeButton() const { return close_; }
  // What a click on the button does; the page opened, nullptr when none did.
  StandardsPage* openPage(int index);

 protected:
  bool queryClose(CloseReason reason) override;

 private:
  void setFrameItems(bool enabled);

  std::vector<MenuButton> defs_;
  std::vector<QPushButton*> buttons_;
  QPushButton* close_ = nullptr;
  project::screens::ScreenContext& ctx_;
  QString toolButton_;
  QPointer<StandardsPage> page_;  // the page open from the menu
};

}  // namespace estimator::standards::screens
