#pragma once
// The text collation declared on every text column. One source serves both the layer's
// connections and the loadable extension that gives the sqlite3 shell the same collation.
#include <string_view>

namespace platform::db::collation {

// The name of the text collation.
inline constexpr std::string_view kTextCollation = "jtext";

// The compare function of the collation, in the form sqlite3_create_collation takes for UTF-8
// texts: negative, zero or positive as the first text sorts before, with or after the second.
// Case- and width-insensitive with trailing blanks ignored: the order of text::collationKey.
int jtextCompare(void* unused, int n1, const void* v1, int n2, const void* v2);

}  // namespace platform::db::collation
