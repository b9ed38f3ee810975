#include "deflate/DeflateBuffers.h"

#include <new>

namespace {

// Each table starts a multiple of this many bytes into the block, so it keeps the block's
// own alignment and shares no cache line with the end of the table before it.
constexpr size_t kTableAlignment = 64;

size_t Aligned(size_t bytes) { return (bytes + kTableAlignment - 1) / kTableAlignment * kTableAlignment; }

}  // namespace

// The window has one byte of history in front of offset 0 (the slide keeps there the
// byte that leaves the window) and 32 bytes of slack behind its end. Every buffer starts
// zeroed.
TDeflateBuffers::TDeflateBuffers() {
  size_t total = 0;
  auto place = [&total](size_t bytes) {
    const size_t at = total;
    total += Aligned(bytes);
    return at;
  };
  const size_t window = place(kWindowFront + kWindowSize + kWindowBack);
  const size_t link = place(kTableSize * sizeof(uint16_t)), head = place(kTableSize * sizeof(uint16_t));
  const size_t symbols = place(kSymbolSize * sizeof(uint32_t));
  const size_t chain4 = place(kTableSize * sizeof(uint32_t)), head4 = place(kTableSize * sizeof(uint16_t));
  const size_t bucket3 = place(kTableSize * sizeof(uint32_t)), newest4 = place(kTableSize * sizeof(uint64_t));
  size_t longChains[10];
  for (size_t& at : longChains) at = place(kTableSize * sizeof(uint16_t));
  void* p = std::calloc(total, 1);
  if (p == nullptr) throw std::bad_alloc();
  block_.reset(static_cast<uint8_t*>(p));
  windowStore_ = At<uint8_t>(window);
  link_ = At<uint16_t>(link);
  head_ = At<uint16_t>(head);
  symbols_ = At<uint32_t>(symbols);
  chain4_ = At<uint32_t>(chain4);
  head4_ = At<uint16_t>(head4);
  bucket3_ = At<uint32_t>(bucket3);
  newest4_ = At<uint64_t>(newest4);
  link6_ = At<uint16_t>(longChains[0]);
  head6_ = At<uint16_t>(longChains[1]);
  link8_ = At<uint16_t>(longChains[2]);
  head8_ = At<uint16_t>(longChains[3]);
  link10_ = At<uint16_t>(longChains[4]);
  head10_ = At<uint16_t>(longChains[5]);
  link12_ = At<uint16_t>(longChains[6]);
  head12_ = At<uint16_t>(longChains[7]);
  link16_ = At<uint16_t>(longChains[8]);
  head16_ = At<uint16_t>(longChains[9]);
}
