// Fuzz target: any bytes as a maker profile are read or refused with EProfileError,
// within the profile's bounds; a profile that reads gives names for every function.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "makers/MakerPlan.h"
#include "makers/ProfileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const makers::MakerProfile profile = makers::ParseProfile(text, "fuzz.profile");
    for (int n = 0; n <= 100; ++n)
      (void)makers::ArchiveNameFor(profile, {layers::FunctionKind::InnerCopper, n}, "b{n}");
    (void)makers::ArchiveFileName(profile, "b", platform::LocalDateTime{2024, 1, 2, 15, 7, 0});
  } catch (const makers::EProfileError&) {
  }
  return 0;
}
