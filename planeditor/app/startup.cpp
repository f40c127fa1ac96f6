#include "planeditor/app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/start_args.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "ui/services/message_service.h"

namespace planeditor::app {

namespace {

Startup refused(Startup s, const std::string& text, ui::Icon icon) {
  ui::messages().show({QString(), QString::fromStdString(text), icon});
  s.window.reset();
  s.context.reset();
  s.lock.reset();
  s.exitCode = 1;
  return s;
}

}  // namespace

void setUpApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("dozedod"));
  // An empty display name: the window system appends none to the captions.
  QGuiApplication::setApplicationDisplayName(QString());
  ui::setProgramTitle(QStringLiteral("ZAVシステム"));
}

QString userLockPath() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QStringLiteral("user");
  return QDir(QDir::tempPath()).filePath(QStringLiteral("dozedod-%1.lock").arg(user));
}

Startup startDozedod(const QStringList& arguments, const QString& lockPath) {
  Startup s;
  s.lock = std::make_unique<QLockFile>(lockPath);
  // Only a lock whose process has ended is taken over, however old the lock of a running copy.
  s.lock->setStaleLockTime(0);
  if (!s.lock->tryLock(0)) {
    s.lock.reset();  // not ours: it must stay
    return refused(std::move(s), model::kDuplicateStart, ui::Icon::Critical);
  }
  const auto start = model::checkStart(arguments.join(QLatin1Char(' ')).toStdString());
  if (const auto* refusal = std::get_if<std::string>(&start))
    return refused(std::move(s), *refusal,
                   *refusal == model::kBadArguments ? ui::Icon::Exclamation : ui::Icon::Critical);
  const model::StartInfo info = std::get<model::StartInfo>(start);
  // The set read as one save whole: every file of the start from the folder as held, and read
  // again from the start where another save of the set came as it was read. What is said names
  // the set's files under the set's own name.
  model::EditorOpen opened;
  std::optional<std::string> grid;
  std::string through;
  auto named = [&](std::string text) {
    for (std::size_t at = through.empty() ? std::string::npos : text.find(through); at != std::string::npos;
         at = text.find(through, at + info.dataPath.size())) {
      text.replace(at, through.size(), info.dataPath);
    }
    return text;
  };
  if (const auto refusal = model::readDataSet(info.dataPath, info.planName, "開けません", [&](const std::filesystem::path& from) {
        // What an earlier reading kept beside its state goes with it: a state made again at the
        // same address must not find it.
        if (s.context) {
          model::grid::forgetPlanGrid(*s.context);
          model::plan_files::forgetPlanSettings(*s.context);
        }
        s.context = std::make_unique<model::EditorContext>();
        s.context->start = info;
        s.context->readingFrom = from;
        through = from.string();
        opened = model::openEditor(*s.context);
        grid = opened.fatal ? std::nullopt : model::plan_files::openPlanData(*s.context);
      }))
    return refused(std::move(s), *refusal, ui::Icon::Critical);
  s.context->readingFrom.clear();
  if (opened.fatal) return refused(std::move(s), named(*opened.fatal), ui::Icon::Critical);
  if (grid) return refused(std::move(s), named(*grid), ui::Icon::Critical);
  opened.notice = named(opened.notice);
  s.context->referenceFile.notice = named(s.context->referenceFile.notice);
  if (!opened.notice.empty())
    ui::messages().show({QString(), QString::fromStdString(opened.notice), ui::Icon::Exclamation});
  if (!s.context->referenceFile.notice.empty())
    ui::messages().show({QString(), QString::fromStdString(s.context->referenceFile.notice), ui::Icon::Exclamation});
  s.window = std::make_unique<shell::frmmain>(*s.context);
  s.window->loadPlan();
  s.window->setWindowTitle(QString::fromStdString(model::windowCaption(s.context->start.planName)));
  s.window->showMaximized();
  s.window->planDrawing().control->zoomFit();
  return s;
}

}  // namespace planeditor::app
