/*
 * Maps the project field onto a background picture and shows it zoomed in a scroll area, with
 * fixture icons placed on it. Field units relate to picture pixels through scale (field units per
 * background pixel, set by setupView) and to view pixels through zoom, so a field length L shows
 * as L * zoom / scale pixels. setupView reads the field size and background for the current mode,
 * or makes a plain picture sized to the desktop, applies the lighten or darken level and then
 * zooms. Zoom, resize and scroll changes each end in relayoutFixtures and a refresh of the
 * position label. switchMode flips between design and show mode and sets the view up again.
 */
#include "visualisation/kv_vgraph.h"

#include "visualisation/plan_sight.h"
#include "visualisation/view_seams.h"

#include "fixtures/light_effect.h"
#include "model/globals.h"
#include "model/v_project.h"
#include "seams/dialog_seam.h"
#include "seams/gui_base.h"
#include "seams/regular_file.h"

#include <QActionGroup>
#include <QCursor>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

// Zoom, scrolling and field coordinates, the background and its level, and
// the set-up of the view for its kind.

namespace {

// Nearest integer, halves upwards as qRound does, for values an int holds;
// beyond that (or not a number) the nearest end of the int range.
int roundPixels(double v)
{
    // NaN gives 0; any other value is clamped to half the int range before qRound converts it.
    if (std::isnan(v))
        return 0;
    constexpr double limit = double(std::numeric_limits<int>::max() / 2);
    return qRound(std::clamp(v, -limit, limit));
}

// The picture in a file; a null image when the name leads to no regular
// file or to no picture.
QImage readImageFile(const QString& name)
{
    QFile file(name);
    // openRegularFile decides whether the name may be read; if it fails, the result is a null
    // image.
    if (!openRegularFile(file))
        return QImage();
    QImageReader reader(&file);
    return reader.read();
}

// Nearest integer, halves away from zero.
int roundAway(double v)
{
    constexpr double limit = double(std::numeric_limits<int>::max() / 2);
    // std::round takes 2.5 to 3 and -2.5 to -3, whereas qRound gives -2 for -2.5.
    return int(std::round(std::clamp(v, -limit, limit)));
}

}  // namespace

