#pragma once
// Frm_BKCNV ("物件データ変換　ファイル名入力"): the output name of a project conversion between
// generations. The labels follow the conversion kind code (11 and 20 the project files of
// versions 1.1 and 2.0, 31, 35 and 40 the projects of versions 3.0, 3.5 and 4.0; 30, 34 and 44
// the exports to those versions; 22, the down-conversion to 2.2, keeps its labels but is offered
// by no command). The proposed name is the file name without spaces, cut to 40 bytes; the
// characters no file name may hold are discarded as typed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project::convert::screens {

class Frm_BKCNV : public QDialog {
  Q_OBJECT
 public:
  // again: a name the conversion did not take, offered in place of the proposal (the file
  // converted still shown above it).
  Frm_BKCNV(const QString& fileName, int kindCode, QWidget* parent = nullptr, const QString& again = {});

  // The accepted output name; "" when cancelled. Shown through the dialog service as "Frm_BKCNV".
  static QString DlgMain(const QString& fileName, int kindCode, QWidget* parent = nullptr, const QString& again = {});
  QString result() const { return result_; }

  QLineEdit* Text1 = nullptr;  // the file converted (read only)
  QLineEdit* Text2 = nullptr;  // the output name
  QPushButton* Close = nullptr;   // ＯＫ
  QPushButton* Insert = nullptr;  // ｷｬﾝｾﾙ
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ok();
  QString result_;
};

// The proposed output name: spaces of both widths removed, cut to its first 40 bytes.
QString proposedName(const QString& fileName);
// Whether a typed character is swallowed by the name box.
bool swallowedKey(QChar c);

}  // namespace estimator::project::convert::screens
