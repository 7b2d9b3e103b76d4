#pragma once

#include <QLineEdit>
#include <QString>

// The line edit of a description (of a scene, mask, program, sequence,
// event, remote-control button or input). Descriptions come from where no
// length limit holds (the descriptions page, a file, the controller, a
// sheet), so the box shows whatever text it is given, whole; only the
// user's typing is bounded: to `typedLength` characters, or to the length
// the text already had when it came longer.
//
// Looking at a description changes nothing: the box tells its page of an
// edit (edited()) only when the user changed the text it was given, so
// that entering and leaving it, or pressing Enter in it, stores nothing,
// trims nothing and cuts nothing, a fallback text shown for an event
// without a description included. The page takes the edit then, trimmed or
// as typed. The edit is finished on Enter, when the box is left, and when
// the window finishes its open edits (it carries an openEdit).
//
// The page gives the box its text with setText (with its signals blocked
// or not); the user's work starts with the first key, click or drop after it.
class descriptionBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int typedLength = 100;

    // Who ends the user's edits: the box itself, as above, or the one that
    // made it (a cell editor's delegate, which asks changedByUser() when it
    // stores and is finished with the cell editors).
    enum class finishedBy { itself, maker };

    explicit descriptionBox(QWidget* parent = nullptr, finishedBy by = finishedBy::itself);

    // Whether the user changed the text the box was given.
    bool changedByUser() const;
    // Ends the user's edit: edited() when the text changed, which then
    // counts as given.
    void finish();

signals:
    void edited();

protected:
    bool event(QEvent* e) override;

private:
    // The user starts to work on the text shown: it is the text given, and
    // typing may not make it longer than the limit.
    void takeGiven();
    // Lifts the typing limit, so that the next text given is shown whole.
    void release();
    // The text given, as the user changed it (`typed`), back in the box for
    // finishing after a reload took it away.
    void resume(const QString& typed, const QString& givenBefore);

    friend class descriptionEdit;
    QString given;
};
