// The update of an existing archive: a complete new archive is written into a "KPZ"
// temporary file, the old entries carried over first (kept, or replaced by a newer listed
// file), and only the finished file takes the old archive's place.
#include <algorithm>
#include <memory>

#include "platform/Ascii.h"
#include "platform/AtomicReplace.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/TempFiles.h"
#include "zip/FileListExpansion.h"
#include "zip/LittleEndian.h"
#include "zip/StoredNames.h"
#include "zip/ZipWriter.h"

using Mode = TBufferedFileStream::Mode;
using Origin = TBufferedFileStream::Origin;
using namespace zipformat;

namespace {

platform::DateTimeValue DosValueOrNow(uint32_t dos) {
  platform::DateTimeValue value = 0;
  if (!platform::TryDosDateTimeToValue(ValidDosDateTime(dos), value)) value = platform::NowValue();
  return value;
}

// Whether a data descriptor's body (what follows its signature, when it has one) of the
// bytes available repeats the entry's CRC and sizes, each size of sizeField bytes.
bool DescriptorMatches(const uint8_t* body, size_t available, int sizeField,
                       const TZipHeaderInfo& entry) {
  const size_t needed = kDescriptorCrc32Size + 2 * static_cast<size_t>(sizeField);
  if (available < needed) return false;
  auto size = [sizeField](const uint8_t* p) -> uint64_t {
    return sizeField == kZip64DescriptorSizeField ? zipbytes::Get64(p) : zipbytes::Get32(p);
  };
  const uint8_t* sizes = body + kDescriptorCrc32Size;
  return zipbytes::Get32(body) == entry.Crc32 && size(sizes) == entry.CompressedSize &&
         size(sizes + sizeField) == entry.UncompressedSize;
}

// The length of the data descriptor at the position when it matches the entry's CRC and
// sizes (with or without its signature, with 32- or 64-bit sizes), else 0.
int64_t DescriptorSize(TBufferedFileStream& old, int64_t at, const TZipHeaderInfo& entry) {
  uint8_t d[kSignedZip64DescriptorSize] = {};
  old.Seek(at, Origin::Begin);
  const size_t n = old.Read(d, sizeof d);
  const bool signed_ = n >= kDescriptorSignatureSize && zipbytes::Get32(d) == kDescriptorSignature;
  if (signed_) {
    const uint8_t* body = d + kDescriptorSignatureSize;
    const size_t available = n - kDescriptorSignatureSize;
    if (DescriptorMatches(body, available, kDescriptorSizeField, entry)) {
      return kSignedDescriptorSize;
    }
    if (DescriptorMatches(body, available, kZip64DescriptorSizeField, entry)) {
      return kSignedZip64DescriptorSize;
    }
  }
  if (DescriptorMatches(d, n, kDescriptorSizeField, entry)) return kDescriptorSize;
  return 0;
}

}  // namespace

void TZipWriter::StartUpdate() {
  AllocDeflateBuffers();
  updating_ = true;
  tempName_ = platform::CreateTempFile(TempFolder(), "KPZ");
  outputCreated_ = true;
  OpenOutput();
  OpenArchive();
  StartNewEndRecordFromOld();
  MergeExistingEntries();
}

std::string TZipWriter::TempFolder() const {
  if (!TempPath.empty() && platform::DirectoryExists(TempPath)) {
    return platform::IncludeTrailingDelimiter(TempPath);
  }
  return platform::TempDirectory();
}

// The new end record starts as a copy of the old one, its comment included, and counts
// the entries as they are written.
void TZipWriter::StartNewEndRecordFromOld() {
  const std::string comment = GetZipComment();
  newEndCentral_.Assign(endCentral_);
  newEndCentral_.SetZipComment(comment);
  newEndCentral_.EntriesThisDisk = newEndCentral_.TotalEntries = 0;
}

void TZipWriter::MergeExistingEntries() {
  const int count = entryList_->Count();
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TZipHeaderInfo> kept = CopyOfOldEntry(i);
    CurrentHeader = kept.get();
    if (!ReplaceByListedFile(i)) {
      CopyExistingEntry();
      RecordEntry(std::move(kept), false, std::string());
    }
    CurrentHeader = nullptr;
  }
}

