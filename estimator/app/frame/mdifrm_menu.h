#pragma once
// MDIFrm_MENU, the main window of an open project: a multiple-document frame whose children are
// the input, list and standards screens, with its menus, two toolbars (or in simple mode the
// panel of 22 buttons), the two tag-colour buttons and the login box.
//
// States:
//   created --load()--> open (element names loaded, the project's tables and schema brought up
//   to date, mode and tag colour set) --close refused while a screen or the plan editor is open-->
//   open --close accepted--> closed: the tag colour stored, the user's lock row reset, ProjectConn
//   closed; then `closedToManager` (the close command, the close box) or, after the exit
//   command, the user logged out and `programEnded`.
// An error load() cannot handle (the element names, the project's schema upgrade) is thrown to
// the caller, the project manager's open command; one it handles is shown and the frame stays.
#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "estimator/project/frame_context.h"
#include "ui/frame/mdi_frame.h"

class QLabel;
class QToolBar;
class QToolButton;

namespace ui {
class Button;
}

namespace estimator::app::frame {

inline constexpr const char* kProgramCaption = "ZAV/RC for Windows Ver.8.0";

class MDIFrm_MENU : public ui::MdiFrame {
  Q_OBJECT
 public:
  explicit MDIFrm_MENU(project::FrameContext& context, QWidget* parent = nullptr);
  ~MDIFrm_MENU() override;

  // MDIForm_Load. Throws what it does not handle itself (see the top of this file).
  void load();

  // BtnEnabledCTL: the menus and buttons for the screens and jobs open now.
  void BtnEnabledCTL(const std::string& code, int flag);
  // Form_LoadCheck: 1 when a screen or dialog of that name is loaded (case does not count).
  int Form_LoadCheck(const QString& formName) const;

  // The commands that other parts of the program fill in: an opener of a screen
  // ("Com_G1_Click") or one of the frame's commands ("mnu_KKEISAN"). A command nobody filled
  // in does nothing, and every enabling call keeps its controls out of sight.
  void setCommand(const QString& command, std::function<void()> handler);
  void runCommand(const QString& command);
  // True when somebody filled the command in.
  bool hasCommand(const QString& command) const;
  // Runs after every BtnEnabledCTL, so the program can keep the controls of screens it does
  // not have out of sight whatever the enabling tables showed.
  void setAfterEnabling(std::function<void()> hook) { afterEnabling_ = std::move(hook); }

  // The tag colour (both pairs of buttons carry it).
  QColor tagColour() const { return tagColour_; }
  void setTagColour(const QColor& colour);
  // cmdColorChange: the colour dialog beside the frame; a chosen colour goes onto both buttons.
  void cmdColorChange_Click();
  // cmdColorSet: paints the tag colour over the selected records of the active sheet.
  void cmdColorSet_Click();

  // The close command ("閉じる(&C)") and the exit command ("ZAV RCの終了(&X)").
  void mnu_CLOSE_Click();
  void mnu_END_Click();
  // The end of the desktop session ends the program: the frame closes as the exit command closes
  // it (true). A refusal (a screen still open, the plan editor running) is said and leaves the
  // frame as it was, a later close going back to the project manager (false).
  bool closeAsTheSessionEnds();
  void mnu_Mode_Change_Click();
  bool endFlag() const { return endFlag_; }

  // The project shown: ProjectDbName without "Q80_".
  QString projectName() const;

  // The areas and buttons, named as the enabling tables name them.
  QWidget* Picture2 = nullptr;
  QWidget* EasyPic = nullptr;
  QToolBar* Toolbar[2] = {nullptr, nullptr};
  ui::Button* cmdColorSet[2] = {nullptr, nullptr};
  ui::Button* cmdColorChange[2] = {nullptr, nullptr};
  QLabel* Label3[2] = {nullptr, nullptr};

 signals:
  // The frame has closed the project; the project manager comes back with it selected.
  void closedToManager(const QString& projectName);
  // The frame has closed the project and logged the user out: the program ends.
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildMenus();
  void buildAreas();
  // A menu item, tool button or panel button whose command nobody filled in is kept out of
  // sight, so no control shows that does nothing; a menu none of whose items is filled in too.
  void hideCommandsWithoutHandler();
  // The tool bars' separators of groups left without a shown button go too.
  void tidySeparators();
  // Steps 6 to 12 of the opening; a database error goes to the error report.
  void loadHandledSteps();
  void reportLoadError(const std::exception& error);
  // MDIForm_QueryUnload's releases, once the close is certain.
  bool queryUnload();
  void unload();
  void editCommand(int which);  // 0 cut, 1 copy, 2 paste
  std::vector<std::string> loadedFormNames() const;

  project::FrameContext& ctx_;
  std::map<QString, std::function<void()>> commands_;
  std::function<void()> afterEnabling_;
  QColor tagColour_ = QColor(Qt::white);
  bool endFlag_ = false;
  bool closed_ = false;
  std::string projectDbName_;
};

// The text of the frame's error report for a database error: "レコードが見つかりません (3021)",
// "オブジェクトは閉じています (3704)", "データはデタッチ状態です (3709)", a right this user lacks in
// its own words ("「Q80_x.mdf」を操作する権限がありません。"), else
// "ファイルが破損している可能性があります (" + the engine's number + ")".
QString frameErrorText(const std::exception& error);

}  // namespace estimator::app::frame
