/*
 * Keeps the fixtures' selected flags and the project's default group in step, so that the default
 * group lists the selected fixtures, and redraws only the fixtures whose flag changed. Most
 * selection commands end in selectionEnded. That marks the project modified and, in offline,
 * live-design or compound light mode, rebuilds the light-control menu from the selection and the
 * named groups. Each action of that menu maps to a ctrlMenuEntry. controlByGroup looks up the
 * triggering action there and opens, or brings forward, a ctrlEffects dialog for that entry's
 * fixtures that are still in the project. The group-selection submenu is rebuilt each time the
 * Select menu is hovered.
 */
#include "visualisation/kv_vgraph.h"

#include "visualisation/ctrl_effects.h"
#include "visualisation/modi_grp.h"
#include "visualisation/plan_sight.h"

#include "fixtures/ctrl_menu_entry.h"
#include "fixtures/light_effect.h"
#include "model/globals.h"
#include "model/v_project.h"
#include "seams/dialog_seam.h"
#include "transport/link_clock.h"
#include "widgets/page_style.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <memory>
#include <vector>

// The selection of fixtures, the named groups, and the light-control dialogs
// opened for one fixture or for a set of like fixtures.

namespace {

// A dialog without channels shows its title this long before it closes.
constexpr int NO_CHANNELS_MS = 1500;

}  // namespace

void kvVGraph_class::connectSelection()
{
    connect(actionSelect_all, &QAction::triggered, this, &kvVGraph_class::selectAll);
    connect(actionDeselect_all, &QAction::triggered, this, &kvVGraph_class::deselectAll);
    connect(actionInvert_selection, &QAction::triggered, this, &kvVGraph_class::invertSel);
    connect(actInvertFixture, &QAction::triggered, this, &kvVGraph_class::invertFixt);
    connect(actSelectThisOnly, &QAction::triggered, this, &kvVGraph_class::singleSel);
    connect(actGroupMembership, &QAction::triggered, this, &kvVGraph_class::sglGroupShip);
    connect(actGroupManagement, &QAction::triggered, this, qOverload<>(&kvVGraph_class::groupShip));
    // QMenuBar::hovered fires for every menu-bar action; makeMenuSelGroup ignores all but the
    // Select menu's own action.
    connect(menubar, &QMenuBar::hovered, this, &kvVGraph_class::makeMenuSelGroup);
}

bool kvVGraph_class::controlMenuInUse() const
{
    // Light modes in which the light-control menu is offered; in the others a selection change
    // does not rebuild it.
    return lightMode == LIGHT_MODE_OFFLINE || lightMode == LIGHT_MODE_LIVE_DESIGN || lightMode == LIGHT_MODE_COMPOUND;
}

void kvVGraph_class::redrawFixture(lightEffect* f, planOutOfSight& plan)
{
    // A command changes the fixtures one after the other: the plan shows
    // them all at once, painted once when the command is over.
    plan.take();
    // In design mode the icon is redrawn to show the new flag; a fixture with a beam also has its
    // light refreshed against this window.
    if (designMode)
        f->updateIcon();
    if (f->beam)
        f->refreshLight(*this);
}

void kvVGraph_class::selectionEnded()
{
    // Every selection change counts as an edit of the project.
    if (v_project* vp = theVisualProject)
        vp->modified = true;
    // The menu's "selected" entry follows the selection wherever the menu is in use.
    if (controlMenuInUse())
        makeMenuCtrlGroup();
}

// ---- Selection ------------------------------------------------------------------------

void kvVGraph_class::selectAll()
{
    v_project* vp = theVisualProject;
    // Nothing to do with no fixtures, or when the default group already holds as many entries as
    // there are fixtures, which is taken as all selected.
    if (!vp || vp->fixtures.isEmpty() || vp->defaultGroup.members.size() == vp->fixtures.size())
        return;
    // A set copy of the default group gives constant-time membership tests, so a fixture already
    // listed is not appended twice.
    QSet<const lightEffect*> members(vp->defaultGroup.members.cbegin(), vp->defaultGroup.members.cend());
    planOutOfSight plan(imageLabel, planOutOfSight::onDemand);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        // Fixtures already selected are neither redrawn nor added again.
        if (f->selected)
            continue;
        f->selected = true;
        redrawFixture(f, plan);
        if (!members.contains(f)) {
            vp->defaultGroup.members.append(f);
            members.insert(f);
        }
    }
    selectionEnded();
}

