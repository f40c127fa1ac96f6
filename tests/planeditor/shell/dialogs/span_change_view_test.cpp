// The span change (44) as the plan view shows it: the grid line moved, with what lies beyond it,
// stands on the drawing while the user is asked to confirm the change (or told that an opening
// stands in the way), and each answer leaves what it should, on the drawing, in the grid and in
// the undo journal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "planeditor/model/grid/grid_member_link.h"
#include "planeditor/shell/dialogs/grid_registration.h"
#include "planeditor/views/drawing/view_control.h"
#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace planeditor::shell::dialogs {
namespace {

using namespace commands::grid::fixture;
using commands::Event;
using platform::cad::view::DrawingView;

// The slabs' check and the members' move answer as the case says.
struct SetMembers : mg::GridMemberLink {
  int moveBlnSlab(platform::cad::Document&, int, ElementNo, double) override { return slabs; }
  bool moveBlnSpart(platform::cad::Document&, int, double, const std::vector<int>&,
                    const std::vector<std::pair<int, int>>&) override {
    return membersMove;
  }
  int slabs = 0;
  bool membersMove = true;
};

struct SpanCase {
  const char* what;
  int slabs;           // what the slabs' check gives
  bool membersMove;    // whether the members follow
  bool answer;         // the answer to the question, when asked
  bool kept;           // the change stays
  const char* during;  // the message that stands while the moved grid is shown; empty: none
  const char* after;   // a message once the change was taken back; empty: none
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.what; }

constexpr const char* kQuestion = "ｽﾊﾟﾝ長個別変更 確認:ｽﾊﾟﾝ長変更を行います。宜しいですか？";
constexpr const char* kOpening = "ｽﾊﾟﾝ長個別変更 不正:ｽﾊﾟﾝ移動先に開口部材が存在します。移動出来ませんでした。";
constexpr const char* kFailed = "ｽﾊﾟﾝ長個別変更 不正:ｽﾊﾟﾝ長個別変更に失敗しました";

// Grid X 0, 6000, 12000 by Y 0, 5000 with an auxiliary line of constant y across X2, drawn by a
// real view; the span X1-X2 becomes 6500.
class SpanChangeViewTest : public GridCommandsTest, public ::testing::WithParamInterface<SpanCase> {
 protected:
  SpanChangeViewTest() {
    makeGrid({0, 6000, 12000}, {0, 5000});
    auxAlongX(4000);
    view.setDocument(&context.plan);
    view.resize(900, 600);
    view.setViewArea({-4000, -5000, 16000, 9000});
    // Shown, as in the window: a hidden widget takes its size again at each picture.
    view.show();
    QApplication::processEvents();
    registerGridDialogs(shown, &window, {});
    members = std::make_shared<SetMembers>();
    members->slabs = GetParam().slabs;
    members->membersMove = GetParam().membersMove;
    mg::planGrid(context).members = members;
    messages.answer = GetParam().answer;
  }
  ~SpanChangeViewTest() override { manager.cancelAll(); }
  // The picture on screen once the window has painted what is pending (as it does while a
  // message box waits for the user).
  QImage painted() {
    QApplication::processEvents();
    return view.sceneImage();
  }
  // Some pixel of the picture within two pixels of the drawing point is not the background.
  bool inked(const QImage& picture, Point at) const {
    const QPointF px = view.viewport().toPixel(at);
    const QRgb back = picture.pixel(2, 2);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QPoint p(static_cast<int>(px.x()) + dx, static_cast<int>(px.y()) + dy);
        if (picture.rect().contains(p) && picture.pixel(p) != back) return true;
      }
    return false;
  }
  // What the picture shows of X2 (old place 6000, new 6500) and of the auxiliary line's
  // lengthened end (past 7000 only once it was drawn 500 longer).
  struct Shows {
    bool oldLine, newLine, longerAux;
  };
  Shows shows(const QImage& picture) const {
    return {inked(picture, {6000, 2500}), inked(picture, {6500, 2500}), inked(picture, {7300, 4000})};
  }

