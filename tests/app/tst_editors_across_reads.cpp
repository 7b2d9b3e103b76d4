// A cell editor left open while the show is replaced or the window rebuilt:
// a read from a file or from the controller, a read the program refuses, a
// clear, a change of language. On every page with an action or step table
// and on the tables of the active scenes, the input types and the
// descriptions, the user opens an editor, changes it without finishing it
// and takes the road. What the editor holds goes into the show it was
// opened in, never into the show that replaces it; a refused read keeps it
// as unsaved work; a rebuilt window shows it. The state-limit window stores
// on its "Set" alone, on every road.
//
// So with text typed into a box that stores only once its edit is finished,
// left unconfirmed with the focus in it: the text goes into the show it was
// typed in before the road replaces or keeps that show, or rebuilds the
// window, and never into the show read after it.
//
// And a show read anew, or cleared, is no show the user typed on: undo in
// any box reaches nothing from before it, even where the box shows the
// same text for the same record as before.

#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "app/clear_conf_dialog.h"
#include "app/startup.h"
#include "settings/asettings_ired_tab.h"
#include "model/kv310_controller.h"
#include "editor_boxes.h"
#include "editor_cells.h"
#include "finishing_roads.h"
#include "program_rig.h"
#include "two_languages.h"
#include "visit_rig.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

enum class road {
    fileRead,
    controllerRead,
    missingFile,
    damagedFile,
    clearMasks,
    clearAll,
    language,
    anotherRow,
    remoteControlFileRead,
    remoteControlClear
};

const char* roadName(road r)
{
    switch (r) {
    case road::fileRead:
        return "file read";
    case road::controllerRead:
        return "controller read";
    case road::missingFile:
        return "missing file";
    case road::damagedFile:
        return "damaged file";
    case road::clearMasks:
        return "clear of the masks";
    case road::clearAll:
        return "clear of everything";
    case road::language:
        return "language change";
    case road::anotherRow:
        return "another row";
    case road::remoteControlFileRead:
        return "remote-control settings read from a file";
    case road::remoteControlClear:
        return "remote-control settings cleared";
    }
    return "";
}

}  // namespace

using namespace editorCells;

Q_DECLARE_METATYPE(road)

class tst_editors_across_reads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void editorLeftOpen_data();
    void editorLeftOpen();
    void boxLeftUnfinished_data();
    void boxLeftUnfinished();
    void undoEndsWithTheShow_data();
    void undoEndsWithTheShow();

private:
    gui_class* window() const { return session->rig->window.get(); }
    kv310_controller_class& controller() const { return *session->rig->controller; }
    void clearWith(QCheckBox* clearConf_dialog::*box);
    void takeRoad(road r);
    // The box shown and enabled, in the window made active; null when not.
    QWidget* reachBox(const editorBoxes::editBox& b);
    // Whether closing the window asks about unsaved work (the answer: stay).
    bool closingAsks();

    finishingRoads::roadWindow opened;
    std::unique_ptr<programSession>& session = opened.session;
    std::unique_ptr<cellRig>& cellsOn = opened.cells;
    std::unique_ptr<editorBoxes::boxRig>& boxesOn = opened.boxes;
    QString showFile;
    QTranslator*& installed = opened.installed;
};

void tst_editors_across_reads::init()
{
    QVERIFY(opened.open(false));
}

void tst_editors_across_reads::cleanup()
{
    opened.close();
}

void tst_editors_across_reads::clearWith(QCheckBox* clearConf_dialog::*box)
{
    session->rec.answerExec([box](QDialog* d) {
        auto* dialog = qobject_cast<clearConf_dialog*>(d);
        (dialog->*box)->setChecked(true);
        dialog->okButton->click();
        return dialog->result();
    });
    session->rig->panel()->clearButton->click();
}

void tst_editors_across_reads::takeRoad(road r)
{
    right_panel_widget* panel = session->rig->panel();
    switch (r) {
    case road::fileRead:
        session->rec.answerFile(showFile);
        panel->readFileButton->click();
        break;
    case road::controllerRead:
        panel->readButton->click();
        break;
    case road::missingFile:
        session->rec.answerFile(session->dir.filePath(QStringLiteral("gone.31xcfg")));
        panel->readFileButton->click();
        break;
    case road::damagedFile: {
        const QString name = session->dir.filePath(QStringLiteral("damaged.31xcfg"));
        QFile damaged(name);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(600, 'x'));
        damaged.close();
        session->rec.answerFile(name);
        panel->readFileButton->click();
        break;
    }
    case road::clearMasks:
        clearWith(&clearConf_dialog::cbMasks);
        break;
    case road::clearAll:
        clearWith(&clearConf_dialog::cbAll);
        break;
    case road::language:
        // Language > Polski, as the user picks it.
        window()->languageMenu->actions().at(1)->trigger();
        visit::rebuildWindow(*session->rig, installed, languageList.at(1).translator);
        break;
    case road::anotherRow:
        break;
    case road::remoteControlFileRead: {
        asettings_ired_tab* tab = window()->tab_settings_ired;
        const QString name = session->dir.filePath(QStringLiteral("keys.rcu"));
        QVERIFY(tab->writeRcuFile(name));
        session->rec.answerFile(name);
        tab->readFileButton->click();
        break;
    }
    case road::remoteControlClear:
        window()->tab_settings_ired->clearButton->click();
        break;
    }
    visit::settle();
}

