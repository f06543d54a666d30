#pragma once

#include "core/report/report_document.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QTabBar;
class QVBoxLayout;
class QWidget;

// What report screens share beyond the frame: their settings, the parts of their data page, the
// PDF step, and two screens over the frame: one that holds the model it shows
// (HeldReportScreen) and one that ranks a list the whole app holds (RankingScreen).
namespace orvella {

// A report's frame settings: its name, title and period (none: the report has no period), and
// its one export.
ReportScreenSpec reportSpec(const QString& objectName, const QString& title,
                            const std::optional<PeriodFilterPolicy>& period, ReportScreenSpec::ExportAction pdf);
// A report over a list the whole app holds, without search or period, behind right: its one
// PDF export "PDF Report" (behind the same right) answers an empty list with "List is Empty".
ReportScreenSpec rankingSpec(const QString& objectName, const QString& title, const QString& right,
                             const QString& pdfName);

// A report's data page, named objectName: one column without margins, its parts 12 apart.
struct ReportPage
{
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr;
};
ReportPage reportPage(const QString& objectName = QString());

// The refusal a report shows in its page while the user lacks a right, named objectName: the
// permission notice, centred, 40 below and above.
QWidget* deniedPanel(const QString& objectName, QWidget* parent);

// A report's tab bar, named objectName: one tab per title in its text colour, as wide as their
// texts.
struct ReportTab
{
    QString title;
    QColor color;
};
QTabBar* reportTabs(const QString& objectName, const QList<ReportTab>& tabs, QWidget* parent);
// "<title>  <count>": a tab's title with the number of its rows.
void setTabCount(QTabBar* tabs, int index, const QString& title, qsizetype count);
// Makes index current without signalling a change: the tab bar follows the held choice, also
// after a reload.
void followTab(QTabBar* tabs, int index);

// Makes the PDF that spec describes and saves it under the report's file word, once the
// document services and the business record are at hand (nothing otherwise).
void exportScreenPdf(const AppContext& context, const BusinessInformationModel* business, QObject* caller,
                     const std::function<ReportPdfSpec()>& spec);

// The cards of a list a screen holds, one per row, painted by paint as they scroll into view;
// they answer a click only when clickable.
template<typename Row>
class RowCardPainter final : public ReportCardPainter
{
public:
    using Paint = std::function<void(QPainter& painter, const QRect& rect, const Row& row, bool cardHovered)>;

    RowCardPainter(const QList<Row>& rows, Paint paint, bool clickable = false)
        : m_rows(rows)
        , m_paint(std::move(paint))
        , m_clickable(clickable)
    {
    }
    int count() const override { return int(m_rows.size()); }
    bool clickable(int) const override { return m_clickable; }
    void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int) const override
    {
        m_paint(painter, rect, m_rows.at(index), cardHovered);
    }

private:
    const QList<Row>& m_rows;
    Paint m_paint;
    bool m_clickable;
};

// A report screen that holds the model it shows. A value read that equals the held model shows
// nothing again, unless the search changed since the rows were listed: then only the rows are
// listed again.
//
//   holdPeriod(filteredCashflowProvider, cashflowPdfSpec);   // ends the constructor
//   void showModel(const CashflowModel& model) override { ...cards...; showRows(); }
//   void showRows() override { m_listed = cashflowListed(*held(), m_type, listedSearch()); ... }
//   bool listEmpty(const CashflowModel& model) const override { return model.data.isEmpty(); }
template<typename Model>
class HeldReportScreen : public ReportScreenFrame
{
public:
    using ReportScreenFrame::ReportScreenFrame;

