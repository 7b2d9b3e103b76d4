/*
 * Tests the DMX sheet group shared by the scene and mask pages, built by makePage or directly as
 * an ascene_settings_widget. A pair of buttons picks import or export, and a file name is typed or
 * browsed and then confirmed with the choose button. On import that click reads the sheet into
 * sheetColumns and bounds the from, to and relocation boxes; the action button then either exports
 * the range or stores the read columns. Each test starts from a fresh pageFixture, writes its
 * sheets into a temporary directory, and checks the recorded dialogs, the controller's config
 * image and the description arrays. Golden sheets copied from the test data check both the reader
 * and the byte-exact writer.
 */
#include "editors/scenes/record_pages.h"

#include "support/golden_files.h"
#include "support/page_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// The DMX sheet group of the scene and mask pages: choosing files, export
// with its questions, reading a sheet and storing its columns.
class tst_sheet_page : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void switchingImportAndExport();
    void browsingForASheet_data();
    void browsingForASheet();
    void exporting_data();
    void exporting();
    void exportFailuresKeepTheFile_data();
    void exportFailuresKeepTheFile();
    void importingBack_data();
    void importingBack();
    void sheetsThatCannotBeRead();
    void theWholeTableAtOnce_data();
    void theWholeTableAtOnce();
    void sheetsSavedBySpreadsheets_data();
    void sheetsSavedBySpreadsheets();
    void theProgramWritesItsSheetAsBefore();
    void columnsWithoutANumber_data();
    void columnsWithoutANumber();
    void unreadableCellsAreReported_data();
    void unreadableCellsAreReported();
    void allTimesZeroWhicheverRecordIsShown_data();
    void allTimesZeroWhicheverRecordIsShown();
    void nothingLostWithoutAWord_data();
    void nothingLostWithoutAWord();
    void awkwardDescriptionsComeBackOrAreCounted_data();
    void awkwardDescriptionsComeBackOrAreCounted();

private:
    std::unique_ptr<pageFixture> world;
    // One temporary directory lives as long as the test object, so test functions reuse file names
    // in it, and each one writes its file before using it.
    QTemporaryDir dir;
};

