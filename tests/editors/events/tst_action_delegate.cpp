/*
 * Drives the action table's editor delegate through an actionTableRig. Each test adds actions to
 * the rig's events table, shows one event, opens the editor of a cell by row and column, changes
 * it and stores it. It then checks the stored type, number and sub-action, the cell text, the
 * started-delay list, the enabling source and the message boxes the rig records. Columns 0, 1 and
 * 2 hold the type, number and sub-action editors. Each _data slot fills the rows that the slot of
 * the same name reads with QFETCH. closingSeam takes the dialog seam's place in one test, and the
 * last test repeats random edits while checking that the started delays and the enabling role stay
 * in step with the actions.
 */
#include "action_table_rig.h"
#include "editors/events/action_rows.h"
#include "model/event_bookkeeping.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <algorithm>

// Under the sanitizers, freed memory is overwritten at once, so that an editor
// used after the view deleted it fails even where Qt's own code reads it.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096:free_fill_byte=255";
}

namespace {

// Page indices given to actionTableRig and aevents_tableview_widget; pages 1 and 3 are also used
// by number, and SEQUENCE_PAGE comes from the headers.
constexpr int INPUTS_PAGE = 0;
constexpr int CLOCK_PAGE = 2;
constexpr int RC_PAGE = 5;
// Input events come in On/Off pairs, two ids per input: input 3's On is EVENT_INPUT + 4 and its
// Off the next id, input 5's On is + 8 and input 24's + 46. The enabling tests show input 3 as
// source 2 and input 24 as source 23, one less than the input.
constexpr int INPUT3_ON = EVENT_INPUT + 4;
constexpr int INPUT3_OFF = INPUT3_ON + 1;
constexpr int INPUT5_ON = EVENT_INPUT + 8;
constexpr int INPUT24_ON = EVENT_INPUT + 46;
constexpr int INPUT24_OFF = INPUT24_ON + 1;
// Button indices of the Repair/Cancel box, in the order of the button texts checked in
// delayOfASequenceAsksForRepair; rig.dialogs.answer and closingSeam return them as the user's
// choice.
constexpr int REPAIR = 0;
constexpr int CANCEL = 1;

// Button b's pressed event.
constexpr int pressed(int b)
{
    // Each button takes three event ids from EVENT_RC_BUTTON on: pressed(2) is EVENT_RC_BUTTON +
    // 6, and the button-released row uses pressed(2) + 2.
    return EVENT_RC_BUTTON + 3 * b;
}

// Reads the item data of every entry in display order, so a comparison checks both which codes are
// offered and their order.
QList<int> comboCodes(const QComboBox* combo)
{
    QList<int> out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemData(i).toInt();
    return out;
}

// Converts a uint16_t list such as startedDelays to int and sorts it, so lists compare as
// multisets: {7, 2, 7} becomes {2, 7, 7}.
QList<int> sorted(QList<uint16_t> list)
{
    QList<int> out(list.begin(), list.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Every delay that a Delay-Start action of the events table starts, once per action.
QList<int> delayStarts(const eventTable& events)
{
    // The qMax guard makes a negative action count run no inner loop. Duplicates stay: two actions
    // that start delay 7 give 7 twice, matching the two 7s the started list holds for them.
    QList<int> out;
    for (int id = 0; id < EVENT_COUNT; ++id)
        for (int k = 0; k < qMax(0, events.actionCount(id)); ++k)
            if (eventBookkeeping::isDelayStart(*events.action(id, k)))
                out << events.number(id, k);
    std::sort(out.begin(), out.end());
    return out;
}

// Answers every message as a user would while the view, having lost the
// focus to the box, closes the editor and deletes it.
class closingSeam final : public dialogSeam {
public:
    // The constructor makes this object the dialog seam and the destructor removes it again, so it
    // must live only as long as the store it watches.
    closingSeam(QWidget* editor, int answer)
        : editor(editor)
        , answer(answer)
    {
        installDialogSeam(this);
    }
    ~closingSeam() override { installDialogSeam(nullptr); }
    // Records the text, then deletes the editor through the QPointer. The pointer clears, so a
    // second message would delete null. Boxes without button texts get Ok; Repair/Cancel boxes get
    // the answer given at construction.
    int message(const messageRequest& r) override
    {
        texts << r.text;
        delete editor.data();
        return r.buttonTexts.isEmpty() ? int(QMessageBox::Ok) : answer;
    }
    // The file, color and exec hooks return an empty name, an invalid QColor or 0.
    QString openFileName(fileRequest&) override { return {}; }
    QString saveFileName(fileRequest&) override { return {}; }
    QColor color(const QColor&, QWidget*, const QString&) override { return {}; }
    int exec(QDialog*) override { return 0; }

    // Becomes null once the editor is deleted, which editorClosedWhileABoxIsOpen checks after
    // storing.
    QPointer<QWidget> editor;
    int answer;
    QStringList texts;
};

}  // namespace

// Editing the cells of the action table: which editors open, what they
// load, and what storing does to the events table and the lists kept with it.
class tst_action_delegate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsWithoutEditor_data();
    void cellsWithoutEditor();
    void typeItemsByPage_data();
    void typeItemsByPage();
    void subActionItemsFollowTheNumber_data();
    void subActionItemsFollowTheNumber();
    void loadingNumbers_data();
    void loadingNumbers();
    void sceneSubActionOneOpensAsOn();
    void typeNotOfferedStoresNothing();
    void numbersOfTypesWithoutOne_data();
    void numbersOfTypesWithoutOne();
    void ruleCheckAfterTypeAndNumber_data();
    void ruleCheckAfterTypeAndNumber();
    void enablingTakesTheOneSource();
    void enablingOnASecondSource_data();
    void enablingOnASecondSource();
    void enablingReleasedWithItsLastAction();
    void delayOfASequenceAsksForRepair_data();
    void delayOfASequenceAsksForRepair();
    void noDelayLeftForRepair();
    void allDelaysWhileSequencesOwnSome();
    void startedDelaysFollowTheNumber();
    void allOnADelayStart();
    void allRefusedForAnUnlistedSequenceDelay();
    void selfProgrammingTakesInput24();
    void input24LockIsTestedFirst();
    void msgForPanelNumbers();
    void sequencePageEditsTheShownAction();
    void editorClosedWhileABoxIsOpen_data();
    void editorClosedWhileABoxIsOpen();
    void startedDelaysStayTheStartsAfterRandomEdits();
};

// Each row gives an action on a page and the columns, out of five, whose editor opens; every other
// column must open none.
void tst_action_delegate::cellsWithoutEditor_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QList<int>>("editable");
    // Active scenes opens no editor in any column.
    QTest::newRow("active scenes") << INPUTS_PAGE << int(ACTION_ACTIVE_SCENES) << 0 << 0 << QList<int>{};
    // Delay 12 belongs to sequence 1 through ownDelay below: as a start (sub 0) it is locked in
    // every column, while sub 4 leaves all five open.
    QTest::newRow("locked delay start") << INPUTS_PAGE << int(ACTION_DELAY) << 12 << 0 << QList<int>{};
    QTest::newRow("delay off of a sequence") << INPUTS_PAGE << int(ACTION_DELAY) << 12 << 4 << QList<int>{0, 1, 2, 3, 4};
    // The clock page uses EVENT_SUNRISE; column 3 opens no editor there.
    QTest::newRow("clock page daytime") << CLOCK_PAGE << int(ACTION_SCENE) << 0 << 0 << QList<int>{0, 1, 2, 4};
}

