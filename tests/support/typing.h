#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// The user replaces what a line shows with `text`, key by key, and presses
// Enter: what a page does with an edit the user made and finished.
inline void typeAndEnter(QLineEdit* line, const QString& text)
{
    line->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}
