// Leaving a cell editor stores only what the user changed in it. Every table
// whose cells the user edits, each kind of editor it opens, and cells whose
// editor cannot show what the cell holds (a step's event that is no internal
// event, a sequence delay not set, a sector with one end not set, a scene
// action's second "On", a number the type has none of, a daytime byte beyond
// the day, an entry's first step, a description longer than a line): each
// editor is opened and left by every way the user leaves it (another cell
// clicked, Tab, Enter, the focus given to another widget, the window
// finishing its open edits). Left as it opened, the show and its unsaved-work
// fingerprint stay as they were; changed, the change is stored. An editor
// with a button of its own ("Set", "O.K.") stores only once that is pressed.

#include "app/gui_class.h"
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_dlyd_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_source_page.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/events/asettings_inputs_widget.h"
#include "editors/events/delay_time_edit.h"
#include "editors/events/state_limit_editor.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/programs/aseq_conf_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "model/config_image.h"
#include "model/events.h"
#include "model/kv310_controller.h"
#include "model/time_codes.h"
#include "settings/asettings_descs_widget.h"
#include "widgets/cell_editor_delegate.h"
#include "cell_editing.h"
#include "program_rig.h"
#include "visit_rig.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using K = kv310_controller_class;

enum class way { anotherCell, tab, enter, focusElsewhere, windowFinishes };

const struct {
    way leaving;
    const char* name;
} ways[] = {
    {way::anotherCell, "another cell clicked"},
    {way::tab, "Tab"},
    {way::enter, "Enter"},
    {way::focusElsewhere, "the focus given to another widget"},
    {way::windowFinishes, "the window finishing its edits"},
};

// What the user does in the editor before leaving it.
enum class work { none, change, changeAndButton };

// The tables, each on its page.
enum class table { inputActions, delayTimes, programSteps, extraEntries, sequenceSteps, sectors, inputTypes, descriptions };

constexpr int MAIN_EVENTS = 0;
constexpr int MAIN_PROGRAMS = 2;
constexpr int MAIN_SEQUENCES = 3;
constexpr int MAIN_ACTIVE_SCENES = 6;
constexpr int MAIN_SETTINGS = 7;
constexpr int DELAYS_SUB_TAB = 4;
constexpr int SETTINGS_INPUTS = 0;
constexpr int SETTINGS_DESCRIPTIONS = 4;
constexpr int SCENE_DESCRIPTIONS = 4;
constexpr int ENTRY_PROGRAM = 5;
constexpr uint16_t NOT_SET = 0xFFFF;

struct cellCase {
    const char* name;
    table where;
    int row;
    int column;
    // The show the cell opens on, beyond what its table is given.
    std::function<void(K&, int event)> give = nullptr;
    // Whether the user can change what the editor shows (one step of a box
    // or a list, a word typed).
    bool changeable = true;
    // An editor that stores only on its own button.
    bool ownButton = false;
    // Enter in it presses that button.
    bool enterIsItsButton = false;
};

void setSector(K& c, int sector, uint16_t from, uint16_t to)
{
    img::putU16(c.configImage, img::asSectorRangesOf(sector), from);
    img::putU16(c.configImage, img::asSectorRangesOf(sector) + 2, to);
}

// The first delay of sequence 1, its owner kept.
void setFirstSequenceDelay(K& c, uint32_t time)
{
    const uint32_t d = c.sequenceDelays[0].front();
    img::putU32(c.configImage, img::delaysOf(int(d)), delayWord::make(time, 0));
}

QString tooLongForALine()
{
    QString text;
    while (text.size() < 40003)
        text += QStringLiteral("Stage left, wash and spot; ");
    text.truncate(40003);
    return text;
}

