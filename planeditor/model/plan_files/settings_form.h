#pragma once
// The values the settings dialogs edit (plan: "基準値設定（物件）", master: "基準値設定(マスタ)"),
// their checks as the user types, and the messages of a refused confirmation.
#include <array>
#include <optional>
#include <string>

#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::model::plan_files {

// The scale list of the dialog, index order: "1000/1" ... "1/1000".
const std::array<const char*, 23>& scaleTexts();

class SettingsForm {
 public:
  explicit SettingsForm(const PlanSettings& from);

  PlanSettings values;  // the dialog's copy

  // The edits of the boxes; each sets or clears its error switch as the dialog's boxes do.
  void editDimension(int i, const std::string& text);  // 0 はみ出し量, 1 寸法離れ値, 2 合計離れ量
  void editLevel(const std::string& text);
  void editStairSize(const std::string& text);
  void editPointSize(const std::string& text);

  // The messages of the error switches that are on, joined by an empty line; nullopt when the
  // values may be stored.
  std::optional<std::string> refusal() const;
  // The notice shown before storing a level above 0.
  bool levelIsPlus() const { return values.draw.fsLevel > 0; }
  // The values stored into the instance: the plan dialog keeps the instance's key assignment and
  // the sheet size is never changed.
  void storeInto(PlanSettings& target, bool master) const;

  // Texts the boxes show on loading.
  std::string dimensionText(int i) const;

 private:
  bool dimensionInvalid_ = false;
  bool levelInvalid_ = false;
  bool levelRange_ = false;
  bool stairInvalid_ = false;
};

}  // namespace planeditor::model::plan_files
