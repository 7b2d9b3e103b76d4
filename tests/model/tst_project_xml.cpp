/*
 * Tests how a controller's project description is written as XML text and read back.
 * readProjectXml, fed through a QTextStream, fills the controller's description arrays and file
 * name and date, and also the published v_project and the main window. The helpers in the
 * anonymous namespace build project texts, read them, and list the descriptions that are set, so a
 * round trip compares the model before and after. The stored tests place the same text in the
 * configuration image's project area and load it again with loadStoredProjectDescription. The area
 * holds the text in one of three forms: plain with a closing zero byte, framed and compressed, or
 * cut after "<partial>". A refused text must leave a kept show unchanged and report either through
 * a dialog or through the returned reason.
 */
#include "model/config_image.h"
#include "support/project_fixture.h"
#include "support/allocation_count.h"
#include "support/dialog_recorder.h"
#include "model/project_text.h"
#include "xml/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>
#include <cstring>

// The project description: its XML text, reading it back into the
// descriptions, the visual project and the main window, the groups section,
// and the forms it is stored in within the image's project area.
class tst_project_xml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenText();
    void fieldFromTheMainWindow();
    void descriptionsRoundTrip();
    void readDescriptionEntries_data();
    void readDescriptionEntries();
    void freeTextsRoundTrip_data();
    void freeTextsRoundTrip();
    void zeroCharactersBecomeBlanks_data();
    void zeroCharactersBecomeBlanks();
    void writtenEntriesAreThoseTheReaderCounts();
    void olderUnescapedTextsStillRead();
    void quickReadingEqualsTheReader_data();
    void quickReadingEqualsTheReader();
    void readVisualProject();
    void readVisualProjectWithoutItsNodes();
    void fieldWithoutAMainWindow();
    void groupsRoundTrip();
    void readGroups_data();
    void readGroups();
    void parseErrorIsReportedAndChangesNothing();
    void tooManyEntriesAreRefusedAndChangeNothing_data();
    void tooManyEntriesAreRefusedAndChangeNothing();
    void nothingToRead_data();
    void nothingToRead();
    void projectOnOneLine_data();
    void projectOnOneLine();
    void textAfterTheProjectIsNotRead();
    void scratchCopyLeavesTheVisualProjectAlone();

    // These slots work on the raw bytes of the project area, reached through areaOf, between
    // storeProjectDescription and loadStoredProjectDescription.
    void storedPlain();
    void storedFillingTheArea();
    void storedCompressed();
    void storedSizesCountBytes();
    void storedPartial();
    void storedAreas_data();
    void storedAreas();
};

namespace {

// The size of the project area in bytes. No stored form may be longer, and setArea never writes
// past it.
constexpr qsizetype AREA = img::PROJECT_AREA_SIZE;

// The file the texts of these tests are read from; another than the last
// file opened (the kept show's), which no message about them names.
const QString readFile = QStringLiteral("/shows/new.31xcfg");

// The text is taken by value so the read-only stream has a QString of its own to point at. Every
// read names readFile as its source, so any message these tests expect names "/shows/new.31xcfg".
void readText(kv310_controller_class& c, QString text, qint64 offset = 0)
{
    QTextStream in(&text, QIODevice::ReadOnly);
    c.readProjectXml(in, offset, readFile);
}

// The body must end its own lines with line feeds. The result begins with an empty line, as the
// writer's output does (see the expected text in writtenText).
QString projectText(const QString& body)
{
    return QStringLiteral("\n<project>\n") + body + QStringLiteral("</project>\n");
}

// This is the shape readDescriptionEntries hands to the reader: sections inside one descriptions
// node inside one project.
QString descriptionsText(const QString& sections)
{
    return projectText(QStringLiteral("<descriptions>\n") + sections + QStringLiteral("</descriptions>\n"));
}

// A show of three fixtures and a described scene, read from
// "/shows/show.31xcfg": what a text refused must leave as it is.
const xml_node* readKeptShow(kv310_controller_class& c, const v_project& project)
{
    // The scene text and lastPath are set after the read, so only a later read that is accepted
    // can change them. The returned tree pointer lets keptShowStays tell whether a refused read
    // replaced the project tree.
    readText(c, projectText(visualProjectXml(3)));
    c.sceneDescriptions[0] = QStringLiteral("keep");
    c.lastPath = QStringLiteral("/shows/show.31xcfg");
    return project.projectTree;
}

bool keptShowStays(const kv310_controller_class& c, const v_project& project, const xml_node* tree)
{
    // All three marks must hold: the very same tree object, three fixtures, and the scene text
    // unchanged.
    return project.projectTree == tree && project.fixtures.size() == 3
           && c.sceneDescriptions[0] == QLatin1String("keep");
}

QString written(const kv310_controller_class& c)
{
    // writeProjectXml appends to its target, as writtenText checks, so this string must start
    // empty for the result to be the text alone.
    QString text;
    c.writeProjectXml(text);
    return text;
}

// Every description that is not empty, as "kind index=text" (event ids in hex).
QStringList descriptionsOf(const kv310_controller_class& c)
{
    QStringList out;
    // The index is zero-based, while the XML's nr is one-based. With hex set, index 0x1285 prints
    // as "event 0x1285=...". Arrays are scanned in a fixed order, index by index, so two lists are
    // equal only if the same slots hold the same texts.
    const auto scan = [&out](const auto& texts, const char* kind, bool hex = false) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                out << QStringLiteral("%1 %2=%3")
                           .arg(QLatin1String(kind),
                                hex ? QStringLiteral("0x%1").arg(i, 0, 16) : QString::number(i), texts[i]);
    };
    scan(c.sceneDescriptions, "scene");
    scan(c.maskDescriptions, "mask");
    scan(c.programDescriptions, "program");
    scan(c.stateDescriptions, "state");
    scan(c.inputDescriptions, "input");
    scan(c.rcuKeyDescriptions, "rcuKey");
    scan(c.panelDescriptions, "panel");
    scan(c.eventDescriptions, "event", true);
    return out;
}

// A project description of exactly `length` characters, most of them in
// the first scene description.
void setTextLength(kv310_controller_class& c, qsizetype length)
{
    // First the text is measured with a one-character scene 0, then scene 0 is widened by length -
    // base characters. Example: base 900 and length 1000 give 101 'a's, which adds 100. 'a' needs
    // no escape, so each added character adds exactly one to the text. length must be at least
    // base - 1.
    c.sceneDescriptions[0] = QStringLiteral("a");
    const qsizetype base = written(c).size();
    c.sceneDescriptions[0] = QString(length - base + 1, QLatin1Char('a'));
}

// The working directory of a test that may write the parse-error report:
// a directory of its own while the test runs.
struct reportDirectory {
    // The constructor body runs after both members exist, so dir.path() is valid here. On
    // destruction the old directory is restored first, and only then is dir removed, so the
    // temporary directory is never the current one when it is deleted. A parse error's
    // xml_report.log lands in dir.
    reportDirectory() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~reportDirectory() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
};

char* areaOf(kv310_controller_class& c)
{
    // Start of the project area inside configImage, at img::projectArea.
    return reinterpret_cast<char*>(c.configImage + img::projectArea);
}

void setArea(kv310_controller_class& c, const QByteArray& content)
{
    // Filling with 0xFF first means no byte of an earlier content survives past the new one.
    // Content longer than AREA is cut at AREA.
    std::memset(areaOf(c), 0xFF, size_t(AREA));
    std::memcpy(areaOf(c), content.constData(), size_t(std::min<qsizetype>(content.size(), AREA)));
}

// A text as the controller's project area holds it: plain when it fits,
// compressed otherwise.
QByteArray storedForm(const QString& text)
{
    // The limit counts UTF-8 bytes, not characters. A text strictly smaller than AREA leaves room
    // for the closing zero. Anything larger is compressed at level 9 and framed by its size, a
    // blank, '>' and the closing tag.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() < AREA)
        return bytes + '\0';
    const QByteArray block = qCompress(bytes, 9);
    return "<compressed size=" + QByteArray::number(block.size()) + " >" + block + "</compressed>\n";
}

