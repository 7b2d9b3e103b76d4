/*
 * Qt Test cases that run a controller object's send_alldata and read_alldata against a simulated
 * device on a controllerRig. Each case then checks the message boxes shown, the frames and mode
 * requests the simulator logged, and what ended up in flash or in memory. Data-driven cases pass
 * simSetup knobs that change the simulator's behaviour before the transfer starts, so faults can
 * strike at a chosen block or before any block. The helpers build distinguishable shows, expected
 * frame headers and crafted project areas. Some cases move the working directory to a temporary
 * one, because a read may write xml_report.log there.
 */
#include "controller_rig.h"

#include "model/config_image.h"
#include "model/time_codes.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/virtual_clock.h"
#include "transport/t_threadUsbDevice.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <functional>

namespace {

// Expected message texts, compared character for character, so their line breaks and leading
// spaces are part of what the transfer code must produce.
const QString sendSucceeded = QStringLiteral("Config and data writing\n     successful!");
const QString sendFailed = QStringLiteral("Config and data writing\n     failed!");
const QString readSucceeded = QStringLiteral("Configuration reading\nsuccessful!");
const QString readFailed = QStringLiteral("Configuration reading\n failed!");
const QString readIncomplete =
    QStringLiteral("Configuration read from the controller,\nbut its descriptions are incomplete!");
const QString parseErrors =
    QStringLiteral("Errors parsing the project description read from the controller!\nRefer to \"xml_report.log\".");
const QString storedInPart = QStringLiteral(
    "Compressed project size exceeds reserved flash area!\nSome information will not be stored in the device!");
// What a read of such an area says: what the controller holds.
const QString readInPart = QStringLiteral("The controller holds only the beginning of the project description!\n"
                                          "When it was sent, the whole description was too big for the controller's flash "
                                          "area or too big to read back.");

// A closing message with the reason it carries.
QString closing(const QString& text, const QString& why)
{
    // A blank line separates the headline from its reason in every two-part message the cases
    // expect. For example, closing(sendFailed, why) is what a pack overflow shows.
    return text + QStringLiteral("\n\n") + why;
}

// A show that touches every region the tables are packed into, with
// descriptions; `seed` makes two shows differ everywhere.
void buildShow(kv310_controller_class& c, int seed)
{
    // Every 32-bit word from the scene channels up to the project area gets a value that mixes its
    // offset with the seed. Two seeds therefore differ in each word, and a byte-for-byte image
    // compare catches any block that is lost or misplaced.
    for (uint32_t o = img::sceneChannels; o < img::projectArea; o += 4)
        img::putU32(c.configImage, o, o * 2654435761u + uint32_t(seed));
    // Each scene's fade-time record is written, with the seed in two of its fields.
    for (int s = 0; s < img::SCENES; ++s)
        fadeTimes{uint16_t(s + seed), uint16_t(10 + seed), uint16_t(s % 7), 0}.write(c.configImage
                                                                                    + img::sceneTimesOf(s));
    img::putU16(c.configImage, img::outputChannelCount, uint16_t(100 + seed));
    // Programs 0 to 39 get 3 to 7 steps each. For seed 6, program 0 has 3 + (0 + 6) % 5 = 4 steps,
    // and its step 1 gets scene (0 + 1 + 6) % SCENES = 7; faults() checks these values.
    for (int P = 0; P < 40; ++P) {
        c.programs.setStepCount(P, 3 + (P + seed) % 5);
        for (int k = 0; k < c.programs.stepCount(P); ++k) {
            programStep* s = c.programs.step(P, k);
            s->scene = uint16_t((P * 31 + k + seed) % img::SCENES);
            s->duration = fromTenths(unsigned(10 + k + seed));
        }
    }
    // 300 actions are spread over events at n * 17 + seed, alternating scene and program actions,
    // so one event may receive several.
    for (int n = 0; n < 300; ++n) {
        const int id = (n * 17 + seed) % EVENT_COUNT;
        const int pos = c.events.appendAction(id);
        c.events.setNumber(id, pos, (n + seed) % img::SCENES);
        c.events.setActionType(id, pos, n % 2 ? ACTION_SCENE : ACTION_PROGRAM);
    }
    // Timer 5's hour carries the seed, so seed 1 gives 0x11, as roundTrip expects.
    c.events.appendAction(EVENT_TIMER + 5);
    c.timerTable[5].hour = uint8_t(0x10 + seed);
    c.timerTable[5].minute = 0x30;
    // Seed 1 gives the group {4, 10}.
    c.coupledSceneGroups[1] = {uint16_t(3 + seed), uint16_t(9 + seed)};
    // One description of each kind used by the checks, each naming its seed, so after a read the
    // test can tell which show it came from.
    c.sceneDescriptions[4] = QStringLiteral("scene %1").arg(seed);
    c.programDescriptions[2] = QStringLiteral("program %1").arg(seed);
    c.eventDescriptions[EVENT_DELAY_END + 3] = QStringLiteral("delay %1").arg(seed);
}

QByteArray imageBytes(const kv310_controller_class& c)
{
    // The whole image as bytes, for comparison with the simulator's flash or with another
    // controller's image.
    return QByteArray(reinterpret_cast<const char*>(c.configImage), int(img::SIZE));
}

// The frame headers of the bulk writes, in order.
QList<QByteArray> frameHeaders(const simController& sim)
{
    QList<QByteArray> out;
    // Each logged bulk write's data, in the order sent. A full send yields CONFIG_BLOCKS of them,
    // one per block.
    for (const simLogEntry& e : sim.logOf(SIM_BULK_OUT))
        out.append(e.data);
    return out;
}

QByteArray header(int type, int counter, int lengthCode, uint32_t address)
{
    // Eight bytes, both words little-endian: the header word built from type, counter and length
    // code, then the block's flash address. For example, block 5 of a send matches
    // header(CONFIG_WRITE, 5, 0xFFFF, base + 0x50000).
    QByteArray h(8, '\0');
    qToLittleEndian<quint32>(blockFrame::headerWord(uint8_t(type), uint8_t(counter), uint16_t(lengthCode)), h.data());
    qToLittleEndian<quint32>(address, h.data() + 4);
    return h;
}

// Another controller object on the rig's bus (the rig's own must be
// disconnected first: the interface has one claim).
std::unique_ptr<kv310_controller_class> secondController(controllerRig& rig)
{
    // The rig's bus is the backend only while the object is constructed, so the new controller
    // binds to the simulated device. Resetting the backend to null afterwards leaves later
    // constructions unaffected.
    installUsbBackend(&rig.bus);
    auto c = std::make_unique<kv310_controller_class>();
    installUsbBackend(nullptr);
    return c;
}

QList<int> modeRequests(const simController& sim)
{
    // The values of the SET_MODE requests in order. A case can therefore check both the switch
    // into transfer mode and the return to the mode found before.
    QList<int> out;
    for (const simLogEntry& e : sim.logOf(SET_MODE))
        out.append(e.value);
    return out;
}

using simSetup = std::function<void(simController&)>;

// The controller's flash as an image whose project area holds `area` (the
// rest of the area as it was: 0xFF).
void storeArea(controllerRig& rig, const QByteArray& area)
{
    // The bytes below the project area come from the rig controller's own image, so a read brings
    // back the same tables and only the project area differs.
    uint8_t* flash = reinterpret_cast<uint8_t*>(rig.sim->configFlash.data());
    std::memcpy(flash, rig.controller->configImage, img::projectArea);
    // An area longer than PROJECT_AREA_SIZE is cut to that size. A shorter one leaves the rest of
    // the flash as the simulator had it.
    std::memcpy(flash + img::projectArea, area.constData(), size_t(qMin<qsizetype>(area.size(), img::PROJECT_AREA_SIZE)));
}

} // namespace

