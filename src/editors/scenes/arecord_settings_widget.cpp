/*
 * Runs one record page, scenes or masks as the recordPageKind says, on the tab widget it is given:
 * a record list beside three tool tabs for single-channel sliders with fade times, grouped
 * channels, and copying with DMX sheet import and export. The constructor builds the list and the
 * single-channel tab; ensureTools builds the other two, at once or when their tab is first shown,
 * and whenTools queues work needing them until then. Choosing a row sets currentScene and calls
 * refresh, which reloads the widgets from the controller's configImage with their signals blocked;
 * edits write straight back into that image. CheckTimes keeps a record's times from all being
 * zero. A sheet import has two steps: chooseFile reads and checks the sheet, and migrate stores
 * it.
 */
#include "editors/scenes/arecord_settings_widget.h"

#include "editors/scenes/admx512_sliders_widget.h"
#include "editors/scenes/admx_slider_widget.h"
#include "editors/scenes/record_list.h"
#include "model/config_image.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/other_configuration.h"
#include "model/time_codes.h"
#include "seams/dialog_seam.h"
#include "seams/gui_base.h"
#include "seams/regular_file.h"
#include "widgets/description_box.h"
#include "widgets/late_content.h"
#include "widgets/my_time_edit.h"
#include "widgets/page_style.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <cstring>
#include <utility>

namespace {

constexpr int CHANNELS = img::CHANNELS;
// Duration word that means an endless duration; only the Infinite box sets it.
constexpr uint16_t INFINITE = 0xFFFF;
// Times are counted in tenths of a second, so 10 is one second.
constexpr uint16_t ONE_SECOND = 10;
// Offsets inside a fadeTimes record.
constexpr int FADE_UP = 0;
// Each time is a 16-bit word, so they follow at steps of 2 bytes within the record's 8-byte slot
// at timesOf.
constexpr int DURATION = 2;
constexpr int FADE_DOWN = 4;

// Shows hours, minutes, seconds and milliseconds with bracketed unit marks, for example 00[h]
// 01[m] 30.500[s].
const char TIME_FORMAT[] = "hh'[h] 'mm'[m] 'ss'.'zzz'[s]'";

// The most bytes of a description a sheet's import keeps, as the messages
// of the import and the export name it ("1024 bytes").
QString descriptionBound()
{
    // Plural form chosen by dmxSheet::descriptionBytes through %n.
    return arecord_settings_widget::tr("%n bytes", "the most a description of a sheet holds",
                                       dmxSheet::descriptionBytes);
}

// Where the widgets of the DMX sheet form sit for a kind.
struct sheetFormPlace {
    QRect group, importButton, exportButton, rangeLabel, fromBox, toLabel, toBox, relocateLabel, relocationBox,
        actionButton;
};

// Index 1 is used for masks, index 0 for every other kind, as chosen in buildSheetForm.
const sheetFormPlace sheetForms[] = {
    {{10, 480, 631, 141}, {90, 20, 90, 24}, {240, 20, 110, 24}, {30, 102, 131, 21}, {170, 100, 75, 22},
     {260, 102, 21, 17}, {300, 100, 75, 22}, {390, 102, 131, 21}, {530, 100, 75, 22}, {505, 20, 101, 24}},
    {{10, 430, 631, 181}, {200, 20, 90, 24}, {350, 20, 110, 24}, {60, 102, 131, 21}, {200, 100, 75, 22},
     {290, 102, 21, 17}, {330, 100, 75, 22}, {60, 142, 131, 21}, {200, 140, 75, 22}, {440, 140, 101, 23}},
};

// Where the widgets of the copy tools sit for a kind. The spin boxes are a
// little wider than the controller's own software drew them, so that five
// digits fit beside the arrows.
struct copyToolsPlace {
    QRect currentGroup, rangeLabel, fromBox, toLabel, toBox, copyButton, sourceDescription;
    QRect anotherGroup, altRangeLabel, altFromBox, altToLabel, altToBox, altCopyButton;
};

// Same choice of index as sheetForms: 1 for masks, 0 otherwise, made in buildCopyTools.
const copyToolsPlace copyTools[] = {
    {{10, 10, 631, 121}, {30, 42, 131, 21}, {170, 40, 75, 22}, {260, 42, 21, 17}, {300, 40, 75, 22},
     {505, 40, 101, 23}, {10, 80, 611, 21}, {10, 150, 631, 131}, {30, 92, 131, 21}, {170, 90, 75, 22},
     {260, 92, 21, 17}, {300, 90, 75, 22}, {415, 92, 101, 23}},
    {{10, 60, 631, 161}, {60, 42, 131, 21}, {200, 40, 75, 22}, {290, 42, 21, 17}, {330, 40, 75, 22},
     {200, 80, 101, 23}, {10, 120, 611, 21}, {10, 240, 631, 171}, {60, 92, 131, 21}, {200, 90, 75, 22},
     {290, 92, 21, 17}, {330, 90, 75, 22}, {200, 130, 101, 23}},
};

}  // namespace

