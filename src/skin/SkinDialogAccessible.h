#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

class CSkinDialog;

// What accessibility tools see of a skinned window: the window, with one child per record that
// can act (SkinButtonAccessible), in Tab order, named by its caption and pressed by its action.
class SkinDialogAccessible : public QAccessibleWidget {
public:
    explicit SkinDialogAccessible(CSkinDialog* dialog);
    ~SkinDialogAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Makes Qt ask for these for every skinned window; once per run.
    static void install();

private:
    CSkinDialog* dialog() const;
    QAccessibleInterface* childFor(int id) const;

    // The records' interfaces by id, made on first use and owned by Qt's cache until the
    // window goes.
    mutable std::map<int, QAccessible::Id> children_;
};