// Lets QTest data columns hold simSetup functions.
Q_DECLARE_METATYPE(simSetup)

class tst_controller_transfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void sendAddressesAndProgress_data();
    void sendAddressesAndProgress();
    void faults_data();
    void faults();
    void sendPackOverflow_data();
    void sendPackOverflow();
    void failuresBeforeTheBlocks_data();
    void failuresBeforeTheBlocks();
    void readRefusedHardware_data();
    void readRefusedHardware();
    void readClampsSettings_data();
    void readClampsSettings();
    void sendStoresTooLargeADescriptionInPart();
    void readPartialDescription();
    void readOddProjectAreas_data();
    void readOddProjectAreas();
    void unreadableAreaIsToldInEachLanguage_data();
    void unreadableAreaIsToldInEachLanguage();
    void descriptionsBeyondLatin1RoundTrip();
    void descriptionWithAZeroRoundTrip_data();
    void descriptionWithAZeroRoundTrip();
    void readAreaOfAnEarlierRelease();
    void readPartialAreaCutInsideALetter();
    void readPlanBeyondACount_data();
    void readPlanBeyondACount();

private:
    // Virtual time. failuresBeforeTheBlocks reads it before and after a transfer to bound how long
    // the waits took.
    virtualClock clock;
};

// Sends seed 1's show, then reads it into a second controller that was built with seed 2. This
// shows that the image, the tables and the descriptions survive the trip, and that the reader's
// own data is replaced rather than merged.
void tst_controller_transfer::roundTrip()
{
    controllerRig rig;
    buildShow(*rig.controller, 1);
    QVERIFY(rig.connect());
    // A successful send is expected to emit forceReset exactly once.
    QSignalSpy reset(rig.controller.get(), &kv310_controller_class::forceReset);
    {
        dialogRecorder rec;
        rig.controller->send_alldata();
        QCOMPARE(rec.texts(), QStringList{sendSucceeded});
        QCOMPARE(rec.entries.at(0).icon, QMessageBox::Information);
        QCOMPARE(rec.titles(), QStringList{QStringLiteral("KvOrbit310+")});
    }
    QCOMPARE(reset.count(), 1);
    QVERIFY(rig.controller->progressDialog == nullptr);
    // One frame per block reached the flash, and the flash now equals the image byte for byte.
    QCOMPARE(rig.sim->configFramesWritten, CONFIG_BLOCKS);
    QVERIFY(rig.sim->configFlash == imageBytes(*rig.controller));
    // Transfer mode for the send, then the mode found before.
    QCOMPARE(modeRequests(*rig.sim), (QList<int>{MODE_TRANSFER, MODE_NORMAL}));
    QCOMPARE(rig.sim->workingMode(), MODE_NORMAL);
    QCOMPARE(rig.controller->deviceMode, MODE_NORMAL);
    QVERIFY(rig.status->isEmpty());

    // The interface allows one claim, so the rig's controller lets go before the reader connects.
    rig.controller->setConnection(false);
    auto reader = secondController(rig);
    buildShow(*reader, 2);
    // This description exists only in the reader's memory. It must be empty after the read, which
    // proves the read replaces all descriptions.
    reader->maskDescriptions[3] = QStringLiteral("only in memory");
    reader->setConnection(true);
    QVERIFY(reader->connected);
    // Clearing the log makes the mode and CONFIG_READ checks count the read alone.
    rig.sim->log.clear();
    QSignalSpy finished(reader.get(), &kv310_controller_class::readKv310Finished);
    {
        dialogRecorder rec;
        reader->read_alldata();
        QCOMPARE(rec.texts(), QStringList{readSucceeded});
        QCOMPARE(rec.entries.at(0).icon, QMessageBox::Information);
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(reader->progressDialog == nullptr);
    QCOMPARE(rig.sim->configFramesRead, CONFIG_BLOCKS);
    QVERIFY(imageBytes(*reader) == imageBytes(*rig.controller));
    const QList<simLogEntry> request = rig.sim->logOf(CONFIG_READ);
    QCOMPARE(request.size(), 1);
    // A single read request carries the block count as its value.
    QCOMPARE(int(request.at(0).value), CONFIG_BLOCKS);
    QCOMPARE(modeRequests(*rig.sim), (QList<int>{MODE_TRANSFER, MODE_NORMAL}));
    QCOMPARE(reader->deviceMode, MODE_NORMAL);
    QVERIFY(reader->connected);

    // The tables come out of the image read.
    for (int P = 0; P < 40; ++P) {
        QCOMPARE(reader->programs.stepCount(P), rig.controller->programs.stepCount(P));
        QCOMPARE(reader->programs.step(P, 0)->scene, rig.controller->programs.step(P, 0)->scene);
    }
    for (int id = 0; id < EVENT_COUNT; id += 7)
        QCOMPARE(reader->events.actionCount(id), rig.controller->events.actionCount(id));
    // 0x10 + 1 from seed 1; the reader's own seed-2 value, 0x12, was overwritten.
    QCOMPARE(reader->timerTable[5].hour, uint8_t(0x11));
    QCOMPARE(reader->coupledSceneGroups[1], (QList<uint16_t>{4, 10}));
    // The descriptions come with the show, and only those.
    QCOMPARE(reader->sceneDescriptions[4], QStringLiteral("scene 1"));
    QCOMPARE(reader->programDescriptions[2], QStringLiteral("program 1"));
    QCOMPARE(reader->eventDescriptions[EVENT_DELAY_END + 3], QStringLiteral("delay 1"));
    QVERIFY(reader->maskDescriptions[3].isEmpty());
}

void tst_controller_transfer::sendAddressesAndProgress_data()
{
    // Per hardware type: the flash address of block 0, the maximum of the progress bar, and the
    // value each CONFIG_WRITE request carries.
    QTest::addColumn<int>("typeWord");
    QTest::addColumn<uint32_t>("base");
    QTest::addColumn<int>("progressRange");
    QTest::addColumn<int>("requestValue");  // CONFIG_WRITE value on the wire

    QTest::newRow("current hardware") << TYPE_WORD_CURRENT << uint32_t(0x68000000) << 128 << 0x0001;
    QTest::newRow("old hardware") << TYPE_WORD_OLD << uint32_t(0x62000000) << 135 << 0x0100;
}

void tst_controller_transfer::sendAddressesAndProgress()
{
    QFETCH(int, typeWord);
    QFETCH(uint32_t, base);
    QFETCH(int, progressRange);
    QFETCH(int, requestValue);

    // The rig is built for the row's hardware type, which selects the base address and request
    // value the send uses.
    controllerRig rig(typeWord);
    QVERIFY(rig.connect());
    struct seen {
        QString label;
        int maximum;
        int value;
        bool visible;
        bool modal;
    };
    QList<seen> progress;
    // Runs as the simulator takes each block and records the progress dialog at that moment, so
    // its label, range, position, visibility and modality can be checked per block.
    rig.sim->configBlockWritten = [&](int) {
        const QProgressDialog* d = rig.controller->progressDialog;
        QVERIFY(d);
        progress.append({d->labelText(), d->maximum(), d->value(), d->isVisible(), d->isModal()});
    };
    dialogRecorder rec;
    rig.controller->send_alldata();
    QCOMPARE(rec.texts(), QStringList{sendSucceeded});

    const QList<QByteArray> headers = frameHeaders(*rig.sim);
    QCOMPARE(headers.size(), CONFIG_BLOCKS);
    // Blocks lie 0x10000 bytes apart: block 5 at base + 0x50000 and block 127 at base + 0x7F0000.
    // The counter field equals the block index, and the length code is 0xFFFF throughout.
    QCOMPARE(headers.at(0), header(CONFIG_WRITE, 0, 0xFFFF, base));
    QCOMPARE(headers.at(5), header(CONFIG_WRITE, 5, 0xFFFF, base + 0x50000));
    QCOMPARE(headers.at(127), header(CONFIG_WRITE, 127, 0xFFFF, base + 0x7F0000));
    for (const simLogEntry& e : rig.sim->logOf(CONFIG_WRITE))
        QCOMPARE(int(e.value), requestValue);

    // One step per block, shown without blocking anyone.
    QCOMPARE(progress.size(), CONFIG_BLOCKS);
    QCOMPARE(progress.at(0).label, QStringLiteral("Sending configuration and data..."));
    QCOMPARE(progress.at(0).maximum, progressRange);
    QCOMPARE(progress.at(0).value, 0);
    // The entry recorded for block k shows value k, so block 77's entry shows 77.
    QCOMPARE(progress.at(77).value, 77);
    QVERIFY(progress.at(0).visible);
    QVERIFY(!progress.at(0).modal);
    // The dialog no longer exists once the send has returned.
    QVERIFY(rig.controller->progressDialog == nullptr);
}

void tst_controller_transfer::faults_data()
{
    // Whether the row sends or reads, the knob put into the simulator, the fault number the debug
    // message must carry, and how many frames a send wrote before failing.
    QTest::addColumn<bool>("send");
    QTest::addColumn<simSetup>("setup");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("framesWritten");  // into the controller's flash by a send

    // Every fault strikes at block 10.
    const auto afterWrittenBlock9 = [](std::function<void(simController&)> knob) {
        // Wraps a knob so that it turns only after block 9 is written. Blocks 0 to 9 land and the
        // fault hits block 10, which is why a send reports 10 frames written.
        return simSetup([knob](simController& sim) {
            sim.configBlockWritten = [&sim, knob](int block) {
                if (block == 9)
                    knob(sim);
            };
        });
    };
    const auto readAddress = [](uint32_t address) {
        // The simulator answers block 10 of a read with the given address instead of block 10's
        // own.
        return simSetup([address](simController& s) { s.configReadAddress[10] = address; });
    };
    const uint32_t base = CONFIG_BASE_ADDRESS;

    QTest::newRow("send 1: stays busy") << true << afterWrittenBlock9([](simController& s) { s.raise(STATUS_BUSY); })
                                        << 1 << 10;
    QTest::newRow("send 2: write request refused")
        << true << simSetup([](simController& s) { s.refuse(CONFIG_WRITE, 11); }) << 2 << 10;
    QTest::newRow("send 3: never ready for data")
        << true << afterWrittenBlock9([](simController& s) { s.setRiseDelay(STATUS_READY_FOR_DATA, 10); }) << 3 << 10;
    QTest::newRow("send 4: frame cut") << true << simSetup([](simController& s) { s.shorten(SIM_BULK_OUT, 1000, 11); })
                                       << 4 << 10;
    QTest::newRow("send 4: frame refused") << true << simSetup([](simController& s) { s.refuse(SIM_BULK_OUT, 11); })
                                           << 4 << 10;
    // Block 10's frame is written but its done status comes too late, so 11 frames count as
    // written.
    QTest::newRow("send 5: frame never taken")
        << true << afterWrittenBlock9([](simController& s) { s.setRiseDelay(STATUS_DONE, 80); }) << 5 << 11;

    QTest::newRow("read 1: next block never ready") << false << simSetup([](simController& sim) {
        sim.configBlockReading = [&sim](int block) {
            if (block == 10)
                sim.setRiseDelay(STATUS_DONE, 20);
        };
    }) << 1 << 0;
    // Each address is wrong for block 10: it lies before or past the image, repeats block 9's
    // address, or sits 0x100 bytes off a block boundary. All of them give fault 2.
    QTest::newRow("read 2: address before the image") << false << readAddress(0x67FF0000) << 2 << 0;
    QTest::newRow("read 2: address past the image") << false << readAddress(0x68800000) << 2 << 0;
    QTest::newRow("read 2: a block twice") << false << readAddress(base + 9 * 0x10000) << 2 << 0;
    QTest::newRow("read 2: block off its boundary") << false << readAddress(base + 10 * 0x10000 + 0x100) << 2 << 0;
    // Damaged frame data (a bad checksum or a cut frame) gives fault 3 for a read.
    QTest::newRow("read 3: checksum wrong") << false << simSetup([](simController& s) { s.corruptFrames(11); }) << 3
                                            << 0;
    QTest::newRow("read 3: frame cut") << false << simSetup([](simController& s) { s.shorten(SIM_BULK_IN, 100, 11); })
                                       << 3 << 0;
}

// Runs one send or read with a fault injected, then checks the common ending: a critical message,
// the link dropped once, device mode 0, no progress dialog, and neither forceReset nor
// readKv310Finished emitted. A read must also leave memory as it was.
void tst_controller_transfer::faults()
{
    QFETCH(bool, send);
    QFETCH(simSetup, setup);
    QFETCH(int, fault);
    QFETCH(int, framesWritten);

    controllerRig rig;
    {
        // The controller holds another show than the one in memory.
        const auto other = secondController(rig);
        buildShow(*other, 5);
        // Packing writes seed 5's tables into its image, so the flash holds a complete show that
        // differs from the one in memory.
        other->programs.packPrograms(other->configImage);
        other->events.packEvents(other->configImage);
        rig.sim->configFlash = imageBytes(*other);
    }
    buildShow(*rig.controller, 6);
    QVERIFY(rig.connect());
    // The knob goes in after connecting, so the connection itself is never affected.
    setup(*rig.sim);
    // Snapshot of memory after setup: the baseline that a failed read must leave untouched.
    const QByteArray image = imageBytes(*rig.controller);
    QSignalSpy reset(rig.controller.get(), &kv310_controller_class::forceReset);
    QSignalSpy finished(rig.controller.get(), &kv310_controller_class::readKv310Finished);
    dialogRecorder rec;
    const QByteArray text = QStringLiteral("fault %1!").arg(fault).toLatin1();
    // QTest fails the case if the expected "fault N!" debug message is never emitted, so this
    // checks which fault the transfer code detected.
    QTest::ignoreMessage(QtDebugMsg, text.constData());
    send ? rig.controller->send_alldata() : rig.controller->read_alldata();

    QCOMPARE(rec.texts(), QStringList{send ? sendFailed : readFailed});
    QCOMPARE(rec.entries.at(0).icon, QMessageBox::Critical);
    QVERIFY(rig.droppedOnce());
    // After a fault the recorded mode is 0, not the mode found before the transfer.
    QCOMPARE(rig.controller->deviceMode, 0);
    QVERIFY(rig.controller->progressDialog == nullptr);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(finished.count(), 0);
    if (send) {
        QCOMPARE(rig.sim->configFramesWritten, framesWritten);
        return;
    }
    // Nothing of the other show came in; nothing of this one went.
    QVERIFY(imageBytes(*rig.controller) == image);
    // These are seed 6's values (4 steps, scene 7 in step 1), not seed 5's (3 steps, scene 6), so
    // the failed read loaded no table.
    QCOMPARE(rig.controller->programs.stepCount(0), 4);
    QCOMPARE(rig.controller->programs.step(0, 1)->scene, uint16_t(7));
    QCOMPARE(rig.controller->events.actionCount(6), 1);
    QCOMPARE(rig.controller->sceneDescriptions[4], QStringLiteral("scene 6"));
    QCOMPARE(rig.controller->eventDescriptions[EVENT_DELAY_END + 3], QStringLiteral("delay 6"));
}

void tst_controller_transfer::sendPackOverflow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("why");
    QTest::newRow("programs") << "programs"
                              << "Program steps limit exceed!\nThe programs hold 8991 steps; the limit is 8192.";
    QTest::newRow("event actions") << "events"
                                   << "Event actions limit exceeded!\nThe events hold 8191 actions; the limit is 8190.";
}

