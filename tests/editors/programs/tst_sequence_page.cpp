/*
 * Drives the sequence settings page through its widgets and checks both what it shows and what it
 * writes into the controller model. Each test makes a fresh sequencePageFixture and shapes the
 * controller first: sequence chains, actions and delay words. It then calls build so the page
 * loads that state, and works the page by picking sequences and rows, clicking buttons or setting
 * the step count. A sequence of n steps shows n+1 rows, the last being the finish row.
 * sequenceDelays lists each sequence's delay numbers in step order, and the delay words in
 * configImage hold each step's time in tenths; changes made to them after build appear once the
 * page is refreshed.
 */
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/programs/aseq_conf_delegate.h"
#include "editors/programs/aseq_conf_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "list_probe.h"
#include "model/sequence_chain.h"
#include "support/page_fixture.h"
#include "support/typing.h"
#include "widgets/my_time_edit.h"
#include "widgets/page_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <QTest>
#include <memory>

namespace {

// Appends one action to the event's list and fills in its type, number and sub-action at the index
// appendAction returns, so the action lands after whatever the event already holds.
void addAction(eventTable& events, int id, int type, int number, int sub)
{
    const int i = events.appendAction(id);
    events.setActionType(id, i, type);
    events.setNumber(id, i, number);
    events.setSubAction(id, i, sub);
}

// A sequence page on the fixture's tab.
struct sequencePageFixture : pageFixture {
    // A member of the derived fixture, so it is destroyed before the base's tab it is parented to;
    // build must run before any helper below touches it.
    std::unique_ptr<aseq_settings_widget> page;

    void build() { page = std::make_unique<aseq_settings_widget>(&tab); }
    aseq_conf_widget* table() const { return page->stepTable; }
    QAbstractItemModel* model() const { return page->stepTable->model(); }
    // Selecting column 0 of list row q is what switches the page to sequence q; q is zero based
    // while the label shows q+1.
    void pickSequence(int q) { page->sequenceList->setCurrentCell(q, 0); }
    // Rows run 0..n for n steps, row n being the finish row.
    void pickRow(int row) { table()->setCurrentIndex(model()->index(row, 0)); }
    QString cell(int row, int column) const { return cellText(model(), row, column); }
    QStringList column(int c) const { return columnTexts(model(), c); }
    // A sequence that holds steps is drawn with a solid brush of pageStyle::usedColour(); any
    // other brush, an empty one included, counts as not green.
    bool listGreen(int q) const
    {
        const QBrush b = rowBrush(page->sequenceList, q);
        return b.color() == pageStyle::usedColour() && b.style() == Qt::SolidPattern;
    }
    // The user types a step count and finishes typing.
    void setSteps(int n) { page->stepCountBox->setValue(n); }
    // Rewrites the time part of delay d's word in configImage and carries its sequence field over
    // unchanged. tenths is in tenths of a second: 15 is 1.5 s and 13 * 36000 is 13 h. The page
    // sees the new time only when it is built or refreshed.
    void setTime(int d, uint32_t tenths)
    {
        const uint32_t w = img::getU32(controller().configImage, img::delaysOf(d));
        img::putU32(controller().configImage, img::delaysOf(d), delayWord::make(tenths, delayWord::sequence(w)));
    }
};

}  // namespace

// The sequence page: the list of sequences, the step table with its delay
// times and running totals, the step count, Insert, Delete and "Finish prev.
// step", the action panel of the chosen row and the description.
class tst_sequence_page : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheFirstSequence();
    void choosingASequenceShowsItsSteps();
    void stepCountMakesAndRemovesSteps();
    void insertAndDeleteReportTheCountOnce();
    void panelShowsTheActionsOfTheChosenRow();
    void finishButtonSwitchesOffAndReloads();
    void globalTimesCountDays();
    void growthStopsWhereTheDelaysRunOut();
    void descriptionIsStoredAndCut();
    void refreshRedrawsTheVisibleRows();
    void delayTimeEditor();
};