namespace {

QByteArray contentOf(const QString& path)
{
    // A file that cannot be opened reads as "(missing)", so a comparison with real content fails
    // instead of matching empty bytes.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncates, so a shorter sheet written over a longer one leaves no old tail behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The cells of a sheet's number row.
QList<QByteArray> numberCells(const QByteArray& sheet)
{
    const QList<QByteArray> lines = sheet.split('\n');
    // Splits the second line on ';' and drops the row name: "scene;4;6" gives {"4", "6"}, and a
    // sheet of one line gives none.
    return lines.size() > 1 ? lines.at(1).split(';').mid(1) : QList<QByteArray>{};
}

QByteArray imageHash(const kv310_controller_class& c)
{
    // SHA-1 over all img::SIZE bytes, to show that an export or a refused import wrote nothing to
    // the image.
    return QCryptographicHash::hash(QByteArrayView(c.configImage, img::SIZE), QCryptographicHash::Sha1);
}

void exportRange(arecord_settings_widget& page, const QString& path, int from, int to)
{
    // The order matters. Switching to export empties the read columns and resets the ranges. The
    // choose click enables the action for the typed name. Only then are from and to set, and the
    // action runs last.
    page.sheetExportButton->click();
    page.sheetFileEdit->setText(path);
    page.sheetChooseButton->click();
    page.sheetFromBox->setValue(from);
    page.sheetToBox->setValue(to);
    page.sheetActionButton->click();
}

void chooseSheet(arecord_settings_widget& page, const QString& path)
{
    // On import the choose click reads the sheet at once, filling the columns and the boxes;
    // nothing is stored until the action button is clicked.
    page.sheetImportButton->click();
    page.sheetFileEdit->setText(path);
    page.sheetChooseButton->click();
}

// The records the sheets of tests/data/sheets were exported from.
struct sheetRecord {
    int number;  // as the user sees it, 1-based
    uint16_t fadeUp, duration, fadeDown;
    const char* description;
};
// The last four scenes, with edge times (an infinite and a 65534 duration, a 65535 fade-down,
// all-zero fades) and descriptions holding Polish letters, quotes and a comma.
const QList<sheetRecord> exportedScenes{
    {10237, 15, 0xFFFF, 0, "ąęłóśż ĄĘŁÓŚŻ"},
    {10238, 0, 50, 20, "Łuk \"23\""},
    {10239, 7, 65534, 65535, "front, back"},
    {10240, 0, 0, 3, "\"Cytat\" na początku"},
};
// A mask sheet carries no duration: imported masks are infinite.
const QList<sheetRecord> exportedMasks{
    {255, 5, 0xFFFF, 0, "Tył, góra"},
    {256, 0, 0xFFFF, 9, ""},
};

// A level that differs by record and by channel: number 10237 gives (10237 × 37) mod 256 = 145 on
// channel 0, and 156 on channel 1.
uint8_t exportedLevel(int number, int channel)
{
    return uint8_t((number * 37 + channel * 11) % 256);
}

void putRecords(kv310_controller_class& c, bool masks, const QList<sheetRecord>& records)
{
    for (const sheetRecord& r : records) {
        // Numbers are 1-based; image slots and text arrays are 0-based.
        const int at = r.number - 1;
        for (int ch = 0; ch < 512; ++ch)
            c.configImage[levelsOf(masks, at) + uint32_t(ch)] = exportedLevel(r.number, ch);
        // The fourth word is written as 0.
        fadeTimes{r.fadeUp, r.duration, r.fadeDown, 0}.write(c.configImage + timesAt(masks, at));
        textsOf(masks, c)[at] = QString::fromUtf8(r.description);
    }
}

void setTimes(kv310_controller_class& c, bool masks, int record, uint16_t up, uint16_t duration, uint16_t down)
{
    // Here record is the 0-based slot, unlike sheetRecord::number.
    fadeTimes{up, duration, down, 0}.write(c.configImage + timesAt(masks, record));
}

}  // namespace

void tst_sheet_page::init()
{
    world = std::make_unique<pageFixture>();
}

void tst_sheet_page::cleanup()
{
    world.reset();
}

void tst_sheet_page::switchingImportAndExport()
{
    const QString path = dir.filePath(QStringLiteral("s.dmx"));
    // Two numbered columns, 4 and 6, which bound from at 4 and to at 6.
    writeFile(path, "KVO DMX sheet\nscene;4;6\n");
    ascene_settings_widget page(&world->controller(), &world->tab);
    QVERIFY(page.sheetImportButton->isChecked());
    QVERIFY(!page.sheetActionButton->isEnabled());
    chooseSheet(page, path);
    QVERIFY(page.sheetActionButton->isEnabled());
    QCOMPARE(page.sheetColumns.size(), size_t(2));
    QCOMPARE(page.sheetFromBox->minimum(), 4);
    QCOMPARE(page.sheetToBox->maximum(), 6);

    // Export drops the read columns and opens the full range 1 to 10240 but keeps from at 4. The
    // action stays disabled until a name is chosen again.
    page.sheetExportButton->click();
    QCOMPARE(page.sheetActionButton->text(), QStringLiteral("Export"));
    QVERIFY(!page.sheetActionButton->isEnabled());
    QVERIFY(!page.sheetRelocationBox->isEnabled());
    QVERIFY(page.sheetColumns.empty());
    QCOMPARE(page.sheetFromBox->minimum(), 1);
    QCOMPARE(page.sheetToBox->maximum(), 10240);
    QCOMPARE(page.sheetFromBox->value(), 4);

    // A click on the button already checked switches again.
    page.sheetChooseButton->click();
    QVERIFY(page.sheetActionButton->isEnabled());
    page.sheetExportButton->click();
    QVERIFY(!page.sheetActionButton->isEnabled());

    page.sheetImportButton->click();
    QCOMPARE(page.sheetActionButton->text(), QStringLiteral("Import"));
    QVERIFY(page.sheetRelocationBox->isEnabled());
    QVERIFY(world->dialogs.entries.isEmpty());
}

void tst_sheet_page::browsingForASheet_data()
{
    // kind is the file dialog's type and caption its title; both differ by page and by direction.
    QTest::addColumn<bool>("masks");
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("scenes, import") << false << false << "open" << "Choose DMX value sheet";
    QTest::newRow("scenes, export") << false << true << "save" << "Choose file to save scenes";
    QTest::newRow("masks, import") << true << false << "open" << "Choose masks' value sheet";
    QTest::newRow("masks, export") << true << true << "save" << "Choose file to save masks";
}

void tst_sheet_page::browsingForASheet()
{
    QFETCH(bool, masks);
    QFETCH(bool, exporting);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    const QString path = dir.filePath(QStringLiteral("chosen.dmx"));
    // 25 bytes for the mask sheet (18 + 7) and 22 for the scene sheet (14 + 8), checked again
    // below to prove that choosing writes nothing.
    writeFile(path, masks ? "Kvotera DMX sheet\nmask;2\n" : "KVO DMX sheet\nscene;2\n");
    const auto page = makePage(masks, world->controller(), world->tab);
    if (exporting)
        page->sheetExportButton->click();

    // An empty answer stands for a cancelled dialog: the edit stays empty and the action stays
    // disabled.
    world->dialogs.answerFile(QString());
    page->sheetBrowseButton->click();
    QCOMPARE(world->dialogs.entries.size(), 1);
    const dialogRecorder::entry shown = world->dialogs.entries.first();
    QCOMPARE(shown.kind, kind);
    QCOMPARE(shown.title, caption);
    // The first browse starts at "./"; a later one starts at the path already chosen.
    QCOMPARE(shown.directory, QStringLiteral("./"));
    QCOMPARE(shown.filter, QStringLiteral("KVO DMX Sheets (*.dmx;*.csv);;All files (*)"));
    QVERIFY(page->sheetFileEdit->text().isEmpty());
    QVERIFY(!page->sheetActionButton->isEnabled());

    world->dialogs.answerFile(path);
    page->sheetBrowseButton->click();
    QCOMPARE(page->sheetFileEdit->text(), path);
    QVERIFY(page->sheetActionButton->isEnabled());
    // Only import reads the sheet, here its single column.
    QCOMPARE(page->sheetColumns.size(), size_t(exporting ? 0 : 1));
    QCOMPARE(contentOf(path).size(), qsizetype(masks ? 25 : 22));  // choosing writes nothing

    // Cancelling keeps the name and the button as they were.
    world->dialogs.answerFile(QString());
    page->sheetBrowseButton->click();
    QCOMPARE(world->dialogs.entries.last().directory, path);
    QCOMPARE(page->sheetFileEdit->text(), path);
    QVERIFY(page->sheetActionButton->isEnabled());
}

void tst_sheet_page::exporting_data()
{
    // answer is the button the user picks when more than 255 records are exported. written counts
    // the columns in the file, and toAfter is the to box after the export.
    QTest::addColumn<bool>("masks");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("answer");   // -1 no question expected
    QTest::addColumn<int>("written");  // columns written, 0 none
    QTest::addColumn<int>("toAfter");

    // Button indexes in the order Yes!, Repair, Cancel.
    enum { YES, REPAIR, CANCEL };
    // 10 to 264 is 255 records, the most an export passes without the question.
    QTest::newRow("255 scenes") << false << 10 << 264 << -1 << 255 << 264;
    QTest::newRow("256 scenes, yes") << false << 10 << 265 << int(YES) << 256 << 265;
    // Repair cuts the range to 255 records: 10 to 264 here, and 1 to 255 for the whole table.
    QTest::newRow("256 scenes, repair") << false << 10 << 265 << int(REPAIR) << 255 << 264;
    QTest::newRow("all scenes, repair") << false << 1 << 10240 << int(REPAIR) << 255 << 255;
    // Cancel writes nothing, so the earlier file stays as it was.
    QTest::newRow("256 scenes, cancel") << false << 10 << 265 << int(CANCEL) << 0 << 265;
    QTest::newRow("one scene") << false << 10240 << 10240 << -1 << 1 << 10240;
    QTest::newRow("all masks, repair") << true << 1 << 256 << int(REPAIR) << 255 << 255;
    QTest::newRow("all masks, yes") << true << 1 << 256 << int(YES) << 256 << 256;
}

void tst_sheet_page::exporting()
{
    QFETCH(bool, masks);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, answer);
    QFETCH(int, written);
    QFETCH(int, toAfter);
    const QString noun = masks ? QStringLiteral("masks") : QStringLiteral("scenes");
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    // An earlier file at the target shows whether the export replaced it.
    writeFile(path, "the user's earlier file\n");
    const auto page = makePage(masks, world->controller(), world->tab);
    const QByteArray show = imageHash(world->controller());
    // The answer is queued before the export, so the question receives it.
    if (answer >= 0)
        world->dialogs.answer(answer);
    exportRange(*page, path, from, to);

