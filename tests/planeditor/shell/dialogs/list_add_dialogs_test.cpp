// The list-addition dialogs, the member tree's pop-up and the section-list reload command.
#include "planeditor/shell/dialogs/list_add_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "planeditor/commands/file/reload_command.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/section_reload.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/sections.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/links_in_a_set.h"
#include "tests/support/temp_dir.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::dialogs {
namespace {

namespace fs = std::filesystem;
namespace pf = model::plan_files;
using pf::AddDialog;

// The sample data set with its storeys "F", "1", "2", "3", the plan on storey "1".
class ListAdd : public ::testing::Test {
 protected:
  // The order matters: the files are written first, the plan layers are made before they are
  // looked up, and the storeys are set before the section lists are read. The process id and the
  // test name in the folder keep tests that run side by side apart.
  ListAdd() {
    root = fs::temp_directory_path() / ("list_add_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    tests::writePlanDataFixture(root / "B01");
    context.start = {(root / "sys").string(), (root / "B01").string(), "B01"};
    model::makePlanLayers(context.plan);
    model::start::StartData data;
    const char* names[][2] = {{"F", "1"}, {"1", "2"}, {"2", "3"}, {"3", "R"}};
    for (const auto& n : names) {
      // Each pair is a storey name and a floor name, and the mark layer goes by the floor name:
      // storey "1" looks up "2_mark層". A storey without such a layer gets number 0.
      const auto layer = context.plan.layerInfo(std::string(n[1]) + "_mark層");
      data.floors.push_back({n[0], n[1], layer ? layer->number : 0, 3500});
    }
    context.setStartData(data);
    EXPECT_TRUE(pf::reloadSectionLists(context));
    // An index into the storeys, not a name: 1 is the second entry, storey "1" with floor name
    // "2".
    context.curFlr = 1;
  }
  // What the grid and plan settings keep for this context is dropped while the context still
  // exists, since the members are destroyed only after this body.
  ~ListAdd() override {
    model::grid::forgetPlanGrid(context);
    pf::forgetPlanSettings(context);
    fs::remove_all(root);
  }
  // Read from disk at each call, so a test sees what the dialog wrote and not what the context
  // holds in memory.
  std::vector<std::string> sectionLines() {
    return platform::text::readCp932Lines(root / "B01" / fs::u8path(pf::kSectionListFile));
  }
  // A missing file counts as no lines, so a test that expects nothing written need not care
  // whether the file was ever made.
  std::vector<std::string> addedLines() {
    const fs::path p = root / "B01" / fs::u8path(pf::kAddedListFile);
    return fs::exists(p) ? platform::text::readCp932Lines(p) : std::vector<std::string>{};
  }
  // A failed ASSERT leaves only this helper and the test goes on after it. The box name in the
  // message tells which call it was.
  static void type(frmListAdd& d, const char* name, const char* text) {
    ASSERT_TRUE(d.box(QString::fromUtf8(name))) << name;
    d.box(QString::fromUtf8(name))->setText(QString::fromUtf8(text));
  }

  fs::path root;
  model::EditorContext context;
};

TEST_F(ListAdd, EachDialogCarriesItsCaptionAndBoxes) {
  struct Case {
    AddDialog d;
    const char* form;
    const char* caption;
    std::vector<const char*> boxes;
    std::vector<const char*> labels;
  };
  // Boxes and labels run in parallel: labels[i] is the text expected beside boxes[i], so an entry
  // added to one list needs its partner in the other.
  const Case cases[] = {
      {AddDialog::Foundation, "frmListFoundation", "独立基礎リスト追加", {"KIGOU", "X", "Y", "Z"}, {"記号　F", "短辺", "長辺", "高さ"}},
      {AddDialog::Pillar, "frmListPillar", "柱リスト追加", {"KIGOU", "X", "Y"}, {"記号　C", "Ｘ", "Ｙ"}},
      {AddDialog::Beam, "frmListBeam", "梁リスト追加", {"BUI", "KIGOU", "X", "Y"}, {"部位", "記号", "梁巾", "梁成"}},
      {AddDialog::Wall, "frmListWall", "壁リスト追加", {"KIGOU", "X"}, {"記号　W", "厚"}},
      {AddDialog::Floor, "frmListFloor", "床リスト追加", {"KIGOU", "X"}, {"記号　S", "厚"}},
      {AddDialog::BsFloor, "frmListBsFloor", "礎版リスト追加", {"KIGOU", "X"}, {"記号　FS", "厚"}},
      {AddDialog::WOpen, "frmListWOpen", "建具リスト追加", {"KIGOU", "X", "Y"}, {"建具記号", "Ｗ", "Ｈ"}},
  };
  for (const Case& c : cases) {
    frmListAdd d(context, c.d);
    EXPECT_EQ(d.objectName(), QString::fromUtf8(c.form));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
    int shown = 0;
    // All five names that occur in the table are asked for, and a dialog gives null for a box it
    // lacks. The wall dialog thus counts 2, and a box too many fails as well as one too few.
    for (const char* name : {"BUI", "KIGOU", "X", "Y", "Z"}) shown += d.box(QString::fromUtf8(name)) ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(c.boxes.size())) << c.form;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      QLineEdit* box = d.box(QString::fromUtf8(c.boxes[i]));
      ASSERT_TRUE(box) << c.form << " " << c.boxes[i];
      QLabel* label = nullptr;
      // The label is found through its buddy link and not by its position, so the test also holds
      // the dialog to tying each label to its box.
      for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy() == box) label = l;
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text(), QString::fromUtf8(c.labels[i])) << c.form;
    }
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    d.adjustSize();
    tests::saveScreenshot(d, QString::fromUtf8(c.form));
  }
}

