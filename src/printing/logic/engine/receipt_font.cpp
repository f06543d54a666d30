/*
 * Supplies the typeface and base style of receipt text. family() registers the built-in files on
 * first use, and commonStyle() puts that family name into a style. fontFor() works on a finished
 * font and extends its family list only when the text calls for it.
 */
#include "printing/logic/engine/receipt_font.h"

#include "core/documents/pdf/font_set.h"
#include "printing/logic/engine/printing_log.h"

#include <QFontDatabase>
#include <QStringList>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void initReceiptFontResources()
{
    // A resource in a static library may otherwise stay unregistered, and the ":/" paths below
    // would not open.
    Q_INIT_RESOURCE(receipt_fonts);
}

namespace orvella::printing {

QString ReceiptFont::family()
{
    // The static initialiser runs once, so the outcome, the fallback name included, holds for the
    // rest of the process.
    static const QString name = [] {
        initReceiptFontResources();
        QString found;
        for (const char* file : { ":/printing/fonts/Inter-Medium.otf", ":/printing/fonts/Inter-Bold.otf" }) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (families.isEmpty())
                qCWarning(lcPrinting) << "Receipt font could not be loaded:" << file;
            else if (found.isEmpty())
                found = families.front();
        }
        return found.isEmpty() ? QStringLiteral("Inter") : found;
    }();
    return name;
}

QFont ReceiptFont::fontFor(const QFont& styleFont, QStringView text)
{
    if (!pdf::FontSet::needsCjkFace(text))
        return styleFont;
    QFont font = styleFont;
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    // Extra faces go behind the existing families, so Qt turns to them only for glyphs the earlier
    // ones lack.
    for (const pdf::FontFace& face : pdf::FontSet::cjkFacesFor(text)) {
        if (!families.contains(face.family))
            families << face.family;
    }
    font.setFamilies(families);
    return font;
}

ThermerTextStyle ReceiptFont::commonStyle(double fontSize, bool isBold)
{
    ThermerTextStyle style;
    style.fontFamily = family();
    style.fontSize = fontSize;
    style.fontWeight = isBold ? kBold : kMedium;
    style.color = Qt::black;
    return style;
}

} // namespace orvella::printing
