#include "model/config_file.h"
#include "model/config_image.h"
#include "model/time_codes.h"
#include "support/allocation_count.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/sample_show.h"
#include "support/write_failures.h"
#include "xml/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace cfgfile;

// Configuration files: the layout written, loading every format, the
// conversions of the old-style format, and what bad files and failed saves
// leave behind.
class tst_config_files : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs each slot once for every row its _data twin adds, calling the twin first; QFETCH
    // then reads that row's columns by name.
    void checksumIsQtsChecksum_data();
    void checksumIsQtsChecksum();
    void headerAndRecord_data();
    void headerAndRecord();
    void fullShowRoundTrip();
    void zerosWrittenAsBlanksAreCounted_data();
    void zerosWrittenAsBlanksAreCounted();
    void oldStyleRoundTrip();
    void oldStyleDeclined();
    void coupledPairsInTheOldLayout_data();
    void coupledPairsInTheOldLayout();
    void v2Files_data();
    void v2Files();
    void otherMagics_data();
    void otherMagics();
    void refusedFileLeavesTheShowAlone_data();
    void refusedFileLeavesTheShowAlone();
    void cutOrMisplacedTextKeepsTheImage_data();
    void cutOrMisplacedTextKeepsTheImage();
    void textEncodings_data();
    void textEncodings();
    void cutInsideALetter();
    void overACountIsIncomplete_data();
    void overACountIsIncomplete();
    void planBeyondACountIsLeftOut_data();
    void planBeyondACountIsLeftOut();
    void textWithoutAProject_data();
    void textWithoutAProject();
    void firstConfigurationOfStartUp_data();
    void firstConfigurationOfStartUp();
    void compressedBlockFormat_data();
    void compressedBlockFormat();
    void unreadableFileLeavesTheModelAlone_data();
    void unreadableFileLeavesTheModelAlone();
    void loadClampsTheOutputSettings_data();
    void loadClampsTheOutputSettings();
    void savedAtEachLimitReadsBackWhole_data();
    void savedAtEachLimitReadsBackWhole();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void scratchCopyLoad();
};

namespace {

// The exact text of a successful read. The line breaks and leading blanks are part of it, so every
// comparison against the recorded messages depends on this layout.
const QString readOk = QStringLiteral("Data read from file\n    successful!");
// Shown when the image is taken but the project text did not come through whole; longer messages
// in the limit and parse-error tests start with this text.
const QString readIncomplete = QStringLiteral("Data read from file,\nbut its descriptions are incomplete!");
// The message of a refused read. The tests pair it with a Critical icon and no readFileFinished
// signal.
const QString readFailed = QStringLiteral("Data read from file\n       failed!\n\nFile corrupted.");

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure, QVERIFY and QCOMPARE return only from this helper. QTest still records the failure,
// and the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Points at the first channel byte of a scene in the controller's image. The index is 0-based, so
// sceneOf(c, 3) is the scene markedImage calls scene 4.
uint8_t* sceneOf(kv310_controller_class& c, int scene)
{
    return c.configImage + img::sceneChannelsOf(scene);
}

// The record of a file and the header size in front of it.
fileBlockRecord recordOf(const QByteArray& file, int& h)
{
    // The header ends at its first zero byte and the record starts right after it. For the 11-byte
    // "Kv310+CFG\r\n" padded by framedFile, the zero sits at 15, so h is 16. With no zero at all,
    // indexOf gives -1 and h becomes 0.
    h = int(file.indexOf('\0')) + 1;
    // Reads the 16 bytes that framedFile reserves after the header. The caller needs a file at
    // least h + 16 bytes long.
    return fileBlockRecord::read(reinterpret_cast<const uint8_t*>(file.constData()) + h);
}

void putRecord(QByteArray& file, int h, const fileBlockRecord& r)
{
    // Overwrites the record in place and does not grow the array, so the file must already reach h
    // + 16 bytes.
    r.write(reinterpret_cast<uint8_t*>(file.data()) + h);
}

// A file in the current frame made here: header text, record, compressed
// block, padding, project text.
QByteArray framedFile(const QByteArray& headerText, const QByteArray& image, const QByteArray& xml)
{
    QByteArray file = headerText;
    // Adds 0x1A fill until the zero byte brings the header to a multiple of 16. An 11-byte text
    // gets four fill bytes (11 + 4 + 1 = 16); a 31-byte text gets none.
    while ((file.size() + 1) % 16 != 0)
        file += char(0x1A);
    file += '\0';
    // h counts the header with its zero byte and is always a multiple of 16 here, as
    // headerAndRecord requires of the writer's own files.
    const int h = int(file.size());
    // qCompress puts the uncompressed length, as four big-endian bytes, in front of the zlib
    // stream. That prefix is the announced length that refusedFileLeavesTheShowAlone rewrites with
    // qToBigEndian.
    const QByteArray block = qCompress(image, 9);
    fileBlockRecord r;
    // The block starts right after the 16-byte record.
    r.dataOffset = uint16_t(h + 16);
    // The record's checksum covers only the compressed block, not the header or the text.
    r.checksum = qChecksum(QByteArrayView(block));
    r.dataSize = uint32_t(block.size());
    // Rounds the end of the block up to a 16-byte boundary. With h = 16 and a 1000-byte block the
    // end is 1032, and the text starts at 1040.
    r.textOffset = uint32_t((h + 16 + block.size() + 15) / 16 * 16);
    r.textLength = uint32_t(xml.size());
    // Growing the array zero-fills the record's bytes before putRecord writes them, because
    // putRecord does not extend the file.
    file.resize(h + 16);
    putRecord(file, h, r);
    file += block;
    // Fills the gap between the block and the text with zero bytes, the padding the writer leaves
    // too.
    file.resize(r.textOffset, '\0');
    // The final line feed lies outside textLength, as in files the controller writes: there the
    // text equals the written XML plus one line feed.
    return file + xml + '\n';
}

// The same frame around a given compressed block.
QByteArray framedBlock(const QByteArray& headerText, const QByteArray& block, const QByteArray& xml)
{
    QByteArray file = headerText;
    while ((file.size() + 1) % 16 != 0)
        file += char(0x1A);
    file += '\0';
    const int h = int(file.size());
    fileBlockRecord r;
    r.dataOffset = uint16_t(h + 16);
    r.checksum = qChecksum(QByteArrayView(block));
    r.dataSize = uint32_t(block.size());
    r.textOffset = uint32_t((h + 16 + block.size() + 15) / 16 * 16);
    r.textLength = uint32_t(xml.size());
    file.resize(h + 16);
    putRecord(file, h, r);
    file += block;
    file.resize(r.textOffset, '\0');
    return file + xml;
}

// A v2 file has no record: one line of text, a zero byte, the compressed data, then a 2-byte
// checksum with its low byte first.
QByteArray v2File(const QByteArray& data)
{
    QByteArray file = QByteArrayLiteral("Kv310v2CFG written by hand\r\n");
    file += '\0';
    file += qCompress(data, 9);
    // Unlike the current record's checksum, this one covers the text line and the zero byte as
    // well as the stream.
    const uint16_t checksum = qChecksum(QByteArrayView(file));
    file += char(checksum & 0xFF);
    file += char(checksum >> 8);
    return file;
}

// Gives each v2 text its fixed-size block. The resize pads a short text with zeros and cuts a
// longer one, dropping its ending zero; v2Files relies on that for scene 1's 100-byte text.
QByteArray textBlock(const QByteArray& text)
{
    QByteArray block = text;
    block.resize(V2_TEXT_BLOCK, '\0');
    return block;
}

// The small sample show with every scene and mask filled, the last scene
// described, and settings the old-style layout keeps.
const sampleShow::showSize showSize = [] {
    // Starts from the small sample size and raises scenes and masks to the image's totals, so
    // every scene and mask slot carries data.
    sampleShow::showSize size = sampleShow::small;
    size.scenes = img::SCENES;
    size.masks = img::MASKS;
    return size;
}();

void buildShow(kv310_controller_class& c)
{
    sampleShow::build(c, showSize);
    // A description on the highest scene index shows that the end of the table is written and
    // read.
    c.sceneDescriptions[img::SCENES - 1] = QStringLiteral("Last");
    // 300 outputs and code 20 lie inside the ranges a load clamps to (see
    // loadClampsTheOutputSettings), so they must come back unchanged; oldStyleRoundTrip checks the
    // 300.
    img::putU16(c.configImage, img::outputChannelCount, 300);
    img::putU16(c.configImage, img::mbftCode, 20);
}

// The visual project of the show: four fixtures, two selected, one group.
void buildVisualProject(kv310_controller_class& c, v_project& vp)
{
    QString text = QStringLiteral("\n<project>\n") + visualProjectXml(4) + QStringLiteral("</project>\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    // Reads the fixture text as the project. The fixtures it creates are what the selections and
    // the group below refer to.
    c.readProjectXml(in, 0);
    // Selecting the first and third fixtures gives selectedNumbers {1, 3} in fullShowRoundTrip.
    vp.fixtures[0]->selected = true;
    vp.fixtures[2]->selected = true;
    auto* g = new efGroup(QStringLiteral("Front & back"));
    // Members are listed in this order, so the summary reads "Front & back:4,2". The group lives
    // in vp.groups, which some tests empty with qDeleteAll.
    g->members = {vp.fixtures[3], vp.fixtures[1]};
    vp.groups.append(g);
}

// The image of a show whose scene 4 starts at level 55, as a file carries
// it: a file's image told from the show's.
QByteArray markedImage()
{
    // A fresh controller holds the default cleared image, so only the one marked byte tells the
    // file's image apart.
    kv310_controller_class donor;
    sceneOf(donor, 3)[0] = 55;
    // CURRENT_IMAGE_SIZE bytes, the length a current-format block has to announce to be accepted.
    return QByteArray(reinterpret_cast<const char*>(donor.configImage), CURRENT_IMAGE_SIZE);
}

// Lists only non-empty descriptions as "kind index=text", with 0-based indexes, grouped by kind
// and then index. Comparing two lists therefore checks both the texts and their positions. State,
// input and key descriptions are not scanned.
QStringList descriptionsOf(const kv310_controller_class& c)
{
    QStringList out;
    // A generic lambda, so one scan works for every description table that has size() and
    // operator[].
    const auto scan = [&out](const auto& texts, const char* kind) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                out << QStringLiteral("%1 %2=%3").arg(QLatin1String(kind)).arg(i).arg(texts[i]);
    };
    scan(c.sceneDescriptions, "scene");
    scan(c.maskDescriptions, "mask");
    scan(c.programDescriptions, "program");
    scan(c.panelDescriptions, "panel");
    scan(c.eventDescriptions, "event");
    return out;
}

// Writes each timer entry into 8 bytes and lists only entries that are not all 0xFF, as
// "index:hex", so unset timers leave no trace in the list.
QStringList timersOf(const kv310_controller_class& c)
{
    QStringList out;
    for (size_t i = 0; i < c.timerTable.size(); ++i) {
        QByteArray bytes(8, '\0');
        c.timerTable[i].write(reinterpret_cast<uint8_t*>(bytes.data()));
        if (bytes != QByteArray(8, char(0xFF)))
            out << QString::number(i) + QLatin1Char(':') + QString::fromLatin1(bytes.toHex());
    }
    return out;
}

// The model as the image holds it once the memory tables are packed.
QByteArray packedImage(kv310_controller_class& c)
{
    // Packs events, programs, timers and coupled scenes into the image first, so the bytes match
    // the tables in memory. This changes c's image, and only the first STORED_SIZE bytes are
    // returned.
    c.events.packEvents(c.configImage);
    c.programs.packPrograms(c.configImage);
    c.packTimers();
    c.packCoupledScenes();
    return QByteArray(reinterpret_cast<const char*>(c.configImage), img::STORED_SIZE);
}

// A configuration that shows whether a load cleared it.
void markConfiguration(kv310_controller_class& c)
{
    // Marks the image, a description and the program table. isMarked needs all three, so a load
    // that clears or replaces any one of them shows.
    sceneOf(c, 2)[0] = 77;
    c.sceneDescriptions[7] = QStringLiteral("unsaved");
    c.programs.setStepCount(4, 3);
}

bool isMarked(const kv310_controller_class& c)
{
    return c.configImage[img::sceneChannelsOf(2)] == 77 && c.sceneDescriptions[7] == QLatin1String("unsaved")
           && c.programs.stepCount(4) == 3;
}

// Everything of a show that a refused file must leave as it was.
struct showState {
    // The whole unpacked image (img::SIZE bytes), taken without packing so that taking the
    // snapshot does not change the show.
    QByteArray image;
    QStringList descriptions;
    QStringList timers;
    QStringList programs;
    QStringList groups;
    QList<int> fixtures;
    QList<int> selected;
    QString name;
    QString date;
    QString title;
};

// Reads the visual project from run.project. A run without a window gives an empty title.
showState stateOf(publishedRun& run)
{
    kv310_controller_class& c = run.controller;
    showState s;
    s.image = QByteArray(reinterpret_cast<const char*>(c.configImage), img::SIZE);
    s.descriptions = descriptionsOf(c);
    s.timers = timersOf(c);
    // Only program slots with a step count of zero or more are listed.
    for (int P = 0; P < img::PROGRAM_SLOTS; ++P)
        if (c.programs.stepCount(P) >= 0)
            s.programs << QStringLiteral("%1:%2").arg(P).arg(c.programs.stepCount(P));
    s.groups = groupSummary(run.project);
    s.fixtures = fixtureNumbers(run.project.fixtures);
    s.selected = selectedNumbers(run.project);
    s.name = c.projectFileName;
    s.date = c.projectFileDate;
    s.title = run.window ? run.window->windowTitle() : QString();
    return s;
}

// Each QCOMPARE returns from this helper at its first difference, so only the first field that
// changed is reported.
void compareStates(const showState& now, const showState& before)
{
    QVERIFY(now.image == before.image);
    QCOMPARE(now.descriptions, before.descriptions);
    QCOMPARE(now.timers, before.timers);
    QCOMPARE(now.programs, before.programs);
    QCOMPARE(now.groups, before.groups);
    QCOMPARE(now.fixtures, before.fixtures);
    QCOMPARE(now.selected, before.selected);
    QCOMPARE(now.name, before.name);
    QCOMPARE(now.date, before.date);
    QCOMPARE(now.title, before.title);
}

// A description of each kind the project description holds (0..7).
QString& descriptionOfKind(kv310_controller_class& c, int kind)
{
    switch (kind) {
    case 0:
        return c.sceneDescriptions[9];
    case 1:
        return c.maskDescriptions[2];
    case 2:
        return c.programDescriptions[3];
    case 3:
        return c.stateDescriptions[4];
    case 4:
        return c.inputDescriptions[5];
    case 5:
        return c.rcuKeyDescriptions[6];
    case 6:
        return c.panelDescriptions[7];
    default:
        return c.eventDescriptions[EVENT_TIMER + 8];
    }
}

} // namespace

