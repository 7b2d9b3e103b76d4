/*
 * Tests the program editor page against a fixture that builds the page over a controller image and
 * records the dialogs it raises. Each test sets up stored bytes or program data first, calls
 * build() or show(), then drives the widgets and checks both what the page displays and what it
 * wrote back. The helpers at the top read and write single fields of the controller's
 * configuration image. One guard swaps the globally published controller so that a rig-backed
 * controller can stand in for the fixture's own. The step-grid tests replay the same clicks and
 * keys on a reference table of check boxes and on the page's grid, then compare the results.
 */
#include "list_probe.h"
#include "program_page_fixture.h"

#include "device/controller_rig.h"
#include "model/config_image.h"
#include "model/events.h"
#include "support/virtual_clock.h"
#include "support/typing.h"
#include "transport/protocol.h"
#include "widgets/cell_selection.h"
#include "widgets/guarded_spin_box.h"
#include "widgets/inf_time_class.h"
#include "widgets/my_time_edit.h"
#include "widgets/page_style.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

// Reads program p's chained-event word straight from the image, so the tests can see what the page
// stored without going through its widgets.
uint16_t chainedEvent(kv310_controller_class& c, int p)
{
    return img::getU16(c.configImage, img::programChainEventOf(p));
}

// Reads program p's stored break time; the breakTime test shows it counts tenths of a second, with
// 0xFFFF meaning infinite.
uint16_t storedBreakTime(kv310_controller_class& c, int p)
{
    return img::getU16(c.configImage, img::programBreakTimeOf(p));
}

// Marks delay index `delay` as owned by `sequence` by writing its delay word, which the page must
// then refuse as a chained delay.
void ownDelay(kv310_controller_class& c, int delay, int sequence)
{
    img::putU32(c.configImage, img::delaysOf(delay), delayWord::make(100, uint32_t(sequence)));
}

// Publishes another controller object for the lifetime of the guard.
struct publishedController {
    // The previous value is captured in the initializer before the global is replaced, so the
    // destructor can restore it even when guards are nested.
    explicit publishedController(kv310_controller_class* c)
        : before(theController)
    {
        theController = c;
    }
    ~publishedController() { theController = before; }
    kv310_controller_class* before;
};

}  // namespace

class tst_program_page : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chainedEventShown_data();
    void chainedEventShown();
    void chainedEventChosen_data();
    void chainedEventChosen();
    void chainedDelayOwnedBySequence_data();
    void chainedDelayOwnedBySequence();
    void chainedDelayCorrectedWhenShown();
    void breakTime();
    void stepCountFollowsGrid();
    void programChoice();
    void recurrences();
    void programListAndDescriptions();
    void readRedrawsTheVisibleRows();
    void stepGridTakesClicksAndSpace();
    void stepGridGreysStepsFromTheCount_data();
    void stepGridGreysStepsFromTheCount();
    void foreignDescriptionIsNotStored();
    void importTimes();
    void stepRowShowsSceneLive();
    void buttonsShowTheirTexts();
};

void tst_program_page::chainedEventShown_data()
{
    QTest::addColumn<int>("stored");
    // Item indices used by the rows below: 0 none, 1 sequence, 2 delay, 3 internal event.
    QTest::addColumn<int>("kind");      // item index; -1 none
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("numberEnabled");
    QTest::addColumn<int>("storedAfter");

    // Events of the kinds the box does not offer are shown as no kind and kept.
    QTest::newRow("DMX input id") << 0x0005 << -1 << "- -" << false << 0x0005;
    QTest::newRow("timer id") << 0x0801 << -1 << "- -" << false << 0x0801;
    QTest::newRow("remote-control button") << 0x1280 << -1 << "- -" << false << 0x1280;
    QTest::newRow("input 24 off") << 0x136F << -1 << "- -" << false << 0x136F;
    // One past 0x136F is outside every known range, so the page falls back to kind 0 and rewrites
    // the word as 0xFFFF.
    QTest::newRow("past the last event") << 0x1370 << 0 << "- -" << false << 0xFFFF;
    QTest::newRow("none") << 0xFFFF << 0 << "- -" << false << 0xFFFF;
    // Internal event n is stored as 0x0400 + n - 1, so 700 gives 0x0400 + 699 = 0x06BB.
    QTest::newRow("internal event 700") << 0x06BB << 3 << "700" << true << 0x06BB;
    // Delay n is stored as 0x1000 + n - 1, so delay 3 is 0x1002.
    QTest::newRow("delay 3") << 0x1002 << 2 << "3" << true << 0x1002;
    // Sequence n is stored as 0x1200 + n - 1, so sequence 128 is 0x127F.
    QTest::newRow("sequence 128") << 0x127F << 1 << "128" << true << 0x127F;
}

