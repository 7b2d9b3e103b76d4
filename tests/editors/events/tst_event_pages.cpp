/*
 * Tests the controller editor's event-source pages: inputs, internal events, remote-control
 * buttons, DMX in and DMX out, plus the input-types settings table. Each test builds a
 * pageFixture, writes state straight into its controller (config image, event table, description
 * maps), then constructs a page on the fixture's tab and checks the list's row texts, background
 * colours, title, description edit and whether the action panel is enabled. The pages are read
 * back through their public members. State written to the controller after a page is built only
 * shows after refresh(), afterReload(), a file read or readKv310Finished, so the tests keep that
 * order.
 */
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/events/asettings_inputs_widget.h"
#include "support/page_fixture.h"
#include "support/typing.h"
#include "widgets/page_list.h"
#include "widgets/page_style.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Inputs take two rows and two consecutive event ids each, On then Off, so input n (from 1) has
// its On event at EVENT_INPUT + 2(n-1) and sits on rows 2(n-1) and 2(n-1)+1; input 2 On is row 2
// and input 3 On is row 4.
constexpr int INPUT2_ON = EVENT_INPUT + 2;
constexpr int INPUT2_OFF = EVENT_INPUT + 3;
constexpr int INPUT3_ON = EVENT_INPUT + 4;

enum class colour { base, green, beige, other };

// Sorts a cell's background brush into the four colours the tests compare: a solid brush in the
// used colour is green, a solid brush in the locked colour is beige, a brush equal to the empty
// brush is base, and anything else is other, so an unexpected brush fails the comparison instead
// of matching a state.
colour rowColour(const pageListView* list, int row, int column = 0)
{
    const QBrush brush = list->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>();
    if (brush.color() == pageStyle::usedColour() && brush.style() == Qt::SolidPattern)
        return colour::green;
    if (brush.color() == pageStyle::lockedColour() && brush.style() == Qt::SolidPattern)
        return colour::beige;
    if (brush == pageStyle::emptyBrush())
        return colour::base;
    return colour::other;
}

QString rowText(const pageListView* list, int row)
{
    return list->model()->index(row, 0).data().toString();
}

// appendAction returns the new action's index within the event, and that index addresses the type,
// number and sub-action setters; the defaults give number 0 and an Off sub-action.
void addAction(eventTable& events, int id, int type, int number = 0, int sub = SUB_OFF)
{
    const int i = events.appendAction(id);
    events.setActionType(id, i, type);
    events.setNumber(id, i, number);
    events.setSubAction(id, i, sub);
}

// Writes a 32-bit type straight into the config image, bypassing the editors. input is counted
// from 0, so input 1 here is the second input (list rows 2 and 3); -1 is the value the types table
// shows as Unused.
void setInputType(kv310_controller_class& c, int input, int32_t type)
{
    img::putI32(c.configImage, img::inputTypesOf(input), type);
}

// Selects a row of an event list as the user does.
void pick(pageListView* list, int row)
{
    // Setting the current cell on column 0 triggers the same current-row change a click does,
    // which is where the pages switch event and give up an enabling role.
    list->setCurrentCell(row, 0);
}

// What a list's delegate makes of a cell to draw it (its text cut or not).
struct delegateOpener : elidingDelegate {
    // initStyleOption is protected. Naming it through this derived class gives a member pointer
    // that may be applied to any elidingDelegate, so the test gets the option the delegate
    // prepares for drawing, including the elided text, without painting.
    static void fill(const elidingDelegate& delegate, QStyleOptionViewItem* option, const QModelIndex& index)
    {
        (delegate.*&delegateOpener::initStyleOption)(option, index);
    }
};

void drawnOption(const elidingDelegate& delegate, QStyleOptionViewItem* option, const QModelIndex& index)
{
    delegateOpener::fill(delegate, option, index);
}

}  // namespace

// Registers the colour enum with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(colour)

// The event-source pages: their lists, titles and descriptions, the rows
// that cannot be used, the enabling source they release, and the input
// types table that decides which inputs are used.
class tst_event_pages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputRowsShowTypeAndActions();
    void inputTextsFallBack_data();
    void inputTextsFallBack();
    void descriptionsAreStoredTrimmed();
    void longRowTextsAreCut();
    void descriptionLinesTakeTheMouse();
    void leavingAnInputReleasesItsEnablingRole_data();
    void leavingAnInputReleasesItsEnablingRole();
    void reloadKeepsTheSelectedRow();
    void aReadRedrawsTheShownRows();
    void targetDescriptionFollowsTheCurrentAction();
    void internalEventTexts();
    void buttonRowsAndTexts();
    void leavingAButtonReleasesOnlyItsRole();
    void dmxInputRowsThatCannotBeUsed();
    void dmxOutputRange_data();
    void dmxOutputRange();
    void dmxOutputDescriptions();
    void dmxOutputCurrentEventFollowsTheRange_data();
    void dmxOutputCurrentEventFollowsTheRange();
    void inputTypesShowAndRepair();
    void inputTypeEditors();
    void unusedInputTurnsItsEventsBeige();
};

// ---- Inputs page --------------------------------------------------------------------

