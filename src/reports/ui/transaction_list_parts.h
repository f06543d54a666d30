#pragma once

#include "core/period/period_policy.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"

#include <QColor>
#include <QStringList>

class QFrame;
class QLabel;
class QPainter;
class QRect;
class QVBoxLayout;
class QWidget;

// The parts of the reports that list money movements one line each (all transactions, day
// book): the frame's settings, the summary, the header band, the lines and the empty page.
namespace orvella::reports::transaction_list {

// A report without search over period, with one PDF export named pdfName that answers an
// empty list with "List is Empty".
ReportScreenSpec spec(const QString& objectName, const QString& title, const PeriodFilterPolicy& period,
                      const QString& pdfName, const QString& pdfTooltip);

// The summary cards, figure above label, in columns columns 14 apart and cardHeight high.
ReportSummaryCards* summary(int columns, int cardHeight, QWidget* parent);

// The band of the three column titles (details, kind, amount) over the lines, named objectName;
// labels (when given) receives the titles.
QFrame* header(const QString& objectName, const QStringList& titles, QWidget* parent, QList<QLabel*>* labels = nullptr);

// The lines: one column, 58 high, no gap.
ReportCardGrid* lines(const ReportCardPainter& painter, QWidget* parent);

// One line: texts are details, date, kind and amount; the amount stands in amountColor, a rule
// under the line.
void paintLine(QPainter& painter, const QRect& rect, const QStringList& texts, const QColor& amountColor);

// The empty page, named objectName: "No Transaction Found" at the top of its column.
QWidget* emptyPage(const QString& objectName, QWidget* parent, QVBoxLayout*& column);
// Lowers the empty page's message to 15% of the window's height.
void lowerEmpty(QVBoxLayout* column, const QWidget* window);

} // namespace orvella::reports::transaction_list