void tst_action_delegate::cellsWithoutEditor()
{
    QFETCH(int, page);
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, sub);
    QFETCH(QList<int>, editable);
    actionTableRig rig(page);
    // Set for every row, though only the two delay rows depend on it.
    rig.ownDelay(12, 1);
    const int id = page == CLOCK_PAGE ? EVENT_SUNRISE : INPUT3_ON;
    rig.add(id, type, number, sub);
    rig.show(id);
    // rig.open returns the editor as an owning pointer, or null when the cell has none; each
    // editor is deleted at the end of its pass.
    for (int column = 0; column < 5; ++column) {
        std::unique_ptr<QWidget> editor = rig.open(0, column);
        QCOMPARE(editor != nullptr, editable.contains(column));
    }
}

void tst_action_delegate::typeItemsByPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("selfProgramming");
    QTest::addColumn<QList<int>>("codes");
    // The six types offered first on every page, in this order; each page appends its own codes
    // after them.
    const QList<int> common = {0, 1, 6, 5, 7, 3};
    QTest::newRow("inputs") << INPUTS_PAGE << INPUT3_ON << false << common + QList<int>{2, 4, 8, 9};
    // Code 11 appears only on the inputs page with self programming allowed; the pressed-button,
    // DMX and sequence rows allow it and still lack it.
    QTest::newRow("inputs self programming") << INPUTS_PAGE << INPUT3_ON << true << common + QList<int>{2, 4, 8, 9, 11};
    QTest::newRow("button pressed") << RC_PAGE << pressed(2) << true << common + QList<int>{2, 4, 8, 9};
    QTest::newRow("button released") << RC_PAGE << pressed(2) + 2 << false << common + QList<int>{8, 9};
    QTest::newRow("dmx input") << 1 << 7 << true << common + QList<int>{8, 9};
    QTest::newRow("sequences") << SEQUENCE_PAGE << int(EVENT_SEQUENCE_START) << true << common + QList<int>{8, 9};
}

void tst_action_delegate::typeItemsByPage()
{
    QFETCH(int, page);
    QFETCH(int, id);
    QFETCH(bool, selfProgramming);
    QFETCH(QList<int>, codes);
    actionTableRig rig(page);
    rig.allowSelfProgramming(selfProgramming);
    rig.add(id, ACTION_SCENE, 0, SUB_ON);
    rig.show(id);
    std::unique_ptr<QWidget> editor = rig.open(0, 0);
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    QCOMPARE(comboCodes(combo), codes);
    // The item label is compared exactly, trailing space included.
    if (selfProgramming && codes.contains(11))
        QCOMPARE(combo->itemText(combo->findData(11)), QStringLiteral("Self programming "));
}

void tst_action_delegate::subActionItemsFollowTheNumber_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("codes");
    // Sub-action codes for a type and stored number. Scene 3 offers nine, while the number 0x8000
    // drops 0, 2 and 6; program 511 offers 0 and 6 and 512 does not; a mask of 300 loses the 6
    // that 255 keeps.
    QTest::newRow("scene") << INPUTS_PAGE << 0 << 3 << QList<int>{0, 2, 3, 5, 4, 8, 9, 10, 6};
    QTest::newRow("all scenes") << INPUTS_PAGE << 0 << 0x8000 << QList<int>{3, 5, 4, 8, 9, 10};
    QTest::newRow("program") << INPUTS_PAGE << 1 << 511 << QList<int>{0, 1, 11, 3, 5, 4, 6, 7};
    QTest::newRow("program past the last") << INPUTS_PAGE << 1 << 512 << QList<int>{1, 11, 3, 5, 4, 7};
    QTest::newRow("mask of a scene number") << INPUTS_PAGE << 7 << 300 << QList<int>{0, 2, 3, 5, 4, 8, 9, 10};
    QTest::newRow("mask") << INPUTS_PAGE << 7 << 255 << QList<int>{0, 2, 3, 5, 4, 8, 9, 10, 6};
    QTest::newRow("sequence") << INPUTS_PAGE << 6 << 128 << QList<int>{4};
    // Enabling's choices depend on the page: 0 and 4 on inputs, only 2 on the remote control, none
    // on page 3.
    QTest::newRow("enabling on inputs") << INPUTS_PAGE << 2 << 0 << QList<int>{0, 4};
    QTest::newRow("enabling on remote control") << RC_PAGE << 2 << 0 << QList<int>{2};
    QTest::newRow("enabling elsewhere") << 3 << 2 << 0 << QList<int>{};
    QTest::newRow("set status") << INPUTS_PAGE << 3 << 0x8000 << QList<int>{0, 4, 2};
}