void tst_config_files::checksumIsQtsChecksum_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");
    // Lengths around the 8- and 16-byte steps, one of 1000 and one past 65536, each read from
    // offset 0 and from offset 3 to start off an even address.
    for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 1000, 65537})
        for (int start : {0, 3})
            QTest::addRow("%d bytes from %d", length, start) << length << start;
}

void tst_config_files::checksumIsQtsChecksum()
{
    QFETCH(int, length);
    QFETCH(int, start);

    // One fixed input with a fixed result pins the function down independently of qChecksum.
    QCOMPARE(checksum(QByteArray("123456789")), uint16_t(0x906E));
    QByteArray data(length + start, '\0');
    // A seeded linear congruential sequence whose top byte fills the data, so each length gets
    // different bytes that repeat from run to run.
    uint32_t state = uint32_t(length * 2654435761u + 1);
    for (char& ch : data) {
        state = state * 1664525u + 1013904223u;
        ch = char(state >> 24);
    }
    // The view skips the first start bytes, so rows with start 3 check a buffer that does not
    // begin at the array's start.
    const QByteArrayView view(data.constData() + start, length);
    // The pointer-and-size overload must give exactly what qChecksum gives for the same bytes.
    QCOMPARE(checksum(view.data(), view.size()), qChecksum(view));
}

void tst_config_files::headerAndRecord_data()
{
    QTest::addColumn<bool>("oldstyle");
    QTest::addColumn<int>("nameLength");

    QTest::newRow("current") << false << 10;
    // Long file names lengthen the header. Even with 250 characters it must stay at most 496
    // bytes, so the zero byte falls within the first 512.
    QTest::newRow("current, 100-character name") << false << 100;
    QTest::newRow("current, 250-character name") << false << 250;
    QTest::newRow("old-style") << true << 10;
}

void tst_config_files::headerAndRecord()
{
    QFETCH(bool, oldstyle);
    QFETCH(int, nameLength);

    QTemporaryDir dir;
    dialogRecorder rec;
    if (oldstyle)
        rec.answer(QMessageBox::Yes);
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    // The name has exactly nameLength characters: nameLength - 7 letters plus the 7 of ".31xcfg".
    // A length of 10 gives "nnn.31xcfg".
    const QString name = QString(nameLength - 7, QLatin1Char('n')) + QStringLiteral(".31xcfg");
    const QString path = dir.filePath(name);
    c.write_confDataToFile(path, oldstyle);
    QCOMPARE(rec.texts().last(), QStringLiteral("Data write to file ") + path + QStringLiteral("\nsuccessful!"));
    QCOMPARE(rec.entries.last().icon, QMessageBox::Information);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - ") + name);
    QCOMPARE(c.projectFileName, name);

    const QByteArray file = fileBytes(path);
    int h = 0;
    const fileBlockRecord r = recordOf(file, h);
    // The header, including its zero, is a multiple of 16 and no more than 496 bytes. A file whose
    // zero lies past the first 512 bytes is refused (see refusedFileLeavesTheShowAlone).
    QCOMPARE(h % 16, 0);
    QVERIFY(h <= 496);
    // The header text without its zero byte.
    const QByteArray header = file.left(h - 1);
    QVERIFY(header.startsWith(oldstyle ? "Kv310v3CFG\r\nKv310 project description file.\r\n"
                                       : "Kv310+CFG\r\nKv310+ project description file.\r\n"));
    const QString text = QString::fromLatin1(header);
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("\r\nFile written by KvOrbit310\\+ rel\\. 4\\.0\\.1\\.39\r\nLast modification:  "
                       "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\.\\d\\d\r\nFile name: n+\\.31xcfg\r\n"))));
    // The header ends with its fill bytes after a blank line, then the zero byte.
    const qsizetype fill = header.size() - QByteArray(header).replace(char(0x1A), "").size();
    QVERIFY(fill < 16);
    QVERIFY(header.chopped(fill).endsWith("\r\n\r\n"));
    QCOMPARE(header.right(fill), QByteArray(fill, char(0x1A)));
    QCOMPARE(header.indexOf('\0'), -1);

    // The block starts right after the record; its checksum and announced length follow the format
    // chosen.
    QCOMPARE(int(r.dataOffset), h + 16);
    const QByteArray block = file.mid(r.dataOffset, r.dataSize);
    QCOMPARE(r.checksum, qChecksum(QByteArrayView(block)));
    // announcedLength reads the length prefix of the stream: the old-style writer announces the
    // old image size, the current one the current size.
    QCOMPARE(announcedLength(block.constData(), block.size()), oldstyle ? OLD_IMAGE_SIZE : CURRENT_IMAGE_SIZE);
    QCOMPARE(r.textOffset % 16, 0u);
    // The text starts where the block ends, rounded up to 16, and the bytes in between are zero.
    QCOMPARE(qint64(r.textOffset), (qint64(r.dataOffset) + r.dataSize + 15) / 16 * 16);
    const qsizetype end = r.dataOffset + r.dataSize;
    QCOMPARE(file.mid(end, r.textOffset - end), QByteArray(r.textOffset - end, '\0'));

    QString xml;
    // The text as the controller writes it now must be the file's text apart from the final line
    // feed. textLength counts the QString's characters, not its UTF-8 bytes.
    c.writeProjectXml(xml);
    QCOMPARE(file.mid(r.textOffset), xml.toUtf8() + '\n');
    QCOMPARE(r.textLength, uint32_t(xml.size()));
    QVERIFY(xml.contains(QStringLiteral("<file>") + name + QStringLiteral("</file>")));
}

void tst_config_files::fullShowRoundTrip()
{
    QTemporaryDir dir;
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    buildShow(c);
    buildVisualProject(c, run.project);
    const QString path = dir.filePath(QStringLiteral("show.31xcfg"));
    // A current-format save asks nothing, so its single success message is the whole record.
    c.write_confDataToFile(path, false);
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data write to file ") + path + QStringLiteral("\nsuccessful!")});

    // Snapshots are taken after the save, with the tables packed so the image matches memory.
    const QByteArray image = packedImage(c);
    const QStringList descriptions = descriptionsOf(c);
    const QStringList timers = timersOf(c);
    const auto coupled = c.coupledSceneGroups;
    const QString date = c.projectFileDate;
    const QStringList groups = groupSummary(run.project);
    // Before the read, the default group has no members.
    QCOMPARE(groups, (QStringList{"default:", "Front & back:4,2"}));
    QCOMPARE(selectedNumbers(run.project), (QList<int>{1, 3}));

    // Clears everything and resets the title, so the checks below show what the read itself
    // restored.
    c.ClearConfig(CLEAR_ALL);
    run.window->setWindowTitle(QStringLiteral("KvOrbit310+"));
    rec.clear();
    // The spy is attached before the read, so the count covers exactly this read.
    QSignalSpy finished(&c, &kv310_controller_class::readFileFinished);
    c.read_confDataFromFile(path);

    QCOMPARE(rec.texts(), QStringList{readOk});
    QCOMPARE(rec.entries[0].icon, QMessageBox::Information);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - show.31xcfg"));
    QCOMPARE(c.projectFileName, QStringLiteral("show.31xcfg"));
    QCOMPARE(c.projectFileDate, date);
    QCOMPARE(descriptionsOf(c), descriptions);
    QCOMPARE(timersOf(c), timers);
    QCOMPARE(c.coupledSceneGroups, coupled);
    // The memory tables are rebuilt from the image, the sequences with them.
    QCOMPARE(c.programs.stepCount(2), showSize.steps);
    QCOMPARE(c.programs.stepEvent(1, 4), EVENT_INTERNAL + 4);
    const int first = sampleShow::sequenceDelay(1);
    // The first sequence delay of sequence 1 is rebuilt with its two actions, and the delay list
    // holds that delay and the next one.
    QCOMPARE(c.events.actionCount(EVENT_DELAY_END + first + 1), 2);
    QCOMPARE(c.sequenceDelays[1], (QList<uint16_t>{uint16_t(first), uint16_t(first + 1)}));
    // After the read, the default group lists the selected fixtures 1 and 3, while it was empty
    // before the save.
    QCOMPARE(groupSummary(run.project), (QStringList{"default:1,3", "Front & back:4,2"}));
    QCOMPARE(selectedNumbers(run.project), (QList<int>{1, 3}));
    // Packing again must give the same bytes as before the save, so the rebuilt tables hold
    // nothing more and nothing less.
    QVERIFY(packedImage(c) == image);
    // The project area is not part of the file.
    QCOMPARE(c.configImage[img::projectArea], uint8_t(0xFF));
}

