#include "widgets/open_edits.h"

#include "support/own_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

// Finishing the open edits of a window stores what the user changed in a
// box and nothing else: a box counts as edited only by the user's own
// input on it (keys, its arrows, the mouse, the wheel). What the page does
// to the box (a range that clamps it, a value shown, a box disabled) shows
// it anew, and the user's work before that is gone from it.
class tst_open_edits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxFinishedOnEditingFinished_data();
    void boxFinishedOnEditingFinished();
    void boxFinishedOnValue_data();
    void boxFinishedOnValue();
    void pageCorrectionOnEnterIsNotTheUsers();
    void ownMenuIsTheUsers_data();
    void ownMenuIsTheUsers();
};

namespace {

using step = std::function<void(QSpinBox*)>;

// The user's arrow up, as a key.
void arrowKey(QSpinBox* box)
{
    QTest::keyClick(box, Qt::Key_Up);
}

// The user's click on the box's up arrow.
void arrowClick(QSpinBox* box)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, up.center());
}

// The user turns the wheel over the box one notch up.
void wheel(QSpinBox* box)
{
    const QPointF at = box->rect().center();
    QWheelEvent e(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &e);
}

void typeDigits(QSpinBox* box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("8"));
}

void clampingRange(QSpinBox* box)
{
    box->setRange(box->value() + 2, 20);
}

void valueShown(QSpinBox* box)
{
    box->setValue(3);
}

void quietLoad(QSpinBox* box)
{
    const QSignalBlocker quiet(box);
    box->setValue(2);
}

void disable(QSpinBox* box)
{
    box->setEnabled(false);
}

// A box on a shown window, range 1..20 at 5, the focus in it.
struct boxFixture {
    QWidget window;
    QSpinBox* box;

    boxFixture()
    {
        window.setLayout(new QVBoxLayout);
        box = new QSpinBox(&window);
        box->setRange(1, 20);
        box->setValue(5);
        box->setKeyboardTracking(false);
        window.layout()->addWidget(box);
        window.show();
        box->setFocus();
    }
};

}  // namespace

Q_DECLARE_METATYPE(step)

void tst_open_edits::boxFinishedOnEditingFinished_data()
{
    QTest::addColumn<QList<step>>("steps");
    QTest::addColumn<int>("stored");  // -1: nothing

    QTest::newRow("left alone") << QList<step>{} << -1;
    QTest::newRow("a range that clamps") << QList<step>{clampingRange} << -1;
    QTest::newRow("a value shown") << QList<step>{valueShown} << -1;
    QTest::newRow("the user's arrow key") << QList<step>{arrowKey} << 6;
    QTest::newRow("the user's click on an arrow") << QList<step>{arrowClick} << 6;
    QTest::newRow("the user's wheel") << QList<step>{wheel} << 6;
    QTest::newRow("digits typed") << QList<step>{typeDigits} << 8;
    QTest::newRow("the user's arrow, then a range that clamps") << QList<step>{arrowKey, clampingRange} << -1;
    QTest::newRow("the user's arrow, then a value shown") << QList<step>{arrowKey, valueShown} << -1;
    QTest::newRow("the user's arrow, then a quiet load") << QList<step>{arrowKey, quietLoad} << -1;
    QTest::newRow("digits typed, then a quiet load") << QList<step>{typeDigits, quietLoad} << -1;
    QTest::newRow("the user's arrow, then the box disabled") << QList<step>{arrowKey, disable} << -1;
    QTest::newRow("a range that clamps, then the user's arrow") << QList<step>{clampingRange, arrowKey} << 8;
}

void tst_open_edits::boxFinishedOnEditingFinished()
{
    QFETCH(QList<step>, steps);
    QFETCH(int, stored);

    boxFixture f;
    finishesOnEditingFinished(f.box);
    QSignalSpy finished(f.box, &QSpinBox::editingFinished);
    for (const step& s : std::as_const(steps))
        s(f.box);
    QCOMPARE(finished.count(), 0);

    finishOpenEditsIn(&f.window);
    QCOMPARE(finished.count(), stored < 0 ? 0 : 1);
    if (stored >= 0)
        QCOMPARE(f.box->value(), stored);
    // Finished once: nothing is left to finish.
    finishOpenEditsIn(&f.window);
    QCOMPARE(finished.count(), stored < 0 ? 0 : 1);
}

