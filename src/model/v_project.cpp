/*
 * Keeps the visual project's fixtures, groups, channel map and XML trees in step as they are
 * cleared, edited, grouped by range and refreshed from the external library. Every path that
 * deletes a fixture first drops it from the groups, the selection, the channel map and the
 * light-control menu entries, then emits fixturesReplaced or fixtureRemoved so that outside
 * holders let go of it. Steps that add entries first ask hasRoomFor, and when it refuses they
 * change nothing. Library items are found by their "nr" attribute, both for the
 * provider/model/variant hierarchy and for refreshing definitions.
 */
#include "model/v_project.h"

#include "seams/dialog_seam.h"
#include "seams/gui_base.h"
#include "fixtures/ctrl_menu_entry.h"
#include "fixtures/light_effect.h"
#include "xml/xml_node.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <algorithm>

// Comparator for std::stable_sort in firstFreeNumber, so fixtures that share a number keep their
// relative order.
bool fixtureNumberLess(const lightEffect* a, const lightEffect* b)
{
    return a->number < b->number;
}

// Fixtures that share a channel sort by number, which gives chnlMap a fixed order; each entry must
// have a non-null fixture.
bool chnlMapLess(const chnlMapEntry& a, const chnlMapEntry& b)
{
    if (a.channel != b.channel)
        return a.channel < b.channel;
    return a.fixture->number < b.fixture->number;
}

v_project::v_project() : defaultGroup(QStringLiteral("default"))
{
    // On the first call the lists are empty and projectTree is null, so this only builds the
    // initial tree; library is null, so no hierarchy is built.
    clear();
}

v_project::~v_project()
{
    if (graphWindow) {
        // The member is cleared before the delete, so anything reached while the window is being
        // destroyed, such as enableDetails, no longer finds it as the current window.
        QWidget* window = graphWindow;
        graphWindow = nullptr;
        delete window;
    }
    // The fixtures point into the trees, so they are deleted before the trees.
    deleteFixtures();
    qDeleteAll(groups);
    groups.clear();
    delete projectTree;
    projectTree = nullptr;
    delete hierarchy;
    hierarchy = nullptr;
    // library is either libraryTree or a node inside projectTree, and both are deleted here, so it
    // is only cleared.
    library = nullptr;
    delete libraryTree;
    libraryTree = nullptr;
}

xml_node* v_project::newProjectTree()
{
    auto* tree = new xml_node(0);
    xml_node* field = tree->addNode(QStringLiteral("field"));
    // The same 1000 x 1000 that clear() writes into fieldWidth and fieldHeight.
    field->setElement(QStringLiteral("height"), QStringLiteral("1000"));
    field->setElement(QStringLiteral("width"), QStringLiteral("1000"));
    return tree;
}

void v_project::deleteFixtures()
{
    // Open light-control dialogs and the light-control menu hold fixtures
    // by pointer: close the dialogs and forget the menu's entries first.
    while (!controlDialogs.isEmpty())
        controlDialogs.takeFirst()->close();
    qDeleteAll(ctrlMenuEntries);
    ctrlMenuEntries.clear();
    // The groups themselves survive with no members; only clear() and the destructor delete them.
    for (efGroup* g : std::as_const(groups))
        g->members.clear();
    defaultGroup.members.clear();
    chnlMap.clear();
    qDeleteAll(fixtures);
    fixtures.clear();
    // Emitted after the deletion: receivers may only forget the old pointers, not use them.
    emit fixturesReplaced();
}

void v_project::removeFixture(lightEffect* fixture)
{
    if (!fixture)
        return;
    // The device node leaves the tree so the next save does not write the fixture; when there is
    // no "devices" section, only the pointer is cleared.
    if (xml_node* devices = projectTree ? projectTree->findNode(QStringLiteral("devices")) : nullptr) {
        if (fixture->deviceNode)
            devices->removeNode(fixture->deviceNode);
    }
    fixture->deviceNode = nullptr;
    fixtures.removeOne(fixture);
    for (efGroup* g : std::as_const(groups))
        g->members.removeAll(fixture);
    defaultGroup.members.removeAll(fixture);
    // Erase-remove drops every channel of this fixture and keeps the rest in their order, so
    // chnlMap stays sorted by chnlMapLess.
    chnlMap.erase(std::remove_if(chnlMap.begin(), chnlMap.end(),
                                 [fixture](const chnlMapEntry& e) { return e.fixture == fixture; }),
                  chnlMap.end());
    for (ctrlMenuEntry* entry : std::as_const(ctrlMenuEntries))
        entry->members.removeAll(fixture);
    // Open light-control dialogs drop the fixture on this signal.
    emit fixtureRemoved(fixture);
    fixture->hide();
    delete fixture;
}

