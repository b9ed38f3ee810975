// Where the settings file lives. Beside the program (the designed file) when the program's
// folder can be written, as in a build folder (and always on Windows); an installed program
// in a folder the user cannot write keeps it in the user's configuration folder instead:
// $XDG_CONFIG_HOME/tavelo/, else ~/.config/tavelo/. The window and tavelo-cli both ask here,
// so they always use the same file.
#pragma once

#include <string>
#include <vector>

// What the choice depends on, gathered from the system by SettingsLocationFor; tests give
// their own.
struct TSettingsPlaces {
  std::string besideFile;            // the designed file beside the program
  bool programFolderWritable = true; // the folder of besideFile takes new files
  std::string xdgConfigHome;         // $XDG_CONFIG_HOME, empty when unset
  std::string home;                  // $HOME, empty when unset
};

struct TSettingsLocation {
  std::string file;
  // The folder that saving must make first when it is missing (the user's configuration
  // folder for the program); empty for the file beside the program, whose folder exists.
  std::string folderToMake;
};

// The decision itself. A relative $XDG_CONFIG_HOME is ignored, as the XDG rules say; with
// no usable configuration folder at all the file stays beside the program.
TSettingsLocation ChooseSettingsLocation(const TSettingsPlaces& places);

// The location for besideFile on this system, now.
TSettingsLocation SettingsLocationFor(const std::string& besideFile);

// The settings of the window run from executablePath (its path with the extension replaced
// by ".ini"), and those of tavelo-cli run from executablePath: the window's "tavelo.ini" in
// the same folder, so that both use one file.
TSettingsLocation WindowSettingsLocation(const std::string& executablePath);
TSettingsLocation CliSettingsLocation(const std::string& executablePath);

// Where this system keeps the settings file when none is named, in the words of the help
// text: one or two short Chinese lines (UTF-8). Decided here, beside SettingsLocationFor,
// so that the help names the folder of the system it runs on.
std::vector<std::string> DefaultSettingsPlace();

// Makes the location's folder when it is missing. A folder that cannot be made is left to
// the save, whose file error then names the file.
void PrepareSettingsFolder(const TSettingsLocation& location);
