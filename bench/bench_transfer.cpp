// Sends the 8 MB configuration image to a simulated controller that answers
// at once (virtual clock, so no status wait sleeps) and reads it back.
// Prints the host time per MB of a whole send and a whole read beside a plain
// memcpy of the image; a transfer should stay under 100 ms on the host.
//
// Then the largest show's send: every scene description of 6,000 characters
// and 2,000 fixtures with labels of 3,000, a project text beyond what the
// controller's project area is read back to. Prints the time and the peak
// memory of the send's check of the text against its reader's bounds beside
// building the text, compressing it, storing it and the whole send, and the
// whole send as it went before the check (the text stored compressed).

#include "bench_dialogs.h"

#include "simulator/sim_controller.h"
#include "transport/device_factory.h"
#include "transport/link_clock.h"
#include "model/config_image.h"
#include "model/compressed_block.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/project_text.h"
#include "model/v_project.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

class instantClock final : public linkClock {
public:
    qint64 nowMs() override { return now; }
    void sleepMs(int ms) override { now += ms; }
    qint64 now = 0;
};

// The peak resident memory since the last reset, in MB (Linux: VmHWM,
// reset through clear_refs); -1 where the system does not tell.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').value(0).toLongLong()) / 1024;
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs `work` and prints its time and the peak memory while it ran.
void measured(const char* what, const std::function<void()>& work)
{
    resetPeak();
    const double before = peakMb();
    QElapsedTimer timer;
    timer.start();
    work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-34s %9.1f ms   peak %7.1f MB (%7.1f MB before)\n", what, ms, peakMb(), before);
}

// The largest show the pages make: every scene described at length, and a
// plan of as many fixtures as a project holds, each with a long label.
void buildLargestShow(kv310_controller_class& c, v_project& vp)
{
    for (int s = 0; s < img::SCENES; ++s)
        c.sceneDescriptions[size_t(s)] = QStringLiteral("Scene %1 ").arg(s) + QString(6000 - 12, QLatin1Char('d'));
    vp.emptyProjectTree();
    xml_node* devices = vp.projectTree->addNode(QStringLiteral("devices"));
    for (int f = 1; f <= v_project::maxFixtures; ++f) {
        xml_node* device = devices->addNode(QStringLiteral("device"));
        device->setAttr(QStringLiteral("nr"), QString::number(f));
        device->setElement(QStringLiteral("dmx"), QString::number(f % 500 + 1));
        device->setElement(QStringLiteral("label"), QStringLiteral("Fixture %1 ").arg(f) + QString(3000, QLatin1Char('l')));
    }
}

void largestShowSend(kv310_controller_class& c, simController& sim)
{
    v_project vp;
    theController = &c;
    theVisualProject = &vp;
    buildLargestShow(c, vp);

    QString xml;
    QByteArray text;
    measured("project text (written, UTF-8)", [&] {
        c.writeProjectXml(xml);
        text = xml.toUtf8();
    });
    std::printf("  text: %.1f MB, the area's reader takes %.0f MB\n", double(text.size()) / (1 << 20),
                double(storedTextLimit()) / (1 << 20));
    bool beyond = false;
    measured("check against the reader's bounds", [&] {
        beyond = text.size() > storedTextLimit() || !projectLimitPassed(xml).isEmpty();
    });
    std::printf("  beyond a bound: %s\n", beyond ? "yes, stored in part" : "no");
    // The size tells at once here; a text within it is counted through.
    QString passed;
    measured("counting its entries and levels", [&] { passed = projectLimitPassed(xml); });
    std::printf("  within the counts: %s\n", passed.isEmpty() ? "yes" : qPrintable(passed));
    measured("compressing the text", [&] { (void)cfgfile::compressBlock(text.constData(), text.size()); });
    xml = QString();
    text = QByteArray();
    measured("storing it in the project area", [&] { c.storeProjectDescription(); });
    sim.log.clear();
    const int framesBefore = sim.configFramesWritten;
    measured("the whole send", [&] { c.send_alldata(); });
    if (sim.configFramesWritten - framesBefore != CONFIG_BLOCKS)
        std::fprintf(stderr, "the send did not complete\n");
    // As the send went before it checked the size: the text stored
    // compressed, which the controller's read then refused.
    setStoredTextLimit(qint64(1) << 40);
    measured("the whole send, stored compressed", [&] { c.send_alldata(); });
    setStoredTextLimit(maxStoredText);
    theVisualProject = nullptr;
    theController = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instantClock clock;
    installLinkClock(&clock);
    // Acknowledges every message; the transfers ask nothing else.
    benchDialogs::quietDialogs dialogs;
    installDialogSeam(&dialogs);

    simBus bus;
    simController& sim = bus.addController(QStringLiteral("01D30001-0001"), TYPE_WORD_CURRENT);
    installUsbBackend(&bus);
    kv310_controller_class c;
    for (uint32_t o = img::sceneChannels; o < img::projectArea; o += 4)
        img::putU32(c.configImage, o, o * 2654435761u);
    c.setConnection(true);
    if (!c.connected) {
        std::fprintf(stderr, "no simulated controller\n");
        return 1;
    }

    constexpr int rounds = 10;
    constexpr double megabytes = img::SIZE / double(1 << 20);
    QElapsedTimer timer;
    qint64 sendNs = 0, readNs = 0, copyNs = 0;
    for (int i = 0; i < rounds; ++i) {
        sim.log.clear();
        timer.start();
        c.send_alldata();
        sendNs += timer.nsecsElapsed();
        sim.log.clear();
        timer.start();
        c.read_alldata();
        readNs += timer.nsecsElapsed();
    }
    if (sim.configFramesWritten != rounds * CONFIG_BLOCKS || sim.configFramesRead != rounds * CONFIG_BLOCKS
        || std::memcmp(sim.configFlash.constData(), c.configImage, img::SIZE) != 0) {
        std::fprintf(stderr, "the transfers did not complete\n");
        return 1;
    }
    std::unique_ptr<uint8_t[]> copy(new uint8_t[img::SIZE]);
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        std::memcpy(copy.get(), c.configImage, img::SIZE);
        copyNs += timer.nsecsElapsed();
        c.configImage[i] ^= copy[img::SIZE - 1 - i];
    }

    const auto perMb = [&](qint64 ns) { return double(ns) / rounds / 1e6 / megabytes; };
    const auto whole = [&](qint64 ns) { return double(ns) / rounds / 1e6; };
    std::printf("image: %.0f MB, %d blocks\n", megabytes, CONFIG_BLOCKS);
    std::printf("send:   %7.3f ms per MB, %8.3f ms per transfer\n", perMb(sendNs), whole(sendNs));
    std::printf("read:   %7.3f ms per MB, %8.3f ms per transfer\n", perMb(readNs), whole(readNs));
    std::printf("memcpy: %7.3f ms per MB, %8.3f ms per image\n", perMb(copyNs), whole(copyNs));

    std::printf("\nthe largest show\n");
    largestShowSend(c, sim);
    installUsbBackend(nullptr);
    installDialogSeam(nullptr);
    installLinkClock(nullptr);
    return 0;
}
