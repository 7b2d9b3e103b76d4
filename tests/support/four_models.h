#pragma once

// The fixtures of the plan's largest shows, shared by its tests and
// benchmarks (a header only, as the benchmark build uses it without the
// tests): four models of four channels each, items 1 to 4 of a library,
// and devices of them on a grid over a field.

#include <QByteArray>

namespace fourModels {

// The four models: an RGB wash drawn as a rectangle, an RGB par drawn as
// an ellipse (both with a dimmer), a colour changer (a white emitter and
// two filters) and a fountain. `scale` multiplies their sizes.
inline QByteArray libraryItems(int scale = 1)
{
    const auto size = [scale](int mm) { return QByteArray::number(mm * scale); };
    const QByteArray dimmer = "<channel nr=\"4\">\n<function>dimmer</function>\n</channel>\n";
    const QByteArray rgb = "<dmx>\n<range>4</range>\n"
                           "<channel nr=\"1\">\n<function>brightness</function>\n<color>255,0,0</color>\n</channel>\n"
                           "<channel nr=\"2\">\n<function>brightness</function>\n<color>0,255,0</color>\n</channel>\n"
                           "<channel nr=\"3\">\n<function>brightness</function>\n<color>0,0,255</color>\n</channel>\n"
                           + dimmer + "</dmx>\n";
    return "<item nr=\"1\">\n<provider>P</provider>\n<model>Wash</model>\n<geometry shape=\"line\">\n<width>"
           + size(60) + "</width>\n<height>" + size(30) + "</height>\n<anchor>left_up</anchor>\n</geometry>\n" + rgb
           + "</item>\n"
             "<item nr=\"2\">\n<provider>P</provider>\n<model>Par</model>\n<geometry shape=\"ellipse\">\n<diameter>"
           + size(40) + "</diameter>\n</geometry>\n" + rgb
           + "</item>\n"
             "<item nr=\"3\">\n<provider>P</provider>\n<model>Changer</model>\n<geometry shape=\"circle\">\n<width>"
           + size(45) + "</width>\n<height>" + size(25)
           + "</height>\n</geometry>\n<dmx>\n<range>4</range>\n"
             "<channel nr=\"1\">\n<function>brightness</function>\n<color>255,255,255</color>\n</channel>\n"
             "<channel nr=\"2\">\n<function>filter</function>\n<color>255,128,0</color>\n</channel>\n"
             "<channel nr=\"3\">\n<function>filter</function>\n<color>0,128,255</color>\n</channel>\n"
           + dimmer
           + "</dmx>\n</item>\n"
             "<item nr=\"4\">\n<provider>P</provider>\n<model>Fountain</model>\n<geometry shape=\"fountain\">\n<width>"
           + size(20) + "</width>\n<height>" + size(100)
           + "</height>\n</geometry>\n<dmx>\n<range>4</range>\n"
             "<channel nr=\"1\">\n<function>spring</function>\n</channel>\n"
             "<channel nr=\"2\">\n<function>spring-switch</function>\n<mode lvllo=\"10\" lvlhi=\"20\"></mode>\n"
             "</channel>\n<channel nr=\"3\">\n<function>brightness</function>\n<color>0,0,255</color>\n</channel>\n"
           + dimmer + "</dmx>\n</item>\n";
}

// One device of the models: model i % 4 + 1, four channels at DMX
// 4 * (i % 128) + 1, turned by 0, 30 or 60 degrees.
inline QByteArray device(int i, int x, int y)
{
    return "<device nr=\"" + QByteArray::number(i + 1) + "\">\n<library>" + QByteArray::number(i % 4 + 1)
           + "</library>\n<dmx>" + QByteArray::number(4 * (i % 128) + 1) + "</dmx>\n<geometry>\n<x>"
           + QByteArray::number(x) + "</x>\n<y>" + QByteArray::number(y) + "</y>\n<rotate>"
           + QByteArray::number(i % 3 * 30) + "</rotate>\n</geometry>\n</device>\n";
}

// n devices on a grid of about twice as many columns as rows filling a
// field of width x height.
inline QByteArray gridDevices(int n, int width, int height)
{
    int columns = 1;
    while (columns * (columns / 2 + 1) < n)
        ++columns;
    const int rows = (n + columns - 1) / columns;
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += device(i, 20 + (width - 40) * (i % columns) / columns, 20 + (height - 40) * (i / columns) / rows);
    return text;
}

// A group of devices 1 to n.
inline QByteArray group(const QByteArray& name, int n)
{
    QByteArray text = "<group name=\"" + name + "\">\n";
    for (int i = 0; i < n; ++i)
        text += "<dev nr=\"" + QByteArray::number(i + 1) + "\"></dev>\n";
    return text + "</group>\n";
}

// The selection (the group "default") of devices 1 to n, then the named
// groups given.
inline QByteArray allSelected(int n, const QByteArray& namedGroups = QByteArray())
{
    return "<groups>\n" + group("default", n) + namedGroups + "</groups>\n";
}

}  // namespace fourModels
