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

#include "bench_dialogs.h"
#include "bench_timing.h"

#include "fixtures/light_effect.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "seams/gui_base.h"
#include "visualisation/kv_vgraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

using benchDialogs::quietDialogs;
using benchTiming::milliseconds;

constexpr int FIELD_WIDTH = 2000;
constexpr int FIELD_HEIGHT = 1000;

class benchMainWindow : public gui_base_class {
public:
    void setProjectField(xml_node*) override {}
    projectFieldTexts projectField() const override
    {
        projectFieldTexts t;
        t.width = QString::number(FIELD_WIDTH);
        t.height = QString::number(FIELD_HEIGHT);
        return t;
    }
    void readSettings(xml_node*) override {}
    void showDeviceDst(bool) override {}
    void showDeviceCalibration(int) override {}
    void setEventsTabEnabled(int, bool) override {}
};

// n fixtures of four models, four channels each, on a grid over the whole
// field, every one of them selected.
QString projectText(int n)
{
    const QString rgb = QStringLiteral(
        "<dmx>\n<range>4</range>\n"
        "<channel nr=\"1\">\n<function>brightness</function>\n<color>255,0,0</color>\n</channel>\n"
        "<channel nr=\"2\">\n<function>brightness</function>\n<color>0,255,0</color>\n</channel>\n"
        "<channel nr=\"3\">\n<function>brightness</function>\n<color>0,0,255</color>\n</channel>\n"
        "<channel nr=\"4\">\n<function>dimmer</function>\n</channel>\n</dmx>\n");
    QString text = QStringLiteral("\n<project>\n<library>\n");
    text += QStringLiteral("<item nr=\"1\">\n<provider>P</provider>\n<model>Wash</model>\n"
                           "<geometry shape=\"line\">\n<width>60</width>\n<height>30</height>\n"
                           "<anchor>left_up</anchor>\n</geometry>\n%1</item>\n")
                .arg(rgb);
    text += QStringLiteral("<item nr=\"2\">\n<provider>P</provider>\n<model>Par</model>\n"
                           "<geometry shape=\"ellipse\">\n<diameter>40</diameter>\n</geometry>\n%1</item>\n")
                .arg(rgb);
    text += QStringLiteral(
        "<item nr=\"3\">\n<provider>P</provider>\n<model>Changer</model>\n"
        "<geometry shape=\"circle\">\n<width>45</width>\n<height>25</height>\n</geometry>\n"
        "<dmx>\n<range>4</range>\n"
        "<channel nr=\"1\">\n<function>brightness</function>\n<color>255,255,255</color>\n</channel>\n"
        "<channel nr=\"2\">\n<function>filter</function>\n<color>255,128,0</color>\n</channel>\n"
        "<channel nr=\"3\">\n<function>filter</function>\n<color>0,128,255</color>\n</channel>\n"
        "<channel nr=\"4\">\n<function>dimmer</function>\n</channel>\n</dmx>\n</item>\n");
    text += QStringLiteral(
        "<item nr=\"4\">\n<provider>P</provider>\n<model>Fountain</model>\n"
        "<geometry shape=\"fountain\">\n<width>20</width>\n<height>100</height>\n</geometry>\n"
        "<dmx>\n<range>4</range>\n"
        "<channel nr=\"1\">\n<function>spring</function>\n</channel>\n"
        "<channel nr=\"2\">\n<function>spring-switch</function>\n<mode lvllo=\"10\" lvlhi=\"20\"></mode>\n"
        "</channel>\n<channel nr=\"3\">\n<function>brightness</function>\n<color>0,0,255</color>\n</channel>\n"
        "<channel nr=\"4\">\n<function>dimmer</function>\n</channel>\n</dmx>\n</item>\n");
    text += QStringLiteral("</library>\n<devices>\n");
    // A grid of about twice as many columns as rows, filling the field.
    int columns = 1;
    while (columns * (columns / 2 + 1) < n)
        ++columns;
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<device nr=\"%1\">\n<library>%2</library>\n<dmx>%3</dmx>\n<geometry>\n"
                               "<x>%4</x>\n<y>%5</y>\n<rotate>%6</rotate>\n</geometry>\n</device>\n")
                    .arg(i + 1)
                    .arg(i % 4 + 1)
                    .arg(4 * (i % 128) + 1)
                    .arg(20 + (FIELD_WIDTH - 40) * (i % columns) / columns)
                    .arg(20 + (FIELD_HEIGHT - 40) * (i / columns) / rows)
                    .arg(i % 3 * 30);
    text += QStringLiteral("</devices>\n<groups>\n<group name=\"default\">\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<dev nr=\"%1\"></dev>\n").arg(i + 1);
    text += QStringLiteral("</group>\n</groups>\n</project>\n");
    return text;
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
    quietDialogs dialogsShown;
    installDialogSeam(&dialogsShown);
    kv310_controller_class controller;
    v_project project;
    theController = &controller;
    theVisualProject = &project;
    benchMainWindow mainWindow;
    theMainWindow = &mainWindow;

    QString text = projectText(n);
    QTextStream in(&text, QIODevice::ReadOnly);
    controller.readProjectXml(in, 0);
    QCoreApplication::sendPostedEvents();
    if (project.fixtures.size() != n) {
        std::printf("refused (%d fixtures read)\n", int(project.fixtures.size()));
        return 0;
    }

    kvVGraph_class* window = nullptr;
    const double openMs = milliseconds([&] { window = openPlan(design, &mainWindow); });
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
    const double reopenMs = milliseconds([&] { window = openPlan(design, &mainWindow); });
    closePlan(window);
    std::printf("%10.1f %10.1f %10.1f %10.1f %10.1f\n", openMs, zoomMs, scrollMs, closeMs, reopenMs);

    theMainWindow = nullptr;
    theVisualProject = nullptr;
    theController = nullptr;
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
                line = one.readAllStandardOutput().trimmed();
            }
            std::printf("%-8s %8d %s\n", kind, n, line.constData());
            std::fflush(stdout);
        }
    }
    return 0;
}
