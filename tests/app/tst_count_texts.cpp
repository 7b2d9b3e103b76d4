/*
 * Checks that messages carrying a count use the right singular and plural forms in English and
 * Polish. initTestCase builds the language list once from the Polish catalogue. install switches
 * between its two entries, and cleanup returns to entry 0 after every test, so a Polish row cannot
 * leak into the next one. One test parses the translation source files as XML and checks each
 * counting text in them. The others fill descriptions or groups in a fresh pageFixture, then run a
 * sheet export or import, a group removal or a configuration save, and compare the texts the
 * fixture's dialog list recorded.
 */
#include "app/startup.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/v_project.h"
#include "support/page_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

// Texts that count something read right in English and in Polish: one form
// for one, others for a few and for many, as the program installs its
// languages.
class tst_count_texts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyCountingTextHasItsForms();
    void sheetMessages_data();
    void sheetMessages();
    void removedGroups_data();
    void removedGroups();
    void zerosOfASave_data();
    void zerosOfAnImport_data();
    void zerosOfAnImport();
    void zerosOfASave();

private:
    void install(const QString& language);
    // Recreated by init for every test; it gives the controller, the project, the tab that parents
    // pages, and the recorded dialog texts.
    std::unique_ptr<pageFixture> world;
    // One temporary directory for the whole run; each test reuses a fixed file name inside it and
    // overwrites what an earlier row left there.
    QTemporaryDir dir;
};

namespace {

// One message of a .ts file together with the name of the context it sits in.
struct catalogueText {
    QString context;
    QString source;
    bool numerus = false;
    QStringList forms;  // a numerus text's forms, else its one translation
};

// Walks the XML once, keeping the current context name and the message being filled; a file that
// cannot be opened gives an empty list.
QList<catalogueText> readCatalogue(const QString& path)
{
    QList<catalogueText> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    catalogueText text;
    while (!xml.atEnd()) {
        xml.readNext();
        // A message is appended at its end tag, once its source and forms have been read; this
        // check comes before the start-element filter below, which would skip end tags.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            texts << text;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            text = catalogueText{context, QString(),
                                 xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"), {}};
        else if (xml.name() == QLatin1String("source"))
            text.source = xml.readElementText();
        else if (xml.name() == QLatin1String("numerusform"))
            text.forms << xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !text.numerus)
            text.forms << xml.readElementText();
    }
    return texts;
}

// A "(s)" in a text that also takes a number (%n, %1, ...): the text counts.
bool counts(const QString& source)
{
    // Matches %n or % followed by a digit, so "%1 file(s)" counts and a "(s)" with no number does
    // not.
    static const QRegularExpression number(QStringLiteral("%(n|\\d)"));
    return source.contains(QLatin1String("(s)")) && source.contains(number);
}

// Picks export mode first, then types the path and confirms it with the choose button instead of a
// file chooser, then sets the record range and runs the action.
void exportScenes(arecord_settings_widget& page, const QString& path, int from, int to)
{
    page.sheetExportButton->click();
    page.sheetFileEdit->setText(path);
    page.sheetChooseButton->click();
    page.sheetFromBox->setValue(from);
    page.sheetToBox->setValue(to);
    page.sheetActionButton->click();
}

// The import follows the same steps without a range: mode, typed path, choose, action.
void importScenes(arecord_settings_widget& page, const QString& path)
{
    page.sheetImportButton->click();
    page.sheetFileEdit->setText(path);
    page.sheetChooseButton->click();
    page.sheetActionButton->click();
}

}  // namespace

