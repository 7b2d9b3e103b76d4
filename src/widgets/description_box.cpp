#include "widgets/description_box.h"

#include "widgets/open_edits.h"

#include <QEvent>
#include <QPointer>

namespace {

// What QLineEdit allows when nothing is said: no limit a description reaches.
constexpr int UNBOUNDED = 32767;

}  // namespace

// The box's part in finishing the window's open edits.
class descriptionEdit final : public openEdit {
public:
    explicit descriptionEdit(descriptionBox* box) : openEdit(box), box(box) {}

    finishing pending() override
    {
        if (!box->changedByUser())
            return {};
        return [target = QPointer<descriptionBox>(box), typed = box->text(), given = box->given] {
            if (!target)
                return;
            if (target->text() != typed)
                target->resume(typed, given);
            target->finish();
        };
    }

private:
    descriptionBox* box;
};

descriptionBox::descriptionBox(QWidget* parent, finishedBy by)
    : QLineEdit(parent)
{
    if (by == finishedBy::maker)
        return;
    connect(this, &QLineEdit::editingFinished, this, &descriptionBox::finish);
    new descriptionEdit(this);
}

bool descriptionBox::changedByUser() const
{
    return isModified() && text() != given;
}

void descriptionBox::finish()
{
    const bool changed = changedByUser();
    if (changed) {
        given = text();
        setModified(false);
    }
    release();
    if (changed)
        emit edited();
}

bool descriptionBox::event(QEvent* e)
{
    // Every change the user makes comes after one of these, while the text
    // shown is still the one given.
    switch (e->type()) {
    case QEvent::Paint:
        // A description longer than the box shows from its start, as the
        // lists show it, until the user works in it.
        if (!hasFocus() && !isModified() && cursorPosition() != 0)
            setCursorPosition(0);
        break;
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        takeGiven();
        break;
    default:
        break;
    }
    return QLineEdit::event(e);
}

void descriptionBox::takeGiven()
{
    if (isModified() || isReadOnly())
        return;
    given = text();
    const int limit = qMax(typedLength, int(given.size()));
    // (Setting a limit starts the box's undo anew, which holds nothing yet.)
    if (maxLength() != limit)
        setMaxLength(limit);
}

void descriptionBox::release()
{
    // A text given later, longer than the limit, would be cut to it.
    if (maxLength() != UNBOUNDED)
        setMaxLength(UNBOUNDED);
}

void descriptionBox::resume(const QString& typed, const QString& givenBefore)
{
    setText(typed);
    given = givenBefore;
    setModified(true);
}
