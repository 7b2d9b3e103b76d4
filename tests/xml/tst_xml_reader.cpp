/*
 * Tests the line-based XML reader. A root node at level -1 named "@root" is fed a QTextStream and
 * a line buffer, and each call to read stores one entry until it returns false. Most cases read a
 * document through readDocument and compare the tree as xmldump::dump lists it, together with
 * isValid, which turns false once the reader has left an error mark. Other cases check the nesting
 * cap, the entry limit set by setXmlEntryLimit, the protocol for a first line the caller hands in,
 * parseAttributes on its own, and zero characters. Every test that changes the limit puts
 * xmlMaxEntries back through a scope guard.
 */
#include "xml/xml_node.h"
#include "xml_dump.h"
#include "support/allocation_count.h"

#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

class tst_xml_reader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutsGiveTheSameTree_data();
    void layoutsGiveTheSameTree();
    void entriesAsRead_data();
    void entriesAsRead();
    void errorMarks_data();
    void errorMarks();
    void deepNestingIsCapped();
    void hostileNestingDoesNotExhaustTheStack();
    void readProtocol();
    void parseAttributesSplitsAsDocumented_data();
    void parseAttributesSplitsAsDocumented();
    void entriesBeyondTheLimitEndTheReading_data();
    void entriesBeyondTheLimitEndTheReading();
    void attributesBeyondTheLimitAreNeverMade();
    void manyAttributesOfOneName();
    void zeroCharactersAreBlanks();
};

namespace {

// What one complete read of a document gives: the dumped tree, whether the root stayed valid, and
// how many calls to read returned true.
struct readResult {
    QStringList tree;
    bool valid = false;
    int stored = 0;
};

// Reads text to its end the way a caller would, with firstLine as the buffer's first content. With
// no firstLine the buffer starts empty and the reader takes every line from the stream;
// readProtocol shows that both ways give the same tree.
readResult readDocument(QString text, const QString& firstLine = QString())
{
    QTextStream in(&text, QIODevice::ReadOnly);
    xml_parse_node root(-1);
    root.name = QStringLiteral("@root");
    QString line = firstLine;
    readResult r;
    // The loop must run until false, because read returns after each stored entry and not at the
    // end of the document.
    while (root.read(in, line))
        ++r.stored;
    r.tree = xmldump::dump(root);
    r.valid = root.isValid();
    return r;
}

}  // namespace

// Every row holds the same tree in a different layout: a node dev with attribute nr and elements a
// and b. The tree must not depend on line breaks, indentation, CR LF ends or declaration lines.
void tst_xml_reader::layoutsGiveTheSameTree_data()
{
    QTest::addColumn<QString>("document");

    QTest::newRow("one tag per line") << "<?xml version=\"1.0\"?>\n<dev nr=\"1\">\n <a>1</a>\n <b>2</b>\n</dev>\n";
    QTest::newRow("single line") << "<dev nr=\"1\"><a>1</a><b>2</b></dev>\n";
    QTest::newRow("single line, no final line break") << "<dev nr=\"1\"><a>1</a><b>2</b></dev>";
    QTest::newRow("first element on the opening line") << "<dev nr=\"1\"><a>1</a>\n<b>2</b>\n</dev>";
    QTest::newRow("blank lines and indentation") << "\n\n   <dev nr=\"1\">\n\t<a>1</a>\n\n    <b>2</b>\n\n  </dev>\n\n";
    QTest::newRow("CR LF line ends") << "<dev nr=\"1\">\r\n <a>1</a>\r\n <b>2</b>\r\n</dev>\r\n";
    QTest::newRow("declarations passed over") << "<!DOCTYPE dev>\n<dev nr=\"1\">\n<?pi here?>\n<a>1</a>\n<b>2</b>\n</dev>\n";
    // Here everything left of dev sits on one line, and an element follows at the top level after
    // dev's closing tag.
    QTest::newRow("elements closing on their own lines")
        << "<dev nr=\"1\">\n<a>1</a><b>2</b></dev>\n<after>x</after>";
}

