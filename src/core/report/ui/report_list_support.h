#pragma once

#include "core/report/ui/report_card_grid.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

// Small pieces the list reports share: money texts, pushing a page, the invoice buttons of a
// row and the list colours.
namespace orvella {

// The currency symbol directly followed by formatPointNumber of value (grouped with addComma).
QString reportMoney(double value, bool addComma = false);

// Pushes page on the navigator that holds from (deleted when there is none).
void pushReportPage(QWidget* from, QWidget* page);

// The receipt printer runs from report rows only on the mobile target; on the desktop the
// print buttons do nothing.
bool reportPrintingAvailable();

// The four invoice buttons of a row, right-aligned at the bottom right of rect, 30 wide and
// 6 apart.
QRect invoiceActionRect(const QRect& rect, int action, int count = 4, int inset = 14);

// The invoice buttons of a purchase or due row, in order: Print (nothing on the desktop), PDF,
// Download, Share.
enum InvoiceButton { PrintButton = 0, PdfButton, DownloadButton, ShareButton };
inline constexpr int kInvoiceButtons = 4;

// Gives painter the invoice buttons, each at place(rect, button) with its tooltip in screen's
// language, while ready() holds (none before).
void setInvoiceButtons(FunctionCardPainter& painter, const QWidget* screen, std::function<bool()> ready,
                       std::function<QRect(const QRect&, int)> place);
// Paints the invoice buttons of row index (hovered: the one under the pointer) while ready; else
// screen's "Loading..." right-aligned in loading (by default where the buttons go).
void paintInvoiceButtons(QPainter& painter, const ReportCardPainter& buttons, const QWidget* screen, const QRect& rect,
                         int index, int hovered, bool ready, std::optional<QRect> loading = {});

// The green, red and orange of the list reports' figures.
inline const QColor kReportGreen(0x0D, 0xBF, 0x7D);
inline const QColor kReportRed(0xED, 0x1A, 0x3B);
inline const QColor kReportOrange(0xFF, 0x90, 0x0C);

} // namespace orvella
