// Whether the contact name can stand in the archive's file name on Windows and on Linux.
// Execute tests it before anything is renamed, so that a name the archive cannot carry
// stops the run with the folder untouched, and the checks say so beforehand.
#pragma once

#include <optional>
#include <string>

// Why person (UTF-8) cannot begin an archive name, as the message the run stops with;
// nothing when it can. Refused: a path separator ("/" or "\"), a character Windows refuses
// in names (: * ? " < > |), a control character, and a name too long for one file name.
std::optional<std::string> ArchiveNameFault(const std::string& person);
