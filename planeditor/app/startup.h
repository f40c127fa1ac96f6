#pragma once
// The start of the plan editor: one copy per user, the argument checked, the start files and
// the plan drawing read, the main window loaded and shown maximised. Any refusal is shown in a
// message box with its own text and leaves no window (and no file changed).
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "planeditor/model/editor_context.h"
#include "planeditor/shell/frm_main.h"

namespace planeditor::app {

struct Startup {
  std::unique_ptr<QLockFile> lock;
  std::unique_ptr<model::EditorContext> context;
  std::unique_ptr<shell::frmmain> window;  // null: refused
  int exitCode = 0;
};

// The program's name and the title of untitled message boxes, "ZAVシステム". The window system
// is given no display name, so the main window's caption shows as set.
void setUpApplication();

// The lock file of the user's one copy.
QString userLockPath();

// arguments: the command line after the program name.
Startup startDozedod(const QStringList& arguments, const QString& lockPath);

}  // namespace planeditor::app
