/*
 * Places the mouse, keeps windows on top, prepares and loads picture files and checks disk space.
 * Zu_PictureLoad goes through Zu_FileChk, and both report trouble by the one box of
 * Zu_FileMissing; Zu_PictureReady draws a file and shows no box itself. Disk_FreeChk takes the
 * free bytes from the query it is handed.
 */
#include "estimator/shell/window_helpers/window_helpers.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <string_view>
#include <system_error>

#include "platform/files/whole_file.h"
#include "platform/numeric/currency.h"
#include "ui/frame/screen_registry.h"

namespace estimator::shell::window_helpers {

void Mouse_Set(int x, int y) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  // The pair 0, 0 means the centre of the screen, not its corner.
  if (x == 0 && y == 0) {
    QCursor::setPos(screen, screen->geometry().center());
    return;
  }
  QCursor::setPos(screen, x, y);
}

int Form_TopMost(QWidget* form, int /*left*/, int /*top*/, int mode) {
  if (!form || (mode != 0 && mode != 1)) return 0;
  const QRect geometry = form->geometry();
  // Qt hides a window whose flags change, so the geometry is put back and show() called
  // afterwards; a form hidden before comes up too.
  form->setWindowFlag(Qt::WindowStaysOnTopHint, mode == 1);
  form->setGeometry(geometry);
  form->show();
  return 1;
}

void ErrList_ZOrder(const ui::ScreenRegistry& screens, int mode) {
  for (QWidget* w : screens.findAll(QStringLiteral("Frm_ErrorList"))) {
    QWidget* window = w->window();
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    // The reverse of Form_TopMost: 1 takes the window off the top, any other mode keeps it there.
    // A hidden window stays hidden.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, mode != 1);
    window->setGeometry(geometry);
    if (wasVisible) window->show();
  }
}

void Zu_FileMissing(const std::filesystem::path& path, UserPrompt& prompt) {
  prompt.show({"", path.string() + " ファイルが存在しないため図表示できません。正しくインストールしてください。",
               PromptIcon::Critical});
}

int Zu_FileChk(const std::filesystem::path& path, UserPrompt& prompt) {
  std::error_code ec;
  // The error-code form does not throw; a path that cannot be examined counts as missing.
  if (std::filesystem::exists(path, ec)) return 0;
  Zu_FileMissing(path, prompt);
  return 1;
}

QPixmap Zu_PictureLoad(const std::filesystem::path& path, UserPrompt& prompt) {
  if (Zu_FileChk(path, prompt) != 0) return {};
  QPixmap loaded(QString::fromStdString(path.string()));
  if (loaded.isNull()) Zu_FileMissing(path, prompt);
  return loaded;
}

void Zu_PictureReady(const std::filesystem::path& file, const std::function<QImage()>& draw) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Looks at the entry itself without following a link. A regular file that loads is kept; an
  // unreadable or absent one or a link is drawn anew; a folder, or an entry whose status cannot be
  // told, is left alone.
  const fs::file_type kind = fs::symlink_status(file, ec).type();
  if (kind == fs::file_type::regular && !QImage(QString::fromStdString(file.string())).isNull()) return;
  if (kind != fs::file_type::not_found && kind != fs::file_type::regular && kind != fs::file_type::symlink) return;
  QByteArray data;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::WriteOnly) || !draw().save(&buffer, "PNG")) return;
  // A picture that cannot be written is left; the screen says it lacks it when it shows it.
  platform::files::writeFileWhole(file, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

std::optional<std::uintmax_t> freeSpaceOf(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto info = std::filesystem::space(folder, ec);
  if (ec) return std::nullopt;
  // What an ordinary user may still take, which can be less than all free space.
  return info.available;
}

void Disk_FreeChk(const std::filesystem::path& folder, std::int32_t requiredMB, UserPrompt& prompt,
                  const FreeSpaceQuery& query) {
  // An empty query gives no figure and so ends in the error box too.
  const std::optional<std::uintmax_t> bytes = query ? query(folder) : std::nullopt;
  if (!bytes) {
    prompt.show({"", "ﾃﾞｨｽｸ領域ﾁｪｯｸｴﾗｰ", PromptIcon::None});
    return;
  }
  // Megabytes of 1,024,000 bytes, to four decimals as the currency values compute them; more than
  // the currency range holds is plenty.
  const auto whole = static_cast<long double>(*bytes) / 1024000.0L;
  if (whole >= 9.0e14L) return;
  // Equal is enough: a need of 100 is met from 102,400,000 bytes up.
  if (static_cast<long double>(requiredMB) <= whole) return;
  prompt.show({"", folder.string() + "ﾄﾞﾗｲﾌﾞに" + std::to_string(requiredMB) + "MB以上のﾃﾞｨｽｸ空領域が必要です",
               PromptIcon::Critical});
}

}  // namespace estimator::shell::window_helpers
