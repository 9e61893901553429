#include "skin/SkinPalette.h"

#include "windowtables/SkinColor.h"

namespace {

QColor colourOf(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

}  // namespace

QPalette SkinPalette::dark()
{
    const QColor panel = colourOf(kSkinDark);
    const QColor page(24, 24, 26);
    const QColor text(220, 220, 226);
    const QColor accent = colourOf(kSkinAccent);
    const QColor disabled = colourOf(kSkinDisabledText);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, panel);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, page);
        p.setColor(group, QPalette::AlternateBase, panel);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(40, 40, 44));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, panel);
        p.setColor(group, QPalette::Link, QColor(255, 160, 74));
        p.setColor(group, QPalette::Light, QColor(70, 70, 76));
        p.setColor(group, QPalette::Midlight, QColor(56, 56, 62));
        p.setColor(group, QPalette::Mid, QColor(48, 48, 52));
        p.setColor(group, QPalette::Dark, QColor(14, 14, 14));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, QColor(40, 40, 44));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, disabled);
        p.setColor(group, QPalette::BrightText, accent);
    }
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 76));
    return p;
}
