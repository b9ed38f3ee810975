// Execute for one board maker: the recognised files of the board folder go into one
// archive under the names the maker's profile gives them, every file at the archive's
// root, with the contact sheet when the profile asks for it; drill files the profile puts
// under one name go in merged into one (core/DrillMerges.h). The board folder is only
// read: nothing in it is renamed or changed. The archive appears whole under its name, or
// not at all; an archive already there is replaced only by a complete new one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ExecuteRequest.h"
#include "makers/MakerPlan.h"
#include "makers/MakerProfile.h"
#include "platform/DateTime.h"

struct TMakerRequest {
  std::string folder;        // the board folder, with or without a trailing delimiter
  std::string board;         // the board's name; empty: the stem its files share
  std::string outputFolder;  // where the archive goes; empty: the board folder
  TContactFields contact;    // for the contact sheet, when the profile puts it in
  std::function<platform::LocalDateTime()> clock = platform::LocalNow;
  // Told how far the archive is written, 0 to 100; optional.
  std::function<void(int percent)> progress;
};

struct TMakerReport {
  std::string maker;  // the profile's id
  std::string board;
  std::vector<makers::PlannedFile> files;  // every layer file, with its name in the archive
  std::vector<std::string> warnings;       // the maker's checks
  // Archive names under which several drill files go merged into one (their files all
  // carry that name); the merged file is written by the run, the sources stay as they are.
  std::vector<makers::DrillMerge> merges;
  bool contactSheet = false;               // Contect.txt goes into the archive
  std::string archiveName;                 // without the folder
  std::string archivePath;
  // The run's lines for the result report: the warnings, then the archive's name once written.
  std::vector<std::string> messages;
};

// What RunMaker would write now, touching nothing. Raises Exception (with the message the
// run would stop with) for a folder that does not exist, a board name that cannot be
// found or cannot stand in a file name, for two files that would share one name, and for
// drill files the profile merges that cannot be merged (it merges them to find out).
TMakerReport PlanMakerRun(const makers::MakerProfile& profile, const TMakerRequest& request);

// Plans, then writes the archive. report is filled as the steps go, so that after an error
// it still tells what was planned.
void RunMaker(const makers::MakerProfile& profile, const TMakerRequest& request, TMakerReport& report);

// The folder of a user's own maker profiles: "makers" beside the settings file.
std::string MakerProfilesFolder(const std::string& settingsFile);
