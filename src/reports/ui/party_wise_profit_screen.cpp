/*
 * Shows the parties as painted cards and keeps the cards, the empty notice and the PDF on one
 * filtered list. showState reads the party list, filters it by the search text into m_shown and
 * has showCards pass that to the model. openParty, cardTexts and exportPdf work from m_shown as
 * well, so a row of the view is an index into it. The model only points at m_shown, so a change to
 * that list must be followed by a reset before the view reads it again.
 */
#include "reports/ui/party_wise_profit_screen.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/period/refresh_guard.h"
#include "core/report/ui/held_report_screen.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/party_wise_profit.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/party_wise_profit_details.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace orvella::reports {

namespace {

using parties::Party;

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kRed(0xDC, 0x26, 0x26);

// The item height in the delegate and the list height in showCards are both the sum of these two;
// if they differed, cards would be cut off or leave empty space.
constexpr int kCardHeight = 78;
constexpr int kCardGap = 12;

// The four texts of a card: name, profit, sale amount, loss.
QStringList cardTextsOf(const Party& party)
{
    // Absent fields become an empty name or a zero. The loss loses its sign because the label
    // already names it: -120 is shown as 120.
    const S& s = S::current();
    const QString money = orvella::currency();
    return {party.name.value_or(QString()),
            s.profit() + QStringLiteral(": ") + money + formatPointNumber(numberOrZero(party.totalSaleProfit), true),
            s.sale() + QStringLiteral(": ") + formatPointNumber(numberOrZero(party.totalSaleAmount), true),
            s.loss() + QStringLiteral(": ") + money + formatPointNumber(std::abs(numberOrZero(party.totalSaleLoss)), true)};
}

ReportScreenSpec partyWiseSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("partyWiseProfit");
    spec.title = s.partyWiseProfit();
    // The right gates the cards only (the search stays), so the screen checks it itself.
    spec.search = ReportScreenSpec::Search::AsTyped;
    spec.searchHint = s.searchH();
    spec.exports = {ReportScreenSpec::pdfReport(QStringLiteral("partyWisePdf"), QStringLiteral("parties.read"),
                                                s.noDataAvailable())};
    return spec;
}

class PartyCardsModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Keeps the pointer and copies nothing, so the list must outlive its use here. The reset makes
    // the view drop what it knew of the old rows.
    void reset(const QList<Party>* parties)
    {
        beginResetModel();
        m_parties = parties;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent has no children, as the list is flat. Before the first reset there are no
        // rows at all.
        return parent.isValid() || !m_parties ? 0 : int(m_parties->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return cardTextsOf(m_parties->at(index.row()));
    }

private:
    const QList<Party>* m_parties = nullptr;
};

// A card: the name and the profit on the first line, the sale amount and the loss below.
class PartyCardDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), kCardHeight + kCardGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList texts = index.data(Qt::DisplayRole).toStringList();
        // Guards the at() calls below, which need all four texts.
        if (texts.size() < 4)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Leaves the gap at the bottom of the item unpainted: an item 90 high gets a box 78 high,
        // and the padding below leaves 54, or 27 for each text line.
        const QRect box = option.rect.adjusted(0, 0, -1, -kCardGap);
        card_paint::cardBox(*painter, box, option.state & QStyle::State_MouseOver);
        const QRect inner = box.adjusted(16, 12, -16, -12);
        const int half = inner.height() / 2;
        const QRect top(inner.left(), inner.top(), inner.width(), half);
        // Takes what the upper half left, so an odd height loses no pixel: 55 splits into 27 and
        // 28.
        const QRect bottom(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
        const QRect topLeft = top.adjusted(0, 0, -top.width() / 2, 0);
        const QRect bottomLeft = bottom.adjusted(0, 0, -bottom.width() / 2, 0);
        const QRect topRight = top.adjusted(top.width() / 2, 0, 0, 0);
        const QRect bottomRight = bottom.adjusted(bottom.width() / 2, 0, 0, 0);
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        card_paint::text(*painter, topLeft, texts.at(0), card_paint::font(15, QFont::Bold), card_paint::kInk);
        card_paint::text(*painter, topRight, texts.at(1), card_paint::font(14, QFont::DemiBold), kGreen, right);
        card_paint::text(*painter, bottomLeft, texts.at(2), card_paint::font(14), card_paint::kMuted);
        card_paint::text(*painter, bottomRight, texts.at(3), card_paint::font(14, QFont::DemiBold), kRed, right);
        painter->restore();
    }
};

} // namespace

