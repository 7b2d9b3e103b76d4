/*
 * Tests the controller's sunrise and sunset table, held in the config image as one 32-bit word per
 * entry: the sunrise minute sits in the low 16 bits, the sunset minute in the high 16, and
 * 0xFFFFFFFF marks an undefined day. The helpers below read, pack and copy those words and move
 * files in and out. Each test builds a fresh controller, calls calculateSunEventsFor,
 * calculateSunEvents, exportSunTimes or importSunTimes, and compares the image with what it
 * expects. Entries from SUN_DAYS up to SUN_ENTRIES are checked to stay undefined or unchanged.
 * Import questions go to a dialogRecorder, which hands out queued answers in order.
 */
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/sun_table.h"
#include "support/dialog_recorder.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include <sys/stat.h>

// The sunrise and sunset table: built-in defaults, calculation, CSV export and import.
class tst_sun_table : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsHoldTheReferenceDays();
    // Each slot ending in _data fills rows that QtTest feeds, one at a time, to the slot of the
    // same name without the suffix.
    void calculation_data();
    void calculation();
    void calculationStaysNearTheDefaults_data();
    void calculationStaysNearTheDefaults();
    void everyPlaceGivesMinutesOfTheDay_data();
    void everyPlaceGivesMinutesOfTheDay();
    void aWholeDayOfOffsetMovesNoMinute_data();
    void aWholeDayOfOffsetMovesNoMinute();
    void tablesWithinTheDayAreUnchanged_data();
    void tablesWithinTheDayAreUnchanged();
    void slotCalculatesForThisYear();
    void exportWritesTheCsv();
    void exportToAnUnwritablePlaceFails();
    void exportReadsBackUnchanged();
    void import_data();
    void import();
    void importOfAFileThatCannotBeOpenedFails_data();
    void importOfAFileThatCannotBeOpenedFails();
};

namespace {

// Entry e counts from 0, so day 1 of the year is entry 0 and day 366 is entry 365.
uint32_t entry(const kv310_controller_class& c, int e)
{
    return img::getU32(c.configImage, img::sunTableOf(e));
}

void setEntry(kv310_controller_class& c, int e, unsigned sunrise, unsigned sunset)
{
    // Packs the word the way the controller stores it: sunrise 60 and sunset 1441 give 60 | 1441
    // << 16 = 0x05A1003C. The sunrise must stay below 0x10000 to keep out of the sunset half.
    img::putU32(c.configImage, img::sunTableOf(e), sunrise | (sunset << 16));
}

// Copies every entry, including those past SUN_DAYS, so comparisons also catch writes beyond the
// days of the year.
std::array<uint32_t, img::SUN_ENTRIES> table(const kv310_controller_class& c)
{
    std::array<uint32_t, img::SUN_ENTRIES> t;
    for (int e = 0; e < img::SUN_ENTRIES; ++e)
        t[size_t(e)] = entry(c, e);
    return t;
}

QByteArray readAll(const QString& name)
{
    QFile f(name);
    // A file that cannot be opened reads as empty, so the checks that follow fail instead of
    // crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    // Only a complete write counts as success; a short write returns false.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Day lines "d;6:00;18:00" for days 1..last, leaving out the days in skip.
QByteArray dayLines(int last, const QList<int>& skip = {})
{
    QByteArray out;
    // For example, dayLines(3, {2}) gives "1;6:00;18:00\r\n3;6:00;18:00\r\n". Each day it writes
    // holds 360 and 1080 minutes.
    for (int d = 1; d <= last; ++d)
        if (!skip.contains(d))
            out += QByteArray::number(d) + ";6:00;18:00\r\n";
    return out;
}

} // namespace

void tst_sun_table::defaultsHoldTheReferenceDays()
{
    struct reference {
        int entry;
        unsigned sunrise, sunset;
    };
    // Minutes of the day for selected entries; entry 0 is 1 January, where 459 is 7:39 and 948 is
    // 15:48.
    const reference days[] = {{0, 459, 948},   {59, 385, 1041},  {79, 343, 1074},  {171, 211, 1193},
                              {265, 327, 1058}, {354, 456, 940}, {364, 459, 947}, {365, 459, 948}};
    kv310_controller_class c;
    QCOMPARE(c.sunriseDefaults, sunriseDefaultTable);
    QCOMPARE(c.sunsetDefaults, sunsetDefaultTable);
    for (const reference& r : days) {
        QCOMPARE(unsigned(c.sunriseDefaults[r.entry]), r.sunrise);
        QCOMPARE(unsigned(c.sunsetDefaults[r.entry]), r.sunset);
        // The constructor writes the defaults into the image too, already packed as sunrise |
        // sunset << 16.
        QCOMPARE(entry(c, r.entry), r.sunrise | (r.sunset << 16));
    }
    // Entries past the days of the year start out undefined.
    for (int e = SUN_DAYS; e < img::SUN_ENTRIES; ++e)
        QCOMPARE(entry(c, e), 0xFFFFFFFFu);
}

void tst_sun_table::calculation_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("sunrise");
    QTest::addColumn<int>("sunset");

