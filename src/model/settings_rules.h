#pragma once

#include <cstdint>

// What the settings pages show of values the show may hold otherwise, as
// rules of the show: the window stores them at its start and at every read,
// whether or not the pages are ever built or shown, so that showing them is
// no work and a save or a send writes the same either way. The pages follow
// the same functions when they show the show.

// The inputs' types: any value but the three the table offers shows as
// "Unused".
namespace inputTypeRules {

constexpr int32_t UNUSED = -1;
constexpr int32_t NORMAL_OPEN = 0;
constexpr int32_t NORMAL_CLOSE = 1;

// What the table shows, and the image holds once repaired.
int32_t shownType(const uint8_t* image, int input);

bool needsRepair(const uint8_t* image);
void repair(uint8_t* image);

}  // namespace inputTypeRules

// The DMX output channels' records (minimum, maximum, down and up levels):
// a minimum not below its maximum opens to the full range, a triggered
// record whose down level is not below its up level becomes linear.
namespace outputChannelRules {

constexpr uint8_t NOT_TRIGGERED = 255;  // down level of a channel that is not triggered

bool channelNeedsRepair(const uint8_t* image, int channel);
void repairChannel(uint8_t* image, int channel);

bool needsRepair(const uint8_t* image);
void repair(uint8_t* image);

}  // namespace outputChannelRules

// All of them at once: the input types, the output channels' records and
// the general settings (general_settings_rules.h).
namespace settingsRules {

bool needsRepair(const uint8_t* image);
void repair(uint8_t* image);

}  // namespace settingsRules