void tst_xml_reader::layoutsGiveTheSameTree()
{
    QFETCH(QString, document);
    const readResult r = readDocument(document);
    // Expected dumps show a node as N and an element as E, followed by its level, indented two
    // blanks a level. The root is at level -1, so dev is N0 and its elements are E1.
    QStringList expected{"N-1 @root", "  N0 dev nr=\"1\"", "    E1 a = \"1\"", "    E1 b = \"2\""};
    // The extra element goes at index 1, ahead of dev's line, because the dump lists a node's
    // elements before its nodes.
    if (QTest::currentDataTag() == QByteArray("elements closing on their own lines"))
        expected.insert(1, QStringLiteral("  E0 after = \"x\""));
    QCOMPARE(r.tree, expected);
    QVERIFY(r.valid);
}

// Rows of documents that read without any error mark. Text over two lines is joined with CR LF, so
// "first" and "second" give "first\r\nsecond", and a closing tag alone on an indented next line
// keeps those blanks as the value.
void tst_xml_reader::entriesAsRead_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("tree");

    QTest::newRow("self-closing with attributes")
        << "<r>\n<e a=\"1\" b=\"2\"/>\n<f a=\"1\" />\n<g/>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 e a=\"1\" b=\"2\" = \"\"", "    E1 f a=\"1\" = \"\"",
                       "    E1 g = \"\""};
    QTest::newRow("opening directly followed by closing")
        << "<r>\n<e></e>\n</r>" << QStringList{"N-1 @root", "  N0 r", "    E1 e = \"\""};
    QTest::newRow("closing tag alone on the next line, indented")
        << "<r>\n<e>\n   </e>\n<f>\n</f>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 e = \"   \"", "    E1 f = \"\""};
    QTest::newRow("text over two lines")
        << "<r>\n<e>first\nsecond</e>\n</r>" << QStringList{"N-1 @root", "  N0 r", "    E1 e = \"first\\r\\nsecond\""};
    QTest::newRow("text holding > on the closing line")
        << "<r>\n<e>a\nb > c</e><f>1</f>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 e = \"a\\r\\nb > c\"", "    E1 f = \"1\""};
    // Three attributes, two of them named a: the tag keeps one a, in the first a's place ahead of
    // b, holding 2, the last value.
    QTest::newRow("one attribute of a name, the last value")
        << "<e a=\"1\" b=\"x\" a=\"2\">v</e>" << QStringList{"N-1 @root", "  E0 e a=\"2\" b=\"x\" = \"v\""};
    // Text is stored as written; the reader decodes no entities and keeps double quotes.
    QTest::newRow("entities and quotes kept") << "<e>&amp; \"q\" &lt;&&</e>"
                                              << QStringList{"N-1 @root", "  E0 e = \"&amp; \"q\" &lt;&&\""};
    // Anything before the first tag on a line is passed over without a mark.
    QTest::newRow("text before the first tag dropped")
        << "text <e>1</e>" << QStringList{"N-1 @root", "  E0 e = \"1\""};
    QTest::newRow("node missing its closing tag at the end")
        << "<r>\n<e>1</e>\n" << QStringList{"N-1 @root", "  N0 r", "    E1 e = \"1\""};
    // The stray closing tag at the top level stops the reading, so b is never stored, yet the root
    // stays valid.
    QTest::newRow("closing tag at the top level ends the reading")
        << "<a>1</a>\n</x>\n<b>2</b>\n" << QStringList{"N-1 @root", "  E0 a = \"1\""};
    QTest::newRow("nested nodes")
        << "<p>\n<q k=\"v\">\n<e>1</e>\n<s>\n<t>2</t>\n</s>\n</q>\n<f>3</f>\n</p>"
        << QStringList{"N-1 @root", "  N0 p", "    E1 f = \"3\"", "    N1 q k=\"v\"", "      E2 e = \"1\"",
                       "      N2 s", "        E3 t = \"2\""};

    // Comments
    QTest::newRow("comment written indented after the opening tag")
        << "<n>\n <!-- note -->\n <e>1</e>\n</n>" << QStringList{"N-1 @root", "  N0 n {note}", "    E1 e = \"1\""};
    QTest::newRow("comment on the opening tag's line")
        << "<n><!-- note -->\n<e>1</e>\n</n>" << QStringList{"N-1 @root", "  N0 n {note}", "    E1 e = \"1\""};
    // A node holding only a comment still becomes a node. It is listed after the top-level element
    // e because elements come first.
    QTest::newRow("node holding only its comment")
        << "<n>\n <!-- note -->\n</n>\n<e>1</e>" << QStringList{"N-1 @root", "  E0 e = \"1\"", "  N0 n {note}"};
    // A node keeps one comment, the last one read, so two replaces one.
    QTest::newRow("second comment wins")
        << "<n>\n<e>1</e>\n<!-- one -->\n<f>2</f>\n<!-- two -->\n<g>3</g>\n</n>"
        << QStringList{"N-1 @root", "  N0 n {two}", "    E1 e = \"1\"", "    E1 f = \"2\"", "    E1 g = \"3\""};
    QTest::newRow("comment at the top level")
        << " <!-- top -->\n<e>1</e>\n" << QStringList{"N-1 @root {top}", "  E0 e = \"1\""};
    QTest::newRow("comment on the last line")
        << "<e>1</e>\n<!-- last -->" << QStringList{"N-1 @root {last}", "  E0 e = \"1\""};
    // An opening <!-- with no end clears the comment already kept, so n ends with none, and the
    // lines after it are still read as entries.
    QTest::newRow("unterminated comment clears it")
        << "<n>\n<!-- one -->\n<e>1</e>\n<!-- open\n<f>2</f>\n</n>"
        << QStringList{"N-1 @root", "  N0 n", "    E1 e = \"1\"", "    E1 f = \"2\""};
    // A declaration line inside r is passed over, and </r> still closes r.
    QTest::newRow("declaration line before a closing tag")
        << "<r>\n<e>1</e>\n<?pi?>\n</r>\n<f>2</f>" << QStringList{"N-1 @root", "  E0 f = \"2\"", "  N0 r", "    E1 e = \"1\""};
}

