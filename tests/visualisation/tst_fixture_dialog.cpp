// The fixture properties dialog in the running program: a new fixture at the
// pressed point, how the library choice is guided and restored, the first
// channel and its bounds; the relocation dialog it opens; and what "OK"
// makes of it all in the project tree, the fixture and the channel map,
// which a project read again must give back the same.

#include "fixture_rig.h"

#include "app/startup.h"
#include "fixtures/light_class.h"
#include "model/project_text.h"
#include "xml/xml_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

namespace {

// Copies the fixture's per-code channel array into a vector so QCOMPARE can check it whole. The
// expected values give it twelve entries, one per code position, with -1 where a code has no
// channel.
QVector<int> funcChannels(const lightEffect* f)
{
    return QVector<int>(std::begin(f->funcChannel), std::end(f->funcChannel));
}

// The "channel" elements of a device's "reloc" node as "nr=offset" texts;
// "none" without the node.
QStringList relocElements(const xml_node* device)
{
    // Every child node is scanned, so if a device held several "reloc" nodes the last one would be
    // the one listed.
    const xml_node* reloc = nullptr;
    for (const xml_node& n : device->nodes)
        if (n.name == QLatin1String("reloc"))
            reloc = &n;
    // "none" keeps a device without the node apart from one whose node has no elements, which
    // gives an empty list. The saving tests rely on that difference.
    if (!reloc)
        return {QStringLiteral("none")};
    // Each element becomes "name:nr=value", for example "channel:2=2" for channel 2 moved two DMX
    // channels on.
    QStringList out;
    for (const xml_element& e : reloc->elements)
        out << e.name + QLatin1Char(':') + *e.attrValue(QStringLiteral("nr")) + QLatin1Char('=') + e.value;
    return out;
}

// Edits the DMX channel of a row of the relocation table as its delegate does.
void setRow(dmxReloc_class& d, int row, int value)
{
    // Column 1 of the relocation table holds the DMX channels. The edit goes through the table's
    // own delegate, so its bounds and conversions apply just as in a cell the user edits.
    const QModelIndex index = d.twReloc->model()->index(row, 1);
    QAbstractItemDelegate* delegate = d.twReloc->itemDelegate();
    // The editor is made on the table's viewport, as a view would make it, and deleted at the end,
    // so no editor stays behind in the table.
    QWidget* editor = delegate->createEditor(d.twReloc->viewport(), QStyleOptionViewItem(), index);
    auto* box = qobject_cast<QSpinBox*>(editor);
    QVERIFY(box);
    // The box is loaded from the cell before the new value is set, so the delegate's range is in
    // force. setValue then clamps to it: 510 in a row bounded at 505 arrives as 505.
    delegate->setEditorData(editor, index);
    box->setValue(value);
    // Only setModelData writes the box's value back through the delegate into the table item, and
    // so into what the dialog reads when "OK" is pressed.
    delegate->setModelData(editor, d.twReloc->model(), index);
    delete editor;
}

// The texts of one column, top to bottom. Column 0 holds the fixture-channel descriptions and
// column 1 the DMX channels.
QStringList column(const dmxReloc_class& d, int c)
{
    QStringList out;
    for (int row = 0; row < d.twReloc->rowCount(); ++row)
        out << d.twReloc->item(row, c)->text();
    return out;
}

}  // namespace

// Each test builds its own fixtureRig, runs the program's dialogs through it and answers modal
// dialogs through the session's recorder. cleanup tears everything down before the next test.
class tst_fixture_dialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void newFixtureTakesTheFirstFreeNumber_data();
    void newFixtureTakesTheFirstFreeNumber();
    void newFixtureAtThePressedPoint_data();
    void newFixtureAtThePressedPoint();
    void opensWithTheStoredDefinition();
    void opensInTheFirstField();
    void freeTextsStayAsStored_data();
    void freeTextsStayAsStored();
    void theChoiceIsGuidedByTheHierarchy();
    void channelCountOfTheChoice_data();
    void channelCountOfTheChoice();
    void storedFirstChannelIsClampedAndSaved();
    void typedTextsNameNoItem();
    void aFirstChannelPullsRelocatedChannelsBack();

    void relocationTableRows_data();
    void relocationTableRows();
    void relocationEdits_data();
    void relocationEdits();
    void relocationVisitChangesNothing();
    void relocationDescriptionsInTheUiLanguage();
    void relocationFirstRowIsBounded();
    void okOnAnEmptyRelocationTable();

    void saveWritesTheRelocNode();
    void saveWithoutVariantUndefinesTheFixture();
    void externalItemIsCopiedOnce();
    void onlyTheFirstChannelMoves();
    void codesAndMapOfTheSavedItem_data();
    void codesAndMapOfTheSavedItem();
    void geometryOfTheSavedItem_data();
    void geometryOfTheSavedItem();
    void shorterFixtureTableCountsAsChanged();
    void newFixtureIsChangedByItsFirstOk();
    void savedFixturesComeBackFromTheProjectText();
    void zerosOfTheFreeTextsAreCounted_data();
    void zerosOfTheFreeTextsAreCounted();

private:
    // Made afresh by every test that needs it and reset in cleanup, so no window or project
    // carries over between tests.
    std::unique_ptr<fixtureRig> rig;
    // Set only by tests that change the UI language; the others leave it empty.
    std::unique_ptr<QTranslator> translator;
};

void tst_fixture_dialog::cleanup()
{
    // The translator is taken out of the application before it is freed, and before the rig goes,
    // so later tests see untranslated texts again.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
    rig.reset();
}

// ---- The fixture dialog ----------------------------------------------------------------

void tst_fixture_dialog::newFixtureTakesTheFirstFreeNumber_data()
{
    // The numbers of the fixtures already in the project, and the number the new fixture must
    // take: the lowest one unused. With 1, 2 and 4 that is 3; with no fixture it is 1.
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("expected");
    QTest::newRow("1, 2, 4") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("empty project") << QList<int>{} << 1;
}

