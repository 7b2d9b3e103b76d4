// Only the user's own input changes the show. Every box that finishing the
// window's open edits reaches (the descriptions, the spin boxes that store
// on Enter or hold typed digits, the program's chain number, the DMX input
// limit) is changed by its page alone, the user never working in it: another
// record shown, a range that clamps it (a program chained to "Nothing"), the
// chained delay's fallback to "Nothing", the window rebuilt in another
// language. Then each road that finishes the open edits is taken in turn
// (a save, the send, a read the controller fails and one of a missing file,
// the clear and the time rescale cancelled, a change of language, closing):
// none stores
// anything, the show's fingerprint stays, closing asks nothing. So with a
// cell editor the user opened and left as it showed the cell, also where
// it cannot show the cell exactly.
//
// And on every page, an edit the user made on one record, another record
// shown after it: whatever road comes, the edit is in the record it was
// made on, and no other record changed.

#include "app/clear_conf_dialog.h"
#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "app/startup.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_source_page.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/config_image.h"
#include "model/events.h"
#include "model/kv310_controller.h"
#include "model/time_codes.h"
#include "settings/asettings_descs_widget.h"
#include "settings/asettings_dmx_in_widget.h"
#include "settings/asettings_dmx_set_widget.h"
#include "settings/asettings_dmx_widget.h"
#include "settings/asettings_ired_tab.h"
#include "transport/protocol.h"
#include "widgets/cell_editor_delegate.h"
#include "widgets/open_edits.h"
#include "editor_boxes.h"
#include "editor_cells.h"
#include "finishing_roads.h"
#include "program_rig.h"
#include "support/typing.h"
#include "two_languages.h"
#include "visit_rig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using K = kv310_controller_class;
using editorBoxes::boxRig;

using finishingRoads::road;
using finishingRoads::roads;

enum class change { anotherRecord, rangeChange, delayFallback, languageRebuild };

// Records of a box's page: what the show holds of each.
using records = QList<QByteArray>;

// A box, its page given records that differ, and how the page shows one.
struct boxCase {
    const char* name;
    // Gives the records something of their own, before the show counts
    // as saved.
    std::function<void(boxRig&)> prepare;
    // Shows the page on record 0 (A) or 1 (B); the box. A page of one
    // record shows it again (its reload) for B.
    std::function<QWidget*(boxRig&, int record)> show;
    std::function<records(const K&)> stored;
    // The user's own edit of record A (`editedRecord` of the records), left
    // unfinished; null for a box whose page shows one record.
    std::function<void(boxRig&, QWidget*)> edit = nullptr;
    int editedRecord = 0;
    // What the page does to the box besides another record: a range that
    // clamps it, the fallback of a check. Record A is shown before.
    std::function<void(boxRig&)> rangeChange = nullptr;
    std::function<void(boxRig&)> fallback = nullptr;
};