TEST_F(ListAdd, AColumnAddedOnStoreyOneGoesIntoBothFilesAndTheLists) {
  frmListAdd d(context, AddDialog::Pillar);
  // The blanks around the mark are deliberate: the line expected below holds "C9" without them.
  type(d, "KIGOU", " C9 ");
  type(d, "X", "600");
  type(d, "Y", "700");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？"), ui::Icon::Question, ui::Buttons::OkCancel},
               ui::Answer::Ok);
  d.okButton()->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(d.added());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // A column line carries the storey name "1" twice, then the typed X and Y. The four zeros are
  // fields the dialog has no box for.
  const std::string line = "C\tC9\t1\t1\t600\t700\t0\t0\t0\t0";
  const auto lines = sectionLines();
  // After the first run of C lines (the fixture's lines 12 to 19), before the first G line.
  const auto at = std::find(lines.begin(), lines.end(), line);
  ASSERT_NE(at, lines.end());
  // rfind with position 0 can match only at the start of the line, so a result of 0 means that the
  // line begins with this text.
  EXPECT_EQ((at - 1)->rfind("C\t無\tF\t", 0), 0u);
  EXPECT_EQ((at + 1)->substr(0, 2), "G\t");
  EXPECT_EQ(addedLines(), std::vector<std::string>{line});
  // The editor's lists show it at once.
  const auto& columns = context.data.sections[model::start::kPlrList];
  EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [](const model::start::SectionEntry& e) { return e.mark == "C9"; }));

  // The same mark again on the storey is refused; nothing more is written.
  frmListAdd again(context, AddDialog::Pillar);
  // A second dialog with the same entries. Only the refusal is scripted and not the question, as a
  // mark already present is found before the user is asked to confirm.
  type(again, "KIGOU", "C9");
  type(again, "X", "600");
  type(again, "Y", "700");
  ui::ScriptedMessages refused;
  refused.expect({QString(), QString::fromUtf8(pf::kMarkExists), ui::Icon::Information});
  again.okButton()->click();
  EXPECT_TRUE(refused.verify()) << refused.report();
  EXPECT_FALSE(again.added());
  EXPECT_EQ(addedLines().size(), 1u);
}

