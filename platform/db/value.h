#pragma once
// A field value: Null, a whole number, a float, an exact currency value or UTF-8 text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/numeric/currency.h"

namespace platform::db {

using numeric::Currency;
using Null = std::monostate;
using Value = std::variant<Null, std::int64_t, double, Currency, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<Null>(v); }

// Conversions for reading fields. Null gives the stated default; text that does not convert
// gives 0, as the engine's own CAST does.
std::string asText(const Value& v, const std::string& ifNull = "");
std::int64_t asInt(const Value& v, std::int64_t ifNull = 0);
double asDouble(const Value& v, double ifNull = 0.0);
Currency asCurrency(const Value& v, Currency ifNull = Currency());
std::optional<std::string> asOptionalText(const Value& v);

// Helpers for binding: an int of any width binds as int64, a C string as text.
inline Value val(std::int64_t v) { return v; }
inline Value val(int v) { return static_cast<std::int64_t>(v); }
inline Value val(double v) { return v; }
inline Value val(Currency v) { return v; }
inline Value val(std::string v) { return v; }
inline Value val(const char* v) { return std::string(v); }
inline Value val(std::optional<std::string> v) { return v ? Value(*v) : Value(Null{}); }

}  // namespace platform::db
