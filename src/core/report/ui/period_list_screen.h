#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_list.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_list_support.h"
#include "core/report/ui/report_screen_frame.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace orvella {

// A report screen over the records of a period (sales, purchases): the list as last read with
// its search index, the records the search keeps as cards, and exports that make a document of
// the period's whole list (never the searched part) over the period's two dates.
//
//   // last in the constructor: the list, how its index is made, the export buttons' documents
//   startList(filterPurchaseProvider, [](const auto& list) { return UserInvoiceIndex(list); },
//             generatePurchaseReport, generatePurchaseReportExcel);
//   void showState() override {
//       if (!readList())
//           return;
//       ... figures from records().sums(), cards from records().shownAt(i) ...
//   }
template<typename T, typename Index>
class PeriodListScreen : public ReportScreenFrame
{
public:
    using Records = ReportList<T, Index>;
    // A document of the whole list: a PDF under caller's loading text, or a workbook.
    using PdfDocument = QCoro::Task<void> (*)(DocumentServices services, QPointer<QObject> caller, QList<T> records,
                                              ReportBusiness business, std::optional<QDateTime> from,
                                              std::optional<QDateTime> to);
    using SheetDocument = std::optional<QString> (*)(const DocumentServices& services, const QList<T>& records,
                                                     const ReportBusiness& business,
                                                     const std::optional<QDateTime>& from,
                                                     const std::optional<QDateTime>& to);

    PeriodListScreen(AppContext& context, ReportScreenSpec spec, QWidget* parent = nullptr)
        : ReportScreenFrame(context, std::move(spec), parent)
    {
        m_painter.countFn = [this] { return m_records.shownCount(); };
    }

    const Records& records() const { return m_records; }
    QList<T> shownRecords() const { return m_records.shownRecords(); }

protected:
    // The cards of the records the search keeps; the subclass paints them and gives their buttons.
    FunctionCardPainter& cardPainter() { return m_painter; }
    const FunctionCardPainter& cardPainter() const { return m_painter; }

    // The cards' invoice buttons, each at place(rect, button), while the business record is
    // loaded.
    void setInvoiceButtons(std::function<QRect(const QRect&, int)> place)
    {
        orvella::setInvoiceButtons(m_painter, this, [this] { return business() != nullptr; }, std::move(place));
    }
    // Paints card index's invoice buttons (hovered: the one under the pointer), or "Loading..."
    // while the business record is not loaded.
    void paintInvoiceButtons(QPainter& painter, const QRect& rect, int index, int hovered) const
    {
        orvella::paintInvoiceButtons(painter, m_painter, this, rect, index, hovered, business() != nullptr);
    }

    // Export button index makes document of the whole list over the period's dates.
    void setListExport(std::size_t index, PdfDocument document)
    {
        setDocumentExport(index, [this, document](const DocumentServices& services, const ReportBusiness& shop) {
            document(services, this, m_records.all(), shop, periodFilter().periodStart(), periodFilter().periodEnd());
        });
    }
    void setListExport(std::size_t index, SheetDocument document)
    {
        setDocumentExport(index, [this, document](const DocumentServices& services, const ReportBusiness& shop) {
            document(services, m_records.all(), shop, periodFilter().periodStart(), periodFilter().periodEnd());
        });
    }

    // Called last in the constructor: the screen reads the period's list of family (its index
    // made by make), export button i makes documents[i] of the whole list, and the first state
    // shows.
    template<typename Family, typename Make, typename... Documents>
    void startList(const Family& family, Make make, Documents... documents)
    {
        std::size_t index = 0;
        (setListExport(index++, documents), ...);
        m_readList = [this, &family, make] {
            const auto list = readPeriod(family);
            if (!list)
                return false;
            m_records.take(*list, make);
            return true;
        };
        bindPeriod(family);
        start();
    }

    // The period's list, once it is at hand: held (its index made anew unless it is the list
    // already held), searched with the search text, and the exports available while the
    // business record is loaded. False while it loads or failed, or without the right.
    bool readList()
    {
        if (!m_readList())
            return false;
        m_records.search(searchText());
        setExportsAvailable(business() != nullptr, m_records.all().isEmpty());
        return true;
    }

    // For a screen that lays out its own data page: grid paints the records the search keeps,
    // list stands while it keeps one, empty while it keeps none (showList).
    void setListParts(ReportCardGrid* grid, QWidget* list, QWidget* empty)
    {
        m_grid = grid;
        m_list = list;
        m_empty = empty;
    }
    ReportCardGrid* listGrid() const { return m_grid; }
    // The list or the empty part, as the search leaves records; the grid reloaded.
    void showList()
    {
        const bool none = m_records.shown().empty();
        m_list->setVisible(!none);
        m_empty->setVisible(none);
        m_grid->reload();
    }

    // A click on a card of grid: open gets a copy of its record and the business record (as
    // actOnShown).
    template<typename Open>
    void openOnClick(ReportCardGrid* grid, Open open)
    {
        QObject::connect(grid, &ReportCardGrid::cardClicked, this, [this, open](int index) { actOnShown(index, open); });
    }
    // A click on a button of a card of grid: run gets the record, the business record and the
    // button's index.
    template<typename Run>
    void runOnAction(ReportCardGrid* grid, Run run)
    {
        QObject::connect(grid, &ReportCardGrid::actionClicked, this, [this, run](int index, int action) {
            actOnShown(index, [&run, action](const T& record, const BusinessInformationModel& shop) {
                run(record, shop, action);
            });
        });
    }

    // What a click on shown card index does: act gets a copy of its record and the business
    // record; nothing while the business record is not loaded or index is not shown.
    template<typename Act>
    void actOnShown(int index, Act act)
    {
        const BusinessInformationModel* shop = business();
        if (!shop || !m_records.isShown(index))
            return;
        const T record = m_records.shownAt(index);
        act(record, *shop);
    }

private:
    Records m_records;
    FunctionCardPainter m_painter;
    std::function<bool()> m_readList;
    ReportCardGrid* m_grid = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace orvella
