/*
 * Turns a caption into Qt text by dropping every carriage return, so "\r\n" line breaks become
 * "\n".
 */
#include "skin/SkinTextFormat.h"

#include <QString>

namespace SkinTextFormat {

QString toQtText(const std::u16string& caption)
{
    QString text = QString::fromStdU16String(caption);
    text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace SkinTextFormat