// A mark added where the lists cannot be read again after it (another user's link in the set)
// is in both files, and the dialog says the lists were not read again and why: the user is
// never left with a mark the files hold and the lists do not show, untold.
TEST_F(ListAdd, AMarkAddedWhereTheListsCannotBeReadAgainSaysWhy) {
  tests::shareWithTheOffice(root / "B01");
  tests::TempDir scratch;
  const tests::PrivatePlaces places{scratch.path()};
  // The link is planted after the fixture has read the lists once without trouble, so it is the
  // reading that follows the addition that meets it.
  ASSERT_TRUE(tests::plantLink(tests::linkKinds()[0], root / "B01", "他.csv", places, ""));
  frmListAdd d(context, AddDialog::Pillar);
  type(d, "KIGOU", "C9");
  type(d, "X", "600");
  type(d, "Y", "700");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？"), ui::Icon::Question, ui::Buttons::OkCancel},
               ui::Answer::Ok);
  // This box comes after the lines were written. That is why added() is still true below and the
  // added-list file holds the new line although the reload was refused.
  boxes.expect({QString(),
                QStringLiteral("伏図データ「B01」はリロードできません。「他.csv」はファイルではなくリンクです。"
                               "リンクを取り除いてから、もう一度実行してください。"),
                ui::Icon::Exclamation});
  d.okButton()->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(d.added());
  EXPECT_EQ(addedLines(), std::vector<std::string>{"C\tC9\t1\t1\t600\t700\t0\t0\t0\t0"});
}