void kvVGraph_class::deselectAll()
{
    v_project* vp = theVisualProject;
    if (!vp || vp->fixtures.isEmpty())
        return;
    planOutOfSight plan(imageLabel, planOutOfSight::onDemand);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        if (!f->selected)
            continue;
        f->selected = false;
        redrawFixture(f, plan);
        // The project counts as modified only when at least one fixture was deselected; the
        // default group is emptied in any case.
        vp->modified = true;
    }
    vp->defaultGroup.members.clear();
    // This does not go through selectionEnded, so with nothing selected the modified flag is left
    // as it was.
    if (controlMenuInUse())
        makeMenuCtrlGroup();
}

void kvVGraph_class::invertSel()
{
    v_project* vp = theVisualProject;
    if (!vp || vp->fixtures.isEmpty())
        return;
    QList<lightEffect*>& members = vp->defaultGroup.members;
    planOutOfSight plan(imageLabel, planOutOfSight::onDemand);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        f->selected = !f->selected;
        redrawFixture(f, plan);
        // removeOne reports whether f was a member: a member leaves the group and any other
        // fixture joins it, mirroring the flip of its flag.
        if (!members.removeOne(f))
            members.append(f);
    }
    selectionEnded();
}

void kvVGraph_class::invertFixt()
{
    v_project* vp = theVisualProject;
    // Acts on the fixture under the pointer; with none the command does nothing.
    lightEffect* f = pointedFixture;
    if (!vp || !f)
        return;
    f->selected = !f->selected;
    // Only this icon is redrawn, directly and without taking the plan out of sight; its light is
    // not refreshed here.
    f->updateIcon();
    f->repaint();
    QList<lightEffect*>& members = vp->defaultGroup.members;
    if (f->selected) {
        if (!members.contains(f))
            members.append(f);
    } else {
        members.removeOne(f);
    }
    selectionEnded();
}

void kvVGraph_class::singleSel()
{
    v_project* vp = theVisualProject;
    // Only in design mode, and only with a fixture under the pointer.
    if (!vp || !pointedFixture || !designMode)
        return;
    // Every icon gets its picture again: out of sight, so that the plan is
    // painted once.
    const planOutOfSight plan(imageLabel);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        f->selected = f == pointedFixture;
        f->updateIcon();
        vp->modified = true;
    }
    // The default group becomes exactly the pointed fixture; selectionEnded is not called here, so
    // the control menu is not rebuilt.
    vp->defaultGroup.members = {pointedFixture};
}

void kvVGraph_class::selectGroup()
{
    v_project* vp = theVisualProject;
    // The group to select comes from the triggering action's data, as set by makeMenuSelGroup.
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!vp || !action)
        return;
    bool ok = false;
    const int index = action->data().toInt(&ok);
    // The index is checked again because the group list can change after the menu was built; a
    // stale or non-numeric index does nothing.
    if (!ok || index < 0 || index >= vp->groups.size())
        return;
    const efGroup* group = vp->groups.at(index);
    const QSet<const lightEffect*> inGroup(group->members.cbegin(), group->members.cend());
    vp->defaultGroup.members.clear();
    planOutOfSight plan(imageLabel, planOutOfSight::onDemand);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        // The default group is rebuilt in project fixture order from the fixtures found in the
        // chosen group; group members that are not project fixtures are dropped.
        f->selected = inGroup.contains(f);
        redrawFixture(f, plan);
        if (f->selected)
            vp->defaultGroup.members.append(f);
    }
    selectionEnded();
}