    // The offset is in minutes and day is the entry index; in 2024 entry 59 is the leap day.
    QTest::newRow("1 January at home") << 2024 << 50 << 20 << 0 << 458 << 947;
    QTest::newRow("leap day") << 2024 << 50 << 20 << 59 << 385 << 1039;
    QTest::newRow("midsummer") << 2024 << 50 << 20 << 171 << 210 << 1192;
    QTest::newRow("31 December of a leap year") << 2024 << 50 << 20 << 365 << 458 << 947;
    // In a common year entry 59 already holds 1 March, and entry 365 repeats 31 December from
    // entry 364.
    QTest::newRow("1 March of a common year") << 2023 << 50 << 20 << 59 << 384 << 1040;
    QTest::newRow("common year repeats 31 December") << 2023 << 50 << 20 << 365 << 458 << 946;
    QTest::newRow("southern summer") << 2025 << -33 << -16 << 0 << 310 << 1167;
    QTest::newRow("southern winter") << 2025 << -33 << -16 << 180 << 439 << 1039;
    QTest::newRow("equator") << 2024 << 0 << 0 << 100 << 357 << 1084;
    QTest::newRow("far north, far west of the zone") << 2024 << 60 << -120 << 171 << 275 << 1407;
    QTest::newRow("far north in winter") << 2024 << 60 << -120 << 354 << 661 << 1013;
    // Across the date line from the time zone: the formula gives 1761.x and
    // 2533.x (a day on), and -1063.x and -370.x (before midnight), each
    // stored as the minute its clock shows: 6:16:56 is minute 376.
    QTest::newRow("13 S 176 W at GMT +12") << 2025 << -13 << -704 - 720 << 0 << 321 << 1093;
    QTest::newRow("10 N 180 E at GMT -12") << 2025 << 10 << 720 + 720 << 0 << 376 << 1069;
}

void tst_sun_table::calculation()
{
    QFETCH(int, year);
    QFETCH(int, latitude);
    QFETCH(int, offset);
    QFETCH(int, day);
    QFETCH(int, sunrise);
    QFETCH(int, sunset);

    kv310_controller_class c;
    // Calculating also stores the latitude in the image and leaves the entries past SUN_DAYS
    // undefined.
    c.calculateSunEventsFor(year, latitude, offset);
    QCOMPARE(int(entry(c, day) & 0xFFFF), sunrise);
    QCOMPARE(int(entry(c, day) >> 16), sunset);
    QCOMPARE(img::getI32(c.configImage, img::latitude), latitude);
    for (int e = SUN_DAYS; e < img::SUN_ENTRIES; ++e)
        QCOMPARE(entry(c, e), 0xFFFFFFFFu);
}

void tst_sun_table::calculationStaysNearTheDefaults_data()
{
    QTest::addColumn<int>("year");
    for (int year : {2023, 2024, 2025, 2040})
        QTest::addRow("%d", year) << year;
}

