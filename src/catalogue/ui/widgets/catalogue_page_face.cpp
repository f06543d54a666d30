/*
 * Gives catalogue pages their common background and title bar through style sheets.
 */
#include "catalogue/ui/widgets/catalogue_page_face.h"

#include <QLabel>
#include <QWidget>

namespace orvella::catalogue {

void styleCataloguePage(QWidget* page, const QString& name)
{
    page->setObjectName(name);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // rule selects by object name, so it spares the child widgets and stops matching if the page
    // is renamed.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#%1 { background:#F8FAFC; }").arg(name));
}

QLabel* catalogueTitleBar(const QString& text, const QString& name, QWidget* parent)
{
    auto* titleBar = new QLabel(text, parent);
    titleBar->setObjectName(name);
    titleBar->setStyleSheet(
        QStringLiteral("background:white; border-bottom:1px solid #E2E8F0; padding:14px 20px;"
                       " font-size:18px; font-weight:600; color:#1E293B;"));
    return titleBar;
}

} // namespace orvella::catalogue