void tst_fixture_dialog::newFixtureTakesTheFirstFreeNumber()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, expected);
    // The rig's project is built with exactly the fixture numbers of the row.
    rig = std::make_unique<fixtureRig>(numbers);
    kvVGraph_class* g = rig->g;
    // A fixture on the clipboard checks that making a new fixture empties the clipboard. Without
    // fixtures the clipboard starts empty.
    g->clipboardFixture = numbers.isEmpty() ? nullptr : rig->fixture(1);
    g->pressX = 50;
    // The press is given in window coordinates, so the menu bar's height is added to land at 50
    // below it.
    g->pressY = 50 + g->menubar->height();
    // Cleared so that the check of "modified" afterwards proves newFixture set it.
    rig->r.vp->modified = false;

    // Cancel: the fixture stays as it was made, undefined.
    QString title;
    // The recorder answers the next modal dialog: it notes the fixture dialog's title and rejects
    // it, and the returned int stands for exec's result.
    rig->r.s.rec.answerExec([&title](QDialog* d) {
        title = d->windowTitle();
        return int(QDialog::Rejected);
    });
    g->newFixture();

    QCOMPARE(title, QStringLiteral("Fixture No. %1").arg(expected));
    lightEffect* f = rig->fixture(expected);
    QVERIFY(f);
    // The new fixture is in the project's list even after Cancel, and the page's count label
    // follows it.
    QCOMPARE(rig->r.vp->fixtures.size(), numbers.size() + 1);
    QCOMPARE(rig->r.w->fixtureCountLabel->text(), QString::number(numbers.size() + 1));
    QVERIFY(rig->r.vp->modified);
    QVERIFY(!f->defined);
    QVERIFY(!g->clipboardFixture);
    QCOMPARE(g->pointedFixture, f);
    // An undefined fixture has no first DMX channel. A defined one holds the stored start minus
    // one here, as the saving tests show.
    QCOMPARE(f->dmxStart, -1);
    // Icon and beam are children of the plan's image label, so they scroll and zoom with it.
    QCOMPARE(f->parentWidget(), g->imageLabel);
    QCOMPARE(f->beam->parentWidget(), g->imageLabel);
    QVERIFY(f->cross);
    // The device node holds its number and place, nothing of a definition.
    const xml_node* device = f->deviceNode;
    // The number is stored as the "nr" attribute. The only child node is "geometry", whose x is
    // the fixture's field position.
    QCOMPARE(*device->attrValue(QStringLiteral("nr")), QString::number(expected));
    QVERIFY(device->elements.isEmpty());
    QCOMPARE(device->nodes.size(), 1);
    QCOMPARE(device->nodes.at(0).name, QStringLiteral("geometry"));
    QCOMPARE(*device->nodes.at(0).elementValue(QStringLiteral("x")), QString::number(f->posX));
    // The project still has undefined fixtures: the window says so.
    QVERIFY(rig->r.s.rec.titles().contains(QStringLiteral("Incomplete fixture(s) found!")));
}

void tst_fixture_dialog::newFixtureAtThePressedPoint_data()
{
    // A press point below the menu bar, the scroll offsets, the expected field point and the
    // expected icon position. With zoom 1 and scale 2 the field point is (press + scroll) times 2:
    // (300+100)·2 = 800 and (220+50)·2 = 540. The icon sits 10 left of and 10 above the press in
    // label coordinates: 300+100−10 = 390.
    QTest::addColumn<QPoint>("press");  // below the menu bar
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPoint>("field");
    QTest::addColumn<QPoint>("icon");
    QTest::newRow("not scrolled") << QPoint(300, 220) << QPoint(0, 0) << QPoint(600, 440) << QPoint(290, 210);
    QTest::newRow("scrolled") << QPoint(300, 220) << QPoint(100, 50) << QPoint(800, 540) << QPoint(390, 260);
}

void tst_fixture_dialog::newFixtureAtThePressedPoint()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, scroll);
    rig = std::make_unique<fixtureRig>();
    kvVGraph_class* g = rig->g;
    // Zoom and scale are fixed so that the numbers traced in the data hold, whatever the rig's
    // window size would give.
    g->zoom = 1;
    g->scale = 2;
    g->hScroll = scroll.x();
    g->vScroll = scroll.y();
    g->pressX = press.x();
    // The answer rejects the dialog, so the fixture keeps only the place it was given.
    g->pressY = press.y() + g->menubar->height();
    rig->r.s.rec.answerExec([](QDialog*) { return int(QDialog::Rejected); });
    g->newFixture();
    // Pending events run first, so the icon is laid out and painted before it is grabbed.
    rig->r.settle();

    // The new fixture takes number 3, the first one free in the rig's project.
    const lightEffect* f = rig->fixture(3);
    QTEST(QPoint(f->posX, f->posY), "field");
    QTEST(f->pos(), "icon");
    // The plan shows the whole icon there, over the fixture's beam.
    QVERIFY(f->isVisible());
    // Both images are converted to ARGB32 so that alpha and pixel values are read the same way on
    // each.
    const QImage icon = f->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), f->size());
    // The grab is what the label shows at the icon's rectangle, beam included.
    const QImage shown = g->imageLabel->grab(f->geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Pixels that are not fully opaque blend with the beam beneath, so only opaque ones
            // must match exactly.
            if (qAlpha(icon.pixel(x, y)) < 255)
                continue;
            ++opaque;
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(icon.pixel(x, y)));
        }
    }
    // At least half the icon must be opaque, so the comparison above covered most of the icon and
    // was not empty.
    QVERIFY(opaque > icon.width() * icon.height() / 2);
    // The stored geometry holds the same field point as the fixture's own position.
    const xml_node* geometry = f->deviceNode->findNode(QStringLiteral("geometry"));
    QTEST(QPoint(geometry->elementValue(QStringLiteral("x"))->toInt(), geometry->elementValue(QStringLiteral("y"))->toInt()),
          "field");
}

