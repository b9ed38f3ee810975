// Whether a file is an Excellon drill or route program, told from the shape of its lines.
// Board tools write many dialects: an "M48" header after any number of ";" comments, or no
// header at all, with the tool sizes only in comments (Cadence Allegro's ";LEADER:" tapes).
#pragma once

#include <string_view>
#include <vector>

namespace layers {

// The first statement of the file (after blank lines, ";" comments and a lone "%") is the
// "M48" that opens an Excellon header, and a unit, tool, hole or the header's end follows.
bool OpensWithM48(const std::vector<std::string_view>& headLines);

// A program without the M48 header: its first statements are all NC statements (no prose,
// no Gerber), among them hole coordinates and a tool (a "T01" or "T01C0.8" line, or the
// hole sizes in Allegro's ";Holesize" comments) or route moves with the tool down ("M15",
// "G01X...Y..."), with the end of the program ("M30",
// "M00") or a header mark ("%", "METRIC", "INCH", "G90", ";LEADER:", ";FILE_FORMAT=").
// tail holds the last bytes of a file longer than its head, empty otherwise.
bool IsHeaderlessExcellon(const std::vector<std::string_view>& headLines, std::string_view tail);

}  // namespace layers