void v_project::clear()
{
    deleteFixtures();
    qDeleteAll(groups);
    groups.clear();

    // The cleared project must not come back with the next save: the tree
    // goes back to its constructed form, and an active library that lived in
    // the old tree gives way to the external one (or none).
    const bool libraryInTree = library && library != libraryTree;
    if (libraryInTree)
        library = nullptr;
    delete projectTree;
    projectTree = newProjectTree();
    fieldWidth = 1000;
    fieldHeight = 1000;
    if (libraryInTree) {
        library = libraryTree;
        buildHierarchy();
    }
}

bool v_project::fixturesComplete() const
{
    // std::all_of is true on an empty list, so the emptiness test makes a project without fixtures
    // count as incomplete.
    return !fixtures.isEmpty()
           && std::all_of(fixtures.cbegin(), fixtures.cend(), [](const lightEffect* f) { return f->defined; });
}

bool v_project::checkFixtures()
{
    const bool result = fixturesComplete();
    // A project without fixtures gets no warning, only validated(false).
    if (!result && !fixtures.isEmpty())
        showMessage(QMessageBox::Warning, theMainWindow, tr("Incomplete fixture(s) found!"),
                    tr("All fixtures should be completely defined\nbefore entering visualisaton mode!"));
    emit validated(result);
    return result;
}

int v_project::firstFreeNumber()
{
    if (fixtures.isEmpty())
        return 1;
    // This reorders the fixtures list itself. Example: numbers 1, 2, 4 move candidate to 2 and
    // then to 3, and 3 < 4 returns 3; numbers 1, 1, 2 give 2, 2, 3 and return 3.
    std::stable_sort(fixtures.begin(), fixtures.end(), fixtureNumberLess);
    int candidate = 1;
    for (const lightEffect* f : std::as_const(fixtures)) {
        if (candidate < f->number)
            return candidate;
        candidate = f->number + 1;
    }
    return candidate;
}

int v_project::groupFromRange(efGroup* group, int first, int last)
{
    if (!group)
        return 0;
    QList<lightEffect*> members;
    for (lightEffect* f : std::as_const(fixtures)) {
        // The end is computed in 64 bits so dmxStart plus chnlCount cannot overflow. Example:
        // start 10 with 4 channels covers 10..13; the range 0..11 overlaps it without holding it,
        // so the fixture is reported and left out, and 14..20 skips it silently.
        const qint64 from = f->dmxStart;
        const qint64 to = qint64(f->dmxStart) + f->chnlCount - 1;
        if (to < first || from > last)
            continue;
        if (from >= first && to <= last) {
            members.append(f);
        } else {
            showMessage(QMessageBox::Information, theMainWindow, tr("Range boundary violation!"),
                        tr("Fixture %1 violates range of group %2!").arg(QString::number(f->number), group->name));
        }
    }
    // A group that is already listed costs no new group and no group entries. Example: a new group
    // with 3 members asks for 1 group and 2 + 2 * 3 = 8 entries.
    const bool kept = groups.contains(group);
    if (members.isEmpty()) {
        if (!kept)
            delete group;
        return 0;
    }
    // A project that would not read back takes neither the group nor its members.
    if (!hasRoomFor(0, kept ? 0 : 1, (kept ? 0 : groupEntries) + qint64(memberEntries) * members.size(),
                    theMainWindow)) {
        if (!kept)
            delete group;
        return -1;
    }
    group->members.append(members);
    if (!kept)
        groups.append(group);
    return int(members.size());
}

void v_project::removeRangeGroups()
{
    // The mark is translated, so only names made under the same translation match. Walking from
    // the end keeps takeAt from shifting the indices still to visit.
    const QString mark = tr("Range_");
    int removed = 0;
    for (int i = groups.size() - 1; i >= 0; --i) {
        if (groups.at(i)->name.contains(mark)) {
            delete groups.takeAt(i);
            ++removed;
        }
    }
    if (removed > 0)
        showMessage(QMessageBox::Information, theMainWindow, tr("Removing groups by ranges"),
                    tr("Removed %n groups generated by active scenes!", nullptr, removed));
}

