#pragma once

#include <QItemDelegate>
#include <QPointer>

// An item delegate that knows the editor its view holds open. A table whose
// rows are about to stand for other data (another event, program or
// sequence) finishes that edit first, so that what the user typed is stored
// where the editor was opened, or nowhere, and never into what the rows
// show next.
//
// An editor stores only what the user changed in it. The delegate notes
// what an editor shows once it is loaded (loadEditor); an editor that still
// shows that when it is left or finished stores nothing, whatever closes it
// (another cell clicked, Tab, Enter, the focus gone elsewhere, the window
// finishing its edits). An editor cannot always show its cell exactly (a
// value it clamps, a choice it does not offer, a text longer than a line):
// passing through it then leaves the cell as it was. An editor that stores
// only on a button of its own ("Set", "O.K.") stores whenever the user
// presses it.
class cellEditorDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    // The editor open in the view; null while none is.
    QWidget* openEditor() const { return editor; }
    // Ends the open edit as leaving the cell does: stores what the editor
    // holds (unless it stores only when the user confirms it) and closes it.
    // An editor the user never worked in (keys, the mouse, the wheel, on it
    // or on a widget inside it) closes without storing: what it shows is
    // what it was opened on, as near as it can show it, and no more.
    void finishEdit();
    // Whether the user's own input reached an editor this delegate made.
    static bool workedByUser(const QWidget* editor);
    // Whether an editor shows what it showed once loaded, in each of its
    // widgets that show a value (a box's value and text, a list's choice, a
    // line's text, a check box's state); false for an editor never loaded.
    static bool showsAsLoaded(const QWidget* editor);

    // Loads the editor (loadEditor) and notes what it then shows.
    void setEditorData(QWidget* editor, const QModelIndex& index) const final;
    // Stores the editor (storeEditor): one that stores when left unless it
    // still shows what it was loaded with, one with a button of its own
    // only once that was pressed.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const final;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    // createEditor hands every editor it makes back through this; it starts
    // to watch for the user's input.
    QWidget* opened(QWidget* editor) const;
    // Whether leaving the editor stores it; an editor with a button of its
    // own that stores ("Set") is closed without storing.
    virtual bool storesWhenLeft(const QWidget* editor) const;
    // For an editor that stores only on its own button: whether the user
    // pressed it. Nothing else (another row clicked, the show read) stores it.
    virtual bool confirmed(const QWidget* editor) const;
    // What the delegate does to load and to store an editor.
    virtual void loadEditor(QWidget* editor, const QModelIndex& index) const;
    virtual void storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;

private:
    mutable QPointer<QWidget> editor;
};

// Ends every cell edit still open in an item view under `root` (the root
// included) as leaving the cell does, before what the editors were opened
// on is replaced or retired (a show read or cleared, the window rebuilt):
// an edit stores into the show it was made in, never into the one that
// follows, and is not lost with the window. An editor that stores only on
// its own button ("Set") closes without storing.
void finishCellEdits(QWidget* root);
