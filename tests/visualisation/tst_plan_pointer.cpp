// The pointer and the keys of the plan in the running program: dragging a
// fixture to its new place, the context menus, details and selection by
// pointer, the groups a right click with Alt controls, and the keys that
// redraw, step through scenes and program steps and copy a scene.

// Pointer events from QTest take the road of the user's: through the
// window system to the widget under the pointer, or to the one holding it.
#define QTEST_QPA_MOUSE_HANDLING

#include "fixture_rig.h"

#include "fixtures/light_class.h"
#include "model/config_image.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <cstring>

namespace {

// Sends a pointer event to the window as Qt delivers it there.
void mouse(kvVGraph_class* g, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(g->mapToGlobal(at)), button, held, modifiers);
    switch (type) {
    case QEvent::MouseButtonPress: g->mousePressEvent(&event); break;
    case QEvent::MouseButtonRelease: g->mouseReleaseEvent(&event); break;
    case QEvent::MouseButtonDblClick: g->mouseDoubleClickEvent(&event); break;
    default: g->mouseMoveEvent(&event); break;
    }
}

void key(kvVGraph_class* g, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    g->keyPressEvent(&event);
}

// The window point over the middle of an item of the plan.
QPoint windowPoint(const kvVGraph_class* g, const QWidget* item)
{
    return item->geometry().center() - QPoint(g->hScroll, g->vScroll) + QPoint(0, g->menubar->height());
}

// The fixture whose item lies on the plan where a window point maps to,
// seen or not.
lightEffect* ownerAt(const kvVGraph_class* g, const QPoint& at)
{
    QWidget* item = g->imageLabel->childAt(g->imagePosition(at));
    if (auto* icon = qobject_cast<lightEffect*>(item))
        return icon;
    if (auto* beam = qobject_cast<light_class*>(item))
        return beam->owner;
    if (auto* cross = qobject_cast<sel_cross*>(item))
        return cross->owner;
    return nullptr;
}

// A point of the window beside the plan in sight: on the scroll area's
// frame (next to the first or last pixel in sight, or beyond a scroll bar),
// or further away.
QPoint besideThePlan(const kvVGraph_class* g, const QString& place)
{
    const QWidget* port = g->scrollArea->viewport();
    const QRect sight(port->mapTo(g, QPoint(0, 0)), port->size());
    const QRect area(g->scrollArea->mapTo(g, QPoint(0, 0)), g->scrollArea->size());
    if (place == QLatin1String("frame above"))
        return QPoint(sight.center().x(), area.top());
    if (place == QLatin1String("frame left"))
        return QPoint(area.left(), sight.center().y());
    if (place == QLatin1String("frame right"))
        return QPoint(area.right(), sight.center().y());
    if (place == QLatin1String("frame below"))
        return QPoint(sight.center().x(), area.bottom());
    if (place == QLatin1String("status bar"))
        return g->statusbar->mapTo(g, QPoint(g->statusbar->width() / 4, g->statusbar->height() / 2));
    if (place == QLatin1String("corner"))
        return QPoint(sight.right() + 1 + g->scrollArea->verticalScrollBar()->width() / 2,
                      sight.bottom() + 1 + g->scrollArea->horizontalScrollBar()->height() / 2);
    if (place == QLatin1String("left of the window"))
        return QPoint(-40, sight.center().y());
    return QPoint(sight.center().x(), -40);  // above the window
}

// What the user sees of an item of the plan, in image coordinates: its
// rectangle, or its mask where it has one.
QRegion seenOf(const QWidget* item)
{
    const QRegion mask = item->mask();
    return (mask.isEmpty() ? QRegion(item->rect()) : mask).translated(item->pos());
}

// The pixel seen of a region farthest down (row) or farthest right (column).
QPoint farthestPixel(const QRegion& seen, bool row)
{
    const QRect box = seen.boundingRect();
    for (const QRect& r : seen) {
        if (row && r.bottom() == box.bottom())
            return QPoint(r.center().x(), box.bottom());
        if (!row && r.right() == box.right())
            return QPoint(box.right(), r.center().y());
    }
    return box.bottomRight();
}

// The first or last pixel row or column of the part in sight, in the
// viewport's coordinates, half way along it.
QPoint edgeOfSight(const kvVGraph_class* g, const QString& edge)
{
    const QWidget* port = g->scrollArea->viewport();
    if (edge == QLatin1String("first row"))
        return QPoint(port->width() / 2, 0);
    if (edge == QLatin1String("last row"))
        return QPoint(port->width() / 2, port->height() - 1);
    if (edge == QLatin1String("first column"))
        return QPoint(0, port->height() / 2);
    return QPoint(port->width() - 1, port->height() / 2);  // last column
}