void tst_program_page::chainedEventShown()
{
    QFETCH(int, stored);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(bool, numberEnabled);
    QFETCH(int, storedAfter);

    programPageFixture f;
    // The word is written before build() so the page reads it while it first shows program 0.
    img::putU16(f.controller().configImage, img::programChainEventOf(0), uint16_t(stored));
    f.build();
    QCOMPARE(f.page->chainTypeBox->currentIndex(), kind);
    QCOMPARE(f.page->chainNumberBox->text(), number);
    QCOMPARE(f.page->chainNumberBox->isEnabled(), numberEnabled);
    QCOMPARE(chainedEvent(f.controller(), 0), uint16_t(storedAfter));
    // Decoding an event must never raise a message box, whether the word is kept or replaced.
    QVERIFY(f.dialogs.entries.isEmpty());
}

void tst_program_page::chainedEventChosen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("thenKind");  // -1: none
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stored");

    // By the same encoding, internal event 1024 gives 0x0400 + 1023 = 0x07FF, the top of that
    // range.
    QTest::newRow("internal event 1024") << 3 << 1024 << -1 << 1024 << 0x07FF;
    QTest::newRow("internal event 1") << 3 << 1 << -1 << 1 << 0x0400;
    QTest::newRow("sequence 128") << 1 << 128 << -1 << 128 << 0x127F;
    QTest::newRow("free delay 3") << 2 << 3 << -1 << 3 << 0x1002;
    // After the switch to delay, 700 is shown as 512 and stored as 0x11FF, which is delay 512
    // under the 0x1000 + n - 1 rule.
    QTest::newRow("internal 700 switched to delay") << 3 << 700 << 2 << 512 << 0x11FF;
    // Switching to no kind clears the number box to 0 and stores the none word 0xFFFF.
    QTest::newRow("delay 5 switched to nothing") << 2 << 5 << 0 << 0 << 0xFFFF;
}

void tst_program_page::chainedEventChosen()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(int, thenKind);
    QFETCH(int, shown);
    QFETCH(int, stored);

    programPageFixture f;
    f.build();
    f.page->chainTypeBox->setCurrentIndex(kind);
    f.page->chainNumberBox->setValue(number);
    // The value is only committed when editing finishes, so the test emits the signal the way
    // leaving the box would.
    emit f.page->chainNumberBox->editingFinished();
    if (thenKind >= 0)
        f.page->chainTypeBox->setCurrentIndex(thenKind);
    QCOMPARE(f.page->chainNumberBox->value(), shown);
    QCOMPARE(chainedEvent(f.controller(), 0), uint16_t(stored));
    // Program 1 keeps its default 0xFFFF, which shows the edit reached only the current program.
    QCOMPARE(chainedEvent(f.controller(), 1), uint16_t(0xFFFF));
}

void tst_program_page::chainedDelayOwnedBySequence_data()
{
    QTest::addColumn<QList<int>>("started");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("stored");

    // Delay 3 is owned by sequence 0, and with nothing started the lowest free delay, 1, is taken
    // and stored as 0x1000.
    QTest::newRow("lowest delay no action starts") << QList<int>{} << 2 << "1" << 0x1000;
    // Delay 3 is not started, but its sequence owns it: the next one is taken.
    QTest::newRow("owned delays are passed over") << QList<int>{0, 1} << 2 << "4" << 0x1003;
    // Marking every delay as started leaves none free, so the page falls back to no event.
    QList<int> all;
    for (int d = 0; d < img::DELAYS; ++d)
        all << d;
    QTest::newRow("every delay started") << all << 0 << "- -" << 0xFFFF;
}