void tst_xml_reader::entriesAsRead()
{
    QFETCH(QString, document);
    QFETCH(QStringList, tree);
    const readResult r = readDocument(document);
    QCOMPARE(r.tree, tree);
    QVERIFY(r.valid);
}

// Rows whose reading leaves at least one error mark, either an @error element or an @error
// attribute, so the root must end invalid.
void tst_xml_reader::errorMarks_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("tree");

    // The stray line is not dropped. Its mark goes into the next entry, b, which becomes a node
    // holding the @error element and b's text as an element named value.
    QTest::newRow("invalid line lands in the next entry")
        << "<r>\n<a>1</a>\nstray\n<b>2</b>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 a = \"1\"", "    N1 b", "      E2 @error = \"invalid line\"",
                       "      E2 value = \"2\""};
    QTest::newRow("text after a closing tag is an invalid line")
        << "<r>\n<a>1</a> tail\n<b/>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 a = \"1\"", "    N1 b", "      E2 @error = \"invalid line\""};
    QTest::newRow("tag without > is an invalid line")
        << "<r>\n<broken\n<b>2</b>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    N1 b", "      E2 @error = \"invalid line\"", "      E2 value = \"2\""};
    // With no entry after it inside r, the mark goes into a node with an empty name, and </r> then
    // closes r as usual.
    QTest::newRow("invalid line before a closing tag")
        << "<r>\n<a>1</a>\nstray\n</r>\n<z>9</z>"
        << QStringList{"N-1 @root", "  E0 z = \"9\"", "  N0 r", "    E1 a = \"1\"", "    N1 ",
                       "      E2 @error = \"invalid line\""};
    // Each text line keeps its CR LF, the last one too, because the input ended before any closing
    // tag.
    QTest::newRow("end of input inside text")
        << "<r>\n<e>text\nmore"
        << QStringList{"N-1 @root", "  N0 r", "    N1 e", "      E2 @error = \"unexpected EOF !\"",
                       "      E2 value = \"text\\r\\nmore\\r\\n\""};
    QTest::newRow("end of input after an opening tag")
        << "<r>" << QStringList{"N-1 @root", "  N0 r", "    E1 @error = \"unexpected EOF !\""};
    // e's closing tag names x, so e and r both get @error="unclosed" and the reading stops there:
    // f is never stored.
    QTest::newRow("closing tag of another name, passed outwards")
        << "<r>\n<e>1</x>\n<f>2</f>\n</r>"
        << QStringList{"N-1 @root", "  N0 r @error=\"unclosed\"", "    E1 e @error=\"unclosed\" = \"1\""};
    // </r> closes e's parent, so e is marked unclosed, r ends there, and f is read at the top
    // level.
    QTest::newRow("closing tag of the parent")
        << "<r>\n<e>1</r>\n<f>2</f>"
        << QStringList{"N-1 @root", "  E0 f = \"2\"", "  N0 r", "    E1 e @error=\"unclosed\" = \"1\""};
    // A blank line after <r> is taken as r's text. r becomes an unclosed element whose value is CR
    // LF, and e ends up at the top level.
    QTest::newRow("blank line after an opening tag")
        << "<r>\n\n<e>1</e>\n</r>" << QStringList{"N-1 @root", "  E0 r @error=\"unclosed\" = \"\\r\\n\"", "  E0 e = \"1\""};
    QTest::newRow("text followed by an opening tag")
        << "<r>\n<e>text\n<f>1</f>\n</r>"
        << QStringList{"N-1 @root", "  N0 r", "    E1 e @error=\"unclosed\" = \"text\\r\\n\"", "    E1 f = \"1\""};
}

