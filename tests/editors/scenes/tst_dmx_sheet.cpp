/*
 * Exercises the DMX sheet format from both ends: dmxSheet::write turns a range of scene or mask
 * records of a config image, with their descriptions, into semicolon-separated text (a header
 * line, a number row, time rows, 512 channel rows and a desc row); dmxSheet::read parses such text
 * from any QIODevice into dmxSheetColumns and, when asked, fills dmxSheetFindings; dmxSheet::store
 * puts columns back into an image within a numbered range, shifted. The helpers below wrap write
 * and read around a QBuffer and reduce each column to one comparable line, so most checks compare
 * lists of such lines. Data-driven slots take their rows through QFETCH, and rows that expect
 * debug output register each message with QTest::ignoreMessage before reading, so a listed message
 * that never appears fails the row. One slot drives sheetFields directly through a counting
 * sheetFieldSink, and trickleDevice hands sheets out a few bytes per read to show that chunking
 * changes nothing.
 */
#include "editors/scenes/dmx_sheet.h"
#include "editors/scenes/sheet_fields.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"

#include "support/trickle_device.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

#include <cstring>

// The DMX sheet as written and as read: the layout of the writer, the rows
// and cells the reader takes, clamps, numbering, and the round trip.
class tst_dmx_sheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheSceneLayout();
    void writesTheMaskLayout();
    void oneRecordGivesOneCell();
    void descriptionsStayInTheirColumns();
    void reportsAFailedWrite();
    void aDescriptionBeginningWithAQuote();
    // QTest runs reads once for every row that reads_data adds; each slot ending in _data here
    // feeds its namesake the same way.
    void reads_data();
    void reads();
    void readsQuotedCells_data();
    void readsQuotedCells();
    void chunksDoNotMatter();
    void unreadableCells_data();
    void unreadableCells();
    void invalidSheetsLeaveTheColumns();
    void masksReadAtMost256Columns();
    void longLinesAreReadWhole();
    void storing_data();
    void storing();
    void allTimesZero_data();
    void allTimesZero();
    void theLastScenesRoundTrip();
    void descriptionsWrittenAsTheyAre();
    void rowsNotUnderstood_data();
    void rowsNotUnderstood();
    void oneColumnPerRecord_data();
    void oneColumnPerRecord();
    void longDescriptions_data();
    void longDescriptions();
    void writerTellsWhatItsReaderCuts_data();
    void writerTellsWhatItsReaderCuts();
    void writerTellsWhatItChanged_data();
    void writerTellsWhatItChanged();
    void writerKeepsWithinAByteBound_data();
    void writerKeepsWithinAByteBound();
    void cellsOverLines_data();
    void cellsOverLines();
    void heldBackNoLongerThanAQuoteIsOpen();
    void exportsReadAsBefore();
    void encodings_data();
    void encodings();
    void windows1250AsQtReadsIt();
};

namespace {

// Shared empty expectation for rows that must produce no debug message.
const QList<QByteArray> noDebug;

// Splits a sheet on LF and drops only the one empty piece that a final line end leaves, so
// "a\nb\n" gives two lines while any CR stays part of its line.
QList<QByteArray> linesOf(const QByteArray& sheet)
{
    // A sheet without a trailing LF keeps its last line, and a sheet with one yields no phantom
    // empty row.
    QList<QByteArray> lines = sheet.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Writes records first..last (indexes from 0) of the given kind into a memory buffer and returns
// the bytes.
QByteArray written(const kv310_controller_class& c, const dmxSheetKind& kind, int first, int last)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Kinds are told apart by address, so dmxSheetKind::masks() must hand out the same object each
    // time for the mask descriptions to be chosen.
    const QString* texts = &kind == &dmxSheetKind::masks() ? c.maskDescriptions.data() : c.sceneDescriptions.data();
    // A failed write yields a marker text instead of an empty array, so a comparison against the
    // expected layout fails visibly.
    if (!dmxSheet::write(buffer, kind, c.configImage, texts, first, last))
        return QByteArray("write failed");
    return buffer.data();
}

// Reads bytes as a sheet through a read-only QBuffer; localIsUtf8 defaults to what the running
// system reports, and tests pass false or true to act as another system would.
dmxSheet::readStatus readSheet(const QByteArray& text, const dmxSheetKind& kind, dmxSheetColumns& columns,
                               dmxSheetFindings* found = nullptr, bool localIsUtf8 = dmxSheet::localEncodingIsUtf8())
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return dmxSheet::read(buffer, kind, columns, found, localIsUtf8);
}

// "number up/duration/down", the channels that are not 0, the description.
QString summary(const dmx_sheet_row& c)
{
    // Example: number 7, fade up 3, duration 65534, fade down 9 and channel index 0 at 17 give "7
    // 3/65534/9 C1=17"; a description 'x' would append " 'x'".
    QString s = QStringLiteral("%1 %2/%3/%4").arg(c.number).arg(c.fadeUp).arg(c.duration).arg(c.fadeDown);
    // All 512 channels are scanned, and only the non-zero ones are printed, with the index shown
    // from 1 as in the sheet's row names.
    for (int ch = 0; ch < 512; ++ch)
        if (c.channels[size_t(ch)])
            s += QStringLiteral(" C%1=%2").arg(ch + 1).arg(c.channels[size_t(ch)]);
    if (!c.description.isEmpty())
        s += QStringLiteral(" '%1'").arg(c.description);
    return s;
}

// One summary per column, in the order the columns hold; the expected lists in the data rows are
// ordered by column number.
QStringList summaries(const dmxSheetColumns& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << summary(*c);
    return out;
}

void setScene(kv310_controller_class& c, int scene, uint16_t up, uint16_t duration, uint16_t down)
{
    // Reads the whole time block and writes it back, so the fields this helper does not set, such
    // as reserved, keep their value.
    fadeTimes t = fadeTimes::read(c.configImage + img::sceneTimesOf(scene));
    t.fadeUp = up;
    t.duration = duration;
    t.fadeDown = down;
    t.write(c.configImage + img::sceneTimesOf(scene));
}

}  // namespace

void tst_dmx_sheet::writesTheSceneLayout()
{
    kv310_controller_class c;
    // Scenes 3 and 4 as shown: 1.5 s up, for ever, down at once; at once, 5 s, 2 s.
    setScene(c, 2, 15, 0xFFFF, 0);
    setScene(c, 3, 0, 50, 20);
    c.configImage[img::sceneChannelsOf(2) + 0] = 255;
    c.configImage[img::sceneChannelsOf(3) + 511] = 7;
    c.sceneDescriptions[2] = QStringLiteral("Wash ąę");

    // Indexes 2 and 3 go out, so the number row shows 3 and 4.
    const QByteArray sheet = written(c, dmxSheetKind::scenes(), 2, 3);
    // The sheet ends with a line end and uses LF alone, never CR LF.
    QVERIFY(sheet.endsWith('\n'));
    QVERIFY(!sheet.contains('\r'));
    const QList<QByteArray> lines = linesOf(sheet);
    // 518 lines: header, number row, three time rows, 512 channel rows and the desc row.
    QCOMPARE(lines.size(), 518);
    // Duration 0xFFFF is written as -1 in LastTime, while the other times go out as plain numbers.
    QCOMPARE(lines.mid(0, 5), (QList<QByteArray>{"KVO DMX sheet", "scene;3;4", "RiseTime;15;0", "LastTime;-1;50",
                                                  "FallTime;0;20"}));
    QCOMPARE(lines.at(5), QByteArray("C1;255;0"));
    QCOMPARE(lines.at(6), QByteArray("C2;0;0"));
    QCOMPARE(lines.at(516), QByteArray("C512;0;7"));
    // The description goes out in the local 8-bit encoding, and the second scene's empty
    // description still leaves its trailing separator.
    QCOMPARE(lines.at(517), QByteArray("desc;") + QStringLiteral("Wash ąę").toLocal8Bit() + ";");

    // At the top of the range only the duration 0xFFFF becomes -1: rise and fall 65535 and
    // duration 65534 are written unchanged.
    setScene(c, 2, 65535, 65534, 65535);
    QCOMPARE(linesOf(written(c, dmxSheetKind::scenes(), 2, 2)).mid(2, 3),
             (QList<QByteArray>{"RiseTime;65535", "LastTime;65534", "FallTime;65535"}));
}

void tst_dmx_sheet::writesTheMaskLayout()
{
    kv310_controller_class c;
    // For masks the second field, 0xFFFF, has no row; the first (4) goes to RiseTime and the third
    // (9) to FallTime.
    fadeTimes{4, 0xFFFF, 9, 0}.write(c.configImage + img::maskTimesOf(192));
    c.maskDescriptions[192] = QStringLiteral("first of the closing band");
    const QList<QByteArray> lines = linesOf(written(c, dmxSheetKind::masks(), 191, 192));
    // A mask sheet has no LastTime row, hence 517 lines, one fewer than for scenes.
    QCOMPARE(lines.size(), 517);
    // Mask indexes 191 and 192 are numbered 192 and 193, and masks get a header line of their own.
    QCOMPARE(lines.mid(0, 5), (QList<QByteArray>{"Kvotera DMX sheet", "mask;192;193", "RiseTime;0;4", "FallTime;0;9",
                                                  "C1;255;0"}));
    // Mask 192's description is empty, so its cell is empty between the two separators.
    QCOMPARE(lines.last(), QByteArray("desc;;first of the closing band"));
}

void tst_dmx_sheet::oneRecordGivesOneCell()
{
    kv310_controller_class c;
    // The last scene index, 10239, is written as number 10240.
    const QList<QByteArray> lines = linesOf(written(c, dmxSheetKind::scenes(), 10239, 10239));
    QCOMPARE(lines.size(), 518);
    QCOMPARE(lines.at(0), QByteArray("KVO DMX sheet"));
    QCOMPARE(lines.at(1), QByteArray("scene;10240"));
    // With one record every row after the header holds exactly one separator: no trailing empty
    // cell is added.
    for (const QByteArray& line : lines.mid(1))
        QVERIFY2(line.count(';') == 1, line.constData());
}

