#pragma once
// The hoop-type pickers: Frm_K2_S3 ("フープ筋"), Frm_K2_S3D ("ダイヤフープ筋") and Frm_K2_S3S
// ("スパイラルサブフープ筋"). Each shows its types as drawn pictures on buttons (the special types
// as captioned buttons) and "キャンセル"; a click on a type picks its letter and closes. The
// caller writes the letter where it wants it; "キャンセル" and the close box pick nothing.
// The master edition's pages open the master copies Frm_K2M_S3 and Frm_K2M_S3D, which have no
// caption of their own and leave the error list alone.
#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QPushButton>
#include <optional>
#include <vector>

#include "estimator/standards/hoop_types.h"

namespace estimator::standards::screens {

class HoopTypePicker : public QDialog {
  Q_OBJECT
 public:
  HoopTypePicker(HoopKind kind, const QString& formName, const QString& caption, QWidget* parent = nullptr,
                 bool masterCopy = false);
  ~HoopTypePicker() override;

  // The picked letter; none before a pick and after "キャンセル".
  std::optional<QChar> letter() const { return letter_; }
  // The type buttons by their index (Command1(i)).
  QPushButton* Command1(int index) const;
  QPushButton* Command2 = nullptr;  // キャンセル

 private:
  void pick(int index);

  HoopKind kind_;
  bool masterCopy_ = false;
  std::vector<std::pair<int, QPushButton*>> buttons_;
  std::optional<QChar> letter_;
};

class Frm_K2_S3 : public HoopTypePicker {
  Q_OBJECT
 public:
  explicit Frm_K2_S3(QWidget* parent = nullptr);
};
class Frm_K2_S3D : public HoopTypePicker {
  Q_OBJECT
 public:
  explicit Frm_K2_S3D(QWidget* parent = nullptr);
};
class Frm_K2M_S3 : public HoopTypePicker {
  Q_OBJECT
 public:
  explicit Frm_K2M_S3(QWidget* parent = nullptr);
};
class Frm_K2M_S3D : public HoopTypePicker {
  Q_OBJECT
 public:
  explicit Frm_K2M_S3D(QWidget* parent = nullptr);
};
class Frm_K2_S3S : public HoopTypePicker {
  Q_OBJECT
 public:
  explicit Frm_K2_S3S(QWidget* parent = nullptr);
};

// The drawn picture of a type (a hoop type on sixteen bars; a diamond or sub-hoop type inside
// a plain hoop), as the pickers and the simple-mode screen's picture buttons show it.
QIcon hoopTypePicture(HoopKind kind, char letter);

// Shows the picker of that kind modally (through the dialog service, so a test answers it by
// its form name with the letter) with the caller's caption when one is given; the letter
// picked, none when cancelled. The error list stays behind it while it is up. masterCopy: the
// master copy of the hoop or diamond picker.
// `background`, where valid, is the picker's window colour (the column list dialog shows it on white).
std::optional<QChar> pickHoopType(HoopKind kind, QWidget* parent, const QString& caption = {}, bool masterCopy = false,
                                  const QColor& background = {});

}  // namespace estimator::standards::screens
