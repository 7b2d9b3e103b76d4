/*
 * Builds and runs what every event page shares: the event list on a model that asks the page for
 * each cell, the action panel, the title, the editable description and the read-only target
 * description. Pages call makeList(), makePanel(), makeDescriptionEdit() and makeLabel() first,
 * then connectDescriptions(). selectEvent() hands an event to the panel and clears both the
 * current action and the target description. An edited description is trimmed, stored in the
 * controller's eventDescriptions and redrawn in its row. The action table's current action fills
 * the target line through descChange().
 */
#include "editors/events/aevents_source_page.h"

#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_tableview_widget.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "widgets/description_box.h"
#include "widgets/page_list.h"
#include "widgets/page_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {

// The page covers the tab, so that the widgets it places on itself show.
constexpr QRect PAGE_AREA(0, 0, 850, 650);

// A page's list model whose page may take the clicks of some cells away
// or give some an editor.
class eventListModel : public pageListModel {
public:
    using pageListModel::pageListModel;

    // Flags pass through cellFlags once a page has set it; otherwise, and for invalid indexes, the
    // usual flags stand.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags usual = pageListModel::flags(index);
        return cellFlags && index.isValid() ? cellFlags(index.row(), index.column(), usual) : usual;
    }

    // Empty until setCellFlags() is called.
    std::function<Qt::ItemFlags(int, int, Qt::ItemFlags)> cellFlags;
};

}  // namespace

aevents_source_page::aevents_source_page(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(PAGE_AREA);
}

aevents_source_page::~aevents_source_page() = default;

pageListView* aevents_source_page::makeList(QWidget* parent, int rows, const QStringList& headers,
                                            const QList<int>& widths, const QRect& geometry, cellFunction cell)
{
    // The model goes with the page, whose rows it reads, even where the
    // list stands on the tab beside it.
    auto* model = new eventListModel(rows, headers, std::move(cell), this);
    // The list's parent may differ from the page, but the model's parent is the page.
    auto* list = new pageListView(parent);
    list->setFont(pageStyle::listFont());
    list->setModel(model);
    // In-place editing is off here; a page that edits cells sets its own triggers afterwards.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->setGeometry(geometry);
    // Columns past widths.size() keep their default width.
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, widths[c]);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A list with no rows starts with nothing selected.
    if (rows > 0)
        list->selectRow(0);
    // Fixed when the list is made: a row text keeps its length when the user
    // widens the column.
    list->setItemDelegateForColumn(0, new elidingDelegate(2 * list->columnWidth(0), list));
    eventList = list;
    eventModel = model;
    return list;
}

void aevents_source_page::setCellFlags(flagsFunction flags)
{
    // Needs makeList() to have run first: eventModel is then the eventListModel it made.
    static_cast<eventListModel*>(eventModel)->cellFlags = std::move(flags);
}

aevents_conf_widget* aevents_source_page::makePanel(int pageKind, QWidget* parent, const QRect& geometry)
{
    actionPanel = new aevents_conf_widget(pageKind, parent);
    actionPanel->setGeometry(geometry);
    return actionPanel;
}

descriptionBox* aevents_source_page::makeDescriptionEdit(QWidget* parent, const QRect& geometry, bool readOnly)
{
    auto* edit = new descriptionBox(parent);
    edit->setGeometry(geometry);
    edit->setFont(pageStyle::descriptionFont());
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* aevents_source_page::makeLabel(const QString& text, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void aevents_source_page::connectDescriptions()
{
    connect(descriptionEdit, &descriptionBox::edited, this, &aevents_source_page::changeDesc);
    connect(actionPanel->actionTable, &aevents_tableview_widget::actionChgd, this, &aevents_source_page::descChange);
}

void aevents_source_page::selectEvent(int id)
{
    currentEvent = id;
    actionPanel->setEvent(id);
    // Row -1 clears the action table's current row, so no action is current.
    actionPanel->actionTable->setCurrentCell(-1, 0);
    // The target line stays empty until an action becomes current again.
    targetDescriptionEdit->setDescription(QString(), descriptionBox::noRecord);
}

void aevents_source_page::setTitle(const QString& text)
{
    // The first title set fixes the minimum width: the width the label was made with.
    if (titleWidth == 0)
        titleWidth = titleLabel->width();
    titleLabel->setText(text);
    // A 150-wide label whose text needs 190 grows to 190; a later short title brings it back to
    // 150.
    titleLabel->resize(qMax(titleWidth, titleLabel->sizeHint().width()), titleLabel->height());
}

QVariant aevents_source_page::rowCell(int role, const std::function<QString()>& text,
                                       const std::function<QBrush()>& brush)
{
    // Each function runs only for the role asked for, so drawing colours never builds texts.
    if (role == Qt::DisplayRole)
        return text();
    if (role == Qt::BackgroundRole)
        return brush();
    return QVariant();
}

QBrush aevents_source_page::rowBrush(bool withActions, bool unavailable)
{
    // Unavailability wins: an unavailable event with actions still takes the locked colour.
    if (unavailable)
        return QBrush(pageStyle::lockedColour());
    if (withActions)
        return QBrush(pageStyle::usedColour());
    return pageStyle::emptyBrush();
}

bool aevents_source_page::hasActions(int id)
{
    // No controller means no actions.
    return theController && theController->events.actionCount(id) > 0;
}

int aevents_source_page::currentRow() const
{
    return eventList->currentRow();
}

void aevents_source_page::descChange(int type, int numer)
{
    // Of a record of another page, only shown.
    targetDescriptionEdit->setDescription(theController ? theController->descriptionText(unsigned(type), numer) : QString(),
                                          descriptionBox::noRecord);
}

void aevents_source_page::changeDesc()
{
    // Nothing is stored without a controller or for an id outside 0..EVENT_COUNT - 1.
    if (!theController || currentEvent < 0 || currentEvent >= EVENT_COUNT)
        return;
    const QString text = descriptionEdit->text().trimmed();
    theController->eventDescriptions[size_t(currentEvent)] = text;
    // The trimmed text is written back, so the box shows what was stored: "  Door " becomes
    // "Door".
    descriptionEdit->setDescription(text, currentEvent);
    // Only the current row is redrawn, so it picks up the new text.
    eventModel->rowChanged(currentRow());
}
