#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::home {

class DashboardChart;
class GridBox;
class FigureCard;
class PeriodDropdown;
struct PeriodOption;

// The business figures of one period: the period selector (with a custom range), the four
// headline cards, the transaction overview with its chart and the six stat tiles. It starts
// at "today"; choosing Custom Date shows the range row filled with the last seven days. A
// refresh (pull or F5) ignores further refreshes for one second. On a failure it offers Retry
// and the period selector. A change of language makes its pages anew in the new language,
// keeping the chosen period and range.
class DashboardScreen final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardScreen)
public:
    static constexpr std::chrono::seconds kRefreshPause{1};

    explicit DashboardScreen(AppContext& context, QWidget* parent = nullptr);
    ~DashboardScreen() override;

    const QString& selectedPeriod() const { return m_selectedPeriod; }
    bool isCustomDate() const { return m_isCustomDate; }
    const std::optional<QDateTime>& fromDate() const { return m_fromDate; }
    const std::optional<QDateTime>& toDate() const { return m_toDate; }
    // The dashboard key of the present selection.
    QString rangeKey() const;

    // What choosing an entry of the selector does.
    void selectPeriod(const QString& key);
    // Refreshes the shown key unless a refresh started less than kRefreshPause ago.
    void refreshData();
    bool isRefreshing() const;
    // The two pickers of the custom range (asynchronous: they end when the picker closes).
    QCoro::Task<void> selectFromDate();
    QCoro::Task<void> selectToDate();
    // What a picked date does: nothing when it equals the present one, else it is set and the
    // range refreshed when the other end is set.
    void pickFromDate(QDate date);
    void pickToDate(QDate date);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets one end of the custom range to the start of date; with both ends set, reads the range.
    void pickRangeEnd(std::optional<QDateTime>& end, const std::optional<QDateTime>& otherEnd, QDate date);
    QWidget* buildDataPage();
    QWidget* buildErrorPage();
    PeriodDropdown* selector(const char* name);
    void watchKey();
    void showState();
    void showFigures();
    void showPermission();
    void showDates();
    void retranslate();
    QDateTime now() const;

    QPointer<Clock> m_clock;
    QList<PeriodOption> m_periodOptions;
    QString m_selectedPeriod;
    bool m_isCustomDate = false;
    std::optional<QDateTime> m_fromDate;
    std::optional<QDateTime> m_toDate;
    RefreshGuard* m_guard;

    QStackedWidget* m_states;
    QLabel* m_errorText = nullptr;
    PeriodDropdown* m_selector = nullptr;
    PeriodDropdown* m_errorSelector = nullptr;
    QWidget* m_content = nullptr;
    QPointer<QObject> m_pull;
    QWidget* m_dateRow = nullptr;
    DateSelector* m_from = nullptr;
    DateSelector* m_to = nullptr;
    QWidget* m_figures = nullptr;
    QWidget* m_denied = nullptr;
    QList<FigureCard*> m_headlines;
    QLabel* m_salesLegend = nullptr;
    QLabel* m_purchaseLegend = nullptr;
    DashboardChart* m_chart = nullptr;
    QList<FigureCard*> m_tiles;

    state::WatchHandle m_keyWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_permissionWatch;
};

} // namespace orvella::home
