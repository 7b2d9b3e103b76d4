/*
 * Lets the user manage the project's named groups and their members. The combo box holds each
 * group, with the group's pointer in its item data. Choosing a group points shownMembers at that
 * group's member list and splits the project's fixtures into two lists, members and the rest; each
 * list item carries its fixture pointer in its user data. Every button changes the project
 * straight away and marks it modified. Removing groups clears shownMembers before deleting them,
 * blocks the combo's signals while its items go, then refills the lists once. Closing is refused
 * while any group has an empty or default name.
 */
#include "visualisation/modi_grp.h"

#include "fixtures/light_effect.h"
#include "model/globals.h"
#include "model/v_project.h"
#include "seams/dialog_seam.h"
#include "widgets/page_style.h"

#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace {

// What a line edit holds unless told otherwise.
constexpr int LINE_EDIT_LENGTH = 32767;

// The fixture an item stands for travels in its user data.
lightEffect* fixtureOf(const QListWidgetItem* item)
{
    // addItem stores the pointer as a quintptr under Qt::UserRole; a null item gives null.
    return item ? reinterpret_cast<lightEffect*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

QString itemText(const lightEffect* f)
{
    // A caption with no colon gives -1, so mid(0) keeps the whole caption. For example, number 7
    // with caption "Spot:Left" gives "(7) Left".
    const int colon = f->caption.indexOf(QLatin1Char(':'));
    return QStringLiteral("(%1) %2").arg(f->number).arg(f->caption.mid(colon + 1));
}

void markModified()
{
    // With no open project there is nothing to mark.
    if (v_project* vp = theVisualProject)
        vp->modified = true;
}

}  // namespace

ModiGrp_class::ModiGrp_class(lightEffect* fixture, QWidget* parent) : QDialog(parent), focusFixture(fixture)
{
    setupUi(this);
    // This is the first group holding the focus fixture. When there is none, the combo keeps the
    // index its first added item gave it (0), or -1 when there are no groups.
    int focusGroup = -1;
    if (const v_project* vp = theVisualProject) {
        for (int i = 0; i < vp->groups.size(); ++i) {
            efGroup* g = vp->groups.at(i);
            cbGroups->addItem(g->name, QVariant::fromValue(reinterpret_cast<quintptr>(g)));
            if (focusGroup < 0 && focusFixture && g->members.contains(focusFixture))
                focusGroup = i;
        }
    }
    if (focusGroup >= 0)
        cbGroups->setCurrentIndex(focusGroup);
    // The index-change connection is made below, after filling and setting the index, so the lists
    // are filled here once by hand.
    fillLists(cbGroups->currentIndex());

    lwInGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwOutGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(tbAdd, &QToolButton::pressed, this, &ModiGrp_class::addToGroup);
    connect(tbRemove, &QToolButton::pressed, this, &ModiGrp_class::delFromGroup);
    connect(tbAddAll, &QToolButton::pressed, this, &ModiGrp_class::allToGroup);
    connect(tbClear, &QToolButton::pressed, this, &ModiGrp_class::clearGroup);
    connect(tbSelect, &QToolButton::pressed, this, &ModiGrp_class::copySelected);
    connect(pbRename, &QPushButton::pressed, this, &ModiGrp_class::renameGroup);
    connect(pbRemove, &QPushButton::pressed, this, &ModiGrp_class::removeGroup);
    connect(pbDelAll, &QPushButton::pressed, this, &ModiGrp_class::removeAllGroups);
    connect(pbCreate, &QPushButton::pressed, this, &ModiGrp_class::createGroup);
    connect(pbClose, &QPushButton::pressed, this, &ModiGrp_class::reject);
    connect(cbGroups, &QComboBox::currentIndexChanged, this, &ModiGrp_class::fillLists);
}

efGroup* ModiGrp_class::groupAt(int index) const
{
    if (index < 0 || index >= cbGroups->count())
        return nullptr;
    return reinterpret_cast<efGroup*>(cbGroups->itemData(index).value<quintptr>());
}

