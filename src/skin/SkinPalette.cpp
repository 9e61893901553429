/*
 * Builds one dark QPalette from the window tables' shared colour constants, converted through
 * toQColor.
 */
#include "skin/SkinPalette.h"

#include "skin/ToQt.h"
#include "windowtables/Palette.h"

QPalette SkinPalette::dark()
{
    const QColor panel = toQColor(kSkinDark);
    const QColor page = toQColor(kDialogPage);
    const QColor text = toQColor(kDialogText);
    const QColor accent = toQColor(kSkinAccent);
    const QColor disabled = toQColor(kSkinDisabledText);
    QPalette p;
    // Every role is first set the same way in all three colour groups, so inactive windows look
    // like active ones. The Disabled group is then adjusted after the loop.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, panel);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, page);
        p.setColor(group, QPalette::AlternateBase, panel);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, toQColor(kDialogButton));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, accent);
        // Highlighted text takes the panel colour, so it reads dark on the accent.
        p.setColor(group, QPalette::HighlightedText, panel);
        p.setColor(group, QPalette::Link, toQColor(kDialogLink));
        p.setColor(group, QPalette::Light, toQColor(kDialogLight));
        p.setColor(group, QPalette::Midlight, toQColor(kDialogMidlight));
        p.setColor(group, QPalette::Mid, toQColor(kDialogMid));
        p.setColor(group, QPalette::Dark, toQColor(kDialogDark));
        p.setColor(group, QPalette::Shadow, toQColor(kDialogShadow));
        p.setColor(group, QPalette::ToolTipBase, toQColor(kDialogButton));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, disabled);
        p.setColor(group, QPalette::BrightText, accent);
    }
    // This runs after the loop because the loop also writes the normal text colour into the
    // Disabled group. These lines replace it for the three text roles and for the highlight.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, toQColor(kDialogLight));
    return p;
}
