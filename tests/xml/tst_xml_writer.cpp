/*
 * Tests how trees are written as text and how that text relates to the reader. It covers the
 * stream operators for nodes and elements, a read-write-read round trip, the depth and entry
 * counts of writtenDepth and writtenEntries, and where linesWithinEntries may cut a text. It also
 * covers escapeText and escapeAttribute with their unescaping, the blanking and counting of zero
 * characters, and reportXmlErrors, which writes xml_report.log in the current directory and shows
 * a warning that dialogRecorder captures. Report tests move into a temporary directory and cleanup
 * moves back after every test function; tests that change the entry limit restore xmlMaxEntries
 * with a scope guard.
 */
#include "support/dialog_recorder.h"
#include "support/write_failures.h"
#include "xml/xml_report.h"
#include "xml/xml_writer.h"
#include "xml_dump.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>
#include <QWidget>

#include <optional>

class tst_xml_writer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesExactText_data();
    void writesExactText();
    void readWriteReadRoundTrip_data();
    void readWriteReadRoundTrip();
    void depthIsTheOneTheReaderTakes_data();
    void depthIsTheOneTheReaderTakes();
    void cutWithinTheEntriesTheReaderTakes();
    void escaping_data();
    void escaping();
    void zerosAreWrittenAsBlanksAndCounted_data();
    void zerosAreWrittenAsBlanksAndCounted();
    void zerosKeptForATree();
    void zeroLinesOfATree_data();
    void zeroLinesOfATree();
    void attributeEscaping();
    void unescapeKeepsOtherAmpersands_data();
    void unescapeKeepsOtherAmpersands();
    void reportWrittenOnlyForInvalidTrees();
    void reportThatCannotBeWrittenSaysWhy_data();
    void reportThatCannotBeWrittenSaysWhy();
    void cleanup();

private:
    // The directory that is current when the test object is made. cleanup restores it because the
    // report tests switch into temporary directories that are removed when those tests end.
    QString startDir = QDir::currentPath();
};

using xmldump::readRoot;

