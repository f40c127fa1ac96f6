#pragma once
// Overview page 6: the general joint rule (bars up to a diameter take a joint every L1 metres,
// from the next diameter of the list upwards every L2 metres) and the deduction thresholds of
// 物件概要６, as the page shows them (texts), their closing checks and the save.
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/header/overview_page1.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

// The diameters the small-bar rule can choose (the project's set less its largest).
std::vector<int> jointDiameters(bool international);
// The diameter after `diameter` in the list: 51 after 41 (domestic), 57 after 51
// (international); 0 for a diameter outside the list.
int nextJointDiameter(int diameter, bool international);

struct Overview6Form {
  int smallDiameter = 0;          // 径小; 0 none chosen
  std::string smallInterval;      // 鉄筋小 as shown
  std::string largeInterval;      // 鉄筋大
  std::string concrete;           // 減分コンクリート２
  std::string formworkOpening;    // 減分型枠開口
  std::string formworkConnection; // 減分型枠接続
  std::string rebar;              // 減分鉄筋
};

// The text a box shows for a number: one decimal ("0.0"); a text that is no number stays.
std::string oneDecimal(const std::string& text);

// The row: a stored diameter outside the list chooses none; numbers one decimal, Null empty.
// No row: std::runtime_error (the page could store nothing).
Overview6Form readOverview6Form(platform::db::Connection& project, bool international);

// The first failed check; nothing when the page may be saved. A page with no diameter chosen is
// refused with "径を選択してください" on Combo1.
std::optional<FieldRefusal> checkOverview6(const Overview6Form& form);

// Writes the row from a checked form (径大 the successor of 径小); 減分コンクリート stays. One
// statement; throws when the project has no row, changing nothing.
void saveOverview6(platform::db::Connection& project, const Overview6Form& form, bool international);

}  // namespace estimator::project::header
