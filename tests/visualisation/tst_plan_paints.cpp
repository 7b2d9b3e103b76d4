// What the plan does on screen when a command changes many fixtures at once
// or a scroll bar moves it: a selection command over any number of
// fixtures, or a project read while the plan shows it, ends in one paint
// of the plan as a whole, not in a paint (or a piece of one) per fixture; a
// scroll step moves the plan as a whole and leaves every item where it
// lies, shown as it was.

#include "grid_plan.h"

#include "fixtures/light_class.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Watches the plan and its items while it lives: the paint events the plan
// receives with the pieces of their regions, the paint events of each item,
// and the hide events of the plan and its items.
class planWatch : public QObject {
public:
    explicit planWatch(const QWidget* plan) : plan(plan) { qApp->installEventFilter(this); }
    ~planWatch() override { qApp->removeEventFilter(this); }
    planWatch(const planWatch&) = delete;
    planWatch& operator=(const planWatch&) = delete;

    int planPaints = 0;
    int mostPieces = 0;  // rectangles of the largest region the plan painted
    int hides = 0;
    QHash<const QObject*, int> itemPaints;

    int mostItemPaints() const
    {
        int most = 0;
        for (int n : itemPaints)
            most = std::max(most, n);
        return most;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isPlan = watched == plan;
        if (!isPlan && (!watched->isWidgetType() || watched->parent() != plan))
            return false;
        if (event->type() == QEvent::Hide) {
            ++hides;
        } else if (event->type() == QEvent::Paint && isPlan) {
            ++planPaints;
            mostPieces = std::max(mostPieces, int(static_cast<QPaintEvent*>(event)->region().rectCount()));
        } else if (event->type() == QEvent::Paint) {
            ++itemPaints[watched];
        }
        return false;
    }

private:
    const QWidget* plan;
};

// What the event loop does after a command, painting included.
void painted()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// What each item shows and where it lies.
struct itemState {
    QRect icon;
    bool iconShown;
    QRect beam;
    bool beamShown;
    QPoint cross;
    bool crossShown;
    bool operator==(const itemState& o) const
    {
        return icon == o.icon && iconShown == o.iconShown && beam == o.beam && beamShown == o.beamShown
               && cross == o.cross && crossShown == o.crossShown;
    }
};

QList<itemState> itemStates(const QList<lightEffect*>& fixtures)
{
    QList<itemState> states;
    for (const lightEffect* f : fixtures)
        states.append({f->geometry(), f->isVisible(), f->beam->geometry(), f->beam->isVisible(), f->cross->pos(),
                       f->cross->isVisible()});
    return states;
}

}  // namespace

class tst_plan_paints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aCommandOverEveryFixturePaintsThePlanOnce_data();
    void aCommandOverEveryFixturePaintsThePlanOnce();
    void aScrollStepLeavesTheItemsAsTheyAre_data();
    void aScrollStepLeavesTheItemsAsTheyAre();

private:
    // The plan of n fixtures, all selected and all in the group "every",
    // open and painted.
    kvVGraph_class* open(int n, bool design);

    std::unique_ptr<visualRig> r;
};

void tst_plan_paints::init()
{
    r = std::make_unique<visualRig>();
}

void tst_plan_paints::cleanup()
{
    r.reset();
}

kvVGraph_class* tst_plan_paints::open(int n, bool design)
{
    gridPlan::read(*r, n, fourModels::group("every", n));
    if (r->vp->fixtures.size() != n || r->vp->groups.size() != 1)
        return nullptr;
    kvVGraph_class* g = design ? r->openDesign() : r->openShow();
    painted();
    return g;
}

void tst_plan_paints::aCommandOverEveryFixturePaintsThePlanOnce_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("fixtures");

    // Each command changes every fixture: "Deselect all" and "Invert
    // selection" on the plan as it opens (all selected), "Select all" and
    // the group after "Deselect all", "Select this only" on all selected;
    // reading the project again gives the plan new fixtures, all selected.
    for (const int n : {24, 240}) {
        for (const bool design : {true, false}) {
            for (const char* command : {"deselect", "select", "invert", "group", "only", "reread"}) {
                if (!design && QByteArray(command) == "only")
                    continue;  // a show window leaves the selection alone
                QTest::addRow("%s, %s, %d fixtures", command, design ? "design" : "show", n)
                    << design << QString::fromLatin1(command) << n;
            }
        }
    }
}