void tst_fixture_dialog::opensWithTheStoredDefinition()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(2);
    // The label is stored escaped, as a project file holds it. The dialog must show it unescaped:
    // "Front <left> &".
    f->deviceNode->setElement(QStringLiteral("label"), QStringLiteral("Front &lt;left&gt; &&"));
    // A power value that is no number shows as 0 in its box.
    f->deviceNode->setElement(QStringLiteral("power"), QStringLiteral("half"));
    f->rotation = -45;
    rig->r.vp->modified = false;
    const int result = rig->editFixture(f, [](ModiFxt_class& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Fixture No. 2"));
        QCOMPARE(d.sbXPos->value(), 300);
        QCOMPARE(d.sbYPos->value(), 200);
        QCOMPARE(d.sbXPos->maximum(), 1000);
        QCOMPARE(d.leLabel->text(), QStringLiteral("Front <left> &"));
        QCOMPARE(d.sbPower->value(), 0);
        QCOMPARE(d.dial->value(), -45);
        QCOMPARE(d.lbValue->text(), QStringLiteral("-45"));
        QCOMPARE(d.cbProvider->currentText(), QStringLiteral("Maker"));
        QCOMPARE(d.cbModel->currentText(), QStringLiteral("Wash"));
        // The model's one variant is chosen by itself.
        QCOMPARE(d.cbVariant->currentText(), QStringLiteral("basic"));
        // The chosen item has 3 channels. So the last first channel is 510, with 512 − 3 + 1 = 510
        // keeping all three in the universe.
        QCOMPARE(d.lbNumberOfCh->text(), QStringLiteral("3"));
        QVERIFY(d.pbReloc->isEnabled());
        QCOMPARE(d.pbReloc->text(), QStringLiteral("Relocation table (empty)"));
        // The box shows the stored "dmx" value, 4. Cancel must leave that value in the device
        // node.
        QCOMPARE(d.sbDmx->value(), 4);
        QCOMPARE(d.sbDmx->maximum(), 510);
        // The dial updates its value label at once. Because of Cancel that change must not reach
        // the fixture's rotation.
        d.dial->setValue(30);
        QCOMPARE(d.lbValue->text(), QStringLiteral("30"));
        d.cancelButton->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Cancel changes nothing.
    QVERIFY(!rig->r.vp->modified);
    QCOMPARE(f->rotation, -45);
    QCOMPARE(*f->deviceNode->elementValue(QStringLiteral("dmx")), QStringLiteral("4"));
}

// The form is filled from its first field on: the label, then the comment,
// which Tab leaves as it leaves any field; Enter in a field is "OK".
void tst_fixture_dialog::opensInTheFirstField()
{
    rig = std::make_unique<fixtureRig>();
    const int result = rig->editFixture(rig->fixture(2), [](ModiFxt_class& d) {
        // Shown and activated, so focus moves between real widgets as keys are pressed.
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.leLabel);
        QTest::keyClick(d.leLabel, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.teComment);
        // Tab in the comment moves on to the next field instead of inserting a tab character, so
        // the comment stays empty.
        QTest::keyClick(d.teComment, Qt::Key_Tab);
        QVERIFY(d.teComment->toPlainText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), d.sbXPos);
        // Two back-tabs return to the label, where the typed text lands.
        QTest::keyClick(d.sbXPos, Qt::Key_Backtab);
        QTest::keyClick(d.teComment, Qt::Key_Backtab);
        QTest::keyClicks(d.leLabel, QStringLiteral("Front"));
        // Return in the line edit accepts the dialog, so "Front" is stored as the label.
        QTest::keyClick(d.leLabel, Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(*rig->fixture(2)->deviceNode->elementValue(QStringLiteral("label")), QStringLiteral("Front"));
}

// Label and comment are free texts a file may bring in any form: the
// dialog shows them as they are (no markup read, no character changed,
// however long), stores neither when "OK" follows a change of the DMX start
// only, and stores of an edit only what the user changed. "Paste from
// clipboard" runs the same dialog on the copy.
void tst_fixture_dialog::freeTextsStayAsStored_data()
{
    // Each row gives stored texts and the comment as the dialog must show it. With "typed" empty
    // only the DMX start changes before "OK".
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("label");  // empty: no element
    QTest::addColumn<QString>("comment");  // empty: no element
    QTest::addColumn<QString>("shownComment");  // line breaks as "\n"
    QTest::addColumn<QString>("typed");  // at the end of both texts

    // A label of 40003 digits cycling 0 to 9 checks that no length limit cuts it.
    QString longLabel;
    for (int i = 0; longLabel.size() < 40003; ++i)
        longLabel += QString::number(i % 10);
    // CR LF, a lone CR and LF must all show as one line break each.
    const QString breaks = QStringLiteral("first\r\nsecond\rthird\n");
    const struct {
        const char* name;
        QString label;
        QString comment;
        QString shown;
    } texts[] = {
        {"markup", QStringLiteral("<b>Front</b>"), QStringLiteral("<b>Front</b> left"),
         QStringLiteral("<b>Front</b> left")},
        {"a paragraph", QString(), QStringLiteral("<p>para</p>"), QStringLiteral("<p>para</p>")},
        {"no-break spaces", QStringLiteral("stage\u00A0left"), QStringLiteral("a\u00A0b"),
         QStringLiteral("a\u00A0b")},
        {"a line separator", QString(), QStringLiteral("one\u2028two"), QStringLiteral("one\u2028two")},
        {"carriage returns", QString(), breaks, QStringLiteral("first\nsecond\nthird\n")},
        {"a long label", longLabel, QString(), QString()},
    };
    // Every text is run by edit and by paste, each without and with typed text: 2 × 6 × 2 = 24
    // rows.
    for (const bool paste : {false, true}) {
        for (const auto& t : texts) {
            for (const QString& typed : {QString(), QStringLiteral("X")}) {
                QTest::addRow("%s%s%s", paste ? "pasted, " : "", t.name, typed.isEmpty() ? "" : ", typed at the end")
                    << paste << t.label << t.comment << t.shown << typed;
            }
        }
    }
}

void tst_fixture_dialog::freeTextsStayAsStored()
{
    QFETCH(bool, paste);
    QFETCH(QString, label);
    QFETCH(QString, comment);
    QFETCH(QString, shownComment);
    QFETCH(QString, typed);

    rig = std::make_unique<fixtureRig>();
    kvVGraph_class* g = rig->g;
    lightEffect* source = rig->fixture(2);
    // An empty column means no element. Texts are stored escaped, as a file brings them.
    if (!label.isEmpty())
        source->deviceNode->setElement(QStringLiteral("label"), escapeText(label));
    if (!comment.isEmpty())
        source->deviceNode->setElement(QStringLiteral("comment"), escapeText(comment));

    QString shownLabel;
    QString shown;
    int result = -1;
    // Only the fixture dialog is handled; any other dialog that opens is rejected.
    rig->r.s.rec.answerExec([&](QDialog* dialog) {
        auto* d = qobject_cast<ModiFxt_class*>(dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        shownLabel = d->leLabel->text();
        // toRawText keeps no-break spaces and U+2028 as stored, where toPlainText would change
        // them. Only paragraph ends are mapped to "\n" for the comparison.
        shown = d->teComment->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (!typed.isEmpty()) {
            d->leLabel->setFocus();
            // End appends to the label. Ctrl+End moves to the end of the whole comment document
            // before typing.
            QTest::keyClick(d->leLabel, Qt::Key_End);
            QTest::keyClicks(d->leLabel, typed);
            d->teComment->setFocus();
            QTest::keyClick(d->teComment, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(d->teComment, typed);
        }
        // The DMX start always changes, so "OK" has something to store even when nothing was
        // typed, and the free texts must still come out as they were.
        d->sbDmx->setValue(20);
        d->okButton->click();
        result = d->result();
        return result;
    });
    // The fixture the menu actions act on. Paste copies it and then places the copy at the pressed
    // point, where it takes number 3.
    g->pointedFixture = source;
    if (paste) {
        g->copyFixture();
        g->pressX = 50;
        g->pressY = 50 + g->menubar->height();
        g->pasteFixture();
    } else {
        g->modiFixture();
    }
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(shownLabel, label);
    QCOMPARE(shown, shownComment);

    const xml_node* device = rig->fixture(paste ? 3 : 2)->deviceNode;
    QCOMPARE(*device->elementValue(QStringLiteral("dmx")), QStringLiteral("20"));
    // An element's value unescaped, or "(none)" when the device has no such element.
    const auto stored = [device](const char* name) -> QString {
        const QString* value = device->elementValue(QLatin1String(name));
        return value ? unescapeText(*value) : QStringLiteral("(none)");
    };
    // Without a stored text and nothing typed, no element may be written. Otherwise the stored
    // text with the typed "X" added: an empty label plus "X" gives "X".
    const auto expected = [&typed](const QString& text) {
        return text.isEmpty() && typed.isEmpty() ? QStringLiteral("(none)") : text + typed;
    };
    QCOMPARE(stored("label"), expected(label));
    QCOMPARE(stored("comment"), expected(comment));
}

void tst_fixture_dialog::theChoiceIsGuidedByTheHierarchy()
{
    rig = std::make_unique<fixtureRig>();
    // The dialog on fixture 1 is used only to look at its choices and is never accepted.
    rig->editFixture(rig->fixture(1), [](ModiFxt_class& d) {
        // Providers in character-code order: capitals first.
        QCOMPARE(fixtureRig::entries(d.cbProvider),
                 QStringList({"<choose one>", "A", "Gen", "Maker", "a", "b"}));
        // Choosing "Par" with an empty variant leaves the variant box to fill itself.
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QString());
        QCOMPARE(fixtureRig::entries(d.cbModel), QStringList({"<choose one>", "Par", "Wash"}));
        // Variants in the library's order; "_basic_" is "basic"; two of them
        // leave the choice to the user.
        QCOMPARE(fixtureRig::entries(d.cbVariant), QStringList({"<choose one>", "RGB", "basic"}));
        QCOMPARE(d.cbVariant->currentIndex(), 0);
        QCOMPARE(d.lbNumberOfCh->text(), QStringLiteral("?"));
        QVERIFY(!d.pbReloc->isEnabled());

        // Index 1 is "RGB", an item of 8 channels, which makes relocation possible.
        d.cbVariant->setCurrentIndex(1);
        QCOMPARE(d.lbNumberOfCh->text(), QStringLiteral("8"));
        QVERIFY(d.pbReloc->isEnabled());

        // "<choose one>" as provider empties what depends on it.
        d.cbProvider->setCurrentIndex(0);
        QCOMPARE(fixtureRig::entries(d.cbModel), QStringList({"<choose one>"}));
        QCOMPARE(fixtureRig::entries(d.cbVariant), QStringList({"<choose one>"}));
        QCOMPARE(d.lbNumberOfCh->text(), QStringLiteral("?"));
        QVERIFY(!d.pbReloc->isEnabled());
        QCOMPARE(d.pbReloc->text(), QStringLiteral("Relocation table (empty)"));
        QCOMPARE(d.sbDmx->maximum(), 512);
    });
}

void tst_fixture_dialog::channelCountOfTheChoice_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("relocation");
    QTest::addColumn<int>("maximum");
    // The maximum of the first channel is 513 minus the channel count: 8 gives 505, 5 gives 508, 2
    // gives 511. With one channel or no count it is 512 and relocation is off.
    QTest::newRow("range 8") << "Maker" << "Par" << "RGB" << "8" << true << 505;
    QTest::newRow("range 1") << "Maker" << "Par" << "basic" << "1" << false << 512;
    QTest::newRow("an item without range") << "b" << "Spot" << "" << "?" << false << 512;
    // The variant's own item, not the first of its model that has no variant.
    QTest::newRow("a variant beside a basic item") << "Gen" << "Can" << "Wide" << "5" << true << 508;
    QTest::newRow("the basic item beside a variant") << "Gen" << "Can" << "basic" << "2" << true << 511;
}

void tst_fixture_dialog::channelCountOfTheChoice()
{
    QFETCH(QString, provider);
    QFETCH(QString, model);
    QFETCH(QString, variant);
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        fixtureRig::choose(d, provider, model, variant);
        QTEST(d.lbNumberOfCh->text(), "shown");
        QTEST(d.pbReloc->isEnabled(), "relocation");
        QTEST(d.sbDmx->maximum(), "maximum");
        // When relocation is possible, the dialog's channel count is the number it shows.
        if (d.pbReloc->isEnabled())
            QCOMPARE(d.chnlCount, d.lbNumberOfCh->text().toInt());
    });
}