const char* const edgesOfSight[] = {"first row", "last row", "first column", "last column"};

// What the user could see change of the plan's fixtures.
struct planState {
    explicit planState(const fixtureRig& rig)
    {
        for (const lightEffect* f : std::as_const(rig.r.vp->fixtures)) {
            const xml_node* geometry = const_cast<xml_node*>(f->deviceNode)->findNode(QStringLiteral("geometry"));
            fixtures << QStringLiteral("%1 at %2,%3 icon %4,%5 %6 %7")
                            .arg(f->number)
                            .arg(f->posX)
                            .arg(f->posY)
                            .arg(f->pos().x())
                            .arg(f->pos().y())
                            .arg(*geometry->elementValue(QStringLiteral("x")) + QLatin1Char(',')
                                 + *geometry->elementValue(QStringLiteral("y")))
                            .arg(f->selected ? "selected" : "-");
        }
        for (const lightEffect* f : std::as_const(rig.r.vp->defaultGroup.members))
            selection << f->number;
        modified = rig.r.vp->modified;
    }
    bool operator==(const planState& o) const
    {
        return fixtures == o.fixtures && selection == o.selection && modified == o.modified;
    }

    QStringList fixtures;
    QList<int> selection;
    bool modified;
};

char* toString(const planState& s)
{
    return QTest::toString(s.fixtures.join(QStringLiteral("; ")) + QStringLiteral(" | selection ")
                           + QString::number(s.selection.size()) + (s.modified ? " | modified" : ""));
}

}  // namespace

class tst_plan_pointer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dropStoresTheFieldPosition_data();
    void dropStoresTheFieldPosition();
    void moveShowsTheFieldPosition();
    void pressesBesideThePlanDoNothing_data();
    void pressesBesideThePlanDoNothing();
    void aDragLetGoBesideThePlanIsUndone_data();
    void aDragLetGoBesideThePlanIsUndone();
    void pressesOnTheEdgesOfTheSightReachTheItemSeen_data();
    void pressesOnTheEdgesOfTheSightReachTheItemSeen();
    void dropsOnTheEdgesOfTheSightAreStored_data();
    void dropsOnTheEdgesOfTheSightAreStored();
    void rightPressMenus();
    void leftPressOnABeam();
    void doubleClickKeepsTheSelectionWhole_data();
    void doubleClickKeepsTheSelectionWhole();
    void groupsOfAnAltRightClick();
    void f5LaysTheFixturesOutAgain();
    void plusAndMinus_data();
    void plusAndMinus();
    void ctrlCopiesTheSceneOntoItsNeighbour_data();
    void ctrlCopiesTheSceneOntoItsNeighbour();

private:
    void toShow();
    void zoomAndScroll();

    std::unique_ptr<fixtureRig> rig;
    kvVGraph_class* g = nullptr;
};

void tst_plan_pointer::init()
{
    rig = std::make_unique<fixtureRig>();
    g = rig->g;
}

void tst_plan_pointer::cleanup()
{
    g = nullptr;
    rig.reset();
}

void tst_plan_pointer::toShow()
{
    g->actionSwitch_mode->trigger();
    QVERIFY(!g->designMode);
}

// "Auto" off, zoomed in, both scroll bars half way: the plan goes on
// beyond every side of the part in sight.
void tst_plan_pointer::zoomAndScroll()
{
    g->actionAuto->trigger();
    QVERIFY(!g->autoZoom);
    g->zoom400();
    QScrollBar* h = g->scrollArea->horizontalScrollBar();
    QScrollBar* v = g->scrollArea->verticalScrollBar();
    // The scroll area shows its bars once the event loop runs.
    QTRY_VERIFY(h->isVisible() && v->isVisible());
    h->setValue(h->maximum() / 2);
    v->setValue(v->maximum() / 2);
    QCOMPARE(g->hScroll, h->maximum() / 2);
}

void tst_plan_pointer::dropStoresTheFieldPosition_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPoint>("release");  // below the menu bar
    QTest::addColumn<QPoint>("field");
    QTest::newRow("scale 4") << 1.0 << 4.0 << QPoint(0, 0) << QPoint(100, 40) << QPoint(400, 160);
    QTest::newRow("zoom 2, scrolled 30") << 2.0 << 4.0 << QPoint(30, 0) << QPoint(100, 40) << QPoint(260, 80);
    QTest::newRow("truncated, not rounded") << 3.0 << 1.0 << QPoint(0, 0) << QPoint(101, 101) << QPoint(33, 33);
}