void tst_sequence_page::startsWithTheFirstSequence()
{
    sequencePageFixture f;
    f.build();
    pageListView* list = f.page->sequenceList;
    // One row per sequence, 0..127; a sequence without a description shows "no description".
    QCOMPARE(list->rowCount(), 128);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sequences"));
    QCOMPARE(list->geometry().topLeft(), QPoint(10, 10));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->text(127), QStringLiteral("no description"));
    // The label counts from 1 while sequenceNumber counts from 0.
    QCOMPARE(f.page->sequenceLabel->text(), QStringLiteral("Sequence No. 1"));
    QCOMPARE(f.table()->sequenceNumber, 0);
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.page->stepCountBox->value(), 0);
    QCOMPARE(f.page->actionPanel->pageKind, 103);
    // With no row chosen the action panel holds no event, 0xFFFF.
    QCOMPARE(f.page->actionPanel->panelEvent, 0xFFFF);
    // Without keyboard tracking the step count is applied when typing is finished, not on every
    // digit.
    QVERIFY(f.page->stepCountBox->keyboardTracking() == false);
    // Building the page loads it exactly once.
    QCOMPARE(f.page->refreshCount, 1);
}

void tst_sequence_page::choosingASequenceShowsItsSteps()
{
    sequencePageFixture f;
    // Sequence 3 gets two steps before the page exists, so the page reads them on build.
    sequenceChain(f.controller(), 3).setLength(2);
    f.build();

    f.pickSequence(3);
    QCOMPARE(f.page->currentSequence, 3);
    QCOMPARE(f.page->sequenceLabel->text(), QStringLiteral("Sequence No. 4"));
    QCOMPARE(f.page->stepCountBox->value(), 2);
    // Two steps and the finish row; step numbers are right aligned to four characters.
    QCOMPARE(f.column(0), (QStringList{"   1", "   2", "finish"}));
    QCOMPARE(f.page->actionPanel->panelEvent, 0xFFFF);
    QVERIFY(f.listGreen(3));
    QVERIFY(!f.listGreen(0));
    // Showing a sequence changes nothing in it.
    QCOMPARE(f.controller().sequenceDelays[3], (QList<uint16_t>{0, 1}));

    f.pickRow(1);
    // Row 1's panel shows the end event of the delay of the step before it, here delay 0.
    QCOMPARE(f.page->actionPanel->panelEvent, EVENT_DELAY_END + 0);
    f.pickSequence(0);
    // Switching to a sequence without steps empties the table and the panel.
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.page->actionPanel->panelEvent, 0xFFFF);
}

void tst_sequence_page::stepCountMakesAndRemovesSteps()
{
    sequencePageFixture f;
    f.build();
    // Growing to two steps takes delays 0 and 1, each with a default time of 100 ms, so the
    // running totals in column 2 read 100 and 200 ms.
    f.setSteps(2);
    QCOMPARE(f.controller().sequenceDelays[0], (QList<uint16_t>{0, 1}));
    QCOMPARE(f.column(0), (QStringList{"   1", "   2", "finish"}));
    QCOMPARE(f.column(1), (QStringList{"0:00:00:100", "0:00:00:100", ""}));
    QCOMPARE(f.column(2), (QStringList{"0:00:00:100", "0:00:00:200", ""}));
    QVERIFY(f.listGreen(0));

    // Dropping to zero frees every delay of the sequence, leaves its list row uncoloured and asks
    // nothing.
    f.setSteps(0);
    QVERIFY(f.controller().sequenceDelays[0].isEmpty());
    QCOMPARE(f.model()->rowCount(), 0);
    QVERIFY(!f.listGreen(0));
    QVERIFY(f.dialogs.entries.isEmpty());
}

