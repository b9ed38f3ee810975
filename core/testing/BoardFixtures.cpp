#include "core/testing/BoardFixtures.h"

#include <algorithm>

#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace core::testing {

std::array<bool, kLayerCount> Ticks(std::initializer_list<const char*> codes) {
  std::array<bool, kLayerCount> ticked{};
  for (const char* c : codes)
    for (size_t i = 0; i < kLayerCount; ++i)
      if (std::string(c) == kLayerCodes[i].code) ticked[i] = true;
  return ticked;
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : platform::ListFolder(folder))
    files[e.name] = e.isDir ? "<dir>" : platform::ReadWholeFile(folder + e.name);
  return files;
}

std::string Noise(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

std::string WriteSnaggedBoard(const platform::testing::TempDir& dir) {
  const std::string board = dir.MakeDir("board") + platform::kPathDelim;
  dir.Write("board/PCB1.GTO", "G04 top overlay*\n");
  dir.Write("board/PCB1.GTL", "G04 new top*\n");
  dir.Write("board/GTL", "old top layer");
  dir.Write("board/PCB1.GBL", "%MOIN*%\n");
  dir.Write("board/PCB1.GBS", "G04*\n");
  dir.MakeDir("board/GBS");
  dir.Write("board/README.txt", "read me\n");
  dir.Write("board/Status Report.Txt", "ok\n");
  dir.Write("board/PCB1.TXT", "M48\r\nT1C0.8\r\n%\r\n");
  return board;
}

std::string WriteToolExport(const platform::testing::TempDir& dir, const std::string& name,
                            const std::string& fixture) {
  const std::string folder = dir.MakeDir(name) + platform::kPathDelim;
  std::string file, content;
  auto flush = [&] {
    if (!file.empty()) platform::WriteWholeFile(folder + file, content);
  };
  std::size_t start = 0;
  while (start < fixture.size()) {
    const std::size_t end = std::min(fixture.find('\n', start), fixture.size());
    const std::string line = fixture.substr(start, end - start);
    start = end + 1;
    if (line.rfind("=== ", 0) == 0) {
      flush();
      file = line.substr(4, line.find(" | ") == std::string::npos ? std::string::npos : line.find(" | ") - 4);
      content.clear();
    } else if (!file.empty()) {
      content += line + "\n";
    }
  }
  flush();
  return folder;
}

std::string WriteAmpBoard(const platform::testing::TempDir& dir, const std::string& name) {
  const std::string board = dir.MakeDir(name) + platform::kPathDelim;
  dir.Write(name + "/amp.GTL", "G04 top*\n%FSLAX25Y25*%\n");
  dir.Write(name + "/amp.GBL", "G04 bottom*\n%FSLAX25Y25*%\n");
  dir.Write(name + "/amp.GTO", "G04 overlay*\n");
  dir.Write(name + "/README.txt", "read me\n");
  dir.Write(name + "/amp-report.txt", "drill report\n");
  dir.Write(name + "/amp.TXT", "M48\r\nMETRIC\r\nT1C0.8\r\n%\r\nM30\r\n");
  return board;
}

std::string WriteMixedExportBoard(const platform::testing::TempDir& dir) {
  const std::string board = dir.MakeDir("board") + platform::kPathDelim;
  dir.Write("board/board-F_Cu.gbr", "%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\nM02*\n");
  dir.Write("board/board-In1_Cu.gbr", "%TF.FileFunction,Copper,L2,Inr*%\n%FSLAX46Y46*%\nM02*\n");
  dir.Write("board/board.GBL", "G04 bottom*\n%FSLAX25Y25*%\nM02*\n");
  dir.Write("board/GTO", "renamed before");
  dir.Write("board/board.GTO", "G04 top overlay*\n%FSLAX25Y25*%\nM02*\n");
  return board;
}

TContactFields ZhangSan() { return {"张三", "123", "", "", "某路1号", {"first", "second"}}; }

std::string ZhangSanSheet() {
  return "Tavelo v1.0 / Program by dovan.ke\r\n" + std::string(40, '=') + "\r\n\r\n"
         "\xD0\xD5\xC3\xFB\xA3\xBA\xD5\xC5\xC8\xFD\r\n"
         "\xB5\xE7\xBB\xB0\xA3\xBA" "123\r\n"
         "\xB5\xD8\xD6\xB7\xA3\xBA\xC4\xB3\xC2\xB7" "1\xBA\xC5\r\n"
         "\xB1\xB8\xD7\xA2\xA3\xBA" "first\r\n"
         "\xA1\xA1\xA1\xA1\xA1\xA1" "second\r\n";
}

}  // namespace core::testing
