#include "scrollbar/CSkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using namespace ScrollBarSkinLayout;
using Purpose = ScrollBarGeometry::Purpose;

constexpr int firstRepeatDelayMs = 500;
constexpr int repeatPeriodMs = 100;
// Only the low 16 bits of a dragged position travel with a notification.
constexpr int positionBits = 0xFFFF;

bool isArrow(int part) { return part == ScrollCode::LineUp || part == ScrollCode::LineDown; }

// The track has a single look; arrows and thumb change with hover and press.
bool hasLooks(int part) { return isArrow(part) || part == ScrollCode::ThumbTrack; }

int toInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation)
{
    setMouseTracking(true);  // hover looks follow the pointer while no button is held
    repeatDelay_.setSingleShot(true);
    repeatDelay_.setInterval(firstRepeatDelayMs);
    repeatTimer_.setInterval(repeatPeriodMs);
    connect(&repeatDelay_, &QTimer::timeout, this, &CSkinScrollBar::firstRepeat);
    connect(&repeatTimer_, &QTimer::timeout, this, &CSkinScrollBar::repeatStep);
}

void CSkinScrollBar::setBitmap(const QPixmap& bitmap)
{
    skin_ = bitmap;
    cellSize_ = bitmap.width() / columnCount;
    // An empty source would copy the whole bitmap; such a piece draws nothing instead.
    const auto cut = [this](const QRect& source) { return source.isEmpty() ? QPixmap() : skin_.copy(source); };
    trackTile_ = cut(cellRect(Track, trackLook));
    for (Look look : {Normal, Hover, Pressed}) thumbTiles_[look] = cut(thumbMiddle(cellRect(Thumb, look)));
    if (isVertical())
        resize(cellSize_, height());
    else
        resize(width(), cellSize_);
    update();
}

bool CSkinScrollBar::setScrollInfo(const ScrollInfo& info, bool redraw)
{
    if (info.mask & ScrollInfo::Page) state_.page = info.page;
    if (info.mask & ScrollInfo::Position) state_.position = info.position;
    if (info.mask & ScrollInfo::Range) {
        state_.minimum = info.minimum;
        state_.maximum = info.maximum;
    }
    if (redraw) {
        // A dragged thumb keeps its pressed look while the owner follows the drag.
        if (!dragging_) looks_[ScrollCode::ThumbTrack] = Normal;
        const ScrollBarGeometry geo = geometry(Purpose::Drawing);
        update(rectFor({geo.extent(ScrollCode::PageUp).begin, geo.extent(ScrollCode::PageDown).end}));
    }
    return true;
}

bool CSkinScrollBar::getScrollInfo(ScrollInfo& info) const
{
    if (info.mask & ScrollInfo::Page) info.page = state_.page;
    if (info.mask & ScrollInfo::Position) info.position = state_.position;
    if (info.mask & ScrollInfo::TrackPosition) info.trackPosition = state_.trackPosition;
    if (info.mask & ScrollInfo::Range) {
        info.minimum = state_.minimum;
        info.maximum = state_.maximum;
    }
    return true;
}

void CSkinScrollBar::changeRange(int delta)
{
    ScrollInfo info;
    getScrollInfo(info);
    const std::int64_t sum = std::int64_t{info.maximum} + delta;
    info.maximum = toInt(sum < 0 ? std::int64_t{info.page} - 1 : sum);
    const std::int64_t largest = std::int64_t{info.maximum} - info.minimum - info.page + 1;
    std::int64_t position = info.position;
    if (position > largest) position = largest;
    if (position < info.minimum) position = info.minimum;
    info.position = toInt(position);
    setScrollInfo(info, true);
}

QSize CSkinScrollBar::sizeHint() const
{
    const int length = 4 * std::max(cellSize_, 1);
    return isVertical() ? QSize(cellSize_, length) : QSize(length, cellSize_);
}

// --- geometry ---------------------------------------------------------------------------------

int CSkinScrollBar::barLength() const { return isVertical() ? height() : width(); }

int CSkinScrollBar::along(QPoint point) const { return isVertical() ? point.y() : point.x(); }

ScrollBarGeometry CSkinScrollBar::geometry(Purpose purpose) const
{
    return ScrollBarGeometry(barLength(), cellSize_, state_, purpose);
}

QRect CSkinScrollBar::rectFor(ScrollBarGeometry::Extent extent) const
{
    return isVertical() ? QRect(0, extent.begin, cellSize_, extent.length())
                        : QRect(extent.begin, 0, extent.length(), cellSize_);
}

QRect CSkinScrollBar::partRect(int part) const { return rectFor(geometry(Purpose::Drawing).extent(part)); }