void kvVGraph_class::setZoom(double factor)
{
    // Without a background nothing is scaled.
    if (background.isNull())
        return;
    // The large picture goes before the next one is made.
    imageLabel->setPixmap(QPixmap(1, 1));
    // Target size in view pixels is the field size times factor over scale: with scale 1.25 and a
    // 1000 x 800 field, factor 0.5 gives 400 x 320.
    const QSize target(roundPixels(fieldWidth * factor / scale), roundPixels(fieldHeight * factor / scale));
    // Only growing is checked for memory. When the larger picture cannot be had, the current zoom
    // is applied again, which restores the picture blanked above.
    if (factor > zoom && !canAllocatePicture(target)) {
        qDebug().noquote() << QStringLiteral("Niepowodzenie powiększenia! Brak pamięci...") << target;
        setZoom(zoom);
        return;
    }
    const QPixmap picture =
        QPixmap::fromImage(background.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    zoom = factor;
    // With auto zoom the scroll area sizes the label itself.
    if (!autoZoom)
        imageLabel->resize(target);
    imageLabel->setPixmap(picture);
    // zoomText, e.g. "( 125% )" for zoom 1.25, is appended to the position label.
    zoomText = QStringLiteral("( %1% )").arg(roundPixels(100 * zoom));
    imageLabel->update();
    updatePositionLabel();
    relayoutFixtures();
}

void kvVGraph_class::zoomIn()
{
    // 1.25 and 0.8 undo each other, so zooming in then out returns to the same factor up to
    // rounding.
    setZoom(zoom * 1.25);
}

void kvVGraph_class::zoomOut()
{
    setZoom(zoom * 0.8);
}

void kvVGraph_class::zoom400()
{
    setZoom(4.0);
}

void kvVGraph_class::zoom200()
{
    setZoom(2.0);
}

void kvVGraph_class::zoom150()
{
    setZoom(1.5);
}

void kvVGraph_class::zoom100()
{
    setZoom(1.0);
}

void kvVGraph_class::zoom75()
{
    setZoom(0.75);
}

void kvVGraph_class::zoom50()
{
    setZoom(0.5);
}

void kvVGraph_class::zoom25()
{
    setZoom(0.25);
}

void kvVGraph_class::zoom10()
{
    setZoom(0.1);
}

void kvVGraph_class::autoRescale()
{
    const int frame = 2 * imageLabel->lineWidth();
    // For each dimension, the factor that fits the field into the scroll area less the label's
    // frame; the smaller one keeps the whole field visible. Example: an 802 x 602 area, frame 2,
    // and a 1000 x 1000 field at scale 1.25 give fx 1.0, fy 0.75 and factor 0.75, a 600 x 600
    // picture.
    const double fx = double(scrollArea->width() - frame) * scale / fieldWidth;
    const double fy = double(scrollArea->height() - frame) * scale / fieldHeight;
    const double factor = std::min(fx, fy);
    imageLabel->resize(roundPixels(fieldWidth * factor / scale), roundPixels(fieldHeight * factor / scale));
    // The whole picture fits, so the scroll offsets are reset.
    hScroll = 0;
    vScroll = 0;
    setZoom(factor);
}

void kvVGraph_class::takeScrollOffsets()
{
    const QScrollBar* h = scrollArea->horizontalScrollBar();
    const QScrollBar* v = scrollArea->verticalScrollBar();
    // A hidden scroll bar means no scrolling in that direction, whatever value the bar kept.
    hScroll = h->isVisible() ? h->value() : 0;
    vScroll = v->isVisible() ? v->value() : 0;
}

void kvVGraph_class::enableManualZoom(bool enabled)
{
    actionZoom_In->setEnabled(enabled);
    actionZoom_Out->setEnabled(enabled);
    setMenuEnabled(menuSelect_zoom, enabled);
}

void kvVGraph_class::autoZoomChanged()
{
    autoZoom = actionAuto->isChecked();
    // Auto zoom lets the scroll area size the label and hides the scroll bars; manual zoom shows
    // them as needed and enables the zoom actions.
    scrollArea->setWidgetResizable(autoZoom);
    const Qt::ScrollBarPolicy policy = autoZoom ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    scrollArea->setHorizontalScrollBarPolicy(policy);
    scrollArea->setVerticalScrollBarPolicy(policy);
    enableManualZoom(!autoZoom);
    if (autoZoom)
        autoRescale();
    else
        takeScrollOffsets();
}

void kvVGraph_class::resizeEvent(QResizeEvent* event)
{
    // The scroll area takes the window less the menu bar and the status bar.
    scrollArea->resize(width(), height() - menubar->height() - statusbar->height());
    if (autoZoom)
        autoRescale();
    else
        takeScrollOffsets();
    updatePositionLabel();
    relayoutFixtures();
    event->accept();
}

void kvVGraph_class::showEvent(QShowEvent* event)
{
    // The picture is made again on showing, at the zoom kept.
    setZoom(zoom);
    QMainWindow::showEvent(event);
}

void kvVGraph_class::hScrollVal(int value)
{
    // Scroll signals while the window is hidden are ignored.
    if (!isVisible())
        return;
    hScroll = value;
    updatePositionLabel();
    relayoutFixtures();
}

void kvVGraph_class::vScrollVal(int value)
{
    if (!isVisible())
        return;
    vScroll = value;
    updatePositionLabel();
    relayoutFixtures();
}

void kvVGraph_class::relayoutFixtures()
{
    v_project* vp = theVisualProject;
    if (!isVisible() || !vp)
        return;
    // A zoom moves every item, a scroll step none (the items lie on the
    // plan, which the scroll area moves as a whole): the plan goes out of
    // sight only once an item is found that has to move, or to be shown or
    // hidden.
    planOutOfSight hidden(imageLabel, planOutOfSight::onDemand);
    const std::function<void()> beforeMoving = [&hidden] { hidden.take(); };
    for (lightEffect* f : std::as_const(vp->fixtures)) {
        // Every icon moves to its field position in view coordinates, whether or not it is shown.
        const QPoint at = fieldToView(f->posX, f->posY);
        // Only an icon lent to the plan is shown: one elsewhere would open
        // a window of its own.
        const bool shown = designMode && f->parentWidget() == imageLabel;
        // An icon out of sight moves alone.
        if ((shown && f->pos() != at) || f->isHidden() == shown)
            hidden.take();
        f->move(at);
        if (f->beam)
            f->refreshLight(*this, beforeMoving);
        // Outside design mode every icon ends hidden.
        f->setVisible(shown);
    }
}

void kvVGraph_class::updatePositionLabel()
{
    // The cursor position is read from the screen, since callers have no mouse event to pass.
    showPointerPosition(mapFromGlobal(QCursor::pos()));
}

void kvVGraph_class::showPointerPosition(const QPoint& windowPosition)
{
    QString text;
    // Over the plan, the field position is image pixel times scale over zoom: pixel 200 at zoom
    // 0.5 and scale 1.25 is field unit 500.
    if (onVisiblePlan(windowPosition)) {
        const QPoint image = imagePosition(windowPosition);
        text = QStringLiteral(" %1 X %2 ")
                   .arg(roundPixels(image.x() * scale / zoom))
                   .arg(roundPixels(image.y() * scale / zoom));
    } else {
        // Off the plan, the last coordinates stay: the old text up to the bracket is kept and the
        // current zoom text is appended.
        text = positionLabel->text();
        const int bracket = text.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            text.truncate(bracket);
    }
    positionLabel->setText(text + zoomText);
}

void kvVGraph_class::lighter(QAction* action)
{
    // Each level action carries its level as data.
    setLightLevel(action->data().toInt());
}

void kvVGraph_class::setLightLevel(int level)
{
    // Needs a picture read from a file; setting the same level again does nothing.
    if (background.isNull() || backgroundFile.isEmpty() || level == lightLevel)
        return;
    lightLevel = level;
    if (theVisualProject)
        theVisualProject->modified = true;
    // The level applies to the plain picture read afresh, not to the one already processed, so
    // levels do not add up.
    QImage image = readImageFile(backgroundFile);
    if (image.isNull())
        return;
    // Level 1 keeps the picture as read.
    if (level > 1) {
        // Other formats are converted so that each scan line can be read as 32-bit QRgb values.
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
            image.convertTo(QImage::Format_RGB32);
        const int w = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb c = line[x];
                int r = qRed(c);
                int g = qGreen(c);
                int b = qBlue(c);
                // Design lightens (the inverted picture dimmed, inverted
                // back); show dims.
                if (designMode) {
                    // Example with level 2 and a channel value of 100: design gives 255 - 155/2 =
                    // 178, show gives 50. Alpha is made opaque either way.
                    r = 255 - (255 - r) / level;
                    g = 255 - (255 - g) / level;
                    b = 255 - (255 - b) / level;
                } else {
                    r /= level;
                    g /= level;
                    b /= level;
                }
                line[x] = qRgba(r, g, b, 255);
            }
        }
    }
    background = image;
    // The new picture is shown at the current zoom once setupView has set a scale.
    if (scale != 0)
        setZoom(zoom);
}