// ---- Construction ------------------------------------------------------------------

arecord_settings_widget::arecord_settings_widget(kv310_controller_class* controller, QWidget* parent,
                                                 const recordPageKind& kind, toolBuild tools)
    : QWidget(nullptr), kind(kind), controller(controller)
{
    // What the tools are made from, kept for tools made later: a later limit
    // or read reaches them as it reached tools made now.
    channelsAtStart = channelCount;
    // The range boxes end at the output channel limit stored in the image;
    // a word outside the limit's range leaves them the whole universe.
    outputsAtStart = controller ? img::getU16(controller->configImage, img::outputChannelCount) : CHANNELS;
    // Example: a stored 16 is below 24 and falls back to CHANNELS, the whole universe.
    if (outputsAtStart < 24 || outputsAtStart > CHANNELS)
        outputsAtStart = CHANNELS;

    recordModel = new recordListModel(controller, kind);
    recordList = makeRecordListView(recordModel, parent);
    // Row 0 is chosen before the selection signal is connected below, so this choice calls no
    // sceneChange.
    recordList->setCurrentCell(0, 0);

    toolTabs = new QTabWidget(parent);
    toolTabs->setGeometry(190, 0, 661, 681);
    // The pages are made without a parent; addTab reparents them into toolTabs.
    singlePage = new QWidget();
    groupPage = new QWidget();
    copyPage = new QWidget();
    toolTabs->addTab(singlePage, tr("Single Channels"));
    toolTabs->addTab(groupPage, tr("Groupped Channels"));
    toolTabs->addTab(copyPage, tr("Copying"));

    // Only the first tab is built now; the description box, clear button, time edits and Infinite
    // box it makes are connected below.
    buildSingleChannels();

    connect(descriptionEdit, &descriptionBox::edited, this, &arecord_settings_widget::disableDescEdition);
    connect(clearButton, &QPushButton::clicked, this, &arecord_settings_widget::clearAllChnls);
    connect(recordList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &arecord_settings_widget::sceneChange);
    // The slider bank learns each newly chosen scene from this signal.
    connect(this, &arecord_settings_widget::sceneChanged, sliderBank.get(), &admx512_sliders_widget::setSceneNumber);
    connect(fadeUpEdit, qOverload<QTime>(&QDateTimeEdit::timeChanged), this, &arecord_settings_widget::riseTimeChange);
    connect(durationEdit, qOverload<QTime>(&QDateTimeEdit::timeChanged), this, &arecord_settings_widget::lastTimeChange);
    connect(fadeDownEdit, qOverload<QTime>(&QDateTimeEdit::timeChanged), this, &arecord_settings_widget::fallTimeChange);
    connect(infiniteBox, &QCheckBox::stateChanged, this, &arecord_settings_widget::lastTimeInfChange);
    connect(toolTabs, &QTabWidget::currentChanged, this, &arecord_settings_widget::tabChanged);
    // Otherwise the tools wait until tabChanged reaches tab 1 or 2.
    if (tools == toolBuild::atOnce)
        ensureTools();
}

arecord_settings_widget::~arecord_settings_widget() = default;

void arecord_settings_widget::ensureTools()
{
    if (toolsReady)
        return;
    // Set before building, so the tools are built and connected only once.
    toolsReady = true;
    buildGroupChannels();
    buildCopyTools();
    buildSheetForm();

    connect(copySceneButton, &QPushButton::clicked, this, &arecord_settings_widget::copyScene);
    connect(fromSceneBox, &QSpinBox::valueChanged, this, &arecord_settings_widget::sourceDesc);
    connect(altFromBox, &QSpinBox::valueChanged, this, &arecord_settings_widget::lowLimit_2);
    connect(altCopyButton, &QPushButton::clicked, this, &arecord_settings_widget::copyAltScene);

    connect(sheetImportButton, &QRadioButton::clicked, this, &arecord_settings_widget::impOrExport);
    connect(sheetExportButton, &QRadioButton::clicked, this, &arecord_settings_widget::impOrExport);
    connect(sheetBrowseButton, &QPushButton::clicked, this, &arecord_settings_widget::browseImpExp);
    connect(sheetChooseButton, &QPushButton::clicked, this, &arecord_settings_widget::chooseFile);
    connect(sheetActionButton, &QPushButton::clicked, this, &arecord_settings_widget::migrate);

    // Once a scene has been chosen, the group label names it, numbered from 1.
    if (sceneChosen)
        groupLabel->setText(tr(kind.toolLabel).arg(currentScene + 1));
    showSourceDescription();
    toolsMade();
    // Queued steps run once, in the order they were queued; std::exchange empties the queue first,
    // so it is not changed while it is walked.
    for (const std::function<void()>& step : std::exchange(pendingTools, {}))
        step();
    // Made on tab pages already shown, they show as the pages' own widgets.
    showLateContent(groupPage);
    showLateContent(copyPage);
}