void tst_plan_pointer::dropStoresTheFieldPosition()
{
    QFETCH(double, zoom);
    QFETCH(double, scale);
    QFETCH(QPoint, scroll);
    QFETCH(QPoint, release);
    lightEffect* f = rig->fixture(2);
    rig->r.vp->modified = false;
    // Taken up where it lies; the drag goes on at the zoom and scroll given.
    mouse(g, QEvent::MouseButtonPress, windowPoint(g, f), Qt::LeftButton);
    QCOMPARE(g->dragFixture, f);
    QVERIFY(!g->pointedFixture);
    g->zoom = zoom;
    g->scale = scale;
    g->hScroll = scroll.x();
    g->vScroll = scroll.y();
    const QPoint at = release + QPoint(0, g->menubar->height());
    mouse(g, QEvent::MouseMove, at, Qt::LeftButton);
    QCOMPARE(f->pos(), release + scroll - QPoint(10, 10));
    mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton);

    QVERIFY(!g->dragFixture);
    QTEST(QPoint(f->posX, f->posY), "field");
    const xml_node* geometry = f->deviceNode->findNode(QStringLiteral("geometry"));
    QCOMPARE(*geometry->elementValue(QStringLiteral("x")), QString::number(f->posX));
    QCOMPARE(*geometry->elementValue(QStringLiteral("y")), QString::number(f->posY));
    QVERIFY(rig->r.vp->modified);
    // Stored at the field's edge, the fixture stays defined when read again.
    QVERIFY(f->posX >= 0 && f->posY >= 0);
}

void tst_plan_pointer::moveShowsTheFieldPosition()
{
    g->zoom = 1;
    g->scale = 4;
    g->zoomText = QStringLiteral("( 100% )");
    mouse(g, QEvent::MouseMove, QPoint(100, 40 + g->menubar->height()), Qt::NoButton);
    QCOMPARE(g->positionLabel->text(), QStringLiteral(" 400 X 160 ( 100% )"));
    // Releasing without a drag stores nothing.
    rig->r.vp->modified = false;
    mouse(g, QEvent::MouseButtonRelease, QPoint(100, 40 + g->menubar->height()), Qt::LeftButton);
    QVERIFY(!rig->r.vp->modified);
}

// The scroll area's frame, the status bar and the square between the
// scroll bars pass presses on to the window, where they map to the plan at
// or just beyond the edge of the part in sight. A fixture lying there, or
// the empty field, is nobody's aim: no gesture moves, shows, selects or adds
// anything, or opens a menu.
void tst_plan_pointer::pressesBesideThePlanDoNothing_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("fixtureThere");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("twice");  // a double click

    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool twice;
    } gestures[] = {
        {"left", Qt::LeftButton, Qt::NoModifier, false},
        {"Ctrl + left", Qt::LeftButton, Qt::ControlModifier, false},
        {"double", Qt::LeftButton, Qt::NoModifier, true},
        {"right", Qt::RightButton, Qt::NoModifier, false},
        {"Alt + right", Qt::RightButton, Qt::AltModifier, false},
    };
    for (const bool design : {true, false})
        for (const char* place : {"frame above", "frame left", "frame right", "frame below", "status bar", "corner"})
            for (const bool fixtureThere : {true, false})
                for (const auto& gesture : gestures)
                    QTest::addRow("%s, %s, %s, %s", design ? "design" : "show", place,
                                  fixtureThere ? "a fixture there" : "none there", gesture.name)
                        << design << QString::fromLatin1(place) << fixtureThere << int(gesture.button)
                        << int(gesture.modifiers) << gesture.twice;
}

