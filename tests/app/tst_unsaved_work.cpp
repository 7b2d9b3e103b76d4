// Closing the window with a show not yet saved asks whether to save it;
// an unchanged show (as read, saved, cleared, or as its pages repair it
// when they first show it) closes without a word.

#include "app/clear_conf_dialog.h"
#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_source_page.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "fixtures/light_effect.h"
#include "model/clear_flags.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "program_rig.h"
#include "support/golden_files.h"
#include "xml/xml_node.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

const QString question = QStringLiteral("Save changes?");
enum answer { SAVE, DISCARD, CANCEL };

using step = std::function<void(programSession&)>;
// Looks at the image with QCOMPARE and QVERIFY.
using imageCheck = std::function<void(const uint8_t*, bool)>;

void clearWith(programSession& s, bool all)
{
    s.rec.answerExec([all](QDialog* d) {
        auto* dialog = qobject_cast<clearConf_dialog*>(d);
        (all ? dialog->cbAll : dialog->cbMasks)->setChecked(true);
        dialog->okButton->click();
        return dialog->result();
    });
    s.rig->panel()->clearButton->click();
}

void saveAs(programSession& s, const QString& name)
{
    s.rec.answerFile(s.dir.filePath(name));
    s.rig->panel()->saveFileButton->click();
}

void showTab(programSession& s, int main, int inner = -1)
{
    gui_class* w = s.rig->window.get();
    w->tabWidget_main->setCurrentIndex(main);
    if (inner >= 0)
        w->tabWidget_settings->setCurrentIndex(inner);
}

void showEveryPage(gui_class* w)
{
    for (int main = 0; main < w->tabWidget_main->count(); ++main) {
        w->tabWidget_main->setCurrentIndex(main);
        for (QTabWidget* inner : {w->tabWidget_events, w->tabWidget_actives, w->tabWidget_settings})
            for (int i = 0; i < inner->count(); ++i)
                inner->setCurrentIndex(i);
    }
}

void changeScene(programSession& s)
{
    s.rig->controller->configImage[img::sceneChannelsOf(3) + 7] ^= 0x5A;
}

// The golden show as read from its file: descriptions in every array, a
// visual project with a library, fixtures, a group and a field.
void readGolden(programSession& s)
{
    const QString golden = goldenCopy(s.dir, QStringLiteral("show.31xcfg"));
    QVERIFY(!golden.isEmpty());
    s.rec.answerFile(golden);
    s.rig->panel()->readFileButton->click();
    QVERIFY(theVisualProject->fixtures.size() == 4 && theVisualProject->groups.size() == 1);
}

// The first event with actions, from `from` on.
int eventWithActions(const kv310_controller_class& c, int from)
{
    for (int id = from; id < EVENT_COUNT; ++id)
        if (c.events.actionCount(id) > 0)
            return id;
    return -1;
}

xml_node* projectNode(const char* name)
{
    for (xml_node& n : theVisualProject->projectTree->nodes)
        if (n.name == QLatin1String(name))
            return &n;
    return nullptr;
}

// The user opens the editor of every cell of the row in turn and leaves
// each with Enter, changing nothing (on the state-limit window Enter is its
// "Set"). The number of editors opened.
int openAndLeave(QAbstractItemView* table, int row)
{
    int opened = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QModelIndex index = table->model()->index(row, column);
        table->setCurrentIndex(index);
        table->edit(index);
        const QPointer<QWidget> editor = table->indexWidget(index);
        if (!editor)
            continue;
        ++opened;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return opened;
}

} // namespace

class tst_unsaved_work : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEditASaveWritesCounts_data();
    void everyEditASaveWritesCounts();
    void asksOnlyWhenTheShowChanged_data();
    void asksOnlyWhenTheShowChanged();
    void answers_data();
    void answers();
    void exitAsksFirst();
    void fingerprintsOnlyWhereTheShowMayHaveChanged();
    void aShowThePagesRepairCloses_data();
    void aShowThePagesRepairCloses();
};