void tst_xml_reader::errorMarks()
{
    QFETCH(QString, document);
    QFETCH(QStringList, tree);
    const readResult r = readDocument(document);
    QCOMPARE(r.tree, tree);
    // Each row must end invalid, whatever form its mark takes.
    QVERIFY(!r.valid);
}

// Builds 300 nested nodes l0 to l299, each with attribute i, around a leaf, and then an element
// after them at the top level. The reader keeps the nodes down to level xmlMaxDepth - 1 and puts
// one "nesting too deep" mark in place of what lies deeper.
void tst_xml_reader::deepNestingIsCapped()
{
    const int depth = 300;
    QString doc;
    for (int i = 0; i < depth; ++i)
        doc += QStringLiteral("<l%1 i=\"%1\">\n").arg(i);
    doc += QStringLiteral("<leaf>1</leaf>\n");
    for (int i = depth - 1; i >= 0; --i)
        doc += QStringLiteral("</l%1>\n").arg(i);
    doc += QStringLiteral("<after>2</after>\n");

    QTextStream in(&doc, QIODevice::ReadOnly);
    xml_parse_node root(-1);
    root.name = QStringLiteral("@root");
    QString line;
    while (root.read(in, line)) {
    }
    QVERIFY(!root.isValid());

    const xml_node* n = root.nodeAt(0);
    int levels = 0;
    // Walks down while each node holds exactly one node. None of these nodes may carry a mark, and
    // each level must equal how far down the walk is, starting at 0 under the root.
    while (n && n->nodes.size() == 1) {
        QVERIFY(!n->attrValue(QStringLiteral("@error")));
        QCOMPARE(n->level, levels);
        n = n->nodeAt(0);
        ++levels;
    }
    QVERIFY(n);
    // With the root at -1, l0 is at level 0, so the walk stops on the node at level xmlMaxDepth -
    // 1. That node is named l followed by xmlMaxDepth - 1, its only entry is the mark at level
    // xmlMaxDepth, and it carries no @error attribute.
    QCOMPARE(levels, xmlMaxDepth - 1);
    QCOMPARE(n->name, QStringLiteral("l%1").arg(xmlMaxDepth - 1));
    QVERIFY(n->nodes.isEmpty());
    QCOMPARE(n->elements.size(), 1);
    QCOMPARE(n->elements[0].name, QStringLiteral("@error"));
    QCOMPARE(n->elements[0].value, QStringLiteral("nesting too deep"));
    QCOMPARE(n->elements[0].level, xmlMaxDepth);
    QVERIFY(!n->attrValue(QStringLiteral("@error")));

    // The reading goes on after the skipped content.
    QCOMPARE(root.elements.size(), 1);
    // after is the root's only element: the leaf and everything deeper were skipped, not stored.
    QCOMPARE(root.elements[0].name, QStringLiteral("after"));
    QCOMPARE(root.elements[0].value, QStringLiteral("2"));
}

