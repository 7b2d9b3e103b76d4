// What the plan makes stays within what the readers take: every road that
// makes fixtures, groups, members or library items makes them up to the
// readers' counts (fixtures, groups, entries of the project description)
// and refuses one beyond with a word, changing nothing.

#include "visual_rig.h"

#include "visualisation/modi_fxt.h"
#include "visualisation/modi_grp.h"
#include "xml/xml_node.h"

#include <QComboBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <map>

namespace {

enum class road {
    addFixture,
    pasteFixture,
    fixtureDefinition,
    createGroup,
    rangeGroup,
    addMembers,
    addAllMembers,
    copySelection,
    refreshDefinitions,
};

enum class limit { fixtures, groups, entries };

// Two models: 1 "Wash" (the project's fixtures), 2 "Dim" (in no fixture);
// a later edition describes "Wash".
QByteArray libraryText(bool described = false)
{
    QByteArray wash = visualRig::libraryText();
    if (described)
        wash.replace("<model>Wash</model>\n", "<model>Wash</model>\n<description>\n<en>Wash</en>\n</description>\n");
    return wash
           + "<item nr=\"2\">\n<provider>Maker</provider>\n<model>Dim</model>\n<geometry>\n<diameter>20</diameter>\n"
             "</geometry>\n<dmx>\n<range>1</range>\n<channel nr=\"1\">\n<function>dimmer</function>\n</channel>\n"
             "</dmx>\n</item>\n";
}

// Fixtures 1..n of model 1 at DMX 1, 4, 7, ...; all but fixture 1 selected; groups
// "G", "g1", "g2", ... up to `groups`, each of fixture 1.
QByteArray projectText(int fixtures, int groups)
{
    QByteArray text = "<contents>visualisation project</contents>\n<devices>\n";
    for (int i = 0; i < fixtures; ++i)
        text += visualRig::device(i + 1, 3 * (i % 170) + 1, 100 + i % 800, 100 + i / 800);
    text += "</devices>\n<groups>\n<group name=\"default\">\n";
    for (int i = 2; i <= fixtures; ++i)
        text += "<dev nr=\"" + QByteArray::number(i) + "\"></dev>\n";
    text += "</group>\n<group name=\"G\">\n<dev nr=\"1\"></dev>\n</group>\n";
    for (int g = 1; g < groups; ++g)
        text += "<group name=\"g" + QByteArray::number(g) + "\">\n<dev nr=\"1\"></dev>\n</group>\n";
    return text + "</groups>\n";
}

// The project's size as the counts see it.
struct size {
    qsizetype fixtures;
    qsizetype groups;
    qsizetype members;
    qint64 entries;
    bool operator==(const size& o) const
    {
        return fixtures == o.fixtures && groups == o.groups && members == o.members && entries == o.entries;
    }
};

size sizeOf(const v_project& vp)
{
    qsizetype members = 0;
    for (const efGroup* g : vp.groups)
        members += g->members.size();
    return {vp.fixtures.size(), vp.groups.size(), members, vp.entriesAtMost()};
}

// The program with the library and the project read and the design window open.
struct limitRig {
    limitRig(int fixtures, int groups)
    {
        r.w->libraryFileEdit->setText(r.write(QStringLiteral("lib.fxl"), libraryText()));
        r.w->readLibrary();
        r.w->projectFileEdit->setText(r.write(QStringLiteral("show.kvp"), projectText(fixtures, groups)));
        r.w->readProject();
        g = r.openDesign();
        r.s.rec.clear();
    }

    // Runs the road as the user does.
    void run(road which)
    {
        v_project* vp = r.vp;
        g->pressX = 300;
        g->pressY = 200;
        // The fixture dialog after a new or pasted fixture is cancelled.
        const auto cancelDialog = [this] { r.s.rec.answerExec([](QDialog*) { return int(QDialog::Rejected); }); };
        switch (which) {
        case road::addFixture:
            cancelDialog();
            g->newFixture();
            break;
        case road::pasteFixture:
            cancelDialog();
            g->clipboardFixture = vp->fixtures.first();
            g->pasteFixture();
            break;
        case road::fixtureDefinition:
            g->pointedFixture = vp->fixtures.first();
            r.s.rec.answerExec([](QDialog* d) {
                auto* dialog = qobject_cast<ModiFxt_class*>(d);
                dialog->cbProvider->setCurrentIndex(dialog->cbProvider->findText(QStringLiteral("Maker")));
                dialog->cbModel->setCurrentIndex(dialog->cbModel->findText(QStringLiteral("Dim")));
                dialog->modiSave();
                return dialog->result();
            });
            g->modiFixture();
            break;
        case road::rangeGroup:
            vp->groupFromRange(new efGroup(QStringLiteral("Range_1")), 0, 511);
            break;
        case road::refreshDefinitions:
            r.w->libraryFileEdit->setText(r.write(QStringLiteral("new.fxl"), libraryText(true)));
            r.w->readLibrary();
            r.s.rec.answer(1);  // "Apply"
            vp->refreshFixtLib();
            break;
        default: {
            // The group dialog showing "G".
            ModiGrp_class dialog(nullptr, g);
            QCOMPARE(dialog.cbGroups->currentText(), QStringLiteral("G"));
            if (which == road::createGroup) {
                dialog.createGroup();
            } else if (which == road::addMembers) {
                for (int i = 0; i < 3; ++i)
                    dialog.lwOutGroup->item(i)->setSelected(true);
                dialog.addToGroup();
            } else if (which == road::addAllMembers) {
                dialog.allToGroup();
            } else {
                dialog.copySelected();
            }
        }
        }
        visualRig::settle();
    }

