#pragma once

#include "seams/regular_file.h"

class QString;
class QWidget;
class xml_node;

// The parse-error convention of the file readers, called after a document has
// been read into `root`. When the root is not valid, writes the whole tree to
// "xml_report.log" in the current directory (replacing an earlier report) and
// shows a warning naming `fileName` that refers to the report, or, when the
// report could not be written (a full disk, a folder the user may not write
// in, a name that leads to no regular file), says so with the reason.
// Changes nothing in the tree.
// Returns whether the root was valid.
bool reportXmlErrors(const xml_node& root, const QString& fileName, QWidget* parent = nullptr);
// What reportXmlErrors would show, for a reader that refuses the document in
// a message of its own and gives the parse errors as its reason: empty when
// the root is valid, else the report is written and its text returned.
QString xmlErrorsReason(const xml_node& root, const QString& fileName);
// Only the report file of reportXmlErrors, for a reader that words its own
// warning (a text that came from no file): whether it was written, and why
// not. An earlier report stays whole when a new one cannot be written.
fileWrite writeXmlReport(const xml_node& root);
// What reportXmlErrors tells of a file's errors, the report written or not.
QString xmlErrorsText(const QString& fileName, const fileWrite& report);
// The report's name as the user finds it: "xml_report.log" in the current
// directory, with its path.
QString xmlReportPath();

// The refusal of a document that holds more of something than the program
// takes: each such entry is a few bytes of the file but far more in memory.
// Shows "Invalid file!", "File too big!\n<name>\nThe limit is <limit>.",
// `limit` worded by the caller with its count ("2000 fixtures").
void reportTooMany(const QString& fileName, const QString& limit, QWidget* parent = nullptr);
// xmlMaxEntries in words, for reportTooMany.
QString entriesLimit();