// Unsaved work is what a save would write differently: every kind of edit
// counts, the memory tables' before they are packed; an edit undone by
// hand, what the save writes the same and what it does not write at all
// do not.
void tst_unsaved_work::everyEditASaveWritesCounts_data()
{
    QTest::addColumn<step>("work");
    QTest::addColumn<bool>("counts");

    const auto controller = [](programSession& s) -> kv310_controller_class& { return *s.rig->controller; };
    const auto flip = [](programSession& s, uint32_t offset) { s.rig->controller->configImage[offset] ^= 0x01; };

    QTest::newRow("event action, not yet packed") << step([=](programSession& s) {
        kv310_controller_class& c = controller(s);
        const int id = eventWithActions(c, 0);
        c.events.setNumber(id, 0, c.events.action(id, 0)->number + 1);
    }) << true;
    QTest::newRow("event action added") << step([=](programSession& s) {
        const int i = controller(s).events.appendAction(EVENT_INPUT);
        controller(s).events.setActionType(EVENT_INPUT, i, ACTION_SCENE);
    }) << true;
    QTest::newRow("program step, not yet packed") << step([=](programSession& s) {
        programStep* first = controller(s).programs.step(0, 0);
        first->scene = uint16_t(first->scene + 1);
    }) << true;
    QTest::newRow("timer, not yet packed") << step([=](programSession& s) {
        kv310_controller_class& c = controller(s);
        const int id = eventWithActions(c, EVENT_TIMER + 2);
        QVERIFY(id >= 0 && id < EVENT_TIMER + img::TIMER_RECORDS);
        c.timerTable[size_t(id - EVENT_TIMER)].minute ^= 0x01;
    }) << true;
    QTest::newRow("coupled scene, not yet packed") << step([=](programSession& s) {
        controller(s).coupledSceneGroups[2].append(uint16_t(img::SCENES - 1));
    }) << true;
    QTest::newRow("settings in the tables' part of the image")
        << step([=](programSession& s) { flip(s, img::sunTableOf(100)); }) << true;
    QTest::newRow("first mask level") << step([=](programSession& s) { flip(s, img::maskChannels); }) << true;
    QTest::newRow("last scene's last level")
        << step([=](programSession& s) { flip(s, img::projectArea - 1); }) << true;

    using K = kv310_controller_class;
    const struct {
        const char* name;
        std::function<QString&(K&)> text;
    } descriptions[] = {
        {"scene", [](K& c) -> QString& { return c.sceneDescriptions.back(); }},
        {"mask", [](K& c) -> QString& { return c.maskDescriptions.back(); }},
        {"program", [](K& c) -> QString& { return c.programDescriptions.back(); }},
        {"event", [](K& c) -> QString& { return c.eventDescriptions.back(); }},
        {"state", [](K& c) -> QString& { return c.stateDescriptions.back(); }},
        {"input", [](K& c) -> QString& { return c.inputDescriptions.back(); }},
        {"remote-control key", [](K& c) -> QString& { return c.rcuKeyDescriptions.back(); }},
        {"panel", [](K& c) -> QString& { return c.panelDescriptions.back(); }},
    };
    for (const auto& d : descriptions) {
        const auto text = d.text;
        QTest::addRow("%s description", d.name)
            << step([=](programSession& s) { text(controller(s)) += QLatin1Char('x'); }) << true;
    }

    QTest::newRow("fixture moved") << step([](programSession&) {
        lightEffect* f = theVisualProject->fixtures.at(1);
        f->posX += 5;
        f->storeGeometry();
    }) << true;
    QTest::newRow("fixture selected") << step([](programSession&) {
        theVisualProject->fixtures.at(1)->selected = !theVisualProject->fixtures.at(1)->selected;
    }) << true;
    QTest::newRow("group member added") << step([](programSession&) {
        theVisualProject->groups.at(0)->members.append(theVisualProject->fixtures.at(0));
    }) << true;
    QTest::newRow("group renamed") << step([](programSession&) {
        theVisualProject->groups.at(0)->name += QLatin1Char('!');
    }) << true;
    QTest::newRow("library item") << step([](programSession&) {
        xml_node* library = projectNode("library");
        QVERIFY(library && !library->nodes.isEmpty());
        library->nodes.first().setElement(QStringLiteral("model"), QStringLiteral("Other"));
    }) << true;
    QTest::newRow("field width") << step([](programSession& s) {
        s.rig->window->fieldWidthSpin->setValue(s.rig->window->fieldWidthSpin->value() + 1);
    }) << true;
    QTest::newRow("background darkened otherwise") << step([](programSession& s) {
        QComboBox* dark = s.rig->window->bkFactorCombo;
        dark->setCurrentIndex(dark->currentIndex() == 1 ? 2 : 1);
    }) << true;

    QTest::newRow("edits undone by hand") << step([=](programSession& s) {
        kv310_controller_class& c = controller(s);
        flip(s, img::sceneChannelsOf(5) + 9);
        programStep* first = c.programs.step(0, 0);
        first->scene = uint16_t(first->scene + 1);
        c.sceneDescriptions[6] += QLatin1Char('x');
        theVisualProject->fixtures.at(1)->selected = !theVisualProject->fixtures.at(1)->selected;
        QVERIFY(c.showChanged());
        flip(s, img::sceneChannelsOf(5) + 9);
        first->scene = uint16_t(first->scene - 1);
        c.sceneDescriptions[6].chop(1);
        theVisualProject->fixtures.at(1)->selected = !theVisualProject->fixtures.at(1)->selected;
    }) << false;
    QTest::newRow("every action cell editor opened and left") << step([](programSession& s) {
        gui_class* w = s.rig->window.get();
        kv310_controller_class& c = *s.rig->controller;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->tabWidget_main->setCurrentIndex(0);
        w->tabWidget_events->setCurrentIndex(1);
        aevents_conf_widget* panel = w->dmxInEvents->actionPanel;
        QVERIFY(c.events.actionCount(panel->panelEvent) > 0);
        QVERIFY(!c.showChanged());
        QCOMPARE(openAndLeave(panel->actionTable, 0), panel->actionTable->model()->columnCount());
    }) << false;
    QTest::newRow("every step cell editor opened and left") << step([](programSession& s) {
        gui_class* w = s.rig->window.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->tabWidget_main->setCurrentIndex(2);
        QCOMPARE(w->programEditor->currentProgram, 0);
        QVERIFY(!s.rig->controller->showChanged());
        QVERIFY(openAndLeave(w->programEditor->stepTable, 1) >= 5);
    }) << false;
    // A save sorts the scenes of a coupled-scenes group.
    QTest::newRow("coupled scenes in another order") << step([=](programSession& s) {
        QList<uint16_t>& group = controller(s).coupledSceneGroups[0];
        QVERIFY(group.size() > 1);
        std::reverse(group.begin(), group.end());
    }) << false;
    QTest::newRow("no description, empty instead of null or the other way") << step([=](programSession& s) {
        QString& text = controller(s).sceneDescriptions[300];
        QVERIFY(text.isEmpty());
        text = text.isNull() ? QLatin1String("") : QString();
    }) << false;
    // Holds the description a send stores there: written by no save.
    QTest::newRow("image's project area") << step([=](programSession& s) { flip(s, img::projectArea + 3); })
                                          << false;
}