// A table that does not fit the image stops the send before a block goes,
// with one message naming the cause.
void tst_controller_transfer::sendPackOverflow()
{
    QFETCH(QString, table);
    QFETCH(QString, why);

    controllerRig rig;
    // More steps than the image has step records, or more actions than
    // it has action records.
    if (table == QLatin1String("programs")) {
        // 9 × 999 = 8991 steps, the count the expected message sets against the limit of 8192.
        for (int P = 0; P < 9; ++P)
            rig.controller->programs.setStepCount(P, 999);
    } else {
        // 8191 actions spread over 100 internal events, one more than the limit of 8190.
        for (int n = 0; n < 8191; ++n)
            rig.controller->events.appendAction(EVENT_INTERNAL + n % 100);
    }
    QVERIFY(rig.connect());
    QSignalSpy reset(rig.controller.get(), &kv310_controller_class::forceReset);
    dialogRecorder rec;
    rig.controller->send_alldata();

    // The send fails with the cause appended, before any CONFIG_WRITE request or bulk frame is
    // issued.
    QCOMPARE(rec.texts(), QStringList{closing(sendFailed, why)});
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rig.sim->countOf(CONFIG_WRITE), 0);
    QCOMPARE(rig.sim->countOf(SIM_BULK_OUT), 0);
    // Nothing went wrong on the link: the mode found is back and the link stays.
    QCOMPARE(modeRequests(*rig.sim), (QList<int>{MODE_TRANSFER, MODE_NORMAL}));
    QVERIFY(rig.controller->connected);
    QVERIFY(rig.status->isEmpty());
}