void tst_fixture_dialog::storedFirstChannelIsClampedAndSaved()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    rig->editFixture(f, [](ModiFxt_class& d) {
        // The first "OK" defines fixture 1 as an 8-channel item, so its last valid first channel
        // is 505.
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QStringLiteral("RGB"));
        d.okButton->click();
    });
    // A stored start beyond that is written straight into the device node, as a file could hold
    // it.
    f->deviceNode->findElement(QStringLiteral("dmx"))->value = QStringLiteral("510");

    const int result = rig->editFixture(f, [](ModiFxt_class& d) {
        // The dialog clamps 510 to 505 on opening. "OK" then saves 505, and the fixture's start
        // becomes 504, one lower.
        QCOMPARE(d.sbDmx->value(), 505);
        d.okButton->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(*f->deviceNode->elementValue(QStringLiteral("dmx")), QStringLiteral("505"));
    QCOMPARE(f->dmxStart, 504);
}

void tst_fixture_dialog::typedTextsNameNoItem()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    rig->editFixture(f, [](ModiFxt_class& d) {
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QStringLiteral("RGB"));
        // A model typed in: an entry without variants.
        d.cbModel->lineEdit()->setText(QStringLiteral("Typed"));
        QTest::keyClick(d.cbModel->lineEdit(), Qt::Key_Return);
        QCOMPARE(d.cbModel->currentText(), QStringLiteral("Typed"));
        QCOMPARE(fixtureRig::entries(d.cbVariant), QStringList({"<choose one>"}));

        // A variant typed in names no item: "OK" stores none.
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Wash"), QString());
        // A typed variant leaves the count at "?", and "OK" leaves the fixture with no item,
        // undefined and without a "library" element.
        d.cbVariant->lineEdit()->setText(QStringLiteral("Mine"));
        QTest::keyClick(d.cbVariant->lineEdit(), Qt::Key_Return);
        QCOMPARE(d.cbVariant->currentText(), QStringLiteral("Mine"));
        QCOMPARE(d.lbNumberOfCh->text(), QStringLiteral("?"));
        d.okButton->click();
    });
    QVERIFY(!f->itemNode);
    QVERIFY(!f->defined);
    QVERIFY(!f->deviceNode->elementValue(QStringLiteral("library")));
}

void tst_fixture_dialog::aFirstChannelPullsRelocatedChannelsBack()
{
    rig = std::make_unique<fixtureRig>();
    int shownFirst = 0;
    QStringList shownRows;
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        // Fixture 1's three channels with channel 2 moved five on. A channel's DMX channel is the
        // start plus its index plus its offset.
        d.reloc = {0, 5, 0};
        // This answer receives the relocation dialog opened while the first channel is set. It
        // records the first channel and the table, then rejects.
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            shownFirst = relocator->owner->sbDmx->value();
            shownRows = column(*relocator, 1);
            return int(QDialog::Rejected);
        });
        // At 508, channel 2 would reach 508 + 1 + 5 = 514, so its offset drops to 3 and it lands
        // on 512. Channel 3 stays at 508 + 2 = 510.
        d.sbDmx->setValue(508);
        // Channel 2 would land on 514: it stays on 512.
        QCOMPARE(d.reloc, QVector<int>({0, 3, 0}));
    });
    QCOMPARE(shownFirst, 508);
    QCOMPARE(shownRows, QStringList({"508", "512", "510"}));
}

// ---- The relocation dialog -------------------------------------------------------------

void tst_fixture_dialog::relocationTableRows_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QVector<int>>("reloc");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("width");
    // Start 10. Offsets {0, 5, 0} give 10, 16, 12. With −3 on channel 4 it gives 10 + 3 − 3 = 10.
    // A table whose size differs from the item's channel count is ignored, and the rows run on
    // from 10.
    QTest::newRow("three channels") << "Maker" << "Wash" << "" << QVector<int>{0, 5, 0}
                                    << QStringList{"10", "16", "12"} << 115;
    QTest::newRow("four channels") << "A" << "Bar" << "Long" << QVector<int>{0, 5, 0, -3}
                                   << QStringList{"10", "16", "12", "10"} << 100;
    QTest::newRow("a table of another size") << "A" << "Bar" << "Long" << QVector<int>{0, 5, 0}
                                             << QStringList{"10", "11", "12", "13"} << 100;
}