    QStringList texts;
    if (answer >= 0) {
        texts << QStringLiteral("Required number of %1 exceeds Excel limits!\nContinue anyway?").arg(noun);
        QCOMPARE(world->dialogs.entries.first().buttons, (QStringList{"Yes!", "Repair", "Cancel"}));
    }
    // noun.chopped(1) gives "scene" or "mask" for the closing message.
    if (written)
        texts << QStringLiteral("%1 %2(s) exported!").arg(written).arg(noun.chopped(1));
    QCOMPARE(world->dialogs.texts(), texts);
    for (const QString& title : world->dialogs.titles())
        QCOMPARE(title, QStringLiteral("Export %1:").arg(noun));
    QCOMPARE(page->sheetToBox->value(), toAfter);

    const QByteArray sheet = contentOf(path);
    if (!written) {
        QCOMPARE(sheet, QByteArray("the user's earlier file\n"));
        return;
    }
    const QList<QByteArray> numbers = numberCells(sheet);
    QCOMPARE(numbers.size(), written);
    // The number row starts at the first record exported and holds one number per column.
    QCOMPARE(numbers.first().toInt(), from);
    QCOMPARE(numbers.last().toInt(), from + written - 1);
    // The mask sheet has one line fewer, as masks carry no duration row.
    QCOMPARE(sheet.count('\n'), masks ? 517 : 518);
    // Exporting leaves the image as it was.
    QCOMPARE(imageHash(world->controller()), show);
}

void tst_sheet_page::exportFailuresKeepTheFile_data()
{
    // text is the expected error dialog; an empty text means that no dialog appears.
    QTest::addColumn<QString>("target");  // relative to the temporary directory; empty: no name
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");    // %1 the path
    QTest::newRow("no file name") << QString() << 1 << 2 << QString();
    // A to value below from is reported as an invalid range, and nothing is written.
    QTest::newRow("last before first") << "kept.dmx" << 5 << 4 << "Invalid range!";
    QTest::newRow("no such directory") << "missing/out.dmx" << 1 << 2
                                       << "Cannot open file %1 to write!\nNo such file or directory";
    QTest::newRow("a directory") << "folder" << 1 << 2 << "Cannot open file %1 to write!\nNot a regular file";
}

void tst_sheet_page::exportFailuresKeepTheFile()
{
    QFETCH(QString, target);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    // A local directory shadows the member, so the listing below sees only this test's files.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    writeFile(dir.filePath(QStringLiteral("kept.dmx")), "earlier\n");
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    ascene_settings_widget page(&world->controller(), &world->tab);
    page.sheetExportButton->click();
    page.sheetFileEdit->setText(path);
    page.sheetChooseButton->click();
    // With no name the action stays disabled.
    QCOMPARE(page.sheetActionButton->isEnabled(), !path.isEmpty());
    page.sheetFromBox->setValue(from);
    page.sheetToBox->setValue(to);
    // page.migrate() is called instead of the button, so the no-name case reaches it too; there it
    // must show nothing.
    page.migrate();
    QCOMPARE(world->dialogs.texts(), text.isEmpty()           ? QStringList{}
                                     : text.contains(u'%') ? QStringList{text.arg(path)}
                                                           : QStringList{text});
    if (!text.isEmpty()) {
        QCOMPARE(world->dialogs.entries.first().icon, QMessageBox::Critical);
        // Every failure shows a critical dialog titled for a scene export.
        QCOMPARE(world->dialogs.titles(), QStringList{"Export scenes:"});
    }
    QCOMPARE(contentOf(dir.filePath(QStringLiteral("kept.dmx"))), QByteArray("earlier\n"));
    // No file besides kept.dmx was created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.dmx"});
}

void tst_sheet_page::importingBack_data()
{
    QTest::addColumn<bool>("masks");
    // relocation is added to each sheet number: scenes 11 to 14 land on 41 to 44, and masks on 2
    // to 5.
    QTest::addColumn<int>("relocation");
    QTest::newRow("scenes in place") << false << 0;
    QTest::newRow("scenes relocated") << false << 30;
    QTest::newRow("masks in place") << true << 0;
    QTest::newRow("masks relocated down") << true << -9;
}

