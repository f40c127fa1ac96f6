#pragma once
// Short forms for the field values of the calculation tests' rows: s("A") a text, n(3) a whole
// number, m("1.25") an amount; money("1.25") and text("A") the same as the types the steps use.
#include <cstdint>
#include <string>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace tests {

inline platform::db::Value s(const char* v) { return std::string(v); }
inline platform::db::Value s(const std::string& v) { return v; }
inline platform::db::Value n(std::int64_t v) { return v; }
inline platform::db::Value m(const char* v) { return platform::numeric::Currency::parse(v); }
inline platform::numeric::Currency money(const char* v) { return platform::numeric::Currency::parse(v); }
inline std::string text(const char* v) { return v; }

}  // namespace tests
