#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace orvella::products {

// The filter and expiry window the stock list applies.
struct StockFilterChoice {
    QString filter;
    QString expiryWindow;
};

// The stock list's filter sheet: "Filter" with a close button ("stockFilterClose"), the
// "Category" choice ("stockFilterCategory": All, Low Stock, Expire), while that is "Expire" the
// "Expire Range" choice ("stockFilterRange": 7, 15, 30 or 60 days, Expired), and "Cancel"
// ("stockFilterCancel") and "Apply" ("stockFilterApply"). It works on pending copies of the two
// values; Apply hands them over.
class StockFilterSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockFilterSheet)
public:
    explicit StockFilterSheet(const StockFilterChoice& current, QWidget* parent = nullptr);

    const StockFilterChoice& pending() const { return m_pending; }

signals:
    void applied(const StockFilterChoice& choice);
    void cancelled();

private:
    void showRange();

    StockFilterChoice m_pending;
    QComboBox* m_category;
    QComboBox* m_range;
    QLabel* m_rangeLabel;
};

// Opens the sheet along the bottom of context's window (a tap outside does not close it) and
// completes with the applied choice, or nothing when it was closed or cancelled.
QCoro::Task<std::optional<StockFilterChoice>> showStockFilterSheet(
    QWidget* context, StockFilterChoice current);

} // namespace orvella::products