void tst_program_page::chainedDelayOwnedBySequence()
{
    QFETCH(QList<int>, started);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(int, stored);

    programPageFixture f;
    // Delay index 2 (delay #3 as the user counts) is owned by sequence 0 in every row.
    ownDelay(f.controller(), 2, 0);
    for (int d : started)
        f.controller().startedDelays << uint16_t(d);
    f.build();
    f.page->chainTypeBox->setCurrentIndex(2);
    f.page->chainNumberBox->setValue(3);
    emit f.page->chainNumberBox->editingFinished();

    // The warning names the delay the user typed, not the one chosen in its place.
    QCOMPARE(f.dialogs.titles(), QStringList{"Delay already in use!"});
    QCOMPARE(f.dialogs.texts(), QStringList{"Delay #3 is blocked by sequence!\nCorrected!"});
    QCOMPARE(f.page->chainTypeBox->currentIndex(), kind);
    QCOMPARE(f.page->chainNumberBox->text(), number);
    QCOMPARE(chainedEvent(f.controller(), 0), uint16_t(stored));
}

void tst_program_page::chainedDelayCorrectedWhenShown()
{
    programPageFixture f;
    // Delay index 4, shown as delay #5, is owned by sequence 7, and program 0 is stored as
    // chaining to it (0x1004).
    ownDelay(f.controller(), 4, 7);
    img::putU16(f.controller().configImage, img::programChainEventOf(0), 0x1004);
    f.build();
    QCOMPARE(f.dialogs.texts(), QStringList{"Delay #5 is blocked by sequence!\nCorrected!"});
    // The correction is written back while the page builds, giving delay 1 (0x1000).
    QCOMPARE(chainedEvent(f.controller(), 0), uint16_t(0x1000));
    QCOMPARE(f.page->chainNumberBox->value(), 1);

    // A delay the sequences leave free is shown as it is.
    f.dialogs.clear();
    img::putU16(f.controller().configImage, img::programChainEventOf(3), 0x1002);
    // show() loads another program into the already built page, the same path as choosing it from
    // the list.
    f.show(3);
    QCOMPARE(f.page->chainNumberBox->value(), 3);
    QCOMPARE(chainedEvent(f.controller(), 3), uint16_t(0x1002));
    QVERIFY(f.dialogs.entries.isEmpty());
}

void tst_program_page::breakTime()
{
    programPageFixture f;
    // 50 tenths is 5 s; it is put on program 1 so that program 0, shown first, keeps its default
    // infinite time.
    img::putU16(f.controller().configImage, img::programBreakTimeOf(1), 50);
    f.build();
    infTime_class* edit = f.page->breakTimeEdit;
    QVERIFY(edit->infiniteBox->isChecked());
    QVERIFY(!edit->timeEdit->isEnabled());
    // While infinite, the time edit is disabled and shows the 1 s placeholder.
    QCOMPARE(edit->timeEdit->time(), QTime(0, 0, 1));

    edit->infiniteBox->setChecked(false);
    // Unchecking infinite stores the shown 1 s right away as 10 tenths.
    QCOMPARE(storedBreakTime(f.controller(), 0), uint16_t(10));
    QVERIFY(edit->timeEdit->isEnabled());
    QCOMPARE(edit->timeEdit->time(), QTime(0, 0, 1));

    edit->timeEdit->setTime(QTime(0, 0, 2, 500));
    // 2.5 s is stored as 25 tenths.
    QCOMPARE(storedBreakTime(f.controller(), 0), uint16_t(25));

    edit->infiniteBox->setChecked(true);
    QCOMPARE(storedBreakTime(f.controller(), 0), uint16_t(0xFFFF));
    QVERIFY(!edit->timeEdit->isEnabled());
    QCOMPARE(edit->timeEdit->time(), QTime(0, 0, 1));
    // leaved is emitted as the editor does when focus leaves it; storing again must not turn the
    // infinite value back into a time.
    emit edit->leaved(edit);
    QCOMPARE(storedBreakTime(f.controller(), 0), uint16_t(0xFFFF));

    // Showing a program with a break time writes nothing back.
    f.show(1);
    QVERIFY(!edit->infiniteBox->isChecked());
    QCOMPARE(edit->timeEdit->time(), QTime(0, 0, 5));
    QCOMPARE(storedBreakTime(f.controller(), 1), uint16_t(50));
    // Program 0 still holds 0xFFFF, so loading program 1 into the editor did not trigger a store
    // against the program shown before.
    QCOMPARE(storedBreakTime(f.controller(), 0), uint16_t(0xFFFF));
}

