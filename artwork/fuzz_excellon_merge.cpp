// Fuzz target for merging drill files: the input, cut in two at its first byte's share, is
// merged as two Excellon files. Crashes, leaks and hangs are findings; so is an error that is
// no Exception, and a merged file that does not read back with as many holes as the two had.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "artwork/ExcellonMerge.h"
#include "artwork/ExcellonReader.h"
#include "platform/Exception.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr size_t kFuzzBudget = size_t{16} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t cut = all.size() * data[0] / 256;
  const std::string_view first = all.substr(0, cut), second = all.substr(cut);
  size_t holes = 0;
  try {
    holes = artwork::ReadExcellon(first, "a.drl", kFuzzBudget / 2).holes.size() +
            artwork::ReadExcellon(second, "b.drl", kFuzzBudget / 2).holes.size();
  } catch (const Exception&) {
    return 0;  // the reader's own target covers what it refuses
  }
  try {
    const std::string merged = artwork::MergeExcellon({{first, "a.drl", true}, {second, "b.drl", std::nullopt}}, kFuzzBudget);
    Check(artwork::ReadExcellon(merged, "m.drl", kFuzzBudget * 2).holes.size() == holes);
  } catch (const Exception&) {
    // a tool of no size, or more tools than a file can number
  }
  return 0;
}