void tst_controller_transfer::failuresBeforeTheBlocks_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<simSetup>("setup");
    QTest::addColumn<int>("framesWritten");

    // With mode requests ignored, the switch to transfer mode is never confirmed. That must stop
    // both a send and a read before any block.
    const simSetup noTransferMode = [](simController& s) { s.ignoreModeRequests = true; };
    QTest::newRow("send, transfer mode not confirmed") << true << noTransferMode << 0;
    QTest::newRow("read, transfer mode not confirmed") << false << noTransferMode << 0;
    QTest::newRow("read, controller stays busy")
        << false << simSetup([](simController& s) { s.busyForPolls(11); }) << 0;
    QTest::newRow("read, read request refused")
        << false << simSetup([](simController& s) { s.refuse(CONFIG_READ, 1, 10); }) << 0;
    // The controller gone while the program was idle, or hung: each ends at
    // its first failed request, a hung one after a single time-out.
    const simSetup unplugged = [](simController& s) { s.plugged = false; };
    const simSetup hung = [](simController& s) { s.hung = true; };
    QTest::newRow("send, unplugged while idle") << true << unplugged << 0;
    QTest::newRow("read, unplugged while idle") << false << unplugged << 0;
    QTest::newRow("send, hung") << true << hung << 0;
    QTest::newRow("read, hung") << false << hung << 0;
}

