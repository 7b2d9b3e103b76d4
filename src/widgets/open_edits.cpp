#include "widgets/open_edits.h"

#include "widgets/cell_editor_delegate.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

namespace {

// Whether the user typed into the box since it last showed its value (a
// value set, by the program or by the arrows, shows anew).
bool typedInto(const QSpinBox* box)
{
    const QLineEdit* line = box->findChild<QLineEdit*>();
    return line && line->isModified();
}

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
    explicit valueEdit(QSpinBox* box) : openEdit(box), box(box) {}

    finishing pending() override
    {
        if (!typedInto(box))
            return {};
        const int before = box->value();
        const int typed = interpretQuietly(box);
        if (typed == before)
            return {};
        return [target = QPointer<QSpinBox>(box), typed] {
            if (target)
                target->setValue(typed);
        };
    }

private:
    QSpinBox* box;
};

class editingFinishedEdit final : public openEdit {
public:
    explicit editingFinishedEdit(QSpinBox* box) : openEdit(box), box(box)
    {
        // Loads set the box with its signals blocked: what else changes its
        // value is the user's arrows or typing.
        connect(box, &QSpinBox::valueChanged, this, [this] { touched = true; });
        connect(box, &QSpinBox::editingFinished, this, [this] { touched = false; });
    }

    finishing pending() override
    {
        const bool typed = typedInto(box);
        if (!touched && !typed)
            return {};
        const int value = typed ? interpretQuietly(box) : box->value();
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

private:
    QSpinBox* box;
    bool touched = false;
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
