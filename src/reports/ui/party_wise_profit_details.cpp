#include "reports/ui/party_wise_profit_details.h"

#include "core/documents/format/number_format.h"
#include "core/period/refresh_guard.h"
#include "core/report/ui/held_report_screen.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/widgets/empty_widget.h"
#include "l10n/s.h"
#include "parties/models/party_providers.h"
#include "reports/logic/party_wise_profit.h"
#include "reports/logic/product_wise_profit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

QString amount(const std::optional<JsonNumber>& value)
{
    return orvella::currency() + formatPointNumber(value ? value->toDouble() : 0.0, true);
}

QLabel* text(const QString& content, const QString& style, QWidget* parent, Qt::Alignment align)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

ReportScreenSpec detailsSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("partyWiseDetails");
    spec.title = s.details();
    spec.search = ReportScreenSpec::Search::AsTyped;
    spec.searchHint = s.searchH();
    return spec;
}

} // namespace

PartyWiseLossProfitDetails::PartyWiseLossProfitDetails(AppContext& context, parties::Party party, QWidget* parent)
    : ReportScreenFrame(context, detailsSpec(S::current()), parent)
    , m_party(std::move(party))
    , m_reload(new RefreshGuard(std::chrono::seconds(1), clock(), this))
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);

    m_denied = deniedPanel(QStringLiteral("partyWiseDetailsDenied"), page);
    column->addWidget(m_denied);

    m_empty = new EmptyWidget(S::current().noProductFound(), page);
    m_empty->setObjectName(QStringLiteral("partyWiseNoProduct"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);

    auto* holder = new QWidget(page);
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(50, 20, 50, 20);
    m_card = new QFrame(holder);
    m_card->setObjectName(QStringLiteral("partyWiseLines"));
    m_card->setStyleSheet(QStringLiteral("#partyWiseLines { background: white; border: 1px solid #E2E8F0;"
                                         " border-radius: 12px; }"));
    m_lines = new QVBoxLayout(m_card);
    m_lines->setContentsMargins(16, 8, 16, 8);
    m_lines->setSpacing(0);
    margins->addWidget(m_card);
    column->addWidget(holder);
    column->addStretch(1);
    setDataPage(page);

    setRefresh([this] { return refreshData(); });
    start();
}

PartyWiseLossProfitDetails::~PartyWiseLossProfitDetails() = default;

bool PartyWiseLossProfitDetails::refreshData()
{
    if (!m_reload->tryStart())
        return false;
    container().refresh(parties::partiesProvider);
    return true;
}

void PartyWiseLossProfitDetails::showState()
{
    showData();
    buildTransactionList();
}

void PartyWiseLossProfitDetails::buildTransactionList()
{
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_lineTexts.clear();
    const bool allowed = hasRight(QStringLiteral("parties.read"));
    m_denied->setVisible(!allowed);
    const QList<sales::SalesTransactionModel> kept
        = allowed ? filterPartySales(m_party.sales.value_or(QList<sales::SalesTransactionModel>()), searchText())
                  : QList<sales::SalesTransactionModel>();
    m_empty->setVisible(allowed && kept.isEmpty());
    m_card->parentWidget()->setVisible(allowed && !kept.isEmpty());
    if (!allowed || kept.isEmpty())
        return;

    const S& s = S::of(this);
    const QString plain = QStringLiteral("color: #1E293B; font-size: 14px;");
    bool first = true;
    for (const sales::SalesTransactionModel& sale : kept) {
        if (!first) {
            auto* divider = new QFrame(m_card);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
            m_lines->addWidget(divider);
        }
        first = false;
        for (const sales::SalesDetails& line : sale.salesDetails.value_or(QList<sales::SalesDetails>())) {
            const ProfitParts parts = profitParts(line.lossProfit);
            const QString name = line.product ? line.product->productName.value_or(QString()) : QString();
            const QStringList texts{
                name,
                s.qty() + QStringLiteral(": ") + (line.quantities ? line.quantities->toString() : QStringLiteral("0")),
                s.purchasePrice() + QStringLiteral(": ") + amount(line.productPurchasePrice),
                s.salePrice() + QStringLiteral(": ") + amount(line.price),
                s.loss() + QStringLiteral(": ") + orvella::currency() + formatPointNumber(parts.loss, true),
                s.profit() + QStringLiteral(": ") + orvella::currency() + formatPointNumber(parts.profit, true)};
            auto* row = new QWidget(m_card);
            auto* grid = new QGridLayout(row);
            grid->setContentsMargins(0, 10, 0, 10);
            grid->setVerticalSpacing(4);
            grid->addWidget(text(texts.at(0), QStringLiteral("color: #0F172A; font-size: 15px; font-weight: 700;"), row,
                                 Qt::AlignLeft),
                            0, 0);
            grid->addWidget(text(texts.at(1), plain, row, Qt::AlignRight), 0, 1);
            grid->addWidget(text(texts.at(2), plain, row, Qt::AlignLeft), 1, 0);
            grid->addWidget(text(texts.at(3), plain, row, Qt::AlignRight), 1, 1);
            grid->addWidget(text(texts.at(4), QStringLiteral("color: #DC2626; font-size: 14px;"), row, Qt::AlignLeft), 2, 0);
            grid->addWidget(text(texts.at(5), QStringLiteral("color: #16A34A; font-size: 14px;"), row, Qt::AlignRight), 2, 1);
            m_lines->addWidget(row);
            m_lineTexts << QStringList{texts.at(0) + QStringLiteral(" | ") + texts.at(1),
                                       texts.at(2) + QStringLiteral(" | ") + texts.at(3),
                                       texts.at(4) + QStringLiteral(" | ") + texts.at(5)};
        }
    }
}

QList<QStringList> PartyWiseLossProfitDetails::lineTexts() const
{
    return m_lineTexts;
}

} // namespace orvella::reports