// 200000 unclosed openings, once all on one line and once one per line followed by only ten
// closings, must be read without running out of stack.
void tst_xml_reader::hostileNestingDoesNotExhaustTheStack()
{
    const QString opening = QStringLiteral("<a>");
    QString oneLine = opening.repeated(200000);
    QString manyLines = QStringLiteral("<a>\n").repeated(200000) + QStringLiteral("</a>\n").repeated(10);
    for (QString* doc : {&oneLine, &manyLines}) {
        QTextStream in(doc, QIODevice::ReadOnly);
        xml_parse_node root(-1);
        root.name = QStringLiteral("@root");
        QString line;
        while (root.read(in, line)) {
        }
        QVERIFY(!root.isValid());
        // Either way the root ends invalid, with a single top-level node.
        QCOMPARE(root.nodes.size(), 1);
    }
}

// One root is shared by the first two checks, so the second also shows that nothing was added by
// the first.
void tst_xml_reader::readProtocol()
{
    // An exhausted stream with an empty buffer stores nothing.
    QString empty;
    QTextStream atEnd(&empty, QIODevice::ReadOnly);
    xml_parse_node root(-1);
    root.name = QStringLiteral("@root");
    QString line;
    QVERIFY(!root.read(atEnd, line));
    QVERIFY(root.elements.isEmpty() && root.nodes.isEmpty());

    // A stream in an error state: nothing is read, not even the buffer.
    QString text = QStringLiteral("<f>2</f>\n");
    QTextStream failing(&text, QIODevice::ReadOnly);
    // The status is set by hand while the stream still holds a readable line.
    failing.setStatus(QTextStream::ReadCorruptData);
    line = QStringLiteral("<e>1</e>");
    QVERIFY(!root.read(failing, line));
    // The buffer still holds <e>1</e> afterwards, and no entry is stored from it.
    QCOMPARE(line, QStringLiteral("<e>1</e>"));
    QVERIFY(root.elements.isEmpty());

    // One true per stored entry; the caller may hand over the first line,
    // trimmed, after looking at it.
    QString doc = QStringLiteral("  <lang>pl</lang>\n<ini device=\"Kv310+\">\n<desc>x</desc>\n</ini>\n");
    QTextStream in(&doc, QIODevice::ReadOnly);
    // The caller reads and trims the first line, the lang element, then hands it over as the
    // buffer for the rest of the document. Exactly two entries must be stored, lang and ini, and
    // the tree must equal the one from reading the whole document.
    const QString first = in.readLine().trimmed();
    const readResult r = readDocument(doc.mid(doc.indexOf(QLatin1Char('\n')) + 1), first);
    QCOMPARE(r.stored, 2);
    QCOMPARE(r.tree, (QStringList{"N-1 @root", "  E0 lang = \"pl\"", "  N0 ini device=\"Kv310+\"",
                                  "    E1 desc = \"x\""}));
    QCOMPARE(readDocument(doc).tree, r.tree);
}

