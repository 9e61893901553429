/*
 * Records the region of each paint event seen through an event filter, and unions them on request.
 */
#include "tests/support/PaintRecorder.h"

#include <QPaintEvent>

PaintRecorder::PaintRecorder(QObject* watched)
{
    if (watched != nullptr) watched->installEventFilter(this);
}

QRegion PaintRecorder::painted() const
{
    QRegion all;
    // Overlapping regions merge in the union, so painted() may cover less area than the sum of
    // regions().
    for (const QRegion& region : regions_) all += region;
    return all;
}

bool PaintRecorder::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) regions_.push_back(static_cast<QPaintEvent*>(event)->region());
    // The filter only observes: returning false lets the paint still reach the widget.
    return false;
}
