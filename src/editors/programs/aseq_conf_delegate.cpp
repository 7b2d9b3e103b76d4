/*
 * Gives the sequence step table a time editor over the delay column only. createEditor refuses any
 * cell whose step has no delay. loadEditor reads the time bits of the step's delay word from the
 * controller's config image, and storeEditor writes the edited tenths back through the sequence
 * chain. All three ask delayOfCell with the same sequenceNumber, so setSequence must name the
 * shown sequence before an edit starts. The cell's text is rewritten only when the chain accepts
 * the new time.
 */
#include "editors/programs/aseq_conf_delegate.h"

#include "editors/programs/aseq_conf_widget.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/sequence_chain.h"
#include "model/time_codes.h"
#include "widgets/my_time_edit.h"

namespace {

// Only this column holds a step's delay time; every other column gets no editor.
constexpr int DELAY_COLUMN = 1;

// The delay of the step a cell belongs to; -1 for the finish row, other
// columns and a missing controller.
int delayOfCell(const QModelIndex& index, int sequence)
{
    // Checked before the chain is built, because building it dereferences theController.
    if (!theController || !index.isValid() || index.column() != DELAY_COLUMN)
        return -1;
    return sequenceChain(*theController, sequence).delayOf(index.row());
}

}  // namespace

aseq_conf_delegate::aseq_conf_delegate(QObject* parent)
    : cellEditorDelegate(parent)
{
}

void aseq_conf_delegate::setSequence(int q)
{
    // An out-of-range number leaves the sequence chosen before in place.
    if (q >= 0 && q < img::SEQUENCES)
        sequenceNumber = q;
}

QWidget* aseq_conf_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    // Returning nullptr leaves the cell without an editor, as for the finish row or another
    // column.
    if (delayOfCell(index, sequenceNumber) < 0)
        return nullptr;
    auto* edit = new MyTimeEdit(parent);
    // The lowest time is 0.1 s, one tenth, so a delay of zero tenths cannot be entered.
    edit->setTimeRange(QTime(0, 0, 0, 100), QTime(23, 59, 59, 999));
    // The delegate's own eventFilter sees the edit's events; const_cast is needed only because
    // createEditor is const.
    edit->installEventFilter(const_cast<aseq_conf_delegate*>(this));
    return opened(edit);
}

void aseq_conf_delegate::loadEditor(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<MyTimeEdit*>(editor);
    const int d = delayOfCell(index, sequenceNumber);
    if (!edit || d < 0)
        return;
    // Only the time field of the stored word reaches the editor, as a count of tenths of a second.
    const uint32_t time = delayWord::time(img::getU32(theController->configImage, img::delaysOf(d)));
    // A time the edit cannot show (not set) leaves it at its lowest.
    if (time >= 1 && time <= delayWord::MAX_TIME)
        edit->setTime(fromTenths(time));
}

void aseq_conf_delegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<MyTimeEdit*>(editor);
    if (!edit || delayOfCell(index, sequenceNumber) < 0)
        return;
    // Example: 00:01:30.500 in the edit gives 905 tenths.
    const uint32_t tenths = uint32_t(toTenths(edit->time()));
    // If setStepTime refuses the value, the cell keeps its old text.
    if (sequenceChain(*theController, sequenceNumber).setStepTime(index.row(), tenths))
        model->setData(index, sequenceTimeText(tenths));
}

void aseq_conf_delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}