void tst_action_delegate::subActionItemsFollowTheNumber()
{
    QFETCH(int, page);
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(QList<int>, codes);
    actionTableRig rig(page);
    // Picks an event of the page: button 0 pressed on the remote control, power on for page 3,
    // input 3 On otherwise.
    const int id = page == RC_PAGE ? pressed(0) : page == 3 ? EVENT_POWER_ON : INPUT3_ON;
    rig.add(id, type, number, SUB_OFF);
    rig.show(id);
    std::unique_ptr<QWidget> editor = rig.open(0, 2);
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    QCOMPARE(comboCodes(combo), codes);
}

void tst_action_delegate::loadingNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("shows");
    // Scenes and states show one more than stored (41 as 42, 67 as S68); 0x8000 and 0x8001 both
    // show All, as does state 90.
    QTest::newRow("scene") << 0 << 41 << "42";
    QTest::newRow("all scenes") << 0 << 0x8000 << "All";
    QTest::newRow("past all") << 0 << 0x8001 << "All";
    QTest::newRow("state") << 3 << 67 << "S68";
    QTest::newRow("all states") << 3 << 90 << "All";
    // Panel numbers show the high byte, 0x0307 as Panel 3; a high byte of 0x0F shows All.
    QTest::newRow("panel") << 9 << 0x0307 << "Panel 3";
    QTest::newRow("all panels") << 9 << 0x0F07 << "All";
    QTest::newRow("save show") << 4 << 0 << "- -";
}

void tst_action_delegate::loadingNumbers()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(QString, shows);
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, type, number, SUB_OFF);
    rig.show(INPUT3_ON);
    // Created before opening, so any actionNoChgd emitted while the editor loads is counted.
    QSignalSpy shown(&rig.delegate(), &aevents_tableview_delegate::actionNoChgd);
    std::unique_ptr<QWidget> editor = rig.open(0, 1);
    // The number editor is a combo or a spin box depending on the type; either is compared on its
    // visible text.
    if (auto* combo = qobject_cast<QComboBox*>(editor.get()))
        QCOMPARE(combo->currentText(), shows);
    else if (auto* spin = qobject_cast<QSpinBox*>(editor.get()))
        QCOMPARE(spin->text(), shows);
    else
        QFAIL("no number editor");
    // Loading reports nothing; changing does.
    QCOMPARE(shown.size(), 0);
}

void tst_action_delegate::sceneSubActionOneOpensAsOn()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_SCENE, 3, SUB_NEXT_STEP);
    rig.show(INPUT3_ON);
    // An action stored as SUB_NEXT_STEP opens with SUB_ON current.
    rig.edit<QComboBox>(0, 2, [](QComboBox* combo) { QCOMPARE(combo->currentData().toInt(), int(SUB_ON)); });
    // Left as it opened, the editor stores nothing: the action keeps its 1.
    QCOMPARE(rig.events().subAction(INPUT3_ON, 0), int(SUB_NEXT_STEP));
    // The cell also reads "On", so display and editor agree while the stored value differs.
    QCOMPARE(rig.table.item(0, 2)->text(), QStringLiteral("On"));
}

void tst_action_delegate::typeNotOfferedStoresNothing()
{
    // A Self programming action while the box that allows it is clear: its
    // type editor shows no item, and leaving it changes nothing.
    actionTableRig rig(INPUTS_PAGE);
    rig.allowSelfProgramming(false);
    rig.add(INPUT24_ON, ACTION_SELF_PROGRAMMING, 0, SUB_ON);
    rig.show(INPUT24_ON);
    // forceRefresh must not fire when nothing was stored.
    QSignalSpy refreshes(&rig.delegate(), &aevents_tableview_delegate::forceRefresh);
    // Index -1: no item is current, since code 11 is not offered while self programming is not
    // allowed.
    rig.edit<QComboBox>(0, 0, [](QComboBox* combo) { QCOMPARE(combo->currentIndex(), -1); });
    QCOMPARE(rig.events().actionType(INPUT24_ON, 0), int(ACTION_SELF_PROGRAMMING));
    QCOMPARE(rig.events().subAction(INPUT24_ON, 0), int(SUB_ON));
    QCOMPARE(refreshes.size(), 0);
    // The same for an action column that offers nothing on this page.
    actionTableRig other(3);
    // Page 3 offers no Enabling sub-action (see subActionItemsFollowTheNumber), so its combo is
    // empty and the lambda changes nothing.
    other.add(EVENT_POWER_ON, ACTION_ENABLING, 0, SUB_TOGGLE);
    other.show(EVENT_POWER_ON);
    other.edit<QComboBox>(0, 2, [](QComboBox*) {});
    QCOMPARE(other.events().subAction(EVENT_POWER_ON, 0), int(SUB_TOGGLE));
}

void tst_action_delegate::numbersOfTypesWithoutOne_data()
{
    // Types whose number column has no value of its own: the spin box shows "- -" whatever value
    // is set.
    QTest::addColumn<int>("type");
    QTest::newRow("enabling") << int(ACTION_ENABLING);
    QTest::newRow("save show") << int(ACTION_SAVE_SHOW);
    QTest::newRow("dmx transmission") << int(ACTION_DMX_TRANSMISSION);
    QTest::newRow("self programming") << int(ACTION_SELF_PROGRAMMING);
}

void tst_action_delegate::numbersOfTypesWithoutOne()
{
    QFETCH(int, type);
    actionTableRig rig(INPUTS_PAGE);
    // Source 2 is the one input 3 takes in enablingTakesTheOneSource, so the Enabling row here
    // matches the held role.
    rig.controller().events.enablingSource = 2;
    rig.add(INPUT3_ON, type, 77, SUB_OFF);
    rig.show(INPUT3_ON);
    rig.edit<QSpinBox>(0, 1, [](QSpinBox* spin) {
        QCOMPARE(spin->text(), QStringLiteral("- -"));
        spin->setValue(5);
        QCOMPARE(spin->text(), QStringLiteral("- -"));
    });
    // The box offers no other value, so it changes nothing: the number the
    // action holds stays.
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 77);
}