// Each row fails before the first block. The user gets a critical message, the link drops once, no
// bulk transfer runs, and a read leaves the image and the descriptions as they were.
void tst_controller_transfer::failuresBeforeTheBlocks()
{
    QFETCH(bool, send);
    QFETCH(simSetup, setup);

    controllerRig rig;
    buildShow(*rig.controller, 3);
    // Packing puts the program tables into the image, so the snapshot taken below covers them too.
    rig.controller->programs.packPrograms(rig.controller->configImage);
    QVERIFY(rig.connect());
    setup(*rig.sim);
    const QByteArray before = imageBytes(*rig.controller);
    QSignalSpy finished(rig.controller.get(), &kv310_controller_class::readKv310Finished);
    dialogRecorder rec;
    const qint64 start = clock.now;
    send ? rig.controller->send_alldata() : rig.controller->read_alldata();
    // Virtual time passed stays within one USB time-out plus 2000 ms. A hung or missing controller
    // therefore costs a single wait, not one per retry.
    QVERIFY(clock.now - start <= USB_TIMEOUT_MS + 2000);

    // The user is told; the status label alone is easily missed.
    QCOMPARE(rec.texts(), QStringList{send ? sendFailed : readFailed});
    QCOMPARE(rec.entries.at(0).icon, QMessageBox::Critical);
    QVERIFY(rig.droppedOnce());
    QCOMPARE(rig.sim->countOf(SIM_BULK_OUT) + rig.sim->countOf(SIM_BULK_IN), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(rig.controller->progressDialog == nullptr);
    if (!send) {
        QVERIFY(imageBytes(*rig.controller) == before);
        QCOMPARE(rig.controller->sceneDescriptions[4], QStringLiteral("scene 3"));
    }
}

void tst_controller_transfer::readRefusedHardware_data()
{
    QTest::addColumn<int>("typeWord");
    QTest::addColumn<int>("hardwareCode");
    QTest::addColumn<QString>("text");

    QTest::newRow("old hardware") << TYPE_WORD_OLD << 0xD3
                                  << QStringLiteral("For Kv310 version 3.99 or less, use older KvOrbit310.exe!");
    QTest::newRow("another code") << TYPE_WORD_CURRENT << 0xD8
                                  << QStringLiteral("This software supports Kv310+ controllers only!");
}

// A read from hardware with a code the program refuses shows an informational message before any
// CONFIG_READ. It restores the mode found before and leaves memory intact.
void tst_controller_transfer::readRefusedHardware()
{
    QFETCH(int, typeWord);
    QFETCH(int, hardwareCode);
    QFETCH(QString, text);

    controllerRig rig(typeWord);
    buildShow(*rig.controller, 7);
    QVERIFY(rig.connect());
    // Set after connecting, so the read sees the row's code.
    rig.controller->hardwareCode = hardwareCode;
    const QByteArray image = imageBytes(*rig.controller);
    QSignalSpy finished(rig.controller.get(), &kv310_controller_class::readKv310Finished);
    dialogRecorder rec;
    rig.controller->read_alldata();

    QCOMPARE(rec.texts(), QStringList{text});
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Improper hardware")});
    QCOMPARE(rec.entries.at(0).icon, QMessageBox::Information);
    QCOMPARE(rig.sim->countOf(CONFIG_READ), 0);
    // The mode found before the read is back, and the link stays.
    QCOMPARE(rig.sim->workingMode(), MODE_NORMAL);
    QCOMPARE(rig.controller->deviceMode, MODE_NORMAL);
    // Two mode requests: one into transfer mode and one back.
    QCOMPARE(modeRequests(*rig.sim).size(), 2);
    QVERIFY(rig.controller->connected);
    QVERIFY(rig.status->isEmpty());
    // Refused means untouched: no descriptions cleared, nothing reloaded.
    QCOMPARE(finished.count(), 0);
    QVERIFY(imageBytes(*rig.controller) == image);
    QCOMPARE(rig.controller->sceneDescriptions[4], QStringLiteral("scene 7"));
    QCOMPARE(rig.controller->programDescriptions[2], QStringLiteral("program 7"));
}

void tst_controller_transfer::readClampsSettings_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mbft");
    QTest::addColumn<int>("channelsRead");
    QTest::addColumn<int>("mbftRead");

    // Per the rows: 0 channels read as 24 and 600 as 512, while 24 stays 24. An erased code of
    // 0xFFFF reads as 10, 200 as 90, and 0 and 90 stay as they are.
    QTest::newRow("no channels, no code") << 0 << 0xFFFF << 24 << 10;
    QTest::newRow("too many channels, code too large") << 600 << 200 << 512 << 90;
    QTest::newRow("in range") << 300 << 90 << 300 << 90;
    QTest::newRow("edges") << 24 << 0 << 24 << 0;
}

void tst_controller_transfer::readClampsSettings()
{
    QFETCH(int, channels);
    QFETCH(int, mbft);
    QFETCH(int, channelsRead);
    QFETCH(int, mbftRead);

    controllerRig rig;
    // The flash holds the memory image with only these two settings overwritten, so they are the
    // only values the read can change.
    uint8_t* flash = reinterpret_cast<uint8_t*>(rig.sim->configFlash.data());
    std::memcpy(flash, rig.controller->configImage, img::SIZE);
    img::putU16(flash, img::outputChannelCount, uint16_t(channels));
    img::putU16(flash, img::mbftCode, uint16_t(mbft));
    QVERIFY(rig.connect());
    dialogRecorder rec;
    rig.controller->read_alldata();

    QCOMPARE(rec.texts(), QStringList{readSucceeded});
    QCOMPARE(int(img::getU16(rig.controller->configImage, img::outputChannelCount)), channelsRead);
    QCOMPARE(int(img::getU16(rig.controller->configImage, img::mbftCode)), mbftRead);
}

