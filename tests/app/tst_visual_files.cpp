// The visual-project page's files: a fixture library and a visual project
// read into the running program, the fixtures and groups made from them,
// and the page's status and counts.

#include "app/gui_class.h"
#include "app/startup.h"
#include "fixtures/light_effect.h"
#include "model/v_project.h"
#include "program_rig.h"
#include "support/allocation_count.h"
#include "support/project_fixture.h"
#include "two_languages.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// A library of two items. Item 7 is round (diameter 20) with a DMX range of 2 and two channels.
// Item 8 has width 40 and a range of 1. The projects below name these numbers in their `<library>`
// elements, so the library has to be read before them for their fixtures to be defined.
const QByteArray libraryText =
    "<contents>Fixtures library</contents>\n"
    "<item nr=\"7\">\n<provider>Maker</provider>\n<model>Spot</model>\n"
    "<geometry shape=\"circle\">\n<diameter>20</diameter>\n</geometry>\n"
    "<dmx>\n<range>2</range>\n<channel nr=\"1\">\n<function>dimmer</function>\n</channel>\n"
    "<channel nr=\"2\">\n<function>brightness</function>\n<color>255,0,0</color>\n</channel>\n</dmx>\n</item>\n"
    "<item nr=\"8\">\n<provider>Maker</provider>\n<model>Wash</model>\n"
    "<geometry>\n<width>40</width>\n</geometry>\n<dmx>\n<range>1</range>\n</dmx>\n</item>\n";

// One device element: number `nr`, library item `item`, DMX address `dmx`, x position `x`, and
// always y 10. For example, device(1, 7, 1, 10) gives device 1 of item 7 at address 1; read, it
// becomes a fixture with dmxStart 0 and the caption range "( 1 - 2 )" for item 7's two channels.
QByteArray device(int nr, int item, int dmx, int x)
{
    return "<device nr=\"" + QByteArray::number(nr) + "\">\n<library>" + QByteArray::number(item)
           + "</library>\n<dmx>" + QByteArray::number(dmx) + "</dmx>\n<geometry>\n<x>" + QByteArray::number(x)
           + "</x>\n<y>10</y>\n</geometry>\n</device>\n";
}

// Two devices of item 7 and one of item 8, the first two grouped, the third
// selected; no "field".
const QByteArray projectText = "<contents>visualisation project</contents>\n<devices>\n" + device(1, 7, 1, 10)
                               + device(2, 7, 3, 20) + device(3, 8, 5, 30)
                               + "</devices>\n<groups>\n<group name=\"default\">\n<dev nr=\"3\"></dev>\n</group>\n"
                                 "<group name=\"pair\">\n<dev nr=\"1\"></dev>\n<dev nr=\"2\"></dev>\n</group>\n"
                                 "</groups>\n";

}  // namespace

// Each test gets a fresh programSession from init, which cleanup drops again; the helpers write
// files into the session's directory and drive the page through its file edits, its read button
// and `readProject`.
class tst_visual_files : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void invalidLibraries_data();
    void invalidLibraries();
    void parseErrorsAreReportedAndTheFileRead_data();
    void parseErrorsAreReportedAndTheFileRead();
    void refusedForParseErrorsInOneMessage_data();
    void refusedForParseErrorsInOneMessage();
    void readProjectMakesItsFixturesAndGroups();
    void anotherProjectLeavesNoFixtureOnTheOldTree();
    void undefinedFixturesAreReportedOnce();
    void libraryItemWithoutNumber();
    void filesOfTooManyEntriesAreRefused_data();
    void filesOfTooManyEntriesAreRefused();
    void asManyGroupsAsTakenBesideTheSelection();
    void libraryItemsThatWouldNotReadBackAreRefused();