void ModiGrp_class::setMembershipTitle(const QString& name)
{
    // A group box takes "&" for a shortcut key; the name is shown as typed.
    gbFixt->setTitle(tr("Membership of \"%1\"").arg(pageStyle::asTyped(name)));
}

bool ModiGrp_class::hasRoomForMembers(int added)
{
    const v_project* vp = theVisualProject;
    // Each member costs memberEntries entries. The product is taken in qint64 so that a large
    // count cannot overflow int. With no project, there is no limit.
    return !vp || vp->hasRoomFor(0, 0, qint64(v_project::memberEntries) * added, this);
}

void ModiGrp_class::addItem(QListWidget* list, lightEffect* f)
{
    auto* item = new QListWidgetItem(itemText(f), list);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(f)));
    if (f == focusFixture)
        item->setSelected(true);
}

void ModiGrp_class::showFocus(QListWidget* list)
{
    for (int i = 0; focusFixture && i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (fixtureOf(item) == focusFixture) {
            item->setSelected(true);
            list->scrollToItem(item);
            return;
        }
    }
}

void ModiGrp_class::fillBoth(bool sorted)
{
    lwInGroup->clear();
    lwOutGroup->clear();
    const v_project* vp = theVisualProject;
    if (!vp || !shownMembers)
        return;
    // A set makes the split linear in fixtures rather than fixtures times members.
    const QSet<const lightEffect*> members(shownMembers->cbegin(), shownMembers->cend());
    for (lightEffect* f : vp->fixtures)
        addItem(members.contains(f) ? lwInGroup : lwOutGroup, f);
    if (sorted) {
        lwInGroup->sortItems();
        lwOutGroup->sortItems();
    }
    showFocus(lwInGroup);
    showFocus(lwOutGroup);
}

void ModiGrp_class::fillLists(int index)
{
    setMembershipTitle(cbGroups->currentText());
    efGroup* group = groupAt(index);
    // This points into the group itself, so it is valid only while the group exists. removeGroup
    // and removeAllGroups clear it before deleting.
    shownMembers = group ? &group->members : nullptr;
    if (!group) {
        lwInGroup->clear();
        lwOutGroup->clear();
        leGName->clear();
        return;
    }
    fillBoth(true);
    // The name is shown whole, however long a file brought it; beyond what
    // the box holds by default it takes any length.
    const QString name = cbGroups->currentText();
    leGName->setMaxLength(name.size() > LINE_EDIT_LENGTH ? INT_MAX : LINE_EDIT_LENGTH);
    leGName->setText(name);
}

bool ModiGrp_class::moveSelected(QListWidget* from, QListWidget* to, bool add)
{
    // Every item is checked before anything moves, so an item without a fixture leaves both the
    // members and the lists unchanged.
    const QList<QListWidgetItem*> items = from->selectedItems();
    for (int i = 0; i < items.size(); ++i) {
        if (!fixtureOf(items.at(i))) {
            qDebug().noquote() << i << "null pointer!";
            return false;
        }
    }
    for (QListWidgetItem* item : items) {
        lightEffect* f = fixtureOf(item);
        if (add)
            shownMembers->append(f);
        else
            shownMembers->removeOne(f);
        // takeItem removes the item from `from` without deleting it, and `to` then owns it.
        to->addItem(from->takeItem(from->row(item)));
    }
    to->clearSelection();
    to->sortItems();
    showFocus(to);
    return true;
}

void ModiGrp_class::addToGroup()
{
    // Room is asked for every selected outside item before any of them is added.
    if (!shownMembers || !hasRoomForMembers(int(lwOutGroup->selectedItems().size())))
        return;
    if (moveSelected(lwOutGroup, lwInGroup, true))
        markModified();
}

void ModiGrp_class::delFromGroup()
{
    if (shownMembers && moveSelected(lwInGroup, lwOutGroup, false))
        markModified();
}