void tst_config_files::zerosWrittenAsBlanksAreCounted_data()
{
    QTest::addColumn<bool>("oldStyle");
    QTest::addColumn<QList<int>>("kinds");  // of the descriptions holding `text`
    QTest::addColumn<QString>("text");      // "@" a zero character, here and below
    QTest::addColumn<QString>("group");     // a group's name; empty: no group
    QTest::addColumn<QString>("label");     // fixture 1's label as its dialog keeps it; empty: none
    QTest::addColumn<QString>("counted");   // after the success, a blank line between

    const QString one = QStringLiteral("A text held a zero character: it was written as a blank.");
    const auto texts = [](int n) {
        return QStringLiteral("%1 text(s) held zero characters: they were written as blanks.").arg(n);
    };
    // "none": texts without zeros give the plain success message, and a group and a label without
    // zeros still come back as they were.
    QTest::newRow("none") << false << QList<int>{} << "" << "Front" << "Stage left" << QString();
    QTest::newRow("one zero in a description") << false << QList<int>{0} << "a@b" << "" << "" << one;
    // The count is of texts, not characters: one text with two zeros gives the counted form "1
    // text(s)", while a single zero overall gives the one-text sentence.
    QTest::newRow("two zeros in a description") << false << QList<int>{0} << "a@b@" << "" << "" << texts(1);
    QTest::newRow("each kind") << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << "a@b" << "" << "" << texts(8);
    QTest::newRow("old-style file") << true << QList<int>{4, 7} << "a@b" << "" << "" << texts(2);
    QTest::newRow("a group's name") << false << QList<int>{} << "" << "Front@back" << "" << one;
    QTest::newRow("a fixture's label") << false << QList<int>{} << "" << "" << "Stage@left" << one;
    // An old-style save with one description, the group "@back" and the label "Stage@@" gives
    // three texts; the label's two zeros still count once.
    QTest::newRow("mixed kinds") << true << QList<int>{2} << "a@b" << "@back" << "Stage@@" << texts(3);
}

// A zero character cannot be written (the controller's project area ends
// its text there): the save writes a blank and counts the texts it did so
// for in its closing message, whatever kind of text held the zero, as a
// sheet's export does.
void tst_config_files::zerosWrittenAsBlanksAreCounted()
{
    QFETCH(bool, oldStyle);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(QString, counted);
    // '@' in the rows stands for the zero character, which is turned into a real zero here.
    text.replace(QLatin1Char('@'), QChar(u'\0'));
    group.replace(QLatin1Char('@'), QChar(u'\0'));
    label.replace(QLatin1Char('@'), QChar(u'\0'));

    QTemporaryDir dir;
    dialogRecorder rec;
    // The Yes answers the old-style question; current-format rows never ask.
    rec.answer(QMessageBox::Yes);
    publishedRun run;
    kv310_controller_class& c = run.controller;
    buildVisualProject(c, run.project);
    // Removes the group buildVisualProject made, so the only group is the row's own, if it has
    // one.
    qDeleteAll(run.project.groups);
    run.project.groups.clear();
    if (!group.isEmpty())
        run.project.groups.append(new efGroup(group));
    // Finds fixture number 1 by its number, not by its position in the list.
    const auto fixtureOne = [&run]() -> lightEffect* {
        for (lightEffect* f : std::as_const(run.project.fixtures))
            if (f->number == 1)
                return f;
        return nullptr;
    };
    if (!label.isEmpty())
        fixtureOne()->deviceNode->setElement(QStringLiteral("label"), label);
    for (int kind = 0; kind < 8; ++kind)
        descriptionOfKind(c, kind) = kinds.contains(kind) ? text : QStringLiteral("kind %1").arg(kind);
    const QString path = dir.filePath(oldStyle ? QStringLiteral("show.cfg310") : QStringLiteral("show.31xcfg"));
    c.write_confDataToFile(path, oldStyle);

    const QString saved = QStringLiteral("Data write to file ") + path + QStringLiteral("\nsuccessful!");
    QCOMPARE(rec.texts().last(), counted.isEmpty() ? saved : saved + QStringLiteral("\n\n") + counted);
    QCOMPARE(rec.entries.last().icon, QMessageBox::Information);
    // What the message says is what the file holds.
    const auto blanked = [](QString t) { return t.replace(QChar(u'\0'), QLatin1Char(' ')); };
    c.ClearConfig(CLEAR_ALL);
    c.read_confDataFromFile(path);
    for (int kind = 0; kind < 8; ++kind)
        QCOMPARE(descriptionOfKind(c, kind),
                 kinds.contains(kind) ? blanked(text) : QStringLiteral("kind %1").arg(kind));
    // After the read, the default group again holds fixtures 1 and 3; the row's group, if any,
    // follows it with no members.
    QStringList groups{QStringLiteral("default:1,3")};
    if (!group.isEmpty())
        groups << blanked(group) + QLatin1Char(':');
    QCOMPARE(groupSummary(run.project), groups);
    const QString* read = fixtureOne()->deviceNode->elementValue(QStringLiteral("label"));
    QCOMPARE(read ? *read : QString(), blanked(label));
}

void tst_config_files::oldStyleRoundTrip()
{
    QTemporaryDir dir;
    dialogRecorder rec;
    rec.answer(QMessageBox::Yes);
    publishedRun run;
    kv310_controller_class& c = run.controller;
    buildShow(c);
    // The old layout does not hold this setting: the 0 set here comes back as 0xFFFF after the
    // load.
    img::putU16(c.configImage, img::dmxInProgramming, 0);
    // Programs 0 and 1 hold their steps in front of program 2's.
    const uint32_t program2 = 8 * 2 * uint32_t(showSize.steps);
    const QString path = dir.filePath(QStringLiteral("show.cfg310"));
    c.write_confDataToFile(path, true);
    // Two messages: the old-style question, then the success of the save.
    QCOMPARE(rec.titles(), (QStringList{"Old-style file format!", "KvOrbit310+"}));
    QCOMPARE(rec.texts()[0], QStringLiteral("You have choosen old-style configuration file format (v3)!\nSome "
                                            "informations will not be saved into file, and may get lost!\n"
                                            "Continue anyway?"));
    QCOMPARE(rec.entries[0].icon, QMessageBox::Question);

    const QByteArray image = packedImage(c);
    const QStringList descriptions = descriptionsOf(c);
    const QStringList timers = timersOf(c);

    // The old layout in the file.
    const QByteArray file = fileBytes(path);
    int h = 0;
    const fileBlockRecord r = recordOf(file, h);
    // The old layout is the uncompressed block; it must be exactly OLD_IMAGE_SIZE bytes long.
    const QByteArray old = qUncompress(file.mid(r.dataOffset, r.dataSize));
    QCOMPARE(old.size(), qsizetype(OLD_IMAGE_SIZE));
    const auto* o = reinterpret_cast<const uint8_t*>(old.constData());
    // Entries 2 and 7 of the old start-address table, 4 bytes each. Entry 2 carries the same
    // program2 distance from its base that the current table carries from STEP_ADDRESS_BASE.
    QCOMPARE(img::getU32(o, 0x196000 + 4 * 2), 0x621A0000u + program2);
    QCOMPARE(img::getU32(o, 0x196000 + 4 * 7), 0xFA17FFFFu);
    // Coupled group 0 is scenes 0 and 1515.
    QCOMPARE(img::getU16(o, 0x48C0 + 2), uint16_t(1515));
    // Old-style scene channels lie 512 bytes per scene from offset 0x10000, so scene 3071, the
    // last one kept, must match the current image byte for byte.
    QVERIFY(std::memcmp(o + 0x10000 + 512 * 3071, image.constData() + img::sceneChannelsOf(3071), 512) == 0);

    c.ClearConfig(CLEAR_ALL);
    rec.clear();
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{readOk});

    const auto* now = c.configImage;
    const auto* was = reinterpret_cast<const uint8_t*>(image.constData());
    // Scenes 0 to 3071 come back, the rest is cleared.
    QVERIFY(std::memcmp(now + img::sceneChannels, was + img::sceneChannels, 3072 * 512) == 0);
    QVERIFY(std::memcmp(now + img::sceneTimes, was + img::sceneTimes, 3072 * 8) == 0);
    // Scene 5000 lies past the old layout's scenes and is cleared by the read.
    QCOMPARE(sceneOf(c, 5000)[1], uint8_t(0));
    QCOMPARE(img::getU16(now, img::dmxInProgramming), uint16_t(0xFFFF));
    QVERIFY(std::memcmp(now + img::maskTimes, was + img::maskTimes, 0x1000) == 0);
    QVERIFY(std::memcmp(now + img::maskChannels, was + img::maskChannels, 0x20000) == 0);
    QVERIFY(std::memcmp(now + img::programStepCount, was + img::programStepCount, 0xC00) == 0);
    QVERIFY(std::memcmp(now + img::programStartAddress, was + img::programStartAddress, 0x800) == 0);
    QVERIFY(std::memcmp(now + img::eventActions, was + img::eventActions, 0x30000) == 0);
    QCOMPARE(img::getU16(now, img::outputChannelCount), uint16_t(300));
    // Program 2's address is moved from the old base to STEP_ADDRESS_BASE, keeping its distance
    // program2; program 7 reads as NONE32.
    QCOMPARE(img::getU32(now, img::programStartAddressOf(2)), img::STEP_ADDRESS_BASE + program2);
    QCOMPARE(img::getU32(now, img::programStartAddressOf(7)), img::NONE32);
    // Only group 0 of the coupled scenes fits the old layout.
    QCOMPARE(c.coupledSceneGroups[0], (QList<uint16_t>{0, 1515}));
    QVERIFY(c.coupledSceneGroups[2].isEmpty());
    QCOMPARE(c.programs.stepCount(2), showSize.steps);
    // The rebuilt event table holds sequence 1's start action.
    QCOMPARE(c.events.actionCount(EVENT_SEQUENCE_START + 1), 1);
    QCOMPARE(timersOf(c), timers);
    QCOMPARE(descriptionsOf(c), descriptions);
}