void tst_open_edits::boxFinishedOnValue_data()
{
    QTest::addColumn<QList<step>>("steps");
    QTest::addColumn<int>("stored");

    QTest::newRow("digits typed") << QList<step>{typeDigits} << 8;
    QTest::newRow("digits typed, then a quiet load") << QList<step>{typeDigits, quietLoad} << -1;
    QTest::newRow("digits typed, then the box disabled") << QList<step>{typeDigits, disable} << -1;
}

void tst_open_edits::boxFinishedOnValue()
{
    QFETCH(QList<step>, steps);
    QFETCH(int, stored);

    boxFixture f;
    finishesOnValue(f.box);
    for (const step& s : std::as_const(steps))
        s(f.box);
    QSignalSpy values(f.box, &QSpinBox::valueChanged);

    finishOpenEditsIn(&f.window);
    QCOMPARE(values.count(), stored < 0 ? 0 : 1);
    if (stored >= 0)
        QCOMPARE(values.at(0).at(0).toInt(), stored);
}

// A page that corrects the number the user finished with Enter (clamping
// the box to another range, as a kind falling back does) made that change,
// not the user: there is nothing left to finish.
void tst_open_edits::pageCorrectionOnEnterIsNotTheUsers()
{
    boxFixture f;
    finishesOnEditingFinished(f.box);
    int stores = 0;
    connect(f.box, &QSpinBox::editingFinished, f.box, [&f, &stores] {
        ++stores;
        f.box->setRange(1, 3);
    });
    QTest::keyClick(f.box, Qt::Key_Up);
    QTest::keyClick(f.box, Qt::Key_Return);
    QCOMPARE(stores, 1);
    QCOMPARE(f.box->value(), 3);

    finishOpenEditsIn(&f.window);
    QCOMPARE(stores, 1);
}

void tst_open_edits::ownMenuIsTheUsers_data()
{
    QTest::addColumn<bool>("storesOnValue");
    QTest::addColumn<QString>("typedFirst");  // typed before the menu, left unfinished
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("typedAfter");  // typed after the menu, left unfinished
    QTest::addColumn<int>("stored");

    for (const bool onValue : {false, true}) {
        const char* kind = onValue ? "stores on its value" : "stores when finished";
        QTest::addRow("%s: Step up", kind) << onValue << QString() << QStringList{"Step up"} << QString() << 6;
        QTest::addRow("%s: Step down", kind) << onValue << QString() << QStringList{"Step down"} << QString() << 4;
        QTest::addRow("%s: Select All, Paste", kind)
            << onValue << QString() << QStringList{"Select All", "Paste"} << QString() << 12;
        QTest::addRow("%s: Undo of digits typed", kind)
            << onValue << QStringLiteral("8") << QStringList{"Undo"} << QString() << 5;
        QTest::addRow("%s: Undo, Redo", kind)
            << onValue << QStringLiteral("8") << QStringList{"Undo", "Redo"} << QString() << 8;
        QTest::addRow("%s: Select All, Delete, then typing", kind)
            << onValue << QString() << QStringList{"Select All", "Delete"} << QStringLiteral("3") << 3;
        QTest::addRow("%s: Select All, then typing", kind)
            << onValue << QString() << QStringList{"Select All"} << QStringLiteral("9") << 9;
    }
}

// What the user does through a box's own context menu is the user's edit,
// as keys and the mouse are: the menu takes the focus as it opens (the box
// is finished then, and its page stores what it shows), and its entry
// changes the box only after that, within the same right click.
void tst_open_edits::ownMenuIsTheUsers()
{
    QFETCH(bool, storesOnValue);
    QFETCH(QString, typedFirst);
    QFETCH(QStringList, choices);
    QFETCH(QString, typedAfter);
    QFETCH(int, stored);

    boxFixture f;
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.box->setFocus();
    int inShow = f.box->value();
    if (storesOnValue) {
        finishesOnValue(f.box);
        connect(f.box, &QSpinBox::valueChanged, f.box, [&inShow](int v) { inShow = v; });
    } else {
        finishesOnEditingFinished(f.box);
        connect(f.box, &QSpinBox::editingFinished, f.box, [&] { inShow = f.box->value(); });
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    if (!typedFirst.isEmpty()) {
        QTest::keyClick(f.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.box, typedFirst);
    }
    for (const QString& choice : std::as_const(choices))
        QVERIFY2(chooseFromOwnMenu(f.box, choice), qPrintable(choice));
    if (!typedAfter.isEmpty())
        QTest::keyClicks(f.box, typedAfter);

    finishOpenEditsIn(&f.window);
    QCOMPARE(inShow, stored);
    QCOMPARE(f.box->value(), stored);
}

QTEST_MAIN(tst_open_edits)
#include "tst_open_edits.moc"
