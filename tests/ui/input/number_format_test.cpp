/*
 * Table tests for two functions on number text: ui::parseNumber, which gives a double or nothing,
 * and ui::formatText, which rewrites a text by a pattern of 0, # and commas. The rows are UTF-8
 * literals turned into QStrings, so full-width input can stand among them.
 */
#include <gtest/gtest.h>

#include "ui/input/number_format.h"

namespace {

struct ParseCase {
  const char* text;
  std::optional<double> value;
};

TEST(ParseNumber, AcceptsThePlatformsNumberFormsOnly) {
  // An empty optional marks a refused text. D serves as an exponent letter like e, so 1D2 is 1
  // times 10 squared, 100.
  const ParseCase cases[] = {
      {"12", 12.0},      {" 12 ", 12.0},  {"-1.5", -1.5},  {"+.5", 0.5},    {"1,234.5", 1234.5},
      {"1e3", 1000.0},   {"1D2", 100.0},  {"2.", 2.0},     {"", std::nullopt}, {"  ", std::nullopt},
      {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {".", std::nullopt}, {"1,", std::nullopt},
      {"１２", std::nullopt}, {"1e", std::nullopt},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ui::parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

struct FormatCase {
  const char* text;
  const char* pattern;
  const char* shown;
};

TEST(FormatText, WritesNumbersInTheBoxesPatterns) {
  // A # leaves out a digit that is not needed, so 0 under # shows nothing; 9.96 under 0.0 carries
  // over to 10.0.
  const FormatCase cases[] = {
      {"1", "0.0", "1.0"},
      {"0.5", "#0.0", "0.5"},
      {"0.5", "#.0", ".5"},
      {"12", "####0.00", "12.00"},
      {"2.25", "0.0", "2.3"},      // half away from zero
      {"0.15", "0.0", "0.2"},      // on the decimal value, not the binary one
      {"-2.25", "0.0", "-2.3"},
      {"-0.04", "0.0", "0.0"},     // no sign on a value that rounds to zero
      {"9.96", "0.0", "10.0"},
      {"1234567.4", "#,##0", "1,234,567"},
      {"1.50", "0.0#", "1.5"},
      {"1.555", "0.0#", "1.56"},
      {"0", "#", ""},
      {"1,234", "0", "1234"},
      {"abc", "0.0", "abc"},       // not a number: left as it stands
      {"", "0.0", ""},
      {"3", "", "3"},              // no pattern
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(ui::formatText(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.shown))
        << c.text << " in " << c.pattern;
}

}  // namespace