void tst_event_pages::inputRowsShowTypeAndActions()
{
    // Starting state: input 2 unused but holding an On action; input 3 used, with an action on its
    // Off event only.
    pageFixture f;
    kv310_controller_class& c = f.controller();
    setInputType(c, 1, -1);
    addAction(c.events, INPUT2_ON, ACTION_SCENE);
    addAction(c.events, INPUT3_ON + 1, ACTION_PROGRAM);  // input 3: Off only
    aevents_inputs_widget page(&f.tab);
    // 48 rows: 24 inputs, two rows each.
    QCOMPARE(page.eventList->rowCount(), 48);

    QCOMPARE(rowColour(page.eventList, 0), colour::base);
    // Both rows of an unused input turn beige, including row 3, which has no action; beige wins
    // over green for row 2.
    QCOMPARE(rowColour(page.eventList, 2), colour::beige);  // unused, with actions
    QCOMPARE(rowColour(page.eventList, 3), colour::beige);
    QCOMPARE(rowColour(page.eventList, 4), colour::base);
    QCOMPARE(rowColour(page.eventList, 5), colour::green);
    // Row 0 is current after construction and belongs to a used input, so the panel starts
    // enabled.
    QVERIFY(page.actionPanel->isEnabled());

    // An unused input's events are shown but not edited.
    pick(page.eventList, 3);
    QCOMPARE(page.currentEvent, INPUT2_OFF);
    QVERIFY(!page.actionPanel->isEnabled());
    pick(page.eventList, 2);
    // The action of an unused input's event is still listed, but the panel stays disabled.
    QCOMPARE(page.actionPanel->actionTable->rowCount(), 1);
    QVERIFY(!page.actionPanel->isEnabled());
    pick(page.eventList, 5);
    QVERIFY(page.actionPanel->isEnabled());
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Input 3 (Off)"));
    // The panel follows the page's current event; row 5 is input 3 Off, event EVENT_INPUT + 5.
    QCOMPARE(page.actionPanel->panelEvent, INPUT3_ON + 1);

    // A type the controller does not know counts as unused, as the types table shows it.
    setInputType(c, 2, 7);
    // The page reads input types only when it refreshes, so the change to type 7 shows after this
    // call.
    page.refresh();
    QCOMPARE(rowColour(page.eventList, 5), colour::beige);
    QVERIFY(!page.actionPanel->isEnabled());
}

void tst_event_pages::inputTextsFallBack_data()
{
    QTest::addColumn<QString>("onDescription");
    QTest::addColumn<QString>("inputDescription");
    QTest::addColumn<QString>("onRow");
    QTest::addColumn<QString>("offRow");
    QTest::addColumn<QString>("edit");  // the description edit with the On event selected

    // The row shows the event's own description if it has one, then the input's description, then
    // "no description". The edit shows the own description, then the input's description with ":
    // On" or ": Off", then nothing.
    QTest::newRow("own description") << "Door" << "Hall" << "Input 3 (On) - Door" << "Input 3 (Off) - Hall" << "Door";
    QTest::newRow("input description") << "" << "Hall" << "Input 3 (On) - Hall" << "Input 3 (Off) - Hall" << "Hall: On";
    QTest::newRow("none") << "" << "" << "Input 3 (On) - no description" << "Input 3 (Off) - no description" << "";
}

void tst_event_pages::inputTextsFallBack()
{
    QFETCH(QString, onDescription);
    QFETCH(QString, inputDescription);
    QFETCH(QString, onRow);
    QFETCH(QString, offRow);
    QFETCH(QString, edit);

    pageFixture f;
    f.controller().eventDescriptions[INPUT3_ON] = onDescription;
    f.controller().inputDescriptions[2] = inputDescription;
    aevents_inputs_widget page(&f.tab);
    QCOMPARE(rowText(page.eventList, 4), onRow);
    QCOMPARE(rowText(page.eventList, 5), offRow);
    pick(page.eventList, 4);
    QCOMPARE(page.descriptionEdit->text(), edit);
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Input 3 (On)"));
    // Showing the fallback stores nothing.
    QCOMPARE(f.controller().eventDescriptions[INPUT3_ON], onDescription);
    // Only the input-description fallback differs between On and Off in the edit, so the Off row
    // is checked only in that case.
    if (!inputDescription.isEmpty() && onDescription.isEmpty()) {
        pick(page.eventList, 5);
        QCOMPARE(page.descriptionEdit->text(), inputDescription + ": Off");
    }
}

void tst_event_pages::descriptionsAreStoredTrimmed()
{
    pageFixture f;
    aevents_inputs_widget inputs(&f.tab);
    pick(inputs.eventList, 4);
    // typeAndEnter comes from the test support code; the assertions show it commits the edit, and
    // the page trims the text before storing it and showing it again.
    typeAndEnter(inputs.descriptionEdit, QStringLiteral("  Front door  "));
    QCOMPARE(f.controller().eventDescriptions[INPUT3_ON], QStringLiteral("Front door"));
    QCOMPARE(inputs.descriptionEdit->text(), QStringLiteral("Front door"));
    QCOMPARE(rowText(inputs.eventList, 4), QStringLiteral("Input 3 (On) - Front door"));

    // Cleared, the row falls back again.
    typeAndEnter(inputs.descriptionEdit, QStringLiteral("   "));
    // Text made only of spaces trims to an empty string, which the row treats as no description.
    QCOMPARE(f.controller().eventDescriptions[INPUT3_ON], QString());
    QCOMPARE(rowText(inputs.eventList, 4), QStringLiteral("Input 3 (On) - no description"));

    QWidget other;
    // With no pick, row 0 (Power On) is current. Its row shows the bare description with no "Power
    // On - " prefix, while the title keeps the fixed name.
    aevents_vkeys_widget vkeys(&other);
    typeAndEnter(vkeys.descriptionEdit, QStringLiteral(" Night mode "));
    QCOMPARE(f.controller().eventDescriptions[EVENT_POWER_ON], QStringLiteral("Night mode"));
    QCOMPARE(rowText(vkeys.eventList, 0), QStringLiteral("Night mode"));
    QCOMPARE(vkeys.titleLabel->text(), QStringLiteral("Power On"));
}