// Rows of attribute text with the name|value pairs parseAttributes must give, in order. A blank
// before = stays in the name, and both duplicates are kept here, unlike in a tag the reader folds.
// Only double quotes delimit a value, so a='1' b="2" yields one attribute a holding 2.
void tst_xml_reader::parseAttributesSplitsAsDocumented_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("attrs");

    QTest::newRow("plain") << "a=\"1\" b=\"two words\"" << QStringList{"a|1", "b|two words"};
    QTest::newRow("blank before = stays in the name") << "a =\"1\"" << QStringList{"a |1"};
    QTest::newRow("surrounding blanks") << "   a=\"1\"\t " << QStringList{"a|1"};
    QTest::newRow("duplicates kept") << "a=\"1\" a=\"2\"" << QStringList{"a|1", "a|2"};
    QTest::newRow("single quotes do not delimit") << "a='1' b=\"2\"" << QStringList{"a|2"};
    QTest::newRow("one quote runs to the end") << "a=\"1 b=2" << QStringList{"a|1 b=2"};
    // Without quotes, a gets an empty value and nothing after it is kept.
    QTest::newRow("no quotes") << "a=1 b=2" << QStringList{"a|"};
    QTest::newRow("no equals sign") << "flag" << QStringList{"flag|"};
    QTest::newRow("empty value") << "a=\"\"" << QStringList{"a|"};
    QTest::newRow("no text") << "  " << QStringList{};
}

void tst_xml_reader::parseAttributesSplitsAsDocumented()
{
    QFETCH(QString, text);
    QFETCH(QStringList, attrs);
    xml_list<xml_attr> list;
    parseAttributes(text, list);
    QStringList got;
    for (const xml_attr& a : list)
        got << a.name + QLatin1Char('|') + a.value;
    QCOMPARE(got, attrs);
}

QTEST_GUILESS_MAIN(tst_xml_reader)
// Every stored entry counts, its attributes and the reader's error marks
// too; one past the limit ends the reading, and the reader says so.
void tst_xml_reader::entriesBeyondTheLimitEndTheReading_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<bool>("tooMany");

    // The limit is set to 6 below. An element counts as one entry, the attribute line as three
    // (the element and its two attributes), and the node line as two. So 6 elements meet the limit
    // and 7 pass it, two attribute lines make 6 and three make 9, and three nodes make 6 and four
    // make 8.
    const QString element = QStringLiteral("<a>1</a>\n");
    const QString attributes = QStringLiteral("<a x=\"1\" y=\"2\"/>\n");
    const QString node = QStringLiteral("<n>\n<a>1</a>\n</n>\n");
    QTest::newRow("elements at the limit") << element.repeated(6) << false;
    QTest::newRow("one element more") << element.repeated(7) << true;
    QTest::newRow("attributes at the limit") << attributes.repeated(2) << false;
    QTest::newRow("attributes beyond") << attributes.repeated(3) << true;
    QTest::newRow("nodes at the limit") << node.repeated(3) << false;
    QTest::newRow("nodes beyond") << node.repeated(4) << true;
    // n and a already make two entries; the marks the six stray lines leave push the count past 6.
    QTest::newRow("invalid lines") << QStringLiteral("<n>\n<a>1</a>\n") + QStringLiteral("stray\n").repeated(6)
                                          + QStringLiteral("<a>1</a>\n</n>\n")
                                   << true;
    // Seven nested nodes plus a make eight entries, past 6.
    QTest::newRow("deep nesting") << QStringLiteral("<d>\n").repeated(7) + QStringLiteral("<a>1</a>\n")
                                         + QStringLiteral("</d>\n").repeated(7)
                                  << true;
}

void tst_xml_reader::entriesBeyondTheLimitEndTheReading()
{
    QFETCH(QString, doc);
    QFETCH(bool, tooMany);
    // The scope guard puts the limit back to xmlMaxEntries when the test function ends, pass or
    // fail, so later tests read with the usual limit.
    setXmlEntryLimit(6);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });

    // Followed by many more entries: none of them is read past the limit.
    QString text = doc + QStringLiteral("<b>2</b>\n").repeated(tooMany ? 1000 : 0);
    QTextStream in(&text, QIODevice::ReadOnly);
    xml_parse_node root(-1);
    root.name = QStringLiteral("@root");
    QString line;
    while (root.read(in, line)) {
    }
    QCOMPARE(root.tooManyEntries(), tooMany);
    if (tooMany) {
        // Once over the limit, a further read returns false at once and leaves the rest of the
        // stream unread.
        QVERIFY(!root.read(in, line));
        QVERIFY(!in.atEnd());
        QVERIFY(!root.findElement(QStringLiteral("b")));
    } else {
        QVERIFY(root.isValid());
        QVERIFY(in.atEnd());
    }
}