QRect CSkinScrollBar::cellRect(Piece piece, Look look) const
{
    return QRect(column(isVertical(), piece) * cellSize_, look * cellSize_, cellSize_, cellSize_);
}

// --- painting ---------------------------------------------------------------------------------

void CSkinScrollBar::paintEvent(QPaintEvent*)
{
    if (skin_.isNull() || cellSize_ <= 0) return;
    QPainter painter(this);
    const ScrollBarGeometry geo = geometry(Purpose::Drawing);
    drawArrow(painter, geo, ScrollCode::LineUp);
    drawArrow(painter, geo, ScrollCode::LineDown);
    drawThumb(painter, geo);
    drawTrack(painter, geo, ScrollCode::PageUp);
    drawTrack(painter, geo, ScrollCode::PageDown);
}

void CSkinScrollBar::drawArrow(QPainter& painter, const ScrollBarGeometry& geo, int part) const
{
    const QRect target = rectFor(geo.extent(part));
    if (target.isEmpty()) return;
    const Piece piece = part == ScrollCode::LineUp ? FirstArrow : LastArrow;
    // A one-cell rectangle is a plain copy; a shorter bar squeezes the whole cell in.
    painter.drawPixmap(target, skin_, cellRect(piece, looks_[part]));
}

void CSkinScrollBar::drawThumb(QPainter& painter, const ScrollBarGeometry& geo) const
{
    const QRect target = rectFor(geo.extent(ScrollCode::ThumbTrack));
    if (target.isEmpty()) return;
    const Look look = looks_[ScrollCode::ThumbTrack];
    const QRect cell = cellRect(Thumb, look);
    const int cap = thumbCapLength;
    // The caps keep their shape; only the middle of the cell repeats along the thumb.
    if (isVertical()) {
        painter.drawPixmap(QRect(target.left(), target.top(), target.width(), cap), skin_,
                           QRect(cell.left(), cell.top(), cell.width(), cap));
        painter.drawPixmap(QRect(target.left(), target.bottom() + 1 - cap, target.width(), cap), skin_,
                           QRect(cell.left(), cell.bottom() + 1 - cap, cell.width(), cap));
        tile(painter, target.adjusted(0, cap, 0, -cap), thumbTiles_[look]);
    } else {
        painter.drawPixmap(QRect(target.left(), target.top(), cap, target.height()), skin_,
                           QRect(cell.left(), cell.top(), cap, cell.height()));
        painter.drawPixmap(QRect(target.right() + 1 - cap, target.top(), cap, target.height()), skin_,
                           QRect(cell.right() + 1 - cap, cell.top(), cap, cell.height()));
        tile(painter, target.adjusted(cap, 0, -cap, 0), thumbTiles_[look]);
    }
}

void CSkinScrollBar::drawTrack(QPainter& painter, const ScrollBarGeometry& geo, int part) const
{
    tile(painter, rectFor(geo.extent(part)), trackTile_);
}

// The middle of a thumb cell: the part that repeats between the two caps.
QRect CSkinScrollBar::thumbMiddle(const QRect& cell) const
{
    const int cap = thumbCapLength;
    return isVertical() ? cell.adjusted(0, cap, 0, -cap) : cell.adjusted(cap, 0, -cap, 0);
}

void CSkinScrollBar::tile(QPainter& painter, const QRect& target, const QPixmap& piece) const
{
    if (target.isEmpty() || piece.isNull()) return;
    // Tiles start at the target's top-left corner; the last ones are cut short, never scaled.
    painter.drawTiledPixmap(target, piece);
}

// Interaction feedback repaints only the rectangle of the part that changed.
void CSkinScrollBar::showPart(int part, Look look)
{
    if (hasLooks(part)) looks_[part] = look;
    update(partRect(part));
}

void CSkinScrollBar::notify(int code, int position) { emit scrolled(code, position & positionBits); }

// --- pointer ----------------------------------------------------------------------------------

void CSkinScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Presses stay with the bar (none reaches the window beneath); only the left button acts.
    if (event->button() != Qt::LeftButton || dragging_ || pressedPart_ != ScrollCode::NoPart) return;
    const QPoint point = event->position().toPoint();
    pointer_ = point;
    const int part = geometry(Purpose::HitTesting).hitTest(along(point));
    if (part == ScrollCode::ThumbTrack)
        startDrag(point);
    else if (part != ScrollCode::NoPart)
        pressPart(part);
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragging_)
        moveDrag(point);
    else if (pressedPart_ != ScrollCode::NoPart)
        movePressed(point);
    else if (event->buttons() == Qt::NoButton)
        moveHover(point);
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (dragging_)
        endDrag(event->position().toPoint());
    else if (pressedPart_ != ScrollCode::NoPart)
        endPress();
}