namespace {

// Writes a node through its stream operator into a string. flush is called so that all written
// text is in out before it is returned.
QString written(const xml_node& node)
{
    QString out;
    QTextStream s(&out);
    s << node;
    s.flush();
    return out;
}

// Writes a single element the same way, through the element's own stream operator.
QString written(const xml_element& element)
{
    QString out;
    QTextStream s(&out);
    s << element;
    s.flush();
    return out;
}

// Returns <missing> when the file cannot be opened, so a failed comparison shows that instead of
// an empty text.
QString readFile(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// Runs after each test function, a failed one included, so a failing report test never leaves
// later tests in a removed directory.
void tst_xml_writer::cleanup()
{
    QDir::setCurrent(startDir);
}

// Each row picks, by number, one of the trees built in writesExactText, along with the exact text
// it must write. The texts show one blank of indent per level, and self-closing tags for an
// element with an empty value or a node with only attributes.
void tst_xml_writer::writesExactText_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("text");

    QTest::newRow("node with an attribute and two elements") << 0 << "<dev nr=\"1\">\n <a>1</a>\n <b>2</b>\n</dev>\n";
    QTest::newRow("element with an empty value") << 1 << "  <e k=\"v\"/>\n";
    QTest::newRow("node with attributes only") << 2 << " <n a=\"1\" b=\"2\"/>\n";
    QTest::newRow("empty attribute leaves its blank") << 3 << "<e >1</e>\n<f  x=\"y\"/>\n";
    QTest::newRow("empty root writes nothing") << 4 << "";
    QTest::newRow("root with comment, element and node")
        << 5 << " <!-- c -->\n<top>1</top>\n<n>\n <x>2</x>\n</n>\n";
    QTest::newRow("comment, elements before nodes, names trimmed")
        << 6 << " <outer>\n  <!-- note -->\n  <e>v</e>\n  <inner/>\n </outer>\n";
    QTest::newRow("multi-line value and negative level") << 7 << "<e>a\r\nb</e>\n";
    QTest::newRow("entries at their own levels") << 8 << "<n>\n   <e>1</e>\n     <c/>\n</n>\n";
}

void tst_xml_writer::writesExactText()
{
    QFETCH(int, tree);
    QFETCH(QString, text);

    // n starts at level 0; each case sets its own level, name and content before writing.
    xml_node n(0);
    QString out;
    switch (tree) {
    case 0:
        n.name = QStringLiteral("dev");
        n.setAttr(QStringLiteral("nr"), QStringLiteral("1"));
        n.setElement(QStringLiteral("a"), QStringLiteral("1"));
        n.setElement(QStringLiteral("b"), QStringLiteral("2"));
        out = written(n);
        break;
    case 1: {
        xml_element e(QStringLiteral("e"), QString(), 2);
        e.setAttr(QStringLiteral("k"), QStringLiteral("v"));
        out = written(e);
        break;
    }
    case 2:
        n.level = 1;
        n.name = QStringLiteral("n");
        n.setAttr(QStringLiteral("a"), QStringLiteral("1"));
        n.setAttr(QStringLiteral("b"), QStringLiteral("2"));
        out = written(n);
        break;
    // An attribute with an empty name and value writes only its separating blank. That gives <e >
    // here, and a second blank before x in <f  x="y"/>.
    case 3: {
        xml_element e(QStringLiteral("e"), QStringLiteral("1"), 0);
        e.setAttr(QString(), QString());
        xml_element f(QStringLiteral("f"), QString(), 0);
        f.setAttr(QString(), QString());
        f.setAttr(QStringLiteral("x"), QStringLiteral("y"));
        out = written(e) + written(f);
        break;
    }
    // The root at level -1 writes no tag of its own, so its attribute is dropped and a root with
    // no entries gives empty text.
    case 4:
        n.level = -1;
        n.name = QStringLiteral("@root");
        n.setAttr(QStringLiteral("ignored"), QStringLiteral("1"));
        out = written(n);
        break;
    // The node is added before the element, yet top is written first; the root's comment comes
    // ahead of both.
    case 5: {
        n.level = -1;
        n.name = QStringLiteral("@root");
        n.comment = QStringLiteral("c");
        n.addNode(QStringLiteral("n"))->setElement(QStringLiteral("x"), QStringLiteral("2"));
        n.setElement(QStringLiteral("top"), QStringLiteral("1"));
        out = written(n);
        break;
    }
    case 6:
        n.level = 1;
        // Names are written trimmed, so " outer " is written as outer and "inner " as inner.
        n.name = QStringLiteral(" outer ");
        n.comment = QStringLiteral("note");
        n.addNode(QStringLiteral("inner "));
        n.setElement(QStringLiteral("e"), QStringLiteral("v"));
        out = written(n);
        break;
    case 7:
        // A level below 0 gives no indent, and the CR LF in the value is written unchanged.
        out = written(xml_element(QStringLiteral("e"), QStringLiteral("a\r\nb"), -3));
        break;
    // Each entry is indented by its own level field, not its parent's, so e at level 3 gets three
    // blanks and c at level 5 gets five.
    case 8:
        n.name = QStringLiteral("n");
        n.elements.append(xml_element(QStringLiteral("e"), QStringLiteral("1"), 3));
        n.addNode(QStringLiteral("c"))->level = 5;
        out = written(n);
        break;
    default:
        QFAIL("unknown tree");
    }
    QCOMPARE(out, text);
}

// Rows of documents that are read, written and read again. The first mixes comments, a text
// escaped with escapeText, a multi-line value and an empty element. The others carry error marks,
// text running to the end of the input, and a whole tree on one line.
void tst_xml_writer::readWriteReadRoundTrip_data()
{
    QTest::addColumn<QString>("document");

    const QString described = escapeText(QStringLiteral("Front <wash> & \"spot\" &lt;old&gt; &&"));
    QTest::newRow("project-like with comments and escaped texts")
        << QStringLiteral(
               "<?xml version=\"1.0\"?>\n"
               "<!-- project -->\n"
               "<project>\n"
               "<!-- descriptions of the show -->\n"
               "<contents>Light visualisation project description</contents>\n"
               "<descriptions>\n"
               "<scenes>\n"
               "<scene nr=\"1\">%1</scene>\n"
               "<scene nr=\"2\">Back</scene>\n"
               "</scenes>\n"
               "<settings>\n"
               "<!-- empty on purpose -->\n"
               "</settings>\n"
               "</descriptions>\n"
               "<devices>\n"
               "<device nr=\"1\">\n"
               "<comment>first line\nsecond > line</comment>\n"
               "<label/>\n"
               "<geometry>\n<x>10</x>\n<y>20</y>\n</geometry>\n"
               "</device>\n"
               "</devices>\n"
               "</project>\n")
               .arg(described);
    QTest::newRow("tree with error marks") << QStringLiteral("<r>\n<a>1</a>\nstray\n<b>2</b>\n<e>1</x>\n</r>\n");
    QTest::newRow("text up to the end of the input") << QStringLiteral("<t>\ntext\nmore");
    QTest::newRow("single line") << QStringLiteral("<a k=\"1\"><b>x</b><c><d>y</d></c></a>");
}

void tst_xml_writer::readWriteReadRoundTrip()
{
    QFETCH(QString, document);
    // The written tree must read back to the same dump and validity. Writing it again must give
    // the same text, so a single write already reaches a text that no further write changes.
    const xml_parse_node first = readRoot(document);
    const QString text = written(first);
    const xml_parse_node second = readRoot(text);
    QCOMPARE(xmldump::dump(second), xmldump::dump(first));
    QCOMPARE(second.isValid(), first.isValid());
    QCOMPARE(written(second), text);

    // The entries of the written text are those the reader counts against
    // its limit: at the limit it is read, one over it it is not.
    const qint64 entries = writtenEntries(text);
    // The guard is made before the limit changes, so a failed check below still restores
    // xmlMaxEntries.
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    setXmlEntryLimit(int(entries));
    QVERIFY(!readRoot(text).tooManyEntries());
    setXmlEntryLimit(int(entries) - 1);
    QVERIFY(readRoot(text).tooManyEntries());

    if (QTest::currentDataTag() == QByteArray("project-like with comments and escaped texts")) {
        QVERIFY(first.isValid());
        xml_parse_node root = second;
        QCOMPARE(root.comment, QStringLiteral("project"));
        xml_node* project = root.findNode(QStringLiteral("project"));
        QVERIFY(project);
        QCOMPARE(project->comment, QStringLiteral("descriptions of the show"));
        xml_node* descriptions = project->findNode(QStringLiteral("descriptions"));
        QCOMPARE(descriptions->findNode(QStringLiteral("settings"))->comment, QStringLiteral("empty on purpose"));
        const xml_element* scene = descriptions->findNode(QStringLiteral("scenes"))
                                       ->findElementByAttr(QStringLiteral("scene"), QStringLiteral("nr"),
                                                           QStringLiteral("1"));
        QVERIFY(scene);
        // The scene value is kept escaped in the tree, so unescapeText gives back exactly the text
        // first passed to escapeText, including the typed &lt;old&gt;.
        QCOMPARE(unescapeText(scene->value), QStringLiteral("Front <wash> & \"spot\" &lt;old&gt; &&"));
        const xml_node* device = project->findNode(QStringLiteral("devices"))->nodeAt(0);
        // The line break inside comment comes back as CR LF after the round trip.
        QCOMPARE(*device->elementValue(QStringLiteral("comment")), QStringLiteral("first line\r\nsecond > line"));
    }
}

void tst_xml_writer::depthIsTheOneTheReaderTakes_data()
{
    // Rows of how many nodes wrap the deepest entry, whether that entry is a node holding a
    // comment, and the depth writtenDepth must give.
    QTest::addColumn<int>("wrapping");  // nodes around the deepest entry
    QTest::addColumn<bool>("node");     // the deepest entry a node holding a comment, or a value on its line
    QTest::addColumn<int>("depth");
    // Depth counts levels from one. e sits at level wrapping, so a value on its line gives
    // wrapping + 1, while a comment inside a node e lies one level deeper and gives wrapping + 2.
    // For example, xmlMaxDepth - 2 wrapping nodes around a commented e give xmlMaxDepth.
    QTest::newRow("a value at the last level") << xmlMaxDepth - 1 << false << xmlMaxDepth;
    QTest::newRow("a node at the level before, its comment at the last") << xmlMaxDepth - 2 << true << xmlMaxDepth;
    QTest::newRow("a node at the last level, its comment beyond") << xmlMaxDepth - 1 << true << xmlMaxDepth + 1;
    QTest::newRow("a value beyond the last level") << xmlMaxDepth << false << xmlMaxDepth + 1;
}

// writtenDepth counts the levels as the reader does: a text of xmlMaxDepth
// levels is read without a mark, one of a level more is not.
void tst_xml_writer::depthIsTheOneTheReaderTakes()
{
    QFETCH(int, wrapping);
    QFETCH(bool, node);
    QFETCH(int, depth);
    QString text;
    for (int d = 0; d < wrapping; ++d)
        text += QStringLiteral("<n%1 k=\"v\">\n").arg(d);
    // The deepest entry is either a node e holding only a comment, over three lines, or an element
    // with its value on one line.
    text += node ? QStringLiteral("<e>\n<!-- inside -->\n</e>\n") : QStringLiteral("<e>value</e>\n");
    for (int d = wrapping - 1; d >= 0; --d)
        text += QStringLiteral("</n%1>\n").arg(d);
    QCOMPARE(writtenDepth(text), depth);
    // The reader leaves a mark, and so the tree turns invalid, exactly when the counted depth
    // passes xmlMaxDepth.
    QCOMPARE(readRoot(text).isValid(), depth <= xmlMaxDepth);
}

// A text cut where linesWithinEntries says, or anywhere before, is read
// within the limit it was given: the entries before the cut and the marks a
// cut leaves at the levels it leaves open.
void tst_xml_writer::cutWithinTheEntriesTheReaderTakes()
{
    // The text opens with an empty line, and the second scene carries two attributes, so entries
    // and lines do not match one to one.
    const QString text = QStringLiteral(
        "\n<project>\n<contents>x</contents>\n<descriptions>\n<scenes>\n<scene nr=\"1\">one</scene>\n"
        "<scene nr=\"2\" mode=\"on\">two</scene>\n</scenes>\n</descriptions>\n<devices>\n<device nr=\"1\">\n"
        "<geometry>\n<x>10</x>\n<y>20</y>\n</geometry>\n<label/>\n</device>\n</devices>\n</project>\n");
    const qint64 entries = writtenEntries(text);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // With a limit of the entries plus writtenDepth plus one, the cut falls at the very end of the
    // text.
    QCOMPARE(linesWithinEntries(text, entries + writtenDepth(text) + 1), text.size());
    qsizetype previous = 0;
    // For every limit from 1 to the text's entries, the cut must be 0 or end on a line break, and
    // it must never move back as the limit grows. Each prefix up to the cut, ending at any
    // character, must read without going over that limit.
    for (qint64 limit = 1; limit <= entries; ++limit) {
        const qsizetype cut = linesWithinEntries(text, limit);
        QVERIFY(cut == 0 || text.at(cut - 1) == QLatin1Char('\n'));
        QVERIFY(cut >= previous);
        previous = cut;
        setXmlEntryLimit(int(limit));
        for (qsizetype at = 0; at <= cut; ++at)
            QVERIFY2(!readRoot(text.left(at)).tooManyEntries(), qPrintable(QStringLiteral("%1 at %2").arg(limit).arg(at)));
    }
    // The cut at a limit equal to the text's entries lies strictly inside the text: some of it
    // fits, but not all of it.
    QVERIFY(previous > 0);
    QVERIFY(previous < text.size());
}

void tst_xml_writer::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    // escapeText doubles each &, writes < and > as &lt; and &gt;, turns CR and LF into &#13; and
    // &#10;, and leaves double quotes alone. For example, x&gt;&&y gives x&&gt;&&&&y, so
    // unescapeText can tell a typed &gt; from an escaped >.
    QTest::newRow("all three") << "a & b < c > d" << "a && b &lt; c &gt; d";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("plain text") << "Scene 1" << "Scene 1";
    QTest::newRow("ampersands in a row") << "&&" << "&&&&";
    QTest::newRow("text holding &lt;") << "&lt;" << "&&lt;";
    QTest::newRow("text holding &gt; and &&") << "x&gt;&&y" << "x&&gt;&&&&y";
    QTest::newRow("brackets in a row") << "<<>>" << "&lt;&lt;&gt;&gt;";
    QTest::newRow("an entity") << "&amp;" << "&&amp;";
    QTest::newRow("non-Latin text") << "Żółć <ß>" << "Żółć &lt;ß&gt;";
    QTest::newRow("line breaks") << "\na\r\nb\rc\n" << "&#10;a&#13;&#10;b&#13;c&#10;";
    QTest::newRow("references typed") << "&#10;&#13;&quot;" << "&&#10;&&#13;&&quot;";
    QTest::newRow("quotes stay in a value") << "say \"hi\"" << "say \"hi\"";
}

