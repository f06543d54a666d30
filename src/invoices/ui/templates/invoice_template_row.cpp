/*
 * One clickable entry in the template list, with a badge, name, subtitle and marks for the
 * selected and the default template. A click sends out the row's id and changes nothing here; the
 * owner answers by calling setMarks(). The full name is kept apart from the label, and elide()
 * shortens it again whenever the width or the font weight changes.
 */
#include "invoices/ui/templates/invoice_template_row.h"

#include "core/ui/layout_kit.h"
#include "invoices/logic/invoice_format_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orvella::invoices {

InvoiceTemplateRow::InvoiceTemplateRow(const InvoiceTemplateItem& item, QWidget* parent)
    : QFrame(parent)
    , m_id(item.id)
    , m_fullName(item.name)
{
    setObjectName(QStringLiteral("invoiceFormatRow_") + item.id);
    setCursor(Qt::PointingHandCursor);
    // Has Qt paint the background given in the style sheet for this widget.
    setAttribute(Qt::WA_StyledBackground);
    // In a type selector Qt style sheets write the namespace separator :: as --, so these names
    // must follow the class if it is renamed or moved.
    setStyleSheet(QStringLiteral(
        "orvella--invoices--InvoiceTemplateRow { border: 1px solid palette(mid); border-radius: 10px; }"
        "orvella--invoices--InvoiceTemplateRow[selected=\"true\"] { border: 2px solid palette(highlight);"
        " background: rgba(37, 99, 235, 0.08); }"
        "QLabel#invoiceFormatBadge { background: palette(midlight); border-radius: 6px; font-weight: bold;"
        " padding: 6px; min-width: 28px; }"
        "QLabel#invoiceFormatDefaultBadge { background: #16A34A; color: white; border-radius: 4px;"
        " padding: 1px 6px; font-size: 10px; font-weight: bold; }"
        "QLabel#invoiceFormatCheck { color: palette(highlight); font-weight: bold; font-size: 16px; }"));
    auto* layout = ui::row(this, {12, 10, 12, 10}, 10);
    auto* badge = new QLabel(templateBadge(item.id), this);
    badge->setObjectName(QStringLiteral("invoiceFormatBadge"));
    badge->setAlignment(Qt::AlignCenter);
    layout->addWidget(badge);
    auto* texts = ui::column(nullptr, 2);
    m_name = new QLabel(item.name, this);
    m_name->setObjectName(QStringLiteral("invoiceFormatName"));
    m_name->setMinimumWidth(40);
    // Ignored keeps a long name from widening the row; the label takes the space it gets and
    // elide() fits the text to it.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* subtitle = new QLabel(templateSubtitle(item.id), this);
    subtitle->setObjectName(QStringLiteral("invoiceFormatSubtitle"));
    QPalette muted = subtitle->palette();
    muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
    subtitle->setPalette(muted);
    texts->addWidget(m_name);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    m_default = new QLabel(QStringLiteral("DEFAULT"), this);
    m_default->setObjectName(QStringLiteral("invoiceFormatDefaultBadge"));
    layout->addWidget(m_default);
    m_check = new QLabel(QStringLiteral("\u2714"), this);
    m_check->setObjectName(QStringLiteral("invoiceFormatCheck"));
    layout->addWidget(m_check);
    // Hides both marks and makes the first elided text, so a new row is consistent before the
    // owner sets it.
    setMarks(false, false);
}

void InvoiceTemplateRow::setMarks(bool selected, bool isDefault)
{
    // Must be set before the repolish below, which is what makes Qt evaluate the [selected="true"]
    // rule again.
    setProperty("selected", selected);
    QFont font = m_name->font();
    font.setBold(selected);
    m_name->setFont(font);
    m_default->setVisible(isDefault);
    m_check->setVisible(selected);
    style()->unpolish(this);
    style()->polish(this);
    // Comes after the font change because bold text is wider and may need to be cut earlier.
    elide();
}

void InvoiceTemplateRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the row cancels the click, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_id);
}

void InvoiceTemplateRow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    elide();
}

void InvoiceTemplateRow::elide()
{
    // Starts from m_fullName, not the label's text, so a row that grows gets its letters back. The
    // floor of 40 matches the minimum width and covers calls made before the layout has given the
    // label a size.
    m_name->setText(m_name->fontMetrics().elidedText(m_fullName, Qt::ElideRight, std::max(40, m_name->width())));
    m_name->setToolTip(m_fullName);
}

} // namespace orvella::invoices
