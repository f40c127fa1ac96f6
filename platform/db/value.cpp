/*
 * Turns a field value into text, a whole number, a double or currency. Each conversion but
 * asOptionalText hands std::visit a local visitor with one overload per alternative of Value, so
 * the type held picks the rule, and an alternative that no overload accepts stops the build. Null
 * takes the caller's default, while asOptionalText keeps it apart.
 */
#include "platform/db/value.h"

#include <cstdio>
#include <cstdlib>

namespace platform::db {

namespace {
std::string formatDouble(double d) {
  char buf[40];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3, not
  // 0.30000000000000004.
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}
// The engine's CAST of text to a number: leading blanks, then the longest numeric prefix; none gives 0.
double textToDouble(const std::string& s) { return std::strtod(s.c_str(), nullptr); }
}  // namespace

std::string asText(const Value& v, const std::string& ifNull) {
  struct {
    const std::string& ifNull;
    std::string operator()(Null) const { return ifNull; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return formatDouble(d); }
    std::string operator()(const Currency& c) const { return c.toString(); }
    std::string operator()(const std::string& s) const { return s; }
  } visitor{ifNull};
  return std::visit(visitor, v);
}

std::optional<std::string> asOptionalText(const Value& v) {
  // Null is caught before asText, which would fold it into its default and make it look like
  // stored text.
  if (isNull(v)) return std::nullopt;
  return asText(v);
}

std::int64_t asInt(const Value& v, std::int64_t ifNull) {
  struct {
    std::int64_t ifNull;
    std::int64_t operator()(Null) const { return ifNull; }
    std::int64_t operator()(std::int64_t i) const { return i; }
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    std::int64_t operator()(double d) const { return static_cast<std::int64_t>(d); }
    std::int64_t operator()(const Currency& c) const { return c.raw() / Currency::kScale; }
    std::int64_t operator()(const std::string& s) const { return std::strtoll(s.c_str(), nullptr, 10); }
  } visitor{ifNull};
  return std::visit(visitor, v);
}

double asDouble(const Value& v, double ifNull) {
  struct {
    double ifNull;
    double operator()(Null) const { return ifNull; }
    double operator()(std::int64_t i) const { return static_cast<double>(i); }
    double operator()(double d) const { return d; }
    double operator()(const Currency& c) const { return c.toDouble(); }
    double operator()(const std::string& s) const { return textToDouble(s); }
  } visitor{ifNull};
  return std::visit(visitor, v);
}

Currency asCurrency(const Value& v, Currency ifNull) {
  struct {
    Currency ifNull;
    Currency operator()(Null) const { return ifNull; }
    Currency operator()(std::int64_t i) const { return Currency::fromInt(i); }
    Currency operator()(double d) const { return Currency::fromDouble(d); }
    Currency operator()(const Currency& c) const { return c; }
    // Text is read as a double first, so "12.5abc" converts just as the number 12.5 does.
    Currency operator()(const std::string& s) const { return Currency::fromDouble(textToDouble(s)); }
  } visitor{ifNull};
  return std::visit(visitor, v);
}

}  // namespace platform::db