void tst_config_files::oldStyleDeclined()
{
    QTemporaryDir dir;
    dialogRecorder rec;
    rec.answer(QMessageBox::No);
    publishedRun run;
    const QString path = dir.filePath(QStringLiteral("show.cfg310"));
    run.controller.write_confDataToFile(path, true);
    // Answering No ends the save after the question: no file is written, and the project name
    // stays null.
    QCOMPARE(rec.titles(), QStringList{"Old-style file format!"});
    QVERIFY(!QFile::exists(path));
    QVERIFY(run.controller.projectFileName.isNull());
}

void tst_config_files::coupledPairsInTheOldLayout_data()
{
    QTest::addColumn<uint32_t>("pair");
    QTest::addColumn<uint16_t>("byGroup");
    QTest::addColumn<uint16_t>("byScene");
    QTest::addColumn<uint32_t>("readBack");

    // Scene numbers up to 3071 (0xBFF) fit both old tables. Scene 3072 fits only the by-group
    // table and still reads back from it.
    QTest::newRow("scene 0") << 0u << uint16_t(0) << uint16_t(0) << 0u;
    QTest::newRow("scene 3071") << 0xBFFu << uint16_t(0xBFF) << uint16_t(0xBFF) << 0xBFFu;
    QTest::newRow("scene 3072") << 0xC00u << uint16_t(0xC00) << uint16_t(0xFFFF) << 0xC00u;
    // A pair whose high half is set, and a free entry, are written as 0xFFFF to both old tables
    // and read back as 0xFFFFFFFF.
    QTest::newRow("group 1") << 0x10005u << uint16_t(0xFFFF) << uint16_t(0xFFFF) << 0xFFFFFFFFu;
    QTest::newRow("free") << 0x0000FFFFu << uint16_t(0xFFFF) << uint16_t(0xFFFF) << 0xFFFFFFFFu;
}

void tst_config_files::coupledPairsInTheOldLayout()
{
    QFETCH(uint32_t, pair);
    QFETCH(uint16_t, byGroup);
    QFETCH(uint16_t, byScene);
    QFETCH(uint32_t, readBack);

    // Everything else in the source image is 0xFF, so only entry 5 of the two coupled tables
    // carries data.
    std::vector<uint8_t> image(img::SIZE, 0xFF);
    std::vector<uint8_t> old(OLD_IMAGE_SIZE);
    img::putU32(image.data(), img::coupledByGroupOf(5), pair);
    img::putU32(image.data(), img::coupledBySceneOf(5), pair);
    buildOldStyleImage(image.data(), old.data());
    QCOMPARE(img::getU16(old.data(), 0x48C0 + 2 * 5), byGroup);
    QCOMPARE(img::getU16(old.data(), 0x4940 + 2 * 5), byScene);

    // The target starts at zero, so bytes the old layout does not hold show up as 0. Entry 6 still
    // reads back as 0xFFFFFFFF, so the conversion writes that entry too.
    std::vector<uint8_t> back(img::SIZE, 0);
    takeOldStyleImage(old.data(), back.data());
    QCOMPARE(img::getU32(back.data(), img::coupledByGroupOf(5)), readBack);
    QCOMPARE(img::getU32(back.data(), img::coupledByGroupOf(6)), 0xFFFFFFFFu);
    // What the old layout does not hold stays as it was.
    QCOMPARE(back[img::dmxInProgramming], uint8_t(0));
    QCOMPARE(back[img::sceneChannelsOf(3072)], uint8_t(0));
}

void tst_config_files::v2Files_data()
{
    QTest::addColumn<uint32_t>("size");
    QTest::addColumn<bool>("breakChecksum");
    QTest::addColumn<QStringList>("descriptions");

    // Each size stops after one more group of text blocks: none, scenes and programs, then
    // sequences, then masks.
    QTest::newRow("image only") << V2_SIZE_IMAGE << false << QStringList{};
    // Scene 0 is written in UTF-8, scene 3 in an 8-bit code page.
    QTest::newRow("scenes and programs") << V2_SIZE_SCENES_PROGRAMS << false
                                         << QStringList{"scene 0=v2 scene ü", "scene 3=v2 café", "program 511=v2 program"};
    QTest::newRow("and sequences") << V2_SIZE_SEQUENCES << false
                                   << QStringList{"scene 0=v2 scene ü", "scene 3=v2 café", "program 511=v2 program",
                                                  "event 4735=v2 sequence"};
    QTest::newRow("and masks") << V2_SIZE_MASKS << false
                               << QStringList{"scene 0=v2 scene ü", "scene 3=v2 café", "mask 255=v2 mask",
                                              "program 511=v2 program", "event 4735=v2 sequence"};
    // Refused: the show in memory stays.
    QTest::newRow("one byte more") << V2_SIZE_IMAGE + 1 << false << QStringList{"scene 7=unsaved"};
    QTest::newRow("wrong checksum") << V2_SIZE_MASKS << true << QStringList{"scene 7=unsaved"};
}

void tst_config_files::v2Files()
{
    QFETCH(uint32_t, size);
    QFETCH(bool, breakChecksum);
    QFETCH(QStringList, descriptions);
    // The file loads only with its checksum intact and its data at one of the known sizes.
    const bool loads = !breakChecksum && size != V2_SIZE_IMAGE + 1;

    // The image of the file: a cleared one with scene 1 and mask 3 set.
    kv310_controller_class donor;
    // Scene 1 and mask 3 get their own fill bytes, so the checks show whether the file's image was
    // taken.
    std::memset(sceneOf(donor, 1), 0x42, img::CHANNELS);
    std::memset(donor.configImage + img::maskChannelsOf(3), 0x17, img::CHANNELS);
    QByteArray data(OLD_IMAGE_SIZE, '\0');
    // A v2 file carries its image in the old-style layout, converted here from the donor.
    buildOldStyleImage(donor.configImage, reinterpret_cast<uint8_t*>(data.data()));

    // Scene 0 is UTF-8, scene 1 fills its block with no zero left, scene 3 holds one 8-bit byte,
    // and the rest are empty.
    for (int s = 0; s < V2_SCENE_TEXTS; ++s)
        data += textBlock(s == 0   ? QString::fromUtf8("v2 scene ü").toUtf8()
                          : s == 1 ? QByteArray(100, 'x')
                          : s == 3 ? QByteArray("v2 caf\xE9")
                                   : QByteArray());
    for (int p = 0; p < img::PROGRAM_SLOTS; ++p)
        data += textBlock(p == 511 ? "v2 program" : "");
    for (int q = 0; q < img::SEQUENCES; ++q)
        data += textBlock(q == 127 ? "v2 sequence" : "");
    for (int m = 0; m < img::MASKS; ++m)
        data += textBlock(m == 255 ? "v2 mask" : "");
    // All blocks together make V2_SIZE_MASKS bytes. The resize cuts the data back to the row's
    // size, filling with 'y' only where the size lies beyond.
    QCOMPARE(data.size(), qsizetype(V2_SIZE_MASKS));
    data.resize(size, 'y');

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.cfg"));
    QByteArray file = v2File(data);
    if (breakChecksum)
        file[file.size() - 1] = char(file[file.size() - 1] ^ 1);
    writeBytes(path, file);

    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    markConfiguration(c);
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{loads ? readOk : readFailed});
    QCOMPARE(descriptionsOf(c), descriptions);
    // A v2 file carries no file name, so the name stays null.
    QVERIFY(c.projectFileName.isNull());
    QCOMPARE(sceneOf(c, 1)[0], uint8_t(loads ? 0x42 : 0));
    // A refused file leaves mask 3 at the fresh controller's 0xFF; a loaded one sets 0x17.
    QCOMPARE(c.configImage[img::maskChannelsOf(3)], uint8_t(loads ? 0x17 : 0xFF));
    QCOMPARE(isMarked(c), !loads);
    if (loads && size >= V2_SIZE_SCENES_PROGRAMS) {
        // A block without its zero byte gives an empty description.
        QVERIFY(c.sceneDescriptions[1].isEmpty());
        // Empty but not null: the read set every description it had a block for, even when the
        // block held no zero.
        QVERIFY(!c.sceneDescriptions[1].isNull());
        QVERIFY(!c.sceneDescriptions[2].isNull());
    }
}

void tst_config_files::otherMagics_data()
{
    QTest::addColumn<QByteArray>("magic");
    // Each magic line opens an otherwise identical current-format file, and each must load the
    // same way.
    QTest::newRow("Kv310+CFG") << QByteArray("Kv310+CFG");
    QTest::newRow("SV310+CFG") << QByteArray("SV310+CFG");
    QTest::newRow("M-VS-0207CFG") << QByteArray("M-VS-0207CFG");
}

void tst_config_files::otherMagics()
{
    QFETCH(QByteArray, magic);

    kv310_controller_class donor;
    sceneOf(donor, 7)[3] = 0x99;
    const QByteArray image(reinterpret_cast<const char*>(donor.configImage), CURRENT_IMAGE_SIZE);
    // nr is 1-based: nr="8" fills sceneDescriptions[7].
    const QByteArray xml = "\n<project>\n<file>other.cfg</file>\n<descriptions>\n<scenes>\n"
                           "<scene nr=\"8\">seven</scene>\n</scenes>\n</descriptions>\n</project>\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.31xcfg"));
    writeBytes(path, framedFile(magic + "\r\nWritten elsewhere.\r\n", image, xml));

    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{readOk});
    QCOMPARE(sceneOf(c, 7)[3], uint8_t(0x99));
    QCOMPARE(c.sceneDescriptions[7], QStringLiteral("seven"));
    QCOMPARE(c.projectFileName, QStringLiteral("other.cfg"));
}

void tst_config_files::refusedFileLeavesTheShowAlone_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<QString>("title");  // of the one message shown

    // These damages keep the first line readable, so the read itself refuses them with readFailed.
    for (const char* m : {"flipped block byte", "truncated to 5 bytes", "truncated inside the record",
                          "truncated inside the block", "unknown first line", "data offset past the end",
                          "data offset inside the header", "data size past the end", "announced length huge",
                          "announced length one more", "block of another length", "stream decodes to fewer bytes",
                          "stream decodes to more bytes", "stream cut short", "stream damaged", "empty file",
                          "v2 stream damaged", "old-style stream cut short"})
        QTest::newRow(m) << QString::fromLatin1(m) << QStringLiteral("KvOrbit310+");
    // A long project text is read while the image is inflated beside it.
    for (const char* m : {"flipped block byte", "stream decodes to fewer bytes", "stream decodes to more bytes",
                          "stream cut short", "stream damaged"})
        QTest::addRow("%s, long text", m) << QString::fromLatin1(m) + QStringLiteral(", long text")
                                           << QStringLiteral("KvOrbit310+");
    // Damages to the header's own shape are refused as an invalid file, with a different message.
    for (const char* m : {"header size not a multiple of 16", "no zero byte in the first 512", "header of 512 bytes",
                          "truncated inside the header"})
        QTest::newRow(m) << QString::fromLatin1(m) << QStringLiteral("Invalid file!");
    // The first line of an older format gives its own message.
    QTest::newRow("v1 file") << "v1 file" << "Older version!";
}

