// The numbers of the zip format, in one place: record signatures, the fixed sizes of the
// records and the offsets of their fields, the version, method, flag and attribute values
// this writer uses, and the reach of the classic 16- and 32-bit fields.
#pragma once

#include <cstdint>

namespace zipformat {

// Local file header: these fixed bytes, then the name and the extra field.
inline constexpr uint32_t kLocalSignature = 0x04034B50;  // "PK" 3 4
inline constexpr uint32_t kLocalFixedSize = 30;
inline constexpr int kLocalVersionNeeded = 4;
inline constexpr int kLocalFlags = 6;
inline constexpr int kLocalMethod = 8;
inline constexpr int kLocalTime = 10;
inline constexpr int kLocalDate = 12;
inline constexpr int kLocalCrc32 = 14;
inline constexpr int kLocalCompressedSize = 18;
inline constexpr int kLocalUncompressedSize = 22;
inline constexpr int kLocalNameLength = 26;
inline constexpr int kLocalExtraLength = 28;

// Central directory header: these fixed bytes, then the name, the extra field and the comment.
inline constexpr uint32_t kCentralSignature = 0x02014B50;  // "PK" 1 2
inline constexpr uint32_t kCentralFixedSize = 46;
inline constexpr int kCentralVersionMadeBy = 4;
inline constexpr int kCentralVersionNeeded = 6;
inline constexpr int kCentralFlags = 8;
inline constexpr int kCentralMethod = 10;
inline constexpr int kCentralTime = 12;
inline constexpr int kCentralDate = 14;
inline constexpr int kCentralCrc32 = 16;
inline constexpr int kCentralCompressedSize = 20;
inline constexpr int kCentralUncompressedSize = 24;
inline constexpr int kCentralNameLength = 28;
inline constexpr int kCentralExtraLength = 30;
inline constexpr int kCentralCommentLength = 32;
inline constexpr int kCentralDiskNumberStart = 34;
inline constexpr int kCentralInternalAttributes = 36;
inline constexpr int kCentralExternalAttributes = 38;
inline constexpr int kCentralLocalHeaderOffset = 42;

// End-of-central-directory record: these fixed bytes, then the archive comment.
inline constexpr uint32_t kEndSignature = 0x06054B50;  // "PK" 5 6
inline constexpr uint32_t kEndFixedSize = 22;
inline constexpr int kEndThisDisk = 4;
inline constexpr int kEndCentralStartDisk = 6;
inline constexpr int kEndEntriesThisDisk = 8;
inline constexpr int kEndTotalEntries = 10;
inline constexpr int kEndCentralSize = 12;
inline constexpr int kEndCentralOffset = 16;
inline constexpr int kEndCommentLength = 20;
// Where the end record is looked for: at most this many bytes at the end of the file.
inline constexpr int64_t kEndSearchSpan = 0xFFF8;

// Zip64 end-of-central-directory locator, just before the end record.
inline constexpr uint32_t kZip64LocatorSignature = 0x07064B50;  // "PK" 6 7
inline constexpr int64_t kZip64LocatorSize = 20;
inline constexpr int kZip64LocatorEndOffset = 8;  // 64 bits: where the Zip64 end record is
// Zip64 end-of-central-directory record: its fixed part, with 64-bit counts and sizes.
inline constexpr uint32_t kZip64EndSignature = 0x06064B50;  // "PK" 6 6
inline constexpr int64_t kZip64EndFixedSize = 56;
inline constexpr int kZip64EndEntriesThisDisk = 24;
inline constexpr int kZip64EndTotalEntries = 32;
inline constexpr int kZip64EndCentralSize = 40;
inline constexpr int kZip64EndCentralOffset = 48;
// Extra field blocks: a 16-bit id and a 16-bit data size, then the data.
inline constexpr int kExtraBlockHeaderSize = 4;
inline constexpr int kExtraBlockSizeOffset = 2;
inline constexpr uint16_t kZip64ExtraId = 0x0001;

// Data descriptor after an entry's data: CRC-32, compressed and uncompressed size, with or
// without the signature in front, the sizes in 32 bits or (Zip64) in 64.
inline constexpr uint32_t kDescriptorSignature = 0x08074B50;  // "PK" 7 8
inline constexpr int kDescriptorSignatureSize = 4;
inline constexpr int kDescriptorCrc32Size = 4;
inline constexpr int kDescriptorSizeField = 4;
inline constexpr int kZip64DescriptorSizeField = 8;
inline constexpr int kDescriptorSize = 12;             // no signature, 32-bit sizes
inline constexpr int kSignedDescriptorSize = 16;       // signature, 32-bit sizes
inline constexpr int kSignedZip64DescriptorSize = 24;  // signature, 64-bit sizes

// Version made by and version needed to extract: ZIP 2.0, the first version with Deflate
// (high byte 0, an MS-DOS host), for every entry this writer creates, stored or deflated.
inline constexpr uint16_t kVersion20 = 20;

inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;

// General purpose flags.
inline constexpr uint16_t kEncryptedFlag = 0x0001;
inline constexpr uint16_t kDataDescriptorFlag = 0x0008;  // CRC and sizes follow the data
inline constexpr uint16_t kUtf8NameFlag = 0x0800;        // the name is UTF-8, not OEM

// Internal attributes: bit 0 says the data are text.
inline constexpr uint16_t kInternalBinary = 0;
inline constexpr uint16_t kInternalText = 1;
// External attributes: the MS-DOS archive attribute, for every entry this writer creates.
inline constexpr uint32_t kExternalArchive = 0x00000020;

// The reach of the classic records: 16-bit counts and lengths, 32-bit sizes and offsets.
// A record that needs more holds these values and the real ones in Zip64 records.
inline constexpr uint16_t kMax16 = 0xFFFF;
inline constexpr uint32_t kMax32 = 0xFFFFFFFF;

// DOS date and time as the records hold them: the date in the high half (years since 1980
// in bits 9 to 15, month in bits 5 to 8, day in bits 0 to 4), the time in the low half (hour
// in bits 11 to 15, minute in bits 5 to 10, seconds halved in bits 0 to 4).
inline constexpr int kDosDateShift = 16;
inline constexpr uint32_t kDosHalfMask = 0xFFFF;
inline constexpr int kDosHourShift = 11, kDosMinuteShift = 5;
inline constexpr uint32_t kDosHourMask = 0x1F, kDosMinuteMask = 0x3F, kDosHalfSecondsMask = 0x1F;
inline constexpr int kDosYearShift = 9, kDosMonthShift = 5;
inline constexpr uint32_t kDosYearMask = 0x7F, kDosMonthMask = 0x0F, kDosDayMask = 0x1F;
inline constexpr uint32_t kDosYearBase = 1980;
// The CRC-32 register before the first byte; the CRC stored is its complement at the end.
inline constexpr uint32_t kCrc32Start = 0xFFFFFFFF;

// An unknown file time, written unchanged into an entry.
inline constexpr uint32_t kUnknownDosTime = 0xFFFFFFFF;

}  // namespace zipformat
