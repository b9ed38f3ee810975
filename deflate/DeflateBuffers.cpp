#include "deflate/DeflateBuffers.h"

#include <new>

template <class T>
TDeflateBuffers::Zeroed<T> TDeflateBuffers::AllocateZeroed(size_t count) {
  void* p = std::calloc(count, sizeof(T));
  if (p == nullptr) throw std::bad_alloc();
  return Zeroed<T>(static_cast<T*>(p));
}

// The window has one byte of history in front of offset 0 (the slide keeps there the
// byte that leaves the window) and 32 bytes of slack behind its end. Every buffer starts
// zeroed.
TDeflateBuffers::TDeflateBuffers()
    : windowStore_(AllocateZeroed<uint8_t>(kWindowFront + kWindowSize + kWindowBack)),
      link_(AllocateZeroed<uint16_t>(kTableSize)),
      head_(AllocateZeroed<uint16_t>(kTableSize)),
      symbols_(AllocateZeroed<uint32_t>(kSymbolSize)),
      chain4_(AllocateZeroed<uint32_t>(kTableSize)),
      head4_(AllocateZeroed<uint16_t>(kTableSize)),
      bucket3_(AllocateZeroed<uint32_t>(kTableSize)),
      newest4_(AllocateZeroed<uint64_t>(kTableSize)),
      link6_(AllocateZeroed<uint16_t>(kTableSize)),
      head6_(AllocateZeroed<uint16_t>(kTableSize)),
      link8_(AllocateZeroed<uint16_t>(kTableSize)),
      head8_(AllocateZeroed<uint16_t>(kTableSize)),
      link10_(AllocateZeroed<uint16_t>(kTableSize)),
      head10_(AllocateZeroed<uint16_t>(kTableSize)),
      link12_(AllocateZeroed<uint16_t>(kTableSize)),
      head12_(AllocateZeroed<uint16_t>(kTableSize)),
      link16_(AllocateZeroed<uint16_t>(kTableSize)),
      head16_(AllocateZeroed<uint16_t>(kTableSize)) {}
