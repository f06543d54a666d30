/*
 * Ranks the party list on the client and shows one card per ranked party, with one class serving
 * both customers and suppliers. The constructor lays out an empty page, registers the PDF export
 * and the ranking function, and then starts the list. showRanking throws the old cards away and
 * builds new ones from ranked(), which the export reads as well. m_kind decides the ranking, the
 * PDF and the figures on a card, and whether a click leads to openLedger.
 */
#include "reports/ui/top_five_party_screen.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/push_page.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/party_rankings.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

QLabel* cell(const QString& text, const QString& style, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    // Party names and phone numbers are data, and a QLabel left to itself guesses whether a text
    // is rich text. Plain format shows them exactly as stored.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A card that reports a click (the supplier cards open the ledger).
class PartyCard final : public QFrame
{
public:
    explicit PartyCard(std::function<void()> clicked, QWidget* parent)
        : QFrame(parent)
        , m_clicked(std::move(clicked))
    {
        // An empty function makes a plain card, with the normal cursor and no reaction to clicks.
        if (m_clicked)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release has to fall inside the card, so pressing it and dragging away before letting
        // go cancels the click.
        if (m_clicked && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
        // The event still goes to the base after the callback, so the callback must not delete
        // this card.
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_clicked;
};

ReportScreenSpec partySpec(const S& s, TopFivePartyScreen::Kind kind)
{
    const bool customers = kind == TopFivePartyScreen::Kind::Customers;
    return rankingSpec(customers ? QStringLiteral("topFiveCustomerScreen") : QStringLiteral("topFiveSupplierScreen"),
                       customers ? s.top5Customer() : s.top5Supplier(), QStringLiteral("parties.read"),
                       QStringLiteral("topFivePartyPdf"));
}

} // namespace

TopFivePartyScreen::TopFivePartyScreen(AppContext& context, Kind kind, ReportHooks hooks, QWidget* parent)
    : RankingScreen(context, partySpec(S::current(), kind), parent)
    , m_kind(kind)
    , m_hooks(std::move(hooks))
{
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 12);
    // The cards have a layout of their own, so showRanking can empty it without touching the empty
    // state and the stretch below.
    m_cards = ui::column(nullptr, 12);
    column->addLayout(m_cards);
    m_empty = new EmptyWidget(S::current().noParty(), page);
    m_empty->setObjectName(QStringLiteral("topFivePartyEmpty"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setDataPage(page);

    setExportRun(0, [this] {
        // The inner function builds the PDF from m_kind and ranked() as they are when it is
        // called, not as they were at construction.
        exportScreenPdf(this->context(), business(), this, [this] {
            return m_kind == Kind::Customers ? topFiveCustomerPdfSpec(ranked()) : topFiveSupplierPdfSpec(ranked());
        });
    });
    bindList(parties::partiesProvider, [this](const QList<parties::Party>& all) {
        return m_kind == Kind::Customers ? getTopFiveCustomers(all) : getTopFiveSuppliers(all);
    });
    // Start comes last because showRanking uses m_cards and m_empty, and the export and the
    // ranking have to be registered by then.
    start();
}

TopFivePartyScreen::~TopFivePartyScreen() = default;

void TopFivePartyScreen::showRanking()
{
    // takeAt hands the layout item over to the caller, and deleting the item does not delete its
    // widget. Both are deleted here, or the old cards would stay on the page.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const S& s = S::of(this);
    const bool customers = m_kind == Kind::Customers;
    const QString plainStyle = QStringLiteral("color: #1E293B; font-size: 14px;");
    for (qsizetype i = 0; i < ranked().size(); ++i) {
        const parties::Party party = ranked().at(i);
        std::function<void()> open;
        // The function keeps its own copy of the party, so a later click does not depend on what
        // ranked() holds by then. For customers it stays empty and the card is not clickable.
        if (!customers)
            open = [this, party] { openLedger(party); };
        // The card has no parent until addWidget at the end of the loop puts it under the page.
        auto* card = new PartyCard(std::move(open), nullptr);
        card->setObjectName(QStringLiteral("topFivePartyCard%1").arg(i));
        // The rule names the card by its id, as in "#topFivePartyCard0". A rule without a selector
        // would also draw the border and background around the labels inside.
        card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                                .arg(card->objectName()));
        auto* grid = ui::grid(card, {16, 12, 16, 12});
        grid->setVerticalSpacing(6);
        grid->addWidget(cell(party.name.value_or(QString()), QStringLiteral("color: #0F172A; font-size: 15px; font-weight: 700;"), card), 0, 0);
        grid->addWidget(cell(s.due() + QStringLiteral(": ") + orvella::currency() + formatPointNumber(numberOrZero(party.due), true),
                             QStringLiteral("color: #FF5F00; font-size: 14px; font-weight: 700;"), card, Qt::AlignRight),
                        0, 1);
        grid->addWidget(cell(s.type() + QStringLiteral(": ") + party.type.value_or(QString()), plainStyle, card), 1, 0);
        // Only a missing phone becomes "n/a"; one stored as an empty string is shown empty.
        grid->addWidget(cell(s.phone() + QStringLiteral(": ") + party.phone.value_or(QStringLiteral("n/a")), plainStyle, card,
                             Qt::AlignRight),
                        1, 1);
        // Both are references into party, which lives until the end of this turn of the loop. A
        // missing count is shown as 0, and a missing paid amount is formatted as zero.
        const std::optional<JsonNumber>& count = customers ? party.salesCount : party.purchasesCount;
        const std::optional<JsonNumber>& paid = customers ? party.totalSalePaid : party.totalPurchasePaid;
        grid->addWidget(cell((customers ? s.totalSales() : s.totalPurchase()) + QStringLiteral(" : ")
                                 + (count ? count->toString() : QStringLiteral("0")),
                             plainStyle, card),
                        2, 0);
        grid->addWidget(cell(s.paidAmount() + QStringLiteral(" : ") + orvella::currency() + formatPointNumber(numberOrZero(paid), true),
                             plainStyle, card, Qt::AlignRight),
                        2, 1);
        m_cards->addWidget(card);
    }
    m_empty->setVisible(ranked().isEmpty());
}

QStringList TopFivePartyScreen::shownTexts() const
{
    QStringList texts;
    // The texts are read back from the labels on the page, not from ranked(). Each card holds six
    // labels, so two cards give twelve texts.
    for (int i = 0; i < m_cards->count(); ++i) {
        // A layout item that is not a widget, such as a spacer, returns null here and is skipped.
        if (QWidget* card = m_cards->itemAt(i)->widget()) {
            for (QLabel* l : card->findChildren<QLabel*>())
                texts << l->text();
        }
    }
    return texts;
}

void TopFivePartyScreen::openLedger(const parties::Party& party)
{
    QWidget* page = m_hooks.partyLedger ? m_hooks.partyLedger(party) : nullptr;
    // A missing hook and a hook that returns null end the same way, with a placeholder page that
    // carries the party's name.
    if (!page)
        page = reportPlaceholder(m_hooks, S::of(this).supplierLedger() + QStringLiteral(": ") + party.name.value_or(QString()));
    navigation::pushPage(this, page);
}

} // namespace orvella::reports
