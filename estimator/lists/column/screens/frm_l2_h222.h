#pragma once
// Frm_L2_H222 ("柱リスト（簡易モード）"): the column list as the simple mode shows it. The marks
// of the coding sheet Frm_L2, which stays loaded and hidden behind it, as a list on the left;
// beside it the fields of the chosen mark a simple estimate needs, its drawn section, picture
// buttons for the hoop types and the column kind, and the guidance of the focused box. Every
// box left (and every picture chosen) writes the mark back into its two sheet rows; only the
// sheet writes the table, when this screen closes it. Leaving a mark, the list commands but
// 行削除/行追加, and closing first run the simple check (unless it is switched off), whose
// questions only ask: Yes goes on, No stays.
#include <functional>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>
#include <string>

#include "estimator/standards/section_picture.h"
#include "estimator/lists/column/simple_mark.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"

class QGroupBox;

namespace estimator::lists::column::screens {

class Frm_L2;
class SimpleSection;

class Frm_L2_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  // guide: the workstation's guide file; none: no guidance texts and the check switched off.
  Frm_L2_H222(project::screens::ScreenContext& context, Frm_L2& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L2_H222() override;

  void ListDisplay() override;
  // The mark of the sheet's active row into the boxes (and its snapshot).
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  const SimpleMark& mark() const { return mark_; }
  // The section as drawn now.
  const standards::SectionPicture& picture() const;
  int columnKindBadge() const { return badge_; }

  QCheckBox* SSCheck_Keijou = nullptr;
  QLabel* xCaption = nullptr;  // "X" or "直径"
  QLabel* yCaption = nullptr;  // "× Y"; for a round section "mm" and the Y greyed
  QLabel* yUnit = nullptr;     // the "mm" after Y, greyed for a round section
  QTabWidget* SSTab_HoopType = nullptr;
  // The picture buttons: the hoop letters (Cmd_hoopI 0-17), the diamond letters (Cmd_hoopD
  // 0-9), the column kinds (cmdPType 0-4).
  QPushButton* Cmd_hoopI(int i) const { return hoopButtons_.at(std::size_t(i)); }
  QPushButton* Cmd_hoopD(int i) const { return diamondButtons_.at(std::size_t(i)); }
  QPushButton* cmdPType(int i) const { return kindButtons_.at(std::size_t(i)); }

 protected:
  QWidget* fieldBox(std::string_view column, int line, int cell) const override;
  int markRow() const override;
  void seedGuideTexts() override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  QString tidyBox(std::string_view control, const QString& text) const override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;

 private:
  // The screen colours 配色01–08 of the guide file on the panels and buttons they name.
  void applyScreenColours();
  void applyRules();
  void redraw();
  void putType(std::string_view control, const QString& value);

  SimpleSection* section_ = nullptr;
  QGroupBox* listPanel_ = nullptr;
  QGroupBox* sectionPanel_ = nullptr;
  QWidget* sectionInputs_ = nullptr;
  QGroupBox* barsPanel_ = nullptr;
  QWidget* barInputs_ = nullptr;
  QGroupBox* guidancePanel_ = nullptr;
  std::vector<QPushButton*> hoopButtons_, diamondButtons_, kindButtons_;
  SimpleMark mark_;
  int badge_ = -1;
  bool jointHoop_ = false;
};

}  // namespace estimator::lists::column::screens