void ModiGrp_class::allToGroup()
{
    const v_project* vp = theVisualProject;
    // Room is asked only for the fixtures that are not yet members.
    if (!shownMembers || !vp || !hasRoomForMembers(int(vp->fixtures.size() - shownMembers->size())))
        return;
    // When every fixture is already listed as a member, the assignment changes nothing and the
    // project is not marked.
    const bool changed = lwInGroup->count() != vp->fixtures.size();
    *shownMembers = vp->fixtures;
    fillBoth(false);
    if (changed)
        markModified();
}

void ModiGrp_class::clearGroup()
{
    if (!shownMembers)
        return;
    const bool changed = lwInGroup->count() > 0;
    shownMembers->clear();
    fillBoth(false);
    if (changed)
        markModified();
}

void ModiGrp_class::copySelected()
{
    const v_project* vp = theVisualProject;
    if (!shownMembers || !vp)
        return;
    const auto selected = std::count_if(vp->fixtures.cbegin(), vp->fixtures.cend(),
                                        [](const lightEffect* f) { return f->selected; });
    // Room is asked for the net growth, which is negative when the selection is smaller. For
    // example, 5 selected fixtures and 3 members ask room for 2.
    if (!hasRoomForMembers(int(selected - shownMembers->size())))
        return;
    shownMembers->clear();
    for (lightEffect* f : vp->fixtures)
        if (f->selected)
            shownMembers->append(f);
    fillBoth(false);
    // The project is marked even when the selection equals the old members.
    markModified();
}

void ModiGrp_class::createGroup()
{
    v_project* vp = theVisualProject;
    // A project as big as the readers take makes no more: it would not read back.
    if (!vp || !vp->hasRoomFor(0, 1, v_project::namedGroupEntries(0), this))
        return;
    // reject compares names against this same text to find groups still unnamed.
    const QString name = tr("-- no name --");
    auto* group = new efGroup(name);
    vp->groups.append(group);
    cbGroups->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(group)));
    // The index change calls fillLists, which shows the new empty group and puts its name in the
    // name box.
    cbGroups->setCurrentIndex(cbGroups->count() - 1);
    vp->modified = true;
}

void ModiGrp_class::renameGroup()
{
    const int index = cbGroups->currentIndex();
    efGroup* group = groupAt(index);
    const QString name = leGName->text();
    // Only a name the user changed is stored.
    if (!group || name.trimmed().isEmpty() || name == group->name)
        return;
    group->name = name;
    cbGroups->setItemText(index, name);
    setMembershipTitle(name);
    markModified();
}

void ModiGrp_class::removeGroup()
{
    v_project* vp = theVisualProject;
    const int index = cbGroups->currentIndex();
    efGroup* group = groupAt(index);
    if (!vp || !group)
        return;
    // Nothing keeps a group but the project: a removed one is deleted.
    vp->groups.removeOne(group);
    // This is cleared before the delete, so nothing reaches the freed member list.
    shownMembers = nullptr;
    delete group;
    {
        // Blocked, the removal does not call fillLists with the half-updated combo. The call below
        // runs once, for whatever index the combo then holds (-1 when no group is left).
        const QSignalBlocker quiet(cbGroups);
        cbGroups->removeItem(index);
    }
    fillLists(cbGroups->currentIndex());
    vp->modified = true;
}

void ModiGrp_class::removeAllGroups()
{
    v_project* vp = theVisualProject;
    if (!vp)
        return;
    shownMembers = nullptr;
    // This deletes every group object. The list is cleared next so it keeps no pointers to deleted
    // groups.
    qDeleteAll(vp->groups);
    vp->groups.clear();
    {
        const QSignalBlocker quiet(cbGroups);
        cbGroups->clear();
    }
    fillLists(-1);
    vp->modified = true;
}

void ModiGrp_class::reject()
{
    const QString unnamed = tr("-- no name --");
    for (int i = 0; i < cbGroups->count(); ++i) {
        const QString name = cbGroups->itemText(i);
        if (name.isEmpty() || name == unnamed) {
            // The offending group is shown so the user sees which one needs a name, and the dialog
            // stays open.
            cbGroups->setCurrentIndex(i);
            showMessage(QMessageBox::Warning, this, tr("Invalid entry"), tr("Set the group name!"));
            return;
        }
    }
    QDialog::reject();
}