void tst_plan_pointer::pressesBesideThePlanDoNothing()
{
    QFETCH(bool, design);
    QFETCH(QString, place);
    QFETCH(bool, fixtureThere);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, twice);
    v_project* vp = rig->r.vp;
    if (!design) {
        toShow();
        // A scene shown: a right click on a beam has values to control.
        g->actOffline->trigger();
        QCOMPARE(g->lightMode, LIGHT_MODE_OFFLINE);
    }
    zoomAndScroll();
    if (QTest::currentTestFailed())
        return;
    const QPoint at = besideThePlan(g, place);
    QVERIFY(!g->onVisiblePlan(at));
    lightEffect* hidden = rig->fixture(2);
    if (fixtureThere) {
        const QPoint image = g->imagePosition(at);
        hidden->posX = qRound(image.x() * g->scale / g->zoom);
        hidden->posY = qRound(image.y() * g->scale / g->zoom);
        hidden->storeGeometry();
        g->relayoutFixtures();
    }
    QCOMPARE(ownerAt(g, at), fixtureThere ? hidden : nullptr);
    g->pointedFixture = nullptr;
    g->pressX = g->pressY = -1;
    g->clipboardFixture = rig->fixture(1);
    vp->modified = false;
    const planState before(*rig);
    const int count = int(vp->fixtures.size());

    const auto button_ = Qt::MouseButton(button);
    const auto modifiers_ = Qt::KeyboardModifiers(modifiers);
    if (twice) {
        QTest::mouseDClick(g, button_, modifiers_, at);
    } else {
        QTest::mousePress(g, button_, modifiers_, at);
        QTest::mouseRelease(g, button_, modifiers_, at);
    }

    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!g->fixtureMenu->isVisible());
    QVERIFY(!g->fieldMenu->isVisible());
    QCOMPARE(rig->r.s.rec.titles(), QStringList());
    QVERIFY(vp->controlDialogs.isEmpty());
    QCOMPARE(g->pointedFixture, nullptr);
    QCOMPARE(g->dragFixture, nullptr);
    QCOMPARE(QPoint(g->pressX, g->pressY), QPoint(-1, -1));
    QCOMPARE(int(vp->fixtures.size()), count);
    QCOMPARE(planState(*rig), before);
    QVERIFY(!g->fixtureAt(at));
}

// A drag begun on the plan and let go beside it is undone: the icon goes
// back to where its fixture is kept, which does not change. While the
// pointer is away from the plan the icon shows there already, and the
// position label keeps the last position on the plan.
void tst_plan_pointer::aDragLetGoBesideThePlanIsUndone_data()
{
    QTest::addColumn<QString>("place");
    for (const char* frame : {"frame above", "frame left", "frame right", "frame below"})
        QTest::newRow(frame) << QString::fromLatin1(frame);
    QTest::newRow("status bar") << "status bar";
    QTest::newRow("corner") << "corner";
    QTest::newRow("left of the window") << "left of the window";
    QTest::newRow("above the window") << "above the window";
}

void tst_plan_pointer::aDragLetGoBesideThePlanIsUndone()
{
    QFETCH(QString, place);
    zoomAndScroll();
    if (QTest::currentTestFailed())
        return;
    lightEffect* f = rig->fixture(2);
    // The fixture in the middle of the part in sight.
    const QWidget* port = g->scrollArea->viewport();
    const QPoint middle = port->mapTo(g, port->rect().center());
    const QPoint image = g->imagePosition(middle);
    f->posX = qRound(image.x() * g->scale / g->zoom);
    f->posY = qRound(image.y() * g->scale / g->zoom);
    f->storeGeometry();
    g->relayoutFixtures();
    const QPoint home = f->pos();
    const QPoint onIcon = windowPoint(g, f);
    QVERIFY(g->onVisiblePlan(onIcon));
    rig->r.vp->modified = false;
    const planState before(*rig);

    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, onIcon);
    QCOMPARE(g->dragFixture, f);
    const QPoint onPlan = onIcon + QPoint(30, 20);
    QTest::mouseMove(g, onPlan);
    QCOMPARE(f->pos(), g->imagePosition(onPlan) - QPoint(10, 10));
    const QString position = g->positionLabel->text();
    const QPoint away = besideThePlan(g, place);
    QTest::mouseMove(g, away);
    QCOMPARE(f->pos(), home);
    QCOMPARE(g->positionLabel->text(), position);
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, away);

    QCOMPARE(g->dragFixture, nullptr);
    QCOMPARE(f->pos(), home);
    QCOMPARE(planState(*rig), before);

    // Taken up again and let go on the plan, it is stored there.
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, onIcon);
    QTest::mouseMove(g, away);
    QTest::mouseMove(g, onPlan);
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, onPlan);
    QCOMPARE(QPoint(f->posX, f->posY), g->fieldPosition(onPlan));
    QCOMPARE(f->pos(), g->imagePosition(onPlan) - QPoint(10, 10));
    QVERIFY(rig->r.vp->modified);
}

// The first and last pixel rows and columns in sight take presses. An
// item's lowest row (or rightmost column), scrolled onto such an edge, the
// item cut by the first edge or ending on the last, takes a press there,
// and the press reaches that item, not what lies on the next pixel (the
// icon's own beam in design, the field in show). In design the icon is
// dragged and stored where it is let go; in show Ctrl turns the beam's
// fixture's selection.
void tst_plan_pointer::pressesOnTheEdgesOfTheSightReachTheItemSeen_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("edge");
    for (const bool design : {true, false})
        for (const char* edge : edgesOfSight)
            QTest::addRow("%s, %s", design ? "design" : "show", edge) << design << QString::fromLatin1(edge);
}