void tst_action_delegate::ruleCheckAfterTypeAndNumber_data()
{
    // An action (type, number, sub) on a page gets a new type or a new
    // number (shown value); the sub-action it keeps.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("keeps");
    // Frozen all scenes turned into a sequence: sub 3 becomes 4, the only code a sequence offers;
    // turned into a program it keeps 3, which program offers.
    QTest::newRow("all scenes frozen to sequence") << INPUTS_PAGE << 0 << 0x8000 << 3 << 0 << 6 << 4;
    QTest::newRow("all scenes frozen to program") << INPUTS_PAGE << 0 << 0x8000 << 3 << 0 << 1 << 3;
    QTest::newRow("scene on to program") << INPUTS_PAGE << 0 << 4 << 0 << 0 << 1 << 0;
    // A shown 0 stores the All number, whose program list {1, 11, 3, 5, 4, 7} has no 0, so the
    // sub-action becomes 4.
    QTest::newRow("program on to all") << INPUTS_PAGE << 1 << 4 << 0 << 1 << 0 << 4;
    QTest::newRow("program restart to scene") << INPUTS_PAGE << 1 << 4 << 7 << 0 << 0 << 4;
    QTest::newRow("program restart to mask") << INPUTS_PAGE << 1 << 4 << 7 << 0 << 7 << 7;
    QTest::newRow("to dmx transmission") << INPUTS_PAGE << 0 << 4 << 0 << 0 << 8 << 4;
    QTest::newRow("to msg for panel") << INPUTS_PAGE << 0 << 4 << 0 << 0 << 9 << 4;
    QTest::newRow("msg panel changed") << INPUTS_PAGE << 9 << 0x0305 << 0 << 1 << 4 << 4;
    QTest::newRow("enable on inputs") << INPUTS_PAGE << 0 << 4 << 0 << 0 << 2 << 0;
    QTest::newRow("enable on remote control") << RC_PAGE << 0 << 4 << 0 << 0 << 2 << 4;
    QTest::newRow("toggle on remote control") << RC_PAGE << 0 << 4 << 2 << 0 << 2 << 2;
    // The number box of a Save show offers nothing else: passing through it
    // is no edit, and no check follows.
    QTest::newRow("pasted save show on sequences, its number left") << SEQUENCE_PAGE << 4 << 0 << 0 << 1 << 1 << 0;
    QTest::newRow("scene toggle on sequences") << SEQUENCE_PAGE << 1 << 4 << 2 << 0 << 0 << 2;
    // A sub-action of 13, in no list shown here, is replaced by 4.
    QTest::newRow("nibble from a file") << INPUTS_PAGE << 0 << 4 << 13 << 0 << 1 << 4;
}

void tst_action_delegate::ruleCheckAfterTypeAndNumber()
{
    QFETCH(int, page);
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, sub);
    QFETCH(int, column);
    QFETCH(int, value);
    QFETCH(int, keeps);
    actionTableRig rig(page);
    // Button 1 pressed on the remote control, EVENT_SEQUENCE_START + 9 on the sequence page, input
    // 3 On otherwise.
    const int id = page == RC_PAGE ? pressed(1) : page == SEQUENCE_PAGE ? EVENT_SEQUENCE_START + 9 : INPUT3_ON;
    rig.add(id, type, number, sub);
    rig.show(id);
    // Column 0 is changed by choosing a type code, any other column by setting the shown number.
    if (column == 0)
        rig.choose(0, 0, value);
    else
        rig.setNumber(0, value);
    QCOMPARE(rig.events().subAction(id, 0), keeps);
}

void tst_action_delegate::enablingTakesTheOneSource()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_SCENE, 0, SUB_ON);
    rig.add(INPUT5_ON, ACTION_SCENE, 0, SUB_ON);
    rig.show(INPUT3_ON);
    // actionTypeChgd stays silent both when Enabling is taken and when it is refused.
    QSignalSpy typeChanges(&rig.delegate(), &aevents_tableview_delegate::actionTypeChgd);
    rig.choose(0, 0, ACTION_ENABLING);
    // Input 3 takes source 2, one less than its number.
    QCOMPARE(rig.events().enablingSource, 2);
    QCOMPARE(rig.events().actionType(INPUT3_ON, 0), int(ACTION_ENABLING));
    QCOMPARE(typeChanges.size(), 0);

    rig.show(INPUT5_ON);
    rig.choose(0, 0, ACTION_ENABLING);
    // The second input is refused with a warning parented to the main window that names input 3 as
    // the holder; the title keeps its leading space.
    QCOMPARE(rig.dialogs.titles(), QStringList{" Illegal value!"});
    QCOMPARE(rig.dialogs.texts(), QStringList{"Enabling input already defined: 3"});
    QCOMPARE(rig.dialogs.entries.last().icon, QMessageBox::Warning);
    QCOMPARE(rig.dialogs.entries.last().parent, static_cast<QWidget*>(&rig.window()));
    QCOMPARE(rig.events().actionType(INPUT5_ON, 0), int(ACTION_SCENE));
    QCOMPARE(rig.events().enablingSource, 2);
    QCOMPARE(typeChanges.size(), 0);
}

void tst_action_delegate::enablingOnASecondSource_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    // Sources 24 and 25 appear as RC 1 and RC 2 in the message, source 0 as input 1.
    QTest::newRow("button 2 holds it") << INPUTS_PAGE << INPUT3_ON << 25 << "Enabling input already defined: RC 2";
    QTest::newRow("input 1 holds it") << RC_PAGE << pressed(4) << 0 << "Enabling input already defined: 1";
    QTest::newRow("button 1 holds it") << RC_PAGE << pressed(4) << 24 << "Enabling input already defined: RC 1";
}

