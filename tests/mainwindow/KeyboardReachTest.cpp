// The main window without a mouse: Tab and Shift+Tab move a focus ring in the accent colour
// over its buttons in table order, Space presses the one with the ring, and accessibility tools
// read every painted button's name, role and place and can press it.
#include "mainwindow/CZelkDlg.h"

#include "platform/ScriptedPrompts.h"
#include "tests/support/AppTestSupport.h"
#include "windowtables/MainWindowLayout.h"
#include "windowtables/SkinColor.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class KeyboardReachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppResources::load();
        window = std::make_unique<CZelkDlg>(*profile);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->setFocus();
        QApplication::processEvents();
    }

    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(window.get()); }

    // What an accessibility tool reads as the focused button, after the key.
    QString afterKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.get(), key, modifiers);
        QApplication::processEvents();
        QAccessibleInterface* focused = accessible()->focusChild();
        return focused != nullptr ? focused->text(QAccessible::Name) : QStringLiteral("(none)");
    }

    // Accent pixels along the top edge of a record: the focus ring.
    int ringPixels(int id) const
    {
        const QImage shot = window->grab().toImage();
        const QRect r = toQRect(MainWindowLayout::record(id)->rect);
        int n = 0;
        for (int x = r.left() + 6; x < r.right() - 6; ++x)
            for (int y = r.top(); y <= r.top() + 2; ++y) {
                const QColor c = shot.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 80 && c.green() < 150 && c.blue() < 60;
            }
        return n;
    }

    QTemporaryDir stateDir;
    std::unique_ptr<KeyboardProfile> profile = profileOnTestKeyboard(stateDir);
    ScriptedPrompts prompts;
    std::unique_ptr<CZelkDlg> window;
};

}  // namespace

TEST_F(KeyboardReachTest, TabAndShiftTabMoveTheRingInTableOrderAndSpacePressesTheButton)
{
    using namespace MainWindowId;
    EXPECT_EQ(ringPixels(Save), 0) << "no ring before the keyboard is used";
    // The table's order: the language switch, the title's three buttons, then Save.
    const QStringList forward = {QStringLiteral("简体中文"), QStringLiteral("Help"),
                                 QStringLiteral("Hide to the notification area"), QStringLiteral("Exit"),
                                 QStringLiteral("Save")};
    for (const QString& name : forward) EXPECT_EQ(afterKey(Qt::Key_Tab).toStdString(), name.toStdString());
    EXPECT_GT(ringPixels(Save), 60) << "the ring shows in the accent colour";
    window->grab().save(testOutputFile(QStringLiteral("main-window-focus-ring.png")));
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier).toStdString(), "Exit");
    EXPECT_EQ(ringPixels(Save), 0) << "the ring left Save";

    // Back to the first button, and past it to the last key of the picture.
    for (int i = 0; i < 3; ++i) afterKey(Qt::Key_Backtab, Qt::ShiftModifier);
    const QString last = QString::fromUtf16(MainWindowLayout::keys().back().legend);
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier), last);
    EXPECT_EQ(afterKey(Qt::Key_Tab).toStdString(), "简体中文");

    // Space presses the language switch: the window turns Chinese, the switch offers English.
    EXPECT_EQ(afterKey(Qt::Key_Space).toStdString(), "English");
    EXPECT_EQ(profile->language, "zh-CN");
}

TEST_F(KeyboardReachTest, AccessibilityToolsReadEveryPaintedButtonAndCanPressIt)
{
    QAccessibleInterface* windowInterface = accessible();
    ASSERT_NE(windowInterface, nullptr);
    struct Expected {
        const char* name;
        int id;
    };
    const Expected buttons[] = {
        {"Save", MainWindowId::Save},          {"Open", MainWindowId::Open},
        {"Clear", MainWindowId::Clear},        {"WriteKeys", MainWindowId::WriteKeys},
        {"LightSet", MainWindowId::Backlight}, {"ReadAll", MainWindowId::ReadAll},
        {"Update", MainWindowId::Firmware},    {"LevelUp", MainWindowId::Layer},
        {"Esc", MainWindowId::KeyBase + 1},    {"A", MainWindowId::KeyBase + 43},
    };
    for (const Expected& e : buttons) {
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < windowInterface->childCount() && found == nullptr; ++i) {
            QAccessibleInterface* child = windowInterface->child(i);
            if (child != nullptr && child->text(QAccessible::Name) == QString::fromUtf8(e.name)) found = child;
        }
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->role(), QAccessible::Button) << e.name;
        const QRect r = toQRect(MainWindowLayout::record(e.id)->rect);
        EXPECT_EQ(found->rect(), QRect(window->mapToGlobal(r.topLeft()), r.size())) << e.name;
        EXPECT_EQ(found->parent(), windowInterface) << e.name;
        EXPECT_EQ(windowInterface->indexOfChild(found) >= 0, true) << e.name;
    }

    // Pressing Clear through its action clears the profile, as a click would.
    profile->assignment(43, 0).kind = 3;
    QAccessibleInterface* clear = nullptr;
    for (int i = 0; i < windowInterface->childCount(); ++i)
        if (windowInterface->child(i)->text(QAccessible::Name) == QStringLiteral("Clear"))
            clear = windowInterface->child(i);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(clear->actionInterface(), nullptr);
    clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(profile->assignment(43, 0).kind, 0);
}