PartyWiseProfitScreen::PartyWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, partyWiseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_reload(new RefreshGuard(std::chrono::seconds(1), clock(), this))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0});

    m_denied = deniedPanel(QStringLiteral("partyWiseDenied"), page);
    column->addWidget(m_denied);

    auto* list = new QListView(page);
    list->setObjectName(QStringLiteral("partyWiseCards"));
    list->setModel(new PartyCardsModel(list));
    list->setItemDelegate(new PartyCardDelegate(list));
    // Holds because the delegate gives each card the same size; cards of differing heights would
    // need this turned off.
    list->setUniformItemSizes(true);
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    // showCards makes the list as tall as all its cards, so it has nothing to scroll by itself.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) { openParty(index.row()); });
    // Held as a plain QWidget. showCards casts it back to QListView and its model to
    // PartyCardsModel without a check, so replacing either one here means changing those casts.
    m_content = list;
    column->addWidget(list);

    m_empty = new EmptyWidget(s.noParty(), page);
    m_empty->setObjectName(QStringLiteral("partyWiseEmpty"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setDataPage(page);

    // 0 is the position of the PDF button in the exports of partyWiseSpec.
    setExportRun(0, [this] { exportPdf(); });
    bindList(parties::partiesProvider, [this] { return refreshData(); });
    // Started last, because showState uses the list, the empty notice and the denied panel built
    // above.
    start();
}

PartyWiseProfitScreen::~PartyWiseProfitScreen() = default;

bool PartyWiseProfitScreen::refreshData()
{
    return refreshUnlessHeld(*m_reload, parties::partiesProvider);
}

void PartyWiseProfitScreen::showState()
{
    if (!hasRight(QStringLiteral("parties.read"))) {
        // The page has to be shown even without the right, since the denied panel lies on it.
        // Returning below keeps the provider from being read for such a user.
        showData();
        m_denied->show();
        m_content->hide();
        m_empty->hide();
        setExportsAvailable(false, true);
        return;
    }
    m_denied->hide();
    const auto read = readShown(parties::partiesProvider);
    // With nothing to read, the cards and m_shown stay as they were.
    if (!read)
        return;
    m_all = *read;
    // Filtered from the full list each time and not from the previous result, so shortening the
    // search text brings parties back.
    m_shown = filterPartyWise(m_all, searchText());
    showCards();
    // The PDF takes what the cards show.
    setExportsAvailable(business() != nullptr, m_shown.isEmpty());
}

void PartyWiseProfitScreen::showCards()
{
    auto* list = static_cast<QListView*>(m_content);
    static_cast<PartyCardsModel*>(list->model())->reset(&m_shown);
    // Three cards give 3 * (78 + 12) = 270 pixels.
    list->setFixedHeight(int(m_shown.size()) * (kCardHeight + kCardGap));
    list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

QList<QStringList> PartyWiseProfitScreen::cardTexts() const
{
    QList<QStringList> texts;
    // isHidden() tells whether the list itself was hidden, so texts are returned even while the
    // window is not on screen. It also keeps parties left in m_shown from being reported once the
    // right is gone.
    if (m_content->isHidden())
        return texts;
    for (const Party& party : m_shown)
        texts << cardTextsOf(party);
    return texts;
}

void PartyWiseProfitScreen::openParty(qsizetype index)
{
    // Callers other than the click handler can pass an index too, so it is checked against the
    // filtered list.
    if (index < 0 || index >= m_shown.size())
        return;
    const Party& party = m_shown.at(index);
    if (!party.sales || party.sales->isEmpty()) {
        // The overlay can be null; a party without sales then opens nothing and shows no message.
        if (context().overlay)
            context().overlay->showError(S::of(this).noDataFound());
        return;
    }
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        return;
    // The details screen takes the party by value, so it keeps its own copy when a reload replaces
    // m_shown and the reference above ends.
    [[maybe_unused]] auto pushed = navigator->push(new PartyWiseLossProfitDetails(context(), party));
}

void PartyWiseProfitScreen::exportPdf()
{
    // The callback reads m_shown when it runs, so the PDF follows the filtered list as it is at
    // that moment.
    exportScreenPdf(context(), business(), this, [this] { return partyWisePdfSpec(m_shown); });
}

} // namespace orvella::reports