void tst_xml_writer::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    // The escaped form must also decode back to the exact text it came from.
    QCOMPARE(escapeText(text), escaped);
    QCOMPARE(unescapeText(escaped), text);
}

void tst_xml_writer::zerosAreWrittenAsBlanksAndCounted_data()
{
    // Rows choose escapeAttribute or escapeText; for an attribute the double quote also becomes
    // &quot;.
    QTest::addColumn<bool>("attribute");
    QTest::addColumn<QString>("text");  // "@" a zero character
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<int>("zeros");
    QTest::newRow("no zero") << false << "a <b>" << "a &lt;b&gt;" << 0;
    QTest::newRow("one zero") << false << "a@<b>" << "a &lt;b&gt;" << 1;
    QTest::newRow("zeros only") << false << "@@x@" << "  x " << 3;
    QTest::newRow("a zero and line breaks") << false << "a\r\n@" << "a&#13;&#10; " << 1;
    QTest::newRow("attribute, no zero") << true << "say \"hi\"" << "say &quot;hi&quot;" << 0;
    QTest::newRow("attribute, two zeros") << true << "@\"@" << " &quot; " << 2;
}

// A zero character is never written: the controller's project area would
// end there. It becomes a blank, in values and attributes alike, and the
// text is counted once with all its zeros.
void tst_xml_writer::zerosAreWrittenAsBlanksAndCounted()
{
    QFETCH(bool, attribute);
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QFETCH(int, zeros);
    text.replace(QLatin1Char('@'), QChar(u'\0'));
    // The counters start at 5 texts and 7 characters, so the test sees that they are added to, not
    // reset. @@x@ has three zeros and gives 6 texts and 10 characters, while a text with no zeros
    // leaves 5 and 7.
    blankedZeros blanked{5, 7};
    QCOMPARE(attribute ? escapeAttribute(text, &blanked) : escapeText(text, &blanked), escaped);
    QCOMPARE(blanked.texts, qsizetype(zeros > 0 ? 6 : 5));
    QCOMPARE(blanked.characters, qsizetype(7 + zeros));
    // Called without a counter, each function gives the same escaped text.
    QCOMPARE(attribute ? escapeAttribute(text) : escapeText(text), escaped);

    QString raw = text;
    // blankZeros works in place and returns how many zeros it blanked.
    QCOMPARE(blankZeros(raw), qsizetype(zeros));
    QVERIFY(!raw.contains(QChar(u'\0')));
}

