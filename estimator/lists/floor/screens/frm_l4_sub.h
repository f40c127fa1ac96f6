#pragma once
// Frm_L4_Sub ("床一般リストサブ"; "床リスト（詳細）" over the simple-mode screen): one mark of the
// general floor list sheet in labelled controls beside its section picture. The slab kind opens
// its deck fields, the cantilever instruction switches the picture to its cantilever layout and
// offers 厚２ (written blank while it does not apply), the bar pattern draws the bars.
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/floor/floor_overview.h"

namespace estimator::lists::floor::screens {

class Frm_L4;

// The dialog's section picture: straight, footing, or either cantilever, with its bars and the
// slab-kind overlay.
class FloorSectionView : public QWidget {
  Q_OBJECT
 public:
  explicit FloorSectionView(QWidget* parent = nullptr);
  void show(CardPicture picture, SlabBars bars, CantileverBars cantilever, std::optional<int> overlay);
  // A picture shown in place of the drawing (the pictures of a face's folder); a null one shows
  // the drawing again.
  void showPicture(const QPixmap& picture);
  bool showsPicture() const { return !shown_.isNull(); }
  CardPicture picture() const { return picture_; }
  const SlabBars& bars() const { return bars_; }
  std::optional<int> overlay() const { return overlay_; }
  QSize sizeHint() const override { return {330, 100}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  CardPicture picture_ = CardPicture::Straight;
  SlabBars bars_;
  CantileverBars cantilever_;
  std::optional<int> overlay_;
  QPixmap shown_;
};

class Frm_L4_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L4_Sub(project::screens::ScreenContext& context, Frm_L4& sheet, QWidget* parent = nullptr);

  FloorSectionView* Picture1 = nullptr;

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;
  bool writeMark(std::vector<std::u32string>& lines) override;
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillOwnLists();
  void layOut();
  void slabKindRule();
  void sectionRule();

  bool reading_ = false;
};

}  // namespace estimator::lists::floor::screens