void tst_event_pages::longRowTextsAreCut()
{
    pageFixture f;
    // 120 'W' characters are far wider than any column here, so the text must be elided.
    const QString longText = QString(120, QLatin1Char('W'));
    f.controller().eventDescriptions[EVENT_INPUT] = longText;
    aevents_inputs_widget page(&f.tab);
    // Widening the column before refresh shows the cut width is fixed when the page is made, not
    // taken from the current column width.
    page.eventList->setColumnWidth(0, 600);
    page.refresh();

    // The list keeps the whole text and cuts it where it draws it, to twice
    // the column's width as made, however wide the column is now.
    QCOMPARE(rowText(page.eventList, 0), QStringLiteral("Input 1 (On) - ") + longText);
    const QModelIndex first = page.eventModel->index(0, 0);
    const auto* delegate = qobject_cast<const elidingDelegate*>(page.eventList->itemDelegateForIndex(first));
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.initFrom(page.eventList);
    drawnOption(*delegate, &option, first);
    const QString shown = option.text;
    // The model still holds the whole text (checked just above); only the option handed to drawing
    // is elided, and it ends with the Unicode horizontal ellipsis.
    QVERIFY(shown.startsWith(QStringLiteral("Input 1 (On) - WWW")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    const QFontMetrics metrics(page.eventList->font());
    // Above 180 and at most 360 pixels in the list's font: the elision width is bounded from below
    // and above, and does not follow the 600 pixel column.
    QVERIFY(metrics.horizontalAdvance(shown) <= 360);
    QVERIFY(metrics.horizontalAdvance(shown) > 180);
}

void tst_event_pages::descriptionLinesTakeTheMouse()
{
    // The panel's rectangle reaches over the line that shows the description
    // of the current action's object; the line, not the panel, gets the click.
    pageFixture f;
    // A fixed size gives a fixed layout, and the window must be exposed before geometry and
    // childAt reflect it.
    f.tab.resize(850, 660);
    aevents_inputs_widget page(&f.tab);
    f.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
    const QPoint onLine = page.targetDescriptionEdit->geometry().center();
    QVERIFY(page.actionPanel->geometry().contains(onLine));
    // childAt returns the topmost child at the point, so this passes only if the description line
    // is stacked above the action panel covering it.
    QCOMPARE(f.tab.childAt(onLine), page.targetDescriptionEdit);
    // The button's geometry is relative to the panel, so the panel's position is added to bring
    // the point into tab coordinates.
    const QPoint onAdd = page.actionPanel->addActionButton->geometry().center() + page.actionPanel->pos();
    QCOMPARE(f.tab.childAt(onAdd), page.actionPanel->addActionButton);
}

void tst_event_pages::leavingAnInputReleasesItsEnablingRole_data()
{
    QTest::addColumn<bool>("offKeepsOne");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("expected");

    // Row 3 is input 2's Off row; even moving within the same input gives up a role with no
    // Enabling action behind it.
    QTest::newRow("to the other row of input 2") << false << 3 << -1;
    QTest::newRow("to another input") << false << 10 << -1;
    QTest::newRow("an enabling action left on off") << true << 10 << 1;
}

void tst_event_pages::leavingAnInputReleasesItsEnablingRole()
{
    QFETCH(bool, offKeepsOne);
    QFETCH(int, nextRow);
    QFETCH(int, expected);

    pageFixture f;
    eventTable& events = f.controller().events;
    // An Enabling action on input 2 On, and the role set to 1, which these tests use for input 2
    // (inputs counted from 0, as in setInputType).
    addAction(events, INPUT2_ON, ACTION_ENABLING, 0, SUB_ON);
    if (offKeepsOne)
        addAction(events, INPUT2_OFF, ACTION_ENABLING, 0, SUB_OFF);
    events.enablingSource = 1;
    aevents_inputs_widget page(&f.tab);
    pick(page.eventList, 2);

    // Deleting the On event's Enabling action gives the role up at once
    // unless the Off event still holds one.
    page.actionPanel->actionTable->selectRow(0);
    page.actionPanel->delActionButton->click();
    QCOMPARE(events.actionCount(INPUT2_ON), 0);
    QCOMPARE(events.enablingSource, offKeepsOne ? 1 : -1);

    // A role held without any Enabling action (as a load may leave it) goes
    // when the input is left.
    events.enablingSource = 1;
    pick(page.eventList, nextRow);
    QCOMPARE(events.enablingSource, expected);
}

void tst_event_pages::reloadKeepsTheSelectedRow()
{
    pageFixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The configuration is saved to a temporary file and cleared, so the pages are built on an
    // empty configuration and the read brings the actions back.
    const QString file = dir.filePath(QStringLiteral("show.31xcfg"));
    kv310_controller_class& c = f.controller();
    // Two actions on input 3 Off (row 5) and one on DMX event 9; on the DMX page an event's id
    // equals its row.
    addAction(c.events, EVENT_INPUT + 5, ACTION_MASK, 6);
    addAction(c.events, EVENT_INPUT + 5, ACTION_MASK, 7);
    addAction(c.events, 9, ACTION_SCENE, 1);
    c.write_confDataToFile(file, false);
    c.ClearConfig(CLEAR_ALL);

    aevents_inputs_widget inputs(&f.tab);
    QWidget dmxTab;
    // A second page on another widget checks that each page keeps its own selection through the
    // same read.
    aevents_dmx_widget dmx(&dmxTab);
    pick(inputs.eventList, 5);
    pick(dmx.eventList, 9);
    QCOMPARE(inputs.actionPanel->actionTable->rowCount(), 0);

    // The read leads both pages to rebuild; each keeps its selected row and reloads that event's
    // actions and colours.
    c.read_confDataFromFile(file);
    QCOMPARE(inputs.eventList->currentRow(), 5);
    QCOMPARE(inputs.currentEvent, EVENT_INPUT + 5);
    QCOMPARE(inputs.actionPanel->actionTable->rowCount(), 2);
    QCOMPARE(rowColour(inputs.eventList, 5), colour::green);
    QCOMPARE(dmx.eventList->currentRow(), 9);
    QCOMPARE(dmx.actionPanel->actionTable->rowCount(), 1);

    // After a read from the controller as well.
    c.ClearConfig(CLEAR_ALL);
    // The controller is cleared before the signal is emitted, so the refresh that follows shows an
    // empty event: row kept, no actions, base colour.
    emit c.readKv310Finished();
    QCOMPARE(inputs.eventList->currentRow(), 5);
    QCOMPARE(inputs.actionPanel->actionTable->rowCount(), 0);
    QCOMPARE(rowColour(inputs.eventList, 5), colour::base);
}

void tst_event_pages::aReadRedrawsTheShownRows()
{
    pageFixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("show.31xcfg"));
    kv310_controller_class& c = f.controller();
    // Event 7 is row 7, shown as DMX channel 4 Off; DMX channel n has rows 2(n-1) and 2(n-1)+1.
    c.eventDescriptions[7] = QStringLiteral("Stage door");
    addAction(c.events, 7, ACTION_SCENE, 1);
    c.write_confDataToFile(file, false);
    c.ClearConfig(CLEAR_ALL);

    f.tab.resize(850, 660);
    aevents_dmx_widget page(&f.tab);
    f.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
    pick(page.eventList, 9);
    // A corner of the row's cell, clear of its text.
    const QRect row = page.eventList->visualRect(page.eventModel->index(7, 0));
    const auto shownColour = [&] {
        // Grabbing the viewport renders what is drawn now, so this checks the pixels and not only
        // the model's data.
        const QImage shot = page.eventList->viewport()->grab().toImage();
        return QColor(shot.pixel(row.right() - 3, row.bottom() - 3));
    };
    QCOMPARE(shownColour(), pageStyle::emptyBrush().color());

    // One notice for every row; the list draws what the read brought.
    QSignalSpy notices(page.eventModel, &QAbstractItemModel::dataChanged);
    c.read_confDataFromFile(file);
    // The read yields exactly one dataChanged, covering rows 0 to 1023, the whole list, rather
    // than one notice per row.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(notices.at(0).at(1).toModelIndex().row(), 1023);
    QCOMPARE(page.eventList->currentRow(), 9);
    // The row stays both current and selected, so the highlight survives the rebuild.
    QVERIFY(page.eventList->selectionModel()->isRowSelected(9, QModelIndex()));
    QCOMPARE(page.eventList->text(7), QStringLiteral("Dmx Ch. 4 (Off) - Stage door"));
    QCOMPARE(shownColour(), pageStyle::usedColour());
}

void tst_event_pages::targetDescriptionFollowsTheCurrentAction()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    // A scene action shows the scene's description; a delay action shows the description of event
    // EVENT_DELAY_END plus its number; an enabling action has no target and shows an empty line.
    c.sceneDescriptions[11] = QStringLiteral("Stage wash");
    c.eventDescriptions[EVENT_DELAY_END + 4] = QStringLiteral("Fade timer");
    addAction(c.events, INPUT3_ON, ACTION_SCENE, 11, SUB_ON);
    addAction(c.events, INPUT3_ON, ACTION_DELAY, 4, SUB_OFF);
    addAction(c.events, INPUT3_ON, ACTION_ENABLING, 0, SUB_ON);
    aevents_inputs_widget page(&f.tab);
    pick(page.eventList, 4);

    aevents_tableview_widget* table = page.actionPanel->actionTable;
    table->setCurrentCell(0, 0);
    QCOMPARE(page.targetDescriptionEdit->text(), QStringLiteral("Stage wash"));
    table->setCurrentCell(1, 0);
    QCOMPARE(page.targetDescriptionEdit->text(), QStringLiteral("Fade timer"));
    table->setCurrentCell(2, 0);
    QCOMPARE(page.targetDescriptionEdit->text(), QString());
    table->setCurrentCell(0, 0);
    // Changing event clears the line and leaves the new event's action table with no current row,
    // even though row 0 was current before.
    pick(page.eventList, 6);
    QCOMPARE(page.targetDescriptionEdit->text(), QString());
    QCOMPARE(table->currentRow(), -1);
}

