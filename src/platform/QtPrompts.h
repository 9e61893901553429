#pragma once

#include "platform/Prompts.h"

// The real prompts: QMessageBox (also for questions), QColorDialog and QFileDialog; runModal is QDialog::exec().
class QtPrompts final : public Prompts {
public:
    void showMessage(const QString& text, QWidget* parent) override;
    bool askQuestion(const QuestionRequest& question, QWidget* parent) override;
    std::optional<QColor> chooseColour(const QColor& initial, QWidget* parent) override;
    std::optional<QString> openFileName(const FileDialogRequest& request, QWidget* parent) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request, QWidget* parent) override;
    int runModal(QDialog& dialog) override;
};
