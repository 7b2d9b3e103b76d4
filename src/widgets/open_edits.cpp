#include "widgets/open_edits.h"

#include "widgets/cell_editor_delegate.h"
#include "widgets/description_box.h"

#include <QApplication>

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

#include <utility>

namespace {

// Notes the text the user last made in a spin box's line (typed, pasted,
// cut, taken back by an undo, from the keys or the box's own menu), so as
// to tell whether the box still shows it: a value the page or the box sets
// shows the value's text instead. The line's modified flag cannot tell: an
// undo that leads back to the text the box last showed clears it, though
// the box may have taken another value meanwhile (its menu takes the focus
// as it opens, and the box takes the digits typed then).
class typedText final : public QObject {
public:
    explicit typedText(QSpinBox* box) : QObject(box), line(box->findChild<QLineEdit*>())
    {
        if (line)
            connect(line, &QLineEdit::textEdited, this, [this](const QString& text) { lastTyped = text; });
    }

    // Whether the box shows text of the user's that it has not taken yet
    // (or took, when it stands for the value the box holds).
    bool shown() const { return line && !lastTyped.isNull() && line->text() == lastTyped; }

private:
    QPointer<QLineEdit> line;
    QString lastTyped;
};

// The value the box's text stands for. The box shows its value again,
// unchanged, until its edit is finished.
int interpretQuietly(QSpinBox* box)
{
    const int before = box->value();
    const QSignalBlocker quiet(box);
    box->interpretText();
    const int typed = box->value();
    box->setValue(before);
    return typed;
}

class valueEdit final : public openEdit {
public:
    explicit valueEdit(QSpinBox* box) : openEdit(box), box(box), typed(new typedText(box)) {}

    finishing pending() override
    {
        if (!box->isEnabled() || !typed->shown())
            return {};
        const int before = box->value();
        const int value = interpretQuietly(box);
        if (value == before)
            return {};
        return [target = QPointer<QSpinBox>(box), value] {
            if (target)
                target->setValue(value);
        };
    }

private:
    QSpinBox* box;
    typedText* typed;
};

// The events by which the user works a spin box: keys (its arrow keys
// among them), the mouse on its arrows, the wheel, input methods, its
// context menu ("Step up", "Step down"), and the timer events that repeat
// an arrow while the user holds it.
bool worksTheBox(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

class editingFinishedEdit final : public openEdit {
public:
    explicit editingFinishedEdit(QSpinBox* box) : openEdit(box), box(box), typedIn(new typedText(box))
    {
        box->installEventFilter(this);
        connect(box, &QSpinBox::valueChanged, this, [this](int value) {
            // Only a value the box took from the user's input counts as an
            // edit. Any other change (a load, a range that clamps, a
            // fallback the page makes) shows the box anew: what the user
            // did before is gone from it.
            changedByUser = handlingInput > 0 && !finishedInInput;
            userValue = value;
        });
        connect(box, &QSpinBox::editingFinished, this, [this] {
            changedByUser = false;
            // What the page does on finishing (store, correct, reload) is
            // not the user's input, though it runs within the user's Enter.
            if (handlingInput > 0)
                finishedInInput = true;
        });
    }

    finishing pending() override
    {
        // A disabled box shows no value of the user's (or none at all: a
        // "- -" that stands for a kind the page does not offer).
        if (!box->isEnabled())
            return {};
        const bool typed = typedIn->shown();
        // A load with the box's signals blocked goes unseen but for the
        // value it leaves.
        const bool stepped = changedByUser && box->value() == userValue;
        if (!stepped && !typed)
            return {};
        const int value = typed ? interpretQuietly(box) : box->value();
        // Text that stands for the value the box holds, which it did not
        // take from the user, changes nothing.
        if (!stepped && value == box->value())
            return {};
        return [target = QPointer<QSpinBox>(box), value] {
            if (!target)
                return;
            {
                const QSignalBlocker quiet(target);
                target->setValue(value);
            }
            emit target->editingFinished();
        };
    }

protected:
    // The box handles the user's input here, not after this filter returns,
    // so that a value it changes meanwhile is known to be the user's.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != box)
            return false;
        if (e->type() == QEvent::FocusOut && handlingInput > 0) {
            // The box's own menu takes the focus as it opens, within the
            // user's right click: the box is finished there and its page
            // stores what it shows, which is no input of the user's. What
            // the user then chooses from the menu (a step, a paste, an
            // undo) changes the box after that, still within the click,
            // and is the user's own edit.
            const int outer = std::exchange(handlingInput, 0);
            const bool finishedBefore = std::exchange(finishedInInput, false);
            static_cast<QObject*>(box)->event(e);
            handlingInput = outer;
            finishedInInput = finishedBefore;
            return true;
        }
        if (!worksTheBox(e->type()))
            return false;
        if (handlingInput == 0)
            finishedInInput = false;
        ++handlingInput;
        static_cast<QObject*>(box)->event(e);
        --handlingInput;
        // Handled: the application still passes an event the box left
        // unaccepted on to its parent.
        return true;
    }

private:
    QSpinBox* box;
    typedText* typedIn;
    int handlingInput = 0;
    bool finishedInInput = false;
    bool changedByUser = false;
    int userValue = 0;
};

}  // namespace

openEdit::openEdit(QWidget* box)
    : QObject(box)
{
}

void finishesOnValue(QSpinBox* box)
{
    new valueEdit(box);
}

void finishesOnEditingFinished(QSpinBox* box)
{
    new editingFinishedEdit(box);
}

void finishOpenEditsIn(QWidget* root)
{
    if (!root)
        return;
    finishCellEdits(root);
    QList<openEdit::finishing> steps;
    for (openEdit* edit : root->findChildren<openEdit*>())
        if (openEdit::finishing step = edit->pending())
            steps.append(std::move(step));
    for (const openEdit::finishing& step : std::as_const(steps))
        step();
}

void forgetEveryUndo()
{
    // The lines inside spin boxes and time edits too: their undo brings
    // back the digits typed before, which Enter would store.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* line = qobject_cast<QLineEdit*>(widget);
        if (!line)
            continue;
        if (line->isUndoAvailable() || line->isRedoAvailable() || line->isModified()) {
            const int cursor = line->cursorPosition();
            const QSignalBlocker quiet(line);
            // Setting the text, even the same, is the one way to end a line's undo.
            line->setText(line->text());
            line->setCursorPosition(cursor);
        }
        if (auto* box = qobject_cast<descriptionBox*>(line))
            box->forgetBoundWord();
    }
}
