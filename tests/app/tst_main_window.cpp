/*
 * Tests the main window class, checking its tabs, pages, menus, dialogs and visualisation-project
 * panel against a controller and project that each test sets up. Before every test, init gives
 * each test its own temporary directory as the current directory, a fresh controller and a fresh
 * project, and points the globals `theController` and `theVisualProject` at them. Each test then
 * writes the state it needs into the configuration image or project, calls makeWindow, and checks
 * the result. pageCounters, snapshot and moved compare each page's reload counter before and after
 * an action, so a test can assert exactly which pages reloaded. A `dialogRecorder` records message
 * boxes and file dialogs and answers them, so no dialog blocks. imageHash shows whether the window
 * wrote to the image.
 */
#include "app/gui_class.h"
#include "editors/events/aevents_tableview_delegate.h"
#include "editors/events/aevents_tableview_widget.h"
#include "app/clear_conf_dialog.h"
#include "app/right_panel_widget.h"
#include "app/startup.h"
#include "widgets/cell_selection.h"
#include "widgets/guarded_spin_box.h"
#include "widgets/my_time_edit.h"
#include "transport/t_threadDevice.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_dlyd_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/events/asettings_inputs_widget.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "editors/scenes/as_edit_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/config_image.h"
#include "model/other_configuration.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "monitor/ctrl_monitor.h"
#include "settings/asettings_clock_widget.h"
#include "settings/asettings_descs_widget.h"
#include "settings/asettings_dmx_in_widget.h"
#include "settings/asettings_dmx_set_widget.h"
#include "settings/asettings_dmx_widget.h"
#include "settings/asettings_ired_tab.h"
#include "program_rig.h"
#include "support/dialog_recorder.h"
#include "visualisation/kv_vgraph.h"
#include "xml/xml_node.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include <sys/stat.h>

namespace {

// A controller link that reports a connection and answers nothing else.
class connectedDevice : public t_threadDevice {
public:
    // The window reads this, and the view actions and upgrade test take their connected path;
    // every other call goes to `t_threadDevice` unchanged.
    bool isConnected() override { return true; }
};

// A SHA-1 over the first `img::SIZE` bytes of the image, so a change to any single byte changes
// the result. Fields kept outside the image, such as `rcuAddress`, are not covered.
QByteArray imageHash(const kv310_controller_class& c)
{
    return QCryptographicHash::hash(QByteArrayView(c.configImage, img::SIZE), QCryptographicHash::Sha1);
}

// Every page's reload counter, by the window member that holds the page.
QList<QPair<QString, const int*>> pageCounters(const gui_class& w)
{
    // Pointers rather than values, so one list can be read before and after an action. The keys
    // are the names used in refreshReloadsOnePage_data. The monitor has no reload counter, so its
    // state-text update counter stands in the same place.
    return {
        {"inputsEvents", &w.inputsEvents->refreshCount},
        {"dmxInEvents", &w.dmxInEvents->refreshCount},
        {"clockEvents", &w.clockEvents->refreshCount},
        {"vkeysEvents", &w.vkeysEvents->refreshCount},
        {"delayEvents", &w.delayEvents->refreshCount},
        {"iredEvents", &w.iredEvents->refreshCount},
        {"dmxOutEvents", &w.dmxOutEvents->refreshCount},
        {"sceneEditor", &w.sceneEditor->refreshCount},
        {"programEditor", &w.programEditor->refreshCount},
        {"sequenceEditor", &w.sequenceEditor->refreshCount},
        {"maskEditor", &w.maskEditor->refreshCount},
        {"activeScenes", &w.activeScenes->refreshCount},
        {"activeSceneEditor", &w.activeSceneEditor->refreshCount},
        {"inputsSettings", &w.inputsSettings->refreshCount},
        {"dmxOutSettings", &w.dmxOutSettings->refreshCount},
        {"dmxInSettings", &w.dmxInSettings->refreshCount},
        {"iredSettings", &w.tab_settings_ired->refreshCount},
        {"descsSettings", &w.descsSettings->refreshCount},
        {"clockSettings", &w.clockSettings->refreshCount},
        {"monitor", &w.monitor->stateTextUpdates},
    };
}

QMap<QString, int> snapshot(const gui_class& w)
{
    // A copy of every counter as it is now, for a later call to moved.
    QMap<QString, int> counts;
    for (const auto& p : pageCounters(w))
        counts.insert(p.first, *p.second);
    return counts;
}

// The pages whose counters moved since `before`, with how far.
QMap<QString, int> moved(const gui_class& w, const QMap<QString, int>& before)
{
    // A counter missing from `before` counts from 0. For example, sceneEditor at 2 before and 3
    // now gives {"sceneEditor": 1}, and an empty map means no page reloaded.
    QMap<QString, int> out;
    for (const auto& p : pageCounters(w))
        if (*p.second != before.value(p.first))
            out.insert(p.first, *p.second - before.value(p.first));
    return out;
}

// Sub-tab first, so that only the switch of the main tab brings the page up.
void showTab(gui_class& w, int main, int sub)
{
    // Only main tabs 0, 6 and 7 hold a sub-tab widget; for any other main tab, `sub` is ignored.
    if (main == 0)
        w.tabWidget_events->setCurrentIndex(sub);
    else if (main == 6)
        w.tabWidget_actives->setCurrentIndex(sub);
    else if (main == 7)
        w.tabWidget_settings->setCurrentIndex(sub);
    w.tabWidget_main->setCurrentIndex(main);
}

// Two items, numbered 7 and 8, after the `<contents>` line that libraryReadFailures shows must
// come first and match exactly. projectText uses only item 7.
const QByteArray libraryText = "<contents>Fixtures library, test set</contents>\n"
                               "<item nr=\"7\">\n"
                               " <provider>Maker</provider>\n"
                               " <model>Spot</model>\n"
                               "</item>\n"
                               "<item nr=\"8\">\n"
                               " <provider>Maker</provider>\n"
                               " <model>Wash</model>\n"
                               "</item>\n";

// Devices 1 and 2 use item 7, while "07" and "x" match no item, so one item is copied. The field
// section gives 2000 by 1500 with dark="3" and pale="16", which the command-line test expects to
// show as combo indices 3 and 4.
const QByteArray projectText = "<contents>visualisation project</contents>\n"
                               "<devices>\n"
                               " <device nr=\"1\">\n"
                               "  <library>7</library>\n"
                               " </device>\n"
                               " <device nr=\"2\">\n"
                               "  <library>7</library>\n"
                               " </device>\n"
                               " <device nr=\"3\">\n"
                               "  <library>07</library>\n"
                               " </device>\n"
                               " <device nr=\"4\">\n"
                               "  <library>x</library>\n"
                               " </device>\n"
                               "</devices>\n"
                               "<groups>\n"
                               " <group name=\"a\">\n"
                               "  <member>1</member>\n"
                               " </group>\n"
                               "</groups>\n"
                               "<field>\n"
                               " <width>2000</width>\n"
                               " <height>1500</height>\n"
                               " <image dark=\"3\">bg.png</image>\n"
                               " <outline pale=\"16\">sketch.png</outline>\n"
                               "</field>\n";

}  // namespace

// The QTest driver calls each private slot as a test, feeding each `_data` slot's rows to the slot
// of the same name. The private members are the fixtures that init builds and cleanup tears down.
class tst_main_window : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each test function and before each data row, so no state carries over
    // between rows.
    void init();
    // Runs after each test function or data row and undoes init.
    void cleanup();

    void tabTree_data();
    void tabTree();
    void initialState();
    void constructionWritesNothingToTheImage();
    void aNewWindowShowsTheStoredSettings();
    void refreshReloadsOnePage_data();
    void refreshReloadsOnePage();
    void otherPageCorrectsOutOfRangeValues_data();
    void otherPageCorrectsOutOfRangeValues();
    void fileReadAndDeviceRead();
    void eventGenerationFollowsTheImage();
    void viewActionsWhileDisconnected();
    void viewActionsWhileConnected();
    void menuClearingLeavesTheModeActions();
    void projectInfo_data();
    void projectInfo();
    void helpAndAboutBoxes();
    void hoveringAMenuTitleShowsItsTip();
    void liveButtonSendsTheSceneOnlyOnTheScenesTab();
    void editCurrentSceneJumpsToIt();
    void clearDialogClearsAndReloads();
    void cancelledClearDialogStillReloads();
    void upgradeFileDialog();
    void closingTheWindowClosesTheAuxiliaryWindows();
    void rebuildLeavesNoSecondWindowBehind();
    void projectField_data();
    void projectField();
    void libraryReadFailures_data();
    void libraryReadFailures();
    void libraryAndProjectFromTheCommandLine();
    void largeProjectCopiesEachItemOnce();
    void projectFileThatIsNoRegularFile_data();
    void projectFileThatIsNoRegularFile();
    void projectWithoutLibraryIsNotRead();
    void invalidProjectFileCutsTheName();
    void designModeNeedsALibrary();
    void clockServicesReachTheClockPage();
    void actionTablesReachTheDelayPageAndTheTabs();
    void readsReloadTheProgramPage();
    void copiedScenesReachTheSceneList();
    void oneOtherConfigurationForThreePages();
    void channelLimitReachesTheSceneAndMaskPages();

private:
    // Builds a top-level window over the current controller and records it in `theMainWindow`;
    // tests call it only after preparing the image or project that the constructor reads.
    std::unique_ptr<gui_class> makeWindow();
    // Writes `content` to `name` inside the temporary directory, creating the file or replacing
    // what it held.
    void writeFile(const QString& name, const QByteArray& content);
    // "dir" makes a directory, "pipe" a named pipe, anything else a file.
    void makeFile(const QString& name, const QByteArray& kind);

    // The temporary directory, which is also the current directory while a test runs, so relative
    // names such as "lib.fxl" resolve into it.
    std::unique_ptr<QTemporaryDir> dir;
    QString previousDirectory;
    // The test owns the controller and the project, while the globals only point at them; cleanup
    // clears the globals before freeing these.
    std::unique_ptr<kv310_controller_class> controller;
    std::unique_ptr<v_project> project;
};

