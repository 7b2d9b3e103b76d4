// The live show as the visualisation window runs it: 512 fixtures over the
// whole universe (washes, pars, colour changers and fountains; colour,
// filter and dimmer channels on all 512 channels) on a show window,
// offscreen. Every frame brings new output values, runs the window's
// sceneChanged() (every mapped fixture's light computed and its beam
// redrawn) and paints the plan once. Prints the refreshes a second beside
// the light computation alone and the 44 frames a second of DMX the live
// show is meant to keep on one core.

#include "bench_plan_show.h"
#include "bench_timing.h"
#include "support/four_models.h"

#include "fixtures/light_effect.h"
#include "visualisation/kv_vgraph.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A project of 512 fixtures over the whole universe: RGB washes with a
// dimmer (rectangles and ellipses, turned), colour changers with a white
// emitter and two filters, and fountains, each of four channels.
QString liveProjectText()
{
    QByteArray text = "\n<project>\n<library>\n" + fourModels::libraryItems(2) + "</library>\n<devices>\n";
    for (int i = 0; i < 512; ++i)
        text += fourModels::device(i, 60 + 60 * (i % 32), 60 + 60 * (i / 32));
    return QString::fromLatin1(text + "</devices>\n</project>\n");
}

using benchTiming::milliseconds;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchPlan::planShow show;
    show.read(liveProjectText());
    v_project& project = show.project;

    auto* window = new kvVGraph_class(false, &show.mainWindow);
    project.graphWindow = window;
    window->setupView();
    window->resize(1600, 1000);
    window->show();
    QCoreApplication::processEvents();

    // The output window's buffer, refreshed by every poll.
    std::vector<uint8_t> output(512, 0);
    project.dmxBuffer = output.data();
    constexpr int FRAMES = 440;
    std::vector<uint8_t> frames(size_t(FRAMES) * 512);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = uint8_t((i * 2654435761u) >> 13);
    const auto take = [&](int n) { std::memcpy(output.data(), frames.data() + size_t(n % FRAMES) * 512, 512); };

    const double computeMs = milliseconds([&] {
        for (int n = 0; n < FRAMES; ++n) {
            take(n);
            for (lightEffect* f : std::as_const(project.fixtures))
                f->computeLight(output.data());
        }
    });
    const double sceneMs = milliseconds([&] {
        for (int n = 0; n < FRAMES; ++n) {
            take(n);
            window->sceneChanged();
        }
    });
    QCoreApplication::processEvents();
    const double frameMs = milliseconds([&] {
        for (int n = 0; n < FRAMES; ++n) {
            take(n);
            window->sceneChanged();
            QCoreApplication::processEvents();
        }
    });

    const auto perSecond = [](double ms) { return FRAMES * 1000.0 / ms; };
    std::printf("live show on the show window, %d fixtures, %d frames\n", int(project.fixtures.size()), FRAMES);
    std::printf("%-46s %10s %12s %10s\n", "", "ms/frame", "refreshes/s", "reference");
    std::printf("%-46s %10.3f %12.1f %10d\n", "light computation alone", computeMs / FRAMES, perSecond(computeMs), 44);
    std::printf("%-46s %10.3f %12.1f %10d\n", "sceneChanged (light and beams)", sceneMs / FRAMES, perSecond(sceneMs),
                44);
    std::printf("%-46s %10.3f %12.1f %10d\n", "sceneChanged and the plan painted", frameMs / FRAMES,
                perSecond(frameMs), 44);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theMainWindow = nullptr;
    theVisualProject = nullptr;
    theController = nullptr;
    return 0;
}
