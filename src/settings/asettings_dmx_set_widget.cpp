/*
 * Edits one DMX output channel's four-byte record in the controller's configuration image:
 * minimum, maximum, down level and up level. It also edits three settings for the whole output:
 * the event generation range, the mark between frames, and the range of input channels
 * transmitted. setChannel picks the channel, and loadChannel shows the image with the boxes'
 * signals blocked, so showing writes nothing but repairs and the record's own levels. The slots
 * then write each user change straight into the image, through record() or the image offsets. The
 * channel boxes are 1-based, while the image stores 0-based channel numbers.
 */
#include "settings/asettings_dmx_set_widget.h"

#include "seams/gui_base.h"
#include "model/config_image.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/settings_rules.h"
#include "widgets/open_edits.h"

#include <QSignalBlocker>

namespace {

// The index the main window's setEventsTabEnabled and related calls receive for the DMX output
// events page.
constexpr int DMX_OUTPUT_EVENTS_TAB = 6;
using outputChannelRules::NOT_TRIGGERED;

uint8_t* imageOfController()
{
    return theController ? theController->configImage : nullptr;
}

// A stored channel range as its two boxes show it: 1-based, within 1..512,
// first at most last. Only meaningful while the range is on.
QPair<int, int> shownRange(const uint8_t* image, uint32_t firstOffset, uint32_t lastOffset)
{
    // First is clamped to 511 and last is bounded between first and 511, both then made 1-based.
    // Example: stored 9 and 4 show as 10..10; stored 600 and 3 show as 512..512.
    const int first = qMin(int(img::getU16(image, firstOffset)), img::CHANNELS - 1);
    const int last = qBound(first, int(img::getU16(image, lastOffset)), img::CHANNELS - 1);
    return {first + 1, last + 1};
}

}  // namespace

asettings_dmx_set_widget::asettings_dmx_set_widget(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    currentChannel = 0;
    // The form turns their keyboard tracking off: typed levels and times
    // count once they are complete.
    for (QSpinBox* box : {spinBoxHDown, spinBoxHUp, sbMbft})
        finishesOnValue(box);
    connect(spinBoxMin, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::setMin);
    connect(spinBoxMax, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::setMax);
    attachHysteresis();
    connect(radioButtonLinear, &QRadioButton::toggled, this, &asettings_dmx_set_widget::setLinear);
    connect(radioButtonNonLinear, &QRadioButton::toggled, this, &asettings_dmx_set_widget::setNonLinear);
    connect(radioButtonTriggered, &QRadioButton::toggled, this, &asettings_dmx_set_widget::setTriggered);
    connect(sbMbft, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::setMbft);
    for (QSpinBox* box : {sbFromCh, sbToCh, sbFromChT, sbToChT})
        box->setRange(1, img::CHANNELS);
    connect(sbFromCh, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::fromChnlChanged);
    connect(sbToCh, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::toChnlChanged);
    connect(gbEvGen, &QGroupBox::toggled, this, &asettings_dmx_set_widget::eventGenEnable);
}

// A first channel at or past 512 means generation is off. The answer is then the empty pair
// 513..512, the same pair eventGenEnable sends the main window when switching off.
QPair<int, int> asettings_dmx_set_widget::storedEventRange(const uint8_t* image)
{
    if (img::getU16(image, img::outEventFirstChannel) >= img::CHANNELS)
        return {img::CHANNELS + 1, img::CHANNELS};
    return shownRange(image, img::outEventFirstChannel, img::outEventLastChannel);
}

// Code 0 shows 8, code 1 shows 10, and any higher code shows code + 10; for example, code 5 shows
// 15.
int asettings_dmx_set_widget::mbftValueOf(int code)
{
    if (code == 0)
        return 8;
    if (code == 1)
        return 10;
    return code + 10;
}

// The inverse of mbftValueOf: 8 or less stores 0, and above 10 stores value - 10, so 15 stores
// code 5 and shows again as 15.
int asettings_dmx_set_widget::mbftCodeOf(int value)
{
    if (value <= 8)
        return 0;
    // 9 has no code of its own: 10 µs is the nearest step that still delays.
    if (value <= 10)
        return 1;
    return value - 10;
}

uint8_t* asettings_dmx_set_widget::record() const
{
    uint8_t* image = imageOfController();
    // Null without a controller; otherwise r[0..3] are the minimum, maximum, down and up bytes of
    // the channel shown.
    return image ? image + img::outputChannelsOf(currentChannel) : nullptr;
}

void asettings_dmx_set_widget::setChannel(unsigned channel)
{
    // An out-of-range channel keeps the one shown, but the page is still reloaded from the image.
    if (channel < unsigned(img::CHANNELS))
        currentChannel = int(channel);
    loadChannel();
}

