// Typing reaches the model: a number or text typed key by key into a box of
// the window, then Enter, is what the show holds, also where the first digits
// typed are a number of their own (the "not set" minimum, a number the box
// would clamp or redraw). And every box with a special text for its minimum
// stores typed digits only when they are complete. A description box shows
// the whole description and stores only what the user changed in it, at
// most 100 characters typed, or as many as the description came with.

#include "app/gui_class.h"
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_dlyd_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/events/asettings_inputs_widget.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/scenes/admx512_sliders_widget.h"
#include "editors/scenes/admx_slider_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/config_image.h"
#include "model/events.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "editors/programs/aseq_settings_widget.h"
#include "settings/asettings_dmx_in_widget.h"
#include "settings/asettings_dmx_set_widget.h"
#include "settings/asettings_dmx_widget.h"
#include "settings/asettings_descs_widget.h"
#include "settings/asettings_ired_tab.h"
#include "support/golden_files.h"
#include "support/own_menu.h"
#include "widgets/description_box.h"
#include "widgets/open_edits.h"
#include "cell_editing.h"
#include "visit_rig.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using showValue = std::function<QString(kv310_controller_class&)>;

// A box of the window that stores into the show: how the user reaches it
// (the box, or the cell editor opened), and what the show holds.
struct typingTarget {
    // Shows the page the box lives on, turning on what enables it, and returns the box or the cell
    // editor it opened; nullptr where no editor opened.
    std::function<QWidget*(gui_class*, kv310_controller_class&)> reach;
    // Reads the model field back as text, in the same form as the stored column of the data rows.
    showValue stored;
};

// The 16-bit value at offset in the config image as a decimal string, so an unset 0xFFFF compares
// as 65535.
QString word(kv310_controller_class& c, uint32_t offset)
{
    return QString::number(img::getU16(c.configImage, offset));
}

// Switches the main tab and, only when sub is given, its sub-tab, then settles before the caller
// touches the page's widgets.
void showTab(gui_class* w, int main, QTabWidget* sub = nullptr, int index = 0)
{
    w->tabWidget_main->setCurrentIndex(main);
    if (sub)
        sub->setCurrentIndex(index);
    visit::settle();
}

