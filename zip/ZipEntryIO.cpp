// One entry's reads and writes: a listed file opened, described in a new record, its local
// header written, its data stored or deflated with the CRC-32 and the progress counted on
// the way, and the local header written again with the final CRC and sizes.
#include <algorithm>
#include <cmath>
#include <memory>

#include "deflate/Crc32.h"
#include "platform/FileSystem.h"
#include "platform/UiHooks.h"
#include "zip/FileListExpansion.h"
#include "zip/StoredNames.h"
#include "zip/WildcardMatch.h"
#include "zip/ZipWriter.h"

using Mode = TBufferedFileStream::Mode;
using Origin = TBufferedFileStream::Origin;
using namespace zipformat;

bool TZipWriter::ZipOneFile(const std::string& path) {
  fileBytesDone_ = 0;
  entryBytesRead_ = 0;
  if (!OpenInput(path)) return false;
  // The input is closed on every way out.
  struct InputCloser {
    std::unique_ptr<TBufferedFileStream>& input;
    ~InputCloser() { input.reset(); }
  } closer{inputStream_};

  const uint32_t fileTime = inputStream_->DosDateTime();
  const int64_t size = inputStream_->Size();
  const std::string name = NormalizeName(path);
  DescribeNewEntry(name, size, fileTime);
  if (!AcceptedForRun(name, size)) return false;
  TZipHeaderInfo& entry = *CurrentHeader;
  const bool stored = packLevel_ == 0 || IsInNoCompressList(NoCompressList, entry.FileName());
  CheckEntryFits(path, size, stored);

  entry.WriteLocalHeader(*outputStream_);
  WriteEntryData(path, stored);
  CheckSourceUnchanged(path, size);
  entry.Crc32 = ~crc_;
  entry.UncompressedSize = static_cast<uint32_t>(entryBytesRead_);
  RewriteLocalHeader();

  inputStream_.reset();
  if (OnEndZip) {
    OnEndZip(*this, name, entry.UncompressedSize, entry.CompressedSize, outputStream_->Size());
  }
  return true;
}

// False, with nothing opened, for a missing file or one that cannot be opened (which
// OnSkippingFile hears of).
bool TZipWriter::OpenInput(const std::string& path) {
  if (!platform::FileExists(path)) return false;
  try {
    inputStream_ = std::make_unique<TBufferedFileStream>(path, Mode::OpenRead);
  } catch (const EFOpenError&) {
    if (OnSkippingFile) OnSkippingFile(*this, TSkipReason::srFileOpenError, path, -1);
    return false;
  }
  return true;
}

// Fills CurrentHeader for the open input of the normalized name: its time, size, stored
// name and place at the end of the output; text or binary is left to the Deflate engine.
void TZipWriter::DescribeNewEntry(const std::string& name, int64_t size, uint32_t dosDateTime) {
  TZipHeaderInfo& header = *CurrentHeader;
  header.DosDateTime = dosDateTime;
  entryExpectedSize_ = size;
  header.UncompressedSize = static_cast<uint32_t>(size);
  std::string fileName, directory;
  StoredName(name, TStoreNameOptions{storePaths_, relativePaths_, storeVolumes_, Store83Names, RootDir},
             fileName, directory);
  header.SetFileName(fileName);
  header.LocalHeaderOffset = static_cast<uint32_t>(
      std::min<int64_t>(outputStream_->Position(), static_cast<int64_t>(kMax32)));
  header.InternalAttributes = TDeflateDecisions().InternalAttributes;
  header.DiskNumberStart = static_cast<uint16_t>(currentDisk_);
  if (storePaths_) header.SetDirectory(directory);
}

// False when the run already has an entry of this stored name (OnSkippingFile hears of
// it) or OnStartZip skips the file; its bytes then leave the run's total.
bool TZipWriter::AcceptedForRun(const std::string& name, int64_t size) {
  int index;
  if (runNameList_->Find(CurrentHeader, index)) {
    if (OnSkippingFile) OnSkippingFile(*this, TSkipReason::srNoOverwrite, name, -1);
    totalBytes_ -= size;
    return false;
  }
  bool skip = false;
  if (OnStartZip) OnStartZip(*this, name, *CurrentHeader, skip);
  if (skip) {
    totalBytes_ -= size;
    return false;
  }
  return true;
}

void TZipWriter::CheckEntryFits(const std::string& path, int64_t size, bool stored) const {
  if (size < 0 || static_cast<uint64_t>(size) > kMax32) {
    throw EZipLimitError("Cannot add \"" + path +
                         "\": a file of 4 GiB or more does not fit a zip entry");
  }
  if (runEntryList_->Count() >= entryLimit_) {
    throw EZipLimitError("Cannot add \"" + path + "\": a zip archive holds at most " +
                         std::to_string(entryLimit_) + " entries");
  }
  // A stored entry ends exactly here; a deflated one is checked when its size is known.
  const uint64_t start = static_cast<uint64_t>(outputStream_->Position());
  const uint64_t end = start + CurrentHeader->LocalHeaderSize() + static_cast<uint64_t>(size);
  if (start > offsetLimit_ || (stored && end > offsetLimit_)) {
    throw EZipLimitError("Cannot add \"" + path +
                         "\": the archive would pass 4 GiB, the reach of zip offsets");
  }
}

