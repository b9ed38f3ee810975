// Focus: the full stop that the error box of both windows adds to a message.
#include <gtest/gtest.h>

#include "core/ErrorBoxText.h"

namespace {

TEST(ErrorBoxText, FullStopAppendedWhenTheLastCharacterSortsAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Stream write error", "Stream write error."},
      {"Cannot create file \"C:\\x\\Contect.txt\". Access denied.", "Cannot create file \"C:\\x\\Contect.txt\". Access denied."},
      {"RootKey not Open.", "RootKey not Open."},
      {"ends in a slash/", "ends in a slash/."},  // '/' sorts after '.'
      {"ends in a dash-", "ends in a dash-"},     // '-' sorts before '.'
      {"ends in a bracket)", "ends in a bracket)"},
      {"文件没有找到", "文件没有找到."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