const cellCase cellCases[] = {
    {"action table, type", table::inputActions, 0, 0},
    {"action table, number", table::inputActions, 0, 1},
    {"action table, action", table::inputActions, 0, 2},
    {"action table, daytime limits", table::inputActions, 0, 3},
    {"action table, state-limit window", table::inputActions, 0, 4, nullptr, true, true},
    {"action table, a scene's On stored as 1", table::inputActions, 0, 2,
     [](K& c, int event) { c.events.setSubAction(event, 0, SUB_NEXT_STEP); }, false},
    {"action table, the number of an Enabling action", table::inputActions, 0, 1,
     [](K& c, int event) {
         c.events.setActionType(event, 0, ACTION_ENABLING);
         c.events.setNumber(event, 0, 77);
         c.events.setSubAction(event, 0, SUB_OFF);
         c.events.enablingSource = 0;
     },
     false},
    {"action table, daytime bytes beyond the day", table::inputActions, 0, 3,
     [](K& c, int event) { c.events.setDaytimeLimit(event, 0, 150, 200); }, false},
    {"delay times, delay-time pop-up", table::delayTimes, 0, 1, nullptr, true, true, true},
    {"program steps, scene", table::programSteps, 0, 0},
    {"program steps, fade-up", table::programSteps, 0, 1},
    {"program steps, duration", table::programSteps, 0, 2},
    {"program steps, infinite duration", table::programSteps, 0, 2,
     [](K& c, int) { c.programs.setInfinite(0, 0); }, false},
    {"program steps, fade-down of a step before the last", table::programSteps, 0, 3, nullptr, false},
    {"program steps, fade-down of the last step", table::programSteps, 1, 3},
    {"program steps, program time", table::programSteps, 0, 4},
    {"program steps, event", table::programSteps, 0, 5},
    {"program steps, event of an input", table::programSteps, 0, 5,
     [](K& c, int) { c.programs.setStepEvent(0, 0, EVENT_INPUT); }, false},
    {"program steps, event of a timer", table::programSteps, 0, 5,
     [](K& c, int) { c.programs.setStepEvent(0, 0, EVENT_TIMER); }, false},
    {"extra entries, program", table::extraEntries, 0, 0},
    {"extra entries, step", table::extraEntries, 0, 1},
    {"extra entries, from the first step", table::extraEntries, 0, 1,
     [](K& c, int) { c.extraEntries[0]->fromStep = 0; }, false},
    {"sequence steps, delay time", table::sequenceSteps, 0, 1},
    {"sequence steps, delay time not set", table::sequenceSteps, 0, 1,
     [](K& c, int) { setFirstSequenceDelay(c, delayWord::TIME_NOT_SET); }, false},
    {"sectors, from", table::sectors, 0, 1},
    {"sectors, to", table::sectors, 0, 2},
    {"sectors, from not set, to set", table::sectors, 0, 1,
     [](K& c, int) { setSector(c, 0, NOT_SET, 19); }, false},
    {"sectors, from set, to not set: from", table::sectors, 0, 1,
     [](K& c, int) { setSector(c, 0, 9, NOT_SET); }, false},
    {"sectors, from set, to not set: to", table::sectors, 0, 2,
     [](K& c, int) { setSector(c, 0, 9, NOT_SET); }, false},
    {"input types, type", table::inputTypes, 0, 1},
    {"input types, description", table::inputTypes, 0, 2},
    {"descriptions, scene", table::descriptions, 0, 1},
    {"descriptions, scene of 40003 characters", table::descriptions, 0, 1,
     [](K& c, int) { c.sceneDescriptions[0] = tooLongForALine(); }, false},
};

// The show as a save writes it: the image with the tables packed and the
// project description. Packed into a copy, so that looking changes nothing.
QByteArray showBytes(const K& c)
{
    QByteArray image(reinterpret_cast<const char*>(c.configImage), img::SIZE);
    c.events.packEvents(reinterpret_cast<uint8_t*>(image.data()));
    c.programs.packPrograms(reinterpret_cast<uint8_t*>(image.data()));
    QString project;
    c.writeProjectXml(project);
    return image + project.toUtf8();
}

// The offsets at which two shows differ, for the failure report.
QString differences(const QByteArray& before, const QByteArray& after)
{
    QStringList out;
    for (int i = 0; i < qMin(before.size(), after.size()) && out.size() < 8; ++i)
        if (before.at(i) != after.at(i))
            out << QStringLiteral("0x%1").arg(i, 0, 16);
    if (before.size() != after.size())
        out << QStringLiteral("size %1 -> %2").arg(before.size()).arg(after.size());
    return out.join(QLatin1Char(' '));
}

}  // namespace

Q_DECLARE_METATYPE(work)

class tst_left_cell_editors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void leavingStoresOnlyAChange_data();
    void leavingStoresOnlyAChange();

private:
    gui_class* window() const { return session->rig->window.get(); }
    K& controller() const { return *session->rig->controller; }
    // Gives the table's page something to edit; the event of the input
    // page's action table.
    int prepare(table where);
    // Shows the table's page; the table.
    QAbstractItemView* show(table where);
    void leave(way leaving, QAbstractItemView* view, const cellCase& cc);

    std::unique_ptr<programSession> session;
};