void tst_unsaved_work::everyEditASaveWritesCounts()
{
    QFETCH(step, work);
    QFETCH(bool, counts);

    programSession s;
    readGolden(s);
    if (QTest::currentTestFailed())
        return;
    kv310_controller_class& c = *s.rig->controller;
    QVERIFY(c.hasFingerprint());
    QVERIFY(!c.showChanged());
    work(s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c.showChanged(), counts);
}

void tst_unsaved_work::asksOnlyWhenTheShowChanged_data()
{
    QTest::addColumn<step>("work");
    QTest::addColumn<bool>("asks");

    QTest::newRow("nothing done") << step([](programSession&) {}) << false;
    QTest::newRow("every page shown") << step([](programSession& s) { showEveryPage(s.rig->window.get()); }) << false;
    QTest::newRow("scene level") << step(changeScene) << true;
    QTest::newRow("program steps, not yet packed") << step([](programSession& s) {
        s.rig->controller->programs.setStepCount(3, 2);
    }) << true;
    // The check looks at the show as a save would pack it: it says nothing
    // of steps beyond the image (a save or a send says it).
    QTest::newRow("program steps beyond the image") << step([](programSession& s) {
        for (int P = 0; P < 9; ++P)
            s.rig->controller->programs.setStepCount(P, 999);
    }) << true;
    QTest::newRow("description") << step([](programSession& s) {
        s.rig->controller->sceneDescriptions[12] = QStringLiteral("Finale");
    }) << true;
    QTest::newRow("visual project area") << step([](programSession& s) {
        s.rig->window->fieldWidthSpin->setValue(2400);
    }) << true;
    QTest::newRow("changed, then saved") << step([](programSession& s) {
        changeScene(s);
        saveAs(s, QStringLiteral("show.31xcfg"));
    }) << false;
    QTest::newRow("saved, then changed") << step([](programSession& s) {
        saveAs(s, QStringLiteral("show.31xcfg"));
        changeScene(s);
    }) << true;
    QTest::newRow("changed, then another file read") << step([](programSession& s) {
        saveAs(s, QStringLiteral("show.31xcfg"));
        changeScene(s);
        s.rec.answerFile(s.dir.filePath(QStringLiteral("show.31xcfg")));
        s.rig->panel()->readFileButton->click();
    }) << false;
    QTest::newRow("changed, then cleared whole") << step([](programSession& s) {
        changeScene(s);
        clearWith(s, true);
    }) << false;
    QTest::newRow("changed, then cleared in part") << step([](programSession& s) {
        changeScene(s);
        clearWith(s, false);
    }) << true;
    QTest::newRow("changed, then read from the controller") << step([](programSession& s) {
        QVERIFY(s.rig->connect());
        changeScene(s);
        s.rig->panel()->readButton->click();
    }) << false;
    // A location the general settings page cannot show is stored as it
    // shows it (its default) at the read: the page shown late finds it so.
    QTest::newRow("file with a location out of range, its page shown late") << step([](programSession& s) {
        img::putI32(s.rig->controller->configImage, img::latitude, 70);
        saveAs(s, QStringLiteral("far.31xcfg"));
        clearWith(s, true);
        s.rec.answerFile(s.dir.filePath(QStringLiteral("far.31xcfg")));
        s.rig->panel()->readFileButton->click();
        QCOMPARE(img::getI32(s.rig->controller->configImage, img::latitude), 50);
        showTab(s, 7, 5);
        QCOMPARE(img::getI32(s.rig->controller->configImage, img::latitude), 50);
    }) << false;
    // The scene page gives a scene of all times 0 a duration as it shows
    // it: a repair, not work, though it comes after the read.
    QTest::newRow("file with a scene of all times 0, shown after the read") << step([](programSession& s) {
        readGolden(s);
        kv310_controller_class& c = *s.rig->controller;
        uint8_t* times = c.configImage + img::sceneTimesOf(0);
        QVERIFY(fadeTimes::read(times).duration != 0);
        fadeTimes{}.write(times);
        saveAs(s, QStringLiteral("zero.31xcfg"));
        readGolden(s);
        showTab(s, 2);
        s.rec.answerFile(s.dir.filePath(QStringLiteral("zero.31xcfg")));
        s.rig->panel()->readFileButton->click();
        QCOMPARE(fadeTimes::read(times).duration, uint16_t(0));
        showTab(s, 1);
        QCOMPARE(fadeTimes::read(times).duration, uint16_t(10));
        QVERIFY(s.rec.texts().contains(QStringLiteral("All times cannot equal 0!\nDuration will be fixed.")));
    }) << false;
    // What a box holds typed and unfinished counts as the show changed
    // exactly when finishing the box would change the show.
    const auto typeIntoSceneDescription = [](programSession& s, const QString& stored, const QString& typed) {
        s.rig->controller->sceneDescriptions[0] = stored;
        s.rig->controller->takeFingerprint();
        gui_class* w = s.rig->window.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        showTab(s, 1);
        w->refresh();
        QLineEdit* box = w->sceneEditor->descriptionEdit;
        QCOMPARE(box->text(), stored);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        if (!typed.isNull()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, typed);
        }
    };
    const QString longText = QString(150, QLatin1Char('L')) + QString(153, QLatin1Char('R'));
    QTest::newRow("description typed, not entered") << step([=](programSession& s) {
        typeIntoSceneDescription(s, QStringLiteral("Finale"), QStringLiteral("Finale two"));
    }) << true;
    QTest::newRow("description typed as it was, not entered") << step([=](programSession& s) {
        typeIntoSceneDescription(s, QStringLiteral("Finale"), QStringLiteral("Finale"));
    }) << false;
    QTest::newRow("303-character description entered, End pressed") << step([=](programSession& s) {
        typeIntoSceneDescription(s, longText, QString());
    }) << false;
    QTest::newRow("page shown late, then changed") << step([](programSession& s) {
        img::putI32(s.rig->controller->configImage, img::latitude, 70);
        saveAs(s, QStringLiteral("far.31xcfg"));
        s.rec.answerFile(s.dir.filePath(QStringLiteral("far.31xcfg")));
        s.rig->panel()->readFileButton->click();
        showTab(s, 7, 5);
        s.rig->window->timeZoneSpin->setValue(5);
    }) << true;
}