// Records 11..14 go out as a sheet and come back into a cleared show, in
// place or relocated; the fourth time word stays the show's own.
void tst_sheet_page::importingBack()
{
    QFETCH(bool, masks);
    QFETCH(int, relocation);
    kv310_controller_class& c = world->controller();
    const auto levels = [masks](int r) { return levelsOf(masks, r); };
    const auto times = [masks](int r) { return timesAt(masks, r); };
    QString* texts = textsOf(masks, c);
    for (int r = 10; r < 14; ++r) {
        // Slot r holds level r × 3 on every channel, for example 36 for slot 12.
        std::memset(c.configImage + levels(r), r * 3, 512);
        // Slot 12 (record 13) is infinite; the others last 50 + r tenths.
        fadeTimes{uint16_t(r), uint16_t(r == 12 ? 0xFFFF : 50 + r), uint16_t(9 * r), 0}.write(c.configImage + times(r));
        texts[r] = QStringLiteral("record %1").arg(r + 1);
    }
    const QString path = dir.filePath(QStringLiteral("round.dmx"));
    const auto page = makePage(masks, c, world->tab);
    exportRange(*page, path, 11, 14);
    c.ClearConfig(CLEAR_ALL);
    // Offset 6 is the fourth word, after the three times. Each slot gets 0x7000 + slot there, so
    // the check below proves the import keeps the show's own word.
    for (int r = 0; r < 60; ++r)
        img::putU16(c.configImage, times(r) + 6, uint16_t(0x7000 + r));
    // Drops the export's closing message before the import is checked.
    world->dialogs.clear();

    chooseSheet(*page, path);
    QVERIFY(world->dialogs.entries.isEmpty());
    QCOMPARE(page->sheetFromBox->minimum(), 11);
    QCOMPARE(page->sheetFromBox->value(), 11);
    QCOMPARE(page->sheetToBox->maximum(), 14);
    QCOMPARE(page->sheetToBox->value(), 14);
    // The relocation box runs from -10, which moves record 11 to 1, up to 10240 - 14, which moves
    // record 14 to 10240; for masks the top is 242, which moves it to 256.
    QCOMPARE(page->sheetRelocationBox->minimum(), -10);
    QCOMPARE(page->sheetRelocationBox->maximum(), (masks ? 256 : 10240) - 14);
    page->sheetRelocationBox->setValue(relocation);
    const int relabels = page->relabelCount;
    // One click stores the columns and relabels the list once.
    page->sheetActionButton->click();

    QCOMPARE(world->dialogs.titles(), QStringList{masks ? "Import masks:" : "Import scenes:"});
    QCOMPARE(world->dialogs.texts(), QStringList{masks ? "4 mask(s) imported!" : "4 scene(s) imported!"});
    QCOMPARE(page->relabelCount, relabels + 1);
    for (int r = 10; r < 14; ++r) {
        // Record r + 1 of the sheet lands at slot r + relocation.
        const int t = r + relocation;
        QCOMPARE(int(c.configImage[levels(t) + 511]), r * 3);
        const fadeTimes got = fadeTimes::read(c.configImage + times(t));
        QCOMPARE(int(got.fadeUp), r);
        // A mask sheet carries no duration: the masks become infinite.
        QCOMPARE(int(got.duration), masks || r == 12 ? 0xFFFF : 50 + r);
        QCOMPARE(int(got.fadeDown), 9 * r);
        QCOMPARE(int(got.reserved), 0x7000 + t);
        QCOMPARE(texts[t], QStringLiteral("record %1").arg(r + 1));
        QCOMPARE(page->recordList->text(t), QStringLiteral("record %1").arg(r + 1));
    }
    // The sheet stays loaded: storing again with another range.
    QVERIFY(page->sheetActionButton->isEnabled());
    // The sheet stays read. From 13 with relocation 40 stores records 13 and 14 at 53 and 54, so
    // slot 52 holds "record 13".
    page->sheetFromBox->setValue(13);
    page->sheetRelocationBox->setValue(40);
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts().last(), masks ? "2 mask(s) imported!" : "2 scene(s) imported!");
    QCOMPARE(texts[52], QStringLiteral("record 13"));
}

void tst_sheet_page::sheetsThatCannotBeRead()
{
    const QString good = dir.filePath(QStringLiteral("good.dmx"));
    const QString bare = dir.filePath(QStringLiteral("bare.dmx"));
    const QString nothing = dir.filePath(QStringLiteral("nothing.dmx"));
    // good has two columns, bare is a header with no line end, and nothing has a row but no
    // numbers.
    writeFile(good, "KVO DMX sheet\nscene;8;9\n");
    writeFile(bare, "Kvotera DMX sheet");
    writeFile(nothing, "KVO DMX sheet\nRiseTime;;\n");
    ascene_settings_widget page(&world->controller(), &world->tab);
    chooseSheet(page, good);
    QCOMPARE(page.sheetColumns.size(), size_t(2));

    // Refused before the sheet is read: the columns stay, the button does not.
    for (const QString& name : {dir.filePath(QStringLiteral("missing.dmx")), dir.path(), bare}) {
        world->dialogs.clear();
        page.sheetFileEdit->setText(name);
        page.sheetChooseButton->click();
        // A missing file and a directory both fail to open; the bare header is refused as not a
        // sheet at all.
        const QString expected =
            name == bare ? QStringLiteral("Invalid DMX sheet!") : QStringLiteral("Cannot open file %1!").arg(name);
        QCOMPARE(world->dialogs.texts(), QStringList{expected});
        QCOMPARE(world->dialogs.titles(), QStringList{"Import scenes:"});
        QCOMPARE(world->dialogs.entries.first().icon, QMessageBox::Critical);
        QCOMPARE(page.sheetColumns.size(), size_t(2));
        QVERIFY(!page.sheetActionButton->isEnabled());
    }

    world->dialogs.clear();
    page.sheetFileEdit->setText(nothing);
    page.sheetChooseButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{"No valid scenes found!"});
    // A sheet that reads but holds no numbered columns drops the earlier columns and disables the
    // action.
    QVERIFY(page.sheetColumns.empty());
    QVERIFY(!page.sheetActionButton->isEnabled());

    // An empty name reads nothing and says nothing.
    world->dialogs.clear();
    page.sheetFileEdit->clear();
    page.sheetChooseButton->click();
    QVERIFY(world->dialogs.entries.isEmpty());
}

void tst_sheet_page::theWholeTableAtOnce_data()
{
    QTest::addColumn<bool>("masks");
    QTest::newRow("scenes") << false;
    QTest::newRow("masks") << true;
}

// Numbers run from 0 to the last record: no relocation keeps both ends in
// the table. Rather than drop a column, the import says so and stores
// nothing; a narrower range then fits.
void tst_sheet_page::theWholeTableAtOnce()
{
    QFETCH(bool, masks);
    const int count = masks ? 256 : 10240;
    const QString noun = masks ? QStringLiteral("mask") : QStringLiteral("scene");
    const QString path = dir.filePath(QStringLiteral("ends.dmx"));
    // Columns numbered 0 and count, with one channel row and a description row.
    writeFile(path, "sheet\n" + noun.toLatin1() + ";0;" + QByteArray::number(count) + "\nC1;5;6\ndesc;low;high\n");
    kv310_controller_class& c = world->controller();
    QString* texts = textsOf(masks, c);
    texts[count - 1] = QStringLiteral("the last one");
    const auto page = makePage(masks, c, world->tab);
    chooseSheet(*page, path);
    QCOMPARE(page->sheetFromBox->value(), 0);
    QCOMPARE(page->sheetToBox->value(), count);
    // Number 0 needs a relocation of at least 1, and number count needs at most 0, so the box is
    // pinned at 1.
    QCOMPARE(page->sheetRelocationBox->minimum(), 1);
    QCOMPARE(page->sheetRelocationBox->maximum(), 1);
    const QByteArray before = imageHash(c);
    page->sheetActionButton->click();
    const QString plural = masks ? QStringLiteral("Masks") : QStringLiteral("Scenes");
    // With relocation 1, sheet number 10240 would become scene 10241, and mask 256 would become
    // mask 257; both are past the table.
    QCOMPARE(world->dialogs.texts(),
             QStringList{QStringLiteral("%1 %2 of the sheet would become %3 %4!\n"
                                        "%5 run from 1 to %2: nothing imported.\nChoose a smaller range.")
                             .arg(masks ? "Mask" : "Scene")
                             .arg(count)
                             .arg(noun)
                             .arg(count + 1)
                             .arg(plural)});
    QCOMPARE(world->dialogs.entries.first().icon, QMessageBox::Critical);
    QCOMPARE(world->dialogs.titles(), QStringList{QStringLiteral("Import %1s:").arg(noun)});
    // The refusal stores nothing: the image and both texts are unchanged.
    QCOMPARE(imageHash(c), before);
    QCOMPARE(texts[0], QString());
    QCOMPARE(texts[count - 1], QStringLiteral("the last one"));

    world->dialogs.clear();
    // The range 0 to count - 1 fits. Column 0 goes to record 1, slot 0, with level 5 and text
    // "low", and the last record keeps its text.
    page->sheetToBox->setValue(count - 1);
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{QStringLiteral("1 %1(s) imported!").arg(noun)});
    QCOMPARE(int(c.configImage[levelsOf(masks, 0)]), 5);
    QCOMPARE(texts[0], QStringLiteral("low"));
    QCOMPARE(texts[count - 1], QStringLiteral("the last one"));
}