void tst_left_cell_editors::init()
{
    session = std::make_unique<programSession>();
    QVERIFY(showEditableEvents(*session));
}

void tst_left_cell_editors::cleanup()
{
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int tst_left_cell_editors::prepare(table where)
{
    gui_class* w = window();
    K& c = controller();
    int event = -1;
    switch (where) {
    case table::inputActions: {
        show(where);
        event = w->inputsEvents->currentEvent;
        // Two actions, so that another row can be clicked.
        giveAction(c.events, event);
        giveAction(c.events, event);
        break;
    }
    case table::delayTimes:
        img::putU32(c.configImage, img::delaysOf(0), delayWord::make(50, delayWord::SEQUENCE_FREE));
        break;
    case table::programSteps:
        c.programs.setStepCount(0, 2);
        for (int s = 0; s < 2; ++s) {
            c.programs.setScene(0, s, 10 + s);
            c.programs.setFadeUp(0, s, fromTenths(10));
            c.programs.setDuration(0, s, fromTenths(50));
        }
        // A program that repeats: its last fade-down is edited.
        c.programs.setRecurrences(0, 2);
        break;
    case table::extraEntries:
        // The programs an entry is dialled to, each of steps of its own.
        for (int p = ENTRY_PROGRAM; p < ENTRY_PROGRAM + 8; ++p) {
            c.programs.setStepCount(p, 4);
            for (int s = 0; s < 4; ++s) {
                c.programs.setScene(p, s, 10 * p + s);
                c.programs.setDuration(p, s, fromTenths(50));
            }
        }
        for (int e = 0; e < 2; ++e) {
            auto entry = std::make_unique<extraEntry>();
            entry->program = ENTRY_PROGRAM;
            entry->fromStep = uint16_t(e + 1);
            entry->slot = uint16_t(img::PROGRAM_SLOTS - 1 - e);
            c.extraEntries.push_back(std::move(entry));
        }
        // The page of extra entries, offered as the fourth tool tab.
        w->tabWidget_main->setCurrentIndex(MAIN_PROGRAMS);
        w->programEditor->toolTabs->addTab(w->programEditor->entriesPage, QStringLiteral("Extra entries"));
        break;
    case table::sequenceSteps:
        show(where);
        w->sequenceEditor->stepCountBox->setValue(2);
        setFirstSequenceDelay(c, 50);
        break;
    case table::sectors:
        setSector(c, 0, 9, 19);
        setSector(c, 1, 29, 39);
        w->tabWidget_main->setCurrentIndex(MAIN_ACTIVE_SCENES);
        w->activeScenes->setChecked(true);
        break;
    case table::inputTypes:
        c.inputDescriptions[0] = QStringLiteral("door");
        break;
    case table::descriptions:
        c.sceneDescriptions[0] = QStringLiteral("Front");
        c.sceneDescriptions[1] = QStringLiteral("Back");
        break;
    }
    return event;
}

QAbstractItemView* tst_left_cell_editors::show(table where)
{
    gui_class* w = window();
    switch (where) {
    case table::inputActions:
        w->tabWidget_main->setCurrentIndex(MAIN_EVENTS);
        w->tabWidget_events->setCurrentIndex(0);
        clickRow(w->inputsEvents->eventList, 0);
        return w->inputsEvents->actionPanel->actionTable;
    case table::delayTimes:
        w->tabWidget_main->setCurrentIndex(MAIN_EVENTS);
        w->tabWidget_events->setCurrentIndex(DELAYS_SUB_TAB);
        return w->delayEvents->eventList;
    case table::programSteps:
        w->tabWidget_main->setCurrentIndex(MAIN_PROGRAMS);
        w->programEditor->toolTabs->setCurrentIndex(0);
        clickRow(w->programEditor->programList, 0);
        return w->programEditor->stepTable;
    case table::extraEntries:
        w->tabWidget_main->setCurrentIndex(MAIN_PROGRAMS);
        w->programEditor->toolTabs->setCurrentWidget(w->programEditor->entriesPage);
        w->programEditor->refresh();
        return w->programEditor->entriesView;
    case table::sequenceSteps:
        w->tabWidget_main->setCurrentIndex(MAIN_SEQUENCES);
        clickRow(w->sequenceEditor->sequenceList, 0);
        return w->sequenceEditor->stepTable;
    case table::sectors:
        w->tabWidget_main->setCurrentIndex(MAIN_ACTIVE_SCENES);
        w->tabWidget_actives->setCurrentIndex(0);
        return w->activeScenes->sectorTable;
    case table::inputTypes:
        w->tabWidget_main->setCurrentIndex(MAIN_SETTINGS);
        w->tabWidget_settings->setCurrentIndex(SETTINGS_INPUTS);
        return w->inputsSettings;
    case table::descriptions:
        w->tabWidget_main->setCurrentIndex(MAIN_SETTINGS);
        w->tabWidget_settings->setCurrentIndex(SETTINGS_DESCRIPTIONS);
        w->descsSettings->categoryCombo->setCurrentIndex(SCENE_DESCRIPTIONS);
        return w->descsSettings->descTable;
    }
    return nullptr;
}

// The widget that has the keyboard: the editor's, unless another window
// took it.
QWidget* keyboardOf(QWidget* editor)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : editor;
}

