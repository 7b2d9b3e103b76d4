// Opens the plan of projects of growing size in its hardest form and prints
// how long each step takes: every fixture in view (the field fitted to the
// window), beams lit, every fixture selected (its cross shown), four
// fixture models of four channels each (rectangles, ellipses, colour
// changers and fountains). Each case runs in a process of its own, so that
// a plan that crashes or runs out of stack is reported as such and the next
// case still runs. Two tables, each for both kinds of window (design, show):
//
// - the plan: opening up to the first painted frame, a zoom in and out, a
//   scroll and its repaint, closing, and opening again;
// - the commands on the open plan, each up to its painted frame: "Deselect
//   all" (every cross goes), "Select all" (every cross comes), "Invert
//   selection", selecting a group of every fixture, "Select this only" (it
//   acts in design only), one step of the horizontal and of the vertical
//   scroll bar at 200 %, and reading the project again while the plan
//   shows it.
//
//   bench_plan                            both tables at their counts
//   bench_plan 500 3000                   the plan's table at these counts
//   bench_plan commands 250 2000          the commands' table at these counts
//   bench_plan one 3000 design            one case of the plan's table
//   bench_plan command 3000 design        one case of the commands' table
//   bench_plan step 2000 design invert    the plan opened, then one command
//                                         ("deselect", "select", "invert",
//                                         "group", "only", "hstep", "vstep",
//                                         "reread")
//                                         inside bench_plan_step, for
//                                         valgrind --tool=callgrind
//                                         --collect-atstart=no
//                                         --toggle-collect=bench_plan_step
// A case still running after BENCH_PLAN_LIMIT_S seconds (300) is stopped.

#include "bench_plan_show.h"
#include "bench_timing.h"
#include "support/four_models.h"

#include "fixtures/light_effect.h"
#include "visualisation/kv_vgraph.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstring>
#include <functional>

// The one step a callgrind run counts; kept out of line, by a plain name.
extern "C" Q_DECL_EXPORT Q_NEVER_INLINE void bench_plan_step(const std::function<void()>* step)
{
    (*step)();
}