void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*)
{
    // Swallowed: the second click of a double click is not another press.
}

void CSkinScrollBar::leaveEvent(QEvent*)
{
    // The pointer has left: hover looks go back to normal. Held parts and drags keep following
    // the pointer's own moves.
    if (!dragging_ && pressedPart_ == ScrollCode::NoPart) moveHover(QPoint(-1, -1));
}

void CSkinScrollBar::hideEvent(QHideEvent*)
{
    // A hidden bar gets no release: stop any repeat so it cannot keep scrolling unseen.
    endInteraction();
}

void CSkinScrollBar::startDrag(QPoint point)
{
    dragging_ = true;
    dragStart_ = point;
    state_.trackPosition = state_.position;
    dragStartPos_ = state_.position;
}

void CSkinScrollBar::pressPart(int part)
{
    pressedPart_ = part;
    notify(part);
    repeatDelay_.start();
    paused_ = false;
    if (isArrow(part)) showPart(part, Pressed);
}

void CSkinScrollBar::moveDrag(QPoint point)
{
    const int q = geometry(Purpose::Drawing).dragPosition(dragStartPos_, along(point) - along(dragStart_));
    if (q == state_.trackPosition) return;
    const QRect oldThumb = partRect(ScrollCode::ThumbTrack);
    state_.trackPosition = q;
    looks_[ScrollCode::ThumbTrack] = Pressed;
    update(oldThumb.united(partRect(ScrollCode::ThumbTrack)));
    notify(ScrollCode::ThumbTrack, q);
}

void CSkinScrollBar::movePressed(QPoint point)
{
    pointer_ = point;
    paused_ = !partRect(pressedPart_).contains(point);
    const Look look = paused_ ? Normal : Pressed;
    if (isArrow(pressedPart_) && looks_[pressedPart_] != look) showPart(pressedPart_, look);
}

void CSkinScrollBar::moveHover(QPoint point)
{
    const int part = geometry(Purpose::HitTesting).hitTest(along(point));
    if (part == hoverPart_) return;
    if (hasLooks(hoverPart_)) showPart(hoverPart_, Normal);
    if (hasLooks(part)) showPart(part, Hover);
    hoverPart_ = part;
}

void CSkinScrollBar::endDrag(QPoint point)
{
    dragging_ = false;
    notify(ScrollCode::ThumbPosition, state_.trackPosition);
    if (state_.trackPosition != state_.position)
        update(partRect(ScrollCode::ThumbTrack));  // the thumb goes back to the position
    state_.trackPosition = -1;
    const bool onThumb = partRect(ScrollCode::ThumbTrack).contains(point);
    showPart(ScrollCode::ThumbTrack, onThumb ? Hover : Normal);
    // Hover tracking starts again from what is now shown.
    hoverPart_ = onThumb ? ScrollCode::ThumbTrack : ScrollCode::NoPart;
}

void CSkinScrollBar::endPress()
{
    repeatDelay_.stop();
    repeatTimer_.stop();
    repeating_ = false;
    if (isArrow(pressedPart_)) showPart(pressedPart_, Normal);
    pressedPart_ = ScrollCode::NoPart;
    paused_ = false;
}

void CSkinScrollBar::endInteraction()
{
    if (pressedPart_ != ScrollCode::NoPart) endPress();
    if (dragging_) {
        dragging_ = false;
        state_.trackPosition = -1;
    }
    looks_.fill(Normal);
    hoverPart_ = ScrollCode::NoPart;
}

// --- auto-repeat ------------------------------------------------------------------------------

void CSkinScrollBar::firstRepeat()
{
    repeating_ = true;
    repeatDelay_.stop();
    repeatTimer_.start();
    repeatStep();
}

void CSkinScrollBar::repeatStep()
{
    if (paused_) return;
    switch (pressedPart_) {
    case ScrollCode::LineUp:
        if (state_.position == state_.minimum)
            repeatTimer_.stop();
        else
            notify(ScrollCode::LineUp);
        break;
    case ScrollCode::LineDown:
        // Stops only at the maximum itself; with a page of several lines the owner holds the
        // position below it, so line-downs keep coming until release.
        if (state_.position == state_.maximum)
            repeatTimer_.stop();
        else
            notify(ScrollCode::LineDown);
        break;
    case ScrollCode::PageUp:
    case ScrollCode::PageDown:
        // Paging ends once the thumb has reached the pointer.
        if (partRect(ScrollCode::ThumbTrack).contains(pointer_))
            repeatTimer_.stop();
        else
            notify(pressedPart_);
        break;
    default:
        break;
    }
}
