#include "widgets/cell_editor_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

// Ending every open cell edit under a widget, as the window does before a
// read, a clear or a rebuild: tables of every kind of delegate side by side,
// each with an editor changed and left open.
class tst_cell_edits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finishesEveryOpenEditor_data();
    void finishesEveryOpenEditor();
    void onlyTheUsersInputIsStored_data();
    void onlyTheUsersInputIsStored();
    void leavingStoresOnlyAChange_data();
    void leavingStoresOnlyAChange();
    void cellWidgetsStay();
};

namespace {

enum class delegateKind { storing, ownButton };

// A delegate that knows its editor; `ownButton` stands for an editor that
// stores only on a button of its own.
class knownEditorDelegate : public cellEditorDelegate {
public:
    knownEditorDelegate(bool storesLeft, QObject* parent) : cellEditorDelegate(parent), storesLeft(storesLeft) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return opened(cellEditorDelegate::createEditor(parent, option, index));
    }

protected:
    bool storesWhenLeft(const QWidget*) const override { return storesLeft; }

private:
    bool storesLeft;
};

QTableWidget* table(delegateKind kind, QWidget* parent)
{
    auto* t = new QTableWidget(3, 2, parent);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            t->setItem(r, c, new QTableWidgetItem(QStringLiteral("old")));
    t->setItemDelegate(new knownEditorDelegate(kind == delegateKind::storing, t));
    parent->layout()->addWidget(t);
    return t;
}

// Opens the editor of cell (1, 1) and, when `typed`, types into it (the
// user's keys) without finishing.
QPointer<QWidget> typeInto(QTableWidget* t, bool typed)
{
    const QModelIndex cell = t->model()->index(1, 1);
    t->setCurrentIndex(cell);
    t->edit(cell);
    QPointer<QWidget> editor = t->indexWidget(cell);
    if (auto* line = qobject_cast<QLineEdit*>(editor.data()); line && typed) {
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QStringLiteral("new"));
    }
    return editor;
}

// An editor the program fills as it opens it, as a cell editor that cannot
// show the cell exactly does (a number it clamps, a text it cuts).
class fillingDelegate : public cellEditorDelegate {
public:
    using cellEditorDelegate::cellEditorDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return opened(cellEditorDelegate::createEditor(parent, option, index));
    }

protected:
    void loadEditor(QWidget* editor, const QModelIndex&) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(QStringLiteral("filled"));
    }
};

}  // namespace

Q_DECLARE_METATYPE(delegateKind)

namespace {

// How the user leaves an open editor, or the window ends it.
enum class leaving { anotherCell, tab, enter, focusElsewhere, finished };
// What the user did in it before.
enum class work { none, clickedInto, retyped, typed };

}  // namespace

Q_DECLARE_METATYPE(leaving)
Q_DECLARE_METATYPE(work)

void tst_cell_edits::finishesEveryOpenEditor_data()
{
    QTest::addColumn<delegateKind>("kind");
    QTest::addColumn<QString>("stored");
    QTest::newRow("an editor that stores when left") << delegateKind::storing << QStringLiteral("new");
    QTest::newRow("an editor with a button of its own") << delegateKind::ownButton << QStringLiteral("old");
}

void tst_cell_edits::finishesEveryOpenEditor()
{
    QFETCH(delegateKind, kind);
    QFETCH(QString, stored);

    // The table inside a page of the window, beside another table.
    QWidget window;
    window.setLayout(new QVBoxLayout);
    auto* page = new QWidget(&window);
    page->setLayout(new QVBoxLayout);
    window.layout()->addWidget(page);
    QTableWidget* other = table(delegateKind::storing, &window);
    QTableWidget* edited = table(kind, page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPointer<QWidget> editor = typeInto(edited, true);
    QVERIFY(qobject_cast<QLineEdit*>(editor.data()));

    finishCellEdits(&window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!editor);
    QCOMPARE(edited->item(1, 1)->text(), stored);
    QCOMPARE(edited->item(1, 0)->text(), QStringLiteral("old"));
    QCOMPARE(other->item(1, 1)->text(), QStringLiteral("old"));
}

// Finishing stores only what the user's own input changed: an editor that
// the program filled as it opened it, and that the user never worked in,
// stores nothing; one the user typed in does.
void tst_cell_edits::onlyTheUsersInputIsStored_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("opened") << false << QStringLiteral("old");
    QTest::newRow("typed into") << true << QStringLiteral("filled!");
}

