#include "widgets/description_box.h"

#include "widgets/open_edits.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

#include <climits>

namespace {

// The most a line edit holds (its maximum length, unless set lower).
constexpr int LINE_HOLDS = 32767;

}  // namespace

// Refuses what the user types, pastes or drops when it would make the text
// longer than the box's bound. A text the user did not make (given by the
// page, or the user's own undone or redone) is never refused: the bound
// only grows while the box's undo reaches back, so undo stays within it.
class typingBound final : public QValidator {
public:
    explicit typingBound(descriptionBox* box) : QValidator(box), box(box) {}

    State validate(QString& input, int&) const override
    {
        if (box->bound < 0 || !box->isModified() || input.size() <= box->bound)
            return Acceptable;
        return Invalid;
    }

private:
    descriptionBox* box;
};

// The box's part in finishing the window's open edits.
class descriptionEdit final : public openEdit {
public:
    explicit descriptionEdit(descriptionBox* box) : openEdit(box), box(box) {}

    finishing pending() override
    {
        if (!box->isEnabled() || box->isReadOnly() || !box->changedByUser())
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

descriptionBox::descriptionBox(QWidget* parent, finishedBy by, typing typingBounded)
    : QLineEdit(parent)
{
    if (typingBounded == typing::bounded) {
        bound = typedLength;
        setValidator(new typingBound(this));
    }
    if (by == finishedBy::maker)
        return;
    connect(this, &QLineEdit::editingFinished, this, &descriptionBox::finish);
    new descriptionEdit(this);
}

void descriptionBox::setDescription(const QString& description, int record)
{
    const qsizetype cut = description.size() > LINE_HOLDS ? description.size() : 0;
    const bool sameRecord = record != noRecord && record == shownRecord;
    shownRecord = record;
    // Setting the text, even the same, starts the box's undo anew.
    if (cut || isModified() || description != text() || !sameRecord)
        setText(description);
    if (cut != tooLong) {
        tooLong = cut;
        applyOffer();
    }
}

void descriptionBox::setReadOnly(bool readOnly)
{
    readOnlyForPage = readOnly;
    applyOffer();
}

void descriptionBox::applyOffer()
{
    QLineEdit::setReadOnly(readOnlyForPage || tooLong);
    setToolTip(tooLong ? tooLongReason(tooLong) : QString());
}

QString descriptionBox::tooLongReason(qsizetype length)
{
    return tr("This description is %n character(s) long, more than the %1 a line can show. "
              "It is kept whole and cannot be edited here.",
              nullptr, int(qMin(length, qsizetype(INT_MAX))))
        .arg(LINE_HOLDS);
}

bool descriptionBox::changedByUser() const
{
    return isModified() && text() != given;
}

void descriptionBox::finish()
{
    if (!changedByUser())
        return;
    given = text();
    setModified(false);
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
    case QEvent::KeyPress:
        if (tooLong) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
        }
        takeGiven();
        break;
    case QEvent::FocusIn:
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
    if (bound < 0)
        return;
    // A text the page gave anew (the undo history starts with it) sets the
    // bound; after an edit was finished, undo may still bring back a text
    // as long as the bound allowed before.
    const int limit = qMax(typedLength, int(given.size()));
    bound = isUndoAvailable() || isRedoAvailable() ? qMax(bound, limit) : limit;
}

void descriptionBox::resume(const QString& typed, const QString& givenBefore)
{
    setText(typed);
    given = givenBefore;
    setModified(true);
}