void tst_config_files::refusedFileLeavesTheShowAlone()
{
    QFETCH(QString, mutation);
    QFETCH(QString, title);
    const QString longText = QStringLiteral(", long text");
    // The ", long text" suffix only switches on the long descriptions; it is cut off before the
    // damage is chosen.
    const bool isLong = mutation.endsWith(longText);
    mutation.chop(isLong ? longText.size() : 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.31xcfg"));
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;

    // The file to damage holds another show than the one loaded.
    sceneOf(c, 1)[1] = 5;
    c.sceneDescriptions[9] = QStringLiteral("from the bad file");
    // 4000 descriptions make the project text long only on the long-text rows.
    for (int s = 100; isLong && s < 4100; ++s)
        c.sceneDescriptions[size_t(s)] = QStringLiteral("a description long enough to fill the text");
    c.write_confDataToFile(path, false);
    QByteArray file = fileBytes(path);
    // The image as the file holds it, raw; the shorter and longer streams are made from it.
    const QByteArray fileImage(reinterpret_cast<const char*>(c.configImage), CURRENT_IMAGE_SIZE);
    int h = 0;
    fileBlockRecord r = recordOf(file, h);
    const QByteArray fileText = file.mid(r.textOffset);
    // Rewrites the announced length in front of the stream and fixes the record's checksum, so the
    // length alone is wrong.
    const auto setAnnounced = [&](uint32_t length) {
        qToBigEndian<uint32_t>(length, file.data() + r.dataOffset);
        r.checksum = qChecksum(QByteArrayView(file.constData() + r.dataOffset, r.dataSize));
        putRecord(file, h, r);
    };
    // A stream whose checksum is right, announcing the image.
    const auto withStream = [&](QByteArray block) {
        qToBigEndian<uint32_t>(CURRENT_IMAGE_SIZE, block.data());
        file = framedBlock("Kv310+CFG\r\n", block, fileText);
    };

    if (mutation == QLatin1String("flipped block byte")) {
        // Flips a bit halfway through the block without touching the record, so the checksum no
        // longer matches.
        file[r.dataOffset + r.dataSize / 2] = char(file[r.dataOffset + r.dataSize / 2] ^ 0x40);
    } else if (mutation == QLatin1String("truncated to 5 bytes")) {
        file.truncate(5);
    } else if (mutation == QLatin1String("empty file")) {
        file.clear();
    } else if (mutation == QLatin1String("truncated inside the header")) {
        file.truncate(60);
    } else if (mutation == QLatin1String("truncated inside the record")) {
        // h + 8 cuts the 16-byte record in half.
        file.truncate(h + 8);
    } else if (mutation == QLatin1String("truncated inside the block")) {
        file.truncate(r.dataOffset + r.dataSize / 2);
    } else if (mutation == QLatin1String("unknown first line")) {
        file.replace(0, 3, "XYZ");
    } else if (mutation == QLatin1String("data offset past the end")) {
        // Points the data offset past the end of any file made here.
        r.dataOffset = 0xFFF0;
        putRecord(file, h, r);
    } else if (mutation == QLatin1String("data offset inside the header")) {
        // Points the data offset at the record itself, inside the header.
        r.dataOffset = uint16_t(h);
        putRecord(file, h, r);
    } else if (mutation == QLatin1String("data size past the end")) {
        r.dataSize = 0xFFFFFFF0;
        putRecord(file, h, r);
    } else if (mutation == QLatin1String("announced length huge")) {
        setAnnounced(0xFFFFFFFF);
    } else if (mutation == QLatin1String("announced length one more")) {
        setAnnounced(CURRENT_IMAGE_SIZE + 1);
    } else if (mutation == QLatin1String("block of another length")) {
        // A correct stream of an image one byte short, announcing that shorter length.
        file = framedFile("Kv310+CFG\r\n", fileImage.chopped(1), fileText);
    } else if (mutation == QLatin1String("stream decodes to fewer bytes")) {
        withStream(qCompress(fileImage.chopped(1), 9));
    } else if (mutation == QLatin1String("stream decodes to more bytes")) {
        withStream(qCompress(fileImage + 'x', 9));
    } else if (mutation == QLatin1String("stream cut short")) {
        withStream(qCompress(fileImage, 9).chopped(1000));
    } else if (mutation == QLatin1String("stream damaged")) {
        QByteArray block = qCompress(fileImage, 9);
        block[block.size() - 3] = char(block[block.size() - 3] ^ 0x10);  // in the stream's own check
        withStream(block);
    } else if (mutation == QLatin1String("v2 stream damaged")) {
        // A v2 file whose stream is damaged while its outer checksum is made right again, so only
        // the stream check can refuse it. The flipped byte lies before the two checksum bytes.
        QByteArray old(OLD_IMAGE_SIZE, '\x11');
        QByteArray v2 = v2File(old);
        v2[v2.size() - 5] = char(v2[v2.size() - 5] ^ 0x10);
        v2.chop(2);
        const uint16_t sum = qChecksum(QByteArrayView(v2));
        file = v2 + char(sum & 0xFF) + char(sum >> 8);
    } else if (mutation == QLatin1String("old-style stream cut short")) {
        // The old-style first line with a stream cut short by 10 bytes.
        QByteArray block = qCompress(QByteArray(OLD_IMAGE_SIZE, '\x11'), 9).chopped(10);
        file = framedBlock("Kv310v3CFG\r\n", block, fileText);
    } else if (mutation == QLatin1String("header size not a multiple of 16")) {
        // Removes one byte before the zero: the header ends one byte early, off the 16-byte grid.
        file.remove(h - 2, 1);
    } else if (mutation == QLatin1String("no zero byte in the first 512")) {
        // 611 bytes without any zero byte.
        file = QByteArray("Kv310+CFG\r\n") + QByteArray(600, 'x');
    } else if (mutation == QLatin1String("header of 512 bytes")) {
        // 11 + 500 = 511 text bytes need no fill, and the zero makes the header exactly 512 bytes.
        file = framedFile("Kv310+CFG\r\n" + QByteArray(500, 'x'), fileImage, "\n");
    } else if (mutation == QLatin1String("v1 file")) {
        file = QByteArray("Kv310CFG\r\n") + QByteArray(2000, '\x5A');
    } else {
        QFAIL("unknown mutation");
    }
    writeBytes(path, file);

    // The show in memory: loaded from a file, then edited without saving.
    c.ClearConfig(CLEAR_ALL);
    buildShow(c);
    buildVisualProject(c, run.project);
    const QString showPath = dir.filePath(QStringLiteral("show.31xcfg"));
    c.write_confDataToFile(showPath, false);
    c.read_confDataFromFile(showPath);
    markConfiguration(c);
    const showState before = stateOf(run);
    rec.clear();
    QSignalSpy finished(&c, &kv310_controller_class::readFileFinished);

    c.read_confDataFromFile(path);

    // Exactly one message, with the row's title.
    QCOMPARE(rec.titles(), QStringList{title});
    if (title == QLatin1String("Invalid file!")) {
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("This file is not a valid project description file:\n\"")
                                          + path + QLatin1Char('"')});
        QCOMPARE(rec.entries[0].icon, QMessageBox::Warning);
    } else if (title == QLatin1String("Older version!")) {
        QCOMPARE(rec.texts(), QStringList{"The file contains previous version of configuration!\nTo convert it into "
                                          "current format try get\na converting program from KVO website!"});
        QCOMPARE(rec.entries[0].icon, QMessageBox::Warning);
    } else {
        QCOMPARE(rec.texts(), QStringList{readFailed});
        QCOMPARE(rec.entries[0].icon, QMessageBox::Critical);
    }
    // Nothing of the show may change: image, tables, visual project, file name, date and title are
    // all compared.
    compareStates(stateOf(run), before);
    QVERIFY(isMarked(c));
    // A refused read never signals that it finished.
    QCOMPARE(finished.count(), 0);
}

void tst_config_files::cutOrMisplacedTextKeepsTheImage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("earlyDescriptions");  // the first scene's description came through

    // What the read says was left out.
    const QString descriptions = readIncomplete;
    const QString plan = QStringLiteral("Data read from file,\nbut its visual project is incomplete!");
    // "cut N" cuts at textOffset + N, but never before the end of the block; "cut -3" thus lands
    // in the padding, or at the block's end if the padding is shorter.
    QTest::newRow("cut where the text begins") << "cut 0" << descriptions << false;
    QTest::newRow("cut in the padding") << "cut -3" << descriptions << false;
    QTest::newRow("cut after the first line") << "cut 1" << descriptions << false;
    // "in:" cuts two bytes into the first place its marker occurs after textOffset.
    QTest::newRow("cut inside the first description") << "cut in:Scene 0 " << descriptions << false;
    // "after:" cuts right after the marker, so the scenes' descriptions come through whole.
    QTest::newRow("cut after the scenes") << "cut after:</scenes>\n" << descriptions << true;
    QTest::newRow("cut inside a later description") << "cut in:Program 2 " << descriptions << true;
    QTest::newRow("cut inside the devices") << "cut in:<device nr=\"3\">" << plan << true;
    QTest::newRow("cut before the project's end") << "cut in:</project>" << plan << true;
    // Losing only the final line feed, which lies outside textLength, still gives a whole read.
    QTest::newRow("only the final line feed lost") << "cut end:1" << readOk << true;
    // The offset rows move the text's start with the image block left intact, so only the
    // descriptions can be lost.
    QTest::newRow("text offset past the end") << "offset past the end" << descriptions << false;
    QTest::newRow("text offset inside the block") << "offset inside the block" << descriptions << false;
    QTest::newRow("text offset one line late") << "offset +16" << descriptions << false;
    QTest::newRow("text offset one line early") << "offset -16" << descriptions << false;
}