void tst_main_window::init()
{
    // The temporary directory is created before the current directory changes to it, and the old
    // path is saved so cleanup can go back.
    dir = std::make_unique<QTemporaryDir>();
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(dir->path());
    controller = std::make_unique<kv310_controller_class>();
    theController = controller.get();
    project = std::make_unique<v_project>();
    theVisualProject = project.get();
    // The global channel count is reset to its full value of 512 because tests change it (to 100,
    // 200 or 64) and later tests must not see their value.
    channelCount = 512;
}

void tst_main_window::cleanup()
{
    // The globals are cleared before the objects they point to are destroyed, so no global is ever
    // left pointing at freed memory.
    theVisualProject = nullptr;
    project.reset();
    theController = nullptr;
    controller.reset();
    // The current directory is restored before the temporary directory is removed, so the process
    // is not left inside a deleted directory.
    QDir::setCurrent(previousDirectory);
    dir.reset();
}

std::unique_ptr<gui_class> tst_main_window::makeWindow()
{
    // The window has no parent, so it is a top-level window, and the returned `unique_ptr` is its
    // only owner.
    auto w = std::make_unique<gui_class>(controller.get(), nullptr);
    theMainWindow = w.get();
    return w;
}

// Pairs with makeFile: the file lives in the temporary directory whatever the current directory
// is.
void tst_main_window::writeFile(const QString& name, const QByteArray& content)
{
    QFile f(dir->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void tst_main_window::makeFile(const QString& name, const QByteArray& kind)
{
    // Because the kind doubles as content, a file whose content is exactly "dir" or "pipe" cannot
    // be made this way. The named pipe gets mode 0600.
    if (kind == "dir")
        QVERIFY(QDir(dir->path()).mkdir(name));
    else if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(dir->filePath(name)).constData(), 0600), 0);
    else
        writeFile(name, kind);
}

// One row per tab, giving its tab widget, index, page object name and caption; rows are named like
// "tabWidget_main 0".
void tst_main_window::tabTree_data()
{
    QTest::addColumn<QString>("tabWidget");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");

    const struct {
        const char* tabs;
        int index;
        const char* page;
        const char* caption;
    } rows[] = {
        {"tabWidget_main", 0, "tab_events", "Events"},
        {"tabWidget_main", 1, "tab_scenes", "Scenes"},
        {"tabWidget_main", 2, "tab_programs", "Programs"},
        {"tabWidget_main", 3, "tab_seqs", "Sequences"},
        {"tabWidget_main", 4, "tab_masks", "Masks"},
        {"tabWidget_main", 5, "tab_settings_visual", "Visual Project"},
        {"tabWidget_main", 6, "tab_actives", "Active scenes"},
        {"tabWidget_main", 7, "tab_settings", "Settings"},
        {"tabWidget_events", 0, "tab_events_inputs", "Inputs"},
        {"tabWidget_events", 1, "tab_events_dmx", "DMX Input"},
        {"tabWidget_events", 2, "tab_events_clock", "Clock"},
        {"tabWidget_events", 3, "tab_events_vkeys", "Internal Events"},
        {"tabWidget_events", 4, "tab_events_delays", "Delayed Events"},
        {"tabWidget_events", 5, "tab_events_ired", "Remote Control"},
        {"tabWidget_events", 6, "tab_events_dmxout", "DMX Output"},
        {"tabWidget_actives", 0, "tab_as_settngs", "Settings"},
        {"tabWidget_actives", 1, "tab_as_edit", "Compound scenes edition"},
        {"tabWidget_settings", 0, "tab_settings_Inputs", "Inputs"},
        {"tabWidget_settings", 1, "tab_settings_dmx", "DMX Output"},
        {"tabWidget_settings", 2, "tab_settings_dmxin", "DMX Input"},
        {"tabWidget_settings", 3, "tab_settings_ired", "Remote Control"},
        {"tabWidget_settings", 4, "tab_settings_descs", "Descriptions"},
        {"tabWidget_settings", 5, "tab_settings_other", "Other"},
    };
    for (const auto& r : rows)
        QTest::addRow("%s %d", r.tabs, r.index) << r.tabs << r.index << r.page << r.caption;
}

// Each row checks one tab's page and caption and also rechecks the tab count of every tab widget,
// so a tab added or removed anywhere fails every row.
void tst_main_window::tabTree()
{
    QFETCH(QString, tabWidget);
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    const auto w = makeWindow();
    auto* tabs = w->findChild<QTabWidget*>(tabWidget);
    QVERIFY(tabs);
    QVERIFY(tabs->widget(index));
    QCOMPARE(tabs->widget(index)->objectName(), page);
    QCOMPARE(tabs->tabText(index), caption);
    QCOMPARE(w->tabWidget_main->count(), 8);
    QCOMPARE(w->tabWidget_events->count(), 7);
    QCOMPARE(w->tabWidget_actives->count(), 2);
    QCOMPARE(w->tabWidget_settings->count(), 6);
    // The Remote Control settings page (index 3) must be the dedicated `asettings_ired_tab` class,
    // not a generic page.
    QVERIFY(qobject_cast<asettings_ired_tab*>(w->tabWidget_settings->widget(3)));
}

void tst_main_window::initialState()
{
    const auto w = makeWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("KvOrbit310+"));
    QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
    // It opens as large as it may grow; its content scrolls when it is made smaller.
    QCOMPARE(w->size(), w->maximumSize());
    QCOMPARE(w->centralWidget(), w->scrollArea);
    QCOMPARE(w->scrollArea->widget(), w->centralwidget);
    // Every direct child of the central widget must lie within its rectangle at full size, so the
    // scroll area never hides part of a child at that size; a failure names the child.
    for (const QWidget* child : w->centralwidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w->centralwidget->rect().contains(child->geometry()), qPrintable(child->objectName()));
    // The window opens on the Scenes tab (index 1), while every sub-tab widget opens on its first
    // tab.
    QCOMPARE(w->tabWidget_main->currentIndex(), 1);
    QCOMPARE(w->tabWidget_events->currentIndex(), 0);
    QCOMPARE(w->tabWidget_actives->currentIndex(), 0);
    QCOMPARE(w->tabWidget_settings->currentIndex(), 0);
    // The Remote Control (5) and DMX Output (6) event tabs start disabled on an empty image;
    // aNewWindowShowsTheStoredSettings shows them enabled by stored values.
    QVERIFY(!w->tabWidget_events->isTabEnabled(5));
    QVERIFY(!w->tabWidget_events->isTabEnabled(6));
    QVERIFY(w->tabWidget_events->isTabEnabled(4));
    // Loaded once by its own construction, once more as the Scenes tab is shown.
    QCOMPARE(w->sceneEditor->refreshCount, 2);

    QVERIFY(w->timeScaleGroup->isHidden());
    QVERIFY(!w->timeScaleGroup->isChecked());
    QVERIFY(w->oldProjectGroup->isHidden());
    QVERIFY(!w->oldProjectGroup->isEnabled());
    QVERIFY(!w->refreshFixturesButton->isEnabled());
    QVERIFY(!w->visModeButton->isEnabled());
    QVERIFY(!w->visualisationModeAction->isEnabled());
    QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("not read"));
    QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("not read"));
    QCOMPARE(w->projectStatusValueLabel->text(), QStringLiteral("invalid!"));
    QVERIFY(w->libraryFileEdit->text().isEmpty());
    QVERIFY(w->projectFileEdit->text().isEmpty());
    QCOMPARE(w->fieldWidthSpin->value(), 1000);
    QCOMPARE(w->fieldHeightSpin->value(), 1000);
    // Five background dark factors, the last of them carrying 8 as its item data.
    QCOMPARE(w->bkFactorCombo->count(), 5);
    QCOMPARE(w->bkFactorCombo->itemData(4).toInt(), 8);

    QCOMPARE(w->latitudeSpin->value(), 50);
    QCOMPARE(w->longitudeSpin->value(), 20);
    QCOMPARE(w->timeZoneSpin->value(), 1);
    QCOMPARE(w->timeZoneSpin->prefix(), QStringLiteral("GMT +"));
    QVERIFY(!w->sunEventsGroup->isChecked());
    QCOMPARE(w->eventTypeCombo->count(), 8);
    QCOMPARE(w->eventTypeCombo->itemText(7), QStringLiteral("R. C. Key"));
    QCOMPARE(w->eventTypeCombo->itemData(0).toInt(), 0x1340);
    QCOMPARE(w->eventTypeCombo->itemData(7).toInt(), 0x1280);
    QCOMPARE(w->eventNumberSpin->maximum(), 24);
    // The largest startup time is 0xFFFF steps of 100 ms: 65535 × 100 ms = 6553.5 s = 1:49:13.500.
    // The same unit makes a stored 13 show as 1.3 s in the next test.
    QCOMPARE(w->startupTimeEdit->maximumTime(), QTime(1, 49, 13, 500));
    QCOMPARE(w->startupTimeEdit->displayFormat(), QStringLiteral("hh:mm:ss.zzz"));

    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{"&File", "&Language", "&Views", "&Upgrade", "&Help"}));
    // All six actions in the Views and mode menus can be checked, and none starts checked.
    for (QAction* a : {w->viewInputsAction, w->viewStatesAction, w->viewDmxOutAction, w->viewDmxInAction,
                       w->designModeAction, w->visualisationModeAction}) {
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
    }
    // The right panel's clock is driven by this timer, which runs from construction at one-second
    // intervals.
    QVERIFY(w->clockTimer->isActive());
    QCOMPARE(w->clockTimer->interval(), 1000);
    QCOMPARE(theMainWindow, w.get());
}