void tst_sheet_page::sheetsSavedBySpreadsheets_data()
{
    // The golden sheets: one written by the program, the others as spreadsheets saved them.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("masks");
    QTest::newRow("written by the program") << "scenes_program.dmx" << false;
    QTest::newRow("Gnumeric") << "scenes_gnumeric.csv" << false;
    QTest::newRow("LibreOffice") << "scenes_libreoffice.csv" << false;
    QTest::newRow("LibreOffice, all text quoted") << "scenes_libreoffice_quoted.csv" << false;
    QTest::newRow("Gnumeric, masks") << "masks_gnumeric.csv" << true;
}

// Sheets exported, opened in a spreadsheet and saved again (descriptions
// and row names quoted, the header padded with separators) import with the
// offered range to the records they were exported from, whatever the
// records held before.
void tst_sheet_page::sheetsSavedBySpreadsheets()
{
    QFETCH(QString, file);
    QFETCH(bool, masks);
    const QList<sheetRecord>& records = masks ? exportedMasks : exportedScenes;
    kv310_controller_class& c = world->controller();
    // Every record first gets other levels, times and text, so anything the import leaves
    // untouched shows as a mismatch; the fourth word, 0x7000 + number, must survive the import.
    for (const sheetRecord& r : records) {
        std::memset(c.configImage + levelsOf(masks, r.number - 1), 0x55, 512);
        fadeTimes{1, 2, 3, uint16_t(0x7000 + r.number)}.write(c.configImage + timesAt(masks, r.number - 1));
        textsOf(masks, c)[r.number - 1] = QStringLiteral("earlier");
    }
    // The expected levels come from a cleared controller filled by putRecords.
    kv310_controller_class expected;
    expected.ClearConfig(CLEAR_ALL);
    putRecords(expected, masks, records);

    // goldenCopy copies the file into the temporary directory and returns its path, or an empty
    // path when it could not.
    const QString path = goldenCopy(dir, QStringLiteral("sheets/") + file);
    QVERIFY(!path.isEmpty());
    const auto page = makePage(masks, c, world->tab);
    // The page shows the last of these records while they are imported; the stored values must
    // still be the sheet's.
    page->recordList->setCurrentCell(records.last().number - 1, 0);
    chooseSheet(*page, path);
    // The offered range is the sheet's own first and last numbers.
    QCOMPARE(page->sheetFromBox->value(), records.first().number);
    QCOMPARE(page->sheetToBox->value(), records.last().number);
    page->sheetActionButton->click();

    QCOMPARE(world->dialogs.texts(), QStringList{QStringLiteral("%1 %2(s) imported!")
                                                     .arg(records.size())
                                                     .arg(masks ? "mask" : "scene")});
    for (const sheetRecord& r : records) {
        const int at = r.number - 1;
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(c.configImage + levelsOf(masks, at)), 512),
                 QByteArray(reinterpret_cast<const char*>(expected.configImage + levelsOf(masks, at)), 512));
        const fadeTimes got = fadeTimes::read(c.configImage + timesAt(masks, at));
        QCOMPARE(got.fadeUp, r.fadeUp);
        QCOMPARE(got.duration, r.duration);
        QCOMPARE(got.fadeDown, r.fadeDown);
        QCOMPARE(int(got.reserved), 0x7000 + r.number);
        QCOMPARE(textsOf(masks, c)[at], QString::fromUtf8(r.description));
    }
}

// The program's own sheet of those records, a description that begins with
// a quote among them, is the one in tests/data, byte for byte.
void tst_sheet_page::theProgramWritesItsSheetAsBefore()
{
    kv310_controller_class& c = world->controller();
    putRecords(c, false, exportedScenes);
    ascene_settings_widget page(&c, &world->tab);
    const QString path = dir.filePath(QStringLiteral("again.dmx"));
    exportRange(page, path, exportedScenes.first().number, exportedScenes.last().number);
    QCOMPARE(world->dialogs.texts(), QStringList{"4 scene(s) exported!"});
    // The file must match the one under KV_TEST_DATA byte for byte.
    QCOMPARE(contentOf(path), contentOf(QStringLiteral(KV_TEST_DATA "/sheets/scenes_program.dmx")));
}

void tst_sheet_page::columnsWithoutANumber_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("numbers");  // the number row, or none
    QTest::addColumn<int>("first");           // offered
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("stored");   // record of each column, 1-based, at the relocation offered
    // A column inserted in a spreadsheet moves no other: it takes the lowest
    // free number from 1.
    QTest::newRow("scenes, an inserted column") << false << QByteArray("scene;5;9;;12\n") << 1 << 12
                                                << QList<int>{5, 9, 1, 12};
    // With no number row, the columns take 1 to 4 in order.
    QTest::newRow("scenes, no number row") << false << QByteArray() << 1 << 4 << QList<int>{1, 2, 3, 4};
    // For masks the empty columns take 2 and 3, since 1 is already numbered.
    QTest::newRow("masks, an inserted column") << true << QByteArray("mask;;1;;256\n") << 1 << 256
                                               << QList<int>{2, 1, 3, 256};
    QTest::newRow("masks, no number row") << true << QByteArray() << 1 << 4 << QList<int>{1, 2, 3, 4};
}