void tst_fixture_dialog::relocationTableRows()
{
    QFETCH(QString, provider);
    QFETCH(QString, model);
    QFETCH(QString, variant);
    QFETCH(QVector<int>, reloc);
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        fixtureRig::choose(d, provider, model, variant);
        d.sbDmx->setValue(10);
        d.reloc = reloc;
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            // The checks run inside a lambda called at once, because QCOMPARE and QTEST return
            // from their function. The answer callback must still return an int.
            [&] {
            QCOMPARE(relocator->windowTitle(), QStringLiteral("DMX channels relocation"));
            QTEST(column(*relocator, 1), "rows");
            QTEST(relocator->twReloc->columnWidth(1), "width");
            QCOMPARE(relocator->twReloc->columnWidth(0), 250);
            QVERIFY(!relocator->twReloc->verticalHeader()->isVisibleTo(relocator));
            QCOMPARE(relocator->twReloc->horizontalHeaderItem(0)->text(), QStringLiteral("Fixture channel"));
            QCOMPARE(relocator->twReloc->horizontalHeaderItem(1)->text(), QStringLiteral("DMX channel"));
            // Only the DMX channels are edited, within the universe.
            QAbstractItemDelegate* delegate = relocator->twReloc->itemDelegate();
            const QModelIndex name = relocator->twReloc->model()->index(1, 0);
            // The description column gives no editor and is not editable.
            QVERIFY(!delegate->createEditor(relocator->twReloc->viewport(), QStyleOptionViewItem(), name));
            QVERIFY(!(relocator->twReloc->item(1, 0)->flags() & Qt::ItemIsEditable));
            const QModelIndex channel = relocator->twReloc->model()->index(1, 1);
            std::unique_ptr<QWidget> editor(
                delegate->createEditor(relocator->twReloc->viewport(), QStyleOptionViewItem(), channel));
            auto* box = qobject_cast<QSpinBox*>(editor.get());
            QVERIFY(box);
            // Editing a DMX channel is bounded to the universe, 1 to 512.
            QCOMPARE(box->minimum(), 1);
            QCOMPARE(box->maximum(), 512);
            }();
            return int(QDialog::Rejected);
        });
        // Opens the relocation dialog, which the answer installed above handles.
        d.changeReloc();
    });
}

void tst_fixture_dialog::relocationEdits_data()
{
    // Steps are "row value", "clear", "ok" or "cancel". Start 10 with {0, 5, 0}: row 3 set to 40
    // gives offset 40 − (10 + 2) = 28.
    QTest::addColumn<QStringList>("script");  // "row value", "clear", then "ok" or "cancel"
    QTest::addColumn<QVector<int>>("reloc");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("button");
    QTest::newRow("row 3 to 40") << QStringList{"2 40", "ok"} << QVector<int>{0, 5, 28} << 10 << "Relocation table";
    // Channels 2 and 3 stay where they were.
    QTest::newRow("row 1 to 20") << QStringList{"0 20", "ok"} << QVector<int>{0, -5, -10} << 20
                                 << "Relocation table";
    // Clearing shows 10, 11, 12, so the offsets become zero. After Cancel the offsets stay, but
    // the button already reads as empty.
    QTest::newRow("clear, then OK") << QStringList{"clear", "ok"} << QVector<int>{0, 0, 0} << 10
                                    << "Relocation table (empty)";
    QTest::newRow("clear, then cancel") << QStringList{"clear", "cancel"} << QVector<int>{0, 5, 0} << 10
                                        << "Relocation table (empty)";
}

void tst_fixture_dialog::relocationEdits()
{
    QFETCH(QStringList, script);
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        d.sbDmx->setValue(10);
        d.reloc = {0, 5, 0};
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            [&] {
            for (const QString& step : std::as_const(script)) {
                if (step == QLatin1String("clear")) {
                    relocator->pbClear->click();
                    QCOMPARE(column(*relocator, 1), QStringList({"10", "11", "12"}));
                } else if (step == QLatin1String("ok")) {
                    relocator->pbOk->click();
                } else if (step == QLatin1String("cancel")) {
                    relocator->pbCancel->click();
                } else {
                    // The first word is the row index and the second the DMX channel to set.
                    setRow(*relocator, step.section(QLatin1Char(' '), 0, 0).toInt(),
                           step.section(QLatin1Char(' '), 1, 1).toInt());
                }
            }
            }();
            // The dialog's result after the last step becomes what exec returns to changeReloc.
            return relocator->result();
        });
        d.changeReloc();
        QTEST(d.reloc, "reloc");
        QTEST(d.sbDmx->value(), "first");
        QTEST(d.pbReloc->text(), "button");
    });
}

// Channels beyond the universe (a project's relocation) are shown by the
// box at its ends: opening their cells and leaving them, then "OK", keeps
// every channel where it was.
void tst_fixture_dialog::relocationVisitChangesNothing()
{
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        d.sbDmx->setValue(10);
        // Start 10 with offsets 600 and −20 puts channels 2 and 3 at 611 and −8, outside the
        // universe. Opening and leaving their editors must not clamp them.
        d.reloc = {0, 600, -20};
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            [&] {
                QAbstractItemDelegate* delegate = relocator->twReloc->itemDelegate();
                for (int row = 0; row < 3; ++row) {
                    const QModelIndex index = relocator->twReloc->model()->index(row, 1);
                    std::unique_ptr<QWidget> editor(
                        delegate->createEditor(relocator->twReloc->viewport(), QStyleOptionViewItem(), index));
                    QVERIFY(editor);
                    delegate->setEditorData(editor.get(), index);
                    delegate->setModelData(editor.get(), relocator->twReloc->model(), index);
                }
                QCOMPARE(column(*relocator, 1), QStringList({"10", "611", "-8"}));
                relocator->pbOk->click();
            }();
            return relocator->result();
        });
        d.changeReloc();
        QCOMPARE(d.reloc, QVector<int>({0, 600, -20}));
        QCOMPARE(d.sbDmx->value(), 10);
    });
}