void tst_sun_table::calculationStaysNearTheDefaults()
{
    QFETCH(int, year);
    kv310_controller_class c;
    // At the defaults' own place and offset, every computed time must lie within 3 minutes of the
    // built-in table, in leap and common years alike.
    c.calculateSunEventsFor(year, 50, 20);
    for (int e = 0; e < SUN_DAYS; ++e) {
        const int sunrise = int(entry(c, e) & 0xFFFF);
        const int sunset = int(entry(c, e) >> 16);
        QVERIFY2(qAbs(sunrise - int(sunriseDefaultTable[e])) <= 3, qPrintable(QString::number(e)));
        QVERIFY2(qAbs(sunset - int(sunsetDefaultTable[e])) <= 3, qPrintable(QString::number(e)));
    }
    // A common year has no day for entry 365, so it must hold a copy of entry 364.
    if (!QDate::isLeapYear(year))
        QCOMPARE(entry(c, 365), entry(c, 364));
}

void tst_sun_table::everyPlaceGivesMinutesOfTheDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<int>("zone");

    QTest::newRow("50 N 20 E +1, leap year") << 2024 << 50 << 20 << 1;
    QTest::newRow("50 N 20 E +1, common year") << 2023 << 50 << 20 << 1;
    QTest::newRow("45 S 70 W -4") << 2025 << -45 << -70 << -4;
    QTest::newRow("13 S 176 W +12, Wallis and Futuna") << 2024 << -13 << -176 << 12;
    QTest::newRow("13 S 176 W +12, common year") << 2025 << -13 << -176 << 12;
    QTest::newRow("10 N 180 E -12") << 2024 << 10 << 180 << -12;
    QTest::newRow("60 N 180 W +12") << 2023 << 60 << -180 << 12;
}

// Whatever place and zone the settings page takes, every time is a minute
// of the day the controller can fire at, and the table goes out to its
// file and comes back unchanged without a question.
void tst_sun_table::everyPlaceGivesMinutesOfTheDay()
{
    QFETCH(int, year);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(int, zone);

    kv310_controller_class c;
    // The offset as the general settings page gives it.
    c.calculateSunEventsFor(year, latitude, int(longitude * 4.000000109805707) - 60 * zone);
    for (int e = 0; e < SUN_DAYS; ++e) {
        // Each half must be a minute from 0 to 1439, whichever side of midnight the formula lands
        // on.
        QVERIFY2((entry(c, e) & 0xFFFF) < 1440, qPrintable(QString::number(e)));
        QVERIFY2((entry(c, e) >> 16) < 1440, qPrintable(QString::number(e)));
    }
    const auto computed = table(c);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sun.csv"));
    // Export must flag no line, and import of that file must ask nothing and restore every word
    // exactly, because every day is present and valid.
    QCOMPARE(c.exportSunTimes(name), 0);
    QVERIFY(!readAll(name).contains("invalid"));
    kv310_controller_class back;
    dialogRecorder rec;
    QCOMPARE(back.importSunTimes(name), 0);
    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(table(back), computed);
}

void tst_sun_table::aWholeDayOfOffsetMovesNoMinute_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("offset");  // one whose times lie within the day

    // The same clocks a day apart: 180 E at GMT +12 and at GMT -12.
    QTest::newRow("10 N 180 E") << 2025 << 10 << 0;
    QTest::newRow("50 N 20 E +1, leap year") << 2024 << 50 << 20;
    QTest::newRow("45 S 70 W -4") << 2025 << -45 << -40;
    QTest::newRow("60 N, far west of the zone") << 2023 << 60 << -120;
}

// A time zone a whole day away shows the same clock a day earlier or later:
// every stored minute is the one that clock shows, whichever side of
// midnight the formula puts it.
void tst_sun_table::aWholeDayOfOffsetMovesNoMinute()
{
    QFETCH(int, year);
    QFETCH(int, latitude);
    QFETCH(int, offset);

    kv310_controller_class within;
    within.calculateSunEventsFor(year, latitude, offset);
    // A day earlier and a day later must both leave every word identical, including the undefined
    // ones past SUN_DAYS.
    for (int day : {-1440, 1440}) {
        kv310_controller_class shifted;
        shifted.calculateSunEventsFor(year, latitude, offset + day);
        const auto expected = table(within);
        const auto got = table(shifted);
        for (int e = 0; e < img::SUN_ENTRIES; ++e)
            QVERIFY2(got[size_t(e)] == expected[size_t(e)],
                     qPrintable(QStringLiteral("a day %1, entry %2").arg(day < 0 ? "on" : "earlier").arg(e)));
    }
}