// The entry's data after its local header, stored or deflated, with the method and the
// compressed size in CurrentHeader.
void TZipWriter::WriteEntryData(const std::string& path, bool stored) {
  TZipHeaderInfo& entry = *CurrentHeader;
  crc_ = kCrc32Start;
  if (stored) {
    StoreEntryData();
    entry.CompressedSize = static_cast<uint32_t>(entryBytesRead_);
    entry.CompressionMethod = kMethodStored;
    entry.InternalAttributes = kInternalBinary;
    return;
  }
  const uint64_t compressed = DeflateEntryData();
  if (compressed > kMax32 ||
      entry.LocalHeaderOffset + entry.LocalHeaderSize() + compressed > offsetLimit_) {
    throw EZipLimitError("Cannot add \"" + path +
                         "\": the archive would pass 4 GiB, the reach of zip offsets");
  }
  entry.CompressedSize = static_cast<uint32_t>(compressed);
}

// A file that was cut or grew while it was read would give an entry of neither its old
// nor its new content, with a CRC that matches it: the run fails instead, naming the file.
void TZipWriter::CheckSourceUnchanged(const std::string& path, int64_t sizeWhenOpened) const {
  if (entryBytesRead_ == sizeWhenOpened) return;
  const std::string found = entryBytesRead_ < sizeWhenOpened
                                ? "only " + std::to_string(entryBytesRead_) + " could be read"
                                : "more could be read";
  throw ESourceChanged("Cannot add \"" + path + "\": the file changed while it was read (it had " +
                       std::to_string(sizeWhenOpened) + " bytes when opened, but " + found + ")");
}

// The local header again, at its place before the data, now with the CRC and the sizes.
void TZipWriter::RewriteLocalHeader() {
  const int64_t end = outputStream_->Position();
  outputStream_->Seek(CurrentHeader->LocalHeaderOffset, Origin::Begin);
  CurrentHeader->WriteLocalHeader(*outputStream_);
  outputStream_->Seek(end, Origin::Begin);
}

int TZipWriter::Percent(int64_t done, int64_t total) const {
  if (total <= 0) return 0;
  // Rounded to the nearest, halves to the even neighbour.
  const double percent = std::nearbyint(static_cast<double>(done) * 100.0 / static_cast<double>(total));
  return percent > 100 ? 100 : static_cast<int>(percent);
}

unsigned TZipWriter::ReadEntryData(uint8_t* buffer, unsigned capacity) {
  // One byte past the size is enough to tell a file that grew; reading on could be endless.
  const int64_t allowed = entryExpectedSize_ + 1 - entryBytesRead_;
  if (allowed <= 0) return 0;
  if (capacity > allowed) capacity = static_cast<unsigned>(allowed);
  const unsigned n = static_cast<unsigned>(inputStream_->Read(buffer, capacity));
  if (n == 0) return 0;
  CountEntryRead(n);
  crc_ = update_crc(crc_, buffer, n);
  return n;
}

void TZipWriter::CountEntryRead(unsigned n) {
  entryBytesRead_ += n;
  if (entryBytesRead_ > kMax32) {
    throw EZipLimitError("Cannot add \"" + inputStream_->Path() +
                         "\": a file of 4 GiB or more does not fit a zip entry");
  }
  if (OnFilePercentDone) {
    fileBytesDone_ += n;
    OnFilePercentDone(*this, Percent(fileBytesDone_, CurrentHeader->UncompressedSize));
  }
  if (OnTotalPercentDone) {
    runBytesDone_ += n;
    OnTotalPercentDone(*this, Percent(runBytesDone_, totalBytes_));
  }
}

unsigned TZipWriter::WriteArchiveData(const uint8_t* buffer, size_t size, size_t count) {
  // A short write raises EWriteError in the stream: it never passes as written.
  const size_t written = outputStream_->Write(buffer, size * count);
  if (DoProcessMessages) platform::ProcessEvents();
  return static_cast<unsigned>(written);
}

void TZipWriter::StoreEntryData() {
  // Blocks of the largest read the entry data interface allows: with 4 KiB blocks the
  // store path spent more time in read and write calls than in the CRC (measured by
  // bench_zip_store: 0.32 s against 0.15 s for 256 MiB).
  storeBuffer_.resize(kStoreBlockSize);
  for (;;) {
    const unsigned n = ReadEntryData(storeBuffer_.data(), kStoreBlockSize);
    if (n == 0) break;
    WriteArchiveData(storeBuffer_.data(), 1, n);
  }
}

uint64_t TZipWriter::DeflateEntryData() {
  uint64_t replayed = 0;
  if (parallel_ && ReplayEntryData(replayed)) return replayed;
  TZipHeaderInfo& entry = *CurrentHeader;
  TDeflateDecisions decisions;
  decisions.CompressionMethod = entry.CompressionMethod;
  decisions.InternalAttributes = entry.InternalAttributes;
  decisions.GeneralFlags = entry.GeneralFlags;
  const uint64_t compressed = deflater_.Deflate(*this, *deflateBuffers_, packLevel_, decisions);
  entry.CompressionMethod = decisions.CompressionMethod;
  entry.InternalAttributes = decisions.InternalAttributes;
  entry.GeneralFlags = decisions.GeneralFlags;
  return compressed;
}