// Nothing is quoted in a sheet: separators and line breaks of descriptions
// are written as what cannot shift a column or end a row.
void tst_dmx_sheet::descriptionsStayInTheirColumns()
{
    kv310_controller_class c;
    c.sceneDescriptions[0] = QStringLiteral("red; green");
    c.sceneDescriptions[1] = QStringLiteral("two\r\nlines\nthree\rfour");
    c.sceneDescriptions[2] = QStringLiteral("third");
    // A separator becomes ", " and each line break, whether CR, LF or CR LF, becomes one blank, so
    // no description can open a new cell or row.
    const QByteArray sheet = written(c, dmxSheetKind::scenes(), 0, 2);
    QCOMPARE(linesOf(sheet).size(), 518);
    QCOMPARE(linesOf(sheet).last(), QByteArray("desc;red, green;two lines three four;third"));

    dmxSheetColumns columns;
    // The replaced characters are what comes back; the originals are not restored on reading.
    QCOMPARE(readSheet(sheet, dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    QCOMPARE(columns.size(), size_t(3));
    QCOMPARE(columns[0]->description, QStringLiteral("red, green"));
    QCOMPARE(columns[1]->description, QStringLiteral("two lines three four"));
    QCOMPARE(columns[2]->description, QStringLiteral("third"));
}

// A description that begins with a quote is the one cell written quoted:
// spreadsheets and the reader take it whole, and it reads back as it was.
void tst_dmx_sheet::aDescriptionBeginningWithAQuote()
{
    kv310_controller_class c;
    const QStringList texts{"\"Cytat\" na początku; dalej", "Łuk \"23\"", "\"", "\"a\"", "plain"};
    for (int s = 0; s < texts.size(); ++s)
        c.sceneDescriptions[size_t(s)] = texts.at(s);
    // Only a description that begins with a quote is wrapped in quotes, with its inner quotes
    // doubled; "Łuk \"23\"" goes out plain because its first character is not a quote.
    const QByteArray sheet = written(c, dmxSheetKind::scenes(), 0, 4);
    // The separator inside the quoted first description is still written as a comma; a lone quote
    // becomes four quotes: the opening one, the doubled one and the closing one.
    QCOMPARE(QString::fromUtf8(linesOf(sheet).last()),
             QStringLiteral("desc;\"\"\"Cytat\"\" na początku, dalej\";Łuk \"23\";\"\"\"\";\"\"\"a\"\"\";plain"));

    dmxSheetColumns columns;
    // Reading back undoes the doubling and removes the wrapping quotes, giving the texts exactly,
    // apart from the replaced separator.
    QCOMPARE(readSheet(sheet, dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    QStringList read;
    for (const auto& column : columns)
        read << column->description;
    QCOMPARE(read, (QStringList{"\"Cytat\" na początku, dalej", "Łuk \"23\"", "\"", "\"a\"", "plain"}));
}

void tst_dmx_sheet::reportsAFailedWrite()
{
    kv310_controller_class c;
    // A device opened read-only makes the write fail; Qt's own warning is expected so the test log
    // stays clean.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!dmxSheet::write(readOnly, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 0, 0));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // First 3 after last 2 is refused before anything is written.
    QVERIFY(!dmxSheet::write(buffer, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 3, 2));
    // Mask index 256 lies past the last mask, 255, and is refused as well.
    QVERIFY(!dmxSheet::write(buffer, dmxSheetKind::masks(), c.configImage, c.maskDescriptions.data(), 0, 256));
    // Both refusals left the writable buffer empty, so argument checks happen before any output.
    QVERIFY(buffer.data().isEmpty());
}

void tst_dmx_sheet::reads_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<QByteArray>>("debug");

    // Statuses are stored as int so the data table needs no registered enum type.
    const int ok = dmxSheet::READ_OK;
    const int empty = dmxSheet::READ_EMPTY;
    const int invalid = dmxSheet::READ_INVALID;
    const QByteArray head = "KVO DMX sheet\n";

    // Numbers clamp to 0..10240, times to 0..65535 and levels to 0..255; LastTime -1 reads as
    // 65535. Column "-4" becomes number 0 with rise -5→0, last -1→65535, fall 70000→65535; column
    // 10241 becomes 10240 with rise and last 65535 and fall -5→0.
    QTest::newRow("clamps") << false
                            << head + "scene;-4;10241;7\nRiseTime;-5;70000;3\nLastTime;-1;70000;65534\n"
                                      "FallTime;70000;-5;9\nC1;-1;300;17\n"
                            << ok
                            << QStringList{"0 0/65535/65535", "7 3/65534/9 C1=17", "10240 65535/65535/0 C1=255"}
                            << noDebug;
    // Clamping applies only above 10240, so 10239 stays its own column, and columns are given back
    // ordered by number.
    QTest::newRow("10239 and 10240 kept apart") << false << head + "scene;10240;10239\nRiseTime;2;1\n" << ok
                                                << QStringList{"10239 1/65535/0", "10240 2/65535/0"} << noDebug;
    // Row names are exact: C0 and C513 name no channel, "Cx" is reported as value 0, and the
    // lowercase "c5" and capitalised "Scene" are rows the reader does not use, each with its own
    // debug line.
    QTest::newRow("row names") << false << head + "scene;1\nC0;9\nC513;9\nCx;9\nc5;9\nScene;4\nC512;6\n" << ok
                               << QStringList{"1 0/65535/0 C512=6"}
                               << QList<QByteArray>{"Invalid value: 0", "Invalid value: 513", "Invalid value: 0",
                                                    "\"c5\" : niezinterpretowany!",
                                                    "\"Scene\" : niezinterpretowany!"};
    // On the mask page the debug text has a blank before the colon, and LastTime is still taken as
    // the duration even though mask sheets are written without it.
    QTest::newRow("mask rows") << true << QByteArray("Kvotera DMX sheet\nmask;3\nC600;1\nLastTime;40\n") << ok
                               << QStringList{"3 0/40/0"} << QList<QByteArray>{"Invalid value : 600"};
    // The scene number row means nothing on the mask page, so the columns are numbered 1 and 2 in
    // sheet order.
    QTest::newRow("a scene sheet on the mask page") << true << head + "scene;7;8\nRiseTime;1;2\n" << ok
                                                    << QStringList{"1 1/65535/0", "2 2/65535/0"}
                                                    << QList<QByteArray>{"\"scene\" : niezinterpretowany!"};
    // Empty lines are skipped and CR before LF is dropped; the desc cells follow column position,
    // so number 2 gets 'a' and number 1 gets 'b'.
    QTest::newRow("CR LF and empty lines") << false << head + "\r\nscene;2;1\r\n\r\n\nC3;4;5\r\ndesc;a;b\r\n" << ok
                                           << QStringList{"1 0/65535/0 C3=5 'b'", "2 0/65535/0 C3=4 'a'"}
                                           << noDebug;
    // The last line is read even though no line end follows it.
    QTest::newRow("no line end at the end") << false << head + "scene;5\nC2;8" << ok
                                            << QStringList{"5 0/65535/0 C2=8"} << noDebug;
    // Blanks and tabs around a number and a leading '+' are accepted; "1 2", with a blank inside,
    // is no number, so column 6 keeps fade up 0.
    QTest::newRow("blanks around numbers") << false << head + "scene; 4 ;+6\nRiseTime;\t3;1 2\n" << ok
                                           << QStringList{"4 3/65535/0", "6 0/65535/0"} << noDebug;
    // Rows before the number row apply by position too; the second C1 row reaches only column 1,
    // so column 2 keeps the 1 from the first.
    QTest::newRow("rows in any order, the later wins")
        << false << head + "C1;1;1\ndesc;x;y\nscene;2;1\nC1;9\nRiseTime;4;5\n" << ok
        << QStringList{"1 5/65535/0 C1=1 'y'", "2 4/65535/0 C1=9 'x'"} << noDebug;
    // An inserted column moves no other: it takes the lowest free number from 1.
    QTest::newRow("numbers for unnumbered columns") << false << head + "scene;5;9;;12\nRiseTime;1;2;3;4\n" << ok
                                                    << QStringList{"1 3/65535/0", "5 1/65535/0", "9 2/65535/0",
                                                                   "12 4/65535/0"}
                                                    << noDebug;
    // Without a number row every column is unnumbered and takes 1, 2, 3 in turn.
    QTest::newRow("no number row") << false << head + "RiseTime;1;2;3\n" << ok
                                   << QStringList{"1 1/65535/0", "2 2/65535/0", "3 3/65535/0"} << noDebug;
    // Worked through: 1 and 0 are taken, so the first empty number gets 2 and the third gets 3,
    // each the lowest number still free.
    QTest::newRow("1 taken") << false << head + "scene;;1;;0\nRiseTime;1;2;3;4\n" << ok
                             << QStringList{"0 4/65535/0", "1 2/65535/0", "2 1/65535/0", "3 3/65535/0"} << noDebug;
    // Numbers 0, 1 and 3 are taken, so the two empty cells become 2 and then 4.
    QTest::newRow("two gaps filled") << false << head + "scene;0;;1;;3\nC1;1;2;3;4;5\n" << ok
                                     << QStringList{"0 0/65535/0 C1=1", "1 0/65535/0 C1=3", "2 0/65535/0 C1=2",
                                                    "3 0/65535/0 C1=5", "4 0/65535/0 C1=4"}
                                     << noDebug;
    // A final separator leaves an empty cell that makes no column.
    QTest::newRow("trailing separators add no column")
        << false << head + "scene;1;2;\nRiseTime;3;4;\nC1;5;6;\ndesc;a;b;\n" << ok
        << QStringList{"1 3/65535/0 C1=5 'a'", "2 4/65535/0 C1=6 'b'"} << noDebug;
    // Only used rows create columns: the extra cells of "notes" and of C0 add none.
    QTest::newRow("cells of ignored rows add no column") << false << head + "scene;1\nnotes;x;y;z\nC0;1;2;3\n" << ok
                                                         << QStringList{"1 0/65535/0"}
                                                         << QList<QByteArray>{"\"notes\" : niezinterpretowany!",
                                                                              "Invalid value: 0"};
    // The empty first cell makes no column, so the 'only' cell is the sole column and, unnumbered,
    // gets 1.
    QTest::newRow("a description alone makes a column") << false << head + "desc;;only\n" << ok
                                                        << QStringList{"1 0/65535/0 'only'"} << noDebug;
    // Row names without cells give READ_EMPTY and no columns.
    QTest::newRow("a row name alone") << false << head + "desc\nscene\n" << empty << QStringList{} << noDebug;
    // An unreadable number and empty cells create no column either.
    QTest::newRow("no record") << false << head + "RiseTime;x;;\n" << empty << QStringList{} << noDebug;
    // The first line is taken as the header whatever it says, here the mask header read on the
    // scene page with CR LF.
    QTest::newRow("any first line") << false << QByteArray("Kvotera DMX sheet\r\nscene;2\n") << ok
                                    << QStringList{"2 0/65535/0"} << noDebug;
    // Even a first line that looks like a number row is not read as one.
    QTest::newRow("the first line is never a row") << false << QByteArray("scene;4\nscene;2\n") << ok
                                                   << QStringList{"2 0/65535/0"} << noDebug;
    // These rows pin the status for very short inputs exactly as the reader returns them:
    // READ_INVALID or READ_EMPTY depending on the header text, a byte-order mark and a line end.
    QTest::newRow("bare mask header") << false << QByteArray("Kvotera DMX sheet") << invalid << QStringList{}
                                      << noDebug;
    QTest::newRow("bare mask header, line end") << false << QByteArray("Kvotera DMX sheet\n") << empty
                                                << QStringList{} << noDebug;
    QTest::newRow("bare scene header") << false << QByteArray("KVO DMX sheet") << empty << QStringList{} << noDebug;
    // A UTF-8 byte-order mark before the header is skipped.
    QTest::newRow("a byte-order mark before the header")
        << false << QByteArray("\xEF\xBB\xBFKVO DMX sheet\nscene;2\n") << ok << QStringList{"2 0/65535/0"} << noDebug;
    QTest::newRow("bare mask header after a byte-order mark")
        << false << QByteArray("\xEF\xBB\xBFKvotera DMX sheet") << invalid << QStringList{} << noDebug;
    QTest::newRow("only a byte-order mark") << false << QByteArray("\xEF\xBB\xBF") << invalid << QStringList{}
                                            << noDebug;
    QTest::newRow("the beginning of a mark only") << false << QByteArray("\xEF\xBB") << empty << QStringList{}
                                                  << noDebug;
    // An input of no bytes at all is READ_INVALID.
    QTest::newRow("empty file") << false << QByteArray() << invalid << QStringList{} << noDebug;
}

void tst_dmx_sheet::reads()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, sheet);
    QFETCH(int, status);
    QFETCH(QStringList, columns);
    QFETCH(QList<QByteArray>, debug);
    // Each expected debug line is registered before reading; QTest fails the row if one of them is
    // not printed.
    for (const QByteArray& text : debug)
        QTest::ignoreMessage(QtDebugMsg, text.constData());
    dmxSheetColumns read;
    // The kind follows the row's flag, and the status is compared as int to match the data column.
    QCOMPARE(int(readSheet(sheet, masks ? dmxSheetKind::masks() : dmxSheetKind::scenes(), read)), status);
    QCOMPARE(summaries(read), columns);
}

void tst_dmx_sheet::readsQuotedCells_data()
{
    // readsQuotedCells puts a quoted header with empty cells in front, showing that any first line
    // is accepted.
    QTest::addColumn<QByteArray>("sheet");  // after the first line
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<QByteArray>>("debug");

    // Quotes around a row name or a number are removed, and blanks inside the quotes around a
    // number are allowed.
    QTest::newRow("quoted row names and numbers")
        << QByteArray("\"scene\";\"3\";4\n\"RiseTime\";\" 5 \";6\n")
        << QStringList{"3 5/65535/0", "4 6/65535/0"} << noDebug;
    // Inside quotes a separator is text and a doubled quote is one quote; a quoted empty cell
    // gives no description.
    QTest::newRow("separators and doubled quotes inside")
        << QByteArray("scene;1;2;3;4\ndesc;\"a;b\";\"Łuk \"\"23\"\"\";\"\";\"a\"\"\"\n")
        << QStringList{"1 0/65535/0 'a;b'", "2 0/65535/0 'Łuk \"23\"'", "3 0/65535/0", "4 0/65535/0 'a\"'"}
        << noDebug;
    // A closing quote followed directly by CR LF ends the cell and the row.
    QTest::newRow("closed before CR LF") << QByteArray("scene;1;2\r\ndesc;\"x y\"\r\n\"C1\";\"7\"\r\n")
                                         << QStringList{"1 0/65535/0 C1=7 'x y'", "2 0/65535/0"} << noDebug;
    // A single quote followed by text: the cell is read as it stands, up to
    // the next separator, as descriptions written as they are hold it.
    QTest::newRow("a quote followed by text") << QByteArray("scene;1;2;3;4\ndesc;\"A\" b;C;D;the \"end\"\n")
                                              << QStringList{"1 0/65535/0 '\"A\" b'", "2 0/65535/0 'C'",
                                                             "3 0/65535/0 'D'", "4 0/65535/0 'the \"end\"'"}
                                              << noDebug;
    // A quote followed by text rather than by a separator or line end makes the cell plain, so
    // every quote in it is kept as written.
    QTest::newRow("a quote inside, then a separator further on")
        << QByteArray("scene;1;2\ndesc;\"say \"hi\" now\";x\n")
        << QStringList{"1 0/65535/0 '\"say \"hi\" now\"'", "2 0/65535/0 'x'"} << noDebug;
    // The same holds with a lone CR inside: the cell is plain, and the CR stays in the
    // description.
    QTest::newRow("a quote and a CR inside") << QByteArray("scene;1;2\ndesc;\"a\"\rb\";x\n")
                                             << QStringList{"1 0/65535/0 '\"a\"\rb\"'", "2 0/65535/0 'x'"}
                                             << noDebug;
    // A doubled quote at the start followed by text is kept as it stands.
    QTest::newRow("a doubled quote, then text") << QByteArray("scene;1;2\ndesc;\"\"x;y\n")
                                                << QStringList{"1 0/65535/0 '\"\"x'", "2 0/65535/0 'y'"} << noDebug;
    // Row names and number cells are read the same way.
    QTest::newRow("a row name and numbers as they stand")
        << QByteArray("scene;1;2\n\"RiseTime\" x;5;6\nFallTime;\"4\" ;\"5\"5\n")
        << QStringList{"1 0/65535/0", "2 0/65535/0"}
        << QList<QByteArray>{"\"\\\"RiseTime\\\" x\" : niezinterpretowany!"};
    // The cell after a separator inside a quote that turns out plain is
    // judged on its own: here quoted and empty.
    QTest::newRow("a quoted cell inside a plain one")
        << QByteArray("scene;1;2;3\ndesc;\"a;\"\";b\" x\n")
        << QStringList{"1 0/65535/0 '\"a'", "2 0/65535/0", "3 0/65535/0 'b\" x'"} << noDebug;
    // Here the quote does close right before a separator, so the cell is quoted: "a;\";b" with the
    // doubled quote undone.
    QTest::newRow("the same quotes closing") << QByteArray("scene;1;2\ndesc;\"a;\"\";b\";x\n")
                                             << QStringList{"1 0/65535/0 'a;\";b'", "2 0/65535/0 'x'"} << noDebug;
    // The one cell both readings give alike: spreadsheets take it quoted.
    QTest::newRow("a description wholly in quotes") << QByteArray("scene;1;2\ndesc;\"Front\";x\n")
                                                    << QStringList{"1 0/65535/0 'Front'", "2 0/65535/0 'x'"}
                                                    << noDebug;
    // Not closed on its line: the rest of the line is read as it stands.
    QTest::newRow("not closed") << QByteArray("scene;1;2;3\ndesc;\"a;b\"c;d\n")
                                << QStringList{"1 0/65535/0 '\"a'", "2 0/65535/0 'b\"c'", "3 0/65535/0 'd'"}
                                << noDebug;
    // The unclosed quote leaves "\"4" as an unreadable number for column 1, while 5 still reaches
    // column 2; FallTime's "\"6" is unreadable too.
    QTest::newRow("not closed, CR LF") << QByteArray("scene;1;2\r\nRiseTime;\"4;5\r\nFallTime;\"6\r\n")
                                       << QStringList{"1 0/65535/0", "2 5/65535/0"} << noDebug;
    // A cell holding one quote and nothing else is kept as that quote.
    QTest::newRow("only a quote") << QByteArray("scene;1;2\ndesc;\";x\n")
                                  << QStringList{"1 0/65535/0 '\"'", "2 0/65535/0 'x'"} << noDebug;
    QTest::newRow("not closed at the end of the input") << QByteArray("scene;1;2\ndesc;\"a;b")
                                                        << QStringList{"1 0/65535/0 '\"a'", "2 0/65535/0 'b'"}
                                                        << noDebug;
    // A quoted row name and number closed right at the end of the input are read normally.
    QTest::newRow("closed at the end of the input") << QByteArray("scene;1\n\"RiseTime\";\"4\"")
                                                    << QStringList{"1 4/65535/0"} << noDebug;
    // Only a quote at the start of a cell opens quoting; a quote later on is text, and the
    // separator after it still splits.
    QTest::newRow("a quote later in a cell") << QByteArray("scene;1;2\ndesc;a \"b;c\"\n")
                                             << QStringList{"1 0/65535/0 'a \"b'", "2 0/65535/0 'c\"'"} << noDebug;
    // An unclosed quote in a row name ends with its line: the names become "\"desc" and "\"C2",
    // are reported unused, and their cells reach no column.
    QTest::newRow("a row name not closed") << QByteArray("\"desc;a\nscene;1\n\"C2;5\n")
                                           << QStringList{"1 0/65535/0"}
                                           << QList<QByteArray>{"\"\\\"desc\" : niezinterpretowany!",
                                                                "\"\\\"C2\" : niezinterpretowany!"};
    // A quoted row name alone, and a row name of a quoted empty text, pass without debug output.
    QTest::newRow("a row name alone, quoted") << QByteArray("scene;1\n\"C2\"\n\"\"\nC2;\"3\"\n")
                                              << QStringList{"1 0/65535/0 C2=3"} << noDebug;
    // Quoted empty number cells leave their columns unnumbered; column 1 has nothing else and
    // vanishes, column 2 takes number 1.
    QTest::newRow("quoted empty cells") << QByteArray("scene;\"\";\"\";7\nRiseTime;\"\";1;2\n")
                                        << QStringList{"1 1/65535/0", "7 2/65535/0"} << noDebug;
    // The unclosed quote in the ignored row does not swallow the next line: C1 is still read.
    QTest::newRow("an ignored row") << QByteArray("scene;1\nnotes;\"x;y\nC1;\"5\"\n")
                                    << QStringList{"1 0/65535/0 C1=5"}
                                    << QList<QByteArray>{"\"notes\" : niezinterpretowany!"};
    // A quoted description of 3000 bytes is kept as its first 1024 bytes, and the next cell still
    // reaches column 2.
    QTest::newRow("a long quoted description") << "desc;\"" + QByteArray(3000, 'w') + "\";x\n"
                                               << QStringList{"1 0/65535/0 '" + QString(1024, u'w') + "'",
                                                              "2 0/65535/0 'x'"}
                                               << noDebug;
}

void tst_dmx_sheet::readsQuotedCells()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, columns);
    QFETCH(QList<QByteArray>, debug);
    for (const QByteArray& text : debug)
        QTest::ignoreMessage(QtDebugMsg, text.constData());
    dmxSheetColumns read;
    // Every row must read as READ_OK after the quoted header line.
    QCOMPARE(readSheet("\"KVO DMX sheet\";;\n" + sheet, dmxSheetKind::scenes(), read), dmxSheet::READ_OK);
    QCOMPARE(summaries(read), columns);
}

