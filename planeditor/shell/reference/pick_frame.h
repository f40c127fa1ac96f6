#pragma once
// The settings screens of the reference drawing's conversions share these: the selection frame
// "変更対象部材" / "選択条件" (line colour, line type, line width, source layer, each with its
// switch) and the dialog around it with "参照設定...", "確定" and "取消". A conversion's screen
// derives from PickSettingDialog, puts its own boxes into body() to the right of the frame, and
// may add to checkInput(); the command reads gnModeSet and the frame's form afterwards.
#include <QDialog>
#include <QGroupBox>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "planeditor/model/reference/ref_pick.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace planeditor::shell::reference {

class PickConditionFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit PickConditionFrame(QWidget* parent);

  // The lists and the chosen values of the form.
  void fill(const model::reference::PickFrameForm& form);
  // The values back into the form (its lists stay).
  void read(model::reference::PickFrameForm& form) const;
  // The message for a width that is no whole number; nullopt when the frame is sound.
  std::optional<std::string> check() const;

  std::int32_t color() const { return color_; }
  void setColor(std::int32_t color);

  QGroupBox* fraCondition = nullptr;  // "選択条件"
  std::array<QCheckBox*, 4> chkUse{};
  QPushButton* cmdSelColor = nullptr;
  QComboBox* cmbSelTyp = nullptr;
  QComboBox* cmbSelThk = nullptr;
  QComboBox* cmbSelLay = nullptr;

 private:
  void chooseColor();
  std::int32_t color_ = model::reference::kButtonFaceColor;
};

class PickSettingDialog : public QDialog {
  Q_OBJECT

 public:
  PickSettingDialog(const QString& objectName, const QString& title, QWidget* parent);

  // How the screen was left: 0 "参照設定...", 1 "確定", 2 "取消" or the close box.
  int gnModeSet = 2;

  PickConditionFrame* frame = nullptr;
  QPushButton* cmdRefSet = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  // The row beside the frame where a screen adds its own boxes.
  QHBoxLayout* body() const { return body_; }
  // The check of "確定"; a failing check has shown its message and the screen stays. The frame's
  // own check comes first.
  virtual bool checkInput() { return true; }
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void confirm();
  QHBoxLayout* body_ = nullptr;
};

// Shows the screen modally (through the dialog service, so tests may answer it by name) and
// gives its gnModeSet; the screen reads itself back into the form first.
int runPickScreen(const QString& name, const std::function<int()>& show);

}  // namespace planeditor::shell::reference
