/*
 * Checks and rewrites the general-settings fields of a configuration image that the page cannot
 * show as stored. Each shown helper maps a stored value to the value the page displays.
 * needsRepair reports whether any field differs from that form, and repair writes each field's
 * form back, so afterwards needsRepair gives false.
 */
#include "model/general_settings_rules.h"

#include "model/config_image.h"

namespace generalSettingsRules {

namespace {

// An out-of-range value becomes the fallback, not the nearer bound: a stored longitude of 200
// gives 20, not 180.
int inRangeOr(int stored, int low, int high, int fallback)
{
    return stored >= low && stored <= high ? stored : fallback;
}

// A switch shows on only when it holds 0; anything else is shown, and stored, off.
uint16_t shownSwitch(uint16_t stored)
{
    return stored == 0 ? 0 : img::NONE16;
}

// The daylight-saving switch shows off only when it holds 0xFFFF; anything
// else is shown, and stored, on.
uint16_t shownDaylightSaving(uint16_t stored)
{
    return stored == img::NONE16 ? img::NONE16 : 0;
}

}  // namespace

int shownTimeZone(const uint8_t* image)
{
    return inRangeOr(img::getI32(image, img::timeZone), -12, 12, DEFAULT_TIME_ZONE);
}

int shownLongitude(const uint8_t* image)
{
    return inRangeOr(img::getI32(image, img::longitude), -180, 180, DEFAULT_LONGITUDE);
}

int shownLatitude(const uint8_t* image)
{
    return inRangeOr(img::getI32(image, img::latitude), -60, 60, DEFAULT_LATITUDE);
}

bool needsRepair(const uint8_t* image)
{
    // Both switches follow one rule, so a stored 5 in either needs repair and would be shown as
    // 0xFFFF.
    for (const uint32_t at : {img::extPanelsEnable, img::dmxInProgramming}) {
        const uint16_t stored = img::getU16(image, at);
        if (shownSwitch(stored) != stored)
            return true;
    }
    const uint16_t daylightSaving = img::getU16(image, img::dstEnable);
    return shownDaylightSaving(daylightSaving) != daylightSaving
        || shownTimeZone(image) != img::getI32(image, img::timeZone)
        || shownLongitude(image) != img::getI32(image, img::longitude)
        || shownLatitude(image) != img::getI32(image, img::latitude);
}

void repair(uint8_t* image)
{
    for (const uint32_t at : {img::extPanelsEnable, img::dmxInProgramming})
        img::putU16(image, at, shownSwitch(img::getU16(image, at)));
    // Each field is read through its shown form and written back, so a field the page can already
    // show is written unchanged.
    img::putU16(image, img::dstEnable, shownDaylightSaving(img::getU16(image, img::dstEnable)));
    img::putI32(image, img::timeZone, shownTimeZone(image));
    img::putI32(image, img::longitude, shownLongitude(image));
    img::putI32(image, img::latitude, shownLatitude(image));
}

}  // namespace generalSettingsRules