void tst_fixture_dialog::relocationDescriptionsInTheUiLanguage()
{
    rig = std::make_unique<fixtureRig>();
    // Opens the relocation dialog on fixture 1 and returns its description column, rejecting the
    // dialog each time.
    const auto names = [this] {
        QStringList out;
        rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
            rig->r.s.rec.answerExec([&](QDialog* r) {
                out = column(*qobject_cast<dmxReloc_class*>(r), 0);
                return int(QDialog::Rejected);
            });
            d.changeReloc();
        });
        return out;
    };
    // Descriptions are "( n ) " followed by the channel's name. Only channel 1 of this item has
    // one.
    QCOMPARE(names(), QStringList({"( 1 ) Red", "( 2 ) ", "( 3 ) "}));

    translator = std::make_unique<QTranslator>();
    // The Polish catalogue, once installed, must change the description shown by the next dialog.
    QVERIFY(translator->load(QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_pl.qm")));
    QCoreApplication::installTranslator(translator.get());
    QCOMPARE(names().value(0), QStringLiteral("( 1 ) Czerwony"));
}

void tst_fixture_dialog::relocationFirstRowIsBounded()
{
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QStringLiteral("RGB"));
        // An 8-channel item at start 300. Row 0's editor is bounded to the last start, 505.
        d.sbDmx->setValue(300);
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            [&] {
            // Row 1 at 510 would be stored 5 lower than shown: it cannot be entered.
            setRow(*relocator, 1, 302);
            setRow(*relocator, 0, 510);
            QCOMPARE(column(*relocator, 1).mid(0, 2), QStringList({"505", "302"}));
            relocator->pbOk->click();
            }();
            return relocator->result();
        });
        d.changeReloc();
        // After "OK" the start is 505 and channel 2's offset is 302 − 506 = −204, so it still
        // lands on 302.
        QCOMPARE(d.sbDmx->value(), 505);
        // Channel 2 lands on the DMX channel the table showed.
        QCOMPARE(d.sbDmx->value() + 1 + d.reloc[1], 302);
    });
}

void tst_fixture_dialog::okOnAnEmptyRelocationTable()
{
    rig = std::make_unique<fixtureRig>();
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        d.sbDmx->setValue(10);
        // With no channel count the table has no rows. "OK" then must change neither offsets,
        // start nor the button's text.
        d.chnlCount = 0;
        d.reloc = {0, 5, 0};
        const QString button = d.pbReloc->text();
        int rows = -1;
        rig->r.s.rec.answerExec([&](QDialog* r) {
            auto* relocator = qobject_cast<dmxReloc_class*>(r);
            rows = relocator->twReloc->rowCount();
            relocator->pbOk->click();
            return relocator->result();
        });
        d.changeReloc();
        QCOMPARE(rows, 0);
        QCOMPARE(d.reloc, QVector<int>({0, 5, 0}));
        QCOMPARE(d.sbDmx->value(), 10);
        QCOMPARE(d.pbReloc->text(), button);
    });
}

// ---- Saving ----------------------------------------------------------------------------

void tst_fixture_dialog::saveWritesTheRelocNode()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    rig->editFixture(f, [](ModiFxt_class& d) {
        // A 4-channel item at start 20 with offsets {0, 2, 0, −1}, plus every other field of the
        // form changed before "OK".
        fixtureRig::choose(d, QStringLiteral("A"), QStringLiteral("Bar"), QStringLiteral("Long"));
        d.sbDmx->setValue(20);
        d.reloc = {0, 2, 0, -1};
        d.leLabel->setText(QStringLiteral("Front"));
        d.teComment->setPlainText(QStringLiteral("note"));
        d.sbPower->setValue(80);
        d.sbXPos->setValue(250);
        d.dial->setValue(90);
        d.okButton->click();
    });
    // Only channels with a non-zero offset are written: channel 2 (+2) and channel 4 (−1).
    QCOMPARE(relocElements(f->deviceNode), QStringList({"channel:2=2", "channel:4=-1"}));
    const xml_node* device = f->deviceNode;
    QCOMPARE(*device->elementValue(QStringLiteral("library")), QStringLiteral("5"));
    QCOMPARE(*device->elementValue(QStringLiteral("dmx")), QStringLiteral("20"));
    QCOMPARE(*device->elementValue(QStringLiteral("label")), QStringLiteral("Front"));
    QCOMPARE(*device->elementValue(QStringLiteral("comment")), QStringLiteral("note"));
    QCOMPARE(*device->elementValue(QStringLiteral("power")), QStringLiteral("80"));
    const xml_node* geometry = f->deviceNode->findNode(QStringLiteral("geometry"));
    QCOMPARE(*geometry->elementValue(QStringLiteral("x")), QStringLiteral("250"));
    QCOMPARE(*geometry->elementValue(QStringLiteral("rotate")), QStringLiteral("90"));
    QCOMPARE(f->reloc, QVector<int>({0, 2, 0, -1}));
    QCOMPARE(f->chnlCount, 4);
    // The stored start is 20 and the fixture's start is one lower, 19.
    QCOMPARE(f->dmxStart, 19);
    QVERIFY(f->defined);
    QVERIFY(rig->r.vp->modified);
    // D R G B at 20, 23, 22, 22: channel 3 and 4 share a DMX channel.
    QCOMPARE(f->chnlCodes, QStringLiteral("RGB-D-------"));
    // Each entry counts DMX channels from the start, beginning at 1. R at 23 gives 4, G and B at
    // 22 give 3, D at 20 gives 1.
    QCOMPARE(funcChannels(f), QVector<int>({4, 3, 3, -1, 1, -1, -1, -1, -1, -1, -1, -1}));
    // The caption shows the item's names and the lowest and highest DMX channel used, 20 to 23.
    QVERIFY(f->caption.contains(QStringLiteral("Bar: Long: A ( 20 - 23 )")));
}

void tst_fixture_dialog::saveWithoutVariantUndefinesTheFixture()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    // Map entries pair a DMX channel with a fixture number; fixture 1 starts on channel 1.
    QVERIFY(rig->map().contains({1, 1}));
    rig->editFixture(f, [](ModiFxt_class& d) {
        // Setting the variant to "<choose one>" and accepting takes the fixture's definition away.
        d.cbVariant->setCurrentIndex(0);
        d.okButton->click();
    });
    QVERIFY(!f->deviceNode->elementValue(QStringLiteral("library")));
    QVERIFY(!f->itemNode);
    QVERIFY(!f->defined);
    QCOMPARE(f->chnlCount, 0);
    QCOMPARE(f->chnlCodes, QString(12, QLatin1Char('-')));
    QCOMPARE(funcChannels(f), QVector<int>(12, -1));
    // No entry of fixture 1 remains. Of the rig's 9 entries, the 6 of the other fixtures are left.
    for (const auto& e : rig->map())
        QVERIFY(e.second != 1);
    QCOMPARE(rig->map().size(), 6);
}

void tst_fixture_dialog::externalItemIsCopiedOnce()
{
    rig = std::make_unique<fixtureRig>();
    // Counts the items numbered 2 inside the project's own library node.
    const auto copies = [this] {
        int n = 0;
        for (const xml_node& item : rig->projectNode("library")->nodes)
            n += *item.attrValue(QStringLiteral("nr")) == QLatin1String("2");
        return n;
    };
    QCOMPARE(copies(), 0);
    lightEffect* f = rig->fixture(1);
    // Choosing the same external item twice must copy it into the project only once.
    for (int round = 0; round < 2; ++round) {
        rig->editFixture(f, [](ModiFxt_class& d) {
            fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QStringLiteral("RGB"));
            d.okButton->click();
        });
        QCOMPARE(copies(), 1);
    }
    // The fixture uses the project's copy.
    QCOMPARE(f->itemNode->level, rig->projectNode("library")->level + 1);
    QVERIFY(rig->projectNode("library")->findNodeByAttr(QStringLiteral("item"), QStringLiteral("nr"), QStringLiteral("2"))
            == f->itemNode);
}

