/*
 * Shows and edits the controller's descriptions one category at a time, in a table with an
 * item-label column and a description column. The combo box picks a category. chgCategory then
 * sizes the table from categoryRowCounts, points it at that category's array, and has refresh
 * write every label and description. The delegate edits the description column in place through
 * descriptionAt, so an edit writes the controller's own string.
 */
#include "settings/asettings_descs_widget.h"

#include "model/events.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "settings/fixed_geometry.h"
#include "widgets/description_box.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using settingsPages::placeAt;

namespace {

// How a category's rows are numbered in their item labels.
enum class numbering {
    state,   // "S" and the number after the format
    single,  // the number
    onOff,   // two rows per object: "on", "off"
    key,     // three rows per button: "pressed", "repeated", "released"
};

// caption is the combo box text and format builds each row's item label; both are only marked for
// translation here and are translated through tr where they are used.
struct category {
    const char* caption;
    const char* format;
    numbering kind;
};

// Index i means the same category here, in descriptionArrays and in categoryRowCounts, and the
// combo lists the captions in this order, so a combo index selects all three.
const category categories[asettings_descs_widget::CATEGORIES] = {
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "States"), QT_TRANSLATE_NOOP("asettings_descs_widget", "State "),
     numbering::state},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Panels"), QT_TRANSLATE_NOOP("asettings_descs_widget", "Panel %1"),
     numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Inputs"), QT_TRANSLATE_NOOP("asettings_descs_widget", "Input %1"),
     numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "RCU inputs"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Button %1"), numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Scenes"), QT_TRANSLATE_NOOP("asettings_descs_widget", "Scene %1"),
     numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Masks"), QT_TRANSLATE_NOOP("asettings_descs_widget", "Mask %1"),
     numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Programs"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Program %1"), numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Timers"), QT_TRANSLATE_NOOP("asettings_descs_widget", "Timer %1"),
     numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Delays ( Events: delay end )"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Delay %1"), numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Sequences ( Events: sequence start )"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Sequence %1"), numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Events: DMX input"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Channel %1: %2"), numbering::onOff},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Events: DMX output"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Channel %1: %2"), numbering::onOff},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Events: internal"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Internal event %1"), numbering::single},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Events: input state changed"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Input %1: %2"), numbering::onOff},
    {QT_TRANSLATE_NOOP("asettings_descs_widget", "Events: RCU keys events"),
     QT_TRANSLATE_NOOP("asettings_descs_widget", "Btn %1: %2"), numbering::key},
};

// The first description of each category's array.
QList<QString*> descriptionArrays(kv310_controller_class& c)
{
    // The event categories point into the one eventDescriptions array at their event kind's
    // element; row r of such a category is the r-th string from there.
    return {
        c.stateDescriptions.data(),
        c.panelDescriptions.data(),
        c.inputDescriptions.data(),
        c.rcuKeyDescriptions.data(),
        c.sceneDescriptions.data(),
        c.maskDescriptions.data(),
        c.programDescriptions.data(),
        &c.eventDescriptions[EVENT_TIMER],
        &c.eventDescriptions[EVENT_DELAY_END],
        &c.eventDescriptions[EVENT_SEQUENCE_START],
        &c.eventDescriptions[EVENT_DMX_IN],
        &c.eventDescriptions[EVENT_DMX_OUT],
        &c.eventDescriptions[EVENT_INTERNAL],
        &c.eventDescriptions[EVENT_INPUT],
        &c.eventDescriptions[EVENT_RC_BUTTON],
    };
}

// The narrowest the item column gets; fitItemColumn widens it for longer labels.
constexpr int ITEM_COLUMN_WIDTH = 110;
// Room the cell leaves around its text: the delegate's margins and the grid.
constexpr int ITEM_TEXT_MARGINS = 12;

}  // namespace

