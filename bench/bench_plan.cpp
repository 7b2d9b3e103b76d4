// Opens the plan of projects of growing size in its hardest form and prints
// how long each step takes: every fixture in view (the field fitted to the
// window), beams lit, every fixture selected (its cross shown), four
// fixture models of four channels each (rectangles, ellipses, colour
// changers and fountains). For each count and each kind of window (design,
// show): opening up to the first painted frame, a zoom in and out, a scroll
// and its repaint, closing, and opening again. Each case runs in a process
// of its own, so that a plan that crashes or runs out of stack is reported
// as such and the next case still runs.
//
//   bench_plan                   the counts below, both kinds
//   bench_plan 500 3000          these counts, both kinds
//   bench_plan one 3000 design   one case in this process
// A case still running after BENCH_PLAN_LIMIT_S seconds (300) is stopped.

#include "bench_plan_show.h"
#include "bench_timing.h"
#include "support/four_models.h"

#include "fixtures/light_effect.h"
#include "visualisation/kv_vgraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstring>

namespace {

using benchPlan::FIELD_HEIGHT;
using benchPlan::FIELD_WIDTH;
using benchTiming::milliseconds;

// n fixtures of four models, four channels each, on a grid over the whole
// field, every one of them selected.
QString projectText(int n)
{
    return QString::fromLatin1("\n<project>\n<library>\n" + fourModels::libraryItems() + "</library>\n<devices>\n"
                               + fourModels::gridDevices(n, FIELD_WIDTH, FIELD_HEIGHT) + "</devices>\n"
                               + fourModels::allSelected(n) + "</project>\n");
}

// The plan as the visual-project page opens it, painted once.
kvVGraph_class* openPlan(bool design, QWidget* mainWindow)
{
    auto* window = new kvVGraph_class(design, mainWindow);
    theVisualProject->graphWindow = window;
    window->setupView();
    window->showMaximized();
    QCoreApplication::processEvents();
    window->grab();
    return window;
}

void closePlan(kvVGraph_class* window)
{
    window->close();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One case: prints "open zoom scroll close reopen" in milliseconds.
int runOne(int n, bool design)
{
    benchPlan::planShow show;
    show.read(projectText(n));
    if (show.project.fixtures.size() != n) {
        std::printf("refused (%d fixtures read)\n", int(show.project.fixtures.size()));
        return 0;
    }

    kvVGraph_class* window = nullptr;
    const double openMs = milliseconds([&] { window = openPlan(design, &show.mainWindow); });
    const double zoomMs = milliseconds([&] {
        window->actionAuto->trigger();  // the manual zoom
        window->zoomIn();
        window->grab();
        window->zoomOut();
        window->grab();
    });
    const double scrollMs = milliseconds([&] {
        window->zoom200();
        window->scrollArea->horizontalScrollBar()->setValue(window->scrollArea->horizontalScrollBar()->maximum());
        window->scrollArea->verticalScrollBar()->setValue(window->scrollArea->verticalScrollBar()->maximum() / 2);
        window->grab();
    });
    const double closeMs = milliseconds([&] { closePlan(window); });
    const double reopenMs = milliseconds([&] { window = openPlan(design, &show.mainWindow); });
    closePlan(window);
    std::printf("%10.1f %10.1f %10.1f %10.1f %10.1f\n", openMs, zoomMs, scrollMs, closeMs, reopenMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("one"))
        return runOne(args.at(1).toInt(), args.at(2) == QLatin1String("design"));

    QList<int> counts;
    for (const QString& a : args)
        counts << a.toInt();
    if (counts.isEmpty())
        counts = {500, 1000, 2000, 4000, 8000, 16000};

    // A case that takes longer than this is stopped.
    const int limitSeconds = qEnvironmentVariableIsSet("BENCH_PLAN_LIMIT_S") ? qEnvironmentVariableIntValue("BENCH_PLAN_LIMIT_S") : 300;
    std::printf("%-8s %8s %10s %10s %10s %10s %10s\n", "kind", "fixtures", "open ms", "zoom ms", "scroll ms",
                "close ms", "reopen ms");
    for (int n : counts) {
        for (const char* kind : {"design", "show"}) {
            QProcess one;
            one.setStandardErrorFile(QProcess::nullDevice());
            one.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("one"), QString::number(n), QLatin1String(kind)});
            QByteArray line;
            if (!one.waitForFinished(limitSeconds * 1000)) {
                one.kill();
                one.waitForFinished(-1);
                line = "still running after " + QByteArray::number(limitSeconds) + " s";
            } else if (one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0) {
                line = "crashed";
            } else {
                // The figures keep their columns: only the line's end goes.
                line = one.readAllStandardOutput();
                while (line.endsWith('\n'))
                    line.chop(1);
            }
            std::printf("%-8s %8d %s\n", kind, n, line.constData());
            std::fflush(stdout);
        }
    }
    return 0;
}