// Sheets read whole and sheets handed out a few bytes at a time read alike,
// wherever a quoted cell or a line end falls.
void tst_dmx_sheet::chunksDoNotMatter()
{
    QList<QByteArray> sheets;
    // Every file in the sheets test-data directory is loaded; the compile-time KV_TEST_DATA path
    // names the directory.
    for (const QString& name : QDir(QStringLiteral(KV_TEST_DATA "/sheets")).entryList(QDir::Files)) {
        QFile file(QStringLiteral(KV_TEST_DATA "/sheets/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        sheets << file.readAll();
    }
    // Guards against an empty or misplaced data directory silently making the loop trivial.
    QVERIFY(sheets.size() >= 5);
    char piece[64];
    // Checks the trickling device itself first: a request for 64 bytes from a step of 3 returns
    // only 3.
    trickleDevice few("abcdefg", 3);
    QCOMPARE(few.read(piece, sizeof piece), qint64(3));
    // Quotes closed before CR LF, a quote over a line end, and CR as the only line end on the last
    // lines.
    sheets << "x\n\"scene\";1;\"2\"\r\ndesc;\"a;\"\"b\"\"\";\"c\"\r\nRiseTime;\"1;2\r\nFallTime;\"3\"\r;\"4\"\"\"\r";
    // Quoted cells over CR LF and LF, an ignored row with a quoted cell over lines, a cell longer
    // than the description cap, and a last byte that cannot stand alone in UTF-8, which changes
    // the sheet's encoding.
    sheets << "x\nscene;1;2;3\r\ndesc;\"dwie\r\nlinie\";\"a\nb;c\";\"d\n\r\nnotes;\"x\ny\";z\nC1;\"1\r\n\"\"\";\"" + QByteArray(1100, 'w')
        + "\n\";\"\xB3\"";
    for (const QByteArray& sheet : sheets) {
        dmxSheetColumns whole;
        dmxSheetFindings wholeFound;
        // Sheets naming the mask header are read on the mask page, the others on the scene page.
        const dmxSheetKind& kind = sheet.contains("Kvotera") ? dmxSheetKind::masks() : dmxSheetKind::scenes();
        QCOMPARE(readSheet(sheet, kind, whole, &wholeFound), dmxSheet::READ_OK);
        // Steps of 1, 2, 3 and 7 bytes put the cut inside quotes, inside CR LF and inside
        // multi-byte characters.
        for (const int step : {1, 2, 3, 7}) {
            trickleDevice device(sheet, step);
            dmxSheetColumns pieces;
            dmxSheetFindings piecesFound;
            QCOMPARE(dmxSheet::read(device, kind, pieces, &piecesFound), dmxSheet::READ_OK);
            // The reader must have pulled the device until it ran dry: size 10 at step 3 gives 4
            // reads.
            QCOMPARE(device.reads, int((sheet.size() + step - 1) / step));
            // Columns and every finding must match the whole read, including where quotes were
            // read as written and which encoding was chosen.
            QCOMPARE(summaries(pieces), summaries(whole));
            QCOMPARE(piecesFound.unreadCells, wholeFound.unreadCells);
            QCOMPARE(piecesFound.rowsNotUnderstood, wholeFound.rowsNotUnderstood);
            QCOMPARE(piecesFound.firstRowNotUnderstood, wholeFound.firstRowNotUnderstood);
            QCOMPARE(piecesFound.quotesReadAsWritten, wholeFound.quotesReadAsWritten);
            QCOMPARE(piecesFound.quoteRow, wholeFound.quoteRow);
            QCOMPARE(piecesFound.quoteColumn, wholeFound.quoteColumn);
            QCOMPARE(piecesFound.windows1250, wholeFound.windows1250);
        }
    }
}

void tst_dmx_sheet::unreadableCells_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("sheet");  // after the first line
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<QByteArray>>("debug");

    QTest::newRow("every cell reads") << false << QByteArray("scene;1;2\nRiseTime;5; 6 \nC1;-1;300\n") << 0
                                      << QString() << 0 << noDebug;
    // Fractions, clock times and comma decimals are unreadable; the blank cell is not counted. The
    // first one met is RiseTime's second cell.
    QTest::newRow("fractions and clock times")
        << false << QByteArray("scene;1;2;3\nRiseTime;5;1.5;\nLastTime;12:30:00;-1; \nC7;1,5;x;2\n") << 4
        << "RiseTime" << 2 << noDebug;
    // Blanks, tabs and a quoted blank count as empty, not as unreadable.
    QTest::newRow("blank and empty cells are empty")
        << false << QByteArray("scene;1;2\nRiseTime; ;\t;\nFallTime;\"\";\" \"\n") << 0 << QString() << 0
        << noDebug;
    // Columns are counted from 1 and the row name is reported without its quotes.
    QTest::newRow("quoted") << false << QByteArray("scene;1;2\n\"C3\";\"1.5\";\"7\"\n") << 1 << "C3" << 1
                            << noDebug;
    // The number row's cells count too, so "x" is reported at scene, column 1.
    QTest::newRow("a number") << false << QByteArray("scene;x;2\nRiseTime;1;1\n") << 1 << "scene" << 1
                              << noDebug;
    // Seventy digits are reported as unreadable rather than clamped to 65535.
    QTest::newRow("too long to keep") << false << "scene;1\nFallTime;" + QByteArray(70, '1') + "\n" << 1
                                      << "FallTime" << 1 << noDebug;
    // The unclosed quote leaves "\"1" and "x" as two unreadable cells.
    QTest::newRow("not closed") << false << QByteArray("scene;1;2\nRiseTime;\"1;x\n") << 2 << "RiseTime" << 1
                                << noDebug;
    // Description cells are text, and cells of rows that are not used are not judged.
    QTest::newRow("texts and ignored rows") << false << QByteArray("scene;1\ndesc;1.5\nnotes;1.5\nC0;1.5\n") << 0
                                            << QString() << 0
                                            << QList<QByteArray>{"\"notes\" : niezinterpretowany!",
                                                                 "Invalid value: 0"};
    // 255 readable cells fill mask columns 1 to 255, so the next cell is column 256, the last mask
    // column.
    QByteArray many = "RiseTime";
    for (int i = 0; i < 255; ++i)
        many += ";1";
    // Column 256 is counted; the "?" in column 257 lies beyond the masks and is not.
    QTest::newRow("the last mask column") << true << many + ";?;?\n" << 1 << "RiseTime" << 256 << noDebug;
    // Only column 257 is unreadable here, and it is ignored, so nothing is reported.
    QTest::newRow("beyond the mask columns") << true << many + ";1;?\n" << 0 << QString() << 0 << noDebug;
}

void tst_dmx_sheet::unreadableCells()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, sheet);
    QFETCH(int, count);
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(QList<QByteArray>, debug);
    for (const QByteArray& text : debug)
        QTest::ignoreMessage(QtDebugMsg, text.constData());
    dmxSheetColumns columns;
    dmxSheetFindings found;
    // Any first line serves as header, so "x" stands in front of each row's text.
    QCOMPARE(readSheet("x\n" + sheet, masks ? dmxSheetKind::masks() : dmxSheetKind::scenes(), columns, &found),
             dmxSheet::READ_OK);
    QCOMPARE(found.unreadCells, count);
    QCOMPARE(found.unreadRow, row);
    QCOMPARE(found.unreadColumn, column);
}