// ---- Internal events and remote-control buttons ------------------------------------

void tst_event_pages::internalEventTexts()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    c.eventDescriptions[EVENT_INTERNAL + 5] = QStringLiteral("Alarm");
    addAction(c.events, EVENT_INTERNAL + 1023, ACTION_SCENE);
    aevents_vkeys_widget page(&f.tab);

    // 1024 rows, one per internal event, with Power On first.
    QCOMPARE(page.eventList->rowCount(), 1024);
    QCOMPARE(rowText(page.eventList, 0), QStringLiteral("Power On"));
    // Without a description the row uses the long name "Internal Event n"; with one it uses the
    // short "Int. ev. n"; the title always uses the long name.
    QCOMPARE(rowText(page.eventList, 1), QStringLiteral("Internal Event 2 - no description"));
    QCOMPARE(rowText(page.eventList, 5), QStringLiteral("Int. ev. 6 - Alarm"));
    // The action on the last internal event colours only that row.
    QCOMPARE(rowColour(page.eventList, 1023), colour::green);
    QCOMPARE(rowColour(page.eventList, 1022), colour::base);

    pick(page.eventList, 1);
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Internal Event 2"));
    pick(page.eventList, 1023);
    // The last row maps to event id 0x7FF, the id the action was added to, and that action appears
    // in the panel.
    QCOMPARE(page.currentEvent, 0x7FF);
    QCOMPARE(page.actionPanel->actionTable->rowCount(), 1);
    pick(page.eventList, 0);
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Power On"));
}

