#include "widgets/description_box.h"
#include "widgets/open_edits.h"

#include "support/own_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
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
    void pastesTakeWhatFits_data();
    void pastesTakeWhatFits();
    void aKeyPastTheBoundSaysWhy();
    void sameTextGivenKeepsTheUndo_data();
    void sameTextGivenKeepsTheUndo();
    void aShowReadAnewEndsEveryUndo();
    void theWordOfAMenuPasteStaysWithItsBox_data();
    void theWordOfAMenuPasteStaysWithItsBox();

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

namespace {

enum class pasteRoad { keys, ownMenu, drop };

// The user pastes the clipboard (or drops `text`) at the end of the box,
// or over its selection.
void pasteInto(descriptionBox* box, pasteRoad road, const QString& text)
{
    QApplication::clipboard()->setText(text);
    switch (road) {
    case pasteRoad::keys:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case pasteRoad::ownMenu:
        QVERIFY(chooseFromOwnMenu(box, QStringLiteral("Paste")));
        break;
    case pasteRoad::drop: {
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at(box->width() - 2, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    }
}

// The word the box gives when it left something out, naming the bound:
// said at once and kept as the box's tooltip.
bool boundTold(const descriptionBox* box, int bound)
{
    return box->toolTip() == descriptionBox::beyondBoundReason(bound);
}

}  // namespace

Q_DECLARE_METATYPE(pasteRoad)

void tst_description_box::pastesTakeWhatFits_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("overAll");  // pasted over the whole text selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<pasteRoad>("road");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("boundTold");  // 0: nothing left out

    const QString wash = QStringLiteral("Front wash");
    const QString long150 = text(150);
    const struct {
        pasteRoad road;
        const char* name;
    } roads[] = {{pasteRoad::keys, "Ctrl+V"}, {pasteRoad::ownMenu, "its own menu"}, {pasteRoad::drop, "dropped"}};
    for (const auto& r : roads) {
        QTest::addRow("150 after 10, %s", r.name) << wash << false << long150 << r.road << wash + long150.left(90) << 100;
        QTest::addRow("exactly to the bound, %s", r.name)
            << wash << false << text(90) << r.road << wash + text(90) << 0;
    }
    QTest::newRow("500 over the whole text")
        << wash << true << text(500) << pasteRoad::keys << text(500).left(100) << 100;
    QTest::newRow("at the end of a longer description")
        << text(120) << false << wash << pasteRoad::ownMenu << text(120) << 120;
    // A character of two halves is not cut in two at the bound.
    QTest::newRow("a character of two halves at the bound")
        << text(99) << false << QStringLiteral("\U0001F3AD!") << pasteRoad::keys << text(99) << 100;
}

// A paste or a drop beyond the bound takes what fits, says at the box why
// the rest was left out, naming the bound, and is one step of the undo.
void tst_description_box::pastesTakeWhatFits()
{
    QFETCH(QString, given);
    QFETCH(bool, overAll);
    QFETCH(QString, pasted);
    QFETCH(pasteRoad, road);
    QFETCH(QString, taken);
    QFETCH(int, boundTold);

    QToolTip::hideText();
    box->setDescription(given, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    if (overAll)
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    pasteInto(box, road, pasted);
    QCOMPARE(box->text(), taken);
    QCOMPARE(::boundTold(box, boundTold), boundTold > 0);
    if (road == pasteRoad::keys)
        QCOMPARE(QToolTip::isVisible(), boundTold > 0);
    if (taken != given) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), given);
    }
}

// A key typed past the bound is left out with the same word.
void tst_description_box::aKeyPastTheBoundSaysWhy()
{
    QToolTip::hideText();
    box->setDescription(text(99), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("!"));
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(box, QStringLiteral("?"));
    QCOMPARE(box->text(), text(99) + QLatin1Char('!'));
    QVERIFY(QToolTip::isVisible());
    QVERIFY(boundTold(box, 100));
    // Another description given: the word goes with the text it was said of.
    box->setDescription(QStringLiteral("Spot"), 1);
    QVERIFY(box->toolTip().isEmpty());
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

// A show read anew (or cleared) ends the undo of every line, the box's and
// the lines of other boxes (a spin box's among them), though each shows
// what it showed: the same record's reload after it brings back nothing of
// the show before. The word of the bound goes too.
void tst_description_box::aShowReadAnewEndsEveryUndo()
{
    auto* spin = new QSpinBox(window);
    spin->setRange(0, 999);
    spin->setKeyboardTracking(false);
    auto* line = new QLineEdit(window);
    window->layout()->addWidget(spin);
    window->layout()->addWidget(line);
    spin->show();
    line->show();

    box->setDescription(text(99), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("!?"));
    QVERIFY(boundTold(box, 100));
    QTest::keyClick(box, Qt::Key_Return);
    const QString typedInBox = box->text();
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("42"));
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spin->value(), 42);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("Stage"));

    forgetEveryUndo();
    QCOMPARE(box->text(), typedInBox);
    QVERIFY(box->toolTip().isEmpty());
    QCOMPARE(spin->value(), 42);
    QCOMPARE(line->text(), QStringLiteral("Stage"));
    // The cursor stays where the user left it.
    QCOMPARE(line->cursorPosition(), 5);

    box->setDescription(typedInBox, 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), typedInBox);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spin->text(), QStringLiteral("42"));
    QCOMPARE(spin->value(), 42);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QStringLiteral("Stage"));
}

void tst_description_box::theWordOfAMenuPasteStaysWithItsBox_data()
{
    QTest::addColumn<bool>("pageLeft");
    QTest::newRow("the box still shown") << false;
    QTest::newRow("another page shown at once") << true;
}

// A paste from the box's own menu that left something out says so again
// once the menu's window system events are through; not over another page
// the user went to meanwhile.
void tst_description_box::theWordOfAMenuPasteStaysWithItsBox()
{
    QFETCH(bool, pageLeft);
    auto* pages = new QTabWidget(window);
    window->layout()->addWidget(pages);
    auto* page = new QWidget;
    page->setLayout(new QVBoxLayout);
    auto* pageBox = new descriptionBox(page);
    page->layout()->addWidget(pageBox);
    pages->addTab(page, QStringLiteral("Scenes"));
    pages->addTab(new QWidget, QStringLiteral("Programs"));
    pages->show();
    pageBox->setDescription(QStringLiteral("Front wash"), 0);
    QTest::mouseClick(pageBox, Qt::LeftButton);
    QTest::keyClick(pageBox, Qt::Key_End);

    pasteInto(pageBox, pasteRoad::ownMenu, text(150));
    QVERIFY(boundTold(pageBox, 100));
    if (pageLeft)
        pages->setCurrentIndex(1);
    QToolTip::hideText();
    QTest::qWait(450);
    QCOMPARE(QToolTip::isVisible(), !pageLeft);
    QToolTip::hideText();
}

QTEST_MAIN(tst_description_box)
#include "tst_description_box.moc"