namespace {

using benchPlan::FIELD_HEIGHT;
using benchPlan::FIELD_WIDTH;
using benchTiming::milliseconds;

// n fixtures of four models, four channels each, on a grid over the whole
// field, every one of them selected and all in the group "every".
QString projectText(int n)
{
    return QString::fromLatin1("\n<project>\n<library>\n" + fourModels::libraryItems() + "</library>\n<devices>\n"
                               + fourModels::gridDevices(n, FIELD_WIDTH, FIELD_HEIGHT) + "</devices>\n"
                               + fourModels::allSelected(n, fourModels::group("every", n)) + "</project>\n");
}

// What the event loop does after a command: the plan painted, and painted
// again where the first paint asked for more (a zoom's scroll bars come
// with the next round of the loop).
void painted()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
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

// The project read; false (and a line said) when it was refused.
bool readShow(benchPlan::planShow& show, int n)
{
    show.read(projectText(n));
    if (show.project.fixtures.size() == n)
        return true;
    std::printf("refused (%d fixtures read)\n", int(show.project.fixtures.size()));
    return false;
}

// One case of the plan's table: prints "open zoom scroll close reopen" in
// milliseconds.
int runPlan(int n, bool design)
{
    benchPlan::planShow show;
    if (!readShow(show, n))
        return 0;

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

// The commands in the order they run, each from its own start: every
// fixture selected, or none for "select" and "group"; the scroll steps at
// 200 % with every fixture selected. The last reads the project again while
// the plan shows it, which gives the plan new fixtures.
const char* const commandNames[] = {"deselect", "select", "invert", "group", "only", "hstep", "vstep", "reread"};
constexpr int COMMANDS = int(sizeof commandNames / sizeof *commandNames);

// Command i on the open plan of the show's n fixtures, without its paint.
void command(benchPlan::planShow& show, int n, kvVGraph_class* window, int i)
{
    const QByteArray name = commandNames[i];
    if (name == "deselect") {
        window->actionDeselect_all->trigger();
    } else if (name == "select") {
        window->actionSelect_all->trigger();
    } else if (name == "invert") {
        window->actionInvert_selection->trigger();
    } else if (name == "group") {
        emit window->menubar->hovered(window->menuSelect->menuAction());
        window->menuSelect_group->actions().constFirst()->trigger();
    } else if (name == "only") {
        window->pointedFixture = theVisualProject->fixtures.constFirst();
        window->actSelectThisOnly->trigger();
    } else if (name == "hstep") {
        window->scrollArea->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (name == "vstep") {
        window->scrollArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (name == "reread") {
        show.read(projectText(n));
    }
}

// Brings the plan to where command i starts, painted. The commands before
// it in the list leave it there already; a command run alone gets it here.
void prepare(kvVGraph_class* window, int i)
{
    const QByteArray name = commandNames[i];
    if (name == "select" || name == "group") {
        window->actionDeselect_all->trigger();
    } else {
        // Every fixture selected; the crosses "Select this only" left are
        // drawn again by the next scroll or zoom.
        window->actionSelect_all->trigger();
    }
    if (name == "hstep" || name == "vstep") {
        if (window->autoZoom)
            window->actionAuto->trigger();  // the manual zoom
        window->zoom200();
    } else if (!window->autoZoom) {
        window->actionAuto->trigger();  // the field fitted to the window again
    }
    painted();
}

// One case of the commands' table: prints each command's milliseconds up
// to its painted frame.
int runCommands(int n, bool design)
{
    benchPlan::planShow show;
    if (!readShow(show, n))
        return 0;
    kvVGraph_class* window = openPlan(design, &show.mainWindow);
    for (int i = 0; i < COMMANDS; ++i) {
        prepare(window, i);
        const double ms = milliseconds([&] {
            command(show, n, window, i);
            painted();
        });
        std::printf(" %10.1f", ms);
    }
    std::printf("\n");
    closePlan(window);
    return 0;
}

// The plan opened and brought to the start of command `name`, then that
// command alone inside bench_plan_step.
int runStep(int n, bool design, const QString& name)
{
    benchPlan::planShow show;
    if (!readShow(show, n))
        return 0;
    int index = -1;
    for (int i = 0; i < COMMANDS; ++i)
        if (name == QLatin1String(commandNames[i]))
            index = i;
    if (index < 0) {
        std::printf("no command %s\n", qPrintable(name));
        return 1;
    }
    kvVGraph_class* window = openPlan(design, &show.mainWindow);
    prepare(window, index);
    QElapsedTimer timer;
    timer.start();
    const std::function<void()> step = [&] {
        command(show, n, window, index);
        painted();
    };
    bench_plan_step(&step);
    std::printf("%s %d %s %.1f ms\n", qPrintable(name), n, design ? "design" : "show", timer.nsecsElapsed() / 1e6);
    closePlan(window);
    return 0;
}

// Runs `which` ("one" or "command") for each count and kind in a process
// of its own and prints its line after the count and the kind.
void runTable(const char* which, const QList<int>& counts)
{
    // A case that takes longer than this is stopped.
    const int limitSeconds = qEnvironmentVariableIsSet("BENCH_PLAN_LIMIT_S") ? qEnvironmentVariableIntValue("BENCH_PLAN_LIMIT_S") : 300;
    for (int n : counts) {
        for (const char* kind : {"design", "show"}) {
            QProcess one;
            one.setStandardErrorFile(QProcess::nullDevice());
            one.start(QCoreApplication::applicationFilePath(),
                      {QLatin1String(which), QString::number(n), QLatin1String(kind)});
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
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("one"))
        return runPlan(args.at(1).toInt(), args.at(2) == QLatin1String("design"));
    if (args.size() == 3 && args.at(0) == QLatin1String("command"))
        return runCommands(args.at(1).toInt(), args.at(2) == QLatin1String("design"));
    if (args.size() == 4 && args.at(0) == QLatin1String("step"))
        return runStep(args.at(1).toInt(), args.at(2) == QLatin1String("design"), args.at(3));

    const bool commandsOnly = !args.isEmpty() && args.at(0) == QLatin1String("commands");
    if (commandsOnly)
        args.removeFirst();
    QList<int> counts;
    for (const QString& a : std::as_const(args))
        counts << a.toInt();

    if (!commandsOnly) {
        std::printf("%-8s %8s %10s %10s %10s %10s %10s\n", "kind", "fixtures", "open ms", "zoom ms", "scroll ms",
                    "close ms", "reopen ms");
        runTable("one", counts.isEmpty() ? QList<int>{500, 1000, 2000, 4000, 8000, 16000} : counts);
        if (!counts.isEmpty())
            return 0;
        std::printf("\n");
    }
    std::printf("%-8s %8s", "kind", "fixtures");
    for (const char* name : commandNames)
        std::printf(" %10s", (QByteArray(name) + " ms").constData());
    std::printf("\n");
    runTable("command", counts.isEmpty() ? QList<int>{250, 1000, 2000} : counts);
    return 0;
}