void tst_cell_edits::onlyTheUsersInputIsStored()
{
    QFETCH(bool, typed);
    QFETCH(QString, stored);

    QWidget window;
    window.setLayout(new QVBoxLayout);
    QTableWidget* t = table(delegateKind::storing, &window);
    t->setItemDelegate(new fillingDelegate(t));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPointer<QWidget> editor = typeInto(t, false);
    auto* line = qobject_cast<QLineEdit*>(editor.data());
    QVERIFY(line);
    if (typed) {
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, QStringLiteral("!"));
    }

    finishCellEdits(&window);
    QCOMPARE(t->item(1, 1)->text(), stored);
}

// However the editor is left, it stores only a text the user changed: one
// the program filled as it opened it stays in the editor alone when the
// user only clicked into it, or typed what it already showed.
void tst_cell_edits::leavingStoresOnlyAChange_data()
{
    QTest::addColumn<leaving>("way");
    QTest::addColumn<work>("done");
    QTest::addColumn<QString>("stored");
    const struct {
        leaving way;
        const char* name;
    } ways[] = {{leaving::anotherCell, "another cell clicked"},
                {leaving::tab, "Tab"},
                {leaving::enter, "Enter"},
                {leaving::focusElsewhere, "focus elsewhere"},
                {leaving::finished, "edits finished"}};
    for (const auto& w : ways) {
        QTest::addRow("%s, opened", w.name) << w.way << work::none << QStringLiteral("old");
        QTest::addRow("%s, clicked into", w.name) << w.way << work::clickedInto << QStringLiteral("old");
        QTest::addRow("%s, its text typed again", w.name) << w.way << work::retyped << QStringLiteral("old");
        QTest::addRow("%s, typed into", w.name) << w.way << work::typed << QStringLiteral("filled!");
    }
}

void tst_cell_edits::leavingStoresOnlyAChange()
{
    QFETCH(leaving, way);
    QFETCH(work, done);
    QFETCH(QString, stored);

    QWidget window;
    window.setLayout(new QVBoxLayout);
    QTableWidget* t = table(delegateKind::storing, &window);
    t->setItemDelegate(new fillingDelegate(t));
    auto* elsewhere = new QLineEdit(&window);
    window.layout()->addWidget(elsewhere);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QPointer<QWidget> editor = typeInto(t, false);
    auto* line = qobject_cast<QLineEdit*>(editor.data());
    QVERIFY(line);
    QTRY_COMPARE(QApplication::focusWidget(), line);
    switch (done) {
    case work::none:
        break;
    case work::clickedInto:
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
        break;
    case work::retyped:
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QStringLiteral("filled"));
        break;
    case work::typed:
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, QStringLiteral("!"));
        break;
    }
    switch (way) {
    case leaving::anotherCell: {
        const QModelIndex other = t->model()->index(0, 0);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(other).center());
        break;
    }
    case leaving::tab:
        QTest::keyClick(line, Qt::Key_Tab);
        break;
    case leaving::enter:
        QTest::keyClick(line, Qt::Key_Return);
        break;
    case leaving::focusElsewhere:
        elsewhere->setFocus(Qt::MouseFocusReason);
        break;
    case leaving::finished:
        break;
    }
    // Enter stores once the key is handled; whatever is still open then
    // (the next cell's editor after Tab) ends as the window ends it.
    QCoreApplication::processEvents();
    finishCellEdits(&window);
    QCOMPARE(t->item(1, 1)->text(), stored);
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("old"));
}

// A widget the table shows in a cell is no editor: with no editor open,
// the current cell holding one, nothing is stored and the widget stays.
void tst_cell_edits::cellWidgetsStay()
{
    QWidget window;
    window.setLayout(new QVBoxLayout);
    QTableWidget* t = table(delegateKind::storing, &window);
    auto* line = new QLineEdit(QStringLiteral("in the cell"));
    t->setCellWidget(1, 1, line);
    t->setCurrentCell(1, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    finishCellEdits(&window);
    finishCellEdits(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(t->cellWidget(1, 1), line);
    QVERIFY(line->isVisible());
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("old"));
}

QTEST_MAIN(tst_cell_edits)
#include "tst_cell_edits.moc"
