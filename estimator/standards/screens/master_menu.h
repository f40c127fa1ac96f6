#pragma once
// A standards menu of the master edition: the title, "計算基準" with the list of master
// standards (計算基準名称 of the names master), and the element's pages as buttons in two
// columns under "閉じる". The menu and its pages are modal.
//
// The list is read when the menu loads; a names master that cannot be read or holds no standard
// says so and the menu does not open, since every page needs a chosen standard. A page edits the
// row of the standard chosen when its button was clicked (計算基準 = the entry's position, the
// per-diameter rows by its コード) through a connection to the per-element standards master
// that is its own for its life: opened before it loads, closed when it unloads, when its load
// fails and when it goes with the menu.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "estimator/standards/master_standards.h"
#include "estimator/standards/screens/standards_menu.h"
#include "ui/frame/screen.h"

namespace estimator::standards::screens {

// How the menu reaches the masters: each call opens a new connection.
struct MasterConnections {
  std::function<platform::db::Connection()> standards;  // the per-element standards master
  std::function<platform::db::Connection()> names;      // the names master
  std::function<platform::db::Connection()> basic = {};  // the basic information (計算情報)
};

class MasterStandardsMenu : public ui::Screen {
  Q_OBJECT
 public:
  MasterStandardsMenu(const QString& formName, const QString& caption, std::vector<MenuButton> buttons,
                      MasterConnections masters, QWidget* parent = nullptr);
  ~MasterStandardsMenu() override;

  QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  QPushButton* closeButton() const { return close_; }
  QComboBox* Combo1 = nullptr;
  const std::vector<MasterStandard>& standards() const { return standards_; }
  // The row the pages edit now.
  StandardsTarget chosen() const;
  // What a click on the button does; the page opened (modal), nullptr when none did.
  StandardsPage* openPage(int index);

 protected:
  bool onLoad() override;

 private:
  std::vector<MenuButton> defs_;
  std::vector<QPushButton*> buttons_;
  QPushButton* close_ = nullptr;
  MasterConnections masters_;
  std::vector<MasterStandard> standards_;
};

}  // namespace estimator::standards::screens
