#include "widgets/cell_editor_delegate.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QList>

namespace {

// The editor's property that says the user worked in it.
constexpr char workedProperty[] = "kvWorkedByUser";

// Notes the user's input on an editor and on every widget inside it, those
// it makes later (a pop-up list) included. Keys that only leave or close
// the editor (Tab, Enter, Escape) change nothing in it.
class userInputWatch final : public QObject {
public:
    explicit userInputWatch(QWidget* editor) : QObject(editor), editor(editor) { watch(editor); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                break;
            default:
                editor->setProperty(workedProperty, true);
                break;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            editor->setProperty(workedProperty, true);
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
                watch(child);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* editor;

    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* inner : w->findChildren<QWidget*>())
            inner->installEventFilter(this);
    }
};

}  // namespace

bool cellEditorDelegate::workedByUser(const QWidget* editor)
{
    return editor && editor->property(workedProperty).toBool();
}

void cellEditorDelegate::finishEdit()
{
    const QPointer<QWidget> open = editor;
    if (!open)
        return;
    if (storesWhenLeft(open) && workedByUser(open))
        emit commitData(open);
    // Storing may rebuild the rows, and the view then lets the editor go.
    if (open && editor == open)
        emit closeEditor(open, QAbstractItemDelegate::NoHint);
}

void cellEditorDelegate::destroyEditor(QWidget* closing, const QModelIndex& index) const
{
    if (closing == editor)
        editor = nullptr;
    QItemDelegate::destroyEditor(closing, index);
}

QWidget* cellEditorDelegate::opened(QWidget* made) const
{
    if (made) {
        editor = made;
        new userInputWatch(made);
    }
    return made;
}

bool cellEditorDelegate::storesWhenLeft(const QWidget*) const
{
    return true;
}

void finishCellEdits(QWidget* root)
{
    if (!root)
        return;
    QList<QPointer<QAbstractItemView>> views;
    if (auto* view = qobject_cast<QAbstractItemView*>(root))
        views.append(view);
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>())
        views.append(view);
    // Storing an edit may rebuild other tables, or a page, under the root.
    // Only a delegate knows which widget of its view is an open editor (a
    // view tells its editors and its cell widgets apart to no one), so the
    // editors reached are those of cellEditorDelegates: every table whose
    // cells the user edits has one.
    for (const QPointer<QAbstractItemView>& view : std::as_const(views)) {
        if (!view)
            continue;
        QList<QPointer<QAbstractItemDelegate>> delegates{view->itemDelegate()};
        if (const QAbstractItemModel* model = view->model())
            for (int c = 0; c < model->columnCount(); ++c)
                if (QAbstractItemDelegate* d = view->itemDelegateForColumn(c))
                    delegates.append(d);
        for (const QPointer<QAbstractItemDelegate>& d : std::as_const(delegates))
            if (auto* cells = qobject_cast<cellEditorDelegate*>(d.data()); cells && cells->openEditor())
                cells->finishEdit();
    }
}