void tst_program_page::stepCountFollowsGrid()
{
    programPageFixture f;
    f.build();
    aprogram_settings_widget& page = *f.page;
    // Changing the count updates both the program data and the number of grid rows.
    page.stepCountBox->setValue(12);
    QCOMPARE(f.programs().stepCount(0), 12);
    QCOMPARE(f.model()->rowCount(), 12);
    for (int s : {2, 8, 11})
        f.tick(s);
    QVERIFY(f.takesTicks(11));
    QVERIFY(!f.takesTicks(12));

    page.stepCountBox->setValue(8);
    QCOMPARE(f.programs().stepCount(0), 8);
    QCOMPARE(f.model()->rowCount(), 8);
    // Shrinking to 8 keeps tick 2 and clears ticks 8 to 11 rather than just hiding them, as the
    // regrowth below confirms.
    QVERIFY(f.ticked(2) && f.takesTicks(7));
    for (int s = 8; s < 12; ++s)
        QVERIFY(!f.ticked(s) && !f.takesTicks(s));
    // The upper end of the step range selector follows the count.
    QCOMPARE(page.selectionGroup->toBox->maximum(), 8);

    page.stepCountBox->setValue(10);
    // Growing back to 10 enables step 9 again, but step 8 stays unticked since the shrink cleared
    // it.
    QVERIFY(f.takesTicks(9) && !f.ticked(8));
    QVERIFY(!f.takesTicks(10));
}

void tst_program_page::programChoice()
{
    programPageFixture f;
    // makeProgram gives step s the scene 100 + s; column 0 shows it counted from one.
    f.makeProgram(0, {10, 10, 10});
    f.makeProgram(5, {10, 20});
    f.build();
    QCOMPARE(f.model()->rowCount(), 3);
    f.tick(1);
    f.setCurrentRow(1);
    // A current row and a selection are set so the switch below can be seen clearing the
    // selection.
    f.table()->selectRow(1);

    f.show(5);
    QCOMPARE(f.page->currentProgram, 5);
    // Programs are counted from one for the user, so index 5 is labelled 6.
    QCOMPARE(f.page->programNumberLabel->text(), QString("6"));
    QCOMPARE(f.page->stepCountBox->value(), 2);
    QCOMPARE(f.column(0), (QStringList{"   101", "   102"}));
    QVERIFY(f.table()->selectionModel()->selectedRows().isEmpty());
    // A change of program applies its count to the grid, marks stay.
    QVERIFY(f.takesTicks(1) && !f.takesTicks(2));
    QVERIFY(f.ticked(1));

    f.show(7);
    // Program 7 has no steps, so the grid is emptied.
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.page->stepCountBox->value(), 0);
    // Program 0 keeps its 3 steps, so loading a program does not write its count back into the
    // program left behind.
    QCOMPARE(f.programs().stepCount(0), 3);
}

void tst_program_page::recurrences()
{
    programPageFixture f;
    f.makeProgram(3, {10, 20});
    f.programs().setRecurrences(3, 3);
    f.programs().step(3, 1)->fadeDown = QTime(0, 0, 2);
    f.build();

    // Chosen for the first program shown while it has no step yet, the
    // value is kept for the steps that follow.
    QVERIFY(!f.programs().findProgram(0));
    f.page->recurrencesBox->setValue(0);
    f.page->stepCountBox->setValue(2);
    // Recurrences 0 survive creating two steps rather than being reset by them.
    QCOMPARE(f.programs().recurrences(0), 0);

    f.show(3);
    QCOMPARE(f.page->recurrencesBox->value(), 3);
    // Step 1 of program 3 shows its 2 s fade-down in column 3.
    QCOMPARE(f.cell(1, 3), QString("00:00:02.0"));

    f.page->recurrencesBox->setValue(0);
    QCOMPARE(f.page->recurrencesBox->text(), QString("infinite"));
    QCOMPARE(f.programs().recurrences(3), 0);
    // With infinite recurrences the fade-down column shows " - " in every row, including step 1's
    // stored 2 s.
    QCOMPARE(f.column(3), (QStringList{" - ", " - "}));
}