void arecord_settings_widget::whenTools(std::function<void()> step)
{
    // After the tools exist a step runs at once; before, it waits for ensureTools.
    if (toolsReady)
        step();
    else
        pendingTools.push_back(std::move(step));
}

void arecord_settings_widget::buildSingleChannels()
{
    QWidget* page = singlePage;
    // The bank is owned by this object and drawn on the single-channel page, with channelCount
    // channels.
    sliderBank = std::make_unique<admx512_sliders_widget>(controller, channelCount, page, kind.kind);

    // Labels and time edits are wider than the controller's own software
    // drew them, so that the longest caption and the whole time in the bold
    // face of the tab pages fit.
    const auto label = [page](const QString& text, int y) {
        auto* l = new QLabel(text, page);
        l->setGeometry(110, y, 150, 20);
        return l;
    };
    fadeUpLabel = label(tr("Fade Up Time:"), 400);
    durationLabel = label(tr("Duration:"), 430);
    fadeDownLabel = label(tr("Fade Down Time:"), 460);

    const auto timeEdit = [page](int y, uint16_t longest) {
        auto* e = new MyTimeEdit(page);
        e->setGeometry(260, y, 200, 20);
        e->setDisplayFormat(QString::fromLatin1(TIME_FORMAT));
        e->setMaximumTime(fromTenths(longest));
        return e;
    };
    // The fade edits reach 0xFFFF tenths; the duration stops one below, at the word kept for an
    // endless duration.
    fadeUpEdit = timeEdit(400, 0xFFFF);
    // 0xFFFF is the infinite duration, which only the box beside it sets.
    durationEdit = timeEdit(430, 0xFFFE);
    fadeDownEdit = timeEdit(460, 0xFFFF);

    infiniteBox = new QCheckBox(tr("Infinite"), page);
    infiniteBox->setGeometry(470, 430, 140, 20);

    clearButton = new QPushButton(tr(kind.clearCaption), page);
    clearButton->setFont(pageStyle::listFont());
    // A longer caption widens the button to the left, its right edge kept.
    const int clearWidth = qMax(140, clearButton->sizeHint().width());
    // Example: a caption needing 180 pixels puts the button at x = 425, so its right edge stays at
    // 605.
    clearButton->setGeometry(605 - clearWidth, 510, clearWidth, 24);

    descriptionLabel = new QLabel(tr("Description:"), page);
    descriptionLabel->setGeometry(10, 590, 111, 21);
    descriptionEdit = new descriptionBox(page);
    descriptionEdit->setGeometry(10, 620, 631, 21);
    descriptionEdit->setFont(pageStyle::descriptionFont());
}

void arecord_settings_widget::buildCopyTools()
{
    // Masks use the second layout, every other kind the first.
    const copyToolsPlace& at = copyTools[kind.kind == admx512_sliders_widget::KIND_MASKS ? 1 : 0];
    const QFont fontA = pageStyle::listFont();
    const auto rightLabel = [&](QWidget* group, const QString& text, const QRect& r) {
        auto* l = new QLabel(text, group);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(fontA);
        return l;
    };
    const auto plainLabel = [&](QWidget* group, const QString& text, const QRect& r) {
        auto* l = new QLabel(text, group);
        l->setGeometry(r);
        l->setFont(fontA);
        return l;
    };
    const auto button = [&](QWidget* group, const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, group);
        b->setGeometry(r);
        b->setFont(fontA);
        return b;
    };
    const auto recordBox = [&](QWidget* group, const QRect& r) {
        auto* b = new QSpinBox(group);
        b->setGeometry(r);
        // Record numbers are shown from 1 to kind.count; the copy code subtracts 1 to get image
        // indexes.
        b->setRange(1, kind.count);
        return b;
    };

    currentGroup = new QGroupBox(tr("Current Configuration"), copyPage);
    currentGroup->setGeometry(at.currentGroup);
    copyRangeLabel = rightLabel(currentGroup, tr("Copy from range:"), at.rangeLabel);
    fromSceneBox = recordBox(currentGroup, at.fromBox);
    copyToLabel = plainLabel(currentGroup, tr("to"), at.toLabel);
    toSceneBox = recordBox(currentGroup, at.toBox);
    copySceneButton = button(currentGroup, tr("Copy"), at.copyButton);
    sourceDescriptionEdit = new descriptionBox(currentGroup);
    sourceDescriptionEdit->setGeometry(at.sourceDescription);
    sourceDescriptionEdit->setReadOnly(true);
    sourceDescriptionEdit->setFont(pageStyle::descriptionFont());

    anotherGroup = new QGroupBox(tr("Another Configuration"), copyPage);
    anotherGroup->setGeometry(at.anotherGroup);
    fileLabel = rightLabel(anotherGroup, tr("File:"), QRect(20, 42, 51, 17));
    fileEdit = new QLineEdit(anotherGroup);
    fileEdit->setGeometry(90, 40, 331, 21);
    browseFileButton = button(anotherGroup, tr("Browse"), QRect(440, 39, 85, 23));
    openFileButton = button(anotherGroup, tr("Open"), QRect(530, 39, 75, 23));
    releaseButton = button(anotherGroup, tr("Release"), QRect(530, 92, 75, 23));
    altRangeLabel = rightLabel(anotherGroup, tr("Copy from range:"), at.altRangeLabel);
    altFromBox = recordBox(anotherGroup, at.altFromBox);
    altToLabel = plainLabel(anotherGroup, tr("to"), at.altToLabel);
    altToBox = recordBox(anotherGroup, at.altToBox);
    altCopyButton = button(anotherGroup, tr("Copy"), at.altCopyButton);
    // Starts disabled; it is one of the widgets handed to otherConfiguration.
    altCopyButton->setEnabled(false);
    copySource = new otherConfiguration({fileEdit, browseFileButton, openFileButton, releaseButton, altCopyButton},
                                        this);
    // Opening another file makes it the last-touched source, so its description shows in place of
    // the current one.
    connect(copySource, &otherConfiguration::opened, this, [this] { lowLimit_2(altFromBox->value() - 1); });
    // Releasing the other file empties the source description shown.
    connect(copySource, &otherConfiguration::cleared, sourceDescriptionEdit, &QLineEdit::clear);
}

