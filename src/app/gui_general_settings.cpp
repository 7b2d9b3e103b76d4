// The general settings page ("Other") of the main window: location and time
// zone of the sun table, its CSV import and export, the controller-wide
// switches, start-up and shut-down times, and the events generator.

#include "app/gui_class.h"

#include "app/gui_page_helpers.h"

#include "seams/dialog_seam.h"
#include "transport/protocol.h"
#include "transport/t_threadDevice.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "model/config_image.h"
#include "model/general_settings_rules.h"
#include "model/kv310_controller.h"
#include "model/time_codes.h"
#include "monitor/ctrl_monitor.h"
#include "settings/asettings_clock_widget.h"
#include "widgets/my_time_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QSpinBox>

namespace {

// The generator sends RAISE_EVENT this many times before it gives up.
constexpr int RAISE_EVENT_TRIES = 10;

// Minutes of time per degree of longitude, as the controller's sun table was
// always computed (truncates to exactly 4 x longitude for -180..180).
constexpr double MINUTES_PER_DEGREE = 4.000000109805707;

// Dialogs for the sun table start at the controller's last used path, or at the working directory
// when there is no controller or that path is empty.
QString sunTimesDirectory(const kv310_controller_class* controller)
{
    return controller && !controller->lastPath.isEmpty() ? controller->lastPath : QStringLiteral("./");
}

// Numbers and variants of each event type of the generator, by its first event id.
struct generatorType {
    uint16_t firstId;
    int numbers;
    int variants;
};
// Looked up by evTypeChanged through the first id stored as item data in eventTypeCombo, so its
// order need not match the combo's. Wygeneruj turns an entry into an event id as firstId +
// variants × (number − 1) + variant.
constexpr generatorType generatorTypes[] = {
    {0x1340, 24, 2},   // inputs: on, off
    {0x1200, 128, 1},  // sequence starts
    {0x1000, 512, 1},  // delay ends
    {0x400, 1024, 1},  // internal events
    {0x000, 512, 2},   // DMX input channels: on, off
    {0xC00, 512, 2},   // DMX output channels: on, off
    {0x800, 1024, 1},  // timers
    {0x1280, 64, 3},   // remote-control keys: start, repeat, stop
};

}  // namespace

using gui_pages::pageFont;
using gui_pages::place;

// ---- Location and sun table ----------------------------------------------------------

void gui_class::saveLatit(int lat)
{
    // Each spin-box change goes straight into the configuration image; without a controller the
    // value is only shown.
    if (controller)
        img::putI32(controller->configImage, img::latitude, lat);
}

void gui_class::saveLongit(int longitude)
{
    if (controller)
        img::putI32(controller->configImage, img::longitude, longitude);
}

void gui_class::saveTZone(int zone)
{
    if (controller)
        img::putI32(controller->configImage, img::timeZone, zone);
    // The spin box shows its own minus sign, so a negative zone takes the bare prefix: −3 reads
    // "GMT -3", while 2 reads "GMT +2". The prefix changes even when there is no controller.
    timeZoneSpin->setPrefix(zone < 0 ? QStringLiteral("GMT ") : QStringLiteral("GMT +"));
}

void gui_class::recalculate()
{
    if (!controller)
        return;
    const int longitude = longitudeSpin->value();
    const int zone = timeZoneSpin->value();
    const int latitude = latitudeSpin->value();
    // The offset is the longitude converted to minutes of time, less the zone in minutes. With the
    // page's defaults, longitude 20 and zone 1, it is int(80.000…) − 60 = 20.
    const int offset = int(longitude * MINUTES_PER_DEGREE) - 60 * zone;
    controller->calculateSunEvents(latitude, offset);
}