void tst_main_window::constructionWritesNothingToTheImage()
{
    // `image` points straight into the controller's image, so each put below changes what the
    // window will read.
    uint8_t* image = controller->configImage;
    // Values the window shows, some of them out of their widgets' ranges
    // (the general settings' are stored as shown at the start, as a rule of
    // the show: here at their bounds).
    img::putU16(image, img::outputChannelCount, 20);
    // 0xFFFF is the largest startup time the time edit allows, matching the maximum of 1:49:13.500
    // checked in initialState.
    img::putU16(image, img::startUpTime, 0xFFFF);
    img::putU16(image, img::shutDownTime, 13);
    img::putU16(image, img::outEventFirstChannel, 700);
    img::putI32(image, img::latitude, -60);
    img::putI32(image, img::timeZone, -12);
    controller->rcuAddress = 4;
    // The hash is taken after all the puts, so only writes made by the window itself can change
    // it.
    const QByteArray before = imageHash(*controller);
    {
        const auto w = makeWindow();
        // Checked twice: once while the window lives, and once after its destructor has run.
        QCOMPARE(imageHash(*controller), before);
    }
    QCOMPARE(imageHash(*controller), before);
}

void tst_main_window::aNewWindowShowsTheStoredSettings()
{
    uint8_t* image = controller->configImage;
    // Stored values the window must show unchanged: a startup time of 13 shows as 1.3 s and a
    // shutdown time of 600 as 60 s, in steps of 100 ms.
    img::putU16(image, img::outputChannelCount, 100);
    img::putU16(image, img::startUpTime, 13);
    img::putU16(image, img::shutDownTime, 600);
    img::putU16(image, img::outEventFirstChannel, 9);
    img::putU16(image, img::outEventLastChannel, 19);
    controller->rcuAddress = 5;
    const QByteArray before = imageHash(*controller);

    const auto w = makeWindow();
    QCOMPARE(w->startupTimeEdit->time(), QTime(0, 0, 1, 300));
    QCOMPARE(w->shutdownTimeEdit->time(), QTime(0, 1, 0));
    QCOMPARE(w->dmxOutSettings->settingsPanel->spinChnlMax->value(), 100);
    // The window also copies the output channel count into the global `channelCount`, which other
    // pages read.
    QCOMPARE(channelCount, 100);
    QVERIFY(w->tabWidget_events->isTabEnabled(5));
    QVERIFY(w->tabWidget_events->isTabEnabled(6));
    // The stored event channels are counted from 0 and shown counted from 1, so 9 and 19 appear as
    // 10 and 20.
    QCOMPARE(w->dmxOutEvents->firstChannel, 10);
    QCOMPARE(w->dmxOutEvents->lastChannel, 20);
    // Showing these values must not write any of them back to the image.
    QCOMPARE(imageHash(*controller), before);
}

void tst_main_window::refreshReloadsOnePage_data()
{
    // Each row gives a tab to show and the reload counters expected to move by exactly one.
    QTest::addColumn<int>("mainTab");
    QTest::addColumn<int>("subTab");
    QTest::addColumn<QStringList>("pages");

    const QStringList events{"inputsEvents", "dmxInEvents", "clockEvents", "vkeysEvents",
                             "delayEvents",  "iredEvents",  "dmxOutEvents"};
    for (int i = 0; i < events.size(); ++i)
        QTest::addRow("events %d", i) << 0 << i << QStringList{events.at(i)};
    QTest::newRow("scenes") << 1 << 0 << QStringList{"sceneEditor"};
    QTest::newRow("programs") << 2 << 0 << QStringList{"programEditor"};
    QTest::newRow("sequences") << 3 << 0 << QStringList{"sequenceEditor"};
    QTest::newRow("masks") << 4 << 0 << QStringList{"maskEditor"};
    // The Visual Project tab has no counter in pageCounters, so showing it must move none.
    QTest::newRow("visual project") << 5 << 0 << QStringList{};
    QTest::newRow("active scenes 0") << 6 << 0 << QStringList{"activeScenes"};
    QTest::newRow("active scenes 1") << 6 << 1 << QStringList{"activeSceneEditor"};
    const QStringList settings{"inputsSettings", "dmxOutSettings", "dmxInSettings", "iredSettings", "descsSettings"};
    for (int i = 0; i < settings.size(); ++i)
        QTest::addRow("settings %d", i) << 7 << i << QStringList{settings.at(i)};
    // The Other settings page reloads both the clock settings and the monitor's state text.
    QTest::newRow("settings other") << 7 << 5 << QStringList{"clockSettings", "monitor"};
}

void tst_main_window::refreshReloadsOnePage()
{
    QFETCH(int, mainTab);
    QFETCH(int, subTab);
    QFETCH(QStringList, pages);
    const auto w = makeWindow();
    // Event tabs 5 and 6 start disabled on an empty image, so they are enabled here for the
    // "events 5" and "events 6" rows.
    w->setEventsTabEnabled(5, true);
    w->setEventsTabEnabled(6, true);

    QMap<QString, int> expected;
    for (const QString& page : pages)
        expected.insert(page, 1);

    // Switching to the tab reloads the page that comes up, and only that one.
    if (mainTab != 1) {
        if (mainTab == 0 || mainTab == 6 || mainTab == 7)
            showTab(*w, mainTab, subTab);
        // Parking on Scenes first makes the move to `mainTab` a real change, and the snapshot is
        // taken after parking, so the Scenes reload this causes is not counted.
        w->tabWidget_main->setCurrentIndex(1);
        const QMap<QString, int> before = snapshot(*w);
        w->tabWidget_main->setCurrentIndex(mainTab);
        QCOMPARE(moved(*w, before), expected);
    }

    const QMap<QString, int> before = snapshot(*w);
    // refresh() must reload the current page and nothing else, the same set the tab switch
    // reloaded.
    w->refresh();
    QCOMPARE(moved(*w, before), expected);
}

void tst_main_window::otherPageCorrectsOutOfRangeValues_data()
{
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<int>("timeZone");
    QTest::addColumn<int>("panels");  // the stored external-panels switch
    QTest::addColumn<int>("shownLatitude");
    QTest::addColumn<int>("shownLongitude");
    QTest::addColumn<int>("shownTimeZone");
    QTest::addColumn<int>("keptPanels");

    // A new window shows 50, 20 and 1 already: a correction to those values
    // changes no widget, and still reaches the image.
    QTest::newRow("in range") << -60 << 180 << -12 << 0 << -60 << 180 << -12 << 0;
    // Latitude 70, like -61 in "all out", is replaced by the default 50; zone 13 and longitude
    // -181 fall back to 1 and 20 in the same way, while zone 12 is kept.
    QTest::newRow("latitude 70") << 70 << 20 << 1 << 0 << 50 << 20 << 1 << 0;
    QTest::newRow("zone 13") << 50 << 20 << 13 << 0 << 50 << 20 << 1 << 0;
    QTest::newRow("zone 12") << 50 << 20 << 12 << 0 << 50 << 20 << 12 << 0;
    QTest::newRow("longitude -181") << 50 << -181 << 1 << 0 << 50 << 20 << 1 << 0;
    QTest::newRow("all out") << -61 << 181 << -13 << 0 << 50 << 20 << 1 << 0;
    // The panels check is on only for a stored 0, and a value that is neither 0 nor 0xFFFF is
    // rewritten as 0xFFFF.
    QTest::newRow("switch neither on nor off") << 50 << 20 << 1 << 0x1234 << 50 << 20 << 1 << 0xFFFF;
}

void tst_main_window::otherPageCorrectsOutOfRangeValues()
{
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(int, timeZone);
    QFETCH(int, panels);
    QFETCH(int, shownLatitude);
    QFETCH(int, shownLongitude);
    QFETCH(int, shownTimeZone);
    QFETCH(int, keptPanels);
    uint8_t* image = controller->configImage;
    img::putI32(image, img::latitude, latitude);
    img::putI32(image, img::longitude, longitude);
    img::putI32(image, img::timeZone, timeZone);
    img::putU16(image, img::extPanelsEnable, uint16_t(panels));
    // In these two fields 0 means on and 0xFFFF off, as the second half of this test shows; a
    // sun-events value that is neither shows as checked and is left as it is.
    img::putU16(image, img::dmxInProgramming, 0xFFFF);
    img::putU16(image, img::sunEvents, 0x0102);

    const auto w = makeWindow();
    // Hidden here so that 567 can show that the reload of the Other page shows the group again.
    w->delayTimesGroup->hide();
    // The image as the page must leave it: the corrections, nothing else.
    QByteArray expected(reinterpret_cast<const char*>(image), img::SIZE);
    auto* repaired = reinterpret_cast<uint8_t*>(expected.data());
    img::putI32(repaired, img::latitude, shownLatitude);
    img::putI32(repaired, img::longitude, shownLongitude);
    img::putI32(repaired, img::timeZone, shownTimeZone);
    img::putU16(repaired, img::extPanelsEnable, uint16_t(keptPanels));

    // Showing the Other settings page runs the reload that applies the corrections.
    showTab(*w, 7, 5);
    QTEST(w->latitudeSpin->value(), "shownLatitude");
    QTEST(w->longitudeSpin->value(), "shownLongitude");
    QTEST(w->timeZoneSpin->value(), "shownTimeZone");
    // A negative zone carries its own minus sign, so the prefix drops the "+"; zone 0 keeps "GMT
    // +".
    QCOMPARE(w->timeZoneSpin->prefix(), shownTimeZone < 0 ? QStringLiteral("GMT ") : QStringLiteral("GMT +"));
    QCOMPARE(w->extPanelsCheck->isChecked(), keptPanels == 0);
    QVERIFY(!w->dmxInProgrammingCheck->isChecked());
    QVERIFY(w->sunEventsGroup->isChecked());
    QVERIFY(!w->delayTimesGroup->isHidden());
    QVERIFY(!w->eventsGeneratorGroup->isHidden());
    QCOMPARE(img::getI32(image, img::latitude), shownLatitude);
    QCOMPARE(img::getI32(image, img::longitude), shownLongitude);
    QCOMPARE(img::getI32(image, img::timeZone), shownTimeZone);
    QCOMPARE(img::getU16(image, img::extPanelsEnable), uint16_t(keptPanels));
    // Comparing the whole image catches a write to any byte outside the four corrected fields.
    QVERIFY2(QByteArrayView(image, img::SIZE) == expected, "the reload wrote more than its corrections");

    // In-range values this time; refresh() reloads the still-current Other page, which must show
    // them without rewriting them.
    img::putU16(image, img::extPanelsEnable, 0xFFFF);
    img::putU16(image, img::dmxInProgramming, 0);
    img::putU16(image, img::sunEvents, 0xFFFF);
    w->refresh();
    QVERIFY(!w->extPanelsCheck->isChecked());
    QVERIFY(w->dmxInProgrammingCheck->isChecked());
    QVERIFY(!w->sunEventsGroup->isChecked());
    QCOMPARE(img::getU16(image, img::extPanelsEnable), uint16_t(0xFFFF));
    QCOMPARE(img::getU16(image, img::dmxInProgramming), uint16_t(0));
    QCOMPARE(img::getU16(image, img::sunEvents), uint16_t(0xFFFF));
}