// Scene descriptions that no compression shrinks much.
void fillWithNoise(kv310_controller_class& c)
{
    // The fixed seed gives the same noise on every run, so storedPartial always cuts at the same
    // place.
    QRandomGenerator random(7);
    for (QString& text : c.sceneDescriptions) {
        // Each scene description becomes 300 characters drawn from 0x21 to 0xFF. '<', '>' and '&'
        // are skipped because escaping would lengthen them, and so is the range 0x7F to 0x9F.
        text.resize(300);
        for (QChar& ch : text) {
            ushort u;
            do
                u = ushort(random.bounded(0x21, 0x100));
            while (u == '<' || u == '>' || u == '&' || (u >= 0x7F && u < 0xA0));
            ch = QChar(u);
        }
    }
}

} // namespace

void tst_project_xml::writtenText()
{
    // Without the true argument there is no main window, so the field is written with an empty
    // image and outline and a width and height of 1000, as the expected text shows.
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.projectFileDate = QStringLiteral("01.02.2024 10:11.12");
    c.projectFileName = QStringLiteral("show.31xcfg");
    c.sceneDescriptions[0] = QStringLiteral("Intro <1> & more");
    c.maskDescriptions[1] = QStringLiteral("Mask two");
    c.programDescriptions[2] = QStringLiteral("Chase");
    // Indexes are zero-based, and the written nr adds one: state 67 is written as nr="68", RCU key
    // 63 as nr="64".
    c.stateDescriptions[67] = QStringLiteral("Last state");
    c.inputDescriptions[23] = QStringLiteral("Door");
    c.rcuKeyDescriptions[63] = QStringLiteral("Off key");
    c.panelDescriptions[13] = QStringLiteral("Panel");
    // Each event id is written into the section, number and mode the expected text shows. For
    // example, 5 becomes dmxin channel 3 with mode "off", and 0x1285 becomes RCU key 2 with mode
    // "rlsd".
    c.eventDescriptions[5] = QStringLiteral("In 3 off");
    c.eventDescriptions[0x401] = QStringLiteral("Ev");
    c.eventDescriptions[0x802] = QStringLiteral("T");
    c.eventDescriptions[0xC01] = QStringLiteral("Out");
    c.eventDescriptions[0x1003] = QStringLiteral("D");
    c.eventDescriptions[0x1201] = QStringLiteral("S");
    c.eventDescriptions[0x1285] = QStringLiteral("Released");
    c.eventDescriptions[0x1346] = QStringLiteral("In4");

    // Escaping as written: '<' and '>' become "&lt;" and "&gt;", but '&' is doubled to "&&" rather
    // than written as "&amp;". Only non-empty descriptions appear, yet every section keeps its
    // tags. Panel entries are named state.
    const QString expected = QStringLiteral(
        "\n<project>\n"
        "<contents>Light visualisation project description</contents>\n"
        "<date>01.02.2024 10:11.12</date>\n"
        "<file>show.31xcfg</file>\n"
        "<release>0.0.0.1</release>\n"
        "<target>Kv310+</target>\n"
        "<descriptions>\n"
        "<scenes>\n<scene nr=\"1\">Intro &lt;1&gt; && more</scene>\n</scenes>\n"
        "<masks>\n<mask nr=\"2\">Mask two</mask>\n</masks>\n"
        "<programs>\n<program nr=\"3\">Chase</program>\n</programs>\n"
        "<states>\n<state nr=\"68\">Last state</state>\n</states>\n"
        "<inputs>\n<input nr=\"24\">Door</input>\n</inputs>\n"
        "<RCU>\n<key nr=\"64\">Off key</key>\n</RCU>\n"
        "<panels>\n<state nr=\"14\">Panel</state>\n</panels>\n"
        "<events>\n"
        "<dmxin>\n<chnl nr=\"3\" mode=\"off\">In 3 off</chnl>\n</dmxin>\n"
        "<virtual>\n<event nr=\"2\">Ev</event>\n</virtual>\n"
        "<timers>\n<timer nr=\"3\">T</timer>\n</timers>\n"
        "<dmxout>\n<chnl nr=\"1\" mode=\"off\">Out</chnl>\n</dmxout>\n"
        "<delays>\n<delay nr=\"4\">D</delay>\n</delays>\n"
        "<sequences>\n<sequence nr=\"2\">S</sequence>\n</sequences>\n"
        "<RCU>\n<key nr=\"2\" mode=\"rlsd\">Released</key>\n</RCU>\n"
        "<inputs>\n<input nr=\"4\" mode=\"on\">In4</input>\n</inputs>\n"
        "</events>\n"
        "</descriptions>\n"
        "<settings>\n</settings>\n"
        "<field>\n<image></image>\n<outline></outline>\n<width>1000</width>\n<height>1000</height>\n</field>\n"
        "<library></library><devices></devices> <groups>\n  <group name=\"default\">\n  </group>\n </groups>\n"
        "</project>\n");
    QCOMPARE(written(c), expected);

    // Appends to what the target holds.
    QString target = QStringLiteral("head");
    // A target that is not empty keeps its content, and the text is added after it.
    c.writeProjectXml(target);
    QCOMPARE(target, QStringLiteral("head") + expected);

    // An empty scene section is its two tags.
    c.sceneDescriptions[0].clear();
    // With the only scene emptied, the scenes section is just its opening and closing tags.
    QVERIFY(written(c).contains(QStringLiteral("<scenes>\n</scenes>\n")));
}

void tst_project_xml::fieldFromTheMainWindow()
{
    publishedRun run(true);
    // dark appears as an attribute of image only when it is not zero, and pale on outline
    // likewise. The second half swaps which of the two is zero, so each attribute is shown to come
    // and go on its own.
    run.window->field.dark = 2;
    run.window->field.image = QStringLiteral("back.png");
    run.window->field.pale = 0;
    run.window->field.outline = QStringLiteral("sketch.png");
    run.window->field.width = QStringLiteral("1200");
    run.window->field.height = QStringLiteral("800");
    QVERIFY(written(run.controller).contains(
        QStringLiteral("<field>\n<image dark=\"2\">back.png</image>\n<outline>sketch.png</outline>\n"
                       "<width>1200</width>\n<height>800</height>\n</field>\n")));

    run.window->field.dark = 0;
    run.window->field.pale = 8;
    QVERIFY(written(run.controller).contains(
        QStringLiteral("<image>back.png</image>\n<outline pale=\"8\">sketch.png</outline>\n")));
}

void tst_project_xml::descriptionsRoundTrip()
{
    publishedRun run;
    kv310_controller_class& c = run.controller;
    // Every index with i % 3 == 1 stays empty, so gaps must survive the round trip and indices
    // must not shift. Each text carries '<', '&', '>', an already escaped "&lt;" and a non-ASCII
    // letter, all of which must come back exactly as typed.
    const auto fill = [](auto& texts, const QString& kind) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (i % 3 != 1)
                texts[i] = QStringLiteral("%1 %2 <&> &lt; ü").arg(kind).arg(i);
    };
    fill(c.sceneDescriptions, QStringLiteral("scene"));
    fill(c.maskDescriptions, QStringLiteral("mask"));
    fill(c.programDescriptions, QStringLiteral("program"));
    fill(c.stateDescriptions, QStringLiteral("state"));
    fill(c.inputDescriptions, QStringLiteral("input"));
    fill(c.rcuKeyDescriptions, QStringLiteral("key"));
    fill(c.panelDescriptions, QStringLiteral("panel"));
    fill(c.eventDescriptions, QStringLiteral("event"));
    const QStringList before = descriptionsOf(c);
    const QString text = written(c);

    c.ClearConfig(CLEAR_ALL);
    QVERIFY(descriptionsOf(c).isEmpty());
    readText(c, text);
    QCOMPARE(descriptionsOf(c), before);
}