void arecord_settings_widget::buildSheetForm()
{
    const sheetFormPlace& at = sheetForms[kind.kind == admx512_sliders_widget::KIND_MASKS ? 1 : 0];
    const QFont fontA = pageStyle::listFont();
    const auto rightLabel = [&](const QString& text, const QRect& r) {
        auto* l = new QLabel(text, sheetGroup);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(fontA);
        return l;
    };
    const auto button = [&](const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, sheetGroup);
        b->setGeometry(r);
        b->setFont(fontA);
        return b;
    };
    const auto recordBox = [&](const QRect& r) {
        auto* b = new QSpinBox(sheetGroup);
        b->setGeometry(r);
        b->setRange(1, kind.count);
        return b;
    };

    sheetGroup = new QGroupBox(tr(kind.sheetTitle), copyPage);
    sheetGroup->setGeometry(at.group);
    sheetImportButton = new QRadioButton(tr("Import"), sheetGroup);
    sheetImportButton->setGeometry(at.importButton);
    // Import is the mode at start, matching the action button's first caption.
    sheetImportButton->setChecked(true);
    sheetExportButton = new QRadioButton(tr("Export"), sheetGroup);
    sheetExportButton->setGeometry(at.exportButton);

    sheetFileLabel = rightLabel(tr("File:"), QRect(20, 62, 51, 17));
    sheetFileEdit = new QLineEdit(sheetGroup);
    sheetFileEdit->setGeometry(90, 60, 331, 21);
    sheetBrowseButton = button(tr("Browse"), QRect(440, 59, 85, 23));
    sheetChooseButton = button(tr("Choose"), QRect(530, 59, 75, 23));

    sheetRangeLabel = rightLabel(tr("Copy from range:"), at.rangeLabel);
    sheetFromBox = recordBox(at.fromBox);
    sheetToLabel = new QLabel(tr("to"), sheetGroup);
    sheetToLabel->setGeometry(at.toLabel);
    sheetToLabel->setFont(fontA);
    sheetToBox = recordBox(at.toBox);
    // The To box starts at the last record, so the first range offered is the whole table.
    sheetToBox->setValue(kind.count);
    sheetRelocateLabel = rightLabel(tr(kind.relocateCaption), at.relocateLabel);
    sheetRelocationBox = new QSpinBox(sheetGroup);
    sheetRelocationBox->setGeometry(at.relocationBox);

    sheetActionButton = button(tr("Import"), at.actionButton);
    // Enabled only once chooseFile accepts a file.
    sheetActionButton->setEnabled(false);
}

// ---- Image access ------------------------------------------------------------------

uint8_t* arecord_settings_widget::imageOf() const
{
    // Every caller shown checks controller before calling this.
    return controller->configImage;
}

uint32_t arecord_settings_widget::timesOf(int record) const
{
    // Each record's times take 8 bytes after kind.times: record 3 starts at kind.times + 24.
    return kind.times + 8u * uint32_t(record);
}

void arecord_settings_widget::storeTime(int offset, int code)
{
    if (!controller)
        return;
    // The code is clamped to 0..0xFFFF before it is stored as a 16-bit word.
    img::putU16(imageOf(), timesOf(currentScene) + uint32_t(offset), uint16_t(qBound(0, code, 0xFFFF)));
}

// ---- Loading -----------------------------------------------------------------------

