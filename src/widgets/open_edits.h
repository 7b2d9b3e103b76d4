#pragma once

#include <QObject>

#include <functional>

class QSpinBox;
class QWidget;

// A box that stores what the user typed only once the edit is finished
// (Enter, or the focus leaving it) holds the user's work until then as
// much as the show holds what it stored: a description typed, digits typed
// into a spin box whose keyboard tracking is off. Such a box carries an
// openEdit, and finishOpenEditsIn finishes it, as the box itself would on
// Enter, whether or not the focus ever leaves it: before the window closes,
// saves, sends, reads, clears or is rebuilt, what is closed over, written,
// sent or replaced is what the user sees.
//
// Only the user's own input marks a box as edited: keys, the mouse, the
// wheel, its arrows, on that box. A value or text the page gives the box
// (a load, a range that clamps it, a correction) shows it anew and clears
// the mark, and a disabled box is never finished: finishing stores nothing
// the user did not change, and nothing into a record the user did not
// change it on.
class openEdit : public QObject {
    Q_OBJECT
public:
    // What finishing the box does; empty when it holds nothing unfinished.
    using finishing = std::function<void()>;
    // Made a child of the box it finishes.
    explicit openEdit(QWidget* box);

    // Looks at the box as it stands now (what the user typed) and gives
    // what finishing it stores. Every box is looked at before any is
    // finished, since storing one may reload the page of another.
    virtual finishing pending() = 0;
};

// A spin box whose valueChanged stores and whose keyboard tracking is off:
// typed digits are stored once interpreted.
void finishesOnValue(QSpinBox* box);
// A spin box whose editingFinished stores (the value it shows, arrows or
// typing alike, counts once the edit is finished). The value counts as the
// user's only when the box took it from the user's input and still shows it.
void finishesOnEditingFinished(QSpinBox* box);

// Ends every open edit under root (root included): the cell editors still
// open (finishCellEdits) and the boxes that carry an openEdit.
void finishOpenEditsIn(QWidget* root);

// A show read anew (from a file or the controller) or cleared is not the
// show the user typed on: every line of the application forgets what its
// undo could bring back, so that no Ctrl+Z carries a text of the show that
// is gone into the one that replaced it. What each line shows stays, and
// so does where its cursor stands; the window finishes the open edits
// before it replaces the show, so no line holds the user's work then.
void forgetEveryUndo();
