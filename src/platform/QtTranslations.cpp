#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The one installed catalogue; it lives as long as the application.
QTranslator& translator()
{
    static QTranslator* const t = new QTranslator;
    return *t;
}

}  // namespace

QString QtTranslations::folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool QtTranslations::use(const std::string& language)
{
    QTranslator& catalogue = translator();
    QCoreApplication::removeTranslator(&catalogue);
    const QLocale locale(QString::fromStdString(language));
    if (locale.language() == QLocale::English) return true;
    // "qtbase_zh_CN.qm": the locale's underscore name, as Qt's catalogues are named.
    if (!catalogue.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder())) return false;
    return QCoreApplication::installTranslator(&catalogue);
}
