/*
 * Lets the user add one section mark to the section lists from the member tree. A right click on a
 * top-level node goes through listAddTarget, which turns the node's text into a dialog kind, and
 * runListAddition then shows frmListAdd with the boxes that kind needs. okClicked checks the
 * input, asks for confirmation and has pf::addSectionMark write the entry. Only a written entry
 * sets added_, and only then is the tree rebuilt and the node looked up again by its text. The
 * section-list reload command gets its hooks here too.
 */
#include "planeditor/shell/dialogs/list_add_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "planeditor/commands/file/reload_command.h"
#include "planeditor/model/plan_files/section_reload.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace planeditor::shell::dialogs {

using properties::screens::qt;

namespace pf = model::plan_files;
using pf::AddDialog;

namespace {

// One row of labels per dialog kind. A nullptr label means the box is not built: its pointer in
// frmListAdd stays null and boxText gives an empty string for it.
struct FormFields {
  const char* form;
  const char* bui;  // nullptr: no box
  const char* mark;
  const char* x;
  const char* y;
  const char* z;
};

// The enum value is the index into the table, so the rows must stand in the order of the AddDialog
// values, and a new value needs its row at the matching place.
const FormFields& formFields(AddDialog d) {
  static const FormFields forms[] = {
      {"frmListFoundation", nullptr, "記号　F", "短辺", "長辺", "高さ"},
      {"frmListPillar", nullptr, "記号　C", "Ｘ", "Ｙ", nullptr},
      {"frmListBeam", "部位", "記号", "梁巾", "梁成", nullptr},
      {"frmListWall", nullptr, "記号　W", "厚", nullptr, nullptr},
      {"frmListFloor", nullptr, "記号　S", "厚", nullptr, nullptr},
      {"frmListBsFloor", nullptr, "記号　FS", "厚", nullptr, nullptr},
      {"frmListWOpen", nullptr, "建具記号", "Ｗ", "Ｈ", nullptr},
  };
  return forms[static_cast<int>(d)];
}

// Accepts a null box, so input() need not know which boxes a kind has. The text is passed on
// untrimmed.
std::string boxText(const QLineEdit* box) { return box ? box->text().toStdString() : std::string(); }

}  // namespace

QString frmListAdd::formName(AddDialog kind) { return QString::fromUtf8(formFields(kind).form); }