// Random characters in every scene description make a text that does not fit the area even
// compressed. The send still succeeds and resets the controller, tells the user that only part was
// stored, and writes the start of the text behind a partial marker.
void tst_controller_transfer::sendStoresTooLargeADescriptionInPart()
{
    controllerRig rig;
    // Descriptions that even compressed do not fit the project area.
    QRandomGenerator random(7);
    // The fixed seed 7 makes the text the same on every run: 400 characters per description, each
    // one of 75 starting at '0'.
    for (QString& d : rig.controller->sceneDescriptions) {
        d.resize(400);
        for (QChar& c : d)
            c = QChar(char16_t('0' + random.bounded(75)));
    }
    QVERIFY(rig.connect());
    QSignalSpy reset(rig.controller.get(), &kv310_controller_class::forceReset);
    dialogRecorder rec;
    rig.controller->send_alldata();

    QCOMPARE(rec.texts(), QStringList{closing(sendSucceeded, storedInPart)});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rig.sim->configFramesWritten, CONFIG_BLOCKS);
    // The project area opens with the partial marker that a read recognises.
    QVERIFY(rig.sim->configFlash.mid(img::projectArea).startsWith("<partial>\n"));
}

// An area marked partial whose text still ends inside it reads as a success, and its descriptions
// replace those in memory.
void tst_controller_transfer::readPartialDescription()
{
    controllerRig rig;
    QByteArray xml;
    {
        const auto other = secondController(rig);
        other->sceneDescriptions[8] = QStringLiteral("from the controller");
        QString text;
        other->writeProjectXml(text);
        xml = text.toLatin1();
    }
    // The trailing zero ends the text within the area.
    storeArea(rig, "<partial>\n" + xml + '\0');
    rig.controller->sceneDescriptions[8] = QStringLiteral("in memory");
    QVERIFY(rig.connect());
    QSignalSpy finished(rig.controller.get(), &kv310_controller_class::readKv310Finished);
    dialogRecorder rec;
    rig.controller->read_alldata();

    // A text that stands whole before the cut is taken: nothing was lost.
    QCOMPARE(rec.texts(), QStringList{readSucceeded});
    QCOMPARE(rig.controller->sceneDescriptions[8], QStringLiteral("from the controller"));
    QCOMPARE(finished.count(), 1);
}

void tst_controller_transfer::readOddProjectAreas_data()
{
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<QStringList>("shown");

    const int size = int(img::PROJECT_AREA_SIZE);
    // Pads a head with the fill character to exactly PROJECT_AREA_SIZE bytes.
    const auto filled = [size](QByteArray head, char fill) {
        head.append(QByteArray(size - int(head.size()), fill));
        return head;
    };
    // An area that holds no text has no descriptions to miss; one that
    // holds a text the program cannot read says so, never "successful".
    // Each with its cause.
    const QStringList damaged{closing(readIncomplete, QStringLiteral("The project description stored in the "
                                                                     "controller is damaged!\nIts compressed form "
                                                                     "cannot be expanded."))};
    // With no text end in the area, whether it is filled with 'x' or erased to 0xFF, the read
    // still counts as successful.
    QTest::newRow("no end in the area") << filled("", 'x') << QStringList{readSucceeded};
    QTest::newRow("erased") << filled("", char(0xFF)) << QStringList{readSucceeded};
    // A project opened but never closed before the area ends produces parse errors, which are
    // reported in xml_report.log.
    QTest::newRow("a project cut by the end of the area")
        << filled("\n<project>\n<file>", 'x') << QStringList{closing(readIncomplete, parseErrors)};
    QTest::newRow("no project") << filled("<other>\n</other>\n", '\0')
                                << QStringList{closing(readIncomplete, QStringLiteral("The project area of the "
                                                                                      "controller holds no project "
                                                                                      "description!"))};
    // A compressed header with a size beyond the area, digits running to the end, no closing
    // bracket, a block past the end, or data that is not compressed all give the damaged message.
    QTest::newRow("compressed, size beyond the area") << filled("<compressed size=9999999 >", 'x') << damaged;
    QTest::newRow("compressed, digits to the end") << filled("<compressed size=", '9') << damaged;
    QTest::newRow("compressed, no closing bracket") << filled("<compressed size=100", 'y') << damaged;
    QTest::newRow("compressed, block past the end") << filled("<compressed size=2621000 >", 'x') << damaged;
    QTest::newRow("compressed, not compressed") << filled("<compressed size=100 >", 'x') << damaged;
    // A block that expands beyond what is taken from the area.
    const QByteArray block = qCompress(QByteArray(64 * 1024 * 1024 + 1, ' '), 9);
    QTest::newRow("compressed, expands beyond the bound")
        << filled("<compressed size=" + QByteArray::number(block.size()) + " >" + block, 'x')
        << QStringList{closing(readIncomplete, QStringLiteral("The project description read from the controller is "
                                                              "too big!\nThe limit is 64 MB."))};
    // A partial marker with no end of text gets the reason that the controller holds only the
    // beginning.
    QTest::newRow("partial, no end") << filled("<partial>\n", 'x') << QStringList{closing(readIncomplete, readInPart)};
}

// Reads each odd area and checks its message. It also checks that readKv310Finished still fires
// and that the read took over the show: the description from memory is dropped and the area's raw
// bytes are in the image.
void tst_controller_transfer::readOddProjectAreas()
{
    QFETCH(QByteArray, area);
    QFETCH(QStringList, shown);

    // A project cut short is reported in a file of the working directory.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // Any xml_report.log the read writes lands in the temporary directory. The previous directory
    // is set back right after the read.
    QDir::setCurrent(dir.path());
    controllerRig rig;
    storeArea(rig, area);
    rig.controller->sceneDescriptions[4] = QStringLiteral("in memory");
    QVERIFY(rig.connect());
    QSignalSpy finished(rig.controller.get(), &kv310_controller_class::readKv310Finished);
    dialogRecorder rec;
    rig.controller->read_alldata();
    QDir::setCurrent(previous);

    QCOMPARE(rec.texts(), shown);
    QCOMPARE(finished.count(), 1);
    // The show was taken over: its descriptions are the area's, here none.
    QVERIFY(rig.controller->sceneDescriptions[4].isEmpty());
    // The area's first byte reaches the image even when its text cannot be used.
    QVERIFY(rig.controller->configImage[img::projectArea] == uint8_t(area.at(0)));
}