// Entry i of the old archive as a record of its own, its comment loaded, to be carried over.
std::unique_ptr<TZipHeaderInfo> TZipWriter::CopyOfOldEntry(int index) {
  auto kept = std::make_unique<TZipHeaderInfo>();
  kept->Assign(*(*entryList_)[index]);
  if (kept->FileCommentLength != 0 && !kept->FileComment()) kept->SetFileComment(GetFileComment(index));
  return kept;
}

// The first listed file that matches the entry in CurrentHeader (entry i of the old
// archive) leaves FilesList; when it is newer, or with zaReplace, it becomes a new entry in
// the old one's place. True when it did; CurrentHeader is the old entry again either way.
bool TZipWriter::ReplaceByListedFile(int index) {
  const int line = MatchingLine();
  if (line < 0) return false;
  const std::string path = FilesList[line];
  FilesList.Delete(line);
  if (ZipAction != TZipAction::zaReplace && EntryAsNewAsFile(index, path)) return false;
  TZipHeaderInfo* const oldEntry = CurrentHeader;
  // A replacement that ZipOneFile refuses leaves the old entry in place, so its content is
  // never lost.
  const bool replaced = ZipListedFile(path);
  CurrentHeader = oldEntry;
  return replaced;
}

// The index of the first line of FilesList that denotes CurrentHeader's stored name, or -1.
int TZipWriter::MatchingLine() const {
  const int lines = FilesList.Count();
  for (int j = 0; j < lines; ++j) {
    if (MatchesEntry(FilesList[j])) return j;
  }
  return -1;
}

// Whether entry i of the old archive is as new as the file, in DOS time's two-second steps.
bool TZipWriter::EntryAsNewAsFile(int index, const std::string& path) const {
  uint32_t fileDos = kUnknownDosTime;
  try {
    fileDos = platform::FileStream(path, platform::FileStream::Mode::OpenRead).DosDateTime();
  } catch (const Exception&) {
    // A file whose time cannot be read is taken as newer: keeping the entry could keep
    // stale data while the run reports success, and the replacing open will tell if the
    // file itself cannot be read.
    return false;
  }
  return EntryDateTime(index) >= DosValueOrNow(fileDos);
}

bool TZipWriter::MatchesEntry(const std::string& fileName) const {
  const std::string name = platform::AsciiLowered(NormalizeName(fileName));
  const TStoreNameOptions options{storePaths_, relativePaths_, storeVolumes_, Store83Names, RootDir};
  const std::string stored = StoredPath(name, options) + platform::ExtractFileName(name);
  return stored == platform::AsciiLowered(CurrentHeader->Directory() + CurrentHeader->FileName());
}

void TZipWriter::CopyExistingEntry() {
  TZipHeaderInfo& entry = *CurrentHeader;
  const int64_t dataStart = TakeOldLocalHeader(entry);
  const int64_t descriptorSize = OldDescriptorSize(entry, dataStart);
  // Entries that share bytes are refused: each would be copied whole.
  if (dataStart + int64_t(entry.CompressedSize) + descriptorSize > EntryEndLimit(entry)) {
    throw EBadZipFile();
  }
  // An encrypted entry's check byte depends on the descriptor flag, so such an entry keeps
  // its flag and its descriptor; every other one is written without descriptor, its CRC
  // and sizes in the new local header.
  int64_t carriedBytes = int64_t(entry.CompressedSize) + descriptorSize;
  if ((entry.GeneralFlags & kDataDescriptorFlag) && !(entry.GeneralFlags & kEncryptedFlag)) {
    entry.GeneralFlags &= ~kDataDescriptorFlag;
    carriedBytes = int64_t(entry.CompressedSize);
  }
  CheckCarriedEntryFits(entry, carriedBytes);
  // The copy lands in this archive file, at a new offset: a disk number carried over from
  // the old record (a damaged one's may be anything) would send readers to another disk
  // and leave the updated archive unreadable.
  entry.DiskNumberStart = static_cast<uint16_t>(currentDisk_);
  entry.WriteLocalHeader(*outputStream_);
  CopyOldBytes(dataStart, carriedBytes);
}