QByteArray bytes(const QString& s)
{
    return s.toUtf8();
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

QByteArray word(const K& c, uint32_t offset)
{
    return number(img::getU16(c.configImage, offset));
}

void typeInto(boxRig&, QWidget* box, const char* typed)
{
    editorBoxes::typeUnfinished(box, typed);
}

QWidget* recordPage(boxRig& r, int tab, arecord_settings_widget* page, int record)
{
    r.showTab(tab);
    clickRow(page->recordList, record);
    return page->descriptionEdit;
}

QWidget* programPage(boxRig& r, int program)
{
    r.showTab(2);
    clickRow(r.window()->programEditor->programList, program);
    visit::settle();
    return r.window()->programEditor->descriptionEdit;
}

aprogram_settings_widget* programs(boxRig& r)
{
    return r.window()->programEditor;
}

QWidget* sequencePage(boxRig& r, int sequence)
{
    r.showTab(3);
    clickRow(r.window()->sequenceEditor->sequenceList, sequence);
    return r.window()->sequenceEditor->descriptionEdit;
}

// The rows of an event page that stand for records A and B (the first
// row of the internal events is Power On, which takes no description of
// a number of its own).
int eventRow(int subTab, int record)
{
    return subTab == 3 ? record + 1 : record;
}

QWidget* eventPage(boxRig& r, int subTab, int record)
{
    r.showTab(0, r.window()->tabWidget_events, subTab);
    aevents_source_page* page = eventPageOf(r.window(), subTab);
    clickRow(page->eventList, eventRow(subTab, record));
    return page->descriptionEdit;
}

// The events of records A and B of each event page, as prepared.
int eventIds[7][2];

boxCase eventCase(const char* name, int subTab)
{
    return {name,
            [subTab](boxRig& r) {
                for (int record = 0; record < 2; ++record) {
                    eventPage(r, subTab, record);
                    const int id = eventPageOf(r.window(), subTab)->currentEvent;
                    eventIds[subTab][record] = id;
                    r.controller().eventDescriptions[size_t(id)] = QStringLiteral("Event %1").arg(record + 1);
                }
                r.window()->refresh();
            },
            [subTab](boxRig& r, int record) { return eventPage(r, subTab, record); },
            [subTab](const K& c) {
                return records{bytes(c.eventDescriptions[size_t(eventIds[subTab][0])]),
                               bytes(c.eventDescriptions[size_t(eventIds[subTab][1])])};
            },
            [](boxRig& r, QWidget* box) { typeInto(r, box, "Door"); }};
}

QWidget* remoteButton(boxRig& r, int record)
{
    gui_class* w = r.window();
    r.showTab(7, w->tabWidget_settings, 3);
    clickRow(w->tab_settings_ired->buttonView, record);
    return w->tab_settings_ired->descriptionEdit;
}

QWidget* activeScenesBox(boxRig& r, int record, QSpinBox* as_conf_widget::*box)
{
    gui_class* w = r.window();
    r.showTab(6, w->tabWidget_actives, 0);
    if (record == 1)
        w->activeScenes->refresh();
    return w->activeScenes->*box;
}

void prepareActiveScenes(boxRig& r)
{
    as_conf_widget* page = r.window()->activeScenes;
    r.showTab(6, r.window()->tabWidget_actives, 0);
    page->setChecked(true);
    page->startSceneBox->setValue(1001);
    page->startEventBox->setValue(101);
    page->controlChannelBox->setValue(100);
}

QWidget* outputChannel(boxRig& r, int record, QSpinBox* asettings_dmx_set_widget::*box)
{
    gui_class* w = r.window();
    r.showTab(7, w->tabWidget_settings, 1);
    clickRow(w->dmxOutSettings->channelView, record);
    return w->dmxOutSettings->settingsPanel->*box;
}

// Output channels 1 and 2 switch at levels of their own.
void prepareOutputChannels(boxRig& r)
{
    uint8_t* image = r.controller().configImage;
    const uint8_t levels[2][2] = {{20, 150}, {30, 120}};
    for (int ch = 0; ch < 2; ++ch) {
        image[img::outputChannelsOf(ch)] = 0;
        image[img::outputChannelsOf(ch) + 1] = 255;
        image[img::outputChannelsOf(ch) + 2] = levels[ch][0];
        image[img::outputChannelsOf(ch) + 3] = levels[ch][1];
    }
    r.window()->refresh();
}

records outputLevels(const K& c, int offset)
{
    return {number(c.configImage[img::outputChannelsOf(0) + offset]),
            number(c.configImage[img::outputChannelsOf(1) + offset])};
}

// Program 1 chained to sequence 3, 2 to nothing, 3 to the On event of
// input 1 (a kind the page does not offer), 4 to delay 5.
constexpr uint16_t CHAINS[4] = {0x1202, 0xFFFF, 0x1340, 0x1004};
constexpr int NOTHING_PROGRAM = 1;
constexpr int INPUT_PROGRAM = 2;
constexpr int DELAY_PROGRAM = 3;

const boxCase boxCases[] = {
    {"scene description",
     [](boxRig& r) {
         r.controller().sceneDescriptions[0] = QStringLiteral("Front");
         r.controller().sceneDescriptions[1] = QStringLiteral("Back");
     },
     [](boxRig& r, int record) { return recordPage(r, 1, r.window()->sceneEditor, record); },
     [](const K& c) { return records{bytes(c.sceneDescriptions[0]), bytes(c.sceneDescriptions[1])}; },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "Finale"); }},
    {"mask description",
     [](boxRig& r) {
         r.controller().maskDescriptions[0] = QStringLiteral("Wash");
         r.controller().maskDescriptions[1] = QStringLiteral("Dim");
     },
     [](boxRig& r, int record) { return recordPage(r, 4, r.window()->maskEditor, record); },
     [](const K& c) { return records{bytes(c.maskDescriptions[0]), bytes(c.maskDescriptions[1])}; },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "Haze"); }},
    {"program description",
     [](boxRig& r) {
         r.controller().programDescriptions[0] = QStringLiteral("Opening");
         r.controller().programDescriptions[1] = QStringLiteral("Closing");
     },
     [](boxRig& r, int record) { return programPage(r, record); },
     [](const K& c) { return records{bytes(c.programDescriptions[0]), bytes(c.programDescriptions[1])}; }},
    {"sequence description",
     [](boxRig& r) {
         r.controller().eventDescriptions[EVENT_SEQUENCE_START] = QStringLiteral("Chase");
         r.controller().eventDescriptions[EVENT_SEQUENCE_START + 1] = QStringLiteral("Fade");
     },
     [](boxRig& r, int record) { return sequencePage(r, record); },
     [](const K& c) {
         return records{bytes(c.eventDescriptions[EVENT_SEQUENCE_START]),
                        bytes(c.eventDescriptions[EVENT_SEQUENCE_START + 1])};
     },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "Run"); }},
    eventCase("input event description", 0),
    eventCase("DMX input event description", 1),
    eventCase("clock event description", 2),
    eventCase("internal event description", 3),
    eventCase("delay end description", 4),
    eventCase("remote-control event description", 5),
    eventCase("DMX output event description", 6),
    {"remote-control button description",
     [](boxRig& r) {
         r.controller().rcuKeyDescriptions[0] = QStringLiteral("Play");
         r.controller().rcuKeyDescriptions[1] = QStringLiteral("Stop");
     },
     remoteButton,
     [](const K& c) { return records{bytes(c.rcuKeyDescriptions[0]), bytes(c.rcuKeyDescriptions[1])}; },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "Pause"); }},
    {"program chain number",
     [](boxRig& r) {
         for (int p = 0; p < 4; ++p)
             img::putU16(r.controller().configImage, img::programChainEventOf(p), CHAINS[p]);
     },
     [](boxRig& r, int record) -> QWidget* {
         programPage(r, record == 0 ? 0 : INPUT_PROGRAM);
         return programs(r)->chainNumberBox;
     },
     [](const K& c) {
         records out;
         for (int p = 0; p < 4; ++p)
             out << word(c, img::programChainEventOf(p));
         return out;
     },
     // The user picks "Delay" for the program chained to nothing.
     [](boxRig& r, QWidget*) {
         programPage(r, NOTHING_PROGRAM);
         QComboBox* kind = programs(r)->chainTypeBox;
         kind->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(kind, Qt::Key_Down);
         QTest::keyClick(kind, Qt::Key_Down);
     },
     NOTHING_PROGRAM,
     [](boxRig& r) { programPage(r, NOTHING_PROGRAM); },
     // Every delay is a sequence's: the one chained falls back to "Nothing".
     [](boxRig& r) {
         uint8_t* image = r.controller().configImage;
         for (int d = 0; d < img::DELAYS; ++d)
             img::putU32(image, img::delaysOf(d), delayWord::make(50, 0));
         programPage(r, DELAY_PROGRAM);
     }},
    {"program step count",
     [](boxRig& r) {
         programTable& p = r.controller().programs;
         for (int program = 0; program < 2; ++program) {
             p.setStepCount(program, program + 2);
             for (int s = 0; s < program + 2; ++s)
                 p.setScene(program, s, s);
         }
     },
     [](boxRig& r, int record) -> QWidget* {
         programPage(r, record);
         return programs(r)->stepCountBox;
     },
     [](const K& c) { return records{number(c.programs.stepCount(0)), number(c.programs.stepCount(1))}; },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "7"); }},
    {"program recurrences",
     [](boxRig& r) {
         programTable& p = r.controller().programs;
         for (int program = 0; program < 2; ++program) {
             p.setStepCount(program, 1);
             p.setRecurrences(program, 4 + program);
         }
     },
     [](boxRig& r, int record) -> QWidget* {
         programPage(r, record);
         return programs(r)->recurrencesBox;
     },
     [](const K& c) { return records{number(c.programs.recurrences(0)), number(c.programs.recurrences(1))}; }},
    {"sequence step count",
     [](boxRig& r) {
         aseq_settings_widget* page = r.window()->sequenceEditor;
         for (int sequence = 0; sequence < 2; ++sequence) {
             sequencePage(r, sequence);
             page->stepCountBox->setValue(2 - sequence);
         }
     },
     [](boxRig& r, int record) -> QWidget* {
         sequencePage(r, record);
         return r.window()->sequenceEditor->stepCountBox;
     },
     [](const K& c) {
         return records{number(int(c.sequenceDelays[0].size())), number(int(c.sequenceDelays[1].size()))};
     }},
    {"sun delay",
     [](boxRig& r) {
         uint8_t* image = r.controller().configImage;
         image[img::sunriseDelay] = 2;
         image[img::sunsetDelay] = uint8_t(-3);
     },
     [](boxRig& r, int record) -> QWidget* {
         r.showTab(0, r.window()->tabWidget_events, 2);
         clickRow(r.window()->clockEvents->eventList, record);
         return r.window()->clockEvents->sunDelayBox;
     },
     [](const K& c) {
         return records{number(int8_t(c.configImage[img::sunriseDelay])), number(int8_t(c.configImage[img::sunsetDelay]))};
     }},
    {"active scenes' start scene", prepareActiveScenes,
     [](boxRig& r, int record) { return activeScenesBox(r, record, &as_conf_widget::startSceneBox); },
     [](const K& c) { return records{word(c, img::asStartScene)}; }},
    {"active scenes' start event", prepareActiveScenes,
     [](boxRig& r, int record) { return activeScenesBox(r, record, &as_conf_widget::startEventBox); },
     [](const K& c) { return records{word(c, img::asStartEvent)}; }},
    {"active scenes' control channel", prepareActiveScenes,
     [](boxRig& r, int record) { return activeScenesBox(r, record, &as_conf_widget::controlChannelBox); },
     [](const K& c) { return records{word(c, img::asControlChannel)}; }},
    {"DMX input limit",
     [](boxRig& r) { img::putU16(r.controller().configImage, img::inputChannelLimit, 100); },
     [](boxRig& r, int record) -> QWidget* {
         gui_class* w = r.window();
         r.showTab(7, w->tabWidget_settings, 2);
         if (record == 1)
             w->dmxInSettings->refresh();
         return w->dmxInSettings->inputLimitBox;
     },
     [](const K& c) { return records{word(c, img::inputChannelLimit)}; }},
    {"hysteresis level up", prepareOutputChannels,
     [](boxRig& r, int record) { return outputChannel(r, record, &asettings_dmx_set_widget::spinBoxHUp); },
     [](const K& c) { return outputLevels(c, 3); },
     [](boxRig& r, QWidget* box) { typeInto(r, box, "140"); }},
    {"hysteresis level down", prepareOutputChannels,
     [](boxRig& r, int record) { return outputChannel(r, record, &asettings_dmx_set_widget::spinBoxHDown); },
     [](const K& c) { return outputLevels(c, 2); }},
    {"mark between frames", [](boxRig&) {},
     [](boxRig& r, int record) -> QWidget* {
         gui_class* w = r.window();
         r.showTab(7, w->tabWidget_settings, 1);
         if (record == 1)
             w->dmxOutSettings->refresh();
         return w->dmxOutSettings->settingsPanel->sbMbft;
     },
     [](const K& c) { return records{word(c, img::mbftCode)}; }},
};