void tst_config_files::cutOrMisplacedTextKeepsTheImage()
{
    QFETCH(QString, damage);
    QFETCH(QString, shown);
    QFETCH(bool, earlyDescriptions);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.31xcfg"));
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    buildShow(c);
    buildVisualProject(c, run.project);
    // Long enough to be read while the image is inflated beside it.
    for (int s = 100; s < 4100; ++s)
        c.sceneDescriptions[size_t(s)] = QStringLiteral("a description long enough to fill the text");
    const QString firstDescription = c.sceneDescriptions[0];
    c.write_confDataToFile(path, false);
    const QByteArray image = packedImage(c);
    QByteArray file = fileBytes(path);
    int h = 0;
    fileBlockRecord r = recordOf(file, h);

    if (damage.startsWith(QLatin1String("cut "))) {
        const QString where = damage.mid(4);
        qsizetype at = 0;
        if (where.startsWith(QLatin1String("in:")))
            at = file.indexOf(where.mid(3).toUtf8(), r.textOffset) + 2;
        else if (where.startsWith(QLatin1String("after:")))
            at = file.indexOf(where.mid(6).toUtf8(), r.textOffset) + where.size() - 6;
        else if (where.startsWith(QLatin1String("end:")))
            at = file.size() - where.mid(4).toInt();
        else if (where == QLatin1String("1"))
            at = file.indexOf('\n', r.textOffset + 1) + 1;
        else
            at = std::max<qsizetype>(r.textOffset + where.toInt(), r.dataOffset + r.dataSize);
        // Every cut leaves the block whole and removes at least one byte of the file.
        QVERIFY(at >= r.dataOffset + r.dataSize && at < file.size());
        file.truncate(at);
    } else if (damage == QLatin1String("offset past the end")) {
        // Setting bit 24 moves the offset far past the end of the file.
        r.textOffset ^= 0x01000000;
    } else if (damage == QLatin1String("offset inside the block")) {
        // Toggling bit 16 moves the offset by 65536 bytes, up or down depending on that bit.
        r.textOffset ^= 0x00010000;
    } else if (damage == QLatin1String("offset +16")) {
        r.textOffset += 16;
    } else if (damage == QLatin1String("offset -16")) {
        r.textOffset -= 16;
    }
    // Written back on every row; for the cut rows the record is unchanged.
    putRecord(file, h, r);
    writeBytes(path, file);

    c.ClearConfig(CLEAR_ALL);
    // The marks show that the read cleared the old show even where it takes no descriptions.
    markConfiguration(c);
    run.window->setWindowTitle(QStringLiteral("KvOrbit310+ - before"));
    rec.clear();
    QSignalSpy finished(&c, &kv310_controller_class::readFileFinished);
    c.read_confDataFromFile(path);

    // The image is proven whole by its checksum: it is taken.
    QVERIFY(packedImage(c) == image);
    QCOMPARE(c.programs.stepCount(2), showSize.steps);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - cut.31xcfg"));
    QCOMPARE(rec.titles(), QStringList{"KvOrbit310+"});
    QCOMPARE(rec.texts(), QStringList{shown});
    if (shown == readOk) {
        QCOMPARE(rec.entries[0].icon, QMessageBox::Information);
        QCOMPARE(groupSummary(run.project), (QStringList{"default:1,3", "Front & back:4,2"}));
    } else {
        QCOMPARE(rec.entries[0].icon, QMessageBox::Warning);
    }
    // The first scene's description survives only when the cut comes after the scenes.
    QCOMPARE(c.sceneDescriptions[0], earlyDescriptions ? firstDescription : QString());
    // What the file does not bring is cleared, not kept from before.
    QVERIFY(c.sceneDescriptions[7].isEmpty());
}

void tst_config_files::textEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Valid UTF-8 is read as UTF-8.
    QTest::newRow("UTF-8") << QByteArray("Intro \xC3\xA4 \xE2\x80\x93 \xC5\x81\xC3\xB3""d\xC5\xBA") << QString::fromUtf8("Intro ä – Łódź");
    // Bytes that are not valid UTF-8 are read one character per byte.
    QTest::newRow("Latin-1") << QByteArray("Intro \xE4 caf\xE9") << QString::fromUtf8("Intro ä café");
    // Windows-1250 "Łódź": each byte one character, nothing lost.
    QTest::newRow("Windows code page") << QByteArray("\xA3\xF3""d\x9F") << QString::fromLatin1("\xA3\xF3""d\x9F");
    // A UTF-8 sequence cut short is not dropped: its bytes come back as single characters.
    QTest::newRow("UTF-8 cut inside a letter") << QByteArray("ab\xC3") << QString::fromLatin1("ab\xC3");
    QTest::newRow("ASCII") << QByteArray("Intro") << QStringLiteral("Intro");
    // Written by another tool: the zero is taken as a blank.
    QTest::newRow("a zero byte") << QByteArray("x\0y", 3) << QStringLiteral("x y");
}

void tst_config_files::textEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.31xcfg"));
    kv310_controller_class donor;
    const QByteArray image(reinterpret_cast<const char*>(donor.configImage), CURRENT_IMAGE_SIZE);
    // The bytes stand in the file name as well as in scene 1's description, so both go through the
    // same decoding.
    const QByteArray xml = "\n<project>\n<file>" + bytes + ".31xcfg</file>\n<descriptions>\n<scenes>\n<scene nr=\"1\">"
                           + bytes + "</scene>\n</scenes>\n</descriptions>\n</project>\n";
    QByteArray file = framedFile("Kv310+CFG\r\n", image, xml);
    int h = 0;
    fileBlockRecord r = recordOf(file, h);
    r.textLength = uint32_t(xml.size());  // at least as many characters as bytes
    putRecord(file, h, r);
    writeBytes(path, file);

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{readOk});
    QCOMPARE(c.sceneDescriptions[0], text);
    QCOMPARE(c.projectFileName, text + QStringLiteral(".31xcfg"));

    // Saved again, every character stays, written as UTF-8.
    c.write_confDataToFile(path, false);
    const QByteArray saved = fileBytes(path);
    QVERIFY(saved.contains("<scene nr=\"1\">" + escapeText(text).toUtf8() + "</scene>"));
    c.ClearConfig(CLEAR_ALL);
    c.read_confDataFromFile(path);
    QCOMPARE(c.sceneDescriptions[0], text);
}

void tst_config_files::cutInsideALetter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.31xcfg"));
    kv310_controller_class donor;
    const QByteArray image(reinterpret_cast<const char*>(donor.configImage), CURRENT_IMAGE_SIZE);
    // Two descriptions with the same four non-ASCII letters.
    const QByteArray xml = QString::fromUtf8("\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">Łódź</scene>\n"
                                             "<scene nr=\"2\">Łódź</scene>\n</scenes>\n</descriptions>\n</project>\n")
                               .toUtf8();
    QByteArray file = framedFile("Kv310+CFG\r\n", image, xml);
    // lastIndexOf finds the second "Ł" and keeps only its first byte.
    file.truncate(file.lastIndexOf("\xC5\x81") + 1);  // inside the second "Ł"
    writeBytes(path, file);

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    c.read_confDataFromFile(path);
    // The first description is whole, the second is lost, and the message says the descriptions
    // are incomplete.
    QCOMPARE(rec.texts(), QStringList{readIncomplete});
    QCOMPARE(c.sceneDescriptions[0], QString::fromUtf8("Łódź"));
    QVERIFY(c.sceneDescriptions[1].isEmpty());
}

// A file whose project holds more entries than the program takes is read
// as one whose descriptions are incomplete: the user is told which limit,
// in which file, and never of success.
void tst_config_files::overACountIsIncomplete_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("entryLimit");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("beyond");  // attributes of one tag past the limit

    // A limit of 30 entries, which three fixtures' text exceeds.
    QTest::newRow("entries") << visualProjectXml(3).toUtf8() << 30 << "30 entries (tags and attributes)" << 0;
    // 1000 attributes reach the limit, then 200000 more on the same tag.
    constexpr int beyond = 200000;
    QTest::newRow("attributes of one tag")
        << "<devices>\n<device nr=\"1\"" + QByteArray(" b=\"\"").repeated(1000 + beyond)
               + ">\n<dmx>1</dmx>\n</device>\n</devices>\n"
        << 1000 << "1000 entries (tags and attributes)" << beyond;
}

void tst_config_files::overACountIsIncomplete()
{
    QFETCH(QByteArray, body);
    QFETCH(int, entryLimit);
    QFETCH(QString, limit);
    QFETCH(int, beyond);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.31xcfg"));
    const QByteArray image = markedImage();
    const QByteArray xml = "\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">from the file</scene>\n"
                           "</scenes>\n</descriptions>\n"
                           + body + "</project>\n";
    QByteArray file = framedFile("Kv310+CFG\r\n", image, xml);
    int h = 0;
    fileBlockRecord r = recordOf(file, h);
    r.textLength = uint32_t(xml.size());
    putRecord(file, h, r);
    writeBytes(path, file);

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    buildShow(c);
    buildVisualProject(c, run.project);
    c.lastPath = dir.filePath(QStringLiteral("opened before.31xcfg"));
    // Sets the global entry limit; the guard puts back xmlMaxEntries even if a check returns
    // early.
    setXmlEntryLimit(entryLimit);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // Counts the allocations made during the read.
    const long long made = allocationCount::during([&] { c.read_confDataFromFile(path); });

    QCOMPARE(rec.texts(),
             QStringList{readIncomplete + QStringLiteral("\n\nFile too big!\n%1\nThe limit is %2.").arg(path, limit)});
    // Refused before what lies past the limit is made.
    if (beyond)
        QVERIFY2(made < beyond / 4, qPrintable(QString::number(made)));
    // The image is the file's; nothing of its project text is taken.
    QCOMPARE(c.configImage[img::sceneChannelsOf(3)], uint8_t(55));
    // The show's own descriptions are gone too: the read cleared them and took none from the file.
    QVERIFY(descriptionsOf(c).isEmpty());
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - big.31xcfg"));
}

// A plan of more fixtures or groups than a show takes (earlier releases
// wrote such files) costs only the plan: every description, the file's name
// and date, the library and the field are taken, the user is told which
// limit in which file, and never of success. At the counts the plan is taken.
void tst_config_files::planBeyondACountIsLeftOut_data()
{
    // planCountRows supplies the fixtures and groups of each plan and the limit named, empty where
    // the plan fits.
    planCountRows();
}

void tst_config_files::planBeyondACountIsLeftOut()
{
    QFETCH(int, fixtures);
    QFETCH(int, groups);
    QFETCH(QString, limit);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.31xcfg"));
    const QByteArray image = markedImage();
    // A plan described by describedPlanText, in a frame around the marked image.
    writeBytes(path, framedFile("Kv310+CFG\r\n", image, describedPlanText(fixtures, groups).toUtf8()));

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    v_project& vp = run.project;
    c.read_confDataFromFile(path);

    QCOMPARE(c.configImage[img::sceneChannelsOf(3)], uint8_t(55));
    // Every description is taken whether or not the plan fits.
    QCOMPARE(describedPlanDescriptions(c), describedPlanTexts);
    QCOMPARE(c.projectFileName, QStringLiteral("plan.31xcfg"));
    QCOMPARE(c.projectFileDate, QStringLiteral("01.02.2025 10:00.00"));
    QVERIFY(vp.library);
    QCOMPARE(vp.library->nodes.size(), 1);
    QCOMPARE(vp.fieldWidth, 2500);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - big.31xcfg"));
    // Without a limit named the plan fits: one success message, all fixtures and groups taken.
    if (limit.isEmpty()) {
        QCOMPARE(rec.texts(), QStringList{readOk});
        QCOMPARE(vp.fixtures.size(), fixtures);
        QCOMPARE(vp.groups.size(), groups);
        return;
    }
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data read from file,\nbut not the fixtures and groups of its visual "
                                                     "project!\n\nThe visual project in the file\n%1\nis too big!\n"
                                                     "The limit is %2.")
                                          .arg(path, limit)});
    // Past a limit, no fixture or group of the plan is kept.
    QVERIFY(vp.fixtures.isEmpty());
    QVERIFY(vp.groups.isEmpty());
}

void tst_config_files::textWithoutAProject_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("descriptions");  // the show's descriptions came through

    // Turning the "<" of "<project>" into ">" leaves text that yields no project.
    QTest::newRow("the project's \"<\" flipped") << "flip" << readIncomplete << false;
    QTest::newRow("the same, on one line") << "flip, one line" << readIncomplete << false;
    QTest::newRow("random bytes") << "random" << readIncomplete << false;
    QTest::newRow("a text without a tag") << "words" << readIncomplete << false;
    // A text that does not parse is reported, in the read's one message.
    QTest::newRow("a closing tag misspelt")
        << "misspelt"
        << readIncomplete + QStringLiteral("\n\nErrors parsing file\n\"%1\" occured!\nRefer to \"xml_report.log\".")
        << false;
    // The project read from one line is whole.
    QTest::newRow("the project on one line") << "one line" << readOk << true;
    // Blanks and line ends count as no text: the read is whole, though no descriptions come.
    QTest::newRow("blanks and line ends") << "blank" << readOk << false;
    QTest::newRow("no text") << "none" << readOk << false;
}

