/*
 * Bounds the size of a project: caps on fixtures and named groups, and an estimate of the XML
 * entries (each tag and each attribute) that a save writes, compared with xmlEntryLimit().
 * entriesOf counts a node recursively, and the helpers add what new fixtures, devices and groups
 * would cost. entriesAtMost sums the sections of the current project as an upper bound.
 * limitBeyond checks fixtures, groups and entries in that order and names the first limit passed,
 * and hasRoomFor shows it to the user.
 */
#include "model/v_project.h"

#include "model/kv310_controller.h"
#include "seams/dialog_seam.h"
#include "xml/xml_node.h"
#include "xml/xml_report.h"
#include "xml/xml_writer.h"

#include <tuple>

namespace {

QString fixturesLimit()
{
    return v_project::tr("%1 fixtures").arg(v_project::maxFixtures);
}

QString groupsLimit()
{
    return v_project::tr("%1 groups").arg(v_project::maxGroups);
}

template <typename Array>
constexpr qint64 sizeOf()
{
    // The element count of a fixed-size array type, known at compile time through std::tuple_size.
    return qint64(std::tuple_size<Array>::value);
}

} // namespace

QString v_project::exceededLimit(const xml_node* devices, const xml_node* groups)
{
    // The groups readGroups makes: the selection ("default") is none.
    qsizetype named = 0;
    if (groups)
        for (const xml_node& g : groups->nodes) {
            const QString* name = g.attrValue(QStringLiteral("name"));
            // Unnamed groups count; only a group named "default" after unescaping is left out.
            if (g.name == QLatin1String("group") && !(name && unescapeAttribute(*name) == QLatin1String("default")))
                ++named;
        }
    // Every child of the "devices" node counts as a fixture, whatever its name.
    return exceededLimit(devices ? devices->nodes.size() : 0, named);
}

QString v_project::exceededLimit(qsizetype fixtureCount, qsizetype groupCount)
{
    // When both are passed, only the fixture limit is named.
    if (fixtureCount > maxFixtures)
        return fixturesLimit();
    if (groupCount > maxGroups)
        return groupsLimit();
    return QString();
}

qint64 v_project::entriesOf(const xml_node& node)
{
    // A node is one entry plus its attributes, each element one plus its attributes, and each
    // child node counts recursively. Example: a node with one attribute, an element with one
    // attribute, a bare element and an empty child gives 2 + 2 + 1 + 1 = 6.
    qint64 n = 1 + node.attrs.size();
    for (const xml_element& e : node.elements)
        n += 1 + e.attrs.size();
    for (const xml_node& child : node.nodes)
        n += entriesOf(child);
    return n;
}

qint64 v_project::geometryEntries(const xml_node* device)
{
    const xml_node* geometry = nullptr;
    if (device)
        for (const xml_node& child : device->nodes)
            if (child.name == QLatin1String("geometry")) {
                geometry = &child;
                break;
            }
    // A missing "geometry" node costs one entry, and each of x, y and "rotate" that it lacks costs
    // one more, so a null device gives 4.
    qint64 n = geometry ? 0 : 1;
    for (const char* name : {"x", "y", "rotate"}) {
        bool held = false;
        if (geometry)
            for (const xml_element& e : geometry->elements)
                held = held || e.name == QLatin1String(name);
        if (!held)
            ++n;
    }
    return n;
}

qint64 v_project::newFixtureEntries(const xml_node* device)
{
    // The node with its number, its place, and its place in the selection.
    qint64 n = memberEntries + geometryEntries(device);
    if (device)
        n += entriesOf(*device) + (device->attrValue(QStringLiteral("nr")) ? 0 : 1);
    else
        n += 2;
    return n;
}

qint64 v_project::entriesBesideProject()
{
    using c = kv310_controller_class;
    // Every description set: its element, its "nr" and at most a "mode".
    constexpr qint64 descriptions = sizeOf<decltype(c::sceneDescriptions)>()
                                    + sizeOf<decltype(c::maskDescriptions)>()
                                    + sizeOf<decltype(c::programDescriptions)>()
                                    + sizeOf<decltype(c::eventDescriptions)>()
                                    + sizeOf<decltype(c::stateDescriptions)>()
                                    + sizeOf<decltype(c::inputDescriptions)>()
                                    + sizeOf<decltype(c::rcuKeyDescriptions)>()
                                    + sizeOf<decltype(c::panelDescriptions)>();
    // The project, its contents, date, file name, release and target, the
    // descriptions with their sections and the events' sections, the
    // settings, the field with its images, their factors and its size: some
    // thirty, with room.
    constexpr qint64 frame = 64;
    // Three entries for each description: its element, its "nr" and a possible "mode".
    return 3 * descriptions + frame;
}

qint64 v_project::entriesAtMost() const
{
    qint64 n = entriesBesideProject();
    for (const char* name : {"library", "devices"}) {
        const xml_node* node = nullptr;
        if (projectTree)
            for (const xml_node& child : projectTree->nodes)
                if (child.name == QLatin1String(name)) {
                    node = &child;
                    break;
                }
        // A missing one is written as an empty pair of tags.
        n += node ? entriesOf(*node) : 1;
    }
    // "groups", the selection with every fixture in it, the named groups.
    n += 1 + groupEntries + qint64(memberEntries) * fixtures.size();
    for (const efGroup* g : groups)
        n += namedGroupEntries(g->members.size());
    return n;
}

QString v_project::limitBeyond(int moreFixtures, int moreGroups, qint64 moreEntries) const
{
    // Each limit is checked only when more of its kind is asked for: at 2000 fixtures, a request
    // for zero more fixtures still passes, and a change of zero or fewer entries never fails.
    if (moreFixtures > 0 && fixtures.size() + moreFixtures > maxFixtures)
        return fixturesLimit();
    if (moreGroups > 0 && groups.size() + moreGroups > maxGroups)
        return groupsLimit();
    if (moreEntries > 0 && entriesAtMost() + moreEntries > xmlEntryLimit())
        return entriesLimit();
    return QString();
}

bool v_project::hasRoomFor(int moreFixtures, int moreGroups, qint64 moreEntries, QWidget* parent) const
{
    const QString limit = limitBeyond(moreFixtures, moreGroups, moreEntries);
    if (limit.isEmpty())
        return true;
    reportProjectTooBig(limit, parent);
    return false;
}

void v_project::reportProjectTooBig(const QString& limit, QWidget* parent)
{
    showMessage(QMessageBox::Warning, parent, tr("Attention!"), tr("Project too big!\nThe limit is %1.").arg(limit));
}
