/*
 * Supplies the parts that card-list reports are put together from: summary strips, column titles,
 * the row grid, an empty state and a footer. The builders create widgets under the caller's
 * parent, name them from a prefix or a given name, and hand back pointers to the labels whose text
 * the caller sets later. cardListBody stacks grid, empty state and footer in one column, and its
 * showRows then switches between the first two. paintPartyCard works differently: it draws
 * straight onto a painter and returns the areas left for the caller's own figures.
 */
#include "reports/ui/card_list_parts.h"

#include "core/report/ui/held_report_screen.h"
#include "core/l10n/s.h"
#include "core/report/ui/card_paint.h"
#include "core/ui/layout_kit.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::reports::card_list {

namespace {

const QString kMutedSmall = QStringLiteral("color: #64748B; font-size: 12px;");
const QString kInkStrong = QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;");

} // namespace

// Plain text keeps names and titles containing "<" or "&" as they were typed, instead of letting
// QLabel take them for markup.
QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// Starts from the common report spec with a single PDF export, then adds the search hint and the
// way back to Home, which it takes from the caller's hooks.
ReportScreenSpec periodPdfSpec(const S& s, const QString& objectName, const QString& title, const QString& searchHint,
                               const QString& pdfName, const ReportHooks& hooks)
{
    ReportScreenSpec spec = reportSpec(objectName, title, PeriodFilterPolicy::invalidating(),
                                       ReportScreenSpec::exportButton(pdfName, QStringLiteral("PDF Report"), s.listIsEmpty()));
    spec.searchHint = searchHint;
    spec.backToHome = true;
    spec.home = hooks.home;
    return spec;
}

// The value labels are appended to values in card order and nothing is cleared first, so a label's
// position matches its card only if the list was empty before.
QWidget* summaryStrip(const QString& prefix, const QList<SummaryCard>& cards, QWidget* parent,
                          QList<QLabel*>& values)
{
    auto* scroll = ui::scrollArea(parent);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(104);
    auto* strip = new QWidget(scroll);
    auto* row = ui::row(strip, {0, 0, 0, 0}, 14);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        auto* card = new QFrame(strip);
        card->setObjectName(prefix + QStringLiteral("CardBox%1").arg(i));
        // The minimum width is what makes the strip scroll sideways in a narrow window: three
        // cards need 3 * 160 + 2 * 14 = 508 pixels. With more room the equal stretch shares it out
        // evenly.
        card->setMinimumWidth(160);
        card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                                .arg(card->objectName()));
        auto* inside = ui::column(card, {16, 12, 16, 12});
        auto* value = plainLabel(QString(), cards.at(i).valueStyle, card);
        value->setObjectName(prefix + QStringLiteral("Card%1").arg(i));
        inside->addWidget(value);
        inside->addWidget(plainLabel(cards.at(i).title, kMutedSmall, card));
        row->addWidget(card, 1);
        values.append(value);
    }
    scroll->setWidget(strip);
    return scroll;
}

// Mixes the colour with white: share 1 gives the colour itself, 0 gives white, and values outside
// that range would leave the valid channel range. The result is opaque, as alpha is not carried
// over.
QColor tint(const QColor& color, double share)
{
    // Adding 0.5 before the cast rounds to the nearest value. A channel of 55 at share 0.08 gives
    // 255 - 200 * 0.08 + 0.5 = 239.5, cut to 239.
    const auto mix = [share](int channel) { return int(255 - (255 - channel) * share + 0.5); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

// Ground, border, icon and figure all derive from the card's one colour. As in summaryStrip, the
// value labels are appended in card order to whatever values already holds.
QWidget* iconSummaryStrip(const QString& prefix, const QList<IconCard>& cards, QWidget* parent,
                          QList<QLabel*>& values)
{
    auto* scroll = ui::scrollArea(parent);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(96);
    auto* strip = new QWidget(scroll);
    auto* row = ui::row(strip, {0, 0, 0, 0}, 12);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const IconCard& kind = cards.at(i);
        auto* card = new QFrame(strip);
        card->setObjectName(prefix + QStringLiteral("CardBox%1").arg(i));
        card->setMinimumWidth(180);
        card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                                .arg(card->objectName(), tint(kind.color, 0.08).name(), tint(kind.color, 0.3).name()));
        auto* inside = ui::column(card, {14, 10, 14, 10}, 4);
        // Created without a widget because it is nested: addLayout below gives it to the card's
        // column.
        auto* top = ui::row(nullptr, 8);
        auto* icon = new QLabel(card);
        icon->setObjectName(prefix + QStringLiteral("CardIcon%1").arg(i));
        icon->setPixmap(report_glyphs::pixmap(kind.icon, 18, kind.color));
        top->addWidget(icon);
        top->addWidget(plainLabel(kind.title, kMutedSmall, card), 1);
        inside->addLayout(top);
        auto* value = plainLabel(QString(), QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kind.color.name()),
                                 card);
        value->setObjectName(prefix + QStringLiteral("Card%1").arg(i));
        // Allows the figure to be narrower than its text, so a long amount can't push its card
        // wider than its share.
        value->setMinimumWidth(1);
        inside->addWidget(value);
        row->addWidget(card, 1);
        values.append(value);
    }
    scroll->setWidget(strip);
    return scroll;
}

QWidget* columnHeader(const QList<HeaderColumn>& columns, QWidget* parent, QList<QLabel*>* labels)
{
    auto* header = new QWidget(parent);
    // The side margins of 14 equal the inset paintPartyCard uses, so the titles start where the
    // card's content does. Changing one without the other shifts the header against the rows.
    auto* row = ui::row(header, {14, 0, 14, 0});
    const QString style = QStringLiteral("color: #64748B; font-size: 12px; font-weight: 600;");
    for (const HeaderColumn& column : columns) {
        auto* title = plainLabel(column.title.toUpper(), style, header);
        title->setAlignment(column.align);
        row->addWidget(title, column.stretch);
        // The list is optional; callers that never change the titles can pass null.
        if (labels)
            labels->append(title);
    }
    return header;
}