void arecord_settings_widget::refresh()
{
    ++refreshCount;
    if (!controller)
        return;
    const uint8_t* image = imageOf();
    const fadeTimes times = fadeTimes::read(image + timesOf(currentScene));

    // The widgets are loaded without their slots writing back; the one
    // repair is the scenes' all-times-zero rule, applied as editing the
    // shown times to the record's would have applied it. A mask's rule acts
    // only when the user sets its duration: a mask whose three times are 0
    // (an imported one, say) is shown as it is.
    const QTime shownUp = fadeUpEdit->time();
    // The times shown before loading are kept to tell below whether loading changed them.
    const QTime shownDuration = durationEdit->time();
    const QTime shownDown = fadeDownEdit->time();
    {
        const QSignalBlocker infinite(infiniteBox);
        const QSignalBlocker up(fadeUpEdit);
        const QSignalBlocker duration(durationEdit);
        const QSignalBlocker down(fadeDownEdit);
        const QSignalBlocker description(descriptionEdit);
        // An endless duration shows as a checked box, with the edit disabled at 1 s, the value
        // stored if the box is cleared.
        if (times.duration == INFINITE) {
            infiniteBox->setChecked(true);
            durationEdit->setTime(fromTenths(ONE_SECOND));
            durationEdit->setEnabled(false);
        } else {
            infiniteBox->setChecked(false);
            durationEdit->setTime(fromTenths(times.duration));
            durationEdit->setEnabled(true);
        }
        fadeUpEdit->setTime(fromTenths(times.fadeUp));
        fadeDownEdit->setTime(fromTenths(times.fadeDown));
        descriptionEdit->setDescription(kind.descriptions(controller)[currentScene], currentScene);
    }

    // The rows read texts and levels as they are drawn: only what shows is redrawn.
    recordModel->allChanged();

    // A zero counts only if loading changed the edit's time, so a record whose zero was already
    // shown is not checked again.
    const bool durationBecameZero = times.duration == 0 && durationEdit->time() != shownDuration;
    const bool fadeBecameZero = (times.fadeUp == 0 && fadeUpEdit->time() != shownUp)
        || (times.fadeDown == 0 && fadeDownEdit->time() != shownDown);
    if (kind.fadesInTimeRule && (durationBecameZero || fadeBecameZero))
        CheckTimes();

    // Redraws the sliders from the bank's current first channel, keeping the channels that were in
    // view.
    sliderBank->setSliders(sliderBank->firstChannel);
    showSourceDescription();
    refreshed();
}

void arecord_settings_widget::relabel()
{
    // Redraws only the list texts and the source description, without reloading the widgets as
    // refresh does.
    ++relabelCount;
    if (!controller)
        return;
    recordModel->allChanged();
    showSourceDescription();
}

void arecord_settings_widget::disableDescEdition()
{
    if (!controller)
        return;
    // Stored as typed, then only the current record's row of the list is redrawn.
    kind.descriptions(controller)[currentScene] = descriptionEdit->text();
    recordModel->rowChanged(currentScene);
}

void arecord_settings_widget::sceneChange(const QModelIndex& current, const QModelIndex&)
{
    // Rows at or past kind.count are ignored.
    if (!current.isValid() || current.row() >= kind.count)
        return;
    currentScene = current.row();
    sceneChosen = true;
    if (toolsReady)
        groupLabel->setText(tr(kind.toolLabel).arg(currentScene + 1));
    // Emitted before refresh, so the slider bank already has the new scene when refresh redraws
    // its sliders.
    emit sceneChanged(currentScene);
    refresh();
}

void arecord_settings_widget::tabChanged(int index)
{
    // The group and copy tools, shown for the first time.
    if (index == 1 || index == 2)
        ensureTools();
    // Returning to tab 0 reloads the record, which copies or imports on the other tabs may have
    // changed.
    if (index == 0)
        refresh();
    else if (index == 2)
        showSourceDescription();
}

// ---- Times -------------------------------------------------------------------------

void arecord_settings_widget::riseTimeChange(QTime t)
{
    // Example: 00:00:02.500 stores code 25 as the fade-up word.
    const int code = toTenths(t);
    storeTime(FADE_UP, code);
    // A zero fade is checked only for kinds with fadesInTimeRule.
    if (code == 0 && kind.fadesInTimeRule)
        CheckTimes();
}

void arecord_settings_widget::lastTimeChange(QTime t)
{
    // While the stored duration is INFINITE, changes of the edit are not stored; lastTimeInfChange
    // alone writes that word then.
    if (!controller || img::getU16(imageOf(), timesOf(currentScene) + DURATION) == INFINITE)
        return;
    const int code = toTenths(t);
    storeTime(DURATION, code);
    // A zero duration is checked for every kind.
    if (code == 0)
        CheckTimes();
}

void arecord_settings_widget::fallTimeChange(QTime t)
{
    const int code = toTenths(t);
    storeTime(FADE_DOWN, code);
    if (code == 0 && kind.fadesInTimeRule)
        CheckTimes();
}

