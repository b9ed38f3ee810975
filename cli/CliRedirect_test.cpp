// Focus: tavelo-cli started by a shell (cmd.exe on Windows) with its standard output and
// error redirected to files: the files hold the UTF-8 text the program writes, byte for
// byte, with no CR before LF and no code page conversion, whatever the system's code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "cli/CliOptions.h"
#include "platform/FileStream.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/TestPaths.h"

namespace {

struct Redirected {
  int status = -1;
  std::string out, err;
};

// Runs tavelo-cli with args (plain words, no quoting needed) through the system's shell.
Redirected RunRedirected(const std::string& args, const platform::testing::TempDir& dir) {
  const std::string out = dir / "out.txt", err = dir / "err.txt";
#ifdef _WIN32
  // cmd.exe drops the first and the last quote of the line: the outer pair is for it.
  const std::string program = platform::testing::SystemPath(TAVELO_CLI);
  const std::string line =
      "\"\"" + program + "\" " + args + " >\"" + out + "\" 2>\"" + err + "\"\"";
  Redirected r;
  r.status = std::system(line.c_str());
#else
  const std::string line = "'" + std::string(TAVELO_CLI) + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(line.c_str());
  Redirected r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  r.out = platform::ReadWholeFile(out);
  r.err = platform::ReadWholeFile(err);
  return r;
}

TEST(CliRedirected, FilesGetTheUtf8TextUnchanged) {
  platform::testing::TempDir dir;
  const Redirected help = RunRedirected("--help", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText());  // Chinese, LF line ends
  EXPECT_EQ(help.err, "");

  const Redirected bad = RunRedirected("--bogus", dir);
  EXPECT_EQ(bad.status, 64);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "tavelo-cli: 未知的选项：--bogus\n" + UsageText());
}

}  // namespace