void tst_unsaved_work::asksOnlyWhenTheShowChanged()
{
    QFETCH(step, work);
    QFETCH(bool, asks);

    programSession s;
    work(s);
    if (QTest::currentTestFailed())
        return;
    s.rec.clear();
    if (asks)
        s.rec.answer(DISCARD);
    QVERIFY(s.rig->window->close());
    // The question, when it comes, is all the close shows.
    QCOMPARE(s.rec.texts(), asks ? QStringList{question} : QStringList{});
    if (asks) {
        QCOMPARE(s.rec.entries.last().title, QStringLiteral("KvOrbit310+"));
        QCOMPARE(s.rec.entries.last().buttons, (QStringList{QStringLiteral("Save"), QStringLiteral("Discard"),
                                                            QStringLiteral("Cancel")}));
    }
}

void tst_unsaved_work::answers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("file");  // empty: the file dialog is cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    QTest::newRow("save") << int(SAVE) << QStringLiteral("kept.31xcfg") << true << true;
    QTest::newRow("save, file dialog cancelled") << int(SAVE) << QString() << false << false;
    QTest::newRow("discard") << int(DISCARD) << QString() << true << false;
    QTest::newRow("cancel") << int(CANCEL) << QString() << false << false;
}

void tst_unsaved_work::answers()
{
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    programSession s;
    changeScene(s);
    s.rec.answer(answer);
    if (answer == SAVE)
        s.rec.answerFile(file.isEmpty() ? QString() : s.dir.filePath(file));
    s.rig->window->show();
    QCOMPARE(s.rig->window->close(), closes);
    QCOMPARE(s.rig->window->isVisible(), !closes);
    QCOMPARE(QFile::exists(s.dir.filePath(QStringLiteral("kept.31xcfg"))), written);
    QCOMPARE(s.rec.pendingAnswers(), 0);
    // A window kept open asks again at the next close.
    if (!closes) {
        s.rec.answer(DISCARD);
        QVERIFY(s.rig->window->close());
    }
}