void tst_plan_pointer::pressesOnTheEdgesOfTheSightReachTheItemSeen()
{
    QFETCH(bool, design);
    QFETCH(QString, edge);
    v_project* vp = rig->r.vp;
    if (!design)
        toShow();
    zoomAndScroll();
    if (QTest::currentTestFailed())
        return;
    // In the middle of the field, far from the other fixtures: the plan
    // scrolls it onto any edge of the part in sight.
    lightEffect* f = rig->fixture(2);
    f->posX = g->fieldWidth / 2;
    f->posY = g->fieldHeight * 2 / 3;
    f->storeGeometry();
    g->relayoutFixtures();
    const QWidget* item = design ? static_cast<const QWidget*>(f) : f->beam;
    QVERIFY(item->isVisible());

    // The item's last pixel down or right, scrolled onto the edge; the
    // next pixel shows something else.
    const bool row = edge.endsWith(QLatin1String("row"));
    const QPoint pixel = farthestPixel(seenOf(item), row);
    QVERIFY(g->imageLabel->childAt(pixel + (row ? QPoint(0, 1) : QPoint(1, 0))) != item);
    const QPoint inPort = edgeOfSight(g, edge);
    g->scrollArea->horizontalScrollBar()->setValue(pixel.x() - inPort.x());
    g->scrollArea->verticalScrollBar()->setValue(pixel.y() - inPort.y());
    QCOMPARE(QPoint(g->hScroll, g->vScroll), pixel - inPort);
    const QWidget* port = g->scrollArea->viewport();
    const QPoint at = port->mapTo(g, inPort);
    // The window gives a press there to the item.
    QCOMPARE(g->childAt(at), item);
    vp->modified = false;

    if (design) {
        QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(g->dragFixture, f);
        const QPoint middle = port->mapTo(g, port->rect().center());
        QTest::mouseMove(g, middle);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(QPoint(f->posX, f->posY), g->fieldPosition(middle));
        QVERIFY(vp->modified);
    } else {
        QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, at);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, at);
        QCOMPARE(g->pointedFixture, f);
        QVERIFY(f->selected);
        QCOMPARE(vp->defaultGroup.members, QList<lightEffect*>{f});
    }
    QCOMPARE(rig->r.s.rec.titles(), QStringList());
}

// An icon let go on the first or last pixel row or column in sight is
// stored there, as anywhere else on the plan in sight.
void tst_plan_pointer::dropsOnTheEdgesOfTheSightAreStored_data()
{
    QTest::addColumn<QString>("edge");
    for (const char* edge : edgesOfSight)
        QTest::newRow(edge) << QString::fromLatin1(edge);
}

void tst_plan_pointer::dropsOnTheEdgesOfTheSightAreStored()
{
    QFETCH(QString, edge);
    zoomAndScroll();
    if (QTest::currentTestFailed())
        return;
    lightEffect* f = rig->fixture(2);
    const QWidget* port = g->scrollArea->viewport();
    const QPoint image = g->imagePosition(port->mapTo(g, port->rect().center()));
    f->posX = qRound(image.x() * g->scale / g->zoom);
    f->posY = qRound(image.y() * g->scale / g->zoom);
    f->storeGeometry();
    g->relayoutFixtures();
    const QPoint onIcon = windowPoint(g, f);
    QCOMPARE(g->childAt(onIcon), f);
    rig->r.vp->modified = false;

    const QPoint at = port->mapTo(g, edgeOfSight(g, edge));
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, onIcon);
    QCOMPARE(g->dragFixture, f);
    QTest::mouseMove(g, at);
    QCOMPARE(f->pos(), g->imagePosition(at) - QPoint(10, 10));
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(g->dragFixture, nullptr);
    QCOMPARE(QPoint(f->posX, f->posY), g->fieldPosition(at));
    const xml_node* geometry = f->deviceNode->findNode(QStringLiteral("geometry"));
    QCOMPARE(*geometry->elementValue(QStringLiteral("x")), QString::number(f->posX));
    QCOMPARE(*geometry->elementValue(QStringLiteral("y")), QString::number(f->posY));
    QCOMPARE(f->pos(), g->imagePosition(at) - QPoint(10, 10));
    QVERIFY(rig->r.vp->modified);
}

