#pragma once

#include <QObject>
#include <QRegion>

#include <vector>

class QEvent;

// Records the paint events a widget receives, with the region of each: whether a change redraws
// the window, and which part of it. Given a widget, it watches that one from the start; otherwise
// install it as an event filter where it should watch.
class PaintRecorder : public QObject {
    Q_OBJECT

public:
    explicit PaintRecorder(QObject* watched = nullptr);

    const std::vector<QRegion>& regions() const { return regions_; }
    int count() const { return static_cast<int>(regions_.size()); }
    QRegion painted() const;  // all of them together
    void clear() { regions_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QRegion> regions_;
};