void tst_program_page::programListAndDescriptions()
{
    programPageFixture f;
    f.makeProgram(2, {10});
    f.controller().programDescriptions[2] = "Shop window";
    f.build();
    pageListView* list = f.page->programList;
    // One list row for each of 512 programs.
    QCOMPARE(list->rowCount(), 512);
    QCOMPARE(list->text(0), QString("no description"));
    QCOMPARE(list->text(2), QString("Shop window"));
    // A program with steps is drawn with a light green solid brush; one without uses the style's
    // empty brush.
    QCOMPARE(rowBrush(list, 2).color(), QColor(230, 255, 230));
    QCOMPARE(rowBrush(list, 2).style(), Qt::SolidPattern);
    QCOMPARE(rowBrush(list, 0), pageStyle::emptyBrush());
    QCOMPARE(f.page->descriptionEdit->text(), QString());

    // typeAndEnter types the text and presses Enter, which commits the description to the current
    // program.
    typeAndEnter(f.page->descriptionEdit, QStringLiteral("Evening"));
    QCOMPARE(f.controller().programDescriptions[0], QString("Evening"));
    QCOMPARE(list->text(0), QString("Evening"));

    f.show(2);
    QCOMPARE(f.page->descriptionEdit->text(), QString("Shop window"));

    // Extra entries take the top slots out of the list. The last program,
    // current, gives way to the one before it once: the list losing its
    // current row does not reload the page from within the reload.
    f.show(511);
    // One extra entry takes one program slot, so the list shrinks to 511 rows and program 511 no
    // longer exists.
    f.controller().extraEntries.push_back(std::make_unique<extraEntry>());
    const int refreshes = f.page->refreshCount;
    f.page->refresh();
    // Exactly one refresh runs: losing the current row moves it to 510 without starting a second
    // refresh from inside the first.
    QCOMPARE(f.page->refreshCount, refreshes + 1);
    QCOMPARE(f.page->programRows, 511);
    QCOMPARE(list->rowCount(), 511);
    QCOMPARE(list->currentRow(), 510);
    QCOMPARE(f.page->currentProgram, 510);
}

// A read (or a relabel) changes every row at once: the list is told once,
// redraws the rows on the screen and keeps the program the user chose.
void tst_program_page::readRedrawsTheVisibleRows()
{
    programPageFixture f;
    f.build();
    QVERIFY(showOnScreen(f.tab));
    pageListView* list = f.page->programList;
    f.show(3);
    // drawnColour reads the colour actually painted, which is why the tab is shown on screen
    // first.
    QCOMPARE(drawnColour(list, 5), pageStyle::emptyBrush().color());

    kv310_controller_class& c = f.controller();
    c.programDescriptions[5] = QStringLiteral("Read from a file");
    f.makeProgram(5, {10});
    // The spy counts dataChanged notices from the list model, separating whole-list updates from
    // single-row updates.
    QSignalSpy notices(list->model(), &QAbstractItemModel::dataChanged);
    f.page->relabel();
    f.page->refresh();
    // relabel and refresh each send one notice covering rows 0 to 511, never one notice per row.
    QCOMPARE(notices.count(), 2);
    for (const QList<QVariant>& notice : notices)
        QVERIFY(spansRows(notice, 0, 511));
    QCOMPARE(list->text(5), QStringLiteral("Read from a file"));
    QCOMPARE(drawnColour(list, 5), QColor(230, 255, 230));
    // The whole-list update keeps both the current row and its selection on program 3.
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(list->selectionModel()->isRowSelected(3, QModelIndex()));
    QCOMPARE(f.page->currentProgram, 3);

    // An edited description changes its own row only.
    notices.clear();
    typeAndEnter(f.page->descriptionEdit, QStringLiteral("Fourth"));
    QCOMPARE(notices.count(), 1);
    // Program 3 is current, so its description edit touches row 3 only.
    QVERIFY(spansRows(notices.first(), 3, 3));
    QCOMPARE(list->text(3), QStringLiteral("Fourth"));
}

