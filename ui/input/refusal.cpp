/*
 * Words the refusal of a typed character, either from the field's rule, tried on candidate
 * characters, or from a given reason.
 */
#include "ui/input/refusal.h"

#include "ui/keys/refusal_text.h"
#include "ui/services/message_service.h"

namespace ui {

void refuseTyped(QChar refused, const QString& where, const std::function<bool(QChar)>& accepts) {
  // A QChar holds one UTF-16 unit, so larger code points count as not accepted.
  const std::string what = keys::acceptedCharacters([&accepts](char32_t c) { return c <= 0xFFFF && accepts(QChar(char16_t(c))); });
  refuse(QString::fromStdString(keys::refusalText(refused.unicode(), where.toStdString(), what)));
}

void refuseTyped(QChar refused, const QString& reason) {
  refuse(QString::fromStdString(keys::refusalText(refused.unicode(), reason.toStdString())));
}

}  // namespace ui