void tst_main_window::fileReadAndDeviceRead()
{
    const auto w = makeWindow();
    uint8_t* image = controller->configImage;
    // Two extra entries, so that the file read below shows 510 program rows where the device read
    // keeps 512.
    controller->extraEntries.push_back(std::make_unique<extraEntry>());
    controller->extraEntries.push_back(std::make_unique<extraEntry>());
    controller->programs.setStepCount(0, 4);
    img::putU16(image, img::outputChannelCount, 200);
    img::putU16(image, img::startUpTime, 25);
    img::putU16(image, img::shutDownTime, 70);
    // Makes 5 the current sequence, so the test can see which kind of read resets it.
    w->sequenceEditor->seqNumberChange(5, 0, 0, 0);
    const int relabels = w->sceneEditor->relabelCount;
    const int programRelabels = w->programEditor->relabelCount;
    const int sceneRefreshes = w->sceneEditor->refreshCount;

    // A device read reloads channels, times and steps, but relabels neither editor and keeps the
    // current sequence.
    w->deviceRead();
    QCOMPARE(w->sceneEditor->relabelCount, relabels);
    QCOMPARE(w->programEditor->relabelCount, programRelabels);
    QCOMPARE(w->programEditor->programRows, 512);
    QCOMPARE(w->sequenceEditor->currentSequence, 5);
    QCOMPARE(w->dmxOutSettings->settingsPanel->spinChnlMax->value(), 200);
    QCOMPARE(w->dmxOutSettings->channelModel->rowCount(), 200);
    QCOMPARE(channelCount, 200);
    // A startup time of 25 and a shutdown time of 70 show as 2.5 s and 7 s, in 100 ms steps.
    QCOMPARE(w->startupTimeEdit->time(), QTime(0, 0, 2, 500));
    QCOMPARE(w->shutdownTimeEdit->time(), QTime(0, 0, 7));
    QCOMPARE(w->programEditor->shownSteps, 4);
    // Scenes is the current tab, so each read reloads the scene editor once.
    QCOMPARE(w->sceneEditor->refreshCount, sceneRefreshes + 1);

    // A file read also relabels both editors, applies the extra entries to the row count, and
    // resets the sequence to 0.
    w->fileRead();
    QCOMPARE(w->sceneEditor->relabelCount, relabels + 1);
    QCOMPARE(w->programEditor->relabelCount, programRelabels + 1);
    QCOMPARE(w->programEditor->programRows, 510);
    QCOMPARE(w->sequenceEditor->currentSequence, 0);
    QCOMPARE(w->sceneEditor->refreshCount, sceneRefreshes + 2);
}

void tst_main_window::eventGenerationFollowsTheImage()
{
    const auto w = makeWindow();
    uint8_t* image = controller->configImage;
    // Valid event channels enable the DMX Output event tab after a file read, shown counted from
    // 1, while the image keeps the stored value of 9.
    img::putU16(image, img::outEventFirstChannel, 9);
    img::putU16(image, img::outEventLastChannel, 19);
    w->fileRead();
    QVERIFY(w->tabWidget_events->isTabEnabled(6));
    QCOMPARE(w->dmxOutEvents->firstChannel, 10);
    QCOMPARE(w->dmxOutEvents->lastChannel, 20);
    QCOMPARE(img::getU16(image, img::outEventFirstChannel), 9);

    // A first channel of 0xFFFF turns event generation off, so the tab is disabled, and the device
    // read leaves both stored fields untouched.
    img::putU16(image, img::outEventFirstChannel, 0xFFFF);
    w->deviceRead();
    QVERIFY(!w->tabWidget_events->isTabEnabled(6));
    QCOMPARE(img::getU16(image, img::outEventFirstChannel), 0xFFFF);
    QCOMPARE(img::getU16(image, img::outEventLastChannel), 19);
}

void tst_main_window::viewActionsWhileDisconnected()
{
    const auto w = makeWindow();
    // The recorder is created after the window, so it holds only the dialogs the four triggers
    // raise.
    dialogRecorder rec;
    for (QAction* a : {w->viewInputsAction, w->viewStatesAction, w->viewDmxOutAction, w->viewDmxInAction}) {
        a->trigger();
        QVERIFY2(!a->isChecked(), qPrintable(a->text()));
    }
    QCOMPARE(w->monitor->monitorFlags, uint16_t(0));
    // The default device reports no connection, so each of the four actions raises one error box
    // and stays unchecked, and no monitor flag is set.
    QCOMPARE(rec.titles(), QStringList(4, QStringLiteral("Controller error")));
    QCOMPARE(rec.texts(), QStringList(4, QStringLiteral("Not connected!")));
}

void tst_main_window::viewActionsWhileConnected()
{
    // The device is swapped before the window is built, so the window sees a connected link from
    // the start.
    delete controller->device;
    controller->device = new connectedDevice;
    const auto w = makeWindow();
    dialogRecorder rec;
    const struct {
        QAction* action;
        uint16_t flag;
    } views[] = {{w->viewInputsAction, 1}, {w->viewDmxInAction, 2}, {w->viewDmxOutAction, 4}, {w->viewStatesAction, 8}};
    uint16_t open = 0;
    for (const auto& v : views) {
        v.action->trigger();
        open |= v.flag;
        QVERIFY(v.action->isChecked());
        QCOMPARE(w->monitor->monitorFlags, open);
    }
    QSignalSpy refreshes(w->monitor, &ctrl_monitor::forceRefresh);
    w->viewDmxInAction->trigger();
    QVERIFY(!w->viewDmxInAction->isChecked());
    QCOMPARE(w->monitor->monitorFlags, uint16_t(1 | 4 | 8));
    // Once DMX In is closed, its show button on the monitor is enabled again, while Inputs, still
    // open, keeps its button disabled.
    QVERIFY(w->monitor->showDmxInButton->isEnabled());
    QVERIFY(!w->monitor->showInputsButton->isEnabled());
    // Closing the view asks the monitor for one forced refresh.
    QCOMPARE(refreshes.count(), 1);

    // Asking the panel for an open window closes it, and the menu follows.
    w->monitor->shDmxOutClicked();
    QVERIFY(!w->viewDmxOutAction->isChecked());
    QVERIFY(w->viewInputsAction->isChecked());
    // With a connected device, none of these steps raises a dialog.
    QVERIFY(rec.entries.isEmpty());
}

void tst_main_window::menuClearingLeavesTheModeActions()
{
    const auto w = makeWindow();
    for (QAction* a : {w->viewInputsAction, w->viewStatesAction, w->viewDmxOutAction, w->viewDmxInAction,
                       w->designModeAction, w->visualisationModeAction})
        a->setChecked(true);
    // Closing every monitor unchecks the four view actions but leaves the two mode actions as they
    // were.
    w->monitor->closeMonitors(0xFFFF);
    for (QAction* a : {w->viewInputsAction, w->viewStatesAction, w->viewDmxOutAction, w->viewDmxInAction})
        QVERIFY(!a->isChecked());
    QVERIFY(w->designModeAction->isChecked());
    QVERIFY(w->visualisationModeAction->isChecked());

    w->viewInputsAction->setChecked(true);
    w->viewStatesAction->setChecked(true);
    // Flag 8 belongs to the states view, so only that action is unchecked.
    w->monitor->closeMonitors(8);
    QVERIFY(w->viewInputsAction->isChecked());
    QVERIFY(!w->viewStatesAction->isChecked());
}

void tst_main_window::projectInfo_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fileDate");
    QTest::addColumn<QString>("text");
    // With no file name the box shows no file lines, and a missing date reads "not available".
    QTest::newRow("nothing") << QString() << QString() << QStringLiteral("Loaded project info: not available");
    QTest::newRow("no date") << QStringLiteral("show.31xcfg") << QString()
                             << QStringLiteral("Loaded project info: \nFile name: show.31xcfg\nFile date: not available");
    QTest::newRow("both") << QStringLiteral("show.31xcfg") << QStringLiteral("2024-05-01")
                          << QStringLiteral("Loaded project info: \nFile name: show.31xcfg\nFile date: 2024-05-01");
}