frmListAdd::frmListAdd(model::EditorContext& context, AddDialog kind, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind) {
  const FormFields& fields = formFields(kind);
  setObjectName(QString::fromUtf8(fields.form));
  setWindowTitle(QString::fromUtf8(pf::addDialogSpec(kind).caption));
  // With CustomizeWindowHint only the parts named here are shown: a title, but no system menu or
  // close button. The user leaves by the two buttons or the keyboard.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  // Adds a label and its box as the next grid row. The row number moves on only when a box is
  // made, so a left-out box leaves no gap: a beam has BUI in row 0 and KIGOU in row 1, a wall has
  // KIGOU in row 0.
  auto add = [&](const char* label, const char* name) -> QLineEdit* {
    auto* text = new QLabel(QString::fromUtf8(label), this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    text->setBuddy(box);
    grid->addWidget(text, row, 0);
    grid->addWidget(box, row, 1);
    ++row;
    return box;
  };
  if (fields.bui) bui_ = add(fields.bui, "BUI");
  mark_ = add(fields.mark, "KIGOU");
  x_ = add(fields.x, "X");
  if (fields.y) y_ = add(fields.y, "Y");
  if (fields.z) z_ = add(fields.z, "Z");
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1(0)"));
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel_->setObjectName(QStringLiteral("Command1(1)"));
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // Leaving the mark box (and the beam's member box) trims what it holds.
  for (QLineEdit* box : {mark_, bui_})
    if (box) connect(box, &QLineEdit::editingFinished, this, [box] { box->setText(box->text().trimmed()); });
  // OK is not wired to accept(), because okClicked keeps the dialog open when the input is
  // refused.
  connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(260);
}

// Boxes the kind does not have are null and are skipped, so asking for "Z" on a wall gives
// nullptr, as an unknown name does.
QLineEdit* frmListAdd::box(const QString& name) const {
  for (QLineEdit* b : {mark_, x_, y_, z_, bui_})
    if (b && b->objectName() == name) return b;
  return nullptr;
}

pf::AddInput frmListAdd::input() const {
  pf::AddInput in;
  in.bui = boxText(bui_);
  // The mark is trimmed here as well, so the value checked and written does not depend on
  // editingFinished having run.
  in.mark = mark_->text().trimmed().toStdString();
  in.x = boxText(x_);
  in.y = boxText(y_);
  in.z = boxText(z_);
  return in;
}

// The checks run in a fixed order: the input itself, then a mark that already exists, then the
// user's confirmation. Each one that fails returns with the dialog still open and the boxes
// untouched.
void frmListAdd::okClicked() {
  const pf::AddInput in = input();
  if (const auto refusal = pf::checkAddInput(kind_, in)) {
    ui::messages().show({QString(), qt(*refusal), ui::Icon::Exclamation});
    return;
  }
  const std::string code = pf::addKindCode(kind_, in);
  // The search uses the kind code made from this input and the current storey, so it comes after
  // checkAddInput has accepted the fields.
  if (pf::markExists(context_.data, kind_, code, in.mark, context_.curFlr)) {
    ui::messages().show({QString(), qt(pf::kMarkExists), ui::Icon::Information});
    return;
  }
  if (ui::messages().show({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？"), ui::Icon::Question,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok)
    return;
  std::string notListed;
  switch (pf::addSectionMark(context_, kind_, in, &notListed)) {
    case pf::AddResult::Added:
      added_ = true;
      // In both files, but the lists shown are not read again: said, so the mark is not taken
      // for one that was never added.
      if (!notListed.empty()) ui::messages().show({QString(), qt(notListed), ui::Icon::Exclamation});
      break;
    // added_ stays false, so although the dialog is accepted, runListAddition reports no addition
    // and leaves the tree alone.
    case pf::AddResult::NoSectionFile: break;  // nothing to add to: the dialog closes as it is
    case pf::AddResult::BadEntry:
    case pf::AddResult::WriteFailed:
      // Both files are as they were; the user may change the mark or try again.
      ui::messages().show({QString(), QStringLiteral("断面リストへの追加に失敗しました"), ui::Icon::Exclamation});
      return;
  }
  accept();
}

// The whole text must match. "柱" and "SB柱" open the same dialog and differ only in the kind, 5 or
// 6, which the pop-up passes to afterDialog.
std::optional<ListAddTarget> listAddTarget(const QString& text) {
  static const std::pair<const char*, ListAddTarget> nodes[] = {
      {"独立基礎", {AddDialog::Foundation, 1}}, {"柱", {AddDialog::Pillar, 5}},   {"SB柱", {AddDialog::Pillar, 6}},
      {"壁", {AddDialog::Wall, 8}},             {"梁", {AddDialog::Beam, 7}},     {"床", {AddDialog::Floor, 4}},
      {"礎版", {AddDialog::BsFloor, 3}},        {"壁建具", {AddDialog::WOpen, 12}},
  };
  for (const auto& [name, target] : nodes)
    if (text == QString::fromUtf8(name)) return target;
  return std::nullopt;
}

bool runListAddition(model::EditorContext& context, QTreeWidget* tree, const QString& nodeText,
                     const std::function<void()>& rebuildTree, QWidget* owner) {
  const auto target = listAddTarget(nodeText);
  if (!target) return false;
  // The result is added() and not the code from exec(), because the dialog is also accepted when
  // there was no section file to write to.
  const bool added = ui::dialogs().run<bool>(frmListAdd::formName(target->dialog), [&] {
    frmListAdd dialog(context, target->dialog, owner);
    dialog.exec();
    return dialog.added();
  });
  if (!added) return false;
  // Rebuilding may replace the nodes, so the node to open is searched for afterwards by its text
  // among the top-level items.
  if (rebuildTree) rebuildTree();
  // The kind's node opens again, showing the mark just added.
  if (tree)
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == nodeText) {
        tree->topLevelItem(i)->setExpanded(true);
        tree->setCurrentItem(tree->topLevelItem(i));
      }
  return true;
}

// The tree is the connection's context object, so the handler goes away with it. The editor
// context is captured by reference and must outlive the tree.
void attachListAddition(model::EditorContext& context, QTreeWidget* tree, std::function<void()> rebuildTree,
                        std::function<void(int)> afterDialog, QWidget* owner) {
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree,
                   [&context, tree, rebuildTree, afterDialog, owner](const QPoint& at) {
                     QTreeWidgetItem* node = tree->itemAt(at);
                     if (!node) return;
                     tree->setCurrentItem(node);
                     // Only top-level nodes stand for a kind; a child whose text happens to match
                     // a kind name gets no menu.
                     if (node->parent()) return;
                     const auto target = listAddTarget(node->text(0));
                     if (!target) return;
                     // Closing the menu without a choice makes exec() return null, which does not
                     // equal the item, so the result is false.
                     const bool chosen = ui::dialogs().run<bool>(QStringLiteral("リスト追加"), [&] {
                       QMenu menu(tree);
                       QAction* item = menu.addAction(QStringLiteral("リスト追加(&A)..."));
                       return menu.exec(tree->viewport()->mapToGlobal(at)) == item;
                     });
                     if (!chosen) return;
                     // The text is copied first because the rebuild inside runListAddition may
                     // delete the node; node must not be used after that call.
                     const QString text = node->text(0);
                     runListAddition(context, tree, text, rebuildTree, owner);
                     // Runs after the dialog whether or not an entry was added.
                     if (afterDialog) afterDialog(target->kind);
                   });
}

void registerListCommands(commands::CommandContext& commandContext, std::function<void()> rebuildTree) {
  commands::file::ReloadHooks hooks;
  // Only an explicit Yes lets the update go on; No is the preselected answer.
  hooks.askUpdate = [] {
    return ui::messages().show({QString::fromUtf8(pf::kReloadAskTitle),
                                QString::fromUtf8(pf::kReloadAsk1) + QLatin1Char('\n') + QString::fromUtf8(pf::kReloadAsk2),
                                ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}) == ui::Answer::Yes;
  };
  hooks.rebuildTree = std::move(rebuildTree);
  hooks.progress = []() -> platform::progress::ProgressSink& { return ui::progress(); };
  // The command context shares ownership of the hooks, so they outlive this function.
  commandContext.reload = std::make_shared<const commands::file::ReloadHooks>(std::move(hooks));
  commands::file::registerReloadCommand(commandContext);
}

}  // namespace planeditor::shell::dialogs