void kvVGraph_class::makeMenuSelGroup(QAction* hovered)
{
    v_project* vp = theVisualProject;
    if (!vp || !hovered || hovered != menuSelect->menuAction())
        return;
    // clear() drops the previous actions, so each hover rebuilds the list from the current groups.
    menuSelect_group->clear();
    for (int i = 0; i < vp->groups.size(); ++i) {
        QAction* action = menuSelect_group->addAction(pageStyle::asTyped(vp->groups.at(i)->name));
        // The action stores the group's index, e.g. 2 for the third group, which selectGroup reads
        // back.
        action->setData(i);
        connect(action, &QAction::triggered, this, &kvVGraph_class::selectGroup);
    }
}

// ---- Groups ---------------------------------------------------------------------------

void kvVGraph_class::groupShip(lightEffect* fixture)
{
    // groupShip() passes nullptr, sglGroupShip the pointed fixture; checkFixtures runs after the
    // dialog closes, whatever its result.
    ModiGrp_class dialog(fixture, this);
    execDialog(&dialog);
    if (v_project* vp = theVisualProject)
        vp->checkFixtures();
}

void kvVGraph_class::groupShip()
{
    groupShip(nullptr);
}

void kvVGraph_class::sglGroupShip()
{
    if (pointedFixture)
        groupShip(pointedFixture);
}

// ---- Light control --------------------------------------------------------------------

void kvVGraph_class::makeMenuCtrlGroup()
{
    v_project* vp = theVisualProject;
    // The menu needs the project and its library; without either it keeps its old entries.
    if (!vp || !vp->library)
        return;

    // Fixtures under one heading with the same chnlCodes string share a subgroup, and so one menu
    // entry.
    struct subgroup {
        QString codes;
        QList<lightEffect*> fixtures;
    };
    struct heading {
        QString name;
        std::vector<subgroup> subgroups;
        // Linear search over the heading's subgroups; a fixture with new codes starts a subgroup,
        // so subgroups keep the order in which their codes first appear.
        void add(lightEffect* f)
        {
            for (subgroup& s : subgroups) {
                if (s.codes == f->chnlCodes) {
                    s.fixtures.append(f);
                    return;
                }
            }
            subgroups.push_back({f->chnlCodes, {f}});
        }
    };
    std::vector<heading> headings;
    // The first heading holds the selected fixtures, in project order.
    headings.push_back({tr("selected"), {}});
    for (lightEffect* f : std::as_const(vp->fixtures))
        if (f->selected)
            headings.front().add(f);
    // Members that are no longer fixtures of the project are left out.
    const QSet<const lightEffect*> fixtures(vp->fixtures.cbegin(), vp->fixtures.cend());
    for (const efGroup* g : std::as_const(vp->groups)) {
        // One heading per named group, carrying the group's name.
        headings.push_back({g->name, {}});
        for (lightEffect* f : g->members)
            if (fixtures.contains(f))
                headings.back().add(f);
    }

    // The previous entries go with their actions and submenus.
    qDeleteAll(vp->ctrlMenuEntries);
    vp->ctrlMenuEntries.clear();
    // The submenus are collected before clear(), which removes the menu's actions; the submenus
    // made by addMenu remain children of ctrlGroupMenu until deleted here.
    const QList<QMenu*> submenus = ctrlGroupMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    ctrlGroupMenu->clear();
    qDeleteAll(submenus);

    // Each entry records its action, its fixtures and the heading name; controlByGroup finds it
    // again by the triggering action.
    const auto addEntry = [this, vp](QAction* action, const subgroup& s, const QString& name) {
        connect(action, &QAction::triggered, this, qOverload<>(&kvVGraph_class::controlByGroup));
        auto* entry = new ctrlMenuEntry;
        entry->action = action;
        entry->members = s.fixtures;
        entry->name = name;
        vp->ctrlMenuEntries.append(entry);
    };
    for (const heading& h : headings) {
        // A heading whose fixtures share one code string becomes a single action. Several strings
        // give a submenu with one action per string, and a heading with no fixtures adds nothing.
        // Example: a group of three fixtures, two with codes RGB and one with RGBW, gives a
        // submenu named after the group with entries RGB (two fixtures) and RGBW (one).
        if (h.subgroups.size() == 1) {
            addEntry(ctrlGroupMenu->addAction(pageStyle::asTyped(h.name)), h.subgroups.front(), h.name);
        } else if (h.subgroups.size() > 1) {
            QMenu* submenu = ctrlGroupMenu->addMenu(pageStyle::asTyped(h.name));
            for (const subgroup& s : h.subgroups)
                addEntry(submenu->addAction(pageStyle::asTyped(s.codes)), s, h.name);
        }
    }
    setMenuTitle(ctrlGroupMenu, tr("Light control by groups"));
    setMenuEnabled(ctrlGroupMenu, true);
}

