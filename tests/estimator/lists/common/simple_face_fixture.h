#pragma once
// A list's simple-mode face in a frame, in simple mode: the workstation's guide file in a
// folder of its own, the storeys its check accepts, the face opened as the program opens it
// over its hidden sheet, the sheet's cells read back, and a box typed into and left.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <optional>
#include <string>

#include "estimator/app/openers/frame_openers.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/shell/guide/guide_settings.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/support/refusals.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

// Base: the list's screen fixture (a ScreenFixture); Face and Sheet: the face's and the sheet's
// screen classes.
template <class Base, class Face, class Sheet>
class SimpleFaceFixture : public Base {
 protected:
  SimpleFaceFixture() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    this->ctx.simpleMode = [] { return true; };
  }

  // 階基準 holds these storeys, in order.
  void setStoreys(std::initializer_list<const char*> storeys) {
    this->project.exec("DELETE FROM 階基準");
    std::int64_t key = 0;
    for (const char* s : storeys)
      this->project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (?1, ?2, '  ')", {++key, std::string(s)});
  }
  void setCheck(const char* value) {
    guideFile.Guide_Write(estimator::shell::guide::kScreenSection, estimator::shell::guide::kSimpleCheckKey, value);
  }
  // Runs the opener; the face and its sheet as the frame holds them (the face activated).
  Face* openFace(const char* opener, const char* faceForm, const char* sheetForm) {
    this->openers.open(*estimator::app::openers::findOpener(opener), this->ctx);
    simple = qobject_cast<Face*>(this->frame.screens().find(QString::fromUtf8(faceForm)));
    sheet = qobject_cast<Sheet*>(this->frame.screens().find(QString::fromUtf8(sheetForm)));
    QApplication::setActiveWindow(&this->frame);
    if (simple) simple->activated();
    return simple;
  }
  // The sheet's cells first..last of the row, a blank cell a space.
  QString cells(int row, int first, int last) const {
    QString out;
    for (int c = first; c <= last; ++c) out += sheet->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : sheet->SS->text(row, c);
    return out;
  }
  // Types into a box and leaves it (the write-back of a box left); an empty text clears it. A
  // character the box refuses is said; no other box comes up.
  void typeInto(const char* control, const QString& text) {
    QLineEdit* e = simple->box(control);
    ASSERT_TRUE(e) << control;
    e->setFocus();
    e->selectAll();
    {
      // The typing only: what leaving the box shows is the test's to expect.
      ui::ScriptedMessages said;
      if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
      QTest::keyClicks(e, text);
      expectOnlyRefusalsOf(said, text);
    }
    simple->TSS->setFocus();
    QApplication::processEvents();
  }

  // A box typed into: the key of its guidance, the text typed, and the sheet's cells first..last
  // of `line` as written back when it is left.
  struct GuidedBox {
    const char* control;
    const char* guide;
    const char* typed;
    int line, first, last;
    const char* written;
  };
  // Enters each box (the guidance of its key in `section` shows), types into it and leaves it.
  void expectGuidedBoxWrites(const char* section, std::initializer_list<GuidedBox> boxes) {
    for (const GuidedBox& b : boxes) {
      SCOPED_TRACE(b.control);
      QLineEdit* e = simple->box(b.control);
      ASSERT_TRUE(e);
      e->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(simple->SSPnl_Guid_String->text(), QString::fromStdString(guideFile.Guide_Read(section, b.guide)));
      typeInto(b.control, QString::fromUtf8(b.typed));
      EXPECT_EQ(cells(b.line, b.first, b.last), QString::fromUtf8(b.written));
    }
  }
  // Every box the face declared is one of its controls, and its guidance has a text in `section`.
  void expectDeclaredBoxesGuided(const char* section) {
    for (const auto& b : simple->declaredBoxes()) {
      EXPECT_TRUE(simple->control(b.control)) << b.control;
      EXPECT_NE(guideFile.Guide_Read(section, b.guide), std::string(estimator::shell::guide::kGuideMissingText)) << b.control;
    }
  }

  // Of the take-off screens the face offers only Z9 雑 and Z9 雑２; the lists S3, S4, W3 and Z1
  // are greyed; ﾏﾆｭｱﾙ, shown or hidden, opens the screen's manual.
  void expectOnlyMiscTakeoffsOffered(bool manualShown) {
    const auto menu = [this](const QString& start) -> QMenu* {
      for (QMenu* m : simple->menus())
        if (m->title().startsWith(start)) return m;
      return nullptr;
    };
    QMenu* takeoffs = menu(QStringLiteral("拾い"));
    ASSERT_TRUE(takeoffs);
    QStringList offered, greyed;
    for (QAction* a : takeoffs->actions()) (a->isEnabled() ? offered : greyed) << a->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Z9 雑"), QStringLiteral("Z9 雑２")}));
    EXPECT_TRUE(greyed.contains(QStringLiteral("B9 基礎")));
    EXPECT_TRUE(greyed.contains(QStringLiteral("X9 階段")));
    EXPECT_TRUE(greyed.contains(QStringLiteral("R9 ﾊﾟﾗﾍﾟｯﾄ")));
    QMenu* lists = menu(QStringLiteral("ﾘｽﾄ"));
    ASSERT_TRUE(lists);
    for (QAction* a : lists->actions()) {
      if (!a->isVisible()) continue;  // V1 without the void-slab option
      const bool off = QStringList{"S3 床（汎用）", "S4 礎版ﾊﾝﾁ", "W3 地下壁", "Z1 雑資料"}.contains(a->text());
      EXPECT_EQ(a->isEnabled(), !off) << a->text().toStdString();
    }
    QMenu* options = menu(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    ASSERT_TRUE(options);
    this->commands.clear();
    for (QAction* a : takeoffs->actions())
      if (a->text() == QStringLiteral("Z9 雑２")) a->trigger();
    for (QAction* a : options->actions())
      if (a->text() == QStringLiteral("ﾏﾆｭｱﾙ")) {
        EXPECT_EQ(a->isVisible(), manualShown);
        a->trigger();
      }
    EXPECT_EQ(this->commands, (QStringList{QStringLiteral("Com_H10A_Click"), QStringLiteral("mnu_HELP")}));
    // The frame's other menus and items stand greyed, 概要 with one "物件概要".
    tests::lists::expectGreyedFrameMenus(*simple, /*simple=*/true, /*ownEdit=*/false);
  }

  // 配色05 as the guide file sets it for expectBoxPanelsColoured.
  void setBoxPanelColour() { guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色05", "&HC0FFFF"); }
  // Each panel is painted in that colour and holds its box.
  void expectBoxPanelsColoured(std::initializer_list<std::pair<const char*, const char*>> panelAndBox) {
    for (const auto& [name, box] : panelAndBox) {
      auto* panel = simple->template findChild<QWidget*>(QString::fromUtf8(name));
      ASSERT_TRUE(panel) << name;
      EXPECT_TRUE(panel->autoFillBackground()) << name;
      EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 192)) << name;
      EXPECT_TRUE(panel->isAncestorOf(simple->box(box))) << name << " " << box;
    }
  }

  QTemporaryDir dir;
  estimator::shell::guide::GuideSettings guideFile;
  Face* simple = nullptr;
  Sheet* sheet = nullptr;
};

// The workstation's picture folders of the simple faces, in a folder of the test's own while it
// lives: the faces ask for them by name (GIF_HASHIRA …).
class FacePictureFolders {
 public:
  FacePictureFolders() : root_(dir_.path().toStdString()) {
    estimator::lists::common::screens::SimpleListFace::pictureFolderHook() = [root = root_](std::string_view name) {
      return root / std::string(name);
    };
  }
  ~FacePictureFolders() { estimator::lists::common::screens::SimpleListFace::pictureFolderHook() = nullptr; }
  FacePictureFolders(const FacePictureFolders&) = delete;
  FacePictureFolders& operator=(const FacePictureFolders&) = delete;

  std::filesystem::path folder(const char* name) const { return root_ / name; }
  // The message a picture that cannot be shown gets.
  static ui::ExpectedMessage missing(const std::filesystem::path& file) {
    return {QString(), QString::fromStdString(file.string()) +
                           QStringLiteral(" ファイルが存在しないため図表示できません。正しくインストールしてください。"),
            ui::Icon::Critical};
  }

 private:
  QTemporaryDir dir_;
  std::filesystem::path root_;
};

}  // namespace tests
