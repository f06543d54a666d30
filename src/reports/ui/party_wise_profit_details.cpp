/*
 * Shows the sold lines of one party by painting them, without a widget for each.
 * buildTransactionList turns the filtered sales into a flat list of entries, six texts for a sold
 * line or an empty list for a divider, and hands it to SoldLinesView. The view works out where
 * each entry starts, then paints just the entries that the exposed area touches, using hidden rows
 * of labels as stamps. The same pass fills m_lineTexts, so lineTexts also covers lines that were
 * not painted. SoldLinesView stays outside the unnamed namespaces because the header declares it
 * in orvella::reports.
 */
#include "reports/ui/party_wise_profit_details.h"

#include "core/documents/format/number_format.h"
#include "core/period/refresh_guard.h"
#include "core/report/ui/held_report_screen.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "reports/logic/party_wise_profit.h"
#include "reports/logic/product_wise_profit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace orvella::reports {

namespace {

QString amount(const std::optional<JsonNumber>& value)
{
    return orvella::currency() + formatPointNumber(value ? value->toDouble() : 0.0, true);
}

// Vertical centring is added here, so callers pass only the horizontal side.
QLabel* text(const QString& content, const QString& style, QWidget* parent, Qt::Alignment align)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

const char* const kNameStyle = "color: #0F172A; font-size: 15px; font-weight: 700;";
const char* const kPlainStyle = "color: #1E293B; font-size: 14px;";
const char* const kLossStyle = "color: #DC2626; font-size: 14px;";
const char* const kProfitStyle = "color: #16A34A; font-size: 14px;";

} // namespace

// The sold lines, painted as they come into view: no widget per line. A hidden line of labels
// (name and quantity, purchase and sale price, loss and profit), made as a line with such texts
// is made, is given each line's texts and painted in its place; one hidden divider stands
// between sales. There is one such line for each shape of texts (which are empty, how many
// lines each has), measured once.
class SoldLinesView final : public QWidget
{
public:
    explicit SoldLinesView(QWidget* parent)
        : QWidget(parent)
        , m_divider(std::make_unique<QFrame>())
    {
        // With a fixed vertical policy the layout keeps to the height from sizeHint, which is the
        // end of the last entry; a shorter view would cut lines off.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_divider->setAttribute(Qt::WA_DontShowOnScreen);
        m_divider->setFrameShape(QFrame::HLine);
        m_divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
        // The divider is not shown like a normal widget, so its style sheet is applied by hand
        // before layoutEntries asks for its height.
        m_divider->ensurePolished();
    }

