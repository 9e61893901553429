/*
 * Exposes one painted button of a skinned dialog to accessibility tools by id rather than by
 * pointer. Every query looks the record up again through record(), so a button the dialog no
 * longer shows, or a dialog that is gone, reads as invalid instead of leaving a dangling
 * reference. The QPointer to the dialog becomes null when the dialog is destroyed, and each method
 * checks it first. The name comes from the dialog's accessibleName, the description from its
 * tipOf, and the press action goes through the dialog's press.
 */
#include "skin/SkinButtonAccessible.h"

#include "skin/CSkinDialog.h"

#include <QWindow>

SkinButtonAccessible::SkinButtonAccessible(CSkinDialog* dialog, int id) : dialog_(dialog), id_(id) {}

// Returns the first record with this id that the dialog currently shows, or null when there is
// none, so every caller must check before use.
const SkinButton* SkinButtonAccessible::record() const
{
    if (dialog_.isNull()) return nullptr;
    for (const SkinButton& b : dialog_->buttonTable)
        if (b.id == id_ && dialog_->isShown(b)) return &b;
    return nullptr;
}

bool SkinButtonAccessible::isValid() const { return record() != nullptr; }

QWindow* SkinButtonAccessible::window() const { return dialog_.isNull() ? nullptr : dialog_->windowHandle(); }

QAccessibleInterface* SkinButtonAccessible::parent() const
{
    return dialog_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(dialog_.data());
}

QString SkinButtonAccessible::text(QAccessible::Text t) const
{
    const SkinButton* b = record();
    if (b == nullptr) return {};
    switch (t) {
    case QAccessible::Name:
        return dialog_->accessibleName(*b);
    case QAccessible::Description:
        return dialog_->tipOf(*b);
    default:
        return {};
    }
}

QRect SkinButtonAccessible::rect() const
{
    const SkinButton* b = record();
    if (b == nullptr) return {};
    // The record's rect is in dialog coordinates: only the top-left corner is mapped to the
    // screen, and the size is kept as is.
    const QRect r = toQRect(b->rect);
    return QRect(dialog_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State SkinButtonAccessible::state() const
{
    QAccessible::State s;
    const SkinButton* b = record();
    if (b == nullptr) {
        s.invalid = true;
        return s;
    }
    s.focusable = !b->disabled;
    // Focused only while the dialog itself holds keyboard focus, not merely because this is the
    // dialog's focused button.
    s.focused = dialog_->focusedButton() == b && dialog_->hasFocus();
    s.disabled = b->disabled;
    s.checked = b->checked;
    s.checkable = b->checked;
    // Visibility follows the whole dialog, since a shown record has no visibility of its own.
    s.invisible = !dialog_->isVisible();
    return s;
}

void* SkinButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList SkinButtonAccessible::actionNames() const { return {pressAction()}; }

void SkinButtonAccessible::doAction(const QString& actionName)
{
    // Only the single name that actionNames offers is honoured. The lookup is repeated here
    // instead of using record() because press takes a non-const record.
    if (actionName != pressAction() || dialog_.isNull()) return;
    for (SkinButton& b : dialog_->buttonTable)
        if (b.id == id_ && dialog_->isShown(b)) return dialog_->press(b);
}