void arecord_settings_widget::CheckTimes()
{
    if (!controller)
        return;
    const fadeTimes times = fadeTimes::read(imageOf() + timesOf(currentScene));
    // Example: for a mask, whose kind counts fades only, fades 0 and 0 give a sum of 0 whatever
    // the duration, so setting its duration to 0 is answered with 1 s.
    const int sum = times.fadeUp + times.fadeDown + (kind.fadesInTimeRule ? times.duration : 0);
    if (sum != 0)
        return;
    showMessage(QMessageBox::Warning, theMainWindow, tr("Rule broken!"),
                tr("All times cannot equal 0!\nDuration will be fixed."));
    // A repair: a scene read with all times 0 counts as unsaved work no
    // more than it did before it was shown.
    const showRepair repair(controller);
    // The duration becomes 1 s, and the edit shows it without calling lastTimeChange again.
    storeTime(DURATION, ONE_SECOND);
    const QSignalBlocker quiet(durationEdit);
    durationEdit->setTime(fromTenths(ONE_SECOND));
}

void arecord_settings_widget::lastTimeInfChange(int state)
{
    const bool infinite = state != Qt::Unchecked;
    // Clearing the box stores 1 s, not the duration held before the box was checked.
    storeTime(DURATION, infinite ? INFINITE : ONE_SECOND);
    const QSignalBlocker quiet(durationEdit);
    durationEdit->setTime(fromTenths(ONE_SECOND));
    durationEdit->setEnabled(!infinite);
}

void arecord_settings_widget::clearAllChnls()
{
    if (!controller)
        return;
    // Straight into the image: the refresh sends the whole record live.
    std::memset(imageOf() + kind.channels + uint32_t(CHANNELS) * uint32_t(currentScene), kind.clearLevel, CHANNELS);
    // Record n's levels start at kind.channels + n * CHANNELS bytes; refresh reads the cleared
    // levels back into the widgets.
    refresh();
}

// ---- Copying records -----------------------------------------------------------------

QWidget* arecord_settings_widget::messageParent() const
{
    // Messages of the copy and sheet tools open over the copy page.
    return copyPage;
}

void arecord_settings_widget::copyRecordsFrom(const kv310_controller_class& source, int from, int to)
{
    // An edit still open (a description of a record copied over) lands
    // before the copy, never over it.
    finishOpenEditsOfTheWindow();
    recordCopyParts parts;
    // The levels copied are the page's channelCount channels.
    parts.levels = channelCount;
    // A mask keeps its own duration: only its levels and fades are copied.
    parts.duration = kind.table == recordTable::scenes;
    // The boxes count from 1, so from - 1 and to - 1 are image indexes; the target passed is the
    // current record.
    copyRecords(source, from - 1, to - 1, *controller, currentScene, kind.table, parts);
    // relabel redraws the copied records' texts, and refresh reloads the current record's widgets.
    relabel();
    refresh();
}

void arecord_settings_widget::copyScene()
{
    if (!controller)
        return;
    // Copying the current record onto itself is refused with the kind's message.
    if (fromSceneBox->value() == currentScene + 1) {
        showMessage(QMessageBox::Information, theMainWindow, tr("Useless action!"), tr(kind.uselessText));
        return;
    }
    copyRecordsFrom(*controller, fromSceneBox->value(), toSceneBox->value());
}

void arecord_settings_widget::copyAltScene()
{
    // A null other configuration or controller stops the copy.
    if (!copySource->show() || !controller)
        return;
    copyRecordsFrom(*copySource->show(), altFromBox->value(), altToBox->value());
}

void arecord_settings_widget::sourceDesc(int v)
{
    // Touching the From box makes the current configuration the source shown again.
    otherSourceLast = false;
    showSourceDescription();
    // To cannot go below From: From 7 raises To's minimum to 7, and To itself to 7 if it was
    // lower.
    toSceneBox->setMinimum(v);
}

void arecord_settings_widget::lowLimit_2(int v)
{
    // Same rule as sourceDesc for the other file's range, which also becomes the source shown.
    altToBox->setMinimum(v);
    otherSourceLast = true;
    showSourceDescription();
}

void arecord_settings_widget::showSourceDescription()
{
    if (!toolsReady)
        return;
    kv310_controller_class* other = copySource->show();
    // The other file's description is shown only when it is open and its range was touched last.
    kv310_controller_class* source = other && otherSourceLast ? other : controller;
    // Example: From showing 1 gives record 0; numbers outside 1..count show an empty description.
    const int record = (source == other ? altFromBox : fromSceneBox)->value() - 1;
    const bool shown = source && record >= 0 && record < kind.count;
    sourceDescriptionEdit->setDescription(shown ? kind.descriptions(source)[record] : QString(),
                                          shown && source == controller ? record : descriptionBox::noRecord);
}

// ---- DMX sheets ----------------------------------------------------------------------

