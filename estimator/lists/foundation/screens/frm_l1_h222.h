#pragma once
// Frm_L1_H222 ("基礎リスト（簡易モード）"): the foundation list as the simple mode shows it. The
// marks of the coding sheet Frm_L1, which stays loaded and hidden behind it, as a list; beside
// it the boxes of the chosen mark a simple estimate needs, the drawn section with the focused
// size lit, the guidance of the focused box with its picture, and the shape buttons. The shape
// enables the boxes it uses (the others keep their values, greyed). Every box left writes the
// mark back into its two sheet rows; only the sheet writes the table, when this screen closes
// it. Leaving a mark, the list commands but 行削除/行追加, and closing first run the simple
// checks (unless switched off), whose questions only ask: Yes goes on, No stays.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <map>
#include <optional>
#include <string>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/foundation/simple_foundation.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"

class QGroupBox;

namespace estimator::lists::foundation::screens {

class Frm_L1;
class FoundationShapeView;
class GuidePictureView;

class Frm_L1_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L1_H222(project::screens::ScreenContext& context, Frm_L1& sheet, std::optional<shell::guide::GuideSettings> guide,
              QWidget* parent = nullptr);
  ~Frm_L1_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  void Keijou_Set();
  // The checks of the shown mark; true: go on (nothing found, Yes, or the checks are off).
  bool Kani_Check() override;

  const SimpleFoundation& mark() const { return mark_; }
  int shapeEntry() const;
  // The keys of the pictures shown now.
  std::string sectionPicture() const;
  std::string guidePicture() const;

  QCheckBox* SSCheck_Stirrup = nullptr;
  QLabel* SSPnl_Keijou = nullptr;
  QTabWidget* SSTab_Keijou = nullptr;
  QPushButton* SSCmd_Keijou(int i) const { return shapeButtons_.at(std::size_t(i)); }

 protected:
  const std::vector<common::MarkField>* markFields() const override;
  void seedGuideTexts() override;
  void chooseMark(int n) override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  QString tidyBox(std::string_view control, const QString& text) const override;
  bool passedOver(std::string_view control) const override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;

 private:
  void Guid_Disp(std::string_view control);
  void PRN_List();
  std::vector<DrawnPicture> drawnPictures() const;
  // The section's and the guide's pictures of the folder for the keys shown (nothing without a
  // folder: the drawings stand).
  void showFolderSection();
  void showFolderGuide();

  FoundationShapeView* section_ = nullptr;
  GuidePictureView* guidePicture_ = nullptr;
  std::vector<QGroupBox*> headers_;
  QWidget* sectionInputs_ = nullptr;  // the panels of the section's and the bars' boxes
  QWidget* barInputs_ = nullptr;
  std::map<std::string, std::vector<QWidget*>, std::less<>> labels_;  // captions greyed with their boxes
  std::vector<QPushButton*> shapeButtons_;
  SimpleFoundation mark_;
  std::string sectionKey_ = "0";
};

}  // namespace estimator::lists::foundation::screens
