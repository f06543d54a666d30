/*
 * Gives list reports their money texts, page pushes and row buttons. One set of slots, numbered by
 * InvoiceButton, ties the buttons' places, tooltips and glyphs together. setInvoiceButtons
 * installs the callbacks on a painter, and paintInvoiceButtons later asks the painter for the same
 * places, so drawing follows the installed geometry.
 */
#include "core/report/ui/report_list_support.h"

#include "core/navigation/push_page.h"
#include "core/documents/format/number_format.h"
#include "core/report/ui/card_paint.h"
#include "core/session/session.h"
#include "core/l10n/s.h"

#include <QWidget>

namespace orvella {

QString reportMoney(double value, bool addComma)
{
    return orvella::currency() + formatPointNumber(value, addComma);
}

void pushReportPage(QWidget* from, QWidget* page)
{
    navigation::pushPage(from, page);
}

bool reportPrintingAvailable()
{
    return false;
}

// Counts slots of 36 back from the right edge. For a rect at 0,0 of 400 x 100 (right 399, bottom
// 99), action 3 of 4 gets x = 385 - 36 + 6 = 355 and action 0 gets 247, both at y = 57.
QRect invoiceActionRect(const QRect& rect, int action, int count, int inset)
{
    const int size = 30;
    const int right = rect.right() - inset;
    const int top = rect.bottom() - 12 - size;
    return {right - (count - action) * (size + 6) + 6, top, size, size};
}

void setInvoiceButtons(FunctionCardPainter& painter, const QWidget* screen, std::function<bool()> ready,
                       std::function<QRect(const QRect&, int)> place)
{
    painter.actionCountFn = [ready = std::move(ready)](int) { return ready() ? kInvoiceButtons : 0; };
    painter.actionRectFn = [place = std::move(place)](const QRect& rect, int, int button) { return place(rect, button); };
    painter.tooltipFn = [screen](int, int button) {
        // Looked up at each call. The order must match InvoiceButton, as must the glyphs below.
        const S& s = S::of(screen);
        const QString tips[] = {s.print(), QStringLiteral("PDF"), s.download(), s.share()};
        return tips[button];
    };
}

void paintInvoiceButtons(QPainter& painter, const ReportCardPainter& buttons, const QWidget* screen, const QRect& rect,
                         int index, int hovered, bool ready, std::optional<QRect> loading)
{
    namespace cp = card_paint;
    using report_glyphs::Glyph;
    if (!ready) {
        const QRect place = loading.value_or(
            buttons.actionRect(rect, index, PrintButton).united(buttons.actionRect(rect, index, ShareButton)));
        cp::text(painter, place, S::of(screen).loading(), cp::font(12), cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
        return;
    }
    static const Glyph glyphs[] = {Glyph::Print, Glyph::Pdf, Glyph::Download, Glyph::Share};
    for (int b = 0; b < kInvoiceButtons; ++b)
        cp::iconButton(painter, buttons.actionRect(rect, index, b), glyphs[b], hovered == b);
}

} // namespace orvella