void arecord_settings_widget::impOrExport()
{
    const bool importing = sheetImportButton->isChecked();
    sheetRelocationBox->setEnabled(importing);
    sheetActionButton->setText(importing ? tr("Import") : tr("Export"));
    sheetFromBox->setRange(1, kind.count);
    sheetToBox->setRange(1, kind.count);
    sheetActionButton->setEnabled(false);
    // Switching modes drops a sheet read earlier, so the file must be chosen again before the
    // action button is enabled.
    sheetColumns.clear();
    sheetFindings = dmxSheetFindings();
}

void arecord_settings_widget::browseImpExp()
{
    fileRequest request;
    // An empty file field starts the dialog in the working directory.
    request.directory = sheetFileEdit->text().isEmpty() ? QStringLiteral("./") : sheetFileEdit->text();
    request.filter = tr("KVO DMX Sheets (*.dmx;*.csv)") + QStringLiteral(";;") + tr("All files (*)");
    QString name;
    if (sheetImportButton->isChecked()) {
        request.caption = tr(kind.openSheetCaption);
        name = dialogs().openFileName(request);
    } else {
        request.caption = tr(kind.saveSheetCaption);
        name = dialogs().saveFileName(request);
    }
    // A cancelled dialog leaves the field and the button as they were.
    if (name.isEmpty())
        return;
    sheetFileEdit->setText(name);
    chooseFile();
}

void arecord_settings_widget::chooseFile()
{
    sheetActionButton->setEnabled(false);
    if (sheetFileEdit->text().isEmpty())
        return;
    // An import reads and checks the sheet now, so the action button is enabled only for a sheet
    // that was read.
    if (sheetImportButton->isChecked())
        readSheet();
    else
        sheetActionButton->setEnabled(true);  // the file is written by the export itself
}

void arecord_settings_widget::readSheet()
{
    const QString name = sheetFileEdit->text();
    const QString title = tr(kind.importTitle);
    QFile file(name);
    // A file over fileLimit::dmxSheetMB is refused with its own message before anything is read.
    switch (openBoundedFile(file, fileLimit::dmxSheetMB)) {
    case boundedOpen::opened:
        break;
    case boundedOpen::failed:
        showMessage(QMessageBox::Critical, messageParent(), title, tr("Cannot open file %1!").arg(name));
        return;
    case boundedOpen::tooBig:
        showFileTooBig(messageParent(), name, fileLimit::dmxSheetMB);
        return;
    }
    dmxSheetColumns read;
    dmxSheetFindings findings;
    switch (dmxSheet::read(file, *kind.sheet, read, &findings)) {
    case dmxSheet::READ_INVALID:
        showMessage(QMessageBox::Critical, messageParent(), title, tr("Invalid DMX sheet!"));
        return;
    // An empty sheet clears an earlier read; an invalid one keeps it, the action button already
    // disabled by chooseFile.
    case dmxSheet::READ_EMPTY:
        sheetColumns.clear();
        sheetFindings = dmxSheetFindings();
        showMessage(QMessageBox::Critical, messageParent(), title, tr(kind.noneFound));
        return;
    case dmxSheet::READ_OK:
        break;
    }
    sheetColumns = std::move(read);
    sheetFindings = findings;

    // The range offered is the sheet's; the relocation keeps every column
    // of it within the table.
    const int first = sheetColumns.front()->number;
    const int last = sheetColumns.back()->number;
    sheetFromBox->setMinimum(first);
    sheetFromBox->setValue(first);
    sheetToBox->setMaximum(last);
    sheetToBox->setValue(last);
    // Example: a sheet of records 5..20 in a table of 100 allows shifts from -4 to 80, placing it
    // anywhere from 1..16 up to 85..100.
    sheetRelocationBox->setRange(1 - first, kind.count - last);
    sheetActionButton->setEnabled(true);
}

