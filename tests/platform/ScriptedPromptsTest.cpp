/*
 * Tests ScriptedPrompts, which makes itself Prompts::current() while it exists and puts the
 * previous prompts back when destroyed, nesting like a stack. Each kind of prompt takes its answer
 * from the front of its script, and every request is recorded in asked in call order. Once a
 * script runs out, the answer is the cancelling one: nullopt for colours and files, false for
 * questions, and Rejected for modal windows, which then are never shown.
 */
#include "platform/ScriptedPrompts.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {
class NamedWindow : public QDialog {};
}  // namespace

TEST(ScriptedPrompts, InstallsItselfAndPutsThePreviousPromptsBack)
{
    Prompts& real = Prompts::current();
    {
        ScriptedPrompts outer;
        EXPECT_EQ(&Prompts::current(), &outer);
        {
            ScriptedPrompts inner;
            // The inner prompts replace the outer ones only until the inner block ends.
            EXPECT_EQ(&Prompts::current(), &inner);
        }
        EXPECT_EQ(&Prompts::current(), &outer);
    }
    EXPECT_EQ(&Prompts::current(), &real);
}

TEST(ScriptedPrompts, AnswersFromTheScriptsAndRecordsTheQuestions)
{
    ScriptedPrompts prompts;
    prompts.colours = {QColor(1, 2, 3), std::nullopt};
    prompts.files = {QStringLiteral("/tmp/a.pro")};
    const FileDialogRequest request{QStringLiteral("pro(*.pro)|*.pro||"), QStringLiteral("pro")};

    Prompts& p = Prompts::current();
    p.showMessage(QStringLiteral("OK!"), nullptr);
    EXPECT_EQ(p.chooseColour(Qt::black, nullptr), QColor(1, 2, 3));
    EXPECT_EQ(p.chooseColour(Qt::red, nullptr), std::nullopt);
    EXPECT_EQ(p.chooseColour(Qt::red, nullptr), std::nullopt);  // script used up: cancel
    EXPECT_EQ(p.saveFileName(request, nullptr), QStringLiteral("/tmp/a.pro"));
    // The one scripted file was taken by the save dialog, so the open gets nothing.
    EXPECT_EQ(p.openFileName(request, nullptr), std::nullopt);

    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("OK!")});
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Colour), 3);
    // There are six entries in order: one message, three colours, one save and one open, so index
    // 2 is the second colour request.
    ASSERT_EQ(prompts.asked.size(), 6u);
    EXPECT_EQ(prompts.asked[2].initialColour, QColor(Qt::red));
    EXPECT_EQ(prompts.asked[4].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(prompts.asked[4].file.defaultExtension, QStringLiteral("pro"));
    EXPECT_EQ(prompts.asked[5].kind, ScriptedPrompts::Kind::OpenFile);
}

TEST(ScriptedPrompts, QuestionsAreAnsweredFromTheScriptAndOtherwiseNo)
{
    ScriptedPrompts prompts;
    prompts.answers = {true, false};
    const QuestionRequest question{QStringLiteral("Load it?"), QStringLiteral("Load"), QStringLiteral("Keep")};
    Prompts& p = Prompts::current();
    EXPECT_TRUE(p.askQuestion(question, nullptr));
    EXPECT_FALSE(p.askQuestion(question, nullptr));
    // With no scripted answer left, a question is answered false.
    EXPECT_FALSE(p.askQuestion(question, nullptr)) << "script used up: the safe answer";
    EXPECT_EQ(prompts.questions(), QStringList(3, QStringLiteral("Load it?")));
    EXPECT_EQ(prompts.asked[0].question.yes, QStringLiteral("Load"));
    EXPECT_EQ(prompts.asked[0].question.no, QStringLiteral("Keep"));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST(ScriptedPrompts, ModalWindowsRunAsScriptedOrAreCancelledUnseen)
{
    ScriptedPrompts prompts;
    bool sawItShown = false;
    prompts.modalRuns.push_back(ScriptedPrompts::accept);
    // A script entry receives the dialog and returns the result that runModal passes on.
    prompts.modalRuns.push_back([&](QDialog& dialog) {
        dialog.show();
        sawItShown = dialog.isVisible();
        dialog.done(QDialog::Accepted);
        return dialog.result();
    });

    NamedWindow window;
    EXPECT_EQ(prompts.runModal(window), QDialog::Accepted);
    EXPECT_EQ(prompts.runModal(window), QDialog::Accepted);
    EXPECT_TRUE(sawItShown);
    // The third run has no script left, so the window is rejected without being shown.
    EXPECT_EQ(prompts.runModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());

    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Modal), 3);
    EXPECT_EQ(prompts.asked[0].dialogClass, QStringLiteral("(anonymous namespace)::NamedWindow"));
}