void tst_sequence_page::insertAndDeleteReportTheCountOnce()
{
    sequencePageFixture f;
    f.build();
    // Three steps take delays 0, 1 and 2.
    f.setSteps(3);
    f.pickRow(1);
    QSignalSpy boxChanges(f.page->stepCountBox, &QSpinBox::valueChanged);

    // Insert puts a new step above the chosen row: the next free delay, 3, goes in at position 1,
    // giving {0, 3, 1, 2}. The box shows 4, and the table shows four steps plus the finish row.
    f.page->insertButton->click();
    QCOMPARE(f.controller().sequenceDelays[0], (QList<uint16_t>{0, 3, 1, 2}));
    QCOMPARE(f.page->stepCountBox->value(), 4);
    QCOMPARE(f.model()->rowCount(), 5);
    // The chosen row now shows the end of delay 0, the step just before the inserted one.
    QCOMPARE(f.page->actionPanel->panelEvent, EVENT_DELAY_END + 0);

    // Delete removes the step on the chosen row, the inserted delay 3.
    f.page->deleteButton->click();
    QCOMPARE(f.controller().sequenceDelays[0], (QList<uint16_t>{0, 1, 2}));
    QCOMPARE(f.page->stepCountBox->value(), 3);
    QCOMPARE(f.model()->rowCount(), 4);
    // The box followed both changes without emitting a single valueChanged.
    QCOMPARE(boxChanges.count(), 0);

    // Neither acts on the finish row.
    f.pickRow(3);
    // Row 3 is the finish row of three steps, so the count stays at 3.
    f.page->insertButton->click();
    f.page->deleteButton->click();
    QCOMPARE(f.controller().sequenceDelays[0].size(), 3);
}

void tst_sequence_page::panelShowsTheActionsOfTheChosenRow()
{
    sequencePageFixture f;
    kv310_controller_class& c = f.controller();
    sequenceChain(c, 2).setLength(2);
    // Sequence 2's start event gets a scene action, and the end of delay 1, the last step's delay,
    // gets a mask action.
    addAction(c.events, EVENT_SEQUENCE_START + 2, ACTION_SCENE, 4, SUB_ON);
    addAction(c.events, EVENT_DELAY_END + 1, ACTION_MASK, 6, SUB_ON);
    f.build();
    f.pickSequence(2);

    // Row 0: the start of the sequence, its link to the first delay hidden.
    f.pickRow(0);
    QCOMPARE(f.page->actionPanel->panelEvent, EVENT_SEQUENCE_START + 2);
    QCOMPARE(f.page->actionPanel->actionTable->rowCount(), 1);
    // The finish row: the end of the last delay.
    f.pickRow(2);
    QCOMPARE(f.page->actionPanel->panelEvent, EVENT_DELAY_END + 1);
    QCOMPARE(f.page->actionPanel->actionTable->rowCount(), 1);
}

void tst_sequence_page::finishButtonSwitchesOffAndReloads()
{
    sequencePageFixture f;
    kv310_controller_class& c = f.controller();
    sequenceChain(c, 0).setLength(2);
    // Scene 12 is switched on when sequence 0 starts; the finish button on row 1 adds the matching
    // Off to the end of delay 0, the step before row 1.
    addAction(c.events, EVENT_SEQUENCE_START, ACTION_SCENE, 12, SUB_ON);
    f.build();
    f.pickRow(1);
    // Count the loads so far; the button reloads the page each time it acts.
    const int reloads = f.page->refreshCount;

    f.page->finishButton->click();
    QCOMPARE(f.page->refreshCount, reloads + 1);
    QCOMPARE(c.events.actionCount(EVENT_DELAY_END + 0), 2);  // the link and Scene 13 Off
    QCOMPARE(f.page->actionPanel->panelEvent, EVENT_DELAY_END + 0);
    // The panel lists only the Off action; the link is not shown.
    QCOMPARE(f.page->actionPanel->actionTable->rowCount(), 1);

    // A second click adds no further Off, yet still reloads the page.
    f.page->finishButton->click();
    QCOMPARE(c.events.actionCount(EVENT_DELAY_END + 0), 2);
    QCOMPARE(f.page->refreshCount, reloads + 2);

    // On the first row there is no step before.
    f.pickRow(0);
    f.page->finishButton->click();
    // On row 0 nothing happens, not even a reload.
    QCOMPARE(f.page->refreshCount, reloads + 2);
}

