// The programs' control style: every group box draws its whole title, whatever the title, its
// alignment, a check box before it or a style sheet colouring it; the plain style, which sizes a
// title by its ink, cuts a title that opens with a full-width bracket, and the frame-title check
// of the window-fit checks finds it.
#include "ui/widgets/control_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <memory>

#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"

namespace ui {
namespace {

struct Title {
  const char* text;
  Qt::Alignment alignment;
  bool checkable;
  const char* sheet;  // the box's style sheet, or none
};

constexpr Title kTitles[] = {
    {"（高低）", Qt::AlignLeft, false, nullptr},
    {"（左端部）", Qt::AlignLeft, false, nullptr},
    {"画面色（要素）", Qt::AlignLeft, false, nullptr},
    {"（１）ＧＬ基準線　→　SL差", Qt::AlignLeft, false, nullptr},
    {"（３）地業設定", Qt::AlignLeft, true, nullptr},
    {"（高低）", Qt::AlignHCenter, false, nullptr},
    {"（高低）", Qt::AlignRight, false, nullptr},
    {"（ずれ寸法）", Qt::AlignLeft, false, "QGroupBox::title { background-color: #c0ffc0; }"},
    {"&Mark（記号）", Qt::AlignLeft, false, nullptr},
    {"Level", Qt::AlignLeft, false, nullptr},
};

// A window of one box a title, each box just wide enough for its title as its size hint asks.
std::unique_ptr<QWidget> titledBoxes(QStyle* style = nullptr) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName(QStringLiteral("titles"));
  auto* layout = new QVBoxLayout(window.get());
  int i = 0;
  for (const Title& t : kTitles) {
    auto* box = new QGroupBox(QString::fromUtf8(t.text), window.get());
    box->setObjectName(QStringLiteral("box%1").arg(++i));
    if (style) box->setStyle(style);
    box->setAlignment(t.alignment);
    box->setCheckable(t.checkable);
    if (t.sheet) box->setStyleSheet(QString::fromUtf8(t.sheet));
    (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("x"), box));
    layout->addWidget(box, 0, Qt::AlignLeft);
  }
  window->show();
  QApplication::processEvents();
  return window;
}

TEST(ControlStyle, IsTheApplicationsStyle) {
  EXPECT_NE(qobject_cast<ControlStyle*>(QApplication::style()), nullptr);
  installControlStyle();  // once only
  EXPECT_NE(qobject_cast<ControlStyle*>(QApplication::style()), nullptr);
  // Over the platform's own style.
  EXPECT_FALSE(qobject_cast<ControlStyle*>(QApplication::style())->baseStyle()->name().isEmpty());
}

TEST(ControlStyle, EveryGroupBoxDrawsItsWholeTitle) {
  const auto window = titledBoxes();
  EXPECT_EQ(::tests::clippedGroupTitles(*window), std::vector<std::string>{});
  tests::saveScreenshot(*window, "control_style_group_titles");
}

TEST(ControlStyle, ThePlainStyleCutsATitleAfterAFullWidthBracketAndTheCheckFindsIt) {
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
  const auto window = titledBoxes(plain.get());
  const std::vector<std::string> cut = ::tests::clippedGroupTitles(*window);
  tests::saveScreenshot(*window, "control_style_group_titles_plain");
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut.front().rfind("box1 \"（高低）\"", 0), 0u) << ::tests::joined(cut);
  for (const std::string& c : cut) EXPECT_EQ(c.find("Level"), std::string::npos) << c;
  window->close();
}

}  // namespace
}  // namespace ui
