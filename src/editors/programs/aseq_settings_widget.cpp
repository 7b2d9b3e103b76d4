/*
 * Builds the Sequences page onto the tab widget it is given: a list of all sequences, a step table
 * for the chosen one, a step-count box, Insert/Delete/Finish buttons wired to the table, an action
 * panel for the chosen step and a description box. Choosing a list row runs seqNumberChange, which
 * loads the table with its row signal cut, sets the count box and calls refresh. refresh relabels
 * the page, reloads the table and panel and points the panel at the current step's event. The
 * table reports back through changeStepNumber and refreshEvents. Reads and writes go to
 * theController, checking first that it is set.
 */
#include "editors/programs/aseq_settings_widget.h"

#include "editors/events/aevents_conf_widget.h"
#include "editors/events/action_rows.h"
#include "editors/programs/aseq_conf_widget.h"
#include "editors/programs/description_list.h"
#include "model/config_image.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/sequence_chain.h"
#include "widgets/description_box.h"
#include "widgets/open_edits.h"
#include "widgets/page_list.h"
#include "widgets/page_style.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Event id given to the action panel when no step row is current or the row has no event.
constexpr int NO_EVENT = 0xFFFF;

// A button at its place, widened when its caption needs more room.
QPushButton* makeButton(const QString& text, const QRect& geometry, const QFont& font, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFont(font);
    b->setGeometry(geometry);
    const QFontMetrics metrics(font);
    int width = 0;
    // Each line is measured on its own, since a caption may hold a line break, as "Finish\nprev.
    // step" does.
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // Example: the 70x24 Finish button has two lines, so it grows to at least 2 line spacings plus
    // 10 pixels high, and wider than 70 if its longer line plus 16 pixels of margin needs it.
    b->resize(qMax(geometry.width(), width + 16), qMax(geometry.height(), lines * metrics.lineSpacing() + 10));
    return b;
}

QLabel* makeLabel(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    // Only the width grows to the size hint; the given height is kept.
    label->resize(qMax(geometry.width(), label->sizeHint().width()), geometry.height());
    return label;
}

}  // namespace

aseq_settings_widget::aseq_settings_widget(QWidget* parent)
    : QWidget(nullptr)
{
    const QFont listFont = pageStyle::listFont();
    const QFont descriptionFont = pageStyle::descriptionFont();

    // The two lambdas give the list each sequence's description and whether it holds any delays,
    // read from theController each time they are called; with no controller they give an empty
    // text and false.
    const descriptionList list = makeDescriptionList(
        img::SEQUENCES, tr("Sequences"), tr("no description"),
        [](int q) {
            return theController ? theController->eventDescriptions[size_t(EVENT_SEQUENCE_START + q)] : QString();
        },
        [](int q) { return theController && !theController->sequenceDelays[size_t(q)].isEmpty(); }, parent);
    sequenceList = list.view;
    sequenceListModel = list.model;
    sequenceList->setGeometry(10, 10, 175, 625);
    // Sequence 0 is chosen before the selection signal is connected below, so this choice calls no
    // seqNumberChange.
    sequenceList->setCurrentCell(0, 0);

    sequenceLabel = makeLabel(tr("Sequence No. %1").arg(1), QRect(420, 10, 200, 20), parent);

    stepTable = new aseq_conf_widget(parent);
    stepTable->setGeometry(220, 40, 500, 264);

    stepsLabel = makeLabel(tr("Number of steps in sequence:"), QRect(230, 320, 210, 20), parent);
    stepCountBox = new QSpinBox(parent);
    // The box follows its caption when a translation needs more room.
    stepCountBox->setGeometry(qMax(445, stepsLabel->x() + stepsLabel->width() + 5), 320, 50, 20);
    stepCountBox->setRange(0, img::DELAYS);
    // With keyboard tracking off, valueChanged comes once the number is finished rather than for
    // each digit typed, so the table is not resized at every keystroke.
    stepCountBox->setKeyboardTracking(false);
    finishesOnValue(stepCountBox);

    insertButton = makeButton(tr("Insert"), QRect(750, 70, 70, 24), listFont, parent);
    deleteButton = makeButton(tr("Delete"), QRect(750, 105, 70, 24), listFont, parent);
    finishButton = makeButton(tr("Finish\nprev. step"), QRect(750, 175, 70, 40), listFont, parent);

    actionPanel = new aevents_conf_widget(SEQUENCE_PAGE, parent);
    actionPanel->setGeometry(220, 360, 610, 264);
    // The step table is given the panel and this page so that its own edits can update both.
    stepTable->actionPanel = actionPanel;
    stepTable->page = this;

    descriptionLabel = makeLabel(tr("Seq. description:"), QRect(10, 645, 151, 21), parent);
    descriptionEdit = new descriptionBox(parent);
    descriptionEdit->setGeometry(222, 645, 611, 21);
    descriptionEdit->setFont(descriptionFont);

    connect(stepCountBox, &QSpinBox::valueChanged, this, &aseq_settings_widget::stepCountChange);
    connect(insertButton, &QPushButton::clicked, stepTable, &aseq_conf_widget::insertStep);
    connect(deleteButton, &QPushButton::clicked, stepTable, &aseq_conf_widget::deleteStep);
    connect(finishButton, &QPushButton::clicked, stepTable, &aseq_conf_widget::cleanPrevStep);
    connect(descriptionEdit, &descriptionBox::edited, this, &aseq_settings_widget::disableDescEdition);
    // The lambda adapts currentChanged to the four-int slot, passing the rows and columns of the
    // new and old cells.
    connect(sequenceList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                seqNumberChange(current.row(), current.column(), previous.row(), previous.column());
            });
    // Made through connectStepRows because seqNumberChange drops and remakes this same connection.
    connectStepRows();
    connect(stepTable, &aseq_conf_widget::changeStepNumber, this, &aseq_settings_widget::stepCountChanged);
    connect(stepTable, &aseq_conf_widget::refreshEvents, this, &aseq_settings_widget::refresh);

    // Fills every widget for sequence 0 once all connections are in place.
    refresh();
}

