#pragma once

#include "xml/xml_node.h"

#include <QLatin1String>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A project description read into its tree, with its descriptions already
// taken out, before anything of it reaches the model: reading touches
// nothing but what it returns, so a file reader may read the text while
// another thread inflates the image, and taking it afterwards is quick.
struct parsedProject {
    // The arrays of the controller a description belongs to.
    enum target : uint8_t { scenes, masks, programs, states, inputs, rcuKeys, panels, events };
    struct description {
        target array;
        int index;
        QString text;  // unescaped
    };

    // Null when the text holds nothing to read (no line beginning with '<').
    std::unique_ptr<xml_parse_node> root;
    bool valid = true;
    // Whether the tree holds a "project" node, and whether the text went on
    // to its closing tag. The reader keeps a node whose text ends before its
    // closing tag without a mark, so only this tells a text cut short.
    bool hasProject = false;
    bool closed = false;
    // The text holds more entries than the reader takes (xmlMaxEntries): it
    // is not valid, and nothing of it is kept (root is null).
    bool tooManyEntries = false;
    // The text nests deeper than the reader goes (xmlMaxDepth): what lies
    // deeper is marked and left out.
    bool tooDeep = false;
    // The descriptions section stands whole: the text went on past its
    // closing tag (or the project closed without one), and nothing in it is
    // marked as an error.
    bool descriptionsWhole = false;
    // The project's file name and date (null when it has none) and its
    // descriptions in the order they stand, a later one for the same entry
    // after an earlier one. A valid tree no longer holds its descriptions.
    QString fileName;
    QString fileDate;
    std::vector<description> descriptions;
};

// Where a project text comes from, as every message about it names it: the
// file read, or the controller's project area.
struct projectSource {
    static projectSource file(const QString& name) { return projectSource{name, false}; }
    static projectSource controller() { return projectSource{QString(), true}; }
    QString fileName;
    bool fromController = false;
};

// Reads the project description that `text` holds from its start. Quick
// reading takes descriptions written as this program writes them line by
// line, without the XML reader, with the same result; `quick` false leaves
// everything to the reader. A text handed over (moved) is read in its own
// buffer, without a copy. A text cut short inside an entry of the plan (a
// library item, a device, a group) is read as if it ended before that
// entry: what the cut broke is not read at all.
parsedProject parseProjectText(QString text, bool quick = true);

// The first bound of the project text reader beside the size of the text
// (fixtures, groups, entries, levels of nesting) that `text`, as
// writeProjectXml wrote it for the visual project, passes, in words for the
// user ("2000 fixtures"); empty when it keeps within every one. Every
// writer of a project text checks it.
QString projectLimitPassed(QStringView text);

// The most bytes the text of the controller's project area is taken to
// expand to when it is stored compressed: a reader holds the text several
// times over, so it is bounded as a configuration file is. The send stores
// a longer text in part. A test may lower it.
constexpr qint64 maxStoredText = 0x4000000;
qint64 storedTextLimit();
void setStoredTextLimit(qint64 bytes);

struct projectFieldTexts;

// What a save writes of the project beside the descriptions, as the writer
// and the fingerprint of unsaved work both find it.
namespace projectParts {
// The first child node of that name, leaving the node's cursor alone; null
// for none and for a null node.
xml_node* childNode(xml_node* node, QLatin1String name);
// The project field as the main window's page shows it or, without a main
// window, as the visual project holds it.
projectFieldTexts fieldTexts();
} // namespace projectParts
