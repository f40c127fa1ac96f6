// zav3d-view <scene> [--size WxH] [--angles a,b,c] [--shot out.bmp [--lap]]
// Loads a scene file, fits it and shows it in the 3D view; with --shot writes the view to a
// bitmap file (the edge image with --lap) and exits.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <string>

#include "view3d/viewer/scene_file.h"
#include "view3d/viewer/viewer_window.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr, "zav3d-view: %s\nusage: zav3d-view <scene> [--size WxH] [--angles a,b,c] [--shot out.bmp [--lap]]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zav3d-view"));
  const QStringList args = QApplication::arguments();
  QString scene, shot;
  int w = 1024, h = 768;
  bool lap = false, anglesGiven = false;
  double angles[3] = {30, 45, 0};
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--size") && i + 1 < args.size()) {
      const QStringList p = args[++i].split(QLatin1Char('x'));
      bool okW = false, okH = false;
      if (p.size() == 2) {
        w = p[0].toInt(&okW);
        h = p[1].toInt(&okH);
      }
      if (!okW || !okH || w <= 0 || h <= 0) return usage("--size takes WxH, for example 1024x768");
    } else if (a == QLatin1String("--angles") && i + 1 < args.size()) {
      const QStringList p = args[++i].split(QLatin1Char(','));
      bool ok = p.size() == 3;
      for (int k = 0; ok && k < 3; ++k) angles[k] = p[k].toDouble(&ok);
      if (!ok) return usage("--angles takes three numbers, for example 30,45,0");
      anglesGiven = true;
    } else if (a == QLatin1String("--shot") && i + 1 < args.size()) {
      shot = args[++i];
    } else if (a == QLatin1String("--lap")) {
      lap = true;
    } else if (!a.startsWith(QLatin1String("--")) && scene.isEmpty()) {
      scene = a;
    } else {
      return usage(qPrintable(QStringLiteral("unknown argument %1").arg(a)));
    }
  }
  if (scene.isEmpty()) return usage("no scene file given");
  if (lap && shot.isEmpty()) return usage("--lap goes with --shot");

  std::vector<view3d::viewer::SceneRecord> records;
  std::string error;
  if (!view3d::viewer::readSceneFile(scene.toStdString(), records, error)) {
    std::fprintf(stderr, "zav3d-view: %s; nothing was loaded\n", error.c_str());
    return 1;
  }
  view3d::viewer::ViewerWindow window;
  view3d::Zav3DCtrl& view = window.view();
  if (!shot.isEmpty()) view.setFixedSize(w, h);
  else
    window.resize(w + 220, h + 40);
  if (!window.load(records, error)) {
    std::fprintf(stderr, "zav3d-view: %s\n", error.c_str());
    return 1;
  }
  window.show();
  // Fit once the window has its final size.
  QTimer::singleShot(0, &window, [&] {
    if (anglesGiven) view.SetViewAngle(angles[0], angles[1], angles[2]);
    view.ZoomFit();
  });
  if (shot.isEmpty()) return app.exec();

  // Shoot once the view has its context (it is made when the window first shows), giving up
  // after ten seconds.
  int result = 1;
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &window, [&] {
    if (!view.glReady() && waited.elapsed() < 10000) return;
    poll.stop();
    if (!view.glReady()) {
      std::fprintf(stderr, "zav3d-view: %s\n", qPrintable(view3d::Zav3DCtrl::initFailedText()));
    } else if (view.SaveImageFile(shot, 0, 0, view.width(), view.height(), lap ? 1 : 0) != 0) {
      std::fprintf(stderr, "zav3d-view: cannot write %s: %s\n", qPrintable(shot), qPrintable(view.lastError()));
    } else {
      result = 0;
    }
    app.quit();
  });
  poll.start(50);
  app.exec();
  return result;
}