void tst_main_window::projectInfo()
{
    QFETCH(QString, fileName);
    QFETCH(QString, fileDate);
    controller->projectFileName = fileName;
    controller->projectFileDate = fileDate;
    const auto w = makeWindow();
    dialogRecorder rec;
    w->aboutProjectAction->trigger();
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("KvOrbit310+ - project info")});
    QTEST(rec.texts().value(0), "text");
    // The box is an information box owned by the main window.
    QCOMPARE(rec.entries.at(0).icon, QMessageBox::Information);
    QCOMPARE(rec.entries.at(0).parent, w.get());
}

void tst_main_window::helpAndAboutBoxes()
{
    const auto w = makeWindow();
    dialogRecorder rec;
    w->helpAction->trigger();
    w->aboutAction->trigger();
    // Titles follow trigger order; only the start of each text is checked.
    QCOMPARE(rec.titles(), (QStringList{"KvOrbit310+ - Help", "KvOrbit310+ - About"}));
    QVERIFY(rec.texts().at(0).startsWith(QStringLiteral("Please call or send an email.\n\n")));
    QVERIFY(rec.texts().at(1).startsWith(
        QStringLiteral("Software for Kv310+ controller configuration.\nRelease:   4.0.1.39\n\n")));
}

void tst_main_window::hoveringAMenuTitleShowsItsTip()
{
    const auto w = makeWindow();
    // The signal is emitted directly, so no real mouse hover is needed.
    emit w->menuBar()->hovered(w->upgradeMenu->menuAction());
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Firmware version management"));
    emit w->menuBar()->hovered(w->languageMenu->menuAction());
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Change application language"));
    emit w->menuBar()->hovered(w->viewsMenu->menuAction());
    // Hovering Views leaves the Language tip in the status bar.
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Change application language"));
    emit w->menuBar()->hovered(w->fileMenu->menuAction());
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Operations on files and exit"));
}

void tst_main_window::liveButtonSendsTheSceneOnlyOnTheScenesTab()
{
    const auto w = makeWindow();
    QSignalSpy live(w.get(), &gui_class::currentTabChanged);
    // Outside the Scenes tab, the right panel's live button must do nothing.
    w->tabWidget_main->setCurrentIndex(2);
    emit w->rightPanel->turnOnSceneLive();
    QCOMPARE(live.count(), 0);
    w->tabWidget_main->setCurrentIndex(1);
    const int refreshes = w->sceneEditor->refreshCount;
    emit w->rightPanel->turnOnSceneLive();
    QCOMPARE(live.count(), 1);
    // On the Scenes tab, the button emits currentTabChanged once and reloads the scene editor.
    QCOMPARE(w->sceneEditor->refreshCount, refreshes + 1);  // the scene editor went live again
}

void tst_main_window::editCurrentSceneJumpsToIt()
{
    controller->programs.setStepCount(0, 3);
    // Step 1 of program 0 uses scene 42, the scene the jump must reach.
    controller->programs.setScene(0, 1, 42);
    const auto w = makeWindow();
    w->tabWidget_main->setCurrentIndex(2);

    // No step selected: nothing happens.
    w->programEditor->sceneCountChange(3);
    w->programEditor->editSceneButton->click();
    QCOMPARE(w->tabWidget_main->currentIndex(), 2);

    aprogram_conf_widget* steps = w->programEditor->stepTable;
    steps->setCurrentIndex(steps->model()->index(1, 0));
    // The scene editor's tools are moved to tab 2 so the jump can be seen resetting them to tab 0.
    w->sceneEditor->toolTabs->setCurrentIndex(2);
    const int refreshes = w->sceneEditor->refreshCount;
    w->programEditor->editSceneButton->click();
    QCOMPARE(w->tabWidget_main->currentIndex(), 1);
    QCOMPARE(w->sceneEditor->sceneList->currentRow(), 42);
    QCOMPARE(w->sceneEditor->currentScene, 42);
    QCOMPARE(w->sceneEditor->toolTabs->currentIndex(), 0);
    // The jump reloads the scene editor at least once.
    QVERIFY(w->sceneEditor->refreshCount > refreshes);
}

void tst_main_window::clearDialogClearsAndReloads()
{
    uint8_t* image = controller->configImage;
    // A marked channel value, so the test can see whether the scenes were cleared.
    image[img::sceneChannelsOf(3)] = 77;
    const auto w = makeWindow();
    w->activeScenes->setChecked(true);
    const int relabels = w->sceneEditor->relabelCount;
    dialogRecorder rec;
    // The callback stands in for the user and returns the dialog's result as exec() would: it
    // ticks scenes and active scenes and presses OK.
    rec.answerExec([](QDialog* d) {
        auto* dialog = qobject_cast<clearConf_dialog*>(d);
        dialog->cbScenes->setChecked(true);
        dialog->cbAScenes->setChecked(true);
        dialog->okButton->click();
        return dialog->result();
    });
    w->clearAction->trigger();
    QCOMPARE(rec.entries.value(0).dialogClass, QStringLiteral("clearConf_dialog"));
    QCOMPARE(rec.entries.value(0).parent, w.get());
    QCOMPARE(image[img::sceneChannelsOf(3)], uint8_t(0));
    // Clearing active scenes also unchecks the active-scenes group.
    QVERIFY(!w->activeScenes->isChecked());
    QCOMPARE(w->sceneEditor->relabelCount, relabels + 1);  // fileRead ran
}

// Cancelling leaves the image as it was, but the window still runs its file-read reload
// afterwards.
void tst_main_window::cancelledClearDialogStillReloads()
{
    uint8_t* image = controller->configImage;
    image[img::sceneChannelsOf(3)] = 77;
    const auto w = makeWindow();
    const int relabels = w->sceneEditor->relabelCount;
    dialogRecorder rec;
    rec.answerExec([](QDialog* d) {
        auto* dialog = qobject_cast<clearConf_dialog*>(d);
        // "All" is ticked before cancelling, to show that a cancelled dialog clears nothing even
        // when every part was chosen.
        dialog->cbAll->setChecked(true);
        dialog->cancelButton->click();
        return dialog->result();
    });
    // The right panel's clear button opens the same dialog as the menu action.
    w->rightPanel->clearButton->click();
    QCOMPARE(image[img::sceneChannelsOf(3)], uint8_t(77));
    QCOMPARE(w->sceneEditor->relabelCount, relabels + 1);
}

void tst_main_window::upgradeFileDialog()
{
    delete controller->device;
    controller->device = new connectedDevice;
    const auto w = makeWindow();
    w->viewInputsAction->trigger();
    QCOMPARE(w->monitor->monitorFlags, uint16_t(1));

    dialogRecorder rec;
    // An empty answer cancels the file dialog, and nothing else happens.
    rec.answerFile(QString());
    w->upgradeAction->trigger();
    QCOMPARE(rec.entries.value(0).kind, QStringLiteral("open"));
    QCOMPARE(rec.entries.value(0).title, QStringLiteral("Choose an upgrade file for Kv310+ controller"));
    QCOMPARE(rec.entries.value(0).filter, QStringLiteral("Upgrade (*.upg)"));
    // The dialog starts in "./", which is the test's temporary directory.
    QCOMPARE(rec.entries.value(0).directory, QStringLiteral("./"));
    QCOMPARE(w->monitor->monitorFlags, uint16_t(1));  // cancelled: nothing

    rec.answerFile(QStringLiteral("fw.upg"));
    // Verifying a firmware file keeps the monitor windows open.
    w->verifyAction->trigger();
    QCOMPARE(w->monitor->monitorFlags, uint16_t(1));  // verifying keeps the windows open
    QCOMPARE(rec.titles().value(0), QStringLiteral("Firmware verification"));

    rec.answerFile(QStringLiteral("fw.upg"));
    w->upgradeAction->trigger();
    // An upgrade closes every monitor window and unchecks its view action first. The upgrade box
    // is title index 1, since the verification box came before it.
    QCOMPARE(w->monitor->monitorFlags, uint16_t(0));
    QVERIFY(!w->viewInputsAction->isChecked());
    QCOMPARE(rec.titles().value(1), QStringLiteral("Firmware upgrade"));
}

void tst_main_window::closingTheWindowClosesTheAuxiliaryWindows()
{
    delete controller->device;
    controller->device = new connectedDevice;
    const auto w = makeWindow();
    w->viewStatesAction->trigger();
    // A graph window owned by the main window and held in the project, so closing can be seen
    // removing both.
    auto* graph = new kvVGraph_class(true, w.get());
    project->graphWindow = graph;
    QPointer<kvVGraph_class> watch(graph);
    w->show();
    // Closing the window closes the monitor windows and clears the project's graph pointer. The
    // graph is deleted later, so QTRY_VERIFY waits for it.
    QVERIFY(w->close());
    QCOMPARE(w->monitor->monitorFlags, uint16_t(0));
    QVERIFY(!w->viewStatesAction->isChecked());
    QTRY_VERIFY(watch.isNull());
    QVERIFY(!project->graphWindow);
}

