// A cell editor left open while the show leaves the window or is changed
// from outside the table: the window closed (its close button, File > Exit
// with the menu up, "Save" answered to the closing question), the show
// saved (the panel, the File menu, the plan's "Save project") or sent to
// the controller, a DMX sheet written or read on the scene and mask pages,
// a remote-control file written or read or the remote-control settings
// cleared, records and programs copied (from another configuration, or
// within the show), the active scenes applied. On every kind of cell the
// user opens an editor, changes it without finishing it and gives the
// command. The command works on what the user sees: the show kept, written
// and sent holds the edit exactly when finishing the cell stores it,
// closing asks exactly then, and no editor is left to store anything
// afterwards. The state-limit window and the delay pop-up store on their
// own buttons alone.
//
// So do the boxes that store only once their edit is finished: with typed
// text left in one, unconfirmed, the focus still in it, the window closed
// (its close button: the focus moves nowhere), the show saved or sent:
// closing asks about the text, the file and the controller hold it.

#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/arecord_settings_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/time_codes.h"
#include "model/v_project.h"
#include "settings/asettings_ired_tab.h"
#include "visualisation/kv_vgraph.h"
#include "visualisation/visual_rig.h"
#include "widgets/cell_editor_delegate.h"
#include "editor_boxes.h"
#include "editor_cells.h"
#include "program_rig.h"
#include "visit_rig.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

enum class road {
    closeButton,
    menuExit,
    saveOnClose,
    panelSave,
    menuSave,
    planSave,
    send,
    sceneExport,
    sceneImport,
    maskExport,
    maskImport,
    rcuSave,
    rcuRead,
    rcuClear,
    sceneCopy,
    sceneCopyWithin,
    maskCopy,
    programCopy,
    programCopyWithin,
    activeScenesApply,
};

const struct {
    road way;
    const char* name;
} roads[] = {
    {road::closeButton, "window closed"},
    {road::menuExit, "File > Exit"},
    {road::saveOnClose, "Save answered on closing"},
    {road::panelSave, "panel's Save"},
    {road::menuSave, "File > Save"},
    {road::planSave, "plan's Save project"},
    {road::send, "Send to the controller"},
    {road::sceneExport, "scene sheet export"},
    {road::sceneImport, "scene sheet import"},
    {road::maskExport, "mask sheet export"},
    {road::maskImport, "mask sheet import"},
    {road::rcuSave, "remote-control file save"},
    {road::rcuRead, "remote-control file read"},
    {road::rcuClear, "remote-control clear"},
    {road::sceneCopy, "scenes from another configuration"},
    {road::sceneCopyWithin, "scenes copied within the show"},
    {road::maskCopy, "masks from another configuration"},
    {road::programCopy, "programs from another configuration"},
    {road::programCopyWithin, "programs copied within the show"},
    {road::activeScenesApply, "active scenes applied"},
};

// The window's commands (closing, the saves, the send) come first, the
// pages' after them. This file is built as two tests, one for each
// (KV_PAGE_COMMANDS 0 or 1), so that each keeps within the time a test may
// take under the sanitizers.
bool isPageCommand(road way)
{
    return way >= road::sceneExport;
}

using namespace editorCells;

// Whether the road itself writes what the cell edits (the first scene,
// mask, program or remote-control button): the edit, stored before it,
// is then replaced as the user asked.
bool replaces(road way, const tableCell& cell)
{
    switch (way) {
    case road::sceneImport:
    case road::sceneCopy:
    case road::sceneCopyWithin:
        return cell.category == SCENES;
    case road::maskImport:
    case road::maskCopy:
        return cell.category == MASKS;
    case road::programCopy:
    case road::programCopyWithin:
        return cell.category == PROGRAMS || cell.page == PROGRAM_STEPS;
    case road::rcuRead:
    case road::rcuClear:
        return cell.category == RCU_BUTTONS;
    default:
        return false;
    }
}

bool onMasks(road way)
{
    return way == road::maskExport || way == road::maskImport || way == road::maskCopy;
}

QByteArray contentOf(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
}

}  // namespace

Q_DECLARE_METATYPE(road)

