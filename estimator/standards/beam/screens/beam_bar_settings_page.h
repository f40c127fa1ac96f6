#pragma once
// "梁基準 鉄筋設定" (Frm_HRK_M3, master Frm_HRM_M3): the anchorage, joint and extra-length rules
// of the main bars of girders and beams, 22 fields in a top and a bottom row. Each field shows
// its first entry; a double-click or F1 opens its picker (two-end for the anchorages, one-end for
// the joints, deformed/round for the extra lengths, the centre-bar picker), whose choice replaces
// the entries. What is typed into a field is never read back: the close writes the entries.
#include <map>

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::beam::screens {

class BeamBarSettingsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit BeamBarSettingsPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  // Text1(0-9), Text2(10, 12, ... 24), Text3(26-29), by entry.
  ui::TextBox* field(int entry) const { return fields_.at(entry); }
  const BeamBarSettings& settings() const { return settings_; }
  void pick(int entry);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override { settings_.save(save); }

 private:
  void show(int entry);

  std::map<int, ui::TextBox*> fields_;
  BeamBarSettings settings_;
  bool summed_ = false;
};

}  // namespace estimator::standards::beam::screens
