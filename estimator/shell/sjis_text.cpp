#include "estimator/shell/sjis_text.h"

#include "platform/text/sjis.h"

namespace estimator::shell {

std::int32_t Len_B(std::string_view s) { return static_cast<std::int32_t>(platform::text::byteLength(s)); }

std::string Mid_B(std::string_view s, int start, int length) { return platform::text::midBytes(s, start, length); }

std::string Left_B(std::string_view s, int n) { return platform::text::leftBytes(s, n); }

Value Left_B(const Value& v, int n) {
  if (platform::db::isNull(v)) return platform::db::Null{};
  return platform::text::leftBytes(platform::db::asText(v), n);
}

}  // namespace estimator::shell
