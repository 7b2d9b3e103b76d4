// The plan of the largest project the readers take, in its hardest form:
// every fixture in view, beams lit, every fixture selected (its cross
// shown), fixtures of four models over the field. Each kind of window is
// opened through the visual-project page, painted, zoomed, scrolled,
// closed and opened again.

#include "grid_plan.h"

#include "fixtures/light_class.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The window as the screen shows it.
QImage shown(kvVGraph_class* g)
{
    return g->grab().toImage();
}

// Scrolls so that the item lies in the middle of the view.
void scrollTo(kvVGraph_class* g, const QWidget* item)
{
    const QPoint image = item->mapTo(g->imageLabel, QPoint(0, 0));
    QScrollBar* h = g->scrollArea->horizontalScrollBar();
    QScrollBar* v = g->scrollArea->verticalScrollBar();
    h->setValue(image.x() - g->scrollArea->viewport()->width() / 2);
    v->setValue(image.y() - g->scrollArea->viewport()->height() / 2);
}

}  // namespace

class tst_big_plan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void planAtTheLimit_data();
    void planAtTheLimit();

private:
    // The last fixture's topmost item, as painted and as the pointer finds
    // it: its icon in design, its cross in show, every fixture being
    // selected.
    void topmostIsTheLastFixture(kvVGraph_class* g, bool design);

    std::unique_ptr<visualRig> r;
};

void tst_big_plan::init()
{
    r = std::make_unique<visualRig>();
}

void tst_big_plan::cleanup()
{
    r.reset();
}

void tst_big_plan::topmostIsTheLastFixture(kvVGraph_class* g, bool design)
{
    const lightEffect* last = r->vp->fixtures.last();
    // A point of the icon's body, or of the cross's yellow stroke.
    const QWidget* item = design ? static_cast<const QWidget*>(last) : last->cross;
    const QPoint at = design ? QPoint(10, 10) : QPoint(10, 3);
    QVERIFY(item->isVisible());
    const QColor expected = design ? QColor(last->pixmap().toImage().pixel(at)) : QColor(Qt::yellow);
    // The pointer finds at a point of the window what is painted there.
    const QPoint onScreen = item->mapTo(g, at);
    QCOMPARE(QColor(shown(g).pixel(onScreen)), expected);
    kvVGraph_class::itemKind kind = kvVGraph_class::NO_ITEM;
    QCOMPARE(g->fixtureAt(onScreen, &kind), last);
    QCOMPARE(kind, design ? kvVGraph_class::ICON_ITEM : kvVGraph_class::CROSS_ITEM);
}

void tst_big_plan::planAtTheLimit_data()
{
    QTest::addColumn<bool>("design");
    QTest::newRow("design") << true;
    QTest::newRow("show") << false;
}

void tst_big_plan::planAtTheLimit()
{
    QFETCH(bool, design);
    const int n = v_project::maxFixtures;
    gridPlan::read(*r, n);
    QCOMPARE(r->vp->fixtures.size(), n);
    QCOMPARE(r->vp->defaultGroup.members.size(), n);

    kvVGraph_class* g = design ? r->openDesign() : r->openShow();
    QVERIFY(g);
    QVERIFY(g->autoZoom);
    // Everything in view, every beam lit, every cross shown.
    const QRect plan = g->imageLabel->rect();
    for (const lightEffect* f : std::as_const(r->vp->fixtures)) {
        QCOMPARE(f->isVisible(), design);
        QVERIFY(f->beam->isVisible());
        QVERIFY(f->cross->isVisible());
        QVERIFY(plan.contains(f->cross->geometry().center()));
        if (!design)
            QCOMPARE(f->lightColor, QColor(Qt::white));
    }
    topmostIsTheLastFixture(g, design);

    // Zoomed in and scrolled to the last fixture, then zoomed out.
    const lightEffect* last = r->vp->fixtures.last();
    g->actionAuto->trigger();
    g->zoom400();
    scrollTo(g, last->cross);
    QVERIFY(g->hScroll > 0 && g->vScroll > 0);
    QCOMPARE(last->cross->pos(), g->fieldToView(last->posX, last->posY));
    topmostIsTheLastFixture(g, design);
    g->zoomOut();
    g->zoom10();
    topmostIsTheLastFixture(g, design);

    // Closed, every item given back, and opened again.
    g->close();
    visualRig::settle();
    QVERIFY(!r->vp->graphWindow);
    for (const lightEffect* f : std::as_const(r->vp->fixtures)) {
        QVERIFY(!f->beam);
        QVERIFY(!f->cross);
        QVERIFY(!f->isVisible());
    }
    g = design ? r->openDesign() : r->openShow();
    QVERIFY(g);
    topmostIsTheLastFixture(g, design);
    g->close();
    visualRig::settle();
}

QTEST_MAIN(tst_big_plan)
#include "tst_big_plan.moc"