// Builds a two-entry list: English with no catalogue and Polish from the built .qm file.
void tst_count_texts::initTestCase()
{
    // English and the program's Polish catalogue, as the build makes it.
    const languageChoice choice = buildLanguageList(
        QString(), {QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_pl.qm")}, {QStringLiteral("en"), QString()});
    languageList = choice.languages;
    QCOMPARE(languageList.size(), 2);
    // If the Polish translator were empty, every Polish row would compare English text and fail
    // for that reason only.
    QVERIFY(!languageList.at(1).translator->isEmpty());
    // Reset to -1 so that no entry counts as installed yet.
    installedLanguage = -1;
}

void tst_count_texts::init()
{
    world = std::make_unique<pageFixture>();
}

void tst_count_texts::cleanup()
{
    world.reset();
    // Back to entry 0 after the fixture is gone, whatever language the row installed.
    installLanguage(0);
}

void tst_count_texts::cleanupTestCase()
{
    // The list's entries own their translators, so they are deleted here, once for the whole run.
    for (const languageEntry& entry : std::as_const(languageList))
        delete entry.translator;
    languageList.clear();
}

void tst_count_texts::install(const QString& language)
{
    // Any code other than "pl" selects entry 0, English.
    installLanguage(language == QLatin1String("pl") ? 1 : 0);
}

// Every text that counts is told its number (%n), and each language has its
// forms for it: English one for one and one for more, Polish three.
void tst_count_texts::everyCountingTextHasItsForms()
{
    const QList<catalogueText> polish = readCatalogue(QStringLiteral(KV_TRANSLATIONS_DIR "/KvOrbit310_pl.ts"));
    const QList<catalogueText> english = readCatalogue(QStringLiteral(KV_TRANSLATIONS_DIR "/plurals_en.ts"));
    // More than 1000 messages guards against a missing or unparsed file, which readCatalogue
    // returns as an empty list.
    QVERIFY(polish.size() > 1000);
    int walked = 0;
    for (const catalogueText& text : polish) {
        // A text is checked if its source looks like it counts or it is already marked numerus, so
        // a counting text left unmarked fails instead of being skipped.
        if (!counts(text.source) && !text.numerus)
            continue;
        ++walked;
        // Context and source together name the failing message in each QVERIFY2.
        const QByteArray name = (text.context + QLatin1String(": ") + text.source).toUtf8();
        QVERIFY2(text.numerus && text.source.contains(QLatin1String("%n")), name.constData());
        // Polish needs three forms: one, a few (2 to 4, 22 to 24, and so on), and many.
        QVERIFY2(text.forms.size() == 3, name.constData());
        for (const QString& form : text.forms)
            QVERIFY2(form.contains(QLatin1String("%n")) && !form.contains(QLatin1String("(s)")), name.constData());
        const auto found = std::find_if(english.cbegin(), english.cend(), [&text](const catalogueText& e) {
            return e.context == text.context && e.source == text.source;
        });
        // QVERIFY2 returns on failure, so found is dereferenced below only when it points into
        // english.
        QVERIFY2(found != english.cend() && found->numerus, name.constData());
        // English needs two forms that differ, one for one and one for any other count.
        QVERIFY2(found->forms.size() == 2 && found->forms.at(0) != found->forms.at(1), name.constData());
        for (const QString& form : found->forms)
            QVERIFY2(form.contains(QLatin1String("%n")) && !form.contains(QLatin1String("(s)")), name.constData());
    }
    // At least 15 texts must be walked, so the loop cannot pass by finding nothing.
    QVERIFY(walked >= 15);
}

void tst_count_texts::sheetMessages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("masks");
    QTest::addColumn<int>("records");    // exported, from record 1
    QTest::addColumn<int>("separators"); // of them, descriptions holding a ";"
    QTest::addColumn<int>("longOnes");   // of them, descriptions over 1024 bytes
    QTest::addColumn<QString>("exported");
    QTest::addColumn<QString>("imported");

    // One record holding a ";" and no long description: the export adds the separator line in the
    // singular, and the import only states its count.
    QTest::newRow("English, one") << "en" << false << 1 << 1 << 0
                                  << "1 scene exported!\n1 description held \";\", line breaks or zero characters, "
                                     "which a sheet cannot carry: it was written with \",\" for each \";\" and a "
                                     "blank for each of the others."
                                  << "1 scene imported!";
    QTest::newRow("English, two") << "en" << false << 2 << 2 << 1
                                  << "2 scenes exported!\n2 descriptions held \";\", line breaks or zero characters, "
                                     "which a sheet cannot carry: they were written with \",\" for each \";\" and a "
                                     "blank for each of the others.\n1 description is longer than 1024 bytes: an "
                                     "import of this sheet will cut it."
                                  << "2 scenes imported!\n1 description was longer than 1024 bytes and was cut.";
    QTest::newRow("English, masks") << "en" << true << 3 << 0 << 2
                                    << "3 masks exported!\n2 descriptions are longer than 1024 bytes: an import of "
                                       "this sheet will cut them."
                                    << "3 masks imported!\n2 descriptions were longer than 1024 bytes and were cut.";
    // The Polish singular takes "scenę" and "opis" and the verbs "jest" and "był".
    QTest::newRow("Polish, one") << "pl" << false << 1 << 0 << 1
                                 << "Wyeksportowano 1 scenę!\n1 opis jest dłuższy niż 1024 bajty: import tego "
                                    "arkusza go skróci."
                                 << "Zaimportowano 1 scenę!\n1 opis był dłuższy niż 1024 bajty i został skrócony.";
    // Three falls in the Polish few form: "sceny", "opisy", "zawierały", "zostały".
    QTest::newRow("Polish, a few") << "pl" << false << 3 << 2 << 3
                                   << "Wyeksportowano 3 sceny!\n2 opisy zawierały średniki, podziały wierszy lub znaki "
                                      "zerowe, których arkusz nie przeniesie: zapisano je z przecinkiem w miejscu "
                                      "każdego średnika i spacją w miejscu pozostałych znaków.\n3 opisy są dłuższe "
                                      "niż 1024 bajty: import tego arkusza je skróci."
                                   << "Zaimportowano 3 sceny!\n3 opisy były dłuższe niż 1024 bajty i zostały "
                                      "skrócone.";
    // Five takes the many form: "scen", "opisów", with the singular neuter verb "zawierało".
    QTest::newRow("Polish, many") << "pl" << false << 5 << 5 << 0
                                  << "Wyeksportowano 5 scen!\n5 opisów zawierało średniki, podziały wierszy lub znaki "
                                     "zerowe, których arkusz nie przeniesie: zapisano je z przecinkiem w miejscu "
                                     "każdego średnika i spacją w miejscu pozostałych znaków."
                                  << "Zaimportowano 5 scen!";
    // Twenty-two ends in 2 but is not 12, so it takes the few form "maski" and "opisy", while the
    // single separator line stays singular.
    QTest::newRow("Polish, twenty-two masks") << "pl" << true << 22 << 1 << 22
                                              << "Wyeksportowano 22 maski!\n1 opis zawierał średniki, podziały wierszy "
                                                 "lub znaki zerowe, których arkusz nie przeniesie: zapisano go z "
                                                 "przecinkiem w miejscu każdego średnika i spacją w miejscu "
                                                 "pozostałych znaków.\n22 opisy są dłuższe niż 1024 bajty: import "
                                                 "tego arkusza je skróci."
                                              << "Zaimportowano 22 maski!\n22 opisy były dłuższe niż 1024 bajty i "
                                                 "zostały skrócone.";
}

// The closing messages of a sheet's export and import, with each count the
// export and the import can give.
void tst_count_texts::sheetMessages()
{
    QFETCH(QString, language);
    QFETCH(bool, masks);
    QFETCH(int, records);
    QFETCH(int, separators);
    QFETCH(int, longOnes);
    QFETCH(QString, exported);
    QFETCH(QString, imported);

    kv310_controller_class& c = world->controller();
    // Points at whichever description array the row uses; records up to 22 are written through it.
    QString* texts = masks ? c.maskDescriptions.data() : c.sceneDescriptions.data();
    // The first separators records get "a; b " and the rest "a, b "; the first longOnes records
    // also get 1100 'w's, over the 1024-byte limit. For "English, two", records 1 and 2 are both
    // "a; b ", and record 1 carries the 1100 'w's.
    for (int r = 0; r < records; ++r)
        texts[r] = (r < separators ? QStringLiteral("a; b ") : QStringLiteral("a, b "))
                   + (r < longOnes ? QString(1100, u'w') : QString());
    // The language is installed before the page is made, so the page exists only under the row's
    // language.
    install(language);
    std::unique_ptr<arecord_settings_widget> page;
    if (masks)
        page = std::make_unique<amask_settings_widget>(&c, &world->tab);
    else
        page = std::make_unique<ascene_settings_widget>(&c, &world->tab);
    const QString path = dir.filePath(QStringLiteral("counts.csv"));
    exportScenes(*page, path, 1, records);
    // The export must show exactly one message, the one with every line the counts call for.
    QCOMPARE(world->dialogs.texts(), QStringList{exported});
    // Cleared so that the import's message is compared alone.
    world->dialogs.clear();
    importScenes(*page, path);
    QCOMPARE(world->dialogs.texts(), QStringList{imported});
}

void tst_count_texts::removedGroups_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("text");
    QTest::newRow("English, one") << "en" << 1 << "Removed 1 group generated by active scenes!";
    QTest::newRow("English, two") << "en" << 2 << "Removed 2 groups generated by active scenes!";
    QTest::newRow("Polish, one") << "pl" << 1 << "Usunięto 1 grupę wygenerowaną przez sceny aktywne!";
    QTest::newRow("Polish, a few") << "pl" << 4 << "Usunięto 4 grupy wygenerowane przez sceny aktywne!";
    QTest::newRow("Polish, many") << "pl" << 12 << "Usunięto 12 grup wygenerowanych przez sceny aktywne!";
}

