#pragma once
// "環境設定" (frmSoilSetCurEnv for the project copy, frmSoilSetSysEnv for the master copy): the
// earthwork colours: the parts' line colours, the root and skimming fills with their switches,
// and the eight depth colours with their switch. 確定 hands the working copy to the store hook;
// a message back (a failed save) is shown and the screen stays open.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "planeditor/model/plan_files/plan_settings.h"

class QCheckBox;
class QPushButton;

namespace planeditor::shell::earthwork {

class frmSoilSetEnv : public QDialog {
  Q_OBJECT
 public:
  using Store = std::function<std::optional<std::string>(const model::plan_files::DrawSetting&)>;
  frmSoilSetEnv(bool master, const model::plan_files::DrawSetting& shown, Store store, QWidget* parent = nullptr);

  const model::plan_files::DrawSetting& working() const { return working_; }
  // A colour button given its new colour (the colour dialog's answer), 0xRRGGBB.
  void setLineColour(int i, std::uint32_t rgb);
  void setFillColour(int i, std::uint32_t rgb);
  void setDepthColour(int i, std::uint32_t rgb);
  void confirm();

  std::array<QPushButton*, 9> cmdLine{};
  std::array<QPushButton*, 5> cmdFill{};
  std::array<QCheckBox*, 5> chkFill{};
  std::array<QPushButton*, 8> cmdDeep{};
  QCheckBox* chkDeepUse = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void paint(QPushButton* b, std::int32_t setting);
  void choose(QPushButton* b, const std::function<void(std::uint32_t)>& set, std::int32_t current);

  model::plan_files::DrawSetting working_;
  Store store_;
};

}  // namespace planeditor::shell::earthwork