void gui_class::getSunEventsTimes()
{
    if (!controller)
        return;
    fileRequest request;
    request.directory = sunTimesDirectory(controller);
    request.filter = tr("CSV sheets (*.csv)") + QStringLiteral(";;") + tr("All files (*)");
    request.caption = tr("Choose a file containing sunrise and sunset times");
    const QString fileName = dialogs().openFileName(request);
    if (fileName.isEmpty())
        return;
    // Only −1 (file not opened) gets its own message. Results 0, −2 and −3 show nothing, and any
    // other value reports that the times could not be read.
    const int result = controller->importSunTimes(fileName);
    if (result == -1)
        showMessage(QMessageBox::Critical, this, QStringLiteral("KvOrbit310+"),
                    tr("Cannot open file %1!").arg(fileName));
    else if (result != 0 && result != -2 && result != -3)
        showMessage(QMessageBox::Critical, this, QStringLiteral("KvOrbit310+"), tr("Cannot read times!"));
}

void gui_class::saveSunEventsTimes()
{
    if (!controller)
        return;
    const QString csvFilter = tr("CSV sheets (*.csv)");
    fileRequest request;
    request.directory = sunTimesDirectory(controller);
    request.filter = csvFilter + QStringLiteral(";;") + tr("All files (*)");
    request.caption = tr("Choose a file to save sunrise and sunset times");
    QString fileName = dialogs().saveFileName(request);
    if (fileName.isEmpty())
        return;
    // A name typed without an extension gets ".csv" only when the CSV filter was the one chosen.
    // With "All files" the name is kept as typed.
    if (request.selectedFilter == csvFilter && !fileName.endsWith(QLatin1String(".csv")))
        fileName += QStringLiteral(".csv");
    // Stored before the export, so the next sun-table dialog starts from this file even when the
    // write fails.
    controller->lastPath = fileName;
    // A failure is told with the system's reason; the file there before stays.
    QString why;
    const int result = controller->exportSunTimes(fileName, &why);
    const QString reason = why.isEmpty() ? QString() : QLatin1Char('\n') + why;
    if (result == -1)
        showMessage(QMessageBox::Critical, this, QStringLiteral("KvOrbit310+"),
                    tr("Cannot open file \"%1\" to write!").arg(fileName) + reason);
    else if (result != 0)
        showMessage(QMessageBox::Critical, this, QStringLiteral("KvOrbit310+"), tr("Cannot save times!") + reason);
}

void gui_class::sunEventsEnable(bool on)
{
    if (!controller)
        return;
    uint8_t* image = controller->configImage;
    // Off writes NONE16. On replaces only a NONE16, so sun-event data already in the image is
    // kept. reloadOtherPage ticks the group for any value other than NONE16.
    if (!on)
        img::putU16(image, img::sunEvents, img::NONE16);
    else if (img::getU16(image, img::sunEvents) == img::NONE16)
        img::putU16(image, img::sunEvents, 0);
}

// ---- Switches and times ----------------------------------------------------------------

void gui_class::extPanelEnable(int state)
{
    // Enabled is stored as 0 and anything else as NONE16. A partially checked state therefore
    // counts as off, and reloadOtherPage ticks the box only for 0.
    if (controller)
        img::putU16(controller->configImage, img::extPanelsEnable, state == Qt::Checked ? 0 : img::NONE16);
}

void gui_class::selfPgmEnable(int state)
{
    if (controller)
        img::putU16(controller->configImage, img::dmxInProgramming, state == Qt::Checked ? 0 : img::NONE16);
}

void gui_class::enableTimeChanged(QTime t)
{
    // The edit's maximum is fromTenths(0xFFFF), the largest value the 16-bit field holds.
    if (controller)
        img::putU16(controller->configImage, img::startUpTime, uint16_t(toTenths(t)));
}

void gui_class::disableTimeChanged(QTime t)
{
    if (controller)
        img::putU16(controller->configImage, img::shutDownTime, uint16_t(toTenths(t)));
}