private:
    // Returns the file's full path, or an empty string when it can't be opened for writing. A
    // directory of that name is one such case, and the page is then given the empty name.
    QString write(const QString& name, const QByteArray& content);
    // The result only tells whether a library tree exists after the click. A refused read leaves
    // an earlier tree in place, so this can be true even for a refused file when a library was
    // read before in the same session.
    bool readLibrary(const QByteArray& content);
    // Calls the window's readProject directly rather than clicking a button; the file name reaches
    // it through projectFileEdit.
    void readProject(const QByteArray& content, const QString& name = QStringLiteral("show.kvp"));

    // Owns the running program for one test; w and vp borrow from its rig and are only valid
    // between init and cleanup.
    std::unique_ptr<programSession> s;
    gui_class* w = nullptr;
    v_project* vp = nullptr;
};

void tst_visual_files::init()
{
    // A new session per test, so recorded messages, files in the directory and the loaded trees
    // never carry over from the test before.
    s = std::make_unique<programSession>();
    w = s->rig->window.get();
    vp = s->rig->project.get();
}

void tst_visual_files::cleanup()
{
    // Deletes the window and project that w and vp point at; they dangle until the next init sets
    // them again.
    s.reset();
}

QString tst_visual_files::write(const QString& name, const QByteArray& content)
{
    QFile f(s->dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(content);
    return f.fileName();
}

bool tst_visual_files::readLibrary(const QByteArray& content)
{
    w->libraryFileEdit->setText(write(QStringLiteral("lib.fxl"), content));
    w->readLibraryButton->click();
    return vp->libraryTree != nullptr;
}

void tst_visual_files::readProject(const QByteArray& content, const QString& name)
{
    w->projectFileEdit->setText(write(name, content));
    w->readProject();
}

void tst_visual_files::invalidLibraries_data()
{
    // A null QByteArray (not an empty one) marks the row where a directory stands at the file's
    // path, checked with isNull below.
    QTest::addColumn<QByteArray>("content");  // null: a directory of that name
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("blank first line") << QByteArray("\n<contents>Fixtures library</contents>\n")
                                      << QStringList{"Invalid file!"};
    QTest::newRow("blanks, then text") << QByteArray("  x <contents>Fixtures library</contents>\n")
                                       << QStringList{"Invalid file!"};
    QTest::newRow("a directory") << QByteArray() << QStringList{"File error"};
}

void tst_visual_files::invalidLibraries()
{
    QFETCH(QByteArray, content);
    QString name = s->dir.filePath(QStringLiteral("lib.fxl"));
    // With a directory named lib.fxl in the way, the page is given the path but can't read it as a
    // file, and expects "File error".
    if (content.isNull())
        QVERIFY(QDir(s->dir.path()).mkdir(QStringLiteral("lib.fxl")));
    else
        name = write(QStringLiteral("lib.fxl"), content);
    w->libraryFileEdit->setText(name);
    w->readLibraryButton->click();
    QTEST(s->rec.titles(), "titles");
    QVERIFY(!vp->libraryTree);
    QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("not read"));
    // Files refused before parsing, for a wrong first line or for not being a file, leave no
    // report behind.
    QVERIFY(!QFile::exists(s->dir.filePath(QStringLiteral("xml_report.log"))));
}

// A file with a broken entry but the right "contents" is reported in
// "xml_report.log" in the working directory and read all the same.
void tst_visual_files::parseErrorsAreReportedAndTheFileRead_data()
{
    QTest::addColumn<bool>("project");
    QTest::newRow("library") << false;
    QTest::newRow("project") << true;
}