void tst_sequence_page::globalTimesCountDays()
{
    sequencePageFixture f;
    sequenceChain(f.controller(), 0).setLength(3);
    f.setTime(0, 13 * 36000);        // 13 h
    f.setTime(1, 13 * 36000);        // 26 h in all
    f.setTime(2, 15);                // 1.5 s
    f.build();
    // Column 1 holds each delay and column 2 the running total; 26 h crosses a day and is written
    // as 1 day and 2 h.
    QCOMPARE(f.column(1), (QStringList{"13:00:00:000", "13:00:00:000", "0:00:01:500", ""}));
    QCOMPARE(f.column(2),
             (QStringList{"13:00:00:000", "1 day(s) 2:00:00:000", "1 day(s) 2:00:01:500", ""}));

    // A step without a time counts for nothing.
    f.setTime(1, delayWord::TIME_NOT_SET);
    f.page->refresh();
    // A step whose time is not set shows an empty time and an "undefined" total. The next total
    // adds 1.5 s to 13 h, as if that step took no time.
    QCOMPARE(f.column(1), (QStringList{"13:00:00:000", "", "0:00:01:500", ""}));
    QCOMPARE(f.column(2), (QStringList{"13:00:00:000", "undefined", "13:00:01:500", ""}));
}

void tst_sequence_page::growthStopsWhereTheDelaysRunOut()
{
    sequencePageFixture f;
    kv310_controller_class& c = f.controller();
    // Delays 2 up to img::DELAYS - 1 are claimed by power-on actions and listed as started,
    // leaving only delays 0 and 1 free for sequences.
    for (int d = 2; d < img::DELAYS; ++d) {
        addAction(c.events, EVENT_POWER_ON, ACTION_DELAY, d, SUB_ON);
        c.startedDelays.append(uint16_t(d));
    }
    f.build();
    // Asking for four steps gets two before the delays run out. Only one dialog appears, not one
    // per missing step, and the box falls back to the count actually made.
    f.setSteps(4);
    QCOMPARE(f.dialogs.titles(), QStringList{"Action failed!"});
    QCOMPARE(f.dialogs.texts(), QStringList{"To many delays defined!"});
    QCOMPARE(c.sequenceDelays[0], (QList<uint16_t>{0, 1}));
    QCOMPARE(f.page->stepCountBox->value(), 2);
    QCOMPARE(f.column(0), (QStringList{"   1", "   2", "finish"}));

    // Insert finds no delay either and changes nothing.
    f.dialogs.clear();
    f.pickRow(0);
    f.page->insertButton->click();
    QCOMPARE(f.dialogs.texts(), QStringList{"To many delays defined!"});
    QCOMPARE(c.sequenceDelays[0].size(), 2);
    QCOMPARE(f.page->stepCountBox->value(), 2);
}

void tst_sequence_page::descriptionIsStoredAndCut()
{
    sequencePageFixture f;
    f.build();
    f.pickSequence(6);
    const QString text = QStringLiteral("A description of sixty characters for the seventh sequence!!");
    QCOMPARE(text.size(), 60);
    // The text is typed with two leading spaces; the stored text has them stripped.
    typeAndEnter(f.page->descriptionEdit, QStringLiteral("  ") + text);
    QCOMPARE(f.controller().eventDescriptions[EVENT_SEQUENCE_START + 6], text);
    // The list holds the whole text and cuts it at the right where it
    // draws it in its column.
    pageListView* list = f.page->sequenceList;
    QCOMPARE(list->text(6), text);
    // The text is wider than the column, so the view elides it on the right while the model keeps
    // it whole.
    QVERIFY(QFontMetrics(list->font()).horizontalAdvance(text) > list->columnWidth(0));
    QCOMPARE(list->textElideMode(), Qt::ElideRight);

    // An empty description clears the stored text, and the list shows its placeholder again.
    typeAndEnter(f.page->descriptionEdit, QString());
    QCOMPARE(f.controller().eventDescriptions[EVENT_SEQUENCE_START + 6], QString());
    QCOMPARE(list->text(6), QStringLiteral("no description"));
}

