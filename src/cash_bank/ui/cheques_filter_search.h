#pragma once

#include "cash_bank/logic/cash_filter.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace orvella::cash_bank {

// The search and period bar of the cash book: the search field ("cashSearchField", Ctrl+F
// reaches it) and the period chip ("periodChip"), which opens the sheet "Filter by Date" with
// the eight periods ("periodChip_<key>"), the custom days ("fromDateTile", "toDateTile"),
// Cancel ("periodCancel") and Apply ("periodApply"). Every change of the search text and every
// applied period reports the bar's whole state. Time comes from the clock given (the system's
// when none).
class ChequesFilterSearch final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChequesFilterSearch)
public:
    ChequesFilterSearch(std::function<void(const CashFilterState&)> onFilterChanged, QString dateFormat,
        QStringList timeFilterOptions, Clock* clock = nullptr, QWidget* parent = nullptr);

    const CashFilterBarState& state() const { return m_state; }
    QLineEdit* searchField() const { return m_search; }
    QCoro::Task<void> openTimeFilterSheet();

private:
    QDateTime now() const;
    QString chipLabel(const QString& key) const;

    std::function<void(const CashFilterState&)> m_onFilterChanged;
    QString m_dateFormat;
    Clock* m_clock;
    CashFilterBarState m_state;
    QLineEdit* m_search = nullptr;
    QPushButton* m_chip = nullptr;
};

} // namespace orvella::cash_bank