    // Each entry: the six texts of a line, or none for a divider.
    void setEntries(QList<QStringList> entries)
    {
        m_entries = std::move(entries);
        // Empty tops mark the positions as stale. The rows in m_lines are kept, as their heights
        // depend on the shape of the texts and not on which entries are set.
        m_tops.clear();
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // Leaves at least the starting 0 in m_tops, so back() is valid even without entries. The
        // width of 0 leaves the real width to the layout.
        layoutEntries();
        return {0, m_tops.back()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The tops may still be stale if no size hint was asked for since setEntries, and the
        // search below needs at least one top because it starts at begin() + 1.
        layoutEntries();
        QPainter painter(this);
        const QRect area = event->rect();
        const qreal ratio = devicePixelRatioF();
        // From the entry that reaches into the area on, while they start above its end.
        const auto from = std::upper_bound(m_tops.begin() + 1, m_tops.end(), area.top());
        // With tops {0, 80, 81, 161} and an area starting at 80, upper_bound stops at 81, index 2,
        // so painting starts with entry 1, the divider from 80 to 81. Without entries the tops are
        // {0} and the loop does not run.
        for (auto i = std::size_t(from - m_tops.begin() - 1); i < std::size_t(m_entries.size()); ++i) {
            const int top = m_tops[i];
            // QRect::bottom() is the last pixel row inside the area, so an entry that starts
            // exactly there is still painted.
            if (top > area.bottom())
                break;
            const int height = m_tops[i + 1] - top;
            const QStringList& texts = m_entries.at(qsizetype(i));
            QWidget* part = m_divider.get();
            if (!texts.isEmpty()) {
                const Line& line = lineFor(texts);
                for (qsizetype t = 0; t < line.labels.size(); ++t) {
                    // Texts of one shape are empty in the same places, and the row was made with
                    // empty labels there, so an empty text has nothing to replace.
                    if (!texts.at(t).isEmpty())
                        line.labels.at(t)->setText(texts.at(t));
                }
                part = line.row.get();
            }
            part->resize(width(), height);
            // Places the labels for the new size and texts right away, as the rendering below
            // follows in the same paint. The divider has no layout.
            if (part->layout())
                part->layout()->activate();
            // Drawn on an image of its own (on the card's white) first: a render nested in this
            // paint (a grab of the window) would lose its place.
            QImage image(QSize(width(), height) * ratio, QImage::Format_ARGB32_Premultiplied);
            // Lets drawing go on in widget coordinates while the image holds more pixels: at ratio
            // 2 a 300 by 80 entry uses 600 by 160 pixels and stays sharp.
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            // DrawWindowBackground is left out, so the part does not cover the white fill with a
            // background of its own.
            part->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            painter.drawImage(QPoint(0, top), image);
        }
    }

private:
    struct Line
    {
        std::unique_ptr<QWidget> row;
        // Owned by row and kept in the order of the six texts. Moving a Line leaves these pointers
        // valid, since the row itself stays where it is on the heap.
        QList<QLabel*> labels;
        int height = 0;
    };

    // The shape of texts: how many lines each has (0 when empty).
    static QString shapeOf(const QStringList& texts)
    {
        // One character per text, used only as a map key: six single-line texts give 1,1,1,1,1,1,
        // a name with one line break gives 2,1,1,1,1,1 and a missing name gives 0,1,1,1,1,1.
        QString shape;
        for (const QString& t : texts)
            shape += QChar(t.isEmpty() ? 0 : 1 + int(t.count(u'\n')));
        return shape;
    }

    const Line& lineFor(const QStringList& texts) const
    {
        const QString shape = shapeOf(texts);
        // std::map keeps its nodes in place when others are added, so a returned reference stays
        // valid while later shapes are measured.
        auto found = m_lines.find(shape);
        if (found != m_lines.end())
            return found->second;
        Line line;
        line.row = std::make_unique<QWidget>();
        line.row->setAttribute(Qt::WA_DontShowOnScreen);
        auto* grid = ui::grid(line.row.get(), {0, 10, 0, 10});
        grid->setVerticalSpacing(4);
        // In the order of the texts built in buildTransactionList; changing one order without the
        // other would colour the wrong figure.
        const char* const styles[] = {kNameStyle, kPlainStyle, kPlainStyle, kPlainStyle, kLossStyle, kProfitStyle};
        for (int t = 0; t < 6; ++t) {
            // Two texts share a grid row: text 3, the sale price, goes to row 1, column 1 and is
            // aligned right.
            const Qt::Alignment align = t % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight;
            QLabel* label = text(texts.value(t), QString::fromLatin1(styles[t]), line.row.get(), align);
            grid->addWidget(label, t / 2, t % 2);
            line.labels.append(label);
        }
        // The style sheets have to be applied before measuring, or the height would come from the
        // default font. The labels do not wrap, so the height holds for any width and a resize
        // needs no new layout.
        line.row->ensurePolished();
        line.height = line.row->sizeHint().height();
        return m_lines.emplace(shape, std::move(line)).first->second;
    }

    // The tops of the entries, and the end of the last.
    void layoutEntries() const
    {
        if (!m_tops.empty())
            return;
        // One top more than there are entries, so m_tops[i + 1] is the end of entry i, the last
        // one included.
        m_tops.reserve(std::size_t(m_entries.size()) + 1);
        int y = 0;
        m_tops.push_back(y);
        for (const QStringList& entry : m_entries) {
            y += entry.isEmpty() ? m_divider->sizeHint().height() : lineFor(entry).height;
            m_tops.push_back(y);
        }
    }

    std::unique_ptr<QFrame> m_divider;
    QList<QStringList> m_entries;
    mutable std::vector<int> m_tops;
    mutable std::map<QString, Line> m_lines; // by shape
};

namespace {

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
    auto* column = ui::column(page, {0, 0, 0, 0});

