// The 13 layer codes in their fixed order (the one table is layers::kLayerCodes), with the
// caption of each one's check box. A code is at once the extension searched for, the new
// file name, the settings value name and the text in the messages.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "layers/LayerCodes.h"

struct TLayerCode {
  const char* code;
  const char* caption;
};

inline constexpr size_t kLayerCount = layers::kLayerCodes.size();

// The check box captions, in the order of layers::kLayerCodes; each opens with its code.
inline constexpr std::array<const char*, kLayerCount> kLayerCaptions{{
    "GTO - Top Overlay",
    "GTP - Top Paste",
    "GTS - Top Solder",
    "GTL - Top Layer",
    "GBO - Bottom Overlay",
    "GBP - Bottom Paste",
    "GBS - Bottom Solder",
    "GBL - Bottom Layer",
    "GKO - KeepOut Layer",
    "GM1 - Mechanical 1",
    "GPT - Top Pad Master",
    "GPB - Bottom Pad Master",
    "TXT - NC Drill Data",
}};

// Each code with its caption; layers::kLayerCodes holds whole string literals, so each
// code is a terminated C string.
constexpr std::array<TLayerCode, kLayerCount> PairLayerCodesWithCaptions() {
  std::array<TLayerCode, kLayerCount> pairs{};
  for (size_t i = 0; i < kLayerCount; ++i) pairs[i] = {layers::kLayerCodes[i].data(), kLayerCaptions[i]};
  return pairs;
}

constexpr bool LayerCaptionsOpenWithTheirCodes() {
  for (size_t i = 0; i < kLayerCount; ++i) {
    const std::string_view caption = kLayerCaptions[i], code = layers::kLayerCodes[i];
    if (!caption.starts_with(code) || !caption.substr(code.size()).starts_with(" - ")) return false;
  }
  return true;
}

static_assert(LayerCaptionsOpenWithTheirCodes(), "a caption out of the order of layers::kLayerCodes");

inline constexpr std::array<TLayerCode, kLayerCount> kLayerCodes = PairLayerCodesWithCaptions();
