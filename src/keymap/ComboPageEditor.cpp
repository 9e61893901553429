#include "keymap/ComboPageEditor.h"

#include "keymap/KeyMapControls.h"
#include "keymap/KeyMapWorkingState.h"
#include "profile/KeyboardProfile.h"
#include "skin/FontFit.h"
#include "windowtables/KeyMapTable.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace {

const QString kUnnamedKey = QStringLiteral("-- --");
const QString kComboSeparator = QStringLiteral(" + ");
constexpr QChar kNoBreakSpace(0x00A0);

// The keys joined with " + "; a line may break after a "+", never inside a key's name ("Left
// CTRL") nor before the "+" that follows it.
QString joinedLines(const ActionList& actions)
{
    QStringList lines;
    for (const std::u16string& line : actions.lines)
        lines << QString::fromStdU16String(line).replace(QLatin1Char(' '), kNoBreakSpace);
    return lines.join(QString(kNoBreakSpace) + kComboSeparator.mid(1));
}

// The room the text has inside the box: the document keeps a margin all round.
QSize textRoom(const QPlainTextEdit& box)
{
    const int margin = static_cast<int>(box.document()->documentMargin());
    return box.viewport()->size() - QSize(2 * margin, 2 * margin);
}

}  // namespace

ComboPageEditor::ComboPageEditor(std::vector<SkinButton>& table, const KeyboardProfile& profile,
                                 KeyMapWorkingState& work, QPlainTextEdit& comboText)
    : table_(table), profile_(profile), work_(work), comboText_(comboText)
{
}

void ComboPageEditor::showMode()
{
    const bool single = work_.singleKeyMode;
    findRecord(table_, KeyMapId::UniquesChoice)->checked = single;
    findRecord(table_, KeyMapId::UniquesLabel)->checked = single;
    findRecord(table_, KeyMapId::ComboChoice)->checked = !single;
    findRecord(table_, KeyMapId::ComboLabel)->checked = !single;
}

void ComboPageEditor::flipMode(const SkinButton& clicked)
{
    if (clicked.id == KeyMapId::UniquesChoice)
        work_.singleKeyMode = !clicked.checked;
    else if (clicked.id == KeyMapId::ComboChoice)
        work_.singleKeyMode = clicked.checked;
    showMode();
}

void ComboPageEditor::refresh()
{
    const std::u16string name =
        work_.singleKeyCode < 0 ? kUnnamedKey.toStdU16String() : profile_.nameOfHostCode(work_.singleKeyCode, false);
    findRecord(table_, KeyMapId::CapturedKey)->captions[profile_.language] = name;
    const QString combination = joinedLines(work_.comboActions);
    if (comboText_.toPlainText() == combination) return;
    // Six long names may need more lines than the box has: the font shrinks rather than cut one.
    const QFont font = FontFit::forWrapped(KeyMapControls::editFont(), combination, textRoom(comboText_));
    if (comboText_.font() != font) comboText_.setFont(font);
    comboText_.setPlainText(combination);
}
