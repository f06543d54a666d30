#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_list.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <optional>

namespace orvella {

// A report screen over the records of a period (sales, purchases): the list as last read with
// its search index, the records the search keeps as cards, and exports that make a document of
// the period's whole list (never the searched part) over the period's two dates.
//
//   setListExport(0, generatePurchaseReport);        // in the constructor
//   setListExport(1, generatePurchaseReportExcel);
//   void showState() override {
//       if (!readList(filterPurchaseProvider, [](const auto& list) { return UserInvoiceIndex(list); }))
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

    // The period's list of family, once it is at hand: held (its index made by make unless it is
    // the list already held), searched with the search text, and the exports available while
    // the business record is loaded. False while it loads or failed, or without the right.
    template<typename Family, typename Make>
    bool readList(const Family& family, Make make)
    {
        const auto list = readPeriod(family);
        if (!list)
            return false;
        m_records.take(*list, make);
        m_records.search(searchText());
        setExportsAvailable(business() != nullptr, m_records.all().isEmpty());
        return true;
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
};

} // namespace orvella