void tst_left_cell_editors::leave(way leaving, QAbstractItemView* view, const cellCase& cc)
{
    QAbstractItemDelegate* delegate = view->itemDelegate();
    auto* cells = qobject_cast<cellEditorDelegate*>(delegate);
    QVERIFY(cells);
    const QPointer<QWidget> left = cells->openEditor();
    const auto open = [cells, left] { return left && cells->openEditor() == left; };
    switch (leaving) {
    case way::anotherCell: {
        const QModelIndex other = view->model()->index(cc.row == 0 ? 1 : 0, 0);
        view->scrollTo(other);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
        break;
    }
    case way::tab:
        // A time steps through its parts first; a box inside the editor
        // passes the key to the next one.
        for (int i = 0; i < 8 && open(); ++i)
            QTest::keyClick(keyboardOf(left), Qt::Key_Tab);
        break;
    case way::enter:
        if (left)
            QTest::keyClick(keyboardOf(left), Qt::Key_Return);
        break;
    case way::focusElsewhere:
        window()->tabWidget_main->tabBar()->setFocus(Qt::MouseFocusReason);
        break;
    case way::windowFinishes:
        window()->finishOpenEdits();
        break;
    }
}

void tst_left_cell_editors::leavingStoresOnlyAChange_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<work>("done");
    for (int i = 0; i < int(std::size(cellCases)); ++i) {
        const cellCase& cc = cellCases[i];
        QTest::addRow("%s, left as it opened", cc.name) << i << work::none;
        if (!cc.changeable)
            continue;
        QTest::addRow("%s, changed", cc.name) << i << work::change;
        if (cc.ownButton)
            QTest::addRow("%s, changed and confirmed", cc.name) << i << work::changeAndButton;
    }
}

void tst_left_cell_editors::leavingStoresOnlyAChange()
{
    QFETCH(int, caseIndex);
    QFETCH(work, done);
    const cellCase& cc = cellCases[caseIndex];
    K& c = controller();

    const int event = prepare(cc.where);
    window()->refresh();
    visit::settle();

    // Every way is walked, and the report names each that failed.
    QStringList failed;
    for (const auto& w : ways) {
        // The cell as the row gives it, whatever an earlier way stored.
        if (cc.give) {
            cc.give(c, event);
            window()->refresh();
        }
        // The keyboard back in the main window (a window an editor of the
        // way before made may have had it).
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QAbstractItemView* view = show(cc.where);
        visit::settle();
        c.takeFingerprint();
        const QByteArray before = showBytes(c);
        const QPointer<QWidget> editor = openEditor(view, cc.row, cc.column);
        QVERIFY2(editor, w.name);
        visit::settle();
        if (done != work::none)
            changeEditor(editor);
        if (done == work::changeAndButton) {
            if (auto* states = qobject_cast<StL_widget*>(editor.data()))
                states->pbSet->click();
            else if (auto* delay = qobject_cast<delayTimeEdit*>(editor.data()))
                delay->okButton->click();
        }
        leave(w.leaving, view, cc);
        visit::settle();
        // What the way left open (an editor Tab opened on the next cell, one
        // that keeps the keyboard in a box inside it, a window of its own)
        // goes as the window's commands end it.
        finishCellEdits(window());
        visit::settle();

        const bool pressed = done == work::changeAndButton || (w.leaving == way::enter && cc.enterIsItsButton);
        const bool stores = done != work::none && (!cc.ownButton || pressed);
        const QByteArray after = showBytes(c);
        if ((after != before) != stores || c.showChanged() != stores)
            failed << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(w.name), differences(before, after));
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_left_cell_editors)
#include "tst_left_cell_editors.moc"