// The groups the active scenes made, removed from the visual project.
void tst_count_texts::removedGroups()
{
    QFETCH(QString, language);
    QFETCH(int, groups);
    QFETCH(QString, text);
    install(language);
    v_project& project = world->project();
    for (int g = 0; g < groups; ++g) {
        // Names use v_project::tr so they follow the installed language: under English they read
        // "Range_1", "Range_2" and so on.
        project.groups.append(new efGroup(v_project::tr("Range_") + QString::number(g + 1)));
    }
    project.removeRangeGroups();
    QCOMPARE(world->dialogs.texts(), QStringList{text});
    // Every group made above was removed, so the count in the message covers them all.
    QVERIFY(project.groups.isEmpty());
}

void tst_count_texts::zerosOfASave_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("texts");  // holding zero characters: scene descriptions and group names in turn
    QTest::addColumn<int>("zeros");  // in each of them
    QTest::addColumn<QString>("text");  // %1 the file's path
    // %1 is filled with the file's path at the comparison below.
    const QString english = QStringLiteral("Data write to file %1\nsuccessful!\n\n");
    const QString polish = QStringLiteral("Zapis danych do pliku %1\nzakończony pomyślnie!\n\n");
    // A single zero in one text has its own wording, while two zeros in one text already take the
    // counted form "1 text held zero characters".
    QTest::newRow("English, one zero") << "en" << 1 << 1
                                       << english + "A text held a zero character: it was written as a blank.";
    QTest::newRow("English, two zeros in one text")
        << "en" << 1 << 2 << english + "1 text held zero characters: they were written as blanks.";
    QTest::newRow("English, two texts") << "en" << 2 << 1
                                        << english + "2 texts held zero characters: they were written as blanks.";
    QTest::newRow("Polish, one zero") << "pl" << 1 << 1
                                      << polish + "Jeden tekst zawierał znak zerowy: zapisano go jako spację.";
    QTest::newRow("Polish, two zeros in one text")
        << "pl" << 1 << 2 << polish + "1 tekst zawierał znaki zerowe: zapisano je jako spacje.";
    QTest::newRow("Polish, a few") << "pl" << 3 << 1
                                   << polish + "3 teksty zawierały znaki zerowe: zapisano je jako spacje.";
    QTest::newRow("Polish, many") << "pl" << 5 << 2
                                  << polish + "5 tekstów zawierało znaki zerowe: zapisano je jako spacje.";
}

