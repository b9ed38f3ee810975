// Focus: reading the command line: values in both forms, layer lists in any case, and the
// bad command lines that must be refused rather than guessed at.
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include "cli/JsonReport.h"
#include "core/CoreStart.h"

namespace {

TEST(CliOptions, ValuesFlagsAndFolder) {
  InitCore();
  TCliOptions o = ParseCliOptions({"--name=a=b", "--tel", "-5", "--zip", "--no-zip", "--plan",
                                   "--", "--odd folder"});
  EXPECT_EQ(o.name, "a=b");
  EXPECT_EQ(o.tel, "-5");  // a value may begin with a dash
  EXPECT_EQ(o.zip, false);  // the last of --zip / --no-zip wins
  EXPECT_TRUE(o.plan);
  EXPECT_EQ(o.folder, "--odd folder");
  EXPECT_FALSE(o.layers.has_value());
  EXPECT_FALSE(o.memo.has_value());
}

TEST(CliOptions, LayerLists) {
  InitCore();
  std::array<bool, kLayerCount> none{}, all;
  all.fill(true);
  EXPECT_EQ(ParseLayerList("ALL"), all);
  EXPECT_EQ(ParseLayerList("none"), none);
  EXPECT_EQ(ParseLayerList(""), none);
  std::array<bool, kLayerCount> some{};
  some[0] = some[12] = true;
  EXPECT_EQ(ParseLayerList("txt,,Gto"), some);
  for (const char* bad : {"GTL,GT", "all,GTL", "GTL ", "G1"})
    EXPECT_THROW(ParseLayerList(bad), EUsageError) << bad;
}

TEST(CliOptions, BadCommandLines) {
  InitCore();
  const struct {
    std::vector<std::string> args;
    const char* message;  // Chinese, naming the option as written
  } cases[] = {
      {{"--memo"}, "选项 --memo 需要一个值"},
      {{"--plan=1"}, "未知的选项：--plan=1"},
      {{"--zip=yes"}, "选项 --zip 不带值"},
      {{"-x"}, "未知的选项：-x"},
      {{"a", "b"}, "给出了不止一个文件夹：b"},
      {{"--Layers", "GTL"}, "未知的选项：--Layers"},
      {{"--layers", "GTL,gt"}, "未知的图层代码：GT"},
  };
  for (const auto& c : cases) {
    try {
      ParseCliOptions(c.args);
      ADD_FAILURE() << c.args[0] << " was taken";
    } catch (const EUsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CliOptions, HelpNamesTheSettingsFolderOfThisSystem) {
  const std::string help = UsageText();
  EXPECT_EQ(help.rfind("用法：tavelo-cli [options] [FOLDER]\n", 0), 0u) << help;
  EXPECT_NE(help.find("程序所在文件夹中的 tavelo.ini"), std::string::npos) << help;
#ifdef _WIN32
  // Windows keeps the settings beside the program, always.
  EXPECT_EQ(help.find(".config"), std::string::npos) << help;
#else
  EXPECT_NE(help.find("~/.config/tavelo/tavelo.ini"), std::string::npos) << help;
#endif
  for (const char* option : {"--settings FILE", "--save", "--layers LIST", "--zip, --no-zip", "--memo TEXT",
                             "--recognise", "--plan", "--json", "--help, --version"})
    EXPECT_NE(help.find("\n  " + std::string(option)), std::string::npos) << option;
}

TEST(JsonReport, StringsAreValidJsonWhateverTheBytes) {
  EXPECT_EQ(JsonString("a\"b\\c\r\n\x01"), "\"a\\\"b\\\\c\\u000d\\u000a\\u0001\"");
  EXPECT_EQ(JsonString("张三"), "\"张三\"");
  // A GBK name on a UTF-8 file system, a cut sequence, an overlong form and a surrogate.
  EXPECT_EQ(JsonString("\xD5\xC5.GTL"), "\"\xEF\xBF\xBD\xEF\xBF\xBD.GTL\"");
  EXPECT_EQ(JsonString("\xE5\xBC"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_EQ(JsonString("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_EQ(JsonString("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

}  // namespace
