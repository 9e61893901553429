/*
 * Makes a skinned dialog appear to accessibility tools as a dialog whose children are, first, one
 * interface per focusable painted button, in the order focusableButtons returns, and then the real
 * Qt child widgets. Indexes past the buttons are shifted down by the button count before
 * QAccessibleWidget sees them, and indexOfChild shifts them back up. Button interfaces are made
 * lazily by childFor, registered with Qt's accessibility cache, remembered by id in children_, and
 * deleted by this interface's destructor. install registers the factory that builds this interface
 * for any CSkinDialog.
 */
#include "skin/SkinDialogAccessible.h"

#include "skin/CSkinDialog.h"
#include "skin/SkinButtonAccessible.h"

#include <algorithm>

namespace {

// Qt offers every object to this factory; anything that is not a CSkinDialog gets null, so Qt
// keeps looking elsewhere.
QAccessibleInterface* makeForSkinnedWindows(const QString&, QObject* object)
{
    auto* dialog = dynamic_cast<CSkinDialog*>(object);
    return dialog != nullptr ? new SkinDialogAccessible(dialog) : nullptr;
}

}  // namespace

SkinDialogAccessible::SkinDialogAccessible(CSkinDialog* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

SkinDialogAccessible::~SkinDialogAccessible()
{
    for (const auto& [id, interfaceId] : children_) QAccessible::deleteAccessibleInterface(interfaceId);
}

void SkinDialogAccessible::install()
{
    // A function-local static runs the lambda once, even when first calls come at the same time,
    // so the factory is installed a single time however often install is called.
    static const bool installed = [] {
        QAccessible::installFactory(makeForSkinnedWindows);
        return true;
    }();
    (void)installed;
}

CSkinDialog* SkinDialogAccessible::dialog() const { return static_cast<CSkinDialog*>(widget()); }

QAccessibleInterface* SkinDialogAccessible::childFor(int id) const
{
    const auto found = children_.find(id);
    // A cached id returns the interface already registered; otherwise a new one is registered and
    // its Qt id stored, so repeated queries hand out the same object.
    if (found != children_.end()) return QAccessible::accessibleInterface(found->second);
    auto* made = new SkinButtonAccessible(dialog(), id);
    children_[id] = QAccessible::registerAccessibleInterface(made);
    return made;
}

int SkinDialogAccessible::childCount() const
{
    return static_cast<int>(dialog()->focusableButtons().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* SkinDialogAccessible::child(int index) const
{
    const auto buttons = dialog()->focusableButtons();
    if (index < 0) return nullptr;
    // Example: with 3 focusable buttons and 2 widgets, index 3 maps to widget child 0 and index 4
    // to widget child 1.
    if (index < static_cast<int>(buttons.size())) return childFor(buttons[static_cast<std::size_t>(index)]->id);
    return QAccessibleWidget::child(index - static_cast<int>(buttons.size()));  // real child controls
}

int SkinDialogAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto buttons = dialog()->focusableButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto found = children_.find(buttons[i]->id);
        // Only buttons already handed out can match, because an interface enters children_ only
        // when childFor makes it.
        if (found != children_.end() && QAccessible::accessibleInterface(found->second) == child)
            return static_cast<int>(i);
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : widgetIndex + static_cast<int>(buttons.size());
}

QAccessibleInterface* SkinDialogAccessible::focusChild() const
{
    const SkinButton* focused = dialog()->focusedButton();
    if (focused != nullptr && dialog()->hasFocus()) return childFor(focused->id);
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* SkinDialogAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates while button rects are in dialog coordinates; the widget
    // fallback still takes the original screen point.
    const QPoint local = dialog()->mapFromGlobal(QPoint(x, y));
    for (const SkinButton* b : dialog()->focusableButtons())
        if (toQRect(b->rect).contains(local)) return childFor(b->id);
    return QAccessibleWidget::childAt(x, y);
}