void tst_plan_paints::aCommandOverEveryFixturePaintsThePlanOnce()
{
    QFETCH(bool, design);
    QFETCH(QString, command);
    QFETCH(int, fixtures);

    kvVGraph_class* g = open(fixtures, design);
    QVERIFY(g);
    const QList<lightEffect*>& all = r->vp->fixtures;
    if (command == QLatin1String("select") || command == QLatin1String("group")) {
        g->actionDeselect_all->trigger();
        painted();
    }
    const QList<bool> crossesBefore = [&all] {
        QList<bool> shown;
        for (const lightEffect* f : all)
            shown << f->cross->isVisible();
        return shown;
    }();

    planWatch watch(g->imageLabel);
    if (command == QLatin1String("deselect")) {
        g->actionDeselect_all->trigger();
    } else if (command == QLatin1String("select")) {
        g->actionSelect_all->trigger();
    } else if (command == QLatin1String("invert")) {
        g->actionInvert_selection->trigger();
    } else if (command == QLatin1String("group")) {
        emit g->menubar->hovered(g->menuSelect->menuAction());
        g->menuSelect_group->actions().constFirst()->trigger();
    } else if (command == QLatin1String("only")) {
        g->pointedFixture = all.last();
        g->actSelectThisOnly->trigger();
    } else {
        r->w->readProject();  // the same file again
        QCOMPARE(r->vp->graphWindow, g);
        QCOMPARE(all.size(), fixtures);
    }
    painted();

    // The plan is painted once, as a whole, whatever the number of
    // fixtures, and each item with it.
    QCOMPARE(watch.planPaints, 1);
    QCOMPARE(watch.mostPieces, 1);
    QCOMPARE(watch.mostItemPaints(), 1);

    // What the command changed is on screen: the icons of a design window,
    // and the crosses except after "Select this only", which leaves them to
    // the next redraw of the beams. (A project read gives its fixtures their
    // selection after their items: its crosses are not looked at here.)
    const bool only = command == QLatin1String("only");
    const bool reread = command == QLatin1String("reread");
    const QImage selectedIcon = QPixmap(QStringLiteral(":/LE-zr.png")).toImage();
    const QImage plainIcon = QPixmap(QStringLiteral(":/LE-zs.png")).toImage();
    for (int i = 0; i < all.size(); ++i) {
        const lightEffect* f = all.at(i);
        QCOMPARE(f->isVisible(), design);
        if (design)
            QCOMPARE(f->pixmap().toImage(), f->selected ? selectedIcon : plainIcon);
        QVERIFY(f->beam->isVisible());
        if (!reread)
            QCOMPARE(f->cross->isVisible(), only ? crossesBefore.at(i) : f->selected);
    }
    QCOMPARE(all.last()->selected, command != QLatin1String("deselect") && command != QLatin1String("invert"));
    QCOMPARE(all.first()->selected, command != QLatin1String("deselect") && command != QLatin1String("invert")
                                        && command != QLatin1String("only"));
}

void tst_plan_paints::aScrollStepLeavesTheItemsAsTheyAre_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<bool>("across");

    QTest::newRow("design, horizontal") << true << true;
    QTest::newRow("design, vertical") << true << false;
    QTest::newRow("show, horizontal") << false << true;
    QTest::newRow("show, vertical") << false << false;
}

void tst_plan_paints::aScrollStepLeavesTheItemsAsTheyAre()
{
    QFETCH(bool, design);
    QFETCH(bool, across);

    kvVGraph_class* g = open(240, design);
    QVERIFY(g);
    g->actionAuto->trigger();  // the manual zoom
    g->zoom200();
    painted();
    QScrollBar* bar = across ? g->scrollArea->horizontalScrollBar() : g->scrollArea->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const QList<lightEffect*>& all = r->vp->fixtures;
    const QList<itemState> before = itemStates(all);
    const QPoint planBefore = g->imageLabel->pos();

    {
        planWatch watch(g->imageLabel);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        painted();
        QCOMPARE(watch.hides, 0);
        QVERIFY(watch.planPaints >= 1);
    }
    QCOMPARE(across ? g->hScroll : g->vScroll, bar->singleStep());
    QCOMPARE(g->imageLabel->pos(), planBefore - (across ? QPoint(bar->singleStep(), 0) : QPoint(0, bar->singleStep())));
    QVERIFY(itemStates(all) == before);

    if (!design)
        return;
    // After "Select this only" the crosses wait for the next redraw of the
    // beams; a scroll step is one.
    g->pointedFixture = all.first();
    g->actSelectThisOnly->trigger();
    painted();
    QVERIFY(all.last()->cross->isVisible());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    painted();
    for (const lightEffect* f : all) {
        QCOMPARE(f->cross->isVisible(), f == all.first());
        QCOMPARE(f->cross->pos(), g->fieldToView(f->posX, f->posY));
        QCOMPARE(f->pos(), g->fieldToView(f->posX, f->posY));
    }
}

QTEST_MAIN(tst_plan_paints)
#include "tst_plan_paints.moc"