// File > Exit asks before any window goes: a cancelled exit leaves the
// auxiliary windows open too.
void tst_unsaved_work::exitAsksFirst()
{
    programSession s;
    QVERIFY(s.rig->connect());
    gui_class* w = s.rig->window.get();
    w->show();
    w->viewStatesAction->trigger();
    QVERIFY(w->viewStatesAction->isChecked());
    changeScene(s);
    s.rec.clear();
    s.rec.answer(CANCEL);
    w->exitAction->trigger();
    QCOMPARE(s.rec.texts(), QStringList{question});
    QVERIFY(w->isVisible());
    QVERIFY(w->viewStatesAction->isChecked());
}

// The check costs a pass over the show only where the show may have become
// another: at start, at a read, a save or a clear of everything, and where
// a page repairs what it cannot show. Showing a page, first or again, built
// then or before, costs none, nor does a new window for another language.
void tst_unsaved_work::fingerprintsOnlyWhereTheShowMayHaveChanged()
{
    programSession s(false);
    kv310_controller_class& c = *s.rig->controller;
    const QString golden = goldenCopy(s.dir, QStringLiteral("show.31xcfg"));
    QVERIFY(!golden.isEmpty());
    c.read_confDataFromFile(golden);
    s.rig->window = std::make_unique<gui_class>(&c, nullptr, gui_class::windowBuild::visibleFirst);
    theMainWindow = s.rig->window.get();
    s.rig->window->show();
    QCOMPARE(c.fingerprintsComputed, 0);
    s.rig->window->finishStart();
    QCOMPARE(c.fingerprintsComputed, 1);

    const auto costOf = [&c](const std::function<void()>& work) {
        const int before = c.fingerprintsComputed;
        work();
        return c.fingerprintsComputed - before;
    };
    QCOMPARE(costOf([&s] { showEveryPage(s.rig->window.get()); }), 0);
    QCOMPARE(costOf([&s] { showEveryPage(s.rig->window.get()); }), 0);
    QCOMPARE(costOf([&s, &golden] {
                 s.rec.answerFile(golden);
                 s.rig->panel()->readFileButton->click();
             }),
             1);
    QCOMPARE(costOf([&s] { showEveryPage(s.rig->window.get()); }), 0);
    QCOMPARE(costOf([&s] { saveAs(s, QStringLiteral("saved.31xcfg")); }), 1);
    QCOMPARE(costOf([&s] { clearWith(s, true); }), 1);
    QCOMPARE(costOf([&s] {
                 s.rig->window.reset();
                 theMainWindow = nullptr;
                 s.rig->window = std::make_unique<gui_class>(s.rig->controller.get(), nullptr,
                                                             gui_class::windowBuild::visibleFirst);
                 theMainWindow = s.rig->window.get();
                 s.rig->window->finishStart();
                 showEveryPage(s.rig->window.get());
             }),
             0);
    QVERIFY(!c.showChanged());
}

