#pragma once
// The editor's picture of the slab ("PicDsp"): nine panels in three rows and columns, the bars
// of a zone drawn as its set of lines (the short side's across a panel row, the long side's
// down a panel column) and the width-stop marks on them, all hidden until a cell lights them;
// beside it the two rows of five dots that show the top and bottom bar counts of a zone.
// Drawn from the editor's model (void_editor.h); no picture file is read.
#include <QColor>
#include <QWidget>
#include <array>
#include <vector>

#include "estimator/lists/void_slab/void_editor.h"

namespace estimator::lists::void_slab::screens {

inline const QColor kTopColour{0, 0, 255};        // blue
inline const QColor kBottomColour{255, 0, 255};   // magenta
inline const QColor kWidthStopColour{144, 238, 144};  // light green

class VoidPicture : public QWidget {
  Q_OBJECT
 public:
  explicit VoidPicture(QWidget* parent = nullptr);

  struct LitSet {
    int direction = 0;
    int zone = 0;
    QColor colour;
    bool marks = false;
  };
  // Picture_Clear: every line set and mark hidden (the count dots stay).
  void clearLit();
  // The lines of one zone, or of every zone of a direction, in a colour.
  void light(int direction, int zone, const QColor& colour, bool marks);
  void lightDirection(int direction, const QColor& colour);
  const std::vector<LitSet>& lit() const { return lit_; }

  // Honsu_Prn: the dots of the top and bottom counts; none for a cell outside the grid.
  void setCounts(std::array<bool, 5> top, std::array<bool, 5> bottom);
  const std::array<bool, 10>& dots() const { return dots_; }

  QSize sizeHint() const override { return {300, 260}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<LitSet> lit_;
  std::array<bool, 10> dots_{};
};

}  // namespace estimator::lists::void_slab::screens