// One column at any width, so the cards form a plain list. The painter stays the caller's and is
// not owned by the grid's parent.
ReportCardGrid* rowGrid(const ReportCardPainter& painter, const QString& objectName, QWidget* parent, int cardHeight)
{
    ReportCardLayout layout;
    layout.columns = [](int) { return 1; };
    layout.gap = 8;
    layout.cardHeight = cardHeight;
    auto* grid = new ReportCardGrid(painter, layout, parent);
    grid->setObjectName(objectName);
    return grid;
}

// The second line's label is returned with the box so that the caller can reword it later, for
// instance when a search finds nothing.
EmptyState emptyState(const QString& objectName, const QString& title, const QString& line, QWidget* parent)
{
    EmptyState state;
    state.box = new QWidget(parent);
    state.box->setObjectName(objectName);
    auto* column = new QVBoxLayout(state.box);
    column->addWidget(plainLabel(title, QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 600;"), state.box),
                      0, Qt::AlignHCenter);
    state.line = plainLabel(line, QStringLiteral("color: #64748B; font-size: 13px;"), state.box);
    column->addWidget(state.line, 0, Qt::AlignHCenter);
    return state;
}

FooterBar footerBar(const QString& prefix, QWidget* parent)
{
    FooterBar footer;
    footer.bar = new QFrame(parent);
    footer.bar->setObjectName(prefix + QStringLiteral("Footer"));
    footer.bar->setStyleSheet(QStringLiteral("#%1 { background: #F8FAFC; border-radius: 12px; }").arg(footer.bar->objectName()));
    auto* row = ui::row(footer.bar, {16, 12, 16, 12});
    footer.count = plainLabel(QString(), kInkStrong, footer.bar);
    footer.count->setObjectName(prefix + QStringLiteral("FooterCount"));
    // The count takes all the spare width, which keeps the sum at the right end.
    row->addWidget(footer.count, 1);
    footer.sum = plainLabel(QString(), QStringLiteral("color: #1E293B; font-size: 15px; font-weight: 700;"), footer.bar);
    footer.sum->setObjectName(prefix + QStringLiteral("FooterSum"));
    row->addWidget(footer.sum);
    return footer;
}

// Can be const because the body only holds pointers and the widgets behind them change, not the
// body. The grid is reloaded even when there are no rows, and the footer's texts are left to the
// caller.
void CardListBody::showRows(bool none) const
{
    grid->reload();
    grid->setVisible(!none);
    empty.box->setVisible(none);
}

// Grid and empty state sit one above the other, but showRows leaves only one of them visible, so
// the footer follows directly below it. Until its first call neither has been hidden.
CardListBody cardListBody(QVBoxLayout* column, const QString& prefix, const ReportCardPainter& painter,
                          const QString& emptyLine, QWidget* parent)
{
    CardListBody body;
    body.grid = rowGrid(painter, prefix + QStringLiteral("Rows"), parent);
    column->addWidget(body.grid);
    body.empty = emptyState(prefix + QStringLiteral("Empty"), S::current().listIsEmpty(), emptyLine, parent);
    column->addWidget(body.empty.box);
    body.footer = footerBar(prefix, parent);
    column->addWidget(body.footer.bar);
    return body;
}

// first and second are parts of shares, which must not be 0, and their sum has to stay below it to
// leave room for the third column.
PartyCardColumns paintPartyCard(QPainter& painter, const QRect& card, int first, int second, int shares,
                                const std::optional<QString>& party, const std::optional<QDateTime>& date,
                                const std::optional<QString>& number)
{
    card_paint::cardBox(painter, card, false);
    const QRect inner = card.adjusted(14, 10, -14, -10);
    // The divisions round down and the third column takes the remainder, so no pixel is lost. With
    // an inner width of 500 and 3 and 2 of 7 shares, the columns are 214, 142 and 144 wide.
    const int firstWidth = inner.width() * first / shares;
    const int secondWidth = inner.width() * second / shares;
    const QRect rect(inner.left(), inner.top(), firstWidth - 8, inner.height());
    // The party is aligned to the bottom of the upper half and the day to the top of the lower
    // one, so the two lines meet around the middle at any card height.
    const int half = rect.height() / 2;
    card_paint::text(painter, QRect(rect.left(), rect.top(), rect.width(), half),
                     party && !party->isEmpty() ? *party : QStringLiteral("N/A"), card_paint::font(14, QFont::DemiBold),
                     card_paint::kInk, Qt::AlignLeft | Qt::AlignBottom);
    // A missing day is written as "N/A", while a missing or empty number is simply left out.
    QString line = date ? QLocale().toString(date->date(), QStringLiteral("dd MMM yyyy")) : QStringLiteral("N/A");
    if (number && !number->isEmpty())
        line += QStringLiteral("   #") + *number;
    card_paint::text(painter, QRect(rect.left(), rect.top() + half + 2, rect.width(), rect.height() - half - 2), line,
                     card_paint::font(12), card_paint::kMuted, Qt::AlignLeft | Qt::AlignTop);
    return {QRect(inner.left() + firstWidth, inner.top(), secondWidth, inner.height()),
            QRect(inner.left() + firstWidth + secondWidth, inner.top(), inner.width() - firstWidth - secondWidth,
                  inner.height())};
}

} // namespace orvella::reports::card_list
