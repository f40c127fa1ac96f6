#pragma once
// The beam screen's pictures: the page of four spans with their supports and dimension lines,
// the end type of the current span's ends and its anchor instruction.
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/takeoff/beam_figure/beam_line.h"

class QMouseEvent;
class QPaintEvent;

namespace estimator::takeoff::beam_figure::screens {

// The page of four spans: each slot the beam between its joints, the slab on the sides its
// junction names (両 both, ① above, ② below, 無 none), a footing beam drawn deeper, a vertical
// haunch (end type B) as the beam deepening towards its support, a horizontal one (C) as the
// beam's faces widening there, drawn dashed; at each joint the column and the footing its
// spans stand on and the slab the two spans' junctions leave there; under them the dimension
// lines of the span lengths, the column widths and the line's ends, each joint as wide as its
// kind's column (a girder's wider than a small beam's). pageSpans past the line's last span stay
// empty. The boxes of a slot stand over it.
class SpanPicture : public QWidget {
 public:
  struct PageSpan {
    std::string kind, join, leftEnd, rightEnd;
  };
  struct Joint {
    Support support;
    std::string slab;     // the junction drawn across the joint; empty: none
    bool width = false;   // the column-width line (a joint between two spans, or left of a later page)
    bool end = false;     // the end line (the line's left end, a span's right end)
  };
  explicit SpanPicture(QWidget* parent) : QWidget(parent) { setFixedSize(4 * kSlot, 202); }
  static constexpr int kSlot = 190;
  void set(std::vector<PageSpan> pageSpans, std::vector<Joint> joints, int current);
  const std::vector<PageSpan>& page() const { return page_; }
  const std::vector<Joint>& joints() const { return joints_; }
  // A click on a span's beam (its haunches with it) names its page column.
  std::function<void(int)> onSpanClicked;
  // A joint's left and right edge: the column of the kind of the span left of it (the first
  // span's at joint 0).
  std::pair<int, int> jointEdges(std::size_t j) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<PageSpan> page_;
  std::vector<Joint> joints_;
  int current_ = -1;

  void mousePressEvent(QMouseEvent* e) override;
};

// The end type of the current span's end, beside its list: the beam's end at its column, plain
// (blank, A), deepening (B) or widening (C) towards it, stepping down onto a footing (D, E), or
// free without a column (F, the cantilever); a code of no type shows none.
class EndTypePicture : public QWidget {
 public:
  EndTypePicture(QWidget* parent, bool left) : QWidget(parent), left_(left) { setFixedSize(56, 30); }
  void set(const std::string& code);
  int element() const { return isHidden() ? -1 : element_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool left_;
  int element_ = 0;
};

// The anchor instruction beside its list: the beam's end at its column with the top and bottom
// bars, the anchored ones bent into the column (1 top, 2 bottom, 3 both; 0 the calculation's
// choice, the bars drawn straight and dashed).
class AnchorPicture : public QWidget {
 public:
  explicit AnchorPicture(QWidget* parent);
  void set(int code);
  int code() const { return code_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int code_ = 0;
};

}  // namespace estimator::takeoff::beam_figure::screens