// A configuration file's save counts the texts whose zero characters it
// wrote as blanks, of whatever kind, with the words each count takes.
void tst_count_texts::zerosOfASave()
{
    QFETCH(QString, language);
    QFETCH(int, texts);
    QFETCH(int, zeros);
    QFETCH(QString, text);
    install(language);
    kv310_controller_class& c = world->controller();
    v_project& project = world->project();
    // One "a" followed by the row's number of NUL characters.
    const QString held = QStringLiteral("a") + QString(zeros, QChar(u'\0'));
    // Even t puts held into scene description t, and odd t adds a group named held plus t. With 3
    // texts, scenes 0 and 2 get held and one group is named held followed by "1".
    for (int t = 0; t < texts; ++t) {
        if (t % 2 == 0)
            c.sceneDescriptions[size_t(t)] = held;
        else
            project.groups.append(new efGroup(held + QString::number(t)));
    }
    const QString path = dir.filePath(QStringLiteral("zeros.31xcfg"));
    c.write_confDataToFile(path, false);
    // Exactly one message: the success line with the path, followed by the zero count in the row's
    // language.
    QCOMPARE(world->dialogs.texts(), QStringList{text.arg(path)});

    // The file holds blanks where the zeros were.
    c.ClearConfig(CLEAR_ALL);
    c.read_confDataFromFile(path);
    const QString blanks = QStringLiteral("a") + QString(zeros, QLatin1Char(' '));
    for (int t = 0; t < texts; ++t) {
        if (t % 2 == 0)
            QCOMPARE(c.sceneDescriptions[size_t(t)], blanks);
    }
    // texts / 2 is the number of odd t, which is the number of groups written; 5 texts give groups
    // 1 and 3.
    QCOMPARE(project.groups.size(), texts / 2);
    for (int g = 0; g < texts / 2; ++g)
        QCOMPARE(project.groups.at(g)->name, blanks + QString::number(2 * g + 1));
}