// The user ticks the boxes of "Groupped Steps" on the page itself, and the
// same clicks and keys on the grid of check boxes the page had tick the
// same steps: a click in a cell ticks or unticks it, a double click twice,
// the space bar acts on the cell clicked last, and a greyed cell takes no
// click. "Set" then acts on what was ticked.
void tst_program_page::stepGridTakesClicksAndSpace()
{
    // Step 13 and on are no steps of the program.
    const QList<QPair<QString, int>> acts{{"click", 3},  {"click", 7},  {"click", 7},  {"click", 11},
                                          {"space", 0},  {"space", 0},  {"double", 5}, {"click", 12},
                                          {"click", 25}, {"click", 9},  {"space", 0},  {"space", 0},
                                          {"space", 0},  {"click", 0}};
    // Plays one script against any item view; cellAt maps a step number to its centre in viewport
    // coordinates.
    const auto play = [&acts](QAbstractItemView* grid, const std::function<QPoint(int)>& cellAt) {
        for (const auto& [act, s] : acts) {
            // The mouse meets what lies under it: a box, or the grid itself.
            QWidget* under = grid->viewport()->childAt(cellAt(s));
            // Events go to the child box when there is one, otherwise to the viewport, in that
            // widget's own coordinates.
            QWidget* target = under ? under : grid->viewport();
            const QPoint at = target->mapFrom(grid->viewport(), cellAt(s));
            if (act == "click") {
                QTest::mouseClick(target, Qt::LeftButton, {}, at);
            } else if (act == "double") {
                // A double click is sent as click, double click, release, the event order a real
                // double click produces.
                QTest::mouseClick(target, Qt::LeftButton, {}, at);
                QTest::mouseDClick(target, Qt::LeftButton, {}, at);
                QTest::mouseRelease(target, Qt::LeftButton, {}, at);
            } else {
                // Space goes to whichever widget has focus, which the most recent click set.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
        }
    };

    // The grid as it was: a table with a check box in every cell.
    QTableWidget boxes(100, 10);
    boxes.horizontalHeader()->setDefaultSectionSize(stepGridView::CELL_WIDTH);
    boxes.verticalHeader()->setDefaultSectionSize(stepGridView::CELL_HEIGHT);
    boxes.setSelectionMode(QAbstractItemView::NoSelection);
    // Cell s sits at row s / 10, column s % 10, and only the first 12 boxes are enabled, matching
    // the 12 steps made below.
    for (int s = 0; s < 1000; ++s) {
        auto* box = new QCheckBox();
        box->setEnabled(s < 12);
        boxes.setCellWidget(s / 10, s % 10, box);
    }
    // The size is fixed so that cell positions, and therefore what lies under each click, come out
    // the same on every run.
    boxes.resize(330, 500);
    boxes.show();
    QVERIFY(QTest::qWaitForWindowActive(&boxes));
    // The reference result is taken first and then compared against the page's grid.
    play(&boxes, [&boxes](int s) { return boxes.visualRect(boxes.model()->index(s / 10, s % 10)).center(); });
    QList<int> boxTicks;
    for (int s = 0; s < 1000; ++s)
        if (qobject_cast<QCheckBox*>(boxes.cellWidget(s / 10, s % 10))->isChecked())
            boxTicks << s;
    boxes.hide();

    programPageFixture f;
    f.makeProgram(0, QList<int>(12, 10));
    f.build();
    // Tab 1 holds the step grid; it must be current and on screen for the mouse events to reach
    // the grid.
    f.page->toolTabs->setCurrentIndex(1);
    QVERIFY(showOnScreen(f.tab));
    stepGridView* grid = f.page->stepGrid;
    play(grid, [&](int s) { return grid->visualRect(f.grid()->indexOf(s)).center(); });
    QList<int> ticks;
    for (int s = 0; s < 1000; ++s)
        if (f.ticked(s))
            ticks << s;
    QCOMPARE(ticks, boxTicks);
    // An empty tick list would make the comparison above trivially equal, so at least one tick
    // must come out.
    QVERIFY(!ticks.isEmpty());

    // Scene 50 as shown is stored as 49; ticked steps get it and the others keep their 100 + s.
    f.page->sceneBox->setValue(50);
    f.page->setSceneButton->click();
    QList<int> expected;
    for (int s = 0; s < 12; ++s)
        expected << (ticks.contains(s) ? 49 : 100 + s);
    QCOMPARE(f.scenes(0), expected);
}

void tst_program_page::stepGridGreysStepsFromTheCount_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("road");

    // 0 and 999 cover the edges; each count is reached by four routes: built over, chosen, typed
    // and read.
    for (int steps : {0, 1, 7, 999}) {
        QTest::addRow("%d steps, built over it", steps) << steps << "built";
        QTest::addRow("%d steps, chosen", steps) << steps << "chosen";
        QTest::addRow("%d steps, typed", steps) << steps << "typed";
        QTest::addRow("%d steps, read", steps) << steps << "read";
    }
}