// The cell editors: those of every table (as the tests of open editors
// walk them), and cells whose editor cannot show what the cell holds: a
// program step's event that is no internal event (the editor shows "not
// set"), a description longer than a line holds.
struct cellCase {
    const char* name;
    editorCells::tableCell cell;
    std::function<void(editorCells::cellRig&)> give = nullptr;
    std::function<QByteArray(const K&)> probe = nullptr;
};

QString tooLongForALine()
{
    QString text;
    while (text.size() < 40003)
        text += QStringLiteral("Stage left, wash and spot; ");
    text.truncate(40002);
    return text + QLatin1Char('.');
}

QList<cellCase> cellCases()
{
    QList<cellCase> out;
    for (const editorCells::tableCell& cell : editorCells::cells)
        out.append({cell.name, cell});
    out.append({"program steps, event of an input", {"", editorCells::PROGRAM_STEPS, 0, 5},
                [](editorCells::cellRig& r) { r.controller().programs.setStepEvent(0, 0, EVENT_INPUT); },
                [](const K& c) { return number(c.programs.stepEvent(0, 0)); }});
    out.append({"descriptions, scene of 40003 characters",
                {"", editorCells::DESCRIPTIONS, 0, 1, editorCells::SCENES},
                [](editorCells::cellRig& r) { r.controller().sceneDescriptions[0] = tooLongForALine(); },
                [](const K& c) { return bytes(c.sceneDescriptions[0]); }});
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(change)
Q_DECLARE_METATYPE(road)

class tst_untouched_boxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pageChangesStoreNothing_data();
    void pageChangesStoreNothing();
    void openedEditorsStoreNothing_data();
    void openedEditorsStoreNothing();
    void editLandsOnItsRecord_data();
    void editLandsOnItsRecord();
    void undoStaysWithItsRecord_data();
    void undoStaysWithItsRecord();

private:
    gui_class* window() const { return session->rig->window.get(); }
    K& controller() const { return *session->rig->controller; }
    void takeRoad(road way);

    finishingRoads::roadWindow opened;
    std::unique_ptr<programSession>& session = opened.session;
    std::unique_ptr<editorBoxes::boxRig>& boxesOn = opened.boxes;
    std::unique_ptr<editorCells::cellRig>& cellsOn = opened.cells;
    QTranslator*& installed = opened.installed;
};

