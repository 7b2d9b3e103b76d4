/*
 * Lets the user pick a time scale on a slider and applies it to the controller's times when the
 * dialog is accepted. Slider position p gives a rate of 10^(2|p|/50), labelled faster for negative
 * p and slower for positive p. The factor passed on is that rate, or its reciprocal when p is
 * negative.
 */
#include "time_rescale_dlg.h"

#include "seams/dialog_seam.h"
#include "model/kv310_controller.h"

#include <cmath>
#include <cstdlib>

timeRescaleDlg::timeRescaleDlg(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    connect(hsScale, &QSlider::valueChanged, this, &timeRescaleDlg::change);
    connect(this, &QDialog::accepted, this, &timeRescaleDlg::doRescale);
}

float timeRescaleDlg::rate(int position)
{
    // Worked: position 25 gives 10^1 = 10, position 50 gives 100, and 0 gives 1.
    return float(std::pow(10.0, 2.0 * std::abs(position) / 50.0));
}

float timeRescaleDlg::factor(int position)
{
    const float r = rate(position);
    // Negative positions shrink times: position -25 gives a factor of 0.1.
    return position < 0 ? 1.0f / r : r;
}

void timeRescaleDlg::change(int)
{
    const int position = hsScale->value();
    const QString r = QStringLiteral("%1").arg(double(rate(position)), 4, 'f', 2);
    if (position == 0)
        lbRate->setText(tr("No change"));
    else if (position < 0)
        lbRate->setText(tr("%1x faster").arg(r));
    else
        lbRate->setText(tr("%1x slower").arg(r));
}

void timeRescaleDlg::doRescale()
{
    const int position = hsScale->value();
    // Position 0 is a factor of 1, so nothing is sent.
    if (position == 0 || !theController)
        return;
    // One message for what happened: no time rescaled, with its cause, or
    // some clamped to their fields.
    QString notRescaled;
    if (theController->rescaleTimes(factor(position), &notRescaled))
        return;
    // An empty reason means times were rescaled but some were clamped.
    showMessage(QMessageBox::Warning, this, tr("Time scaling"),
                notRescaled.isEmpty() ? tr("Some limits were reached!")
                                      : tr("No time was rescaled!") + QStringLiteral("\n\n") + notRescaled);
}