void tst_event_pages::buttonRowsAndTexts()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    // 0xFF marks a button with no learnt key code; only keys 4 and 5 (buttons 5 and 6) have codes
    // at first. Buttons take three rows each, pressed, repeat, released, so button n starts at row
    // 3(n-1).
    c.rcuKeyCodes.fill(0xFF);
    c.rcuKeyCodes[4] = 63;
    c.rcuKeyCodes[5] = 12;
    c.rcuKeyDescriptions[4] = QStringLiteral("Lamp %1");
    c.eventDescriptions[EVENT_RC_BUTTON + 13] = QStringLiteral("Dim %2");
    addAction(c.events, EVENT_RC_BUTTON + 12, ACTION_SCENE);
    addAction(c.events, EVENT_RC_BUTTON + 6, ACTION_SCENE);
    aevents_ired_widget page(&f.tab);

    QCOMPARE(page.eventList->rowCount(), 192);
    // The row text falls back to the button's key description, and "%1" and "%2" are shown
    // literally, not substituted. Rows with a description use the short form "Btn n pres.", rows
    // without one the long "Button No. n pressed".
    QCOMPARE(rowText(page.eventList, 12), QStringLiteral("Btn 5 pres. - Lamp %1"));
    QCOMPARE(rowText(page.eventList, 13), QStringLiteral("Btn 5 rept. - Dim %2"));
    QCOMPARE(rowText(page.eventList, 14), QStringLiteral("Btn 5 rlsd. - Lamp %1"));
    QCOMPARE(rowText(page.eventList, 18), QStringLiteral("Button No. 7 pressed - no description"));
    QCOMPARE(rowColour(page.eventList, 12), colour::green);
    QCOMPARE(rowColour(page.eventList, 13), colour::base);
    // Button 3 is unlearnt, so all three of its rows (6 to 8) are beige, whether or not they hold
    // an action.
    QCOMPARE(rowColour(page.eventList, 6), colour::beige);  // unlearnt, with an action
    QCOMPARE(rowColour(page.eventList, 8), colour::beige);
    QVERIFY(!page.actionPanel->isEnabled());  // button 1 has no key code

    pick(page.eventList, 14);
    QVERIFY(page.actionPanel->isEnabled());
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Button No. 5 - released"));
    // The edit falls back to the key description with " : released"; the title names the button
    // and event in full.
    QCOMPARE(page.descriptionEdit->text(), QStringLiteral("Lamp %1 : released"));
    pick(page.eventList, 7);
    QVERIFY(!page.actionPanel->isEnabled());

    // The key codes read later show after afterReload().
    c.rcuKeyCodes[2] = 0;
    page.afterReload();
    QCOMPARE(page.eventList->currentRow(), 7);
    QCOMPARE(rowColour(page.eventList, 6), colour::green);
    QCOMPARE(rowColour(page.eventList, 7), colour::base);
    QVERIFY(page.actionPanel->isEnabled());

    typeAndEnter(page.descriptionEdit, QStringLiteral(" Up %1 "));
    // The description is stored trimmed against the repeat event of button 3, EVENT_RC_BUTTON + 7,
    // and the row switches to the short form.
    QCOMPARE(c.eventDescriptions[EVENT_RC_BUTTON + 7], QStringLiteral("Up %1"));
    QCOMPARE(rowText(page.eventList, 7), QStringLiteral("Btn 3 rept. - Up %1"));
}