void tst_untouched_boxes::init()
{
    QVERIFY(opened.open());
}

void tst_untouched_boxes::cleanup()
{
    opened.close();
}

void tst_untouched_boxes::takeRoad(road way)
{
    finishingRoads::take(*session, installed, way);
}

void tst_untouched_boxes::pageChangesStoreNothing_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<change>("what");
    for (int i = 0; i < int(std::size(boxCases)); ++i) {
        const boxCase& b = boxCases[i];
        QTest::addRow("%s, another record", b.name) << i << change::anotherRecord;
        if (b.rangeChange)
            QTest::addRow("%s, a range that clamps", b.name) << i << change::rangeChange;
        if (b.fallback)
            QTest::addRow("%s, the delay check's fallback", b.name) << i << change::delayFallback;
        QTest::addRow("%s, the window rebuilt", b.name) << i << change::languageRebuild;
    }
}

void tst_untouched_boxes::pageChangesStoreNothing()
{
    QFETCH(int, caseIndex);
    QFETCH(change, what);
    const boxCase& b = boxCases[caseIndex];
    K& c = controller();
    dialogRecorder& rec = session->rec;

    b.prepare(*boxesOn);
    // Both records seen once: what showing them repairs is done.
    b.show(*boxesOn, 1);
    b.show(*boxesOn, 0);
    visit::settle();
    c.takeFingerprint();
    records before = b.stored(c);

    for (const auto& r : roads) {
        b.show(*boxesOn, 0);
        switch (what) {
        case change::anotherRecord:
            break;
        case change::rangeChange:
            b.rangeChange(*boxesOn);
            break;
        case change::delayFallback:
            // The page's correction as it shows the program is a repair of
            // its own, before the road.
            b.fallback(*boxesOn);
            visit::settle();
            c.takeFingerprint();
            before = b.stored(c);
            break;
        case change::languageRebuild:
            finishingRoads::rebuildInPolish(*session, installed);
            break;
        }
        QWidget* box = b.show(*boxesOn, 1);
        visit::settle();
        QVERIFY2(box && box->isVisible(), r.name);
        rec.clear();
        takeRoad(r.way);
        QVERIFY2(!rec.texts().contains(QStringLiteral("Save changes?")), r.name);
        const records after = b.stored(c);
        QVERIFY2(after == before, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(r.name),
                                                                         QString::fromLatin1(after.join(' ')))));
        // Against the show as last saved (the save takes the file's name
        // and date into the show).
        QVERIFY2(!c.showChanged(), r.name);
        if (r.way == road::save) {
            K written;
            written.read_confDataFromFile(finishingRoads::savedFile(*session));
            QVERIFY2(b.stored(written) == before, r.name);
        }
    }
}

