// The compare behind the check of every match, on both processor paths: a difference at
// any byte of the match is found, and bytes past the match's end, which the compare may
// read, never count.
#include "deflate/MatchFinder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "deflate/CpuPath.h"

namespace {

using TEqual = bool (*)(const uint8_t*, const uint8_t*, unsigned);

std::vector<std::pair<const char*, TEqual>> Paths() {
  std::vector<std::pair<const char*, TEqual>> paths = {{"portable", matcher_portable::MatchBytesEqual}};
  if (CpuPathAvailable(TCpuPath::Avx2Bmi2)) paths.push_back({"avx2", matcher_avx2::MatchBytesEqual});
  return paths;
}

TEST(MatchBytesEqual, FindsEveryDifferenceWithinTheMatchAndNoneBeyond) {
  constexpr unsigned kSlack = 31;
  // Two copies of the same 289 bytes; every length and every byte of the match is tried.
  std::vector<uint8_t> a(258 + kSlack), b;
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(i * 7 + 1);
  for (const auto& [name, equal] : Paths()) {
    for (unsigned len = 3; len <= 258; ++len) {
      b = a;
      ASSERT_TRUE(equal(a.data(), b.data(), len)) << name << " len " << len;
      for (unsigned p = 0; p < len; ++p) {
        b[p] ^= 0x40;
        ASSERT_FALSE(equal(a.data(), b.data(), len)) << name << " len " << len << " differs at " << p;
        b[p] = a[p];
      }
      for (unsigned p = len; p < len + kSlack && p < b.size(); ++p) b[p] ^= 0xFF;
      ASSERT_TRUE(equal(a.data(), b.data(), len)) << name << " len " << len << " past the end";
    }
  }
}

}  // namespace