void tst_action_delegate::enablingOnASecondSource()
{
    QFETCH(int, page);
    QFETCH(int, id);
    QFETCH(int, source);
    QFETCH(QString, text);
    actionTableRig rig(page);
    rig.events().enablingSource = source;
    rig.add(id, ACTION_PROGRAM, 5, SUB_ON);
    rig.show(id);
    // Another source holds the role, so the choice is refused; afterwards the action reads as a
    // Scene with its number 5 and the role is unchanged.
    rig.choose(0, 0, ACTION_ENABLING);
    QCOMPARE(rig.dialogs.texts(), QStringList{text});
    QCOMPARE(rig.events().actionType(id, 0), int(ACTION_SCENE));
    QCOMPARE(rig.events().number(id, 0), 5);
    QCOMPARE(rig.events().enablingSource, source);
}

void tst_action_delegate::enablingReleasedWithItsLastAction()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_ENABLING, 0, SUB_ON);
    rig.add(INPUT3_OFF, ACTION_ENABLING, 0, SUB_OFF);
    rig.events().enablingSource = 2;
    rig.show(INPUT3_ON);
    // Input 3 On loses its Enabling action, but Off still has one.
    rig.choose(0, 0, ACTION_SCENE);
    QCOMPARE(rig.events().enablingSource, 2);  // input 3 Off still enables
    rig.show(INPUT3_OFF);
    // Off's last Enabling action goes, so the role is released to -1.
    rig.choose(0, 0, ACTION_MASK);
    QCOMPARE(rig.events().enablingSource, -1);
    // Only the holder of the role releases it.
    rig.events().enablingSource = 30;
    // The new Enabling action lands in Off's row 1, after the mask; refresh puts it into the table
    // before it is chosen.
    rig.add(INPUT3_OFF, ACTION_ENABLING, 0, SUB_OFF);
    rig.table.refresh();
    rig.choose(1, 0, ACTION_SCENE);
    QCOMPARE(rig.events().enablingSource, 30);
}

void tst_action_delegate::delayOfASequenceAsksForRepair_data()
{
    // How the action reaches delay 3 (of sequence 2): a new number, a new
    // type, or "Start" chosen.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    // number: delay 9 gets shown 4, stored 3. type: scene 3 becomes a delay of 3. start: delay 3
    // Off turns to Start. panel 3: 0x0305 becomes delay 3, as a panel turns into its panel byte.
    QTest::newRow("number") << int(ACTION_DELAY) << 9 << int(SUB_ON) << 1 << 4;
    QTest::newRow("type") << int(ACTION_SCENE) << 3 << int(SUB_ON) << 0 << int(ACTION_DELAY);
    QTest::newRow("start") << int(ACTION_DELAY) << 3 << int(SUB_OFF) << 2 << int(SUB_ON);
    QTest::newRow("panel 3") << int(ACTION_MSG_FOR_PANEL) << 0x0305 << int(SUB_ON) << 0 << int(ACTION_DELAY);
}

void tst_action_delegate::delayOfASequenceAsksForRepair()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, sub);
    QFETCH(int, column);
    QFETCH(int, value);
    // Each answer gets a fresh rig, so Cancel's outcome cannot leak into Repair's.
    for (int answer : {CANCEL, REPAIR}) {
        actionTableRig rig(INPUTS_PAGE);
        rig.ownDelay(3, 2);
        rig.add(INPUT3_ON, type, number, sub);
        // Delays 0 and 1 count as started elsewhere; a start action adds its own number, as
        // delayStarts would.
        rig.controller().startedDelays = {0, 1};
        if (eventBookkeeping::isDelayStart(*rig.events().action(INPUT3_ON, 0)))
            rig.controller().startedDelays.append(uint16_t(number));
        rig.show(INPUT3_ON);
        const QList<int> startedBefore = sorted(rig.controller().startedDelays);

        rig.dialogs.answer(answer);
        if (column == 1)
            rig.setNumber(0, value);
        else
            rig.choose(0, column, value);
        // Delay 3 of sequence 2 is reported one-based, as #4 and #3.
        QCOMPARE(rig.dialogs.titles(), QStringList{"Delay already in use!"});
        QCOMPARE(rig.dialogs.texts(), QStringList{"Delay #4 is blocked by sequence #3!"});
        QCOMPARE(rig.dialogs.entries[0].buttons, (QStringList{"Repair", "Cancel"}));
        if (answer == CANCEL) {
            QCOMPARE(rig.events().actionType(INPUT3_ON, 0), type);
            QCOMPARE(rig.events().number(INPUT3_ON, 0), number);
            QCOMPARE(rig.events().subAction(INPUT3_ON, 0), sub);
            QCOMPARE(sorted(rig.controller().startedDelays), startedBefore);
        } else {
            // Repair moves the action to number 2, shown as 3, with Start: the started list gains
            // 2 and drops any number the action started before, 9 in the number row.
            QCOMPARE(rig.events().actionType(INPUT3_ON, 0), int(ACTION_DELAY));
            QCOMPARE(rig.events().number(INPUT3_ON, 0), 2);
            QCOMPARE(rig.events().subAction(INPUT3_ON, 0), int(SUB_ON));
            QCOMPARE(rig.table.item(0, 1)->text(), QStringLiteral("3"));
            QCOMPARE(sorted(rig.controller().startedDelays), (QList<int>{0, 1, 2}));
        }
    }
}

void tst_action_delegate::noDelayLeftForRepair()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.ownDelay(3, 2);
    rig.add(INPUT3_ON, ACTION_DELAY, 9, SUB_ON);
    // Delays 0 to 511 are all started, leaving no number to repair to.
    for (int d = 0; d < 512; ++d)
        rig.controller().startedDelays.append(uint16_t(d));
    rig.show(INPUT3_ON);
    QSignalSpy refreshes(&rig.delegate(), &aevents_tableview_delegate::forceRefresh);
    rig.setNumber(0, 4);
    // Instead of the Repair box a critical failure is shown, and nothing is stored or refreshed.
    QCOMPARE(rig.dialogs.titles(), QStringList{"Action failed!"});
    QCOMPARE(rig.dialogs.texts(), QStringList{"To many delays defined!"});
    QCOMPARE(rig.dialogs.entries[0].icon, QMessageBox::Critical);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 9);
    QCOMPARE(refreshes.size(), 0);
}