void gui_class::entriesEnable(int state)
{
    // The programs page is built first so programEditor exists. The entries tab follows the state
    // even without a controller.
    buildPage(lazyPage::programs);
    programEditor->showEntriesTab(state == Qt::Checked);
    if (!controller)
        return;
    uint8_t* image = controller->configImage;
    // On: a first extra slot above PROGRAM_SLOTS is lowered to PROGRAM_SLOTS, and a lower one is
    // kept. Off: the extra entries are dropped and the slot is marked NONE16.
    if (state != 0) {
        if (img::getU16(image, img::firstExtraSlot) > img::PROGRAM_SLOTS)
            img::putU16(image, img::firstExtraSlot, img::PROGRAM_SLOTS);
    } else {
        controller->extraEntries.clear();
        img::putU16(image, img::firstExtraSlot, img::NONE16);
    }
}

// ---- Events generator ----------------------------------------------------------------

void gui_class::evTypeChanged(int index)
{
    // The combo reports −1 while it has no current item. There is nothing to look up then.
    if (index < 0)
        return;
    const auto firstId = uint16_t(eventTypeCombo->itemData(index).toInt());
    for (const generatorType& type : generatorTypes) {
        // An id missing from the table leaves the variant list and the number range as they were.
        if (type.firstId != firstId)
            continue;
        prepEvMode(type.variants);
        eventNumberSpin->setRange(1, type.numbers);
        return;
    }
}

void gui_class::prepEvMode(int variants)
{
    // Each item stores the variant count as its data. Wygeneruj reads that count back, while the
    // item's index gives the variant.
    eventVariantCombo->clear();
    switch (variants) {
    case 1:
        // A single-variant type gets one disabled placeholder, so the index, and with it the
        // variant, is always 0.
        eventVariantCombo->addItem(tr("N/A"), variants);
        eventVariantCombo->setEnabled(false);
        break;
    case 2:
        eventVariantCombo->addItem(tr("On"), variants);
        eventVariantCombo->addItem(tr("Off"), variants);
        eventVariantCombo->setEnabled(true);
        break;
    case 3:
        eventVariantCombo->addItem(tr("Start"), variants);
        eventVariantCombo->addItem(tr("Repeat"), variants);
        eventVariantCombo->addItem(tr("Stop"), variants);
        eventVariantCombo->setEnabled(true);
        break;
    default:
        break;
    }
    // Resetting to the first variant keeps the index within the new list after a type change.
    eventVariantCombo->setCurrentIndex(0);
}

void gui_class::Wygeneruj()
{
    // Nothing is sent when no controller is connected. The user is told, and no retry is made.
    if (!controller || !controller->isConnected()) {
        showMessage(QMessageBox::Critical, this, QStringLiteral("KvOrbit310+"), tr("Not connected!", "QMessageBox"));
        return;
    }
    const auto firstId = uint16_t(eventTypeCombo->currentData().toInt());
    const auto variants = uint16_t(eventVariantCombo->currentData().toInt());
    const auto number = uint16_t(eventNumberSpin->value());
    const auto variant = uint16_t(eventVariantCombo->currentIndex());
    // With Input (2 variants), number 3 and "Off" (index 1), the id is 2 × 2 + 1 = 5 above the
    // type's first id. With one variant, numbers map one-to-one from the first id.
    const auto id = uint16_t(firstId + variants * (number - 1) + variant);
    // The request is repeated until the transfer returns a non-negative result. Only after ten
    // failures is the error shown.
    for (int i = 0; i < RAISE_EVENT_TRIES; ++i) {
        if (controller->device->controlWrite(RAISE_EVENT, 0, controller->deviceWord(id), nullptr, 0) >= 0)
            return;
    }
    showMessage(QMessageBox::Warning, this, tr("USB Interface"), tr("Control error!"));
}

// ---- Construction ------------------------------------------------------------------

