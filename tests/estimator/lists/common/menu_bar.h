#pragma once
// The menu bar of a list screen: the frame's menus and items that the screen repeats without
// running them stand greyed, in the frame's order (ﾌｧｲﾙ, 編集, 概要, 基準, ﾘｽﾄ, 拾い, 計算, 印刷,
// ｵﾌﾟｼｮﾝ; the frame adds its window menu).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "ui/frame/screen.h"

namespace tests::lists {

// The bar's menus in order, a greyed one in brackets: "(ﾌｧｲﾙ(&F))".
inline QStringList menuBarTitles(const ui::Screen& s) {
  QStringList titles;
  for (QMenu* m : s.menus())
    titles << (m->menuAction()->isEnabled() ? m->title() : QStringLiteral("(%1)").arg(m->title()));
  return titles;
}

// The items of the menu whose title starts with `start`, a greyed one in brackets.
inline QStringList menuItems(const ui::Screen& s, const QString& start) {
  QStringList items;
  for (QMenu* m : s.menus())
    if (m->title().startsWith(start))
      for (QAction* a : m->actions())
        if (!a->isSeparator() && a->isVisible())
          items << (a->isEnabled() ? a->text() : QStringLiteral("(%1)").arg(a->text()));
  return items;
}

// simple: 概要 shows one "物件概要" (the simple-mode faces); ownEdit: the screen's 編集 is its own.
inline void expectGreyedFrameMenus(const ui::Screen& s, bool simple, bool ownEdit) {
  EXPECT_EQ(menuBarTitles(s), (QStringList{"(ﾌｧｲﾙ(&F))", ownEdit ? "編集(&E)" : "(編集(&E))", "概要(&G)", "基準(&S)",
                                           "ﾘｽﾄ(&L)", "拾い(&H)", "(計算(&K))", "(印刷(&P))", "ｵﾌﾟｼｮﾝ(&O)"}));
  for (QMenu* m : s.menus()) {
    if (!m->menuAction()->isEnabled()) {
      EXPECT_TRUE(m->actions().isEmpty()) << m->title().toStdString();
    }
  }
  const QStringList overview = simple ? QStringList{"(物件概要)", "階基準"}
                                      : QStringList{"(物件概要１)", "(物件概要２)", "(物件概要３)", "(物件概要４)",
                                                    "(物件概要５)", "(物件概要６)", "階基準"};
  EXPECT_EQ(menuItems(s, QStringLiteral("概要")), overview);
  const QStringList options = menuItems(s, QStringLiteral("ｵﾌﾟｼｮﾝ"));
  ASSERT_GE(options.size(), 6);
  EXPECT_EQ(options.mid(0, 6), (QStringList{"(RCﾄﾞｯｷﾝｸﾞ(&D)...)", "(仕上建具取込(&P)...)", "エラーリスト表示(&E)...",
                                            "単重ｱﾝﾏｯﾁ表示(&T)...", "編集者確認(&H)...", "ﾌｧｲﾙ情報(&A)..."}));
}

// A bar without them: only the menus the screen runs, 編集 its own.
inline void expectNoGreyedFrameMenus(const ui::Screen& s) {
  EXPECT_EQ(menuBarTitles(s), (QStringList{"編集(&E)", "概要(&G)", "基準(&S)", "ﾘｽﾄ(&L)", "拾い(&H)", "ｵﾌﾟｼｮﾝ(&O)"}));
  EXPECT_EQ(menuItems(s, QStringLiteral("概要")), QStringList{"階基準"});
  EXPECT_EQ(menuItems(s, QStringLiteral("ｵﾌﾟｼｮﾝ")).value(0), QStringLiteral("エラーリスト表示(&E)..."));
}

}  // namespace tests::lists