// The cell editor the view opens on a cell, as a double click opens it.
QWidget* openSpinEditor(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->setCurrentIndex(index);
    // edit opens the cell's editor as a double click would; the editor is searched for only after
    // settling.
    view->edit(index);
    visit::settle();
    // Only a visible spin box under the viewport is taken, so hidden editors left there are
    // skipped; a cell whose editor is no spin box yields nullptr.
    for (QAbstractSpinBox* box : view->viewport()->findChildren<QAbstractSpinBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

const QMap<QString, typingTarget>& targets()
{
    // Built once, on the first call, and shared by both tests that use it; keys are the target
    // names the data rows give.
    static const QMap<QString, typingTarget> table{
        {"start scene",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 6, w->tabWidget_actives, 0);
              w->activeScenes->setChecked(true);  // "Enable active scenes"
              return w->activeScenes->startSceneBox;
          },
          [](kv310_controller_class& c) { return word(c, img::asStartScene); }}},
        {"start event",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 6, w->tabWidget_actives, 0);
              w->activeScenes->setChecked(true);  // "Enable active scenes"
              return w->activeScenes->startEventBox;
          },
          [](kv310_controller_class& c) { return word(c, img::asStartEvent); }}},
        {"control channel",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 6, w->tabWidget_actives, 0);
              w->activeScenes->setChecked(true);  // "Enable active scenes"
              return w->activeScenes->controlChannelBox;
          },
          [](kv310_controller_class& c) { return word(c, img::asControlChannel); }}},
        {"sector from",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 6, w->tabWidget_actives, 0);
              w->activeScenes->setChecked(true);
              // Row 2, column 1 of the sector table: the from value of the third sector range,
              // read back through sectorRange::read at asSectorRangesOf(2).
              return openSpinEditor(w->activeScenes->sectorTable, 2, 1);
          },
          [](kv310_controller_class& c) {
              return QString::number(sectorRange::read(c.configImage + img::asSectorRangesOf(2)).from);
          }}},
        {"recurrences",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 2);
              return w->programEditor->recurrencesBox;
          },
          [](kv310_controller_class& c) { return QString::number(c.programs.recurrences(0)); }}},
        {"chained internal event",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 2);
              // The chain type is set before the number box is returned, and the value read back
              // is the word at programChainEventOf(0), which the data rows give as 0x400 plus the
              // number less one.
              w->programEditor->chainTypeBox->setCurrentIndex(3);  // "Internal Event"
              return w->programEditor->chainNumberBox;
          },
          [](kv310_controller_class& c) { return word(c, img::programChainEventOf(0)); }}},
        {"program steps",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 2);
              return w->programEditor->stepCountBox;
          },
          [](kv310_controller_class& c) { return QString::number(c.programs.stepCount(0)); }}},
        {"step event",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 2);
              w->programEditor->toolTabs->setCurrentIndex(0);  // "Single Steps"
              // Program 0 is selected so the step table shows its steps, and step 0's event is
              // what is read back.
              w->programEditor->programList->setCurrentCell(0, 0);
              return openSpinEditor(w->programEditor->stepTable, 0, 5);
          },
          [](kv310_controller_class& c) { return QString::number(c.programs.stepEvent(0, 0)); }}},
        {"action number",
         {[](gui_class* w, kv310_controller_class& c) {
              showTab(w, 0, w->tabWidget_events, 0);
              const int id = w->inputsEvents->currentEvent;
              // The current event's actions are emptied and a single one appended, so row 0 of the
              // action table is that new action; refresh redraws the table before the editor
              // opens.
              while (c.events.actionCount(id) > 0)
                  c.events.removeAction(id, 0);
              c.events.appendAction(id);  // scene 1 off
              w->refresh();
              return openSpinEditor(w->inputsEvents->actionPanel->actionTable, 0, 1);
          },
          [](kv310_controller_class& c) { return QString::number(c.events.number(EVENT_INPUT, 0)); }}},
        {"fader",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 1);
              return w->sceneEditor->sliderBank->sliders.at(0)->valueBox;
          },
          [](kv310_controller_class& c) { return QString::number(c.configImage[img::sceneChannelsOf(0)]); }}},
        {"scene description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 1);
              return w->sceneEditor->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.sceneDescriptions[0]; }}},
        {"mask description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 4);
              return w->maskEditor->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.maskDescriptions[0]; }}},
        {"program description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 2);
              return w->programEditor->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.programDescriptions[0]; }}},
        {"input event description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 0, w->tabWidget_events, 0);
              return w->inputsEvents->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.eventDescriptions[EVENT_INPUT]; }}},
        {"sun delay",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 0, w->tabWidget_events, 2);
              // A clock event is selected first; the delay is read from the sunriseDelay byte as
              // int8_t, so negative delays come back signed.
              w->clockEvents->eventList->setCurrentCell(0, 0);
              return w->clockEvents->sunDelayBox;
          },
          [](kv310_controller_class& c) { return QString::number(int8_t(c.configImage[img::sunriseDelay])); }}},
        {"DMX input limit",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 2);
              return w->dmxInSettings->inputLimitBox;
          },
          [](kv310_controller_class& c) { return word(c, img::inputChannelLimit); }}},
        {"latitude",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 5);
              // The latitude, time zone and longitude spins are reached with the sun events group
              // checked; their values are read back as 32-bit signed words.
              w->sunEventsGroup->setChecked(true);
              return w->latitudeSpin;
          },
          [](kv310_controller_class& c) { return QString::number(img::getI32(c.configImage, img::latitude)); }}},
        {"time zone",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 5);
              w->sunEventsGroup->setChecked(true);
              return w->timeZoneSpin;
          },
          [](kv310_controller_class& c) { return QString::number(img::getI32(c.configImage, img::timeZone)); }}},
        {"longitude",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 5);
              w->sunEventsGroup->setChecked(true);
              return w->longitudeSpin;
          },
          [](kv310_controller_class& c) { return QString::number(img::getI32(c.configImage, img::longitude)); }}},
        {"output channel limit",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 1);
              return w->dmxOutSettings->settingsPanel->spinChnlMax;
          },
          [](kv310_controller_class& c) { return word(c, img::outputChannelCount); }}},
        {"break between frames",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 1);
              return w->dmxOutSettings->settingsPanel->sbMbft;
          },
          [](kv310_controller_class& c) { return word(c, img::mbftCode); }}},
        {"sequence description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 3);
              return w->sequenceEditor->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.eventDescriptions[EVENT_SEQUENCE_START]; }}},
        {"remote-control button description",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 7, w->tabWidget_settings, 3);
              QTableView* buttons = w->tab_settings_ired->buttonView;
              // Button 0 is selected so the description box edits rcuKeyDescriptions[0].
              buttons->setCurrentIndex(buttons->model()->index(0, 0));
              return w->tab_settings_ired->descriptionEdit;
          },
          [](kv310_controller_class& c) { return c.rcuKeyDescriptions[0]; }}},
        {"field height",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 5);
              return w->fieldHeightSpin;
          },
          [](kv310_controller_class&) { return theMainWindow->projectField().height; }}},
        {"field width",
         {[](gui_class* w, kv310_controller_class&) {
              showTab(w, 5);
              return w->fieldWidthSpin;
          },
          [](kv310_controller_class&) { return theMainWindow->projectField().width; }}},
    };
    return table;
}

