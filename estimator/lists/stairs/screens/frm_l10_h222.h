#pragma once
// Frm_L10_H222 ("階段リスト（簡易モード）"): the stairs list as the simple mode shows it. The
// marks of the coding sheet Frm_L10, which stays loaded and hidden behind it, as a list; beside
// it the boxes of the chosen mark (mark, storeys, the flight's sizes, layers and bars, the
// landing's thickness, layers and bars), the picture of the focused part (from the workstation's
// GIF_KAIDAN folder) and the guidance of the focused box. A single layer greys the bottom bars of its slab, which keep their
// values. Every box left writes the mark back into its two sheet rows; only the sheet writes
// the table, when this screen closes it. Leaving a mark, the list commands but 行削除/行追加,
// and closing first run the simple check (unless switched off), whose questions only ask.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/common/simple_mark.h"

namespace estimator::lists::stairs::screens {

class Frm_L10;

// The picture of a key ("Toshi_SW": the through bars, a single flight over a double landing):
// the picture of the workstation's folder, or the stairs in section drawn with the part in red.
class StairPictureView : public QWidget {
  Q_OBJECT
 public:
  explicit StairPictureView(QWidget* parent = nullptr);
  // The drawn picture of the key.
  void show(const std::string& key, bool lShape);
  // The folder's picture of the key, fitted into the panel.
  void showPicture(const std::string& key, const QPixmap& picture);
  const std::string& key() const { return key_; }
  // The drawn picture of a key at the panel's size (made into the folder where it lacks it).
  static QImage drawn(const std::string& key);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string key_ = "Main_WW";
  bool lShape_ = false;
  QPixmap picture_;  // null: drawn
};

class Frm_L10_H222 : public common::screens::SimpleListFace {
  Q_OBJECT
 public:
  Frm_L10_H222(project::screens::ScreenContext& context, Frm_L10& sheet, std::optional<shell::guide::GuideSettings> guide,
               QWidget* parent = nullptr);
  ~Frm_L10_H222() override;

  void ListDisplay() override;
  void Get_Ssp() override;
  void SSP_PRN() override;
  void Sub2_Show() override;
  bool Kani_Check() override;

  const common::SimpleMark& mark() const { return mark_; }
  std::string picture() const;

 protected:
  const std::vector<common::MarkField>* markFields() const override;
  void seedGuideTexts() override;
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  bool passedOver(std::string_view control) const override;
  void enterPressed(std::string_view control, bool backward) override { enterToNeighbour(control, backward); }
  std::optional<char32_t> classKey(int keyClass, char32_t typed) const override;

 private:
  std::string pattern() const;
  // The picture of a group with the layers as they stand, and the bottom bars they leave out.
  void Pic_Show(const std::string& group);

  StairPictureView* picture_ = nullptr;
  std::string group_ = "Main";
  std::vector<QGroupBox*> headers_;
  QWidget* sectionInputs_ = nullptr;  // the panels of the section's and the bars' boxes
  QWidget* flightInputs_ = nullptr;
  QWidget* landingInputs_ = nullptr;
  std::vector<QWidget*> bottomCaptions_[3];  // 通し筋, 短辺, 長辺 下端
  common::SimpleMark mark_;
};

}  // namespace estimator::lists::stairs::screens