void asettings_dmx_set_widget::loadChannel()
{
    uint8_t* image = imageOfController();
    if (!image)
        return;
    // A record the page cannot show as it is (a minimum not below its
    // maximum, a triggered down level not below its up level) the window
    // stored as shown at the read; one found later is stored so as a repair,
    // not as the user's work.
    if (outputChannelRules::channelNeedsRepair(image, currentChannel)) {
        const showRepair repair(theController);
        outputChannelRules::repairChannel(image, currentChannel);
    }
    const uint8_t* r = image + img::outputChannelsOf(currentChannel);
    const int min = r[0];
    const int max = r[1];
    {
        const QSignalBlocker minBlocker(spinBoxMin);
        const QSignalBlocker maxBlocker(spinBoxMax);
        // Ranges are set before values so the bounds of the previous channel cannot clamp this
        // one's; they keep minimum < maximum, for example min 30 and max 200 give 0..199 and
        // 31..255.
        spinBoxMin->setRange(0, max - 1);
        spinBoxMax->setRange(min + 1, 255);
        spinBoxMin->setValue(min);
        spinBoxMax->setValue(max);
    }
    emit changed();

    // Read before the radio button is checked, because the toggled slot of a newly checked button
    // overwrites r[2] and r[3].
    const int down = r[2];
    const int up = r[3];
    const bool triggered = down != NOT_TRIGGERED;
    // A down level other than NOT_TRIGGERED means triggered; otherwise a nonzero up level means
    // linear, matching the 255 that setLinear stores and the 0 that setNonLinear stores.
    QRadioButton* button = triggered ? radioButtonTriggered : up != 0 ? radioButtonLinear : radioButtonNonLinear;
    button->setChecked(true);  // a button not checked yet stores its own levels for a moment
    // If the button was already checked no toggled signal runs, so the box mode, ranges and
    // hysteresis connections are set here for both cases.
    if (triggered) {
        // The bounds left by the channel shown before would clamp these levels.
        const QSignalBlocker downBlocker(spinBoxHDown);
        const QSignalBlocker upBlocker(spinBoxHUp);
        spinBoxHDown->setSpecialValueText(QString());
        spinBoxHUp->setSpecialValueText(QString());
        spinBoxHDown->setRange(1, 254);
        spinBoxHUp->setRange(1, 254);
        attachHysteresis();
    } else {
        showUntriggered();
    }
    // The record keeps its own levels, also those the boxes cannot show.
    setHistDown(down);
    // Writes back the levels read before setChecked, undoing any defaults the toggled slot stored;
    // each call also emits changed.
    setHistUp(up);

    // The whole output: shown, never written.
    const bool generating = img::getU16(image, img::outEventFirstChannel) < img::CHANNELS;
    {
        const QSignalBlocker groupBlocker(gbEvGen);
        const QSignalBlocker fromBlocker(sbFromCh);
        const QSignalBlocker toBlocker(sbToCh);
        // Blocked, so eventGenEnable and the channel slots do not rewrite the stored range while
        // it is shown.
        gbEvGen->setChecked(generating);
        if (generating) {
            const QPair<int, int> range = storedEventRange(image);
            sbFromCh->setValue(range.first);
            sbToCh->setValue(range.second);
        }
    }
    if (theMainWindow)
        theMainWindow->setEventsTabEnabled(DMX_OUTPUT_EVENTS_TAB, generating);

    {
        const QSignalBlocker mbftBlocker(sbMbft);
        // Blocked, so loading does not run setMbft and write the code back into the image.
        sbMbft->setValue(mbftValueOf(img::getU16(image, img::mbftCode)));
    }

    {
        const QSignalBlocker groupBlocker(gbTransparency);
        const QSignalBlocker fromBlocker(sbFromChT);
        const QSignalBlocker toBlocker(sbToChT);
        const bool transmitting = img::getU16(image, img::transmitFirstChannel) < img::CHANNELS;
        gbTransparency->setChecked(transmitting);
        if (transmitting) {
            const QPair<int, int> range = shownRange(image, img::transmitFirstChannel, img::transmitLastChannel);
            sbFromChT->setValue(range.first);
            sbToChT->setValue(range.second);
        }
    }
    // The flag keeps each reload from adding another connection; until the first load, edits of
    // these three controls write nothing.
    if (!transmissionAttached) {
        transmissionAttached = true;
        connect(sbFromChT, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::fromChnlChangedT);
        connect(sbToChT, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::toChnlChangedT);
        connect(gbTransparency, &QGroupBox::toggled, this, &asettings_dmx_set_widget::transparencyDisable);
    }
}

