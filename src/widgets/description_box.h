#pragma once

#include <QLineEdit>
#include <QString>

class typingBound;

// The line edit of a description (of a scene, mask, program, sequence,
// event, remote-control button or input). Descriptions come from where no
// length limit holds (the descriptions page, a file, the controller, a
// sheet), so the box shows whatever text it is given, whole; only the
// user's typing is bounded: to `typedLength` characters, or to the length
// the text already had when it came longer. The bound holds what the user
// types, pastes or drops, never what the box is given, so a text given
// while the user works in the box is shown whole, and undo works as in any
// line edit (also after Enter).
//
// What the user pastes or drops beyond the bound is left out: the box takes
// what fits, as one step of its undo, and says at the box why the rest was
// left out, naming the bound; a key typed past the bound says the same.
//
// A description longer than a line edit holds (`maxLength()`, 32767
// characters) cannot be shown whole: the box shows its start, offers no
// edit, and says why (its tooltip, shown again when the user tries to
// type), so that nothing of it is lost by an edit of the part shown.
//
// Looking at a description changes nothing: the box tells its page of an
// edit (edited()) only when the user changed the text it was given, so
// that entering and leaving it, or pressing Enter in it, stores nothing,
// trims nothing and cuts nothing, a fallback text shown for an event
// without a description included. The page takes the edit then, trimmed or
// as typed. The edit is finished on Enter, when the box is left, and when
// the window finishes its open edits (it carries an openEdit). A disabled
// or read-only box is never finished.
//
// The page gives the box its text with setDescription; the user's work
// starts with the first key, click or drop after it.
class descriptionBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int typedLength = 100;

    // Who ends the user's edits: the box itself, as above, or the one that
    // made it (a cell editor's delegate, which asks changedByUser() when it
    // stores and is finished with the cell editors).
    enum class finishedBy { itself, maker };
    // Whether the user's typing is bounded as above, or only by what a line
    // edit holds (the descriptions page).
    enum class typing { bounded, unbounded };

    explicit descriptionBox(QWidget* parent = nullptr, finishedBy by = finishedBy::itself,
                            typing bound = typing::bounded);

    // A record the page shows no description of its own for (a text of
    // another configuration's, of nothing).
    static constexpr int noRecord = -1;

    // Shows the description of `record` (a number the page tells its
    // records apart by: a scene, an event, a button), which counts as given.
    // The box's undo reaches only the edits made on the record it shows:
    // the description of the record shown, given again as the box shows it
    // and unchanged by the user (the page's reload after Enter), leaves the
    // box as it is, its undo included; any other starts the box anew, also
    // another record's with the same text.
    void setDescription(const QString& description, int record);
    // The show the word of the bound was said of is gone (read anew,
    // cleared; forgetEveryUndo ends the box's undo with it).
    void forgetBoundWord();
    // Whether the page offers the description for no edit (a line that
    // only shows); a description too long to show whole is offered for no
    // edit whatever the page says.
    void setReadOnly(bool readOnly);

    // Whether the user changed the text it was given.
    bool changedByUser() const;
    // Ends the user's edit: edited() when the text changed, which then
    // counts as given.
    void finish();

    // Why a description of `length` characters is offered for no edit.
    static QString tooLongReason(qsizetype length);
    // Why what was typed, pasted or dropped beyond `bound` characters was
    // left out.
    static QString beyondBoundReason(int bound);

signals:
    void edited();

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // The user starts to work on the text shown: it is the text given, and
    // sets how long typing may make it.
    void takeGiven();
    // The text given, as the user changed it (`typed`), back in the box for
    // finishing after a reload took it away.
    void resume(const QString& typed, const QString& givenBefore);
    void applyOffer();
    // The longest text the user's work may make now.
    int typingLimit() const;
    // Pastes from the clipboard (`mode`) what fits within the bound; whether
    // something was left out.
    bool pasteWithinBound(int mode);
    // Of `text`, inserted in place of the selection, what fits within the
    // bound; says why when that is not all of it.
    QString fitting(const QString& text, int room);
    int roomFor(int replaced) const;
    void tellBound();
    // Ends the box's current undo step, so that a paste is one of its own.
    void endUndoStep();

    friend class descriptionEdit;
    friend class typingBound;
    QString given;
    // The longest text the user's typing may make; -1 while unbounded.
    int bound = -1;
    bool readOnlyForPage = false;
    // The length of the text the user moves within the box by dragging it:
    // the drop puts it in before the drag takes it out.
    int movingWithin = 0;
    int shownRecord = noRecord;
    qsizetype tooLong = 0;  // the length of a description shown cut; 0 when shown whole
};