// Only a file without a text has no descriptions to miss: a text that holds
// anything but blanks and line ends and yields no project lost them. One
// message ends the read, and says so.
void tst_config_files::textWithoutAProject()
{
    QFETCH(QString, change);
    QFETCH(QString, shown);
    QFETCH(bool, descriptions);

    QTemporaryDir dir;
    // The parse-error report lands in the working directory.
    const QString previous = QDir::currentPath();
    // The parse report goes into the temporary directory, and the guard returns to the previous
    // directory.
    QDir::setCurrent(dir.path());
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    const QString path = dir.filePath(QStringLiteral("text.31xcfg"));
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    buildShow(c);
    c.write_confDataToFile(path, false);
    const QByteArray image = packedImage(c);
    const QStringList written = descriptionsOf(c);
    QVERIFY(!written.isEmpty());
    QByteArray file = fileBytes(path);
    int h = 0;
    fileBlockRecord r = recordOf(file, h);
    QByteArray text = file.mid(r.textOffset);
    file.truncate(r.textOffset);
    // The flip rows change one byte: the "<" of "<project>".
    if (change.startsWith(QLatin1String("flip")))
        text[text.indexOf("<project>")] = '>';
    if (change.endsWith(QLatin1String("one line"))) {
        // Joining all lines gives one line; for the flip row the project stays broken.
        text.replace('\n', "");
    } else if (change == QLatin1String("random")) {
        // A fixed seed gives the same random bytes each run.
        QRandomGenerator random(48);
        for (char& ch : text)
            ch = char(random.bounded(256));
    } else if (change == QLatin1String("words")) {
        text = "Light visualisation project description\n";
    } else if (change == QLatin1String("misspelt")) {
        text.replace("</descriptions>", "</descriptionz>");
    } else if (change == QLatin1String("blank")) {
        text = "\n \t\n\r\n  \n";
    } else if (change == QLatin1String("none")) {
        text.clear();
    }
    // As long as announced (characters, without the final line feed): nothing was cut.
    const QString characters = QString::fromUtf8(text);
    // For "\n \t\n\r\n  \n", 9 characters ending in a line feed, textLength becomes 8.
    r.textLength = uint32_t(characters.size() - (characters.endsWith(QLatin1Char('\n')) ? 1 : 0));
    putRecord(file, h, r);
    writeBytes(path, file + text);

    // Cleared, then marked, so the check shows the read cleared the marks too.
    c.ClearConfig(CLEAR_ALL);
    markConfiguration(c);
    rec.clear();
    QSignalSpy finished(&c, &kv310_controller_class::readFileFinished);
    c.read_confDataFromFile(path);

    // The image is taken as it is; the user learns whether descriptions are missing.
    QVERIFY(packedImage(c) == image);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(rec.texts(), QStringList{shown.contains(QLatin1String("%1")) ? shown.arg(path) : shown});
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - text.31xcfg"));
    // Descriptions come back only when the project text is read whole.
    QCOMPARE(descriptionsOf(c), descriptions ? written : QStringList());
}

void tst_config_files::firstConfigurationOfStartUp_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("longText");
    // Read in two halves: the image unpacked on a thread of its own while
    // the first window is made, the file taken before the window reads it.
    QTest::addColumn<bool>("inTwoHalves");
    // Each case is read once in one call and once in two halves.
    for (const bool halves : {false, true}) {
        const char* road = halves ? ", in two halves" : "";
        QTest::addRow("whole%s", road) << false << false << halves;
        QTest::addRow("whole, long text%s", road) << false << true << halves;
        QTest::addRow("stream damaged%s", road) << true << false << halves;
        QTest::addRow("stream damaged, long text%s", road) << true << true << halves;
    }
}

void tst_config_files::firstConfigurationOfStartUp()
{
    QFETCH(bool, damaged);
    QFETCH(bool, longText);
    QFETCH(bool, inTwoHalves);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.31xcfg"));
    QByteArray image;
    QString firstDescription;
    {
        dialogRecorder rec;
        publishedRun donor;
        buildShow(donor.controller);
        firstDescription = donor.controller.sceneDescriptions[0];
        for (int s = 100; longText && s < 4100; ++s)
            donor.controller.sceneDescriptions[size_t(s)] = QStringLiteral("a description long enough to fill the text");
        donor.controller.write_confDataToFile(path, false);
        image = packedImage(donor.controller);
    }
    if (damaged) {
        QByteArray file = fileBytes(path);
        int h = 0;
        const fileBlockRecord r = recordOf(file, h);
        QByteArray block = qCompress(image, 9);
        // Flips a bit near the end of the stream, in the stream's own check, under a record whose
        // checksum matches the damaged block.
        block[block.size() - 3] = char(block[block.size() - 3] ^ 0x10);
        writeBytes(path, framedBlock("Kv310+CFG\r\n", block, file.mid(r.textOffset)));
    }

    dialogRecorder rec;
    publishedRun run(true);
    // A fresh controller's image is the cleared state the damaged rows must end in.
    kv310_controller_class fresh;
    QSignalSpy finished(&run.controller, &kv310_controller_class::readFileFinished);
    if (inTwoHalves) {
        // The first half starts unpacking the image; the second half, finishFirstConfiguration,
        // finishes the read.
        run.controller.startFirstConfiguration(path);
        // Until the second half nothing is said and nothing but the image
        // may change.
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(finished.count(), 0);
        QVERIFY(descriptionsOf(run.controller).isEmpty());
        run.controller.finishFirstConfiguration();
    } else {
        run.controller.readFirstConfiguration(path);
    }
    if (damaged) {
        // Nothing was kept aside: the configuration is cleared once more.
        QCOMPARE(rec.texts(), QStringList{readFailed});
        // The whole image equals the fresh one.
        QVERIFY(std::memcmp(run.controller.configImage, fresh.configImage, img::SIZE) == 0);
        QVERIFY(descriptionsOf(run.controller).isEmpty());
        QCOMPARE(finished.count(), 0);
    } else {
        QCOMPARE(rec.texts(), QStringList{readOk});
        QVERIFY(packedImage(run.controller) == image);
        QCOMPARE(run.controller.sceneDescriptions[0], firstDescription);
        QCOMPARE(finished.count(), 1);
    }
}

void tst_config_files::compressedBlockFormat_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("empty show") << false;
    QTest::newRow("full show") << true;
}

void tst_config_files::compressedBlockFormat()
{
    QFETCH(bool, full);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.31xcfg"));
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    if (full)
        buildShow(c);
    c.write_confDataToFile(path, false);
    const QByteArray image = packedImage(c);

    // Every reader of the format reads the block as qUncompress does. A
    // cleared show, the smallest file there is, stays no larger than zlib
    // at its best level makes it.
    const QByteArray file = fileBytes(path);
    int h = 0;
    const fileBlockRecord r = recordOf(file, h);
    const QByteArray block = file.mid(r.dataOffset, r.dataSize);
    // The stored block must be what qUncompress reads: a length prefix and a zlib stream.
    QVERIFY(qUncompress(block) == image);
    if (!full)
        QVERIFY(block.size() <= qCompress(image, 9).size());

    // The stored project description's compressed form is the same frame.
    const QByteArray text(300000, 'x');
    // compressBlock must produce the same frame, one qUncompress reads back.
    const QByteArray stored = compressBlock(text.constData(), text.size());
    QCOMPARE(qUncompress(stored), text);
    // inflateBlock reads a qCompress block whose size lies under its 400000-byte bound.
    QCOMPARE(inflateBlock(qCompress(text, 9).constData(), qCompress(text, 9).size(), 400000), text);
}

void tst_config_files::unreadableFileLeavesTheModelAlone_data()
{
    QTest::addColumn<QString>("name");
    // Three paths that cannot be read as files: one that does not exist, a directory and a named
    // pipe.
    QTest::newRow("missing file") << "missing.31xcfg";
    QTest::newRow("directory") << "folder";
    QTest::newRow("named pipe") << "pipe.31xcfg";
}

void tst_config_files::unreadableFileLeavesTheModelAlone()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Creates the named pipe the third row reads from.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.31xcfg"))).constData(), 0600), 0);
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    markConfiguration(c);
    // A name and a title a failed read must leave as they are.
    c.projectFileName = QStringLiteral("before.31xcfg");
    run.window->setWindowTitle(QStringLiteral("KvOrbit310+ - before.31xcfg"));
    QSignalSpy finished(&c, &kv310_controller_class::readFileFinished);

    c.read_confDataFromFile(dir.filePath(name));
    QCOMPARE(rec.texts(), QStringList{readFailed});
    QCOMPARE(sceneOf(c, 2)[0], uint8_t(77));
    QCOMPARE(c.sceneDescriptions[7], QStringLiteral("unsaved"));
    // The program made in memory since the last pack is still there.
    QCOMPARE(c.programs.stepCount(4), 3);
    QCOMPARE(c.projectFileName, QStringLiteral("before.31xcfg"));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - before.31xcfg"));
}

void tst_config_files::loadClampsTheOutputSettings_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("mbft");
    QTest::addColumn<int>("loadedOutputs");
    QTest::addColumn<int>("loadedMbft");

    // Outputs are raised to at least 24 and capped at 512. Code 0xFFFF becomes 10, and values
    // above 90 become 90.
    QTest::newRow("0 and unset") << 0 << 0xFFFF << 24 << 10;
    QTest::newRow("23 and 95") << 23 << 95 << 24 << 90;
    QTest::newRow("24 and 90") << 24 << 90 << 24 << 90;
    // Both limits themselves pass unchanged: 512 outputs and code 0.
    QTest::newRow("512 and 0") << 512 << 0 << 512 << 0;
    // 600 outputs become 512 and code 91 becomes 90.
    QTest::newRow("600 and 91") << 600 << 91 << 512 << 90;
}

void tst_config_files::loadClampsTheOutputSettings()
{
    QFETCH(int, outputs);
    QFETCH(int, mbft);
    QFETCH(int, loadedOutputs);
    QFETCH(int, loadedMbft);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clamp.31xcfg"));
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    img::putU16(c.configImage, img::outputChannelCount, uint16_t(outputs));
    img::putU16(c.configImage, img::mbftCode, uint16_t(mbft));
    // The save keeps the values as set; only the load changes them.
    c.write_confDataToFile(path, false);
    c.ClearConfig(CLEAR_ALL);
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts().last(), readOk);
    QCOMPARE(int(img::getU16(c.configImage, img::outputChannelCount)), loadedOutputs);
    QCOMPARE(int(img::getU16(c.configImage, img::mbftCode)), loadedMbft);
}

