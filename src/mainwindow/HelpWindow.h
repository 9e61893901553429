#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class QTextBrowser;

// The help document in a window of the program's own, for desktops where no browser can be
// started: Ostra.html in a text browser, on the dark panels of the program, scrolled to the
// section of the current language. Unlike the painted windows it is an ordinary window with a
// title bar, which the user moves, resizes and closes (its Close button and Escape close it
// too). It does not wait: the user reads it beside the main window.
//
//   if (!HelpDocument::open()) HelpWindow::showFor(mainWindow, profile.language);
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    // The help window of `parent` (made on first use), with the document loaded in `language`
    // ("zh-CN" or "en-US"), shown and brought to the front. nullptr, with nothing shown, when
    // the document can't be read.
    static HelpWindow* showFor(QWidget* parent, const std::string& language);

    QTextBrowser* browser() const { return browser_; }
    QPushButton* closeButton() const { return close_; }

private:
    explicit HelpWindow(QWidget* parent);
    bool load(const std::string& language);

    QTextBrowser* browser_ = nullptr;
    QPushButton* close_ = nullptr;
};