// A tag of millions of attributes is refused as it is read: the reader
// makes no more than the limit's entries before it stops.
void tst_xml_reader::attributesBeyondTheLimitAreNeverMade()
{
    constexpr int limit = 1000;
    constexpr int beyond = 200000;
    setXmlEntryLimit(limit);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // Two attribute shapes: one name repeated, which a tag folds into a single attribute, and
    // distinct names b0, b1 and so on with longer values. Both must be refused with
    // tooManyEntries.
    for (const QString& attribute : {QStringLiteral(" b=\"\""), QStringLiteral(" b%1=\"a longer value\"")}) {
        QString text = QStringLiteral("<doc>\n<tag");
        for (int i = 0; i < limit + beyond; ++i)
            text += attribute.contains(QLatin1Char('%')) ? attribute.arg(i) : attribute;
        text += QStringLiteral(">x</tag>\n</doc>\n");
        bool tooMany = false;
        // Counts what allocationCount::during reports for the read alone. With 201000 attributes,
        // a count under 10 * limit, which is 10000, shows the reader stopped near the limit
        // instead of building every attribute first.
        const long long made = allocationCount::during([&] { tooMany = xmldump::readRoot(text).tooManyEntries(); });
        QVERIFY(tooMany);
        QVERIFY2(made < 10 * limit, qPrintable(QString::number(made)));
    }
}

// Attributes of one name end up as one, in the place of the first, holding
// the last value, however many the tag has.
void tst_xml_reader::manyAttributesOfOneName()
{
    QString tag = QStringLiteral("<t");
    QStringList expected;
    // Forty attributes cycle through seven names, n0 to n6, and attribute i has value i. n_k is
    // last given at the largest k + 7m not above 39, so n0 ends with 35, n4 with 39 and n5 with
    // 33. The expected list keeps the names in order of first appearance.
    for (int i = 0; i < 40; ++i) {
        tag += QStringLiteral(" n%1=\"%2\"").arg(i % 7).arg(i);
        if (i < 7)
            expected << QStringLiteral("n%1|%2").arg(i).arg(i + (39 - i) / 7 * 7);
    }
    tag += QStringLiteral(">v</t>\n");
    const xml_parse_node root = xmldump::readRoot(tag);
    QCOMPARE(root.elements.size(), 1);
    QStringList got;
    for (const xml_attr& a : root.elements.first().attrs)
        got << a.name + QLatin1Char('|') + a.value;
    QCOMPARE(got, expected);
}

// A zero character from a file made elsewhere reads as a blank, on every
// line, the first line a caller hands over included.
void tst_xml_reader::zeroCharactersAreBlanks()
{
    // One zero sits inside an attribute value on the first line, which the caller reads and hands
    // over; the other sits in an element's text on a later line that the reader takes from the
    // stream.
    const QChar zero(0);
    QString text = QStringLiteral("<n a=\"1") + zero + QStringLiteral("2\">\n<e>x") + zero + QStringLiteral("y</e>\n</n>\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    QString line = in.readLine();
    QVERIFY(line.contains(zero));
    xml_parse_node root(-1);
    root.name = QStringLiteral("@root");
    while (root.read(in, line)) {
    }
    QVERIFY(root.isValid());
    const xml_node* n = root.findNode(QStringLiteral("n"));
    QVERIFY(n);
    // Each zero comes back as one blank, and the root stays valid.
    QCOMPARE(*n->attrValue(QStringLiteral("a")), QStringLiteral("1 2"));
    QCOMPARE(*n->elementValue(QStringLiteral("e")), QStringLiteral("x y"));
}

#include "tst_xml_reader.moc"
