/*
 * Checks and repairs a settings image in place. Input types other than NORMAL_OPEN and
 * NORMAL_CLOSE become UNUSED. Output channel records get a full range when their first byte is not
 * below their second, and a triggered record loses its trigger when its third byte is not below
 * its fourth. Each rule set's needsRepair stops at the first entry that would change, while repair
 * rewrites every entry. settingsRules runs all three sets, the general settings included.
 */
#include "model/settings_rules.h"

#include "model/config_image.h"
#include "model/general_settings_rules.h"

namespace inputTypeRules {

int32_t shownType(const uint8_t* image, int input)
{
    const int32_t stored = img::getI32(image, img::inputTypesOf(input));
    // A stored 7 shows as -1, and a stored -1 stays -1, so repairing twice gives the same image.
    return stored == NORMAL_OPEN || stored == NORMAL_CLOSE ? stored : UNUSED;
}

bool needsRepair(const uint8_t* image)
{
    for (int input = 0; input < img::INPUTS; ++input)
        if (shownType(image, input) != img::getI32(image, img::inputTypesOf(input)))
            return true;
    return false;
}

void repair(uint8_t* image)
{
    for (int input = 0; input < img::INPUTS; ++input)
        img::putI32(image, img::inputTypesOf(input), shownType(image, input));
}

}  // namespace inputTypeRules

namespace outputChannelRules {

bool channelNeedsRepair(const uint8_t* image, int channel)
{
    const uint8_t* r = image + img::outputChannelsOf(channel);
    // Example: minimum 200 and maximum 100 need repair. Down 255 is never checked against its up
    // level.
    return r[0] >= r[1] || (r[2] != NOT_TRIGGERED && r[2] >= r[3]);
}

void repairChannel(uint8_t* image, int channel)
{
    uint8_t* r = image + img::outputChannelsOf(channel);
    if (r[0] >= r[1]) {
        r[0] = 0;
        r[1] = 255;
    }
    // Setting the down level to 255 makes it NOT_TRIGGERED, so the repaired record passes
    // channelNeedsRepair.
    if (r[2] != NOT_TRIGGERED && r[2] >= r[3])
        r[2] = r[3] = 255;
}

bool needsRepair(const uint8_t* image)
{
    for (int channel = 0; channel < img::CHANNELS; ++channel)
        if (channelNeedsRepair(image, channel))
            return true;
    return false;
}

void repair(uint8_t* image)
{
    for (int channel = 0; channel < img::CHANNELS; ++channel)
        repairChannel(image, channel);
}

}  // namespace outputChannelRules

namespace settingsRules {

bool needsRepair(const uint8_t* image)
{
    return inputTypeRules::needsRepair(image) || outputChannelRules::needsRepair(image)
           || generalSettingsRules::needsRepair(image);
}

void repair(uint8_t* image)
{
    inputTypeRules::repair(image);
    outputChannelRules::repair(image);
    generalSettingsRules::repair(image);
}

}  // namespace settingsRules
