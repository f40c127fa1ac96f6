#pragma once
// DXFfrmMain: a viewer of an outside drawing (DXF, or SXF feature comments ending .sxf or .sfc)
// to zoom, pan and print, beside the frame, with what the drawing holds that it does not draw
// named beside the buttons. JWC drawings have no reader: such a file opens an empty drawing with
// its name in the caption and says so.
#include <QWidget>
#include <functional>
#include <memory>

#include "estimator/viewer/viewer_commands.h"
#include "platform/cad/document.h"
#include "estimator/project/screens/screen_openers.h"
#include "platform/cad/view/drawing_view.h"

class QLabel;
class QPushButton;

namespace estimator::viewer::screens {

class DXFfrmMain : public QWidget, public ViewerSurface {
  Q_OBJECT
 public:
  explicit DXFfrmMain(QWidget* parent = nullptr);
  ~DXFfrmMain() override;

  // Loads the file as its name's ending says (the caption names it whatever it held).
  void load(const QString& path);

  platform::cad::view::DrawingView* CADBuilder = nullptr;
  QPushButton* cmdBtn[11] = {};  // 0 開く, 1 印刷, 2 縮小, 3 拡大, 4 全画面表示, 10 閉じる
  QLabel* lblLeftOut = nullptr;  // what the drawing holds that is not drawn, by kind
  ViewerCommands& commands() { return commands_; }
  const platform::cad::Document& drawing() const { return *doc_; }

  // Runs once the window has closed.
  std::function<void()> closed = {};

  // ViewerSurface
  Rect viewArea() const override;
  void setViewArea(const Rect& r) override;
  void reDraw() override;
  void zoomFit() override;
  void setRubberFrom(Point p) override;
  void resetRubber() override;
  void openFile() override;
  void printOut() override;
  void focusDrawing() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<platform::cad::Document> doc_;
  ViewerCommands commands_{*this};
  Point rightAt_;
};

// Viewer_Open from the frame's btnDXF: a new viewer unless five are open.
void registerCommands(project::screens::OpenerRegistry& openers);

}  // namespace estimator::viewer::screens