void tst_controller_transfer::unreadableAreaIsToldInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<QStringList>("shown");

    // Opens <scenes> without closing it, so the text does not parse.
    const QByteArray unparsed =
        QByteArray("\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">x</scene>\n</descriptions>\n</project>\n")
        + '\0';
    // Stored in part by a send: its beginning, cut by the end of the area.
    QByteArray inPart = "<partial>\n\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">";
    // Padded with 'x' up to the area's size, so no end of text is found.
    inPart.append(QByteArray(int(img::PROJECT_AREA_SIZE) - int(inPart.size()), 'x'));
    const QString polishIncomplete = QStringLiteral("Konfigurację odczytano ze sterownika,\nale opisy są niekompletne!");

    QTest::newRow("does not parse, English")
        << QString() << unparsed << QStringList{closing(readIncomplete, parseErrors)};
    QTest::newRow("does not parse, Polish")
        << QStringLiteral("pl") << unparsed
        << QStringList{closing(polishIncomplete, QStringLiteral("Wystąpiły błędy podczas analizy opisu projektu "
                                                                "odczytanego ze sterownika!\nSzczegóły w pliku "
                                                                "\"xml_report.log\"."))};
    QTest::newRow("stored in part, English")
        << QString() << inPart << QStringList{closing(readIncomplete, readInPart)};
    QTest::newRow("stored in part, Polish")
        << QStringLiteral("pl") << inPart
        << QStringList{closing(polishIncomplete, QStringLiteral("Sterownik przechowuje tylko początek opisu projektu!\n"
                                                                "Podczas wysyłania cały opis przekraczał zarezerwowany "
                                                                "obszar pamięci flash lub był za duży do ponownego "
                                                                "odczytu."))};
}

// The messages of a read whose stored text cannot be taken whole, in the
// language the user chose: each says what happened to the text.
void tst_controller_transfer::unreadableAreaIsToldInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, area);
    QFETCH(QStringList, shown);

    // An empty language keeps the built-in English texts; otherwise the row's catalogue must load.
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // The guard removes the translator on every exit, a failed check included, so later cases see
    // English.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    controllerRig rig;
    storeArea(rig, area);
    QVERIFY(rig.connect());
    dialogRecorder rec;
    rig.controller->read_alldata();
    QDir::setCurrent(previous);
    QCOMPARE(rec.texts(), shown);
}

// Descriptions with Polish letters, an en dash, the euro sign, markup characters and ½ survive a
// send and a read.
void tst_controller_transfer::descriptionsBeyondLatin1RoundTrip()
{
    controllerRig rig;
    kv310_controller_class& c = *rig.controller;
    const QString polish = QStringLiteral("zażółć gęślą");
    const QString dash = QStringLiteral("Scene 0 – front wash");
    const QString mixed = QStringLiteral("Żółty € <&> ½");
    c.sceneDescriptions[0] = polish;
    c.sceneDescriptions[10239] = dash;
    c.programDescriptions[3] = mixed;
    QVERIFY(rig.connect());
    {
        dialogRecorder rec;
        c.send_alldata();
        QCOMPARE(rec.texts(), QStringList{sendSucceeded});
    }
    // The Polish text's UTF-8 bytes appear in the area as they are, so the send stored UTF-8
    // rather than Latin-1.
    QVERIFY(rig.sim->configFlash.mid(img::projectArea).contains(polish.toUtf8()));

    // Memory is changed and cleared before the read, so the checks can pass only if the values
    // came from the flash.
    c.sceneDescriptions[0] = QStringLiteral("changed");
    c.sceneDescriptions[10239].clear();
    c.programDescriptions[3].clear();
    dialogRecorder rec;
    c.read_alldata();
    QCOMPARE(rec.texts(), QStringList{readSucceeded});
    QCOMPARE(c.sceneDescriptions[0], polish);
    QCOMPARE(c.sceneDescriptions[10239], dash);
    QCOMPARE(c.programDescriptions[3], mixed);
}

void tst_controller_transfer::descriptionWithAZeroRoundTrip_data()
{
    QTest::addColumn<QString>("scene");  // scene 5's description, "@" a zero character
    QTest::addColumn<QString>("mask");   // mask 0's
    QTest::addColumn<QString>("counted");
    // '@' marks a zero character. The count is of texts, not of zeros, so two zeros in one
    // description give "1 text(s)".
    QTest::newRow("one zero") << "x@y" << "mask" << "A text held a zero character: it was written as a blank.";
    QTest::newRow("two zeros in one description")
        << "x@y@" << "mask" << "1 text(s) held zero characters: they were written as blanks.";
    QTest::newRow("zeros in two descriptions")
        << "x@y" << "@mask" << "2 text(s) held zero characters: they were written as blanks.";
}

// One description holding a zero character costs no other: the area ends
// its text at a zero byte, so the zero is sent as a blank.
void tst_controller_transfer::descriptionWithAZeroRoundTrip()
{
    QFETCH(QString, scene);
    QFETCH(QString, mask);
    QFETCH(QString, counted);
    // The markers are replaced by real zero characters after fetching.
    scene.replace(QLatin1Char('@'), QChar(u'\0'));
    mask.replace(QLatin1Char('@'), QChar(u'\0'));
    controllerRig rig;
    kv310_controller_class& c = *rig.controller;
    c.sceneDescriptions[4] = QStringLiteral("before");
    c.sceneDescriptions[5] = scene;
    c.sceneDescriptions[6] = QStringLiteral("after");
    c.maskDescriptions[0] = mask;
    QVERIFY(rig.connect());
    {
        // The send says what it wrote in the zeros' place, as a save does.
        dialogRecorder rec;
        c.send_alldata();
        QCOMPARE(rec.texts(), QStringList{closing(sendSucceeded, counted)});
    }
    const QByteArray area = rig.sim->configFlash.mid(img::projectArea, int(img::PROJECT_AREA_SIZE));
    // The text up to the first zero byte still holds </project>, so no description's zero ended
    // the stored text early.
    QVERIFY(area.left(area.indexOf('\0')).contains("</project>"));

    // Descriptions are cleared so that only the read can restore them.
    c.ClearConfig(CLEAR_DESCRIPTIONS);
    dialogRecorder rec;
    c.read_alldata();
    QCOMPARE(rec.texts(), QStringList{readSucceeded});
    // What the read should give back: each zero as a blank.
    const auto blanked = [](QString t) { return t.replace(QChar(u'\0'), QLatin1Char(' ')); };
    QCOMPARE(c.sceneDescriptions[4], QStringLiteral("before"));
    QCOMPARE(c.sceneDescriptions[5], blanked(scene));
    QCOMPARE(c.sceneDescriptions[6], QStringLiteral("after"));
    QCOMPARE(c.maskDescriptions[0], blanked(mask));
}