// ---- The channel record -------------------------------------------------------------

void asettings_dmx_set_widget::setMin(int a)
{
    {
        const QSignalBlocker minBlocker(spinBoxMin);
        const QSignalBlocker maxBlocker(spinBoxMax);
        spinBoxMin->setValue(a);
        // Keeps the maximum above the minimum: a minimum of 100 makes 101 the lowest maximum.
        spinBoxMax->setMinimum(a + 1);
    }
    if (uint8_t* r = record())
        r[0] = uint8_t(a);
    emit changed();
}

void asettings_dmx_set_widget::setMax(int a)
{
    {
        const QSignalBlocker minBlocker(spinBoxMin);
        const QSignalBlocker maxBlocker(spinBoxMax);
        spinBoxMax->setValue(a);
        // Keeps the minimum below the maximum: a maximum of 100 makes 99 the highest minimum.
        spinBoxMin->setMaximum(a - 1);
    }
    if (uint8_t* r = record())
        r[1] = uint8_t(a);
    emit changed();
}

void asettings_dmx_set_widget::setHistDown(int a)
{
    {
        const QSignalBlocker downBlocker(spinBoxHDown);
        const QSignalBlocker upBlocker(spinBoxHUp);
        spinBoxHDown->setValue(a);
        // Uses the value the box actually took, which may be clamped, while the record below gets
        // a unclamped.
        spinBoxHUp->setMinimum(spinBoxHDown->value() + 1);
    }
    if (uint8_t* r = record())
        r[2] = uint8_t(a);
    emit changed();
}

void asettings_dmx_set_widget::setHistUp(int a)
{
    {
        const QSignalBlocker downBlocker(spinBoxHDown);
        const QSignalBlocker upBlocker(spinBoxHUp);
        spinBoxHUp->setValue(a);
        spinBoxHDown->setMaximum(spinBoxHUp->value() - 1);
    }
    if (uint8_t* r = record())
        r[3] = uint8_t(a);
    emit changed();
}

void asettings_dmx_set_widget::attachHysteresis()
{
    // Each handle is empty while detached, so repeated calls connect each box at most once.
    if (!hDownConnection)
        hDownConnection = connect(spinBoxHDown, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::setHistDown);
    if (!hUpConnection)
        hUpConnection = connect(spinBoxHUp, &QSpinBox::valueChanged, this, &asettings_dmx_set_widget::setHistUp);
}

void asettings_dmx_set_widget::detachHysteresis()
{
    disconnect(hDownConnection);
    disconnect(hUpConnection);
    // Cleared so that attachHysteresis sees them as detached and connects again.
    hDownConnection = {};
    hUpConnection = {};
}

void asettings_dmx_set_widget::showUntriggered()
{
    // Detached first, so the clamped values of the blank boxes are never written into the record.
    detachHysteresis();
    const QSignalBlocker downBlocker(spinBoxHDown);
    const QSignalBlocker upBlocker(spinBoxHUp);
    // A one-value range always shows its special text: the boxes stay blank.
    for (QSpinBox* box : {spinBoxHDown, spinBoxHUp}) {
        box->setSpecialValueText(QStringLiteral(" "));
        box->setRange(1, 1);
    }
}

void asettings_dmx_set_widget::setLinear(bool on)
{
    // Switching buttons also emits toggled(false) for the one unchecked; only the newly checked
    // button writes.
    if (!on)
        return;
    if (uint8_t* r = record()) {
        r[3] = 255;
        r[2] = NOT_TRIGGERED;
    }
    showUntriggered();
    emit changed();
}

void asettings_dmx_set_widget::setNonLinear(bool on)
{
    // Same as setLinear but with up level 0, which loadChannel reads back as non-linear.
    if (!on)
        return;
    if (uint8_t* r = record()) {
        r[3] = 0;
        r[2] = NOT_TRIGGERED;
    }
    showUntriggered();
    emit changed();
}

void asettings_dmx_set_widget::setTriggered(bool on)
{
    if (!on)
        return;
    {
        const QSignalBlocker downBlocker(spinBoxHDown);
        const QSignalBlocker upBlocker(spinBoxHUp);
        spinBoxHDown->setSpecialValueText(QString());
        spinBoxHUp->setSpecialValueText(QString());
        // Ranges are set before the defaults so 200 and 50 fit; setHistUp(200) then caps down at
        // 199, and setHistDown(50) raises up's minimum to 51.
        spinBoxHUp->setRange(51, 254);
        spinBoxHDown->setRange(1, 199);
    }
    attachHysteresis();
    setHistUp(200);
    setHistDown(50);
    emit changed();
}

// ---- Event generation -----------------------------------------------------------------