// A show may hold values its pages cannot show, which they store as they
// show them. Read from a file, before the window or from the controller, it
// closes without a word whether or not the page was shown. The input types,
// the output channels' records and the general settings are stored as
// shown at the read, so a save writes the same either way; a program's
// chained event is stored as shown when the program is.
void tst_unsaved_work::aShowThePagesRepairCloses_data()
{
    QTest::addColumn<step>("spoil");        // done to the golden show, saved as the file read
    QTest::addColumn<imageCheck>("holds");  // the image at close; its second argument: the page was shown
    QTest::addColumn<int>("mainTab");
    QTest::addColumn<int>("innerTab");
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("atRead");       // the show repaired at the read: the same saved either way

    const auto image = [](programSession& s) { return s.rig->controller->configImage; };

    // Input 5 holds 7; inputs 1, 12, 23 and 24 the nearest and the furthest
    // values beside the three types.
    const QList<QPair<int, int32_t>> unknownTypes{{4, 7}, {0, 2}, {11, -2}, {22, INT32_MAX}, {23, INT32_MIN}};
    const step unknownInputTypes([=](programSession& s) {
        for (const auto& t : unknownTypes)
            img::putI32(image(s), img::inputTypesOf(t.first), t.second);
    });
    const imageCheck inputsUnused([=](const uint8_t* shown, bool) {
        for (const auto& t : unknownTypes)
            QCOMPARE(img::getI32(shown, img::inputTypesOf(t.first)), -1);
        QCOMPARE(img::getI32(shown, img::inputTypesOf(1)), 0);  // as the golden show holds it
    });
    const QString file = QStringLiteral("file");
    const QStringList roads{file, QStringLiteral("command line"), QStringLiteral("controller")};
    for (const QString& road : roads)
        QTest::addRow("input types the program does not know, read from %s", qPrintable(road))
            << unknownInputTypes << inputsUnused << 7 << 0 << road << true;

    QTest::newRow("program 1 chained to an event past the last")
        << step([=](programSession& s) { img::putU16(image(s), img::programChainEventOf(0), 0x2000); })
        << imageCheck([](const uint8_t* shown, bool pageShown) {
               QCOMPARE(img::getU16(shown, img::programChainEventOf(0)), pageShown ? 0xFFFF : 0x2000);
           })
        << 2 << 0 << file << false;
    QTest::newRow("program 1 chained to a delay a sequence owns") << step([=](programSession& s) {
        img::putU16(image(s), img::programChainEventOf(0), EVENT_DELAY_END);
        img::putU32(image(s), img::delaysOf(0), delayWord::make(10, 0));
    }) << imageCheck([](const uint8_t* shown, bool pageShown) {
        QCOMPARE(img::getU16(shown, img::programChainEventOf(0)) == EVENT_DELAY_END, !pageShown);
    }) << 2 << 0 << file << false;
    // Channel 1 is the one the output page shows first, channel 512 one it
    // shows when chosen. Minimum, maximum, down and up levels as stored and
    // as shown.
    const struct {
        const char* name;
        QByteArray stored, shown;
    } records[] = {
        {"minimum above maximum", QByteArray::fromHex("c864ff00"), QByteArray::fromHex("00ffff00")},
        {"minimum at maximum", QByteArray::fromHex("8080ff00"), QByteArray::fromHex("00ffff00")},
        {"triggered, down above up", QByteArray::fromHex("00ff9664"), QByteArray::fromHex("00ffffff")},
        {"triggered, down at up", QByteArray::fromHex("10206464"), QByteArray::fromHex("1020ffff")},
    };
    for (const auto& record : records) {
        for (const int channel : {0, img::CHANNELS - 1}) {
            const QByteArray stored = record.stored;
            const QByteArray repaired = record.shown;
            // The roads once; the records all from a file.
            for (const QString& road : &record == records && channel == 0 ? roads : QStringList{file}) {
                QTest::addRow("output channel %d: %s, read from %s", channel + 1, record.name, qPrintable(road))
                    << step([=](programSession& s) {
                           std::memcpy(image(s) + img::outputChannelsOf(channel), stored.constData(), 4);
                       })
                    << imageCheck([=](const uint8_t* shown, bool) {
                           const uint8_t* levels = shown + img::outputChannelsOf(channel);
                           QCOMPARE(QByteArray(reinterpret_cast<const char*>(levels), 4), repaired);
                       })
                    << 7 << 1 << road << true;
            }
        }
    }
    // The general settings, as the Other page shows them: a switch that is
    // neither on nor off, a place or time zone beyond its range (shown as
    // the default). Each by every road, the old-style file's among them.
    const struct {
        const char* name;
        uint32_t offset;
        bool word;  // a 16-bit switch, else a 32-bit number
        int32_t stored, shown;
    } generals[] = {
        {"daylight saving switch neither on nor off", img::dstEnable, true, 0x8000, 0},
        {"external panels switch neither on nor off", img::extPanelsEnable, true, 5, 0xFFFF},
        {"time zone beyond +12", img::timeZone, false, 13, 1},
        {"longitude beyond -180", img::longitude, false, -181, 20},
        {"latitude beyond 60", img::latitude, false, 61, 50},
    };
    for (const auto& g : generals) {
        for (const QString& road : roads + QStringList{QStringLiteral("old-style file")}) {
            const uint32_t at = g.offset;
            const bool word = g.word;
            const int32_t stored = g.stored;
            const int32_t shown = g.shown;
            QTest::addRow("%s, read from %s", g.name, qPrintable(road))
                << step([=](programSession& s) {
                       if (word)
                           img::putU16(image(s), at, uint16_t(stored));
                       else
                           img::putI32(image(s), at, stored);
                   })
                << imageCheck([=](const uint8_t* held, bool) {
                       QCOMPARE(word ? int32_t(img::getU16(held, at)) : img::getI32(held, at), shown);
                   })
                << 7 << 5 << road << true;
        }
    }
}

