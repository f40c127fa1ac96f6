#pragma once
// A table of a list's screens, each opened as the frame opens it (by the list's command, in
// simple mode or with the list's screen choice set to its overview) and its menu bar checked:
// whether it repeats the frame's menus and items it does not run, greyed, or leaves them out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <initializer_list>

#include "estimator/app/openers/frame_openers.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/support/screenshot.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"

namespace tests::lists {

enum class Bar {
  OwnMenusOnly,      // only the menus the screen runs, its own 編集 first
  GreyedBesideEdit,  // the frame's others greyed beside the screen's own 編集 (a sheet)
  GreyedEmptyEdit,   // the same with an empty greyed 編集 (an overview)
  GreyedSimple,      // as a simple-mode face: 編集 empty and greyed, one "物件概要"
};

struct ListScreenBar {
  const char* opener;  // the list's frame command
  bool simpleMode;
  int choiceKey;     // the screen choice set to 1 before opening (0: none)
  const char* form;  // the screen in front
  Bar bar;
};

// Base: the list's screen fixture (a ScreenFixture) with the list's screens registered.
template <class Base>
class ListScreenBarsFixture : public Base {
 protected:
  void expectBars(std::initializer_list<ListScreenBar> screens) {
    for (const ListScreenBar& c : screens) {
      SCOPED_TRACE(c.form);
      this->ctx.simpleMode = [simple = c.simpleMode] { return simple; };
      if (c.choiceKey != 0) estimator::shell::menus::Gamen_FlagSet(this->project, c.choiceKey, "1");
      this->openers.open(*estimator::app::openers::findOpener(c.opener), this->ctx);
      auto* s = qobject_cast<ui::Screen*>(this->frame.screens().find(QString::fromUtf8(c.form)));
      ASSERT_TRUE(s);
      QApplication::processEvents();
      switch (c.bar) {
        case Bar::OwnMenusOnly: expectNoGreyedFrameMenus(*s); break;
        case Bar::GreyedBesideEdit: expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true); break;
        case Bar::GreyedEmptyEdit: expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/false); break;
        case Bar::GreyedSimple: expectGreyedFrameMenus(*s, /*simple=*/true, /*ownEdit=*/false); break;
      }
      tests::saveScreenshot(this->frame, QStringLiteral("menu_bar_") + QString::fromUtf8(c.form));
      // Closing the screen in front closes the list with it.
      ASSERT_TRUE(s->requestClose());
      this->settle();
      EXPECT_EQ(this->frame.screens().count(), 0);
      if (c.choiceKey != 0) estimator::shell::menus::Gamen_FlagSet(this->project, c.choiceKey, "0");
    }
  }
};

}  // namespace tests::lists
