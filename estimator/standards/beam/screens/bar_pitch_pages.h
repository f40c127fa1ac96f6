#pragma once
// The beam pages of a diameter and pitch per beam kind (一般梁, 基礎梁): 巾止筋基準値 (Frm_HRK_M9,
// master Frm_HRM_M9: the width-stop bars, pitch in mm) and 二段受筋基準値 (Frm_HRK_M10, master
// Frm_HRM_M10: the second-layer support bars, pitch in m stored as hundredths "000", and the
// second-layer count from which they are worked out).
#include <array>
#include <vector>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::beam::screens {

class WidthStopPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WidthStopPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::ComboBox*, 2> Combo1{};  // diameter
  std::array<ui::TextBox*, 2> Text1{};    // pitch, mm

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::vector<int> diameters_;
};

class SupportBarPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit SupportBarPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::ComboBox*, 2> Combo1{};  // diameter
  ui::TextBox* Text1 = nullptr;           // pitch, m, ordinary beams
  ui::TextBox* Text2 = nullptr;           // pitch, m, foundation beams
  ui::TextBox* Text3 = nullptr;           // second-layer count

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::vector<int> diameters_;
};

// A pitch in m as the support bars store it: hundredths, three digits ("1.5" → "150").
std::string hundredthsText(const std::string& metres);

}  // namespace estimator::standards::beam::screens
