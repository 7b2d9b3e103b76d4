#include "widgets/cell_editor_delegate.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMetaProperty>

namespace {

// The editor's property that says the user worked in it.
constexpr char workedProperty[] = "kvWorkedByUser";
// The editor's property that says its delegate loaded it, and the property
// of each of its widgets that holds what the widget showed then.
constexpr char loadedProperty[] = "kvLoaded";
constexpr char loadedAsProperty[] = "kvLoadedAs";

// The editor and every widget inside it.
QList<QWidget*> partsOf(const QWidget* editor)
{
    QList<QWidget*> parts{const_cast<QWidget*>(editor)};
    parts += editor->findChildren<QWidget*>();
    return parts;
}

// What a widget shows the user as its value: its user property (a box's
// value, a line's text, a check box's state, a list's caption), a list's
// choice, and a box's text, which holds typed digits the box takes only on
// Enter. Null for a widget that shows no value (a label, a frame).
QVariant shownBy(const QWidget* w)
{
    QVariantList shown;
    if (const QMetaProperty user = w->metaObject()->userProperty(); user.isValid() && user.isReadable())
        shown.append(user.read(w));
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        shown.append(combo->currentIndex());
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w))
        shown.append(box->text());
    return shown.isEmpty() ? QVariant() : QVariant(shown);
}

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

bool cellEditorDelegate::showsAsLoaded(const QWidget* editor)
{
    if (!editor || !editor->property(loadedProperty).toBool())
        return false;
    // A widget made after the load (a list's pop-up) holds nothing stored.
    for (const QWidget* w : partsOf(editor))
        if (const QVariant loaded = w->property(loadedAsProperty); loaded.isValid() && loaded != shownBy(w))
            return false;
    return true;
}

void cellEditorDelegate::setEditorData(QWidget* loaded, const QModelIndex& index) const
{
    loadEditor(loaded, index);
    if (!loaded)
        return;
    // Also when the view loads an open editor again (its cell changed): what
    // it shows from then on is what the cell holds.
    for (QWidget* w : partsOf(loaded))
        w->setProperty(loadedAsProperty, shownBy(w));
    loaded->setProperty(loadedProperty, true);
}

void cellEditorDelegate::setModelData(QWidget* left, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (left && storesWhenLeft(left)) {
        // Digits typed into a box that takes them only on Enter count as
        // the box takes them: a text it would put back changes nothing.
        for (QWidget* w : partsOf(left))
            if (auto* box = qobject_cast<QAbstractSpinBox*>(w))
                box->interpretText();
        if (showsAsLoaded(left))
            return;
    } else if (left && !confirmed(left)) {
        return;
    }
    storeEditor(left, model, index);
}

void cellEditorDelegate::loadEditor(QWidget* loaded, const QModelIndex& index) const
{
    QItemDelegate::setEditorData(loaded, index);
}

void cellEditorDelegate::storeEditor(QWidget* left, QAbstractItemModel* model, const QModelIndex& index) const
{
    QItemDelegate::setModelData(left, model, index);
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

bool cellEditorDelegate::confirmed(const QWidget*) const
{
    return false;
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