void tst_fixture_dialog::onlyTheFirstChannelMoves()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(2);
    // The whole map before the edit: 9 entries over the rig's fixtures.
    const QList<QPair<int, int>> before = rig->map();
    QCOMPARE(before.size(), 9);
    const QString codes = f->chnlCodes;
    rig->editFixture(f, [](ModiFxt_class& d) {
        // Fixture 2 moves its first channel from 4 to 40. Each of its entries shifts by 36, and
        // the others stay.
        d.sbDmx->setValue(40);
        d.okButton->click();
    });
    QList<QPair<int, int>> expected;
    for (const auto& e : before)
        expected.append({e.second == 2 ? e.first + 36 : e.first, e.second});
    std::sort(expected.begin(), expected.end());
    QCOMPARE(rig->map(), expected);
    QCOMPARE(f->chnlCodes, codes);
    // With the table unchanged, no relocation node is written and the codes stay as before.
    QCOMPARE(relocElements(f->deviceNode), QStringList({"none"}));
}

void tst_fixture_dialog::codesAndMapOfTheSavedItem_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("variant");
    // Fixture 4 is given an item, a start and offsets; then its codes, channel offsets and map
    // entries are checked.
    QTest::addColumn<int>("first");
    QTest::addColumn<QVector<int>>("reloc");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QVector<int>>("channels");  // per code
    QTest::addColumn<QList<int>>("mapped");      // this fixture's map channels

    // "pan" and a "brightness" without colour have no code; the colour
    // named "g" is green.
    QTest::newRow("functions and colours") << "Maker" << "Par" << "RGB" << 1 << QVector<int>(8, 0)
                                           << "RGB-D---m-W-"
                                           << QVector<int>{2, 3, 4, -1, 1, -1, -1, -1, 6, -1, 8, -1}
                                           << QList<int>{1, 2, 3, 4, 6, 8};
    // Start 10 with channel 2 moved 5 on: R at 10 gives 1 and D at 16 gives 16 − 10 + 1 = 7. The
    // map holds 10 and 16.
    QTest::newRow("a relocated dimmer") << "a" << "Bar" << "X" << 10 << QVector<int>{0, 5} << "R---D-------"
                                        << QVector<int>{1, -1, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1}
                                        << QList<int>{10, 16};
}

void tst_fixture_dialog::codesAndMapOfTheSavedItem()
{
    QFETCH(QString, provider);
    QFETCH(QString, model);
    QFETCH(QString, variant);
    QFETCH(int, first);
    QFETCH(QVector<int>, reloc);
    QFETCH(QList<int>, mapped);
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(4);
    rig->editFixture(f, [&](ModiFxt_class& d) {
        fixtureRig::choose(d, provider, model, variant);
        d.sbDmx->setValue(first);
        d.reloc = reloc;
        d.okButton->click();
    });
    QTEST(f->chnlCodes, "codes");
    QTEST(funcChannels(f), "channels");
    const QList<QPair<int, int>> map = rig->map();
    QList<int> own;
    for (const auto& e : map)
        if (e.second == 4)
            own << e.first;
    // Only channels that have a code enter the map: of channels 1 to 8 of "RGB", 5 and 7 stay out.
    QCOMPARE(own, mapped);
    // The whole map stays in ascending order after the edit.
    QVERIFY(std::is_sorted(map.cbegin(), map.cend()));
}

void tst_fixture_dialog::geometryOfTheSavedItem_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QList<int>>("geometry");  // width, height, anchor, shape
    // "diameter" wins over width and height; "Circle" is no shape name.
    QTest::newRow("diameter and Circle") << "Par" << "basic" << QList<int>{30, 30, 0, 0};
    QTest::newRow("sizes, anchor, ellipse") << "Par" << "RGB" << QList<int>{20, 30, 3, 1};
}

void tst_fixture_dialog::geometryOfTheSavedItem()
{
    QFETCH(QString, model);
    QFETCH(QString, variant);
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    rig->editFixture(f, [&](ModiFxt_class& d) {
        fixtureRig::choose(d, QStringLiteral("Maker"), model, variant);
        d.okButton->click();
    });
    // Width, height, anchor and shape as the fixture took them from the chosen item.
    QTEST((QList<int>{f->width, f->height, f->anchor, f->shape}), "geometry");
}

void tst_fixture_dialog::shorterFixtureTableCountsAsChanged()
{
    rig = std::make_unique<fixtureRig>();
    lightEffect* f = rig->fixture(1);
    // A table shorter than the item's 3 channels counts as a change of definition.
    f->reloc = {0, 0};
    rig->editFixture(f, [](ModiFxt_class& d) { d.okButton->click(); });
    // Taken as a new definition: the relocation is written afresh.
    QCOMPARE(relocElements(f->deviceNode), QStringList());
    QCOMPARE(f->reloc, QVector<int>({0, 0, 0}));

    // The same table again is no change.
    lightEffect* g = rig->fixture(2);
    rig->editFixture(g, [](ModiFxt_class& d) { d.okButton->click(); });
    // Fixture 2's table already fits its item, so "OK" writes no node.
    QCOMPARE(relocElements(g->deviceNode), QStringList({"none"}));
}

void tst_fixture_dialog::newFixtureIsChangedByItsFirstOk()
{
    rig = std::make_unique<fixtureRig>();
    kvVGraph_class* g = rig->g;
    // The press places fixture 3. The answer defines it as a 4-channel item at 30 on the dialog's
    // first "OK".
    g->pressX = 40;
    g->pressY = 40 + g->menubar->height();
    rig->r.s.rec.answerExec([](QDialog* d) {
        auto* dialog = qobject_cast<ModiFxt_class*>(d);
        fixtureRig::choose(*dialog, QStringLiteral("A"), QStringLiteral("Bar"), QStringLiteral("Long"));
        dialog->sbDmx->setValue(30);
        dialog->okButton->click();
        return dialog->result();
    });
    g->newFixture();
    lightEffect* f = rig->fixture(3);
    QVERIFY(f->defined);
    QCOMPARE(relocElements(f->deviceNode), QStringList());
    QCOMPARE(f->chnlCodes, QStringLiteral("RGB-D-------"));
    QCOMPARE(f->width, 20);
    QList<int> own;
    for (const auto& e : rig->map())
        if (e.second == 3)
            own << e.first;
    // Its four channels take 30 to 33 in the map, and no warning about incomplete fixtures is
    // shown.
    QCOMPARE(own, QList<int>({30, 31, 32, 33}));
    QVERIFY(!rig->r.s.rec.titles().contains(QStringLiteral("Incomplete fixture(s) found!")));
}

