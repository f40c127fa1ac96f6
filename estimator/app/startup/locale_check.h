#pragma once
// Locale_Check: the warning shown once after the login form appears when the user's region is
// not Japan. The C locale (C.UTF-8, POSIX) sets no region and is not warned about: the screens'
// texts, the text rules and file names do not depend on the locale. The program goes on either
// way.
#include <QLocale>

#include "estimator/shell/user_prompt.h"

namespace estimator::app::startup {

// Shows "地域のプロパティが［日本語］以外の場合、ファイルを開くことはできません。" (critical, OK, the
// program's title) unless the region is Japan or none is set. True when it warned.
bool Locale_Check(shell::UserPrompt& prompt, const QLocale& locale = QLocale::system());

}  // namespace estimator::app::startup
