#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "home/ui/home_hooks.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace orvella::home {

class GridBox;
class HomeHeader;
class OverviewCard;
class PeriodDropdown;
class SectionSlot;

// The landing screen of "Dashboard & Home": the greeting header, the quick-access figures and
// the business overview of one period, the top categories of a second period beside the recent
// sales and purchases, and the quick-action grid. It only reads; a pull (or F5) refreshes the
// figures, then ignores further pulls for three seconds. A business record that cannot be
// read shows its error with Retry: as the whole page before a first answer, in place of the
// figures (Quick Access, Business Overview, Stats) after one.
class HomeScreen final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeScreen)
public:
    static constexpr std::chrono::seconds kRefreshPause{3};

    HomeScreen(AppContext& context, HomeHooks hooks, QWidget* parent = nullptr);
    ~HomeScreen() override;

    const QString& overviewPeriod() const { return m_overviewPeriod; }
    const QString& statsPeriod() const { return m_statsPeriod; }
    void setOverviewPeriod(const QString& key);
    void setStatsPeriod(const QString& key);

    // Refreshes today's summary, the dashboards of both periods (once when they are the same),
    // the banners, the business record and the parties, without waiting for them; then
    // ignores further calls for kRefreshPause.
    void refreshAllProviders();
    bool isRefreshing() const;
    // The overview block side by side (its width above 600).
    bool isWide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class BlockKind { None, Loading, Hidden, Data };

    QWidget* buildPage();
    void showBusiness();
    void retryBusiness();
    void retranslate();
    void showPermission();
    void showOverview();
    void showStats();
    void showActivity();
    void rebuildBlock(BlockKind kind);
    void rebuildGrid(const BusinessInformationModel& record);
    void watchOverview();
    void watchStats();
    void open(const QString& route);
    PeriodDropdown* statsChooser();
    int availableWidth() const;

    HomeHooks m_hooks;
    QPointer<Clock> m_clock;
    QString m_overviewPeriod;
    QString m_statsPeriod;
    RefreshGuard* m_guard;
    bool m_wide = true;
    BlockKind m_blockKind = BlockKind::None;
    int m_gridBranch = -1; // whether the grid was built with Branch (-1: not built)

    QStackedWidget* m_states;
    RetryPanel* m_businessError;
    RetryPanel* m_businessRead = nullptr; // the failed read in place of the figures
    bool m_businessFailed = false;        // the latest read of the business record failed
    HomeHeader* m_header = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_refreshing = nullptr;
    QWidget* m_dashboardPart = nullptr;
    SectionSlot* m_quickAccess = nullptr;
    SectionSlot* m_block = nullptr;
    SectionSlot* m_grid = nullptr;
    QPointer<OverviewCard> m_overview;
    QPointer<PeriodDropdown> m_statsChooser; // the wide form's, in the stats card's top row
    QPointer<SectionSlot> m_categories;
    QPointer<SectionSlot> m_activity;

    state::WatchHandle m_businessWatch;
    state::WatchHandle m_summaryWatch;
    state::WatchHandle m_permissionWatch;
    state::WatchHandle m_overviewWatch;
    state::WatchHandle m_statsWatch;
    state::WatchHandle m_salesWatch;
    state::WatchHandle m_purchasesWatch;
};

} // namespace orvella::home
