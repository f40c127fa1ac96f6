#pragma once
// The box that answers a refused typed character (title "確認", exclamation): what cannot be
// typed and what the field takes instead, in words found from the field's own rule
// (refusal_text.h). Boxes, cells and coding-sheet fields answer with it.
#include <QChar>
#include <QString>
#include <functional>

namespace ui {

// "「x」は入力できません。\n<where>には<what the rule accepts>を入力して下さい。"; where empty: "この欄".
void refuseTyped(QChar refused, const QString& where, const std::function<bool(QChar)>& accepts);
// "「x」は入力できません。\n<reason>": a field whose rule says it in its own words.
void refuseTyped(QChar refused, const QString& reason);

}  // namespace ui