void tst_event_pages::leavingAButtonReleasesOnlyItsRole()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    // Every button gets a key code, so no row is beige and the panel stays enabled throughout.
    c.rcuKeyCodes.fill(1);
    eventTable& events = c.events;
    aevents_ired_widget page(&f.tab);

    // Input 3 holds the role: moving through button 3 leaves it alone.
    events.enablingSource = 2;
    for (int r = 6; r <= 10; ++r)
        pick(page.eventList, r);
    QCOMPARE(events.enablingSource, 2);

    // Button 3 holds it without an Enabling action: leaving any of its rows frees it.
    events.enablingSource = 26;
    // When 26 is set, the current row is 10 (button 4), so picking 7 leaves button 4 and keeps the
    // role; picking 8 leaves row 7 of button 3 and frees it.
    pick(page.eventList, 7);
    pick(page.eventList, 8);
    QCOMPARE(events.enablingSource, -1);

    // One left on its released event keeps it.
    addAction(events, EVENT_RC_BUTTON + 8, ACTION_ENABLING, 0, SUB_TOGGLE);
    events.enablingSource = 26;
    pick(page.eventList, 6);
    pick(page.eventList, 40);
    QCOMPARE(events.enablingSource, 26);
}

// ---- DMX pages ----------------------------------------------------------------------

void tst_event_pages::dmxInputRowsThatCannotBeUsed()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    uint8_t* image = c.configImage;
    // Writes the config image directly. With this value in the control channel field, both rows of
    // DMX channel 5 (rows 8 and 9) become beige, and row 9 holds no action.
    img::putU16(image, img::asControlChannel, 4);
    // 16 words of 32 bits give one bit for each of 512 channels; every bit is set first.
    for (int w = 0; w < 16; ++w)
        img::putU32(image, img::dmxInPhaseMaskOf(w), 0xFFFFFFFF);
    // Clearing bit 9 of word 0, which the comment ties to channel 10, makes only that channel's
    // Off row (19) unusable; its On row (18) stays base.
    img::putU32(image, img::dmxInPhaseMaskOf(0), ~(1u << 9));  // channel 10 may set phases
    addAction(c.events, 19, ACTION_SCENE);
    addAction(c.events, 20, ACTION_SCENE);
    aevents_dmx_widget page(&f.tab);

    QCOMPARE(page.eventList->rowCount(), 1024);
    QCOMPARE(rowText(page.eventList, 19), QStringLiteral("Dmx Ch. 10 (Off) - no description"));
    // Beige rows disable the panel, and every other row enables it; the loop below checks that
    // against the same list.
    const QList<colour> expected{colour::base, colour::beige, colour::beige, colour::base, colour::base,
                                 colour::beige, colour::green};
    const QList<int> rows{7, 8, 9, 10, 18, 19, 20};
    for (int k = 0; k < rows.size(); ++k)
        QCOMPARE(rowColour(page.eventList, rows[k]), expected[k]);

    for (int k = 0; k < rows.size(); ++k) {
        pick(page.eventList, rows[k]);
        QCOMPARE(page.currentEvent, rows[k]);
        QCOMPARE(page.actionPanel->isEnabled(), expected[k] != colour::beige);
    }
    // The last row picked is 20, channel 11 On.
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Dmx Ch. 11 (On)"));

    // 0xFFFF in the control channel field frees channel 5 again once the page refreshes.
    img::putU16(image, img::asControlChannel, 0xFFFF);
    page.refresh();
    QCOMPARE(rowColour(page.eventList, 8), colour::base);
}

void tst_event_pages::dmxOutputRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstId");  // -1: the one row stands for no event
    QTest::addColumn<int>("lastId");

    // Valid ranges give two rows per channel, and channel n On has id 0xC00 + 2(n-1): 3..5 gives 6
    // rows, 0xC04 to 0xC09. The last channel is clamped to 1..512, then the first to 1..last+1;
    // first equal to last+1 turns generation off and leaves one row. For example, 40..10 gives
    // first 11 = 10 + 1, so off; -5..0 clamps to 1..1, two rows.
    QTest::newRow("3..5") << 3 << 5 << 6 << 0xC04 << 0xC09;
    QTest::newRow("one channel") << 512 << 512 << 2 << 0xFFE << 0xFFF;
    QTest::newRow("generation off") << 513 << 512 << 1 << -1 << -1;
    QTest::newRow("all channels") << 1 << 512 << 1024 << 0xC00 << 0xFFF;
    QTest::newRow("past the last channel") << 1 << 65536 << 1024 << 0xC00 << 0xFFF;
    QTest::newRow("read with generation off") << 65536 << 65536 << 1 << -1 << -1;
    QTest::newRow("first past last + 1") << 40 << 10 << 1 << -1 << -1;
    QTest::newRow("below the first channel") << -5 << 0 << 2 << 0xC00 << 0xC01;
}

void tst_event_pages::dmxOutputRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, rows);
    QFETCH(int, firstId);
    QFETCH(int, lastId);

    pageFixture f;
    aevents_dmxout_widget page(&f.tab);
    page.firstChannel = first;
    page.lastChannel = last;
    page.refresh();
    QCOMPARE(page.eventList->rowCount(), rows);
    // After refresh the fields themselves hold the clamped values, not just the list.
    QVERIFY(page.lastChannel >= 1 && page.lastChannel <= 512);
    QVERIFY(page.firstChannel >= 1 && page.firstChannel <= page.lastChannel + 1);

    // Picking the last row before the first makes sure the first pick actually changes the current
    // row.
    pick(page.eventList, rows - 1);
    pick(page.eventList, 0);
    if (firstId < 0) {
        // The page was built on channel 512, and no row stands for another event.
        QCOMPARE(page.currentEvent, 0xFFE);
        // The single row with generation off is neither enabled nor selectable, and the current
        // event keeps channel 512 On.
        QVERIFY(!(page.eventModel->flags(page.eventModel->index(0, 0)) & Qt::ItemIsEnabled));
        QVERIFY(!(page.eventModel->flags(page.eventModel->index(0, 0)) & Qt::ItemIsSelectable));
        QVERIFY(page.titleLabel->text().startsWith(QStringLiteral("Dmx Ch. 512 ")));
        return;
    }
    QCOMPARE(page.currentEvent, firstId);
    QCOMPARE(page.actionPanel->panelEvent, firstId);
    pick(page.eventList, rows - 1);
    QCOMPARE(page.currentEvent, lastId);
    QVERIFY(page.eventModel->flags(page.eventModel->index(0, 0)) & Qt::ItemIsEnabled);
}