// A text a tree keeps until it is written keeps its zeros, and reads back
// as it was given.
void tst_xml_writer::zerosKeptForATree()
{
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("<b>\n&") + QChar(0);
    const QString kept = escapeTextKeepingZeros(text);
    // <, > and the line break are escaped and & is doubled, while both zeros stay exactly where
    // they were.
    QCOMPARE(kept, QStringLiteral("a") + QChar(0) + QStringLiteral("&lt;b&gt;&#10;&&") + QChar(0));
    QCOMPARE(unescapeText(kept), text);
}

void tst_xml_writer::zeroLinesOfATree_data()
{
    QTest::addColumn<QString>("text");  // "@" a zero character
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("zeros");
    // tree holds zeros on two lines: two in label and one in comment.
    const QString tree =
        QStringLiteral("<device nr=\"1\">\n <label>a@b@</label>\n <dmx>1</dmx>\n <comment>@</comment>\n</device>\n");
    QTest::newRow("none") << "<device>\n <dmx>1</dmx>\n</device>\n" << 0 << 0 << 0;
    QTest::newRow("two lines, three zeros") << tree << 0 << 2 << 3;
    // From the dmx line on, only comment's zero lies past the offset, so one text and one zero are
    // counted.
    QTest::newRow("from the second line on") << tree << int(tree.indexOf(QLatin1String(" <dmx>"))) << 1 << 1;
    // The last line has no line break and is still counted, giving two lines and three zeros.
    QTest::newRow("a last line without its end") << "<a>@</a>\n<b>@@" << 0 << 2 << 3;
}