void tst_sheet_page::columnsWithoutANumber()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, numbers);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, stored);
    const QString path = dir.filePath(QStringLiteral("inserted.csv"));
    // Levels 11 to 14 on channel 1 and descriptions a to d, one per column, so each stored slot
    // shows which column it came from.
    writeFile(path, "sheet\n" + numbers + "C1;11;12;13;14\ndesc;a;b;c;d\n");
    kv310_controller_class& c = world->controller();
    const auto page = makePage(masks, c, world->tab);
    chooseSheet(*page, path);
    QCOMPARE(page->sheetFromBox->value(), first);
    QCOMPARE(page->sheetToBox->value(), last);
    // The relocation offered is 0.
    QCOMPARE(page->sheetRelocationBox->value(), 0);
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts().size(), 1);
    for (int k = 0; k < stored.size(); ++k) {
        const int at = stored.at(k) - 1;
        QCOMPARE(int(c.configImage[levelsOf(masks, at)]), 11 + k);
        QCOMPARE(textsOf(masks, c)[at], QString(QChar(u'a' + k)));
    }
}

void tst_sheet_page::unreadableCellsAreReported_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("text");
    // A quoted number reads fine, and an empty cell is not reported.
    QTest::newRow("every cell reads") << false << QByteArray("KVO DMX sheet\nscene;4;5\nRiseTime;\"15\";\n")
                                      << "2 scene(s) imported!";
    // 1.5, 1,5 and 12:30:00 are not whole numbers: 3 cells in all, the first in column 2 of
    // RiseTime.
    QTest::newRow("scenes") << false
                            << QByteArray("KVO DMX sheet\nscene;4;5\nRiseTime;15;1.5\nLastTime;1,5;12:30:00\n")
                            << "2 scene(s) imported!\n3 cell(s) could not be read, the first in row \"RiseTime\", "
                               "column 2.";
    // Quoted row names still match; "2.0" is not a whole number.
    QTest::newRow("masks") << true << QByteArray("Kvotera DMX sheet\n\"mask\";1;2\n\"C9\";\"2.0\";7\n")
                           << "2 mask(s) imported!\n1 cell(s) could not be read, the first in row \"C9\", column 1.";
}

// A number cell that is not a whole number counts as empty, but the user
// hears of it: the value in the sheet did not reach the record.
void tst_sheet_page::unreadableCellsAreReported()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, text);
    const QString path = dir.filePath(QStringLiteral("cells.csv"));
    writeFile(path, sheet);
    const auto page = makePage(masks, world->controller(), world->tab);
    chooseSheet(*page, path);
    QVERIFY(world->dialogs.entries.isEmpty());
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{text});
    // The report is informational, not a failure.
    QCOMPARE(world->dialogs.entries.first().icon, QMessageBox::Information);

    // Another sheet, read without a fault, reports none.
    world->dialogs.clear();
    // A sheet with no faults brings only the imported count.
    writeFile(path, masks ? "Kvotera DMX sheet\nmask;3\n" : "KVO DMX sheet\nscene;3\n");
    chooseSheet(*page, path);
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{masks ? "1 mask(s) imported!" : "1 scene(s) imported!"});
}

void tst_sheet_page::allTimesZeroWhicheverRecordIsShown_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<int>("shown");  // 0-based record shown while importing
    for (const bool masks : {false, true})
        for (const int shown : {3, 4, 100}) {
            // Row names such as "masks, 5 shown".
            const QByteArray name = (masks ? "masks, " : "scenes, ") + QByteArray::number(shown + 1) + " shown";
            QTest::newRow(name.constData()) << masks << shown;
        }
}

// Records 4 and 5 come with all three times 0. The result must not depend
// on which record the page shows: every such scene lasts 1 s and the
// closing message says so; masks keep their times, as a mask's rule acts
// only when the user sets a duration. No refresh repairs anything after.
void tst_sheet_page::allTimesZeroWhicheverRecordIsShown()
{
    QFETCH(bool, masks);
    QFETCH(int, shown);
    kv310_controller_class& c = world->controller();
    // Every record gets non-zero times, so only the sheet's zero records can trip the rule.
    for (int r = 0; r < 256; ++r)
        setTimes(c, masks, r, 5, 30, 5);
    const QString path = dir.filePath(QStringLiteral("zero.csv"));
    // Columns 4, 5 and 6: the first two are zero in all times, and the third has 7 tenths of
    // duration.
    writeFile(path, (masks ? "Kvotera DMX sheet\nmask" : "KVO DMX sheet\nscene")
                        + QByteArray(";4;5;6\nRiseTime;0;0;0\nLastTime;0;0;7\nFallTime;0;0;0\n"));
    const auto page = makePage(masks, c, world->tab);
    page->recordList->setCurrentCell(shown, 0);
    QVERIFY(world->dialogs.entries.isEmpty());
    chooseSheet(*page, path);
    page->sheetActionButton->click();

    QCOMPARE(world->dialogs.titles(), QStringList{masks ? "Import masks:" : "Import scenes:"});
    QCOMPARE(world->dialogs.texts(),
             QStringList{masks ? "3 mask(s) imported!"
                               : "3 scene(s) imported!\n2 scene(s) had all times 0: their duration is now 1 s."});
    // Scenes get the 10-tenth repair; masks keep a duration of 0.
    const uint16_t duration = masks ? 0 : 10;
    for (int r : {3, 4}) {
        const fadeTimes t = fadeTimes::read(c.configImage + timesAt(masks, r));
        QCOMPARE(t.fadeUp, uint16_t(0));
        QCOMPARE(t.duration, duration);
        QCOMPARE(t.fadeDown, uint16_t(0));
    }
    QCOMPARE(fadeTimes::read(c.configImage + timesAt(masks, 5)).duration, uint16_t(7));

    // Showing the imported records afterwards changes nothing either.
    world->dialogs.clear();
    // Revisits the records in an order that shows each zero record twice.
    for (int r : {3, 4, 5, 0, 4, 3}) {
        page->recordList->setCurrentCell(r, 0);
        page->refresh();
    }
    QVERIFY(world->dialogs.entries.isEmpty());
    for (int r : {3, 4})
        QCOMPARE(fadeTimes::read(c.configImage + timesAt(masks, r)).duration, duration);
}

