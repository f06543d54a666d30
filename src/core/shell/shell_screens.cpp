/*
 * Builds a centred page with a section's label and a note under it. The index finds the label in
 * the sidebar table and also goes into the page's object name.
 */
#include "core/shell/shell_screens.h"

#include "core/shell/sidebar_table.h"
#include "core/ui/message_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

QWidget* placeholderShellScreen(int index)
{
    // This label stays when no item has the index: 13 gives a page titled as the dashboard but
    // named placeholder-13.
    QString label = QStringLiteral("Dashboard & Home");
    for (const SidebarItem& item : sidebarItems()) {
        if (item.index == index)
            label = item.label;
    }
    // Made without a parent, as the caller takes ownership; the labels and the layout belong to
    // the page and go with it.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("placeholder-%1").arg(index));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(label, page);
    text->setObjectName(QStringLiteral("placeholderTitle"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 22px; font-weight: 600;"));
    // The same line as every other stand-in page, so that it reads as one and not as a bare word.
    auto* note = ui::messageLabel(QStringLiteral("placeholderNote"), page,
                                  QStringLiteral("This screen is not available in this version."));
    note->setStyleSheet(QStringLiteral("color: #64748B; font-size: 14px;"));
    layout->addStretch();
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

} // namespace orvella
