#pragma once
// Text between the plan editor's model (UTF-8 std::string) and Qt's widgets: the one
// conversion of the plan editor's screens and dialogs.
#include <QString>
#include <string>
#include <string_view>

namespace planeditor::properties::screens {

inline QString qt(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string utf8(const QString& t) { return t.toStdString(); }

}  // namespace planeditor::properties::screens
