/*
 * Shows the assets of a period as a balance sheet: three summary cards, a searchable list of
 * painted rows and a footer with the sum of the rows listed. The constructor builds the widgets
 * and then hands the provider and the PDF builder to holdPeriod. showModel fills the cards from
 * the whole answer and goes on to showRows, which filters the held model by the search text into
 * m_listed. The grid, the empty block and the footer follow m_listed, so a search changes them but
 * not the cards.
 */
#include "reports/ui/balance_sheet_screen.h"

#include "core/documents/format/number_format.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_list_parts.h"
#include "core/report/ui/card_paint.h"
#include "core/ui/line_icon_painter.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

using namespace colours;
const QColor kOrange(0xF6, 0x8A, 0x3D);

using card_list::plainLabel;

using card_list::tint;

// A bank building: a roof, four columns and a base, in lines of one colour.
void paintBank(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // The line is a twelfth of the width but at least 1.5: the 20 wide icon of a row gets about
    // 1.67, and one 14 wide would get 1.5 instead of 1.17.
    ui::LineIconPainter icon(painter, rect, 1, ui::lineIconPen(color, qMax(1.5, rect.width() / 12.0)),
                             ui::GridFit::PlacePoints);
    // Heights are mostly taken as shares of the width, so the drawing is meant for a square; the
    // row icon and bankPixmap both pass one.
    const double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom(), w = rect.width();
    QPainterPath roof;
    roof.moveTo(l, t + w * 0.32);
    roof.lineTo(rect.center().x(), t);
    roof.lineTo(r, t + w * 0.32);
    roof.closeSubpath();
    painter.drawPath(roof);
    for (int i = 0; i < 4; ++i) {
        // Puts the columns at 0.14, 0.38, 0.62 and 0.86 of the width, which leaves the same margin
        // on both sides.
        const double x = l + w * (0.14 + 0.24 * i);
        painter.drawLine(QPointF(x, t + w * 0.45), QPointF(x, b - w * 0.16));
    }
    painter.drawLine(QPointF(l, b), QPointF(r, b));
}

QPixmap bankPixmap(int size, const QColor& color)
{
    QPixmap pixmap = ui::iconCanvas(size, 2);
    QPainter painter(&pixmap);
    // One unit is left free on each side, so a size of 34 draws the bank in a 32 by 32 square.
    paintBank(painter, QRectF(1, 1, size - 2, size - 2), color);
    return pixmap;
}

bool looksLikeBank(const QString& name)
{
    // Looks for the letters anywhere in the name and ignores case, so "Savings Bank" and
    // "bankbook" both match.
    return name.toLower().contains(QLatin1String("bank"));
}

// text on at most two lines of rect's width, the second cut with an ellipsis.
void twoLines(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color)
{
    // The layout serves only to find where the lines break; the drawing is done below with
    // drawText, which allows the ellipsis.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        // An invalid line means that the text is used up, so a short name ends with one line.
        if (!line.isValid())
            break;
        // The width has to be set before the next createLine, because the next line starts where
        // this one ends.
        line.setLineWidth(rect.width());
        lines.append(line);
    }
    layout.endLayout();
    const QFontMetrics metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const int height = metrics.height();
    // Centres the block for the number of lines found: with a line height of 17, two lines start
    // 17 above the centre and one line starts 8 above it.
    const int top = rect.center().y() - (height * int(lines.size())) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString part = text.mid(lines.at(i).textStart(), lines.at(i).textLength());
        // The second line takes all the text from its start, not just the part that fitted;
        // otherwise elidedText would have nothing to cut and the missing rest would not show.
        if (i == 1)
            part = metrics.elidedText(text.mid(lines.at(i).textStart()).trimmed(), Qt::ElideRight, rect.width());
        painter.drawText(QRect(rect.left(), top + int(i) * height, rect.width(), height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part.trimmed());
    }
    painter.restore();
}