void tst_event_pages::dmxOutputDescriptions()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    c.eventDescriptions[0xC06] = QStringLiteral("Spot 4 up");
    addAction(c.events, 0xC05, ACTION_PROGRAM, 2);
    aevents_dmxout_widget page(&f.tab);
    // The fields take effect only at the next refresh; until then the page still shows its
    // starting single channel, 512.
    page.firstChannel = 3;
    page.lastChannel = 5;

    // The range shows at the next refresh, with the highlighted row's event current.
    QCOMPARE(page.eventList->rowCount(), 2);
    QCOMPARE(rowText(page.eventList, 0), QStringLiteral("Dmx Ch. 512 (On) - no description"));
    page.refresh();
    QCOMPARE(page.eventList->rowCount(), 6);
    // After refresh, row 0 is highlighted and its event, channel 3 On, becomes current. Event
    // 0xC06 is channel 4 On (row 2), and the action on 0xC05 makes channel 3 Off (row 1) green.
    QCOMPARE(page.currentEvent, 0xC04);
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Dmx Ch. 3 (On)"));
    QCOMPARE(rowText(page.eventList, 0), QStringLiteral("Dmx Ch. 3 (On) - no description"));
    QCOMPARE(rowText(page.eventList, 2), QStringLiteral("Dmx Ch. 4 (On) - Spot 4 up"));
    QCOMPARE(rowColour(page.eventList, 1), colour::green);

    pick(page.eventList, 3);
    QCOMPARE(page.currentEvent, 0xC07);
    QCOMPARE(page.titleLabel->text(), QStringLiteral("Dmx Ch. 4 (Off)"));
    typeAndEnter(page.descriptionEdit, QStringLiteral(" Spot 4 down "));
    QCOMPARE(c.eventDescriptions[0xC07], QStringLiteral("Spot 4 down"));
    QCOMPARE(rowText(page.eventList, 3), QStringLiteral("Dmx Ch. 4 (Off) - Spot 4 down"));

    // Generation switched off: nothing of the page reaches past the output events.
    page.firstChannel = 65536;
    page.lastChannel = 65536;
    page.refresh();
    typeAndEnter(page.descriptionEdit, QStringLiteral("x"));
    QCOMPARE(c.eventDescriptions[0xC07], QStringLiteral("x"));
    QCOMPARE(c.eventDescriptions[EVENT_DELAY_END], QString());
}

void tst_event_pages::dmxOutputCurrentEventFollowsTheRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("row");     // chosen in the first range
    QTest::addColumn<int>("newFirst");
    QTest::addColumn<int>("newLast");
    QTest::addColumn<int>("current");  // the event "Add" edits afterwards
    QTest::addColumn<int>("highlighted");

    // A current event the new range keeps stays, and the highlight moves to it.
    QTest::newRow("range grows at the front") << 3 << 5 << 3 << 2 << 5 << 0xC07 << 5;
    QTest::newRow("range grows at the end") << 3 << 5 << 1 << 3 << 9 << 0xC05 << 1;
    // One it drops gives way to the event of the highlighted row.
    QTest::newRow("range moves past it") << 3 << 5 << 3 << 5 << 6 << 0xC0B << 3;
    QTest::newRow("range shrinks below its row") << 1 << 5 << 9 << 1 << 2 << 0xC03 << 3;
    QTest::newRow("range moves below it") << 10 << 12 << 0 << 1 << 3 << 0xC00 << 0;
}

void tst_event_pages::dmxOutputCurrentEventFollowsTheRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, row);
    QFETCH(int, newFirst);
    QFETCH(int, newLast);
    QFETCH(int, current);
    QFETCH(int, highlighted);

    pageFixture f;
    kv310_controller_class& c = f.controller();
    aevents_dmxout_widget page(&f.tab);
    page.firstChannel = first;
    page.lastChannel = last;
    page.refresh();
    pick(page.eventList, row);
    page.firstChannel = newFirst;
    page.lastChannel = newLast;
    page.refresh();

    QCOMPARE(page.currentEvent, current);
    QCOMPARE(page.eventList->currentRow(), highlighted);
    // Add must act on the current event alone; the loop checks that every other id from
    // EVENT_DMX_OUT up to EVENT_DELAY_END got no action.
    page.actionPanel->addActionButton->click();
    for (int id = EVENT_DMX_OUT; id < EVENT_DELAY_END; ++id)
        QCOMPARE(c.events.actionCount(id) > 0, id == current);
}

// ---- Input types --------------------------------------------------------------------