// The zeros of a tree's free texts are written as blanks where the tree is
// written, and counted a text a line.
void tst_xml_writer::zeroLinesOfATree()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, texts);
    QFETCH(int, zeros);
    text.replace(QLatin1Char('@'), QChar(u'\0'));
    QString expected = text;
    // The expected text blanks zeros only from the offset on; any zero before it stays.
    expected.replace(from, expected.size() - from, expected.mid(from).replace(QChar(u'\0'), QLatin1Char(' ')));
    // A default blankedZeros starts both counts at zero, as the exact comparisons below need.
    blankedZeros blanked;
    blankZeroLines(text, from, blanked);
    QCOMPARE(text, expected);
    QCOMPARE(blanked.texts, qsizetype(texts));
    QCOMPARE(blanked.characters, qsizetype(zeros));
}

void tst_xml_writer::attributeEscaping()
{
    const QString text = QStringLiteral("a\"b&c<d>\r\n");
    // The quote, &, <, >, CR and LF are each escaped, giving a&quot;b&&c&lt;d&gt;&#13;&#10;.
    QCOMPARE(escapeAttribute(text), QStringLiteral("a&quot;b&&c&lt;d&gt;&#13;&#10;"));
    QCOMPARE(unescapeAttribute(escapeAttribute(text)), text);
    // The doubled & is decoded first, which leaves &quot; as plain text rather than a quote.
    QCOMPARE(unescapeAttribute(QStringLiteral("&&quot;")), QStringLiteral("&quot;"));
    // Read as an attribute of a tag, the name comes back whole.
    xml_parse_node root = readRoot(QStringLiteral("<group name=\"") + escapeAttribute(text)
                                         + QStringLiteral("\" other=\"1\">\n<dev nr=\"1\"></dev>\n</group>\n"));
    // Because the quote is escaped, the name value does not end early, and both name and other are
    // read back whole.
    const xml_node* group = root.findNode(QStringLiteral("group"));
    QVERIFY(group);
    QCOMPARE(unescapeAttribute(*group->attrValue(QStringLiteral("name"))), text);
    QCOMPARE(*group->attrValue(QStringLiteral("other")), QStringLiteral("1"));
}

