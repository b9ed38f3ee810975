// The focus of this file is how an aperture macro's expressions read their numbers: every
// form a file writes comes out as the nearest double, as the C library reads it, and what
// is no number is refused.
#include "artwork/MacroExpression.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "artwork/GerberError.h"

namespace artwork {
namespace {

TEST(MacroExpression, NumbersReadAsTheNearestDouble) {
  const std::string hundredDigits(100, '7');
  const std::string numbers[] = {"0",        "5.",          ".5",        "00012.5000",
                                 "0.1",      "0.3",         "1.27",      "3.14159265358979323846264338",
                                 "0.000001", "123456.7891", hundredDigits, "0." + hundredDigits};
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    const double expected = std::strtod(number.c_str(), nullptr);
    EXPECT_EQ(EvaluateMacroExpression(number, {}), expected);
    EXPECT_EQ(EvaluateMacroExpression("-" + number, {}), -expected);
    EXPECT_EQ(EvaluateMacroExpression("$1x" + number, {{1, 2.0}}), 2.0 * expected);
  }
}

TEST(MacroExpression, WhatIsNoNumberIsRefused) {
  // Two points, and a number beyond a double's range (which is no finite result).
  const std::string texts[] = {"1.2.3", "2x1..5", std::string(400, '9'), "1+" + std::string(400, '9')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(EvaluateMacroExpression(text, {}), GerberFault);
  }
}

}  // namespace
}  // namespace artwork
