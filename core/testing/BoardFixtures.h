// What the tests of Execute and of its front ends share: the minute their clock stands at,
// the Protel board folders they run on, 张三's contact details with the contact sheet's GBK
// bytes they give, and helpers to tick layers and to look at a folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "core/ExecuteRequest.h"
#include "core/LayerCodes.h"
#include "platform/DateTime.h"
#include "platform/testing/TempDir.h"

namespace core::testing {

// The tests' clock: an archive packed at it is named "<name>-2024-01-02-1507.zip".
inline constexpr platform::LocalDateTime kMinute{2024, 1, 2, 15, 7, 0};

// The layers named by codes ticked, the others not.
std::array<bool, kLayerCount> Ticks(std::initializer_list<const char*> codes);

// Every entry of folder with its bytes (folders as "<dir>").
std::map<std::string, std::string> Snapshot(const std::string& folder);

// size bytes that compress poorly, the same for the same seed, so that packing them takes
// many blocks.
std::string Noise(size_t size, uint32_t seed);

// dir/board: a Protel export "PCB1" with a README and a report beside the drill file, an
// existing GTL, a folder that takes the name GBS, and no GTP. Its path, ending in the
// delimiter.
std::string WriteSnaggedBoard(const platform::testing::TempDir& dir);

// dir/name: a clean Protel export "amp" of four layers (GTL, GBL, GTO, TXT) with README.txt
// and a report .txt beside the drill file. Its path, ending in the delimiter.
std::string WriteAmpBoard(const platform::testing::TempDir& dir, const std::string& name = "amp");

// dir/name: the files of a tool-export fixture (layers/testing/tool-exports), whose text
// opens each file with a line "=== <file name> | <function>". Its path, ending in the
// delimiter.
std::string WriteToolExport(const platform::testing::TempDir& dir, const std::string& name,
                            const std::string& fixture);

// dir/board: a KiCad export (top copper and an inner layer with X2 attributes) beside a
// Protel bottom copper and top overlay, and a GTO already renamed; no outline, no drill
// file. Its path, ending in the delimiter.
std::string WriteMixedExportBoard(const platform::testing::TempDir& dir);

// 张三, tel 123, address 某路1号, memo "first" and "second".
TContactFields ZhangSan();
// The contact sheet those details give, in GBK: 姓名：张三, 电话：123, 地址：某路1号,
// 备注：first, and three ideographic spaces before the second memo line.
std::string ZhangSanSheet();

}  // namespace core::testing