void gui_class::buildOtherPage()
{
    // The clock settings page lives inside the Date and Time group, which is created here before
    // the other groups.
    dateTimeGroup = new QGroupBox(tr("Date and Time"), tab_settings_other);
    place(dateTimeGroup, 320, 20, 819, 199);
    clockSettings = new asettings_clock_widget(dateTimeGroup);
    // The groups must exist before the builders below run, because those builders parent their
    // widgets to them.
    buildGeneralSettingsGroups();

    monitor = new ctrl_monitor(tab_settings_other);
    place(monitor, 30, 20, 289, 239);
    // The monitor can ask the window to clear menu flags or to reload the visible page.
    connect(monitor, &ctrl_monitor::clrMenu, this, &gui_class::vMenuClr);
    connect(monitor, &ctrl_monitor::forceRefresh, this, &gui_class::refresh);

    buildDelayTimes();
    buildSunEvents();
    buildTimeScale();
    buildEventsGenerator();
    buildMisc();

    if (controller) {
        const uint8_t* image = controller->configImage;
        // Blocking the time edits keeps the values loaded from the image from passing through
        // enableTimeChanged and disableTimeChanged and being written straight back.
        const QSignalBlocker startup(startupTimeEdit);
        const QSignalBlocker shutdown(shutdownTimeEdit);
        startupTimeEdit->setTime(fromTenths(img::getU16(image, img::startUpTime)));
        shutdownTimeEdit->setTime(fromTenths(img::getU16(image, img::shutDownTime)));
    }
}

void gui_class::buildGeneralSettingsGroups()
{
    // The geometry is given through place(); the rectangles' exact meaning comes from that helper.
    delayTimesGroup = new QGroupBox(tr("Enable / Disable Delay Times"), tab_settings_other);
    place(delayTimesGroup, 30, 500, 379, 609);
    timeScaleGroup = new QGroupBox(tr("Time scale"), tab_settings_other);
    // The time-scale group occupies the same spot as the events generator. It is made but hidden
    // and unchecked.
    place(timeScaleGroup, 320, 370, 439, 479);
    timeScaleGroup->setCheckable(true);
    timeScaleGroup->setChecked(false);
    timeScaleGroup->hide();
    eventsGeneratorGroup = new QGroupBox(tr("Events Generator"), tab_settings_other);
    place(eventsGeneratorGroup, 320, 370, 819, 479);
    miscGroup = new QGroupBox(tr("Miscellaneous"), tab_settings_other);
    place(miscGroup, 30, 260, 289, 479);
    sunEventsGroup = new QGroupBox(tr("Enable Sunrise / Sunset Events"), tab_settings_other);
    place(sunEventsGroup, 320, 220, 819, 349);
    // Checking this group is what turns sun events on or off in the image, through
    // sunEventsEnable.
    sunEventsGroup->setCheckable(true);
    sunEventsGroup->setChecked(false);
}

void gui_class::buildDelayTimes()
{
    startupTimeLabel = new QLabel(tr("Start-up Time"), delayTimesGroup);
    startupTimeLabel->setGeometry(20, 30, 150, 25);
    shutdownTimeLabel = new QLabel(tr("Shut-down Time"), delayTimesGroup);
    shutdownTimeLabel->setGeometry(20, 70, 150, 25);
    // The longest time the 16-bit tenths field can hold bounds both edits.
    const QTime longest = fromTenths(0xFFFF);
    startupTimeEdit = new MyTimeEdit(delayTimesGroup);
    startupTimeEdit->setGeometry(190, 30, 130, 25);
    startupTimeEdit->setMaximumTime(longest);
    shutdownTimeEdit = new MyTimeEdit(delayTimesGroup);
    shutdownTimeEdit->setGeometry(190, 70, 130, 25);
    shutdownTimeEdit->setMaximumTime(longest);
    // These connections are made after the edits have their range. Loading the stored times later
    // needs signal blocking.
    connect(startupTimeEdit, qOverload<QTime>(&QDateTimeEdit::timeChanged), this, &gui_class::enableTimeChanged);
    connect(shutdownTimeEdit, qOverload<QTime>(&QDateTimeEdit::timeChanged), this, &gui_class::disableTimeChanged);
}

