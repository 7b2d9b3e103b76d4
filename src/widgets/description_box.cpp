#include "widgets/description_box.h"

#include "widgets/open_edits.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include <climits>

namespace {

// The most a line edit holds (its maximum length, unless set lower).
constexpr int LINE_HOLDS = 32767;
// How long after a context menu closes its window system events are through.
constexpr int MENU_SETTLED_MS = 300;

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
        if (box->bound < 0 || !box->isModified() || input.size() <= box->bound + box->movingWithin)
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
    // A key past the bound (or past what a line holds).
    connect(this, &QLineEdit::inputRejected, this, &descriptionBox::tellBound);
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
    const bool anew = cut || isModified() || description != text() || !sameRecord;
    if (anew)
        setText(description);
    if (cut != tooLong || anew) {
        tooLong = cut;
        applyOffer();
    }
}

void descriptionBox::forgetBoundWord()
{
    applyOffer();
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

QString descriptionBox::beyondBoundReason(int bound)
{
    return tr("A description typed here holds at most %n character(s); what went beyond was left out.", nullptr,
              bound);
}

int descriptionBox::typingLimit() const
{
    return bound < 0 ? maxLength() : bound;
}

int descriptionBox::roomFor(int replaced) const
{
    return qMax(0, typingLimit() - int(text().size()) + replaced);
}

QString descriptionBox::fitting(const QString& text, int room)
{
    if (text.size() <= room)
        return text;
    // A character of two halves is taken whole or not at all.
    if (room > 0 && text.at(room - 1).isHighSurrogate())
        --room;
    tellBound();
    return text.left(room);
}

void descriptionBox::tellBound()
{
    // Said at once, and kept as the box's tooltip until the page gives it
    // a description anew.
    const QString reason = beyondBoundReason(typingLimit());
    setToolTip(reason);
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), reason, this);
}

void descriptionBox::endUndoStep()
{
    // A line edit ends an undo step where its cursor moves (or where a
    // selection is removed, which the insert that follows does itself).
    if (hasSelectedText())
        return;
    const int at = cursorPosition();
    if (at > 0) {
        setCursorPosition(at - 1);
        setCursorPosition(at);
    } else if (!text().isEmpty()) {
        setCursorPosition(1);
        setCursorPosition(0);
    }
}

bool descriptionBox::pasteWithinBound(int mode)
{
    if (isReadOnly())
        return false;
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Mode(mode));
    if (clip.isEmpty() && !hasSelectedText())
        return false;
    const QString fits = fitting(clip, roomFor(int(selectedText().size())));
    endUndoStep();
    insert(fits);
    endUndoStep();
    return fits.size() < clip.size();
}

void descriptionBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's Paste pastes what fits, as the keys do. Its text is Qt's,
    // in Qt's catalogue, not the program's.
    static constexpr char lineContext[] = "QLineEdit";
    static constexpr char pasteText[] = "&Paste";
    const QString pasteName = QCoreApplication::translate(lineContext, pasteText);
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteName) {
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                // The menu's pointer and keyboard grabs end as it closes,
                // and the window system's focus and pointer events that
                // follow take a tooltip shown now away: the word is said
                // anew once they are through.
                if (pasteWithinBound(QClipboard::Clipboard))
                    QTimer::singleShot(MENU_SETTLED_MS, this, [this] {
                        // Said only over the box: not when the user has
                        // gone to another page meanwhile.
                        if (!isVisible())
                            return;
                        QToolTip::hideText();
                        QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
                    });
            });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void descriptionBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection where the system keeps one.
    if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteWithinBound(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void descriptionBox::dropEvent(QDropEvent* e)
{
    const QString dropped = e->mimeData()->text();
    const bool within = e->source() == this && e->dropAction() == Qt::MoveAction;
    const int moved = within ? int(selectedText().size()) : 0;
    if (isReadOnly() || dropped.isNull() || dropped.size() <= roomFor(moved)) {
        movingWithin = moved;
        QLineEdit::dropEvent(e);
        movingWithin = 0;
        return;
    }
    QMimeData fits;
    fits.setText(fitting(dropped, roomFor(moved)));
    QDropEvent cut(e->position(), e->possibleActions(), &fits, e->buttons(), e->modifiers(), e->type());
    cut.setDropAction(e->dropAction());
    movingWithin = moved;
    QLineEdit::dropEvent(&cut);
    movingWithin = 0;
    e->setDropAction(cut.dropAction());
    e->setAccepted(cut.isAccepted());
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
        if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && !isReadOnly()) {
            pasteWithinBound(QClipboard::Clipboard);
            e->accept();
            return true;
        }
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
