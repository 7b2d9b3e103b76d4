/*
 * Shows and edits the type and description of each controller input in a three-column table.
 * refresh() fills the model from the controller's config image and its inputDescriptions list,
 * repairing unknown types first. The delegate's editors read the same image and list in loadEditor
 * and write back in storeEditor, updating the cell text as they go. Both sides go through the
 * global theController, and refresh() fills nothing while it is null. Only the type and
 * description columns get an editor; the input name column gets none.
 */
#include "editors/events/asettings_inputs_widget.h"

#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/settings_rules.h"
#include "widgets/description_box.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// Column 0 holds the input name; these two are the columns with editors.
constexpr int TYPE_COLUMN = 1;
constexpr int DESCRIPTION_COLUMN = 2;
using inputTypeRules::NORMAL_CLOSE;
using inputTypeRules::NORMAL_OPEN;
using inputTypeRules::UNUSED;

// Guards every editor load and store: without a controller, or with a row outside
// 0..img::INPUTS-1, the image and description list are left untouched.
bool validInput(const QModelIndex& index)
{
    return theController && index.isValid() && index.row() >= 0 && index.row() < img::INPUTS;
}

// Reads the 32-bit type of `input` from the controller's config image; callers check validInput
// first, since theController is dereferenced here.
int32_t storedType(int input)
{
    return img::getI32(theController->configImage, img::inputTypesOf(input));
}

}  // namespace

// ---- The table ----------------------------------------------------------------------

asettings_inputs_widget::asettings_inputs_widget(QWidget* parent)
    : QTableView(parent)
{
    // One row per input and three columns; the model is a Qt child of the view.
    inputsModel = new QStandardItemModel(img::INPUTS, 3, this);
    inputsModel->setHeaderData(0, Qt::Horizontal, tr("Input", "column name"), Qt::EditRole);
    inputsModel->setHeaderData(TYPE_COLUMN, Qt::Horizontal, tr("Input Type", "column name"), Qt::EditRole);
    inputsModel->setHeaderData(DESCRIPTION_COLUMN, Qt::Horizontal, tr("Description", "column name"), Qt::EditRole);
    verticalHeader()->hide();
    setModel(inputsModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Owned by the tab like the view; a view without one keeps it itself.
    inputsDelegate = new asettings_inputs_delegate(parent ? static_cast<QObject*>(parent) : this);
    setItemDelegate(inputsDelegate);
    setGeometry(10, 20, 820, 570);
    setColumnWidth(0, 90);
    // The type column takes what its longest type name needs in the language
    // shown; the description column gives the difference back.
    int typeWidth = 120;
    // Each name gets 30 pixels of room beyond its text and 120 is the floor. For example, if the
    // widest name measures 140, typeWidth is 170 and the description column shrinks from 590 to
    // 540.
    for (const QString& text : {tr("Unused"), tr("Normal Open"), tr("Normal Close"), tr("Input Type", "column name")})
        typeWidth = qMax(typeWidth, fontMetrics().horizontalAdvance(text) + 30);
    setColumnWidth(TYPE_COLUMN, typeWidth);
    // The two widths always sum to 710, so the three columns take 800 pixels in every language.
    setColumnWidth(DESCRIPTION_COLUMN, 590 - (typeWidth - 120));
}

void asettings_inputs_widget::refresh()
{
    // Incremented before the controller check, so calls made without a controller count too.
    ++refreshCount;
    if (!theController)
        return;
    uint8_t* image = theController->configImage;
    // A type the controller does not know counts as unused. The window
    // stored it so at the read; one found later is stored as shown, as a
    // repair rather than as the user's work.
    if (inputTypeRules::needsRepair(image)) {
        // The showRepair object lives exactly as long as the repair call, so whatever it does on
        // construction and destruction brackets the change to the image.
        const showRepair repair(theController);
        inputTypeRules::repair(image);
    }
    for (int r = 0; r < img::INPUTS; ++r)
        inputsModel->setData(inputsModel->index(r, 0), tr("Input %1").arg(r + 1));
    for (int r = 0; r < img::INPUTS; ++r) {
        // shownType gives the type as displayed; any value other than the two contact types shows
        // as Unused.
        const int32_t type = inputTypeRules::shownType(image, r);
        const QString text = type == NORMAL_OPEN    ? tr("Normal Open")
                             : type == NORMAL_CLOSE ? tr("Normal Close")
                                                    : tr("Unused");
        inputsModel->setData(inputsModel->index(r, TYPE_COLUMN), text);
    }
    for (int r = 0; r < img::INPUTS; ++r)
        inputsModel->setData(inputsModel->index(r, DESCRIPTION_COLUMN), theController->inputDescriptions[size_t(r)]);
}

// ---- The cell editors ---------------------------------------------------------------

asettings_inputs_delegate::asettings_inputs_delegate(QObject* parent)
    : cellEditorDelegate(parent)
{
}

QWidget* asettings_inputs_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    // Any column other than type and description passes nullptr on to opened().
    if (index.column() == TYPE_COLUMN) {
        auto* combo = new QComboBox(parent);
        combo->addItem(tr("Unused"));
        combo->addItem(tr("Normal Open"));
        combo->addItem(tr("Normal Close"));
        editor = combo;
    } else if (index.column() == DESCRIPTION_COLUMN) {
        editor = new descriptionBox(parent, descriptionBox::finishedBy::maker);
    }
    // The delegate watches the editor's events; a null editor gets no filter.
    if (editor)
        editor->installEventFilter(const_cast<asettings_inputs_delegate*>(this));
    return opened(editor);
}

void asettings_inputs_delegate::loadEditor(QWidget* editor, const QModelIndex& index) const
{
    if (!validInput(index))
        return;
    const int r = index.row();
    if (index.column() == TYPE_COLUMN) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int32_t type = storedType(r);
            // Combo order is Unused, Normal Open, Normal Close; any other stored value opens at
            // index 0, Unused.
            combo->setCurrentIndex(type == NORMAL_OPEN ? 1 : type == NORMAL_CLOSE ? 2 : 0);
        }
    } else if (index.column() == DESCRIPTION_COLUMN) {
        if (auto* edit = qobject_cast<descriptionBox*>(editor))
            edit->setDescription(theController->inputDescriptions[size_t(r)], r);
    }
}

void asettings_inputs_delegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!validInput(index))
        return;
    const int r = index.row();
    if (index.column() == TYPE_COLUMN) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        // currentIndex is -1 only when nothing is selected; then neither image nor cell is
        // written.
        if (!combo || combo->currentIndex() < 0)
            return;
        // Indexed by combo position, so this order must match the items added in createEditor.
        static const int32_t types[3] = {UNUSED, NORMAL_OPEN, NORMAL_CLOSE};
        // The image is written before the cell text, and qBound keeps the lookup inside the
        // three-entry table.
        img::putI32(theController->configImage, img::inputTypesOf(r), types[qBound(0, combo->currentIndex(), 2)]);
        model->setData(index, combo->currentText());
    } else if (index.column() == DESCRIPTION_COLUMN) {
        // Only what the user changed is stored (trimmed): opening the cell
        // and leaving it keeps the description as it is.
        auto* edit = qobject_cast<descriptionBox*>(editor);
        if (!edit || !edit->changedByUser())
            return;
        theController->inputDescriptions[size_t(r)] = edit->text().trimmed();
        // The controller keeps the trimmed text while the cell is given the text as typed.
        model->setData(index, edit->text());
    }
}

void asettings_inputs_delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex&) const
{
    // The editor covers the cell exactly.
    editor->setGeometry(option.rect);
}