void tst_xml_writer::unescapeKeepsOtherAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    // Rows of text that unescapeText must leave wholly or partly as it is: only the doubled &,
    // &lt;, &gt;, &#10; and &#13; are decoded. For example, &&&lt; gives & from the first pair and
    // < from &lt;.
    QTest::newRow("lone") << "a & b" << "a & b";
    QTest::newRow("at the end") << "a&" << "a&";
    QTest::newRow("cut entity") << "&lt" << "&lt";
    QTest::newRow("other entity") << "&amp;" << "&amp;";
    QTest::newRow("upper case") << "&LT;&GT;" << "&LT;&GT;";
    QTest::newRow("three ampersands") << "&&&lt;" << "&<";
    QTest::newRow("other references") << "&#9;&#010;&#10" << "&#9;&#010;&#10";
    QTest::newRow("a quote outside an attribute") << "&quot;x&quot;" << "&quot;x&quot;";
}

void tst_xml_writer::unescapeKeepsOtherAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(unescapeText(text), decoded);
}

void tst_xml_writer::reportWrittenOnlyForInvalidTrees()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The report goes to xml_report.log in the current directory, so the test moves into a fresh
    // one; cleanup moves back.
    QVERIFY(QDir::setCurrent(dir.path()));
    {
        // An earlier, longer report lets the test see that a valid tree leaves it alone, and that
        // a new report replaces it whole with no old tail left.
        QFile earlier(QStringLiteral("xml_report.log"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier report that is longer than the new one\n"
                      "an earlier report that is longer than the new one\n"
                      "an earlier report that is longer than the new one\n");
    }
    dialogRecorder rec;

    const xml_parse_node valid = readRoot(QStringLiteral("<r>\n<e>1</e>\n</r>\n"));
    // A valid tree returns true, shows no warning and writes no report.
    QVERIFY(reportXmlErrors(valid, QStringLiteral("good.kvp")));
    QVERIFY(rec.entries.isEmpty());
    QVERIFY(readFile(QStringLiteral("xml_report.log")).startsWith(QLatin1String("an earlier report")));

    const xml_parse_node invalid = readRoot(QStringLiteral("<?xml version=\"1.0\"?>\n<r>\n<a>1</a>\nstray\n<b>2</b>\n</r>\n"));
    const QStringList before = xmldump::dump(invalid);
    QWidget parent;
    // An invalid tree returns false, and reporting leaves the tree exactly as it was.
    QVERIFY(!reportXmlErrors(invalid, QStringLiteral("/shows/bad.kvp"), &parent));
    QCOMPARE(xmldump::dump(invalid), before);

    // The report is the tree written as text, without the declaration line, and nothing else, so
    // the earlier report's text was cut away.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("xml_report.log"))),
             QStringLiteral("<r>\n <a>1</a>\n <b>\n  <@error>invalid line</@error>\n  <value>2</value>\n </b>\n</r>\n"));
    // Exactly one warning is shown, with the given parent, a single Ok button, and a text naming
    // the file and the report.
    QCOMPARE(rec.entries.size(), 1);
    const dialogRecorder::entry& e = rec.entries.first();
    QCOMPARE(e.kind, QStringLiteral("message"));
    QCOMPARE(e.icon, QMessageBox::Warning);
    QCOMPARE(e.parent, &parent);
    QCOMPARE(e.title, QStringLiteral("Errors occured!"));
    QCOMPARE(e.text, QStringLiteral("Errors parsing file\n\"/shows/bad.kvp\" occured!\nRefer to \"xml_report.log\"."));
    QCOMPARE(e.buttons, QStringList{QStringLiteral("Ok")});
}