void tst_main_window::rebuildLeavesNoSecondWindowBehind()
{
    auto first = makeWindow();
    first->show();
    // The widget count with one window shown, which a rebuilt window must match exactly.
    const int widgets = QApplication::allWidgets().size();
    const QPointer<QTimer> timer(first->clockTimer);
    const QPointer<QWidget> editor(first->sceneEditor);
    const QPointer<QWidget> program(first->programEditor);
    const QPointer<QWidget> sequence(first->sequenceEditor);
    const QPointer<QWidget> mask(first->maskEditor);
    const QPointer<QObject> mapper(first->languageMapper);
    // Destroying the window must also destroy its timer, editors and language mapper, and clear
    // `theMainWindow`.
    first.reset();
    QVERIFY(!theMainWindow);
    QVERIFY(timer.isNull() && editor.isNull() && program.isNull() && sequence.isNull() && mask.isNull());
    QVERIFY(mapper.isNull());

    auto second = makeWindow();
    second->show();
    // An equal count means the first window left no widgets behind and the second built no extras.
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<gui_class*>(w) != nullptr;
    QCOMPARE(windows, 1);
    int clockTimers = 0;
    // Exactly one direct child timer is the clock timer, so no second timer runs the clock.
    for (QTimer* t : second->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        clockTimers += t == second->clockTimer;
    QCOMPARE(clockTimers, 1);
}

void tst_main_window::projectField_data()
{
    QTest::addColumn<QString>("name");
    // Each element is written as "name=value", optionally followed by "@attribute=value".
    QTest::addColumn<QStringList>("elements");  // name=value, an attribute after '@'
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("dark");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("pale");

    QTest::newRow("size") << "field" << QStringList{"width=2000", "height=1500"} << 2000 << 1500 << "" << 0 << "" << 0;
    QTest::newRow("dark 3") << "field" << QStringList{"image=bg.png@dark=3"} << 1000 << 1000 << "bg.png" << 3 << "" << 0;
    // The test expects dark 16 to give combo index 4, and dark 0 or a non-numeric text to give
    // index 1; an image without a dark attribute stays at index 0.
    QTest::newRow("dark 16") << "field" << QStringList{"image=bg.png@dark=16"} << 1000 << 1000 << "bg.png" << 4 << ""
                             << 0;
    QTest::newRow("dark 0") << "field" << QStringList{"image=bg.png@dark=0"} << 1000 << 1000 << "bg.png" << 1 << ""
                            << 0;
    QTest::newRow("dark text") << "field" << QStringList{"image=bg.png@dark=x"} << 1000 << 1000 << "bg.png" << 1 << ""
                               << 0;
    QTest::newRow("pale 2, no factor") << "field" << QStringList{"outline=s.png@pale=2", "image=b.png"} << 1000 << 1000
                                       << "b.png" << 0 << "s.png" << 2;
    // A node not named "field" changes nothing, so every widget keeps its default.
    QTest::newRow("other node") << "stuff" << QStringList{"width=2000"} << 1000 << 1000 << "" << 0 << "" << 0;
}

void tst_main_window::projectField()
{
    QFETCH(QString, name);
    QFETCH(QStringList, elements);
    const auto w = makeWindow();
    xml_node node(0);
    node.name = name;
    for (const QString& e : elements) {
        // The element is split at '@' into element and attribute, and each part is split at its
        // first '=' into name and value.
        const QStringList parts = e.split(QLatin1Char('@'));
        const int eq = parts.at(0).indexOf(QLatin1Char('='));
        xml_element* element = node.setElement(parts.at(0).left(eq), parts.at(0).mid(eq + 1));
        if (parts.size() > 1) {
            const int aeq = parts.at(1).indexOf(QLatin1Char('='));
            element->setAttr(parts.at(1).left(aeq), parts.at(1).mid(aeq + 1));
        }
    }
    w->setProjectField(&node);
    QTEST(w->fieldWidthSpin->value(), "width");
    QTEST(w->fieldHeightSpin->value(), "height");
    QTEST(w->bkImageEdit->text(), "image");
    QTEST(w->bkFactorCombo->currentIndex(), "dark");
    QTEST(w->sketchEdit->text(), "outline");
    QTEST(w->sketchFactorCombo->currentIndex(), "pale");
    // Only a "field" node also updates the project's field size.
    if (name == QLatin1String("field")) {
        QCOMPARE(project->fieldWidth, w->fieldWidthSpin->value());
        QCOMPARE(project->fieldHeight, w->fieldHeightSpin->value());
    }

    // A null node resets the field widgets to their defaults and the fixture count to 0.
    w->setProjectField(nullptr);
    QCOMPARE(w->fieldWidthSpin->value(), 1000);
    QCOMPARE(w->bkFactorCombo->currentIndex(), 0);
    QVERIFY(w->bkImageEdit->text().isEmpty());
    QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("0"));
}

void tst_main_window::libraryReadFailures_data()
{
    QTest::addColumn<QString>("fileName");
    // A null content means no file is made; "dir" and "pipe" make those kinds of entry.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("no name") << QString() << QByteArray() << QStringList{"Name field empty!"};
    QTest::newRow("missing") << QStringLiteral("none.fxl") << QByteArray() << QStringList{"File error"};
    QTest::newRow("directory") << QStringLiteral("dir.fxl") << QByteArray("dir") << QStringList{"File error"};
    QTest::newRow("named pipe") << QStringLiteral("pipe.fxl") << QByteArray("pipe") << QStringList{"File error"};
    // The `<contents>` line must come first and match exactly, in both wording and tag case.
    QTest::newRow("text first") << QStringLiteral("a.fxl") << QByteArray("hello\n<contents>Fixtures library</contents>\n")
                                << QStringList{"Invalid file!"};
    QTest::newRow("lower case") << QStringLiteral("a.fxl") << QByteArray("<contents>fixtures library</contents>\n")
                                << QStringList{"Invalid file!"};
    QTest::newRow("other case") << QStringLiteral("a.fxl") << QByteArray("<Contents>Fixtures library</Contents>\n")
                                << QStringList{"Invalid file!"};
}

void tst_main_window::libraryReadFailures()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    // The file is made before the window, and the name is typed in after it opens.
    if (!content.isNull())
        makeFile(fileName, content);
    const auto w = makeWindow();
    dialogRecorder rec;
    w->libraryFileEdit->setText(fileName);
    w->readLibraryButton->click();
    QTEST(rec.titles(), "titles");
    // Every failure leaves no library loaded, the dependent controls disabled, and the status red.
    QVERIFY(!project->libraryTree);
    QVERIFY(!w->oldProjectGroup->isEnabled());
    QVERIFY(!w->refreshFixturesButton->isEnabled());
    QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("not read"));
    QCOMPARE(w->libraryStatusLabel->palette().color(QPalette::WindowText), QColor(110, 0, 0));
}

void tst_main_window::libraryAndProjectFromTheCommandLine()
{
    writeFile(QStringLiteral("lib.fxl"), libraryText);
    writeFile(QStringLiteral("show.kvp"), projectText);
    // Paths set on the project before the window exists are read by the constructor, as paths
    // given on the command line would be.
    project->libraryFile = dir->filePath(QStringLiteral("lib.fxl"));
    project->projectFile = dir->filePath(QStringLiteral("show.kvp"));
    // The recorder is created before the window so it also captures messages raised during
    // construction.
    dialogRecorder rec;
    auto w = makeWindow();
    // The project's fixtures have no place and no channels: the user hears
    // of it once.
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Incomplete fixture(s) found!")});
    QCOMPARE(w->libraryFileEdit->text(), project->libraryFile);
    QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("read"));
    QVERIFY(w->oldProjectGroup->isEnabled());
    QVERIFY(w->refreshFixturesButton->isEnabled());
    QVERIFY(project->libraryTree);
    QCOMPARE(project->library, project->libraryTree);
    QVERIFY(project->hierarchy);
    QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("read"));

    // The items the devices use are copied once; "07" and "x" name none.
    xml_node* tree = project->projectTree;
    // The project tree holds three children: the library copy with only item 7, the four devices,
    // and the group.
    QCOMPARE(tree->nodes.size(), 3);
    QCOMPARE(tree->nodes[0].name, QStringLiteral("library"));
    QCOMPARE(tree->nodes[0].nodes.size(), 1);
    QCOMPARE(*tree->nodes[0].nodes[0].attrValue(QStringLiteral("nr")), QStringLiteral("7"));
    QCOMPARE(tree->nodes[1].name, QStringLiteral("devices"));
    QCOMPARE(tree->nodes[1].nodes.size(), 4);
    QCOMPARE(tree->nodes[2].name, QStringLiteral("groups"));
    QCOMPARE(tree->nodes[2].nodes.size(), 1);
    QCOMPARE(w->fieldWidthSpin->value(), 2000);
    QCOMPARE(w->fieldHeightSpin->value(), 1500);
    QCOMPARE(project->fieldWidth, 2000);
    QCOMPARE(w->bkFactorCombo->currentIndex(), 3);
    QCOMPARE(w->sketchFactorCombo->currentIndex(), 4);
    // Loading the files does not count as a change to the project.
    QVERIFY(!project->modified);

    // A window built after a language change shows the same without reading again.
    xml_node* const treeBefore = project->projectTree;
    w->bkImageEdit->setText(QStringLiteral("changed.png"));
    w.reset();
    rec.clear();
    const auto again = makeWindow();
    QCOMPARE(project->projectTree, treeBefore);
    QCOMPARE(again->libraryStatusLabel->text(), QStringLiteral("read"));
    QVERIFY(again->oldProjectGroup->isEnabled());
    QCOMPARE(again->bkImageEdit->text(), QStringLiteral("changed.png"));
    QCOMPARE(again->fieldWidthSpin->value(), 2000);
    QCOMPARE(again->fixtureCountLabel->text(), QStringLiteral("4"));
    // The incomplete-fixtures message is shown again for the rebuilt window, once.
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Incomplete fixture(s) found!")});

    // Releasing falls back to the project's own library.
    again->releaseLibraryButton->click();
    // Releasing the external library points the project at the library node inside its own tree.
    QVERIFY(!project->libraryTree);
    QCOMPARE(project->library, project->projectTree->findNode(QStringLiteral("library")));
    QVERIFY(again->libraryFileEdit->text().isEmpty());
    QVERIFY(!again->oldProjectGroup->isEnabled());
}

