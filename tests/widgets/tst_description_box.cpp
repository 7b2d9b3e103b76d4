#include "widgets/description_box.h"
#include "widgets/open_edits.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The description box bounds what the user types, never what it is given:
// a text given while the user works in it shows whole, undo works as in any
// line edit (after Enter too), and a description longer than a line holds
// is offered for no edit, with the reason, and never cut by an edit.
class tst_description_box : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textGivenWhileFocusedShowsWhole();
    void undoAfterEnter_data();
    void undoAfterEnter();
    void typingIsBounded_data();
    void typingIsBounded();
    void tooLongForALineIsOfferedForNoEdit();
    void sameTextGivenKeepsTheUndo_data();
    void sameTextGivenKeepsTheUndo();

private:
    QWidget* window = nullptr;
    descriptionBox* box = nullptr;
};

namespace {

QString text(int length)
{
    QString t;
    for (int n = 1; t.size() < length; ++n)
        t += QStringLiteral("Front wash %1, ").arg(n);
    t.truncate(length - 1);
    return t + QLatin1Char('.');
}

}  // namespace

void tst_description_box::init()
{
    window = new QWidget;
    window->setLayout(new QVBoxLayout);
    box = new descriptionBox(window);
    window->layout()->addWidget(box);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    box->setFocus();
}

void tst_description_box::cleanup()
{
    delete window;
    window = nullptr;
    box = nullptr;
}

// The user types, then the page gives the box a description of its own
// (nothing in the window does this yet, but the box must hold it).
void tst_description_box::textGivenWhileFocusedShowsWhole()
{
    box->setDescription(QStringLiteral("Stage"), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral(" left"));
    const QString given = text(250);
    box->setDescription(given, 0);
    QCOMPARE(box->text(), given);
    QVERIFY(!box->changedByUser());
    // The next key works on the text given, bounded by its length.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("!?"));
    QCOMPARE(box->text(), given.left(249) + QLatin1Char('!'));
}

void tst_description_box::undoAfterEnter_data()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("short") << QStringLiteral("Foyer");
    QTest::newRow("303 characters") << text(303);
    QTest::newRow("none") << QString();
}

void tst_description_box::undoAfterEnter()
{
    QFETCH(QString, description);

    QSignalSpy edited(box, &descriptionBox::edited);
    box->setDescription(description, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    // The last character replaced by another.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("X"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(edited.count(), 1);
    const QString typed = box->text();

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), description);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(edited.count(), 2);
    QCOMPARE(box->text(), description);
    // And redone, within the bound the text came with.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), typed);
}

void tst_description_box::typingIsBounded_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("bound");
    QTest::newRow("empty") << QString() << 100;
    QTest::newRow("99 characters") << text(99) << 100;
    QTest::newRow("303 characters") << text(303) << 303;
}

// Typing, a paste and an edit that first shortens the text stop at the
// bound: 100 characters, or the length the description came with.
void tst_description_box::typingIsBounded()
{
    QFETCH(QString, description);
    QFETCH(int, bound);

    box->setDescription(description, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, text(120));
    QCOMPARE(box->text().size(), bound);
    QVERIFY(box->text().startsWith(description));

    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("abc"));
    QCOMPARE(box->text().size(), bound);

    QApplication::clipboard()->setText(text(150));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text().size(), bound);
}

void tst_description_box::tooLongForALineIsOfferedForNoEdit()
{
    const QString whole = text(40003);
    QSignalSpy edited(box, &descriptionBox::edited);
    box->setDescription(whole, 0);
    QVERIFY(box->isReadOnly());
    QVERIFY2(box->toolTip().contains(QStringLiteral("40003")), qPrintable(box->toolTip()));
    QCOMPARE(box->text(), whole.left(box->maxLength()));

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("X"));
    QTest::keyClick(box, Qt::Key_Return);
    box->clearFocus();
    finishOpenEditsIn(window);
    QCOMPARE(edited.count(), 0);
    QVERIFY(!box->changedByUser());

    // The page's own choice comes back with a description that fits.
    box->setDescription(QStringLiteral("Short"), 0);
    QVERIFY(!box->isReadOnly());
    QVERIFY(box->toolTip().isEmpty());
    box->setReadOnly(true);
    box->setDescription(whole, 0);
    box->setDescription(QStringLiteral("Short"), 0);
    QVERIFY(box->isReadOnly());
}

// A page that shows again the text the user just finished on the same
// record leaves the box's undo as it was; the same text of another record,
// or of none, starts it anew: an undo reaches only the edits made on the
// record the box shows.
void tst_description_box::sameTextGivenKeepsTheUndo_data()
{
    QTest::addColumn<int>("shownNext");
    QTest::addColumn<QString>("afterUndo");
    QTest::newRow("the same record") << 0 << QStringLiteral("Spot");
    QTest::newRow("another record") << 1 << QStringLiteral("Spotlight");
    QTest::newRow("no record") << int(descriptionBox::noRecord) << QStringLiteral("Spotlight");
}

void tst_description_box::sameTextGivenKeepsTheUndo()
{
    QFETCH(int, shownNext);
    QFETCH(QString, afterUndo);
    box->setDescription(QStringLiteral("Spot"), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("light"));
    QTest::keyClick(box, Qt::Key_Return);
    box->setDescription(QStringLiteral("Spotlight"), shownNext);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), afterUndo);
}

QTEST_MAIN(tst_description_box)
#include "tst_description_box.moc"