void tst_sun_table::tablesWithinTheDayAreUnchanged_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("sha1");  // of the table's bytes as calculated before

    QTest::newRow("50 N 20 E +1, leap year") << 2024 << 50 << 20
        << QByteArray("513705aad6bc502ca197e3a46f3028f73d154a8f");
    QTest::newRow("50 N 20 E +1, common year") << 2023 << 50 << 20
        << QByteArray("4f76dd237cec72227a3cb657c50131334b5aea8d");
    QTest::newRow("52 N 21 E +1, the golden show") << 2024 << 52 << 24
        << QByteArray("40e25da669c9e9dd3e43e7cd7abb5fb61600ff2c");
    QTest::newRow("33 S 16 W 0") << 2025 << -33 << -64 << QByteArray("6ab546cf9d93d9486c9f5cab2ff584db074980e7");
    QTest::newRow("equator") << 2024 << 0 << 0 << QByteArray("66673e7b6207a4fdf20a871772b59f9138b680f7");
    QTest::newRow("60 N 180 W +12, a day on") << 2023 << 60 << -1440
        << QByteArray("e610ca57ed975444e8b00d41e6f7e9f00dd3e1c2");
}

// Places whose times lie within the day (or a day on) keep the tables they
// had, byte for byte.
void tst_sun_table::tablesWithinTheDayAreUnchanged()
{
    QFETCH(int, year);
    QFETCH(int, latitude);
    QFETCH(int, offset);
    QFETCH(QByteArray, sha1);

    kv310_controller_class c;
    c.calculateSunEventsFor(year, latitude, offset);
    // Hashes the raw words as they lie in the image, so byte order and every entry, the undefined
    // tail included, all count.
    const QByteArray bytes(reinterpret_cast<const char*>(c.configImage + img::sunTableOf(0)), img::SUN_ENTRIES * 4);
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), sha1);
}

void tst_sun_table::slotCalculatesForThisYear()
{
    kv310_controller_class c;
    kv310_controller_class reference;
    // calculateSunEvents takes only latitude and offset and uses the current year.
    c.calculateSunEvents(45, -10);
    reference.calculateSunEventsFor(QDate::currentDate().year(), 45, -10);
    QCOMPARE(table(c), table(reference));
    QCOMPARE(img::getI32(c.configImage, img::latitude), 45);
}

void tst_sun_table::exportWritesTheCsv()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sun.csv"));
    kv310_controller_class c;
    // Entry 1 becomes undefined and is written as "2;Undefined!"; the next entries probe the
    // limits of the time check.
    img::putU32(c.configImage, img::sunTableOf(1), 0xFFFFFFFF);
    // Sunset 1441 prints as 24:01, which is past the day, so the line gains "invalid time(s)!".
    setEntry(c, 2, 60, 1441);
    // 1440 prints as 24:00 and, as the expected text shows, export does not flag it.
    setEntry(c, 3, 1440, 9);
    // 0xFFFF in only one half does not make the day undefined: 65535 minutes prints as 1092:15 and
    // is flagged.
    setEntry(c, 4, 0xFFFF, 600);
    // Entry 365 becomes day 366, the last line, which is written without a line end.
    setEntry(c, 365, 5, 605);

    QCOMPARE(c.exportSunTimes(name), 0);
    const QByteArray text = readAll(name);
    QVERIFY(text.startsWith("KV310 sunrise- and sunsettimes ( minutes of day )\r\n"
                            "Day of year;sunrise;sunset\r\n"
                            "1;7:39;15:48\r\n"
                            "2;Undefined!\r\n"
                            "3;1:00;24:01;invalid time(s)!\r\n"
                            "4;24:00;0:09\r\n"
                            "5;1092:15;10:00;invalid time(s)!\r\n"
                            "6;"));
    QVERIFY(text.endsWith("\r\n365;7:39;15:47\r\n366;0:05;10:05"));
    // Two header lines and 366 day lines give 367 CRLF separators. Equal counts of "\r\n" and '\n'
    // mean there is no bare line feed.
    QCOMPARE(text.count("\r\n"), 2 + 365);
    QCOMPARE(text.count('\n'), 2 + 365);
}

