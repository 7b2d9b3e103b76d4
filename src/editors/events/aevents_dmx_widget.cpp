/*
 * Lists two events per DMX input channel, On on even rows and Off on odd rows, and shows the
 * action panel of the selected event. Row texts and colours are read from the controller each time
 * a row is drawn. A row change, or a finished read from file or device, goes through
 * dmxEventChange(), which selects the event and refreshes the title, the panel's enabled state and
 * the description. Rows that eventUnavailable() marks take the locked colour, and the panel is
 * disabled while such an event is current.
 */
#include "editors/events/aevents_dmx_widget.h"

#include "editors/events/aevents_conf_widget.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "widgets/description_box.h"
#include "widgets/page_list.h"

#include <QItemSelectionModel>
#include <QLabel>

namespace {

// Row r is channel r / 2 + 1, On for even r and Off for odd r, so row 5 is channel 3 Off.
constexpr int ROWS = 2 * img::CHANNELS;

}  // namespace

aevents_dmx_widget::aevents_dmx_widget(QWidget* parent)
    : aevents_source_page(parent)
{
    makeList(this, ROWS, {tr("DMX Channel", "table column")}, {180}, QRect(10, 20, 200, 570),
             [this](int row, int, int role) {
                 return rowCell(
                     role,
                     [&] {
                         return channelRowText(row / 2 + 1, row % 2 == 1,
                                               theController ? theController->eventDescriptions[size_t(row)] : QString());
                     },
                     [&] { return rowBrush(hasActions(EVENT_DMX_IN + row), eventUnavailable(row)); });
             });
    connect(eventList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &aevents_dmx_widget::dmxEventChange);
    makePanel(1, this, QRect(220, 75, 610, 520));
    targetDescriptionEdit = makeDescriptionEdit(this, QRect(220, 565, 611, 21), true);
    descriptionEdit = makeDescriptionEdit(this, QRect(200, 615, 631, 21), false);
    captionLabel = makeLabel(tr("Event description:"), QRect(10, 615, 180, 21), Qt::AlignRight);
    connectDescriptions();
    // A read replaces the image and descriptions, so after either kind of read the current row is
    // applied again.
    if (theController) {
        connect(theController, &kv310_controller_class::readFileFinished, this, &aevents_dmx_widget::afterReload);
        connect(theController, &kv310_controller_class::readKv310Finished, this, &aevents_dmx_widget::afterReload);
    }

    currentEvent = EVENT_DMX_IN;
    actionPanel->setEvent(EVENT_DMX_IN);
    // Made after the panel but before refresh(), because setTitle() needs the label.
    titleLabel = makeLabel(QString(), QRect(400, 40, 150, 20));
    refresh();
}

QString aevents_dmx_widget::channelRowText(int channel, bool off, const QString& description)
{
    // Also used by the DMX output page; an empty description shows as "no description".
    const QString prefix = (off ? tr("Dmx Ch. %1 (Off) - ") : tr("Dmx Ch. %1 (On) - ")).arg(channel);
    return prefix + (description.isEmpty() ? tr("no description") : description);
}

QString aevents_dmx_widget::channelTitle(int channel, bool off)
{
    return tr("Dmx Ch. %1 (%2)").arg(channel).arg(off ? tr("Off") : tr("On"));
}

bool aevents_dmx_widget::eventUnavailable(int id)
{
    // No controller, or an id out of range, counts as available.
    if (!theController || id < 0 || id >= ROWS)
        return false;
    const uint8_t* image = theController->configImage;
    const int channel = id / 2;
    // The channel that selects the active-scene range raises no events of its own.
    if (channel == img::getU16(image, img::asControlChannel))
        return true;
    // A channel that may set phases is switched off by the phase it sets.
    const uint32_t mask = img::getU32(image, img::dmxInPhaseMaskOf(channel / 32));
    return id % 2 == 1 && !(mask & (1u << (channel % 32)));
}

void aevents_dmx_widget::refresh()
{
    ++refreshCount;
    eventModel->allChanged();
    // The panel takes no input while the current event is unavailable.
    actionPanel->setEnabled(!eventUnavailable(currentEvent));
    actionPanel->refresh();
    setTitle(channelTitle(currentEvent / 2 + 1, currentEvent % 2 == 1));
    if (theController)
        descriptionEdit->setDescription(theController->eventDescriptions[size_t(currentEvent)], currentEvent);
}

void aevents_dmx_widget::dmxEventChange(const QModelIndex& index_current, const QModelIndex&)
{
    // With no row, or a row past ROWS, the current event stays as it was, and the page still
    // refreshes.
    if (index_current.isValid() && index_current.row() < ROWS)
        selectEvent(EVENT_DMX_IN + index_current.row());
    refresh();
}

void aevents_dmx_widget::afterReload()
{
    // Both indexes are the current one, so the same row is applied again to the reloaded data.
    const QModelIndex current = eventList->currentIndex();
    dmxEventChange(current, current);
}