    // The held model's PDF, from the model alone or from the model and the period's two dates.
    using ModelPdf = std::function<ReportPdfSpec(const Model&)>;
    using DatedPdf = ReportPdfSpec (*)(const Model&, const std::optional<QDateTime>&, const std::optional<QDateTime>&);

protected:
    // Ends the subclass's constructor: the period's value of family (read with key, the request
    // key) is watched for the period, held and shown on every change; export button 0 makes
    // the held model's PDF as pdf lays it out (without pdf: as the subclass set it); the
    // first state shows.
    template<typename Family, typename KeyFn>
    void holdPeriod(const Family& family, KeyFn key, ModelPdf pdf)
    {
        m_readHeld = [this, &family, key] { showHeld(container().read(family(key()))); };
        if (pdf)
            setExportRun(0, [this, pdf = std::move(pdf)] { exportHeldPdf(pdf); });
        bindPeriod(family, key);
        start();
    }
    template<typename Family>
    void holdPeriod(const Family& family, ModelPdf pdf)
    {
        holdPeriod(family, [this] { return periodKey(); }, std::move(pdf));
    }
    template<typename Family>
    void holdPeriod(const Family& family, DatedPdf pdf)
    {
        holdPeriod(family, [this, pdf](const Model& model) {
            return pdf(model, periodFilter().periodStart(), periodFilter().periodEnd());
        });
    }

    // Shows the held value of holdPeriod's family.
    void showState() override
    {
        if (m_readHeld)
            m_readHeld();
    }

    // Fills what the model shows (cards, tab counts) once it is held, then lists its rows.
    virtual void showModel(const Model& model) = 0;
    // Lists the held model's rows for listedSearch() (a report without search lists them in
    // showModel).
    virtual void showRows() {}
    // Whether the export buttons answer that the list is empty.
    virtual bool listEmpty(const Model& model) const = 0;

    const std::optional<Model>& held() const { return m_held; }
    // The search text, kept as the one the rows are listed for.
    QString listedSearch()
    {
        m_listedSearch = searchText();
        return m_listedSearch;
    }

    // Loading or error (with the exports away), or the value: a new model is held and shown,
    // the held one under a new search has its rows listed again.
    void showHeld(const state::AsyncValue<Model>& value)
    {
        if (!showAsyncState(value)) {
            setExportsAvailable(false, true);
            return;
        }
        if (!m_held || !(*m_held == *value.valueOrNull())) {
            m_held = *value.valueOrNull();
            showModel(*m_held);
        } else if (m_listedSearch != searchText()) {
            showRows();
        }
        setExportsAvailable(business() != nullptr, listEmpty(*m_held));
    }

    // The held model's PDF as spec makes it (nothing before a model is held).
    void exportHeldPdf(const std::function<ReportPdfSpec(const Model&)>& spec)
    {
        if (m_held)
            exportScreenPdf(context(), business(), this, [&] { return spec(*m_held); });
    }

private:
    std::optional<Model> m_held;
    QString m_listedSearch;
    std::function<void()> m_readHeld;
};

// A report screen that ranks a list the whole app holds (parties, products). The list is
// watched, Retry and a pull read it again, and it is ranked again only when another list
// arrives; the PDF button asks about the whole list, not the ranking.
//
//   bindList(products::productProvider, topFiveProducts);   // in the constructor, before start()
//   void showRanking() override { ... ranked() ... }
template<typename Item>
class RankingScreen : public ReportScreenFrame
{
public:
    using ReportScreenFrame::ReportScreenFrame;

    const QList<Item>& ranked() const { return m_ranked; }

protected:
    // Shows ranked() (again) after a new list was ranked.
    virtual void showRanking() = 0;

    template<typename Provider>
    void bindList(const Provider& provider, std::function<QList<Item>(const QList<Item>&)> rank)
    {
        m_show = [this, &provider, rank = std::move(rank)] {
            // A copy shares the held list's data: a list read again is the same list.
            const std::optional<QList<Item>> read = readShown(provider);
            if (!read)
                return;
            const QList<Item>& list = *read;
            if (!m_shown || m_all.constData() != list.constData() || m_all.size() != list.size()) {
                m_all = list;
                m_ranked = rank(m_all);
                showRanking();
                m_shown = true;
            }
            setExportsAvailable(business() != nullptr && permitted(), m_all.isEmpty());
        };
        m_watch = container().watch(provider, this, [this](const auto&) { showState(); });
        setRefresh([this, &provider] {
            container().refresh(provider);
            return true;
        });
    }

    void showState() override
    {
        if (m_show)
            m_show();
    }

private:
    std::function<void()> m_show;
    QList<Item> m_all;
    QList<Item> m_ranked;
    bool m_shown = false;
    state::WatchHandle m_watch;
};

} // namespace orvella