// What the program saves it reads back whole: a project at each limit of
// the reader is saved and read back as it was; one past it is not saved, the
// user is told which limit, and the file they had stays.
void tst_config_files::savedAtEachLimitReadsBackWhole_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("beyond");
    // Each limit is tried at the limit itself and one past it.
    for (const char* count : {"entries", "groups", "fixtures"})
        for (const bool beyond : {false, true})
            QTest::addRow("%s, %s", count, beyond ? "one beyond" : "at the limit") << QString::fromLatin1(count)
                                                                                  << beyond;
}

void tst_config_files::savedAtEachLimitReadsBackWhole()
{
    QFETCH(QString, count);
    QFETCH(bool, beyond);

    QTemporaryDir dir;
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    const QString path = dir.filePath(QStringLiteral("show.31xcfg"));
    // An earlier file; a save that goes past a limit must leave it byte for byte.
    c.write_confDataToFile(path, false);
    const QByteArray earlier = fileBytes(path);

    v_project& vp = run.project;
    // Fixtures to save: the maximum, one more, or four on the other rows.
    const int fixtures = count == QLatin1String("fixtures") ? v_project::maxFixtures + (beyond ? 1 : 0) : 4;
    QString text = QStringLiteral("\n<project>\n") + visualProjectXml(fixtures) + QStringLiteral("</project>\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    c.readProjectXml(in, 0, QStringLiteral("made.31xcfg"));
    // The reader takes no more than the maximum, so an extra fixture cannot come from the text.
    if (fixtures > v_project::maxFixtures) {
        // The reader takes no more than the limit: one more is added as the
        // plan adds a fixture, to the project's devices.
        QCOMPARE(vp.fixtures.size(), 0);
        QString within = QStringLiteral("\n<project>\n") + visualProjectXml(fixtures - 1) + QStringLiteral("</project>\n");
        QTextStream again(&within, QIODevice::ReadOnly);
        c.readProjectXml(again, 0, QStringLiteral("made.31xcfg"));
        xml_node* devices = vp.projectTree->findNode(QStringLiteral("devices"));
        QVERIFY(devices);
        // Adds one device node to the project's devices and numbers it fixtures, one more than the
        // limit.
        devices->insertNode(devices->nodes.last())->setAttr(QStringLiteral("nr"), QString::number(fixtures));
    }
    c.sceneDescriptions[9] = QStringLiteral("described");
    const int groups = count == QLatin1String("groups") ? v_project::maxGroups + (beyond ? 1 : 0) : 2;
    for (int g = 0; g < groups; ++g) {
        auto* group = new efGroup(QStringLiteral("g%1").arg(g));
        // Each group gets one of the first four fixtures.
        group->members = {vp.fixtures[g % 4]};
        vp.groups.append(group);
    }
    QString xml;
    c.writeProjectXml(xml);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    if (count == QLatin1String("entries"))
        setXmlEntryLimit(int(writtenEntries(xml)) - (beyond ? 1 : 0));
    rec.clear();
    c.write_confDataToFile(path, false);

    // The limit named in the message, e.g. the maximum number followed by "fixtures".
    QString limit = QStringLiteral("%1 ").arg(count == QLatin1String("fixtures") ? v_project::maxFixtures
                                              : count == QLatin1String("groups") ? v_project::maxGroups
                                                                                 : xmlEntryLimit());
    limit += count == QLatin1String("entries") ? QStringLiteral("entries (tags and attributes)") : count;
    if (beyond) {
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data write to file %1\nfailed!\n\nA file of this project "
                                                         "would be too big to read back!\nThe limit is %2.")
                                              .arg(path, limit)});
        // The earlier file stays byte for byte.
        QVERIFY(fileBytes(path) == earlier);
        return;
    }
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data write to file %1\nsuccessful!").arg(path)});
    const QStringList descriptions = descriptionsOf(c);
    const QStringList summary = groupSummary(vp);
    c.ClearConfig(CLEAR_ALL);
    rec.clear();
    c.read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{readOk});
    QCOMPARE(descriptionsOf(c), descriptions);
    // The reader took every fixture the save wrote.
    QCOMPARE(vp.fixtures.size(), qsizetype(fixtures));
    QCOMPARE(groupSummary(vp), summary);
}

void tst_config_files::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("earlier");  // saved over an earlier file, or as a new one
    QTest::addColumn<QString>("reason");
    for (const bool earlier : {true, false}) {
        const QString onto = earlier ? QStringLiteral(", over an earlier file") : QStringLiteral(", a new file");
        // Each failure is tried over an earlier file and as a new one.
        QTest::newRow(qPrintable(QStringLiteral("programs do not fit") + onto)) << "steps" << earlier << QString();
        QTest::newRow(qPrintable(QStringLiteral("event actions do not fit") + onto)) << "actions" << earlier << QString();
#ifdef Q_OS_UNIX
        // A file-size limit fails a write where a full disk would.
        QTest::newRow(qPrintable(QStringLiteral("disk full inside the first block") + onto))
            << "first block" << earlier << "File too large";
        QTest::newRow(qPrintable(QStringLiteral("disk full inside the last 16 kB") + onto))
            << "last 16 kB" << earlier << "File too large";
        QTest::newRow(qPrintable(QStringLiteral("a show under 16 kB, disk full") + onto))
            << "small show" << earlier << "File too large";
#endif
    }
    // Saving into a directory that does not exist fails with the system's text for a missing path.
    QTest::newRow("directory missing") << "directory" << false << "No such file or directory";
}

// A save that fails says why after "failed!", leaves the earlier file byte
// for byte (and makes no new one), and leaves nothing beside it. The last
// piece of a file, which Qt writes only as it commits, fails as any other.
void tst_config_files::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, failure);
    QFETCH(bool, earlier);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    const QString earlierPath = dir.filePath(QStringLiteral("show.31xcfg"));
    c.write_confDataToFile(earlierPath, false);
    const QByteArray before = fileBytes(earlierPath);
    QVERIFY(!before.isEmpty());
    QString path = earlier ? earlierPath : dir.filePath(QStringLiteral("new.31xcfg"));
    if (failure == QLatin1String("directory"))
        path = dir.filePath(QStringLiteral("missing/show.31xcfg"));

    // A new show, large enough that its file does not fit a small size
    // limit; or one whose whole file Qt keeps in its buffer.
    if (failure == QLatin1String("small show"))
        c.sceneDescriptions[3] = QStringLiteral("Small");
    else
        buildShow(c);
    QStringList expected;
    expected << QStringLiteral("Data write to file ") + path + QStringLiteral("\nfailed!");
    if (failure == QLatin1String("steps")) {
        // One message, naming the cause.
        for (int P = 0; P < 9; ++P)
            c.programs.setStepCount(P, 999);
        int steps = 0;
        for (const auto& P : c.programs.list)
            steps += P->stepCount();
        expected.last() += QStringLiteral("\n\nProgram steps limit exceed!\nThe programs hold %1 steps; the limit is "
                                          "8192.")
                               .arg(steps);
    }
    if (failure == QLatin1String("actions")) {
        int actions = 0;
        // Counts the actions that are not enabling actions; the loop below adds actions until
        // there are 8191, one past the limit of 8190.
        for (int id = 0; id < EVENT_COUNT; ++id)
            for (int i = 0; i < std::max(c.events.actionCount(id), 0); ++i)
                actions += c.events.actionType(id, i) != ACTION_ENABLING;
        for (; actions <= 8190; ++actions)
            c.events.appendAction(EVENT_INTERNAL + 5);
        expected.last() += QStringLiteral("\n\nEvent actions limit exceeded!\nThe events hold %1 actions; the limit "
                                          "is 8190.")
                               .arg(actions);
    }
    if (!reason.isEmpty())
        expected.last() += QStringLiteral("\n\n") + reason;

    qint64 limit = -1;
    if (failure == QLatin1String("first block")) {
        // A 256 kB limit fails the write inside the first block.
        limit = 256 * 1024;
    } else if (failure == QLatin1String("last 16 kB") || failure == QLatin1String("small show")) {
        // The size of the new file, written aside once.
        const QString probe = dir.filePath(QStringLiteral("probe.31xcfg"));
        // Writes the show once aside to learn its size, then removes that file.
        c.write_confDataToFile(probe, false);
        const qint64 size = QFileInfo(probe).size();
        QVERIFY(QFile::remove(probe));
        if (failure == QLatin1String("small show")) {
            QVERIFY(size < 16 * 1024);
            // Half the size of a small file, so even the single write at commit fails.
            limit = size / 2;
        } else {
            QVERIFY(size > 256 * 1024);
            // 64 bytes short of the file's size, so only the final part of the write fails.
            limit = size - 64;
        }
    }
    const QString name = c.projectFileName;
    const QString date = c.projectFileDate;
    rec.clear();
    {
        // The limit holds only for this save; full->set shows it was installed.
        std::optional<fileSizeLimit> full;
        if (limit >= 0) {
            full.emplace(limit);
            QVERIFY(full->set);
        }
        c.write_confDataToFile(path, false);
    }

    QCOMPARE(rec.texts(), expected);
    QCOMPARE(rec.entries.last().icon, QMessageBox::Critical);
    QCOMPARE(fileBytes(earlierPath), before);
    // The directory holds only the earlier file: no new file, no temporary copy and no probe are
    // left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("show.31xcfg")});
    // The name and date of the earlier file stay.
    QCOMPARE(c.projectFileName, name);
    QCOMPARE(c.projectFileDate, date);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+"));
}

void tst_config_files::scratchCopyLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.31xcfg"));
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    // The file holds scene 4's marked byte, its description and the visual project.
    sceneOf(c, 4)[4] = 44;
    c.sceneDescriptions[4] = QStringLiteral("four");
    buildVisualProject(c, run.project);
    c.write_confDataToFile(path, false);

    // The main controller gets a project with no groups and the usual marks, so any change from
    // the scratch read would show.
    c.ClearConfig(CLEAR_ALL);
    buildVisualProject(c, run.project);
    qDeleteAll(run.project.groups);
    run.project.groups.clear();
    markConfiguration(c);
    run.window->setWindowTitle(QStringLiteral("KvOrbit310+ - main.31xcfg"));
    run.window->calls.clear();
    // The project tree's address before the read, to show that the scratch read made no new tree
    // for the main project.
    const xml_node* tree = run.project.projectTree;
    rec.clear();

    // A separate controller reads the file into its own image and descriptions.
    auto scratch = std::make_unique<kv310_controller_class>();
    scratch->read_confDataFromFile(path);
    QCOMPARE(rec.texts(), QStringList{readOk});
    QCOMPARE(sceneOf(*scratch, 4)[4], uint8_t(44));
    QCOMPARE(scratch->sceneDescriptions[4], QStringLiteral("four"));
    // Destroying the scratch controller must not touch the main one either, so the checks follow
    // its reset.
    scratch.reset();

    QCOMPARE(sceneOf(c, 2)[0], uint8_t(77));
    QCOMPARE(sceneOf(c, 4)[4], uint8_t(0));
    QCOMPARE(c.programs.stepCount(4), 3);
    QCOMPARE(run.project.projectTree, tree);
    QVERIFY(run.project.groups.isEmpty());
    // The scratch read made no call on the main window.
    QVERIFY(run.window->calls.isEmpty());
    QCOMPARE(run.window->windowTitle(), QStringLiteral("KvOrbit310+ - main.31xcfg"));
}

QTEST_MAIN(tst_config_files)
#include "tst_config_files.moc"