// The session's window over the golden show, shown.
gui_class* showGolden(programSession& session)
{
    // Each test starts from the same show: the goldenCopy result for show.31xcfg in the session
    // directory is read into the controller before the window is shown.
    session.rig->controller->read_confDataFromFile(goldenCopy(session.dir, QStringLiteral("show.31xcfg")));
    gui_class* w = session.rig->window.get();
    // Shown so that the visibility checks and clicks on its boxes hold.
    w->show();
    return w;
}

// A description box of the window: the page shown, the description its box
// shows there, and the box (a cell editor is opened for it).
struct descriptionTarget {
    // Brings the box's page up; on event pages this also fixes which event the description lambda
    // reads.
    std::function<void(gui_class*)> show;
    // A reference into the controller, so a test can preset the description and later see what the
    // box stored.
    std::function<QString&(gui_class*, kv310_controller_class&)> description;
    // Looked up anew each time it is called; for cells, calling it opens an editor.
    std::function<QLineEdit*(gui_class*)> box;
    bool fallback = false;  // an event without a description shows its source's
    bool cell = false;      // a cell editor, which Enter closes
    bool bounded = true;    // typing stops at 100 characters or the length given
};

// The description of the event now current on the events sub-page subTab, indexed by that page's
// currentEvent.
QString& eventDescription(gui_class* w, kv310_controller_class& c, int subTab)
{
    return c.eventDescriptions[size_t(eventPageOf(w, subTab)->currentEvent)];
}

descriptionTarget eventPage(int subTab, bool fallback = false)
{
    // subTab is captured by value, as the lambdas outlive this call; cell and bounded keep their
    // defaults of false and true.
    return {[subTab](gui_class* w) { showTab(w, 0, w->tabWidget_events, subTab); },
            [subTab](gui_class* w, kv310_controller_class& c) -> QString& { return eventDescription(w, c, subTab); },
            [subTab](gui_class* w) -> QLineEdit* { return eventPageOf(w, subTab)->descriptionEdit; }, fallback};
}

