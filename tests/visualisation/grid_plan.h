#pragma once

#include "visual_rig.h"

#include "support/four_models.h"

#include <QByteArray>

// The plan's hardest form on the running program: n fixtures of the four
// models on a grid over a field of 2000 x 1000, every fixture in view, lit
// and selected, read through the visual-project page.
namespace gridPlan {

constexpr int FIELD_WIDTH = 2000;
constexpr int FIELD_HEIGHT = 1000;

inline QByteArray libraryText()
{
    return "<contents>Fixtures library</contents>\n" + fourModels::libraryItems();
}

// The project, its selection every fixture, then the named groups given.
inline QByteArray projectText(int n, const QByteArray& namedGroups = QByteArray())
{
    return "<contents>visualisation project</contents>\n<devices>\n"
           + fourModels::gridDevices(n, FIELD_WIDTH, FIELD_HEIGHT) + "</devices>\n"
           + fourModels::allSelected(n, namedGroups) + "<field>\n<width>" + QByteArray::number(FIELD_WIDTH)
           + "</width>\n<height>" + QByteArray::number(FIELD_HEIGHT) + "</height>\n</field>\n";
}

inline void read(visualRig& r, int n, const QByteArray& namedGroups = QByteArray())
{
    r.w->libraryFileEdit->setText(r.write(QStringLiteral("grid.fxl"), libraryText()));
    r.w->readLibrary();
    r.w->projectFileEdit->setText(r.write(QStringLiteral("grid.kvp"), projectText(n, namedGroups)));
    r.w->readProject();
}

}  // namespace gridPlan
