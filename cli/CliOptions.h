// The command line of tavelo-cli: what each option asks for, parsed into one record. A
// bad command line (an unknown option, a missing value, an unknown layer code) raises
// EUsageError with a Chinese message, which the program answers with its usage text and
// status 64.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/LayerCodes.h"
#include "platform/Exception.h"

class EUsageError : public Exception { using Exception::Exception; };

struct TCliOptions {
  std::optional<std::string> settingsFile;  // --settings FILE
  std::optional<std::string> folder;        // FOLDER
  std::optional<std::array<bool, kLayerCount>> layers;  // --layers LIST
  std::optional<bool> zip;                  // --zip / --no-zip
  std::optional<std::string> name, tel, qq, postcode, address, memo;
  // --render FILE: write a picture instead of running Execute; the board seen from
  // --side (top or bottom) --width pixels wide, or with --layer NAME that layer alone at
  // --dpi, framed as gerbv frames it.
  std::optional<std::string> render;
  std::optional<std::string> side, width, renderLayer, dpi;
  std::optional<std::string> colours;       // --colours NAME: the board's solder mask colour
  // --maker NAME: pack for that board maker instead of the designed Execute, the board
  // named --board (else from its files), the archive in --output (else the board folder).
  std::optional<std::string> maker, board, output;
  bool listMakers = false;                  // --list-makers
  bool plan = false;
  bool recognise = false;                   // --recognise: recognition mode for this run
  bool json = false;
  bool save = false;
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program name.
TCliOptions ParseCliOptions(const std::vector<std::string>& args);

// What --render asks for, checked: a side, a width or a layer at a resolution.
struct TRenderRequest {
  std::string file;
  bool bottom = false;
  int width = 1000;
  std::optional<std::string> layer;
  double dpi = 300;
  std::string mask = "green";  // a mask colour of core/PictureColours.h, lower case
};
// Nothing without --render. Raises EUsageError for a side other than top or bottom, a width
// or dpi that is not a positive number in range, a mask colour of no scheme, or a picture
// option without --render.
std::optional<TRenderRequest> RenderRequestOf(const TCliOptions& options);

// "GTL,gbl" -> those layers ticked; "all" and "none" tick every layer or none.
std::array<bool, kLayerCount> ParseLayerList(const std::string& list);

// The short usage text printed with --help and after a usage error (Chinese, UTF-8; the
// options keep their names). It names where this system keeps the settings file.
std::string UsageText();