void tst_visual_files::parseErrorsAreReportedAndTheFileRead()
{
    QFETCH(bool, project);
    // The stray text after `</model>` is what makes the entry fail to parse; the item is appended
    // after otherwise valid content.
    const QByteArray broken = "<item nr=\"9\">\n<provider>P</provider>\n<model>M</model> stray\n</item>\n";
    const QString report = QDir(s->dir.path()).filePath(QStringLiteral("xml_report.log"));
    QString name;
    if (project) {
        // The library comes first so that the three devices of projectText resolve. The project
        // still reads all three fixtures despite the broken item after them.
        QVERIFY(readLibrary(libraryText));
        readProject(projectText + broken, QStringLiteral("broken.kvp"));
        name = s->dir.filePath(QStringLiteral("broken.kvp"));
        QCOMPARE(w->projectStatusLabel->text(), QStringLiteral("read"));
        QCOMPARE(vp->fixtures.size(), 3);
    } else {
        QVERIFY(readLibrary(libraryText + broken));
        name = s->dir.filePath(QStringLiteral("lib.fxl"));
        QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("read"));
    }
    // A parse error alone gives exactly one message, a warning, and not a refusal.
    QCOMPARE(s->rec.titles(), QStringList{QStringLiteral("Errors occured!")});
    QCOMPARE(s->rec.texts(),
             QStringList{QStringLiteral("Errors parsing file\n\"%1\" occured!\nRefer to \"xml_report.log\".").arg(name)});
    QFile log(report);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("@error"));
}

void tst_visual_files::refusedForParseErrorsInOneMessage_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // %1 the file's name

    // The English texts join the refusal and the parse-error message in a single text, separated
    // by a blank line; %1 appears in both parts and arg fills each with the same name.
    const QString library = QStringLiteral("This file is not a valid library file:\n\"%1\"!\n\n"
                                           "Errors parsing file\n\"%1\" occured!\nRefer to \"xml_report.log\".");
    const QString project = QStringLiteral("This file is not a valid project file:\n\"%1\"!\n\n"
                                           "Errors parsing file\n\"%1\" occured!\nRefer to \"xml_report.log\".");
    QTest::newRow("library, English") << false << "en" << "Invalid file!" << library;
    QTest::newRow("project, English") << true << "en" << "Invalid file!" << project;
    QTest::newRow("library, Polish") << false << "pl" << "Nieprawidłowy plik!"
                                     << QStringLiteral("To nie jest prawidłowy plik biblioteki:\n\"%1\"!\n\n"
                                                       "Wystąpiły błędy podczas analizy pliku\n\"%1\"!\n"
                                                       "Szczegóły w pliku \"xml_report.log\".");
    QTest::newRow("project, Polish") << true << "pl" << "Nieprawidłowy plik!"
                                     << QStringLiteral("To nie jest prawidłowy plik projektu:\n\"%1\"!\n\n"
                                                       "Wystąpiły błędy podczas analizy pliku\n\"%1\"!\n"
                                                       "Szczegóły w pliku \"xml_report.log\".");
}