void tst_sheet_page::nothingLostWithoutAWord_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("descriptions");  // of records 1.., as imported

    const QByteArray scenes = "KVO DMX sheet\n";
    // Quotes inside an unquoted cell stay as written.
    QTest::newRow("descriptions as they are") << false
                                              << scenes + "scene;1;2;3;4\nRiseTime;1;2;3;4\ndesc;\"A\" b;C;D;the \"end\"\n"
                                              << "4 scene(s) imported!"
                                              << QStringList{"\"A\" b", "C", "D", "the \"end\""};
    // Row names are matched exactly, so each of these counts as not understood: a changed case, a
    // trailing or leading blank, a lower-case "c2", and "Desc".
    QTest::newRow("rows not understood")
        << false << scenes + "scene;1;2\nRisetime;11;12\nRiseTime ;13;14\n C1;5;6\nc2;7;8\nDesc;x;y\n"
        << "2 scene(s) imported!\n5 row(s) were not understood, the first \"Risetime\"." << QStringList{"", ""};
    // 513 names no channel, as channels run only to 512.
    QTest::newRow("a channel row naming no channel") << true << QByteArray("Kvotera DMX sheet\nmask;1\nC513;9\n")
                                                     << "1 mask(s) imported!\n1 row(s) were not understood, the "
                                                        "first \"C513\"."
                                                     << QStringList{""};
    // Two columns are numbered 1, and the later one's description wins; each record counts once,
    // so 2 are imported.
    QTest::newRow("two columns, one scene")
        << false << scenes + "scene;1;1;2\ndesc;a;b;c\n"
        << "2 scene(s) imported!\n1 column(s) went to a scene that another column had already filled: the later "
           "one was kept."
        << QStringList{"b", "c"};
    QTest::newRow("two columns, one mask")
        << true << QByteArray("Kvotera DMX sheet\nmask;1;1\ndesc;a;b\n")
        << "1 mask(s) imported!\n1 column(s) went to a mask that another column had already filled: the later one "
           "was kept."
        << QStringList{"b"};
    // The 1500 bytes are cut to 1024.
    QTest::newRow("a long description") << false << scenes + "scene;1;2\ndesc;" + QByteArray(1500, 'w') + ";x\n"
                                        << "2 scene(s) imported!\n1 description(s) were longer than 1024 bytes and "
                                           "were cut."
                                        << QStringList{QString(1024, u'w'), "x"};
    // Every report at once, in a fixed order, in one message. The unreadable 1.5 counts as 0, so
    // scene 2 joins scene 1 among the all-zero scenes.
    QTest::newRow("all at once")
        << false << scenes + "scene;1;1;2\nRiseTime;0;0;1.5\nLastTime;0;0;0\nFallTime;0;0;0\nnotes;x\ndesc;a;"
                   + QByteArray(1500, 'w') + ";c\n"
        << "2 scene(s) imported!\n1 cell(s) could not be read, the first in row \"RiseTime\", column 3.\n"
           "1 row(s) were not understood, the first \"notes\".\n"
           "1 column(s) went to a scene that another column had already filled: the later one was kept.\n"
           "1 description(s) were longer than 1024 bytes and were cut.\n"
           "2 scene(s) had all times 0: their duration is now 1 s."
        << QStringList{QString(1024, u'w'), "c"};

    // Descriptions typed over lines, as spreadsheets save them.
    QTest::newRow("a cell over two lines") << false << scenes + "scene;1;2;3\ndesc;\"dwie\nlinie\";B;C\n"
                                           << "3 scene(s) imported!" << QStringList{"dwie linie", "B", "C"};
    // CR LF line ends and a header padded with separators; the line break inside the cell becomes
    // a blank.
    QTest::newRow("a cell over two lines, CR LF")
        << true << QByteArray("Kvotera DMX sheet;;;\r\nmask;1;2;3\r\ndesc;\"dwie\r\nlinie\";B;C\r\n")
        << "3 mask(s) imported!" << QStringList{"dwie linie", "B", "C"};
    // A closing quote at the very end of the file, with no line end after it, still closes the
    // cell.
    QTest::newRow("a quote closing at the end of the file") << false << scenes + "scene;1;2\ndesc;A;\"dwie\r\nlinie\""
                                                            << "2 scene(s) imported!" << QStringList{"A", "dwie linie"};
    // The quote never closes, so the cell keeps its quote and the next line becomes a row named
    // "linie", which is not understood; B and C never reach records 2 and 3.
    QTest::newRow("a quote that does not close")
        << false << scenes + "scene;1;2;3\ndesc;\"dwie\nlinie;B;C\n"
        << "3 scene(s) imported!\n1 quoted cell(s) ran over a line end and did not close within 1024 bytes, the "
           "first in row \"desc\", column 1: their quote was read as written, their lines as rows.\n"
           "1 row(s) were not understood, the first \"linie\"."
        << QStringList{"\"dwie", "", ""};
    // 700 + 1 + 400 = 1101 bytes pass 1024 without a close. The row name taken from the line of
    // 400 'v' is reported cut to 40 characters.
    QTest::newRow("a quoted cell longer than the cap")
        << false << scenes + "scene;1;2\ndesc;\"" + QByteArray(700, 'w') + "\n" + QByteArray(400, 'v') + "\";x\n"
        << "2 scene(s) imported!\n1 quoted cell(s) ran over a line end and did not close within 1024 bytes, the "
           "first in row \"desc\", column 1: their quote was read as written, their lines as rows.\n1 row(s) were "
           "not understood, the first \"" + QString(40, u'v') + "\"."
        << QStringList{"\"" + QString(700, u'w'), ""};
    // Texts as the spreadsheet saved them.
    const QByteArray yellow = QStringLiteral("Żółty").toUtf8();
    // Bytes that are not valid UTF-8 make the import read the sheet as Windows-1250 and say so.
    QTest::newRow("Windows-1250") << false << scenes + "scene;1;2\ndesc;\xAF\xF3\xB3ty;Zielony \xB3\xB9ki\n"
                                  << "2 scene(s) imported!\nThe sheet was not written in UTF-8: it was read as "
                                     "Windows-1250."
                                  << QStringList{"Żółty", "Zielony łąki"};
    QTest::newRow("UTF-8") << true << "Kvotera DMX sheet\nmask;1\ndesc;" + yellow + "\n" << "1 mask(s) imported!"
                           << QStringList{"Żółty"};
    // The byte-order mark is skipped and not reported.
    QTest::newRow("UTF-8 with a byte-order mark")
        << false << "\xEF\xBB\xBF" + scenes + "scene;1\ndesc;" + yellow + "\n" << "1 scene(s) imported!"
        << QStringList{"Żółty"};
    // A zero byte becomes a blank and is counted.
    QTest::newRow("a zero byte") << false << scenes + "scene;1;2\ndesc;x" + QByteArray(1, '\0') + "y;z\n"
                                 << "2 scene(s) imported!\n1 description(s) held zero characters: they are now "
                                    "blanks."
                                 << QStringList{"x y", "z"};
}