void tst_project_xml::readDescriptionEntries_data()
{
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QStringList>("expected");

    // nr="10240" lands at index 10239, the last scene.
    QTest::newRow("last scene") << "<scenes>\n<scene nr=\"10240\">last</scene>\n</scenes>\n"
                                << QStringList{"scene 10239=last"};
    // nr 0, nr 10241, a nr that is not a number, a missing nr and an empty value are all dropped.
    // Only nr 6 is kept, at index 5.
    QTest::newRow("numbers out of range, missing or not numbers; empty values")
        << "<scenes>\n<scene nr=\"0\">a</scene>\n<scene nr=\"10241\">b</scene>\n<scene nr=\"x\">c</scene>\n"
           "<scene>d</scene>\n<scene nr=\"5\"></scene>\n<scene nr=\"6\">ok</scene>\n</scenes>\n"
        << QStringList{"scene 5=ok"};
    // Inside a section the element name is not checked; only nr and the text count.
    QTest::newRow("any element name") << "<scenes>\n<whatever nr=\"2\">w</whatever>\n</scenes>\n"
                                      << QStringList{"scene 1=w"};
    // Reading undoes the writer's escapes: "&lt;" and "&gt;" become brackets and "&&" becomes one
    // '&'. A typed "&amp;" stays as it is.
    QTest::newRow("escaped text") << "<masks>\n<mask nr=\"1\">&lt;a&gt; && b &amp;</mask>\n</masks>\n"
                                  << QStringList{"mask 0=<a> & b &amp;"};
    // Entries of the panels section fill panelDescriptions, even though their elements are named
    // state.
    QTest::newRow("panels are not states") << "<panels>\n<state nr=\"14\">p</state>\n</panels>\n"
                                           << QStringList{"panel 13=p"};
    // Directly under descriptions, inputs and RCU fill inputDescriptions and rcuKeyDescriptions.
    // Under events, the same names fill eventDescriptions instead.
    QTest::newRow("top-level inputs and keys")
        << "<inputs>\n<input nr=\"24\">i</input>\n</inputs>\n<RCU>\n<key nr=\"64\">k</key>\n</RCU>\n"
        << QStringList{"input 23=i", "rcuKey 63=k"};
    QTest::newRow("DMX input channel 3 off") << "<events>\n<dmxin>\n<chnl nr=\"3\" mode=\"off\">x</chnl>\n</dmxin>\n"
                                                "</events>\n"
                                             << QStringList{"event 0x5=x"};
    QTest::newRow("key 2 released") << "<events>\n<RCU>\n<key nr=\"2\" mode=\"rlsd\">r</key>\n</RCU>\n</events>\n"
                                    << QStringList{"event 0x1285=r"};
    // A section written with on and off also takes "prsd" and "rptd": on dmxout channel 1 they
    // give 0xc00 and 0xc03, next to "off", which writtenText shows as 0xc01.
    QTest::newRow("key words in an on/off section")
        << "<events>\n<dmxout>\n<chnl nr=\"1\" mode=\"prsd\">p</chnl>\n<chnl nr=\"2\" mode=\"rptd\">r</chnl>\n"
           "</dmxout>\n</events>\n"
        << QStringList{"event 0xc00=p", "event 0xc03=r"};
    // "rlsd" is not a mode of the inputs event section, so both rlsd entries are dropped; "off" on
    // input 24 is kept.
    QTest::newRow("a variant the section does not have")
        << "<events>\n<inputs>\n<input nr=\"3\" mode=\"rlsd\">a</input>\n<input nr=\"24\" mode=\"rlsd\">b</input>\n"
           "<input nr=\"24\" mode=\"off\">c</input>\n</inputs>\n</events>\n"
        << QStringList{"event 0x136f=c"};
    // In dmxin the mode is required: a missing or unknown word drops the entry.
    QTest::newRow("no or unknown mode")
        << "<events>\n<dmxin>\n<chnl nr=\"1\">a</chnl>\n<chnl nr=\"1\" mode=\"up\">b</chnl>\n</dmxin>\n</events>\n"
        << QStringList{};
    // 128 is the last sequence number, so 129 is dropped.
    QTest::newRow("last sequence; one past it")
        << "<events>\n<sequences>\n<sequence nr=\"128\">s</sequence>\n<sequence nr=\"129\">t</sequence>\n"
           "</sequences>\n</events>\n"
        << QStringList{"event 0x127f=s"};
    // Neither an unknown section under descriptions nor an unknown event section is read at all.
    QTest::newRow("unknown sections") << "<lights>\n<scene nr=\"1\">x</scene>\n</lights>\n"
                                         "<events>\n<other>\n<x nr=\"1\">y</x>\n</other>\n</events>\n"
                                      << QStringList{};
}

void tst_project_xml::readDescriptionEntries()
{
    QFETCH(QString, sections);
    QFETCH(QStringList, expected);

    // A fresh run per row means the list has to equal expected exactly, with nothing left over
    // from another row.
    publishedRun run;
    readText(run.controller, descriptionsText(sections));
    QCOMPARE(descriptionsOf(run.controller), expected);
}

void tst_project_xml::freeTextsRoundTrip_data()
{
    // Each text is put into every free-text place of the project. The rows cover characters that
    // need escapes, text that looks like markup able to close an element or an attribute, line
    // breaks whose exact form must survive, and typed references that must stay text.
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "show.31xcfg";
    QTest::newRow("angle brackets") << "show<1>.31xcfg";
    QTest::newRow("a closing tag") << "a</project>b";
    QTest::newRow("ampersands and an entity") << "R&D && &lt;x&gt;";
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("Łódź – ☀");
    QTest::newRow("quotes") << "say \"hi\" 'now'";
    QTest::newRow("a quote closing an attribute") << "a\">\n<dev nr=\"1\"></dev>";
    QTest::newRow("line feed") << "two\nlines";
    QTest::newRow("CR LF") << "two\r\nlines";
    QTest::newRow("lone CR") << "two\rlines";
    QTest::newRow("line breaks at both ends") << "\nmiddle\r\n";
    QTest::newRow("references typed") << "&#10; &#13; &quot; &&#10;";
}

void tst_project_xml::freeTextsRoundTrip()
{
    QFETCH(QString, text);

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    readText(c, projectText(visualProjectXml(2)));
    v_project& vp = run.project;
    // The fixture dialog keeps label and comment escaped in the device.
    vp.fixtures[0]->deviceNode->setElement(QStringLiteral("comment"), escapeText(text));
    // The group's name is the text itself and its member is fixture 2, so the summary expects
    // "text:2".
    auto* group = new efGroup(text);
    group->members = {vp.fixtures[1]};
    vp.groups.append(group);
    c.projectFileName = text;
    c.projectFileDate = text + QStringLiteral(" date");
    c.sceneDescriptions[0] = text;
    c.programDescriptions[511] = text;
    c.eventDescriptions[0x20] = text;
    run.window->field.image = QStringLiteral("/pics/") + text + QStringLiteral(".png");
    run.window->field.outline = text;
    run.window->field.width = QStringLiteral("1000");
    run.window->field.height = QStringLiteral("1000");
    const QString xml = written(c);
    const QStringList descriptions = descriptionsOf(c);
    // The area is copied once after storing, so both passes below replay the same stored bytes.
    QVERIFY(c.storeProjectDescription());
    const QByteArray area(areaOf(c), AREA);

    // As a configuration file carries it, and as the controller's project
    // area does.
    for (const bool stored : {false, true}) {
        // Each pass starts from a cleared controller and an empty window call log, so the checks
        // see only this read's effects.
        c.ClearConfig(CLEAR_ALL);
        run.window->calls.clear();
        if (stored) {
            setArea(c, area);
            c.loadStoredProjectDescription();
        } else {
            readText(c, xml);
        }
        // No dialog means nothing was refused.
        QVERIFY(rec.entries.isEmpty());
        QCOMPARE(c.projectFileName, text);
        QCOMPARE(c.projectFileDate, text + QStringLiteral(" date"));
        QCOMPARE(descriptionsOf(c), descriptions);
        QCOMPARE(groupSummary(vp), (QStringList{QStringLiteral("default:"), text + QStringLiteral(":2")}));
        QCOMPARE(unescapeText(*vp.fixtures[0]->deviceNode->elementValue(QStringLiteral("comment"))), text);
        // The field is the last thing handed to the window.
        QCOMPARE(run.window->calls.last(), QStringLiteral("field"));
        // The field reaches the page as the user gave it.
        const xml_node* field = vp.projectTree->findNode(QStringLiteral("field"));
        QVERIFY(field);
        QCOMPARE(*field->elementValue(QStringLiteral("image")), QStringLiteral("/pics/") + text + QStringLiteral(".png"));
        QCOMPARE(*field->elementValue(QStringLiteral("outline")), text);
        // Writing again gives back the same text, so reading and writing together lose nothing for
        // any row.
        QCOMPARE(written(c), xml);
    }
}