void tst_dmx_sheet::invalidSheetsLeaveTheColumns()
{
    dmxSheetColumns columns;
    QCOMPARE(readSheet("x\nscene;3\n", dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    // A READ_INVALID read leaves the columns of the earlier read in place.
    QCOMPARE(readSheet("", dmxSheetKind::scenes(), columns), dmxSheet::READ_INVALID);
    QCOMPARE(summaries(columns), QStringList{"3 0/65535/0"});
    // A READ_EMPTY read clears them.
    QCOMPARE(readSheet("x\n", dmxSheetKind::scenes(), columns), dmxSheet::READ_EMPTY);
    QVERIFY(columns.empty());
}

// A hostile line cannot make more columns than there are records.
void tst_dmx_sheet::masksReadAtMost256Columns()
{
    // 300 RiseTime cells feed the mask page, whose columns stop at 256.
    QByteArray sheet = "Kvotera DMX sheet\nRiseTime";
    for (int i = 0; i < 300; ++i)
        sheet += ";" + QByteArray::number(i);
    // The desc row's only text lies past column 100000, beyond every mask column.
    sheet += "\ndesc" + QByteArray(100000, ';') + "x\n";
    dmxSheetColumns columns;
    QCOMPARE(readSheet(sheet, dmxSheetKind::masks(), columns), dmxSheet::READ_OK);
    // Exactly 256 columns come back, numbered 1 to 256.
    QCOMPARE(columns.size(), size_t(256));
    QCOMPARE(columns.front()->number, uint16_t(1));
    QCOMPARE(columns.back()->number, uint16_t(256));
    // Column 256 holds the 256th cell, whose value is 255.
    QCOMPARE(columns.back()->fadeUp, uint16_t(255));
    QVERIFY(columns.back()->description.isEmpty());
}

// Lines far longer than any buffer: a channel row of 600 records and a
// description row of more than 5000 bytes keep every cell in its column.
void tst_dmx_sheet::longLinesAreReadWhole()
{
    QByteArray numbers = "scene", channel = "C2", desc = "desc";
    for (int r = 0; r < 600; ++r) {
        numbers += ";" + QByteArray::number(r + 1);
        channel += ";" + QByteArray::number(r % 256);
        // Column 301 gets one 400-byte description; the rest stay short.
        desc += ";" + (r == 300 ? QByteArray(400, 'w') : "description " + QByteArray::number(r));
    }
    // Confirms the desc line really exceeds 5000 bytes.
    QVERIFY(desc.size() > 5000);
    dmxSheetColumns columns;
    QCOMPARE(readSheet("KVO DMX sheet\n" + numbers + "\n" + channel + "\n" + desc + "\nRiseTime;7\n",
                       dmxSheetKind::scenes(), columns),
             dmxSheet::READ_OK);
    QCOMPARE(columns.size(), size_t(600));
    for (int r = 0; r < 600; ++r) {
        QCOMPARE(columns[size_t(r)]->number, uint16_t(r + 1));
        // channels[1] is row C2; r % 256 keeps each level within a byte.
        QCOMPARE(columns[size_t(r)]->channels[1], uint8_t(r % 256));
        QCOMPARE(columns[size_t(r)]->description,
                 r == 300 ? QString(400, QLatin1Char('w')) : QStringLiteral("description %1").arg(r));
    }
    // A row after the long lines still reaches column 1.
    QCOMPARE(columns[0]->fadeUp, uint16_t(7));
}

void tst_dmx_sheet::storing_data()
{
    QTest::addColumn<QByteArray>("numbers");  // number row of the sheet
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("shift");
    // stored holds the 0-based scene index each column lands on; from, to and outside are sheet
    // numbers from 1.
    QTest::addColumn<QList<int>>("stored");   // scene index of each column, -1 not stored
    QTest::addColumn<int>("outside");         // number of the column that stopped the store, -1 none

    const QList<int> none{-1, -1, -1};
    // Numbers 3..5 unshifted land on indexes 2..4.
    QTest::newRow("as exported") << QByteArray("scene;3;4;5") << 3 << 5 << 0 << QList<int>{2, 3, 4} << -1;
    // A shift of 10 moves numbers 3..5 to 13..15, indexes 12..14.
    QTest::newRow("relocated") << QByteArray("scene;3;4;5") << 3 << 5 << 10 << QList<int>{12, 13, 14} << -1;
    // Only number 4 lies in 4..4; shifted by -1 it becomes 3, index 2.
    QTest::newRow("part of the range") << QByteArray("scene;3;4;5") << 4 << 4 << -1 << QList<int>{-1, 2, -1} << -1;
    // A range whose start lies above its end stores nothing and reports nothing.
    QTest::newRow("from above to") << QByteArray("scene;3;4;5") << 5 << 4 << 0 << none << -1;
    // Columns 0 and 10240 leave no relocation that keeps both in the table:
    // rather than lose one, nothing is stored.
    QTest::newRow("0 and 10240") << QByteArray("scene;0;5;10240") << 0 << 10240 << 1 << none << 10240;
    // Unshifted, number 0 lies outside the table, and the whole store is refused with 0 reported.
    QTest::newRow("0 and 10240 unshifted") << QByteArray("scene;0;5;10240") << 0 << 10240 << 0 << none << 0;
    // With the range ending at 10239, column 10240 is left out, and 0+1 and 5+1 fit as indexes 0
    // and 5.
    QTest::newRow("0 and 10240, a range that fits") << QByteArray("scene;0;5;10240") << 0 << 10239 << 1
                                                    << QList<int>{0, 5, -1} << -1;
    // 5 + 10236 = 10241 is past the last scene, so number 5 is reported and nothing is stored.
    QTest::newRow("relocated beyond the table") << QByteArray("scene;3;4;5") << 3 << 5 << 10236 << none << 5;
}

void tst_dmx_sheet::storing()
{
    QFETCH(QByteArray, numbers);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, shift);
    QFETCH(QList<int>, stored);
    QFETCH(int, outside);

    dmxSheetColumns columns;
    QCOMPARE(readSheet("KVO DMX sheet\n" + numbers + "\nRiseTime;11;12;13\nLastTime;-1;0;5\nFallTime;1;2;3\n"
                                                     "C1;21;22;23\nC512;31;32;33\ndesc;one;two;three\n",
                       dmxSheetKind::scenes(), columns),
             dmxSheet::READ_OK);
    kv310_controller_class c;
    // Every scene starts with distinctive times, its own index in reserved and all levels 0x55, so
    // any record the store touches can be told from the rest.
    for (int s = 0; s < img::SCENES; ++s) {
        fadeTimes{100, 100, 100, uint16_t(s)}.write(c.configImage + img::sceneTimesOf(s));
        std::memset(c.configImage + img::sceneChannelsOf(s), 0x55, 512);
    }
    const QByteArray untouched = QByteArray(512, '\x55');

    // The range and shift are in sheet numbers; the result gives counts rather than a flag.
    const dmxSheet::storeResult result = dmxSheet::store(columns, dmxSheetKind::scenes(), c.configImage,
                                                         c.sceneDescriptions.data(), from, to, shift);
    const int count = result.stored;
    QCOMPARE(count, int(stored.size() - stored.count(-1)));
    QCOMPARE(result.outside, outside);
    // None of these columns has all three times 0, so no times are repaired.
    QCOMPARE(result.timesRepaired, 0);
    const QStringList names{"one", "two", "three"};
    for (int k = 0; k < stored.size(); ++k) {
        const int s = stored.at(k);
        if (s < 0)
            continue;
        const fadeTimes t = fadeTimes::read(c.configImage + img::sceneTimesOf(s));
        QCOMPARE(t.fadeUp, uint16_t(11 + k));
        // Column 1's LastTime -1 is stored as 0xFFFF, column 2's 0 as 0 and column 3's 5 as 5.
        QCOMPARE(t.duration, k == 0 ? uint16_t(0xFFFF) : k == 1 ? uint16_t(0) : uint16_t(5));
        QCOMPARE(t.fadeDown, uint16_t(1 + k));
        // reserved still holds the scene's own index, so the store writes only the three times.
        QCOMPARE(t.reserved, uint16_t(s));
        const uint8_t* levels = c.configImage + img::sceneChannelsOf(s);
        QCOMPARE(int(levels[0]), 21 + k);
        // Channel 2 is absent from the sheet and is stored as 0, not left at 0x55: all 512 levels
        // of a stored scene are written.
        QCOMPARE(int(levels[1]), 0);
        QCOMPARE(int(levels[511]), 31 + k);
        QCOMPARE(c.sceneDescriptions[size_t(s)], names.at(k));
    }
    // Exactly as many channel blocks changed as scenes were stored, so no other scene was touched.
    int changed = 0;
    for (int s = 0; s < img::SCENES; ++s)
        changed += QByteArray(reinterpret_cast<const char*>(c.configImage + img::sceneChannelsOf(s)), 512) != untouched;
    QCOMPARE(changed, count);
}

// The last five scenes, full of levels, times and descriptions (one with a
// separator), go out and come back into another show unchanged.
void tst_dmx_sheet::theLastScenesRoundTrip()
{
    kv310_controller_class out;
    // A fixed linear congruential sequence fills the levels, repeatable on every run; bits 16..23
    // of each step become one level.
    uint32_t seed = 12345;
    for (int s = 10235; s < img::SCENES; ++s) {
        for (int ch = 0; ch < 512; ++ch) {
            seed = seed * 1103515245u + 12345u;
            out.configImage[img::sceneChannelsOf(s) + uint32_t(ch)] = uint8_t(seed >> 16);
        }
        // Times differ per scene, and the last one's duration is 0xFFFF so the -1 form is crossed
        // too; reserved 0x1111 must not travel.
        fadeTimes{uint16_t(s), uint16_t(s == 10239 ? 0xFFFF : 65534 - s), uint16_t(65535 - s), 0x1111}.write(
            out.configImage + img::sceneTimesOf(s));
        out.sceneDescriptions[size_t(s)] = QStringLiteral("Scene %1 ł").arg(s + 1);
    }
    // One description holds a separator, which comes back as a comma.
    out.sceneDescriptions[10236] = QStringLiteral("front; back");
    // Indexes 10235..10239 go out numbered 10236..10240.
    const QByteArray sheet = written(out, dmxSheetKind::scenes(), 10235, 10239);
    QCOMPARE(linesOf(sheet).size(), 518);

    dmxSheetColumns columns;
    QCOMPARE(readSheet(sheet, dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    QCOMPARE(columns.front()->number, uint16_t(10236));
    QCOMPARE(columns.back()->number, uint16_t(10240));
    kv310_controller_class in;
    // The target's reserved fields are set to 0x2222 to show that the store keeps them.
    for (int s = 10230; s < img::SCENES; ++s)
        fadeTimes{0, 0, 0, 0x2222}.write(in.configImage + img::sceneTimesOf(s));
    // Sheet numbers 10236..10240 unshifted store all five columns.
    QCOMPARE(dmxSheet::store(columns, dmxSheetKind::scenes(), in.configImage, in.sceneDescriptions.data(), 10236,
                             10240, 0)
                 .stored,
             5);

    // The sent description is changed to what the sheet carries, so the loop compares like with
    // like.
    out.sceneDescriptions[10236] = QStringLiteral("front, back");
    for (int s = 10235; s < img::SCENES; ++s) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(in.configImage + img::sceneChannelsOf(s)), 512),
                 QByteArray(reinterpret_cast<const char*>(out.configImage + img::sceneChannelsOf(s)), 512));
        const fadeTimes was = fadeTimes::read(out.configImage + img::sceneTimesOf(s));
        const fadeTimes got = fadeTimes::read(in.configImage + img::sceneTimesOf(s));
        QCOMPARE(got.fadeUp, was.fadeUp);
        QCOMPARE(got.duration, was.duration);
        QCOMPARE(got.fadeDown, was.fadeDown);
        QCOMPARE(got.reserved, uint16_t(0x2222));
        QCOMPARE(in.sceneDescriptions[size_t(s)], out.sceneDescriptions[size_t(s)]);
    }
    // Scene index 10234, just below the range, stays as the target had it.
    QCOMPARE(fadeTimes::read(in.configImage + img::sceneTimesOf(10234)).fadeUp, uint16_t(0));
}