void arecord_settings_widget::migrate()
{
    // Open edits land first, before any check, so nothing typed is lost.
    finishOpenEditsOfTheWindow();
    if (!controller)
        return;
    if (!sheetImportButton->isChecked()) {
        exportSheet();
        return;
    }
    const QString title = tr(kind.importTitle);
    const int shift = sheetRelocationBox->value();
    const dmxSheet::storeResult result =
        dmxSheet::store(sheetColumns, *kind.sheet, controller->configImage, kind.descriptions(controller),
                        sheetFromBox->value(), sheetToBox->value(), shift);
    // outside names the first column that would fall past the table, or is negative when every
    // column fits.
    if (result.outside >= 0) {
        showMessage(QMessageBox::Critical, messageParent(), title,
                    tr(kind.outsideTable)
                        .arg(QString::number(result.outside), QString::number(result.outside + shift),
                             QString::number(kind.count)));
        return;
    }
    relabel();
    refresh();
    // The plural form follows result.stored, the number of records stored.
    QString text = tr(kind.imported, nullptr, result.stored);
    // What the sheet held that the records do not: the user's values must
    // not be lost under a report of success.
    const auto add = [&text](const QString& line) { text += QLatin1Char('\n') + line; };
    const dmxSheetFindings& found = sheetFindings;
    if (found.windows1250)
        add(tr("The sheet was not written in UTF-8: it was read as Windows-1250."));
    if (found.quotesReadAsWritten > 0)
        add(tr("%n quoted cell(s) ran over a line end and did not close within %1 bytes, the first in row \"%2\", "
               "column %3: their quote was read as written, their lines as rows.",
               nullptr, found.quotesReadAsWritten)
                .arg(QString::number(dmxSheet::descriptionBytes), found.quoteRow, QString::number(found.quoteColumn)));
    if (found.unreadCells > 0)
        add(tr("%n cell(s) could not be read, the first in row \"%1\", column %2.", nullptr, found.unreadCells)
                .arg(found.unreadRow, QString::number(found.unreadColumn)));
    if (found.rowsNotUnderstood > 0)
        add(tr("%n row(s) were not understood, the first \"%1\".", nullptr, found.rowsNotUnderstood)
                .arg(found.firstRowNotUnderstood));
    if (result.replaced > 0)
        add(tr(kind.replacedColumns, nullptr, result.replaced));
    if (result.descriptionsCut > 0)
        add(tr("%n description(s) were longer than %1 and were cut.", nullptr, result.descriptionsCut)
                .arg(descriptionBound()));
    if (result.descriptionsZero > 0)
        add(tr("%n description(s) held zero characters: they are now blanks.", nullptr, result.descriptionsZero));
    if (result.timesRepaired > 0)
        add(tr("%n scene(s) had all times 0: their duration is now 1 s.", nullptr, result.timesRepaired));
    showMessage(QMessageBox::Information, messageParent(), title, text);
}

void arecord_settings_widget::exportSheet()
{
    const QString name = sheetFileEdit->text();
    if (name.isEmpty())
        return;
    const QString title = tr(kind.exportTitle);
    const int from = sheetFromBox->value();
    int to = sheetToBox->value();
    if (to < from) {
        showMessage(QMessageBox::Critical, messageParent(), title, tr("Invalid range!"));
        return;
    }
    // Spreadsheets of old took 256 columns: the row names and 255 records.
    if (to - from > 254) {
        // The values follow the order of the three buttons passed to askQuestion.
        enum { YES, REPAIR, CANCEL };
        const int answer = askQuestion(QMessageBox::Question, messageParent(), title, tr(kind.tooManyColumns),
                                       {tr("Yes!"), tr("Repair"), tr("Cancel")}, YES, CANCEL);
        if (answer == REPAIR) {
            to = from + 254;
            sheetToBox->setValue(to);
        } else if (answer != YES) {
            return;
        }
    }
    // The user's file is replaced only by a complete sheet, and only by one
    // its import reads; a failure says why.
    dmxSheet::writeReport written;
    // The writer stops at the size the sheet import reads, and written counts the descriptions
    // changed on the way.
    const fileWrite saved = writeFileWhole(name, [&](QIODevice& out) {
        return dmxSheet::write(out, *kind.sheet, controller->configImage, kind.descriptions(controller), from - 1,
                               to - 1, &written, fileLimit::bytes(fileLimit::dmxSheetMB));
    });
    if (!saved.whole()) {
        QString failure;
        // A refusal with tooBig means the size bound, not a failure to write, and gets its own
        // message.
        if (saved.outcome == fileWritten::refused && written.tooBig)
            failure = tr("The sheet was not written to %1: it would be larger than %2 MB, more than its import "
                         "reads.\nShorten the descriptions or export fewer records.")
                          .arg(name)
                          .arg(fileLimit::dmxSheetMB);
        else
            failure = (saved.opened() ? tr("Cannot write file %1!").arg(name)
                                      : tr("Cannot open file %1 to write!").arg(name))
                      + QLatin1Char('\n') + saved.reason;
        showMessage(QMessageBox::Critical, messageParent(), title, failure);
        return;
    }
    // Example: exporting records 1..255 reports 255 records.
    QString text = tr(kind.exported, nullptr, to - from + 1);
    // What the sheet holds that is not the show's own text, so that no one
    // takes it, or its import, for the descriptions as they stand.
    const auto add = [&text](const QString& line) { text += QLatin1Char('\n') + line; };
    if (written.descriptionsChanged > 0)
        add(tr("%n description(s) held \";\", line breaks or zero characters, which a sheet cannot carry: they "
               "were written with \",\" for each \";\" and a blank for each of the others.",
               nullptr, written.descriptionsChanged));
    if (written.descriptionsUnencodable > 0)
        add(tr("%n description(s) held characters this system's encoding cannot write: they were written with a "
               "stand-in character in their place.",
               nullptr, written.descriptionsUnencodable));
    if (written.descriptionsCut > 0)
        add(tr("%n description(s) are longer than %1: an import of this sheet will cut them.", nullptr,
               written.descriptionsCut)
                .arg(descriptionBound()));
    showMessage(QMessageBox::Information, messageParent(), title, text);
}
