#pragma once
// The screens' conversions between the engine's UTF-8 texts and Qt's.
#include <QString>
#include <string>
#include <string_view>

namespace estimator::shell::window_helpers {

inline QString qt(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string s8(const QString& s) { return s.toStdString(); }

}  // namespace estimator::shell::window_helpers