// Earlier releases stored the text as Latin-1: it reads as it did.
void tst_controller_transfer::readAreaOfAnEarlierRelease()
{
    controllerRig rig;
    const QString text = QStringLiteral("Café crème à ½ prix");
    QByteArray latin1;
    {
        const auto other = secondController(rig);
        other->sceneDescriptions[2] = text;
        QString xml;
        other->writeProjectXml(xml);
        // The project text of a second controller, encoded as Latin-1, the way earlier releases
        // filled the area.
        latin1 = xml.toLatin1();
    }
    // é and è are single bytes here, which is not valid UTF-8, so reading the text right takes
    // more than UTF-8 decoding.
    QVERIFY(latin1.contains("Caf\xe9 cr\xe8me"));
    storeArea(rig, latin1 + '\0');
    QVERIFY(rig.connect());
    dialogRecorder rec;
    rig.controller->read_alldata();

    QCOMPARE(rec.texts(), QStringList{readSucceeded});
    QCOMPARE(rig.controller->sceneDescriptions[2], text);
}

// A text too long for the area even compressed is stored in part, cut by
// the end of the area wherever that falls: here inside a Polish letter.
// The text is UTF-8 still: what stands before the cut is taken as written.
void tst_controller_transfer::readPartialAreaCutInsideALetter()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // A temporary working directory, so the xml_report.log check below sees only this read's file.
    QDir::setCurrent(dir.path());
    controllerRig rig;
    const QString polish = QStringLiteral("zażółć gęślą – przód");
    QByteArray utf8;
    {
        const auto other = secondController(rig);
        other->sceneDescriptions[0] = polish;
        // Past the end of the area, in two-byte letters; one "a" more or
        // less moves the area's end onto the first byte of a letter.
        for (const QString& before : {QString(), QStringLiteral("a")}) {
            // 'ż' (U+017C) is two bytes in UTF-8, C5 BC. PROJECT_AREA_SIZE / 2 of them overrun the
            // area, and the extra "a" on the second try shifts the byte parity by one.
            other->sceneDescriptions[1] = before + QString(int(img::PROJECT_AREA_SIZE / 2), QChar(0x17C));
            QString xml;
            other->writeProjectXml(xml);
            // The same bytes a partial send stores: the marker followed by the UTF-8 text, cut at
            // the area's size.
            utf8 = ("<partial>\n" + xml.toUtf8()).left(img::PROJECT_AREA_SIZE);
            // A last byte of 0xC5 means the cut fell after the first byte of a 'ż'. One of the two
            // tries gives this, and the check after the loop requires it.
            if (uint8_t(utf8.back()) == 0xC5)
                break;
        }
    }
    QCOMPARE(uint8_t(utf8.back()), uint8_t(0xC5));
    storeArea(rig, utf8);
    QVERIFY(rig.connect());
    dialogRecorder rec;
    rig.controller->read_alldata();
    // A text cut on purpose is no parse error: nothing is reported.
    const bool reported = QFile::exists(QStringLiteral("xml_report.log"));
    QDir::setCurrent(previous);

    QCOMPARE(rec.texts(), QStringList{closing(readIncomplete, readInPart)});
    QVERIFY(!reported);
    // The whole text before the cut is taken, and the description the cut runs through is left
    // empty.
    QCOMPARE(rig.controller->sceneDescriptions[0], polish);
    QVERIFY(rig.controller->sceneDescriptions[1].isEmpty());
}

// A stored plan of more fixtures or groups than a show takes costs only the
// plan: every description and the rest of the project are taken, the user
// is told the limit in the controller's words, and never of success.
void tst_controller_transfer::readPlanBeyondACount_data()
{
    planCountRows();
}

void tst_controller_transfer::readPlanBeyondACount()
{
    QFETCH(int, fixtures);
    QFETCH(int, groups);
    QFETCH(QString, limit);

    controllerRig rig;
    // The read fills this visual project through the globals set below.
    v_project vp;
    // The controller and visual project are published globally, and the guard clears both on every
    // exit so that no later case sees stale pointers.
    theController = rig.controller.get();
    theVisualProject = &vp;
    const auto unpublish = qScopeGuard([] {
        theVisualProject = nullptr;
        theController = nullptr;
    });
    // The zero-terminated UTF-8 text of a plan with the row's numbers of fixtures and groups.
    storeArea(rig, describedPlanText(fixtures, groups).toUtf8() + '\0');
    QVERIFY(rig.connect());
    dialogRecorder rec;
    rig.controller->read_alldata();

    // Descriptions, file name, library and field width are taken whatever the counts are.
    QCOMPARE(describedPlanDescriptions(*rig.controller), describedPlanTexts);
    QCOMPARE(rig.controller->projectFileName, QStringLiteral("plan.31xcfg"));
    QVERIFY(vp.library);
    QCOMPARE(vp.fieldWidth, 2500);
    // An empty limit marks a row whose counts fit, so the plan comes in whole.
    if (limit.isEmpty()) {
        QCOMPARE(rec.texts(), QStringList{readSucceeded});
        QCOMPARE(vp.fixtures.size(), fixtures);
        QCOMPARE(vp.groups.size(), groups);
        return;
    }
    QCOMPARE(rec.texts(),
             QStringList{closing(QStringLiteral("Configuration read from the controller,\nbut not the fixtures and "
                                                "groups of its visual project!"),
                                 QStringLiteral("The visual project read from the controller is too big!\n"
                                                "The limit is %1.")
                                     .arg(limit))});
    // Over the limit, no fixture or group is kept, while the rest of the project was taken above.
    QVERIFY(vp.fixtures.isEmpty());
    QVERIFY(vp.groups.isEmpty());
}

// Builds a main that runs every slot above, each data-driven slot once per row.
QTEST_MAIN(tst_controller_transfer)
#include "tst_controller_transfer.moc"
