/*
 * Gives a page for a report that has no screen of its own, from the placeholder hook where it
 * yields one and otherwise from a plain page with the title and a note.
 */
#include "reports/ui/report_hooks.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace orvella::reports {

QWidget* reportPlaceholder(const ReportHooks& hooks, const QString& title)
{
    if (hooks.placeholder) {
        // A hook that returns null falls through to the plain page, so the result is never null.
        // That page has no parent, and the caller takes it over.
        if (QWidget* page = hooks.placeholder(title))
            return page;
    }
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("reportStandIn:") + title);
    auto* column = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600; color: #1E293B;"));
    auto* note = new QLabel(QStringLiteral("This screen is not available in this version."), page);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("font-size: 14px; color: #64748B;"));
    column->addStretch();
    column->addWidget(heading);
    column->addWidget(note);
    column->addStretch();
    return page;
}

} // namespace orvella::reports