class tst_editors_across_commands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void editorLeftOpen_data();
    void editorLeftOpen();
    void boxLeftUnfinished_data();
    void boxLeftUnfinished();

private:
    gui_class* window() const { return session->rig->window.get(); }
    kv310_controller_class& controller() const { return *session->rig->controller; }
    QString file(const char* name) const { return session->dir.filePath(QString::fromLatin1(name)); }
    // What the road needs before the edit: the files it reads as the show
    // was, the controller connected, the plan open, the sheet form set.
    void prepareRoad(road way);
    void takeRoad(road way);
    // The user's click, which takes the focus as a click does.
    void click(QAbstractButton* button);
    // The menu dropped down from the menu bar, and one of its entries clicked.
    void clickMenu(QMenu* menu, QAction* action);
    // The scene or mask page shown with its copying tools.
    arecord_settings_widget* showRecordTools(bool masks);
    aprogram_settings_widget* showProgramTools();
    as_conf_widget* showActiveScenes();
    asettings_ired_tab* showRemoteControlTab();
    // What the cell edits, as the configuration file holds it.
    QByteArray probeFile(const tableCell& cell, const QString& name);
    // The controller holds the image as a send makes it from the show now.
    void checkSent();

    std::unique_ptr<programSession> session;
    std::unique_ptr<cellRig> cellsOn;
    std::unique_ptr<editorBoxes::boxRig> boxesOn;
};

void tst_editors_across_commands::init()
{
    session = std::make_unique<programSession>();
    cellsOn = std::make_unique<cellRig>(*session);
    boxesOn = std::make_unique<editorBoxes::boxRig>(*session);
    controller().inputDescriptions[0] = QStringLiteral("door");
    QVERIFY(showEditableEvents(*session));
}