void tst_plan_pointer::rightPressMenus()
{
    lightEffect* f = rig->fixture(4);
    const QPoint onIcon = windowPoint(g, f);
    mouse(g, QEvent::MouseButtonPress, onIcon, Qt::RightButton);
    QCOMPARE(g->pointedFixture, f);
    QCOMPARE(QPoint(g->pressX, g->pressY), onIcon);
    QVERIFY(g->fixtureMenu->isVisible());
    QVERIFY(!g->fieldMenu->isVisible());
    g->fixtureMenu->hide();

    // The empty field: paste is offered only with something to paste.
    const QPoint onField(g->imageLabel->width() - 5, g->menubar->height() + g->imageLabel->height() - 5);
    QVERIFY(!g->imageLabel->childAt(g->imagePosition(onField)));
    for (lightEffect* clipboard : {static_cast<lightEffect*>(nullptr), f}) {
        g->clipboardFixture = clipboard;
        mouse(g, QEvent::MouseButtonPress, onField, Qt::RightButton);
        QVERIFY(!g->pointedFixture);
        QCOMPARE(QPoint(g->pressX, g->pressY), onField);
        QVERIFY(g->fieldMenu->isVisible());
        QCOMPARE(g->actPasteFixture->isEnabled(), clipboard != nullptr);
        g->fieldMenu->hide();
    }
    QVERIFY(rig->r.s.rec.entries.isEmpty());
}

void tst_plan_pointer::leftPressOnABeam()
{
    toShow();
    lightEffect* f = rig->fixture(1);
    const QPoint onBeam = windowPoint(g, f->beam);
    QCOMPARE(g->fixtureAt(onBeam), f);

    mouse(g, QEvent::MouseButtonPress, onBeam, Qt::LeftButton);
    QCOMPARE(g->pointedFixture, f);
    QVERIFY(!g->dragFixture);
    QCOMPARE(rig->r.s.rec.titles(), QStringList({"About this fixture..."}));

    // With Ctrl: the fixture's selection turns, in both forms, and its cross shows it.
    QVERIFY(!f->selected);
    mouse(g, QEvent::MouseButtonPress, onBeam, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(f->selected);
    QVERIFY(rig->r.vp->defaultGroup.members.contains(f));
    QVERIFY(f->cross->isVisibleTo(g->imageLabel));
    mouse(g, QEvent::MouseButtonPress, onBeam, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!f->selected);
    QVERIFY(!rig->r.vp->defaultGroup.members.contains(f));
    QCOMPARE(rig->r.s.rec.entries.size(), 1);

    // Nothing under the pointer: nothing pointed at.
    mouse(g, QEvent::MouseButtonPress, QPoint(g->imageLabel->width() - 3, g->menubar->height() + 3), Qt::LeftButton);
    QVERIFY(!g->pointedFixture);
}

void tst_plan_pointer::doubleClickKeepsTheSelectionWhole_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("selectedAfter");
    QTest::newRow("not selected") << true << false << false << true;
    QTest::newRow("selected") << true << true << true << false;
    QTest::newRow("selected, not listed") << true << true << false << false;
    QTest::newRow("listed, not selected") << true << false << true << true;
    QTest::newRow("in show") << false << false << false << false;
}

void tst_plan_pointer::doubleClickKeepsTheSelectionWhole()
{
    QFETCH(bool, design);
    QFETCH(bool, selected);
    QFETCH(bool, listed);
    QFETCH(bool, selectedAfter);
    lightEffect* f = rig->fixture(2);
    const QPoint onIcon = windowPoint(g, f);
    if (!design)
        toShow();
    f->selected = selected;
    rig->r.vp->defaultGroup.members = listed ? QList<lightEffect*>{rig->fixture(1), f} : QList<lightEffect*>{rig->fixture(1)};
    rig->r.vp->modified = false;

    mouse(g, QEvent::MouseButtonDblClick, onIcon, Qt::LeftButton);

    QCOMPARE(f->selected, selectedAfter);
    QCOMPARE(rig->r.vp->defaultGroup.members.count(f), selectedAfter ? 1 : 0);
    QCOMPARE(rig->r.vp->defaultGroup.members.first(), rig->fixture(1));
    QCOMPARE(rig->r.vp->modified, design);
}