void gui_class::buildSunEvents()
{
    const QFont font = pageFont();
    const QString degrees = QStringLiteral(" ") + QChar(0x00B0);
    latitudeLabel = new QLabel(tr("Location latitude:"), sunEventsGroup);
    latitudeLabel->setGeometry(20, 25, 185, 25);
    latitudeSpin = new QSpinBox(sunEventsGroup);
    latitudeSpin->setGeometry(210, 25, 100, 25);
    // The defaults below are set before the connections at the end of the function, so they never
    // reach the image.
    latitudeSpin->setRange(-60, 60);
    latitudeSpin->setSuffix(degrees);
    latitudeSpin->setValue(50);
    longitudeLabel = new QLabel(tr("Location longitude:"), sunEventsGroup);
    longitudeLabel->setGeometry(20, 60, 185, 25);
    longitudeSpin = new QSpinBox(sunEventsGroup);
    longitudeSpin->setGeometry(210, 60, 100, 25);
    longitudeSpin->setRange(-180, 180);
    longitudeSpin->setSuffix(degrees);
    longitudeSpin->setValue(20);
    timeZoneLabel = new QLabel(tr("Time zone:"), sunEventsGroup);
    timeZoneLabel->setGeometry(20, 95, 185, 25);
    timeZoneSpin = new QSpinBox(sunEventsGroup);
    timeZoneSpin->setGeometry(210, 95, 100, 25);
    timeZoneSpin->setRange(-12, 12);
    // This prefix matches the positive default of 1. Later changes of sign go through saveTZone
    // and reloadOtherPage.
    timeZoneSpin->setPrefix(QStringLiteral("GMT +"));
    timeZoneSpin->setValue(1);

    calculateButton = new QPushButton(tr("Calculate"), sunEventsGroup);
    calculateButton->setGeometry(330, 22, 150, 28);
    readSunTimesButton = new QPushButton(tr("Read from file"), sunEventsGroup);
    readSunTimesButton->setGeometry(330, 57, 150, 28);
    saveSunTimesButton = new QPushButton(tr("Save to file"), sunEventsGroup);
    saveSunTimesButton->setGeometry(330, 92, 150, 28);
    for (QPushButton* b : {calculateButton, readSunTimesButton, saveSunTimesButton})
        b->setFont(font);

    connect(sunEventsGroup, &QGroupBox::toggled, this, &gui_class::sunEventsEnable);
    connect(calculateButton, &QPushButton::clicked, this, &gui_class::recalculate);
    connect(readSunTimesButton, &QPushButton::clicked, this, &gui_class::getSunEventsTimes);
    connect(saveSunTimesButton, &QPushButton::clicked, this, &gui_class::saveSunEventsTimes);
    // Each change of location or zone is written at once. The sun table itself is rebuilt only by
    // Calculate.
    connect(latitudeSpin, &QSpinBox::valueChanged, this, &gui_class::saveLatit);
    connect(longitudeSpin, &QSpinBox::valueChanged, this, &gui_class::saveLongit);
    connect(timeZoneSpin, &QSpinBox::valueChanged, this, &gui_class::saveTZone);
}

void gui_class::buildTimeScale()
{
    pbRescale = new QPushButton(tr("Recalculate\nproject\ntimes"), timeScaleGroup);
    pbRescale->setObjectName(QStringLiteral("pbRescale"));
    pbRescale->setGeometry(10, 25, 100, 75);
    connect(pbRescale, &QPushButton::clicked, this, &gui_class::prjTimeRescale);
}