QWidget* tst_editors_across_reads::reachBox(const editorBoxes::editBox& b)
{
    QWidget* box = b.reach(*boxesOn);
    visit::settle();
    if (!box || !box->isVisible() || !box->isEnabled())
        return nullptr;
    if (!box->window()->isActiveWindow()) {
        box->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(box->window()))
            return nullptr;
    }
    return box;
}

bool tst_editors_across_reads::closingAsks()
{
    dialogRecorder& rec = session->rec;
    rec.clear();
    rec.answer(2);  // "Cancel": the window stays
    window()->close();
    const bool asked = rec.texts().contains(QStringLiteral("Save changes?"));
    rec.clear();
    return asked;
}

void tst_editors_across_reads::editorLeftOpen_data()
{
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<road>("way");
    const road roads[] = {road::fileRead,   road::controllerRead, road::missingFile, road::damagedFile,
                          road::clearMasks, road::clearAll,       road::language,    road::anotherRow};
    for (int i = 0; i < int(std::size(cells)); ++i)
        for (road r : roads)
            if (r != road::anotherRow || isActionTable(cells[i]))
                QTest::addRow("%s, %s", cells[i].name, roadName(r)) << i << r;
}

void tst_editors_across_reads::editorLeftOpen()
{
    QFETCH(int, cellIndex);
    QFETCH(road, way);
    const tableCell& cell = cells[cellIndex];
    kv310_controller_class& c = controller();

    QAbstractItemView* table = cellsOn->prepare(cell);
    if (QTest::currentTestFailed())
        return;
    // The show as it is now is the one in the file and in the controller.
    showFile = session->dir.filePath(QStringLiteral("show.31xcfg"));
    session->rec.answerFile(showFile);
    session->rig->panel()->saveFileButton->click();
    if (way == road::controllerRead) {
        QVERIFY(session->rig->connect());
        session->rig->panel()->sendButton->click();
    }
    c.takeFingerprint();
    table = cellsOn->showTable(cell);
    const QString shownBefore = table->model()->index(0, cell.column).data().toString();
    const QByteArray before = cellsOn->probe(cell);

    const QPointer<QWidget> editor = openEditor(table, 0, cell.column);
    QVERIFY2(editor, "the cell opens an editor");
    const bool inCell = !editor->isWindow();
    changeEditor(editor);
    if (way == road::anotherRow)
        clickRow(table, 1);
    else
        takeRoad(way);

    switch (way) {
    case road::fileRead:
    case road::controllerRead:
    case road::clearAll: {
        // The show is exactly the one read, or the cleared one: taking the
        // road again, with no editor open, changes nothing.
        QVERIFY(!editor || !editor->isVisible());
        const kv310_controller_class::showFingerprint after = c.currentFingerprint();
        takeRoad(way);
        QVERIFY(c.currentFingerprint() == after);
        break;
    }
    case road::missingFile:
    case road::damagedFile:
        // The kept show holds the edit, which is unsaved work.
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(cellsOn->probe(cell) != before, inCell);
        QCOMPARE(closingAsks(), inCell);
        break;
    case road::clearMasks:
        if (cell.category == MASKS) {
            // The edit landed first, and the clear emptied it with the rest.
            QVERIFY(!editor || !editor->isVisible());
            QVERIFY(c.maskDescriptions[0].isEmpty());
            break;
        }
        QCOMPARE(cellsOn->probe(cell) != before, inCell);
        break;
    case road::anotherRow:
        QCOMPARE(cellsOn->probe(cell) != before, inCell);
        break;
    case road::language: {
        QCOMPARE(cellsOn->probe(cell) != before, inCell);
        // A window rebuilt in the language the edit was made in shows it.
        visit::rebuildWindow(*session->rig, installed, nullptr);
        table = cellsOn->showTable(cell);
        QCOMPARE(table->model()->index(0, cell.column).data().toString() != shownBefore, inCell);
        break;
    }
    case road::remoteControlFileRead:
    case road::remoteControlClear:
        QFAIL("not a road of the cell editors");
    }
}

void tst_editors_across_reads::boxLeftUnfinished_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<road>("way");
    const road roads[] = {road::fileRead, road::missingFile, road::clearMasks, road::language};
    for (int i = 0; i < int(std::size(editorBoxes::boxes)); ++i)
        for (road r : roads)
            QTest::addRow("%s, %s", editorBoxes::boxes[i].name, roadName(r)) << i << r;
}