void tst_count_texts::zerosOfAnImport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("texts");  // descriptions of the sheet holding zero characters, two in each
    QTest::addColumn<QString>("text");
    QTest::newRow("English, one") << "en" << 1
                                  << "1 scene imported!\n1 description held at least one zero character: each is "
                                     "now a blank.";
    QTest::newRow("English, two") << "en" << 2
                                  << "2 scenes imported!\n2 descriptions held zero characters: they are now blanks.";
    QTest::newRow("Polish, one") << "pl" << 1
                                 << "Zaimportowano 1 scenę!\n1 opis zawierał co najmniej jeden znak zerowy: każdy "
                                    "zastąpiono spacją.";
    QTest::newRow("Polish, a few") << "pl" << 3
                                   << "Zaimportowano 3 sceny!\n3 opisy zawierały znaki zerowe: zastąpiono je "
                                      "spacjami.";
    QTest::newRow("Polish, many") << "pl" << 5
                                  << "Zaimportowano 5 scen!\n5 opisów zawierało znaki zerowe: zastąpiono je "
                                     "spacjami.";
}

// A sheet's import counts the descriptions whose zero characters it took
// as blanks, with the words each count takes.
void tst_count_texts::zerosOfAnImport()
{
    QFETCH(QString, language);
    QFETCH(int, texts);
    QFETCH(QString, text);
    install(language);
    // Built as bytes so the NUL characters reach the file as they are; each description is "a",
    // two NULs, then "b".
    QByteArray numbers = "scene";
    QByteArray descriptions = "desc";
    for (int t = 0; t < texts; ++t) {
        numbers += ";" + QByteArray::number(t + 1);
        descriptions += ";a" + QByteArray(2, '\0') + "b";
    }
    const QString path = dir.filePath(QStringLiteral("zeros.csv"));
    QFile sheet(path);
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    // Header line, then a scene-number row and a description row, split by ";". With 2 texts the
    // rows are "scene;1;2" and "desc", followed by two "a, two NULs, b" cells.
    sheet.write("KVO DMX sheet\n" + numbers + "\n" + descriptions + "\n");
    sheet.close();
    // A page of its own on the stack, parented to the fixture's tab, writing into the fixture's
    // controller.
    ascene_settings_widget page(&world->controller(), &world->tab);
    importScenes(page, path);
    QCOMPARE(world->dialogs.texts(), QStringList{text});
    // Each NUL becomes one blank, so every imported description reads "a", two blanks, "b".
    for (int t = 0; t < texts; ++t)
        QCOMPARE(world->controller().sceneDescriptions[size_t(t)], QStringLiteral("a  b"));
}

QTEST_MAIN(tst_count_texts)
#include "tst_count_texts.moc"