void tst_dmx_sheet::allTimesZero_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QList<int>>("durations");  // stored, by column
    QTest::addColumn<int>("repaired");
    // Scenes never keep all three times 0, whichever scene the page shows.
    QTest::newRow("scenes") << false << QList<int>{10, 0, 0, 0xFFFF} << 1;
    // A mask's rule acts only when the user sets its duration.
    QTest::newRow("masks") << true << QList<int>{0, 0, 0, 0xFFFF} << 0;
}

void tst_dmx_sheet::allTimesZero()
{
    QFETCH(bool, masks);
    QFETCH(QList<int>, durations);
    QFETCH(int, repaired);
    const dmxSheetKind& kind = masks ? dmxSheetKind::masks() : dmxSheetKind::scenes();
    dmxSheetColumns columns;
    // Column 1 has all times 0; column 2 has only fade down 3, column 3 only fade up 4, and column
    // 4 duration -1, stored as 0xFFFF.
    QCOMPARE(readSheet("x\nRiseTime;0;0;4;0\nLastTime;0;0;0;-1\nFallTime;0;3;0;0\n", kind, columns),
             dmxSheet::READ_OK);
    kv310_controller_class c;
    QString* texts = masks ? c.maskDescriptions.data() : c.sceneDescriptions.data();
    // Sheet numbers 1..4 unshifted store indexes 0..3.
    const dmxSheet::storeResult result = dmxSheet::store(columns, kind, c.configImage, texts, 1, 4, 0);
    QCOMPARE(result.stored, 4);
    QCOMPARE(result.timesRepaired, repaired);
    for (int k = 0; k < 4; ++k) {
        // On the scene page column 1's duration is set to 10 and counted as one repair; on the
        // mask page it stays 0 and nothing is counted.
        const fadeTimes t = fadeTimes::read(c.configImage + (masks ? img::maskTimesOf(k) : img::sceneTimesOf(k)));
        QCOMPARE(int(t.duration), durations.at(k));
        QCOMPARE(int(t.fadeUp), k == 2 ? 4 : 0);
        QCOMPARE(int(t.fadeDown), k == 1 ? 3 : 0);
    }
}

// A sheet as the program wrote it before descriptions were quoted, and as
// other installations write it: every description as it is, quotes
// anywhere in it (none wholly in quotes). 300 scenes come back with each
// description on its own scene.
void tst_dmx_sheet::descriptionsWrittenAsTheyAre()
{
    kv310_controller_class c;
    const QStringList withQuotes{"\"A\" b", "the \"end\"", "\"Cytat\" na początku", "say \"hi\" now", "\" lone",
                                 "\"\"x", "\"5\" minut", "12\" spot"};
    QStringList texts;
    for (int s = 0; s < 300; ++s) {
        // One quoted text per block of ten scenes, cycling through the eight.
        const QString quoted = withQuotes.at((s / 10) % withQuotes.size());
        // Scenes with index ending in 3 get the quoted text first, those ending in 6 get it last,
        // and the rest stay plain.
        texts << (s % 10 == 3   ? QStringLiteral("%1 %2").arg(quoted).arg(s + 1)
                  : s % 10 == 6 ? QStringLiteral("%1 %2").arg(s + 1).arg(quoted)
                                : QStringLiteral("Scene %1").arg(s + 1));
        // Channel 8 holds the scene's index truncated to a byte, tying each column to its scene.
        c.configImage[img::sceneChannelsOf(s) + 7] = uint8_t(s);
    }
    // The writer's own desc row is replaced by raw descriptions that are neither quoted nor
    // escaped.
    QList<QByteArray> lines = linesOf(written(c, dmxSheetKind::scenes(), 0, 299));
    QByteArray desc = "desc";
    for (const QString& text : texts)
        desc += ';' + text.toLocal8Bit();
    lines.last() = desc;
    const QByteArray sheet = lines.join('\n') + '\n';

    dmxSheetColumns columns;
    dmxSheetFindings found;
    QCOMPARE(readSheet(sheet, dmxSheetKind::scenes(), columns, &found), dmxSheet::READ_OK);
    QCOMPARE(columns.size(), size_t(300));
    QStringList read;
    for (const auto& column : columns) {
        // The level must match the column's number - 1, modulo 256, proving the description sits
        // on the right scene.
        QCOMPARE(int(column->channels[7]), (column->number - 1) % 256);
        read << column->description;
    }
    QCOMPARE(read, texts);
    // Raw quotes produce no unreadable cell and no unused row.
    QCOMPARE(found.unreadCells, 0);
    QCOMPARE(found.rowsNotUnderstood, 0);
}

void tst_dmx_sheet::rowsNotUnderstood_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("sheet");  // after the first line
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");

    // A quoted row name, empty lines with or without CR, and a row name of a quoted empty text all
    // count as understood.
    QTest::newRow("every row understood") << false << QByteArray("\"scene\";1\r\n\r\nRiseTime;2\nC512;3\n\n\"\"\n") << 0
                                          << QString();
    // A trailing blank, a leading blank and any change in letter case make a row name unknown:
    // five rows, the first of them "Risetime".
    QTest::newRow("names are exact")
        << false << QByteArray("scene;1;2\nRisetime;11;12\nRiseTime ;13;14\n C1;5;6\nc2;7;8\nDesc;x;y\n") << 5
        << "Risetime";
    // C513, C0 and Cx are counted, Cx even though it has no cells.
    QTest::newRow("channel rows naming no channel") << false << QByteArray("scene;1\nC1;5\nC513;1\nC0;1\nCx\n") << 3
                                                    << "C513";
    // The quoted cell runs past the cap over lines, so its quote is read as written and the next
    // line is a row whose name, its first 40 characters, is reported.
    QTest::newRow("the rest of a quoted cell too long over lines")
        << false << "scene;1;2\ndesc;\"two\n" + QByteArray(1100, 'w') + "\";x\n" << 1 << QString(40, u'w');
    // The second row's name is empty; it counts too, but the first name reported stays "notes".
    QTest::newRow("a row name alone, another empty") << false << QByteArray("notes\n;5\n") << 2 << "notes";
    // The scene number row means nothing on the mask page.
    QTest::newRow("a scene sheet on the mask page") << true << QByteArray("scene;7\nLastTime;4\n") << 1 << "scene";
    // Names are cut at 40 characters, not bytes: 50 two-byte letters give 40 letters.
    QTest::newRow("a long name, cut to 40 characters")
        << false << QString(50, u'ł').toUtf8() + ";1\n" << 1 << QString(40, u'ł');
    const QString smile = QStringLiteral("\U0001F600");
    // 45 characters outside the 16-bit range, each a surrogate pair, are cut to 40 whole
    // characters, so no pair is split.
    QTest::newRow("characters beyond 16 bits") << false << smile.repeated(45).toUtf8() + ";1\n" << 1
                                               << smile.repeated(40);
}