// Two-word categories count two rows per object and key categories three: 1024 DMX rows are 512
// channels, 48 input rows are 24 inputs, 192 key rows are 64 buttons.
const int asettings_descs_widget::categoryRowCounts[CATEGORIES] = {
    68, 14, 24, 64, img::SCENES, img::MASKS, img::PROGRAM_SLOTS, 1024, 512, 128, 1024, 1024, 1024, 48, 192,
};

// ---- showDesc_delegate ----------------------------------------------------------

showDesc_delegate::showDesc_delegate(QObject* parent)
    : cellEditorDelegate(parent), ownerTable(qobject_cast<showDesc_class*>(parent))
{
}

QWidget* showDesc_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // Only the description column opens an editor; a null editor leaves the item labels read-only.
    Q_UNUSED(option)
    if (index.column() != 1)
        return nullptr;
    // The page sets no length on descriptions: typing is bounded only by
    // what a line holds.
    auto* editor = new descriptionBox(parent, descriptionBox::finishedBy::maker, descriptionBox::typing::unbounded);
    // The cast is needed because createEditor is const while the filter object must be non-const.
    editor->installEventFilter(const_cast<showDesc_delegate*>(this));
    return opened(editor);
}

void showDesc_delegate::loadEditor(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<descriptionBox*>(editor);
    // The editor gets the controller's string itself, with its row, not the cell text; nothing
    // loads when the category has no array or the row lies outside the table.
    const QString* description = ownerTable ? ownerTable->descriptionAt(index.row()) : nullptr;
    if (edit && description && index.column() == 1)
        edit->setDescription(*description, index.row());
}

void showDesc_delegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only what the user changed is stored: opening the cell and leaving
    // it keeps the description as it is, also one longer than the editor
    // can show.
    auto* edit = qobject_cast<descriptionBox*>(editor);
    QString* description = ownerTable ? ownerTable->descriptionAt(index.row()) : nullptr;
    if (!edit || !description || index.column() != 1 || !edit->changedByUser())
        return;
    *description = edit->text();
    // The cell's copy follows the stored string, so the table shows it without a refresh.
    model->setData(index, *description, Qt::DisplayRole);
}

void showDesc_delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}

// ---- showDesc_class -------------------------------------------------------------

showDesc_class::showDesc_class(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    setHorizontalHeaderItem(0, new QTableWidgetItem(asettings_descs_widget::tr("Item")));
    setHorizontalHeaderItem(1, new QTableWidgetItem(asettings_descs_widget::tr("Description")));
    // The delegate is parented to the table and finds it again as ownerTable through its parent.
    descDelegate = new showDesc_delegate(this);
    setItemDelegate(descDelegate);
    setSelectionMode(QAbstractItemView::NoSelection);
}

QString* showDesc_class::descriptionAt(int row) const
{
    // Null when no array is set, as when no controller existed, or the row lies outside the table.
    if (!currentDescriptions || row < 0 || row >= rowCount())
        return nullptr;
    return currentDescriptions + row;
}

// ---- asettings_descs_widget -----------------------------------------------------

asettings_descs_widget::asettings_descs_widget(QWidget* parent) : QWidget(parent)
{
    // labelFormats holds the captions only until the combo has copied them; it is then refilled
    // with the formats that refresh reads.
    for (const category& c : categories)
        labelFormats << tr(c.caption);
    // The controller lives for the whole run: the array starts stay valid.
    if (theController)
        categoryArrays = descriptionArrays(*theController);

    categoryLabel = new QLabel(tr("Choose description category: "), this);
    placeAt(categoryLabel, 100, 20, 399, 40);
    categoryLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    categoryCombo = new QComboBox(this);
    placeAt(categoryCombo, 410, 20, 729, 40);
    categoryCombo->addItems(labelFormats);

    descTable = new showDesc_class(categoryRowCounts[0], 2, this);
    placeAt(descTable, 35, 60, 799, 624);
    descTable->setColumnWidth(0, ITEM_COLUMN_WIDTH);
    descTable->setColumnWidth(1, 600);
    // The descriptions take the width the item labels leave.
    descTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // The tab is not laid out yet: the page takes the room its widgets need.
    resize(childrenRect().right() + 1, childrenRect().bottom() + 1);

    labelFormats.clear();
    for (const category& c : categories)
        labelFormats << tr(c.format);

    // The first category is loaded directly: addItems made index 0 current before the signal was
    // connected.
    chgCategory(0);
    connect(categoryCombo, &QComboBox::currentIndexChanged, this, &asettings_descs_widget::chgCategory);
    refresh();
}