    m_denied = deniedPanel(QStringLiteral("partyWiseDetailsDenied"), page);
    column->addWidget(m_denied);

    m_empty = new EmptyWidget(S::current().noProductFound(), page);
    m_empty->setObjectName(QStringLiteral("partyWiseNoProduct"));
    column->addWidget(m_empty, 0, Qt::AlignHCenter);

    auto* holder = new QWidget(page);
    auto* margins = ui::column(holder, {50, 20, 50, 20});
    m_card = new QFrame(holder);
    m_card->setObjectName(QStringLiteral("partyWiseLines"));
    m_card->setStyleSheet(QStringLiteral("#partyWiseLines { background: white; border: 1px solid #E2E8F0;"
                                         " border-radius: 12px; }"));
    auto* lines = ui::column(m_card, {16, 8, 16, 8}, 0);
    m_lines = new SoldLinesView(m_card);
    lines->addWidget(m_lines);
    margins->addWidget(m_card);
    column->addWidget(holder);
    column->addStretch(1);
    setDataPage(page);

    setRefresh([this] { return refreshData(); });
    // Started last, since showState uses the panels and the view created above.
    start();
}

PartyWiseLossProfitDetails::~PartyWiseLossProfitDetails() = default;

bool PartyWiseLossProfitDetails::refreshData()
{
    // Reloads the shared party list and leaves m_party alone; the guard holds back a reload within
    // a second of the previous one.
    return refreshUnlessHeld(*m_reload, parties::partiesProvider);
}

void PartyWiseLossProfitDetails::showState()
{
    // The party came with the constructor, so the page is shown without waiting for a provider.
    // The denied panel lies on this page too.
    showData();
    buildTransactionList();
}

void PartyWiseLossProfitDetails::buildTransactionList()
{
    m_lineTexts.clear();
    // Checked here because detailsSpec names no right.
    const bool allowed = hasRight(QStringLiteral("parties.read"));
    m_denied->setVisible(!allowed);
    // Without the right the list stays empty, which also empties the view and m_lineTexts below.
    const QList<sales::SalesTransactionModel> kept
        = allowed ? filterPartySales(m_party.sales.value_or(QList<sales::SalesTransactionModel>()), searchText())
                  : QList<sales::SalesTransactionModel>();
    m_empty->setVisible(allowed && kept.isEmpty());
    // Hides the holder and not just the card, so that its margins take no room. One of the denied
    // panel, the empty notice and the lines is visible at a time.
    m_card->parentWidget()->setVisible(allowed && !kept.isEmpty());
    QList<QStringList> entries;
    const S& s = S::of(this);
    bool first = true;
    for (const sales::SalesTransactionModel& sale : kept) {
        if (!first)
            entries.append(QStringList()); // the divider between sales
        first = false;
        for (const sales::SalesDetails& line : sale.salesDetails.value_or(QList<sales::SalesDetails>())) {
            const ProfitParts parts = profitParts(line.lossProfit);
            const QString name = line.product ? line.product->productName.value_or(QString()) : QString();
            // There are six texts even when the product has no name, so a sold line cannot be
            // mistaken for the empty list that means a divider.
            const QStringList texts{
                name,
                s.qty() + QStringLiteral(": ") + (line.quantities ? line.quantities->toString() : QStringLiteral("0")),
                s.purchasePrice() + QStringLiteral(": ") + amount(line.productPurchasePrice),
                s.salePrice() + QStringLiteral(": ") + amount(line.price),
                s.loss() + QStringLiteral(": ") + orvella::currency() + formatPointNumber(parts.loss, true),
                s.profit() + QStringLiteral(": ") + orvella::currency() + formatPointNumber(parts.profit, true)};
            entries.append(texts);
            // Paired as in the grid: texts 0 and 1, 2 and 3, 4 and 5 share a row.
            m_lineTexts << QStringList{texts.at(0) + QStringLiteral(" | ") + texts.at(1),
                                       texts.at(2) + QStringLiteral(" | ") + texts.at(3),
                                       texts.at(4) + QStringLiteral(" | ") + texts.at(5)};
        }
    }
    m_lines->setEntries(std::move(entries));
}

QList<QStringList> PartyWiseLossProfitDetails::lineTexts() const
{
    return m_lineTexts;
}

} // namespace orvella::reports