// Rows the page has no use for are counted, the first one named, beside
// the debug output; the values they hold reach no record.
void tst_dmx_sheet::rowsNotUnderstood()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, sheet);
    QFETCH(int, count);
    QFETCH(QString, first);
    dmxSheetColumns columns;
    dmxSheetFindings found;
    // The read status is not checked: only the two findings are.
    readSheet("KVO DMX sheet\n" + sheet, masks ? dmxSheetKind::masks() : dmxSheetKind::scenes(), columns, &found);
    QCOMPARE(found.rowsNotUnderstood, count);
    QCOMPARE(found.firstRowNotUnderstood, first);
}

void tst_dmx_sheet::oneColumnPerRecord_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<QByteArray>("numbers");  // number row of the sheet
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QList<int>>("records");  // by column: the record it is found in, -1 none

    // The two columns numbered 7 reach index 6; the right one wins and the left one is counted as
    // replaced.
    QTest::newRow("two columns, one scene") << false << QByteArray("scene;7;7;8") << 7 << 8 << 0 << 1
                                            << QList<int>{-1, 6, 7};
    // Three columns on one scene: the rightmost stores, the other two are replaced.
    QTest::newRow("three on one") << false << QByteArray("scene;5;5;5") << 5 << 5 << 0 << 2 << QList<int>{-1, -1, 4};
    // 10241 clamps to 10240 on reading, so columns 2 and 3 both reach index 10239; column 3 wins.
    QTest::newRow("clamped onto the last scene") << false << QByteArray("scene;10239;10240;10241") << 10239 << 10240
                                                 << 0 << 1 << QList<int>{10238, -1, 10239};
    // Shift 5 moves 7 to 12 (index 11) and 8 to 13 (index 12); one 7 is still replaced.
    QTest::newRow("relocated") << false << QByteArray("scene;7;7;8") << 7 << 8 << 5 << 1 << QList<int>{-1, 11, 12};
    // Columns outside 8..8 are neither stored nor counted as replaced.
    QTest::newRow("outside the range") << false << QByteArray("scene;7;7;8") << 8 << 8 << 0 << 0
                                       << QList<int>{-1, -1, 7};
    QTest::newRow("masks") << true << QByteArray("mask;7;7;8") << 7 << 8 << 0 << 1 << QList<int>{-1, 6, 7};
}

// Columns that reach one record write it once, with the one furthest right
// in the sheet; the records are counted once and the others reported.
void tst_dmx_sheet::oneColumnPerRecord()
{
    QFETCH(bool, masks);
    QFETCH(QByteArray, numbers);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, shift);
    QFETCH(int, replaced);
    QFETCH(QList<int>, records);
    const dmxSheetKind& kind = masks ? dmxSheetKind::masks() : dmxSheetKind::scenes();
    dmxSheetColumns columns;
    QCOMPARE(readSheet("x\n" + numbers + "\nRiseTime;11;12;13\nC1;21;22;23\ndesc;a;b;c\n", kind, columns),
             dmxSheet::READ_OK);
    kv310_controller_class c;
    QString* texts = masks ? c.maskDescriptions.data() : c.sceneDescriptions.data();
    const dmxSheet::storeResult result = dmxSheet::store(columns, kind, c.configImage, texts, from, to, shift);
    // replaced counts columns that lost to a later one for the same record.
    QCOMPARE(result.replaced, replaced);
    QCOMPARE(result.stored, int(records.size() - records.count(-1)));
    for (int k = 0; k < records.size(); ++k) {
        const int r = records.at(k);
        if (r < 0)
            continue;
        // Column k's description is the letter 'a' + k, its channel 1 level 21 + k and its fade up
        // 11 + k.
        QCOMPARE(texts[r], QString(QChar(u'a' + k)));
        QCOMPARE(int(c.configImage[(masks ? img::maskChannelsOf(r) : img::sceneChannelsOf(r))]), 21 + k);
        QCOMPARE(int(fadeTimes::read(c.configImage + (masks ? img::maskTimesOf(r) : img::sceneTimesOf(r))).fadeUp),
                 11 + k);
    }
}

void tst_dmx_sheet::longDescriptions_data()
{
    QTest::addColumn<QByteArray>("rows");  // after the number row of scenes 1 and 2
    QTest::addColumn<int>("to");           // scenes 1..to stored
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("length");       // of scene 1's description, in bytes

    const QByteArray w1024(1024, 'w');
    // Exactly 1024 bytes are kept whole.
    QTest::newRow("1024 bytes") << "desc;" + w1024 + ";x\n" << 2 << 0 << 1024;
    QTest::newRow("1024 bytes, CR LF") << "desc;" + w1024 + "\r\nC1;1;2\r\n" << 2 << 0 << 1024;
    QTest::newRow("1024 bytes at the end of the input") << "desc;" + w1024 + "\r" << 2 << 0 << 1024;
    // One byte more is cut back to 1024 and counted.
    QTest::newRow("1025 bytes") << "desc;" + w1024 + "w;x\n" << 2 << 1 << 1024;
    QTest::newRow("1025 bytes, CR LF") << "desc;" + w1024 + "w\r\n" << 2 << 1 << 1024;
    // The quoted text, one undoubled quote plus 1023 letters, is 1024 bytes and is not cut.
    QTest::newRow("quoted, 1024 bytes within") << "desc;\"\"\"" + w1024.chopped(1) + "\";x\n" << 2 << 0 << 1024;
    // 1023 letters plus a two-byte letter make 1025 bytes; the cut lands on the character boundary
    // at 1023.
    QTest::newRow("cut within a character") << "desc;" + w1024.chopped(1) + "ł;x\n" << 2 << 1 << 1023;
    // Windows-1250 has no character of several bytes: 1024 bytes are 1024
    // characters, the last "Ĺ" of two bytes in UTF-8.
    QTest::newRow("cut after a byte that leads in UTF-8") << "desc;" + w1024.chopped(1) + "\xC5w;x\n" << 2 << 1 << 1025;
    // Both long descriptions are counted.
    QTest::newRow("both cut") << "desc;" + w1024 + "w;" + w1024 + "w\n" << 2 << 2 << 1024;
    // The long description belongs to scene 2, which is outside 1..1, so nothing cut is stored.
    QTest::newRow("a cut one not stored") << "desc;x;" + w1024 + "w\n" << 1 << 0 << 1;
    // The later desc row gives scene 1 "short", 5 bytes, and the cut no longer counts.
    QTest::newRow("a later row replaces it") << "desc;" + w1024 + "w;x\ndesc;short\n" << 2 << 0 << 5;
}

