#pragma once
// "区分基本設定" (frmKubunSetting): the storeys (vasFloorInf: 階, 階高, 配置, ｺﾋﾟｰ元, ｺﾋﾟｰ先), one
// storey's grid in the window's own drawing with a label on every category point, the
// category-ID selection started by 区分設定 and driven by the drawing's clicks, the copy between
// storeys, and 確定 (the plan's table replaced) or 取消 (the copy dropped).
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/kubun/kubun_setting.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform::cad::view {
class DrawingView;
}
namespace planeditor::views::drawing {
class ViewControl;
}

namespace planeditor::shell::kubun {

class frmKubunSetting : public QDialog {
  Q_OBJECT
 public:
  // planView: the plan's view area the storey drawing is built from (none: the window's own);
  // the window opens on the whole drawing.
  frmKubunSetting(model::EditorContext& editor, commands::MessageBox& messages,
                  std::function<commands::kubun::KubunIdAnswer(const std::string&)> askKubunId,
                  std::optional<platform::cad::Rect> planView = std::nullopt, QWidget* parent = nullptr);
  ~frmKubunSetting() override;

  commands::kubun::KubunSession& session() { return session_; }
  // The storey of a row (the highest storey on top) and back.
  int floorOfRow(int row) const;
  int rowOfFloor(int floor) const;
  void selectRow(int row);
  void copyData();
  void startSelection();
  // A click of the drawing (1 left, 2 right) passed to the running selection.
  void drawingClick(int button, double x, double y);
  // Enter, Esc and the view keys of the drawing.
  void drawingKey(int vk);
  bool selecting() const { return selection_ != nullptr; }

  QTableWidget* vasFloorInf = nullptr;
  platform::cad::view::DrawingView* CB = nullptr;
  QLineEdit* lblGuid = nullptr;
  QPushButton* cmdCommand0 = nullptr;
  QPushButton* cmdCopyData = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdViewEdit0 = nullptr;

 private:
  void fillFloors();
  void markFloorRow();
  void release();
  void setGuide(const std::string& text);
  void takePlanView();
  commands::kubun::KubunSession session_;
  commands::MessageBox& messages_;
  std::function<commands::kubun::KubunIdAnswer(const std::string&)> ask_;
  std::unique_ptr<views::drawing::ViewControl> control_;
  std::unique_ptr<commands::kubun::KubunIdSetCommand> selection_;
  std::optional<platform::cad::Rect> planView_;
  // Where the middle button went down, until it comes up.
  std::optional<platform::cad::Point> panFrom_;
  bool loading_ = true;
};

}  // namespace planeditor::shell::kubun