void tst_xml_writer::reportThatCannotBeWrittenSaysWhy_data()
{
    // Rows of how the report cannot be written, each with the reason the warning must give.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in its place") << "folder" << "Not a regular file";
    QTest::newRow("a full disk, an earlier report") << "full" << "File too large";
    QTest::newRow("a full disk, no earlier report") << "full, new" << "File too large";
}

// The warning says that the report could not be written, and why, instead
// of pointing at it; an earlier report stays as it was.
void tst_xml_writer::reportThatCannotBeWrittenSaysWhy()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString report = dir.filePath(QStringLiteral("xml_report.log"));
    const QByteArray earlier = "an earlier report\n";
    // folder puts a directory where the report would go. full writes an earlier report and then
    // limits the file size. full, new limits the size with no earlier report.
    if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("xml_report.log")));
    } else if (failure == QLatin1String("full")) {
        QFile f(report);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(earlier), earlier.size());
    }
    dialogRecorder rec;

    const xml_parse_node invalid = readRoot(QStringLiteral("<r>\n<e>1</x>\n"));
    {
        // The limit lasts only inside this block, so it is gone before the files are read back
        // below; set tells whether it took hold.
        std::optional<fileSizeLimit> full;
        if (failure.startsWith(QLatin1String("full"))) {
            full.emplace(4);
            QVERIFY(full->set);
        }
        QVERIFY(!reportXmlErrors(invalid, QStringLiteral("lib.fxl")));
    }
    // Instead of pointing at a report, the warning gives the report's full path and the reason it
    // could not be written.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Errors parsing file\n\"lib.fxl\" occured!\nTheir report could "
                                                     "not be written to\n%1\n%2")
                                          .arg(report, reason)});
    QCOMPARE(rec.titles(), QStringList{QStringLiteral("Errors occured!")});
    // What stood there before must stay: the directory, the unchanged earlier report, or no file
    // at all.
    if (failure == QLatin1String("folder"))
        QVERIFY(QFileInfo(report).isDir());
    else if (failure == QLatin1String("full"))
        QCOMPARE(readFile(report), QString::fromLatin1(earlier));
    else
        QVERIFY(!QFile::exists(report));
    // Nothing else is left in the directory: only xml_report.log where one was there before, and
    // no entry at all for full, new.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             failure == QLatin1String("full, new") ? QStringList{} : QStringList{QStringLiteral("xml_report.log")});
}

QTEST_MAIN(tst_xml_writer)
#include "tst_xml_writer.moc"