// A file that does not parse and is not of its kind is refused in one
// message: the refusal, with the parse errors as its reason.
void tst_visual_files::refusedForParseErrorsInOneMessage()
{
    QFETCH(bool, project);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Puts English at index 0 and Polish at index 1 in languageList, with none installed yet; the
    // size check confirms the Polish catalogue was found.
    offerEnglishAndPolish();
    QCOMPARE(languageList.size(), 2);
    // Runs even when a check fails and returns early: it installs English again, deletes the
    // translators and empties the list, so later tests see English and no languages.
    const auto english = qScopeGuard([] {
        installLanguage(0);
        for (const languageEntry& entry : std::as_const(languageList))
            delete entry.translator;
        languageList.clear();
    });
    // Index 1 is Polish, following the order offerEnglishAndPolish builds.
    installLanguage(language == QLatin1String("pl") ? 1 : 0);

    const QByteArray broken = "<item nr=\"9\">\n<provider>P</provider>\n<model>M</model> stray\n</item>\n";
    QString name;
    if (project) {
        QVERIFY(readLibrary(libraryText));
        // Drops any message recorded while reading the library, so that only the refused project's
        // message is compared.
        s->rec.clear();
        // Without the `<contents>` line the broken entry is not a project file, so the read is
        // refused rather than warned about.
        readProject(broken, QStringLiteral("broken.kvp"));
        name = s->dir.filePath(QStringLiteral("broken.kvp"));
        // A refused project doesn't become the current project file.
        QVERIFY(!vp->projectFile.endsWith(QStringLiteral("broken.kvp")));
    } else {
        // In a fresh session a refused library leaves no tree, so readLibrary reports false here.
        QVERIFY(!readLibrary(broken));
        name = s->dir.filePath(QStringLiteral("lib.fxl"));
    }
    QCOMPARE(s->rec.titles(), QStringList{title});
    QCOMPARE(s->rec.texts(), QStringList{text.arg(name)});
    QFile log(QDir(s->dir.path()).filePath(QStringLiteral("xml_report.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("@error"));
}

void tst_visual_files::readProjectMakesItsFixturesAndGroups()
{
    QVERIFY(readLibrary(libraryText));
    readProject(projectText);
    // A valid library and project raise no dialog at all.
    QVERIFY(s->rec.entries.isEmpty());

    QCOMPARE(fixtureNumbers(vp->fixtures), (QList<int>{1, 2, 3}));
    // The group "default" carries the selection (device 3) and is listed beside the real group
    // "pair".
    QCOMPARE(groupSummary(*vp), (QStringList{"default:3", "pair:1,2"}));
    QCOMPARE(selectedNumbers(*vp), QList<int>{3});
    const lightEffect* first = vp->fixtures[0];
    QVERIFY(first->defined);
    // DMX address 1 in the file is kept as dmxStart 0.
    QCOMPARE(first->dmxStart, 0);
    QCOMPARE(first->chnlCount, 2);
    QCOMPARE(first->caption, QStringLiteral("Fixture No. 1 : Spot: Maker ( 1 - 2 )"));
    // Fixture 3 is of item 8, whose width 40 comes from the library.
    QCOMPARE(vp->fixtures[2]->width, 40);

    // Without a "field" the page's field goes back to its defaults, while
    // the counts are those of the project read.
    QCOMPARE(w->fieldWidthSpin->value(), 1000);
    // Three fixtures, but only one group: "pair" counts, while "default" is the selection and no
    // group of its own.
    QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("3"));
    QCOMPARE(w->groupCountLabel->text(), QStringLiteral("1"));
    QCOMPARE(w->projectStatusValueLabel->text(), QStringLiteral("valid"));
    QVERIFY(w->visModeButton->isEnabled());
    // Reading a project leaves it unmodified, even though the field spin box changed.
    QVERIFY(!vp->modified);
}

// Reading a second project replaces the tree; the fixtures are those of the
// new tree, and nothing points into the old one.
void tst_visual_files::anotherProjectLeavesNoFixtureOnTheOldTree()
{
    QVERIFY(readLibrary(libraryText));
    readProject(projectText);
    // QPointer turns null when its lightEffect is deleted, so holding the old fixtures this way
    // shows whether the new read deleted them.
    QList<QPointer<lightEffect>> old;
    for (lightEffect* f : std::as_const(vp->fixtures))
        old << f;

    // The second project has no groups and has a field of 3000 by 2000; device 4 uses item 8 and
    // device 5 item 7.
    readProject("<contents>visualisation project</contents>\n<devices>\n" + device(4, 8, 9, 40)
                    + device(5, 7, 11, 50)
                    + "</devices>\n<field>\n<width>3000</width>\n<height>2000</height>\n</field>\n",
                QStringLiteral("other.kvp"));
    for (const QPointer<lightEffect>& f : std::as_const(old))
        QVERIFY(f.isNull());
    QCOMPARE(fixtureNumbers(vp->fixtures), (QList<int>{4, 5}));
    // With no groups in the file, only the empty selection group remains.
    QCOMPARE(groupSummary(*vp), QStringList{"default:"});

    // The project tree holds its own "library" node, beside "devices"; a fixture's itemNode must
    // point into that node and not into the old tree.
    xml_node* devices = vp->projectTree->findNode(QStringLiteral("devices"));
    xml_node* library = vp->projectTree->findNode(QStringLiteral("library"));
    QVERIFY(devices && library);
    QSet<const xml_node*> deviceNodes;
    // Collects the addresses of the new tree's nodes, so each fixture's pointers can be checked by
    // identity.
    for (const xml_node& d : devices->nodes)
        deviceNodes.insert(&d);
    QSet<const xml_node*> itemNodes;
    for (const xml_node& i : library->nodes)
        itemNodes.insert(&i);
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        QVERIFY(deviceNodes.contains(f->deviceNode));
        QVERIFY(itemNodes.contains(f->itemNode));
        // What a fixture writes lands in the tree that is saved.
        f->posX = 77;
        f->storeGeometry();
        // The value read back from the device node shows that storeGeometry wrote into the tree
        // now held, not into a copy.
        QCOMPARE(*f->deviceNode->findNode(QStringLiteral("geometry"))->elementValue(QStringLiteral("x")),
                 QStringLiteral("77"));
    }
    // A field in the file sets both the spin box and the project's own width.
    QCOMPARE(w->fieldWidthSpin->value(), 3000);
    QCOMPARE(vp->fieldWidth, 3000);
    QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("2"));
    QCOMPARE(w->groupCountLabel->text(), QStringLiteral("0"));
    QVERIFY(s->rec.entries.isEmpty());
}