void tst_untouched_boxes::openedEditorsStoreNothing_data()
{
    QTest::addColumn<int>("caseIndex");
    const QList<cellCase> cases = cellCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::addRow("%s", cases[i].name) << i;
}

// The user opens the editor and leaves it as it opened; each road finds it
// open.
void tst_untouched_boxes::openedEditorsStoreNothing()
{
    QFETCH(int, caseIndex);
    const cellCase cc = cellCases().at(caseIndex);
    K& c = controller();
    dialogRecorder& rec = session->rec;

    cellsOn->prepare(cc.cell);
    if (QTest::currentTestFailed())
        return;
    if (cc.give)
        cc.give(*cellsOn);
    window()->refresh();
    visit::settle();
    c.takeFingerprint();
    const auto probe = [&] { return cc.probe ? cc.probe(c) : cellsOn->probe(cc.cell); };
    const QByteArray before = probe();

    for (const auto& r : roads) {
        QAbstractItemView* table = cellsOn->showTable(cc.cell);
        const QPointer<QWidget> editor = openEditor(table, 0, cc.cell.column);
        QVERIFY2(editor, r.name);
        rec.clear();
        takeRoad(r.way);
        QVERIFY2(!editorCells::anyEditorOpen(window()), r.name);
        QVERIFY2(!rec.texts().contains(QStringLiteral("Save changes?")), r.name);
        QVERIFY2(probe() == before, r.name);
        QVERIFY2(!c.showChanged(), r.name);
    }
}