// A zero character in any text, held by the model or written into a file
// or an area by another tool, reads back as a blank. It never ends the
// controller's project area early, which cost every text after it.
void tst_project_xml::zeroCharactersBecomeBlanks_data()
{
    QTest::addColumn<bool>("handMade");
    QTest::addColumn<QString>("carrier");
    // This makes five rows: three carriers for zeros held by the model and two for zeros written
    // by another tool. The hand-made plain area is left out.
    for (const bool handMade : {false, true}) {
        const char* made = handMade ? "written by another tool" : "held by the model";
        for (const char* carrier : {"file", "plain area", "compressed area"})
            // The plain area ends its text at a zero byte: that is its form.
            if (!handMade || std::strcmp(carrier, "plain area") != 0)
                QTest::addRow("%s, %s", made, carrier) << handMade << QString::fromLatin1(carrier);
    }
}

void tst_project_xml::zeroCharactersBecomeBlanks()
{
    QFETCH(bool, handMade);
    QFETCH(QString, carrier);

    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    readText(c, projectText(visualProjectXml(2)));
    v_project& vp = run.project;
    // Another tool writes the zero itself; the model's texts are written by
    // this program.
    const QString mark = QStringLiteral("@zero@");
    // In the model case the zero sits in the text, and the writer decides how to put it out. In
    // the hand-made case a mark is written and then replaced by a raw zero in the finished XML.
    const QString text = QStringLiteral("x") + (handMade ? mark : QString(QChar(0))) + QStringLiteral("y");
    const QString blank = QStringLiteral("x y");
    // The neighbours on either side show that a zero neither ends the text early nor loses the
    // entries after it.
    c.sceneDescriptions[4] = QStringLiteral("before");
    c.sceneDescriptions[5] = text;
    c.sceneDescriptions[6] = QStringLiteral("after");
    c.programDescriptions[511] = text;
    c.eventDescriptions[EVENT_INPUT] = text;
    c.projectFileName = text;
    vp.fixtures[0]->deviceNode->setElement(QStringLiteral("comment"), escapeText(text));
    auto* group = new efGroup(text);
    group->members = {vp.fixtures[1]};
    vp.groups.append(group);
    run.window->field.outline = text;
    QString xml = written(c);
    if (handMade)
        xml.replace(mark, QString(QChar(0)));
    // The writer never puts a raw zero into its output. The only zero in the XML is the one
    // inserted by hand.
    QCOMPARE(xml.contains(QChar(0)), handMade);

    c.ClearConfig(CLEAR_ALL);
    if (carrier == QLatin1String("file")) {
        readText(c, xml);
    } else {
        // The area is built without storedForm's size check, so even this short text is compressed
        // in the compressed rows.
        QByteArray area = xml.toUtf8();
        if (carrier == QLatin1String("plain area")) {
            area += '\0';
        } else {
            const QByteArray block = qCompress(area, 9);
            area = "<compressed size=" + QByteArray::number(block.size()) + " >" + block + "</compressed>\n";
        }
        setArea(c, area);
        // whole means the entire description was taken.
        QCOMPARE(c.loadStoredProjectDescription(), projectTaken::whole);
    }

    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(c.sceneDescriptions[4], QStringLiteral("before"));
    QCOMPARE(c.sceneDescriptions[5], blank);
    QCOMPARE(c.sceneDescriptions[6], QStringLiteral("after"));
    QCOMPARE(c.programDescriptions[511], blank);
    QCOMPARE(c.eventDescriptions[EVENT_INPUT], blank);
    QCOMPARE(c.projectFileName, blank);
    QCOMPARE(unescapeText(*vp.fixtures[0]->deviceNode->elementValue(QStringLiteral("comment"))), blank);
    QCOMPARE(groupSummary(vp), (QStringList{QStringLiteral("default:"), blank + QStringLiteral(":2")}));
    const xml_node* field = vp.projectTree->findNode(QStringLiteral("field"));
    QVERIFY(field);
    QCOMPARE(*field->elementValue(QStringLiteral("outline")), blank);
}

// A save refuses a project whose text the reader would refuse: it counts
// the text's entries as the reader does, descriptions, the visual project
// and the groups included.
void tst_project_xml::writtenEntriesAreThoseTheReaderCounts()
{
    dialogRecorder rec;
    publishedRun run(true);
    kv310_controller_class& c = run.controller;
    readText(c, projectText(visualProjectXml(3)));
    c.sceneDescriptions[0] = QStringLiteral("scene");
    // An event description and a selected fixture each add entries of their own: the description,
    // and a member of the default group.
    c.eventDescriptions[EVENT_RC_BUTTON + 2] = QStringLiteral("key");
    auto* group = new efGroup(QStringLiteral("pair"));
    group->members = {run.project.fixtures[0], run.project.fixtures[2]};
    run.project.groups.append(group);
    run.project.fixtures[1]->selected = true;
    const QString xml = written(c);
    const qint64 entries = writtenEntries(xml);

    // The guard restores the default limit even when a QVERIFY returns early.
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // The reader accepts the text at a limit equal to the count and refuses it at one less, so the
    // count is exact.
    setXmlEntryLimit(int(entries));
    QVERIFY(!parseProjectText(xml, false).tooManyEntries);
    setXmlEntryLimit(int(entries) - 1);
    QVERIFY(parseProjectText(xml, false).tooManyEntries);
}

void tst_project_xml::olderUnescapedTextsStillRead()
{
    publishedRun run;
    kv310_controller_class& c = run.controller;
    // Older texts hold a bare '&' rather than a doubled one, and the reader keeps it as a single
    // '&'.
    readText(c, projectText(QStringLiteral("<date>1.1.2020 10:00.00</date>\n<file>a & b.31xcfg</file>\n"
                                           "<field>\n<image>C:\\pics\\R&D.png</image>\n</field>\n")));
    QCOMPARE(c.projectFileName, QStringLiteral("a & b.31xcfg"));
    QCOMPARE(c.projectFileDate, QStringLiteral("1.1.2020 10:00.00"));
    // When written again, the bare '&' is doubled.
    QVERIFY(written(c).contains(QStringLiteral("<image>C:\\pics\\R&&D.png</image>")));

    // A project without date and file leaves both null; it does not keep the values of the
    // previous read.
    readText(c, projectText(QStringLiteral("<contents>x</contents>\n")));
    QVERIFY(c.projectFileName.isNull());
    QVERIFY(c.projectFileDate.isNull());
}