void tst_action_delegate::allDelaysWhileSequencesOwnSome()
{
    actionTableRig rig(INPUTS_PAGE);
    // Delay 300 belongs to sequence 0, so turning an all-numbers scene into a delay is refused.
    rig.ownDelay(300, 0);
    rig.add(INPUT3_ON, ACTION_SCENE, ACTION_NUMBER_ALL, SUB_ON);
    rig.show(INPUT3_ON);
    rig.choose(0, 0, ACTION_DELAY);
    QCOMPARE(rig.dialogs.texts(), QStringList{"Some delays are blocked by sequences!"});
    QCOMPARE(rig.dialogs.entries[0].icon, QMessageBox::Critical);
    QCOMPARE(rig.events().actionType(INPUT3_ON, 0), int(ACTION_SCENE));
    // With no delay in a sequence the type is taken, and the rule check
    // turns "Start all" off.
    rig.ownDelay(300, 0xFFF);
    rig.choose(0, 0, ACTION_DELAY);
    QCOMPARE(rig.events().actionType(INPUT3_ON, 0), int(ACTION_DELAY));
    QCOMPARE(rig.events().subAction(INPUT3_ON, 0), int(SUB_OFF));
    QVERIFY(rig.controller().startedDelays.isEmpty());
}

void tst_action_delegate::startedDelaysFollowTheNumber()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_DELAY, 7, SUB_ON);
    rig.add(INPUT5_ON, ACTION_DELAY, 7, SUB_ON);
    // Both actions start delay 7, hence 7 twice; 2 stands for a start elsewhere.
    rig.controller().startedDelays = {7, 2, 7};
    rig.show(INPUT3_ON);
    // Shown 7 stores 6: one 7 of the list is replaced by 6, the other stays for input 5's action.
    rig.setNumber(0, 7);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 6);
    QCOMPARE(sorted(rig.controller().startedDelays), (QList<int>{2, 6, 7}));
    // Off stops it, Start again starts it.
    rig.choose(0, 2, SUB_OFF);
    QCOMPARE(sorted(rig.controller().startedDelays), (QList<int>{2, 7}));
    rig.choose(0, 2, SUB_ON);
    QCOMPARE(sorted(rig.controller().startedDelays), (QList<int>{2, 6, 7}));
    // Another type stops it too.
    rig.choose(0, 0, ACTION_PROGRAM);
    QCOMPARE(sorted(rig.controller().startedDelays), (QList<int>{2, 7}));
    // One delay-events refresh per stored edit: the number, Off, Start and the type change.
    QCOMPARE(rig.window().delayEventsRefreshes, 4);
}

void tst_action_delegate::allOnADelayStart()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_DELAY, 7, SUB_ON);
    rig.controller().startedDelays = {7};
    rig.show(INPUT3_ON);
    // Shown 0 is All: the start is turned Off and delay 7 leaves the started list, without a box.
    rig.setNumber(0, 0);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), int(ACTION_NUMBER_ALL));
    QCOMPARE(rig.events().subAction(INPUT3_ON, 0), int(SUB_OFF));
    QVERIFY(rig.controller().startedDelays.isEmpty());
    QVERIFY(rig.dialogs.entries.isEmpty());
}

void tst_action_delegate::allRefusedForAnUnlistedSequenceDelay()
{
    // The start's delay was taken into sequence 5 while its editor was open,
    // and the lists do not know it: "All" would lose the chain's link.
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_DELAY, 7, SUB_ON);
    rig.show(INPUT3_ON);
    // The editor is opened before delay 7 is given to sequence 5, so the check at store time sees
    // the owner as it is then.
    std::unique_ptr<QWidget> editor = rig.open(0, 1);
    rig.ownDelay(7, 5);
    qobject_cast<QSpinBox*>(editor.get())->setValue(0);
    rig.store(editor.get(), 0, 1);
    QCOMPARE(rig.dialogs.titles(), QStringList{"Delay already in use!"});
    QCOMPARE(rig.dialogs.texts(), QStringList{"Delay #8 is blocked by sequence #6!"});
    QCOMPARE(rig.dialogs.entries[0].icon, QMessageBox::Warning);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 7);
    // A delay of no sequence may become "All".
    rig.ownDelay(7, 0xFFF);
    rig.setNumber(0, 0);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), int(ACTION_NUMBER_ALL));
}

void tst_action_delegate::selfProgrammingTakesInput24()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.allowSelfProgramming(true);
    rig.add(INPUT24_ON, ACTION_SCENE, 3, SUB_ON);
    rig.add(INPUT24_ON, ACTION_DELAY, 40, SUB_ON);
    rig.add(INPUT24_ON, ACTION_ENABLING, 0, SUB_ON);
    rig.add(INPUT24_OFF, ACTION_MASK, 2, SUB_OFF);
    rig.controller().startedDelays = {40};
    rig.events().enablingSource = 23;
    rig.show(INPUT24_ON);

    // Choosing Self programming on input 24 On removes its other actions and puts a Self
    // programming Off action first on Off, ahead of the mask.
    rig.choose(0, 0, ACTION_SELF_PROGRAMMING);
    QCOMPARE(rig.events().actionCount(INPUT24_ON), 1);
    QCOMPARE(rig.events().actionType(INPUT24_ON, 0), int(ACTION_SELF_PROGRAMMING));
    QCOMPARE(rig.events().subAction(INPUT24_ON, 0), int(SUB_ON));
    QCOMPARE(rig.events().number(INPUT24_ON, 0), 0);
    QCOMPARE(rig.events().actionCount(INPUT24_OFF), 2);
    QCOMPARE(rig.events().actionType(INPUT24_OFF, 0), int(ACTION_SELF_PROGRAMMING));
    QCOMPARE(rig.events().subAction(INPUT24_OFF, 0), int(SUB_OFF));
    // The removed actions take their started delay and the enabling role along.
    QVERIFY(rig.controller().startedDelays.isEmpty());
    QCOMPARE(rig.events().enablingSource, -1);
    QCOMPARE(rig.table.rowCount(), 1);

    // Choosing it again adds no second pair.
    rig.choose(0, 0, ACTION_SELF_PROGRAMMING);
    QCOMPARE(rig.events().actionCount(INPUT24_ON), 1);
    QCOMPARE(rig.events().actionCount(INPUT24_OFF), 2);
}