void gui_class::buildEventsGenerator()
{
    chooseEventLabel = new QLabel(tr("Choose event:"), eventsGeneratorGroup);
    chooseEventLabel->setGeometry(20, 25, 200, 25);
    eventTypeCombo = new QComboBox(eventsGeneratorGroup);
    eventTypeCombo->setGeometry(20, 60, 150, 28);
    // The labels are marked with QT_TR_NOOP and translated by tr() when added. Each item carries
    // its type's first id as data.
    const struct {
        const char* text;
        int firstId;
    } types[] = {
        {QT_TR_NOOP("Input"), 0x1340},   {QT_TR_NOOP("Seq. start"), 0x1200}, {QT_TR_NOOP("Delay"), 0x1000},
        {QT_TR_NOOP("Internal Event"), 0x400}, {QT_TR_NOOP("DMX In"), 0},   {QT_TR_NOOP("DMX Out"), 0xC00},
        {QT_TR_NOOP("Timer"), 0x800},    {QT_TR_NOOP("R. C. Key"), 0x1280},
    };
    for (const auto& t : types)
        eventTypeCombo->addItem(tr(t.text), t.firstId);
    eventVariantCombo = new QComboBox(eventsGeneratorGroup);
    eventVariantCombo->setGeometry(180, 60, 100, 28);
    // The combo's first item is Input, and its valueChanged connection comes later. The variants
    // and range for Input (2 variants, 24 numbers) are set by hand here, since adding the items
    // fires no evTypeChanged.
    prepEvMode(2);
    eventNumberSpin = new QSpinBox(eventsGeneratorGroup);
    eventNumberSpin->setGeometry(290, 60, 70, 28);
    eventNumberSpin->setRange(1, 24);
    generateButton = new QPushButton(tr("Generate"), eventsGeneratorGroup);
    generateButton->setGeometry(370, 60, 110, 28);
    generateButton->setFont(pageFont());
    // Connected only after the items exist, so filling the combo does not trigger a lookup.
    connect(eventTypeCombo, &QComboBox::currentIndexChanged, this, &gui_class::evTypeChanged);
    connect(generateButton, &QPushButton::clicked, this, &gui_class::Wygeneruj);
}

void gui_class::buildMisc()
{
    extPanelsCheck = new QCheckBox(tr("Enable communication\nwith external panels"), miscGroup);
    extPanelsCheck->setGeometry(20, 40, 230, 50);
    dmxInProgrammingCheck = new QCheckBox(tr("Enable setting scenes\nwith DMX inputs"), miscGroup);
    dmxInProgrammingCheck->setGeometry(20, 110, 230, 50);
    // stateChanged passes the check state as an int, which the handlers compare with Qt::Checked.
    connect(extPanelsCheck, &QCheckBox::stateChanged, this, &gui_class::extPanelEnable);
    connect(dmxInProgrammingCheck, &QCheckBox::stateChanged, this, &gui_class::selfPgmEnable);
}

// ---- Reload ----------------------------------------------------------------------

void gui_class::reloadOtherPage()
{
    // The clock page and the monitor texts are refreshed even without a controller. Only the
    // image-backed widgets below need one.
    clockSettings->refresh();
    monitor->updateStateTexts(MONITOR_FLAG_ALL);
    // These groups are shown on every reload, whatever was hidden before.
    delayTimesGroup->show();
    eventsGeneratorGroup->show();
    if (!controller)
        return;
    uint8_t* image = controller->configImage;
    // While the widgets are set from the image, their handlers stay silent. Without this, loading
    // would write each value back and could reset the sun-event data.
    const QSignalBlocker panels(extPanelsCheck);
    const QSignalBlocker programming(dmxInProgrammingCheck);
    const QSignalBlocker sun(sunEventsGroup);
    const QSignalBlocker zoneBlocker(timeZoneSpin);
    const QSignalBlocker longitudeBlocker(longitudeSpin);
    const QSignalBlocker latitudeBlocker(latitudeSpin);
    extPanelsCheck->setChecked(img::getU16(image, img::extPanelsEnable) == 0);
    dmxInProgrammingCheck->setChecked(img::getU16(image, img::dmxInProgramming) == 0);
    sunEventsGroup->setChecked(img::getU16(image, img::sunEvents) != img::NONE16);
    // The window stores these as shown at its start and at every read.
    const int zone = generalSettingsRules::shownTimeZone(image);
    timeZoneSpin->setValue(zone);
    // saveTZone is blocked here, so the prefix for the loaded zone is set by hand.
    timeZoneSpin->setPrefix(zone < 0 ? QStringLiteral("GMT ") : QStringLiteral("GMT +"));
    longitudeSpin->setValue(generalSettingsRules::shownLongitude(image));
    latitudeSpin->setValue(generalSettingsRules::shownLatitude(image));
}