void tst_project_xml::quickReadingEqualsTheReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("descriptions");  // taken by both readings

    // As the writer writes them: every section, texts holding what escapes.
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.projectFileName = QStringLiteral("a<b>&c.31xcfg");
    c.sceneDescriptions[0] = QStringLiteral("Intro <1> && \"more\" > less");
    c.sceneDescriptions[10239] = QString::fromUtf8("Łódź ☀");
    c.maskDescriptions[3] = QStringLiteral("mask");
    c.programDescriptions[511] = QStringLiteral("program");
    c.stateDescriptions[67] = QStringLiteral("state");
    c.inputDescriptions[0] = QStringLiteral("input");
    c.rcuKeyDescriptions[63] = QStringLiteral("key");
    c.panelDescriptions[13] = QStringLiteral("panel");
    for (int id : {0, 5, 0x401, 0x802, 0xC01, 0x1003, 0x1201, 0x1285, 0x1346})
        c.eventDescriptions[size_t(id)] = QStringLiteral("event %1").arg(id);
    const QString writtenText = written(c);
    // 17 is 8 texts from the arrays (two scenes, one each of mask, program, state, input, key and
    // panel) plus the 9 event ids.
    QTest::newRow("as written") << writtenText << 17;

    const QString open = QStringLiteral("\n<project>\n<descriptions>\n");
    const QString close = QStringLiteral("</descriptions>\n</project>\n");
    // Each row wraps its lines in project and descriptions tags, and the count is how many
    // descriptions both readings take.
    const auto row = [&](const char* name, const QString& lines, int count) {
        QTest::newRow(name) << open + lines + close << count;
    };
    const QString scene = QStringLiteral("<scene nr=\"2\">two</scene>\n");
    row("one section", "<scenes>\n" + scene + "</scenes>\n", 1);
    row("attributes in another order",
        "<events>\n<dmxin>\n<chnl mode=\"off\" nr=\"3\">x</chnl>\n</dmxin>\n</events>\n", 1);
    row("an attribute twice", "<scenes>\n<scene nr=\"1\" nr=\"2\">x</scene>\n</scenes>\n", 1);
    row("another attribute", "<scenes>\n<scene id=\"9\" nr=\"2\">x</scene>\n</scenes>\n", 1);
    row("an indented line", "<scenes>\n " + scene + "</scenes>\n", 1);
    row("two blanks before an attribute", "<scenes>\n<scene  nr=\"2\">x</scene>\n</scenes>\n", 1);
    row("an empty value", "<scenes>\n<scene nr=\"2\"></scene>\n" + scene + "</scenes>\n", 1);
    row("a self-closing element", "<scenes>\n<scene nr=\"2\"/>\n" + scene + "</scenes>\n", 1);
    row("an empty section", "<scenes>\n</scenes>\n<masks>\n<mask nr=\"1\">m</mask>\n</masks>\n", 1);
    row("an unknown section", "<other>\n" + scene + "</other>\n<scenes>\n" + scene + "</scenes>\n", 1);
    row("an element outside the sections", scene + "<scenes>\n" + scene + "</scenes>\n", 1);
    // A blank line, like a stray text line in the next row, leaves both readings with nothing.
    row("a blank line", "<scenes>\n\n" + scene + "</scenes>\n", 0);
    row("a stray text line", "<scenes>\ntext\n" + scene + "</scenes>\n", 0);
    row("a comment line", "<scenes>\n<!-- c -->\n" + scene + "</scenes>\n", 1);
    row("a closing tag of another name", "<scenes>\n<scene nr=\"2\">two</scena>\n</scenes>\n", 1);
    row("text after the closing tag", "<scenes>\n<scene nr=\"2\">two</scene> x\n</scenes>\n", 1);
    // Two elements on one line count as two entries.
    row("two elements on a line", "<scenes>\n<scene nr=\"2\">a</scene><scene nr=\"3\">b</scene>\n</scenes>\n", 2);
    row("a section left open", "<scenes>\n" + scene, 1);
    // A repeated section is read again, so both entries are taken even though they have the same
    // nr.
    row("the same section twice", "<scenes>\n" + scene + "</scenes>\n<scenes>\n<scene nr=\"2\">2nd</scene>\n</scenes>\n", 2);
    row("an event section outside the events", "<dmxin>\n<chnl nr=\"3\" mode=\"off\">x</chnl>\n</dmxin>\n", 0);
    // A text equal to the marker the row names must be taken as an ordinary description by both
    // readings.
    row("the mark the quick reading uses",
        "<scenes>\n<scene nr=\"2\">\x01" "descriptions taken\x02</scene>\n</scenes>\n", 1);
    QTest::newRow("line ends CR LF") << QString(open + "<scenes>\n" + scene + "</scenes>\n" + close)
                                           .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                                    << 1;
    // Only one of the two descriptions nodes is taken here, by both readings alike.
    QTest::newRow("descriptions inside the library first")
        << QStringLiteral("\n<project>\n<library>\n<descriptions>\n<scenes>\n") + scene
               + "</scenes>\n</descriptions>\n</library>\n<descriptions>\n<masks>\n<mask nr=\"1\">m</mask>\n"
                 "</masks>\n</descriptions>\n</project>\n"
        << 1;
    QTest::newRow("two descriptions nodes")
        << open + "<scenes>\n" + scene + "</scenes>\n</descriptions>\n<descriptions>\n<masks>\n<mask nr=\"1\">m</mask>\n"
                  "</masks>\n" + close
        << 1;
    QTest::newRow("descriptions before the project")
        << QStringLiteral("\n<descriptions>\n<scenes>\n") + scene + "</scenes>\n</descriptions>\n<project>\n</project>\n"
        << 0;
    // Cutting just before "</masks>" keeps the two scenes and the mask, whose line ends before the
    // cut: 3 entries.
    QTest::newRow("cut inside the descriptions") << QString(writtenText).left(writtenText.indexOf("</masks>")) << 3;
    QTest::newRow("inside a text collected over lines")
        << QStringLiteral("\n<project>\n<file>\nname\n<descriptions>\n<scenes>\n") + scene + "</scenes>\n" + close << 1;
}

void tst_project_xml::quickReadingEqualsTheReader()
{
    QFETCH(QString, text);
    QFETCH(int, descriptions);

    // true selects the quick reading and false the full reader. Every field, the list of
    // descriptions and the serialized tree must match between them.
    const parsedProject quick = parseProjectText(text, true);
    const parsedProject reader = parseProjectText(text, false);
    QCOMPARE(quick.valid, reader.valid);
    QCOMPARE(quick.hasProject, reader.hasProject);
    QCOMPARE(quick.closed, reader.closed);
    QCOMPARE(quick.fileName, reader.fileName);
    QCOMPARE(quick.fileDate, reader.fileDate);
    const auto list = [](const parsedProject& p) {
        QStringList out;
        // Each entry is keyed by array, index and text, so where an entry lands matters as well as
        // its text.
        for (const parsedProject::description& d : p.descriptions)
            out << QStringLiteral("%1:%2=%3").arg(int(d.array)).arg(d.index).arg(d.text);
        return out;
    };
    QCOMPARE(list(quick), list(reader));
    QCOMPARE(int(quick.descriptions.size()), descriptions);
    const auto tree = [](const parsedProject& p) {
        QString out;
        // With no root the tree compares as an empty string.
        if (p.root) {
            QTextStream stream(&out);
            stream << *p.root;
        }
        return out;
    };
    QCOMPARE(tree(quick), tree(reader));
}

void tst_project_xml::readVisualProject()
{
    dialogRecorder rec;
    publishedRun run(true);
    v_project& vp = run.project;
    readText(run.controller,
             projectText(QStringLiteral("<settings>\n<x>1</x>\n</settings>\n<field>\n<image dark=\"4\">bk.png</image>\n"
                                        "<outline>s.png</outline>\n<width>1500</width>\n<height>700</height>\n</field>\n")
                         + visualProjectXml(3)
                         + QStringLiteral(" <groups>\n  <group name=\"default\">\n   <dev nr=\"2\"></dev>\n  </group>\n"
                                          "  <group name=\"G\">\n   <dev nr=\"3\"></dev>\n   <dev nr=\"1\"></dev>\n"
                                          "  </group>\n </groups>\n")));

    // The window is handed its parts in this order: settings, devices, groups, and last the field.
    QCOMPARE(run.window->calls, (QStringList{"settings:settings", "devices", "groups", "field"}));
    QCOMPARE(fixtureNumbers(vp.fixtures), (QList<int>{1, 2, 3}));
    // The selection comes from the default group, whose only member is fixture 2.
    QCOMPARE(selectedNumbers(vp), QList<int>{2});
    // Members keep the order they are listed in, so G lists fixture 3 before fixture 1.
    QCOMPARE(groupSummary(vp), (QStringList{"default:2", "G:3,1"}));
    // Without an external library the project's own library is the active one.
    QVERIFY(vp.library);
    QCOMPARE(vp.library->name, QStringLiteral("library"));
    QCOMPARE(vp.projectTree->nodes.size(), 4);
    // The active library is the project tree's first node.
    QCOMPARE(vp.library, &vp.projectTree->nodes[0]);
    QVERIFY(vp.hierarchy);
    QCOMPARE(vp.fieldWidth, 1500);
    QCOMPARE(vp.fieldHeight, 700);
    QVERIFY(vp.fixtures[0]->itemNode);
    QVERIFY(rec.entries.isEmpty());

    // An external library stays the active one.
    vp.libraryTree = new xml_node(0);
    vp.libraryTree->name = QStringLiteral("library");
    vp.library = vp.libraryTree;
    readText(run.controller, projectText(visualProjectXml(2)));
    QCOMPARE(vp.library, vp.libraryTree);
    QCOMPARE(fixtureNumbers(vp.fixtures), (QList<int>{1, 2}));
}

void tst_project_xml::readVisualProjectWithoutItsNodes()
{
    publishedRun run(true);
    v_project& vp = run.project;
    readText(run.controller, projectText(visualProjectXml(2)));
    QCOMPARE(vp.fixtures.size(), 2);
    run.window->calls.clear();

    readText(run.controller, projectText(QStringLiteral("<file>x</file>\n")));
    // A project without visual nodes hands the window "null" twice and empties the fixtures, the
    // tree, the library and the hierarchy; the earlier project is not kept.
    QCOMPARE(run.window->calls, (QStringList{"null", "null"}));
    QVERIFY(vp.fixtures.isEmpty());
    QVERIFY(vp.projectTree->nodes.isEmpty());
    QCOMPARE(vp.library, nullptr);
    QCOMPARE(vp.hierarchy, nullptr);
}