void asettings_dmx_set_widget::fromChnlChanged(int a)
{
    // Raises the last channel to a new first channel above it; its slot's own check passes because
    // the first box already holds a.
    if (sbToCh->value() < a)
        sbToCh->setValue(a);  // its own slot stores the new last channel
    if (uint8_t* image = imageOfController())
        img::putU16(image, img::outEventFirstChannel, uint16_t(a - 1));
    if (theMainWindow)
        theMainWindow->setDmxOutEventRange(a, sbToCh->value());
}

void asettings_dmx_set_widget::toChnlChanged(int a)
{
    // Lowers the first channel to a new last channel below it; fromChnlChanged then raises
    // nothing, because last already equals a.
    if (sbFromCh->value() > a)
        sbFromCh->setValue(a);
    if (uint8_t* image = imageOfController())
        img::putU16(image, img::outEventLastChannel, uint16_t(a - 1));
    if (theMainWindow)
        theMainWindow->setDmxOutEventRange(sbFromCh->value(), a);
}

void asettings_dmx_set_widget::eventGenEnable(bool on)
{
    uint8_t* image = imageOfController();
    if (!image)
        return;
    if (!on) {
        // Only the first channel is cleared; the stored last channel stays in the image.
        img::putU16(image, img::outEventFirstChannel, img::NONE16);
        if (theMainWindow) {
            theMainWindow->setEventsTabEnabled(DMX_OUTPUT_EVENTS_TAB, false);
            theMainWindow->setDmxOutEventRange(img::CHANNELS + 1, img::CHANNELS);
        }
        return;
    }
    {
        const QSignalBlocker fromBlocker(sbFromCh);
        const QSignalBlocker toBlocker(sbToCh);
        // Turning on from off starts at the box maximum, 512, storing 511 for both ends; otherwise
        // the stored range is shown.
        if (img::getU16(image, img::outEventFirstChannel) >= img::CHANNELS) {
            const int m = sbToCh->maximum();
            sbFromCh->setValue(m);
            sbToCh->setValue(m);
            img::putU16(image, img::outEventFirstChannel, uint16_t(m - 1));
            img::putU16(image, img::outEventLastChannel, uint16_t(m - 1));
        } else {
            const QPair<int, int> range = storedEventRange(image);
            sbFromCh->setValue(range.first);
            sbToCh->setValue(range.second);
        }
    }
    if (theMainWindow) {
        // Read back from the image after the writes above, so the window gets the stored range,
        // not the box values.
        const QPair<int, int> range = storedEventRange(image);
        theMainWindow->setDmxOutEventRange(range.first, range.second);
        theMainWindow->setEventsTabEnabled(DMX_OUTPUT_EVENTS_TAB, true);
        theMainWindow->refreshDmxOutEvents();
    }
}

// ---- DMX input signal transmission ------------------------------------------------------

void asettings_dmx_set_widget::fromChnlChangedT(int a)
{
    if (sbToChT->value() < a)
        sbToChT->setValue(a);
    if (uint8_t* image = imageOfController())
        img::putU16(image, img::transmitFirstChannel, uint16_t(a - 1));
}

void asettings_dmx_set_widget::toChnlChangedT(int a)
{
    if (sbFromChT->value() > a)
        sbFromChT->setValue(a);
    if (uint8_t* image = imageOfController())
        img::putU16(image, img::transmitLastChannel, uint16_t(a - 1));
}

void asettings_dmx_set_widget::transparencyDisable(bool on)
{
    uint8_t* image = imageOfController();
    if (!image)
        return;
    if (!on) {
        img::putU16(image, img::transmitFirstChannel, img::NONE16);
        return;
    }
    const QSignalBlocker fromBlocker(sbFromChT);
    const QSignalBlocker toBlocker(sbToChT);
    // Turning on from off starts the transmitted range at channel 1, stored as 0, with the same
    // channel for both ends.
    if (img::getU16(image, img::transmitFirstChannel) >= img::CHANNELS) {
        sbFromChT->setValue(1);
        sbToChT->setValue(1);
        img::putU16(image, img::transmitFirstChannel, 0);
        img::putU16(image, img::transmitLastChannel, 0);
    } else {
        const QPair<int, int> range = shownRange(image, img::transmitFirstChannel, img::transmitLastChannel);
        sbFromChT->setValue(range.first);
        sbToChT->setValue(range.second);
    }
}

// ---- Mark between frames ------------------------------------------------------------------

void asettings_dmx_set_widget::setMbft(int v)
{
    if (uint8_t* image = imageOfController())
        img::putU16(image, img::mbftCode, uint16_t(mbftCodeOf(v)));
}