const QMap<QString, descriptionTarget>& descriptionBoxes()
{
    using K = kv310_controller_class;
    // The keys become row names in both description tests; pastesTakeWhatFits keeps only the
    // bounded entries.
    static const QMap<QString, descriptionTarget> table{
        {"scene",
         {[](gui_class* w) { showTab(w, 1); }, [](gui_class*, K& c) -> QString& { return c.sceneDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* { return w->sceneEditor->descriptionEdit; }}},
        {"mask",
         {[](gui_class* w) { showTab(w, 4); }, [](gui_class*, K& c) -> QString& { return c.maskDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* { return w->maskEditor->descriptionEdit; }}},
        {"program",
         {[](gui_class* w) { showTab(w, 2); }, [](gui_class*, K& c) -> QString& { return c.programDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* { return w->programEditor->descriptionEdit; }}},
        {"sequence",
         {[](gui_class* w) { showTab(w, 3); },
          [](gui_class*, K& c) -> QString& { return c.eventDescriptions[EVENT_SEQUENCE_START]; },
          [](gui_class* w) -> QLineEdit* { return w->sequenceEditor->descriptionEdit; }}},
        {"input event", eventPage(0, true)},
        {"DMX input event", eventPage(1)},
        {"clock event", eventPage(2)},
        {"internal event", eventPage(3)},
        {"delay end", eventPage(4)},
        {"remote-control event", eventPage(5, true)},
        {"DMX output event", eventPage(6)},
        {"remote-control button",
         {[](gui_class* w) {
              showTab(w, 7, w->tabWidget_settings, 3);
              QTableView* buttons = w->tab_settings_ired->buttonView;
              buttons->setCurrentIndex(buttons->model()->index(0, 0));
          },
          [](gui_class*, K& c) -> QString& { return c.rcuKeyDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* { return w->tab_settings_ired->descriptionEdit; }}},
        {"input type cell",
         {[](gui_class* w) { showTab(w, 7, w->tabWidget_settings, 0); },
          [](gui_class*, K& c) -> QString& { return c.inputDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* {
              // The line edit opened on row 0, column 2 of the input settings table; the entry is
              // a cell with the default bound.
              return qobject_cast<QLineEdit*>(openEditor(w->inputsSettings, 0, 2));
          },
          false, true}},
        {"descriptions page, scene cell",
         {[](gui_class* w) {
              showTab(w, 7, w->tabWidget_settings, 4);
              w->descsSettings->categoryCombo->setCurrentIndex(4);  // "Scenes"
          },
          [](gui_class*, K& c) -> QString& { return c.sceneDescriptions[0]; },
          [](gui_class* w) -> QLineEdit* {
              // Marked unbounded: typing past 100 characters goes on in this cell.
              return qobject_cast<QLineEdit*>(openEditor(w->descsSettings->descTable, 0, 1));
          },
          false, true, false}},
        {"descriptions page, input event cell",
         {[](gui_class* w) {
              showTab(w, 7, w->tabWidget_settings, 4);
              w->descsSettings->categoryCombo->setCurrentIndex(13);  // "Events: input state changed"
          },
          [](gui_class*, K& c) -> QString& { return c.eventDescriptions[EVENT_INPUT]; },
          [](gui_class* w) -> QLineEdit* {
              return qobject_cast<QLineEdit*>(openEditor(w->descsSettings->descTable, 0, 1));
          },
          false, true, false}},
    };
    return table;
}

// Shows the page of a description box and gives what the box edits
// `description`: that description as the show holds it.
QString& givenOnItsPage(programSession& session, const descriptionTarget& t, const QString& description)
{
    gui_class* w = session.rig->window.get();
    // The page is shown before description is called, because the event pages read their
    // currentEvent.
    t.show(w);
    QString& stored = t.description(w, *session.rig->controller);
    // Overwrites the show's description directly, with no box involved; the caller refreshes the
    // window to display it.
    stored = description;
    return stored;
}

// 303 characters without blanks at either end.
QString longDescription()
{
    QString text;
    // Numbered phrases are appended until there are at least 303 characters; "Wash 1 and stage
    // light, " adds 24.
    for (int n = 1; text.size() < 303; ++n)
        text += QStringLiteral("Wash %1 and stage light, ").arg(n);
    // Cut to 302 so the added full stop makes exactly 303, and the text never ends in the phrase's
    // trailing blank.
    text.truncate(302);
    return text + QLatin1Char('.');
}

// More than a line edit holds (32767 characters), as a file or the
// controller may bring.
QString tooLongForALine()
{
    QString text;
    // Whole long descriptions are appended until there are at least 40003 characters, then cut to
    // 40002, with '!' making 40003 and a non-blank end.
    while (text.size() < 40003)
        text += longDescription();
    text.truncate(40002);
    return text + QLatin1Char('!');
}

// QLineEdit's default maximum length; a longer description can be shown only up to this point.
constexpr int LINE_HOLDS = 32767;

}  // namespace

// Each slot builds its own programSession, so a window or controller never carries over between
// rows.
class tst_typing_invariants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingReachesTheModel_data();
    void typingReachesTheModel();
    void boxesWithASpecialMinimumStoreOnEnter();
    void boxesThatStoreOnEnterAreFinishedWithTheWindow();
    void descriptionBoxesStoreOnlyWhatTheUserChanged_data();
    void descriptionBoxesStoreOnlyWhatTheUserChanged();
    void pastesTakeWhatFits_data();
    void pastesTakeWhatFits();
};

void tst_typing_invariants::typingReachesTheModel_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Row names join the target and the typed text, e.g. "start event: 15".
    const auto row = [](const char* target, const char* typed, const QString& stored) {
        QTest::addRow("%s: %s", target, typed) << QString::fromLatin1(target) << QString::fromUtf8(typed) << stored;
    };
    // The stored form of a value that is not set: 65535, as word reads it.
    const QString notSet = QString::number(0xFFFF);
    // "1" is "not set" in the start event box, "0" in the other two.
    row("start event", "15", "14");
    row("start event", "100", "99");
    row("start event", "1000", "999");
    row("start event", "1008", "1007");
    row("start event", "1", notSet);
    row("start scene", "12", "11");
    row("start scene", "2304", "2303");
    row("start scene", "0", notSet);
    row("control channel", "10", "9");
    row("control channel", "512", "511");
    row("control channel", "0", notSet);
    row("sector from", "10", "9");
    row("sector from", "100", "99");
    // Recurrences and step counts store the number as typed, with no offset, including 0.
    row("recurrences", "10", "10");
    row("recurrences", "0", "0");
    // An internal event is stored as 0x400 plus its number less one: 15 gives 0x40E, 1024 gives
    // 0x400 + 1023 = 0x7FF.
    row("chained internal event", "15", QString::number(0x400 + 14));
    row("chained internal event", "1024", QString::number(0x7FF));
    row("program steps", "12", "12");
    row("step event", "15", QString::number(0x400 + 14));
    row("step event", "0", notSet);
    row("action number", "10", "9");
    row("action number", "100", "99");
    // The fader stores the typed level in the channel byte unchanged.
    row("fader", "200", "200");
    row("fader", "25", "25");
    row("scene description", "Finale", "Finale");
    row("mask description", "Wash 1", "Wash 1");
    row("program description", "Opening", "Opening");
    row("input event description", "Door", "Door");
    // The delay is stored as a smaller number than typed and kept signed: -12 comes back as -2.
    row("sun delay", "30", "6");
    row("sun delay", "-12", "-2");
    row("DMX input limit", "100", "100");
    row("DMX input limit", "5", "5");
    row("latitude", "45", "45");
    row("latitude", "-45", "-45");
    row("time zone", "-5", "-5");
    row("longitude", "-120", "-120");
    row("output channel limit", "300", "300");
    row("output channel limit", "48", "48");
    // "no delay" is 8 µs; 9 and 10 µs share the first code.
    row("break between frames", "8", "0");
    row("break between frames", "10", "1");
    row("break between frames", "88", "78");
    row("sequence description", "Chase", "Chase");
    row("remote-control button description", "Play", "Play");
    // The field sizes go to the project, not to the image; 100000 is stored as typed.
    row("field width", "1500", "1500");
    row("field height", "100000", "100000");
}

void tst_typing_invariants::typingReachesTheModel()
{
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    programSession session;
    gui_class* w = showGolden(session);
    visit::settle();

    // A row naming an unknown target fails here with that name, before the map is indexed.
    QVERIFY2(targets().contains(target), qPrintable(target));
    const typingTarget& t = targets()[target];
    QWidget* box = t.reach(w, *session.rig->controller);
    QVERIFY(box);
    // A disabled box takes no keys, so the row would fail for a reason other than storing.
    QVERIFY(box->isEnabled());
    box->setFocus();
    // The box holds another number than the one shown first.
    QTest::keyClick(box, Qt::Key_Up);
    // Ctrl+A selects the whole text, so the typed digits replace it rather than join it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    // Return finishes the edit; the model is compared only after that and after settling.
    QTest::keyClick(box, Qt::Key_Return);
    visit::settle();
    QCOMPARE(t.stored(*session.rig->controller), stored);
}

// Found in the window as it is, on every page and sub-page, so a box added
// later is checked without being named; the cell editors with such a box
// are opened.
void tst_typing_invariants::boxesWithASpecialMinimumStoreOnEnter()
{
    programSession session;
    gui_class* w = showGolden(session);
    QStringList tracking;
    // Lists each spin box that has a special minimum text and still tracks the keyboard, by its
    // parent's class and that text; such a box emits a value on every key, so typed digits could
    // pass through its special minimum.
    const auto check = [&tracking](QWidget* scope) {
        for (QAbstractSpinBox* box : scope->findChildren<QAbstractSpinBox*>()) {
            auto* spin = qobject_cast<QSpinBox*>(box);
            if (spin && !spin->specialValueText().isEmpty() && box->keyboardTracking())
                tracking << box->parentWidget()->metaObject()->className() + QStringLiteral("/")
                                + spin->specialValueText();
        }
    };
    // The walk covers the window's pages; cell editors exist only while open, so the three below
    // are opened through their typing targets.
    visit::walk(w, check);
    for (const char* name : {"sector from", "step event", "action number"}) {
        QWidget* editor = targets()[QString::fromLatin1(name)].reach(w, *session.rig->controller);
        QVERIFY2(editor, name);
        // The editor's parent is searched, so the check finds the editor itself among its
        // children.
        check(editor->parentWidget());
        // Escape closes the editor without storing, before the next target's page is shown.
        QTest::keyClick(editor, Qt::Key_Escape);
        visit::settle();
    }
    // A box class found on several pages is listed once.
    tracking.removeDuplicates();
    QVERIFY2(tracking.isEmpty(), qPrintable(tracking.join(QLatin1Char('\n'))));
}

// A spin box whose keyboard tracking is off holds typed digits until they
// are finished: every such box of the window (found as it is, so that a
// box added later is checked without being named) takes part in finishing
// the window's open edits, as do the description boxes, whatever their page.
void tst_typing_invariants::boxesThatStoreOnEnterAreFinishedWithTheWindow()
{
    programSession session;
    gui_class* w = showGolden(session);
    QStringList unfinished;
    int seen = 0;
    visit::walk(w, [&unfinished, &seen](QWidget* scope) {
        for (QAbstractSpinBox* box : scope->findChildren<QAbstractSpinBox*>()) {
            // Tracking boxes store as they are typed into, and cell editors, whose parent's parent
            // is an item view, are left to their view; neither is required to have an openEdit.
            if (box->keyboardTracking() || qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget()))
                continue;
            // Counted so that a walk finding no such box cannot pass.
            ++seen;
            // The openEdit must be a direct child of the box; one further down does not count.
            if (!box->findChild<openEdit*>(QString(), Qt::FindDirectChildrenOnly))
                unfinished << box->parentWidget()->metaObject()->className() + QStringLiteral("/")
                                  + box->metaObject()->className();
        }
        // Read-only description boxes are skipped; every editable one needs a direct openEdit
        // child just like the spin boxes.
        for (QLineEdit* line : scope->findChildren<QLineEdit*>())
            if (auto* description = qobject_cast<descriptionBox*>(line); description && !description->isReadOnly()
                && !description->findChild<openEdit*>(QString(), Qt::FindDirectChildrenOnly))
                unfinished << QString::fromLatin1(line->parentWidget()->metaObject()->className());
    });
    QVERIFY(seen > 0);
    unfinished.removeDuplicates();
    QVERIFY2(unfinished.isEmpty(), qPrintable(unfinished.join(QLatin1Char('\n'))));
}

void tst_typing_invariants::descriptionBoxesStoreOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("description");
    // Four kinds of given description: more than a line edit holds, longer than the 100 bound,
    // with blanks to trim, and empty, where a fallback box shows its source's text.
    const QString kinds[][2] = {{QStringLiteral("40003 characters"), tooLongForALine()},
                                {QStringLiteral("303 characters"), longDescription()},
                                {QStringLiteral("blanks at both ends"), QStringLiteral("  Foyer lights  ")},
                                {QStringLiteral("none"), QString()}};
    // Every box is paired with every kind, e.g. "scene, none".
    for (auto it = descriptionBoxes().cbegin(); it != descriptionBoxes().cend(); ++it)
        for (const auto& kind : kinds)
            QTest::addRow("%s, %s", qPrintable(it.key()), qPrintable(kind[0])) << it.key() << kind[1];
}