// Fixtures that are not completely defined are reported once when the
// project is read, with a field or without.
void tst_visual_files::undefinedFixturesAreReportedOnce()
{
    QVERIFY(readLibrary(libraryText));
    // Device 2 names item 99, which the library lacks, so its fixture stays undefined.
    const QByteArray undefined = "<contents>visualisation project</contents>\n<devices>\n" + device(1, 7, 1, 10)
                                 + device(2, 99, 3, 20) + "</devices>\n";
    // Runs twice, first without a field and then with a field of width 500. Each read must give
    // exactly one message, since the records are cleared before it.
    for (const QByteArray& field : {QByteArray(), QByteArray("<field>\n<width>500</width>\n</field>\n")}) {
        s->rec.clear();
        readProject(undefined + field);
        QCOMPARE(s->rec.titles(), QStringList{QStringLiteral("Incomplete fixture(s) found!")});
        QCOMPARE(vp->fixtures.size(), 2);
        QVERIFY(!vp->fixtures[1]->defined);
        QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("2"));
        // One undefined fixture makes the whole project invalid and turns the visualisation mode
        // off.
        QCOMPARE(w->projectStatusValueLabel->text(), QStringLiteral("invalid!"));
        QVERIFY(!w->visModeButton->isEnabled());
    }
}

// An item no fixture could name is left out of the hierarchy with a
// warning; the library is read.
void tst_visual_files::libraryItemWithoutNumber()
{
    // The third item has no `nr`, so no device could refer to it.
    QVERIFY(readLibrary(libraryText + "<item>\n<provider>Other</provider>\n<model>Strobe</model>\n</item>\n"));
    QCOMPARE(s->rec.titles(), QStringList{QStringLiteral("Incomplete data!")});
    QCOMPARE(s->rec.texts(), QStringList{QStringLiteral("Check item \"\"!")});
    QVERIFY(vp->hierarchy);
    // Only provider "Maker" of the two numbered items appears; provider "Other" of the unnumbered
    // item is missing from the hierarchy.
    QCOMPARE(vp->hierarchy->nodes.size(), 1);
    QCOMPARE(vp->hierarchy->nodes[0].name, QStringLiteral("Maker"));
}

