/*
 * Lists the DMX output events for the channel range firstChannel..lastChannel, two rows (On, Off)
 * per channel, and drives the action panel for the selected event. refresh() clamps the range,
 * resizes the list to fit it, and copies the range into listedFirst and listedEmpty, which cell()
 * draws from. followRange() then keeps the current event inside the listed rows. While the range
 * is empty, a single row that takes no clicks stands in. The listing flag stops row changes made
 * by refresh() itself from entering refresh() again through dmxEventChange().
 */
#include "editors/events/aevents_dmxout_widget.h"

#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "widgets/description_box.h"
#include "widgets/page_list.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>

aevents_dmxout_widget::aevents_dmxout_widget(QWidget* parent)
    : aevents_source_page(parent)
{
    // Both ends start at img::CHANNELS; boundRange() clamps whatever values they are given later.
    firstChannel = img::CHANNELS;
    lastChannel = img::CHANNELS;
    makeList(this, 1, {tr("DMX Channel", "table column")}, {180}, QRect(10, 20, 200, 570),
             [this](int row, int, int role) { return cell(row, role); });
    // While generation is off the one row stands for no event.
    setCellFlags([this](int, int, Qt::ItemFlags usual) { return listedEmpty ? Qt::NoItemFlags : usual; });
    connect(eventList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &aevents_dmxout_widget::dmxEventChange);
    makePanel(6, this, QRect(220, 75, 610, 520));
    targetDescriptionEdit = makeDescriptionEdit(this, QRect(220, 565, 611, 21), true);
    descriptionEdit = makeDescriptionEdit(this, QRect(200, 615, 631, 21), false);
    captionLabel = makeLabel(tr("Event description:"), QRect(10, 615, 180, 21), Qt::AlignRight);
    connectDescriptions();

    currentEvent = EVENT_DMX_OUT;
    actionPanel->setEvent(EVENT_DMX_OUT);
    titleLabel = makeLabel(QString(), QRect(400, 40, 150, 20));
    refresh();
}

void aevents_dmxout_widget::boundRange()
{
    // lastChannel ends up in 1..CHANNELS and firstChannel in 1..lastChannel + 1, so first may sit
    // one past last; with last at 5, a first of 9 becomes 6.
    lastChannel = qBound(1, lastChannel, img::CHANNELS);
    firstChannel = qBound(1, firstChannel, lastChannel + 1);
}

int aevents_dmxout_widget::eventOfRow(int row) const
{
    // Rows count from firstChannel: with firstChannel 3, row 1 is EVENT_DMX_OUT + 5, which is
    // channel 3 Off; rows outside the range give -1.
    if (rangeEmpty() || row < 0 || row >= 2 * (lastChannel - firstChannel + 1))
        return -1;
    return EVENT_DMX_OUT + 2 * (firstChannel - 1) + row;
}

void aevents_dmxout_widget::refresh()
{
    ++refreshCount;
    boundRange();
    // Channels 3 to 5 give 6 rows; an empty range still keeps one row, for the notice.
    const int count = rangeEmpty() ? 1 : 2 * (lastChannel - firstChannel + 1);
    // cell() draws from these copies, so the rows it draws keep to the range the row count was set
    // from.
    listedFirst = firstChannel;
    listedEmpty = rangeEmpty();
    if (eventModel->rowCount() != count) {
        // A shrinking list moves its current row, which makes another event
        // current; followRange() settles which one below.
        const QScopedValueRollback<bool> held(listing, true);
        eventModel->setRowCount(count);
    }
    eventModel->allChanged();
    // Skipped while the range is empty: the one row has no event, so the current event stays as it
    // was.
    if (!rangeEmpty())
        followRange();
    actionPanel->refresh();
    // The title comes from currentEvent, not from the row: EVENT_DMX_OUT + 5 gives channel 3 Off.
    const int channel = (currentEvent - EVENT_DMX_OUT) / 2 + 1;
    setTitle(aevents_dmx_widget::channelTitle(channel, currentEvent % 2 == 1));
    if (theController)
        descriptionEdit->setDescription(theController->eventDescriptions[size_t(currentEvent)], currentEvent);
}

QVariant aevents_dmxout_widget::cell(int row, int role) const
{
    // The notice row uses the empty brush, and the cell flags stop it from taking clicks.
    if (listedEmpty)
        return rowCell(role, [] { return tr("Generation is off"); }, [] { return rowBrush(false, false); });
    const int id = EVENT_DMX_OUT + 2 * (listedFirst - 1) + row;
    return rowCell(
        role,
        [&] {
            const QString description = theController ? theController->eventDescriptions[size_t(id)] : QString();
            return aevents_dmx_widget::channelRowText(listedFirst + row / 2, row % 2 == 1, description);
        },
        [&] { return rowBrush(hasActions(id), false); });
}

void aevents_dmxout_widget::followRange()
{
    const int rows = 2 * (lastChannel - firstChannel + 1);
    // The current event's offset from the first listed event; it is negative or too large when the
    // event lies outside the range.
    const int own = currentEvent - eventOfRow(0);
    // Row moves made here must not call refresh() again through dmxEventChange().
    const QScopedValueRollback<bool> held(listing, true);
    if (own >= 0 && own < rows) {
        // The highlight stays on the event the panel shows.
        if (currentRow() != own)
            eventList->setCurrentCell(own, 0);
        return;
    }
    // The panel never edits an event the list does not show: the event of
    // the highlighted row becomes current.
    const int row = qBound(0, currentRow(), rows - 1);
    if (currentRow() != row)
        eventList->setCurrentCell(row, 0);
    selectEvent(eventOfRow(row));
}

void aevents_dmxout_widget::dmxEventChange(const QModelIndex& index_current, const QModelIndex&)
{
    boundRange();
    // While the range is empty, eventOfRow() gives -1 and the current event is kept.
    const int id = index_current.isValid() ? eventOfRow(index_current.row()) : -1;
    if (id >= 0)
        selectEvent(id);
    // Inside refresh() or followRange(), the caller finishes the redraw itself.
    if (!listing)
        refresh();
}