// Entering a box, pressing End and leaving it changes nothing; typing at
// the end of a long description adds nothing, replacing its last character
// keeps its length; typing into an empty box stops at 100 characters (on
// the descriptions page, which sets no length, typing goes on). A
// description longer than a line holds is shown from its start, offered
// for no edit with the reason, and kept whole. Ctrl+Z after Enter brings
// back the description before the edit, which Enter then stores again.
void tst_typing_invariants::descriptionBoxesStoreOnlyWhatTheUserChanged()
{
    QFETCH(QString, target);
    QFETCH(QString, description);

    programSession session;
    kv310_controller_class& c = *session.rig->controller;
    // What an event without a description of its own falls back on.
    c.inputDescriptions[0] = QStringLiteral("door");
    c.rcuKeyDescriptions[0] = QStringLiteral("play");
    QVERIFY(showEditableEvents(session));
    gui_class* w = session.rig->window.get();
    const descriptionTarget& t = descriptionBoxes()[target];
    // stored refers into the controller and is set before the fingerprint, so the preset counts as
    // the unchanged show.
    QString& stored = givenOnItsPage(session, t, description);
    // Taken after the description is preset, so showChanged reports only edits made through the
    // box.
    c.takeFingerprint();
    w->refresh();
    visit::settle();

    // Only the 40003-character kind is too long; its box is then read-only and shows the first
    // 32767 characters.
    const bool tooLong = description.size() > LINE_HOLDS;
    QLineEdit* box = t.box(w);
    QVERIFY(box && box->isVisible() && box->isEnabled());
    QCOMPARE(box->isReadOnly(), tooLong);
    // An empty description in a fallback box shows its source's text, "door" or "play", so only
    // that it is non-empty is checked.
    if (!description.isEmpty() || !t.fallback)
        QCOMPARE(box->text(), description.left(LINE_HOLDS));
    else
        QVERIFY(!box->text().isEmpty());
    // A focus target away from the box; moving focus there with a mouse reason ends the edit the
    // way a click elsewhere does.
    QWidget* elsewhere = w->rightPanel->sendButton;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    elsewhere->setFocus(Qt::MouseFocusReason);
    visit::settle();
    QCOMPARE(stored, description);
    QVERIFY(!c.showChanged());

    // Looked up again, since a cell editor closed when focus left it and this call opens a new
    // one.
    box = t.box(w);
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    if (tooLong) {
        // In the read-only box neither Backspace nor typing changes the text.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("!?"));
        QCOMPARE(box->text(), description.left(LINE_HOLDS));
        // The tooltip names the full length, 40003, when giving the reason the box offers no edit.
        QVERIFY2(box->toolTip().contains(QString::number(description.size())), qPrintable(box->toolTip()));
        QTest::keyClick(box, Qt::Key_Return);
        elsewhere->setFocus(Qt::MouseFocusReason);
        // Open edits are finished as the window would finish them, and the full description must
        // still be kept.
        w->finishOpenEdits();
        visit::settle();
        QCOMPARE(stored, description);
        QVERIFY(!c.showChanged());
        return;
    }
    // Kept for the undo check at the end.
    const QString before = box->text();
    QString edited;
    // The 303-character kind is already longer than a bounded box takes, so "more" adds nothing
    // there, while an unbounded cell appends it.
    if (description.size() > 100) {
        QTest::keyClicks(box, QStringLiteral("more"));
        QCOMPARE(box->text(), t.bounded ? description : description + QStringLiteral("more"));
        // The last character replaced by another.
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("!"));
        // Bounded: the length stays 303 with '!' last; unbounded: the appended "more" becomes
        // "mor!".
        edited = t.bounded ? description.left(description.size() - 1) + QLatin1Char('!')
                           : description + QStringLiteral("mor!");
    } else if (description.isEmpty()) {
        // Any fallback text the box shows is cleared first, so only the 120 typed characters are
        // in it; a bounded box keeps the first 100.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        const QString typed = longDescription().left(120);
        QTest::keyClicks(box, typed);
        edited = t.bounded ? typed.left(100) : typed;
    } else {
        // The blanks kind: one character appended to "  Foyer lights  ".
        QTest::keyClicks(box, QStringLiteral("!"));
        edited = description + QLatin1Char('!');
    }
    QCOMPARE(box->text(), edited);
    QTest::keyClick(box, Qt::Key_Return);
    visit::settle();
    // As typed, or trimmed where the page trims.
    QVERIFY2(stored == edited || stored == edited.trimmed(), qPrintable(stored.left(40)));
    // A page that trimmed what the user typed shows the description anew.
    if (t.cell || stored != edited)
        return;

    // The edit undone after Enter, and the text before it stored again.
    box = t.box(w);
    // The box, not reopened, still shows the stored text, and Ctrl+Z then undoes the typed edit
    // even though Enter already stored it.
    QCOMPARE(box->text(), edited);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), before);
    QTest::keyClick(box, Qt::Key_Return);
    visit::settle();
    // Storing the undone text may trim it again, as with the blanks kind.
    QVERIFY2(stored == before || stored == before.trimmed(), qPrintable(stored.left(40)));
}