void tst_fixture_dialog::savedFixturesComeBackFromTheProjectText()
{
    rig = std::make_unique<fixtureRig>();
    // Three fixtures are edited: one relocated with free texts that need escaping, one with a
    // negative offset, one moved only.
    rig->editFixture(rig->fixture(1), [](ModiFxt_class& d) {
        fixtureRig::choose(d, QStringLiteral("Maker"), QStringLiteral("Par"), QStringLiteral("RGB"));
        d.sbDmx->setValue(500);
        d.reloc = {0, 4, 0, 0, 0, 0, -9, 0};
        // Free texts that would break the project's XML as they are.
        d.leLabel->setText(QStringLiteral("Stage <left> & </devices>"));
        d.teComment->setPlainText(QStringLiteral("first line\n<second> & line"));
        d.okButton->click();
    });
    rig->editFixture(rig->fixture(2), [](ModiFxt_class& d) {
        fixtureRig::choose(d, QStringLiteral("a"), QStringLiteral("Bar"), QStringLiteral("X"));
        d.sbDmx->setValue(60);
        d.reloc = {0, -20};
        d.okButton->click();
    });
    rig->editFixture(rig->fixture(4), [](ModiFxt_class& d) {
        d.sbDmx->setValue(200);
        d.okButton->click();
    });

    // Comparable so that two QMaps of shapes can be compared. QVERIFY is used because QCOMPARE
    // could not print it.
    struct shape {
        QString codes;
        QVector<int> channels;
        QVector<int> reloc;
        int start;
        bool operator==(const shape& o) const
        {
            return codes == o.codes && channels == o.channels && reloc == o.reloc && start == o.start;
        }
    };
    const auto shapes = [this] {
        QMap<int, shape> out;
        for (const lightEffect* f : std::as_const(rig->r.vp->fixtures))
            out.insert(f->number, shape{f->chnlCodes, funcChannels(f), f->reloc, f->dmxStart});
        return out;
    };
    const QList<QPair<int, int>> map = rig->map();
    const QMap<int, shape> saved = shapes();

    // The project is written as XML text, parsed and taken back whole. Map and shapes must come
    // out as before.
    kv310_controller_class* c = rig->r.c;
    QString text;
    c->writeProjectXml(text);
    parsedProject parsed = parseProjectText(text);
    QVERIFY(parsed.valid);
    QCOMPARE(c->takeProjectText(parsed, false, projectSource::file(QStringLiteral("show.31xcfg"))), projectTaken::whole);

    QCOMPARE(rig->map(), map);
    QVERIFY(shapes() == saved);
    // The free texts come back as typed, which shows they were escaped on writing and unescaped on
    // reading.
    rig->editFixture(rig->fixture(1), [](ModiFxt_class& d) {
        QCOMPARE(d.leLabel->text(), QStringLiteral("Stage <left> & </devices>"));
        QCOMPARE(d.teComment->toPlainText(), QStringLiteral("first line\n<second> & line"));
        QCOMPARE(d.cbVariant->currentText(), QStringLiteral("RGB"));
    });
}

void tst_fixture_dialog::zerosOfTheFreeTextsAreCounted_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("send");       // to the controller, else a save to a file
    // In the data, "@" stands for a zero character so the row names stay readable; the test
    // replaces it before use.
    QTest::addColumn<QString>("label");   // pasted into the dialog, "@" a zero character; empty: left alone
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("counted");  // after the success, a blank line between

    const QString label = QStringLiteral("Stage@left");
    const QString comment = QStringLiteral("Hung\nhigh@up@");
    // Closing messages are checked in both languages, with their plural forms: one text, two
    // texts, or none counted.
    QTest::newRow("a label, saved") << "en" << false << label << QString()
                                    << "A text held a zero character: it was written as a blank.";
    QTest::newRow("a comment, saved") << "pl" << false << QString() << comment
                                      << "1 tekst zawierał znaki zerowe: zapisano je jako spacje.";
    QTest::newRow("a label and a comment, sent")
        << "en" << true << label << comment << "2 texts held zero characters: they were written as blanks.";
    QTest::newRow("a label, sent") << "pl" << true << label << QString()
                                   << "Jeden tekst zawierał znak zerowy: zapisano go jako spację.";
    QTest::newRow("no zero, saved") << "en" << false << QStringLiteral("Stage left") << QString() << QString();
}

// A zero character pasted into a fixture's label or comment is kept as the
// user gave it, as a description's is, and a save or a send writes it as a
// blank and says so in its closing message.
void tst_fixture_dialog::zerosOfTheFreeTextsAreCounted()
{
    QFETCH(QString, language);
    QFETCH(bool, send);
    QFETCH(QString, label);
    QFETCH(QString, comment);
    QFETCH(QString, counted);
    // Each "@" is turned into a real zero character before it is pasted.
    label.replace(QLatin1Char('@'), QChar(u'\0'));
    comment.replace(QLatin1Char('@'), QChar(u'\0'));

    translator = std::make_unique<QTranslator>();
    if (language == QLatin1String("pl"))
        QVERIFY(translator->load(QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_pl.qm")));
    else
        QVERIFY(loadEnglishPlurals(*translator));
    QCoreApplication::installTranslator(translator.get());
    rig = std::make_unique<fixtureRig>();
    // Pasted through the clipboard with Ctrl+V, so the zero arrives as a user's paste brings it.
    const auto paste = [](QWidget* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        d.show();
        if (!label.isEmpty()) {
            // The label is cleared first, so the pasted text replaces the stored one.
            d.leLabel->clear();
            paste(d.leLabel, label);
        }
        if (!comment.isEmpty())
            paste(d.teComment, comment);
        d.okButton->click();
    });
    // The dialog opens again on what the user gave.
    rig->editFixture(rig->fixture(1), [&](ModiFxt_class& d) {
        QCOMPARE(d.leLabel->text(), label);
        QCOMPARE(d.teComment->toPlainText(), comment);
    });

    programSession& s = rig->r.s;
    const QString path = s.dir.filePath(QStringLiteral("zeros.31xcfg"));
    // Cleared so that the first text recorded is the closing message of this save or send. It is
    // cleared again after connecting, which records messages of its own.
    s.rec.clear();
    if (send) {
        QVERIFY(s.rig->connect());
        s.rec.clear();
        s.rig->panel()->sendButton->click();
    } else {
        // The recorder answers the file dialog with this path.
        s.rec.answerFile(path);
        s.rig->panel()->saveFileButton->click();
    }
    const QString done = language == QLatin1String("pl")
                             ? (send ? QStringLiteral("Zapis konfiguracji i danych\n     zakończony pomyślnie!")
                                     : QStringLiteral("Zapis danych do pliku %1\nzakończony pomyślnie!").arg(path))
                             : (send ? QStringLiteral("Config and data writing\n     successful!")
                                     : QStringLiteral("Data write to file %1\nsuccessful!").arg(path));
    // The closing message, followed by a blank line and the count when a zero was written.
    QCOMPARE(s.rec.texts().value(0), counted.isEmpty() ? done : done + QStringLiteral("\n\n") + counted);

    // What was written holds blanks where the zeros were.
    if (send)
        s.rig->panel()->readButton->click();
    else
        rig->r.c->read_confDataFromFile(path);
    // The fixture's label or comment after reading back, unescaped, or empty without an element.
    const auto read = [this](const char* name) {
        const QString* value = rig->fixture(1)->deviceNode->elementValue(QLatin1String(name));
        return value ? unescapeText(*value) : QString();
    };
    // Each zero becomes a blank, which is what must have been written.
    const auto blanked = [](QString t) { return t.replace(QChar(u'\0'), QLatin1Char(' ')); };
    QCOMPARE(read("label"), blanked(label));
    QCOMPARE(read("comment"), blanked(comment));
}

QTEST_MAIN(tst_fixture_dialog)
#include "tst_fixture_dialog.moc"
