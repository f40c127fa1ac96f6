#pragma once
// OCR_RDB_MNT "OCRｺﾝﾊﾞｰﾄ": a line of the OCR text whose kind is none of the thirty, shown under
// the four lines read before it, for the user to repair its kind (出力ＯＫ), leave it out
// (出力ｷｬﾝｾﾙ, or closing the window) or end the whole conversion (OCR入力終了, nothing kept).
// Only row 5's kind box takes input; the data shows in a fixed-pitch font so that it lines up
// with the columns of the coding sheet.
#include <QDialog>
#include <array>
#include <filesystem>
#include <string>

#include "estimator/project/imports/ocr/ocr_conversion.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace estimator::project::imports::ocr::screens {

class OCR_RDB_MNT : public QDialog {
  Q_OBJECT
 public:
  OCR_RDB_MNT(const std::u32string& line, const OcrHistory& history, QWidget* parent = nullptr);

  // 出力ＯＫ, 出力ｷｬﾝｾﾙ, OCR入力終了.
  void OK_Click();
  void CANCEL_Click();
  void OCR_CANCEL_Click();

  Correction choice() const { return choice_; }
  // The line as it stands after 出力ＯＫ (80 characters).
  const std::u32string& line() const { return line_; }

  // Shows the screen modally on the current line and gives the choice.
  static Correction correct(std::u32string& line, const OcrHistory& history, QWidget* parent = nullptr);

  std::array<QLineEdit*, 5> kindBox;  // OCR1A .. OCR5A
  std::array<QLineEdit*, 5> dataBox;  // OCR1B .. OCR5B
  QWidget* BACK;
  QLabel* notice;
  QPushButton *OK, *CANCEL, *OCR_CANCEL;

 private:
  void selectKind();
  std::u32string line_;
  Correction choice_ = Correction::Skip;
};

// OCR_Convert of a new project: the progress window ("テキストデータ変換", no 中止), the correction
// screen for a line of unlisted kind, the run in one transaction; a failure is shown (the empty
// project then opens). With `fieldRule` (OcrHooks::fieldRule), a run that stored fields breaking
// their input rule ends with a message naming them (faultText).
OcrOutcome OCR_Convert(platform::db::Connection& project, const std::filesystem::path& file, QWidget* owner = nullptr,
                       decltype(OcrHooks::fieldRule) fieldRule = {});

// The end message of a run that stored such fields: one line each, by the file's line, kind,
// field, value and what the field takes; the first 20, then how many more.
std::string faultText(const std::vector<OcrFieldFault>& faults);

}  // namespace estimator::project::imports::ocr::screens