void tst_project_xml::fieldWithoutAMainWindow()
{
    publishedRun run;
    // With no window, the field is held by the controller and written out again with the same
    // attributes and values.
    readText(run.controller,
             projectText(QStringLiteral("<field>\n<image dark=\"4\">bk.png</image>\n<outline pale=\"2\">s.png</outline>\n"
                                        "<width>1500</width>\n<height>700</height>\n</field>\n")));
    QVERIFY(written(run.controller)
                .contains(QStringLiteral("<field>\n<image dark=\"4\">bk.png</image>\n<outline pale=\"2\">s.png</outline>\n"
                                         "<width>1500</width>\n<height>700</height>\n</field>\n")));
}

void tst_project_xml::groupsRoundTrip()
{
    publishedRun run;
    v_project& vp = run.project;
    readText(run.controller, projectText(visualProjectXml(5)));
    QCOMPARE(vp.fixtures.size(), 5);
    // The selected fixtures, 2 and 4 counted from one, become the default group's members when
    // written.
    vp.fixtures[1]->selected = true;
    vp.fixtures[3]->selected = true;
    auto* special = new efGroup(QStringLiteral("A&B<c>"));
    special->members = {vp.fixtures[4], vp.fixtures[0]};
    vp.groups.append(special);
    // A group without members stays, in its place.
    vp.groups.append(new efGroup(QStringLiteral("empty")));
    auto* plain = new efGroup(QStringLiteral("x"));
    plain->members = {vp.fixtures[2]};
    vp.groups.append(plain);

    // The default group comes first. Member order is kept (5 before 1). The name is escaped as
    // "&&" and "&lt;". An empty group is written with one dev element that has no nr.
    QCOMPARE(vp.writeGroups(), QStringLiteral(" <groups>\n"
                                              "  <group name=\"default\">\n"
                                              "   <dev nr=\"2\"></dev>\n"
                                              "   <dev nr=\"4\"></dev>\n"
                                              "  </group>\n"
                                              "  <group name=\"A&&B&lt;c&gt;\">\n"
                                              "   <dev nr=\"5\"></dev>\n"
                                              "   <dev nr=\"1\"></dev>\n"
                                              "  </group>\n"
                                              "  <group name=\"empty\">\n"
                                              "   <dev></dev>\n"
                                              "  </group>\n"
                                              "  <group name=\"x\">\n"
                                              "   <dev nr=\"3\"></dev>\n"
                                              "  </group>\n"
                                              " </groups>\n"));

    const QString text = written(run.controller);
    // CLEAR_ALL also empties the visual project, so the read below rebuilds the fixtures, the
    // groups and the selection from the text alone.
    run.controller.ClearConfig(CLEAR_ALL);
    QVERIFY(vp.fixtures.isEmpty());
    readText(run.controller, text);
    QCOMPARE(fixtureNumbers(vp.fixtures), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(groupSummary(vp), (QStringList{"default:2,4", "A&B<c>:5,1", "empty:", "x:3"}));
    QCOMPARE(selectedNumbers(vp), (QList<int>{2, 4}));
}

void tst_project_xml::readGroups_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("default lists 3 and 5")
        << "  <group name=\"default\">\n   <dev nr=\"3\"></dev>\n   <dev nr=\"5\"></dev>\n  </group>\n"
        << QStringList{"default:3,5"} << QList<int>{3, 5};
    // Groups without a name are given a generated name, and an empty default group is still listed
    // first.
    QTest::newRow("groups without a name")
        << "  <group>\n   <dev nr=\"1\"></dev>\n  </group>\n  <group>\n   <dev nr=\"2\"></dev>\n  </group>\n"
        << QStringList{"default:", "no_name_1:1", "no_name_1:2"} << QList<int>{};
    // Fixture 9 does not exist among the five and is dropped. The repeated 2 is listed once, and
    // members with a missing or non-numeric nr are dropped.
    QTest::newRow("unknown, repeated and unnumbered members")
        << "  <group name=\"g\">\n   <dev nr=\"9\"></dev>\n   <dev nr=\"2\"></dev>\n   <dev nr=\"2\"></dev>\n"
           "   <dev nr=\"x\"></dev>\n   <dev></dev>\n  </group>\n"
        << QStringList{"default:", "g:2"} << QList<int>{};
    // The later default group replaces the earlier one, and the selection follows it.
    QTest::newRow("the last default group wins")
        << "  <group name=\"default\">\n   <dev nr=\"1\"></dev>\n  </group>\n"
           "  <group name=\"default\">\n   <dev nr=\"4\"></dev>\n  </group>\n"
        << QStringList{"default:4"} << QList<int>{4};
}

void tst_project_xml::readGroups()
{
    QFETCH(QString, groups);
    QFETCH(QStringList, summary);
    QFETCH(QList<int>, selected);

    publishedRun run;
    readText(run.controller, projectText(visualProjectXml(5) + QStringLiteral(" <groups>\n") + groups
                                         + QStringLiteral(" </groups>\n")));
    QCOMPARE(groupSummary(run.project), summary);
    QCOMPARE(selectedNumbers(run.project), selected);
}

void tst_project_xml::parseErrorIsReportedAndChangesNothing()
{
    // The report directory is set up first, so the log written during the read lands inside it.
    const reportDirectory report;
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    const xml_node* tree = readKeptShow(c, run.project);

    // The scenes section is never closed, so the text is not well formed.
    readText(c, QStringLiteral("\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">new</scene>\n"
                               "</descriptions>\n</project>\n"));
    QCOMPARE(rec.titles(), QStringList{"Errors occured!"});
    // The message names readFile, the text's own source, not the kept show's lastPath.
    QCOMPARE(rec.texts(), QStringList{"Errors parsing file\n\"/shows/new.31xcfg\" occured!\n"
                                      "Refer to \"xml_report.log\"."});
    QVERIFY(QFile::exists(report.dir.filePath(QStringLiteral("xml_report.log"))));
    QVERIFY(keptShowStays(c, run.project, tree));

    // The same text from the controller's project area says where it came from.
    rec.clear();
    QFile::remove(report.dir.filePath(QStringLiteral("xml_report.log")));
    // The same text is stored plain, ending with its zero byte.
    setArea(c, QByteArrayLiteral("\n<project>\n<descriptions>\n<scenes>\n<scene nr=\"1\">new</scene>\n"
                                 "</descriptions>\n</project>\n")
                   + '\0');
    // The reason is the read's closing message's to carry.
    QString why;
    // From the area there is no dialog: the read returns incomplete and leaves the message in why.
    QCOMPARE(c.loadStoredProjectDescription(&why), projectTaken::incomplete);
    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(why, QStringLiteral("Errors parsing the project description read from the controller!\n"
                                 "Refer to \"xml_report.log\"."));
    QVERIFY(QFile::exists(report.dir.filePath(QStringLiteral("xml_report.log"))));
    QVERIFY(keptShowStays(c, run.project, tree));
}

// A project text of more entries than the program takes (from a file or
// the controller) is refused as too big, descriptions included, and changes
// nothing.
void tst_project_xml::tooManyEntriesAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("entryLimit");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("beyond");  // attributes of one tag past the limit

    const QString described =
        QStringLiteral("<descriptions>\n<scenes>\n<scene nr=\"1\">new</scene>\n</scenes>\n</descriptions>\n");
    // A limit of 30 is below the entries of one description plus three fixtures.
    QTest::newRow("entries") << described + visualProjectXml(3) << 30 << "30 entries (tags and attributes)" << 0;
    constexpr int beyond = 200000;
    // One device tag carries 1000 + 200000 empty attributes against a limit of 1000.
    QTest::newRow("attributes of one tag")
        << described + QStringLiteral("<devices>\n<device nr=\"1\"") + QStringLiteral(" b=\"\"").repeated(1000 + beyond)
               + QStringLiteral(">\n<dmx>1</dmx>\n</device>\n</devices>\n")
        << 1000 << "1000 entries (tags and attributes)" << beyond;
}