// A reload (after a read, or when the page is shown) changes every row at
// once: the list is told once, redraws the rows on the screen and keeps the
// sequence the user chose.
void tst_sequence_page::refreshRedrawsTheVisibleRows()
{
    sequencePageFixture f;
    f.build();
    QVERIFY(showOnScreen(f.tab));
    pageListView* list = f.page->sequenceList;
    f.pickSequence(3);
    // Sequence 5 has no steps yet and is drawn with the empty brush.
    QCOMPARE(drawnColour(list, 5), pageStyle::emptyBrush().color());

    // The controller changes without the page knowing, as after a read from a file.
    sequenceChain(f.controller(), 5).setLength(2);
    f.controller().eventDescriptions[EVENT_SEQUENCE_START + 5] = QStringLiteral("Read from a file");
    QSignalSpy notices(list->model(), &QAbstractItemModel::dataChanged);
    f.page->refresh();
    // One dataChanged covers rows 0 to 127 instead of one notice per row.
    QCOMPARE(notices.count(), 1);
    QVERIFY(spansRows(notices.first(), 0, 127));
    QCOMPARE(list->text(5), QStringLiteral("Read from a file"));
    QCOMPARE(drawnColour(list, 5), pageStyle::usedColour());
    // The chosen sequence survives the reload: current row, selection and currentSequence all stay
    // on 3.
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(list->selectionModel()->isRowSelected(3, QModelIndex()));
    QCOMPARE(f.page->currentSequence, 3);
}

void tst_sequence_page::delayTimeEditor()
{
    sequencePageFixture f;
    sequenceChain(f.controller(), 4).setLength(2);
    // Delay 1, the second step of sequence 4, gets 25 tenths, 2.5 s.
    f.setTime(1, 25);
    f.build();
    f.pickSequence(4);
    aseq_conf_delegate* delegate = f.table()->delegate;
    QCOMPARE(delegate->sequenceNumber, 4);
    QStyleOptionViewItem option;

    // Only the delay times of steps have an editor.
    for (const QModelIndex& ix : {f.model()->index(0, 0), f.model()->index(0, 2), f.model()->index(2, 1)})
        QVERIFY(!delegate->createEditor(f.table()->viewport(), option, ix));

    const QModelIndex time = f.model()->index(1, 1);
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.table()->viewport(), option, time));
    auto* edit = qobject_cast<MyTimeEdit*>(editor.get());
    QVERIFY(edit);
    // A delay runs from 100 ms up to just below a day.
    QCOMPARE(edit->minimumTime(), QTime(0, 0, 0, 100));
    QCOMPARE(edit->maximumTime(), QTime(23, 59, 59, 999));
    delegate->setEditorData(edit, time);
    QCOMPARE(edit->time(), QTime(0, 0, 2, 500));
    editor.reset();

    // As the view runs it: the edit is stored and the totals follow.
    f.table()->edit(time);
    edit = qobject_cast<MyTimeEdit*>(f.table()->indexWidget(time));
    QVERIFY(edit);
    edit->setTime(QTime(23, 59, 59, 999));
    emit delegate->commitData(edit);
    emit delegate->closeEditor(edit);
    // The stored word keeps sequence 4 above bit 20 and the time in tenths below it: 23:59:59.999
    // is cut to 863999 tenths, 86399.9 s.
    QCOMPARE(img::getU32(f.controller().configImage, img::delaysOf(1)), (4u << 20) | 863999u);
    QCOMPARE(f.cell(1, 1), QStringLiteral("23:59:59:900"));
    // Row 0 keeps its default 0.1 s, and 0.1 s plus 86399.9 s is exactly one day.
    QCOMPARE(f.cell(1, 2), QStringLiteral("1 day(s) 0:00:00:000"));
}

QTEST_MAIN(tst_sequence_page)
#include "tst_sequence_page.moc"