void tst_sun_table::exportToAnUnwritablePlaceFails()
{
    QTemporaryDir dir;
    kv310_controller_class c;
    // Export into a directory that does not exist returns -1.
    QCOMPARE(c.exportSunTimes(dir.filePath(QStringLiteral("missing/sun.csv"))), -1);
}

void tst_sun_table::exportReadsBackUnchanged()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sun.csv"));
    kv310_controller_class c;
    img::putU32(c.configImage, img::sunTableOf(100), 0xFFFFFFFF);
    setEntry(c, 200, 0, 1439);
    const auto written = table(c);
    QCOMPARE(c.exportSunTimes(name), 0);

    kv310_controller_class other;
    // The target starts from a different table, so the test proves that import overwrites every
    // day from the file.
    other.calculateSunEventsFor(2023, -20, 30);
    img::putU32(other.configImage, img::sunTableOf(370), 0x12345678);
    dialogRecorder rec;
    rec.answer(2);  // day 101 is undefined: "Skip all"
    QCOMPARE(other.importSunTimes(name), 0);
    // Only the undefined day 101 asks. With Skip all it stays 0xFFFFFFFF, which matches what was
    // written, and entry 370 keeps its marker.
    QCOMPARE(rec.entries.size(), 1);
    for (int e = 0; e < SUN_DAYS; ++e)
        QCOMPARE(entry(other, e), written[size_t(e)]);
    QCOMPARE(entry(other, 370), 0x12345678u);
}

void tst_sun_table::import_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("answers");  // 0 "Skip this", 1 "Cancel", 2 "Skip all"
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("days");        // "day=sunrise/sunset", "-" undescribed; empty: nothing stored

    // The day lines hold 360 and 1080. A file that stops at day 365 also has its last line stored
    // for day 366, without a question.
    QTest::newRow("a common year's file fills the leap day's place")
        << dayLines(364) + "365;7:39;15:47\r\n" << QList<int>{} << 0 << 0 << "1=360/1080 365=459/947 366=459/947";
    QTest::newRow("the last day of a leap year is its own")
        << dayLines(365) + "366;7:40;15:50" << QList<int>{} << 0 << 0 << "365=360/1080 366=460/950";
    // A refused line counts as a missing day: it costs one question, and after Skip all the day is
    // undefined, written here as "-".
    QTest::newRow("minute 60 is refused") << dayLines(366, {5}) + "5;6:60;17:00\n" << QList<int>{2} << 0 << 1
                                          << "4=360/1080 5=-";
    QTest::newRow("hour 24 is refused") << dayLines(366, {7}) + "7;24:00;17:00\n" << QList<int>{2} << 0 << 1 << "7=-";
    // A missing field, an empty field and a bare hour are all refused as a sunset.
    QTest::newRow("a day without its sunset is refused")
        << dayLines(366, {9}) + "9;6:00\n9;6:00;\n9;6:00;18\n" << QList<int>{2} << 0 << 1 << "9=-";
    QTest::newRow("a later line for a day wins") << dayLines(366) + "3;5:05;20:10\n" << QList<int>{} << 0 << 0
                                                 << "3=305/1210";
    // A day stays missing when its line says Undefined!, but a valid line keeps its times even
    // when extra fields follow.
    QTest::newRow("header, undefined days and trailing parts are passed over")
        << "KV310 sunrise- and sunsettimes ( minutes of day )\r\nDay of year;sunrise;sunset\r\n2;Undefined!\r\n"
           "3;1:00;2:00;invalid time(s)!\r\n"
               + dayLines(366, {2, 3})
        << QList<int>{2} << 0 << 1 << "2=- 3=60/120";
    QTest::newRow("days out of range and words are ignored")
        << dayLines(366) + "0;1:00;2:00\n367;1:00;2:00\nday;1:00;2:00\n-4;1:00;2:00\n" << QList<int>{} << 0 << 0
        << "1=360/1080 366=360/1080";
    QTest::newRow("Skip this asks again for the next day") << dayLines(366, {4, 8}) << QList<int>{0, 0} << 0 << 2
                                                          << "3=360/1080 4=- 8=-";
    QTest::newRow("Skip all asks no more") << dayLines(366, {4, 8, 200}) << QList<int>{2} << 0 << 1 << "4=- 8=- 200=-";
    // Cancel makes import return -2 and leaves the table as it was, including days read before the
    // question.
    QTest::newRow("Cancel stores nothing") << dayLines(366, {4}) << QList<int>{1} << -2 << 1 << "";
    QTest::newRow("Cancel at the second question stores nothing") << dayLines(366, {4, 8}) << QList<int>{0, 1} << -2
                                                                 << 2 << "";
    // An empty file is missing day 1 first, so the question comes before anything is stored.
    QTest::newRow("an empty file asks for its first day") << QByteArray() << QList<int>{1} << -2 << 1 << "";
}