aseq_settings_widget::~aseq_settings_widget()
{
    // QPointer turns null if the tab has already destroyed the list, and deleting null does
    // nothing.
    delete sequenceList;
}

void aseq_settings_widget::connectStepRows()
{
    connect(stepTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &aseq_settings_widget::stepRowChange);
}

void aseq_settings_widget::refresh()
{
    ++refreshCount;
    // Numbers shown start at 1: sequence 0 reads as "Sequence No. 1".
    sequenceLabel->setText(tr("Sequence No. %1").arg(currentSequence + 1));
    tableSeqRefresh();
    stepTable->setSequence(currentSequence);
    actionPanel->refresh();
    descriptionEdit->setDescription(theController ? theController->eventDescriptions[size_t(EVENT_SEQUENCE_START + currentSequence)]
                                                 : QString(),
                                    currentSequence);
    // After the table has its sequence, the panel follows the current step row, or shows no event
    // when no row is current.
    const QModelIndex current = stepTable->currentIndex();
    if (current.isValid())
        stepRowChange(current, current);
    else
        actionPanel->setEvent(NO_EVENT);
    stepTable->refresh();
}

void aseq_settings_widget::seqNumberChange(int row, int column, int, int)
{
    // Rows outside 0..SEQUENCES-1, such as -1 when the current index becomes invalid, are ignored.
    if (row < 0 || row >= img::SEQUENCES)
        return;
    currentSequence = row;
    // The guard stops a change made by the list itself from setting the same cell again.
    if (sequenceList->currentRow() != row)
        sequenceList->setCurrentCell(row, column);
    // The table's row signal is cut while it loads, so loading does not point the panel at rows of
    // a half-loaded sequence; connectStepRows restores it, and refresh then sets the panel once.
    disconnect(stepTable->selectionModel(), &QItemSelectionModel::currentRowChanged, nullptr, nullptr);
    stepTable->load(row);
    // Showing the count of the sequence as it is changes nothing in it.
    stepCountBox->setValue(theController ? int(theController->sequenceDelays[size_t(row)].size()) : 0);
    connectStepRows();
    refresh();
}

void aseq_settings_widget::stepCountChange(int sceneCount)
{
    // The table grows or shrinks to the count; the list is redrawn because its rows show whether a
    // sequence holds any delays.
    stepTable->setRows(sceneCount);
    tableSeqRefresh();
}

void aseq_settings_widget::stepCountChanged(int n)
{
    // Without the blocker, setValue would emit valueChanged and stepCountChange would resize the
    // table that just reported the count.
    const QSignalBlocker quiet(stepCountBox);
    stepCountBox->setValue(n);
}

void aseq_settings_widget::stepRowChange(const QModelIndex& current, const QModelIndex&)
{
    if (!theController || !current.isValid()) {
        actionPanel->setEvent(NO_EVENT);
        return;
    }
    // rowEvent gives the event id of a table row, or a negative number when the row has none,
    // which the panel receives as NO_EVENT.
    const int id = sequenceChain(*theController, currentSequence).rowEvent(current.row());
    actionPanel->setEvent(id < 0 ? NO_EVENT : id);
}

void aseq_settings_widget::disableDescEdition()
{
    if (!theController)
        return;
    // The text is stored trimmed, so " Intro " becomes "Intro", and the box is reset to show
    // exactly what was stored.
    const QString text = descriptionEdit->text().trimmed();
    descriptionEdit->setDescription(text, currentSequence);
    theController->eventDescriptions[size_t(EVENT_SEQUENCE_START + currentSequence)] = text;
    // Only the current sequence's row of the list is redrawn.
    sequenceListModel->rowChanged(currentSequence);
}

void aseq_settings_widget::tableSeqRefresh()
{
    // The rows read texts and colours when they are drawn.
    sequenceListModel->allChanged();
}