void tst_unsaved_work::aShowThePagesRepairCloses()
{
    QFETCH(step, spoil);
    QFETCH(imageCheck, holds);
    QFETCH(int, mainTab);
    QFETCH(int, innerTab);
    QFETCH(QString, road);
    QFETCH(bool, atRead);

    // One file for both: a save dates it.
    QTemporaryDir files;
    const bool oldStyle = road == QLatin1String("old-style file");
    const QString file = files.filePath(oldStyle ? QStringLiteral("spoilt.cfg310") : QStringLiteral("spoilt.31xcfg"));
    QByteArray flash;
    {
        programSession s(false);
        kv310_controller_class& c = *s.rig->controller;
        const QString golden = goldenCopy(s.dir, QStringLiteral("show.31xcfg"));
        QVERIFY(!golden.isEmpty());
        c.read_confDataFromFile(golden);
        spoil(s);
        if (oldStyle)
            s.rec.answer(QMessageBox::Yes);  // to lose what the old format cannot hold
        c.write_confDataToFile(file, oldStyle);
        QVERIFY(QFileInfo::exists(file));
        flash = QByteArray(reinterpret_cast<const char*>(c.configImage), img::SIZE);
    }

    QByteArray saved[2];
    for (const bool pageShown : {true, false}) {
        // The window as the program opens it, its pages built as they are shown.
        programSession s(false);
        kv310_controller_class& c = *s.rig->controller;
        if (road == QLatin1String("command line"))
            c.read_confDataFromFile(file);
        s.rig->window = std::make_unique<gui_class>(&c, nullptr, gui_class::windowBuild::visibleFirst);
        theMainWindow = s.rig->window.get();
        s.rig->window->show();
        s.rig->window->finishStart();
        if (road == QLatin1String("controller")) {
            s.rig->sim->configFlash = flash;
            QVERIFY(s.rig->connect());
            s.rig->panel()->readButton->click();
        } else if (road == QLatin1String("file") || oldStyle) {
            s.rec.answerFile(file);
            s.rig->panel()->readFileButton->click();
        }
        if (pageShown)
            showTab(s, mainTab, innerTab);
        s.rec.clear();
        const bool closed = s.rig->window->close();
        QCOMPARE(s.rec.texts(), QStringList{});
        QVERIFY(closed);
        holds(c.configImage, pageShown);
        if (QTest::currentTestFailed())
            return;
        saved[pageShown] = showAsSaved(c);
    }
    if (atRead)
        QVERIFY(saved[0] == saved[1]);
}

QTEST_MAIN(tst_unsaved_work)
#include "tst_unsaved_work.moc"