void tst_program_page::stepGridGreysStepsFromTheCount()
{
    QFETCH(int, steps);
    QFETCH(QString, road);

    programPageFixture f;
    if (road == "built") {
        f.makeProgram(0, QList<int>(steps, 10));
        f.build();
    } else if (road == "chosen") {
        f.makeProgram(4, QList<int>(steps, 10));
        // Program 0 gets 20 steps so that showing program 4 must shrink the greyed range, not just
        // start from empty.
        f.makeProgram(0, QList<int>(20, 10));
        f.build();
        f.show(4);
    } else if (road == "typed") {
        f.makeProgram(0, QList<int>(20, 10));
        f.build();
        f.page->stepCountBox->setValue(steps);
    } else {
        f.build();
        f.page->toolTabs->setCurrentIndex(1);
        f.makeProgram(0, QList<int>(steps, 10));
        // Steps are made after build(), so only this call tells the page the count changed.
        f.page->sceneCountChange(steps, true);   // what the window does after a read
    }
    // With 0 steps the two checks below pass without calling takesTicks, since no step should
    // accept ticks.
    QVERIFY(steps == 0 || f.takesTicks(steps - 1));
    QVERIFY(steps == 0 || f.takesTicks(0));
    QVERIFY(!f.takesTicks(steps));
    // The last cell of the grid is greyed whatever the count.
    QVERIFY(!f.takesTicks(stepGridView::CELLS - 1));
}

void tst_program_page::foreignDescriptionIsNotStored()
{
    programPageFixture f;
    f.controller().programDescriptions[0] = "Current";
    f.controller().programDescriptions[4] = "Source";
    f.build();
    // The copy source is given counted from one, so 5 is program index 4, whose description is
    // "Source".
    f.page->copyFromBox->setValue(5);
    f.page->toolTabs->setCurrentIndex(2);
    QLineEdit* edit = f.page->descriptionEdit;
    QCOMPARE(edit->text(), QString("Source"));
    // On tab 2 the description box shows the source and is read-only; finishing an edit there must
    // not store into program 0.
    QVERIFY(edit->isReadOnly());
    emit edit->editingFinished();
    QCOMPARE(f.controller().programDescriptions[0], QString("Current"));

    f.page->toolTabs->setCurrentIndex(0);
    QCOMPARE(edit->text(), QString("Current"));
    QVERIFY(!edit->isReadOnly());

    // The box stands beside the tabs and keeps the focus when another tab is
    // chosen: what the user typed is the current program's before the box
    // shows the source's.
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" show"));
    f.page->toolTabs->setCurrentIndex(2);
    QCOMPARE(edit->text(), QString("Source"));
    // The typed " show" is stored to program 0 before the box switches to showing the source.
    QCOMPARE(f.controller().programDescriptions[0], QString("Current show"));
}

void tst_program_page::importTimes()
{
    programPageFixture f;
    uint8_t* image = f.controller().configImage;
    // Each scene holds three 16-bit times in tenths, at offsets 0, 2 and 4: up, duration and down.
    const auto sceneTimes = [image](int scene, uint16_t up, uint16_t duration, uint16_t down) {
        img::putU16(image, img::sceneTimesOf(scene), up);
        img::putU16(image, img::sceneTimesOf(scene) + 2, duration);
        img::putU16(image, img::sceneTimesOf(scene) + 4, down);
    };
    sceneTimes(100, 5, 20, 7);
    // 0xFFFF as duration is shown as infinite.
    sceneTimes(101, 15, 0xFFFF, 30);
    f.makeProgram(0, {10, 10});
    f.programs().setRecurrences(0, 2);
    f.build();
    f.page->importTimesButton->click();
    // Import copies each step's scene times into the grid: 5 tenths shows as 0.5 s, 15 as 1.5 s.
    QCOMPARE(f.column(1), (QStringList{"00:00:00.5", "00:00:01.5"}));
    QCOMPARE(f.column(2), (QStringList{"00:00:02.0", "  infinite"}));
    QCOMPARE(f.column(3), (QStringList{" - ", "00:00:03.0"}));
}

