/*
 * Writes the "groups" section of the project description as text, and reads it back from the
 * project tree into groups, the selection (defaultGroup) and each fixture's selected flag. Members
 * are stored only by fixture number, so readGroups finds them through the current fixtures list:
 * groups read before the fixtures exist come back empty. emptyProjectTree swaps in a bare tree
 * after the fixtures that point into the old one are gone.
 */
#include "model/v_project.h"

#include "fixtures/light_effect.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace {

// readGroups compares it with the unescaped group name.
const QString defaultName = QStringLiteral("default");

void appendMember(QString& out, const lightEffect* f)
{
    // Each member is an element holding only "nr", which readGroups reads from the group's
    // elements.
    out += QLatin1String("   <dev nr=\"") + QString::number(f->number) + QLatin1String("\"></dev>\n");
}

} // namespace

QString v_project::writeGroups(blankedZeros* blanked) const
{
    // The default group is written from the fixtures' selected flags in list order, not from
    // defaultGroup.members.
    QString out = QStringLiteral(" <groups>\n  <group name=\"default\">\n");
    for (const lightEffect* f : fixtures)
        if (f->selected)
            appendMember(out, f);
    out += QLatin1String("  </group>\n");
    for (const efGroup* g : groups) {
        // Names are escaped for the attribute; blanked, when given, counts the zero characters
        // written as blanks.
        out += QLatin1String("  <group name=\"") + escapeAttribute(g->name, blanked) + QLatin1String("\">\n");
        for (const lightEffect* f : g->members)
            appendMember(out, f);
        // A group without members would read back as an element, which
        // names no group: a member without a number, which every reader
        // passes over, keeps it a group.
        if (g->members.isEmpty())
            out += QLatin1String("   <dev></dev>\n");
        out += QLatin1String("  </group>\n");
    }
    out += QLatin1String(" </groups>\n");
    return out;
}

void v_project::readGroups()
{
    if (!projectTree)
        return;
    qDeleteAll(groups);
    groups.clear();
    defaultGroup.members.clear();

    // Fixtures by number, the first of a number winning.
    QHash<int, lightEffect*> byNumber;
    // When fixtures share a number, only the first one can be named by a group.
    byNumber.reserve(fixtures.size());
    for (lightEffect* f : std::as_const(fixtures))
        if (!byNumber.contains(f->number))
            byNumber.insert(f->number, f);

    const QString nrName = QStringLiteral("nr");
    for (const xml_node& node : std::as_const(projectTree->nodes)) {
        if (node.name != QLatin1String("groups"))
            continue;
        for (const xml_node& entry : node.nodes) {
            if (entry.name != QLatin1String("group"))
                continue;
            const QString* name = entry.attrValue(QStringLiteral("name"));
            // Every group without a name attribute gets the same name, "no_name_1".
            auto group = std::make_unique<efGroup>(name ? unescapeAttribute(*name) : QStringLiteral("no_name_%1").arg(1));
            const bool isDefault = group->name == defaultName;
            // Numbers that are missing, non-numeric, unknown or repeated within a group are
            // skipped; this also drops the member without a number that writeGroups adds to empty
            // groups.
            QSet<const lightEffect*> members;
            for (const xml_element& e : entry.elements) {
                const QString* nr = e.attrValue(nrName);
                bool ok = false;
                const int number = nr ? nr->toInt(&ok) : 0;
                lightEffect* f = ok ? byNumber.value(number) : nullptr;
                if (!f || members.contains(f))
                    continue;
                members.insert(f);
                group->members.append(f);
                if (isDefault)
                    f->selected = true;
            }
            // The "default" group becomes the selection rather than a named group; its temporary
            // copy is freed with the unique_ptr. A later "default" replaces the members of an
            // earlier one.
            if (isDefault) {
                defaultGroup.name = group->name;
                defaultGroup.members = group->members;
            } else {
                groups.append(group.release());
            }
        }
        // Only the first "groups" node is read.
        break;
    }

    // Selection is reset from defaultGroup alone, which also unselects fixtures flagged by an
    // earlier "default" group, and every icon is refreshed to match.
    const QSet<const lightEffect*> selected(defaultGroup.members.cbegin(), defaultGroup.members.cend());
    for (lightEffect* f : std::as_const(fixtures)) {
        f->selected = selected.contains(f);
        f->updateIcon();
    }
}

void v_project::emptyProjectTree()
{
    deleteFixtures();
    // An active library inside the old tree gives way to the external one
    // (or none) until the new tree brings its own.
    if (library && library != libraryTree) {
        library = libraryTree;
        buildHierarchy();
    }
    delete projectTree;
    // Unlike clear(), the new tree has no "field" node, and fieldWidth and fieldHeight are left as
    // they were.
    projectTree = new xml_node(0);
}