TEST_F(ListAdd, ChecksInTheirOrderAndCancelWritesNothing) {
  struct Case {
    AddDialog d;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
  };
  // Each case fails at one check, and some leave later boxes bad too, which fixes the order. With
  // "FG" and a blank mark the missing Y is not mentioned, because the mark is checked first. A
  // mark of one space counts as empty, "abc" is refused as a width, and "12abc" passes as X, so
  // the column case is told about Y.
  const Case cases[] = {
      {AddDialog::Beam, {{"BUI", "GX"}, {"KIGOU", "G5"}, {"X", "400"}, {"Y", "800"}}, "部位(FG FB G B)を入力してください。"},
      {AddDialog::Beam, {{"BUI", "FG"}, {"KIGOU", " "}, {"X", "400"}}, "記号を入力してください。"},
      {AddDialog::Beam, {{"BUI", "FG"}, {"KIGOU", "FG5"}, {"X", "abc"}}, "梁巾を入力してください。"},
      {AddDialog::Foundation, {{"KIGOU", "F5"}, {"X", "1000"}, {"Y", "1000"}}, "高さを入力してください。"},
      {AddDialog::Pillar, {{"KIGOU", "C5"}, {"X", "12abc"}}, "Ｙ寸法を入力してください。"},
      {AddDialog::Wall, {{"KIGOU", "W5"}}, "厚を入力してください。"},
      {AddDialog::WOpen, {{"KIGOU", "AW1"}, {"X", "900"}}, "Ｈ寸法を入力してください。"},
  };
  for (const Case& c : cases) {
    frmListAdd d(context, c.d);
    // Boxes a case does not list stay empty, which is how the missing sizes are made.
    for (const auto& [box, text] : c.typed) type(d, box, text);
    ui::ScriptedMessages boxes;
    // One message and no question: the first failed check ends the attempt, and the dialog can be
    // corrected.
    boxes.expect({QString(), QString::fromUtf8(c.message), ui::Icon::Exclamation});
    d.okButton()->click();
    EXPECT_TRUE(boxes.verify()) << c.message << "\n" << boxes.report();
    EXPECT_FALSE(d.added());
  }
  // Declining the question, or cancelling, writes nothing.
  frmListAdd d(context, AddDialog::Beam);
  type(d, "BUI", "FG");
  type(d, "KIGOU", "FG5");
  type(d, "X", "400");
  type(d, "Y", "800");
  tests::saveScreenshot(d, "frmListBeam_filled");
  ui::ScriptedMessages declined;
  // Only the text is given here, without icon and buttons; the first column test names those for
  // the same question.
  declined.expect({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？")}, ui::Answer::Cancel);
  d.okButton()->click();
  EXPECT_TRUE(declined.verify()) << declined.report();
  d.cancelButton()->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // No dialog of this test may have written a line, neither the refused cases above nor the
  // declined beam.
  EXPECT_TRUE(addedLines().empty());
}

TEST_F(ListAdd, ABeamTakesTheStoreysFloorNameAndItsClass) {
  frmListAdd d(context, AddDialog::Beam);
  type(d, "BUI", "FG");
  type(d, "KIGOU", "FG9");
  type(d, "X", "400");
  type(d, "Y", "800");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？")}, ui::Answer::Ok);
  d.okButton()->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Storey index 1 has the floor name "2", and a beam line carries that name once where a column
  // line has the storey name twice, so it is one field shorter. The class typed into BUI leads the
  // line in place of a fixed letter.
  EXPECT_EQ(addedLines(), std::vector<std::string>{"FG\tFG9\t2\t400\t800\t0\t0\t0\t0"});
}

TEST_F(ListAdd, TheTreePopUpOpensTheDialogAndTheTreeIsRebuiltWithItsNodeOpen) {
  QTreeWidget tree;
  // Clearing the tree deletes its items, so a QTreeWidgetItem pointer taken before a rebuild must
  // not be used after it. The test therefore asks for the current item again, and searches anew
  // for the wall node.
  auto rebuild = [&] {
    tree.clear();
    for (const auto& top : model::spartTree(context.data, context.curFlr)) {
      auto* node = new QTreeWidgetItem(&tree, {QString::fromStdString(top.text)});
      for (const auto& child : top.children) new QTreeWidgetItem(node, {QString::fromStdString(child.text)});
    }
  };
  rebuild();
  QTreeWidgetItem* columns = nullptr;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == QStringLiteral("柱")) columns = tree.topLevelItem(i);
  ASSERT_TRUE(columns);
  // The current node has to be found again by its text after the rebuild, since the item itself is
  // gone by then.
  tree.setCurrentItem(columns);
  {
    // The dialog answered as added: the tree is rebuilt and the column node opens again.
    ui::ScriptedDialogs dialogs;
    // The script answers the run by the dialog's object name, so the dialog is never filled in and
    // no mark is added. Only what follows a positive answer is tested.
    dialogs.expectRun(QStringLiteral("frmListPillar"), true);
    EXPECT_TRUE(runListAddition(context, &tree, QStringLiteral("柱"), rebuild, nullptr));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  ASSERT_TRUE(tree.currentItem());
  EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("柱"));
  EXPECT_TRUE(tree.currentItem()->isExpanded());
  {
    ui::ScriptedDialogs dialogs;
    // This kind has no addition dialog. The script is empty, and the call has to return false
    // without opening anything.
    EXPECT_FALSE(runListAddition(context, &tree, QStringLiteral("連続基礎"), rebuild, nullptr));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  // The pop-up offers itself on kind nodes only and tells the window the kind afterwards.
  std::vector<int> told;
  attachListAddition(context, &tree, rebuild, [&](int kind) { told.push_back(kind); }, nullptr);
  // An item has a usable rectangle only once the tree is shown and laid out, and the pop-up is
  // asked for at the centre of that rectangle.
  tree.resize(300, 600);
  tree.show();
  tree.collapseAll();
  QTreeWidgetItem* walls = nullptr;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == QStringLiteral("壁")) walls = tree.topLevelItem(i);
  ASSERT_TRUE(walls);
  const QPoint at = tree.visualItemRect(walls).center();
  {
    ui::ScriptedDialogs dialogs;
    // The pop-up itself runs through the script too, under its own name. Choosing its entry leads
    // to the wall dialog, so two runs are expected in this order.
    dialogs.expectRun(QStringLiteral("リスト追加"), true);
    dialogs.expectRun(QStringLiteral("frmListWall"), false);
    // The signal is emitted directly, which spares the test a simulated right click.
    emit tree.customContextMenuRequested(at);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  // The wall dialog was answered false, yet the window is told the kind all the same: 8 for walls.
  EXPECT_EQ(told, std::vector<int>{8});
  tests::saveScreenshot(tree, "tvSpart_list_addition");
}

// The reload command driven directly, the boxes and the tree hook recorded.
struct Boxes : commands::MessageBox {
  void inform(const std::string& t) override { shown.push_back(t); }
  // Title and text are joined with a bar, so one comparison covers both. Information and warning
  // are recorded alike, so the list cannot tell them apart.
  void informTitled(const std::string& title, const std::string& t) override { shown.push_back(title + "|" + t); }
  void warnTitled(const std::string& title, const std::string& t) override { shown.push_back(title + "|" + t); }
  std::vector<std::string> shown;
};
struct ListAddControl : ::tests::planeditor::QuietControl {
  ListAddControl() : QuietControl(50) {}
};

TEST_F(ListAdd, TheReloadCommandAsksThenUpdatesAndRebuildsTheTree) {
  Boxes boxes;
  ListAddControl control;
  int trees = 0;
  bool answer = false;
  commands::file::ReloadHooks hooks;
  // The hook captures answer by reference, so changing the variable later changes the reply
  // without setting the hooks again.
  hooks.askUpdate = [&] { return answer; };
  hooks.rebuildTree = [&] { ++trees; };
  // No: the lists are read again and the tree rebuilt, nothing else.
  EXPECT_TRUE(commands::file::runSectionReload(context, control, boxes, hooks));
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(control.redraws, 0);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"断面リストリロード 確認|断面リスト/階情報のリロードを終了しました"});
  // Yes, with storey "R" whose layers the plan lacks: the update fails, the tree stays.
  boxes.shown.clear();
  answer = true;
  // This storey is added after the plan layers were made and carries layer number 0. The redraw
  // counted below shows that the update had begun before it failed.
  context.data.floors.push_back({"4", "PH", 0, 3000});
  EXPECT_FALSE(commands::file::runSectionReload(context, control, boxes, hooks));
  // The counter is never reset, so 1 means that no rebuild came after the first run.
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(control.redraws, 1);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"断面リストリロード 不正|全図面更新に失敗しました。"});
  // A file that cannot be read: the message, the old lists kept.
  boxes.shown.clear();
  // auto takes a copy here; a reference would compare the lists with themselves at the end.
  const auto lists = context.data.sections;
  fs::remove(root / "B01" / fs::u8path(pf::kSectionListFile));
  // The answer is still yes, but the only message is about the reading: a failed read ends the
  // command before the update.
  EXPECT_FALSE(commands::file::runSectionReload(context, control, boxes, hooks));
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"断面リストリロード 不正|断面リスト/階情報のリロードに失敗しました"});
  EXPECT_EQ(context.data.sections, lists);
}

TEST_F(ListAdd, TheReloadQuestionHasNoAsItsDefault) {
  ui::ScriptedMessages boxes;
  boxes.expect({QString::fromUtf8(pf::kReloadAskTitle), QString::fromUtf8(pf::kReloadAsk2), ui::Icon::Question,
                ui::Buttons::YesNo},
               ui::Answer::No);
  ::tests::planeditor::RecordingHost h;
  commands::CommandManager manager(h, context.plan);
  Boxes shown;
  ListAddControl control;
  int trees = 0;
  commands::CommandContext commandContext(manager, context, control, control, shown);
  // This registers the reload command that is started below as number 90. The callback takes the
  // place of the window's tree rebuild.
  registerListCommands(commandContext, [&] { ++trees; });
  manager.commandStart(90);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // ASSERT rather than EXPECT, because the next line reads the first entry and must not run on an
  // empty list.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].defaultAnswer, ui::Answer::No);
  // Answering no skips only the drawing update; the tree is still rebuilt once.
  EXPECT_EQ(trees, 1);
}

}  // namespace
}  // namespace planeditor::shell::dialogs