void tst_project_xml::tooManyEntriesAreRefusedAndChangeNothing()
{
    QFETCH(QString, body);
    QFETCH(int, entryLimit);
    QFETCH(QString, limit);
    QFETCH(int, beyond);

    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    const xml_node* tree = readKeptShow(c, run.project);
    rec.entries.clear();

    setXmlEntryLimit(entryLimit);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // Refused before what lies past the limit is made.
    const auto refusedEarly = [beyond](long long made) { return !beyond || made < beyond / 4; };
    // allocationCount::during counts the allocations made while the lambda runs.
    QVERIFY(refusedEarly(allocationCount::during([&] { readText(c, projectText(body)); })));
    QCOMPARE(rec.titles(), QStringList{"Invalid file!"});
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("File too big!\n/shows/new.31xcfg\nThe limit is %1.").arg(limit)});
    QVERIFY(keptShowStays(c, run.project, tree));

    rec.clear();
    // The same text as the area would hold it, compressed once it reaches AREA bytes.
    setArea(c, storedForm(projectText(body)));
    projectTaken taken = projectTaken::whole;
    QString why;
    QVERIFY(refusedEarly(allocationCount::during([&] { taken = c.loadStoredProjectDescription(&why); })));
    QCOMPARE(taken, projectTaken::incomplete);
    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(why, QStringLiteral("The project description read from the controller is too big!\n"
                                 "The limit is %1.")
                      .arg(limit));
    QVERIFY(keptShowStays(c, run.project, tree));
}

void tst_project_xml::nothingToRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("offset");

    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("blank lines") << "\n\n   \n\t\n" << qint64(0);
    QTest::newRow("first line is no tag") << "text\n<project>\n<file>x</file>\n</project>\n" << qint64(0);
    QTest::newRow("no project") << "\n<other>\n<file>x</file>\n</other>\n" << qint64(0);
    // An offset of 500 starts the read past the end of this text.
    QTest::newRow("offset past the text") << "\n<project>\n<file>x</file>\n</project>\n" << qint64(500);
}

void tst_project_xml::nothingToRead()
{
    QFETCH(QString, text);
    QFETCH(qint64, offset);

    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.sceneDescriptions[0] = QStringLiteral("keep");
    c.projectFileName = QStringLiteral("keep.31xcfg");
    const xml_node* tree = run.project.projectTree;

    // Nothing changes and no dialog appears, so these texts are passed over rather than reported.
    readText(c, text, offset);
    QCOMPARE(c.sceneDescriptions[0], QStringLiteral("keep"));
    QCOMPARE(c.projectFileName, QStringLiteral("keep.31xcfg"));
    QCOMPARE(run.project.projectTree, tree);
    QVERIFY(rec.entries.isEmpty());
}

void tst_project_xml::projectOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QStringList>("shown");

    const QString project = QStringLiteral("<project><file>line.31xcfg</file><descriptions><scenes>"
                                           "<scene nr=\"1\">one &lt;line&gt;</scene></scenes></descriptions></project>");
    // Tags run on without line breaks, yet the scene is read and unescaped.
    QTest::newRow("the only line") << project << "one <line>" << QStringList();
    QTest::newRow("after blank lines, with its line feed") << "\n \n" + project + "\n" << "one <line>" << QStringList();
    // A project whose opening tag is the last thing in the text is an error. The scene keeps
    // "keep" and the file name stays null.
    QTest::newRow("cut on the last line") << QStringLiteral("\n\n<project>") << "keep"
                                          << QStringList{QStringLiteral("Errors occured!")};
}

// The project's line feeds are not what makes it one: a project written on
// one line reads as well.
void tst_project_xml::projectOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, scene);
    QFETCH(QStringList, shown);

    const reportDirectory report;
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.sceneDescriptions[0] = QStringLiteral("keep");
    readText(c, text);
    QCOMPARE(c.sceneDescriptions[0], scene);
    QCOMPARE(c.projectFileName, shown.isEmpty() ? QStringLiteral("line.31xcfg") : QString());
    QCOMPARE(rec.titles(), shown);
}

void tst_project_xml::textAfterTheProjectIsNotRead()
{
    dialogRecorder rec;
    publishedRun run;
    // After "</project>" come a stray scene, a closing tag, text that is not XML and an unclosed
    // tag. Reading stops at "</project>", so none of this counts and no error is shown.
    readText(run.controller, descriptionsText(QStringLiteral("<scenes>\n<scene nr=\"1\">one</scene>\n</scenes>\n"))
                                 + QStringLiteral("<scene nr=\"2\">tail</scene>\n</scenes>\nnot xml at all\n<x"));
    QCOMPARE(descriptionsOf(run.controller), QStringList{"scene 0=one"});
    QVERIFY(rec.entries.isEmpty());
}

void tst_project_xml::scratchCopyLeavesTheVisualProjectAlone()
{
    publishedRun run(true);
    readText(run.controller, projectText(visualProjectXml(3)));
    run.window->calls.clear();
    const xml_node* tree = run.project.projectTree;

    // This controller is separate from the run's. Reading into it must not reach the published
    // visual project or its window.
    kv310_controller_class scratch;
    readText(scratch, projectText(QStringLiteral("<descriptions>\n<scenes>\n<scene nr=\"1\">s</scene>\n</scenes>\n"
                                                 "</descriptions>\n<settings>\n<x>1</x>\n</settings>\n")
                                  + visualProjectXml(5)));
    QCOMPARE(scratch.sceneDescriptions[0], QStringLiteral("s"));
    QVERIFY(run.controller.sceneDescriptions[0].isEmpty());
    QCOMPARE(run.project.projectTree, tree);
    QCOMPARE(run.project.fixtures.size(), 3);
    QVERIFY(run.window->calls.isEmpty());
}

void tst_project_xml::storedPlain()
{
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.sceneDescriptions[1] = QStringLiteral("Zürich ½ <&>");
    // Scene 1's 'ü' and '½' make the UTF-8 form longer than the 1000 characters, so the bytes
    // compared below are counted from utf8.size().
    setTextLength(c, 1000);
    const QString text = written(c);
    QCOMPARE(text.size(), 1000);

    QVERIFY(c.storeProjectDescription());
    const QByteArray utf8 = text.toUtf8();
    // The text is stored plain, its zero follows, and the byte after that is 0xFF, not text.
    QCOMPARE(QByteArray(areaOf(c), utf8.size()), utf8);
    QCOMPARE(areaOf(c)[utf8.size()], '\0');
    QCOMPARE(uint8_t(areaOf(c)[utf8.size() + 1]), uint8_t(0xFF));

    const QStringList before = descriptionsOf(c);
    // Only the scene descriptions are cleared, yet all descriptions are compared, so the load must
    // restore the scenes and leave the other arrays as they were.
    c.ClearConfig(CLEAR_SCENE_DESCRIPTIONS);
    c.loadStoredProjectDescription();
    QCOMPARE(descriptionsOf(c), before);
    QCOMPARE(c.sceneDescriptions[1], QStringLiteral("Zürich ½ <&>"));
    QVERIFY(rec.entries.isEmpty());

    // A shorter description stored over a longer one reads back alone.
    c.sceneDescriptions[0] = QStringLiteral("short");
    QVERIFY(c.storeProjectDescription());
    c.sceneDescriptions[0].clear();
    c.loadStoredProjectDescription();
    QCOMPARE(c.sceneDescriptions[0], QStringLiteral("short"));
    QVERIFY(rec.entries.isEmpty());
}

void tst_project_xml::storedFillingTheArea()
{
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    // AREA characters of ASCII are exactly AREA bytes, which toLatin1 gives the same as UTF-8
    // would.
    setTextLength(c, AREA);
    const QString description = c.sceneDescriptions[0];
    const QByteArray text = written(c).toLatin1();
    QCOMPARE(text.size(), AREA);

    QVERIFY(c.storeProjectDescription());
    // A text that fills the area exactly is stored plain, with no zero byte and no compression.
    QVERIFY(std::memcmp(areaOf(c), text.constData(), size_t(AREA)) == 0);
    c.sceneDescriptions[0].clear();
    c.loadStoredProjectDescription();
    QCOMPARE(c.sceneDescriptions[0], description);
    QVERIFY(rec.entries.isEmpty());
}

