#include "estimator/app/startup/locale_check.h"

namespace estimator::app::startup {

bool Locale_Check(shell::UserPrompt& prompt, const QLocale& locale) {
  if (locale.territory() == QLocale::Japan) return false;
  // C and POSIX (C.UTF-8 is all a fresh system has) choose no region: nothing here depends on
  // one, file names are UTF-8 under every locale, so there is nothing to warn about.
  if (locale.language() == QLocale::C) return false;
  prompt.show({"", "地域のプロパティが［日本語］以外の場合、ファイルを開くことはできません。", shell::PromptIcon::Critical,
               shell::PromptButtons::Ok});
  return true;
}

}  // namespace estimator::app::startup