ReportScreenSpec balanceSheetSpec(const S& s, const ReportHooks& hooks)
{
    ReportScreenSpec spec = card_list::periodPdfSpec(s, QStringLiteral("balanceSheetScreen"), s.balanceSheet(),
                                                     QStringLiteral("Search asset name or account..."),
                                                     QStringLiteral("balanceSheetPdf"), hooks);
    spec.period = PeriodFilterPolicy::balanceSheet();
    // front() needs the spec from periodPdfSpec to hold at least one export; the first one is the
    // PDF.
    spec.exports.front().icon = Glyph::Pdf;
    spec.exports.front().emptyKind = ReportScreenSpec::Toast::Error;
    return spec;
}

// One card per listed asset: its icon (a bank for a bank's name) and name, the amount.
void paintAssetRow(QPainter& painter, const QRect& rect, const AssetData& row, bool cardHovered)
{
    // A missing name and an empty one both read "N/A", which also gives the row the box icon.
    const QString name = row.name && !row.name->isEmpty() ? *row.name : QStringLiteral("N/A");
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 10, -14, -10);
    // The icon follows the name, not the source.
    const bool bank = looksLikeBank(name);
    const QColor accent = bank ? kBlue : kGreen;
    const QRect box(inner.left(), inner.center().y() - 20, 40, 40);
    // Saved and restored so that the missing pen and the tinted brush do not carry over into the
    // icon and texts drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(accent));
    painter.drawRoundedRect(box, 10, 10);
    painter.restore();
    // Ten off each side of the 40 by 40 box leaves a 20 by 20 icon in its middle.
    const QRectF glyph(box.adjusted(10, 10, -10, -10));
    if (bank)
        paintBank(painter, glyph, accent);
    else
        report_glyphs::paint(painter, glyph, Glyph::Box, accent);
    // Name and amount share the width 6 : 4.
    const int width = inner.width();
    // The icon and its gap of 12 come out of the name's share. In a row 360 wide, inner is 332
    // wide, the share is 199 and the name gets 147; the amount takes the other 133. Integer
    // division may drop a fraction, which goes to the amount as the remainder.
    const QRect nameRect(box.right() + 12, inner.top(), width * 6 / 10 - box.width() - 12, inner.height());
    twoLines(painter, nameRect, name, cp::font(14, QFont::DemiBold), cp::kInk);
    const QRect amountRect(inner.left() + width * 6 / 10, inner.top(), width - width * 6 / 10, inner.height());
    cp::text(painter, amountRect, reportMoney(row.amount, true), cp::font(14, QFont::Bold), kGreen, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The base class is initialised before the members, so balanceSheetSpec reads hooks while they are
// still whole; only afterwards are they moved into m_hooks.
BalanceSheetScreen::BalanceSheetScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : HeldReportScreen(context, balanceSheetSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
    , m_painter(m_listed, paintAssetRow, true)
{
    const S& s = S::current();
    const auto [page, column] = reportPage(QStringLiteral("balanceSheetPage"));

    // Three cards side by side; the row scrolls sideways when the width is short.
    column->addWidget(card_list::iconSummaryStrip(QStringLiteral("balanceSheet"),
                                                  {{s.totalAssets(), kGreen, Glyph::Wallet},
                                                   {QStringLiteral("Asset Records"), kDark, Glyph::Box},
                                                   {QStringLiteral("Average Value"), kViolet, Glyph::Chart}},
                                                  page, m_cards));

    // The shares 6 and 4 are the ones paintAssetRow uses for name and amount; change them together
    // or the headings no longer match the columns.
    QWidget* header = card_list::columnHeader({{s.name(), 6}, {s.amount(), 4, Qt::AlignRight | Qt::AlignVCenter}}, page);
    header->setObjectName(QStringLiteral("balanceSheetHeader"));
    column->addWidget(header);

    m_grid = card_list::rowGrid(m_painter, QStringLiteral("balanceSheetRows"), page);
    column->addWidget(m_grid);

    m_empty = new QWidget(page);
    m_empty->setObjectName(QStringLiteral("balanceSheetEmpty"));
    auto* empty = ui::column(m_empty, {12, 24, 12, 24}, 8);
    auto* circle = new QLabel(m_empty);
    circle->setFixedSize(72, 72);
    circle->setAlignment(Qt::AlignCenter);
    // A radius of 36 is half of the fixed 72, which makes the square label a circle.
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 36px;").arg(tint(kGreen).name()));
    circle->setPixmap(bankPixmap(34, kGreen));
    empty->addWidget(circle, 0, Qt::AlignHCenter);
    empty->addWidget(plainLabel(s.listIsEmpty(), QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 600;"), m_empty),
                     0, Qt::AlignHCenter);
    empty->addWidget(plainLabel(QStringLiteral("No assets found for the selected duration"),
                           QStringLiteral("color: #64748B; font-size: 13px;"), m_empty),
                     0, Qt::AlignHCenter);
    column->addWidget(m_empty);

    auto* footer = new QFrame(page);
    footer->setObjectName(QStringLiteral("balanceSheetFooter"));
    footer->setStyleSheet(QStringLiteral("#balanceSheetFooter { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    auto* footerRow = ui::row(footer, {16, 12, 16, 12}, 8);
    auto* wallet = new QLabel(footer);
    wallet->setPixmap(report_glyphs::pixmap(Glyph::Wallet, 16, kDark));
    footerRow->addWidget(wallet);
    // Created empty, like the sum beside it; showRows writes both texts.
    m_footerLabel = plainLabel(QString(), QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 600;"), footer);
    m_footerLabel->setObjectName(QStringLiteral("balanceSheetFooterLabel"));
    footerRow->addWidget(m_footerLabel, 1);
    m_footerSum = plainLabel(QString(), QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(kGreen.name()), footer);
    m_footerSum->setObjectName(QStringLiteral("balanceSheetFooterSum"));
    footerRow->addWidget(m_footerSum);
    column->addWidget(footer);
    // Takes up the spare height below the footer, so a short list does not pull the blocks apart.
    column->addStretch();
    setDataPage(page);

    // The PDF button's icon is orange.
    if (auto* button = findChild<QToolButton*>(QStringLiteral("balanceSheetPdf")))
        button->setIcon(report_glyphs::icon(Glyph::Pdf, 20, kOrange));
    // Comes last, when the cards, the grid, the empty block and the footer that showModel and
    // showRows write to exist.
    holdPeriod(filteredBalanceSheetProvider, balanceSheetPdfSpec);
}

BalanceSheetScreen::~BalanceSheetScreen() = default;


void BalanceSheetScreen::showModel(const BalanceSheetModel& model)
{
    // The indexes follow the order in which the strip was given its cards: total, records,
    // average. These figures cover the whole answer: with 5 assets and a search that leaves 2, the
    // card still says 5 while the footer says 2 items.
    m_cards[0]->setText(reportMoney(balanceSheetTotal(model), true));
    m_cards[1]->setText(QString::number(model.assetDatas.size()));
    m_cards[2]->setText(reportMoney(balanceSheetAverage(model), true));
    showRows();
}

void BalanceSheetScreen::showRows()
{
    // Without a held model there is nothing to filter, and the widgets stay as they are. The model
    // is also dereferenced just below.
    if (!held())
        return;
    m_listed = balanceSheetListed(*held(), listedSearch());
    // The grid and the empty block take turns on the same test, so one of them is shown and never
    // both. An empty search result shows the block too, not only a period without assets.
    m_grid->setVisible(!m_listed.isEmpty());
    m_empty->setVisible(m_listed.isEmpty());
    // Must follow the change of m_listed, because the painter was set up on that list and the grid
    // has to take up the new number of rows.
    m_grid->reload();
    m_footerLabel->setText(QStringLiteral("Total Assets (") + QString::number(m_listed.size()) + QStringLiteral(" items):"));
    // Summed over the listed rows, so it matches the count in the label beside it.
    m_footerSum->setText(reportMoney(balanceSheetSum(m_listed), true));
}

} // namespace orvella::reports
