#pragma once

#include "core/report/report_list.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QList>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace orvella::reports {

// The sales or the purchases of a period that have returns: two summary figures, a search
// over the recording user's name and the invoice number, one card (sales) or row (purchases)
// per record with its returned amount and invoice actions, and the PDF and spreadsheet
// exports of the period's whole list.
//
// Object names: "salesReturnReport" or "purchaseReturnReport", the exports "<name>Pdf" and
// "<name>Excel", "<name>Empty", the frame's and the summary's names, the cards "reportCards".
// Sale card buttons: PDF Invoice, Share, View Details; purchase row buttons: Print (nothing on
// the desktop), PDF preview, Download, Share.
class ReturnReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReturnReportScreen)
public:
    enum class Kind { Sales, Purchases };

    ReturnReportScreen(AppContext& context, Kind kind, ReportHooks hooks, QWidget* parent = nullptr);
    ~ReturnReportScreen() override;

    Kind kind() const { return m_kind; }
    int shownCount() const { return int(shown().size()); }
    // The texts of shown record index as its card or row shows them, top to bottom.
    QStringList shownLines(int index) const;
    ReportSummaryCards* summary() const { return m_summary; }
    ReportCardGrid* cards() const { return m_grid; }

protected:
    void showState() override;

private:
    void paintSale(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void paintPurchase(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void runAction(int index, int action);
    void open(int index);
    // Holds the period's list once read, with its search applied; false while it is not at hand.
    template<typename T>
    bool take(const std::optional<QList<T>>& read, ReportList<T, UserInvoiceIndex>& list);
    // The shown records' places in the kind's list.
    const std::vector<int>& shown() const;

    Kind m_kind;
    ReportHooks m_hooks;
    ReportList<sales::SalesTransactionModel, UserInvoiceIndex> m_sales;
    ReportList<purchases::PurchaseTransaction, UserInvoiceIndex> m_purchases;
    FunctionCardPainter m_painter;
    QWidget* m_empty = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    ReportSummaryCards* m_summary = nullptr;
    ReportCardGrid* m_grid = nullptr;
};

} // namespace orvella::reports
