#pragma once

#include "xml/xml_node.h"

#include <QString>

class QTextStream;

// Indented text, one tag per line, elements before child nodes, one blank of
// indentation per level; every line ends with a line feed. Names are written
// trimmed; values, attribute values and comments exactly as stored.
QTextStream& operator<<(QTextStream& out, const xml_attr& attr);
QTextStream& operator<<(QTextStream& out, const xml_element& element);
// The whole subtree; a node named "@root" writes only its contents.
QTextStream& operator<<(QTextStream& out, const xml_node& node);

// What a writer wrote as blanks in place of zero characters: the texts
// that held one, and the zero characters in them all. The controller's
// project area ends its text at a zero byte, so a zero is never written;
// the user is told what was written in its place.
struct blankedZeros {
    qsizetype texts = 0;
    qsizetype characters = 0;
};

// Protects free texts inside element values: "&" -> "&&", "<" -> "&lt;",
// ">" -> "&gt;", and the line breaks "\n" -> "&#10;", "\r" -> "&#13;". A
// zero character is written as a blank, and counted in `blanked` when given.
QString escapeText(const QString& text, blankedZeros* blanked = nullptr);
// The same for the value of an attribute, and '"' -> "&quot;".
QString escapeAttribute(const QString& text, blankedZeros* blanked = nullptr);
// escapeText's form with every zero character kept: for a free text the
// user gave that a tree holds until it is written (a fixture's label or
// comment), so that the tree holds it as the user gave it, as the
// descriptions do, and the writer of the tree counts its zeros
// (blankZeroLines).
QString escapeTextKeepingZeros(const QString& text);
// Decode the sequences of escapeText, or of escapeAttribute, from left to
// right, so that every text comes back exactly from its escaped form; any
// other "&" stays.
QString unescapeText(const QString& text);
QString unescapeAttribute(const QString& text);

// Texts from outside (files, sheets, the controller) take a zero character
// as a blank: a zero in one description would end the controller's project
// area there and cost every text after it. Returns how many it replaced.
qsizetype blankZeros(QString& text);

// Writes the zero characters of `text` from `from` on as blanks, as they
// stand in trees the node writer wrote there, and counts them in `blanked`,
// each line holding one as one text. A tree holds a zero only in a free
// text kept with escapeTextKeepingZeros, an element's value on a line of
// its own with its line breaks escaped (whatever the reader gave holds
// none), so a line is a text.
void blankZeroLines(QString& text, qsizetype from, blankedZeros& blanked);

// The entries (tags and attributes) that the reader counts against its limit
// (xmlEntryLimit) in a text as the writers here write it: one per opening
// tag, one per attribute; closing tags, comments and declarations count
// nothing. What a text may hold in its values (escaped, or read by the
// reader before) holds no '<'.
qint64 writtenEntries(QStringView text);

// The levels of a text as the writers here write it, as the reader counts
// them: the most tags open at once, a comment counting as an entry of the
// level it stands in. The reader reads a text of xmlMaxDepth levels, and
// marks what lies deeper.
int writtenDepth(QStringView text);

// Where to end a beginning of `text` that the reader reads within `limit`
// entries: a line start up to which the text may be cut anywhere and still
// be read within them, counting its entries as writtenEntries does and room
// for the mark a cut may leave at each level open. The whole length when
// the text keeps within with that room.
qsizetype linesWithinEntries(QStringView text, qint64 limit);