void tst_event_pages::inputTypesShowAndRepair()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    // Input types by zero-based input index: 7 is not a known type, -1 is unused, 1 is the type
    // shown as "Normal Close".
    setInputType(c, 4, 7);
    setInputType(c, 5, -1);
    setInputType(c, 6, 1);
    c.inputDescriptions[6] = QStringLiteral("Smoke");
    asettings_inputs_widget table(&f.tab);
    QCOMPARE(img::getI32(c.configImage, img::inputTypesOf(4)), 7);  // building writes nothing

    // refresh fills the model and repairs the image: the unknown 7 is shown as "Unused" and
    // written back as -1.
    table.refresh();
    QStandardItemModel* model = table.inputsModel;
    // 24 rows, one per input; column 0 is the name, 1 the type, 2 the input description.
    QCOMPARE(model->rowCount(), 24);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Input 1"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Normal Open"));
    QCOMPARE(model->index(4, 1).data().toString(), QStringLiteral("Unused"));
    QCOMPARE(img::getI32(c.configImage, img::inputTypesOf(4)), -1);
    QCOMPARE(model->index(5, 1).data().toString(), QStringLiteral("Unused"));
    QCOMPARE(model->index(6, 1).data().toString(), QStringLiteral("Normal Close"));
    QCOMPARE(model->index(6, 2).data().toString(), QStringLiteral("Smoke"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Input Type"));
}

void tst_event_pages::inputTypeEditors()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    asettings_inputs_widget table(&f.tab);
    table.refresh();
    asettings_inputs_delegate* delegate = table.inputsDelegate;
    QStandardItemModel* model = table.inputsModel;
    const auto open = [&](int row, int column) {
        return std::unique_ptr<QWidget>(delegate->createEditor(table.viewport(), QStyleOptionViewItem(),
                                                               model->index(row, column)));
    };

    // Column 0, the name, gets no editor.
    QVERIFY(!open(3, 0));

    setInputType(c, 3, 1);
    std::unique_ptr<QWidget> typeEditor = open(3, 1);
    auto* combo = qobject_cast<QComboBox*>(typeEditor.get());
    QVERIFY(combo);
    // Three choices with "Unused" first; with type 1 the editor selects index 2, and choosing
    // index 0 writes -1 to the image and "Unused" to the model.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Unused"));
    delegate->setEditorData(combo, model->index(3, 1));
    QCOMPARE(combo->currentIndex(), 2);
    combo->setCurrentIndex(0);
    delegate->setModelData(combo, model, model->index(3, 1));
    QCOMPARE(img::getI32(c.configImage, img::inputTypesOf(3)), -1);
    QCOMPARE(model->index(3, 1).data().toString(), QStringLiteral("Unused"));

    c.inputDescriptions[8] = QStringLiteral("  Gate ");
    std::unique_ptr<QWidget> textEditor = open(8, 2);
    auto* edit = qobject_cast<QLineEdit*>(textEditor.get());
    QVERIFY(edit);
    // Descriptions are shown untrimmed in the editor and, when the text is committed unchanged,
    // stored as they were.
    delegate->setEditorData(edit, model->index(8, 2));
    // Shown whole, and kept so when the cell is left unchanged.
    QCOMPARE(edit->text(), QStringLiteral("  Gate "));
    delegate->setModelData(edit, model, model->index(8, 2));
    QCOMPARE(c.inputDescriptions[8], QStringLiteral("  Gate "));
    // Ctrl+A selects all, so the typed text replaces the old one rather than being appended.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("  Back gate  "));
    delegate->setModelData(edit, model, model->index(8, 2));
    // Changed text is stored trimmed, but the model cell keeps the typed text until the next
    // refresh reloads it from the controller.
    QCOMPARE(c.inputDescriptions[8], QStringLiteral("Back gate"));
    QCOMPARE(model->index(8, 2).data().toString(), QStringLiteral("  Back gate  "));
    table.refresh();
    QCOMPARE(model->index(8, 2).data().toString(), QStringLiteral("Back gate"));
}

void tst_event_pages::unusedInputTurnsItsEventsBeige()
{
    pageFixture f;
    kv310_controller_class& c = f.controller();
    addAction(c.events, INPUT2_ON, ACTION_SCENE);
    QWidget settingsTab;
    asettings_inputs_widget table(&settingsTab);
    table.refresh();
    aevents_inputs_widget page(&f.tab);
    // The action on input 2 On makes row 2 green while the input is used.
    QCOMPARE(rowColour(page.eventList, 2), colour::green);

    // Row 1 of the types table is input 2; index 0 of its type editor is "Unused".
    std::unique_ptr<QWidget> editor(table.inputsDelegate->createEditor(table.viewport(), QStyleOptionViewItem(),
                                                                       table.inputsModel->index(1, 1)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    combo->setCurrentIndex(0);
    table.inputsDelegate->setModelData(combo, table.inputsModel, table.inputsModel->index(1, 1));
    // The inputs page does not react to the table's write by itself; it picks up the new type only
    // when it refreshes.
    page.refresh();  // as the page is shown again
    QCOMPARE(rowColour(page.eventList, 2), colour::beige);
    QCOMPARE(rowColour(page.eventList, 3), colour::beige);
}

// QTEST_MAIN builds the application object and runs every private slot in declaration order, each
// _data slot supplying rows to its test; the moc include is required because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(tst_event_pages)
#include "tst_event_pages.moc"
