#include "platform/db/collation/collation.h"

#include <algorithm>
#include <string>

#include "platform/text/width.h"

namespace platform::db::collation {

namespace {

bool isAscii(const unsigned char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

}  // namespace

// Pure ASCII takes a fast path that gives the order of the key (letters upper-cased, trailing
// blanks dropped, bytes compared) without building it; anything else compares the keys. Both
// paths must agree, or an index would hold its rows in an order no search follows.
int jtextCompare(void*, int n1, const void* v1, int n2, const void* v2) {
  auto* a = static_cast<const unsigned char*>(v1);
  auto* b = static_cast<const unsigned char*>(v2);
  if (isAscii(a, n1) && isAscii(b, n2)) {
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
      const int ca = upper(a[i]), cb = upper(b[i]);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
  }
  const std::string ka = text::collationKey(std::string_view(reinterpret_cast<const char*>(a), n1));
  const std::string kb = text::collationKey(std::string_view(reinterpret_cast<const char*>(b), n2));
  const int c = ka.compare(kb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace platform::db::collation
