#pragma once
// The explanatory pictures of the property screens: sketches of what the controls beside them
// mean, drawn with the painter (never to scale).
#include <QIcon>
#include <QWidget>

namespace planeditor::properties::screens {

// The "ずれ寸法" picture: a line member on its base line, ずれ① and ずれ② measured from the
// chosen face to the line at the two ends (an oblique offset when they differ).
class OffsetPicture : public QWidget {
 public:
  explicit OffsetPicture(QWidget* parent = nullptr);
  // 0 the upper (right) face, 1 the lower (left) face; anything else (a mixed area) neither.
  void setFace(int face);
  int face() const { return face_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int face_ = 0;
};

// A continuous footing's end types: Ｌ字, Ｔ字 and ＋字 meet another member (its mark, 接続記号);
// 片持 runs on past the last support (its length, 接続寸法).
class FootingEndPicture : public QWidget {
 public:
  explicit FootingEndPicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The stairs' two: a landing slab with its 長辺長さ and 短辺長さ, a flight with its 水平長さ, 高さ
// and 巾.
class StairsPicture : public QWidget {
 public:
  enum class Kind { Landing, Flight };
  StairsPicture(Kind kind, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
};

// Where a floor copy sets a member against the storey's own: each of dx, dy -1, 0 or 1 (screen
// axes, y down), as a smaller section pushed to that side of a larger one.
struct CopyPlace {
  int dx = 0, dy = 0;
  friend bool operator==(const CopyPlace&, const CopyPlace&) = default;
};
// The column's nine options: 0 centre, 1 left, 2 right, 3 top, 4 bottom, 5 top-left,
// 6 bottom-left, 7 top-right, 8 bottom-right.
CopyPlace columnCopyPlace(int option);
// A line member's three: 0 centre, 1 the lower (left) face, 2 the upper (right) face.
CopyPlace lineCopyPlace(int option);
// The picture of a place: a square in a square for a column, a band in a band for a line member.
QPixmap copyPlacePixmap(CopyPlace place, bool lineMember);
inline QIcon copyPlaceIcon(CopyPlace place, bool lineMember) { return QIcon(copyPlacePixmap(place, lineMember)); }

}  // namespace planeditor::properties::screens