void tst_program_page::stepRowShowsSceneLive()
{
    // The virtual clock is declared first so that it outlives the rig and the page built over it.
    virtualClock clock;
    controllerRig rig;
    QVERIFY(rig.connect());
    programPageFixture f;
    // Declared after the fixture so the previous controller is restored before the fixture is
    // destroyed.
    const publishedController published(rig.controller.get());
    kv310_controller_class& c = *rig.controller;
    c.programs.setStepCount(0, 3);
    c.programs.setScene(0, 0, 4);
    c.programs.setScene(0, 1, 16);
    for (int ch = 0; ch < img::CHANNELS; ++ch) {
        // Scene 4 holds channel values equal to their index and scene 16 the reverse, so each
        // output can be told apart.
        c.configImage[img::sceneChannelsOf(4) + uint32_t(ch)] = uint8_t(ch);
        c.configImage[img::sceneChannelsOf(16) + uint32_t(ch)] = uint8_t(255 - ch);
    }
    c.sceneDescriptions[16] = "Blue";
    f.build();

    // Normal mode: nothing goes out.
    c.ch_mode(1);
    // The log is cleared before each row change so that only writes caused by that change are
    // counted.
    rig.sim->log.clear();
    f.setCurrentRow(0);
    QVERIFY(rig.sim->logOf(LIVE_SCENE_WRITE).isEmpty());

    c.ch_mode(2);
    rig.sim->log.clear();
    f.setCurrentRow(1);  // scene 17 as the user counts
    QCOMPARE(f.page->sceneDescriptionEdit->text(), QString("Blue"));
    QCOMPARE(rig.sim->countOf(LIVE_SCENE_WRITE), 1);
    // The live write carries all 512 channel bytes of scene 16 from the image.
    QCOMPARE(rig.sim->output, QByteArray(reinterpret_cast<const char*>(c.configImage + img::sceneChannelsOf(16)), 512));

    f.setCurrentRow(0);
    QCOMPARE(rig.sim->countOf(LIVE_SCENE_WRITE), 2);
    // Back on step 0 the output is scene 4's, so channel 10 carries 10.
    QCOMPARE(uint8_t(rig.sim->output[10]), uint8_t(10));

    // A program without steps takes the current row away: the controller
    // keeps showing what it shows.
    f.show(9);
    // Program 9 has no steps, so the table has no current row.
    QCOMPARE(f.table()->currentIndex().row(), -1);
    QCOMPARE(rig.sim->countOf(LIVE_SCENE_WRITE), 2);
    QCOMPARE(f.page->sceneDescriptionEdit->text(), QString());
    // No message is put on the rig's status.
    QVERIFY(rig.status->isEmpty());
}

void tst_program_page::buttonsShowTheirTexts()
{
    programPageFixture f;
    f.build();
    const QList<QPushButton*> row{f.page->fillButton,       f.page->editSceneButton, f.page->importTimesButton,
                                  f.page->insertStepButton, f.page->deleteStepButton, f.page->copyStepButton,
                                  f.page->pasteStepButton};
    for (int i = 0; i < row.size(); ++i) {
        const QPushButton* b = row.at(i);
        // Buttons must use normal weight so the width check below measures the font that is
        // actually drawn.
        QCOMPARE(b->font().weight(), QFont::Normal);
        // Each button must fit its text with at least 12 pixels to spare; the message names the
        // button that fails.
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 12 <= b->width(), qPrintable(b->text()));
        if (i > 0)
            QVERIFY(row.at(i - 1)->geometry().right() < b->x());
    }
    // The row must end inside the tool tabs' width.
    QVERIFY(row.last()->geometry().right() < f.page->toolTabs->width());
}

QTEST_MAIN(tst_program_page)
#include "tst_program_page.moc"