// Reads the entry's local header in the old archive and gives the record its extra field,
// so that the length written matches the bytes that follow; returns where the data begin.
// The new local header takes every other value from the central record, which holds the
// CRC and sizes even when the old local header left them to a data descriptor.
int64_t TZipWriter::TakeOldLocalHeader(TZipHeaderInfo& entry) {
  TBufferedFileStream& old = *archiveStream_;
  const int64_t oldSize = old.Size();
  uint8_t local[kLocalFixedSize];
  old.Seek(entry.LocalHeaderOffset, Origin::Begin);
  old.ReadBuffer(local, sizeof local);
  if (zipbytes::Get32(local) != kLocalSignature) throw EBadZipFile();
  std::string oldName(zipbytes::Get16(local + kLocalNameLength), '\0');
  std::string localExtra(zipbytes::Get16(local + kLocalExtraLength), '\0');
  const int64_t dataStart = entry.LocalHeaderOffset + int64_t(sizeof local) +
                            int64_t(oldName.size()) + int64_t(localExtra.size());
  if (dataStart + int64_t(entry.CompressedSize) > oldSize) throw EBadZipFile();
  old.ReadBuffer(oldName.data(), oldName.size());
  old.ReadBuffer(localExtra.data(), localExtra.size());
  entry.SetLocalExtraField(std::move(localExtra));
  return dataStart;
}

// The data descriptor after the entry's data, when its flag says there is one: it must
// repeat the CRC and sizes that the new header takes. A record known only from a scanned
// local header has no sizes (they are in the descriptor), so its data cannot be found:
// carrying it over would write an empty entry in its place, and the update is refused.
int64_t TZipWriter::OldDescriptorSize(const TZipHeaderInfo& entry, int64_t dataStart) {
  if (!(entry.GeneralFlags & kDataDescriptorFlag)) return 0;
  const int64_t dataEnd = dataStart + int64_t(entry.CompressedSize);
  const int64_t size = DescriptorSize(*archiveStream_, dataEnd, entry);
  if (size == 0) throw EBadZipFile();
  return size;
}

void TZipWriter::CheckCarriedEntryFits(const TZipHeaderInfo& entry, int64_t carriedBytes) const {
  const int64_t start = outputStream_->Position();
  const uint64_t end = uint64_t(start) + entry.LocalHeaderSize() + uint64_t(carriedBytes);
  if (end > offsetLimit_) {
    throw EZipLimitError("Cannot carry \"" + entry.StoredName() + "\" over into \"" + ZipName() +
                         "\": the archive would pass 4 GiB, the reach of zip offsets");
  }
}

// Copies count bytes of the old archive, from the offset, to the end of the output.
void TZipWriter::CopyOldBytes(int64_t from, int64_t count) {
  TBufferedFileStream& old = *archiveStream_;
  old.Seek(from, Origin::Begin);
  storeBuffer_.resize(kStoreBlockSize);
  for (int64_t left = count; left > 0;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, kStoreBlockSize));
    old.ReadBuffer(storeBuffer_.data(), n);
    WriteArchiveData(storeBuffer_.data(), 1, n);
    left -= static_cast<int64_t>(n);
  }
}

// The finished temporary file is copied into a sibling of the archive, which is flushed to
// the disk and renamed over it (through a symbolic link to its target): at every moment the
// archive's name holds the whole old or the whole new archive. The temporary file goes
// before the rename, so a failure to delete it fails the run with the old archive intact.
void TZipWriter::ReplaceArchive() {
  platform::ReplaceFileAtomically(ZipName(), "KPZ", [this](platform::FileStream& out) {
    {
      TBufferedFileStream in(tempName_, Mode::OpenRead);
      storeBuffer_.resize(kStoreBlockSize);
      for (size_t n; (n = in.Read(storeBuffer_.data(), kStoreBlockSize)) > 0;) {
        out.Write(storeBuffer_.data(), n);
      }
      in.Close();
    }
    if (!platform::DeleteFile(tempName_)) platform::ThrowDeleteError(tempName_, platform::LastSystemError());
  });
  storeBuffer_ = std::vector<uint8_t>();
}