  QWidget window;
  DrawingView view;
  views::drawing::ViewControl viewControl{view};
  ui::ScriptedDialogs scripted;
  std::shared_ptr<SetMembers> members;
  // Last, so it goes first: the commands that draw on the view are dropped before the view goes.
  commands::CommandContext shown{manager, context, viewControl, viewControl, messages};
};

TEST_P(SpanChangeViewTest, TheMovedGridStandsWhileAskedAndTheAnswerDecides) {
  const SpanCase& k = GetParam();
  const auto beforeElements = context.plan.elementMap();
  const auto beforeModel = ops().model();
  const Shows before = shows(painted());
  ASSERT_TRUE(before.oldLine && !before.newLine && !before.longerAux) << "the grid as made";

  // Each message as the view paints while it stands.
  std::vector<std::pair<std::string, Shows>> seen;
  messages.shown = [&] {
    const QImage picture = painted();
    seen.emplace_back(messages.texts.back(), shows(picture));
    if (messages.texts.back() == k.during)
      tests::saveScreenshot(view, QStringLiteral("span_change_while_told_") + QString::fromUtf8(k.what).replace(' ', '_'));
  };
  scripted.expectRun(QStringLiteral("frmBlEditSpan"), std::optional<double>(6500));
  manager.commandStart(44);
  manager.commandEvent(Event::click(1, 3000, 0 - 15 * ops().settings().scale, "0"));
  EXPECT_TRUE(scripted.verify()) << scripted.report();
  messages.shown = nullptr;

  std::vector<std::string> texts;
  for (const auto& [text, what] : seen) texts.push_back(text);
  std::vector<std::string> expected;
  for (const char* text : {k.during, k.after})
    if (*text) expected.push_back(text);
  ASSERT_EQ(texts, expected);
  if (*k.during) {
    EXPECT_FALSE(seen.front().second.oldLine) << "the line has left its old place on the picture";
    EXPECT_TRUE(seen.front().second.newLine) << "the moved line is on the picture while the message stands";
    EXPECT_TRUE(seen.front().second.longerAux) << "the line across it stands lengthened";
  }
  if (*k.after) {
    EXPECT_TRUE(seen.back().second.oldLine && !seen.back().second.newLine) << "taken back before the failure is told";
  }

  const Shows after = shows(painted());
  EXPECT_EQ(manager.depth(), 0) << "the command ended";
  EXPECT_FALSE(host.undo) << "a span change is not undone by the undo menu";
  if (k.kept) {
    EXPECT_EQ(ops().model().x[1].position, 6500);
    EXPECT_EQ(ops().model().x[2].position, 12500);
    EXPECT_TRUE(!after.oldLine && after.newLine && after.longerAux);
    EXPECT_TRUE(context.plan.changedSinceUndoPoint());
  } else {
    EXPECT_EQ(ops().model(), beforeModel);
    EXPECT_TRUE(context.plan.elementMap() == beforeElements) << "every element as before";
    EXPECT_TRUE(after.oldLine && !after.newLine && !after.longerAux) << "the picture as before";
    EXPECT_FALSE(context.plan.changedSinceUndoPoint()) << "nothing left in the journal";
    EXPECT_FALSE(context.plan.canUndo());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpanChangeViewTest,
    ::testing::Values(SpanCase{"confirmed", 0, true, true, true, kQuestion, ""},
                      SpanCase{"declined", 0, true, false, false, kQuestion, ""},
                      SpanCase{"an opening in the way", -1, true, true, false, kOpening, ""},
                      SpanCase{"the members cannot follow", 0, false, true, false, kQuestion, kFailed},
                      SpanCase{"the slabs cannot be checked", 1, true, true, false, "", kFailed}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace planeditor::shell::dialogs