void tst_project_xml::storedCompressed()
{
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    // AREA + 1 characters is one byte too many for plain storage, so the text is compressed.
    setTextLength(c, AREA + 1);
    c.sceneDescriptions[5] = QStringLiteral("five ß");
    const QString description = c.sceneDescriptions[0];
    const QByteArray text = written(c).toUtf8();
    QVERIFY(text.size() > AREA);

    QVERIFY(c.storeProjectDescription());
    const QByteArray head(areaOf(c), 40);
    QVERIFY(head.startsWith("<compressed size="));
    const qsizetype gt = head.indexOf('>');
    // The digits start after the 17 characters of "<compressed size=" and end one before '>',
    // because of the blank. Example: for "<compressed size=812 >", gt is 21 and mid(17, 3) gives
    // "812".
    const int size = head.mid(17, gt - 17 - 1).toInt();
    QCOMPARE(head.mid(gt - 1, 2), QByteArray(" >"));
    QVERIFY(size > 0);
    // The block starts right after '>', is exactly size bytes long, and is followed at once by the
    // closing tag.
    const QByteArray block(areaOf(c) + gt + 1, size);
    QCOMPARE(qUncompress(block), text);
    QCOMPARE(QByteArray(areaOf(c) + gt + 1 + size, 14), QByteArray("</compressed>\n"));

    c.ClearConfig(CLEAR_SCENE_DESCRIPTIONS);
    c.loadStoredProjectDescription();
    QCOMPARE(c.sceneDescriptions[0], description);
    QCOMPARE(c.sceneDescriptions[5], QStringLiteral("five ß"));
    QVERIFY(rec.entries.isEmpty());
}

// Letters beyond ASCII take more than one byte: a text of fewer characters
// than the area holds bytes may not fit it plain.
void tst_project_xml::storedSizesCountBytes()
{
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    setTextLength(c, AREA - 100);
    const QString polish = QStringLiteral("zażółć gęślą jaźń – ");
    QString& description = c.sceneDescriptions[0];
    // Whole repeats of the Polish phrase overwrite characters in place, so the length stays AREA -
    // 100. Its letters take two bytes each in UTF-8, which pushes the bytes past AREA.
    for (qsizetype i = 0; i + polish.size() <= description.size(); i += polish.size())
        description.replace(i, polish.size(), polish);
    const QString expected = description;
    QCOMPARE(written(c).size(), AREA - 100);
    QVERIFY(written(c).toUtf8().size() > AREA);

    QVERIFY(c.storeProjectDescription());
    QVERIFY(QByteArray(areaOf(c), 40).startsWith("<compressed size="));
    c.ClearConfig(CLEAR_SCENE_DESCRIPTIONS);
    c.loadStoredProjectDescription();
    QCOMPARE(c.sceneDescriptions[0], expected);
    QVERIFY(rec.entries.isEmpty());
}

void tst_project_xml::storedPartial()
{
    const reportDirectory report;
    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    // The noise keeps the compressed text larger than the area, so storing cannot fit it.
    fillWithNoise(c);
    const QByteArray text = written(c).toUtf8();

    // The send's closing message carries the reason: storing shows nothing.
    QString why;
    // Storing reports failure, but it still writes the area, as the checks below show.
    QVERIFY(!c.storeProjectDescription(&why));
    const QString sizeText = QStringLiteral("Compressed project size exceeds reserved flash area!\n"
                                            "Some information will not be stored in the device!");
    QCOMPARE(why, sizeText);
    QVERIFY(rec.entries.isEmpty());
    QCOMPARE(QByteArray(areaOf(c), 10), QByteArray("<partial>\n"));
    // The 10 bytes of "<partial>\n" are followed by the first AREA - 10 bytes of the plain text.
    QVERIFY(std::memcmp(areaOf(c) + 10, text.constData(), size_t(AREA - 10)) == 0);

    // Read back: what stands whole before the cut is taken, as from a file
    // cut short; the descriptions are not all there, and the reason says
    // what the controller holds.
    const QStringList before = descriptionsOf(c);
    c.ClearConfig(CLEAR_SCENE_DESCRIPTIONS);
    why.clear();
    QCOMPARE(c.loadStoredProjectDescription(&why), projectTaken::incomplete);
    QCOMPARE(why, QStringLiteral("The controller holds only the beginning of the project description!\n"
                                 "When it was sent, the whole description was too big for the controller's flash "
                                          "area or too big to read back."));
    QVERIFY(rec.entries.isEmpty());
    const QStringList after = descriptionsOf(c);
    QVERIFY(!after.isEmpty());
    QVERIFY(after.size() < before.size());
    // The descriptions read back are a leading part of the original list: none is changed or
    // reordered, only the later ones are missing.
    QCOMPARE(after, before.mid(0, after.size()));
}

void tst_project_xml::storedAreas_data()
{
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<bool>("loads");

    const QByteArray text = descriptionsText(QStringLiteral("<scenes>\n<scene nr=\"1\">stored</scene>\n</scenes>\n"))
                                .toLatin1();
    const QByteArray block = qCompress(text, 9);
    const auto compressed = [](const QByteArray& size, const QByteArray& data) {
        return "<compressed size=" + size + " >" + data + "</compressed>\n";
    };
    const QByteArray n = QByteArray::number(block.size());

    QTest::newRow("compressed") << compressed(n, block) << true;
    // Blanks before the number are accepted.
    QTest::newRow("compressed, blanks before the size") << compressed("   " + n, block) << true;
    // The compressed text is followed by a zero and "<x". The zero ends the text, so the tail is
    // not read.
    QTest::newRow("a zero byte after the text") << compressed(QByteArray::number(qCompress(text + '\0' + "<x", 9).size()),
                                                              qCompress(text + '\0' + "<x", 9))
                                                << true;
    // With no zero, a plain text ends at "</project>". The earlier text's tail after it, including
    // scene 2, is ignored.
    QTest::newRow("plain, tail of an earlier text after it")
        << text + "<scene nr=\"2\">tail</scene>\n</scenes>\n</descriptions>\n</project>\n" << true;
    QTest::newRow("size 9999999") << compressed("9999999", block) << false;
    // A size equal to the whole area cannot fit together with its frame.
    QTest::newRow("size of the area") << compressed(QByteArray::number(AREA), block) << false;
    // A size of AREA - 20 would run the block past the area's end once the header is counted.
    QTest::newRow("block past the end of the area") << compressed(QByteArray::number(AREA - 20), block) << false;
    QByteArray huge = block;
    // qCompress begins its output with the uncompressed length as four big-endian bytes. Setting
    // all four to 0xFF announces a huge length, and setting them to zero announces none; both are
    // refused.
    huge[0] = huge[1] = huge[2] = huge[3] = char(0xFF);
    QTest::newRow("announced length too large") << compressed(n, huge) << false;
    QByteArray none = block;
    none[0] = none[1] = none[2] = none[3] = 0;
    QTest::newRow("announced length zero") << compressed(n, none) << false;
    // A hundred 'z' bytes are not a zlib stream.
    QTest::newRow("no zlib stream") << compressed("100", QByteArray(100, 'z')) << false;
    QTest::newRow("no number") << compressed("abc", block) << false;
    QTest::newRow("no size") << "<compressed>" + block << false;
    // The header is never closed inside the area, so no size can be read.
    QTest::newRow("no closing bracket") << "<compressed size=12" + QByteArray(AREA, 'x') << false;
}

void tst_project_xml::storedAreas()
{
    QFETCH(QByteArray, area);
    QFETCH(bool, loads);

    dialogRecorder rec;
    publishedRun run;
    kv310_controller_class& c = run.controller;
    c.sceneDescriptions[0] = QStringLiteral("before");
    setArea(c, area);
    c.loadStoredProjectDescription();
    // Scene 0 becomes "stored" only when loads is set; otherwise it keeps "before".
    QCOMPARE(c.sceneDescriptions[0], loads ? QStringLiteral("stored") : QStringLiteral("before"));
    // Scene 1 stays empty in every row, so the tail's nr="2" is never taken.
    QVERIFY(c.sceneDescriptions[1].isEmpty());
    QVERIFY(rec.entries.isEmpty());
}

// The class is defined in this .cpp with Q_OBJECT, so the moc output has to be included here.
// QTEST_MAIN supplies the main function that runs every slot.
QTEST_MAIN(tst_project_xml)
#include "tst_project_xml.moc"
