// What the user does through a box's own context menu (Step up, Step down,
// Paste, Undo, Select All) is the user's edit, as keys and the mouse are,
// though the menu takes the focus as it opens: every road that finishes the
// window's open edits (closing, a save, the send, a change of language)
// stores it, and closing asks about it. So for every box the window
// finishes and for every cell editor holding a box or a line.

#include "app/gui_class.h"
#include "editors/events/daytime_limit_editor.h"
#include "model/kv310_controller.h"
#include "editor_boxes.h"
#include "editor_cells.h"
#include "finishing_roads.h"
#include "program_rig.h"
#include "support/own_menu.h"
#include "two_languages.h"
#include "visit_rig.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <memory>

using K = kv310_controller_class;
using finishingRoads::road;

Q_DECLARE_METATYPE(road)

class tst_own_menu_edits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void boxes_data();
    void boxes();
    void cellEditors_data();
    void cellEditors();

private:
    gui_class* window() const { return session->rig->window.get(); }
    K& controller() const { return *session->rig->controller; }

    finishingRoads::roadWindow opened;
    std::unique_ptr<programSession>& session = opened.session;
    std::unique_ptr<editorBoxes::boxRig>& boxesOn = opened.boxes;
    std::unique_ptr<editorCells::cellRig>& cellsOn = opened.cells;
    QTranslator*& installed = opened.installed;
};

void tst_own_menu_edits::init()
{
    QVERIFY(opened.open());
}

void tst_own_menu_edits::cleanup()
{
    opened.close();
}

namespace {

// The roads an edit from a box's own menu is taken across: the one that
// asks, the two that write the show out, and the one that rebuilds the
// window.
// The build makes two tests of this source, each within the time a test
// may take under the sanitizers: closing and the save (KV_MENU_ROADS 0), the
// send and the change of language (1).
constexpr road allMenuRoads[2][2] = {{road::close, road::save}, {road::send, road::language}};
constexpr const road (&menuRoads)[2] = allMenuRoads[KV_MENU_ROADS];

const char* roadName(road way)
{
    return finishingRoads::nameOf(way);
}

// What a box shows the user: its text, as typed or as its value shows.
QString shownIn(QWidget* box)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        return spin->text();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return QString();
}

}  // namespace

void tst_own_menu_edits::boxes_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<road>("way");
    for (int i = 0; i < int(std::size(editorBoxes::boxes)); ++i) {
        // The boxes of descriptions are line edits, the others spin boxes.
        const bool description = QByteArray(editorBoxes::boxes[i].name).endsWith("description");
        const QStringList choices = description ? QStringList{"Paste", "Undo"}
                                                : QStringList{"Step up", "Step down", "Paste", "Undo"};
        for (const QString& choice : choices)
            for (road way : menuRoads)
                QTest::addRow("%s, %s, %s", editorBoxes::boxes[i].name, qPrintable(choice), roadName(way))
                    << i << choice << way;
    }
}

// The user finished an edit of the box (typed, Enter) and the show counts
// as saved; then the user right-clicks the box and chooses from its menu,
// the focus staying in the box, and the road comes. A step or a paste
// changes the show; so does an undo of a description, which reaches back
// past Enter, while an undo in a spin box takes back digits typed since
// (Enter ends its undo), so that the box shows the show as saved. Either
// way the show holds what the box showed, and closing asks exactly when
// that is a change.
void tst_own_menu_edits::boxes()
{
    QFETCH(int, boxIndex);
    QFETCH(QString, choice);
    QFETCH(road, way);
    const editorBoxes::editBox& b = editorBoxes::boxes[boxIndex];
    K& c = controller();
    dialogRecorder& rec = session->rec;

    const QPointer<QWidget> box = b.reach(*boxesOn);
    visit::settle();
    QVERIFY(box && box->isVisible() && box->isEnabled());
    if (!box->window()->isActiveWindow()) {
        box->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box->window()));
    }
    auto* spin = qobject_cast<QSpinBox*>(box.data());
    editorBoxes::typeUnfinished(box, b.typed);
    QTest::keyClick(box, Qt::Key_Return);
    visit::settle();
    c.takeFingerprint();
    const QByteArray before = b.probe(*boxesOn, c);

    bool changes = true;
    if (choice == QLatin1String("Paste")) {
        QGuiApplication::clipboard()->setText(spin ? QString::number(spin->value() - spin->singleStep())
                                                   : QStringLiteral("Pasted words"));
        QVERIFY(chooseFromOwnMenu(box, QStringLiteral("Select All")));
    } else if (choice == QLatin1String("Undo") && spin) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(spin->value() - spin->singleStep()));
        changes = false;
    }
    QVERIFY2(chooseFromOwnMenu(box, choice), qPrintable(choice));
    const QString shown = shownIn(box);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == box || box->isAncestorOf(focus));

    rec.clear();
    finishingRoads::take(*session, installed, way);
    const QByteArray after = b.probe(*boxesOn, c);
    QVERIFY2((after != before) == changes, qPrintable(QStringLiteral("%1 -> %2").arg(
                                                QString::fromUtf8(before), QString::fromUtf8(after))));
    if (way == road::close)
        QCOMPARE(rec.texts().contains(QStringLiteral("Save changes?")), changes);
    if (way == road::save) {
        K written;
        written.read_confDataFromFile(finishingRoads::savedFile(*session));
        QCOMPARE(b.probe(*boxesOn, written), after);
        QVERIFY(!c.showChanged());
    }
    // The page, shown anew, shows what the show holds: what the box showed.
    if (way != road::language && window()->isVisible()) {
        QVERIFY(box);
        window()->refresh();
        visit::settle();
        QCOMPARE(shownIn(box), shown);
    }
}

