/*
 * Lists the controller's delays with their numbers and times, lets the user edit a time in place,
 * and drives the shared action panel for the delay-end event of the selected row. cell() draws
 * each cell from the configuration image when the list asks for it. A change of current row goes
 * through delayChange(), which calls selectEvent() and refresh(). Closing a time editor, or a
 * forced refresh from the panel, redraws the list, title and description. The list and the panel
 * stand on the parent tab, while the labels and description boxes stand on the page.
 */
#include "editors/events/aevents_dlyd_widget.h"

#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_dlyd_delegate.h"
#include "model/event_bookkeeping.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "widgets/description_box.h"
#include "widgets/page_list.h"
#include "widgets/page_style.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QFontMetrics>
#include <QStyle>

namespace {

// Page kind handed to makePanel(), which passes it on to the action panel it creates.
constexpr int DELAY_PAGE = 4;
constexpr int TIME_COLUMN = 1;
constexpr int LIST_RIGHT = 218;  // just left of the action panel
// Added to each measured text width before it is used as a column width.
constexpr int CELL_MARGIN = 12;

}  // namespace

aevents_dlyd_widget::aevents_dlyd_widget(QWidget* parent)
    : aevents_source_page(parent)
{
    makeList(parent, img::DELAYS, {tr("Delay No."), tr("Delay Time")}, {80, 80}, QRect(10, 20, 180, 570),
             [this](int row, int column, int role) { return cell(row, column, role); });
    // A double click on a time opens its editor (the delegate opens none
    // for a delay a sequence owns).
    eventList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Only the time column gains the editable flag; the number column keeps the flags every row
    // has.
    setCellFlags([](int, int column, Qt::ItemFlags usual) {
        return column == TIME_COLUMN ? usual | Qt::ItemIsEditable : usual;
    });
    // The longest time is wider than its column: the column and the list
    // grow into the room left of the action panel, and where that is not
    // enough the number column gives what its texts do not need.
    const QFontMetrics metrics = eventList->fontMetrics();
    // Width of the longest time the list can show, so no time is cut.
    const int timeWidth = metrics.horizontalAdvance(delayTimeText(delayWord::MAX_TIME)) + CELL_MARGIN;
    eventList->setColumnWidth(TIME_COLUMN, qMax(eventList->columnWidth(TIME_COLUMN), timeWidth));
    // Frame on both sides plus a vertical scroll bar: what the list takes up beyond its columns.
    const int chrome = 2 * eventList->frameWidth()
                       + eventList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, eventList);
    // Say the list is at x 10, the chrome is 20 and the time column is 150: room is 218 - 10 - 20
    // - 150 = 38 pixels for the number column.
    const int room = LIST_RIGHT - eventList->x() - chrome - eventList->columnWidth(TIME_COLUMN);
    const int numberWidth = metrics.horizontalAdvance(tr("Delay %1", "list row").arg(img::DELAYS)) + CELL_MARGIN;
    // The number column shrinks only when it does not fit, and never below its widest label; with
    // room 38 and a label needing 70, it becomes 70.
    if (eventList->columnWidth(0) > room)
        eventList->setColumnWidth(0, qMax(room, numberWidth));
    const int listWidth = chrome + eventList->columnWidth(0) + eventList->columnWidth(TIME_COLUMN);
    // The list never gets narrower than it was made and never reaches past LIST_RIGHT; in the
    // example, 20 + 70 + 150 = 240 is capped at 208.
    eventList->resize(qBound(eventList->width(), listWidth, LIST_RIGHT - eventList->x()), eventList->height());
    // makeList() already gave column 0 an eliding delegate, and Qt prefers a column delegate over
    // the view-wide one, so this delegate serves the time column.
    delayDelegate = new aevents_dlyd_delegate(this, eventList);
    eventList->setItemDelegate(delayDelegate);
    makePanel(DELAY_PAGE, parent, QRect(220, 75, 610, 520));
    targetDescriptionEdit = makeDescriptionEdit(this, QRect(220, 565, 611, 21), true);
    descriptionEdit = makeDescriptionEdit(this, QRect(200, 615, 631, 21), false);
    titleLabel = makeLabel(tr("Delay %1").arg(1), QRect(400, 40, 150, 20));
    captionLabel = makeLabel(tr("Delay description:"), QRect(10, 615, 180, 21), Qt::AlignRight);

    connect(eventList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &aevents_dlyd_widget::delayChange);
    // When a time editor closes, the list and panel are redrawn so the stored time shows.
    connect(delayDelegate, &QAbstractItemDelegate::closeEditor, this, qOverload<QWidget*>(&aevents_dlyd_widget::refresh));
    connectDescriptions();
    connect(actionPanel, &aevents_conf_widget::forceRefresh, this, qOverload<>(&aevents_dlyd_widget::refresh));

    // The page starts on delay 1, which matches row 0, the row makeList() selected.
    currentEvent = EVENT_DELAY_END;
    actionPanel->setEvent(EVENT_DELAY_END);
    refresh();
}

QString aevents_dlyd_widget::delayTimeText(uint32_t t)
{
    // Times count tenths of a second, so 864000 is 24 hours; 0 and anything above it read as not
    // set.
    if (t < 1 || t > 864000)
        return tr("not set");
    // For 37215: 37215 / 36000 gives 1h, 1215 / 600 gives 2m and 15 tenths give 1.5s, so the text
    // is "1h 2m 1.5s"; minutes are not zero-padded.
    return QStringLiteral("%1h ").arg(t / 36000) + QStringLiteral("%1m ").arg((t % 36000) / 600)
           + QStringLiteral("%1.%2s").arg((t % 600) / 10).arg(t % 10);
}

void aevents_dlyd_widget::refresh(QWidget*)
{
    refresh();
}

QVariant aevents_dlyd_widget::cell(int row, int column, int role) const
{
    // The word is read at each draw, so a reload of the image shows up without rebuilding any
    // rows.
    const uint32_t word = theController ? img::getU32(theController->configImage, img::delaysOf(row)) : 0xFFFFFFFF;
    if (role == Qt::DisplayRole)
        return column == TIME_COLUMN ? delayTimeText(delayWord::time(word)) : tr("Delay %1", "list row").arg(row + 1);
    if (role != Qt::BackgroundRole)
        return QVariant();
    // A time whose word names a sequence below img::SEQUENCES takes the locked colour ahead of the
    // started colour; the number column never does.
    if (column == TIME_COLUMN && delayWord::sequence(word) < uint32_t(img::SEQUENCES))
        return QBrush(pageStyle::lockedColour());
    // Rows listed in the controller's startedDelays take the used colour; all others take the
    // empty brush.
    const bool started = theController && theController->startedDelays.contains(uint16_t(row));
    return started ? QBrush(pageStyle::usedColour()) : pageStyle::emptyBrush();
}

void aevents_dlyd_widget::refresh()
{
    ++refreshCount;
    // Delay numbers are 1-based: with currentEvent at EVENT_DELAY_END + 4, the title reads "Delay
    // 5".
    setTitle(tr("Delay %1").arg(currentEvent - EVENT_DELAY_END + 1));
    eventModel->allChanged();
    actionPanel->refresh();
    if (theController)
        descriptionEdit->setDescription(theController->eventDescriptions[size_t(currentEvent)], currentEvent);
}

void aevents_dlyd_widget::delayChange(const QModelIndex& index_current, const QModelIndex&)
{
    // With no row, or a row past img::DELAYS, the current event stays as it was, but the page is
    // still refreshed.
    if (index_current.isValid() && index_current.row() < img::DELAYS)
        selectEvent(EVENT_DELAY_END + index_current.row());
    refresh();
}