bool kvVGraph_class::showsControllableValues() const
{
    const v_project* vp = theVisualProject;
    // Values can be set only with a DMX buffer and in a mode where the control menu is in use.
    return vp && vp->dmxBuffer && controlMenuInUse();
}

void kvVGraph_class::openControlDialog(ctrlEffects* dialog)
{
    // Bottom-right corner of the central widget in screen coordinates; the dialog is placed so
    // that its own bottom-right corner sits there.
    const QPoint corner = centralwidget->mapToGlobal(QPoint(centralwidget->width(), centralwidget->height()));
    dialog->move(corner.x() - dialog->width(), corner.y() - dialog->height());
    dialog->show();
    if (dialog->noChannels) {
        // The title says why nothing is offered; the dialog goes by itself.
        theLinkClock().sleepMs(NO_CHANNELS_MS);
        dialog->close();
    }
}

void kvVGraph_class::designFxt(lightEffect* fixture)
{
    v_project* vp = theVisualProject;
    // Only in offline or live design mode, not compound, and only with a DMX buffer.
    if (!vp || !fixture || (lightMode != LIGHT_MODE_OFFLINE && lightMode != LIGHT_MODE_LIVE_DESIGN)
        || !vp->dmxBuffer)
        return;
    // An open control dialog that reports controlling this fixture is brought forward instead of a
    // second one being opened.
    for (QDialog* d : std::as_const(vp->controlDialogs)) {
        auto* open = qobject_cast<ctrlEffects*>(d);
        if (open && open->controls({fixture})) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    openControlDialog(new ctrlEffects(fixture, this));
}

void kvVGraph_class::controlByGroup(efGroup* group)
{
    v_project* vp = theVisualProject;
    // Only a scene or a compound picture has values to set.
    if (!vp || !showsControllableValues())
        return;
    QList<lightEffect*> members;
    QString name;
    // A group passed in is used directly; the no-argument overload passes nullptr, and the
    // fixtures then come from the menu entry whose action sent the signal.
    if (group) {
        members = group->members;
        name = group->name;
    } else {
        const QObject* action = sender();
        const ctrlMenuEntry* entry = nullptr;
        for (const ctrlMenuEntry* e : std::as_const(vp->ctrlMenuEntries)) {
            if (action && e->action == action) {
                entry = e;
                break;
            }
        }
        // Without a matching entry the call does nothing.
        if (!entry)
            return;
        members = entry->members;
        name = entry->name;
    }
    const QSet<const lightEffect*> fixtures(vp->fixtures.cbegin(), vp->fixtures.cend());
    // Members no longer among the project's fixtures are dropped; if none is left, no dialog
    // opens.
    members.removeIf([&fixtures](const lightEffect* f) { return !fixtures.contains(f); });
    if (members.isEmpty())
        return;

    // As in designFxt, a dialog already controlling these members is brought forward rather than
    // duplicated.
    for (QDialog* d : std::as_const(vp->controlDialogs)) {
        auto* open = qobject_cast<ctrlEffects*>(d);
        if (open && open->controls(members)) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    // The title is the heading name, a colon and the first member's channel codes, e.g.
    // "Front:RGB".
    openControlDialog(new ctrlEffects(members, name + QLatin1Char(':') + members.first()->chnlCodes, this));
}

void kvVGraph_class::controlByGroup()
{
    controlByGroup(nullptr);
}