void tst_editors_across_commands::cleanup()
{
    boxesOn.reset();
    cellsOn.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_editors_across_commands::click(QAbstractButton* button)
{
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_editors_across_commands::clickMenu(QMenu* menu, QAction* action)
{
    window()->menuBar()->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

arecord_settings_widget* tst_editors_across_commands::showRecordTools(bool masks)
{
    gui_class* w = window();
    w->tabWidget_main->setCurrentIndex(masks ? MAIN_MASKS : MAIN_SCENES);
    arecord_settings_widget* page = masks ? static_cast<arecord_settings_widget*>(w->maskEditor)
                                          : static_cast<arecord_settings_widget*>(w->sceneEditor);
    page->ensureTools();
    page->toolTabs->setCurrentWidget(page->copyPage);
    visit::settle();
    return page;
}

aprogram_settings_widget* tst_editors_across_commands::showProgramTools()
{
    gui_class* w = window();
    w->tabWidget_main->setCurrentIndex(MAIN_PROGRAMS);
    w->programEditor->toolTabs->setCurrentWidget(w->programEditor->copyTab);
    visit::settle();
    return w->programEditor;
}

as_conf_widget* tst_editors_across_commands::showActiveScenes()
{
    gui_class* w = window();
    w->tabWidget_main->setCurrentIndex(MAIN_ACTIVE_SCENES);
    w->tabWidget_actives->setCurrentIndex(0);
    visit::settle();
    return w->activeScenes;
}

asettings_ired_tab* tst_editors_across_commands::showRemoteControlTab()
{
    gui_class* w = window();
    w->tabWidget_main->setCurrentIndex(MAIN_SETTINGS);
    w->tabWidget_settings->setCurrentIndex(SETTINGS_REMOTE_CONTROL);
    w->tab_settings_ired->build();
    visit::settle();
    return w->tab_settings_ired;
}

QByteArray tst_editors_across_commands::probeFile(const tableCell& cell, const QString& name)
{
    if (!QFile::exists(name))
        return "no file";
    kv310_controller_class written;
    written.read_confDataFromFile(name);
    return cellsOn->probe(cell, written);
}

void tst_editors_across_commands::prepareRoad(road way)
{
    dialogRecorder& rec = session->rec;
    kv310_controller_class& c = controller();
    const auto giveProgram = [&c](int program) {
        if (c.programs.stepCount(program) >= 1)
            return;
        c.programs.setStepCount(program, 1);
        c.programs.setScene(program, 0, 30);
        c.programs.setDuration(program, 0, fromTenths(50));
    };
    switch (way) {
    case road::send:
        QVERIFY(session->rig->connect());
        break;
    case road::planSave: {
        QFile library(file("lib.fxl"));
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write(visualRig::libraryText());
        library.close();
        window()->libraryFileEdit->setText(library.fileName());
        window()->readLibrary();
        window()->designModeAction->trigger();
        QVERIFY(qobject_cast<kvVGraph_class*>(session->rig->project->graphWindow));
        break;
    }
    case road::sceneExport:
    case road::sceneImport:
    case road::maskExport:
    case road::maskImport: {
        arecord_settings_widget* page = showRecordTools(onMasks(way));
        page->sheetExportButton->click();
        rec.answerFile(file("records.csv"));
        page->sheetBrowseButton->click();
        page->sheetFromBox->setValue(1);
        page->sheetToBox->setValue(2);
        if (way == road::sceneExport || way == road::maskExport)
            break;
        // The sheet holds the first two records as the show has them.
        page->sheetActionButton->click();
        page->sheetImportButton->click();
        rec.answerFile(file("records.csv"));
        page->sheetBrowseButton->click();
        QVERIFY(page->sheetActionButton->isEnabled());
        break;
    }
    case road::rcuRead:
        QVERIFY(showRemoteControlTab()->writeRcuFile(file("remote.rcu")));
        break;
    case road::activeScenesApply: {
        // Active scenes set up far from what the cells edit.
        as_conf_widget* page = showActiveScenes();
        page->setChecked(true);
        page->startSceneBox->setValue(1001);
        page->startEventBox->setValue(101);
        page->controlChannelBox->setValue(100);
        QVERIFY(page->applyButton->isEnabled());
        break;
    }
    case road::programCopy:
    case road::programCopyWithin:
        giveProgram(0);
        giveProgram(2);
        [[fallthrough]];
    case road::sceneCopy:
    case road::maskCopy:
        // The other configuration is the show as it is now.
        rec.answerFile(file("other.31xcfg"));
        session->rig->panel()->saveFileButton->click();
        break;
    default:
        break;
    }
    QCOMPARE(rec.pendingAnswers(), 0);
}

void tst_editors_across_commands::takeRoad(road way)
{
    dialogRecorder& rec = session->rec;
    gui_class* w = window();
    right_panel_widget* panel = session->rig->panel();
    switch (way) {
    case road::closeButton:
        rec.answer(2);  // "Cancel", should the window ask
        w->close();
        break;
    case road::menuExit:
        rec.answer(2);
        clickMenu(w->fileMenu, w->exitAction);
        break;
    case road::saveOnClose:
        rec.answer(0).answerFile(file("closing.31xcfg"));  // "Save", should the window ask
        w->close();
        break;
    case road::panelSave:
        rec.answerFile(file("saved.31xcfg"));
        click(panel->saveFileButton);
        break;
    case road::menuSave:
        rec.answerFile(file("saved.31xcfg"));
        clickMenu(w->fileMenu, w->saveAction);
        break;
    case road::planSave: {
        auto* plan = qobject_cast<kvVGraph_class*>(session->rig->project->graphWindow);
        plan->activateWindow();
        rec.answerFile(file("saved.31xcfg"));
        plan->actionSave_project->trigger();
        break;
    }
    case road::send:
        click(panel->sendButton);
        break;
    case road::sceneExport:
    case road::sceneImport:
    case road::maskExport:
    case road::maskImport:
        click(showRecordTools(onMasks(way))->sheetActionButton);
        break;
    case road::rcuSave:
        rec.answerFile(file("saved.rcu"));
        click(showRemoteControlTab()->saveFileButton);
        break;
    case road::rcuRead:
        rec.answerFile(file("remote.rcu"));
        click(showRemoteControlTab()->readFileButton);
        break;
    case road::rcuClear:
        click(showRemoteControlTab()->clearButton);
        break;
    case road::sceneCopy:
    case road::maskCopy: {
        arecord_settings_widget* page = showRecordTools(onMasks(way));
        page->fileEdit->setText(file("other.31xcfg"));
        click(page->openFileButton);
        page->altFromBox->setValue(1);
        page->altToBox->setValue(1);
        click(page->altCopyButton);
        break;
    }
    case road::sceneCopyWithin: {
        arecord_settings_widget* page = showRecordTools(false);
        page->fromSceneBox->setValue(3);
        page->toSceneBox->setValue(3);
        click(page->copySceneButton);
        break;
    }
    case road::programCopy: {
        aprogram_settings_widget* page = showProgramTools();
        page->poolBox->setValue(200);
        page->fileEdit->setText(file("other.31xcfg"));
        click(page->openButton);
        page->altFromBox->setValue(1);
        page->altToBox->setValue(1);
        rec.answer(0);  // "Overwrite" the first program
        click(page->altCopyButton);
        break;
    }
    case road::activeScenesApply:
        click(showActiveScenes()->applyButton);
        break;
    case road::programCopyWithin: {
        aprogram_settings_widget* page = showProgramTools();
        page->noScenesBox->setChecked(true);
        page->copyFromBox->setValue(3);
        page->copyToBox->setValue(3);
        rec.answer(0);  // "Overwrite" the first program
        click(page->copyButton);
        break;
    }
    }
    visit::settle();
}

void tst_editors_across_commands::editorLeftOpen_data()
{
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<road>("way");
    for (const auto& r : roads) {
        if (isPageCommand(r.way) != bool(KV_PAGE_COMMANDS))
            continue;
        for (int i = 0; i < int(std::size(cells)); ++i)
            QTest::addRow("%s, %s", cells[i].name, r.name) << i << r.way;
    }
}

void tst_editors_across_commands::editorLeftOpen()
{
    QFETCH(int, cellIndex);
    QFETCH(road, way);
    const tableCell& cell = cells[cellIndex];
    kv310_controller_class& c = controller();
    dialogRecorder& rec = session->rec;

    cellsOn->prepare(cell);
    prepareRoad(way);
    if (QTest::currentTestFailed())
        return;
    c.takeFingerprint();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QAbstractItemView* table = cellsOn->showTable(cell);
    const QByteArray before = cellsOn->probe(cell);
    rec.clear();

    const QPointer<QWidget> editor = openEditor(table, 0, cell.column);
    QVERIFY2(editor, "the cell opens an editor");
    const bool inCell = !editor->isWindow();
    changeEditor(editor);
    if (inCell && way == road::closeButton)
        QVERIFY(editor->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == editor);
    takeRoad(way);
    if (QTest::currentTestFailed())
        return;
    const bool asked = rec.texts().contains(QStringLiteral("Save changes?"));
    // Every answer the command needed was given, and no other; closing
    // takes its answers only when it asks.
    const bool closing = way == road::closeButton || way == road::menuExit || way == road::saveOnClose;
    QCOMPARE(rec.pendingAnswers() == 0, !closing || asked);

    // The command found the edit finished: nothing is left open to store
    // into what it wrote, read or left behind.
    QVERIFY(!anyEditorOpen(window()));
    const QByteArray afterRoad = cellsOn->probe(cell);
    finishCellEdits(window());
    const QByteArray kept = cellsOn->probe(cell);
    QCOMPARE(kept, afterRoad);
    if (!replaces(way, cell))
        QCOMPARE(kept != before, inCell);

    switch (way) {
    case road::closeButton:
    case road::menuExit:
        // The answer "Cancel" keeps the window; without a question it closed.
        QCOMPARE(asked, inCell);
        QCOMPARE(window()->isVisible(), inCell);
        break;
    case road::saveOnClose:
        QCOMPARE(asked, inCell);
        QVERIFY(!window()->isVisible());
        QCOMPARE(probeFile(cell, file("closing.31xcfg")), inCell ? kept : QByteArray("no file"));
        break;
    case road::panelSave:
    case road::menuSave:
    case road::planSave:
        QCOMPARE(probeFile(cell, file("saved.31xcfg")), kept);
        break;
    case road::send:
        checkSent();
        break;
    case road::sceneExport:
    case road::maskExport: {
        // The sheet is the one written again from the show as it is now.
        arecord_settings_widget* page = showRecordTools(onMasks(way));
        page->sheetFileEdit->setText(file("again.csv"));
        page->sheetActionButton->click();
        QCOMPARE(contentOf(file("records.csv")), contentOf(file("again.csv")));
        break;
    }
    case road::activeScenesApply:
        // The first range's internal event got its actions.
        QVERIFY(c.events.actionCount(EVENT_INTERNAL + 100) > 0);
        break;
    case road::rcuSave:
        QVERIFY(showRemoteControlTab()->writeRcuFile(file("again.rcu")));
        QCOMPARE(contentOf(file("saved.rcu")), contentOf(file("again.rcu")));
        break;
    default:
        break;
    }
}

void tst_editors_across_commands::checkSent()
{
    kv310_controller_class& c = controller();
    QVERIFY(session->rec.texts().contains(QStringLiteral("Config and data writing\n     successful!")));
    // The image as the send makes it from the show as it is now.
    c.events.packEvents(c.configImage);
    c.programs.packPrograms(c.configImage);
    c.packTimers();
    c.packCoupledScenes();
    c.storeProjectDescription();
    const QByteArray shown(reinterpret_cast<const char*>(c.configImage), img::SIZE);
    const QByteArray sent = session->rig->sim->configFlash.left(img::SIZE);
    qsizetype difference = 0;
    while (difference < shown.size() && difference < sent.size() && shown[difference] == sent[difference])
        ++difference;
    QVERIFY2(sent == shown, qPrintable(QStringLiteral("the images differ at 0x%1").arg(difference, 0, 16)));
}

void tst_editors_across_commands::boxLeftUnfinished_data()
{
    if (KV_PAGE_COMMANDS)
        QSKIP("The boxes take the window's commands.");
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<road>("way");
    const road ways[] = {road::closeButton, road::panelSave, road::send};
    for (int i = 0; i < int(std::size(editorBoxes::boxes)); ++i)
        for (road way : ways)
            for (const auto& r : roads)
                if (r.way == way)
                    QTest::addRow("%s, %s", editorBoxes::boxes[i].name, r.name) << i << way;
}

// The command is given as the window manager, a shortcut or a script gives
// it: the focus stays in the box.
void tst_editors_across_commands::boxLeftUnfinished()
{
    QFETCH(int, boxIndex);
    QFETCH(road, way);
    const editorBoxes::editBox& b = editorBoxes::boxes[boxIndex];
    kv310_controller_class& c = controller();
    dialogRecorder& rec = session->rec;
    gui_class* w = window();

    prepareRoad(way);
    QWidget* box = b.reach(*boxesOn);
    visit::settle();
    QVERIFY2(box && box->isVisible() && box->isEnabled(), b.name);
    c.takeFingerprint();
    const QByteArray before = b.probe(*boxesOn, c);
    rec.clear();
    if (!box->window()->isActiveWindow()) {
        box->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box->window()));
    }
    editorBoxes::typeUnfinished(box, b.typed);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == box || box->isAncestorOf(focus));
    QCOMPARE(b.probe(*boxesOn, c), before);

    switch (way) {
    case road::closeButton:
        rec.answer(2);  // "Cancel"
        w->close();
        break;
    case road::panelSave:
        rec.answerFile(file("saved.31xcfg"));
        session->rig->panel()->saveFileButton->click();
        break;
    case road::send:
        session->rig->panel()->sendButton->click();
        break;
    default:
        QFAIL("not a road of the boxes");
    }
    visit::settle();
    const QByteArray kept = b.probe(*boxesOn, c);
    QVERIFY2(kept != before, kept.constData());

    switch (way) {
    case road::closeButton:
        QVERIFY(rec.texts().contains(QStringLiteral("Save changes?")));
        QVERIFY(w->isVisible());
        break;
    case road::panelSave: {
        kv310_controller_class written;
        written.read_confDataFromFile(file("saved.31xcfg"));
        QCOMPARE(b.probe(*boxesOn, written), kept);
        break;
    }
    default:
        checkSent();
        break;
    }
}

QTEST_MAIN(tst_editors_across_commands)
#include "tst_editors_across_commands.moc"
