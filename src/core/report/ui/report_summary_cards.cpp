/*
 * Builds a grid of figure cards and refills them in place. New data enters through setCards(),
 * which rebuilds the frames only when the number of cards differs, then writes texts, icon and
 * colours into the labels it has. arrange() places the frames after new data and on a resize,
 * asking the layout's functions for columns and gap at the current width. The order of m_cards is
 * the display order that arrange() turns into grid cells and values() reads back.
 */
#include "core/report/ui/report_summary_cards.h"

#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvella {

namespace {

const QColor kInk(0x24, 0x36, 0x42);
const QColor kMuted(0x6B, 0x72, 0x80);

} // namespace

ReportSummaryCards::ReportSummaryCards(ReportSummaryLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(std::move(layout))
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("reportSummary"));
    m_grid->setContentsMargins(0, 0, 0, 0);
}

void ReportSummaryCards::setCards(const QList<ReportSummaryCard>& cards)
{
    if (cards.size() != m_cards.size()) {
        // The labels are children of their frame and go with it, and Qt takes a deleted widget out
        // of its layout. The pointers in m_cards dangle until the clear() below.
        for (const Card& card : std::as_const(m_cards))
            delete card.frame;
        m_cards.clear();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            auto* frame = new QFrame(this);
            frame->setObjectName(QStringLiteral("summaryCard%1").arg(i));
            if (m_layout.cardHeight > 0)
                frame->setFixedHeight(m_layout.cardHeight);
            auto* row = ui::row(frame, {14, 12, 14, 12}, 12);
            auto* icon = new QLabel(frame);
            icon->setFixedSize(46, 46);
            icon->setAlignment(Qt::AlignCenter);
            row->addWidget(icon, 0, Qt::AlignVCenter);
            auto* texts = ui::column(nullptr, 2);
            auto* title = new QLabel(frame);
            title->setObjectName(QStringLiteral("summaryTitle%1").arg(i));
            title->setTextFormat(Qt::PlainText);
            title->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
            auto* value = new QLabel(frame);
            value->setObjectName(QStringLiteral("summaryValue%1").arg(i));
            value->setTextFormat(Qt::PlainText);
            ui::setTextLook(value, 20, 700, kInk);
            // With its width hint ignored, a long text is cut off instead of widening its column;
            // the value stays readable in full through its tooltip.
            for (QLabel* label : {title, value})
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            texts->addStretch(1);
            if (m_layout.valueFirst) {
                texts->addWidget(value);
                texts->addWidget(title);
            } else {
                texts->addWidget(title);
                texts->addWidget(value);
            }
            texts->addStretch(1);
            row->addLayout(texts, 1);
            m_cards.append({frame, icon, title, value});
        }
        // arrange() works with at least one column, so 0 matches no result and rules out its early
        // return after a rebuild.
        m_columns = 0;
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const ReportSummaryCard& data = cards.at(i);
        Card& card = m_cards[i];
        card.title->setText(data.title);
        card.value->setText(data.value);
        card.value->setToolTip(data.value);
        QColor tint = data.accent;
        tint.setAlpha(30);
        card.icon->setPixmap(report_glyphs::pixmap(data.icon, 22, data.accent));
        // HexArgb keeps the alpha, which a plain name() would drop: accent #2563EB with alpha 30
        // becomes #1e2563eb.
        card.icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
        // The id selector limits the box to the frame. QLabel derives from QFrame, so a QFrame
        // type selector would draw it round the labels too.
        card.frame->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }")
                                      .arg(card.frame->objectName()));
    }
    arrange();
}

QStringList ReportSummaryCards::values() const
{
    QStringList texts;
    for (const Card& card : m_cards)
        texts.append(card.value->text());
    return texts;
}

void ReportSummaryCards::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ReportSummaryCards::arrange()
{
    const int width = this->width();
    // At least 1, because the placing below divides by it.
    const int columns = qMax(1, m_layout.columns(width));
    const int gap = m_layout.gap(width);
    if (columns == m_columns && m_grid->horizontalSpacing() == gap && m_grid->count() == m_cards.size())
        return;
    m_columns = columns;
    m_grid->setHorizontalSpacing(gap);
    m_grid->setVerticalSpacing(gap);
    for (const Card& card : std::as_const(m_cards))
        m_grid->removeWidget(card.frame);
    // A grid keeps the stretch of columns it no longer fills: going from 4 to 2, columns 2 and 3
    // must return to 0 or they would still take width.
    for (int c = 0; c < 8; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    // Row by row: with 2 columns, index 3 lands in row 1, column 1.
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards.at(i).frame, int(i) / columns, int(i) % columns);
}

} // namespace orvella
