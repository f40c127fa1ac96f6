#include "estimator/app/startup/locale_check.h"

namespace estimator::shell::startup {

bool Locale_Check(UserPrompt& prompt, const QLocale& locale) {
  if (locale.territory() == QLocale::Japan) return false;
  prompt.show({"", "地域のプロパティが［日本語］以外の場合、ファイルを開くことはできません。", PromptIcon::Critical,
               PromptButtons::Ok});
  return true;
}

}  // namespace estimator::shell::startup