// Defines main, which runs every private slot of tst_visual_files, including those defined after
// this line.
QTEST_MAIN(tst_visual_files)
// A file of more entries, fixtures or groups than the program takes is
// refused as too big before anything changes: the library and the project
// in use stay.
void tst_visual_files::filesOfTooManyEntriesAreRefused_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entryLimit");
    QTest::addColumn<QString>("limit");
    // Zero for the rows where the file goes past a count rather than past the entries of one tag.
    QTest::addColumn<int>("beyond");  // attributes of one tag past the limit

    // One device more than maxFixtures; the devices name no library item, so only their count
    // matters.
    QByteArray devices = "<contents>visualisation project</contents>\n<devices>\n";
    for (int i = 1; i <= v_project::maxFixtures + 1; ++i)
        devices += "<device nr=\"" + QByteArray::number(i) + "\">\n<dmx>1</dmx>\n</device>\n";
    devices += "</devices>\n";
    // One group more than maxGroups, each holding device 1.
    QByteArray groups = "<contents>visualisation project</contents>\n<groups>\n";
    for (int i = 1; i <= v_project::maxGroups + 1; ++i)
        groups += "<group name=\"g" + QByteArray::number(i) + "\">\n<dev nr=\"1\"></dev>\n</group>\n";
    groups += "</groups>\n";

    // With the entry limit at 20, the two ordinary files are already too big; the message then
    // gives the limit in entries.
    QTest::newRow("library entries") << true << libraryText << 20 << "20 entries (tags and attributes)" << 0;
    QTest::newRow("project entries") << false << projectText << 20 << "20 entries (tags and attributes)" << 0;
    // These rows keep the full entry limit, so that only the fixture or group count trips, and the
    // message names that count.
    QTest::newRow("fixtures") << false << devices << xmlMaxEntries << "2000 fixtures" << 0;
    QTest::newRow("groups") << false << groups << xmlMaxEntries << "10000 groups" << 0;
    constexpr int beyond = 200000;
    // One item tag with `nr` and 201000 empty attributes, 200000 past the limit of 1000.
    const QByteArray manyAttributes = "<item nr=\"1\"" + QByteArray(" b=\"\"").repeated(1000 + beyond) + ">\n</item>\n";
    QTest::newRow("library, attributes of one tag")
        << true << "<contents>Fixtures library</contents>\n" + manyAttributes << 1000
        << "1000 entries (tags and attributes)" << beyond;
    QTest::newRow("project, attributes of one tag")
        << false << "<contents>visualisation project</contents>\n" + manyAttributes << 1000
        << "1000 entries (tags and attributes)" << beyond;
}

void tst_visual_files::filesOfTooManyEntriesAreRefused()
{
    QFETCH(bool, library);
    QFETCH(QByteArray, content);
    QFETCH(int, entryLimit);
    QFETCH(QString, limit);
    QFETCH(int, beyond);
    // A good library and project are read first. The tree pointer and fixture list kept next prove
    // that the refused file changes neither.
    QVERIFY(readLibrary(libraryText));
    readProject(projectText);
    const xml_node* libraryTree = vp->libraryTree;
    const QList<lightEffect*> fixtures = vp->fixtures;
    s->rec.entries.clear();

    // The guard restores the default limit even when a check fails and returns early.
    setXmlEntryLimit(entryLimit);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    // The same name big.kvp is used for the library rows as well; the readers are not shown to
    // check the extension.
    const QString name = write(QStringLiteral("big.kvp"), content);
    // For the attribute rows the count must stay under beyond / 4, that is 50000. That is far
    // fewer allocations than one per attribute past the limit.
    const long long made = allocationCount::during([&] {
        if (library) {
            w->libraryFileEdit->setText(name);
            w->readLibraryButton->click();
        } else {
            w->projectFileEdit->setText(name);
            w->readProject();
        }
    });
    // Refused before what lies past the limit is made.
    if (beyond)
        QVERIFY2(made < beyond / 4, qPrintable(QString::number(made)));
    QCOMPARE(s->rec.titles(), QStringList{QStringLiteral("Invalid file!")});
    QCOMPARE(s->rec.texts(), QStringList{QStringLiteral("File too big!\n%1\nThe limit is %2.").arg(name, limit)});
    // The library tree is the same object as before, not a re-read copy.
    QCOMPARE(vp->libraryTree, libraryTree);
    QCOMPARE(vp->fixtures, fixtures);
    // The old project's groups and selection stand unchanged.
    QCOMPARE(groupSummary(*vp), (QStringList{"default:3", "pair:1,2"}));
    QCOMPARE(w->libraryStatusLabel->text(), QStringLiteral("read"));
    QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("3"));
}

