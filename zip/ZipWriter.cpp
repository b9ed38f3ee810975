// The archive writer's settings: the pack level, the path options that turn one another on
// and off, and the thread count. The run itself is in ZipRun.cpp.
#include "zip/ZipWriter.h"

TZipWriter::TZipWriter() = default;
TZipWriter::~TZipWriter() = default;

void TZipWriter::SetPackLevel(int level) {
  if (level < 0 || level > 9) {
    throw Exception("PackLevel " + std::to_string(level) + " is not a level from 0 to 9");
  }
  packLevel_ = level;
}

void TZipWriter::SetStorePaths(bool on) {
  storePaths_ = on;
  if (!on) storeVolumes_ = relativePaths_ = false;
}

void TZipWriter::SetRelativePaths(bool on) {
  relativePaths_ = on;
  if (on) storePaths_ = recurse_ = true;
}

void TZipWriter::SetStoreVolumes(bool on) {
  storeVolumes_ = on;
  if (on) storePaths_ = true;
}

void TZipWriter::SetThreads(int threads) {
  if (threads < 0) throw Exception("Threads " + std::to_string(threads) + " is not a thread count");
  threads_ = threads;
}
