#pragma once
// Frm_L3_H222 ("梁リスト（簡易モード）"): the beam list as the simple mode shows it. The marks of
// the coding sheet Frm_L3, which stays loaded and hidden behind it, as a list on the left; beside
// it the boxes of the chosen mark a simple estimate needs around the three zones' sections, the
// stirrup-form and beam-type buttons, the totals with haunches (the haunch dialog on them) and
// the guidance of the focused box. Every box left writes the mark back into its sheet rows;
// leaving a mark, cut/copy/insert and closing first run the simple check (unless it is off).
// Closing closes the sheet, which saves and gives lock 16 back. The list, its commands, the
// check before leaving a mark and the typed-key filter are SimpleListFace's.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <optional>
#include <string>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_section.h"
#include "estimator/lists/beam/beam_simple.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::beam::screens {

class Frm_L3;
class SimpleSections;

class Frm_L3_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L3_H222(project::screens::ScreenContext& context, Frm_L3& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  const SectionBars& bars() const { return bars_; }
  int webBars() const { return webBars_; }
  // The stirrups the three pictures draw, and whether each shows its inner hoop's line.
  std::array<StirrupPicture, 3> stirrups() const;
  std::array<bool, 3> innerHoops() const;

  QLineEdit* imTxt_Danmen_Lbl[4] = {};
  QTabWidget* SSTab_StirrupKeishiki = nullptr;
  QPushButton* SSCmd_Keishiki[7] = {};
  QPushButton* cmdBType[5] = {};

 protected:
  QWidget* fieldBox(std::string_view column, int line, int cell) const override;
  int markRow() const override;
  void seedGuideTexts() override;
  void chooseMark(int n) override;
  void beforeListCommand() override { SSP_PRN(); }
  // Enter is the list's own; Shift+Enter goes on to 閉じる.
  ui::KeyResult listEnter(bool backward) override {
    return backward ? SimpleListFace::listEnter(true) : ui::KeyResult::Pass;
  }
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  QString tidyBox(std::string_view control, const QString& text) const override;
  void afterBoxLeft(std::string_view control) override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;
  bool onLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The screen colours 配色01-08 of the guide file; a missing or unreadable one keeps the own.
  void applyScreenColours();
  void refresh();
  void totals();
  void openHaunch(int from);
  void putBox(const std::string& name, const QString& value);

  SimpleSections* sections_ = nullptr;
  QGroupBox* listPanel_ = nullptr;
  QGroupBox* sectionPanel_ = nullptr;
  QGroupBox* barsPanel_ = nullptr;
  QGroupBox* guidancePanel_ = nullptr;
  QWidget* sectionInputs_ = nullptr;
  QWidget* barInputs_ = nullptr;
  std::string snapshot_[2];
  std::string oneSide_;
  BeamStandardDefaults standards_;
  SectionBars bars_;
  int webBars_ = 0;
  int stirrupZone_ = 1;
};

}  // namespace estimator::lists::beam::screens
