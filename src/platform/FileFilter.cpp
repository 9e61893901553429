/*
 * Converts a filter string of alternating names and semicolon-separated patterns, joined by '|',
 * into Qt's list of name filters with one "Name (patterns)" entry per pair.
 */
#include "platform/FileFilter.h"

#include <QRegularExpression>

namespace {

QString shownName(const QString& name)
{
    // The name often repeats its patterns in brackets; Qt's form adds them back itself.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString result = name;
    // Only a bracketed group at the very end is removed.
    result.remove(trailingPatterns);
    return result.trimmed();
}

QString qtPatterns(const QString& patterns)
{
    QStringList list;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (trimmed.isEmpty()) continue;
        // "*.*" becomes "*", so files without a dot match too.
        list << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return list.join(QLatin1Char(' '));
}

}  // namespace

QStringList toQtNameFilters(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // A final part without a partner is ignored. For example, "Profiles (*.zp)|*.zp;*.*||" gives
    // "Profiles (*.zp *)" and stops at the empty third part.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;  // the empty entry ends the list
        const QString patterns = qtPatterns(parts[i + 1]);
        // A pair whose patterns are all blank yields no entry.
        if (patterns.isEmpty()) continue;
        const QString name = shownName(parts[i]);
        // A name that was only brackets leaves the bare patterns as the entry.
        filters << (name.isEmpty() ? patterns : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}