// Every device's item is looked up by number in a hash, not by a walk over
// the library and the copies made so far (which made a large project over a
// large library take minutes). The first item of a number is the one copied.
void tst_main_window::largeProjectCopiesEachItemOnce()
{
    // As many devices as a project holds.
    constexpr int N = v_project::maxFixtures - 2;
    QByteArray library = "<contents>Fixtures library</contents>\n";
    for (int i = 1; i <= N; ++i)
        library += "<item nr=\"" + QByteArray::number(i) + "\">\n<provider>P</provider>\n<model>M"
                   + QByteArray::number(i) + "</model>\n</item>\n";
    // A second item numbered 5 comes after the first, so the test can check which of the two is
    // copied.
    library += "<item nr=\"5\">\n<provider>P</provider>\n<model>second five</model>\n</item>\n";
    QByteArray devices = "<contents>visualisation project</contents>\n<devices>\n";
    for (int i = 1; i <= N; ++i) {
        // Items from the last to the first, each used twice; and one missing.
        const QByteArray ref = QByteArray::number(N + 1 - (i + 1) / 2);
        devices += "<device nr=\"" + QByteArray::number(i) + "\">\n<library>" + ref + "</library>\n</device>\n";
    }
    // Device 0 names item N + 1, which does not exist, and device N + 1 uses the duplicated number
    // 5.
    devices += "<device nr=\"0\">\n<library>" + QByteArray::number(N + 1) + "</library>\n</device>\n";
    devices += "<device nr=\"" + QByteArray::number(N + 1) + "\">\n<library>5</library>\n</device>\n</devices>\n";
    writeFile(QStringLiteral("lib.fxl"), library);
    writeFile(QStringLiteral("show.kvp"), devices);
    project->libraryFile = dir->filePath(QStringLiteral("lib.fxl"));
    project->projectFile = dir->filePath(QStringLiteral("show.kvp"));
    dialogRecorder rec;
    const auto w = makeWindow();
    QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("read"));
    // Devices whose item is missing still count as fixtures.
    QCOMPARE(project->fixtures.size(), N + 2);
    // What the event loop would deliver before the fixtures go at the end.
    QCoreApplication::sendPostedEvents();

    const xml_node& copies = project->projectTree->nodes[0];
    QCOMPARE(copies.name, QStringLiteral("library"));
    // N / 2 copies for the paired devices plus one for item 5; with N = 10, that is nodes 10 down
    // to 6 and then 5.
    QCOMPARE(copies.nodes.size(), N / 2 + 1);
    QCOMPARE(*copies.nodes[0].attrValue(QStringLiteral("nr")), QString::number(N));
    QCOMPARE(*copies.nodes[N / 2 - 1].attrValue(QStringLiteral("nr")), QString::number(N / 2 + 1));
    // The copy of item 5 is the first in the library (model M5), not "second five".
    QCOMPARE(*copies.nodes[N / 2].elementValue(QStringLiteral("model")), QStringLiteral("M5"));
    QCOMPARE(project->projectTree->nodes[1].nodes.size(), N + 2);
}

void tst_main_window::projectFileThatIsNoRegularFile_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("directory") << QByteArray("dir");
    QTest::newRow("named pipe") << QByteArray("pipe");
}

void tst_main_window::projectFileThatIsNoRegularFile()
{
    QFETCH(QByteArray, kind);
    writeFile(QStringLiteral("lib.fxl"), libraryText);
    // A relative name works because the current directory is the temporary directory.
    project->libraryFile = QStringLiteral("lib.fxl");
    makeFile(QStringLiteral("special.kvp"), kind);
    const auto w = makeWindow();
    xml_node* const tree = project->projectTree;
    dialogRecorder rec;
    w->projectFileEdit->setText(QStringLiteral("special.kvp"));
    w->readProjectButton->click();
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("File error")});
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Cannot open file \"special.kvp\"!")});
    // The failed read keeps the previous project tree.
    QCOMPARE(project->projectTree, tree);
}

void tst_main_window::projectWithoutLibraryIsNotRead()
{
    writeFile(QStringLiteral("show.kvp"), projectText);
    project->projectFile = dir->filePath(QStringLiteral("show.kvp"));
    xml_node* const tree = project->projectTree;
    dialogRecorder rec;
    const auto w = makeWindow();
    QCOMPARE(w->projectFileEdit->text(), project->projectFile);
    // Without a library, the constructor does not read the project, even though its name is shown.
    QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("not read"));
    QCOMPARE(project->projectTree, tree);
    w->readProject();
    QCOMPARE(project->projectTree, tree);
    // Reading by hand without a library also changes nothing, and raises no message.
    QVERIFY(rec.entries.isEmpty());
}

void tst_main_window::invalidProjectFileCutsTheName()
{
    writeFile(QStringLiteral("lib.fxl"), libraryText);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
    writeFile(QStringLiteral("sub/bad.kvp"), "<contents>something else</contents>\n");
    writeFile(QStringLiteral("bad.kvp"), "<contents>something else</contents>\n");
    project->libraryFile = QStringLiteral("lib.fxl");
    const auto w = makeWindow();
    dialogRecorder rec;
    w->projectFileEdit->setText(QStringLiteral("sub/bad.kvp"));
    w->readProjectButton->click();
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Invalid file!")});
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("This file is not a valid project file:\n\"sub/bad.kvp\"!")});
    // After an invalid file, the name is cut back to its directory part in both the edit and the
    // project.
    QCOMPARE(w->projectFileEdit->text(), QStringLiteral("sub"));
    QCOMPARE(project->projectFile, QStringLiteral("sub"));
    QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("not read"));

    w->projectFileEdit->setText(QStringLiteral("bad.kvp"));
    w->readProjectButton->click();
    // A bare file name has no directory part, so it is cut to empty.
    QVERIFY(w->projectFileEdit->text().isEmpty());
}

void tst_main_window::designModeNeedsALibrary()
{
    const auto w = makeWindow();
    dialogRecorder rec;
    w->designModeButton->click();
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Warning!")});
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("No active library information!")});
    // Design mode without a library warns and opens no graph window.
    QVERIFY(!project->graphWindow);

    // An empty project is no valid one: no window and no message.
    rec.clear();
    // The button is enabled by hand because an empty project never enables it.
    w->visModeButton->setEnabled(true);
    w->visModeButton->click();
    QVERIFY(!project->graphWindow);
    QVERIFY(rec.entries.isEmpty());

    writeFile(QStringLiteral("lib.fxl"), libraryText);
    w->libraryFileEdit->setText(QStringLiteral("lib.fxl"));
    // Once a library is read, design mode opens a graph window owned by the main window and
    // disables the project details while it is open.
    w->readLibrary();
    w->designModeAction->trigger();
    auto* graph = qobject_cast<kvVGraph_class*>(project->graphWindow);
    QVERIFY(graph);
    QVERIFY(graph->designMode);
    QCOMPARE(graph->parentWidget(), w.get());
    QVERIFY(!w->projectDetailsGroup->isEnabled());
    w->startPrjMode();
    // Starting project mode while the window is open keeps that same window.
    QCOMPARE(project->graphWindow, graph);

    w->vCloseAll();
    // Closing all graph windows happens later, so QTRY_VERIFY waits; the details are enabled again
    // afterwards.
    QTRY_VERIFY(!project->graphWindow);
    QVERIFY(w->projectDetailsGroup->isEnabled());
}

void tst_main_window::clockServicesReachTheClockPage()
{
    const auto w = makeWindow();
    gui_base_class* base = w.get();
    // The controller's report sets the box's check state only; the
    // daylight-saving switch alone makes it editable.
    QCheckBox* dst = w->clockSettings->dstBox;
    QVERIFY(!dst->isEnabled());
    // The device's report checks the box but does not enable it.
    base->showDeviceDst(true);
    QVERIFY(dst->isChecked());
    QVERIFY(!dst->isEnabled());
    w->clockSettings->dstEnableBox->setChecked(true);
    base->showDeviceDst(false);
    QVERIFY(!dst->isChecked());
    QVERIFY(dst->isEnabled());

    // A reported calibration is shown while the group is not being edited.
    base->showDeviceCalibration(7);
    QCOMPARE(w->clockSettings->calibrationSpin->value(), 7);
    {
        // Editing as it would be while connected.
        const QSignalBlocker editing(w->clockSettings->calibrationGroup);
        // The blocker keeps the group's toggle handler from running, so only the checked state
        // changes.
        w->clockSettings->calibrationGroup->setChecked(true);
    }
    // While the user is editing, reports from the device must leave both the spin box and the
    // stored shown value at 7.
    base->showDeviceCalibration(-3);
    QCOMPARE(w->clockSettings->calibrationSpin->value(), 7);
    QCOMPARE(w->clockSettings->shownCalibration, 7);

    // Not connected: the clock shows no time.
    w->rightPanel->clockLabel->clear();
    // Runs the timer's slot by name; with no connection, the clock shows the dashed placeholder
    // text.
    QVERIFY(QMetaObject::invokeMethod(w.get(), "timerTimeUpdate"));
    QCOMPARE(w->rightPanel->clockLabel->text(), QStringLiteral("------,  --.--.----  --:--:--"));
}