void kvVGraph_class::setupView()
{
    v_project* vp = theVisualProject;
    // Field size and picture names come from the main window's project page; without that window
    // the texts are empty.
    const projectFieldTexts page = theMainWindow ? theMainWindow->projectField() : projectFieldTexts{};
    fieldWidth = page.width.toInt();
    fieldHeight = page.height.toInt();
    // A size that is not a positive number falls back to the project's field, or 1000 x 1000
    // without a project.
    if (fieldWidth <= 0 || fieldHeight <= 0) {
        fieldWidth = vp ? vp->fieldWidth : 1000;
        fieldHeight = vp ? vp->fieldHeight : 1000;
    }
    // Design mode uses the outline picture and the pale level, show mode the image and the dark
    // level.
    backgroundFile = designMode ? page.outline : page.image;
    const int level = designMode ? page.pale : page.dark;

    background = QImage();
    if (!backgroundFile.isEmpty()) {
        background = readImageFile(backgroundFile);
        if (background.isNull())
            showMessage(QMessageBox::Warning, this, tr("Warning!"), tr("Invalid image file \"%1\"!").arg(backgroundFile));
    }
    // The picture read is the plain one: any level applies to it afresh.
    lightLevel = 1;

    // Without a picture, a plain one is made to fill the free desktop area below the menu bar,
    // status bar and toolbar icons, shrunk in one dimension to the field's proportions. Example:
    // 1916 x 900 free and a 1000 x 1000 field give 900 x 900.
    if (background.isNull()) {
        backgroundFile.clear();
        const QRect desktop = freeDesktopArea(this);
        const int frame = 2 * imageLabel->lineWidth();
        int w = desktop.width() - frame;
        int h = desktop.height() - menubar->height() - statusbar->height() - iconSize().height() - frame;
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (double(h) / fieldHeight <= double(w) / fieldWidth)
            w = std::max(1, roundAway(double(fieldWidth) * h / fieldHeight));
        else
            h = std::max(1, roundAway(double(fieldHeight) * w / fieldWidth));
        background = QImage(w, h, QImage::Format_RGB32);
        // Light grey in design mode, black in show mode.
        background.fill(designMode ? 0xFFF0F0F0 : 0xFF000000);
        enableLevelMenu(false);
    } else {
        enableLevelMenu(true);
        // Levels below 2 leave the picture as read.
        if (level >= 2) {
            // Setting up the view edits nothing of the project.
            const bool modified = vp ? vp->modified : false;
            setLightLevel(level);
            if (vp)
                vp->modified = modified;
        }
        const QList<QAction*> levels = levelGroup->actions();
        // Actions are checked in order up to the last one whose level does not exceed the stored
        // one; the first action is always checked.
        for (int i = 0; i < levels.size(); ++i) {
            if (i > 0 && levels.at(i)->data().toInt() > level)
                break;
            levels.at(i)->setChecked(true);
        }
    }

    // Field units per background pixel, the larger of the two ratios: a 1000 x 800 field on an 800
    // x 800 picture gives 1.25.
    scale = std::max(double(fieldWidth) / background.width(), double(fieldHeight) / background.height());

    scrollArea->setWidgetResizable(autoZoom);
    // Both bars start off here; autoZoomChanged sets them according to the zoom kind.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (autoZoom)
        autoRescale();
    else
        setZoom(zoom);

    paintAll(QColor(192, 192, 192, 80));

    // In show mode the stored light mode's action is checked and its handler run; any mode not
    // listed counts as all on.
    if (designMode)
        return;
    switch (lightMode) {
    case LIGHT_MODE_LIVE_SHOW:
        actLive->setChecked(true);
        changeLightModeLive();
        break;
    case LIGHT_MODE_OFFLINE:
        actOffline->setChecked(true);
        changeLightModeOffline();
        break;
    case LIGHT_MODE_LIVE_DESIGN:
        actLiveDesign->setChecked(true);
        changeLightModeDesign();
        break;
    case LIGHT_MODE_ALL_OFF:
        actAllOff->setChecked(true);
        changeLightModeOff();
        break;
    default:
        actAllOn->setChecked(true);
        changeLightModeOn();
        break;
    }
}

void kvVGraph_class::enableLevelMenu(bool enabled)
{
    setMenuEnabled(menuLighten_image, enabled);
}

void kvVGraph_class::switchMode()
{
    v_project* vp = theVisualProject;
    // Design mode is left only when the project's fixtures pass checkFixtures; entering design
    // mode has no such check.
    if (designMode && (!vp || !vp->checkFixtures()))
        return;
    // Control dialogs are closed before the mode flips.
    closeControlDialogs();
    designMode = !designMode;
    if (designMode) {
        setWindowTitle(tr("KvOrbit310+ visualisation: design mode"));
        // Each switch starts from a fixed light mode: design, or all on when going to show.
        lightMode = LIGHT_MODE_DESIGN;
    } else {
        setWindowTitle(tr("KvOrbit310+ visualisation: all fixtures on (offline)"));
        lightMode = LIGHT_MODE_ALL_ON;
    }
    setMenuEnabled(menuTools, designMode);
    // The view is set up anew for the new mode before the items are arranged.
    setupView();
    arrangeItems();
}