// Descriptions beyond the cap are cut on a character boundary, and the
// import counts those it stored.
void tst_dmx_sheet::longDescriptions()
{
    QFETCH(QByteArray, rows);
    QFETCH(int, to);
    QFETCH(int, cut);
    QFETCH(int, length);
    dmxSheetColumns columns;
    QCOMPARE(readSheet("x\nscene;1;2\n" + rows, dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    kv310_controller_class c;
    // descriptionsCut counts only cut descriptions that were actually stored.
    const dmxSheet::storeResult result =
        dmxSheet::store(columns, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 1, to, 0);
    QCOMPARE(result.descriptionsCut, cut);
    // The length is checked in UTF-8 bytes, the measure of the cap.
    QCOMPARE(c.sceneDescriptions[0].toUtf8().size(), qsizetype(length));
}

void tst_dmx_sheet::writerTellsWhatItsReaderCuts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("cut");

    const QString w1024(1024, QLatin1Char('w'));
    // 1024 one-byte letters fit the cap exactly.
    QTest::newRow("1024 bytes") << w1024 << 0;
    QTest::newRow("1025 bytes") << w1024 + QLatin1Char('w') << 1;
    // 512 two-byte letters make 1024 bytes and fit.
    QTest::newRow("1024 bytes in 512 letters of two") << QString(512, QChar(0x142)) << 0;
    // 1023 letters plus one two-byte letter make 1025 bytes.
    QTest::newRow("1025 bytes, the last letter of two") << w1024.chopped(1) + QChar(0x142) << 1;
    // Written quoted, its quotes doubled: the reader keeps the text inside.
    QTest::newRow("beginning with a quote, 1024 bytes") << QLatin1Char('"') + w1024.chopped(2) + QLatin1Char('"') << 0;
    // Quote, 1023 letters and quote make 1025 characters inside the quoting, one over the cap.
    QTest::newRow("beginning with a quote, 1025 bytes") << QLatin1Char('"') + w1024.chopped(1) + QLatin1Char('"')
                                                         << 1;
    // A line break is written as one blank.
    QTest::newRow("1025 characters with a CR LF") << w1024.chopped(1) + QStringLiteral("\r\n") << 0;
}

// The writer counts the descriptions its reader will cut, exactly as the
// reader cuts them.
void tst_dmx_sheet::writerTellsWhatItsReaderCuts()
{
    QFETCH(QString, description);
    QFETCH(int, cut);

    kv310_controller_class c;
    c.sceneDescriptions[1] = description;
    c.sceneDescriptions[2] = QStringLiteral("short");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    dmxSheet::writeReport report;
    // Scene indexes 0..2 are written with a report and no byte bound.
    QVERIFY(dmxSheet::write(buffer, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 0, 2, &report));
    QCOMPARE(report.descriptionsCut, cut);
    // Without a byte bound the sheet is never too big.
    QVERIFY(!report.tooBig);

    dmxSheetColumns columns;
    QCOMPARE(readSheet(buffer.data(), dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    kv310_controller_class back;
    // Sheet numbers 1..3 store all three columns, and the store counts the same cuts the writer
    // foretold.
    QCOMPARE(dmxSheet::store(columns, dmxSheetKind::scenes(), back.configImage, back.sceneDescriptions.data(), 1, 3, 0)
                 .descriptionsCut,
             cut);
}

void tst_dmx_sheet::writerTellsWhatItChanged_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("unencodable");

    // A plain description is written unchanged and not counted.
    QTest::newRow("plain") << "Front wash" << "Front wash" << 0 << 0;
    QTest::newRow("a separator") << "Red; blue" << "Red, blue" << 1 << 0;
    QTest::newRow("LF") << "a\nb" << "a b" << 1 << 0;
    QTest::newRow("CR LF, one blank") << "a\r\nb" << "a b" << 1 << 0;
    QTest::newRow("a lone CR") << "a\rb" << "a b" << 1 << 0;
    // A zero character is written as a blank and counted as changed.
    QTest::newRow("a zero character") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") << "a b" << 1 << 0;
    QTest::newRow("quoted, with a separator") << "\"x\"; y" << "\"x\", y" << 1 << 0;
    // Letters outside the 16-bit range and U+2028 are written unchanged and not counted.
    QTest::newRow("letters of every plane") << QStringLiteral("Żółw \U0001D11E\u2028") << QStringLiteral("Żółw \U0001D11E\u2028")
                                          << 0 << 0;
    // Half of a surrogate pair is no character any encoding writes: UTF-8
    // writes the replacement character.
    QTest::newRow("half a surrogate pair") << QStringLiteral("cut ") + QChar(0xD834) << QStringLiteral("cut \uFFFD")
                                           << 0 << 1;
}

// The writer counts each description it cannot write as the show holds it,
// and what it writes instead is what comes back.
void tst_dmx_sheet::writerTellsWhatItChanged()
{
    QFETCH(QString, description);
    QFETCH(QString, readBack);
    QFETCH(int, changed);
    QFETCH(int, unencodable);

    kv310_controller_class c;
    c.sceneDescriptions[0] = QStringLiteral("before");
    c.sceneDescriptions[1] = description;
    c.sceneDescriptions[2] = QStringLiteral("after");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    dmxSheet::writeReport report;
    // Indexes 0..2 put the case between two plain descriptions so a spill into a neighbour would
    // show.
    QVERIFY(dmxSheet::write(buffer, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 0, 2, &report));
    QCOMPARE(report.descriptionsChanged, changed);
    // A lone surrogate counts as unencodable, not as changed.
    QCOMPARE(report.descriptionsUnencodable, unencodable);
    QCOMPARE(report.descriptionsCut, 0);

    dmxSheetColumns columns;
    QCOMPARE(readSheet(buffer.data(), dmxSheetKind::scenes(), columns), dmxSheet::READ_OK);
    QCOMPARE(columns.size(), size_t(3));
    QCOMPARE(columns[0]->description, QStringLiteral("before"));
    QCOMPARE(columns[1]->description, readBack);
    QCOMPARE(columns[2]->description, QStringLiteral("after"));
    // The blank written for a zero character carries no zero flag back.
    QVERIFY(!columns[1]->descriptionZero);
}

void tst_dmx_sheet::writerKeepsWithinAByteBound_data()
{
    // The bound passed is the whole sheet's size minus beyond.
    QTest::addColumn<int>("beyond");  // bytes the sheet holds beyond the bound
    QTest::newRow("at the bound") << 0;
    QTest::newRow("one byte beyond") << 1;
    QTest::newRow("far beyond") << 300000;
}

// A sheet beyond the bound given is not written whole, and the writer says
// so; one of the bound's size is written as without a bound.
void tst_dmx_sheet::writerKeepsWithinAByteBound()
{
    QFETCH(int, beyond);

    kv310_controller_class c;
    // 40 descriptions of 20000 letters make a sheet of several hundred kilobytes.
    for (int s = 0; s < 40; ++s)
        c.sceneDescriptions[size_t(s)] = QString(20000, QLatin1Char('a' + s % 26));
    // The unbounded write gives the size and bytes against which the bound is set.
    const QByteArray whole = written(c, dmxSheetKind::scenes(), 0, 39);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    dmxSheet::writeReport report;
    const bool ok = dmxSheet::write(buffer, dmxSheetKind::scenes(), c.configImage, c.sceneDescriptions.data(), 0, 39,
                                    &report, whole.size() - beyond);
    // Only the exact size succeeds; one byte less already fails.
    QCOMPARE(ok, beyond == 0);
    QCOMPARE(report.tooBig, beyond > 0);
    // At the bound the output must match the unbounded sheet byte for byte; beyond it, whatever
    // was written stays within the bound.
    if (beyond == 0)
        QCOMPARE(buffer.data(), whole);
    else
        QVERIFY(buffer.data().size() <= whole.size() - beyond);
}

void tst_dmx_sheet::cellsOverLines_data()
{
    QTest::addColumn<QByteArray>("sheet");  // after the first line
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("quotes");        // read as written
    QTest::addColumn<QString>("quoteRow");
    QTest::addColumn<int>("quoteColumn");
    QTest::addColumn<QList<QByteArray>>("debug");

    // Three columns, so a description that runs on must not shift B and C.
    const QByteArray three = "scene;1;2;3\n";
    const QStringList typed{"1 0/65535/0 'dwie linie'", "2 0/65535/0 'B'", "3 0/65535/0 'C'"};
    // A description typed with a line break, as spreadsheets save it.
    QTest::newRow("two lines") << three + "desc;\"dwie\nlinie\";B;C\n" << typed << 0 << QString() << 0 << noDebug;
    // CR LF inside the quotes becomes one blank, just as LF does.
    QTest::newRow("two lines, CR LF") << three + "desc;\"dwie\r\nlinie\";B;C\r\n" << typed << 0 << QString() << 0
                                      << noDebug;
    // The quoted cell closes at the very end of the input with no line end after it.
    QTest::newRow("closing at the end of the input")
        << three + "desc;B;C;\"dwie\r\nlinie\"" << QStringList{"1 0/65535/0 'B'", "2 0/65535/0 'C'", "3 0/65535/0 'dwie linie'"}
        << 0 << QString() << 0 << noDebug;
    // Each of the two line ends becomes a blank and the blank before "c" stays, giving three
    // blanks; the doubled quotes and the separator inside are kept as text.
    QTest::newRow("three lines, an empty one, quotes and separators")
        << three + "desc;\"a \"\"b\"\";\n\n c\";B;C\n"
        << QStringList{"1 0/65535/0 'a \"b\";   c'", "2 0/65535/0 'B'", "3 0/65535/0 'C'"} << 0 << QString() << 0
        << noDebug;
    // Two quoted cells each span a line end, and the row after them still reaches both columns.
    QTest::newRow("two cells over lines") << QByteArray("scene;1;2\ndesc;\"a\nb\";\"c\nd\"\nRiseTime;4;5\n")
                                          << QStringList{"1 4/65535/0 'a b'", "2 5/65535/0 'c d'"} << 0 << QString()
                                          << 0 << noDebug;
    // A quoted row name over lines becomes "RiseTime x", an unknown row, while the next row is
    // read normally.
    QTest::newRow("a row name over lines") << QByteArray("scene;1\n\"RiseTime\nx\";4\nC1;\"7\"\n")
                                           << QStringList{"1 0/65535/0 C1=7"} << 0 << QString() << 0
                                           << QList<QByteArray>{"\"RiseTime x\" : niezinterpretowany!"};
    // Rows the page has no use for may hold such cells too: their lines
    // are no rows.
    QTest::newRow("an ignored row over lines") << QByteArray("notes;\"x\nC1;5\";\"y\nz\"\nscene;1\nC1;7\n")
                                               << QStringList{"1 0/65535/0 C1=7"} << 0 << QString() << 0
                                               << QList<QByteArray>{"\"notes\" : niezinterpretowany!"};
    const QByteArray w511(511, 'w');
    // 511 letters, one blank for the line end and 512 letters make 1024 bytes, within the cap.
    QTest::newRow("1024 bytes as written") << "desc;\"" + w511 + "\n" + w511 + "w\";x\n"
                                           << QStringList{"1 0/65535/0 '" + QString(w511) + ' ' + QString(w511) + "w'",
                                                          "2 0/65535/0 'x'"}
                                           << 0 << QString() << 0 << noDebug;
    // 511 + 1 + 511 = 1023 bytes once CR LF has become one blank.
    QTest::newRow("1024 bytes as written, CR LF") << "desc;\"" + w511 + "\r\n" + w511 + "\";x\n"
                                                  << QStringList{"1 0/65535/0 '" + QString(w511) + ' ' + QString(w511)
                                                                     + "'",
                                                                 "2 0/65535/0 'x'"}
                                                  << 0 << QString() << 0 << noDebug;
    // 510 letters, one undoubled quote, one blank and 511 letters make 1023 bytes.
    QTest::newRow("1024 bytes with doubled quotes")
        << "desc;\"" + w511.chopped(1) + "\"\"\n" + w511 + "\";x\n"
        << QStringList{"1 0/65535/0 '" + QString(w511.chopped(1)) + "\" " + QString(w511) + "'", "2 0/65535/0 'x'"}
        << 0 << QString() << 0 << noDebug;
    // Beyond the cap, or never closed: read as written, lines as rows.
    QTest::newRow("1025 bytes as written")
        << "desc;\"" + w511 + "\n" + w511 + "ww\";x\n" << QStringList{"1 0/65535/0 '\"" + QString(w511) + "'"} << 1
        << "desc" << 1
        << QList<QByteArray>{"\"" + QByteArray(160, 'w') + "\" : niezinterpretowany!"};
    // The first line already exceeds the cap, so the description is the quote and 1023 letters,
    // and the next line is the row named "x\"".
    QTest::newRow("a first line beyond the cap")
        << "desc;\"" + QByteArray(1100, 'w') + "\nx\";y\n" << QStringList{"1 0/65535/0 '\"" + QString(1023, u'w') + "'"}
        << 1 << "desc" << 1 << QList<QByteArray>{"\"x\\\"\" : niezinterpretowany!"};
    // Unclosed before its line ends, the quote is read as written in column 2, and the next line
    // "linie;B" becomes an unknown row, so B reaches no column.
    QTest::newRow("not closed") << three + "desc;A;\"dwie\nlinie;B\n"
                                << QStringList{"1 0/65535/0 'A'", "2 0/65535/0 '\"dwie'", "3 0/65535/0"} << 1 << "desc"
                                << 2 << QList<QByteArray>{"\"linie\" : niezinterpretowany!"};
    QTest::newRow("not closed before the end of the input")
        << three + "desc;A;\"dwie\r\nlinie" << QStringList{"1 0/65535/0 'A'", "2 0/65535/0 '\"dwie'", "3 0/65535/0"} << 1
        << "desc" << 2 << QList<QByteArray>{"\"linie\" : niezinterpretowany!"};
    // The quote closes on the next line but is followed by text, so it is read as written and that
    // line is an unknown row.
    QTest::newRow("a quote followed by text on the next line")
        << three + "desc;\"dwie\nlinie\" x;B\nRiseTime;1;2;3\n"
        << QStringList{"1 1/65535/0 '\"dwie'", "2 2/65535/0", "3 3/65535/0"} << 1 << "desc" << 1
        << QList<QByteArray>{"\"linie\\\" x\" : niezinterpretowany!"};
    // Each line opens a quote the next line does not close properly: three quotes read as written,
    // the first in row "r", column 1.
    QTest::newRow("one quote after another, each on its line")
        << QByteArray("scene;1\nr;\"a\ns;\"\"\"c\ns;\"\"\"c\nRiseTime;5\n") << QStringList{"1 5/65535/0"} << 3 << "r" << 1
        << QList<QByteArray>{"\"r\" : niezinterpretowany!", "\"s\" : niezinterpretowany!",
                             "\"s\" : niezinterpretowany!"};
    // A row name counts as column 0 when its quote is read as written.
    QTest::newRow("a row name not closed") << QByteArray("\"notes\nscene;1\n") << QStringList{"1 0/65535/0"} << 1
                                           << "\"notes" << 0
                                           << QList<QByteArray>{"\"\\\"notes\" : niezinterpretowany!"};
}

// A quoted cell may run over line ends while it is no longer than a
// description; otherwise its quote is read as written, as ever, and said.
void tst_dmx_sheet::cellsOverLines()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, columns);
    QFETCH(int, quotes);
    QFETCH(QString, quoteRow);
    QFETCH(int, quoteColumn);
    QFETCH(QList<QByteArray>, debug);
    // Each debug line here belongs to one unused row, which the last check relies on.
    for (const QByteArray& text : debug)
        QTest::ignoreMessage(QtDebugMsg, text.constData());
    dmxSheetColumns read;
    dmxSheetFindings found;
    QCOMPARE(readSheet("KVO DMX sheet\n" + sheet, dmxSheetKind::scenes(), read, &found), dmxSheet::READ_OK);
    QCOMPARE(summaries(read), columns);
    QCOMPARE(found.quotesReadAsWritten, quotes);
    QCOMPARE(found.quoteRow, quoteRow);
    QCOMPARE(found.quoteColumn, quoteColumn);
    // The count of unused rows must equal the number of expected debug lines.
    QCOMPARE(found.rowsNotUnderstood, debug.size());
}

