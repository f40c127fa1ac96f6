#pragma once
// The pieces a simple-mode face is laid out of, so each face states its rows instead of
// building every label and panel by hand: titled blocks (whose titles the guide file's colour
// 01 paints), the SEQ panel, the guidance block, and rows of captioned boxes under column heads.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace estimator::lists::common::screens {

class FaceBlocks {
 public:
  explicit FaceBlocks(QWidget& owner) : owner_(owner) {}

  QLabel* label(const char* text) const;
  // A titled block; its title is one of headers().
  QGroupBox* block(const char* title);
  // The read-only SEQ panel "SSPnl_SEQ".
  QLabel* seqPanel() const;
  // The block "ｶﾞｲﾀﾞﾝｽ表示" holding the guidance panel "SSPnl_Guid_String", given back in `guide`.
  QGroupBox* guideBlock(QLabel*& guide, int minimumWidth = 200);
  const std::vector<QGroupBox*>& headers() const { return headers_; }

 private:
  QWidget& owner_;
  std::vector<QGroupBox*> headers_;
};

// Keeps `guide` as tall as the tallest of `texts` needs at its width (the guidance of every box
// of a face), so that entering a box with a longer guidance neither cuts it nor grows the face
// (which squeezed its picture or scrolled the window under the mouse).
void holdTallestGuidance(QLabel& guide, const QStringList& texts);

// Rows of boxes on a grid: column 0 a group caption, column 1 a sub caption, the boxes from
// column 2, under heads given as rows of their own.
class BoxRows {
 public:
  using MakeBox = std::function<QWidget*(std::string_view control)>;
  BoxRows(const FaceBlocks& blocks, QGridLayout* grid, MakeBox makeBox)
      : blocks_(blocks), grid_(grid), makeBox_(std::move(makeBox)) {}

  // Column heads over the boxes.
  void head(std::initializer_list<const char*> captions);
  // A row of boxes (a null control leaves its column empty); its two captions come back, for
  // a face that greys them with the boxes.
  std::vector<QWidget*> line(const char* group, const char* sub, std::initializer_list<const char*> controls);
  // A caption, one box and a note after it across the rest of the row.
  void single(const char* caption, const char* control, const char* note = "");
  QGridLayout* grid() const { return grid_; }
  int row() const { return row_; }

 private:
  const FaceBlocks& blocks_;
  QGridLayout* grid_;
  MakeBox makeBox_;
  int row_ = 0;
};

}  // namespace estimator::lists::common::screens
