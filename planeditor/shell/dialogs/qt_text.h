#pragma once
// Text between the plan editor's model (UTF-8 std::string) and Qt's widgets.
#include <QString>
#include <string>

namespace planeditor::shell {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string utf8(const QString& t) { return t.toStdString(); }

}  // namespace planeditor::shell
