#pragma once

#include "support/fake_main_window.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "fixtures/light_effect.h"
#include "xml/xml_node.h"

#include <QStringList>
#include <QTest>
#include <memory>

using recordingWindow = fakeMainWindow;

// The run's controller and visual project, and optionally a main window,
// published for the lifetime of the object as main publishes them.
struct publishedRun {
    explicit publishedRun(bool withWindow = false)
    {
        theController = &controller;
        theVisualProject = &project;
        if (withWindow) {
            window = std::make_unique<recordingWindow>();
            theMainWindow = window.get();
        }
    }
    ~publishedRun()
    {
        theMainWindow = nullptr;
        window.reset();
        theVisualProject = nullptr;
        theController = nullptr;
    }
    publishedRun(const publishedRun&) = delete;
    publishedRun& operator=(const publishedRun&) = delete;

    kv310_controller_class controller;
    v_project project;
    std::unique_ptr<recordingWindow> window;
};

// A visual project of `count` fixtures numbered 1.., each with two channels,
// as the project description carries it: a library with one item and the
// devices that use it.
inline QString visualProjectXml(int count)
{
    QString text = QStringLiteral(
        "<library>\n<item nr=\"1\">\n<provider>P</provider>\n<model>M</model>\n"
        "<geometry shape=\"circle\">\n<diameter>20</diameter>\n</geometry>\n"
        "<dmx>\n<range>2</range>\n<channel nr=\"1\">\n<function>dimmer</function>\n</channel>\n</dmx>\n"
        "</item>\n</library>\n<devices>\n");
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("<device nr=\"%1\">\n<library>1</library>\n<dmx>%2</dmx>\n"
                               "<geometry>\n<x>%3</x>\n<y>10</y>\n<rotate>0</rotate>\n</geometry>\n</device>\n")
                    .arg(n)
                    .arg(2 * n - 1)
                    .arg(10 * n);
    text += QStringLiteral("</devices>\n");
    return text;
}

// A whole project text with a plan of `fixtures` fixtures (visualProjectXml)
// and `groups` named groups of one member each, beside descriptions in
// several sections, a file name and date, settings and a field: the parts
// a reader takes whatever the plan holds.
inline QString describedPlanText(int fixtures, int groups)
{
    QString text = QStringLiteral(
        "\n<project>\n<date>01.02.2025 10:00.00</date>\n<file>plan.31xcfg</file>\n<descriptions>\n"
        "<scenes>\n<scene nr=\"1\">first scene</scene>\n<scene nr=\"10240\">last scene</scene>\n</scenes>\n"
        "<masks>\n<mask nr=\"3\">a mask</mask>\n</masks>\n<events>\n<dmxin>\n"
        "<chnl nr=\"5\" mode=\"off\">DMX in 5 off</chnl>\n</dmxin>\n</events>\n</descriptions>\n"
        "<settings>\n</settings>\n<field>\n<image dark=\"2\">back.png</image>\n<outline></outline>\n"
        "<width>2500</width>\n<height>1200</height>\n</field>\n");
    text += visualProjectXml(fixtures);
    text += QStringLiteral(" <groups>\n  <group name=\"default\">\n  </group>\n");
    for (int g = 0; g < groups; ++g)
        text += QStringLiteral("  <group name=\"g%1\">\n   <dev nr=\"%2\"></dev>\n  </group>\n").arg(g).arg(g % fixtures + 1);
    text += QStringLiteral(" </groups>\n</project>\n");
    return text;
}

// The descriptions of describedPlanText, as their arrays hold them.
inline QStringList describedPlanDescriptions(const kv310_controller_class& c)
{
    return {c.sceneDescriptions[0], c.sceneDescriptions[10239], c.maskDescriptions[2],
            c.eventDescriptions[EVENT_DMX_IN + 9]};
}

// Test rows of describedPlanText at the fixture and at the group count and
// one beyond each: "fixtures", "groups" and the limit passed ("limit", none
// at the counts).
inline void planCountRows()
{
    QTest::addColumn<int>("fixtures");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("limit");
    QTest::newRow("2000 fixtures") << v_project::maxFixtures << 3 << QString();
    QTest::newRow("2001 fixtures") << v_project::maxFixtures + 1 << 3 << "2000 fixtures";
    QTest::newRow("10000 groups") << 4 << v_project::maxGroups << QString();
    QTest::newRow("10001 groups") << 4 << v_project::maxGroups + 1 << "10000 groups";
}

inline const QStringList describedPlanTexts{QStringLiteral("first scene"), QStringLiteral("last scene"),
                                            QStringLiteral("a mask"), QStringLiteral("DMX in 5 off")};

inline QList<int> fixtureNumbers(const QList<lightEffect*>& list)
{
    QList<int> out;
    for (const lightEffect* f : list)
        out << f->number;
    return out;
}

inline QList<int> selectedNumbers(const v_project& vp)
{
    QList<int> out;
    for (const lightEffect* f : vp.fixtures)
        if (f->selected)
            out << f->number;
    return out;
}

// Group names with their member numbers, the default group first.
inline QStringList groupSummary(const v_project& vp)
{
    QStringList out;
    const auto one = [](const efGroup& g) {
        QStringList numbers;
        for (const lightEffect* f : g.members)
            numbers << QString::number(f->number);
        return g.name + QLatin1Char(':') + numbers.join(QLatin1Char(','));
    };
    out << one(vp.defaultGroup);
    for (const efGroup* g : vp.groups)
        out << one(*g);
    return out;
}
