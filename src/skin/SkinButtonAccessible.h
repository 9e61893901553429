#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

class CSkinDialog;
struct SkinButton;

// One painted button of a skinned window as accessibility tools see it: a push button with the
// record's name, place and state, whose press action presses it as a click would.
class SkinButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SkinButtonAccessible(CSkinDialog* dialog, int id);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const SkinButton* record() const;

    QPointer<CSkinDialog> dialog_;
    int id_;
};