void asettings_descs_widget::chgCategory(int index)
{
    // An index outside the categories, such as the -1 of an emptied combo, changes nothing.
    if (index < 0 || index >= CATEGORIES)
        return;
    // The row count, category and array must be set before refresh writes the rows; the label
    // column is fitted after it, from the labels refresh wrote.
    descTable->setRowCount(categoryRowCounts[index]);
    descTable->setCurrentCell(0, 1);
    descTable->currentCategory = index;
    descTable->currentDescriptions = categoryArrays.value(index, nullptr);
    refresh();
    fitItemColumn();
}

void asettings_descs_widget::fitItemColumn()
{
    // The longest labels are among the last rows: the highest number, in
    // each of the category's words.
    const QFontMetrics metrics(descTable->font());
    int widest = 0;
    const int rows = descTable->rowCount();
    // For the key category's 192 rows it measures rows 189 to 191; a widest label of 120 pixels
    // gives a column of 132, while one of 90 keeps 110.
    for (int r = std::max(0, rows - 3); r < rows; ++r)
        if (const QTableWidgetItem* item = descTable->item(r, 0))
            widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    descTable->setColumnWidth(0, std::max(ITEM_COLUMN_WIDTH, widest + ITEM_TEXT_MARGINS));
}

void asettings_descs_widget::refresh()
{
    ++refreshCount;
    const int category = descTable->currentCategory;
    const QString format = labelFormats.value(category);
    const numbering kind = categories[category].kind;
    const QString on = tr("on");
    const QString off = tr("off");
    const QString keyWords[3] = {tr("pressed"), tr("repeated"), tr("released")};
    const QString* descriptions = descTable->currentDescriptions;

    // Up to 10240 rows of two cells: drawn once, when all are written.
    descTable->setUpdatesEnabled(false);
    const int rows = descTable->rowCount();
    for (int r = 0; r < rows; ++r) {
        QString label;
        switch (kind) {
        case numbering::state:
            // Row 0 reads "State S1", the format plus S and the number.
            label = format + QStringLiteral("S%1").arg(r + 1);
            break;
        case numbering::single:
            label = format.arg(r + 1);
            break;
        case numbering::onOff:
            // Row 5 gives channel 5/2+1 = 3 and, being odd, "off": "Channel 3: off". The number
            // goes in as a string so that the two-string arg fills %1 and %2 together.
            label = format.arg(QString::number(r / 2 + 1), r % 2 ? off : on);
            break;
        case numbering::key:
            // Row 7 gives button 7/3+1 = 3 and word 7%3 = 1, "Btn 3: repeated".
            label = format.arg(QString::number(r / 3 + 1), keyWords[r % 3]);
            break;
        }
        // Each category's array must hold at least its row count of strings.
        const QString description = descriptions ? descriptions[r] : QString();
        for (int column = 0; column < 2; ++column) {
            const QString& text = column == 0 ? label : description;
            // Rows that setRowCount added have no items yet and get new ones; existing items are
            // reused.
            if (QTableWidgetItem* item = descTable->item(r, column)) {
                item->setData(Qt::DisplayRole, text);
            } else {
                item = new QTableWidgetItem(text);
                descTable->setItem(r, column, item);
            }
        }
    }
    descTable->setUpdatesEnabled(true);
}