void tst_typing_invariants::pastesTakeWhatFits_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("pastedLength");
    QTest::addColumn<bool>("fromOwnMenu");
    // Unbounded boxes have no bound to paste past, so they get no rows.
    for (auto it = descriptionBoxes().cbegin(); it != descriptionBoxes().cend(); ++it) {
        if (!it.value().bounded)
            continue;
        const QByteArray name = it.key().toUtf8();
        // "Front wash" is 10 characters, so 150 more goes past the bound, while 90 more reaches it
        // exactly and leaves nothing out.
        QTest::addRow("%s, 150 after 10", name.constData()) << it.key() << QStringLiteral("Front wash") << 150 << false;
        // An empty box, pasted into with 500 characters from its own context menu.
        QTest::addRow("%s, 500 from its own menu", name.constData()) << it.key() << QString() << 500 << true;
        QTest::addRow("%s, exactly to the bound", name.constData()) << it.key() << QStringLiteral("Front wash") << 90 << false;
    }
}

// A paste past the bound of a description box or cell takes what fits, and
// the box says why the rest was left out; Enter stores what was taken.
void tst_typing_invariants::pastesTakeWhatFits()
{
    QFETCH(QString, target);
    QFETCH(QString, description);
    QFETCH(int, pastedLength);
    QFETCH(bool, fromOwnMenu);

    programSession session;
    QVERIFY(showEditableEvents(session));
    gui_class* w = session.rig->window.get();
    const descriptionTarget& t = descriptionBoxes()[target];
    QString& stored = givenOnItsPage(session, t, description);
    w->refresh();
    visit::settle();

    auto* box = qobject_cast<descriptionBox*>(t.box(w));
    QVERIFY(box && box->isVisible() && !box->isReadOnly());
    // The given text shows whole, as it is shorter than the bound.
    QCOMPARE(box->text(), description);
    const QString pasted = longDescription().left(pastedLength);
    // The clipboard is filled before the click, so both the key paste and the menu paste read it.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::mouseClick(box, Qt::LeftButton);
    // End puts the cursor after the given text, so the paste appends to it.
    QTest::keyClick(box, Qt::Key_End);
    if (fromOwnMenu)
        QVERIFY(chooseFromOwnMenu(box, QStringLiteral("Paste")));
    else
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // With 10 + 150 characters, only the first typedLength of them are taken.
    const QString taken = (description + pasted).left(descriptionBox::typedLength);
    QCOMPARE(box->text(), taken);
    const bool leftOut = description.size() + pastedLength > descriptionBox::typedLength;
    // The tooltip carries the bound reason exactly when something was left out, so at 10 + 90 it
    // must not.
    QCOMPARE(box->toolTip() == descriptionBox::beyondBoundReason(descriptionBox::typedLength), leftOut);
    QTest::keyClick(box, Qt::Key_Return);
    // Open edits are finished as well, and what is stored must still be the text taken, trimmed or
    // not.
    w->finishOpenEdits();
    visit::settle();
    QVERIFY2(stored == taken || stored == taken.trimmed(), qPrintable(stored));
}

QTEST_MAIN(tst_typing_invariants)
#include "tst_typing_invariants.moc"