void tst_action_delegate::input24LockIsTestedFirst()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.allowSelfProgramming(true);
    rig.ownDelay(3, 2);
    rig.add(INPUT24_ON, ACTION_ENABLING, 0, SUB_ON);
    rig.add(INPUT24_ON, ACTION_SCENE, 3, SUB_ON);
    rig.add(INPUT24_ON, ACTION_SELF_PROGRAMMING, 0, SUB_ON);
    rig.events().enablingSource = 23;
    rig.show(INPUT24_ON);
    // Rows as {type, number, sub}: Enabling 2, Scene 0 with number 3, Self programming 11, each
    // with sub 0.
    const QList<QList<int>> before = {{2, 0, 0}, {0, 3, 0}, {11, 0, 0}};
    const auto state = [&rig] {
        QList<QList<int>> out;
        for (int k = 0; k < rig.events().actionCount(INPUT24_ON); ++k)
            out << QList<int>{rig.events().actionType(INPUT24_ON, k), rig.events().number(INPUT24_ON, k),
                              rig.events().subAction(INPUT24_ON, k)};
        return out;
    };

    // Leaving Enabling would release the role; becoming a start of delay 3
    // would ask for a repair: neither happens, and no question is asked.
    rig.choose(0, 0, ACTION_SCENE);
    rig.choose(1, 0, ACTION_DELAY);
    // The Self programming row itself cannot become a mask either.
    rig.choose(2, 0, ACTION_MASK);
    QCOMPARE(state(), before);
    QCOMPARE(rig.events().enablingSource, 23);
    QVERIFY(rig.dialogs.entries.isEmpty());
    QVERIFY(rig.controller().startedDelays.isEmpty());
}

void tst_action_delegate::msgForPanelNumbers()
{
    actionTableRig rig(INPUTS_PAGE);
    rig.add(INPUT3_ON, ACTION_SCENE, 20, SUB_ON);
    rig.show(INPUT3_ON);
    rig.choose(0, 0, ACTION_MSG_FOR_PANEL);
    // Msg for panel starts at 0x100: panel byte 1, message byte 0.
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 0x100);
    rig.setNumber(0, 3);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 0x300);
    rig.edit<QSpinBox>(0, 2, [](QSpinBox* spin) {
        QCOMPARE(spin->text(), QStringLiteral("Msg 0"));
        spin->setValue(7);
    });
    // The message is the low byte, so 7 joins panel 3 as 0x307.
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 0x307);
    QCOMPARE(rig.table.item(0, 2)->text(), QStringLiteral("Msg 7"));
    rig.setNumber(0, 0);
    // Shown 0 sets the panel byte to 0x0F, keeping message 7; the cell shows All.
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 0xF07);
    QCOMPARE(rig.table.item(0, 1)->text(), QStringLiteral("All"));
    // Panel 3 is set again (0x307) so that the scene takes 3, shown as 4.
    rig.setNumber(0, 3);
    // Back to a scene: the panel becomes the scene number.
    rig.choose(0, 0, ACTION_SCENE);
    QCOMPARE(rig.events().number(INPUT3_ON, 0), 3);
    QCOMPARE(rig.table.item(0, 1)->text(), QStringLiteral("4"));
}

void tst_action_delegate::sequencePageEditsTheShownAction()
{
    actionTableRig rig(SEQUENCE_PAGE);
    rig.ownDelay(10, 3);
    rig.ownDelay(11, 3);
    // Sequence 3's delays are listed as 10 and 11, and both count as started.
    rig.controller().sequenceDelays[3] = {10, 11};
    rig.controller().startedDelays = {10, 11};
    const int endOf10 = EVENT_DELAY_END + 10;
    rig.add(endOf10, ACTION_DELAY, 11, SUB_ON);
    rig.add(endOf10, ACTION_SCENE, 1, SUB_ON);
    rig.show(endOf10);
    // Row 0 on this page is the Scene action at index 1: shown 50 stores 49 there, and the delay
    // link at index 0 keeps 11.
    rig.setNumber(0, 50);
    QCOMPARE(rig.events().number(endOf10, 0), 11);
    QCOMPARE(rig.events().number(endOf10, 1), 49);
    QCOMPARE(rig.table.item(0, 1)->text(), QStringLiteral("50"));
}

void tst_action_delegate::editorClosedWhileABoxIsOpen_data()
{
    // An edit that shows a box: what its cell and the action then hold.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QList<int>>("action");
    // Action as {type, number, sub}. Enabling is refused because source 10 holds the role; the
    // delay rows reach delay 3 of sequence 2 and are repaired to delay 0 with Start.
    QTest::newRow("enabling refused") << 0 << int(ACTION_ENABLING) << "Scene" << QList<int>{0, 3, 0};
    QTest::newRow("repaired by type") << 0 << int(ACTION_DELAY) << "Delay" << QList<int>{5, 0, 0};
    QTest::newRow("repaired by number") << 1 << 4 << "1" << QList<int>{5, 0, 0};
    QTest::newRow("repaired by start") << 2 << int(SUB_ON) << "Start" << QList<int>{5, 0, 0};
}

