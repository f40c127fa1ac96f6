#pragma once
// The explanatory pictures of the foundation junction page, drawn as line drawings: a beam
// standing on a foundation with the bars of one row marked (縦補強①, 縦補強②, 横補強) or all.
#include <QWidget>

namespace estimator::standards::beam::screens {

class JunctionPicture : public QWidget {
  Q_OBJECT
 public:
  enum View { FirstVertical = 0, SecondVertical = 1, Horizontal = 2, All = 3 };
  explicit JunctionPicture(QWidget* parent = nullptr);
  View view() const { return view_; }
  void setView(View view);
  // The picture's name as it was known ("Hari_k14Tate1" …).
  QString pictureName() const;
  QSize sizeHint() const override { return {200, 162}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  View view_ = All;
};

}  // namespace estimator::standards::beam::screens