void tst_plan_pointer::groupsOfAnAltRightClick()
{
    toShow();
    v_project* vp = rig->r.vp;
    lightEffect* one = rig->fixture(1);
    lightEffect* two = rig->fixture(2);
    lightEffect* four = rig->fixture(4);
    four->chnlCodes = QStringLiteral("----D-------");
    auto* front = new efGroup(QStringLiteral("front"));
    front->members = {two, four, one};
    auto* back = new efGroup(QStringLiteral("back"));
    back->members = {two};
    auto* dimmers = new efGroup(QStringLiteral("dimmers"));
    dimmers->members = {four};
    vp->groups << front << back << dimmers;

    const auto groups = [this](const lightEffect* f) {
        QStringList out;
        for (const auto& group : g->controlGroupsOf(f))
            out << group->name + QLatin1Char(':') + QString::number(group->members.size()) + QLatin1Char(':')
                       + QString::number(group->members.first()->number);
        return out;
    };
    // Per group the members with the fixture's functions, in member order.
    QCOMPARE(groups(one), QStringList({"front:2:2"}));
    QCOMPARE(groups(four), QStringList({"front:1:4", "dimmers:1:4"}));
    // Selected: the selection's like fixtures too.
    one->selected = true;
    two->selected = true;
    four->selected = true;
    QCOMPARE(groups(one), QStringList({"front:2:2", "selected:2:1"}));
    // In no group and not selected: nothing to control.
    one->selected = false;
    vp->groups.removeOne(front);
    delete front;
    QVERIFY(groups(one).isEmpty());

    // The right click on a beam opens nothing else in the window.
    mouse(g, QEvent::MouseButtonPress, windowPoint(g, one->beam), Qt::RightButton, Qt::AltModifier);
    QVERIFY(!g->fixtureMenu->isVisible());
    QVERIFY(rig->r.s.rec.entries.isEmpty());

    // Only a scene shown offline has values to set: then the click opens
    // the light control of the fixture's group, once. (A selected fixture's
    // cross covers its beam.)
    g->deselectAll();
    const QPoint twoBeam = windowPoint(g, two->beam);
    if (g->lightMode == LIGHT_MODE_OFFLINE)
        g->actAllOn->trigger();
    mouse(g, QEvent::MouseButtonPress, twoBeam, Qt::RightButton, Qt::AltModifier);
    QVERIFY(vp->controlDialogs.isEmpty());
    g->actOffline->trigger();
    QCOMPARE(g->lightMode, LIGHT_MODE_OFFLINE);
    mouse(g, QEvent::MouseButtonPress, twoBeam, Qt::RightButton, Qt::AltModifier);
    mouse(g, QEvent::MouseButtonPress, twoBeam, Qt::RightButton, Qt::AltModifier);
    QCOMPARE(vp->controlDialogs.size(), 1);
    QVERIFY(vp->controlDialogs.first()->windowTitle().startsWith(QLatin1String("back:")));
}

void tst_plan_pointer::f5LaysTheFixturesOutAgain()
{
    lightEffect* f = rig->fixture(1);
    const QPoint place = f->pos();
    f->move(place + QPoint(37, 41));
    key(g, Qt::Key_F5);
    QCOMPARE(f->pos(), place);
}

void tst_plan_pointer::plusAndMinus_data()
{
    QTest::addColumn<int>("mode");  // -1: design
    QTest::addColumn<int>("steps");  // a program of that many steps shown; -1 none
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("sceneAfter");
    QTest::addColumn<int>("stepAfter");

    const int plus = Qt::Key_Plus;
    const int minus = Qt::Key_Minus;
    QTest::newRow("+ at 4") << 1 << -1 << 4 << -1 << plus << 5 << -1;
    QTest::newRow("+ at the last scene") << 1 << -1 << 10239 << -1 << plus << 0 << -1;
    QTest::newRow("- at the first scene") << 1 << -1 << 0 << -1 << minus << 10239 << -1;
    QTest::newRow("+ live design") << 3 << -1 << 7 << -1 << plus << 8 << -1;
    QTest::newRow("+ at the last compound") << 4 << -1 << 10271 << -1 << plus << 10240 << -1;
    QTest::newRow("- at the first compound") << 4 << -1 << 10240 << -1 << minus << 10271 << -1;
    QTest::newRow("+ at the last step") << 1 << 3 << 42 << 2 << plus << 40 << 0;
    QTest::newRow("- at the first step") << 1 << 3 << 40 << 0 << minus << 42 << 2;
    QTest::newRow("+ on a step") << 3 << 3 << 40 << 0 << plus << 41 << 1;
    // Compound pictures are no program's steps.
    QTest::newRow("compound with a program chosen") << 4 << 3 << 10245 << 1 << plus << 10246 << 1;
    QTest::newRow("a program without steps") << 1 << 0 << 9 << 0 << plus << 9 << 0;
    QTest::newRow("design") << -1 << -1 << 4 << -1 << plus << 4 << -1;
    QTest::newRow("all on") << 0 << -1 << 4 << -1 << plus << 4 << -1;
    QTest::newRow("live show") << 2 << -1 << 4 << -1 << minus << 4 << -1;
    QTest::newRow("all off") << 5 << -1 << 4 << -1 << plus << 4 << -1;
}