void tst_action_delegate::editorClosedWhileABoxIsOpen()
{
    QFETCH(int, column);
    QFETCH(int, value);
    QFETCH(QString, cell);
    QFETCH(QList<int>, action);
    actionTableRig rig(INPUTS_PAGE);
    rig.ownDelay(3, 2);
    rig.events().enablingSource = 10;
    // Column 0 starts from a Scene, the others from a Delay; column 2 starts Off so that choosing
    // Start is a change.
    rig.add(INPUT3_ON, column == 0 ? ACTION_SCENE : ACTION_DELAY, 3, column == 2 ? SUB_OFF : SUB_ON);
    // Column 1 starts at delay 9, so that shown 4 moves it onto the owned delay 3.
    if (column == 1)
        rig.events().setNumber(INPUT3_ON, 0, 9);
    rig.show(INPUT3_ON);
    // Released from the unique_ptr because the seam deletes the editor during the box; an owning
    // pointer would delete it a second time.
    QWidget* editor = rig.open(0, column).release();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findData(value));
    else
        qobject_cast<QSpinBox*>(editor)->setValue(value);
    closingSeam seam(editor, REPAIR);
    rig.store(editor, 0, column);
    // The editor is gone, exactly one box was shown, and the cell still shows the outcome.
    QVERIFY(!seam.editor);
    QCOMPARE(seam.texts.size(), 1);
    QCOMPARE(rig.table.item(0, column)->text(), cell);
    QCOMPARE((QList<int>{rig.events().actionType(INPUT3_ON, 0), rig.events().number(INPUT3_ON, 0),
                         rig.events().subAction(INPUT3_ON, 0)}),
             action);
}

void tst_action_delegate::startedDelaysStayTheStartsAfterRandomEdits()
{
    actionTableRig rig(INPUTS_PAGE);
    // A second table on the sequence page shares the rig's tab, so edits can alternate between two
    // views of one controller.
    aevents_tableview_widget sequenceTable(SEQUENCE_PAGE, &rig.tab);
    kv310_controller_class& c = rig.controller();
    rig.allowSelfProgramming(true);
    // Sequence 1 runs delays 0, 1, 2; a few other actions start delays too.
    for (int d : {0, 1, 2})
        rig.ownDelay(d, 1);
    rig.add(EVENT_SEQUENCE_START + 1, ACTION_DELAY, 0, SUB_ON);
    rig.add(EVENT_DELAY_END + 0, ACTION_DELAY, 1, SUB_ON);
    rig.add(EVENT_DELAY_END + 1, ACTION_DELAY, 2, SUB_ON);
    rig.add(EVENT_DELAY_END + 1, ACTION_SCENE, 5, SUB_ON);
    const QList<int> inputEvents = {INPUT3_ON, INPUT3_OFF, INPUT5_ON, INPUT24_ON, INPUT24_OFF};
    for (int id : inputEvents) {
        rig.add(id, ACTION_DELAY, 5, SUB_ON);
        rig.add(id, ACTION_SCENE, 1, SUB_OFF);
        rig.add(id, ACTION_DELAY, 6, SUB_OFF);
    }
    // After packing succeeds and the sequences are rebuilt, the started list must equal the starts
    // and sequence 1 must list delays 0, 1 and 2.
    QCOMPARE(c.events.packEvents(c.configImage), 0);
    c.rebuildSequences();
    QCOMPARE(sorted(c.startedDelays), delayStarts(c.events));
    QCOMPARE(c.sequenceDelays[1], (QList<uint16_t>{0, 1, 2}));

    // A fixed seed makes the 600 steps the same on every run.
    QRandomGenerator random(20240611);
    for (int step = 0; step < 600; ++step) {
        // About one step in four edits a delay-end event on the sequence table.
        const bool onSequence = random.bounded(4) == 0;
        rig.current = onSequence ? &sequenceTable : &rig.table;
        const int id = onSequence ? EVENT_DELAY_END + int(random.bounded(2)) : inputEvents[random.bounded(int(inputEvents.size()))];
        rig.show(id);
        // An empty event first gets a delay start, whose delay is appended so the started list
        // stays equal to the starts; if the view still shows no row, the step is skipped.
        if (rig.current->rowCount() == 0) {
            const int d = int(random.bounded(8));
            rig.add(id, ACTION_DELAY, d, SUB_ON);
            c.startedDelays.append(uint16_t(d));
            rig.show(id);
            if (rig.current->rowCount() == 0)
                continue;
        }
        const int row = int(random.bounded(rig.current->rowCount()));
        const int column = int(random.bounded(3));
        std::unique_ptr<QWidget> editor = rig.open(row, column);
        // Cells without an editor are skipped.
        if (!editor)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(editor.get())) {
            if (combo->count() > 0)
                combo->setCurrentIndex(int(random.bounded(combo->count())));
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor.get())) {
            // Mostly low numbers, so that delays of the sequence come up.
            const int top = qMin(spin->maximum() - spin->minimum(), 12);
            // One value in four is 0, which the number columns show as All; the rest lie in the
            // lowest 13 values of the range, e.g. 0 to 12 for a range of 0 to 511.
            spin->setValue(random.bounded(4) == 0 ? 0 : spin->minimum() + int(random.bounded(top + 1)));
        }
        // Each box is answered Repair or Cancel at random, and the recorded boxes are cleared
        // after storing.
        rig.dialogs.answer(random.bounded(2) == 0 ? REPAIR : CANCEL);
        rig.store(editor.get(), row, column);
        rig.dialogs.clear();
        // A failed check inside the rig's store ends only that helper, so the loop stops here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sorted(c.startedDelays), delayStarts(c.events));
        // The enabling role is held exactly while its source has Enabling actions.
        const eventBookkeeping book(c);
        // The holder must still have an Enabling action, and among sources 0 to 23 no other may
        // have one.
        if (c.events.enablingSource >= 0)
            QVERIFY(book.sourceHasEnabling(c.events.enablingSource));
        for (int source = 0; source < 24; ++source)
            if (source != c.events.enablingSource)
                QVERIFY(!book.sourceHasEnabling(source));
    }
}

// Creates the application object the widgets need and runs each private slot as a test function.
QTEST_MAIN(tst_action_delegate)
#include "tst_action_delegate.moc"