// A sheet that holds what reaches no record, or that two columns fill one
// record from, is imported as far as it goes and the closing message says
// what was left behind.
void tst_sheet_page::nothingLostWithoutAWord()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, text);
    QFETCH(QStringList, descriptions);
    const QString path = dir.filePath(QStringLiteral("lossy.csv"));
    writeFile(path, sheet);
    kv310_controller_class& c = world->controller();
    const auto page = makePage(masks, c, world->tab);
    chooseSheet(*page, path);
    // Choosing reads the sheet without a dialog; all reports come with the import.
    QVERIFY(world->dialogs.entries.isEmpty());
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{text});
    QCOMPARE(world->dialogs.entries.first().icon, QMessageBox::Information);
    // descriptions holds records from 1 onward, in order.
    for (int r = 0; r < descriptions.size(); ++r)
        QCOMPARE(textsOf(masks, c)[r], descriptions.at(r));
}

void tst_sheet_page::awkwardDescriptionsComeBackOrAreCounted_data()
{
    QTest::addColumn<bool>("masks");
    QTest::newRow("scenes") << false;
    QTest::newRow("masks") << true;
}

// Descriptions as users type, paste and import them go out through the
// export and come back through the import: each one as it was, or, when a
// sheet cannot carry it, as the export's closing message says it was
// written. Records 21..39, so that a column moved by a separator would show.
void tst_sheet_page::awkwardDescriptionsComeBackOrAreCounted()
{
    QFETCH(bool, masks);
    struct awkward {
        QString text;
        QString written;  // as the sheet carries it; empty: as it is
    };
    // 19 texts for records 21 to 39. As the export message counts, 7 of them change through ';',
    // line breaks or zero characters, and 1 through the lone surrogate.
    const QList<awkward> texts{
        {QStringLiteral("  blanks at both ends  "), {}},
        {QStringLiteral("tab\tinside"), {}},
        {QStringLiteral("\tleading tab"), {}},
        {QStringLiteral("Red; blue"), QStringLiteral("Red, blue")},
        {QStringLiteral("line\nfeed"), QStringLiteral("line feed")},
        {QStringLiteral("CR\r\nLF"), QStringLiteral("CR LF")},
        {QStringLiteral("lone\rCR"), QStringLiteral("lone CR")},
        {QStringLiteral("; both;\nat once\r"), QStringLiteral(", both, at once ")},
        {QStringLiteral("\"Cytat\" na początku"), {}},
        {QStringLiteral("Łuk \"23\" w środku"), {}},
        {QStringLiteral("\"wholly quoted\""), {}},
        {QStringLiteral("<b>bold</b> <desc nr=\"1\"/>"), {}},
        {QStringLiteral("&amp; &lt;&gt; &#59; &quot;"), QStringLiteral("&amp, &lt,&gt, &#59, &quot,")},
        {QStringLiteral("bell\x07 escape\x1B unit\x1F"), {}},
        {QStringLiteral("clef \U0001D11E beyond the plane"), {}},
        {QStringLiteral("line\u2028separator"), {}},
        {QStringLiteral("C:\\shows\\"), {}},
        {QStringLiteral("zero") + QChar(u'\0') + QStringLiteral("character"), QStringLiteral("zero character")},
        // Half of a surrogate pair, as a cut may leave it: UTF-8 writes the
        // replacement character.
        {QStringLiteral("half a pair ") + QChar(0xD834), QStringLiteral("half a pair \uFFFD")},
    };
    kv310_controller_class& c = world->controller();
    QString* descriptions = textsOf(masks, c);
    // Slot 20 + k is record 21 + k.
    for (int k = 0; k < texts.size(); ++k)
        descriptions[20 + k] = texts.at(k).text;
    const auto page = makePage(masks, c, world->tab);
    const QString path = dir.filePath(QStringLiteral("awkward.csv"));
    exportRange(*page, path, 21, 39);
    QCOMPARE(world->dialogs.texts(),
             QStringList{QStringLiteral("19 %1(s) exported!\n7 description(s) held \";\", line breaks or zero "
                                        "characters, which a sheet cannot carry: they were written with \",\" for "
                                        "each \";\" and a blank for each of the others.\n1 description(s) held "
                                        "characters this system's encoding cannot write: they were written with a "
                                        "stand-in character in their place.")
                             .arg(masks ? "mask" : "scene")});
    // One row per line, one cell per record: the descriptions last.
    const QByteArray sheet = contentOf(path);
    QCOMPARE(sheet.count('\n'), masks ? 517 : 518);
    // The description row is the last line: index 517 for scenes and 516 for masks.
    const QByteArray descriptionRow = sheet.split('\n').at(masks ? 516 : 517);
    QVERIFY(descriptionRow.startsWith("desc;"));
    // 19 separators make exactly one cell per record, so no description split a cell.
    QCOMPARE(descriptionRow.count(';'), 19);

    // Overwritten, so each text checked below must come from the sheet.
    for (int k = 0; k < texts.size(); ++k)
        descriptions[20 + k] = QStringLiteral("before the import");
    world->dialogs.clear();
    chooseSheet(*page, path);
    page->sheetActionButton->click();
    QCOMPARE(world->dialogs.texts(), QStringList{QStringLiteral("19 %1(s) imported!").arg(masks ? "mask" : "scene")});
    for (int k = 0; k < texts.size(); ++k) {
        const awkward& a = texts.at(k);
        QCOMPARE(descriptions[20 + k], a.written.isEmpty() ? a.text : a.written);
    }
}

QTEST_MAIN(tst_sheet_page)
#include "tst_sheet_page.moc"