void tst_sun_table::import()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, answers);
    QFETCH(int, result);
    QFETCH(int, questions);
    QFETCH(QString, days);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sun.csv"));
    QVERIFY(writeFile(name, content));
    kv310_controller_class c;
    // A marker past SUN_DAYS, which import must leave alone.
    img::putU32(c.configImage, img::sunTableOf(380), 0x12345678);
    const auto before = table(c);

    dialogRecorder rec;
    // Answers are queued before the call and used one per question; pendingAnswers() of 0 proves
    // none went unused.
    for (int a : answers)
        rec.answer(a);
    QCOMPARE(c.importSunTimes(name), result);
    QCOMPARE(rec.entries.size(), questions);
    QCOMPARE(rec.pendingAnswers(), 0);
    for (const auto& e : rec.entries) {
        // Every question has the same icon, title, text and three buttons, whose order gives the
        // answer numbers 0, 1 and 2.
        QCOMPARE(e.icon, QMessageBox::Question);
        QCOMPARE(e.title, QStringLiteral("Incomplete file!"));
        QCOMPARE(e.text, QStringLiteral("Not all days of year are properly described!\n\tContinue anyway?"));
        QCOMPARE(e.buttons, (QStringList{QStringLiteral("Skip this"), QStringLiteral("Cancel"), QStringLiteral("Skip all")}));
    }

    const auto after = table(c);
    if (days.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    // Each token "d=rise/set" names day d, stored at entry d - 1, and "-" means 0xFFFFFFFF. For
    // example, "3=305/1210" expects 305 | 1210 << 16 at entry 2.
    for (const QString& day : days.split(QLatin1Char(' '))) {
        const QStringList kv = day.split(QLatin1Char('='));
        const int e = kv[0].toInt() - 1;
        uint32_t expected = 0xFFFFFFFF;
        if (kv[1] != QLatin1String("-")) {
            const QStringList times = kv[1].split(QLatin1Char('/'));
            expected = times[0].toUInt() | (times[1].toUInt() << 16);
        }
        QVERIFY2(after[size_t(e)] == expected, qPrintable(day));
    }
    for (int e = SUN_DAYS; e < img::SUN_ENTRIES; ++e)
        QCOMPARE(after[size_t(e)], before[size_t(e)]);
}

void tst_sun_table::importOfAFileThatCannotBeOpenedFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("named pipe") << "pipe";
}

void tst_sun_table::importOfAFileThatCannotBeOpenedFails()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sun.csv"));
    // The path is left missing, made a directory, or made a named pipe, so it never names a
    // regular file.
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sun.csv")));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    kv310_controller_class c;
    const auto before = table(c);
    dialogRecorder rec;
    // A file that cannot be opened makes import return -1 before any question, and the table stays
    // as it was.
    QCOMPARE(c.importSunTimes(path), -1);
    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(table(c), before);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_sun_table)
#include "tst_sun_table.moc"