void tst_own_menu_edits::cellEditors_data()
{
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<road>("way");
    for (int i = 0; i < int(std::size(editorCells::cells)); ++i) {
        const editorCells::tableCell& cell = editorCells::cells[i];
        // The editors that hold a box or a line and store when left: all
        // but the state-limit window and the delay-time pop-up, which store
        // on their own button, and the lists of the clock page's actions
        // and of the input types.
        const bool ownButton = (editorCells::isActionTable(cell) && cell.column == 4)
                               || cell.page == editorCells::DELAY_TIMES;
        const bool listOnly = (cell.page == 2 && cell.column == 2)
                              || (cell.page == editorCells::INPUT_TYPES && cell.column == 1);
        if (ownButton || listOnly)
            continue;
        for (road way : menuRoads)
            QTest::addRow("%s, %s", cell.name, roadName(way)) << i << way;
    }
}

// A cell editor holding a box or a line: the user opens it, steps the box
// or pastes into the line from its own menu (a daytime limit set manually
// first, so that it shows its time boxes), and leaves the editor open; the
// road stores the change, and closing asks about it.
void tst_own_menu_edits::cellEditors()
{
    QFETCH(int, cellIndex);
    QFETCH(road, way);
    const editorCells::tableCell& cell = editorCells::cells[cellIndex];
    K& c = controller();
    dialogRecorder& rec = session->rec;

    QAbstractItemView* table = cellsOn->prepare(cell);
    visit::settle();
    c.takeFingerprint();
    const QByteArray before = cellsOn->probe(cell);
    QWidget* editor = openEditor(table, 0, cell.column);
    QVERIFY(editor);
    if (auto* limit = qobject_cast<DTL_widget*>(editor))
        limit->modeCombo->setCurrentIndex(DTL_widget::MANUAL);
    QWidget* inner = nullptr;
    for (QWidget* w : QList<QWidget*>{editor} + editor->findChildren<QWidget*>())
        if (!inner && w->isVisible() && w->isEnabled()
            && (qobject_cast<QAbstractSpinBox*>(w)
                || (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))))
            inner = w;
    QVERIFY(inner);
    if (!inner->window()->isActiveWindow()) {
        inner->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(inner->window()));
    }
    if (auto* line = qobject_cast<QLineEdit*>(inner)) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted words"));
        if (line->selectedText() != line->text())
            QVERIFY(chooseFromOwnMenu(inner, QStringLiteral("Select All")));
        QVERIFY(chooseFromOwnMenu(inner, QStringLiteral("Paste")));
    } else {
        QVERIFY(chooseFromOwnMenu(inner, QStringLiteral("Step up"))
                || chooseFromOwnMenu(inner, QStringLiteral("Step down")));
    }
    QVERIFY(editorCells::anyEditorOpen(window()));

    rec.clear();
    finishingRoads::take(*session, installed, way);
    QVERIFY(!editorCells::anyEditorOpen(window()));
    const QByteArray after = cellsOn->probe(cell);
    QVERIFY2(after != before, after.toHex().constData());
    if (way == road::close)
        QVERIFY(rec.texts().contains(QStringLiteral("Save changes?")));
    if (way == road::save) {
        K written;
        written.read_confDataFromFile(finishingRoads::savedFile(*session));
        QCOMPARE(cellsOn->probe(cell, written), after);
    }
}

QTEST_MAIN(tst_own_menu_edits)
#include "tst_own_menu_edits.moc"
