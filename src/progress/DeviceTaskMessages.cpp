/*
 * Turns a task number and its outcome into the text shown to the user. Done always gives "OK!".
 * Any other outcome looks up the table entry for that task and outcome. If no entry matches, it
 * uses the task's first entry instead. A task number with no entries at all gives an empty string.
 * The text is Chinese only when the language equals LanguageCode::Chinese exactly, and English
 * otherwise.
 */
#include "progress/DeviceTaskMessages.h"

#include "windowtables/SkinButton.h"

#include <array>
#include <string_view>

namespace {

using Outcome = DeviceTask::Outcome;

struct Failure {
    int task;
    Outcome outcome;
    std::u16string_view chinese;
    std::u16string_view english;
};

// The first entry of a task also stands for a task that ended without saying how.
constexpr std::array<Failure, 4> kFailures = {{
    {DeviceTask::kWriteKeys, Outcome::KeysFailed, u"向键盘写入按键失败",
     u"Failed on writing the keys into the keyboard"},
    {DeviceTask::kReadAll, Outcome::KeysFailed, u"从键盘读取按键失败", u"Failed on reading the keys from the keyboard"},
    {DeviceTask::kReadAll, Outcome::LightsFailed, u"从键盘读取背光失败",
     u"Failed on reading the lights from the keyboard"},
    {DeviceTask::kWriteLights, Outcome::LightsFailed, u"向键盘写入背光失败",
     u"Failed on writing the lights into the keyboard"},
}};

// Matches task and outcome in one pass, remembering the task's first entry as a fallback. For
// example, kReadAll with Running matches no outcome, so it falls back to the failure to read the
// keys.
const Failure* failureOf(int task, Outcome outcome)
{
    const Failure* first = nullptr;
    for (const Failure& f : kFailures) {
        if (f.task != task) continue;
        if (f.outcome == outcome) return &f;
        if (first == nullptr) first = &f;
    }
    return first;
}

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString DeviceTaskMessages::of(int task, DeviceTask::Outcome outcome, const std::string& language)
{
    if (outcome == Outcome::Done) return QStringLiteral("OK!");
    const Failure* failure = failureOf(task, outcome);
    // A task number with no entry, such as 2, gives an empty string.
    if (failure == nullptr) return QString();  // no such task
    return toQString(language == LanguageCode::Chinese ? failure->chinese : failure->english);
}