void v_project::buildHierarchy(xml_node* node)
{
    // The old hierarchy goes first, so a missing library leaves hierarchy null.
    delete hierarchy;
    hierarchy = nullptr;
    if (!node)
        node = library;
    if (!node)
        return;

    auto* tree = new xml_node(0);
    tree->name = QStringLiteral("Hierarchy");
    // Providers, models and variants are found by name in hashes: a library
    // of many thousand items must not take quadratic time. Each name keeps
    // the node or element made for its first item. Models and variants are
    // keyed by their parent and name in one hash each: a hash per provider
    // or model would cost a table for every one of them, most with one entry.
    QHash<QString, xml_node*> providers;
    QHash<std::pair<const xml_node*, QString>, xml_node*> models;
    QHash<std::pair<const xml_node*, QString>, xml_element*> variants;
    const QString basic = QStringLiteral("_basic_");
    for (const xml_node& item : std::as_const(node->nodes)) {
        if (item.name != QLatin1String("item"))
            continue;
        const QString* provider = item.elementValue(QStringLiteral("provider"));
        const QString* model = item.elementValue(QStringLiteral("model"));
        const QString* variant = item.elementValue(QStringLiteral("variant"));
        const QString* nr = item.attrValue(QStringLiteral("nr"));
        // An item without its number could be named by no fixture.
        if (!provider || !model || !nr) {
            showMessage(QMessageBox::Warning, theMainWindow, tr("Incomplete data!"),
                        tr("Check item \"%1\"!").arg(nr ? *nr : QString()));
            continue;
        }
        // operator[] inserts a null pointer for a new name, and the reference then stores the node
        // made for it; later items with that name reuse it.
        xml_node*& p = providers[*provider];
        if (!p)
            p = tree->addNode(*provider);
        xml_node*& m = models[{p, *model}];
        if (!m)
            m = p->addNode(*model);
        // A missing or empty variant is filed under "_basic_". A repeated provider, model and
        // variant takes the later item's number: "nr" 5 and then 7 leave 7.
        const QString& name = variant && !variant->isEmpty() ? *variant : basic;
        xml_element*& e = variants[{m, name}];
        if (e)
            e->value = *nr;
        else
            e = m->setElement(name, *nr);
    }
    // When no item was complete the empty tree is dropped, so hierarchy stays null.
    if (tree->nodes.isEmpty())
        delete tree;
    else
        hierarchy = tree;
}

void v_project::enableDetails(QObject* window)
{
    // Only the window being destroyed, or no window at all, enables the details; a different
    // window while one is open changes nothing.
    if (graphWindow && window == graphWindow) {
        graphWindow = nullptr;
        emit detailsState(true);
    } else if (!graphWindow) {
        emit detailsState(true);
    }
}

void v_project::refreshFixtLib()
{
    if (!libraryTree)
        return;
    const int answer = askQuestion(QMessageBox::Question, theMainWindow, tr("New fixture definitiions"),
                                   tr("All definition of fixtures in project\nwill be replaced from external library!"),
                                   {tr("Abort"), tr("Apply")}, 0, 0);
    // Anything but the second button, "Apply", leaves the project untouched.
    if (answer != 1)
        return;

    QHash<QString, xml_node*> external;
    for (xml_node& item : libraryTree->nodes) {
        if (item.name != QLatin1String("item"))
            continue;
        // The first external item with a given "nr" wins, and later duplicates are ignored.
        if (const QString* nr = item.attrValue(QStringLiteral("nr")))
            if (!external.contains(*nr))
                external.insert(*nr, &item);
    }

    xml_node* projectLibrary = projectTree->findNode(QStringLiteral("library"));
    // The new copies in place of the old ones: a project that would not read
    // back keeps its definitions.
    qint64 more = -(projectLibrary ? entriesOf(*projectLibrary) - 1 : 0);
    QSet<QString> counted;
    for (const lightEffect* f : std::as_const(fixtures)) {
        const QString* ref = f->deviceNode ? f->deviceNode->elementValue(QStringLiteral("library")) : nullptr;
        const xml_node* source = ref ? external.value(*ref) : nullptr;
        if (source && !counted.contains(*ref)) {
            counted.insert(*ref);
            more += entriesOf(*source);
        }
    }
    if (!hasRoomFor(0, 0, more, theMainWindow))
        return;

    if (!projectLibrary)
        projectLibrary = projectTree->addNode(QStringLiteral("library"));
    // Every fixture gets its item anew below, so none keeps a pointer into
    // the old copies.
    projectLibrary->nodes.clear();
    // Old items and elements both go; every fixture is given its item again below, or a null one.
    projectLibrary->elements.clear();

    QHash<QString, xml_node*> copied;
    bool allFound = true;
    for (lightEffect* f : std::as_const(fixtures)) {
        const QString* ref = f->deviceNode ? f->deviceNode->elementValue(QStringLiteral("library")) : nullptr;
        xml_node* source = ref ? external.value(*ref) : nullptr;
        if (source) {
            // Fixtures that name the same library item share one copy.
            xml_node*& copy = copied[*ref];
            if (!copy) {
                copy = projectLibrary->insertNode(*source);
                copy->relevel();
            }
            f->itemNode = copy;
        } else {
            f->itemNode = nullptr;
            // A fixture without a definition is marked undefined, so checkFixtures below warns and
            // emits validated(false).
            f->defined = false;
            allFound = false;
            showMessage(QMessageBox::Warning, theMainWindow, tr("Undefined fixture model"),
                        tr("This library does not contain definition\nfor fixture %1!").arg(f->number));
        }
    }

    checkFixtures();
    if (allFound)
        showMessage(QMessageBox::Information, theMainWindow, tr("New fixture definitions"),
                    tr("All definition succesfully replaced!"));
}