// The selection is saved as the group "default" but is no group of the
// project: a project of as many groups as the readers take, with fixtures
// selected, reads.
void tst_visual_files::asManyGroupsAsTakenBesideTheSelection()
{
    QVERIFY(readLibrary(libraryText));
    QByteArray groups = "<contents>visualisation project</contents>\n<devices>\n" + device(1, 7, 1, 10)
                        + "</devices>\n<groups>\n<group name=\"default\">\n<dev nr=\"1\"></dev>\n</group>\n";
    // Exactly maxGroups groups beside "default", which holds the selection.
    for (int i = 1; i <= v_project::maxGroups; ++i)
        groups += "<group name=\"g" + QByteArray::number(i) + "\">\n<dev nr=\"1\"></dev>\n</group>\n";
    readProject(groups + "</groups>\n");
    QCOMPARE(s->rec.texts(), QStringList());
    // "default" isn't counted among the groups, so the project fits the limit exactly.
    QCOMPARE(vp->groups.size(), v_project::maxGroups);
    // The selection becomes the default group's members: the single fixture.
    QCOMPARE(vp->defaultGroup.members, vp->fixtures);
}

// Each file within the entries the reader takes, but the project they make
// together (the library's items its fixtures use are copied into it) beyond
// what a save of it could read back: refused before anything changes.
void tst_visual_files::libraryItemsThatWouldNotReadBackAreRefused()
{
    // One item of 5000 channels. This library fits the entry limit set below, but two devices of
    // it would make a project too big to read back.
    QByteArray huge = "<contents>Fixtures library</contents>\n<item nr=\"7\">\n<provider>Maker</provider>\n"
                      "<model>Huge</model>\n<geometry>\n<diameter>20</diameter>\n</geometry>\n<dmx>\n"
                      "<range>5000</range>\n";
    for (int i = 1; i <= 5000; ++i)
        huge += "<channel nr=\"" + QByteArray::number(i) + "\">\n<function>dimmer</function>\n</channel>\n";
    huge += "</dmx>\n</item>\n";
    // Two devices of that item.
    const QByteArray twoOfIt = "<contents>visualisation project</contents>\n<devices>\n" + device(1, 7, 1, 10)
                               + device(2, 7, 3, 20) + "</devices>\n";
    // What the project holds at most once read.
    QVERIFY(readLibrary(huge));
    readProject(twoOfIt, QStringLiteral("huge.kvp"));
    QCOMPARE(vp->fixtures.size(), 2);
    // The entry count the combined project can reach, measured with the default limit in place.
    const qint64 entries = vp->entriesAtMost();

    // A small project is loaded, so that a refusal can be seen to leave it standing.
    QVERIFY(readLibrary(libraryText));
    readProject(projectText);
    const QList<lightEffect*> fixtures = vp->fixtures;
    // One below the measured count: the huge library alone still reads, but the project it would
    // make together with twoOfIt does not.
    setXmlEntryLimit(int(entries - 1));
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });
    QVERIFY(readLibrary(huge));
    // Clears the records so that only the refusal's message is compared.
    s->rec.entries.clear();
    readProject(twoOfIt, QStringLiteral("huge.kvp"));
    QCOMPARE(s->rec.titles(), QStringList{QStringLiteral("Invalid file!")});
    // The limit in the message is the number set, entries - 1.
    QCOMPARE(s->rec.texts(), QStringList{QStringLiteral("File too big!\n%1\nThe limit is %2 entries (tags and attributes).")
                                             .arg(s->dir.filePath(QStringLiteral("huge.kvp")))
                                             .arg(entries - 1)});
    // The small project's fixtures, groups and count all stay in place.
    QCOMPARE(vp->fixtures, fixtures);
    QCOMPARE(groupSummary(*vp), (QStringList{"default:3", "pair:1,2"}));
    QCOMPARE(w->fixtureCountLabel->text(), QStringLiteral("3"));
}

#include "tst_visual_files.moc"