void tst_editors_across_reads::boxLeftUnfinished()
{
    QFETCH(int, boxIndex);
    QFETCH(road, way);
    const editorBoxes::editBox& b = editorBoxes::boxes[boxIndex];
    kv310_controller_class& c = controller();

    QWidget* box = reachBox(b);
    QVERIFY2(box, b.name);
    // The show as it is now is the one in the file.
    showFile = session->dir.filePath(QStringLiteral("show.31xcfg"));
    session->rec.answerFile(showFile);
    session->rig->panel()->saveFileButton->click();
    const QByteArray before = b.probe(*boxesOn, c);
    editorBoxes::typeUnfinished(box, b.typed);
    QCOMPARE(b.probe(*boxesOn, c), before);
    takeRoad(way);
    if (QTest::currentTestFailed())
        return;

    switch (way) {
    case road::fileRead:
        // The show is the one read: nothing typed before lands in it later.
        QCOMPARE(b.probe(*boxesOn, c), before);
        window()->finishOpenEdits();
        QCOMPARE(b.probe(*boxesOn, c), before);
        QVERIFY(!closingAsks());
        break;
    case road::missingFile:
        // The kept show holds the text, which is unsaved work.
        QVERIFY(b.probe(*boxesOn, c) != before);
        QVERIFY(closingAsks());
        break;
    case road::clearMasks:
        if (QByteArray(b.name).startsWith("mask"))
            QVERIFY(c.maskDescriptions[0].isEmpty());
        else
            QVERIFY(b.probe(*boxesOn, c) != before);
        break;
    case road::language:
        // The window rebuilt in the other language comes over the show
        // with the text in it.
        QVERIFY(b.probe(*boxesOn, c) != before);
        break;
    default:
        QFAIL("not a road of the boxes");
    }
}

void tst_editors_across_reads::undoEndsWithTheShow_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<road>("way");
    for (int i = 0; i < int(std::size(editorBoxes::boxes)); ++i) {
        const QByteArray name = editorBoxes::boxes[i].name;
        // A read closes the plan with its light-control dialogs.
        if (name == "light-control value")
            continue;
        for (road r : {road::fileRead, road::controllerRead})
            QTest::addRow("%s, %s", name.constData(), roadName(r)) << i << r;
        // A clear leaves a description empty, as the user may leave it;
        // it switches the DMX output events off, their page with them.
        if (name.endsWith("description") && name != "DMX output event description")
            QTest::addRow("%s, %s", name.constData(), roadName(road::clearAll)) << i << road::clearAll;
        // The remote-control settings are read and cleared on their own.
        if (name == "remote-control button description")
            for (road r : {road::remoteControlFileRead, road::remoteControlClear})
                QTest::addRow("%s, %s", name.constData(), roadName(r)) << i << r;
    }
}

// The user types into a box and presses Enter; the show read after it (a
// file saved then, the controller sent to then, or a clear after the user
// emptied a description) holds what the box shows, for the same record.
// Ctrl+Z and Enter in the box then change nothing: what the undo could
// bring back belongs to the show that went.
void tst_editors_across_reads::undoEndsWithTheShow()
{
    QFETCH(int, boxIndex);
    QFETCH(road, way);
    const editorBoxes::editBox& b = editorBoxes::boxes[boxIndex];
    kv310_controller_class& c = controller();

    QWidget* box = reachBox(b);
    QVERIFY2(box, b.name);
    const QByteArray before = b.probe(*boxesOn, c);
    editorBoxes::typeUnfinished(box, b.typed);
    QTest::keyClick(box, Qt::Key_Return);
    visit::settle();
    QVERIFY2(b.probe(*boxesOn, c) != before, "Enter stores what was typed");
    if (way == road::clearAll || way == road::remoteControlClear) {
        editorBoxes::typeUnfinished(box, "");
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        visit::settle();
    }
    const QByteArray typed = b.probe(*boxesOn, c);

    showFile = session->dir.filePath(QStringLiteral("show.31xcfg"));
    session->rec.answerFile(showFile);
    session->rig->panel()->saveFileButton->click();
    if (way == road::controllerRead) {
        QVERIFY(session->rig->connect());
        session->rig->panel()->sendButton->click();
    }
    const QPointer<QWidget> shownBox = box;
    takeRoad(way);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.probe(*boxesOn, c), typed);

    // The same box, on the page still shown: the read reloaded it.
    QVERIFY(shownBox && shownBox->isVisible());
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line)
        line = box->findChild<QLineEdit*>();
    QVERIFY(line);
    const QString shown = line->text();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), shown);
    QTest::keyClick(box, Qt::Key_Return);
    window()->finishOpenEdits();
    visit::settle();
    QCOMPARE(b.probe(*boxesOn, c), typed);
    QVERIFY(!closingAsks());
}

QTEST_MAIN(tst_editors_across_reads)
#include "tst_editors_across_reads.moc"