    visualRig r;
    kvVGraph_class* g = nullptr;
};

// What each road makes, as the entries of the project at most once it has
// made it, found by running it once in a program of its own.
qint64 entriesAfter(road which)
{
    static std::map<road, qint64> known;
    if (!known.count(which)) {
        limitRig rig(12, 1);
        rig.run(which);
        known[which] = rig.r.vp->entriesAtMost();
    }
    return known[which];
}

}  // namespace

Q_DECLARE_METATYPE(road)
Q_DECLARE_METATYPE(limit)

class tst_plan_limits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void roadsStopAtTheReadersCounts_data();
    void roadsStopAtTheReadersCounts();
};

void tst_plan_limits::cleanup()
{
    setXmlEntryLimit(xmlMaxEntries);
}

void tst_plan_limits::roadsStopAtTheReadersCounts_data()
{
    QTest::addColumn<road>("which");
    QTest::addColumn<limit>("kind");
    QTest::addColumn<bool>("beyond");

    const struct {
        const char* name;
        road which;
        QList<limit> kinds;
    } roads[] = {
        {"add fixture", road::addFixture, {limit::fixtures, limit::entries}},
        {"paste fixture", road::pasteFixture, {limit::fixtures, limit::entries}},
        {"fixture definition with a new library item", road::fixtureDefinition, {limit::entries}},
        {"create group", road::createGroup, {limit::groups, limit::entries}},
        {"group of an active-scenes range", road::rangeGroup, {limit::groups, limit::entries}},
        {"add members", road::addMembers, {limit::entries}},
        {"add all members", road::addAllMembers, {limit::entries}},
        {"copy the selection", road::copySelection, {limit::entries}},
        {"refresh fixture definitions", road::refreshDefinitions, {limit::entries}},
    };
    const char* const kindNames[] = {"fixtures", "groups", "entries"};
    for (const auto& r : roads) {
        for (limit kind : r.kinds) {
            for (bool beyond : {false, true}) {
                const QByteArray name = QByteArray(r.name) + ", " + kindNames[int(kind)]
                                        + (beyond ? ", one beyond" : ", up to the count");
                QTest::newRow(name.constData()) << r.which << kind << beyond;
            }
        }
    }
}

void tst_plan_limits::roadsStopAtTheReadersCounts()
{
    QFETCH(road, which);
    QFETCH(limit, kind);
    QFETCH(bool, beyond);

    // The project one short of the count, or at it.
    const int fixtures = kind == limit::fixtures ? v_project::maxFixtures - 1 + int(beyond) : 12;
    const int groups = kind == limit::groups ? v_project::maxGroups - 1 + int(beyond) : 1;
    // Entries: room for exactly what the road makes, or one less.
    const qint64 entries = kind == limit::entries ? entriesAfter(which) - int(beyond) : xmlMaxEntries;
    limitRig rig(fixtures, groups);
    v_project* vp = rig.r.vp;
    setXmlEntryLimit(int(entries));
    const size before = sizeOf(*vp);
    vp->modified = false;

    rig.run(which);

    const QStringList refusals = rig.r.s.rec.texts().filter(QStringLiteral("Project too big!"));
    if (!beyond) {
        QCOMPARE(refusals, QStringList());
        QVERIFY(!(sizeOf(*vp) == before));
        QVERIFY(vp->modified || which == road::rangeGroup || which == road::refreshDefinitions);
        QVERIFY(vp->entriesAtMost() <= xmlEntryLimit());
        return;
    }
    const QString words[] = {QStringLiteral("2000 fixtures"), QStringLiteral("10000 groups"),
                             QStringLiteral("%1 entries (tags and attributes)").arg(entries)};
    QCOMPARE(refusals, QStringList{QStringLiteral("Project too big!\nThe limit is %1.").arg(words[int(kind)])});
    QCOMPARE(rig.r.s.rec.titles().last(), QStringLiteral("Attention!"));
    // Nothing more: no fixture dialog for a fixture not made, no other word.
    QCOMPARE(rig.r.s.rec.texts().size(), which == road::refreshDefinitions ? 2 : 1);
    QCOMPARE(rig.r.s.rec.pendingAnswers(), which == road::addFixture || which == road::pasteFixture ? 1 : 0);
    QVERIFY(sizeOf(*vp) == before);
    QVERIFY(!vp->modified);
}

QTEST_MAIN(tst_plan_limits)
#include "tst_plan_limits.moc"