namespace {

// Counts what reaches it; every row keeps ten cells.
struct countingSink : sheetFieldSink {
    // Every row is given the same shape, so the test does not depend on row names.
    sheetRowShape shapeOf(const char*, size_t, bool) const override { return {10, 1024}; }
    void rowName(const char*, size_t, bool, bool) override {}
    void cell(int, const char*, size_t, bool) override {}
    // Counts each line end the fields pass on.
    void lineEnd() override { ++lines; }
    // Counts each quote reported as read as written.
    void quoteReadAsWritten(const char*, size_t, int) override { ++quotes; }
    int lines = 0;
    int quotes = 0;
};

}  // namespace

// Lines each open a quote before the last one is known to be read as
// written: two readings stay open all along. What both agree on goes on
// all the same, so what is held back stays within a few lines, not the
// sheet.
void tst_dmx_sheet::heldBackNoLongerThanAQuoteIsOpen()
{
    countingSink sink;
    // 160 and the description cap are passed as the two limits of the field reader.
    sheetFields fields(sink, 160, size_t(dmxSheet::descriptionBytes));
    // The first line opens a quote that no later line closes properly.
    const QByteArray first = "r;\"a\n";
    fields.take(first.constData(), size_t(first.size()));
    // Each repeated line holds a doubled quote and text after it, so a quote stays open at every
    // line end.
    const QByteArray line = "s;\"\"\"c\n";
    constexpr int lines = 20000;
    for (int i = 0; i < lines; ++i)
        fields.take(line.constData(), size_t(line.size()));
    // Before end() is called, nearly all lines must already have been passed on: fewer than 2000
    // of the 20000 may still be held back.
    QVERIFY2(sink.lines > lines - 2000, qPrintable(QString::number(sink.lines)));
    fields.end();
    // After end() all 20001 lines have arrived, and each one's quote has been reported as read as
    // written.
    QCOMPARE(sink.lines, lines + 1);
    QCOMPARE(sink.quotes, lines + 1);
}

// Descriptions with quotes, separators and line breaks go out as cells no
// quote runs over, and come back as they came back before.
void tst_dmx_sheet::exportsReadAsBefore()
{
    kv310_controller_class c;
    const QStringList texts{"\"two\nlines\"", "\"open\r\nquote", "a; \"b\nc\"", "\"", "x\ny\rz\r\n",
                            "say \"hi\"\n", "\"\"\n\"", "plain"};
    for (int s = 0; s < texts.size(); ++s)
        c.sceneDescriptions[size_t(s)] = texts.at(s);
    // Eight descriptions at indexes 0..7 go out and come back.
    const QByteArray sheet = written(c, dmxSheetKind::scenes(), 0, int(texts.size()) - 1);
    QCOMPARE(linesOf(sheet).size(), 518);
    // Quoted only when they begin with a quote; line breaks become blanks and "a; ..." becomes "a,
    // ...". Traced: "\"\"\n\"" becomes "\"\" \"", which doubled and wrapped gives five quotes, a
    // blank and three quotes.
    QCOMPARE(QString::fromUtf8(linesOf(sheet).last()),
             QStringLiteral("desc;\"\"\"two lines\"\"\";\"\"\"open quote\";a, \"b c\";\"\"\"\";x y z ;say \"hi\" ;"
                            "\"\"\"\"\" \"\"\";plain"));
    dmxSheetColumns columns;
    dmxSheetFindings found;
    QCOMPARE(readSheet(sheet, dmxSheetKind::scenes(), columns, &found), dmxSheet::READ_OK);
    QStringList read;
    for (const auto& column : columns)
        read << column->description;
    // Each text comes back with blanks for its line breaks and, in the third, a comma for the
    // separator.
    QCOMPARE(read, (QStringList{"\"two lines\"", "\"open quote", "a, \"b c\"", "\"", "x y z ", "say \"hi\" ",
                                "\"\" \"", "plain"}));
    // The written quoting leaves no quote read as written and no stray row.
    QCOMPARE(found.quotesReadAsWritten, 0);
    QCOMPARE(found.rowsNotUnderstood, 0);
    // These descriptions are plain ASCII, so the sheet is not taken for Windows-1250.
    QVERIFY(!found.windows1250);
}

void tst_dmx_sheet::encodings_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("localIsUtf8");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<bool>("windows1250");
    QTest::addColumn<QList<bool>>("zero");  // by column: a zero character became a blank

    // Two columns numbered 1 and 2 after the header.
    const QByteArray head = "KVO DMX sheet\nscene;1;2\n";
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray yellow = QStringLiteral("Żółty").toUtf8();
    const QStringList typed{"Żółty", "łąka"};
    const QList<bool> noZero{false, false};
    // A sheet of valid UTF-8 is read as UTF-8.
    QTest::newRow("UTF-8") << head + "desc;" + yellow + ";łąka\n" << true << typed << false << noZero;
    // The byte-order mark is skipped and changes nothing else.
    QTest::newRow("UTF-8 after a byte-order mark")
        << mark + head + "desc;" + yellow + ";łąka\n" << true << typed << false << noZero;
    // Bytes that are not valid UTF-8 make the reader use Windows-1250 and say so; the expected
    // texts are those of the UTF-8 row.
    QTest::newRow("Windows-1250") << head + "desc;\xAF\xF3\xB3ty;\xB3\xB9ka\n" << true << typed << true << noZero;
    // Decoding and quoting work together, and CR LF inside the quotes still gives one blank.
    QTest::newRow("Windows-1250, CR LF and quoted") << head + "desc;\"\xAF\xF3\xB3ty\";\"\xB3\xB9\r\nka\"\r\n" << true
                                                    << QStringList{"Żółty", "łą ka"} << true << noZero;
    // One byte that is no UTF-8, wherever it stands, tells the sheet's
    // encoding: here in the header, and the description is Windows-1250.
    QTest::newRow("one 8-bit byte in the header")
        << "Arkusz sc\xE8n\n" + head.mid(14) + "desc;\xAF\xF3\xB3ty;\xB3\xB9ka\n" << true << typed << true << noZero;
    // Broken by its last byte, a sheet of UTF-8 letters is read as the
    // Windows-1250 it then is.
    QTest::newRow("UTF-8 broken at the end") << head + "desc;" + yellow + ";łąka\n\xC5" << true
                                             << QStringList{QStringLiteral("\u0139\u00BB\u0102\u0142\u0139\u201Aty"),
                                                            QStringLiteral("\u0139\u201A\u00C4\u2026ka")}
                                             << true << noZero;
    // Each zero byte becomes a blank, and only the first column is flagged.
    QTest::newRow("a zero byte") << head + "desc;x" + QByteArray(1, '\0') + "y" + QByteArray(1, '\0') + ";łąka\n"
                                 << true << QStringList{"x y ", "łąka"} << false << QList<bool>{true, false};
    // In Windows-1250 too the zero byte becomes a leading blank and flags column 2.
    QTest::newRow("a zero byte, Windows-1250")
        << head + "desc;\xAF\xF3\xB3ty;" + QByteArray(1, '\0') + "\xB3\xB9ka\n" << true << QStringList{"Żółty", " łąka"}
        << true << QList<bool>{false, true};
    // Where the system's own encoding is another, a byte-order mark tells
    // UTF-8; any other sheet is read in the system's encoding.
    QTest::newRow("a mark, the system's encoding not UTF-8")
        << mark + head + "desc;" + yellow + ";łąka\n" << false << typed << false << noZero;
    const QByteArray eightBit = head + "desc;\xAF\xF3\xB3ty;\xB3\xB9ka\n";
    // Without a mark, and with a system encoding other than UTF-8, bytes are read as
    // QString::fromLocal8Bit reads them and Windows-1250 is not reported.
    QTest::newRow("8-bit, the system's encoding not UTF-8")
        << eightBit << false
        << QStringList{QString::fromLocal8Bit("\xAF\xF3\xB3ty"), QString::fromLocal8Bit("\xB3\xB9ka")} << false
        << noZero;
}

// A sheet that is UTF-8 is read as UTF-8, any other as Windows-1250, and
// the reader tells which; a zero character in a description is a blank.
void tst_dmx_sheet::encodings()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, localIsUtf8);
    QFETCH(QStringList, descriptions);
    QFETCH(bool, windows1250);
    QFETCH(QList<bool>, zero);
    // Step 0 reads from one QBuffer; steps 1 and 2 trickle the same bytes, so encoding detection
    // must not depend on where the pieces end.
    for (const int step : {0, 1, 2}) {
        QBuffer whole;
        whole.setData(sheet);
        whole.open(QIODevice::ReadOnly);
        // Built for every step but used only when step is not 0.
        trickleDevice pieces(sheet, step);
        dmxSheetColumns columns;
        dmxSheetFindings found;
        // The cast gives both branches of the conditional the same type, QIODevice&.
        QCOMPARE(dmxSheet::read(step == 0 ? static_cast<QIODevice&>(whole) : pieces, dmxSheetKind::scenes(), columns,
                                &found, localIsUtf8),
                 dmxSheet::READ_OK);
        QStringList read;
        QList<bool> zeros;
        for (const auto& column : columns) {
            read << column->description;
            zeros << column->descriptionZero;
        }
        QCOMPARE(read, descriptions);
        QCOMPARE(zeros, zero);
        QCOMPARE(found.windows1250, windows1250);
    }
}

// The table the reader decodes Windows-1250 with is the code page as Qt
// knows it where Qt is built with ICU.
void tst_dmx_sheet::windows1250AsQtReadsIt()
{
    // Qt's own decoder for the code page serves as the reference table.
    QStringDecoder qt("windows-1250");
    if (!qt.isValid())
        QSKIP("Qt is built without ICU here");
    // All 128 bytes from 0x80 to 0xFF in ascending order, which cannot form valid UTF-8 starting
    // with 0x80.
    QByteArray upper;
    for (int b = 0x80; b <= 0xFF; ++b)
        upper += char(b);
    dmxSheetColumns columns;
    dmxSheetFindings found;
    // The system's encoding is given as UTF-8, so Windows-1250 can only come from the detection.
    QCOMPARE(readSheet("KVO DMX sheet\ndesc;" + upper + "\n", dmxSheetKind::scenes(), columns, &found, true), dmxSheet::READ_OK);
    QVERIFY(found.windows1250);
    const QString expected = qt(upper);
    // Qt must yield one character per byte for the comparison to be meaningful.
    QCOMPARE(expected.size(), 128);
    QCOMPARE(columns.front()->description, expected);
}

// Generates main() running every test slot; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(tst_dmx_sheet)
#include "tst_dmx_sheet.moc"