void tst_main_window::actionTablesReachTheDelayPageAndTheTabs()
{
    const auto w = makeWindow();
    showTab(*w, 0, 2);
    // The kind for events sub-tab 2 is 2, and for main tab 3 it is 103.
    QCOMPARE(static_cast<gui_base_class*>(w.get())->currentEventPageKind(), 2);
    showTab(*w, 3, 0);
    QCOMPARE(static_cast<gui_base_class*>(w.get())->currentEventPageKind(), 103);
    showTab(*w, 0, 0);

    // A stored cell edit reloads the table and, through the window, the delay page.
    aevents_tableview_widget table(0, w->tab_events_inputs);
    const QMap<QString, int> before = snapshot(*w);
    emit table.actionDelegate->forceRefresh();
    // Only the delay page moves among the window's pages, and the table reloads itself once.
    QCOMPARE(moved(*w, before), (QMap<QString, int>{{"delayEvents", 1}}));
    QCOMPARE(table.refreshCount, 1);
}

// A configuration read from a file and from the controller reaches the
// program page as the user looks at it: the program list with its slots and
// descriptions, and the step grid of the current program.
void tst_main_window::readsReloadTheProgramPage()
{
    programSession session;
    // The session supplies the window, its controller, a temporary directory and a dialog
    // recorder.
    gui_class& w = *session.rig->window;
    kv310_controller_class& c = *session.rig->controller;
    aprogram_settings_widget* programs = w.programEditor;
    // The step grid as its view reads it.
    checkGridModel* grid = programs->stepGrid->grid();
    // A step takes ticks when its grid cell is enabled; it is ticked when its check state is
    // Checked.
    const auto takesTicks = [grid](int s) { return bool(grid->flags(grid->indexOf(s)) & Qt::ItemIsEnabled); };
    const auto ticked = [grid](int s) { return grid->indexOf(s).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    const QString path = session.dir.filePath(QStringLiteral("show.31xcfg"));
    {
        // Another configuration is written to a file: 7 steps in program 0, two descriptions, two
        // extra entries at slots 511 and 510, a first extra slot of 510, and 100 channels.
        kv310_controller_class other;
        other.programs.setStepCount(0, 7);
        other.programDescriptions[0] = QStringLiteral("seven steps");
        other.sceneDescriptions[3] = QStringLiteral("scene four");
        for (int i = 0; i < 2; ++i) {
            auto entry = std::make_unique<extraEntry>();
            entry->program = 0;
            entry->fromStep = uint16_t(2 + i);
            entry->slot = uint16_t(511 - i);
            other.extraEntries.push_back(std::move(entry));
        }
        img::putU16(other.configImage, img::firstExtraSlot, 510);
        img::putU16(other.configImage, img::outputChannelCount, 100);
        other.write_confDataToFile(path, false);
    }
    w.tabWidget_main->setCurrentIndex(2);
    // Local state that the read must replace: 3 steps with step 1 ticked, so steps 0 to 2 take
    // ticks and step 3 does not.
    programs->stepCountBox->setValue(3);
    programs->toolTabs->setCurrentIndex(1);
    grid->setChecked(1, true);
    QVERIFY(takesTicks(2) && !takesTicks(3));

    session.rec.answerFile(path);
    w.rightPanel->readFileButton->click();
    QCOMPARE(session.rec.texts().last(), QStringLiteral("Data read from file\n    successful!"));
    QCOMPARE(c.extraEntries.size(), size_t(2));
    // With the extra slots starting at 510, the program list shrinks to 510 rows.
    QCOMPARE(programs->programRows, 510);
    QCOMPARE(programs->programList->rowCount(), 510);
    QCOMPARE(programs->programList->text(0), QStringLiteral("seven steps"));
    for (int s = 0; s < 10; ++s)
        QCOMPARE(takesTicks(s), s < 7);
    QVERIFY(ticked(1));
    QCOMPARE(programs->selectionGroup->toBox->maximum(), 7);
    QCOMPARE(channelCount, 100);
    QCOMPARE(w.sceneEditor->sceneList->text(3), QStringLiteral("scene four"));

    // Sent to the controller, changed here, read back.
    QVERIFY(session.rig->connect());
    session.rec.clear();
    w.rightPanel->sendButton->click();
    QCOMPARE(session.rec.texts().last(), QStringLiteral("Config and data writing\n     successful!"));
    // Changes made locally after sending, which the device read below must undo.
    programs->stepCountBox->setValue(2);
    w.dmxOutSettings->settingsPanel->spinChnlMax->setValue(200);
    QCOMPARE(channelCount, 200);
    // Switching the tools tab away and back reloads the grid, showing the 2-step state before the
    // read.
    programs->toolTabs->setCurrentIndex(0);
    programs->toolTabs->setCurrentIndex(1);
    QVERIFY(!takesTicks(2));
    w.rightPanel->readButton->click();
    QCOMPARE(session.rec.texts().last(), QStringLiteral("Configuration reading\nsuccessful!"));
    // Reading back from the device restores the 7 steps and the 100 channels that were sent.
    QCOMPARE(c.programs.stepCount(0), 7);
    for (int s = 0; s < 10; ++s)
        QCOMPARE(takesTicks(s), s < 7);
    QCOMPARE(programs->shownSteps, 7);
    QCOMPARE(channelCount, 100);
    QCOMPARE(w.dmxOutSettings->settingsPanel->spinChnlMax->value(), 100);
}

// A copy on the program page relabels the scene list, and "Edit current
// scene" jumps to a copied scene.
void tst_main_window::copiedScenesReachTheSceneList()
{
    programSession session;
    gui_class& w = *session.rig->window;
    kv310_controller_class& c = *session.rig->controller;
    aprogram_settings_widget* programs = w.programEditor;
    c.programs.setStepCount(0, 2);
    c.programs.setScene(0, 0, 5);
    c.programs.setScene(0, 1, 6);
    c.sceneDescriptions[6] = QStringLiteral("second");
    w.tabWidget_main->setCurrentIndex(2);
    programs->toolTabs->setCurrentIndex(2);
    // Program 4 is the target, and the copy's new scenes are numbered from 1001.
    programs->programList->setCurrentCell(4, 0);
    programs->poolBox->setValue(1001);
    programs->copyButton->click();
    QCOMPARE(c.programs.scene(4, 1), 1001);
    // The scene list shows the copied description under the new scene number.
    QCOMPARE(w.sceneEditor->sceneList->text(1001), QStringLiteral("second"));

    programs->toolTabs->setCurrentIndex(0);
    // Step 1 of the current program now uses scene 1001, so Edit scene jumps there and loads its
    // description.
    programs->stepTable->setCurrentIndex(programs->stepTable->model()->index(1, 0));
    programs->editSceneButton->click();
    QCOMPARE(w.tabWidget_main->currentIndex(), 1);
    QCOMPARE(w.sceneEditor->currentScene, 1001);
    QCOMPARE(w.sceneEditor->descriptionEdit->text(), QStringLiteral("second"));
}

// Each page that opens another configuration releases those of the other
// pages first; a window that goes takes its pages' with it.
void tst_main_window::oneOtherConfigurationForThreePages()
{
    programSession session;
    const QString path = session.dir.filePath(QStringLiteral("other.31xcfg"));
    {
        kv310_controller_class other;
        other.write_confDataToFile(path, false);
    }
    gui_class& w = *session.rig->window;
    aprogram_settings_widget* programs = w.programEditor;
    ascene_settings_widget* scenes = w.sceneEditor;
    amask_settings_widget* masks = w.maskEditor;

    scenes->fileEdit->setText(path);
    scenes->openFileButton->click();
    masks->fileEdit->setText(path);
    masks->openFileButton->click();
    // Opening the masks' configuration released the scenes' one.
    QVERIFY(!scenes->copySource->show() && masks->copySource->show());

    programs->fileEdit->setText(path);
    programs->openButton->click();
    // Opening on the programs page releases the masks' configuration and enables the programs'
    // alternate copy button.
    QVERIFY(programs->copySource->show());
    QVERIFY(programs->altCopyButton->isEnabled());
    QVERIFY(!masks->copySource->show() && !masks->altCopyButton->isEnabled());

    const QPointer<kv310_controller_class> held(programs->copySource->show());
    scenes->openFileButton->click();
    // Opening on the scenes page deletes the configuration the programs page held.
    QVERIFY(held.isNull());
    QVERIFY(!programs->copySource->show() && !programs->altCopyButton->isEnabled());
    QVERIFY(scenes->copySource->show());

    scenes->releaseButton->click();
    programs->openButton->click();
    const QPointer<kv310_controller_class> last(programs->copySource->show());
    QVERIFY(!last.isNull());
    // Destroying the window deletes the configuration its page still held, and `theMainWindow` is
    // cleared by hand after the reset.
    session.rig->window.reset();
    theMainWindow = nullptr;
    QVERIFY(last.isNull());
}

void tst_main_window::channelLimitReachesTheSceneAndMaskPages()
{
    programSession session;
    gui_class& w = *session.rig->window;
    // Changing the channel limit updates the global `channelCount` and the scene and mask pages.
    w.dmxOutSettings->settingsPanel->spinChnlMax->setValue(64);
    QCOMPARE(channelCount, 64);
    for (arecord_settings_widget* page : {static_cast<arecord_settings_widget*>(w.sceneEditor),
                                          static_cast<arecord_settings_widget*>(w.maskEditor)}) {
        QCOMPARE(page->selectionGroup->toBox->maximum(), 64);
        // Channels are indexed from 0, so with 64 channels, index 63 is the last one enabled.
        QVERIFY(page->channelGrid->isEnabled(63));
        QVERIFY(!page->channelGrid->isEnabled(64));
    }
    // Restoring 512 enables the grid again up to index 511.
    w.dmxOutSettings->settingsPanel->spinChnlMax->setValue(512);
    QVERIFY(w.maskEditor->channelGrid->isEnabled(511));
}

// Creates the application object, runs every test slot, and the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(tst_main_window)
#include "tst_main_window.moc"