void tst_plan_pointer::plusAndMinus()
{
    QFETCH(int, mode);
    QFETCH(int, steps);
    QFETCH(int, scene);
    QFETCH(int, step);
    QFETCH(int, key);
    v_project* vp = rig->r.vp;
    kv310_controller_class* c = rig->r.c;
    if (steps >= 0) {
        c->programs.setStepCount(1, steps);
        for (int s = 0; s < steps; ++s)
            c->programs.setScene(1, s, 40 + s);
    }
    if (mode >= 0)
        toShow();
    g->lightMode = mode;
    vp->sceneNumber = scene;
    vp->programNumber = steps >= 0 ? 1 : -1;
    vp->stepNumber = step;

    ::key(g, key);
    QTEST(vp->sceneNumber, "sceneAfter");
    QTEST(vp->stepNumber, "stepAfter");
    QCOMPARE(vp->programNumber, steps >= 0 ? 1 : -1);
    if ((mode == LIGHT_MODE_OFFLINE || mode == LIGHT_MODE_LIVE_DESIGN) && vp->sceneNumber != scene)
        QCOMPARE(vp->dmxBuffer, reinterpret_cast<uint8_t*>(c->configImage) + img::sceneChannelsOf(vp->sceneNumber));
    // Ctrl makes no difference to a program's steps.
    QVERIFY(rig->r.s.rec.entries.isEmpty());
}

void tst_plan_pointer::ctrlCopiesTheSceneOntoItsNeighbour_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");  // 1 "Yes, I do!", 0 "Cancel"
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("target");
    QTest::newRow("Ctrl + at 4, yes") << 1 << 4 << int(Qt::Key_Plus) << 1
                                      << "Do you really want to replace scene #6\nwith scene #5 ?" << 5;
    QTest::newRow("Ctrl + at 4, cancel") << 1 << 4 << int(Qt::Key_Plus) << 0
                                         << "Do you really want to replace scene #6\nwith scene #5 ?" << 5;
    QTest::newRow("Ctrl - at 0, yes") << 3 << 0 << int(Qt::Key_Minus) << 1
                                      << "Do you really want to replace scene #10240\nwith scene #1 ?" << 10239;
    QTest::newRow("Ctrl - at the first compound, yes")
        << 4 << 10240 << int(Qt::Key_Minus) << 1
        << "Do you really want to replace compound scene #32\nwith compound scene #1 ?" << 10271;
}

void tst_plan_pointer::ctrlCopiesTheSceneOntoItsNeighbour()
{
    QFETCH(int, mode);
    QFETCH(int, scene);
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(int, target);
    v_project* vp = rig->r.vp;
    kv310_controller_class* c = rig->r.c;
    const auto values = [c](int s) -> uint8_t* {
        if (s >= FIRST_COMPOUND_SCENE) {
            const int n = s - FIRST_COMPOUND_SCENE;
            return c->compoundScenes[n / 2][n % 2];
        }
        return reinterpret_cast<uint8_t*>(c->configImage) + img::sceneChannelsOf(s);
    };
    for (int i = 0; i < 512; ++i) {
        values(scene)[i] = uint8_t(i * 7 + 1);
        values(target)[i] = 3;
    }
    QByteArray before(reinterpret_cast<const char*>(values(target)), 512);
    const QByteArray source(reinterpret_cast<const char*>(values(scene)), 512);
    toShow();
    g->lightMode = mode;
    vp->sceneNumber = scene;
    vp->programNumber = -1;

    rig->r.s.rec.answer(answer);
    ::key(g, key, Qt::ControlModifier);

    QCOMPARE(rig->r.s.rec.entries.size(), 1);
    const dialogRecorder::entry& asked = rig->r.s.rec.entries.at(0);
    QCOMPARE(asked.title, QStringLiteral("Attention!"));
    QTEST(asked.text, "question");
    QCOMPARE(asked.buttons, QStringList({"Cancel", "Yes, I do!"}));
    const QByteArray after(reinterpret_cast<const char*>(values(target)), 512);
    QCOMPARE(after, answer == 1 ? source : before);
    QCOMPARE(vp->sceneNumber, answer == 1 ? target : scene);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(values(scene)), 512), source);
}

QTEST_MAIN(tst_plan_pointer)
#include "tst_plan_pointer.moc"