void tst_untouched_boxes::editLandsOnItsRecord_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<road>("way");
    int n = 0;
    for (int i = 0; i < int(std::size(boxCases)); ++i) {
        if (!boxCases[i].edit)
            continue;
        // A road of its own for each page, in turn.
        const auto& r = roads[n++ % std::size(roads)];
        QTest::addRow("%s, %s", boxCases[i].name, r.name) << i << r.way;
    }
}

// The user edits record A, then clicks record B in the page's list; the
// road then finds B shown.
void tst_untouched_boxes::editLandsOnItsRecord()
{
    QFETCH(int, caseIndex);
    QFETCH(road, way);
    const boxCase& b = boxCases[caseIndex];
    K& c = controller();

    b.prepare(*boxesOn);
    QWidget* box = b.show(*boxesOn, 0);
    visit::settle();
    c.takeFingerprint();
    const records before = b.stored(c);
    QVERIFY(box && box->isVisible() && box->isEnabled());

    b.edit(*boxesOn, box);
    b.show(*boxesOn, 1);
    visit::settle();
    session->rec.clear();
    takeRoad(way);

    const records after = b.stored(c);
    QCOMPARE(after.size(), before.size());
    for (int record = 0; record < before.size(); ++record)
        QVERIFY2((after[record] != before[record]) == (record == b.editedRecord),
                 qPrintable(QStringLiteral("record %1: %2 -> %3")
                                .arg(record)
                                .arg(QString::fromUtf8(before[record]), QString::fromUtf8(after[record]))));
}

void tst_untouched_boxes::undoStaysWithItsRecord_data()
{
    QTest::addColumn<int>("caseIndex");
    for (int i = 0; i < int(std::size(boxCases)); ++i)
        if (QByteArray(boxCases[i].name).endsWith("description"))
            QTest::addRow("%s", boxCases[i].name) << i;
}

// The user retypes record A's description as record B's, presses Enter,
// shows B (the box shows the same text as before) and presses Ctrl+Z, then
// Enter: the undo reaches no edit made on A, and B keeps its description.
void tst_untouched_boxes::undoStaysWithItsRecord()
{
    QFETCH(int, caseIndex);
    const boxCase& b = boxCases[caseIndex];
    K& c = controller();

    b.prepare(*boxesOn);
    const records before = b.stored(c);
    QCOMPARE(before.size(), 2);
    const QString textOfB = QString::fromUtf8(before[1]);
    auto* box = qobject_cast<QLineEdit*>(b.show(*boxesOn, 0));
    visit::settle();
    QVERIFY(box && box->isVisible() && !box->isReadOnly());
    typeAndEnter(box, textOfB);
    visit::settle();
    QCOMPARE(b.stored(c), (records{before[1], before[1]}));
    // On A, its own undo reaches back past Enter.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->text() != textOfB);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), textOfB);

    QCOMPARE(b.show(*boxesOn, 1), box);
    visit::settle();
    QCOMPARE(box->text(), textOfB);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), textOfB);
    QTest::keyClick(box, Qt::Key_Return);
    finishOpenEditsIn(window());
    visit::settle();
    QCOMPARE(b.stored(c), (records{before[1], before[1]}));
}

QTEST_MAIN(tst_untouched_boxes)
#include "tst_untouched_boxes.moc"
