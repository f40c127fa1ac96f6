#pragma once
// The project manager's menu items whose work belongs to areas above it (masters, exports,
// compressed save, exchange files), and the screens of those areas that the manager's own items
// open on their way (the plan data-set chooser, the master's build-out standards). The program's
// main puts each behind its item's control or its slot, so the manager includes none of them; an
// item with nothing behind it is shown, not offered. The manager's own commands come first: a
// registration never replaces one of them, and the items' rights still apply.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/db/connection.h"

namespace estimator::project::manager::screens {

class ManagerHost;

// What a registered command works with: the program's host, the manager's connection to
// ＲＣ基本情報 and the manager's window, the parent of the command's dialogs.
struct ManagerCommandContext {
  ManagerHost& host;
  platform::db::Connection& basicInfo;
  QWidget* parent = nullptr;
  // The project selected in the register (its file name, trailing blanks removed); "" when none.
  std::string selectedProject = {};
  // Re-reads the manager's project list (after a command that changed the register); none when
  // the command runs without the manager.
  std::function<void()> refreshList = {};
};

class ManagerCommands {
 public:
  using Command = std::function<void(ManagerCommandContext&)>;
  // A chooser over the context's parent in one of its modes: the chosen name, "" when none.
  using Chooser = std::function<std::string(ManagerCommandContext&, int mode)>;

  // By the item's control name ("mnu_bs"); a second registration of a control replaces the first.
  void add(const std::string& control, Command command) { commands_[control] = std::move(command); }
  const std::map<std::string, Command>& all() const { return commands_; }

  // Frm_CAD_In, the plan data-set chooser of the plan data items (複写, 名前変更, 削除): without
  // it those items are shown, not offered.
  void setDataSetChooser(Chooser chooser) { dataSetChooser_ = std::move(chooser); }
  const Chooser& dataSetChooser() const { return dataSetChooser_; }
  // Frm_CAD_List_Sub2 on the standard-values master, modal over the context's parent: the
  // "基準設定" of 計算条件設定初期値, not offered without it.
  void setMasterBuildoutStandards(Command command) { masterBuildoutStandards_ = std::move(command); }
  const Command& masterBuildoutStandards() const { return masterBuildoutStandards_; }
  // Form_鉄筋名称M on the names master, modal over the context's parent: the "名称設定" of
  // 計算条件設定初期値, not offered without it.
  void setMasterBarNames(Command command) { masterBarNames_ = std::move(command); }
  const Command& masterBarNames() const { return masterBarNames_; }
  // The input rules of the sheets' fields, by table and column, for the OCR input's end
  // message: "" when the value keeps its field's rule, else what the field takes in words.
  // Without it no field is looked at.
  using FieldRule = std::function<std::string(const std::string& table, const std::string& column, const std::string& value)>;
  void setFieldRule(FieldRule rule) { fieldRule_ = std::move(rule); }
  const FieldRule& fieldRule() const { return fieldRule_; }

 private:
  std::map<std::string, Command> commands_;
  Chooser dataSetChooser_;
  Command masterBuildoutStandards_;
  Command masterBarNames_;
  FieldRule fieldRule_;
};

}  // namespace estimator::project::manager::screens
