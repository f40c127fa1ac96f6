#pragma once
// Qt forms of the coding-sheet character filters (key_filter.h holds the rules).
#include <QChar>
#include <QString>

#include "ui/keys/key_filter.h"

namespace ui::keys {

// What a cell of this class makes of a typed character, as Key_Input: the character to write
// (upper-cased where the class says), a control key unchanged, or a null QChar when refused.
// `writes` tells whether the character goes into the cell.
inline QChar acceptKey(int keyClass, QChar typed, bool* writes = nullptr) {
  const KeyOutcome out = Key_Input(keyClass, typed.unicode());
  if (writes) *writes = out.write;
  return out.refused() ? QChar() : QChar(static_cast<char16_t>(out.key));
}

inline bool Key_TextChk(int keyClass, const QString& text, int flag = 0) {
  const std::u32string t = text.toStdU32String();
  return Key_TextChk(keyClass, std::u32string_view(t), flag);
}

}  // namespace ui::keys
