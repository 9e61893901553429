/*
 * Test prompts that add each request to asked and answer it by popping the front of the matching
 * script deque, so no window ever opens. Construction installs the object as the current prompts
 * and keeps the prompts it replaced, and destruction puts those back, so nested instances must be
 * destroyed in reverse order of creation. Open and save dialogs both take their answers from
 * files.
 */
#include "platform/ScriptedPrompts.h"

#include <QDialog>
#include <QStringList>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {
QString demangledClassName(const QDialog& dialog)
{
    const char* mangled = typeid(dialog).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd string, or nullptr with a non-zero status on failure, in
    // which case the mangled name is kept; free(nullptr) does nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && plain != nullptr ? plain : mangled);
    std::free(plain);
    return name;
}

template <typename T>
std::optional<T> takeFirst(std::deque<std::optional<T>>& script)
{
    // A scripted std::nullopt is used up like a value and still returns empty, so it cancels
    // exactly one dialog; an empty script returns empty too.
    std::optional<T> answer;
    if (script.empty()) return answer;
    if (script.front().has_value()) answer.emplace(*script.front());
    script.pop_front();
    return answer;
}
}  // namespace

ScriptedPrompts::ScriptedPrompts() : previous_(Prompts::install(this)) {}

ScriptedPrompts::~ScriptedPrompts() { Prompts::install(previous_); }

int ScriptedPrompts::accept(QDialog&) { return QDialog::Accepted; }
int ScriptedPrompts::reject(QDialog&) { return QDialog::Rejected; }
int ScriptedPrompts::execForReal(QDialog& dialog) { return dialog.exec(); }

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Question& q : asked)
        if (q.kind == Kind::Message) texts << q.text;
    return texts;
}

QStringList ScriptedPrompts::questions() const
{
    QStringList texts;
    for (const Question& q : asked)
        if (q.kind == Kind::Question) texts << q.text;
    return texts;
}

int ScriptedPrompts::count(Kind kind) const
{
    int n = 0;
    for (const Question& q : asked) n += q.kind == kind ? 1 : 0;
    return n;
}

void ScriptedPrompts::showMessage(const QString& text, QWidget* parent)
{
    // The braces follow Question's field order: kind, parent, text, question, initialColour, file,
    // dialog, dialogClass.
    asked.push_back({Kind::Message, parent, text, {}, {}, {}, nullptr, {}});
}

bool ScriptedPrompts::askQuestion(const QuestionRequest& question, QWidget* parent)
{
    asked.push_back({Kind::Question, parent, question.text, question, {}, {}, nullptr, {}});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QColor> ScriptedPrompts::chooseColour(const QColor& initial, QWidget* parent)
{
    asked.push_back({Kind::Colour, parent, {}, {}, initial, {}, nullptr, {}});
    return takeFirst(colours);
}

std::optional<QString> ScriptedPrompts::openFileName(const FileDialogRequest& request, QWidget* parent)
{
    asked.push_back({Kind::OpenFile, parent, {}, {}, {}, request, nullptr, {}});
    return takeFirst(files);
}

std::optional<QString> ScriptedPrompts::saveFileName(const FileDialogRequest& request, QWidget* parent)
{
    asked.push_back({Kind::SaveFile, parent, {}, {}, {}, request, nullptr, {}});
    return takeFirst(files);
}

int ScriptedPrompts::runModal(QDialog& dialog)
{
    // The stored dialog pointer dangles once the caller's dialog is destroyed.
    asked.push_back({Kind::Modal, dialog.parentWidget(), {}, {}, {}, {}, &dialog, demangledClassName(dialog)});
    if (modalRuns.empty()) return QDialog::Rejected;
    // The run is moved out before pop_front so it outlives its slot, and a run that opens a nested
    // modal takes the next entry, not itself.
    const ModalRun run = std::move(modalRuns.front());
    modalRuns.pop_front();
    return run(dialog);
}
