#include "app/CZelkApp.h"

#include "mainwindow/CZelkDlg.h"
#include "platform/AppResources.h"
#include "platform/Prompts.h"
#include "platform/QtKeyHook.h"
#include "platform/QtMessageSink.h"
#include "platform/QtTranslations.h"
#include "platform/WorkerThreads.h"
#include "profile/KeyboardProfile.h"
#include "skin/SkinPalette.h"
#include "windowtables/SkinButton.h"
#include "windowtables/SkinStyle.h"

#include "app/FirstPaintExit.h"
#include "app/MissingSkinMessage.h"

#include <QApplication>

#include <cstdio>

CZelkApp::CZelkApp(KeyboardProfile& profile, QString skinFolder)
    : profile_(profile), skinFolder_(skinFolder.isEmpty() ? AppResources::defaultSkinFolder() : std::move(skinFolder))
{
}

int CZelkApp::run()
{
    if (!initInstance()) {
        exitInstance();
        return kMissingSkin;
    }
    int result = 0;
    {
        CZelkDlg mainWindow(profile_);
        FirstPaintExit::watchIfAsked(mainWindow, [&mainWindow] { mainWindow.done(QDialog::Accepted); });
        result = Prompts::current().runModal(mainWindow);
        exitInstance();
    }
    return result;
}

bool CZelkApp::initInstance()
{
    // Message boxes, file dialogs and the colour chooser in the skin's dark colours, from the
    // first box on (also the one that says the skin is missing).
    QApplication::setPalette(SkinPalette::dark());
    // The skin folder by name; its faces decode when a window first asks for them. The main
    // window's first paint draws from its face and its checked face: those decode meanwhile,
    // while the folder is checked and the catalogue and the window are made. The brush and the
    // 20 fonts come with the first use of the resources.
    AppResources::loadFrom(skinFolder_);
    const SkinStyle& mainWindow = SkinStyle::of(SkinWindow::MainWindow);
    AppResources::prefetch({mainWindow.backgroundImage, mainWindow.checkedImage});
    if (!AppResources::instance().hasAllBitmaps()) {
        // Plain grey windows without their pictures would only confuse: say what is missing.
        reportMissingSkin();
        return false;
    }
    profile_.initCatalogue();  // the language is "en-US" at every start
    QtTranslations::use(profile_.language);
    QtMessageSink::install();
    QtKeyHook::installProvider();  // the key recorders' hook reports through it
    QApplication::setWindowIcon(AppResources::instance().appIcon());
    return true;
}

void CZelkApp::reportMissingSkin()
{
    const QString text = MissingSkinMessage::text(skinFolder_, AppResources::installedSkinFolder());
    // Also for whoever started the program from a terminal, or where no box can show.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    Prompts::current().showMessage(text, nullptr);
    AppResources::release();
}

void CZelkApp::exitInstance()
{
    AppResources::release();
    QApplication::setPalette(QPalette());  // the platform's own again
    QtTranslations::use(LanguageCode::English);
    // A cancelled device task or a firmware update may still be running; it uses the profile's
    // device and must finish before the profile can go.
    WorkerThreads::waitForAll();
}
